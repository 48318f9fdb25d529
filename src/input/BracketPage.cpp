/*
 * Common base of the bracket input pages, linking their editors with the drawing in both
 * directions. The row helpers create controls and note a text id for each caption;
 * LoadResourceStrings later turns those ids into text. A mouse press on a control highlights the
 * part that belongs to its tag, and a click on a construction moves the focus to the editor
 * registered for its sort order.
 */
#include "input/BracketPage.h"

#include "foundation/GetResources.h"
#include "input/EingabeBelastungEditoren.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "input/ReinforcementPageSupport.h"
#include "model/GraphicWindow.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QAbstractButton>

namespace input {

TBracketFamily BracketFamilyOf(TProductMode aMode) {
    switch (aMode) {
    case pmEN1992_4:
        return TBracketFamily::None;
    case pmUSA_metric:
    case pmCanada:
        return TBracketFamily::USMetric;
    case pmUSA_imperial:
        return TBracketFamily::Imperial;
    default:
        return TBracketFamily::Metric;
    }
}

// Several controls can share one part: 7002 and 7010 both give 537. An unlisted id gives 0, which
// ControlMouseDown takes as nothing to highlight.
int BracketDrawingPart(int aItemId) {
    static const std::map<int, int> parts = {
        {7002, 537}, {7010, 537}, {7003, 538}, {7011, 538}, {7004, 545}, {7006, 536}, {7007, 541},
        {7008, 547}, {7013, 547}, {7009, 535}, {7012, 546}, {7014, 555}, {7015, 544}, {7016, 542},
        {7017, 554}, {7019, 548}, {7022, 540}, {7025, 549}, {7029, 551}, {7032, 552}, {7035, 553}};
    const auto found = parts.find(aItemId);
    return found == parts.end() ? 0 : found->second;
}

TfrmCustomBracketPage::TfrmCustomBracketPage(QWidget* aOwner, TNavBarGroupType aGroup,
                                             void (TGraphicWindow::*aZoom)())
    : TfrmCustomEingabe(aOwner), FEditoren(std::make_unique<TEingabeBelastungEditoren>()), FGroup(aGroup),
      FZoom(aZoom) {
    lcMain = AddMainLayout(*this);
    lgMain = lcMain->root();
}

TfrmCustomBracketPage::~TfrmCustomBracketPage() {
    FEditoren.reset();
}

// Captions are only filled in here, so rows added later stay without text until
// LoadResourceStrings runs again.
void TfrmCustomBracketPage::AfterCreate() {
    TfrmCustomEingabe::AfterCreate();
    LoadResourceStrings();
    InitEditoren();
}

void TfrmCustomBracketPage::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    for (const auto& [item, text] : FItemTexts)
        item->setCaption(GetResText(text));
    for (const auto& [button, text] : FButtonTexts)
        static_cast<QAbstractButton*>(button)->setText(GetResText(text));
}

void TfrmCustomBracketPage::ControlMouseDown(QObject* Sender, Qt::MouseButton Button,
                                             Qt::KeyboardModifiers Shift, int X, int Y) {
    TfrmCustomEingabe::ControlMouseDown(Sender, Button, Shift, X, Y);
    // When the group can't be activated, the highlight in the drawing stays as it was.
    if (!ActivateNavBarGroup(FGroup, FZoom)) return;
    // The sender may be null or no widget at all; both end in a null grid, and the press is
    // handled by its tag alone.
    const auto* widget = Sender && Sender->isWidgetType() ? static_cast<const QWidget*>(Sender) : nullptr;
    const auto* grid = widget ? dynamic_cast<const kit::Grid*>(widget->parentWidget()) : nullptr;
    if (grid && grid->viewport() == widget) return; // the cells of the bolt grid: no control
    // A control tagged 7014 highlights part 555, while one with an unlisted tag removes the
    // current highlight.
    const int part = BracketDrawingPart(TagOf(Sender));
    WithGraphicWindow([part](TGraphicWindow& aWindow) {
        if (part)
            aWindow.HighlightConstuction(part);
        else
            aWindow.UnHighlight();
    });
}

void TfrmCustomBracketPage::ConstructionClicked(int aSortOrder) {
    TfrmCustomEingabe::ConstructionClicked(aSortOrder);
    const auto found = FFocusTable.find(aSortOrder);
    if (found != FFocusTable.end()) FocusEditor(found->second);
}

// Searches the whole layout below lcMain by object name and returns null if nothing matches, as
// does Group.
kit::LayoutItem* TfrmCustomBracketPage::Item(const QString& aName) const {
    return lcMain->findChild<kit::LayoutItem*>(aName);
}

kit::LayoutGroup* TfrmCustomBracketPage::Group(const QString& aName) const {
    return lcMain->findChild<kit::LayoutGroup*>(aName);
}

kit::LayoutItem* TfrmCustomBracketPage::AddHeading(kit::LayoutGroup* aParent, const char* aName,
                                                   int aTextId) {
    kit::LayoutItem* item = aParent->addHeading(QString(), QLatin1String(aName));
    SetCaptionText(item, aTextId);
    return item;
}

// The key names the row and its items: "Fx" would give lgFx, liFx1 for the caption and liFx3 for
// the edit. The symbol is set at once as fixed text, whereas the caption waits for
// LoadResourceStrings.
kit::NumericEdit* TfrmCustomBracketPage::AddEditRow(kit::LayoutGroup* aParent, const QString& aKey,
                                                    const char* aEdit, int aTextId, const QString& aSymbol) {
    kit::LayoutGroup* row = AddRow(aParent, QStringLiteral("lg") + aKey);
    SetCaptionText(row->addItem(QString(), nullptr, QStringLiteral("li") + aKey + QLatin1Char('1')), aTextId);
    kit::NumericEdit* edit = NewNumericEdit(aEdit);
    row->addItem(aSymbol, edit, QStringLiteral("li") + aKey + QLatin1Char('3'));
    return edit;
}

kit::CheckBox* TfrmCustomBracketPage::AddCheckRow(kit::LayoutGroup* aParent, const char* aRow,
                                                  const char* aCheck, int aTextId) {
    kit::LayoutGroup* row = AddRow(aParent, QLatin1String(aRow));
    auto* check = new kit::CheckBox;
    check->setObjectName(QLatin1String(aCheck));
    row->addItem(QString(), check)->setCaptionVisible(false);
    SetCaptionText(check, aTextId);
    return check;
}

// Only records the pair. The pointer is used again on each LoadResourceStrings, so the item must
// live as long as the page can reload its texts.
void TfrmCustomBracketPage::SetCaptionText(kit::LayoutItem* aItem, int aTextId) {
    FItemTexts.emplace_back(aItem, aTextId);
}

void TfrmCustomBracketPage::SetCaptionText(kit::CheckBox* aCheck, int aTextId) {
    FButtonTexts.emplace_back(aCheck, aTextId);
}

void TfrmCustomBracketPage::SetCaptionText(kit::RadioButton* aRadio, int aTextId) {
    FButtonTexts.emplace_back(aRadio, aTextId);
}

// Replaces the whole table. Null edits are skipped, so a page may list editors it didn't create,
// and a click on their construction then leaves the focus alone. If a sort order appears twice,
// the last non-null edit wins.
void TfrmCustomBracketPage::SetFocusTable(std::initializer_list<std::pair<int, kit::NumericEdit*>> aTable) {
    FFocusTable.clear();
    for (const auto& [sortOrder, edit] : aTable)
        if (edit) FFocusTable[sortOrder] = edit;
}

} // namespace input
