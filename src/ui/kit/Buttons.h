#pragma once
// Check box, radio button and radio group. A user click emits clicked() and changed(); the silent setters
// signal nothing. Captions follow the accelerator rule of Qt buttons ("&" access key, "&&" one "&").
#include "ui/kit/Control.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

#include <vector>

class QButtonGroup;

namespace kit {

template <class Button> class CheckableControl : public Button, public Control {
public:
    explicit CheckableControl(const QString& caption = QString(), QWidget* parent = nullptr)
        : Button(caption, parent), Control(this) {
        QObject::connect(this, &QAbstractButton::clicked, this->events(), [this] {
            emit this->events()->clicked();
            userChanged();
        });
    }

    void setCheckedSilently(bool checked) {
        Silently silently(*this);
        this->setChecked(checked);
    }
};

using CheckBox = CheckableControl<QCheckBox>;
using RadioButton = CheckableControl<QRadioButton>;

// A group of radio buttons, one per item, stacked vertically; changed() when the user picks another item.
class RadioGroup : public QWidget, public Control {
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    int addItem(const QString& caption);
    void clear();
    int count() const { return int(FButtons.size()); }
    QRadioButton* button(int index) const;

    // -1 when no item is chosen.
    int itemIndex() const;
    void setItemIndexSilently(int index);
    void setItemIndexNotifying(int index);

private:
    QButtonGroup* FGroup;
    std::vector<QRadioButton*> FButtons;
};

} // namespace kit
