/*
 * Edits the loads of the current position in one grid with four views, chosen by design or
 * characteristic values and by whether the load type is ltNonregular. Filling writes the loads
 * into the active view, and each row keeps a pointer to its load, through which edits, selection
 * and deletion find the model object again. A typed value goes straight into that load and is
 * reported through ProjectChanged; a new x also re-sorts the list and rewrites the rows. What a
 * column holds is derived from its name, so formats, headers, colours, tips and visibility all
 * depend on the naming pattern. The rows must not outlive their loads, so they are cleared or
 * removed before the loads go.
 */
#include "input/ZRBSchieneDirektLastenForm.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "input/InputGridSupport.h"
#include "input/InputServices.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DialogService.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Grid.h"
#include "ui/kit/ScreenTips.h"
#include "ui/kit/StyleRepository.h"
#include "ui/kit/WinColor.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace input {

namespace {

// Tags of the two toolbar actions, set in AfterCreate and compared in ActButtonExecute.
constexpr int kAddLoad = 6025;
constexpr int kDeleteLoad = 6026;
// Change numbers handed to ProjectChanged after an edit, an added load and a deleted load.
constexpr int kValueChanged = 6016;
constexpr int kLoadAdded = 6017;
constexpr int kLoadDeleted = 6018;
// Milliseconds until the timer hides a header tip.
constexpr int kTipPause = 2000;

// Null without a current position; callers must check before using the list.
TLoadList* loadList() {
    TZRBPosition* p = CurrentPosition();
    return p ? p->Loads().LoadList() : nullptr;
}

// The load field behind a column, named by the column's name after the view's prefix.
enum class TField { None, ID, Nd, Vyd, Vxd, Ng, Nq, Vyg, Vyq, Vxg, Vxq, DeltaNEk, X };

struct TColumnSpec {
    const char* key;
    TField field;
};

// Each key must match the suffix used in the column lists of the constructor. A column whose key
// is not listed here gets TField::None and then has no value, display format or header.
const TColumnSpec kFieldNames[] = {
    {"ID", TField::ID},   {"Nd", TField::Nd},   {"Vyd", TField::Vyd},           {"Vxd", TField::Vxd},
    {"Ng", TField::Ng},   {"Nq", TField::Nq},   {"Vyg", TField::Vyg},           {"Vyq", TField::Vyq},
    {"Vxg", TField::Vxg}, {"Vxq", TField::Vxq}, {"DeltaNEk", TField::DeltaNEk}, {"X", TField::X}};

// The columns of a view: "gc" + view key + field key, then the hidden object column.
std::vector<kit::GridColumn> Columns(const QString& aViewKey, std::initializer_list<const char*> aKeys) {
    std::vector<kit::GridColumn> columns;
    int id = 0;
    auto add = [&](const QString& aKey, kit::GridColumnKind aKind) {
        kit::GridColumn c;
        c.name = QStringLiteral("gc") + aViewKey + aKey;
        // Ids count up from 0 in the order of the keys, so a column's id equals its index at
        // creation.
        c.id = id++;
        c.kind = aKind;
        columns.push_back(c);
    };
    for (const char* key : aKeys)
        add(QLatin1String(key),
            qstrcmp(key, "ID") == 0 ? kit::GridColumnKind::Label : kit::GridColumnKind::Currency);
    // "Object" is not among the field names, so FieldOf returns None for it and the loops over
    // fields pass it by.
    add(QStringLiteral("Object"), kit::GridColumnKind::Object);
    return columns;
}

// Cuts the view's part off the column name. In gtvDesignLoads, mid(3) leaves "DesignLoads", the
// prefix becomes "gcDesignLoads", and the column "gcDesignLoadsNd" leaves the key "Nd". Renaming a
// view or a column on one side only would turn its fields into None.
TField FieldOf(const kit::GridView& aView, int aColumn) {
    const QString name = aView.column(aColumn).name;
    const QString prefix = QStringLiteral("gc") + aView.name().mid(3); // "gtvX" -> "gcX"
    const QString key = name.mid(prefix.size());
    for (const TColumnSpec& spec : kFieldNames)
        if (key == QLatin1String(spec.key)) return spec.field;
    return TField::None;
}

// Returns a pointer into the load itself, so the same lookup serves reading in ValueOf and writing
// in ValueChanged. X is a length and not a force, so it ends in null like ID and None, and both
// callers handle it before they come here.
ForceRecord* ForceOf(TLoad& aLoad, TField aField) {
    switch (aField) {
    case TField::Nd:
        return &aLoad.FNdesign;
    case TField::Vyd:
        return &aLoad.FVydesign;
    case TField::Vxd:
        return &aLoad.FVxdesign;
    case TField::Ng:
        return &aLoad.FNg;
    case TField::Nq:
        return &aLoad.FNq;
    case TField::Vyg:
        return &aLoad.FVyg;
    case TField::Vyq:
        return &aLoad.FVyq;
    case TField::Vxg:
        return &aLoad.FVxg;
    case TField::Vxq:
        return &aLoad.FVxq;
    case TField::DeltaNEk:
        return &aLoad.FDeltaNek;
    default:
        return nullptr;
    }
}

// The value of a field in display units.
double ValueOf(TLoad& aLoad, TField aField) {
    if (aField == TField::X) return aLoad.Fx.GetValue();
    const ForceRecord* force = ForceOf(aLoad, aField);
    return force ? force->GetValue() : 0.0;
}

// Every load of this type is a row of its own, with a number and an x; the views with "User" in
// their names show them.
bool IsUserType(TLoadType aType) {
    return aType == ltNonregular;
}

// For these types FillGrid shows a single row, taken from the first load of the list.
bool IsFirstLoadType(TLoadType aType) {
    return aType == ltSingle || aType == ltPair || aType == ltRegular;
}

// The overhang of the catalog channel in display units; 0 while the channel is not in the catalog.
double ChannelOverhang(const TZRBPosition& aPosition) {
    TCatalogListsAdapter* lists = CatalogLists();
    TDBRailsList* rails = lists ? lists->Rails() : nullptr;
    const TDBRail* rail = rails ? rails->GetRailByGUID(aPosition.Channel().FTyp) : nullptr;
    if (!rail) return 0.0;
    return TPreCalculation::GetSchienenUeberstand(aPosition.ProductMode(), rail).GetValue();
}

// Runs a change that may hide columns of the view with their header pictures taken off meanwhile: the grid
// keeps a column at its picture's width when Qt resizes it to 0 on hiding, which would leave a gap.
template <class Change> void WithoutHiddenGlyphs(kit::GridView& aView, Change aChange) {
    // The pictures are copied before any is removed, because the view keeps only the one that is
    // set. They go back by column index, so the change may hide or show columns but must not add,
    // remove or reorder them.
    std::vector<std::pair<int, QPixmap>> glyphs;
    for (int c = 0; c < aView.columnCount(); ++c)
        if (!aView.column(c).headerGlyph.isNull()) glyphs.push_back({c, aView.column(c).headerGlyph});
    for (const auto& [c, glyph] : glyphs)
        aView.setHeaderGlyph(c, QPixmap());
    aChange();
    for (const auto& [c, glyph] : glyphs)
        aView.setHeaderGlyph(c, glyph);
}

} // namespace

TfrmZRBSchieneDirektLasten::TfrmZRBSchieneDirektLasten(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), stMain(std::make_unique<kit::ScreenTipRepository>()),
      hscMain(new kit::ScreenTipController(this)), tmrScreenTip(new QTimer(this)) {
    setObjectName(QStringLiteral("frmZRBSchieneDirektLasten"));
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The toolbar's view is added to the layout before the grid and so stands above it.
    const TGridToolbar toolbar =
        AddGridToolbar(*this, QStringLiteral("actAddLoad"), QStringLiteral("actDeleteLoad"));
    alMain = toolbar.actions;
    actAddLoad = toolbar.add;
    actDeleteLoad = toolbar.remove;
    bmMain = toolbar.manager;
    barMain = toolbar.bar;
    btnAddLoad = toolbar.addButton;
    btnDeleteLoad = toolbar.deleteButton;
    beiLoadType = bmMain->add<kit::BarLabel>(QStringLiteral("beiLoadType"));
    barMain->addItem(beiLoadType);
    barMainView = barMain->createView(Content());
    layout->addWidget(barMainView);

    grdLoads = new kit::Grid(Content());
    grdLoads->setObjectName(QStringLiteral("grdLoads"));
    layout->addWidget(grdLoads);
    // The order of the force keys must follow the order of the header lists in HeadersOf, because
    // the headers are dealt out to the force columns from left to right.
    gtvDesignLoads = grdLoads->addView(QStringLiteral("gtvDesignLoads"),
                                       Columns(QStringLiteral("DesignLoads"), {"Nd", "Vyd", "Vxd"}));
    gtvCharacteristicLoads = grdLoads->addView(
        QStringLiteral("gtvCharacteristicLoads"),
        Columns(QStringLiteral("CharacteristicLoads"), {"Ng", "Nq", "Vyg", "Vyq", "Vxg", "Vxq"}));
    gtvDesignLoadsUser =
        grdLoads->addView(QStringLiteral("gtvDesignLoadsUser"),
                          Columns(QStringLiteral("DesignLoadsUser"), {"ID", "Nd", "Vyd", "Vxd", "X"}));
    gtvCharacteristicLoadsUser =
        grdLoads->addView(QStringLiteral("gtvCharacteristicLoadsUser"),
                          Columns(QStringLiteral("CharacteristicLoadsUser"),
                                  {"ID", "Ng", "Nq", "DeltaNEk", "Vyg", "Vyq", "Vxg", "Vxq", "X"}));
    // No view is active until FillGrid knows the load type.
    grdLoads->setActiveView(nullptr);

    stN = stMain->add(QStringLiteral("stN"), kit::ScreenTip{});
    stVy = stMain->add(QStringLiteral("stVy"), kit::ScreenTip{});
    stVx = stMain->add(QStringLiteral("stVx"), kit::ScreenTip{});
    stX = stMain->add(QStringLiteral("stX"), kit::ScreenTip{});
    tmrScreenTip->setObjectName(QStringLiteral("tmrScreenTip"));
    tmrScreenTip->setInterval(kTipPause);
}

// Destroying the unique_ptr stMain needs the complete kit::ScreenTipRepository, which is known in
// this place.
TfrmZRBSchieneDirektLasten::~TfrmZRBSchieneDirektLasten() = default;

// Without these tags ActButtonExecute would match neither action and the buttons would do nothing.
void TfrmZRBSchieneDirektLasten::AfterCreate() {
    TfrmCustomEingabe::AfterCreate();
    actAddLoad->setTag(kAddLoad);
    actDeleteLoad->setTag(kDeleteLoad);
}

// Connects the signals and then fills the grid. It is meant to run once, since a second run would
// connect the lambdas again and handle each edit twice; InitEditoren repeats just the formats,
// rows and texts.
void TfrmZRBSchieneDirektLasten::Init() {
    TfrmCustomEingabe::Init();
    bmMain->setSkinName(QStringLiteral("BrakvikSkin"));
    // The timer is not single-shot, so it has to stop itself after hiding the tip.
    connect(tmrScreenTip, &QTimer::timeout, this, [this] {
        hscMain->hideTip();
        tmrScreenTip->stop();
    });

    grdLoads->setStyleRepository(&InputGridStyles());
    for (kit::GridView* view :
         {gtvDesignLoads, gtvCharacteristicLoads, gtvDesignLoadsUser, gtvCharacteristicLoadsUser})
        SetInputGridOptions(*view);
    // Focus changes caused by filling are not the user's and leave FColumn as it is.
    connect(grdLoads, &kit::Grid::focusedColumnChanged, this, [this](int, int aCurrent) {
        if (FFilling) return;
        kit::GridView* view = grdLoads->activeView();
        FColumn = view && aCurrent >= 0 ? view->column(aCurrent).id : -1;
    });
    connect(grdLoads, &kit::Grid::editValueChanged, this, [this](int aRow, int aColumn) {
        if (!FFilling) ValueChanged(grdLoads->activeView(), aRow, aColumn);
    });
    // Without mouse tracking Qt sends move events only while a button is held, and tips would not
    // appear on hovering.
    grdLoads->setMouseTracking(true);
    grdLoads->viewport()->setMouseTracking(true);
    grdLoads->horizontalHeader()->setMouseTracking(true);
    grdLoads->viewport()->installEventFilter(this);
    grdLoads->horizontalHeader()->installEventFilter(this);
    SetDisplayFormats();
    FillGrid();
    LoadResourceStrings();
}

void TfrmZRBSchieneDirektLasten::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    SetDisplayFormats();
    FillGrid();
    LoadResourceStrings();
}

// Runs again with each InitEditoren, so that decimal places and unit suffixes follow the current
// settings. X takes the length format and all other values, DeltaNEk included, take the force
// format.
void TfrmZRBSchieneDirektLasten::SetDisplayFormats() {
    const QString forces = GridDisplayFormat(ForceRecord::GetDecimalPlaces());
    const QString lengths = GridDisplayFormat(XLengthRecord::GetDecimalPlaces());
    for (kit::GridView* view :
         {gtvDesignLoads, gtvCharacteristicLoads, gtvDesignLoadsUser, gtvCharacteristicLoadsUser})
        for (int c = 0; c < view->columnCount(); ++c) {
            const TField field = FieldOf(*view, c);
            if (field == TField::None || field == TField::ID) continue;
            view->setDisplayFormat(c, field == TField::X ? lengths : forces);
            SetGridEntryCheck(
                *view, c, field == TField::X ? XLengthRecord::GetUnitSuffix() : ForceRecord::GetUnitSuffix());
        }
}

void TfrmZRBSchieneDirektLasten::FillGrid() {
    // While this is set, the grid's signal handlers return at once, so writing rows is not taken
    // for typing. The rollback restores the old value on every way out, including the early return
    // without a position.
    const QScopedValueRollback<bool> filling(FFilling, true);
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    TParameterChannelLoad& loads = p->Loads();
    const bool design = loads.FBemessungslasten;
    TLoadList* list = loads.LoadList();
    const TLoadType type = loads.LoadType();
    if (IsFirstLoadType(type) && list) {
        kit::GridView* view = design ? gtvDesignLoads : gtvCharacteristicLoads;
        // The view is made active before its rows are written, because SelectLoad ignores a view
        // that is not active.
        WithoutHiddenGlyphs(*view, [&] { grdLoads->setActiveView(view); });
        view->clear();
        // An empty list leaves the view active without rows.
        if (list->Count() > 0) {
            AppendRow(view, list->Items(0));
            SelectLoad(view, &list->Items(0));
        }
    } else if (IsUserType(type) && list) {
        kit::GridView* view = design ? gtvDesignLoadsUser : gtvCharacteristicLoadsUser;
        WithoutHiddenGlyphs(*view, [&] { grdLoads->setActiveView(view); });
        view->clear();
        for (int i = 0; i < list->Count(); ++i)
            AppendRow(view, list->Items(i));
        if (list->Count() > 0) SelectLoad(view, &list->Items(0));
    } else {
        // A type that is neither of the two, or a missing list, shows no view at all.
        grdLoads->setActiveView(nullptr);
    }
}

void TfrmZRBSchieneDirektLasten::AppendRow(kit::GridView* aView, TLoad& aLoad) {
    const int row = aView->appendRecord();
    WriteRow(aView, row, aLoad);
}

// Writes one load into an existing row, for new rows as well as for refreshed ones. The ID is not
// stored in the load; it is the row's place, so row 0 shows 1 and the numbers close up by
// themselves after a sort or a deletion.
void TfrmZRBSchieneDirektLasten::WriteRow(kit::GridView* aView, int aRow, TLoad& aLoad) {
    for (int c = 0; c < aView->columnCount(); ++c) {
        const TField field = FieldOf(*aView, c);
        if (field == TField::ID)
            aView->setValue(aRow, c, aRow + 1);
        else if (field != TField::None)
            aView->setValue(aRow, c, ValueOf(aLoad, field));
    }
    // Ties the row to its load. After a re-sort the row may stand for another load, so the pointer
    // is renewed together with the values.
    aView->setObject(aRow, &aLoad);
}

// Rewrites rows by index and neither adds nor removes one. The lower of the two counts is the
// limit: a view with one row shows the first load even if the list has five, and an empty view
// stays empty.
void TfrmZRBSchieneDirektLasten::RefreshView(kit::GridView* aView) {
    TLoadList* list = loadList();
    if (!list) return;
    for (int i = 0; i < list->Count() && i < aView->recordCount(); ++i)
        WriteRow(aView, i, list->Items(i));
}

void TfrmZRBSchieneDirektLasten::UpdateGridData() {
    for (kit::GridView* view :
         {gtvDesignLoads, gtvDesignLoadsUser, gtvCharacteristicLoads, gtvCharacteristicLoadsUser})
        RefreshView(view);
}

// Does nothing if no row refers to the load or if the view is not shown, since the grid's
// selection belongs to its active view.
void TfrmZRBSchieneDirektLasten::SelectLoad(kit::GridView* aView, const TLoad* aLoad) {
    const int row = aView->rowOfObject(aLoad);
    if (row < 0 || grdLoads->activeView() != aView) return;
    grdLoads->selectRecordSilently(row);
}

// The focused row is a property of the grid and not of a view, so the result is null unless the
// given view is the active one. The range check covers an empty view and a grid without focus.
TLoad* TfrmZRBSchieneDirektLasten::FocusedLoad(kit::GridView* aView) const {
    if (!aView || grdLoads->activeView() != aView) return nullptr;
    const int row = grdLoads->focusedRecord();
    return row >= 0 && row < aView->recordCount() ? static_cast<TLoad*>(aView->object(row)) : nullptr;
}

// Chooses between the two views for ltNonregular by the design flag alone; the load type must be
// checked by the caller, as adding, deleting and UpdateVisibilities do.
kit::GridView* TfrmZRBSchieneDirektLasten::UserView() const {
    const TZRBPosition* p = CurrentPosition();
    return p && p->Loads().FBemessungslasten ? gtvDesignLoadsUser : gtvCharacteristicLoadsUser;
}

void TfrmZRBSchieneDirektLasten::ValueChanged(kit::GridView* aView, int aRow, int aColumn) {
    if (!aView || aRow < 0 || aRow >= aView->recordCount()) return;
    auto* load = static_cast<TLoad*>(aView->object(aRow));
    if (!load) return;
    const TField field = FieldOf(*aView, aColumn);
    const double entered = aView->value(aRow, aColumn).toDouble();
    // An entry equal to the stored value ends here, so leaving a cell unchanged neither sorts nor
    // reports a project change. Both sides of the comparison are in display units.
    if (field == TField::None || field == TField::ID || entered == ValueOf(*load, field)) return;
    if (field == TField::X) {
        load->Fx.SetValueInGlobalUnit(entered, false);
        // The cell that Tab, Enter or a click went on to keeps its load through the re-sort, and its editor.
        const bool editing = grdLoads->postEdits();
        // Read before the rows are rewritten, because afterwards the same row may refer to another
        // load. Sorting moves the list's owning pointers and not the loads, so this pointer stays
        // valid.
        TLoad* focused = FocusedLoad(aView);
        if (TLoadList* list = loadList())
            std::stable_sort(list->FItems.begin(), list->FItems.end(),
                             [](const auto& a, const auto& b) { return TLoadComparer()(*a, *b); });
        // All rows are rewritten, as several may have moved. With x at 100, 200 and 300, changing
        // 300 to 150 gives 100, 150, 200: the edited load moves from the third row to the second
        // and gets the ID 2.
        RefreshView(aView);
        if (focused) {
            // Brings the focus back to the load and not to the old row number; an editor that was
            // open is opened again in its new row.
            SelectLoad(aView, focused);
            if (editing) grdLoads->editCell(grdLoads->focusedRecord(), grdLoads->focusedColumn());
        }
    } else if (ForceRecord* force = ForceOf(*load, field)) {
        force->SetValueInGlobalUnit(entered, false);
    }
    // Reported last, when model and rows agree again.
    dmZRB->ProjectChanged(kValueChanged);
}

void TfrmZRBSchieneDirektLasten::ActButtonExecute(QObject* Sender) {
    TfrmCustomEingabe::ActButtonExecute(Sender);
    auto* action = dynamic_cast<kit::Action*>(Sender);
    if (!action) return;
    if (action->tag() == kAddLoad)
        AddLoad();
    else if (action->tag() == kDeleteLoad)
        DeleteLoad();
}

void TfrmZRBSchieneDirektLasten::AddLoad() {
    TZRBPosition* p = CurrentPosition();
    auto* list = p ? dynamic_cast<TLoadNonRegular*>(p->Loads().LoadList()) : nullptr;
    // The new x is measured from the last load, so an empty list offers no starting point and
    // nothing is added.
    if (!list || p->Loads().LoadType() != ltNonregular || list->Count() == 0) return;
    kit::GridView* view = UserView();
    // An open editor is posted first, because it may hold a new x that changes which load is last.
    grdLoads->postEdits();
    const double last = list->Items(list->Count() - 1).Fx.GetValue();
    const double length = p->Channel().FLaenge.GetValue();
    TLoad* load = list->NewLoad();
    // Goes half the distance from the last load to the channel length onwards, less the overhang.
    // With the last load at 100, a length of 500 and an overhang of 25, the new x is 100 + 400 / 2
    // - 25 = 275.
    load->Fx.SetValueInGlobalUnit(last + std::fabs(length - last) / 2 - ChannelOverhang(*p), false);
    AppendRow(view, *load);
    dmZRB->ProjectChanged(kLoadAdded);
}

void TfrmZRBSchieneDirektLasten::DeleteLoad() {
    TZRBPosition* p = CurrentPosition();
    TLoadList* list = p ? p->Loads().LoadList() : nullptr;
    if (!list || p->Loads().LoadType() != ltNonregular) return;
    kit::GridView* view = UserView();
    // Posting may re-sort the rows, so the focused load is looked up only after it.
    grdLoads->postEdits();
    TLoad* load = FocusedLoad(view);
    if (!load) return;
    if (platform::DialogService::instance().messageBox(platform::MessageKind::Warning, QString(),
                                                       GetResText(1086), platform::dbYes | platform::dbNo,
                                                       platform::dbYes) != platform::dbYes)
        return;
    // The load is identified by its address both in the view and in the list, so two loads with
    // equal values are not mixed up.
    const int row = view->rowOfObject(load);
    auto found = std::find_if(list->FItems.begin(), list->FItems.end(),
                              [load](const auto& aItem) { return aItem.get() == load; });
    if (found == list->FItems.end()) return;
    view->removeRecord(row); // before the load is freed: the row refers to it
    list->FItems.erase(found);
    // The rows below the removed one move up and take new IDs: after deleting the second of three
    // loads, the former third shows 2.
    RefreshView(view);
    if (list->Count() > 0) SelectLoad(view, &list->Items(0));
    dmZRB->ProjectChanged(kLoadDeleted);
}

// Change 1 rebuilds formats, rows and texts; change 8 drops the rows of all four views, hidden
// ones included.
void TfrmZRBSchieneDirektLasten::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == 1) {
        InitEditoren();
    } else if (aLastChangedItem == 8) {
        // The rows refer to loads of the previous position, which may be freed.
        for (kit::GridView* view :
             {gtvDesignLoads, gtvCharacteristicLoads, gtvDesignLoadsUser, gtvCharacteristicLoadsUser})
            view->clear();
    }
}

void TfrmZRBSchieneDirektLasten::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TZRBPosition* p = CurrentPosition();
    if (!p) return;
    const TParameterChannelLoad& loads = p->Loads();
    const bool user = loads.LoadType() == ltNonregular;
    barMain->setVisible(user);
    barMainView->setVisible(user);
    const TLoadList* list = loads.LoadList();
    // Deleting needs at least two loads and a focused row. This keeps one load in the list, which
    // AddLoad needs as its starting point.
    actDeleteLoad->setEnabled(user && list && list->Count() >= 2 && FocusedLoad(UserView()));
    const bool fatigue = loads.FDynamischeBelastung;
    for (kit::GridView* view : {gtvCharacteristicLoads, gtvCharacteristicLoadsUser})
        WithoutHiddenGlyphs(*view, [&] {
            for (int c = 0; c < view->columnCount(); ++c) {
                const TField field = FieldOf(*view, c);
                // With fatigue loading the Vx columns give way to DeltaNEk. The view
                // gtvCharacteristicLoads has no DeltaNEk column and just loses its Vx columns.
                if (field == TField::Vxg || field == TField::Vxq) view->setColumnVisible(c, !fatigue);
                if (field == TField::DeltaNEk) view->setColumnVisible(c, fatigue);
            }
        });
    // The widths are fitted after all columns have been shown or hidden, so that they are shared
    // among the visible ones.
    grdLoads->fitColumns();
}

void TfrmZRBSchieneDirektLasten::ConstructionClicked(int aSortOrder, const TLastMassList& aLastMassList) {
    TfrmCustomEingabe::ConstructionClicked(aSortOrder, aLastMassList);
}

namespace {

// Whenever HeadersOf returns true, design and tips hold three entries each, which
// LoadResourceStrings reads by fixed index. A new code must fill both. An empty loadType clears
// the toolbar's label.
struct TCodeHeaders {
    QString loadType;
    QStringList design;         // N, Vy, Vx
    QString userDesignN;        // the user design view's N (Vy and Vx as the design view)
    QStringList characteristic; // Ng, Nq, Vyg, Vyq, Vxg, Vxq; empty: unchanged
    bool characteristicUser = false;
    QStringList tips; // stN, stVy, stVx
};

// Builds only the beginning of each formula, up to the opening bracket of the unit. The caller
// appends the unit suffix and "]}", so N_d with the suffix kN ends in "{N_d}{[kN]}".
QStringList Binoms(std::initializer_list<const char*> aSymbols) {
    QStringList result;
    for (const char* symbol : aSymbols)
        result << QStringLiteral("\\normal{\\binom{") + QString::fromUtf8(symbol) + QStringLiteral("}{[");
    return result;
}

// The headers of a design code; false for pmEN1992_4, which keeps what it has.
bool HeadersOf(TProductMode aMode, TSeismicKategorieType aSeismic, TCodeHeaders& h) {
    const QStringList european = Binoms({"N_g", "N_q", "V_{yg}", "V_{yq}", "V_{xg}", "V_{xq}"});
    if (aMode == pmEurope || IsEN1992_4_2018Mode(aMode)) {
        h.design = Binoms({"N_d", "V_{yd}", "V_{xd}"});
        h.userDesignN = h.design[0];
        h.characteristic = european;
        h.characteristicUser = true;
        h.tips = {QStringLiteral("Ned"), QStringLiteral("Vyed"), QStringLiteral("Vxed")};
        return true;
    }
    switch (aMode) {
    case pmEN1992_4:
        return false;
    case pmAustralia:
        h.design = Binoms({"N^\\*", "{V_y}^{\\*}", "{V_x}^{\\*}"});
        h.userDesignN = h.design[0];
        h.characteristic = european;
        h.characteristicUser = true;
        h.tips = {QStringLiteral("Ned"), QStringLiteral("Vyed"), QStringLiteral("Vxed")};
        return true;
    case pmHongKong:
        h.loadType = GetResText(20000618);
        h.design = Binoms({"N_{ch}", "V_{ych}", "V_{xch}"});
        h.userDesignN = Binoms({"Nch"})[0];
        h.tips = {QStringLiteral("Nch"), QStringLiteral("Vych"), QStringLiteral("Vxch")};
        return true;
    default: { // the American codes and pmCanada
        // The category seikCDEF changes the symbols of the design forces and the tips; the
        // characteristic symbols are the same either way.
        const bool seismic = aSeismic == seikCDEF;
        h.loadType = GetResText(aMode == pmCanada ? 20000264 : 1683);
        h.design =
            seismic ? Binoms({"N_{uE}", "V_{yuE}", "V_{xuE}"}) : Binoms({"N_{ua}", "V_{yua}", "V_{xua}"});
        h.userDesignN = Binoms({seismic ? "NuE" : "Nua"})[0];
        h.characteristic = Binoms({"ND", "NL", "V_{yD}", "V_{yL}", "V_{xD}", "V_{xL}"});
        h.tips = seismic ? QStringList{QStringLiteral("NuE"), QStringLiteral("VuE"), QStringLiteral("VxuE")}
                         : QStringList{QStringLiteral("Nua"), QStringLiteral("Vua"), QStringLiteral("Vxua")};
        return true;
    }
    }
}

// Groups the fields as TipOfColumn does: N red, Vy blue, Vx green. DeltaNEk and x stay black.
QColor ColorOf(TField aField) {
    switch (aField) {
    case TField::Nd:
    case TField::Ng:
    case TField::Nq:
        return kit::winColor(kit::kWinRed);
    case TField::Vyd:
    case TField::Vyg:
    case TField::Vyq:
        return kit::winColor(kit::kWinBlue);
    case TField::Vxd:
    case TField::Vxg:
    case TField::Vxq:
        return kit::winColor(kit::kWinGreen);
    default:
        return Qt::black; // the default colour of the text
    }
}

} // namespace

void TfrmZRBSchieneDirektLasten::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    actAddLoad->setHint(GetResText(1143));
    actDeleteLoad->setHint(GetResText(1086));
    const TZRBPosition* p = CurrentPosition();
    TCodeHeaders h;
    // Without a position, or for a code that keeps its headers, only the hints of the two actions
    // are renewed; label, headers and tips stay as they were.
    if (!p || !HeadersOf(p->ProductMode(), p->Loads().FSeismicKategorieType, h)) return;
    beiLoadType->setCaption(h.loadType);
    const QString force = ForceRecord::GetUnitSuffix() + QStringLiteral("]}");
    const QString length = XLengthRecord::GetUnitSuffix() + QStringLiteral("]}");
    const QString x = QStringLiteral("\\normal{\\binom{x}{[");
    const QString deltaNEk = QStringLiteral("\\normal{\\binom{ΔN_{Ek}}{[");

    // The index into the forces advances only on force columns. In gtvCharacteristicLoadsUser, ID
    // and DeltaNEk are passed by, so column 4, Vyg, takes entry 2 of the list. DeltaNEk and x are
    // rendered separately below.
    auto render = [this](kit::GridView* aView, const QStringList& aForces, const QString& aForceSuffix) {
        int next = 0;
        for (int c = 0; c < aView->columnCount(); ++c) {
            const TField field = FieldOf(*aView, c);
            if (field == TField::ID) ClearHeader(aView, c);
            if (field == TField::None || field == TField::ID || field == TField::X ||
                field == TField::DeltaNEk)
                continue;
            if (next < aForces.size()) RenderHeader(aView, c, aForces[next++] + aForceSuffix, ColorOf(field));
        }
    };
    render(gtvDesignLoads, h.design, force);
    render(gtvDesignLoadsUser, QStringList{h.userDesignN, h.design[1], h.design[2]}, force);
    // An empty list means that the code brings no characteristic symbols, and the view keeps its
    // present headers.
    if (!h.characteristic.isEmpty()) render(gtvCharacteristicLoads, h.characteristic, force);
    if (h.characteristicUser) {
        render(gtvCharacteristicLoadsUser, h.characteristic, force);
        const int delta =
            gtvCharacteristicLoadsUser->columnOfName(QStringLiteral("gcCharacteristicLoadsUserDeltaNEk"));
        RenderHeader(gtvCharacteristicLoadsUser, delta, deltaNEk + force, ColorOf(TField::DeltaNEk));
        RenderHeader(gtvCharacteristicLoadsUser,
                     gtvCharacteristicLoadsUser->columnOfName(QStringLiteral("gcCharacteristicLoadsUserX")),
                     x + length, ColorOf(TField::X));
    }
    RenderHeader(gtvDesignLoadsUser, gtvDesignLoadsUser->columnOfName(QStringLiteral("gcDesignLoadsUserX")),
                 x + length, ColorOf(TField::X));
    stN->header = h.tips[0];
    stVy->header = h.tips[1];
    stVx->header = h.tips[2];
    stX->header = GetResText(1475);
    // Fitted last, because the new header pictures may differ in width from the old ones.
    grdLoads->fitColumns();
}

void TfrmZRBSchieneDirektLasten::ClearHeader(kit::GridView* aView, int aColumn) {
    aView->setColumnCaption(aColumn, QString());
    aView->setHeaderGlyph(aColumn, QPixmap());
}

void TfrmZRBSchieneDirektLasten::RenderHeader(kit::GridView* aView, int aColumn, const QString& aFormula,
                                              const QColor& aColor) {
    // A negative index means that the column was not found by name.
    if (aColumn < 0) return;
    aView->setColumnCaption(aColumn, QString());
    // Remembered before the picture is made, so HeaderFormula returns the formula even if
    // rendering gives no picture. In that case the previous picture stays.
    FHeaderFormulas[{aView, aColumn}] = {aFormula, aColor};
    const QPixmap glyph = FormulaHeaderGlyph(aFormula, grdLoads->font(), aColor);
    if (glyph.isNull()) return;
    aView->setHeaderGlyph(aColumn, glyph);
}

// Null for a column that has never been rendered, such as the ID column.
const TfrmZRBSchieneDirektLasten::THeaderFormula*
TfrmZRBSchieneDirektLasten::HeaderFormula(const kit::GridView* aView, int aColumn) const {
    const auto found = FHeaderFormulas.find({aView, aColumn});
    return found == FHeaderFormulas.end() ? nullptr : &found->second;
}

// All forces of one direction share a tip. Null, as for ID and DeltaNEk, means that the column
// shows none.
const kit::ScreenTip* TfrmZRBSchieneDirektLasten::TipOfColumn(const kit::GridView* aView, int aColumn) const {
    switch (FieldOf(*aView, aColumn)) {
    case TField::Nd:
    case TField::Ng:
    case TField::Nq:
        return stN;
    case TField::Vyd:
    case TField::Vyg:
    case TField::Vyq:
        return stVy;
    case TField::Vxd:
    case TField::Vxg:
    case TField::Vxq:
        return stVx;
    case TField::X:
        return stX;
    default:
        return nullptr;
    }
}

void TfrmZRBSchieneDirektLasten::HideTip() {
    hscMain->hideTip();
}

void TfrmZRBSchieneDirektLasten::GridMouseMove(QPoint aGridPosition, QPoint aGlobalPosition) {
    kit::GridView* view = grdLoads->activeView();
    const kit::GridHit hit = grdLoads->hitTest(aGridPosition);
    if (!view || hit.kind != kit::GridHit::Header || hit.column < 0) {
        HideTip();
        // Forgetting the column lets the tip appear again when the pointer comes back to the same
        // header.
        FScreenTipColumn = -1;
        return;
    }
    // Small moves within a header end here. They neither restart the timer nor bring back a tip
    // that it has already hidden.
    if (hit.column == FScreenTipColumn) return;
    FScreenTipColumn = hit.column;
    HideTip();
    // Starting a running QTimer restarts it, so the tip of the next column gets its full time.
    tmrScreenTip->start();
    if (const kit::ScreenTip* tip = TipOfColumn(view, hit.column)) hscMain->showTip(tip, aGlobalPosition);
}

bool TfrmZRBSchieneDirektLasten::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove &&
        (watched == grdLoads->viewport() || watched == grdLoads->horizontalHeader())) {
        auto* move = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint local = move->position().toPoint();
        // The event's position is relative to the viewport or the header, whichever was watched,
        // so it is mapped to the grid for the hit test and to the screen for placing the tip.
        GridMouseMove(widget->mapTo(grdLoads, local), widget->mapToGlobal(local));
    }
    // The move is only observed and goes on to the base class, so the grid still handles it.
    return TfrmCustomEingabe::eventFilter(watched, event);
}

} // namespace input
