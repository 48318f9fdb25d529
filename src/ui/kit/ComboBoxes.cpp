#include "ui/kit/ComboBoxes.h"

#include "ui/kit/ImageList.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

namespace kit {

namespace {
constexpr int kImageIndexRole = Qt::UserRole + 1;
}

ListCombo::ListCombo(QWidget* parent, Style style) : QComboBox(parent), Control(this) {
    setFocusPolicy(Qt::StrongFocus);
    setEditable(style == Style::Editable);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { userChanged(); });
    if (QLineEdit* edit = lineEdit()) {
        watch(edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { userChanged(); });
    }
}

void ListCombo::beginUpdate() {
    if (FUpdates++ == 0) {
        blockSignals(true);
        setUpdatesEnabled(false);
    }
}

void ListCombo::endUpdate() {
    if (FUpdates == 0 || --FUpdates > 0) return;
    setUpdatesEnabled(true);
    blockSignals(false);
    update();
}

void ListCombo::setItemIndexSilently(int index) {
    Silently silently(*this);
    setCurrentIndex(std::clamp(index, -1, count() - 1));
}

void ListCombo::setItemIndexNotifying(int index) {
    setItemIndexSilently(index);
    emit events()->changed();
}

void ListCombo::setTextSilently(const QString& text) {
    Silently silently(*this);
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchExactly));
}

bool ListCombo::isDroppedDown() const {
    return view() && view()->isVisible();
}

void ListCombo::wheelEvent(QWheelEvent* event) {
    if (isDroppedDown()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore(); // the page behind scrolls instead
}

ImageCombo::ImageCombo(QWidget* parent) : ListCombo(parent, Style::List) {}

void ImageCombo::addImageItem(const QString& description, int imageIndex, const QVariant& value) {
    addItem(FImages ? FImages->icon(imageIndex) : QIcon(), description, value);
    setItemData(count() - 1, imageIndex, kImageIndexRole);
    if (FImages) setIconSize(FImages->size());
}

int ImageCombo::imageIndexAt(int index) const {
    const QVariant image = itemData(index, kImageIndexRole);
    return image.isValid() ? image.toInt() : -1;
}

int ImageCombo::indexOfValue(const QString& value) const {
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == value) return i;
    return -1;
}

int ImageCombo::indexOfValue(int value) const {
    for (int i = 0; i < count(); ++i) {
        bool ok = false;
        if (itemData(i).toInt(&ok) == value && ok) return i;
    }
    return -1;
}

} // namespace kit
