#pragma once
// TfrmEingabeLaengszug: the longitudinal-tension page, one option of the position (item 11001, FIsTR17080
// of FLaengszug), offered only for the five codes that know it and a channel of at most three anchors; the
// page switches it off itself when the design code or the channel makes it void.
#include "input/CustomEditoren.h"
#include "input/CustomEingabe.h"

#include <memory>

namespace kit {
class LayoutControl;
class LayoutGroup;
class LayoutItem;
} // namespace kit

namespace input {

class TLaengszugEditoren : public TCustomEditoren {
public:
    void Init_chkTR17080(kit::CheckBox* aCheckBox, int aTag);
    void CheckBoxClick(QObject* Sender) override;
};

class TfrmEingabeLaengszug : public TfrmCustomEingabe {
public:
    explicit TfrmEingabeLaengszug(QWidget* aOwner = nullptr);
    ~TfrmEingabeLaengszug() override;

    void AfterCreate() override;
    void InitEditoren() override;
    void InitValues() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;

    // The codes that offer the option and the anchor count they allow.
    static bool IsTR17080Allowed();

    kit::LayoutControl* lcMain = nullptr;
    kit::LayoutGroup* lgTR17080 = nullptr;
    kit::LayoutItem* liTR17080 = nullptr;
    kit::CheckBox* chkTR17080 = nullptr;

private:
    std::unique_ptr<TLaengszugEditoren> FEditoren;
};

} // namespace input
