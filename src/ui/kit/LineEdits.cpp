/*
 * Takes typed text and turns typed numbers into a stored value only on commit. While the user
 * types, the numeric edit keeps its last value; commit() then passes the text through the validate
 * hook, parse() and clamped(), and shows the result anew. Display and reading mirror each other:
 * displayText() appends the suffix, parse() takes it off and resolves the separators. The silent
 * setters are the way for the program to change an edit without acting as the user.
 */
#include "ui/kit/LineEdits.h"

#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

#include <cmath>

namespace kit {

LineEditBase::LineEditBase(QWidget* parent) : QLineEdit(parent), Control(this) {}

void LineEditBase::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Closing a popup such as the context menu returns the focus with this reason. Arming the flag
    // then would let the next click select the whole text again in the middle of editing.
    if (event->reason() != Qt::PopupFocusReason) FSelectOnClick = true;
}

void LineEditBase::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (!FSelectOnClick) return;
    // Runs after the base class has handled the release, so the click's own cursor placement does
    // not undo the selection. The flag is spent here, and further clicks place the cursor as
    // usual.
    FSelectOnClick = false;
    if (isReadOnly())
        deselect();
    else
        selectAll();
}

TextEdit::TextEdit(QWidget* parent) : LineEditBase(parent) {
    // textEdited comes only from the user's input and not from setText().
    connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

void TextEdit::setTextSilently(const QString& text) {
    Silently silently(*this);
    setText(text);
}

namespace {

// Digits grouped by threes with the separator, the first group one to three digits long.
bool groupsDigits(QStringView integerPart, QChar thousands) {
    const QStringView digits =
        integerPart.startsWith(u'-') || integerPart.startsWith(u'+') ? integerPart.mid(1) : integerPart;
    int inGroup = 0;
    bool first = true;
    for (const QChar c : digits) {
        if (c == thousands) {
            // A separator closes the group before it. "1,234,567" passes; "1234,567" fails on its
            // first group and "12,34" on its last, which is checked after the loop.
            if (inGroup == 0 || (first && inGroup > 3) || (!first && inGroup != 3)) return false;
            first = false;
            inGroup = 0;
        } else if (c.isDigit()) {
            ++inGroup;
        } else {
            return false;
        }
    }
    return first ? true : inGroup == 3;
}

// Rewrites a typed number for the C locale. The thousands separator counts only where it groups the digits
// before the decimal separator; a single one that cannot group, in a text without a decimal separator, is
// taken as the decimal separator meant: "12,5" typed where the point is the separator is 12.5, not 125.
bool readSeparators(QString& number, QChar decimal, QChar thousands) {
    if (thousands != decimal && number.contains(thousands)) {
        const qsizetype decimalAt = number.indexOf(decimal);
        // The view points into the number's own text, so it must not be read after the remove or
        // replace below. With the point as decimal separator "1,234" becomes 1234, "12,34" becomes
        // 12.34 and "1,23,4" is refused.
        const QStringView integerPart = QStringView(number).left(decimalAt < 0 ? number.size() : decimalAt);
        if (groupsDigits(integerPart, thousands) &&
            !QStringView(number).mid(integerPart.size()).contains(thousands))
            number.remove(thousands);
        else if (decimalAt < 0 && number.count(thousands) == 1)
            number.replace(thousands, decimal);
        else
            return false;
    }
    number.replace(decimal, u'.');
    return true;
}

} // namespace

void reportInvalidInput(const QString& errorText) {
    if (!errorText.isEmpty()) platform::DialogService::instance().showError(errorText);
}

NumericEdit::NumericEdit(QWidget* parent) : LineEditBase(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showValue(0);
}

void NumericEdit::setFormat(Format format) {
    FFormat = format;
    showValue(FValue);
}

void NumericEdit::setDecimals(int decimals) {
    FDecimals = std::max(0, decimals);
    showValue(FValue);
}

void NumericEdit::setSuffix(const QString& suffix) {
    FSuffix = suffix;
    showValue(FValue);
}

QString NumericEdit::displayText(double value) const {
    const int places = decimals();
    QString pattern = QStringLiteral("0");
    // Two decimals give the pattern "0.00"; the integer format gives "0" whatever number of
    // decimals is stored.
    if (places > 0) pattern += u'.' + QString(places, u'0');
    return platform::FormatFloat(pattern, value) + FSuffix;
}

bool NumericEdit::parse(const QString& text, double& value) const {
    const platform::FormatSettings settings = platform::FormatSettings::current();
    QString number = text.trimmed();
    // The suffix is compared without its outer blanks and may be missing: with the suffix " %" the
    // texts "12 %", "12%" and "12" read alike.
    if (!FSuffix.trimmed().isEmpty() && number.endsWith(FSuffix.trimmed()))
        number.chop(FSuffix.trimmed().size());
    number = number.trimmed();
    if (!readSeparators(number, settings.DecimalSeparator, settings.ThousandSeparator)) return false;
    if (number.isEmpty()) return false;
    bool ok = false;
    const double parsed = QLocale::c().toDouble(number, &ok);
    // The output is written only after the last check, so a refused text leaves the caller's value
    // alone. The finite test turns away texts such as "inf" and "nan".
    if (!ok || !std::isfinite(parsed)) return false;
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    value = FFormat == Format::Integer ? std::round(parsed) : parsed;
    return true;
}

double NumericEdit::clamped(double value) const {
    // The minimum is tested first, so it wins should it lie above the maximum.
    if (FHasMinimum && value < FMinimum) return FMinimum;
    if (FHasMaximum && value > FMaximum) return FMaximum;
    return value;
}

void NumericEdit::setValueSilently(double value) {
    Silently silently(*this);
    // Stored as given: the limits and the rounding of the integer format apply to typed text only.
    FValue = value;
    showValue(value);
}

void NumericEdit::showValue(double value) {
    // setText() clears the modified flag, so it is saved and put back.
    const bool wasModified = isModified();
    QLineEdit::setText(displayText(value));
    setModified(wasModified);
}

void NumericEdit::commit() {
    QString typed = text();
    // The text shown left as it was keeps the value as it is, also where the display rounds it.
    if (typed == displayText(FValue)) return;
    if (FValidate) {
        QString errorText;
        bool error = false;
        // The hook gets the text by reference, and what it leaves there is what parse() reads.
        FValidate(typed, errorText, error);
        if (error) {
            // The old text goes back before the message appears. Should the message take the focus
            // and commit() run again, it finds the shown text unchanged and returns.
            showValue(FValue);
            reportInvalidInput(errorText);
            return;
        }
    }
    double parsed = 0;
    if (!parse(typed, parsed)) {
        showValue(FValue);
        return;
    }
    parsed = clamped(parsed);
    // Compared after clamping: at value 100 with an enabled maximum of 100, typing 150 shows 100
    // again and reports no change.
    const bool differs = parsed != FValue;
    FValue = parsed;
    showValue(FValue);
    setModified(false);
    if (differs) userChanged();
}

void NumericEdit::aboutToExit() {
    if (!isReadOnly()) commit();
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
    // Commits before the base class emits returnPressed, so its receivers already see the new
    // value.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly()) commit();
    LineEditBase::keyPressEvent(event);
}

CurrencyEdit::CurrencyEdit(QWidget* parent) : NumericEdit(parent) {
    setFormat(Format::Float);
    setDecimals(2);
}

} // namespace kit
