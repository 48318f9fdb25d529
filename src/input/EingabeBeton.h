/*
 * Declares an input form together with the object that connects its widgets to the data. The form
 * owns that object through a unique_ptr and exposes its widgets as public pointers; the binder
 * takes a widget and an integer tag in its Init calls and gets user events back through overridden
 * handlers, which receive just the sending QObject. The kit types that are only forward declared
 * here need their own headers wherever code calls into them.
 */
#pragma once
// TfrmEingabeBeton: the concrete page (grade, normal or sand-lightweight concrete, density, splitting
// reinforcement, cracked or uncracked, thickness, cover, the four edges with their flags, the chamfer under
// a bracket), with its binder TBetonEditoren. The page is the program's edge-distance page.
#include "input/CustomEditoren.h"
#include "input/CustomEingabe.h"
#include "input/EdgeDistancePage.h"

#include <array>
#include <memory>

namespace kit {
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class NumericEdit;
class ScreenTipController;
class ScreenTipRepository;
struct ScreenTip;
} // namespace kit

namespace input {

class TBetonEditoren : public TCustomEditoren {
public:
    void Init_rbNormalbeton(kit::RadioButton* aRadioButton, int aTag);
    void Init_rbSandleichtbeton(kit::RadioButton* aRadioButton, int aTag);
    void InitSpaltbewehrung(kit::CheckBox* aCheckBox, int aTag);
    // Edge 0 … 3: c1,1, c1,2, c2,1, c2,2.
    void Init_chkRandabstand(int aEdge, kit::CheckBox* aCheckBox, int aTag);
    void Init_cbBetonguete(kit::ListCombo* aComboBox, int aTag);
    void Init_cbBetonRohdichte(kit::ListCombo* aComboBox, int aTag);
    void Init_cbVerankerungsgrund(kit::ListCombo* aComboBox, int aTag);
    bool InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) override;

    void ValidateEditExit(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void ComboBoxExit(QObject* Sender) override;
    void RadioButtonClick(QObject* Sender) override;

    // The mouse left an edge check box: highlight that edge until the timer fires.
    void HighlightEdge(int aEdge);

private:
    // One handle for each of the four edges. Destroying a QMetaObject::Connection does not cut the
    // connection, so a signal hooked through an entry stays hooked until it is disconnected or one
    // of its ends is deleted.
    std::array<QMetaObject::Connection, 4> FEdgeLeave;
};

class TfrmEingabeBeton : public TfrmCustomEingabe, public IEdgeDistancePage {
public:
    explicit TfrmEingabeBeton(QWidget* aOwner = nullptr);
    // Has to be defined where ScreenTipRepository is a complete type: strMain is a unique_ptr to a
    // class that is only forward declared here, and an implicit inline destructor would not
    // compile.
    ~TfrmEingabeBeton() override;

    void AfterCreate() override;
    void InitEditoren() override;
    void InitRandabstaende() override;
    void LoadResourceStrings() override;
    void LoadHints() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    // Overriding this one overload would hide the others of that name inherited from
    // TfrmCustomEingabe, so the using-declaration brings them back into scope.
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;

    TBetonEditoren& Editoren() const { return *FEditoren; }
    // Dereferences hscMain, which starts out as null, so call it only after the controller has
    // been created.
    const kit::ScreenTipController& TipController() const { return *hscMain; }

    kit::LayoutControl* lcMain = nullptr;
    kit::LayoutItem* liNormalbeton = nullptr;
    kit::LayoutItem* liSandleichtbeton = nullptr;
    kit::LayoutGroup* lgBetonguete = nullptr;
    kit::LayoutGroup* lgBetonRohdichte = nullptr;
    kit::LayoutGroup* lgIsSpaltbewehrung = nullptr;
    kit::LayoutGroup* lgVerankerungsgrund = nullptr;
    kit::LayoutGroup* lgBetondicke = nullptr;
    kit::LayoutGroup* lgBetondeckung = nullptr;
    std::array<kit::LayoutGroup*, 4> lgRandabstand{};
    kit::LayoutGroup* lgBetonfase = nullptr;

    kit::LayoutItem* liBetonguete1 = nullptr;
    kit::LayoutItem* liBetonRohdichte1 = nullptr;
    kit::LayoutItem* liVerankerungsgrund1 = nullptr;
    kit::LayoutItem* liBetondicke1 = nullptr;
    kit::LayoutItem* liBetondeckung1 = nullptr;
    kit::LayoutItem* liBetonfase1 = nullptr;
    std::array<kit::LayoutItem*, 4> liRandabstand3{};

    kit::RadioButton* rbNormalbeton = nullptr;
    kit::RadioButton* rbSandleichtbeton = nullptr;
    kit::ListCombo* cbBetonguete = nullptr;
    kit::ListCombo* cbBetonRohdichte = nullptr;
    kit::CheckBox* chkIsSpaltbewehrung = nullptr;
    kit::ListCombo* cbVerankerungsgrund = nullptr;
    kit::NumericEdit* edtBetonDicke = nullptr;
    kit::NumericEdit* edtBetonDeckung = nullptr;
    std::array<kit::CheckBox*, 4> chkRandabstand{};
    std::array<kit::NumericEdit*, 4> edtRandabstand{};
    kit::NumericEdit* edtBetonFase = nullptr;

private:
    // Members are destroyed in reverse order, strMain before FEditoren, and both before the base
    // class part, so base class cleanup must not rely on either.
    std::unique_ptr<TBetonEditoren> FEditoren;
    std::unique_ptr<kit::ScreenTipRepository> strMain;
    kit::ScreenTipController* hscMain = nullptr;
};

} // namespace input
