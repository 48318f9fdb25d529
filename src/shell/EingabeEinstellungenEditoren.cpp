/*
 * Binds the dialog's controls to the fields of Registry, the binder's own copy of the settings. A
 * control's tag selects its field through SwitchField or TextField, while the yield combo gets its
 * list, unit and field from YieldChoicesOf for the current product mode. The Init methods fill the
 * controls from the record, and the click, change and exit handlers write back into it. These
 * handlers do not save anything; the dialog takes the record over on OK.
 */
#include "shell/EingabeEinstellungenEditoren.h"

#include "foundation/GetResources.h"
#include "input/CustomEditoren.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiRound.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LineEdits.h"

#include <QLineEdit>

namespace shell {

namespace {

// Limits for a typed yield strength, used both when parsing and after rounding.
constexpr int32_t kYieldMinimum = 1;
constexpr int32_t kYieldMaximum = 100000;
const QString kNmm2 = QStringLiteral("N/mm²");

QString entryText(int32_t aValue, const QString& aUnit) {
    return QStringLiteral("%1 %2").arg(aValue).arg(aUnit);
}

// The first entry carrying the number; -1 when none does.
int indexOfNumber(const kit::ListCombo& aCombo, int32_t aValue) {
    // Compares the number stored with the entry, not its text, so the unit plays no part.
    for (int i = 0; i < aCombo.count(); ++i)
        if (aCombo.itemData(i).toInt() == aValue) return i;
    return -1;
}

kit::ListCombo* comboOf(QObject* aSender) {
    return dynamic_cast<kit::ListCombo*>(aSender);
}

} // namespace

// Gives fixed list or not, the values, the unit and the record field for a mode. pmEN1992_4 has no
// field, so callers test Field before they use it.
TYieldChoices YieldChoicesOf(TProductMode aProductMode) {
    switch (aProductMode) {
    case pmUSA_imperial:
        return {true, {40000, 60000}, QStringLiteral("psi"), &TZeltorRegistry::StreckgrenzeUSi};
    case pmUSA_metric:
        return {true, {276, 414}, kNmm2, &TZeltorRegistry::StreckgrenzeUSm};
    case pmCanada:
        return {true, {400, 500}, QStringLiteral("MPa"), &TZeltorRegistry::StreckgrenzeCa};
    case pmAustralia:
        // Shares its field with the default case: a 550 chosen there appears here as an additional
        // entry beside 500.
        return {false, {500}, kNmm2, &TZeltorRegistry::StreckgrenzeEU};
    case pmEN1992_4:
        return {};
    default:
        return {false, {420, 430, 440, 450, 500, 520, 550, 600}, kNmm2, &TZeltorRegistry::StreckgrenzeEU};
    }
}

bool ReadYieldText(const QString& aText, int32_t& aValue) {
    double value = 0;
    // On failure aValue stays untouched; ComboBoxExit relies on this to fall back to the stored
    // value.
    if (!input::TCustomEditoren::ParseFloatText(aText, value, kYieldMinimum, kYieldMaximum)) return false;
    // The record holds whole numbers, so a parsed 437.6 becomes 438.
    aValue = int32_t(std::clamp<int64_t>(platform::Round(value), kYieldMinimum, kYieldMaximum));
    return true;
}

TProductMode TEinstellungenEditoren::productMode() const {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    return position ? position->ProductMode() : pmEurope;
}

bool* TEinstellungenEditoren::SwitchField(int aTag) {
    switch (aTag) {
    case kItemBetonsorten:
        return &Registry.Betonsorten;
    case kItemHintsAnzeigen:
        return &Registry.HintsAnzeigen;
    case kItemAuslastung105:
        return &Registry.Auslastung105;
    case kItemLagerware:
        return &Registry.NonLagerware;
    default:
        return nullptr;
    }
}

QString* TEinstellungenEditoren::TextField(int aTag) {
    switch (aTag) {
    case kItemFirma1:
        return &Registry.Firma1;
    case kItemFirma2:
        return &Registry.Firma2;
    case kItemAdresse1:
        return &Registry.Adresse1;
    case kItemAdresse2:
        return &Registry.Adresse2;
    default:
        return nullptr;
    }
}

QString TEinstellungenEditoren::DefaultText(int aTag) {
    switch (aTag) {
    case kItemFirma1:
        return GetResText(20001187);
    case kItemFirma2:
        return GetResText(20001188);
    case kItemAdresse1:
        return GetResText(20001190);
    case kItemAdresse2:
        return GetResText(20001191);
    default:
        return QString();
    }
}

void TEinstellungenEditoren::InitCxCheckBox(const input::TcxCheckBoxProxy& aProxy, int aTag) {
    input::TCustomEditors::InitCxCheckBox(aProxy, aTag);
    // The field is found by the control's own tag, so this comes after the base call that receives
    // aTag.
    if (const bool* field = SwitchField(aProxy.GetTag())) SilentCheck_Box(aProxy, *field);
}

void TEinstellungenEditoren::InitCxComboBox(const input::TcxComboBoxProxy& aProxy, int aTag) {
    input::TCustomEditors::InitCxComboBox(aProxy, aTag);
    kit::ListCombo* combo = aProxy.GetProperties();
    if (!combo) return;
    const TYieldChoices choices = YieldChoicesOf(productMode());
    combo->beginUpdate();
    combo->clear();
    if (choices.Field) {
        const int32_t stored = Registry.*choices.Field;
        for (int32_t value : choices.Values)
            combo->addItem(entryText(value, choices.Unit), value);
        // A stored value outside the list gets an entry of its own, otherwise nothing could be
        // selected. With 470 stored, the eight default values are followed by 470 at index 8.
        if (indexOfNumber(*combo, stored) < 0) combo->addItem(entryText(stored, choices.Unit), stored);
    }
    // A fixed list takes no typing; its choice is stored on change, an editable one's text on leaving.
    if (QLineEdit* edit = combo->lineEdit()) edit->setReadOnly(choices.Fixed);
    combo->endUpdate();
    SilentSetItemIndex_Combo(combo, choices.Field ? indexOfNumber(*combo, Registry.*choices.Field) : -1);
}

void TEinstellungenEditoren::InitCxTextEdit(kit::TextEdit* aTextEdit, int aTag) {
    input::TCustomEditors::InitCxTextEdit(aTextEdit, aTag);
    if (!aTextEdit) return;
    QString* field = TextField(aTextEdit->tag());
    if (!field) return;
    // The default goes into the record as well as the control, so OK stores it even if the user
    // never touches the line.
    if (field->isEmpty()) *field = DefaultText(aTextEdit->tag());
    aTextEdit->setTextSilently(*field);
}

void TEinstellungenEditoren::CheckBoxClick(QObject* Sender) {
    input::TCustomEditors::CheckBoxClick(Sender);
    const input::TcxCheckBoxProxy proxy = input::TcxCheckBoxProxy::Create(Sender);
    if (bool* field = SwitchField(proxy.GetTag())) *field = proxy.GetChecked();
}

void TEinstellungenEditoren::ComboBoxChange(QObject* Sender) {
    input::TCustomEditors::ComboBoxChange(Sender);
    kit::ListCombo* combo = comboOf(Sender);
    const TYieldChoices choices = YieldChoicesOf(productMode());
    // Fixed also guarantees a field here, because the modes with a fixed list all name one.
    if (!combo || !choices.Fixed || combo->currentIndex() < 0) return;
    Registry.*choices.Field = combo->itemData(combo->currentIndex()).toInt();
}

void TEinstellungenEditoren::ComboBoxExit(QObject* Sender) {
    input::TCustomEditors::ComboBoxExit(Sender);
    kit::ListCombo* combo = comboOf(Sender);
    const TYieldChoices choices = YieldChoicesOf(productMode());
    if (!combo || choices.Fixed || !choices.Field) return;
    // The editable modes with a field all use StreckgrenzeEU, so it is named directly; a new
    // editable mode with another field would need a change here. With 500 stored, typing 470
    // stores 470 and appends and selects its entry, while a failed read leads back to 500.
    int32_t value = Registry.StreckgrenzeEU;
    // A text without a digit changes nothing: the list shows the stored value again.
    if (ReadYieldText(combo->currentText(), value) && value != Registry.StreckgrenzeEU) {
        Registry.StreckgrenzeEU = value;
        combo->beginUpdate();
        combo->addItem(entryText(value, kNmm2), value);
        combo->endUpdate();
    }
    const int index = indexOfNumber(*combo, value);
    SilentSetItemIndex_Combo(combo, index);
    // Selecting the entry that was selected already leaves the typed text.
    if (index >= 0) combo->setTextSilently(combo->itemText(index));
}

void TEinstellungenEditoren::TextEditExit(QObject* Sender) {
    input::TCustomEditors::TextEditExit(Sender);
    auto* edit = dynamic_cast<kit::TextEdit*>(Sender);
    if (!edit) return;
    // Stored as typed, even when empty; the next InitCxTextEdit then puts the default text back.
    if (QString* field = TextField(edit->tag())) *field = edit->text();
}

} // namespace shell
