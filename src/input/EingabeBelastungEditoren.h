#pragma once
// TEingabeBelastungEditoren: the binder of every page that edits the load case or the bracket of the current
// position (items 6001-6024, 7001-7050). It keeps no state: each initialiser reads the model afresh, and a
// write ends with one SetChanged(true) of dmZRB.
#include "input/CustomEditoren.h"

namespace kit {
class ListCombo;
class NumericEdit;
} // namespace kit

namespace input {

class TEingabeBelastungEditoren : public TCustomEditoren {
public:
    void Init_cbLasttyp(kit::ListCombo* aComboBox, int aTag);
    void InitFeuerwiderstandsdauer(kit::ListCombo* aComboBox, int aTag);
    void InitBeflammungsrichtung(kit::ListCombo* aComboBox, int aTag);
    void Init_chkBemessungslasten(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkDynamischeBelastung(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkVerschiebebereich(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkDruckleiste(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkSeismischeBemessung(kit::CheckBox* aCheckBox, int aTag);
    void InitBrandbelastung(kit::CheckBox* aCheckBox, int aTag);
    void Init_rbSeismischeBemessungOptionB(kit::RadioButton* aRadioButton, int aTag);
    void Init_rbSeismischeBemessungOptionC(kit::RadioButton* aRadioButton, int aTag);
    void Init_rbSeismischeBemessungOptionD(kit::RadioButton* aRadioButton, int aTag);
    void InitLangloch(TcxImageComboBoxProxy& aProxy, int aTag);

    bool InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) override;
    void ValidateEditExit(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
    void RadioButtonClick(QObject* Sender) override;
    void ImageComboBoxChange(QObject* Sender) override;

private:
    void initCheck(kit::CheckBox* aCheckBox, int aTag, bool aValue);
};

} // namespace input
