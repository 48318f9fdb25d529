/*
 * Translates Qt events into virtual hooks that can change a key, veto a close or claim a wheel
 * turn; Create must run before the hooks receive events. Key presses in watched controls pass
 * through eventFilter, first to FormKeyDown when preview is on, then to a handler bound to that
 * control. Keys that reach the form itself arrive in event. Both paths use deliverKeyDown, which
 * swallows or replaces a key, and share FPreviewedEvent and FReplacingKey so that one press is not
 * handled twice.
 */
#include "ui/CustomForm.h"

#include "ui/ModalRunner.h"
#include "ui/kit/Control.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ui {

namespace {

QString keyText(int virtualKey) {
    switch (virtualKey) {
    case 9:
        return QStringLiteral("\t");
    case 13:
        return QStringLiteral("\r");
    case 27:
        return QString(QChar(27));
    default:
        return QString();
    }
}

bool isAncestor(QObject* ancestor, QObject* object) {
    for (QObject* o = object ? object->parent() : nullptr; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

} // namespace

TfrmCustom::TfrmCustom(QWidget* aOwner) : QWidget(aOwner) {
    // Created here, not in the initialiser list: the child's events reach event() only after the members
    // exist.
    lcMain = new kit::LayoutControl(this);
    setObjectName(QStringLiteral("frmCustom"));
    setWindowTitle(QStringLiteral("frmCustom"));
    resize(304, 202);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lcMain);
    lcMain->setObjectName(QStringLiteral("lcMain"));
    lgMain = lcMain->root();
}

TfrmCustom::~TfrmCustom() {
    // The controls are deleted after the members: their destroyed signals must not reach the handler table.
    for (const auto& entry : FKeyDownHandlers)
        disconnect(entry.first, &QObject::destroyed, this, nullptr);
}

void TfrmCustom::Create() {
    if (FEventsWired) return;
    InitComponents();
    // Set after InitComponents, so events raised while the components are being built go to
    // QWidget without touching the hooks.
    FEventsWired = true;
}

void TfrmCustom::FormShow(QObject*) {}
void TfrmCustom::FormResize(QObject*) {}
void TfrmCustom::FormKeyDown(QObject*, quint16&, Qt::KeyboardModifiers) {}
void TfrmCustom::FormClose(QObject*, TCloseAction&) {}
void TfrmCustom::FormCloseQuery(QObject*, bool&) {}
void TfrmCustom::InitComponents() {}
void TfrmCustom::InitEditors() {}
void TfrmCustom::FormMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&) {}
void TfrmCustom::Init() {}
void TfrmCustom::NotifyChange(int) {}
void TfrmCustom::LoadResStrings() {}
void TfrmCustom::UpdateVisibilities() {}
void TfrmCustom::ActButtonExecute(QObject*) {}

void TfrmCustom::EnterOnTabKeyDown(QObject*, quint16& aKey, Qt::KeyboardModifiers) {
    if (aKey == 9) aKey = 13;
}

void TfrmCustom::TabOnEnterKeyDown(QObject*, quint16& aKey, Qt::KeyboardModifiers) {
    if (aKey == 13) aKey = 9;
}

void TfrmCustom::BindKeyDown(QWidget* aControl, KeyDownHandler aHandler) {
    if (!aControl) return;
    // Connected on the first binding only; binding again just replaces the handler. The entry must
    // go with the control, since the map is keyed by its address.
    if (FKeyDownHandlers.find(aControl) == FKeyDownHandlers.end())
        connect(aControl, &QObject::destroyed, this, [this](QObject* gone) { FKeyDownHandlers.erase(gone); });
    FKeyDownHandlers[aControl] = std::move(aHandler);
    aControl->installEventFilter(this);
}

void TfrmCustom::SetKeyPreview(bool aOn) {
    if (FKeyPreview == aOn) return;
    FKeyPreview = aOn;
    // Switching preview off leaves the filters installed: eventFilter tests FKeyPreview itself,
    // and bound handlers still need their filter.
    if (aOn) watchKeys(this);
}

void TfrmCustom::watchKeys(QObject* object) {
    if (object != this)
        object->installEventFilter(this);
    else
        installEventFilter(this); // for the children added later
    for (QObject* child : object->children())
        if (child->isWidgetType()) watchKeys(child);
}

int TfrmCustom::UsualWidth() const {
    return lcMain->laidOut() ? lcMain->naturalWidth() : width();
}

int TfrmCustom::UsualHeight() const {
    return lcMain->laidOut() ? lcMain->naturalHeight() : height();
}

int TfrmCustom::ShowModal() {
    FModalResult = 0;
    runModal(*this);
    return FModalResult;
}

bool TfrmCustom::deliverKeyDown(QObject* receiver, QKeyEvent* event, const KeyDownHandler& handler) {
    const int code = kit::virtualKey(event->key());
    // Without a virtual key code the low 16 bits of Qt's key stand in, so the handler still gets a
    // number it can compare, change or clear.
    quint16 key = quint16(code ? code : (event->key() & 0xFFFF));
    const quint16 pressed = key;
    handler(this, key, event->modifiers());
    if (key == pressed) return false;
    event->accept();
    if (key == 0) return true;
    // A handler that turned 13 into 9 makes the receiver see a Tab press with the same modifiers.
    // FReplacingKey lets this event through the filter and event() without running the handlers
    // again, which could change it once more.
    QKeyEvent replacement(QEvent::KeyPress, kit::qtKey(key), event->modifiers(), keyText(key));
    FReplacingKey = true;
    QCoreApplication::sendEvent(receiver, &replacement);
    FReplacingKey = false;
    return true;
}

bool TfrmCustom::formKeyDown(QObject* receiver, QKeyEvent* event) {
    return deliverKeyDown(receiver, event,
                          [this](QObject* sender, quint16& key, Qt::KeyboardModifiers shift) {
                              FormKeyDown(sender, key, shift);
                          });
}

bool TfrmCustom::eventFilter(QObject* watched, QEvent* event) {
    // A watched widget reports its new children here too, so controls added later at a deeper
    // level are also previewed.
    if (event->type() == QEvent::ChildAdded && FKeyPreview) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) watchKeys(child);
        return false;
    }
    if (watched == this || event->type() != QEvent::KeyPress || FReplacingKey) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A key a child left unhandled travels up to its parents: it was previewed once already.
    const bool propagated = event == FPreviewedEvent && isAncestor(watched, FPreviewedReceiver);
    if (FKeyPreview && FEventsWired && !propagated) {
        FPreviewedEvent = event;
        FPreviewedReceiver = watched;
        if (formKeyDown(watched, key)) return true;
    }
    // A key that FormKeyDown swallowed or replaced in the preview has already returned above, so
    // it does not reach the control's own handler.
    const auto handler = FKeyDownHandlers.find(watched);
    if (handler != FKeyDownHandlers.end() && !propagated)
        return deliverKeyDown(watched, key, handler->second);
    return false;
}

bool TfrmCustom::event(QEvent* event) {
    if (!FEventsWired) return QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // Qt also sends a show event when a minimised window is restored, so FormShow can run more
        // than once before a close.
        FormShow(this);
        break;
    case QEvent::Resize:
        FormResize(this);
        break;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        bool handled = false;
        FormMouseWheel(this, wheel->modifiers(), wheel->angleDelta().y(), wheel->position().toPoint(),
                       handled);
        if (handled) {
            wheel->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        // With preview on, a key the controls left unhandled comes up to the form as the same
        // event and has already been through FormKeyDown; without preview this is where the form
        // first sees it.
        if (!FReplacingKey && !(FKeyPreview && event == FPreviewedEvent) &&
            formKeyDown(this, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::Close: {
        bool canClose = true;
        FormCloseQuery(this, canClose);
        TCloseAction action = caHide;
        if (canClose) FormClose(this, action);
        // A veto skips FormClose altogether. Ignoring the event keeps the window open, and
        // returning here bypasses QWidget's own close handling, which would accept it.
        if (!canClose || action == caNone || action == caMinimize) {
            event->ignore();
            if (canClose && action == caMinimize) showMinimized();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace ui
