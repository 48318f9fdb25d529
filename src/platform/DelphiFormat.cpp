/*
 * Turns numbers and text into strings by Delphi-style patterns: percent directives in Format and
 * FormatOr, digit pictures in FormatFloat. A finite floating-point value is first broken into
 * decimal digits and an exponent, then rounded on those digits, then laid out with the separators
 * of the given settings, so rounding and layout work on the same digits. Bad patterns or arguments
 * raise FormatError, which FormatOr turns into a warning and a fallback. The shared current
 * settings sit behind a mutex and are read from the system locale on first use unless set before.
 */
#include "platform/DelphiFormat.h"

#include <QLocale>
#include <QMutex>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

namespace {

// Guards currentSettings; current and setCurrent both hold it.
QMutex settingsMutex;
std::optional<FormatSettings> currentSettings;

// A finite value as decimal digits: value = 0.d1 d2 d3 ... x 10^exponent; no digits for zero.
struct Decimal {
    bool negative = false;
    // No trailing zeros and a first digit other than zero; empty stands for zero.
    std::string digits;
    // 12.5 is "125" with exponent 2, and 0.0625 is "625" with exponent -1. A positive exponent is
    // thus the number of digits before the point.
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// Digits taken from a value; positions past them read as zeros, and the general and exponent forms
// clamp their precision to it.
constexpr int SignificantDigits = 18;

// The value must be finite: the printed text of an infinity has no exponent to parse. Callers
// branch off to nonFiniteText first.
Decimal toDecimal(long double value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", SignificantDigits - 1, std::fabs(value));
    // buffer: d.ddddddddddddddddde[+-]xx
    const std::string text(buffer);
    const auto e = text.find('e');
    // Skips the decimal point at index 1. For 12.5 the buffer starts "1.25" and ends "e+01",
    // giving the digits 125 and zeros.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    // One more than the printed exponent, because the point moves from behind the first digit to
    // in front of it.
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `count` leading digits, rounding the rest with halves away from zero.
void roundDigits(Decimal& d, int count) {
    if (count >= int(d.digits.size())) return;
    // The value is below a tenth of the last kept place, so it rounds to zero. A count of 0 goes
    // on, since the first digit may still round up: 0.5 without decimals becomes 1.
    if (count < 0) {
        d.digits.clear();
        return;
    }
    // The first dropped digit decides alone. The sign is held apart, so halves move away from zero
    // for negative values too.
    const bool up = d.digits[size_t(count)] >= '5';
    d.digits.resize(size_t(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        // The carry ran out of the front. 9.75 kept to one digit turns "9" into "0", then "10"
        // with exponent 2; the trim below leaves "1", which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    // Restores the rule that digits have no trailing zeros, which isZero and the general form
    // depend on.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Positions outside the stored digits read as '0' on both sides; negative ones supply the zeros
// between the point and the first digit.
char digitAt(const Decimal& d, int position) { // position 0 is the first digit
    return position >= 0 && position < int(d.digits.size()) ? d.digits[size_t(position)] : '0';
}

// The `count` digits from `position` on, zeros beyond the stored ones; empty for a count below 1.
QString digitRun(const Decimal& d, int position, int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(digitAt(d, position + i));
    return text;
}

QString groupDigits(const QString& integerDigits, QChar separator) {
    QString out;
    const qsizetype n = integerDigits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counts from the right: in 1234567 a separator goes before the digits with six and three
        // digits left, giving 1,234,567 with a comma.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += integerDigits[i];
    }
    return out;
}

QString signed_(const Decimal& d, const QString& body) {
    // A value that rounded to zero loses its minus: -0.001 with two decimals is 0.00.
    return d.negative && !d.isZero() ? u'-' + body : body;
}

// Fixed form with `decimals` decimals, optionally with thousands separators.
QString fixedText(long double value, int decimals, bool grouped, const FormatSettings& fs) {
    Decimal d = toDecimal(value);
    // Digits before the point plus decimals: 1234.5 with two decimals keeps 4 + 2. Rounding can
    // raise the exponent, so the lines below read it again.
    roundDigits(d, d.exponent + decimals);
    QString integerPart = digitRun(d, 0, d.exponent);
    // Below 1 the exponent is zero or negative and the run is empty.
    if (integerPart.isEmpty()) integerPart = QStringLiteral("0");
    if (grouped) integerPart = groupDigits(integerPart, fs.ThousandSeparator);
    QString text = integerPart;
    if (decimals > 0) {
        // For 0.0625 with four decimals the run starts at position -1 and yields 0625.
        text += fs.DecimalSeparator + digitRun(d, d.exponent, decimals);
    }
    return signed_(d, text);
}

QString exponentText(int exponent, bool alwaysSign, int minDigits) {
    QString digits = QString::number(std::abs(exponent));
    // The padding counts digits only; the sign is added afterwards.
    while (digits.size() < minDigits)
        digits.prepend(u'0');
    if (exponent < 0) return u'-' + digits;
    return alwaysSign ? u'+' + digits : digits;
}

// General form: at most `precision` significant digits, no trailing zeros.
QString generalText(long double value, int precision, const FormatSettings& fs) {
    if (precision < 1) precision = 1;
    if (precision > SignificantDigits) precision = SignificantDigits;
    Decimal d = toDecimal(value);
    roundDigits(d, precision);
    if (d.isZero()) return QStringLiteral("0");
    const int count = int(d.digits.size());
    QString text;
    // The exponent form is used when the integer part needs more digits than the precision or more
    // than four zeros follow the point. With six digits 1234567 becomes 1.23457E6; 0.0000123 stays
    // fixed, while 0.00000123 becomes 1.23E-6.
    if (d.exponent > precision || d.exponent < -4) {
        text += QLatin1Char(d.digits[0]);
        if (count > 1) {
            text += fs.DecimalSeparator;
            text += QString::fromLatin1(d.digits.data() + 1, count - 1);
        }
        text += u'E' + exponentText(d.exponent - 1, false, 0);
    } else if (d.exponent <= 0) {
        text = u'0' + QString(fs.DecimalSeparator) + QString(-d.exponent, u'0') +
               QString::fromLatin1(d.digits.data(), count);
    } else {
        // Fills up with zeros to the point: digits "12" with exponent 4 give 1200.
        text = digitRun(d, 0, d.exponent);
        if (count > d.exponent) {
            text += fs.DecimalSeparator;
            text += QString::fromLatin1(d.digits.data() + d.exponent, count - d.exponent);
        }
    }
    return signed_(d, text);
}

// Exponent form "d.ddddE+ddd" with `precision` significant digits, trailing zeros kept.
QString scientificText(long double value, int precision, const FormatSettings& fs) {
    if (precision < 1) precision = 1;
    if (precision > SignificantDigits) precision = SignificantDigits;
    Decimal d = toDecimal(value);
    roundDigits(d, precision);
    QString text(1, QLatin1Char(digitAt(d, 0)));
    if (precision > 1) {
        text += fs.DecimalSeparator + digitRun(d, 1, precision - 1);
    }
    // Zero has no first digit to count from, so its exponent is forced to 0 instead of -1. 1234.5
    // with precision 3 gives 1.23E+003.
    text += u'E' + exponentText(d.isZero() ? 0 : d.exponent - 1, true, 3);
    return signed_(d, text);
}

QString nonFiniteText(long double value) {
    // Tested first, because a NaN compares false with 0 and would come out as INF.
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

[[noreturn]] void raiseMismatch(const QString& pattern) {
    throw FormatError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
}

QString formatImpl(const QString& pattern, FormatArgs args, const FormatSettings& fs) {
    const FormatArg* const first = args.begin();
    const qsizetype argCount = qsizetype(args.size());
    // Cursor shared by values and '*' numbers. An index moves it, and later directives go on from
    // there: "%1:s %s" uses the second argument, then the third.
    qsizetype next = 0;
    auto take = [&]() -> const FormatArg& {
        if (next >= argCount) throw FormatError(QStringLiteral("No argument for format '%1'").arg(pattern));
        return first[next++];
    };

    QString out;
    const qsizetype n = pattern.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pattern[i++];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i >= n) raiseMismatch(pattern);
        if (pattern[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // [index:][-][width][.precision]type
        auto readNumber = [&](int& value) -> bool {
            // A '*' takes its number from the arguments, ahead of the value it applies to. The
            // result tells whether a number was found; without one, value is 0.
            if (i < n && pattern[i] == u'*') {
                ++i;
                const FormatArg& a = take();
                if (a.kind() != FormatArg::Kind::Integer || a.integer() > 100000 || a.integer() < -100000)
                    raiseMismatch(pattern);
                value = int(a.integer());
                return true;
            }
            bool any = false;
            value = 0;
            // isDigit also accepts digits of other scripts; the limit of 128 keeps the subtraction
            // of '0' valid.
            while (i < n && pattern[i].isDigit() && pattern[i].unicode() < 128) {
                value = value * 10 + (pattern[i++].unicode() - '0');
                // Checked after each digit, so the int cannot overflow on a long run.
                if (value > 100000) raiseMismatch(pattern);
                any = true;
            }
            return any;
        };
        int number = 0;
        // This number may be an index or a width; only a following ':' tells. After an index,
        // hasNumber is cleared so that the width is read anew.
        bool hasNumber = readNumber(number);
        if (hasNumber && i < n && pattern[i] == u':') {
            ++i;
            if (number < 0 || number >= argCount)
                throw FormatError(QStringLiteral("No argument for format '%1'").arg(pattern));
            next = number;
            hasNumber = false;
        }
        bool leftAlign = false;
        if (!hasNumber && i < n && pattern[i] == u'-') {
            leftAlign = true;
            ++i;
        }
        int width = -1;
        if (hasNumber)
            width = number;
        else if (readNumber(number))
            width = number;
        // Negative means not given: 'f' and 'n' then use 2 decimals, 'g' and 'e' 15 digits.
        int precision = -1;
        if (i < n && pattern[i] == u'.') {
            ++i;
            readNumber(number); // "%.f": precision 0
            precision = number;
        }
        if (i >= n) raiseMismatch(pattern);
        const char type = char(pattern[i++].toLower().unicode());
        const FormatArg& arg = take();
        QString text;
        switch (type) {
        case 'd':
        case 'u':
        case 'x': {
            if (arg.kind() != FormatArg::Kind::Integer) raiseMismatch(pattern);
            // For 'u' and 'x' a negative value that fits 32 bits is shown as 32 bits: -1 gives
            // 4294967295 or FFFFFFFF. Lower values show all 64 bits.
            const int64_t v = arg.integer();
            // Negated as unsigned, since the smallest int64_t has no positive counterpart.
            if (type == 'd')
                text = QString::number(v < 0 ? -(unsigned long long)(v) : (unsigned long long)v);
            else if (type == 'u')
                text = QString::number(uint64_t(v) & (v < 0 && v >= INT32_MIN ? 0xFFFFFFFFull : ~0ull));
            else
                text = QString::number(uint64_t(v) & (v < 0 && v >= INT32_MIN ? 0xFFFFFFFFull : ~0ull), 16)
                           .toUpper();
            while (precision > 0 && text.size() < precision)
                text.prepend(u'0');
            // Added after the zero padding, so the precision counts digits alone: -5 with "%.3d"
            // gives -005.
            if (type == 'd' && v < 0) text.prepend(u'-');
            break;
        }
        case 'f':
        case 'n':
        case 'g':
        case 'e': {
            if (arg.kind() != FormatArg::Kind::Float) raiseMismatch(pattern);
            const long double v = arg.floating();
            if (!std::isfinite(v))
                text = nonFiniteText(v);
            else if (type == 'f' || type == 'n')
                text = fixedText(v, precision < 0 ? 2 : qMin(precision, 18), type == 'n', fs);
            else if (type == 'g')
                text = generalText(v, precision < 0 ? 15 : precision, fs);
            else
                text = scientificText(v, precision < 0 ? 15 : precision, fs);
            break;
        }
        case 's':
            if (arg.kind() != FormatArg::Kind::Text) raiseMismatch(pattern);
            text = arg.text();
            // Here the precision is a maximum length: "%.3s" cuts "derived" to "der".
            if (precision >= 0 && text.size() > precision) text.truncate(precision);
            break;
        default:
            raiseMismatch(pattern);
        }
        // The width is a minimum; longer text is left whole.
        if (width > text.size()) {
            const QString pad(width - text.size(), u' ');
            text = leftAlign ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

// ---- FormatFloat ----

struct FloatSection {
    QString prefix, suffix; // literal text before the first and after the last placeholder
    int integerZeros = 0;   // '0' placeholders before the decimal point, from the first '0' on
    bool hasIntegerPlaceholder = false;
    // Decimals up to the last '0', and all decimal placeholders: "0.0##" gives 1 and 3.
    int minDecimals = 0, maxDecimals = 0;
    bool hasPoint = false;
    bool grouped = false;
    bool scientific = false;
    bool exponentSign = false; // E+ writes the plus sign
    int exponentDigits = 0;
};

// A ';' inside quotes does not split. The quotes stay in the text for parseSection to strip, and
// the list has at least one entry, which FormatFloat relies on.
QStringList splitSections(const QString& format) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            current += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

FloatSection parseSection(const QString& s) {
    FloatSection sec;
    bool seenPlaceholder = false, seenZero = false;
    QString literal;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && s[j] != c)
                literal += s[j++];
            i = j;
            if (seenPlaceholder) sec.suffix = literal;
            continue;
        }
        if (!sec.scientific && (c == u'0' || c == u'#')) {
            if (!seenPlaceholder)
                sec.prefix = literal;
            else
                sec.suffix.clear();
            // Text between two placeholders is dropped; what follows the last one becomes the
            // suffix.
            literal.clear();
            seenPlaceholder = true;
            if (sec.hasPoint) {
                ++sec.maxDecimals;
                if (c == u'0') sec.minDecimals = sec.maxDecimals;
            } else {
                sec.hasIntegerPlaceholder = true;
                if (c == u'0') seenZero = true;
                // Counts '#' as well once a '0' was seen: "#,##0" gives 1, "0##" gives 3.
                if (seenZero) ++sec.integerZeros;
            }
            continue;
        }
        if (!sec.scientific && c == u'.' && !sec.hasPoint) {
            // In a pattern starting with the point, the prefix ends here, as at a first digit
            // placeholder.
            if (!seenPlaceholder) sec.prefix = literal, literal.clear();
            sec.hasPoint = true;
            seenPlaceholder = true;
            continue;
        }
        if (!sec.scientific && c == u',') {
            // A comma is not printed itself; before the point it turns grouping on.
            if (!sec.hasPoint) sec.grouped = true;
            continue;
        }
        // Without a sign after it, or before the first placeholder, an E is ordinary text.
        if ((c == u'E' || c == u'e') && seenPlaceholder && i + 1 < n &&
            (s[i + 1] == u'+' || s[i + 1] == u'-')) {
            sec.scientific = true;
            sec.exponentSign = s[i + 1] == u'+';
            i += 2;
            while (i < n && s[i] == u'0')
                ++sec.exponentDigits, ++i;
            // Steps back one, because the loop advances i itself.
            --i;
            literal.clear();
            continue;
        }
        literal += c;
        if (seenPlaceholder) sec.suffix = literal;
    }
    if (!seenPlaceholder) sec.prefix = literal;
    return sec;
}

// Expects a magnitude without sign; FormatFloat deals with negative values.
QString formatSection(const FloatSection& sec, long double magnitude, const FormatSettings& fs) {
    if (!sec.hasIntegerPlaceholder && !sec.hasPoint && !sec.scientific) return sec.prefix;
    QString number;
    if (sec.scientific) {
        // One digit stands before the point however many integer placeholders there are:
        // "0.00E+00" keeps three digits and writes 1234.5 as 1.23E+03.
        const int mantissaDigits = qMax(1, (sec.hasIntegerPlaceholder ? 1 : 0) + sec.maxDecimals);
        Decimal d = toDecimal(magnitude);
        roundDigits(d, mantissaDigits);
        number = QLatin1Char(digitAt(d, 0));
        QString fraction = digitRun(d, 1, mantissaDigits - 1);
        while (fraction.size() > sec.minDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);
        if (!fraction.isEmpty()) number += fs.DecimalSeparator + fraction;
        number += u'E' + exponentText(d.isZero() ? 0 : d.exponent - 1, sec.exponentSign, sec.exponentDigits);
    } else {
        Decimal d = toDecimal(magnitude);
        // With "#,##0.0#" and 1234.5 six digits are kept, the integer part becomes 1,234 and the
        // decimals 50 lose their optional zero: 1,234.5.
        roundDigits(d, d.exponent + sec.maxDecimals);
        QString integerPart = digitRun(d, 0, d.exponent);
        while (integerPart.size() < sec.integerZeros)
            integerPart.prepend(u'0');
        // Grouping follows the padding, so padded zeros are grouped too.
        if (sec.grouped) integerPart = groupDigits(integerPart, fs.ThousandSeparator);
        QString fraction = digitRun(d, d.exponent, sec.maxDecimals);
        while (fraction.size() > sec.minDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);
        number = integerPart;
        if (!fraction.isEmpty()) number += fs.DecimalSeparator + fraction;
        // "#" with zero leaves nothing, so a single 0 is written; "#.##" with 0.5 gives .5 without
        // a leading zero.
        if (number.isEmpty()) number = QStringLiteral("0");
    }
    return sec.prefix + number + sec.suffix;
}

// Judges the value as it would be shown: 0.004 under "0.00" counts as zero. With an exponent just
// an exact zero does.
bool roundsToZero(const FloatSection& sec, long double magnitude) {
    if (sec.scientific) return magnitude == 0;
    Decimal d = toDecimal(magnitude);
    roundDigits(d, d.exponent + sec.maxDecimals);
    return d.isZero();
}

} // namespace

FormatSettings FormatSettings::fromSystemLocale() {
    const QLocale locale = QLocale::system();
    FormatSettings fs;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // An empty locale text leaves the default of FormatSettings; of a longer one the first
    // character is taken.
    if (!decimal.isEmpty()) fs.DecimalSeparator = decimal[0];
    if (!group.isEmpty()) fs.ThousandSeparator = group[0];
    return fs;
}

FormatSettings FormatSettings::current() {
    QMutexLocker lock(&settingsMutex);
    // Runs with the mutex held, so fromSystemLocale must not call current or setCurrent. The
    // caller gets a copy.
    if (!currentSettings) currentSettings = fromSystemLocale();
    return *currentSettings;
}

void FormatSettings::setCurrent(const FormatSettings& settings) {
    QMutexLocker lock(&settingsMutex);
    currentSettings = settings;
}

QString Format(const QString& pattern, FormatArgs args, const FormatSettings& settings) {
    return formatImpl(pattern, args, settings);
}

QString FormatOr(const QString& pattern, const QString& defaultPattern, FormatArgs args,
                 const FormatSettings& settings) {
    try {
        return formatImpl(pattern, args, settings);
    } catch (const FormatError& error) {
        qWarning("%s", error.what());
    }
    // The same pattern would fail again with the same arguments. If the default fails too, the raw
    // pattern is returned instead of an exception.
    if (!defaultPattern.isEmpty() && defaultPattern != pattern) {
        try {
            return formatImpl(defaultPattern, args, settings);
        } catch (const FormatError& error) {
            qWarning("%s", error.what());
        }
    }
    return pattern;
}

QString FormatFloat(const QString& format, long double value, const FormatSettings& settings) {
    if (format.isEmpty()) return FloatToStr(value, settings);
    if (!std::isfinite(value)) return nonFiniteText(value);
    const QStringList sections = splitSections(format);
    const FloatSection positive = parseSection(sections[0]);
    const long double magnitude = std::fabs(value);
    // Tested before the sign, so a tiny negative value also uses the zero section: "0.00;(0.00);-"
    // writes -0.001 as "-".
    if (sections.size() >= 3 && !sections[2].isEmpty() && roundsToZero(positive, magnitude))
        return formatSection(parseSection(sections[2]), 0, settings);
    if (value < 0 && !roundsToZero(positive, magnitude)) {
        // The negative section gets the magnitude without a minus and must mark the sign itself:
        // -12.5 becomes (12.50) with that format.
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return formatSection(parseSection(sections[1]), magnitude, settings);
        return u'-' + formatSection(positive, magnitude, settings);
    }
    return formatSection(positive, magnitude, settings);
}

QString FloatToStr(long double value, const FormatSettings& settings) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    // Fifteen digits hide the binary remainder of a double: 0.1 reads as 0.1, though its
    // eighteenth digit is a 6.
    return generalText(value, 15, settings);
}

} // namespace platform
