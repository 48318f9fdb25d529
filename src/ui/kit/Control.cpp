#include "ui/kit/Control.h"

#include "ui/kit/DynamicProperty.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace kit {

namespace {

const char* const kControlProperty = "fastrionKitControl";

QPointer<QWidget>& mainWindowRef() {
    static QPointer<QWidget> window;
    return window;
}

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool takesTabFocus(QWidget* widget, QWidget* window) {
    return widget != window && window->isAncestorOf(widget) && !widget->focusProxy() && widget->isEnabled() &&
           widget->isVisibleTo(window) && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

ControlEvents::ControlEvents(Control& control, QWidget& widget)
    : QObject(&widget), FControl(control), FWidget(widget) {}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // A drop-down taking the focus, or the window losing activation, does not leave the control.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason) break;
        if (event->type() == QEvent::FocusIn) {
            if (FInside) break;
            FInside = true;
            emit focusChanged(true);
            emit entered();
        } else {
            // The focus may move between the parts of one control (a group's buttons, a combo's edit).
            if (!FInside || reason == Qt::ActiveWindowFocusReason ||
                Control::of(QApplication::focusWidget()) == &FControl)
                break;
            FInside = false;
            FControl.aboutToExit();
            emit exited();
            emit focusChanged(false);
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        emit keyPressed(virtualKey(key->key()), key->modifiers());
        if (isEnterKey(key->key()) && FControl.enterMovesFocus()) return FControl.handleEnter(key);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        emit mouseDown(mouse->button(), mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonRelease:
        // Buttons report their clicks through QAbstractButton::clicked (also for the keyboard).
        if (!qobject_cast<QAbstractButton*>(&FWidget) &&
            static_cast<QWidget*>(watched)->rect().contains(
                static_cast<QMouseEvent*>(event)->position().toPoint()))
            emit clicked();
        break;
    case QEvent::Leave:
        if (watched == &FWidget) emit mouseLeft();
        break;
    default:
        break;
    }
    return false;
}

Control::Control(QWidget* self) : FWidget(self), FEvents(new ControlEvents(*this, *self)) {
    self->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    self->installEventFilter(FEvents);
}

Control::~Control() {
    // The widget outlives this part of the object for a moment: stop its events from reaching us.
    delete FEvents;
    FWidget->setProperty(kControlProperty, QVariant());
}

void Control::watch(QWidget* child) {
    if (!child) return;
    child->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    child->installEventFilter(FEvents);
}

Control* Control::of(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = dynamicProperty(*w, kControlProperty);
        if (value.isValid()) return static_cast<Control*>(value.value<void*>());
    }
    return nullptr;
}

Control* Control::ownedBy(QWidget* widget) {
    if (!widget) return nullptr;
    auto* control = static_cast<Control*>(dynamicProperty(*widget, kControlProperty).value<void*>());
    return control && control->widget() == widget ? control : nullptr;
}

void Control::userChanged() {
    if (!isSilent()) emit FEvents->changed();
}

QWidget* Control::focusWindow() const {
    if (FFocusWindow) {
        if (QWidget* window = FFocusWindow()) return window;
    }
    if (QWidget* window = mainWindow()) return window;
    return FWidget->window();
}

bool Control::handleEnter(QKeyEvent* event) {
    event->accept();
    focusNextControl(focusWindow(), FWidget);
    return true;
}

void setMainWindow(QWidget* window) {
    mainWindowRef() = window;
}

QWidget* mainWindow() {
    return mainWindowRef().data();
}

void focusNextControl(QWidget* window, QWidget* from) {
    if (!window) return;
    QWidget* start = (from && window->isAncestorOf(from)) ? from : window->focusWidget();
    if (!start) start = window;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (takesTabFocus(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

namespace {

struct KeyPair {
    int virtualKey;
    int qtKey;
};

constexpr KeyPair kKeys[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},       {13, Qt::Key_Return}, {16, Qt::Key_Shift},
    {17, Qt::Key_Control},  {18, Qt::Key_Alt},      {27, Qt::Key_Escape}, {32, Qt::Key_Space},
    {33, Qt::Key_PageUp},   {34, Qt::Key_PageDown}, {35, Qt::Key_End},    {36, Qt::Key_Home},
    {37, Qt::Key_Left},     {38, Qt::Key_Up},       {39, Qt::Key_Right},  {40, Qt::Key_Down},
    {45, Qt::Key_Insert},   {46, Qt::Key_Delete},
};

} // namespace

int virtualKey(int key) {
    if (key == Qt::Key_Enter) return 13;
    if (key == Qt::Key_Backtab) return 9;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    for (const KeyPair& pair : kKeys)
        if (pair.qtKey == key) return pair.virtualKey;
    return 0;
}

int qtKey(int code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return code;
    if (code >= 112 && code <= 135) return Qt::Key_F1 + (code - 112);
    for (const KeyPair& pair : kKeys)
        if (pair.virtualKey == code) return pair.qtKey;
    return 0;
}

} // namespace kit
