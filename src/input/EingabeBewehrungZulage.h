#pragma once
// The supplementary reinforcement page: on one page the supplementary reinforcement for the anchors' tension
// (the tension reinforcement of the current position) and the supplementary reinforcement anchored back at
// the anchors for transverse tension in the Y and X directions (ZulageY, ZulageX). Every input reads and
// writes its own object.
#include "input/EingabeBewehrungZug.h"

#include <memory>

namespace input {

// The tension inputs are those of the tension reinforcement binder; the shear bind methods serve both
// directions and tell them apart by the item id.
class TBewehrungZulageEditoren : public TBewehrungZugEditoren {
public:
    void Init_chkTension(kit::CheckBox* aCheckBox, int aTag);
    // ZulageY.Enabled for 4000, ZulageX.Enabled for 4500.
    void Init_chkShear(kit::CheckBox* aCheckBox, int aTag);
    // A diameter without entry becomes the default bar size of the direction, silently.
    void Init_cbDurchmesserZulageQuer(kit::ListCombo* aComboBox, int aTag);
    void Init_cbAnzahlQuer(kit::ListCombo* aComboBox, int aTag);
    void Init_cbTypZulageQuer(kit::ListCombo* aComboBox, int aTag);
    void Init_cbVerbundbereichQuer(kit::ListCombo* aComboBox, int aTag);

    void ComboBoxChange(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
};

class TfrmEingabeBewehrungZulage : public TfrmCustomEingabe {
public:
    explicit TfrmEingabeBewehrungZulage(QWidget* aOwner = nullptr);
    ~TfrmEingabeBewehrungZulage() override;

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void LoadHints() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    // Resets the tension reinforcement only, by the design code; queues nothing.
    void InitValues() override;

    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;
    kit::LayoutGroup* lgTension;
    kit::LayoutItem* liTension;
    kit::CheckBox* chkTension;
    kit::LayoutGroup* lgTensionDetail;
    kit::LayoutGroup* lgDurchmesserBuegelZug;
    kit::LayoutItem* liDurchmesserBuegelZug;
    kit::LayoutItem* liDurchmesserBuegelZugValue;
    kit::ListCombo* cbDurchmesserBuegelZug;
    kit::LayoutGroup* lgAnzahlZug;
    kit::LayoutItem* liAnzahlZug;
    kit::LayoutItem* liAnzahlZugValue;
    kit::ListCombo* cbAnzahlZug;
    kit::LayoutGroup* lgVerbundbereichZug;
    kit::LayoutItem* liVerbundbereichZug;
    kit::LayoutItem* liVerbundbereichZugValue;
    kit::ListCombo* cbVerbundbereichZug;
    kit::LayoutGroup* lgBuegelFormZug;
    kit::LayoutItem* liBuegelFormZug;
    kit::LayoutItem* liBuegelFormZugValue;
    kit::ListCombo* cbZugBuegelForm;
    kit::LayoutGroup* lgYDirection;
    kit::LayoutItem* liYDirection;
    kit::CheckBox* chkYDirection;
    kit::LayoutGroup* lgYDirectionDetail;
    kit::LayoutGroup* lgDurchmesserZulageY;
    kit::LayoutItem* liDurchmesserZulageY;
    kit::LayoutItem* liDurchmesserZulageYValue;
    kit::ListCombo* cbDurchmesserZulageY;
    kit::LayoutGroup* lgAnzahlY;
    kit::LayoutItem* liAnzahlY;
    kit::LayoutItem* liAnzahlYValue;
    kit::ListCombo* cbAnzahlY;
    kit::LayoutGroup* lgTypeY;
    kit::LayoutItem* liBuegelFormY;
    kit::LayoutItem* liTypeYValue;
    kit::ListCombo* cbBuegelformY;
    kit::LayoutGroup* lgVerbundbereichY;
    kit::LayoutItem* liVerbundbereichY;
    kit::LayoutItem* liVerbundbereichYValue;
    kit::ListCombo* cbVerbundbereichY;
    kit::LayoutGroup* lgXDirection;
    kit::LayoutItem* liXDirection;
    kit::CheckBox* chkXDirection;
    kit::LayoutGroup* lgXDirectionDetail;
    kit::LayoutGroup* lgDurchmesserZulageX;
    kit::LayoutItem* liDurchmesserZulageX;
    kit::LayoutItem* liDurchmesserZulageXValue;
    kit::ListCombo* cbDurchmesserZulageX;
    kit::LayoutGroup* lgAnzahlX;
    kit::LayoutItem* liAnzahlX;
    kit::LayoutItem* liAnzahlXValue;
    kit::ListCombo* cbAnzahlX;
    kit::LayoutGroup* lgBuegelFormX;
    kit::LayoutItem* liBuegelFormX;
    kit::LayoutItem* liBuegelFormXValue;
    kit::ListCombo* cbBuegelformX;
    kit::LayoutGroup* lgVerbundbereichX;
    kit::LayoutItem* liVerbundbereichX;
    kit::LayoutItem* liVerbundbereichXValue;
    kit::ListCombo* cbVerbundbereichX;
    std::unique_ptr<kit::ScreenTipRepository> strMain;
    kit::ScreenTipController* hscMain;

    TBewehrungZulageEditoren& Editoren() const { return *FEditoren; }

private:
    std::unique_ptr<TBewehrungZulageEditoren> FEditoren;
};

} // namespace input
