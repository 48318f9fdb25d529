/*
 * Forwards Qt's click to the control's events() object and turns off auto-default in dialogs.
 */
#include "ui/kit/PushButton.h"

namespace kit {

PushButton::PushButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), Control(this) {
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, events(), [this] { emit events()->clicked(); });
}

} // namespace kit
