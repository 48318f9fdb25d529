#pragma once
// The surface reinforcement page: not, normally or densely reinforced. A choice switches the surface
// reinforcement of the current position on or off and writes the preset spacing and diameter; which radio is
// selected always follows the class GetBewehrungsTypEU computes at the last binding.
#include "input/CustomEditoren.h"
#include "input/CustomEingabe.h"
#include "ui/kit/LineEdits.h" // TCustomEditoren::GrafikEdit needs the complete edit

#include <memory>

class QButtonGroup;

namespace kit {
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class ScreenTipController;
class ScreenTipRepository;
struct ScreenTip;
} // namespace kit

namespace input {

class TBewehrungFlaecheEditoren : public TCustomEditoren {
public:
    void Init_rbKonstruktiveBewehrungKeine(kit::RadioButton* aRadioButton, int aTag);
    void Init_rbKonstruktiveBewehrungNormal(kit::RadioButton* aRadioButton, int aTag);
    void Init_rbKonstruktiveBewehrungDicht(kit::RadioButton* aRadioButton, int aTag);
    // 8001 off; 8002 on, 8 mm, 200 mm; 8003 on, 12 mm, 90 mm; every click marks the position changed.
    void RadioButtonClick(QObject* Sender) override;

private:
    void bindRadio(kit::RadioButton* aRadioButton, int aTag, TBewehrungsTyp aShownFor);
};

class TfrmEingabeBewehrungFlaeche : public TfrmCustomEingabe {
public:
    explicit TfrmEingabeBewehrungFlaeche(QWidget* aOwner = nullptr);
    ~TfrmEingabeBewehrungFlaeche() override;

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void LoadHints() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void InitValues() override;

    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;
    kit::RadioButton* rbBewehrungKeine;
    kit::RadioButton* rbBewehrungNormal;
    kit::RadioButton* rbBewehrungDicht;
    kit::LayoutItem* liKonstruktiveBewehrungKeine;
    kit::LayoutItem* liKonstruktiveBewehrungNormal;
    kit::LayoutItem* liKonstruktiveBewehrungDicht;
    std::unique_ptr<kit::ScreenTipRepository> strMain;
    kit::ScreenTip* stpkonstruktiveBewehrungKeine;
    kit::ScreenTip* stpkonstruktiveBewehrungNormal;
    kit::ScreenTip* stpkonstruktiveBewehrungDicht;
    kit::ScreenTipController* hscMain;

    TBewehrungFlaecheEditoren& Editoren() const { return *FEditoren; }

private:
    QButtonGroup* FRadioGroup;
    std::unique_ptr<TBewehrungFlaecheEditoren> FEditoren;
};

} // namespace input
