#pragma once
// The tension reinforcement page: whether supplementary reinforcement takes up the anchors' tension, and its
// stirrup count per anchor, diameter, bond region and shape, all on the tension reinforcement of the current
// position.
#include "input/CustomEditoren.h"
#include "input/CustomEingabe.h"
#include "ui/kit/LineEdits.h" // TCustomEditoren::GrafikEdit needs the complete edit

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

class TBewehrungZugEditoren : public TCustomEditoren {
public:
    // "no supplementary reinforcement" 0, "supplementary reinforcement" 1, by Enabled.
    void Init_cbBewehrungZug(kit::ListCombo* aComboBox, int aTag);
    // The reinforcement selectors; a stored value without entry shows the first entry.
    void Init_cbAnzahlZug(kit::ListCombo* aComboBox, int aTag);
    void Init_cbDurchmesserBuegelZug(kit::ListCombo* aComboBox, int aTag);
    void Init_cbVerbundbereichZug(kit::ListCombo* aComboBox, int aTag);
    void Init_cbZugBuegelForm(kit::ListCombo* aComboBox, int aTag);
    // Writes the selection when it differs from the position, then marks the position changed.
    void ComboBoxChange(QObject* Sender) override;
};

class TfrmEingabeBewehrungZug : public TfrmCustomEingabe {
public:
    explicit TfrmEingabeBewehrungZug(QWidget* aOwner = nullptr);
    ~TfrmEingabeBewehrungZug() override;

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void LoadHints() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    // Resets the tension reinforcement by the design code (nothing for pmEN1992_4); queues nothing.
    void InitValues() override;

    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;
    kit::ListCombo* cbBewehrungZug;
    kit::ListCombo* cbDurchmesserBuegelZug;
    kit::ListCombo* cbAnzahlZug;
    kit::ListCombo* cbVerbundbereichZug;
    kit::ListCombo* cbZugBuegelForm;
    kit::LayoutGroup* lgBewehrungZug;
    kit::LayoutGroup* lgDurchmesserBuegelZug;
    kit::LayoutGroup* lgAnzahlZug;
    kit::LayoutGroup* lgVerbundbereichZug;
    kit::LayoutGroup* lgZugBuegelForm;
    kit::LayoutItem* liBewehrungZug;
    kit::LayoutItem* liDurchmesserBuegelZug1;
    kit::LayoutItem* liDurchmesserBuegelZug3;
    kit::LayoutItem* liAnzahlZug1;
    kit::LayoutItem* liAnzahlZug3;
    kit::LayoutItem* liVerbundbereichZug1;
    kit::LayoutItem* liVerbundbereichZug2;
    kit::LayoutItem* liZugBuegelForm1;
    kit::LayoutItem* liZugBuegelForm2;
    std::unique_ptr<kit::ScreenTipRepository> strMain;
    kit::ScreenTip* stpBewehrungVorhandenZug;
    kit::ScreenTipController* hscMain;

    TBewehrungZugEditoren& Editoren() const { return *FEditoren; }

private:
    std::unique_ptr<TBewehrungZugEditoren> FEditoren;
};

} // namespace input
