#pragma once
// The regular edge reinforcement page: edge bar and stirrups along the concrete edge in the Y direction
// (RegularY) and in the X direction (RegularX) of the current position's shear reinforcement. Every input
// reads and writes the reinforcement of its own direction.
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
} // namespace kit

namespace input {

// Each bind method serves both directions and tells them apart by the item id.
class TBewehrungRegularEditoren : public TCustomEditoren {
public:
    // Enabled (4000, 4500), HasRandstab (4009, 4508), HasBuegel (4010, 4509); other ids are only bound.
    void Init_chkShear(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkDurchmesserRandstab(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkDurchmesserZulageQuer(kit::CheckBox* aCheckBox, int aTag);
    void Init_cbDurchmesserRandstab(kit::ListCombo* aComboBox, int aTag);
    // A diameter without entry becomes the default bar size of the direction, silently.
    void Init_cbDurchmesserZulageQuer(kit::ListCombo* aComboBox, int aTag);
    void Init_cbTypZulageQuer(kit::ListCombo* aComboBox, int aTag);
    void Init_cbVerbundbereichQuer(kit::ListCombo* aComboBox, int aTag);

    bool InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) override;
    void ValidateEditExit(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
};

class TfrmEingabeBewehrungRegular : public TfrmCustomEingabe {
public:
    explicit TfrmEingabeBewehrungRegular(QWidget* aOwner = nullptr);
    ~TfrmEingabeBewehrungRegular() override;

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void LoadHints() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    // 530 focuses the X spacing, 531 the Y spacing.
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void InitValues() override;

    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;
    kit::LayoutGroup* lgYDirection;
    kit::LayoutItem* liYDirection;
    kit::CheckBox* chkYDirection;
    kit::LayoutGroup* lgYDirectionDetail;
    kit::LayoutGroup* lgDurchmesserRegularY;
    kit::LayoutItem* liDurchmesserRegularY1;
    kit::LayoutItem* liDurchmesserRegularY3;
    kit::CheckBox* chkDurchmesserBuegelY;
    kit::ListCombo* cbDurchmesserBuegelY;
    kit::LayoutGroup* lgDurchmesserRandstabY;
    kit::LayoutItem* liDurchmesserRandstabY1;
    kit::LayoutItem* liDurchmesserRandstabY3;
    kit::CheckBox* chkDurchmesserRandstabY;
    kit::ListCombo* cbDurchmesserRandstabY;
    kit::LayoutGroup* lgAbstandY;
    kit::LayoutItem* liAbstandY1;
    kit::LayoutItem* liAbstandY3;
    kit::NumericEdit* edtAbstandY;
    kit::LayoutGroup* lgTypZulageY;
    kit::LayoutItem* liTypZulageY1;
    kit::LayoutItem* liTypZulageY2;
    kit::ListCombo* cbTypZulageY;
    kit::LayoutGroup* lgVerbundbereichY;
    kit::LayoutItem* liVerbundbereichY1;
    kit::LayoutItem* liVerbundbereichy2;
    kit::ListCombo* cbVerbundbereichY;
    kit::LayoutGroup* lgXDirection;
    kit::LayoutItem* liXDirection;
    kit::CheckBox* chkXDirection;
    kit::LayoutGroup* lgXDirectionDetail;
    kit::LayoutGroup* lgDurchmesserRegularX;
    kit::LayoutItem* liDurchmesserRegularX1;
    kit::LayoutItem* liDurchmesserRegularX3;
    kit::CheckBox* chkDurchmesserBuegelX;
    kit::ListCombo* cbDurchmesserBuegelX;
    kit::LayoutGroup* lgDurchmesserRandstabX;
    kit::LayoutItem* liDurchmesserRandstabX1;
    kit::LayoutItem* liDurchmesserRandstabX3;
    kit::CheckBox* chkDurchmesserRandstabX;
    kit::ListCombo* cbDurchmesserRandstabX;
    kit::LayoutGroup* lgAbstandX;
    kit::LayoutItem* liAbstandX1;
    kit::LayoutItem* liAbstandX3;
    kit::NumericEdit* edtAbstandX;
    kit::LayoutGroup* lgTypZulagebewehrungX;
    kit::LayoutItem* liTypZulageX1;
    kit::LayoutItem* liTypZulageX2;
    kit::ListCombo* cbTypZulageX;
    kit::LayoutGroup* lgVerbundbereichX;
    kit::LayoutItem* liVerbundbereichX1;
    kit::LayoutItem* liVerbundbereichX2;
    kit::ListCombo* cbVerbundbereichX;
    std::unique_ptr<kit::ScreenTipRepository> strMain;
    kit::ScreenTipController* hscMain;

    TBewehrungRegularEditoren& Editoren() const { return *FEditoren; }

private:
    struct TDirection;
    TDirection directionY();
    TDirection directionX();
    // Builds the controls of a direction into the members aDirection names.
    void buildDirection(const TDirection& aDirection, const QString& aSuffix, const QString& aTypeGroup);
    void bindDirection(const TDirection& aDirection, bool aX);

    std::unique_ptr<TBewehrungRegularEditoren> FEditoren;
};

} // namespace input
