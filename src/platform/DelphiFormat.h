#pragma once
// Delphi-compatible number and text formatting: Format, FormatFloat and FloatToStr.
//
// Format understands "%[index:][-][width][.precision]type" with the types d u x (integers), f n g e (floating
// point), s (text) and "%%"; type letters are case-insensitive ("%S" = "%s"), "*" takes a width or precision
// from the arguments. A floating-point placeholder without precision shows 2 decimals ("%2f" is width 2 with
// 2 decimals, "%.f" is 0 decimals); "%g" shows at most 15 significant digits. "%n" groups the integer digits
// with the thousands separator.
//
// Rounding of the decimal text: the value is first written with 18 significant digits, which are then
// rounded to the digits shown with halves away from zero (so 0.125 with "%.2f" gives "0.13" and 2.5 with
// "%.0f" gives "3"); a value that is zero at the digits shown is written without a minus sign. Infinite and
// NaN values are written "INF", "-INF" and "NAN". The general form switches to the exponent form "1.5E-6"
// for magnitudes below 0.00001 or with more integer digits than the precision.
//
// The arguments are type-checked: a placeholder whose argument is missing or of another kind raises
// FormatError and never reads past the arguments given. Patterns that come from outside (the language
// library) go through FormatOr, which then falls back to the caller's default pattern.
#include "platform/Exception.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace platform {

// The number format: decimal and thousands separators.
struct FormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';

    // The process-wide number format, taken from the user's locale until setCurrent replaces it.
    static FormatSettings current();
    static void setCurrent(const FormatSettings& settings);
    static FormatSettings fromSystemLocale();
};

class FormatError : public Exception {
public:
    using Exception::Exception;
};

// One argument of Format: an integer, a floating-point number or a text.
class FormatArg {
public:
    enum class Kind { Integer, Float, Text };

    FormatArg(int value) : FKind(Kind::Integer), FInteger(value) {}
    FormatArg(long value) : FKind(Kind::Integer), FInteger(value) {}
    FormatArg(long long value) : FKind(Kind::Integer), FInteger(value) {}
    FormatArg(unsigned value) : FKind(Kind::Integer), FInteger(value) {}
    FormatArg(unsigned long value) : FKind(Kind::Integer), FInteger(int64_t(value)) {}
    FormatArg(unsigned long long value) : FKind(Kind::Integer), FInteger(int64_t(value)) {}
    FormatArg(float value) : FKind(Kind::Float), FFloat(value) {}
    FormatArg(double value) : FKind(Kind::Float), FFloat(value) {}
    FormatArg(long double value) : FKind(Kind::Float), FFloat(value) {}
    FormatArg(const QString& value) : FKind(Kind::Text), FText(&value) {}
    FormatArg(bool) = delete;
    FormatArg(const char*) = delete; // pass a QString

    Kind kind() const { return FKind; }
    int64_t integer() const { return FInteger; }
    long double floating() const { return FFloat; }
    const QString& text() const { return *FText; }

private:
    Kind FKind;
    int64_t FInteger = 0;
    long double FFloat = 0;
    const QString* FText = nullptr;
};

using FormatArgs = std::initializer_list<FormatArg>;

// Raises FormatError when the pattern is malformed or does not match its arguments.
QString Format(const QString& pattern, FormatArgs args,
               const FormatSettings& settings = FormatSettings::current());

// Format for patterns from outside: when `pattern` does not match its arguments, the mismatch is logged and
// `defaultPattern` is used instead; when that is empty or does not match either, the pattern comes back
// unformatted.
QString FormatOr(const QString& pattern, const QString& defaultPattern, FormatArgs args,
                 const FormatSettings& settings = FormatSettings::current());

// Delphi's FormatFloat: sections "positive;negative;zero" of "0" (digit), "#" (optional digit), "." (decimal
// separator), "," (group the integer digits), "E+0"/"E-0" (exponent) and literal text ('quoted', "quoted" or
// any other character). An empty format gives FloatToStr.
QString FormatFloat(const QString& format, long double value,
                    const FormatSettings& settings = FormatSettings::current());

// Delphi's FloatToStr: the general form with 15 significant digits.
QString FloatToStr(long double value, const FormatSettings& settings = FormatSettings::current());

} // namespace platform
