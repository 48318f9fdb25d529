#pragma once
// Single-line editors: the text edit and the validating numeric edit (integer or float; the currency edit is
// its float form with a validate hook). The first click after the focus arrives selects the whole text.
#include "ui/kit/Control.h"

#include <QLineEdit>

#include <functional>

namespace kit {

class LineEditBase : public QLineEdit, public Control {
public:
    explicit LineEditBase(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FSelectOnClick = false;
};

// A plain text edit; changed() for every user edit, exited() when it is left.
class TextEdit : public LineEditBase {
public:
    explicit TextEdit(QWidget* parent = nullptr);
    void setTextSilently(const QString& text);
};

// Shows the error text a validate hook gave when it refused a text (nothing for an empty text).
void reportInvalidInput(const QString& errorText);

// A number shown with its decimals and suffix in the program's decimal separator. The text typed is read when
// the edit is left (or on Enter): the shown text left as it was keeps the value (also a value the display
// rounds), unreadable text brings the last value back, a value beyond an enabled limit becomes that limit;
// changed() follows only when the value differs from the last one.
class NumericEdit : public LineEditBase {
public:
    enum class Format { Integer, Float };
    // May rewrite the text before it is read; setting `error` keeps the last value and shows `errorText`.
    using ValidateHook = std::function<void(QString& displayValue, QString& errorText, bool& error)>;

    explicit NumericEdit(QWidget* parent = nullptr);

    void setFormat(Format format);
    Format format() const { return FFormat; }
    void setDecimals(int decimals);
    int decimals() const { return FFormat == Format::Integer ? 0 : FDecimals; }
    void setSuffix(const QString& suffix);
    QString suffix() const { return FSuffix; }
    void setHasMinimum(bool on) { FHasMinimum = on; }
    bool hasMinimum() const { return FHasMinimum; }
    void setMinimum(double minimum) { FMinimum = minimum; }
    double minimum() const { return FMinimum; }
    void setHasMaximum(bool on) { FHasMaximum = on; }
    bool hasMaximum() const { return FHasMaximum; }
    void setMaximum(double maximum) { FMaximum = maximum; }
    double maximum() const { return FMaximum; }
    void setValidateHook(ValidateHook hook) { FValidate = std::move(hook); }
    bool hasValidateHook() const { return bool(FValidate); }

    double value() const { return FValue; }
    void setValueSilently(double value);
    // Reads the typed text now (as leaving the edit does).
    void commit();

    // The text of a number in this edit's format, and the number of a text (false when unreadable).
    QString displayText(double value) const;
    bool parse(const QString& text, double& value) const;
    double clamped(double value) const;

protected:
    void aboutToExit() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue(double value);

    Format FFormat = Format::Float;
    int FDecimals = 2;
    QString FSuffix;
    bool FHasMinimum = false;
    bool FHasMaximum = false;
    double FMinimum = 0;
    double FMaximum = 0;
    double FValue = 0;
    ValidateHook FValidate;
};

// The currency edit: a float numeric edit with 2 decimals whose validate hook the binders set.
class CurrencyEdit : public NumericEdit {
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);
};

} // namespace kit
