#pragma once
// List controls: the list combo (text + data; a fixed list, or editable as the text combo) and the image
// combo (description, picture of an image list, value). Both have a silent index setter and one notifying
// setter that emits changed() exactly once, even for the index already shown. The wheel over a closed combo
// is left to the page (it never changes the selection); it acts only inside the open drop-down.
#include "ui/kit/Control.h"

#include <QComboBox>

namespace kit {

class ImageList;

class ListCombo : public QComboBox, public Control {
public:
    enum class Style { List, Editable };
    explicit ListCombo(QWidget* parent = nullptr, Style style = Style::List);

    // Item changes between beginUpdate and endUpdate signal nothing and repaint once (nested pairs count).
    void beginUpdate();
    void endUpdate();

    int itemIndex() const { return currentIndex(); }
    // Clamped to -1 .. count - 1; signals nothing.
    void setItemIndexSilently(int index);
    // Selects the index (clamped) and emits changed() once.
    void setItemIndexNotifying(int index);
    void setTextSilently(const QString& text);

    bool isDroppedDown() const;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    int FUpdates = 0;
};

// The text combo: an editable list combo whose typed text the binders read.
class TextCombo : public ListCombo {
public:
    explicit TextCombo(QWidget* parent = nullptr) : ListCombo(parent, Style::Editable) {}
};

class ImageCombo : public ListCombo {
public:
    explicit ImageCombo(QWidget* parent = nullptr);

    void setImages(const ImageList* images) { FImages = images; }
    const ImageList* images() const { return FImages; }
    void addImageItem(const QString& description, int imageIndex, const QVariant& value);
    int imageIndexAt(int index) const;
    QVariant valueAt(int index) const { return itemData(index); }
    // Index of the first item whose value, as text, equals `value`; -1 when none.
    int indexOfValue(const QString& value) const;
    // Index of the first item whose value, as an integer, equals `value`; -1 when none.
    int indexOfValue(int value) const;

private:
    const ImageList* FImages = nullptr;
};

} // namespace kit
