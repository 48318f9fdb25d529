/*
 * Connects editor widgets and bar items to the handler methods of TCustomEditors. An Init method
 * wraps the widget or item, sets its tag and stores one connection per object and event, so a
 * second Init replaces connections instead of doubling them. When a signal fires, the handler
 * receives the widget or bar item as Sender and passes it on to DoEditEnter, changed or
 * ItemChanged. The _Grafik variants run the ordinary binding first and then swap single events, so
 * that order matters. For values set from code, the Silent setters keep change handlers quiet,
 * while the _NoUserAction setters let them run between SetNoUserAction(true) and
 * SetNoUserAction(false).
 */
#include "input/CustomEditors.h"

#include "input/CustomEditoren.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Control.h"
#include "ui/kit/Editors.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/LineEdits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace input {

namespace {

// KeyFilter declares no meta object of its own, so this object name is what lets bindGrafikKeys
// recognise a filter that is already installed. The constructor and the lookup must use the same
// string.
const char* const kKeyFilterName = "fastrionEditorsKeys";

// Runs SetNoUserAction(false) when the scope ends, also on a throw.
class NoUserAction {
public:
    // The binder is held by reference and must outlive the scope. SetNoUserAction has an empty
    // body in this class, so the bracket has an effect only where a subclass overrides it.
    explicit NoUserAction(TCustomEditors& aBinder) : FBinder(aBinder) { FBinder.SetNoUserAction(true); }
    ~NoUserAction() { FBinder.SetNoUserAction(false); }
    NoUserAction(const NoUserAction&) = delete;
    NoUserAction& operator=(const NoUserAction&) = delete;

private:
    TCustomEditors& FBinder;
};

// Keeps a combo proxy in its item-list update until the scope ends, also on a throw.
class ComboUpdate {
public:
    // Holds a reference, so the proxy has to be declared before this object and live longer.
    // EndUpdate then runs on that same proxy when the scope closes.
    explicit ComboUpdate(TcxComboBoxProxy& aProxy) : FProxy(aProxy) { FProxy.BeginUpdate(); }
    ~ComboUpdate() { FProxy.EndUpdate(); }
    ComboUpdate(const ComboUpdate&) = delete;
    ComboUpdate& operator=(const ComboUpdate&) = delete;

private:
    TcxComboBoxProxy& FProxy;
};

// The view's top-level window is the popup itself, and the geometry of a top-level window is in
// screen coordinates, so it can be compared with a global position directly. A null combo or a
// closed list gives false.
bool popupContains(const kit::ListCombo* aCombo, QPoint aGlobalPos) {
    const QWidget* popup = aCombo && aCombo->isDroppedDown() ? aCombo->view()->window() : nullptr;
    return popup && popup->geometry().contains(aGlobalPos);
}

// Tag 0 means "leave the tag alone". Binding a control again without a tag therefore keeps the
// number it got earlier, and the Init methods that test aTag themselves follow the same rule.
void setTagOf(kit::Control* aControl, int aTag) {
    if (aControl && aTag != 0) aControl->setTag(aTag);
}

} // namespace

// Hands Enter and Esc of a _Grafik control to GrafikKeyPress before the kit sees them.
class TCustomEditors::KeyFilter : public QObject {
public:
    // The widget becomes the parent, which ties the filter's lifetime to it and also makes the
    // filter a direct child that bindGrafikKeys can find.
    KeyFilter(TCustomEditors& aBinder, QWidget* aWidget) : QObject(aWidget), FBinder(&aBinder) {
        setObjectName(QLatin1String(kKeyFilterName));
    }
    // Points an installed filter at the latest binder. Installing a second filter instead would
    // leave two objects handling the same key press.
    void setBinder(TCustomEditors& aBinder) { FBinder = &aBinder; }

protected:
    // Translates Return, keypad Enter and Escape to the characters 13 and 27 and lets other keys
    // through. The handler answers by changing the key: if it comes back as the null character,
    // true is returned and the widget never sees the event. For Enter, 13 goes in, GrafikKeyPress
    // clears it, and the press ends here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !FBinder) return false;
        const int qtKey = static_cast<QKeyEvent*>(event)->key();
        QChar key;
        if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
            key = QChar(13);
        else if (qtKey == Qt::Key_Escape)
            key = QChar(27);
        else
            return false;
        FBinder->GrafikKeyPress(watched, key);
        return key.isNull();
    }

private:
    // Becomes null when the binder is destroyed before the widget. The filter then lets key
    // presses pass untouched.
    QPointer<TCustomEditors> FBinder;
};

// FNowhere is a parentless widget that is not shown here. enterWindow hands it out when there is
// no window in which the focus may move, so its callers always get a valid pointer.
TCustomEditors::TCustomEditors() : FNowhere(std::make_unique<QWidget>()) {
    FOnGetWindowHandle = nullptr;
    FOnEditEnter = nullptr;
    FOnGrafikEditExit = nullptr;
    FIsFocusChanged = false;
}

// Qt drops the signal connections that have this object as context when it is destroyed. The
// validate hooks and the image item's callbacks are not connections, which is why they carry a
// QPointer and test it before each call.
TCustomEditors::~TCustomEditors() = default;

// Bar items are tested first because they keep their own tag; a widget is asked through the kit
// control that belongs to it. A null sender or one that is neither gives 0, the same number the
// Init methods treat as "no tag".
int TCustomEditors::TagOf(QObject* aSender) {
    if (auto* item = qobject_cast<kit::BarItem*>(aSender)) return item->tag();
    if (aSender && aSender->isWidgetType())
        if (kit::Control* control = kit::Control::of(static_cast<QWidget*>(aSender))) return control->tag();
    return 0;
}

// ---- binding helpers ----

void TCustomEditors::bind(QObject* aOwner, TEvent aEvent, QMetaObject::Connection aConnection) {
    // FBindings holds at most one connection for each pair of object and event. Binding Exit to
    // CurrencyEditExit and then to CurrencyEditExit_Grafik, for example, leaves only the second
    // one active.
    auto found = FBindings.find(aOwner);
    if (found == FBindings.end()) {
        found = FBindings.emplace(aOwner, std::map<TEvent, QMetaObject::Connection>()).first;
        // Connected only when the owner gets its first entry, so one cleanup exists per object. By
        // the time destroyed is emitted the derived parts are gone, so the pointer serves merely
        // as a map key. Without the erase, a new object at the same address would inherit stale
        // entries.
        connect(aOwner, &QObject::destroyed, this, [this](QObject* gone) { FBindings.erase(gone); });
    }
    // For a new event, operator[] creates an empty connection, and disconnecting that does
    // nothing. The caller has already made the new connection, so the old one must be cut before
    // its handle is overwritten; afterwards nothing could reach it.
    auto& slot = found->second[aEvent];
    QObject::disconnect(slot);
    slot = aConnection;
}

// An unknown owner or event is no error, so callers may unbind without checking. The owner's entry
// stays even when its last event goes, which keeps bind from connecting the destroyed cleanup a
// second time.
void TCustomEditors::unbind(QObject* aOwner, TEvent aEvent) {
    auto found = FBindings.find(aOwner);
    if (found == FBindings.end()) return;
    auto slot = found->second.find(aEvent);
    if (slot == found->second.end()) return;
    QObject::disconnect(slot->second);
    found->second.erase(slot);
}

// The connection is filed under the widget, and the widget is also what the handler gets as
// Sender, even when the signal comes from another object such as the control's events. The call
// through the member pointer reaches an override if the handler is virtual.
template <class Source, class Signal>
void TCustomEditors::bindControl(kit::Control* aControl, TEvent aEvent, Source* aSource, Signal aSignal,
                                 THandler aHandler) {
    QWidget* widget = aControl->widget();
    bind(widget, aEvent,
         connect(aSource, aSignal, this, [this, widget, aHandler] { (this->*aHandler)(widget); }));
}

// Here the bar item is both the map key and the Sender, so TagOf reads the item's own tag and a
// proxy created from Sender refers to the item rather than to its inner editor.
template <class Signal>
void TCustomEditors::bindItem(kit::BarEditItem* aItem, TEvent aEvent, Signal aSignal, THandler aHandler) {
    bind(aItem, aEvent, connect(aItem, aSignal, this, [this, aItem, aHandler] { (this->*aHandler)(aItem); }));
}

// Supplies the window for focus moves on Enter and never returns null. Both sides of the modal
// check are reduced to their top-level window, so an editor inside the open dialog passes while
// one in the window behind it gets FNowhere.
QWidget* TCustomEditors::enterWindow() {
    QWidget* window = GetWindowHandle();
    if (!window) return FNowhere.get();
    window = window->window();
    // Moving the focus behind a modal dialog would run exit handlers while the dialog is open.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->window() != window) return FNowhere.get();
    return window;
}

// Enter is served in two parts: the kit moves the focus, and EditKeyPress is told about the key.
// bindItemKeys and bindGrafikKeys build on this and take parts of it away again, so they have to
// come after it.
void TCustomEditors::bindKeys(kit::Control* aControl) {
    aControl->setEnterMovesFocus(true);
    aControl->setFocusWindowProvider([this] { return enterWindow(); });
    QWidget* widget = aControl->widget();
    bind(widget, TEvent::Key,
         connect(aControl->events(), &kit::ControlEvents::keyPressed, this,
                 [this, widget](int aKey, Qt::KeyboardModifiers) {
                     // The character is a local copy. What EditKeyPress writes into it ends with
                     // this lambda and does not travel back to the control.
                     QChar key(aKey);
                     EditKeyPress(widget, key);
                 }));
}

// bindKeys is called on the inner control for its Enter switch and focus window; its key
// connection is then exchanged for one on the item, so that a key press is reported once.
void TCustomEditors::bindItemKeys(kit::BarEditItem* aItem) {
    bindKeys(aItem->control());
    bind(aItem, TEvent::Key,
         connect(aItem, &kit::BarEditItem::keyPressed, this, [this, aItem](int aKey, Qt::KeyboardModifiers) {
             QChar key(aKey);
             EditKeyPress(aItem, key);
         }));
    // The editor's own key binding reports the bar item as sender instead.
    unbind(aItem->control()->widget(), TEvent::Key);
}

// Reverses two things bindKeys did, the key connection and the focus move on Enter, and gives
// Enter and Esc to the event filter. Calling bindKeys afterwards would turn both back on.
void TCustomEditors::bindGrafikKeys(kit::Control* aControl) {
    QWidget* widget = aControl->widget();
    unbind(widget, TEvent::Key);
    aControl->setEnterMovesFocus(false);
    // The search is limited to direct children so that the filter of an editor nested inside this
    // widget is not mistaken for the widget's own.
    if (auto* filter =
            widget->findChild<KeyFilter*>(QLatin1String(kKeyFilterName), Qt::FindDirectChildrenOnly))
        filter->setBinder(*this);
    else
        widget->installEventFilter(new KeyFilter(*this, widget));
}

// ---- the virtual operations ----

void TCustomEditors::SetNoUserAction(bool) {}

// Once a callback is set its answer counts, even a null one; the main window is used only without
// a callback. enterWindow deals with the null case.
QWidget* TCustomEditors::GetWindowHandle() {
    if (FOnGetWindowHandle) return FOnGetWindowHandle();
    return kit::mainWindow();
}

// A proxy refers either to a control or to a bar item, and an empty one is ignored. The control
// gets focus, click and key handling, while the bar item gets its Change and current-change
// signals instead.
void TCustomEditors::InitCxCurrencyEdit(const TcxCurrencyEditProxy& aProxy, int aTag) {
    if (aProxy.IsEmpty()) return;
    if (aTag != 0) aProxy.SetTag(aTag);
    kit::CurrencyEdit* edit = aProxy.Properties();
    if (kit::CurrencyEdit* control = aProxy.CurrencyEdit) {
        kit::ControlEvents* events = control->events();
        bindControl(control, TEvent::Enter, events, &kit::ControlEvents::entered,
                    &TCustomEditors::CurrencyEditEnter);
        bindControl(control, TEvent::Click, events, &kit::ControlEvents::clicked,
                    &TCustomEditors::CurrencyEditClick);
        bindControl(control, TEvent::Exit, events, &kit::ControlEvents::exited,
                    &TCustomEditors::CurrencyEditExit);
        bindKeys(control);
        QWidget* widget = control->widget();
        // Only gaining the focus is passed on. It sets FIsFocusChanged, which CurrencyEditClick
        // uses up on the next click to select the whole text.
        bind(widget, TEvent::Focus,
             connect(events, &kit::ControlEvents::focusChanged, this, [this, widget](bool in) {
                 if (in) FocusChanged(widget);
             }));
        // The hook is stored in the editor and may still be called after this binder is gone, so
        // it captures a QPointer and does nothing once that is null.
        QPointer<TCustomEditors> self(this);
        edit->setValidateHook([self, widget](QString& display, QString& errorText, bool& error) {
            if (self) self->CurrencyEditValidate(widget, display, errorText, error);
        });
    } else {
        kit::BarEditItem* item = aProxy.BarEditItem;
        bindItem(item, TEvent::Enter, &kit::BarEditItem::entered, &TCustomEditors::CurrencyEditEnter);
        // Change and Exit share one handler, so a bar item's value is brought into range and
        // reported at both moments.
        bindItem(item, TEvent::Change, &kit::BarEditItem::changed, &TCustomEditors::CurrencyEditExit);
        bindItem(item, TEvent::Exit, &kit::BarEditItem::exited, &TCustomEditors::CurrencyEditExit);
        bindItem(item, TEvent::CurChange, &kit::BarEditItem::currentChanged,
                 &TCustomEditors::BarItemCurChange);
        QPointer<TCustomEditors> self(this);
        item->setValidateHook([self, item](QString& display, QString& errorText, bool& error) {
            if (self) self->CurrencyEditValidate(item, display, errorText, error);
        });
    }
}

// Exit and Change both lead to SpinEditChange, so a value may be reported when it changes and
// again when the editor is left. Receivers should cope with a repeated report.
void TCustomEditors::InitCxSpinEdit(const TcxSpinEditProxy& aProxy, int aTag) {
    if (aProxy.IsEmpty()) return;
    if (aTag != 0) aProxy.SetTag(aTag);
    if (kit::SpinEdit* spin = aProxy.SpinEdit) {
        kit::ControlEvents* events = spin->events();
        bindControl(spin, TEvent::Enter, events, &kit::ControlEvents::entered,
                    &TCustomEditors::SpinEditEnter);
        bindControl(spin, TEvent::Exit, events, &kit::ControlEvents::exited, &TCustomEditors::SpinEditChange);
        bindControl(spin, TEvent::Change, events, &kit::ControlEvents::changed,
                    &TCustomEditors::SpinEditChange);
        bindKeys(spin);
    } else {
        kit::BarEditItem* item = aProxy.BarEditItem;
        bindItem(item, TEvent::Enter, &kit::BarEditItem::entered, &TCustomEditors::SpinEditEnter);
        bindItem(item, TEvent::Change, &kit::BarEditItem::changed, &TCustomEditors::SpinEditChange);
        bindItem(item, TEvent::Exit, &kit::BarEditItem::exited, &TCustomEditors::SpinEditChange);
    }
}

void TCustomEditors::InitCxCheckBox(const TcxCheckBoxProxy& aProxy, int aTag) {
    if (aProxy.IsEmpty()) return;
    if (aTag != 0) aProxy.SetTag(aTag);
    if (kit::CheckBox* box = aProxy.CheckBox) {
        bindControl(box, TEvent::Enter, box->events(), &kit::ControlEvents::entered,
                    &TCustomEditors::CheckBoxEnter);
        // The slot is called Click but is fed by the changed signal, so the report follows the
        // value and not the mouse. Anything bound later under Click for this box replaces it.
        bindControl(box, TEvent::Click, box->events(), &kit::ControlEvents::changed,
                    &TCustomEditors::CheckBoxClick);
    } else {
        kit::BarEditItem* item = aProxy.BarEditItem;
        bindItem(item, TEvent::Enter, &kit::BarEditItem::entered, &TCustomEditors::CheckBoxEnter);
        bindItem(item, TEvent::CurChange, &kit::BarEditItem::currentChanged, &TCustomEditors::CheckBoxClick);
    }
}

// Binding also clears the selection, so callers have to choose an entry after this call, not
// before it.
void TCustomEditors::InitCxComboBox(const TcxComboBoxProxy& aProxy, int aTag) {
    if (aProxy.IsEmpty()) return;
    if (aTag != 0) aProxy.SetTag(aTag);
    // Runs silently because a combo that is bound again still has its old connections, which would
    // report the reset as a change.
    SilentSetItemIndex_Combo(aProxy, -1);
    if (kit::ListCombo* combo = aProxy.ComboBox) {
        kit::ControlEvents* events = combo->events();
        bindControl(combo, TEvent::Enter, events, &kit::ControlEvents::entered,
                    &TCustomEditors::ComboBoxEnter);
        bindControl(combo, TEvent::Change, events, &kit::ControlEvents::changed,
                    &TCustomEditors::ComboBoxChange);
        bindControl(combo, TEvent::Exit, events, &kit::ControlEvents::exited, &TCustomEditors::ComboBoxExit);
        bindKeys(combo);
    } else {
        kit::BarEditItem* item = aProxy.BarEditItem;
        bindItem(item, TEvent::Enter, &kit::BarEditItem::entered, &TCustomEditors::ComboBoxEnter);
        bindItem(item, TEvent::Change, &kit::BarEditItem::changed, &TCustomEditors::ComboBoxChange);
        bindItemKeys(item);
    }
}

// As with the plain combo, the selection is reset to -1. The bar item offers callbacks rather than
// signals, so its handlers are not in FBindings; assigning a callback replaces the former one,
// which again leaves one handler per event.
void TCustomEditors::InitCxImageComboBox(TcxImageComboBoxProxy& aProxy, int aTag) {
    if (aProxy.IsEmpty()) return;
    if (aTag != 0) aProxy.SetTag(aTag);
    SilentSetItemIndex_ImageCombo(aProxy, -1);
    if (kit::ImageCombo* combo = aProxy.ImageComboBox) {
        kit::ControlEvents* events = combo->events();
        bindControl(combo, TEvent::Enter, events, &kit::ControlEvents::entered,
                    &TCustomEditors::ImageComboBoxEnter);
        bindControl(combo, TEvent::Change, events, &kit::ControlEvents::changed,
                    &TCustomEditors::ImageComboBoxChange);
        bindKeys(combo);
    } else {
        TBarImageComboItem* item = aProxy.BarEditItem;
        QPointer<TCustomEditors> self(this);
        item->OnEnter = [self](QObject* sender) {
            if (self) self->ImageComboBoxEnter(sender);
        };
        // The key is passed on by reference, so when EditKeyPress clears it the item sees the
        // cleared value, unlike in the signal-based key binding.
        item->OnKeyPress = [self](QObject* sender, QChar& key) {
            if (self) self->EditKeyPress(sender, key);
        };
        item->OnChange = [self](QObject* sender) {
            if (self) self->ImageComboBoxChange(sender);
        };
        // Enter through the kit's Enter switch; the keys reach EditKeyPress through the item's OnKeyPress.
        if (auto* barItem = qobject_cast<kit::BarEditItem*>(item->Object())) {
            bindKeys(barItem->control());
            unbind(barItem->control()->widget(), TEvent::Key);
        }
    }
}

void TCustomEditors::EditEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::EditChange(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::StdCheckBoxEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::StdCheckBoxClick(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::StdRadioButtonClick(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::CurrencyEditEnter(QObject* Sender) {
    DoEditEnter(Sender);
}

// A control runs its validate hook itself, so only a bar item's value is corrected here: value to
// text, text through CurrencyEditValidate, then back to a number. With a maximum of 100 and a
// value of 150, the text becomes that for 100 and 100 is written back. The change is reported
// afterwards, so receivers read the corrected value.
void TCustomEditors::CurrencyEditExit(QObject* Sender) {
    const TcxCurrencyEditProxy proxy = TcxCurrencyEditProxy::Create(Sender);
    if (proxy.BarEditItem) {
        kit::CurrencyEdit* edit = proxy.Properties();
        QString display = edit->displayText(proxy.GetValue());
        QString errorText;
        bool error = false;
        CurrencyEditValidate(Sender, display, errorText, error);
        double value = 0;
        // The value is written only if the corrected text can be parsed; otherwise the item keeps
        // what it had.
        if (!error && edit->parse(display, value)) proxy.SetValue(value);
    }
    ItemChanged(proxy.GetTag());
}

void TCustomEditors::grafikExit(QObject* aSender) {
    if (FOnGrafikEditExit) FOnGrafikEditExit(aSender);
}

// The ordinary exit goes first, so the value has been corrected and reported before the
// FOnGrafikEditExit callback runs.
void TCustomEditors::CurrencyEditExit_Grafik(QObject* Sender) {
    CurrencyEditExit(Sender);
    grafikExit(Sender);
}

// Selects the whole text on the first click after the focus came in, while later clicks are free
// to place the cursor. Focus in sets the flag to true, click one selects and clears it, click two
// returns at once. The flag is shared by the currency and text editors of this binder.
void TCustomEditors::CurrencyEditClick(QObject* Sender) {
    if (!FIsFocusChanged) return;
    if (auto* edit = dynamic_cast<QLineEdit*>(Sender)) edit->selectAll();
    FIsFocusChanged = false;
}

// Repairs the input instead of rejecting it: Error is always false and the text is replaced by the
// nearest allowed value. Text that is not a number counts as 0 before the limits apply, so "abc"
// with a minimum of 5 becomes the text for 5.
void TCustomEditors::CurrencyEditValidate(QObject* Sender, QString& DisplayValue, QString&, bool& Error) {
    Error = false;
    kit::CurrencyEdit* edit = TcxCurrencyEditProxy::Create(Sender).Properties();
    if (!edit) return;
    double value = 0;
    if (!edit->parse(DisplayValue, value)) value = 0;
    if (edit->hasMinimum() && value < edit->minimum()) value = edit->minimum();
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends up at
    // the maximum. As this check comes second, the maximum wins if the two limits contradict each
    // other.
    if (edit->hasMaximum() && !(value <= edit->maximum())) value = edit->maximum();
    DisplayValue = edit->displayText(value);
}

void TCustomEditors::BarItemCurChange(QObject*) {}
void TCustomEditors::TextEditEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::TextEditExit(QObject* Sender) {
    changed(Sender);
}
// Uses the same first-click rule and the same flag as the currency editors, which is why
// InitCxTextEdit also binds the focus event.
void TCustomEditors::TextEditClick(QObject* Sender) {
    CurrencyEditClick(Sender);
}
void TCustomEditors::MemoEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::MemoExit(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::MemoClick(QObject*) {}

// The calendar opens before the enter callback is told, so the callback runs with the drop-down
// already requested. A sender that is not a DateEdit is just reported.
void TCustomEditors::DateEditEnter(QObject* Sender) {
    if (auto* edit = dynamic_cast<kit::DateEdit*>(Sender)) edit->openDropDown();
    DoEditEnter(Sender);
}

void TCustomEditors::DateEditExit(QObject* Sender) {
    changed(Sender);
}

void TCustomEditors::DateEditClick(QObject* Sender) {
    if (auto* edit = dynamic_cast<kit::DateEdit*>(Sender)) edit->selectAll();
}

void TCustomEditors::DateEditChange(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::DateEditCloseUp(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::SpinEditEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::SpinEditChange(QObject* Sender) {
    changed(Sender);
}

// Lets the wheel act only while the pointer is over the spin editor. The screen position is mapped
// to the editor's own coordinates first: in an editor 80 wide and 20 high, (5, 5) is allowed and
// (90, 5) is not. A sender of another type gives false.
void TCustomEditors::SpinEditMouseWheel(QObject* Sender, QPoint MousePos, bool& Allowed) {
    auto* spin = dynamic_cast<kit::SpinEdit*>(Sender);
    Allowed = spin && spin->rect().contains(spin->mapFromGlobal(MousePos));
}

void TCustomEditors::ComboBoxEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::ComboBoxChange(QObject* Sender) {
    changed(Sender);
}

// Choosing an entry is reported first and then treated like leaving the editor, so the exit
// callback can run on a change as well as on the exit itself.
void TCustomEditors::ComboBoxChange_Grafik(QObject* Sender) {
    ComboBoxChange(Sender);
    grafikExit(Sender);
}

void TCustomEditors::ComboBoxExit(QObject* Sender) {
    changed(Sender);
}

void TCustomEditors::ComboBoxExit_Grafik(QObject* Sender) {
    ComboBoxExit(Sender);
    grafikExit(Sender);
}

// The wheel is allowed only over the open list. Over a closed combo the answer is false, so
// scrolling past it is not meant to change the selection.
void TCustomEditors::ComboBoxMouseWheel(QObject* Sender, QPoint MousePos, bool& Allowed) {
    Allowed = popupContains(dynamic_cast<kit::ListCombo*>(Sender), MousePos);
}

void TCustomEditors::ImageComboBoxEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::ImageComboBoxChange(QObject* Sender) {
    changed(Sender);
}

void TCustomEditors::ImageComboBoxMouseWheel(QObject* Sender, QPoint MousePos, bool& Allowed) {
    ComboBoxMouseWheel(Sender, MousePos, Allowed);
}

void TCustomEditors::CheckBoxEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::CheckBoxClick(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::RadioButtonClick(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::RadioGroupEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::RadioGroupChange(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::ItemEnter(QObject* Sender) {
    DoEditEnter(Sender);
}
void TCustomEditors::ItemChange(QObject* Sender) {
    changed(Sender);
}
void TCustomEditors::ItemTagChange(QObject* Sender) {
    changed(Sender);
}

// Clears Enter and leaves other characters alone. A caller that passes its key by reference can
// read the null character as "handled".
void TCustomEditors::EditKeyPress(QObject*, QChar& Key) {
    if (Key == QChar(13)) Key = QChar();
}

// Enter and Esc are treated alike: the editor is hidden and the key cleared, which makes KeyFilter
// swallow the event. In Qt, hiding a widget that has the focus also takes the focus away from it.
void TCustomEditors::GrafikKeyPress(QObject* Sender, QChar& Key) {
    if (Key != QChar(13) && Key != QChar(27)) return;
    if (Sender && Sender->isWidgetType()) static_cast<QWidget*>(Sender)->hide();
    Key = QChar();
}

// The ordinary binding has to run first, since the calls after it replace or remove what it set
// up. Exit gets the variant with the extra callback, and the Enter and Esc keys go to
// GrafikKeyPress.
void TCustomEditors::InitCxCurrencyEdit_Grafik(kit::CurrencyEdit* aCurrencyEdit, int aTag) {
    if (!aCurrencyEdit) return;
    InitCxCurrencyEdit(TcxCurrencyEditProxy::Create(aCurrencyEdit), aTag);
    kit::ControlEvents* events = aCurrencyEdit->events();
    bindControl(aCurrencyEdit, TEvent::Enter, events, &kit::ControlEvents::entered,
                &TCustomEditors::CurrencyEditEnter);
    // Without the click handler, the first click after gaining the focus no longer selects the
    // whole text.
    unbind(aCurrencyEdit->widget(), TEvent::Click);
    bindControl(aCurrencyEdit, TEvent::Exit, events, &kit::ControlEvents::exited,
                &TCustomEditors::CurrencyEditExit_Grafik);
    bindGrafikKeys(aCurrencyEdit);
}

void TCustomEditors::InitCxTextEdit(kit::TextEdit* aTextEdit, int aTag) {
    if (!aTextEdit) return;
    setTagOf(aTextEdit, aTag);
    kit::ControlEvents* events = aTextEdit->events();
    bindControl(aTextEdit, TEvent::Enter, events, &kit::ControlEvents::entered,
                &TCustomEditors::TextEditEnter);
    bindControl(aTextEdit, TEvent::Click, events, &kit::ControlEvents::clicked,
                &TCustomEditors::TextEditClick);
    bindControl(aTextEdit, TEvent::Exit, events, &kit::ControlEvents::exited, &TCustomEditors::TextEditExit);
    bindKeys(aTextEdit);
    QWidget* widget = aTextEdit;
    bind(widget, TEvent::Focus,
         connect(events, &kit::ControlEvents::focusChanged, this, [this, widget](bool in) {
             if (in) FocusChanged(widget);
         }));
}

// An item of another kind is left completely untouched, its tag included. Change and Exit both use
// TextEditExit, so an edit may be reported at either moment.
void TCustomEditors::InitCxTextEdit(kit::BarEditItem* aBarEditItem, int aTag) {
    if (!aBarEditItem || aBarEditItem->kind() != kit::BarEditItem::Kind::Text) return;
    if (aTag != 0) aBarEditItem->setTag(aTag);
    bindItem(aBarEditItem, TEvent::Enter, &kit::BarEditItem::entered, &TCustomEditors::TextEditEnter);
    bindItem(aBarEditItem, TEvent::Change, &kit::BarEditItem::changed, &TCustomEditors::TextEditExit);
    bindItem(aBarEditItem, TEvent::Exit, &kit::BarEditItem::exited, &TCustomEditors::TextEditExit);
    bindItem(aBarEditItem, TEvent::CurChange, &kit::BarEditItem::currentChanged,
             &TCustomEditors::BarItemCurChange);
}

// No bindKeys here, unlike for the single-line editors, so Enter is not set up to move the focus
// out of a memo.
void TCustomEditors::InitCxMemo(kit::MemoEdit* aMemo, int aTag) {
    if (!aMemo) return;
    setTagOf(aMemo, aTag);
    kit::ControlEvents* events = aMemo->events();
    bindControl(aMemo, TEvent::Enter, events, &kit::ControlEvents::entered, &TCustomEditors::MemoEnter);
    bindControl(aMemo, TEvent::Click, events, &kit::ControlEvents::clicked, &TCustomEditors::MemoClick);
    bindControl(aMemo, TEvent::Exit, events, &kit::ControlEvents::exited, &TCustomEditors::MemoExit);
}

// Change, closing the calendar and leaving the editor each have their own slot and each end in
// changed, so one chosen date can be reported more than once.
void TCustomEditors::InitCxDateEdit(kit::DateEdit* aDateEdit, int aTag) {
    if (!aDateEdit) return;
    setTagOf(aDateEdit, aTag);
    kit::ControlEvents* events = aDateEdit->events();
    bindControl(aDateEdit, TEvent::CloseUp, aDateEdit, &kit::DateEdit::closedUp,
                &TCustomEditors::DateEditCloseUp);
    bindControl(aDateEdit, TEvent::Change, events, &kit::ControlEvents::changed,
                &TCustomEditors::DateEditChange);
    bindControl(aDateEdit, TEvent::Enter, events, &kit::ControlEvents::entered,
                &TCustomEditors::DateEditEnter);
    bindControl(aDateEdit, TEvent::Click, events, &kit::ControlEvents::clicked,
                &TCustomEditors::DateEditClick);
    bindControl(aDateEdit, TEvent::Exit, events, &kit::ControlEvents::exited, &TCustomEditors::DateEditExit);
    bindKeys(aDateEdit);
}

void TCustomEditors::InitCheckBox(kit::CheckBox* aCheckBox, int aTag) {
    if (!aCheckBox) return;
    setTagOf(aCheckBox, aTag);
    kit::ControlEvents* events = aCheckBox->events();
    bindControl(aCheckBox, TEvent::Enter, events, &kit::ControlEvents::entered,
                &TCustomEditors::StdCheckBoxEnter);
    bindControl(aCheckBox, TEvent::Click, events, &kit::ControlEvents::changed,
                &TCustomEditors::StdCheckBoxClick);
}

// Keeps the key handling of the ordinary combo and replaces only Change and Exit. The test on the
// returned proxy also guards the use of aComboBox below it when that pointer is null.
void TCustomEditors::InitCxComboBox_Grafik(kit::ListCombo* aComboBox, int aTag) {
    const TcxComboBoxProxy proxy = InitCxComboBox(aComboBox, aTag);
    if (!proxy.ComboBox) return;
    kit::ControlEvents* events = aComboBox->events();
    bindControl(aComboBox, TEvent::Change, events, &kit::ControlEvents::changed,
                &TCustomEditors::ComboBoxChange_Grafik);
    bindControl(aComboBox, TEvent::Exit, events, &kit::ControlEvents::exited,
                &TCustomEditors::ComboBoxExit_Grafik);
}

void TCustomEditors::InitRadioButton(TRadioButton* aRadioButton, int aTag) {
    if (!aRadioButton) return;
    setTagOf(aRadioButton, aTag);
    bindControl(aRadioButton, TEvent::Click, aRadioButton->events(), &kit::ControlEvents::changed,
                &TCustomEditors::StdRadioButtonClick);
}

// Uses the same Click slot as InitRadioButton and differs only in the handler, so if both are
// called for one button the later call wins.
void TCustomEditors::InitCxRadioButton(TRadioButton* aRadioButton, int aTag) {
    if (!aRadioButton) return;
    setTagOf(aRadioButton, aTag);
    bindControl(aRadioButton, TEvent::Click, aRadioButton->events(), &kit::ControlEvents::changed,
                &TCustomEditors::RadioButtonClick);
}

void TCustomEditors::InitCxRadioGroup(kit::BarEditItem* aBarEditItem, int aTag) {
    if (!aBarEditItem || aBarEditItem->kind() != kit::BarEditItem::Kind::RadioGroup) return;
    // The tag is put on the item and on its inner control, so TagOf gives the same number
    // whichever of the two is the sender.
    if (aTag != 0) {
        aBarEditItem->setTag(aTag);
        aBarEditItem->control()->setTag(aTag);
    }
    bindItem(aBarEditItem, TEvent::Enter, &kit::BarEditItem::entered, &TCustomEditors::RadioGroupEnter);
    bindItem(aBarEditItem, TEvent::Change, &kit::BarEditItem::changed, &TCustomEditors::RadioGroupChange);
}

void TCustomEditors::InitCxRadioGroup(kit::RadioGroup* aRadioGroup, int aTag) {
    if (!aRadioGroup) return;
    setTagOf(aRadioGroup, aTag);
    kit::ControlEvents* events = aRadioGroup->events();
    bindControl(aRadioGroup, TEvent::Enter, events, &kit::ControlEvents::entered,
                &TCustomEditors::RadioGroupEnter);
    bindControl(aRadioGroup, TEvent::Change, events, &kit::ControlEvents::changed,
                &TCustomEditors::RadioGroupChange);
}

// ---- binding overloads ----

TcxCurrencyEditProxy TCustomEditors::InitCxCurrencyEdit(kit::CurrencyEdit* aCurrencyEdit, int aTag) {
    const TcxCurrencyEditProxy proxy = TcxCurrencyEditProxy::Create(aCurrencyEdit);
    InitCxCurrencyEdit(proxy, aTag);
    return proxy;
}

TcxCurrencyEditProxy TCustomEditors::InitCxCurrencyEdit(kit::BarEditItem* aBarEditItem, int aTag) {
    const TcxCurrencyEditProxy proxy = TcxCurrencyEditProxy::Create(aBarEditItem);
    InitCxCurrencyEdit(proxy, aTag);
    return proxy;
}

TcxSpinEditProxy TCustomEditors::InitCxSpinEdit(kit::SpinEdit* aSpinEdit, int aTag) {
    const TcxSpinEditProxy proxy = TcxSpinEditProxy::Create(aSpinEdit);
    InitCxSpinEdit(proxy, aTag);
    return proxy;
}

TcxSpinEditProxy TCustomEditors::InitCxSpinEdit(kit::BarEditItem* aBarEditItem, int aTag) {
    const TcxSpinEditProxy proxy = TcxSpinEditProxy::Create(aBarEditItem);
    InitCxSpinEdit(proxy, aTag);
    return proxy;
}

void TCustomEditors::InitCxCheckBox(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(TcxCheckBoxProxy::Create(aCheckBox), aTag);
}

void TCustomEditors::InitCxCheckBox(kit::BarEditItem* aBarEditItem, int aTag) {
    InitCxCheckBox(TcxCheckBoxProxy::Create(aBarEditItem), aTag);
}

TcxComboBoxProxy TCustomEditors::InitCxComboBox(kit::ListCombo* aComboBox, int aTag) {
    const TcxComboBoxProxy proxy = TcxComboBoxProxy::Create(aComboBox);
    InitCxComboBox(proxy, aTag);
    return proxy;
}

TcxComboBoxProxy TCustomEditors::InitCxComboBox(kit::BarEditItem* aBarEditItem, int aTag) {
    const TcxComboBoxProxy proxy = TcxComboBoxProxy::Create(aBarEditItem);
    InitCxComboBox(proxy, aTag);
    return proxy;
}

TcxImageComboBoxProxy TCustomEditors::InitCxImageComboBox(kit::ImageCombo* aImageComboBox, int aTag) {
    TcxImageComboBoxProxy proxy = TcxImageComboBoxProxy::Create(aImageComboBox);
    InitCxImageComboBox(proxy, aTag);
    return proxy;
}

TcxImageComboBoxProxy TCustomEditors::InitCxImageComboBox(kit::BarEditItem* aBarEditItem, int aTag) {
    TcxImageComboBoxProxy proxy = TcxImageComboBoxProxy::Create(aBarEditItem);
    InitCxImageComboBox(proxy, aTag);
    return proxy;
}

// ---- other operations ----

void TCustomEditors::DoEditEnter(QObject* aComponent) {
    if (FOnEditEnter) FOnEditEnter(aComponent);
}

void TCustomEditors::FocusChanged(QObject*) {
    FIsFocusChanged = true;
}

// The silent reset to -1 makes the second step a real change even if the index was already
// selected: going from 2 to 2 runs as 2, -1, 2. The handlers run inside the scope, so an override
// of SetNoUserAction can tell them that no user was involved.
void TCustomEditors::SetItemIndex_NoUserAction(const TcxComboBoxProxy& aProxy, int aIndex) {
    NoUserAction scope(*this);
    SilentSetItemIndex_Combo(aProxy, -1);
    aProxy.SetItemIndex(aIndex);
}

void TCustomEditors::SetItemIndex_NoUserAction(const TcxImageComboBoxProxy& aProxy, int aIndex) {
    NoUserAction scope(*this);
    SilentSetItemIndex_ImageCombo(aProxy, -1);
    if (kit::ImageCombo* combo = aProxy.ImageComboBox) {
        combo->setItemIndexNotifying(aIndex);
    } else if (TBarImageComboItem* item = aProxy.BarEditItem) {
        aProxy.SetItemIndex(aIndex);
        // On the bar item path the change callback is called by hand after the index is set, with
        // the item's object as sender, matching what the control path does through its notifying
        // setter.
        if (item->OnChange) item->OnChange(item->Object());
    }
}

// Looks at the actual type, because an image combo may arrive through a ListCombo pointer and
// needs the overload that notifies in its own way.
void TCustomEditors::SetItemIndex_NoUserAction(kit::ListCombo* aComboBox, int aIndex) {
    if (auto* image = dynamic_cast<kit::ImageCombo*>(aComboBox))
        SetItemIndex_NoUserAction(TcxImageComboBoxProxy(image), aIndex);
    else
        SetItemIndex_NoUserAction(TcxComboBoxProxy::Create(aComboBox), aIndex);
}

void TCustomEditors::SetItemIndex_NoUserAction(kit::ImageCombo* aImageComboBox, int aIndex) {
    SetItemIndex_NoUserAction(TcxImageComboBoxProxy(aImageComboBox), aIndex);
}

// Goes through a click on the item. SilentSetSelectedGroupItem_Gallery is the counterpart that
// sets the selection with the click handler removed.
void TCustomEditors::SetSelectedGroupItem_NoUserAction(kit::GalleryBarItem* aGallery,
                                                       kit::GalleryItem* aItem) {
    NoUserAction scope(*this);
    if (aGallery) aGallery->clickItem(aItem);
}

// ---- class operations ----

void TCustomEditors::SilentCheck_Box(kit::CheckBox* aCheckBox, bool aValue) {
    TCustomEditoren::SilentCheck_Box(aCheckBox, aValue);
}

void TCustomEditors::SilentCheck_Box(kit::BarEditItem* aBarEditItem, bool aValue) {
    SilentCheck_Box(TcxCheckBoxProxy::Create(aBarEditItem), aValue);
}

// The control has priority, and the bar item is used only when there is none. An empty proxy
// changes nothing.
void TCustomEditors::SilentCheck_Box(const TcxCheckBoxProxy& aProxy, bool aValue) {
    if (aProxy.CheckBox)
        SilentCheck_Box(aProxy.CheckBox, aValue);
    else if (aProxy.BarEditItem)
        aProxy.BarEditItem->setEditValueSilently(aValue);
}

void TCustomEditors::SilentCheck_Radio(TRadioButton* aRadioButton, bool aValue) {
    TCustomEditoren::SilentCheck_Radio(aRadioButton, aValue);
}

void TCustomEditors::SilentSetItemIndex_Combo(kit::ListCombo* aComboBox, int aIndex, bool aForceSelection) {
    SilentSetItemIndex_Combo(TcxComboBoxProxy::Create(aComboBox), aIndex, aForceSelection);
}

// The proxy is taken by value because ComboUpdate needs a non-const one, while callers often hold
// a const proxy.
void TCustomEditors::SilentSetItemIndex_Combo(TcxComboBoxProxy aProxy, int aIndex, bool) {
    kit::ListCombo* combo = aProxy.GetProperties();
    if (!combo) return;
    // The change handlers detached: the combo's events (and the bar item's) signal nothing meanwhile.
    QSignalBlocker events(combo->events());
    QSignalBlocker item(aProxy.BarEditItem);
    // Declared after the blockers, so it is destroyed before them and the end of the update still
    // happens with signals blocked. QSignalBlocker accepts a null object, which covers a proxy
    // without a bar item.
    ComboUpdate update(aProxy);
    // Pulls the index into the valid range, where -1 means no selection. With 3 entries, 7 becomes
    // 2 and -5 becomes -1; with an empty list both limits are -1, so the result is -1.
    aProxy.SetItemIndex(std::clamp(aIndex, -1, aProxy.Count() - 1));
}

void TCustomEditors::SilentSetItemIndex_ImageCombo(kit::ImageCombo* aImageComboBox, int aIndex,
                                                   bool aForceSelection) {
    SilentSetItemIndex_ImageCombo(TcxImageComboBoxProxy(aImageComboBox), aIndex, aForceSelection);
}

void TCustomEditors::SilentSetItemIndex_ImageCombo(const TcxImageComboBoxProxy& aProxy, int aIndex,
                                                   bool aForceSelection) {
    TCustomEditoren::SilentSetItemIndex_ImageCombo(aProxy, aIndex, aForceSelection);
}

void TCustomEditors::SilentSetDate(kit::DateEdit* aDateEdit, const QDate& aDate) {
    if (aDateEdit) aDateEdit->setDateSilently(aDate);
}

void TCustomEditors::SilentSetSelectedGroupItem_Gallery(kit::GalleryBarItem* aGallery,
                                                        kit::GalleryItem* aItem) {
    if (!aGallery) return;
    // setClickHandler returns the handler it replaces. The struct keeps that one and puts it back
    // when the method ends, also on a throw, so the selection changes while no click handler is
    // set.
    struct Restore {
        kit::GalleryBarItem* gallery;
        kit::GalleryBarItem::ClickHandler handler;
        ~Restore() { gallery->setClickHandler(std::move(handler)); }
    } restore{aGallery, aGallery->setClickHandler({})};
    aGallery->setSelectedItem(aItem);
}

// Valid here means that the editor exists and holds a date; no range is checked.
bool TCustomEditors::IsValidDate(const kit::DateEdit* aDateEdit) {
    return aDateEdit && !aDateEdit->isNull();
}

} // namespace input
