/*
 * Routes the events of input controls to virtual handlers and keeps the connections in FBindings,
 * a table by widget and event, so that binding a control again swaps a connection instead of
 * adding a second one. An Init function stores the tag and binds; a fired signal then comes back
 * through a lambda to the handler, where a page's override can act on it and the base version at
 * most records the tag in dmZRB. One floating numeric edit belongs to the binder and is moved to
 * the mouse cursor on demand. The static helpers set formats and limits, read numbers out of free
 * text and change selections without running the handlers.
 */
#include "input/CustomEditoren.h"

#include "foundation/CustomUnitsRecords.h"
#include "input/InputServices.h"
#include "model/ZRBDataModule.h"
#include "platform/DelphiFormat.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Editors.h"
#include "ui/kit/LineEdits.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCursor>
#include <QFontMetrics>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace input {

namespace {

constexpr int kGrafikEditWidth = 75;
// WheelFilter declares no meta object of its own, so findChild recognises it by this name alone.
// Another direct child of a combo with the same name would be taken for the filter.
const char* const kWheelFilterName = "fastrionBinderWheel";

// Hands an image combo's wheel turns to the binder's wheel handler.
class WheelFilter : public QObject {
public:
    // The combo is the parent and deletes the filter, which may therefore outlive the binder it
    // reports to.
    WheelFilter(TCustomEditoren& aBinder, QObject* aCombo) : QObject(aCombo), FBinder(&aBinder) {
        setObjectName(QLatin1String(kWheelFilterName));
    }
    void setBinder(TCustomEditoren& aBinder) { FBinder = &aBinder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // FBinder turns null when the binder is destroyed; the combo then gets its wheel turns as
        // if there were no filter.
        if (event->type() != QEvent::Wheel || !FBinder) return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        bool handled = false;
        FBinder->OnCxImageComboBoxMouseWheel(watched, wheel->modifiers(), wheel->globalPosition().toPoint(),
                                             handled);
        // Two signals go to Qt from here. Returning true keeps the turn from the combo, so its
        // selection stays, while the ignored event is still offered to the parent widget. With an
        // accepted event the page would not scroll.
        if (!handled) return false;
        wheel->ignore(); // the page behind scrolls
        return true;
    }

private:
    QPointer<TCustomEditoren> FBinder;
};

// Compares with the ASCII digits, because QChar::isDigit would also accept the digits of other
// scripts.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// aFrom may equal the length of the text, as it does when the caller looks behind the last
// character; the run is then 0.
int digitRun(const QString& aText, int aFrom) {
    int end = aFrom;
    while (end < aText.size() && isDigit(aText[end]))
        ++end;
    return end - aFrom;
}

bool isGroupSeparator(QChar c) {
    return c == u'.' || c == u',' || c == u' ' || c == QChar(0x00A0);
}

// The number of free text as plain digits with an optional "." fraction; empty without a digit.
QString numberOfText(const QString& aText, bool aWithFraction) {
    // Whatever stands before the first digit is skipped, a minus sign included, so the result has
    // no sign.
    int i = 0;
    while (i < aText.size() && !isDigit(aText[i]))
        ++i;
    if (i == aText.size()) return QString();
    const QChar decimal = platform::FormatSettings::current().DecimalSeparator;
    QString number;
    int run = digitRun(aText, i);
    number += aText.mid(i, run);
    i += run;
    // With "," as decimal separator, "1.234,5 mm" starts as "1"; the point is followed by three
    // digits and gives "1234"; the comma then adds ".5" and ends the loop with "1234.5".
    while (i < aText.size()) {
        const QChar c = aText[i];
        run = digitRun(aText, i + 1);
        // Tested before the thousands rule, since the same character can fit both. "1.234" gives
        // 1.234 when the decimal separator is a point and 1234 when it is a comma; without a
        // fraction it gives 1234 in both cases.
        if (aWithFraction && c == decimal && run > 0) {
            number += u'.' + aText.mid(i + 1, run);
            break;
        }
        // A group needs exactly three digits, so "1 25" ends after the 1 and "1 250" gives 1250.
        if (!isGroupSeparator(c) || run != 3) break;
        number += aText.mid(i + 1, 3);
        // Steps over the separator and its three digits, to the next possible separator.
        i += 4;
    }
    return number;
}

// The suffix and the limits, in this order; equal limits switch the maximum off.
void setLimits(kit::NumericEdit* aEdit, double aMinimum, double aMaximum, const QString& aSuffix,
               bool aHasMinimum, bool aHasMaximum) {
    aEdit->setSuffix(aSuffix);
    aEdit->setHasMinimum(aHasMinimum);
    aEdit->setMinimum(aMinimum);
    aEdit->setHasMaximum(aHasMaximum);
    aEdit->setMaximum(aMaximum);
    // Has to follow setHasMaximum above, whose flag it overrides. The minimum keeps the state
    // given by aHasMinimum.
    if (aMinimum == aMaximum) aEdit->setHasMaximum(false);
}

// The minimum is tested first and so wins over a smaller maximum.
template <class Value> Value clampTo(Value aValue, Value aMinimum, Value aMaximum) {
    if (aValue < aMinimum) return aMinimum;
    if (aValue > aMaximum) return aMaximum;
    return aValue;
}

// Gives null for senders that are not widgets, so that callers need no check of their own before
// the cast.
QWidget* widgetOf(QObject* aObject) {
    return aObject && aObject->isWidgetType() ? static_cast<QWidget*>(aObject) : nullptr;
}

// Restores a bar item's change event when the scope ends, also on a throw.
class DetachedChange {
public:
    // Moving the handler out leaves the item with an empty one for the length of the scope. A null
    // item is allowed and makes both ends do nothing.
    explicit DetachedChange(TBarImageComboItem* aItem) : FItem(aItem) {
        if (FItem) FSaved = std::exchange(FItem->OnChange, nullptr);
    }
    ~DetachedChange() {
        if (FItem) FItem->OnChange = std::move(FSaved);
    }
    DetachedChange(const DetachedChange&) = delete;
    DetachedChange& operator=(const DetachedChange&) = delete;

private:
    TBarImageComboItem* FItem;
    std::function<void(QObject*)> FSaved;
};

} // namespace

// The floating edit starts hidden and without a parent, which InitGrafikEdit supplies later. The
// timer gets its interval here but is not started.
TCustomEditoren::TCustomEditoren() : FGrafikEdit(new kit::NumericEdit), FTimer(std::make_unique<QTimer>()) {
    FGrafikEdit->setObjectName(QStringLiteral("GrafikEdit"));
    FGrafikEdit->setFixedWidth(kGrafikEditWidth);
    FGrafikEdit->hide();
    FTimer->setInterval(1000); // the pages' highlight timers run for a second
}

TCustomEditoren::~TCustomEditoren() {
    FTimer.reset();
    // Unbinds the exit before the edit goes, so that a focus change caused by hiding it cannot
    // reach GrafikEditExit during destruction.
    HideGrafikEditNoOnExit();
    // The edit may already have been deleted together with the parent that InitGrafikEdit gave it;
    // the QPointer is then null and the delete does nothing. If it still lives and was bound, its
    // destroyed signal runs forget, which changes FBindings, so this has to come before the loop
    // over the table.
    delete FGrafikEdit.data();
    // The connections to destroyed made in bind are not in the table; the QObject destructor drops
    // them with their receiver.
    for (auto& [control, events] : FBindings)
        for (auto& [event, connection] : events)
            QObject::disconnect(connection);
}

kit::NumericEdit* TCustomEditoren::GrafikEdit() const {
    return FGrafikEdit.data();
}

// ---- handlers ----

void TCustomEditoren::RecordItem(QObject* aSender) {
    // A sender without a kit::Control records nothing, and neither does a call made while dmZRB is
    // null.
    kit::Control* control = kit::Control::of(widgetOf(aSender));
    if (control && dmZRB) dmZRB->SetLastChangedItem(control->tag());
}

// Unlike ComboBoxChange, this handler and ValidateEditEnter do not even record the tag, so an
// override that needs it recorded has to call RecordItem itself.
void TCustomEditoren::ImageComboBoxChange(QObject*) {}
void TCustomEditoren::ValidateEditEnter(QObject*) {}
void TCustomEditoren::ValidateEditExit(QObject* Sender) {
    RecordItem(Sender);
}
void TCustomEditoren::SpinEditExit(QObject* Sender) {
    RecordItem(Sender);
}

void TCustomEditoren::GrafikEditExit(QObject* Sender) {
    // The call is virtual, so a page's override takes over the value while the edit is still
    // shown.
    ValidateEditExit(Sender);
    if (auto* edit = dynamic_cast<kit::NumericEdit*>(Sender)) edit->hide();
}

void TCustomEditoren::ComboBoxChange(QObject* Sender) {
    RecordItem(Sender);
}
void TCustomEditoren::ComboBoxExit(QObject* Sender) {
    RecordItem(Sender);
}
void TCustomEditoren::CheckBoxClick(QObject* Sender) {
    RecordItem(Sender);
}
void TCustomEditoren::RadioButtonClick(QObject* Sender) {
    RecordItem(Sender);
}

void TCustomEditoren::EditEnter(QObject* Sender) {
    if (FOnEditEnter) FOnEditEnter(Sender);
}

void TCustomEditoren::EditKeyPress(QObject*, QChar& Key) {
    // The cleared key is a message to the caller, which decides whether to look at it; bindKeys
    // does not.
    if (Key == QChar(13)) Key = QChar(0);
}

void TCustomEditoren::ValidateEditClick(QObject* Sender) {
    if (auto* edit = dynamic_cast<kit::NumericEdit*>(Sender)) {
        if (edit->isReadOnly())
            edit->deselect();
        else
            edit->selectAll();
    }
}

void TCustomEditoren::SpinEditClick(QObject* Sender) {
    if (auto* spin = dynamic_cast<kit::SpinEdit*>(Sender)) {
        if (spin->isReadOnly())
            spin->findChild<QLineEdit*>()->deselect();
        else
            spin->selectAll();
    }
}

// The lambda passes the control's widget rather than aSource, because the handlers cast their
// sender to a control type and aSource may be the separate events object. Calling through the
// member pointer still dispatches virtually, so overrides in page binders are reached.
template <class Source, class Signal>
void TCustomEditoren::bindTo(kit::Control* aControl, TEvent aEvent, Source* aSource, Signal aSignal,
                             void (TCustomEditoren::*aHandler)(QObject*)) {
    QWidget* widget = aControl->widget();
    bind(aControl, aEvent,
         connect(aSource, aSignal, this, [this, widget, aHandler] { (this->*aHandler)(widget); }));
}

bool TCustomEditoren::InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) {
    if (!aValidateEdit) return false;
    setTag(aValidateEdit, aTag);
    bindTo(aValidateEdit, TEvent::Exit, aValidateEdit->events(), &kit::ControlEvents::exited,
           &TCustomEditoren::ValidateEditExit);
    // A repeated call keeps the existing enter connection, while the exit above is connected anew.
    // InitGrafikEdit depends on that order when it puts its own exit handler in place afterwards.
    if (!isBound(aValidateEdit, TEvent::Enter))
        bindTo(aValidateEdit, TEvent::Enter, aValidateEdit->events(), &kit::ControlEvents::entered,
               &TCustomEditoren::ValidateEditEnter);
    bindKeys(aValidateEdit);
    return true;
}

void TCustomEditoren::InitSpinEdit(kit::SpinEdit* aSpinEdit, int aTag) {
    if (!aSpinEdit) return;
    setTag(aSpinEdit, aTag);
    bindTo(aSpinEdit, TEvent::Click, aSpinEdit->events(), &kit::ControlEvents::clicked,
           &TCustomEditoren::SpinEditClick);
    bindTo(aSpinEdit, TEvent::Exit, aSpinEdit->events(), &kit::ControlEvents::exited,
           &TCustomEditoren::SpinEditExit);
    // The up and down buttons count as leaving the edit.
    bindTo(aSpinEdit, TEvent::Up, aSpinEdit, &kit::SpinEdit::upClicked, &TCustomEditoren::SpinEditExit);
    // Up and Down are keys of their own in the table. If they shared Exit, binding one would
    // disconnect the other.
    bindTo(aSpinEdit, TEvent::Down, aSpinEdit, &kit::SpinEdit::downClicked, &TCustomEditoren::SpinEditExit);
    bindKeys(aSpinEdit);
}

void TCustomEditoren::OnCxImageComboBoxMouseWheel(QObject* Sender, Qt::KeyboardModifiers, QPoint MousePos,
                                                  bool& Handled) {
    auto* combo = dynamic_cast<kit::ImageCombo*>(Sender);
    // The list view sits inside a popup window of its own. The geometry of that top-level window
    // is in screen coordinates, as MousePos is, so the two can be compared directly.
    const QWidget* popup = combo && combo->isDroppedDown() ? combo->view()->window() : nullptr;
    Handled = !(popup && popup->geometry().contains(MousePos));
}

// ---- binding ----

void TCustomEditoren::InitCxCheckBox(kit::CheckBox* aCheckBox, int aTag) {
    if (!aCheckBox) return;
    setTag(aCheckBox, aTag);
    bindTo(aCheckBox, TEvent::Click, aCheckBox->events(), &kit::ControlEvents::clicked,
           &TCustomEditoren::CheckBoxClick);
}

void TCustomEditoren::InitCxRadioButton(kit::RadioButton* aRadioButton, int aTag) {
    if (!aRadioButton) return;
    setTag(aRadioButton, aTag);
    bindTo(aRadioButton, TEvent::Click, aRadioButton->events(), &kit::ControlEvents::clicked,
           &TCustomEditoren::RadioButtonClick);
}

void TCustomEditoren::InitJvComboBox(kit::ListCombo* aComboBox, int aTag) {
    if (!aComboBox) return;
    setTag(aComboBox, aTag);
    // Silent because on a repeated call the change handler of the earlier binding is still
    // connected.
    aComboBox->setItemIndexSilently(0);
    bindTo(aComboBox, TEvent::Change, aComboBox->events(), &kit::ControlEvents::changed,
           &TCustomEditoren::ComboBoxChange);
    bindTo(aComboBox, TEvent::Exit, aComboBox->events(), &kit::ControlEvents::exited,
           &TCustomEditoren::ComboBoxExit);
    bindKeys(aComboBox);
}

void TCustomEditoren::InitCxImageComboBox(TcxImageComboBoxProxy& aProxy, int aTag) {
    if (aTag != 0) aProxy.SetTag(aTag);
    SilentSetItemIndex_ImageCombo(aProxy, -1);
    if (kit::ImageCombo* combo = aProxy.ImageComboBox) {
        bindTo(combo, TEvent::Enter, combo->events(), &kit::ControlEvents::entered,
               &TCustomEditoren::EditEnter);
        bindTo(combo, TEvent::Change, combo->events(), &kit::ControlEvents::changed,
               &TCustomEditoren::ImageComboBoxChange);
        bindKeys(combo);
        // One filter serves a combo for its whole life. When another binder takes the combo over,
        // the filter is pointed at it; a second filter would let the former binder decide on the
        // same turn.
        if (auto* filter =
                combo->findChild<WheelFilter*>(QLatin1String(kWheelFilterName), Qt::FindDirectChildrenOnly))
            filter->setBinder(*this);
        else
            combo->installEventFilter(new WheelFilter(*this, combo));
    } else if (TBarImageComboItem* item = aProxy.BarEditItem) {
        // These handlers are function members of the item, not connections, so neither FBindings
        // nor the destructor clears them. The guarded pointer makes them do nothing once the
        // binder is gone.
        QPointer<TCustomEditoren> self(this);
        item->OnEnter = [self](QObject* sender) {
            if (self) self->EditEnter(sender);
        };
        item->OnKeyPress = [self](QObject* sender, QChar& key) {
            if (self) self->EditKeyPress(sender, key);
        };
        item->OnChange = [self](QObject* sender) {
            if (self) self->ImageComboBoxChange(sender);
        };
    }
}

TcxImageComboBoxProxy TCustomEditoren::InitCxImageComboBox(kit::ImageCombo* aImageComboBox, int aTag) {
    TcxImageComboBoxProxy proxy(aImageComboBox);
    InitCxImageComboBox(proxy, aTag);
    return proxy;
}

bool TCustomEditoren::InitGrafikEdit(int aSortOrder, QWidget* aParent) {
    kit::NumericEdit* edit = FGrafikEdit.data();
    if (!edit) return false;
    // A virtual call: the page's override sets format, limits and value for the sort order, and
    // its refusal stops the edit before it is moved or shown.
    if (!InitValidateEdit(edit, aSortOrder)) {
        edit->hide();
        return false;
    }
    // Qt hides a widget when its parent changes, so show has to come after this.
    edit->setParent(aParent);
    if (aParent) {
        // The position must be relative to the parent. With the fixed width of 75, half is 37 in
        // integer division, so a cursor at x = 200 puts the left edge at 163.
        const QPoint cursor = aParent->mapFromGlobal(QCursor::pos());
        edit->move(cursor.x() - edit->width() / 2, cursor.y() - edit->height() / 2);
    }
    // Replaces the ValidateEditExit connection that InitValidateEdit has just made. Bound earlier,
    // it would be replaced itself, and the edit would stay visible after losing the focus.
    bindTo(edit, TEvent::Exit, edit->events(), &kit::ControlEvents::exited, &TCustomEditoren::GrafikEditExit);
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return true;
}

void TCustomEditoren::HideGrafikEditNoOnExit() {
    if (!FGrafikEdit) return;
    // With the exit unbound, the edit disappears without its value being handed to
    // ValidateEditExit. The next InitGrafikEdit binds the exit again.
    unbind(FGrafikEdit.data(), TEvent::Exit);
    FGrafikEdit->hide();
}

void TCustomEditoren::setTag(kit::Control* aControl, int aTag) {
    if (aTag != 0) aControl->setTag(aTag);
}

void TCustomEditoren::bindKeys(kit::Control* aControl) {
    aControl->setEnterMovesFocus(true);
    QWidget* widget = aControl->widget();
    bind(aControl, TEvent::Key,
         connect(aControl->events(), &kit::ControlEvents::keyPressed, this,
                 [this, widget](int key, Qt::KeyboardModifiers) {
                     // The handler works on a local copy, so setting it to 0 has no effect here;
                     // the move to the next control comes from the Enter switch set above.
                     QChar character(key);
                     EditKeyPress(widget, character);
                 }));
}

void TCustomEditoren::bind(kit::Control* aControl, TEvent aEvent, QMetaObject::Connection aConnection) {
    QObject* widget = aControl->widget();
    auto found = FBindings.find(widget);
    if (found == FBindings.end()) {
        found = FBindings.emplace(widget, std::map<TEvent, QMetaObject::Connection>()).first;
        // Connected once per widget, together with its new row. Removing the row on destruction
        // matters because a later widget may get the same address and would otherwise inherit
        // stale connections.
        connect(widget, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
    }
    // A first binding creates an empty connection here, and disconnecting that does nothing. The
    // new connection already exists at this point, so the old one must go before control returns
    // to the event loop, or one event would run two handlers.
    auto& slot = found->second[aEvent];
    QObject::disconnect(slot);
    slot = aConnection;
}

bool TCustomEditoren::isBound(kit::Control* aControl, TEvent aEvent) const {
    const auto found = FBindings.find(aControl->widget());
    return found != FBindings.end() && found->second.count(aEvent) > 0;
}

void TCustomEditoren::unbind(kit::Control* aControl, TEvent aEvent) {
    const auto found = FBindings.find(aControl->widget());
    if (found == FBindings.end()) return;
    const auto event = found->second.find(aEvent);
    if (event == found->second.end()) return;
    QObject::disconnect(event->second);
    // Removes the event but leaves the widget's row, even an empty one. Without the row, the next
    // bind would connect destroyed a second time.
    found->second.erase(event);
}

// The pointer serves as a key and must not be cast or called: when destroyed is emitted, the
// widget part of the object is already gone.
void TCustomEditoren::forget(QObject* aWidget) {
    FBindings.erase(aWidget);
}

// ---- values ----

void TCustomEditoren::SetFloatFormat(kit::NumericEdit* aValidateEdit, int aDecimals, double aMinimum,
                                     double aMaximum, const QString& aSuffix, bool aHasMinimum,
                                     bool aHasMaximum) {
    aValidateEdit->setFormat(kit::NumericEdit::Format::Float);
    aValidateEdit->setDecimals(aDecimals);
    setLimits(aValidateEdit, aMinimum, aMaximum, aSuffix, aHasMinimum, aHasMaximum);
}

void TCustomEditoren::SetIntegerFormat(kit::NumericEdit* aValidateEdit, int aMinimum, int aMaximum,
                                       const QString& aSuffix, bool aHasMinimum, bool aHasMaximum) {
    aValidateEdit->setFormat(kit::NumericEdit::Format::Integer);
    aValidateEdit->setDecimals(0);
    setLimits(aValidateEdit, aMinimum, aMaximum, aSuffix, aHasMinimum, aHasMaximum);
}

bool TCustomEditoren::IsMetricMode() {
    const TProductMode mode = CurrentProductMode();
    return mode != pmUSA_imperial && mode != pmEN1992_4;
}

QString TCustomEditoren::GetEinheitLaenge(bool aInEinheit) {
    const QString suffix = LengthRecord::GetUnitSuffix();
    return aInEinheit ? QStringLiteral(" [%1]").arg(suffix) : u' ' + suffix;
}

QString TCustomEditoren::GetEinheitKraft(bool aInEinheit) {
    const QString suffix = ForceRecord::GetUnitSuffix();
    return aInEinheit ? QStringLiteral(" [%1]").arg(suffix) : u' ' + suffix;
}

QString TCustomEditoren::GetEinheitMoment() {
    return u' ' + MomentRecord::GetUnitSuffix();
}

double TCustomEditoren::RoundFloat(int aDecimalPlaces, double aValue) {
    // For 2 decimals, 1.236 becomes 123.6, then 124.1 with the half added, 124 after floor and
    // 1.24 in the end. Halves go upwards for negative values too: -2.5 with 0 decimals gives -2.
    // Negative decimals round before the point: -1 turns 1234 into 1230.
    double factor = std::pow(10.0, aDecimalPlaces);
    // The power underflows to 0 for extremely negative decimals; 1 avoids the division by zero and
    // rounds to a whole number.
    if (factor == 0) factor = 1;
    return std::floor(aValue * factor + 0.5) / factor;
}

bool TCustomEditoren::ParseFloatText(const QString& aText, double& aValue, double aMinimum, double aMaximum) {
    const QString number = numberOfText(aText, true);
    if (number.isEmpty()) return false;
    aValue = clampTo(number.toDouble(), aMinimum, aMaximum);
    return true;
}

bool TCustomEditoren::ParseIntegerText(const QString& aText, int& aValue, int aMinimum, int aMaximum) {
    // A fraction is cut off, not rounded: "12.9" gives 12, whereas "1.234" is a thousands group
    // and gives 1234.
    const QString number = numberOfText(aText, false);
    if (number.isEmpty()) return false;
    // Through a double, so that a run of digits beyond the integer range clamps to the maximum.
    aValue = int(clampTo(number.toDouble(), double(aMinimum), double(aMaximum)));
    return true;
}

int TCustomEditoren::GetTextHeight(const QFont& aFont, int aOffset) {
    return QFontMetrics(aFont).height() + aOffset;
}

// ---- image combos ----

void TCustomEditoren::AddCxImageComboboxItem(const TcxImageComboBoxProxy& aProxy, const QString& aDescription,
                                             int aImageIndex, const QVariant& aValue) {
    if (aProxy.ImageComboBox)
        aProxy.ImageComboBox->addImageItem(aDescription, aImageIndex, aValue);
    else if (aProxy.BarEditItem)
        aProxy.BarEditItem->AddItem(aDescription, aImageIndex, aValue);
}

int TCustomEditoren::GetCxImageComboboxIndex(const TcxImageComboBoxProxy& aProxy, int aValue) {
    if (aProxy.ImageComboBox) return aProxy.ImageComboBox->indexOfValue(aValue);
    if (!aProxy.BarEditItem) return -1;
    for (int i = 0; i < aProxy.BarEditItem->Count(); ++i) {
        bool ok = false;
        // A value that is no number converts to 0 and would match a search for 0, hence the check
        // of ok. It has to stand behind the comparison, because toInt sets it there.
        if (aProxy.BarEditItem->Value(i).toInt(&ok) == aValue && ok) return i;
    }
    return -1;
}

void TCustomEditoren::SilentSetItemIndex_ImageCombo(const TcxImageComboBoxProxy& aProxy, int aItemIndex,
                                                    bool) {
    // With three items, 7 selects index 2. An empty list makes both limits -1, so nothing is
    // selected.
    const int index = clampTo(aItemIndex, -1, aProxy.Count() - 1);
    DetachedChange detached(aProxy.BarEditItem);
    aProxy.SetItemIndex(index); // the combo box's own setter is silent
}

void TCustomEditoren::SilentCheck_Box(kit::CheckBox* aCheckBox, bool aValue) {
    if (aCheckBox && aCheckBox->isChecked() != aValue) aCheckBox->setCheckedSilently(aValue);
}

void TCustomEditoren::SilentCheck_Radio(kit::RadioButton* aRadioButton, bool aValue) {
    if (!aRadioButton || aRadioButton->isChecked() == aValue) return;
    // An exclusive button refuses to be unchecked while it is its group's checked one.
    QButtonGroup* group = aRadioButton->group();
    // In a button group the group's flag decides; without one, the button's own autoExclusive
    // links it to its siblings.
    const bool exclusive = group ? group->exclusive() : aRadioButton->autoExclusive();
    const auto setExclusive = [&](bool aOn) {
        if (group)
            group->setExclusive(aOn);
        else
            aRadioButton->setAutoExclusive(aOn);
    };
    // Needed for unchecking alone. Afterwards the group may have no checked button, even though it
    // is exclusive again.
    if (!aValue) setExclusive(false);
    aRadioButton->setCheckedSilently(aValue);
    // Puts back the remembered state rather than true, so that a group that was not exclusive does
    // not become so.
    setExclusive(exclusive);
}

} // namespace input
