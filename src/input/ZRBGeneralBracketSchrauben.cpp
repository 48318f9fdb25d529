/*
 * Runs an input page whose toolbar and grid edit the screw positions of the current position's
 * bracket. Each grid row shows a running number and an x value and carries a bare pointer to its
 * list item. Adding, deleting and editing change the list, then RewriteRows sorts it and writes
 * the rows anew, so that row i stands for item i again; after that the change is reported to
 * dmZRB. FFilling keeps the grid's signals from being taken for user actions while FillGrid runs.
 * NotifyChange refills the rows or clears them before their pointers can go stale.
 */
#include "input/ZRBGeneralBracketSchrauben.h"

#include "foundation/GetResources.h"
#include "input/InputGridSupport.h"
#include "model/ParameterBracket.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DialogService.h"
#include "ui/CommonUtils.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Grid.h"
#include "ui/kit/StyleRepository.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace input {

namespace {

// The first two are action tags that ActButtonExecute compares; the next three are item codes
// handed to dmZRB.
constexpr int kAddScrew = 7048;
constexpr int kDeleteScrew = 7049;
constexpr int kScrewChanged = 7047;
constexpr int kScrewsChanged = 6016;
constexpr int kRedraw = 6;
constexpr int kIdColumn = 0;
constexpr int kXColumn = 1;
// The grid shows at least this many rows and grows with the list up to the most; further rows scroll.
constexpr int kFewestShownRows = 2;
constexpr int kMostShownRows = 8;

// Looked up anew at each use, because the current position can change between two calls. The
// bracket keeps ownership of the list. Null without a data module, a position or a list.
TBracketScrewPositionList* screwList() {
    TZRBPosition* p = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    return p ? p->Bracket().FBracketScrewPositionList.get() : nullptr;
}

// The order of the returned columns has to match kIdColumn and kXColumn, which address the cells
// by index.
std::vector<kit::GridColumn> ScrewColumns() {
    kit::GridColumn id;
    id.name = QStringLiteral("gcScrewID");
    id.id = 0;
    id.kind = kit::GridColumnKind::Label;
    kit::GridColumn x;
    x.name = QStringLiteral("gcScrewX");
    x.id = 1;
    x.kind = kit::GridColumnKind::Currency;
    kit::GridColumn object;
    object.name = QStringLiteral("gcScrewObject");
    object.id = 2;
    object.kind = kit::GridColumnKind::Object;
    object.visible = false;
    return {id, x, object};
}

// Records 6 (redraw) as a user action, then 6016 as the last changed item.
void ReportListChanged() {
    // dmZRB needs no check here: the callers already hold a list from screwList, which is null
    // without dmZRB.
    dmZRB->QueueNotifyChange(kRedraw, true);
    dmZRB->ProjectChanged(kScrewsChanged);
}

} // namespace

TfrmZRBGeneralBracketSchrauben::TfrmZRBGeneralBracketSchrauben(QWidget* aOwner) : TfrmCustomEingabe(aOwner) {
    setObjectName(QStringLiteral("frmZRBGeneralBracketSchrauben"));
    auto* layout = new QVBoxLayout(Content());
    // With no margins or spacing the page is exactly as high as toolbar plus grid, which is what
    // FitHeightToRows adds up.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const TGridToolbar toolbar =
        AddGridToolbar(*this, QStringLiteral("actAddScrew"), QStringLiteral("actDeleteScrew"));
    alMain = toolbar.actions;
    actAddScrew = toolbar.add;
    actDeleteScrew = toolbar.remove;
    bmMain = toolbar.manager;
    barMain = toolbar.bar;
    btnAddLoad = toolbar.addButton;
    btnDeleteLoad = toolbar.deleteButton;
    barMainView = barMain->createView(Content());
    layout->addWidget(barMainView, 0, Qt::AlignLeft);
    barMainView->installEventFilter(this);

    grdScrews = new kit::Grid(Content());
    grdScrews->setObjectName(QStringLiteral("grdScrews"));
    layout->addWidget(grdScrews);
    gtvScrews = grdScrews->addView(QStringLiteral("gtvScrews"), ScrewColumns());
    grdScrews->setActiveView(gtvScrews);
    grdScrews->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TfrmZRBGeneralBracketSchrauben::~TfrmZRBGeneralBracketSchrauben() = default;

void TfrmZRBGeneralBracketSchrauben::AfterCreate() {
    TfrmCustomEingabe::AfterCreate();
    // ActButtonExecute tells the two actions apart by these tags, so they must be set before
    // either one is pressed.
    actAddScrew->setTag(kAddScrew);
    actDeleteScrew->setTag(kDeleteScrew);
}

void TfrmZRBGeneralBracketSchrauben::Init() {
    TfrmCustomEingabe::Init();
    bmMain->setSkinName(QStringLiteral("BrakvikSkin"));
    grdScrews->setStyleRepository(&InputGridStyles());
    SetInputGridOptions(*gtvScrews);
    // Marks the whole focused row, whichever column is asked for. During a fill no row is marked,
    // since the focus is not settled yet.
    gtvScrews->setContentStyle([this](int aRow, int) {
        return !FFilling && aRow == grdScrews->focusedRecord() ? QStringLiteral("sSelection") : QString();
    });
    grdScrews->applyOptions();
    connect(grdScrews, &kit::Grid::focusedRecordChanged, this, [this](int, int aCurrent) {
        if (!FFilling) FRow = aCurrent;
    });
    connect(grdScrews, &kit::Grid::focusedColumnChanged, this, [this](int, int aCurrent) {
        if (!FFilling) FColumn = aCurrent;
    });
    connect(grdScrews, &kit::Grid::editValueChanged, this, [this](int aRow, int aColumn) {
        if (!FFilling) ScrewXChanged(aRow, aColumn);
    });
    gtvScrews->setDisplayFormat(kXColumn, GridDisplayFormat(XLengthRecord::GetDecimalPlaces()));
    SetGridEntryCheck(*gtvScrews, kXColumn, XLengthRecord::GetUnitSuffix());
    FillGrid();
}

void TfrmZRBGeneralBracketSchrauben::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    FillGrid();
}

void TfrmZRBGeneralBracketSchrauben::FillGrid() {
    // Holds back the signal handlers connected in Init and restores the former value on leaving.
    // As the handlers skip the focus changes meanwhile, FRow and FColumn are read from the grid at
    // the end.
    const QScopedValueRollback<bool> filling(FFilling, true);
    gtvScrews->beginUpdate();
    gtvScrews->clear();
    TBracketScrewPositionList* list = screwList();
    for (int i = 0; list && i < list->Count(); ++i) {
        const int row = gtvScrews->appendRecord();
        gtvScrews->setValue(row, kIdColumn, row + 1);
        gtvScrews->setValue(row, kXColumn, list->Items(i).Fx.GetValue());
        // The row keeps the address of the item, not a copy. The list holds its items through
        // smart pointers, so reordering those does not move the items, but erasing one leaves its
        // row's pointer dangling.
        gtvScrews->setObject(row, &list->Items(i));
    }
    gtvScrews->endUpdate();
    if (gtvScrews->recordCount() > 0) grdScrews->selectRecordSilently(0);
    FRow = grdScrews->focusedRecord();
    FColumn = grdScrews->focusedColumn();
    FitHeightToRows();
}

void TfrmZRBGeneralBracketSchrauben::FitHeightToRows() {
    // One screw still gives 2 rows, 5 give 5, and 12 give 8 with the rest reached by scrolling.
    const int rows = std::clamp(gtvScrews->recordCount(), kFewestShownRows, kMostShownRows);
    const int rowHeight = grdScrews->verticalHeader()->defaultSectionSize();
    const QHeaderView* headerView = grdScrews->horizontalHeader();
    const int header = std::max(headerView->sizeHint().height(), headerView->minimumHeight());
    const int frame = std::max(1, grdScrews->frameWidth()); // the style's frame is known once polished
    // For example, a header of 30, five rows of 20 and a frame of 1 need 30 + 100 + 2 = 132.
    const int height = header + rows * rowHeight + 2 * frame;
    grdScrews->setFixedHeight(height);
    setMinimumHeight(barMainView->sizeHint().height() + height);
    updateGeometry();
}

bool TfrmZRBGeneralBracketSchrauben::eventFilter(QObject* watched, QEvent* event) {
    // The toolbar took another size (its buttons' look changed): the page's height follows once the layouts
    // under way are done.
    if (watched == barMainView && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { FitHeightToRows(); }, Qt::QueuedConnection);
    return TfrmCustomEingabe::eventFilter(watched, event);
}

void TfrmZRBGeneralBracketSchrauben::RewriteRows() {
    TBracketScrewPositionList* list = screwList();
    if (!list) return;
    list->Sort();
    gtvScrews->beginUpdate();
    // Rows are neither added nor removed here, so callers first bring their number in line with
    // the list. Should the two differ, the smaller count ends the loop.
    for (int i = 0; i < list->Count() && i < gtvScrews->recordCount(); ++i) {
        gtvScrews->setValue(i, kIdColumn, i + 1);
        gtvScrews->setValue(i, kXColumn, list->Items(i).Fx.GetValue());
        gtvScrews->setObject(i, &list->Items(i));
    }
    gtvScrews->endUpdate();
}

TBracketScrewPosition* TfrmZRBGeneralBracketSchrauben::FocusedScrew() const {
    const int row = grdScrews->focusedRecord();
    return row >= 0 && row < gtvScrews->recordCount()
               ? static_cast<TBracketScrewPosition*>(gtvScrews->object(row))
               : nullptr;
}

void TfrmZRBGeneralBracketSchrauben::ActButtonExecute(QObject* Sender) {
    TfrmCustomEingabe::ActButtonExecute(Sender);
    auto* action = dynamic_cast<kit::Action*>(Sender);
    if (!action) return;
    if (action->tag() == kAddScrew)
        AddScrew();
    else if (action->tag() == kDeleteScrew)
        DeleteScrew();
}

void TfrmZRBGeneralBracketSchrauben::AddScrew() {
    TBracketScrewPositionList* list = screwList();
    if (!list) return;
    // Commits an open cell edit first. That can run ScrewXChanged, which sorts the list, so
    // Items(0) is read only afterwards.
    grdScrews->postEdits();
    // The new screw is placed at half the first one's x: 80 gives 40, and an empty list gives 0.
    const double x0 = list->Count() > 0 ? list->Items(0).Fx.GetValue() : 0.0;
    TBracketScrewPosition* screw = list->NewItem();
    screw->Fx.SetValueInGlobalUnit(x0 / 2, false);
    const int row = gtvScrews->appendRecord();
    gtvScrews->setObject(row, screw);
    RewriteRows();
    FitHeightToRows();
    // The sort may have moved the new screw away from the row appended for it, so its row is
    // looked up by the object.
    grdScrews->scrollTo(gtvScrews->index(gtvScrews->rowOfObject(screw), kXColumn));
    ReportListChanged();
}

void TfrmZRBGeneralBracketSchrauben::DeleteScrew() {
    TBracketScrewPositionList* list = screwList();
    if (!list) return;
    grdScrews->postEdits();
    // Read after the edit is committed, because the sorting that may follow can put another screw
    // into the focused row.
    TBracketScrewPosition* screw = FocusedScrew();
    if (!screw) return;
    if (platform::DialogService::instance().messageBox(platform::MessageKind::Warning, QString(),
                                                       GetResText(1604), platform::dbYes | platform::dbNo,
                                                       platform::dbYes) != platform::dbYes)
        return;
    const auto found = std::find_if(list->FItems.begin(), list->FItems.end(),
                                    [screw](const auto& aItem) { return aItem.get() == screw; });
    if (found == list->FItems.end()) return;
    gtvScrews->beginUpdate();
    gtvScrews->removeRecord(gtvScrews->rowOfObject(screw)); // before the bolt is freed: the row refers to it
    // Frees the screw; neither the pointer nor the iterator may be used after this.
    list->FItems.erase(found);
    gtvScrews->endUpdate();
    RewriteRows();
    FitHeightToRows();
    if (list->Count() > 0) grdScrews->selectRecordSilently(0);
    ReportListChanged();
}

void TfrmZRBGeneralBracketSchrauben::ScrewXChanged(int aRow, int aColumn) {
    FRow = aRow;
    FColumn = aColumn;
    if (FColumn != kXColumn) return;
    auto* screw = aRow >= 0 && aRow < gtvScrews->recordCount()
                      ? static_cast<TBracketScrewPosition*>(gtvScrews->object(aRow))
                      : nullptr;
    if (!screw) return;
    const double entered = gtvScrews->value(aRow, kXColumn).toDouble();
    // An unchanged number stops here, so writing the stored value back into the cell neither sorts
    // nor reports.
    if (entered == screw->Fx.GetValue()) return;
    screw->Fx.SetValueInGlobalUnit(entered, false); // the grid has posted the edit when it reports it
    // After the sort aRow may stand for another screw, so nothing below may rely on it.
    RewriteRows();
    dmZRB->ProjectChanged(kScrewChanged);
}

void TfrmZRBGeneralBracketSchrauben::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    actAddScrew->setHint(GetResText(1143));
    actDeleteScrew->setHint(GetResText(1086));
    gtvScrews->setColumnCaption(kIdColumn, GetResText(1588));
    RenderXHeader();
}

void TfrmZRBGeneralBracketSchrauben::RenderXHeader() {
    gtvScrews->setColumnCaption(kXColumn, QString());
    FHeaderFormula =
        QStringLiteral("\\normal{\\binom{x}{[") + XLengthRecord::GetUnitSuffix() + QStringLiteral("]}");
    const QPixmap glyph = FormulaHeaderGlyph(FHeaderFormula, grdScrews->font(), QColor(Qt::black));
    if (glyph.isNull()) return;
    gtvScrews->setHeaderGlyph(kXColumn, glyph);
    // The pixmap's height is in device pixels, while the header is measured in logical ones: 60 at
    // a ratio of 2 gives 30.
    const int height = int(glyph.height() / glyph.devicePixelRatio());
    gtvScrews->options().headerHeight =
        height + grdScrews->contentsMargins().top() + ui::TCommonUtils::GetResolution(8);
    grdScrews->applyOptions();
    grdScrews->fitColumns();
    // Comes last because it measures the header, whose height has just been changed through the
    // options.
    FitHeightToRows();
}

void TfrmZRBGeneralBracketSchrauben::NotifyChange(int aLastChangedItem) {
    // Code 1 refills the grid from the current list, code 8 just empties it, and other codes are
    // ignored.
    if (aLastChangedItem == 1) {
        InitEditoren();
    } else if (aLastChangedItem == 8) {
        // The rows refer to bolts of the previous position, which may be freed.
        gtvScrews->clear();
        FRow = -1;
        FitHeightToRows();
    }
}

void TfrmZRBGeneralBracketSchrauben::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TBracketScrewPositionList* list = screwList();
    // Deleting is offered from three screws on, so that two remain: with 3 in the list the action
    // is enabled, with 2 it is not. A focused row is needed as well.
    actDeleteScrew->setEnabled(list && list->Count() >= 3 && FocusedScrew());
}

} // namespace input
