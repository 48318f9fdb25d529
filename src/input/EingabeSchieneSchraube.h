/*
 * Declares an input page and the binder object that sets up its controls and handles their events.
 * The page owns one binder and exposes it by reference. Set-up reaches the binder as a control
 * plus an integer tag, while later events arrive with nothing but the sending object. Combo and
 * check boxes have a set-up method each, whereas numeric fields share one.
 */
#pragma once
// TfrmEingabeSchieneSchraube: the channel and bolt page (channel position, material, channel type, length
// type, length, anchor count, attached part, stand-off mounting, channel spacing, user hef, QEV bar type),
// with its binder TSchieneSchraubeEditoren. Channels and lengths come from the catalog lists, filtered by
// the design code and the position.
#include "input/CustomEditoren.h"
#include "input/CustomEingabe.h"

#include <memory>

namespace kit {
// Forward declarations are enough here because these types appear only as pointers, references and
// a unique_ptr argument. CheckBox is not among them, so its declaration has to come in through the
// includes above.
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class NumericEdit;
class ScreenTipController;
class ScreenTipRepository;
} // namespace kit

namespace input {

// Adds no data members of its own, so whatever it must remember between calls lives in the base
// class or in the controls.
class TSchieneSchraubeEditoren : public TCustomEditoren {
public:
    void Init_chkAnkeranzahl(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkAbstandsmontage(kit::CheckBox* aCheckBox, int aTag);
    void Init_chkIsUserhef(kit::CheckBox* aCheckBox, int aTag);
    void Init_cbSchienenPosition(kit::ListCombo* aComboBox, int aTag);
    void Init_cbMaterial(kit::ListCombo* aComboBox, int aTag);
    // aOldSchiene: the text of the entry selected before (empty: none).
    void Init_cbSchiene(kit::ListCombo* aComboBox, int aTag, const QString& aOldSchiene);
    void Init_cbQEVStabTyp(kit::ListCombo* aComboBox, int aTag);
    void Init_cbLaengenTyp(kit::ListCombo* aComboBox, int aTag);
    void Init_cbLaenge(kit::ListCombo* aComboBox, int aTag);
    // Common entry for numeric fields: only the control and aTag can tell one from another, so a
    // new field needs a case here rather than a new method.
    bool InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) override;

    void ValidateEditExit(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void ComboBoxExit(QObject* Sender) override;
};

class TfrmEingabeSchieneSchraube : public TfrmCustomEingabe {
public:
    explicit TfrmEingabeSchieneSchraube(QWidget* aOwner = nullptr);
    // Must be defined where ScreenTipRepository is a complete type, since destroying strMain
    // deletes it; defaulting it in this header would not compile. The constructor has the same
    // need.
    ~TfrmEingabeSchieneSchraube() override;

    void AfterCreate() override;
    void Init() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void LoadHints() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    // Declaring this override hides base overloads of the same name; the using declaration below
    // makes them callable again on this class.
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;

    // These accessors dereference without a null check, so call them only once the members are
    // set. Being const does not protect the binder: the caller gets a modifiable reference.
    TSchieneSchraubeEditoren& Editoren() const { return *FEditoren; }
    const kit::ScreenTipRepository& Tips() const { return *strMain; }
    const kit::ScreenTipController& TipController() const { return *hscMain; }

    kit::LayoutControl* lcMain = nullptr;
    kit::LayoutGroup *lgSchienenPosition = nullptr, *lgMaterial = nullptr, *lgSchiene = nullptr,
                     *lgLaengenTyp = nullptr, *lgLaenge = nullptr, *lgAnkeranzahl = nullptr,
                     *lgAnbauteildicke = nullptr, *lgAbstandsmontage = nullptr, *lgMontageAbstand = nullptr,
                     *lgEinspanngrad = nullptr, *lgSchienenAbstand = nullptr, *lgUserhef = nullptr,
                     *lgQEVStabTyp = nullptr;
    // Anchor count and stand-off mounting have a group above but no item pointer here.
    kit::LayoutItem *liSchienenPosition1 = nullptr, *liMaterial1 = nullptr, *liSchiene1 = nullptr,
                    *liLaengenTyp1 = nullptr, *liLaenge1 = nullptr, *liAnbauteildicke1 = nullptr,
                    *liMontageAbstand1 = nullptr, *liEinspanngrad1 = nullptr, *liSchienenAbstand1 = nullptr,
                    *liUserhef3 = nullptr, *liQEVStabTyp1 = nullptr;
    kit::ListCombo *cbSchienenPosition = nullptr, *cbMaterial = nullptr, *cbSchiene = nullptr,
                   *cbLaengenTyp = nullptr, *cbLaenge = nullptr, *cbQEVStabTyp = nullptr;
    kit::CheckBox *chkAnkeranzahl = nullptr, *chkAbstandsmontage = nullptr, *chkIsUserhef = nullptr;
    kit::NumericEdit *edtAnkeranzahl = nullptr, *edtAnbauteildicke = nullptr, *edtMontageAbstand = nullptr,
                     *edtEinspanngrad = nullptr, *edtSchienenAbstand = nullptr, *edtUserhef = nullptr;

private:
    // Members are destroyed in reverse order, so strMain goes before the binder, and both before
    // the base class destructor runs.
    std::unique_ptr<TSchieneSchraubeEditoren> FEditoren;
    std::unique_ptr<kit::ScreenTipRepository> strMain;
    // Raw pointer, so destroying the page's members does not delete the controller.
    kit::ScreenTipController* hscMain = nullptr;
};

} // namespace input
