#pragma once
// Check box, radio button and radio group. A user click emits clicked() and changed(); the silent setters
// signal nothing. Captions follow the accelerator rule of Qt buttons ("&" access key, "&&" one "&"). A radio
// button's caption may break into lines at the width its layout gives it (setWordWrap).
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

class RadioButton : public CheckableControl<QRadioButton> {
public:
    using CheckableControl::CheckableControl;

    // On: the caption breaks between words, so the button is as narrow as its longest word and as tall as
    // its lines at the width it has (height for width); its natural size stays the one-line size.
    void setWordWrap(bool on);
    bool wordWrap() const { return FWordWrap; }

    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    // The caption's width at a button width (the indicator and the margins off).
    int textWidthAt(int width) const;
    QRect captionRect() const;

    bool FWordWrap = false;
};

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
