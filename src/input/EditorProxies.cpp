/*
 * Lets one binding read and write an editor without knowing whether it sits on a dialog or in the
 * ribbon. The Create overloads settle which side is set; later calls look at the control first,
 * then at the bar item, and otherwise give a neutral result such as 0, false, -1 or null. A bar
 * item is read through its edit value or its embedded editor. The combo proxy also carries state
 * between BeginUpdate and EndUpdate.
 */
#include "input/EditorProxies.h"

#include "ui/kit/BarItems.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Editors.h"
#include "ui/kit/LineEdits.h"

namespace input {

namespace {

using Kind = kit::BarEditItem::Kind;

// The bar edit item when it is of the kind, else null.
kit::BarEditItem* barItemOf(kit::BarEditItem* aItem, Kind aKind) {
    // A wrong kind is treated like a null item: the proxy stays empty, IsEmpty tells the caller,
    // and the accessors need no kind check of their own.
    return aItem && aItem->kind() == aKind ? aItem : nullptr;
}

// The editor of either side.
template <class Editor, class Proxy> Editor* editorOf(const Proxy& aProxy, Editor* aControl) {
    if (aControl) return aControl;
    // The template keyword is required because the type of BarEditItem depends on the Proxy
    // parameter.
    return aProxy.BarEditItem ? aProxy.BarEditItem->template editorAs<Editor>() : nullptr;
}

// An empty proxy gives 0, so a tag of 0 can't be told from a missing editor here.
int tagOf(const kit::Control* aControl, const kit::BarEditItem* aItem) {
    if (aControl) return aControl->tag();
    return aItem ? aItem->tag() : 0;
}

void setTagOfControlOrItem(kit::Control* aControl, kit::BarEditItem* aItem, int aTag) {
    if (aControl)
        aControl->setTag(aTag);
    else if (aItem)
        aItem->setTag(aTag);
}

} // namespace

// ---- currency ----

TcxCurrencyEditProxy TcxCurrencyEditProxy::Create(kit::CurrencyEdit* aCurrencyEdit) {
    TcxCurrencyEditProxy proxy;
    proxy.CurrencyEdit = aCurrencyEdit;
    return proxy;
}

TcxCurrencyEditProxy TcxCurrencyEditProxy::Create(kit::BarEditItem* aBarEditItem) {
    TcxCurrencyEditProxy proxy;
    proxy.BarEditItem = barItemOf(aBarEditItem, Kind::Currency);
    return proxy;
}

// The runtime type picks the overload; null or a component of another type fails both casts and
// ends as an empty proxy. The QObject overloads of the other proxies work the same way.
TcxCurrencyEditProxy TcxCurrencyEditProxy::Create(QObject* aComponent) {
    if (auto* edit = dynamic_cast<kit::CurrencyEdit*>(aComponent)) return Create(edit);
    return Create(qobject_cast<kit::BarEditItem*>(aComponent));
}

kit::CurrencyEdit* TcxCurrencyEditProxy::Properties() const {
    return editorOf(*this, CurrencyEdit);
}

int TcxCurrencyEditProxy::GetTag() const {
    return tagOf(CurrencyEdit, BarEditItem);
}

void TcxCurrencyEditProxy::SetTag(int aTag) const {
    setTagOfControlOrItem(CurrencyEdit, BarEditItem, aTag);
}

double TcxCurrencyEditProxy::GetValue() const {
    if (CurrencyEdit) return CurrencyEdit->value();
    if (!BarEditItem) return 0;
    bool ok = false;
    // An edit value that can't be converted, such as the text "abc", counts as 0.
    const double value = BarEditItem->editValue().toDouble(&ok);
    return ok ? value : 0;
}

void TcxCurrencyEditProxy::SetValue(double aValue) const {
    if (CurrencyEdit)
        CurrencyEdit->setValueSilently(aValue);
    else if (BarEditItem)
        BarEditItem->setEditValueSilently(aValue);
}

// ---- spin ----

TcxSpinEditProxy TcxSpinEditProxy::Create(kit::SpinEdit* aSpinEdit) {
    TcxSpinEditProxy proxy;
    proxy.SpinEdit = aSpinEdit;
    return proxy;
}

TcxSpinEditProxy TcxSpinEditProxy::Create(kit::BarEditItem* aBarEditItem) {
    TcxSpinEditProxy proxy;
    proxy.BarEditItem = barItemOf(aBarEditItem, Kind::Spin);
    return proxy;
}

TcxSpinEditProxy TcxSpinEditProxy::Create(QObject* aComponent) {
    if (auto* edit = dynamic_cast<kit::SpinEdit*>(aComponent)) return Create(edit);
    return Create(qobject_cast<kit::BarEditItem*>(aComponent));
}

kit::SpinEdit* TcxSpinEditProxy::Properties() const {
    return editorOf(*this, SpinEdit);
}

int TcxSpinEditProxy::GetTag() const {
    return tagOf(SpinEdit, BarEditItem);
}

void TcxSpinEditProxy::SetTag(int aTag) const {
    setTagOfControlOrItem(SpinEdit, BarEditItem, aTag);
}

// ---- check box ----

TcxCheckBoxProxy TcxCheckBoxProxy::Create(kit::CheckBox* aCheckBox) {
    TcxCheckBoxProxy proxy;
    proxy.CheckBox = aCheckBox;
    return proxy;
}

TcxCheckBoxProxy TcxCheckBoxProxy::Create(kit::BarEditItem* aBarEditItem) {
    TcxCheckBoxProxy proxy;
    proxy.BarEditItem = barItemOf(aBarEditItem, Kind::CheckBox);
    return proxy;
}

TcxCheckBoxProxy TcxCheckBoxProxy::Create(QObject* aComponent) {
    if (auto* box = dynamic_cast<kit::CheckBox*>(aComponent)) return Create(box);
    return Create(qobject_cast<kit::BarEditItem*>(aComponent));
}

kit::CheckBox* TcxCheckBoxProxy::Properties() const {
    return editorOf(*this, CheckBox);
}

bool TcxCheckBoxProxy::GetChecked() const {
    if (CheckBox) return CheckBox->isChecked();
    return BarEditItem && BarEditItem->editValue().toBool();
}

int TcxCheckBoxProxy::GetTag() const {
    return tagOf(CheckBox, BarEditItem);
}

void TcxCheckBoxProxy::SetTag(int aTag) const {
    setTagOfControlOrItem(CheckBox, BarEditItem, aTag);
}

// ---- combo ----

TcxComboBoxProxy TcxComboBoxProxy::Create(kit::ListCombo* aComboBox) {
    TcxComboBoxProxy proxy;
    // An image combo has its own proxy.
    if (!dynamic_cast<kit::ImageCombo*>(aComboBox)) proxy.ComboBox = aComboBox;
    // An image combo leaves here with an empty proxy, also when the QObject overload found it as a
    // ListCombo.
    return proxy;
}

TcxComboBoxProxy TcxComboBoxProxy::Create(kit::BarEditItem* aBarEditItem) {
    TcxComboBoxProxy proxy;
    proxy.BarEditItem = barItemOf(aBarEditItem, Kind::Combo);
    return proxy;
}

TcxComboBoxProxy TcxComboBoxProxy::Create(QObject* aComponent) {
    if (auto* combo = dynamic_cast<kit::ListCombo*>(aComponent)) return Create(combo);
    return Create(qobject_cast<kit::BarEditItem*>(aComponent));
}

kit::ListCombo* TcxComboBoxProxy::GetProperties() const {
    return editorOf(*this, ComboBox);
}

int TcxComboBoxProxy::GetTag() const {
    return tagOf(ComboBox, BarEditItem);
}

void TcxComboBoxProxy::SetTag(int aTag) const {
    setTagOfControlOrItem(ComboBox, BarEditItem, aTag);
}

int TcxComboBoxProxy::Count() const {
    kit::ListCombo* combo = GetProperties();
    return combo ? combo->count() : 0;
}

int TcxComboBoxProxy::GetItemIndex() const {
    if (ComboBox) return ComboBox->itemIndex();
    kit::ListCombo* combo = GetProperties();
    if (!combo) return -1;
    const QString text = combo->currentText();
    // Empty text means no selection, even if the list holds an item with an empty text.
    if (text.isEmpty()) return -1;
    // With the items "A", "B", "B" the text "B" gives 1 and "b" gives -1.
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TcxComboBoxProxy::SetItemIndex(int aIndex) const {
    if (ComboBox) {
        ComboBox->setItemIndexNotifying(aIndex);
        return;
    }
    kit::ListCombo* combo = GetProperties();
    if (!combo) return;
    if (aIndex < 0 || aIndex >= combo->count()) {
        // With three items, -1 and 3 both land here. The clearing calls are silent and the one
        // signal is sent by hand afterwards, so handlers find index and text already cleared.
        combo->setItemIndexSilently(-1);
        combo->setTextSilently(QString());
        emit combo->events()->changed();
    } else {
        combo->setItemIndexNotifying(aIndex);
    }
}

void TcxComboBoxProxy::BeginUpdate() {
    kit::ListCombo* combo = GetProperties();
    if (!combo) return;
    // The guard keeps a second BeginUpdate from saving the blocked state as the original one. The
    // state lives in this proxy, so EndUpdate must be called on the same object, not on a copy
    // made earlier.
    if (BarEditItem && !FUpdating) {
        FUpdating = true;
        // blockSignals returns the previous state; EndUpdate puts that back rather than plain
        // false, so signals that were blocked before stay blocked.
        FOnChange = BarEditItem->blockSignals(true);
        FOnPropertiesChanged = combo->events()->blockSignals(true);
    }
    combo->beginUpdate();
}

void TcxComboBoxProxy::EndUpdate() {
    kit::ListCombo* combo = GetProperties();
    if (!combo) return;
    // The list update ends while the signals are still blocked, so what it emits through them
    // reaches no handler.
    combo->endUpdate();
    if (BarEditItem && FUpdating) {
        FUpdating = false;
        BarEditItem->blockSignals(FOnChange);
        combo->events()->blockSignals(FOnPropertiesChanged);
    }
}

} // namespace input
