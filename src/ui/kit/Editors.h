#pragma once
// Spin edit (with its up/down button signals), memo and date edit (drop-down calendar, close-up, null date).
#include "ui/kit/Control.h"

#include <QDate>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace kit {

// changed() for every value the user steps or types; the wheel acts only inside the edit's own rectangle.
class SpinEdit : public QSpinBox, public Control {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);
    void setValueSilently(int value);
    void stepBy(int steps) override;

signals:
    void upClicked();
    void downClicked();

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// A memo keeps its own Enter (new line); changed() for every user edit.
class MemoEdit : public QPlainTextEdit, public Control {
public:
    explicit MemoEdit(QWidget* parent = nullptr);
    void setTextSilently(const QString& text);
    QString text() const { return toPlainText(); }
};

// A date edit with a drop-down calendar. The null date (an invalid QDate) shows an empty field.
class DateEdit : public QDateEdit, public Control {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date shown; invalid for the null date.
    QDate date() const;
    void setDateSilently(const QDate& date);
    bool isNull() const { return !date().isValid(); }

    void openDropDown();
    bool isDroppedDown() const;

signals:
    void droppedDown();
    void closedUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kit
