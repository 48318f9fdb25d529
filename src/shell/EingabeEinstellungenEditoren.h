#pragma once
// TEinstellungenEditoren: the binder of the settings dialog. Its controls edit the binder's own copy of the
// settings record (Registry): the yield strength of the current design code (item 1051), the four option
// switches (1052-1055) and the four lines of the print header (1065-1068). A fixed yield list stores the
// chosen entry when it changes; an editable one reads its typed text when it is left. A changed item is not
// broadcast: nothing outside the dialog hears of an edit before OK.
#include "input/CustomEditors.h"
#include "model/ZeltorRegistryOptions.h"

#include "foundation/CommonTypeDefs.h"

namespace shell {

// The item ids of the settings dialog.
enum : int {
    kItemStreckgrenze = 1051,
    kItemBetonsorten = 1052,
    kItemHintsAnzeigen = 1053,
    kItemAuslastung105 = 1054,
    kItemLagerware = 1055,
    kItemLoadDefaults = 1062,
    kItemReportDefaults = 1063,
    kItemDeleteLogo = 1064,
    kItemFirma1 = 1065,
    kItemFirma2 = 1066,
    kItemAdresse1 = 1067,
    kItemAdresse2 = 1068,
};

// The yield strengths a design code offers: fixed or editable, the entries, their unit and the record field.
struct TYieldChoices {
    bool Fixed = false;
    std::vector<int32_t> Values;
    QString Unit;
    int32_t TZeltorRegistry::*Field = nullptr; // null: the design code offers no yield strength
};
TYieldChoices YieldChoicesOf(TProductMode aProductMode);

// The typed yield strength: the number of the text (one rule for every typed number), rounded half to
// even and clamped to 1 … 100000; false for a text without digits.
bool ReadYieldText(const QString& aText, int32_t& aValue);

class TEinstellungenEditoren : public input::TCustomEditors {
public:
    TZeltorRegistry Registry;

    void ValuesChanged() override {}
    void ItemChanged(int) override {}

    void InitCxCheckBox(const input::TcxCheckBoxProxy& aProxy, int aTag) override;
    void InitCxComboBox(const input::TcxComboBoxProxy& aProxy, int aTag) override;
    void InitCxTextEdit(kit::TextEdit* aTextEdit, int aTag) override;
    using input::TCustomEditors::InitCxCheckBox;
    using input::TCustomEditors::InitCxComboBox;
    using input::TCustomEditors::InitCxTextEdit;

    void CheckBoxClick(QObject* Sender) override;
    // Fixed lists only: the chosen entry's number into the design code's field.
    void ComboBoxChange(QObject* Sender) override;
    // Editable lists only: the typed number into StreckgrenzeEU (a new entry when it differs).
    void ComboBoxExit(QObject* Sender) override;
    void TextEditExit(QObject* Sender) override;

    void SetLogo(const QString& aFileName) { Registry.Logo = aFileName; }
    // The text field of an item id (1065-1068), else null.
    QString* TextField(int aTag);
    // The default text of an empty print header line (1065-1068).
    static QString DefaultText(int aTag);

private:
    bool* SwitchField(int aTag);
    TProductMode productMode() const;
};

} // namespace shell
