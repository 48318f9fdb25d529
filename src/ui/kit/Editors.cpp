/*
 * Wraps Qt's spin box, plain text edit and date edit so that their own change signals go through
 * userChanged(), which emits changed() unless a Silently object is alive. The silent setters hold
 * one while they set the value, so loading data does not look like a user's edit.
 */
#include "ui/kit/Editors.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QWheelEvent>

namespace kit {

namespace {
// The date edit's minimum stands for the null date and shows as an empty field.
const QDate kNullDate(100, 1, 1);
} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent), Control(this) {
    watch(lineEdit());
    connect(this, &QSpinBox::valueChanged, this, [this] { userChanged(); });
}

void SpinEdit::setValueSilently(int value) {
    Silently silently(*this);
    setValue(value);
}

// The button signals go out before the step, so a listener still reads the old value; changed()
// follows from valueChanged when the value really changes.
void SpinEdit::stepBy(int steps) {
    if (!isSilent()) {
        if (steps > 0) emit upClicked();
        if (steps < 0) emit downClicked();
    }
    QSpinBox::stepBy(steps);
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    if (rect().contains(event->position().toPoint())) {
        QSpinBox::wheelEvent(event);
        return;
    }
    event->ignore();
}

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent), Control(this) {
    watch(viewport());
    connect(this, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
}

void MemoEdit::setTextSilently(const QString& text) {
    Silently silently(*this);
    setPlainText(text);
}

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent), Control(this) {
    // Must come first: without the calendar popup, calendarWidget() returns null.
    setCalendarPopup(true);
    setMinimumDate(kNullDate);
    setSpecialValueText(QStringLiteral(" "));
    watch(lineEdit());
    calendarWidget()->window()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this] { userChanged(); });
}

// Hides the base's non-virtual date(), which returns 100-01-01 for the null date.
QDate DateEdit::date() const {
    const QDate shown = QDateEdit::date();
    return shown == kNullDate ? QDate() : shown;
}

void DateEdit::setDateSilently(const QDate& date) {
    Silently silently(*this);
    // An invalid date, or one at or before 100-01-01, is stored as the minimum and so reads back
    // as null.
    setDate(date.isValid() && date > kNullDate ? date : kNullDate);
}

void DateEdit::openDropDown() {
    if (isDroppedDown()) return;
    calendarWidget()->setSelectedDate(QDateEdit::date());
    QWidget* popup = calendarWidget()->window();
    popup->move(mapToGlobal(rect().bottomLeft()));
    popup->show();
    calendarWidget()->setFocus(Qt::PopupFocusReason);
}

bool DateEdit::isDroppedDown() const {
    return calendarWidget()->window()->isVisible();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendarWidget()->window()) {
        if (event->type() == QEvent::Show) emit droppedDown();
        if (event->type() == QEvent::Hide) emit closedUp();
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace kit
