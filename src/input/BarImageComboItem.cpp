/*
 * Lets input code work with a ribbon combo through the TBarImageComboItem interface. The lookup at
 * the end checks the object's kind and returns the adapter attached to it, creating one if needed.
 * Calls then pass straight through to the combo, and the item's signals come back as callbacks.
 */
#include "input/BarImageComboItem.h"

#include "ui/kit/BarItems.h"
#include "ui/kit/ComboBoxes.h"

#include <QChar>
#include <QObject>

namespace input {

namespace {

const char* const kAdapterName = "fastrionBarImageComboItem";

class BarImageComboAdapter : public QObject, public TBarImageComboItem {
public:
    // The item becomes the QObject parent and deletes the adapter, so the reference to it stays
    // valid. Each callback is tested when its signal arrives and may therefore be set later or
    // left empty.
    explicit BarImageComboAdapter(kit::BarEditItem& aItem) : QObject(&aItem), FItem(aItem) {
        setObjectName(QLatin1String(kAdapterName));
        connect(&aItem, &kit::BarEditItem::entered, this, [this] {
            if (OnEnter) OnEnter(&FItem);
        });
        connect(&aItem, &kit::BarEditItem::changed, this, [this] {
            if (OnChange) OnChange(&FItem);
        });
        connect(&aItem, &kit::BarEditItem::keyPressed, this, [this](int aKey, Qt::KeyboardModifiers) {
            QChar key(aKey);
            if (OnKeyPress) OnKeyPress(&FItem, key);
        });
    }

    QObject* Object() override { return &FItem; }
    int Tag() const override { return FItem.tag(); }
    void SetTag(int aTag) override { FItem.setTag(aTag); }
    int Count() const override { return combo()->count(); }
    QString Description(int aIndex) const override { return combo()->itemText(aIndex); }
    QVariant Value(int aIndex) const override { return combo()->valueAt(aIndex); }
    void AddItem(const QString& aDescription, int aImageIndex, const QVariant& aValue) override {
        combo()->addImageItem(aDescription, aImageIndex, aValue);
    }
    // The description of the chosen item; empty when none.
    QString EditValue() const override {
        const int index = combo()->itemIndex();
        return index < 0 ? QString() : combo()->itemText(index);
    }
    // Chooses the first item with the description, none for an empty or unknown one; signals nothing.
    void SetEditValue(const QString& aValue) override {
        // Index -1 means no choice, which EditValue reads back as an empty string.
        combo()->setItemIndexSilently(aValue.isEmpty() ? -1 : combo()->findText(aValue, Qt::MatchExactly));
    }

private:
    kit::ImageCombo* combo() const { return FItem.editorAs<kit::ImageCombo>(); }

    kit::BarEditItem& FItem;
};

} // namespace

TBarImageComboItem* BarImageComboItemOf(QObject* aComponent) {
    auto* item = qobject_cast<kit::BarEditItem*>(aComponent);
    if (!item || item->kind() != kit::BarEditItem::Kind::ImageCombo) return nullptr;
    // Searching the children first gives repeated calls the same adapter, with its callbacks
    // intact. The class has no Q_OBJECT macro, so dynamic_cast identifies it rather than
    // qobject_cast.
    for (QObject* child : item->children())
        if (auto* adapter = dynamic_cast<BarImageComboAdapter*>(child)) return adapter;
    return new BarImageComboAdapter(*item);
}

} // namespace input
