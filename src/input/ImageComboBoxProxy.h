#pragma once
// TcxImageComboBoxProxy: one image combo for the binders, either a kit image combo on a page or an
// image-combo bar item of a ribbon (exactly one is set). The bar-item side is the interface
// TBarImageComboItem; the ribbon bar items implement it.
#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class QChar;

namespace kit {
class ImageCombo;
}

namespace input {

// An image-combo bar item as the binders see it. The bar item calls the events when the user acts.
class TBarImageComboItem {
public:
    virtual ~TBarImageComboItem() = default;

    // The sender the handlers receive.
    virtual QObject* Object() = 0;
    virtual int Tag() const = 0;
    virtual void SetTag(int aTag) = 0;
    virtual int Count() const = 0;
    virtual QString Description(int aIndex) const = 0;
    virtual QVariant Value(int aIndex) const = 0;
    virtual void AddItem(const QString& aDescription, int aImageIndex, const QVariant& aValue) = 0;
    virtual QString EditValue() const = 0;
    virtual void SetEditValue(const QString& aValue) = 0;

    std::function<void(QObject* aSender)> OnChange;
    std::function<void(QObject* aSender)> OnEnter;
    std::function<void(QObject* aSender, QChar& aKey)> OnKeyPress;
};

struct TcxImageComboBoxProxy {
    kit::ImageCombo* ImageComboBox = nullptr;
    TBarImageComboItem* BarEditItem = nullptr;

    TcxImageComboBoxProxy() = default;
    explicit TcxImageComboBoxProxy(kit::ImageCombo* aImageComboBox) : ImageComboBox(aImageComboBox) {}
    explicit TcxImageComboBoxProxy(TBarImageComboItem* aBarEditItem) : BarEditItem(aBarEditItem) {}
    // From any object: a kit image combo or an image-combo bar edit item gives its proxy, anything else an
    // empty one.
    static TcxImageComboBoxProxy Create(QObject* aComponent);

    bool IsEmpty() const { return !ImageComboBox && !BarEditItem; }
    // The wrapped control's tag; 0 when none.
    int GetTag() const;
    void SetTag(int aTag);
    int Count() const;
    // The combo's selected index; for a bar item the first item whose description equals its edit value.
    // -1 when none.
    int GetItemIndex() const;
    // Selects the index (the combo box signals nothing); for a bar item the edit value becomes the item's
    // description, or empty out of range.
    void SetItemIndex(int aIndex) const;
    // The first item whose value, as text, equals the text; -1 when none.
    int IndexOfValue(const QString& aValue) const;
};

} // namespace input
