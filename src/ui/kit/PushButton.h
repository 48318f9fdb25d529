#pragma once
// The push button: a click by mouse or keyboard emits clicked(). It takes the focus like any control.
#include "ui/kit/Control.h"

#include <QPushButton>

namespace kit {

class PushButton : public QPushButton, public Control {
public:
    explicit PushButton(const QString& caption = QString(), QWidget* parent = nullptr);
};

} // namespace kit
