/*
 * Lets the binders treat a page's image combo and a ribbon's bar item alike. Create picks the
 * kind, and the other methods forward to whichever pointer is set, or give a neutral result for an
 * empty proxy.
 */
#include "input/ImageComboBoxProxy.h"

#include "input/BarImageComboItem.h"
#include "ui/kit/ComboBoxes.h"

namespace input {

TcxImageComboBoxProxy TcxImageComboBoxProxy::Create(QObject* aComponent) {
    if (auto* combo = dynamic_cast<kit::ImageCombo*>(aComponent)) return TcxImageComboBoxProxy(combo);
    if (TBarImageComboItem* item = BarImageComboItemOf(aComponent)) return TcxImageComboBoxProxy(item);
    return {};
}

int TcxImageComboBoxProxy::GetTag() const {
    if (ImageComboBox) return ImageComboBox->tag();
    if (BarEditItem) return BarEditItem->Tag();
    return 0;
}

void TcxImageComboBoxProxy::SetTag(int aTag) {
    if (ImageComboBox)
        ImageComboBox->setTag(aTag);
    else if (BarEditItem)
        BarEditItem->SetTag(aTag);
}

int TcxImageComboBoxProxy::Count() const {
    if (ImageComboBox) return ImageComboBox->count();
    if (BarEditItem) return BarEditItem->Count();
    return 0;
}

// A bar item has no index, so its edit value is searched among the descriptions. With descriptions
// A, B, A the value A gives 0, and the third item can never be reported.
int TcxImageComboBoxProxy::GetItemIndex() const {
    if (ImageComboBox) return ImageComboBox->itemIndex();
    if (!BarEditItem) return -1;
    const QString value = BarEditItem->EditValue();
    for (int i = 0; i < BarEditItem->Count(); ++i)
        if (BarEditItem->Description(i) == value) return i;
    return -1;
}

// For a bar item, -1 or an index past the end clears the edit value.
void TcxImageComboBoxProxy::SetItemIndex(int aIndex) const {
    if (ImageComboBox)
        ImageComboBox->setItemIndexSilently(aIndex);
    else if (BarEditItem)
        BarEditItem->SetEditValue(
            aIndex >= 0 && aIndex < BarEditItem->Count() ? BarEditItem->Description(aIndex) : QString());
}

// The search uses the items' values, whereas GetItemIndex compares descriptions.
int TcxImageComboBoxProxy::IndexOfValue(const QString& aValue) const {
    if (ImageComboBox) return ImageComboBox->indexOfValue(aValue);
    if (!BarEditItem) return -1;
    for (int i = 0; i < BarEditItem->Count(); ++i)
        if (BarEditItem->Value(i).toString() == aValue) return i;
    return -1;
}

} // namespace input
