#include "ui/kit/Buttons.h"

#include <QButtonGroup>
#include <QVBoxLayout>

namespace kit {

RadioGroup::RadioGroup(QWidget* parent) : QWidget(parent), Control(this), FGroup(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FGroup->setExclusive(true);
    connect(FGroup, &QButtonGroup::idClicked, this, [this] {
        emit events()->clicked();
        userChanged();
    });
}

int RadioGroup::addItem(const QString& caption) {
    auto* button = new QRadioButton(caption, this);
    const int index = count();
    FGroup->addButton(button, index);
    FButtons.push_back(button);
    watch(button);
    layout()->addWidget(button);
    return index;
}

void RadioGroup::clear() {
    for (QRadioButton* button : FButtons) {
        FGroup->removeButton(button);
        delete button;
    }
    FButtons.clear();
}

QRadioButton* RadioGroup::button(int index) const {
    return index >= 0 && index < count() ? FButtons[size_t(index)] : nullptr;
}

int RadioGroup::itemIndex() const {
    return FGroup->checkedId();
}

void RadioGroup::setItemIndexSilently(int index) {
    Silently silently(*this);
    if (QRadioButton* chosen = button(index)) {
        chosen->setChecked(true);
        return;
    }
    FGroup->setExclusive(false);
    for (QRadioButton* b : FButtons)
        b->setChecked(false);
    FGroup->setExclusive(true);
}

void RadioGroup::setItemIndexNotifying(int index) {
    setItemIndexSilently(index);
    emit events()->changed();
}

} // namespace kit
