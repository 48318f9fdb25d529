/*
 * Turns numbers, dates, times, colours and byte blocks into the persistence's text forms and back.
 * Dates and times pass through a day number: splitDays takes it apart for writing and joinDays
 * puts it together after reading, both for the fixed formats and for the ISO form that
 * PersistDateTimeAsIsoString selects. A number, date or time that does not parse ends in
 * EConvertError when the matching diagnostic option is set and otherwise in a fallback value,
 * while a bad colour throws regardless of the options.
 */
#include "persistence/PersistUtils.h"

#include "persistence/Persist.h"
#include "platform/AtomicFile.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <charconv>
#include <cmath>

namespace PersistUtils {

namespace {

const TPersistOptions& optionsOf(const TPersist* p) {
    return p ? p->Options() : GlobalPersistOptions();
}
// Used for the end of error messages; without an engine nothing is appended.
QString pathOf(const TPersist* p) {
    return p ? p->Path_Print() : QString();
}

// Day number 0; day 2 is 1900-01-01.
const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

// Splits a day number into the date and the milliseconds of the day (the fraction counts away from zero).
void splitDays(double v, QDate& date, qint64& ms) {
    // Truncation, not rounding down, keeps the time right before day zero: -1.25 is day -1
    // (1899-12-29) at 06:00, where rounding down would give day -2 at 18:00.
    const double whole = std::trunc(v);
    date = kDayZero.addDays(qint64(whole));
    ms = qint64(std::llround(std::fabs(v - whole) * double(kMsPerDay)));
    // Rounding can reach a full day: a fraction of 0.999999999 gives 86400000 ms. It is held at
    // 23:59:59.999, since the date is already fixed and a time of day must stay below 24 hours.
    if (ms >= kMsPerDay) ms = kMsPerDay - 1;
}

// Inverse of splitDays: before day zero the fraction is subtracted, so day -1 at 06:00 becomes
// -1.25 again. On day zero itself the sign is lost, and -0.25 comes back as 0.25.
double joinDays(const QDate& date, qint64 ms) {
    const double days = double(kDayZero.daysTo(date));
    const double fraction = double(ms) / double(kMsPerDay);
    return days < 0 ? days - fraction : days + fraction;
}

// Expects ms within one day, since the hours are not wrapped: 3723004 gives 01:02:03.004.
QString timeText(qint64 ms, QChar msSeparator = u'.') {
    return QStringLiteral("%1:%2:%3%4%5")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(msSeparator)
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// The pattern is anchored only at the start; end receives the position after the date so that the
// caller can judge the rest. A text such as 2024-2-30 matches the pattern but fails as a calendar
// date.
bool parseDate(const QString& s, QDate& date, qsizetype& end) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})-(\\d{1,2})-(\\d{1,2})"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return false;
    date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    end = m.capturedEnd();
    return date.isValid();
}

bool parseTime(QStringView s, qint64& ms) {
    // Seconds and milliseconds may be missing, and both "." and ":" are accepted before the
    // milliseconds, matching both separators that String_FromDateTime can be asked to write.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.:](\\d{1,3}))?)?\\s*$"));
    const auto m = re.match(s.toString());
    if (!m.hasMatch()) return false;
    const int h = m.captured(1).toInt(), n = m.captured(2).toInt(), sec = m.captured(3).toInt();
    // The digits are a decimal fraction, so they are padded on the right: ".5" is 500 ms and ".05"
    // is 50 ms.
    const int z = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, u'0').toInt();
    if (h > 23 || n > 59 || sec > 59) return false;
    ms = ((qint64(h) * 60 + n) * 60 + sec) * 1000 + z;
    return true;
}

// A text with an offset is shifted to UTC before it is split, so 2024-01-01T02:00:00+02:00 becomes
// midnight of that day. Qt reads a text without an offset as local time, so its result depends on
// the machine's time zone.
double isoToDays(const QString& s, bool& ok) {
    QDateTime dt = QDateTime::fromString(s.trimmed(), Qt::ISODateWithMs);
    ok = dt.isValid();
    if (!ok) return 0;
    dt = dt.toUTC();
    return joinDays(dt.date(), dt.time().msecsSinceStartOfDay());
}

// The day number is taken as UTC, which puts a "Z" at the end of the text and lets isoToDays
// return the same day and time.
QString daysToIso(double v) {
    QDate date;
    qint64 ms;
    splitDays(v, date, ms);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC).toString(Qt::ISODateWithMs);
}

[[noreturn]] void dateError(const char* function, const char* what, const QString& text, const TPersist* p) {
    throw EConvertError(QStringLiteral("TPersist.TUtils.%1: String could not be converted to %2 (%3)%4")
                            .arg(QLatin1String(function), QLatin1String(what), text, pathOf(p)));
}

} // namespace

QString String_FromBoolean(bool aValue) {
    return aValue ? QStringLiteral("true") : QStringLiteral("false");
}
bool String_ToBoolean(const QString& aValue) {
    return aValue == QLatin1String("true");
}

// Writes no terminating zero, so the caller must use the returned length.
int FormatDouble(char* out, double v) {
    char* w = out;
    if (!std::isfinite(v)) {
        // String_ToDouble reads these words back, because std::from_chars accepts them in either
        // case.
        const char* text = std::isnan(v) ? "NAN" : v > 0 ? "INF" : "-INF";
        while (*text)
            *w++ = *text++;
        return int(w - out);
    }
    // Negative zero also compares equal to 0 and so is written without its sign.
    if (v == 0) {
        *w++ = '0';
        return 1;
    }
    // Integral values below 10^15 have at most 15 digits: exact and fast.
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return int(std::to_chars(out, out + 32, int64_t(v)).ptr - out);
    char buf[40];
    // [-]d.dddddddddddddde[+-]xx: correctly rounded to 15 significant digits.
    const char* const bufEnd = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
    const char* p = buf;
    if (*p == '-') {
        *w++ = '-';
        ++p;
    }
    // Collects the 15 digits without the point. For 0.00125 the text 1.25000000000000e-03 yields
    // the digits 125 and, after the shift below, the exponent -2, which is written as "0.", two
    // zeros and 125.
    char digits[16];
    int n = 0;
    for (; p < bufEnd && *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    int exponent = 0; // value = 0.d1d2... * 10^exponent
    // std::from_chars does not accept a plus sign, so it is stepped over.
    std::from_chars(p + 1 + (p[1] == '+'), bufEnd, exponent);
    ++exponent;
    // Drops trailing zeros but keeps at least one digit.
    while (n > 1 && digits[n - 1] == '0')
        --n;
    auto put = [&w](const char* from, int count) {
        for (int i = 0; i < count; ++i)
            *w++ = from[i];
    };
    // The exponent counts from 0.d1d2, one more than in the scientific text: 0.0001 has -3 and
    // stays plain, 0.00001 has -4 and becomes 1E-5.
    if (exponent > 15 || exponent < -3) {
        *w++ = digits[0];
        if (n > 1) {
            *w++ = '.';
            put(digits + 1, n - 1);
        }
        *w++ = 'E';
        w = std::to_chars(w, w + 8, exponent - 1).ptr;
    } else if (exponent <= 0) {
        *w++ = '0';
        *w++ = '.';
        for (int i = 0; i < -exponent; ++i)
            *w++ = '0';
        put(digits, n);
    } else if (n <= exponent) {
        // Reached by fractions that vanish in the rounding: 99999999999999.99 becomes the digit 1
        // with exponent 15 and needs 14 zeros after it.
        put(digits, n);
        for (int i = n; i < exponent; ++i)
            *w++ = '0';
    } else {
        // The point falls inside the digits: 125 with exponent 2 gives 12.5.
        put(digits, exponent);
        *w++ = '.';
        put(digits + exponent, n - exponent);
    }
    return int(w - out);
}

QString String_FromDouble(double aValue) {
    char buf[kMaxDoubleText];
    return QString::fromLatin1(buf, FormatDouble(buf, aValue));
}

double String_ToDouble(const QString& aValue, const TPersist* aPersist) {
    const QByteArray t = aValue.trimmed().toLatin1();
    double v = 0;
    const char* begin = t.constData();
    const char* end = begin + t.size();
    // std::from_chars rejects a leading plus sign.
    if (begin != end && *begin == '+') ++begin;
    const auto r = std::from_chars(begin, end, v, std::chars_format::general);
    // The whole text must be used up, so "12abc" fails, as does a number outside the range of
    // double such as 1E999.
    if (t.isEmpty() || r.ec != std::errc() || r.ptr != end) {
        if (optionsOf(aPersist).Diag_NumberConvertError)
            throw EConvertError(
                QStringLiteral(
                    "TPersist.TUtils.String_ToDouble: String could not be converted to float (%1)%2")
                    .arg(aValue, pathOf(aPersist)));
        return std::nan("");
    }
    return v;
}

QString String_FromDate(double aValue, const TPersist* aPersist) {
    // The ISO form keeps the time of day even for a date.
    if (optionsOf(aPersist).PersistDateTimeAsIsoString) return daysToIso(aValue);
    QDate date;
    qint64 ms;
    splitDays(aValue, date, ms);
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Takes no engine, so the ISO option has no effect here; the day part is dropped.
QString String_FromTime(double aValue) {
    QDate date;
    qint64 ms;
    splitDays(aValue, date, ms);
    return timeText(ms);
}

QString String_FromDateTime(double aValue, const TPersist* aPersist, QChar aMillisecondSeparator) {
    if (optionsOf(aPersist).PersistDateTimeAsIsoString) return daysToIso(aValue);
    QDate date;
    qint64 ms;
    splitDays(aValue, date, ms);
    const QString d = date.toString(QStringLiteral("yyyy-MM-dd"));
    // A missing time is read back as midnight by parseDays, so nothing is lost by leaving it out.
    return ms == 0 ? d : d + u' ' + timeText(ms, aMillisecondSeparator);
}

namespace {

// A date, and with aWithTime an optional time after it; false when the text does not parse.
bool parseDays(const QString& aValue, const TPersist* aPersist, bool aWithTime, double& aDays) {
    // In ISO mode aWithTime is not consulted: a time in the text of a date is accepted and stays
    // in the result as the fraction.
    if (optionsOf(aPersist).PersistDateTimeAsIsoString) {
        bool ok = false;
        aDays = isoToDays(aValue, ok);
        return ok;
    }
    QDate date;
    qsizetype end = 0;
    if (!parseDate(aValue, date, end)) return false;
    const QStringView rest = QStringView(aValue).mid(end);
    qint64 ms = 0;
    // After a date alone only blanks may follow. With a time, parseTime skips the blank between
    // the two; a "T" there is rejected.
    if (!rest.trimmed().isEmpty() && !(aWithTime && parseTime(rest, ms))) return false;
    aDays = joinDays(date, ms);
    return true;
}

} // namespace

// The fallback 0 is also the value of 1899-12-30, so without the diagnostic option a caller cannot
// tell a failure from that date.
double String_ToDate(const QString& aValue, const TPersist* aPersist) {
    double r = 0;
    const bool ok = parseDays(aValue, aPersist, false, r);
    if (!ok && optionsOf(aPersist).Diag_DateTimeConvertError)
        dateError("String_ToDate", "date", aValue, aPersist);
    return ok ? r : 0;
}

// The engine matters only for the diagnostic; "12:00" gives 0.5.
double String_ToTime(const QString& aValue, const TPersist* aPersist) {
    qint64 ms = 0;
    const bool ok = parseTime(aValue, ms);
    if (!ok && optionsOf(aPersist).Diag_DateTimeConvertError)
        dateError("String_ToTime", "time", aValue, aPersist);
    return ok ? double(ms) / double(kMsPerDay) : 0;
}

double String_ToDateTime(const QString& aValue, const TPersist* aPersist) {
    double r = 0;
    const bool ok = parseDays(aValue, aPersist, true, r);
    if (!ok && optionsOf(aPersist).Diag_DateTimeConvertError)
        dateError("String_ToDateTime", "datetime", aValue, aPersist);
    return ok ? r : 0;
}

// Red is the lowest byte, so 0x00FF8000 becomes #0080FF. The top byte is dropped, and with it the
// mark of a system colour.
QString String_FromColor(int32_t aColor) {
    const uint32_t c = uint32_t(aColor);
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(c >> 8 & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(c >> 16 & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

int32_t String_ToColor(const QString& aValue) {
    QString hex = aValue;
    if (hex.size() == 7 && hex.startsWith(u'#')) hex.remove(0, 1);
    bool ok = hex.size() == 6;
    for (QChar c : hex)
        ok = ok && (c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'));
    if (!ok) throw EInvalidColor(QStringLiteral("'%1' is not a valid colour value").arg(aValue));
    const uint32_t rgb = hex.toUInt(nullptr, 16);
    // Swaps red and blue back: 0x0080FF becomes 0x00FF8000, with the top byte zero.
    return int32_t((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

bool IsBase64String(const QString& aValue) {
    return aValue.startsWith(kDataUriBase64);
}

QString SaveBytesToBase64String(const QByteArray& aBytes, bool aIncludeDataUriPreamble,
                                const QString& aMediaType) {
    const QByteArray plain = aBytes.toBase64();
    QString r;
    // Two characters per 76 for the line breaks, which is one in 38, plus some room for the
    // preamble.
    r.reserve(plain.size() + plain.size() / 38 + 32);
    if (aIncludeDataUriPreamble) r += QStringLiteral("data:") + aMediaType + QStringLiteral(";base64,");
    for (qsizetype i = 0; i < plain.size(); i += 76) {
        // The break goes before each line but the first, so the text does not end with one.
        if (i > 0) r += QStringLiteral("\r\n");
        r += QLatin1String(plain.constData() + i, qMin<qsizetype>(76, plain.size() - i));
    }
    return r;
}

QByteArray LoadBytesFromBase64String(const QString& aBase64) {
    const QStringView text =
        IsBase64String(aBase64) ? QStringView(aBase64).mid(kDataUriBase64.size()) : aBase64;
    // By default fromBase64 skips characters outside the alphabet, which is what removes the line
    // breaks.
    return QByteArray::fromBase64(text.toLatin1());
}

void SaveBytesToFile(const QString& aFile, const QByteArray& aBytes) {
    const QFileInfo info(aFile);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
    platform::writeFileAtomically(info.absoluteFilePath(), aBytes);
}

} // namespace PersistUtils
