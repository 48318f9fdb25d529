#pragma once
// TfrmCustomBracketPage: what the bracket geometry pages and the bracket load pages share: the binder
// (TEingabeBelastungEditoren), the layout with its rows and their caption texts, the first press on a control
// (navigation group, zoom and the highlight of the pressed control's drawing part) and the focus of the edit
// of a clicked drawing part.
#include "foundation/ZeltorTypeDefs.h"
#include "input/CustomEingabe.h"
#include "ui/kit/Buttons.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class TGraphicWindow;

namespace kit {
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class NumericEdit;
} // namespace kit

namespace input {

class TEingabeBelastungEditoren;

// The unit families of the bracket defaults: pmEurope, pmHongKong, pmAustralia and the four 2018 codes are
// metric, pmUSA_metric and pmCanada US metric, pmUSA_imperial imperial (in inches); pmEN1992_4 has none.
enum class TBracketFamily { None, Metric, USMetric, Imperial };
TBracketFamily BracketFamilyOf(TProductMode aMode);

// The bracket kinds of the pages (the load page of the two-rail bracket is the general one).
enum class TBracketKind { TopOfSlab, FrontFace, General, TwoRail };

// The drawing part of a bracket item id (7002 → 537, …); 0 for an id without one.
int BracketDrawingPart(int aItemId);

class TfrmCustomBracketPage : public TfrmCustomEingabe {
public:
    ~TfrmCustomBracketPage() override;

    // Loads the captions and binds once, so that the page is usable before the first item 1.
    void AfterCreate() override;
    // Base, then the caption texts of the rows.
    void LoadResourceStrings() override;
    // The first press: the page's group becomes active, the drawing updates and zooms and highlights the
    // pressed control's part (UnHighlight for a control without one; a press in a grid's cells leaves the
    // highlight). A press while the group is active does nothing.
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    // Focuses the edit of the clicked drawing part; other parts are ignored.
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;

    TEingabeBelastungEditoren& Editoren() const { return *FEditoren; }
    // A layout item or group of the page by its name; null when there is none.
    kit::LayoutItem* Item(const QString& aName) const;
    kit::LayoutGroup* Group(const QString& aName) const;

    kit::LayoutControl* lcMain = nullptr;
    kit::LayoutGroup* lgMain = nullptr;

protected:
    TfrmCustomBracketPage(QWidget* aOwner, TNavBarGroupType aGroup, void (TGraphicWindow::*aZoom)());

    // A heading item with its text.
    kit::LayoutItem* AddHeading(kit::LayoutGroup* aParent, const char* aName, int aTextId);
    // A row "lg<aKey>" of the caption item "li<aKey>1" (text aTextId) and the item "li<aKey>3" with the edit
    // and its symbol.
    kit::NumericEdit* AddEditRow(kit::LayoutGroup* aParent, const QString& aKey, const char* aEdit,
                                 int aTextId, const QString& aSymbol);
    // A row aRow holding the check box (text aTextId), its item's caption hidden.
    kit::CheckBox* AddCheckRow(kit::LayoutGroup* aParent, const char* aRow, const char* aCheck, int aTextId);
    // The text of an item or check box, set by LoadResourceStrings.
    void SetCaptionText(kit::LayoutItem* aItem, int aTextId);
    void SetCaptionText(kit::CheckBox* aCheck, int aTextId);
    void SetCaptionText(kit::RadioButton* aRadio, int aTextId);
    // The edits focused by ConstructionClicked, by sort order.
    void SetFocusTable(std::initializer_list<std::pair<int, kit::NumericEdit*>> aTable);

    std::unique_ptr<TEingabeBelastungEditoren> FEditoren;

private:
    TNavBarGroupType FGroup;
    void (TGraphicWindow::*FZoom)();
    std::vector<std::pair<kit::LayoutItem*, int>> FItemTexts;
    std::vector<std::pair<QWidget*, int>> FButtonTexts;
    std::map<int, kit::NumericEdit*> FFocusTable;
};

} // namespace input
