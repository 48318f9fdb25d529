/*
 * Keeps the position grid in step with the position list of the open project and turns grid events
 * and tagged actions into changes of that list. Rows don't own their positions: each holds a bare
 * pointer, so rows are rebuilt after the list changes and removed before a position is freed.
 * FHandlersOn is the shared gate that keeps the page's own row work from passing for a user's
 * focus change. FocusPosition is the common way to make a new or moved position current: it
 * rebuilds, selects, then runs the focus handler by hand. The modal project-data dialog belongs to
 * the page and gets its texts and notifications through it.
 */
#include "input/EingabeProjekt.h"

#include "foundation/GetResources.h"
#include "input/EingabeProjektDaten.h"
#include "input/FormAddPosition.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "model/ParameterEinstellungen.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "ui/CommonUtils.h"
#include "ui/Flags.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/StyleRepository.h"

#include <QBoxLayout>
#include <QMenu>

#include <algorithm>
#include <map>

namespace input {

namespace {

// The numbers from kAdd to kDuplicate and kQuantity are action tags; kAdd, kDelete and kDuplicate
// also go to ProjectChanged. kReordered and kGridEdited are only reported. Rename and quantity
// merely open a cell editor, so their result is reported as kGridEdited.
constexpr int kProjectData = 9;
constexpr int kAdd = 1040;
constexpr int kDelete = 1041;
constexpr int kRename = 1042;
constexpr int kDuplicate = 1043;
constexpr int kReordered = 1048;
constexpr int kQuantity = 1049;
constexpr int kGridEdited = 1050;

// Compares addresses, not contents, so two positions with equal data stay distinct. Callers must
// handle the -1: DeletePositions skips it, InsertIndex lifts it to 0.
int indexOf(const TPositions& aList, const TZRBPosition* aPosition) {
    for (int i = 0; i < aList.Count(); ++i)
        if (aList.Items(i) == aPosition) return i;
    return -1;
}

// The flags of icMain, as BMP picture text.
const QString& flagText(ui::Flag aFlag) {
    // Each flag is drawn once and kept for the whole run. The returned reference stays valid
    // because later insertions into a std::map don't move its existing entries.
    static std::map<ui::Flag, QString> texts;
    auto found = texts.find(aFlag);
    if (found == texts.end())
        found = texts.emplace(aFlag, ui::TCommonUtils::GraphicToString(ui::drawFlag(aFlag))).first;
    return found->second;
}

} // namespace

// Two modes share the European flag and the two US unit systems share one. There is no default
// label, so a compiler can warn when a new mode is missing here; until it is added it falls
// through to the empty string.
QString DesignCodeFlag(TProductMode aMode) {
    switch (aMode) {
    case pmEurope:
    case pmEN1992_4_2018:
        return flagText(ui::Flag::Europe);
    case pmUSA_imperial:
    case pmUSA_metric:
        return flagText(ui::Flag::USA);
    case pmCanada:
        return flagText(ui::Flag::Canada);
    case pmHongKong:
        return flagText(ui::Flag::HongKong);
    case pmAustralia:
        return flagText(ui::Flag::Australia);
    case pmEN1992_4_2018_D:
        return flagText(ui::Flag::Germany);
    case pmEN1992_4_2018_CH:
        return flagText(ui::Flag::Switzerland);
    case pmEN1992_4_2018_UK:
        return flagText(ui::Flag::UK);
    case pmEN1992_4:
        break;
    }
    return QString();
}

// Builds one section and uses it twice, the second time with a minus for negative values. The word
// Stk. gives: ,0. "Stk.";-,0. "Stk." A word that holds a double quote is wrapped in single quotes
// instead.
QString QuantityDisplayFormat(const QString& aUnitWord) {
    // Quoted, so that pattern characters in the word ("0", "#", ".", ",") print as they stand.
    const QChar quote = aUnitWord.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
    QString word = aUnitWord;
    word.remove(quote); // a word holding both quote marks loses the one that would end the literal
    const QString section = QStringLiteral(",0. ") + quote + word + quote;
    return section + QStringLiteral(";-") + section;
}

// The order matters: actions come first because buttons and popup menu are bound to them, then the
// bars, then the grid, then its signals. Tags are set later in AfterCreate, styles and rows in
// Init.
TfrmEingabeProjekt::TfrmEingabeProjekt(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), srMain(std::make_unique<kit::StyleRepository>()) {
    setObjectName(QStringLiteral("frmEingabeProjekt"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    FPositionCount = 1;

    alMain = new kit::ActionList(this);
    actAddPosition = alMain->add(QStringLiteral("actAddPosition"));
    actDeletePosition = alMain->add(QStringLiteral("actDeletePosition"));
    actDuplicatePosition = alMain->add(QStringLiteral("actDuplicatePosition"));
    actRenamePosition = alMain->add(QStringLiteral("actRenamePosition"));
    actChangeQuantity = alMain->add(QStringLiteral("actChangeQuantity"));
    actShowProjectData = alMain->add(QStringLiteral("actShowProjectData"));
    actShowPositionData = alMain->add(QStringLiteral("actShowPositionData"));
    // One handler serves the whole list; ActButtonExecute tells the actions apart by tag.
    alMain->setExecuteHandler([this](kit::Action& aAction) { ActButtonExecute(&aAction); });

    bmMain = new kit::BarManager(this);
    auto button = [this](const char* aName, kit::Action* aAction) {
        auto* item = bmMain->add<kit::BarButton>(QLatin1String(aName));
        item->setAction(aAction);
        return item;
    };
    btnAddPosition = button("btnAddPosition", actAddPosition);
    btnDuplicatePosition = button("btnDuplicatePosition", actDuplicatePosition);
    btnDeletePosition = button("btnDeletePosition", actDeletePosition);
    btnAddPosition2 = button("btnAddPosition2", actAddPosition);
    btnDuplicatePosition2 = button("btnDuplicatePosition2", actDuplicatePosition);
    btnDeletePosition2 = button("btnDeletePosition2", actDeletePosition);
    btnShowPositionData = button("btnShowPositionData", actShowPositionData);
    // The two project-data buttons show the project's texts, so they keep captions of their own and run the
    // action when pressed.
    auto projectDataButton = [this](const char* aName) {
        auto* item = bmMain->add<kit::BarButton>(QLatin1String(aName));
        connect(item->action(), &QAction::triggered, this, [this] { actShowProjectData->execute(); });
        return item;
    };
    btnShowProjectDataValue = projectDataButton("btnShowProjectDataValue");
    btnRenamePosition = button("btnRenamePosition", actRenamePosition);
    btnChangeQuantity = button("btnChangeQuantity", actChangeQuantity);
    btnShowProjectDataMember = projectDataButton("btnShowProjectDataMember");
    barMain = bmMain->addToolbar(QStringLiteral("barMain"));
    for (kit::BarItem* item : {btnAddPosition, btnDuplicatePosition, btnDeletePosition})
        barMain->addItem(item);
    barMainBar1 = bmMain->addToolbar(QStringLiteral("barMainBar1"));
    for (kit::BarItem* item : {btnShowProjectDataValue, btnShowProjectDataMember})
        barMainBar1->addItem(item);
    // The bar of the second copies: the row's commands, also in the grid's popup menu.
    barMain2 = bmMain->addToolbar(QStringLiteral("barMain2"));
    for (kit::BarItem* item : {btnAddPosition2, btnDuplicatePosition2, btnDeletePosition2, btnRenamePosition,
                               btnChangeQuantity, btnShowPositionData})
        barMain2->addItem(item);
    barMain2->setVisible(false);

    lcMain = AddMainLayout(*this);
    // The cast is unchecked, so the content widget's layout has to be a QBoxLayout. Inserting at
    // index 0 puts the bars ahead of what that layout already holds.
    auto* content = static_cast<QBoxLayout*>(Content()->layout());
    auto* bars = new QWidget(Content());
    bars->setObjectName(QStringLiteral("pnlBars"));
    auto* barsLayout = new QHBoxLayout(bars);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    barsLayout->addWidget(barMain->createView(bars));
    barsLayout->addWidget(barMainBar1->createView(bars));
    barsLayout->addStretch();
    content->insertWidget(0, bars);
    lgMain = lcMain->root()->addGroup(QStringLiteral("lgMain"), kit::LayoutGroup::Orientation::Vertical);

    // The vector is indexed by the column enum of the header, so its size must grow with the enum:
    // colObject = 3 is the last valid index for 4 columns.
    std::vector<kit::GridColumn> columns(4);
    columns[colIcon] = {.name = QStringLiteral("gcPositionIcon"), .kind = kit::GridColumnKind::Image};
    columns[colIcon].width = 28;
    columns[colIcon].keepsNaturalWidth = true;
    columns[colName] = {.name = QStringLiteral("gcPositionName"), .kind = kit::GridColumnKind::Text};
    columns[colQuantity] = {.name = QStringLiteral("gcPositionQuantity"),
                            .kind = kit::GridColumnKind::Currency};
    columns[colQuantity].hasMinimum = true;
    columns[colQuantity].keepsNaturalWidth = true;
    columns[colObject] = {.name = QStringLiteral("gcPositionObject"), .kind = kit::GridColumnKind::Object};
    columns[colObject].visible = false;
    grdPositions = new kit::Grid;
    grdPositions->setObjectName(QStringLiteral("grdPositions"));
    gtvPositions = grdPositions->addView(QStringLiteral("gtvPositions"), std::move(columns));
    grdPositions->setActiveView(gtvPositions);
    // Seven times the scaled 20 units that SetupGrid gives both header and rows: 140 units before
    // scaling, enough for the header and six rows.
    grdPositions->setMinimumHeight(ui::TCommonUtils::GetResolution(20) * 7);
    liProjekt = lgMain->addItem(QString(), grdPositions, QStringLiteral("liProjekt"));
    liProjekt->setCaptionVisible(false);

    bpmProject = new QMenu(this);
    bpmProject->setObjectName(QStringLiteral("bpmProject"));
    bpmProject->addActions(
        {actAddPosition, actDuplicatePosition, actDeletePosition, actRenamePosition, actChangeQuantity});

    // The focus handlers test FHandlersOn themselves, and it stays false until Init has filled the
    // rows. Focus signals during construction therefore change nothing.
    connect(grdPositions, &kit::Grid::focusedColumnChanged, this,
            [this](int, int aColumn) { FocusedColumnChanged(aColumn); });
    connect(grdPositions, &kit::Grid::focusedRecordChanged, this,
            [this](int, int aRow) { FocusedRecordChanged(aRow); });
    connect(grdPositions, &kit::Grid::editValueChanged, this,
            [this](int aRow, int aColumn) { EditValueChanged(aRow, aColumn); });
    connect(grdPositions, &kit::Grid::rowDropped, this,
            [this](int aFrom, int aTo) { RowDropped(aFrom, aTo); });

    // Created with the page and kept until its destructor, because LoadResourceStrings,
    // NotifyChange and UpdateVisibilities use the dialog without a null check.
    FFormProjectData = createPage<TfrmEingabeProjektDaten>();
    FFormProjectData->Init();
}

// The dialog is destroyed in the destructor body, while the page's other members and child widgets
// still exist.
TfrmEingabeProjekt::~TfrmEingabeProjekt() {
    auto dialog = std::move(FFormProjectData);
    dialog.reset();
}

void TfrmEingabeProjekt::AfterCreate() {
    TfrmCustomEingabe::AfterCreate();
    // The captions load once on creation, so that the page is usable before the first language change.
    LoadResourceStrings();
    // ActButtonExecute chooses the command by these tags alone, so they must be set before a user
    // can trigger an action.
    actShowProjectData->setTag(kProjectData);
    actAddPosition->setTag(kAdd);
    actDeletePosition->setTag(kDelete);
    actRenamePosition->setTag(kRename);
    actDuplicatePosition->setTag(kDuplicate);
    actChangeQuantity->setTag(kQuantity);
}

// The styles are registered before SetupGrid, which refers to them by name. FHandlersOn turns true
// only after the first fill; from then on a change of the focused row changes the current
// position.
void TfrmEingabeProjekt::Init() {
    TfrmCustomEingabe::Init();
    bmMain->setSkinName(QStringLiteral("BrakvikSkin"));
    const int fontSize = grdPositions->font().pointSize();
    kit::CellStyle selection{.background = QColor(255, 224, 160), .fontSize = fontSize};
    kit::CellStyle background{.background = QColor(Qt::white), .fontSize = fontSize};
    srMain->add(QStringLiteral("sSelection"), selection);
    srMain->add(QStringLiteral("sBackground"), background);
    grdPositions->setStyleRepository(srMain.get());
    SetupGrid();
    FHandlersOn = false;
    RebuildRows();
    FHandlersOn = true;
    HookControlMouseDown(this);
}

// Sets the options through a reference and hands them to the grid with applyOptions, which
// therefore comes last. multiSelect is why DeletePositions works on a list of rows, and
// rowDragging leads to RowDropped.
void TfrmEingabeProjekt::SetupGrid() {
    grdPositions->setPopupMenu(bpmProject);
    kit::GridOptions& options = gtvPositions->options();
    options.tabMovesCell = true;
    options.enterMovesCell = true;
    options.gridLines = false;
    options.columnSizing = kit::GridOptions::Sizing::FillWidth;
    options.indicator = true;
    options.indicatorWidth = ui::TCommonUtils::GetResolution(20);
    options.rowHeight = ui::TCommonUtils::GetResolution(20);
    options.headerHeight = ui::TCommonUtils::GetResolution(20);
    options.multiSelect = true;
    options.rowDragging = true;
    options.backgroundStyle = QStringLiteral("sBackground");
    options.selectionStyle = QStringLiteral("sSelection");
    grdPositions->applyOptions();
}

// Reached through NotifyChange for item 1, the same item FocusedRecordChanged queues. This doesn't
// loop, since RebuildRows works with the handlers off and selects its row silently.
void TfrmEingabeProjekt::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    RebuildRows();
    HookControlMouseDown(this);
}

void TfrmEingabeProjekt::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    gtvPositions->setColumnCaption(colName, GetResText(300004));
    gtvPositions->setColumnCaption(colQuantity, GetResText(1368));
    // The pairs join action and text number, so adding an action with a caption takes one entry
    // here. The hints below are copied from the captions and need this loop to have run.
    const std::pair<kit::Action*, int> captions[] = {
        {actAddPosition, 20000675},    {actDuplicatePosition, 20000676}, {actDeletePosition, 20000677},
        {actRenamePosition, 20000771}, {actChangeQuantity, 20000772},    {actShowPositionData, 20000678},
        {actShowProjectData, 20000679}};
    for (const auto& [action, text] : captions)
        action->setCaption(GetResText(text));
    for (kit::Action* action :
         {actAddPosition, actDuplicatePosition, actDeletePosition, actShowPositionData, actShowProjectData})
        action->setHint(action->caption());
    // Text 1368 serves twice, as the column's heading and as the unit word in each quantity cell,
    // so a language change has to renew the format along with the caption.
    if (gtvPositions->columnCount() > 0)
        gtvPositions->setDisplayFormat(colQuantity, QuantityDisplayFormat(GetResText(1368)));
    FFormProjectData->LoadResourceStrings();
}

// Does as little as the item needs: 1 refills the page, 2 refreshes only the current position's
// row and skips it when no row holds it, 11 and 12 rebuild the rows. Every item is also passed on
// to the dialog, which picks its own.
void TfrmEingabeProjekt::NotifyChange(int aLastChangedItem) {
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        break;
    case 2:
        if (TZRBPosition* p = dmZRB ? dmZRB->CurrentPosition() : nullptr) {
            if (const int row = gtvPositions->rowOfObject(p); row >= 0) FillRow(row, *p);
        }
        break;
    case 11:
    case 12:
        RebuildRows();
        break;
    default:
        break;
    }
    FFormProjectData->NotifyChange(aLastChangedItem);
}

void TfrmEingabeProjekt::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    lcMain->beginUpdate();
    const TPositions* list = ProjectPositions();
    // Delete is offered only while at least two positions exist and the page isn't disabled.
    // FDisable has to be asked here, or this call would enable the action again after SetDisable.
    actDeletePosition->setEnabled(!FDisable && list && list->Count() > 1);
    UpdateCaptions();
    lcMain->endUpdate();
    // Only an embedded page fixes its parent's height: two strips of 26 scaled units plus the
    // natural height of the group. With no scaling and a group of 150, that is 2 * 26 + 150 = 202.
    // As a window of its own the page leaves the parent alone.
    if (QWidget* parent = parentWidget(); parent && !isWindow())
        parent->setFixedHeight(2 * ui::TCommonUtils::GetResolution(26) + lgMain->naturalSize().height());
    FFormProjectData->UpdateVisibilities();
}

// An empty project text is replaced by a resource text, so the buttons have something to show
// before project data is entered or when no project is open.
void TfrmEingabeProjekt::UpdateCaptions() {
    const TProject* project = dmZRB ? dmZRB->Project() : nullptr;
    const QString bauvorhaben = project ? project->FBauvorhaben : QString();
    const QString bauteil = project ? project->FBauteil : QString();
    btnShowProjectDataValue->setCaption(bauvorhaben.isEmpty() ? GetResText(400000) : bauvorhaben);
    btnShowProjectDataMember->setCaption(bauteil.isEmpty() ? GetResText(20000773) : bauteil);
}

// A press on a hooked control makes project management the active navigation group. The early
// return when it already is spares a redraw and zoom of the graphic on each further click.
void TfrmEingabeProjekt::ControlMouseDown(QObject* Sender, Qt::MouseButton Button,
                                          Qt::KeyboardModifiers Shift, int X, int Y) {
    TfrmCustomEingabe::ControlMouseDown(Sender, Button, Shift, X, Y);
    if (!dmZRB || dmZRB->ActiveNavBarGroup() == Projektverwaltung) return;
    dmZRB->SetActiveNavBarGroup(Projektverwaltung);
    WithGraphicWindow([](TGraphicWindow& aWindow) {
        aWindow.UpdateGraphic();
        aWindow.ZoomBeton();
    });
}

void TfrmEingabeProjekt::ActButtonExecute(QObject* Sender) {
    const auto* action = dynamic_cast<const kit::Action*>(Sender);
    if (!action) return;
    switch (action->tag()) {
    case kProjectData:
        ShowProjectData();
        break;
    // Mode and language are copied out of the current position before the dialog opens. Without a
    // current position the struct's defaults apply: pmEurope and language 0.
    case kAdd: {
        const TZRBPosition* current = dmZRB ? dmZRB->CurrentPosition() : nullptr;
        TNewPositionCode code;
        if (current) code = {current->ProductMode(), current->Einstellungen().FLanguageID};
        AddPosition(code, false);
        break;
    }
    case kDelete:
        DeletePositions();
        break;
    case kRename:
    case kQuantity:
        // An edit still open in another cell is posted first, then the cell's editor opens. The
        // new value comes back through EditValueChanged. FRow is -1 until a row has been selected,
        // and then nothing opens.
        grdPositions->postEdits();
        if (FRow >= 0) grdPositions->editCell(FRow, action->tag() == kRename ? colName : colQuantity);
        break;
    case kDuplicate:
        DuplicatePosition();
        break;
    default:
        break;
    }
}

// Sets FRow itself because the silent selection isn't meant to reach FocusedRecordChanged. When no
// row matches, FRow keeps its former value.
void TfrmEingabeProjekt::SelectPosition(const TZRBPosition* aPosition) {
    for (int row = 0; row < gtvPositions->recordCount(); ++row) {
        if (gtvPositions->object(row) == aPosition) {
            grdPositions->selectRecordSilently(row);
            FRow = row;
            return;
        }
    }
}

// Empties the grid only; the project's positions stay, and the next RebuildRows shows them again.
void TfrmEingabeProjekt::ClearData() {
    gtvPositions->beginUpdate();
    gtvPositions->clear();
    gtvPositions->endUpdate();
}

// Stores the state as well as applying it, since UpdateVisibilities later works out the delete
// action's state from FDisable.
void TfrmEingabeProjekt::SetDisable(bool aValue) {
    FDisable = aValue;
    setEnabled(!aValue);
    grdPositions->setEnabled(!aValue);
    for (kit::Action* action : {actAddPosition, actDuplicatePosition, actDeletePosition})
        action->setEnabled(!aValue);
}

// The const_cast is needed because the hidden column hands the pointer back through PositionOfRow,
// whose callers write to the position. The row must exist already.
void TfrmEingabeProjekt::FillRow(int aRow, const TZRBPosition& aPosition) {
    gtvPositions->setValue(aRow, colIcon, DesignCodeFlag(aPosition.ProductMode()));
    gtvPositions->setValue(aRow, colName, aPosition.FNumber);
    gtvPositions->setValue(aRow, colQuantity, aPosition.FAnzahl);
    gtvPositions->setObject(aRow, const_cast<TZRBPosition*>(&aPosition));
}

// Clearing and refilling can move the grid's focus, which with the handlers on would switch the
// current position. The former gate value is restored rather than set to true, so that a caller
// who turned it off, as Init does, keeps it off. Appending in list order makes row number and list
// index equal, and RowDropped relies on that.
void TfrmEingabeProjekt::RebuildRows() {
    const bool handlers = FHandlersOn;
    FHandlersOn = false;
    gtvPositions->beginUpdate();
    gtvPositions->clear();
    if (const TPositions* list = ProjectPositions()) {
        for (int i = 0; i < list->Count(); ++i)
            FillRow(gtvPositions->appendRecord(), *list->Items(i));
    }
    gtvPositions->endUpdate();
    FHandlersOn = handlers;
    SelectPosition(dmZRB ? dmZRB->CurrentPosition() : nullptr);
    grdPositions->fitColumns();
}

// Gives null for a row outside the grid, including the -1 that stands for no row, so callers can
// pass a focused row on unchecked.
TZRBPosition* TfrmEingabeProjekt::PositionOfRow(int aRow) const {
    if (aRow < 0 || aRow >= gtvPositions->recordCount()) return nullptr;
    return static_cast<TZRBPosition*>(gtvPositions->object(aRow));
}

TZRBPosition* TfrmEingabeProjekt::FocusedPosition() const {
    return PositionOfRow(grdPositions->focusedRecord());
}

void TfrmEingabeProjekt::FocusedColumnChanged(int aColumn) {
    if (FHandlersOn) FColumn = aColumn;
}

// FRow follows the focus even if nothing else happens. The comparison with the current position
// stops a repeated focus event from queuing the three notifications again. The position is
// switched before they are queued, so that their receivers find the new one.
void TfrmEingabeProjekt::FocusedRecordChanged(int aRow) {
    if (!FHandlersOn) return;
    FRow = aRow;
    TZRBPosition* position = PositionOfRow(aRow);
    if (!position || !dmZRB || position == dmZRB->CurrentPosition()) return;
    dmZRB->SetCurrentPosition(position);
    dmZRB->QueueNotifyChange(1, true);
    dmZRB->QueueNotifyChange(8, true);
    dmZRB->QueueNotifyChange(7, true);
}

// The rebuild comes first because a new position has no row yet. The selection is silent, so the
// handler is called by hand with the gate open; thus the switch and its notifications run once,
// and not at all if the position is already current.
void TfrmEingabeProjekt::FocusPosition(TZRBPosition* aPosition) {
    RebuildRows();
    const int row = gtvPositions->rowOfObject(aPosition);
    if (row < 0) return;
    grdPositions->selectRecordSilently(row);
    const bool handlers = FHandlersOn;
    FHandlersOn = true;
    FocusedRecordChanged(row);
    FHandlersOn = handlers;
}

void TfrmEingabeProjekt::EditValueChanged(int aRow, int aColumn) {
    TZRBPosition* position = PositionOfRow(aRow);
    if (!position || !dmZRB) return;
    const QVariant value = gtvPositions->value(aRow, aColumn);
    // Quantities are whole numbers: lround takes 2.4 to 2 and 2.5 to 3, halves going away from
    // zero. Text that isn't a number converts to 0.
    if (aColumn == colQuantity)
        position->FAnzahl = int32_t(std::lround(value.toDouble()));
    else if (aColumn == colName)
        position->FNumber = value.toString();
    else
        return;
    dmZRB->ProjectChanged(kGridEdited);
}

// Grid rows are used directly as list indices. A drop onto the same row or outside the list
// changes nothing and reports nothing. The focus step counts on Move leaving the dragged position
// at aTo.
void TfrmEingabeProjekt::RowDropped(int aFrom, int aTo) {
    TPositions* list = ProjectPositions();
    FGridRecord = aFrom;
    if (!list || aFrom == aTo || aFrom < 0 || aTo < 0 || aFrom >= list->Count() || aTo >= list->Count())
        return;
    FHandlersOn = false;
    list->Move(FGridRecord, aTo);
    FHandlersOn = true;
    FocusPosition(list->Items(aTo));
    dmZRB->ProjectChanged(kReordered);
}

// With three positions and the reference at index 1, After gives 2 and the other direction 1; with
// the reference last, After gives 3, the end of the list. An unknown reference starts at -1 and
// ends at 0 either way. The list isn't checked here, so callers must have made sure of it.
int TfrmEingabeProjekt::InsertIndex(const TZRBPosition* aReference, TDirectionType aDirection) {
    const TPositions* list = ProjectPositions();
    int index = indexOf(*list, aReference);
    if (aDirection == After) index = std::min(index + 1, list->Count());
    return std::max(index, 0);
}

void TfrmEingabeProjekt::AddPosition(const TNewPositionCode& aCode, bool aMustCreate) {
    TPositions* list = ProjectPositions();
    if (!list) return;
    grdPositions->postEdits();
    auto dialog = createPage<TFormAddPosition>();
    // The counter numbers default names and isn't the list's size: deleting leaves it alone. The
    // first addition raises it from 1 to 2 and asks for the default name of 2; a cancelled dialog
    // takes it back to 1, unless a position must be created anyway.
    ++FPositionCount;
    const QString defaultName = DefaultPositionName(FPositionCount);
    dialog->SetPositionName(defaultName);
    dialog->Init();
    const bool ok = dialog->ShowModal() == ui::mrOk;
    if (!ok && !aMustCreate) --FPositionCount;
    if (ok || aMustCreate) {
        // After a forced creation the dialog's answers are ignored: index 0 and the default name
        // apply. All fields are filled before FocusPosition, because its rebuild copies name,
        // quantity and flag into the row.
        TZRBPosition* created =
            list->NewPosition(ok ? InsertIndex(dialog->GetPosition(), dialog->GetDirection()) : 0);
        created->FNumber = ok ? dialog->GetPositionName() : defaultName;
        created->FAnzahl = 1;
        created->Einstellungen().FLanguageID = aCode.LanguageID;
        created->Einstellungen().SetBemessungsverfahren(aCode.Mode);
        FocusPosition(created);
    }
    dmZRB->ProjectChanged(kAdd);
}

// Copies the focused row's position, or the current one when no row is focused. Posting the open
// edit before the dialog lets a name still being typed enter the suggested name. Cancelling leaves
// the list untouched.
void TfrmEingabeProjekt::DuplicatePosition() {
    TPositions* list = ProjectPositions();
    TZRBPosition* source = FocusedPosition();
    if (!source && dmZRB) source = dmZRB->CurrentPosition();
    if (!list || !source) return;
    grdPositions->postEdits();
    auto dialog = createPage<TFormAddPosition>();
    dialog->SetPositionName(GetResText(1407) + QLatin1Char(' ') + source->FNumber);
    dialog->Init();
    if (dialog->ShowModal() != ui::mrOk) return;
    TZRBPosition* created = list->NewPosition(InsertIndex(dialog->GetPosition(), dialog->GetDirection()));
    created->Assign(*source);
    // Set after Assign, so that the name from the dialog stands whatever Assign copied.
    created->FNumber = dialog->GetPositionName();
    FocusPosition(created);
    dmZRB->ProjectChanged(kDuplicate);
}

void TfrmEingabeProjekt::DeletePositions() {
    TPositions* list = ProjectPositions();
    if (!list || !dmZRB) return;
    grdPositions->postEdits();
    std::vector<int> rows = grdPositions->selectedRecords();
    if (rows.empty()) return;
    // No is the preselected answer, and Cancel counts as No.
    if (platform::DialogService::instance().confirm(GetResText(400045),
                                                    platform::dbYes | platform::dbNo | platform::dbCancel,
                                                    platform::dbNo) != platform::dbYes)
        return;
    // What a replacement takes when every position goes.
    const TZRBPosition* codeSource = dmZRB->CurrentPosition();
    // Mode and language are read now and kept by value, since the position they come from may be
    // among those deleted below.
    if (!codeSource) codeSource = PositionOfRow(rows.front());
    TNewPositionCode code;
    if (codeSource) code = {codeSource->ProductMode(), codeSource->Einstellungen().FLanguageID};

    // The pointers are gathered while the row numbers still fit; each removal below shifts the
    // rows after it.
    std::vector<TZRBPosition*> doomed;
    for (int row : rows)
        if (TZRBPosition* p = PositionOfRow(row)) doomed.push_back(p);
    // The rows go first, so that nothing reads a position after it is freed.
    FHandlersOn = false;
    gtvPositions->beginUpdate();
    // Highest row first: for rows 1 and 3, removing 3 leaves 1 where it was, whereas removing 1
    // first would turn the old row 3 into row 2.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        gtvPositions->removeRecord(row);
    gtvPositions->endUpdate();
    // The index is looked up anew for each position because every deletion shifts the ones behind
    // it.
    for (TZRBPosition* p : doomed)
        if (const int index = indexOf(*list, p); index >= 0) list->Delete(index);
    FHandlersOn = true;

    // A project isn't left without a position: AddPosition creates one even if its dialog is
    // cancelled.
    if (list->Count() == 0) {
        AddPosition(code, true);
        dmZRB->QueueNotifyChange(1, true);
        dmZRB->QueueNotifyChange(6, true);
    } else if (!dmZRB->CurrentPosition()) {
        // Chosen only if the deletion left no current position. The clamp turns -1 into 0 and a
        // focus past the end into the last row: with three rows left, 5 becomes 2. The list isn't
        // empty here, so the upper bound is at least 0.
        const int row = std::clamp(grdPositions->focusedRecord(), 0, gtvPositions->recordCount() - 1);
        FocusPosition(PositionOfRow(row));
    }
    RebuildRows();
    dmZRB->ProjectChanged(kDelete);
}

// The visibility test prevents a second modal run of the same dialog object. Init reloads the
// fields each time, so entries from a cancelled run don't reappear.
void TfrmEingabeProjekt::ShowProjectData() {
    grdPositions->postEdits();
    if (FFormProjectData->isVisible()) return;
    FFormProjectData->Init();
    FFormProjectData->ShowModal();
}

} // namespace input
