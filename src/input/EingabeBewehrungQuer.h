#pragma once
// The edge reinforcement pages for transverse tension: the kind of edge reinforcement in the Y direction
// (none, anchored back at the anchors, edge reinforcement with edge bar and stirrups) and its inputs, written
// into ZulageY and RegularY of the current position's shear reinforcement. A European form and a reduced
// North-American form share one binder.
#include "input/CustomEditoren.h"
#include "input/CustomEingabe.h"
#include "ui/kit/LineEdits.h" // TCustomEditoren::GrafikEdit needs the complete edit

#include <QString>

#include <functional>
#include <memory>

namespace kit {
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class ScreenTipController;
class ScreenTipRepository;
struct ScreenTip;
} // namespace kit

namespace input {

class TBewehrungQuerEditoren : public TCustomEditoren {
public:
    // The kind of edge reinforcement (the European codes offer anchoring back, pmEN1992_4 nothing); a kind
    // the list does not offer selects the first entry and applies it.
    void Init_cbRandbewehrungQuerzug(kit::ListCombo* aComboBox, int aTag);
    // The design rule of the code; a rule without entry becomes bvCEN (silently), the first entry shown.
    void Init_cbBerechnungsvorschrift(kit::ListCombo* aComboBox, int aTag);
    void Init_cbDurchmesserRandstab(kit::ListCombo* aComboBox, int aTag);
    // A diameter without entry becomes the default bar size in both parts, silently.
    void Init_cbDurchmesserZulageQuer(kit::ListCombo* aComboBox, int aTag);
    void Init_cbAnzahlQuer(kit::ListCombo* aComboBox, int aTag);
    // Without the straight bar while the rule is bvETAG.
    void Init_cbTypZulageQuer(kit::ListCombo* aComboBox, int aTag);
    void Init_cbVerbundbereichQuer(kit::ListCombo* aComboBox, int aTag);
    void Init_chkDurchmesserRandstab(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkDurchmesserZulageQuer(kit::CheckBox* aCheckBox, int aTag);

    bool InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) override;
    void ValidateEditExit(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
};

// What both forms have: the kind list, the two check boxes with their bar sizes and the spacing.
class TfrmCustomEingabeBewehrungQuer : public TfrmCustomEingabe {
public:
    explicit TfrmCustomEingabeBewehrungQuer(QWidget* aOwner = nullptr);
    ~TfrmCustomEingabeBewehrungQuer() override;

    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    // 531 (the drawn Y-direction edge reinforcement) focuses the spacing.
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;

    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;
    kit::ListCombo* cbRandbewehrungQuerzug;
    kit::CheckBox* chkDurchmesserRandstab;
    kit::ListCombo* cbDurchmesserRandstab;
    kit::CheckBox* chkDurchmesserZulageQuer;
    kit::ListCombo* cbDurchmesserZulageQuer;
    kit::NumericEdit* edtAbstandQuer;
    kit::LayoutGroup* lgRandbewehrungQuerzug;
    kit::LayoutGroup* lgDurchmesserRandstab;
    kit::LayoutGroup* lgDurchmesserZulageQuer;
    kit::LayoutGroup* lgAbstandQuer;
    kit::LayoutItem* liRandbewehrungQuerzug;
    kit::LayoutItem* liDurchmesserRandstab1;
    kit::LayoutItem* liDurchmesserRandstab3;
    kit::LayoutItem* liDurchmesserZulageQuer1;
    kit::LayoutItem* liDurchmesserZulageQuer3;
    kit::LayoutItem* liAbstandQuer1;
    kit::LayoutItem* liAbstandQuer3;

    TBewehrungQuerEditoren& Editoren() const { return *FEditoren; }

protected:
    // The captions both forms share.
    void LoadCommonCaptions();
    // The part of the kind change both forms share: the rule, bar types and edge bar of the chosen kind; the
    // two check boxes re-bound. aRebindLists runs where the form rebinds its type and rule lists.
    void ApplyKindChange(const std::function<void()>& aRebindLists);
    // Items both forms redraw for.
    static bool RedrawsFor(int aItem);
    // UpdateVisibilities, then the redraw requests.
    void UpdateAndRedraw();

    std::unique_ptr<TBewehrungQuerEditoren> FEditoren;
};

class TfrmEingabeBewehrungQuer : public TfrmCustomEingabeBewehrungQuer {
public:
    explicit TfrmEingabeBewehrungQuer(QWidget* aOwner = nullptr);
    ~TfrmEingabeBewehrungQuer() override;

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void LoadHints() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void InitValues() override;

    kit::ListCombo* cbAnzahlQuer;
    kit::ListCombo* cbTypZulageQuer;
    kit::ListCombo* cbVerbundbereichQuer;
    kit::ListCombo* cbBerechnungsvorschrift;
    kit::LayoutGroup* lgAnzahlQuer;
    kit::LayoutGroup* lgTypZulageQuer;
    kit::LayoutGroup* lgVerbundbereichQuer;
    kit::LayoutGroup* lgBerechnungsvorschrift;
    kit::LayoutItem* liAnzahlQuer1;
    kit::LayoutItem* liAnzahlQuer3;
    kit::LayoutItem* liTypZulageQuer1;
    kit::LayoutItem* liTypZulageQuer2;
    kit::LayoutItem* liVerbundbereichQuer1;
    kit::LayoutItem* liVerbundbereichQuer2;
    kit::LayoutItem* liBerechnungsvorschrift1;
    kit::LayoutItem* liBerechnungsvorschrift2;
    std::unique_ptr<kit::ScreenTipRepository> strMain;
    kit::ScreenTip* stRandbewehrungQuerzug;
    kit::ScreenTipController* hscMain;
};

class TfrmEingabeBewehrungQuerUS : public TfrmCustomEingabeBewehrungQuer {
public:
    explicit TfrmEingabeBewehrungQuerUS(QWidget* aOwner = nullptr);

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    // The table of pmUSA_imperial, pmUSA_metric and pmCanada; nothing for any other code.
    void InitValues() override;
};

// The class name of the edge reinforcement page for the design code, as registered: the European form for
// pmEurope, pmHongKong and the four 2018 codes, none (empty) for pmAustralia, the North-American form for the
// others.
QString EdgeReinforcementPageClass(TProductMode aProductMode);
// Whether a change of the design code replaces the edge reinforcement page (and resets the pages'
// values): every change but one within the four 2018 codes or between the two US codes.
bool DesignCodeChangeReplacesPage(TProductMode aOld, TProductMode aNew);

} // namespace input
