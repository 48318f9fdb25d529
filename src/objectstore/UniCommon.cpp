/*
 * Holds the process-wide settings of the object store and the routines that depend on them: error
 * reporting, bit tests, range checks and date-time arithmetic. UniShowErrorMessages sends an error
 * text one of two ways: through ShowUniMessage, after which control returns to the caller, or out
 * as an exception of the EUniListError family. The file name checks therefore return false only in
 * message mode and leave by exception otherwise. Date-time values are doubles counting days,
 * converted through Julian day numbers. The settings are plain globals shared by all threads,
 * while the read nesting depth is counted per thread.
 */
#include "objectstore/UniCommon.h"

#include "platform/DialogService.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

bool UniShowErrorMessages = true;
// Consulted by CheckUniListIndex instead of UniShowErrorMessages, so index errors can be thrown
// while other errors are shown, or the reverse.
bool UniShowIndexErrorMessages = true;
// When false, a refused value or entry stays refused; only the message about it is dropped.
bool UniAskUser = true;
TCompressMode UniPackerMode = Fast;
// Upper limit applied by UniHasAccess. The value 8 equals akAll, so no named access kind is cut
// off until it is lowered.
uint8_t UniMaxAccessKind = 8;
TUniMessageHandler UniMessageHandler = nullptr;

namespace {

platform::MessageKind messageKindOf(TUniMsgType type) {
    switch (type) {
    case mtUniWarning:
        return platform::MessageKind::Warning;
    case mtUniError:
        return platform::MessageKind::Error;
    case mtUniInformation:
        return platform::MessageKind::Information;
    case mtUniConfirmation:
        return platform::MessageKind::Confirmation;
    }
    // Reached only by a value outside the enumeration, which a cast can produce.
    return platform::MessageKind::Error;
}

int resultOf(platform::DialogButton answer) {
    switch (answer) {
    case platform::dbOK:
        return mrUniOK;
    case platform::dbYes:
        return mrUniYes;
    case platform::dbNo:
        return mrUniNo;
    // Any other answer becomes 0, the value ShowUniMessage also returns after an exception, so
    // callers cannot tell the two cases apart.
    default:
        return 0;
    }
}

constexpr qint64 DelphiEpochJulianDay = 2415019; // 1899-12-30

} // namespace

int ShowUniMessage(const QString& text, TUniMsgType type, unsigned buttons, int helpContext) {
    try {
        // An installed handler replaces the dialog completely and its result is passed on
        // unmapped. It runs inside the try block, so an exception it throws also ends as 0.
        if (UniMessageHandler) return UniMessageHandler(text, type, buttons, helpContext);
        platform::DialogButtons dialogButtons = 0;
        if (buttons & mbUniOK) dialogButtons |= platform::dbOK;
        if (buttons & mbUniYes) dialogButtons |= platform::dbYes;
        if (buttons & mbUniNo) dialogButtons |= platform::dbNo;
        // A mask without any known button bit would leave a dialog with no button, so it becomes a
        // plain OK dialog.
        if (!dialogButtons) dialogButtons = platform::dbOK;
        const platform::DialogButton defaultButton =
            (dialogButtons & platform::dbYes) ? platform::dbYes : platform::dbOK;
        return resultOf(platform::DialogService::instance().messageBox(messageKindOf(type), QString(), text,
                                                                       dialogButtons, defaultButton));
    } catch (...) {
        return 0;
    }
}

void RaiseUniError(UniErrorClass cls, const QString& text) {
    switch (cls) {
    case UniErrorClass::Index:
        throw EUniListIndexError(text);
    case UniErrorClass::Read:
        throw EUniListReadError(text);
    case UniErrorClass::Version:
        throw EUniListVersionError(text);
    case UniErrorClass::Write:
        throw EUniListWriteError(text);
    case UniErrorClass::List:
        break;
    }
    // Serves the List class and any value outside the enumeration; the function is declared
    // noreturn, so every path has to end in a throw.
    throw EUniListError(text);
}

void ReportUniError(UniErrorClass cls, const QString& text) {
    if (UniShowErrorMessages)
        ShowUniMessage(text, mtUniError, mbUniOK);
    else
        RaiseUniError(cls, text);
}

void RaiseReportedUniError(const QString& text) {
    // The thrown type carries the state: EUniListReadError means nothing was shown yet, while a
    // plain EUniListError follows a message the user has already seen.
    if (!UniShowErrorMessages) throw EUniListReadError(text);
    ShowUniMessage(text, mtUniError, mbUniOK);
    throw EUniListError(text);
}

void ReportUniReadFailure(const QString& otherText) {
    try {
        // Rethrows the exception being handled just to sort it by type. Outside a catch block
        // there is nothing to rethrow and the program would terminate.
        throw;
    } catch (const EUniListError& e) {
        // In message mode the handler ends here silently, because the text was already shown when
        // the error was raised; showing it again would give a second dialog.
        if (!UniShowErrorMessages) throw EUniListReadError(e.message());
    } catch (...) {
        ReportUniError(UniErrorClass::Read, otherText);
    }
}

QString UniExceptionText(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e)) return own->message();
    return QString::fromUtf8(e.what());
}

namespace {
thread_local int readNesting = 0;
constexpr int maxReadNesting = 200;
} // namespace

UniReadNestingGuard::UniReadNestingGuard() {
    if (++readNesting > maxReadNesting) {
        // The destructor does not run for an object whose constructor throws, so the count is
        // taken back here. Otherwise each refusal would permanently use up one level. Level 200 is
        // accepted, level 201 is refused.
        --readNesting;
        throw EUniListReadError(QStringLiteral("Die Liste ist zu tief verschachtelt."));
    }
}

UniReadNestingGuard::~UniReadNestingGuard() {
    --readNesting;
}

// The upper bound is inclusive, so callers pass count minus one; for an empty list that is -1 and
// every index is refused.
bool CheckUniListIndex(int index, int highestIndex) {
    if (index >= 0 && index <= highestIndex) return true;
    const QString text = QStringLiteral("Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: %1, "
                                        "Maximal möglicher Wert: %2")
                             .arg(index)
                             .arg(highestIndex);
    if (UniShowIndexErrorMessages)
        ShowUniMessage(text, mtUniError, mbUniOK);
    else
        throw EUniListIndexError(text);
    return false;
}

bool GetByteBit(uint8_t value, int bit) {
    // The range test comes first because shifting by a negative amount or by the full width is
    // undefined; a bit number out of range simply reads as false.
    return bit >= 0 && bit < 8 && (value >> bit) & 1;
}
void SetByteBit(uint8_t& value, int bit, bool on) {
    if (bit < 0 || bit > 7) return;
    value = on ? uint8_t(value | (1u << bit)) : uint8_t(value & ~(1u << bit));
}
bool GetLongBit(uint32_t value, int bit) {
    return bit >= 0 && bit < 32 && (value >> bit) & 1u;
}
void SetLongBit(uint32_t& value, int bit, bool on) {
    if (bit < 0 || bit > 31) return;
    value = on ? (value | (1u << bit)) : (value & ~(1u << bit));
}

// The sign follows the second argument: 1 when b is larger, so (2, 5) gives 1 and (5, 2) gives -1.
// The tolerance is absolute, not relative to the size of the values.
int UniCompareDouble(double a, double b) {
    if (std::fabs(b - a) < 1e-15) return 0;
    return b > a ? 1 : -1;
}

bool UniFileIsReadOnly(const QString& fileName) {
    const QFileInfo info(fileName);
    // A missing file counts as not read-only, so saving under a new name is not refused.
    return info.exists() && !info.isWritable();
}

bool UniCheckSaveFileName(const QString& fileName) {
    if (!fileName.isEmpty()) return true;
    ReportUniError(UniErrorClass::Write,
                   QStringLiteral("Ein Dateiname muß mindestens aus einem Buchstaben bestehen!"));
    return false;
}

bool UniCheckFileOverwritable(const QString& fileName) {
    if (!UniFileIsReadOnly(fileName)) return true;
    ReportUniError(
        UniErrorClass::Write,
        QStringLiteral("Die Datei >%1< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.")
            .arg(fileName));
    return false;
}

QString UniPropertyKindName(int kind) {
    static const char* const names[] = {
#define FASTRION_KIND_NAME(name) #name,
        FASTRION_PROPERTY_KINDS(FASTRION_KIND_NAME)
#undef FASTRION_KIND_NAME
    };
    // Drops bit 7 and also makes the index non-negative, so the upper check below is enough to
    // keep the table access in range.
    kind &= 0x7F;
    if (kind == pkTableFormel || kind > pkWideString) return QString();
    if (kind == pkMultilist) return QStringLiteral("pkMultiList");
    return QString::fromLatin1(names[kind]);
}

int UniCharNLength(int kind) {
    switch (kind) {
    case pkChar5:
        return 5;
    case pkChar10:
        return 10;
    case pkChar20:
        return 20;
    case pkChar35:
        return 35;
    case pkChar50:
        return 50;
    case pkChar75:
        return 75;
    case pkChar100:
        return 100;
    default:
        return 0;
    }
}

bool UniHasAccess(int accessKind, int32_t securityValue) {
    if (accessKind < 0 || accessKind > 31) return false;
    // akExecute is exempt from the global limit but still needs its own bit. With UniMaxAccessKind
    // at 1, akWrite (2) is refused even if bit 2 is set, while akExecute (7) passes when bit 7 is
    // set.
    return (accessKind == akExecute || accessKind <= UniMaxAccessKind) &&
           GetLongBit(uint32_t(securityValue), accessKind);
}

QString UniBooleanText(bool value) {
    return value ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

QString UniAsciiUpper(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return result;
}

void UniTimeWithoutMSec(double& dateTime) {
    const double fraction = dateTime - std::trunc(dateTime);
    // The small addend keeps a whole second that is stored slightly too low from falling to the
    // one before. For 12:00:00.7 the product is 43200.7, cut to 43200 and returned as 0.5. The day
    // part is discarded.
    const double seconds = std::floor(std::fabs(fraction) * 86400.0 + 1e-6);
    dateTime = seconds / 86400.0;
}

void UniDateTimeWithoutMSec(double& dateTime) {
    const double day = std::trunc(dateTime);
    double time = dateTime - day;
    UniTimeWithoutMSec(time);
    // The helper returns a time without sign, so it is put back here: -1.25 splits into -1 and
    // -0.25, the helper gives 0.25, and the sum is -1.25 again.
    dateTime = day + (dateTime < 0 ? -time : time);
}

QString UniFormatValue(int valueType, double value) {
    const QLocale locale;
    const double day = std::floor(value);
    const QDate date = QDate::fromJulianDay(DelphiEpochJulianDay + qint64(day));
    const QTime time = QTime(0, 0).addMSecs(int(std::llround((value - day) * 86400000.0)) % 86400000);
    switch (valueType) {
    case 1:
        return locale.toString(date, QLocale::ShortFormat);
    case 2:
        return locale.toString(time, QLocale::ShortFormat);
    case 3:
        return locale.toString(QDateTime(date, time), QLocale::ShortFormat);
    default:
        return QString::asprintf("%.3f", value);
    }
}

bool UniCheckMinValue(int valueType, double minimum, double value) {
    if (value >= minimum) return true;
    if (UniAskUser)
        ShowUniMessage(
            QStringLiteral("Der neue Wert (%1) ist kleiner als der minimal erforderliche Wert von %2. "
                           "Der Wert wird nicht übernommen.")
                .arg(UniFormatValue(valueType, value), UniFormatValue(valueType, minimum)),
            mtUniWarning, mbUniOK);
    return false;
}

bool UniCheckMaxValue(int valueType, double maximum, double value) {
    if (value <= maximum) return true;
    if (UniAskUser)
        ShowUniMessage(QStringLiteral("Der neue Wert (%1) ist größer als der maximal zulässige Wert von %2. "
                                      "Der Wert wird nicht übernommen.")
                           .arg(UniFormatValue(valueType, value), UniFormatValue(valueType, maximum)),
                       mtUniWarning, mbUniOK);
    return false;
}

bool UniIsByteValue(int64_t v) {
    return v >= 0 && v <= 255;
}
bool UniIsSmallIntValue(int64_t v) {
    return v >= -32768 && v <= 32767;
}
bool UniIsSingleValue(double v) {
    return v >= -3.3e38 && v <= 3.4e38;
}
bool UniIsMoneyValue(double v) {
    return v >= -922337203685477.5807 && v <= 922337203685477.5807;
}

// A tie keeps the running value and returns false. The caller must start running with a real value
// or a suitably large one.
bool UniKeepMin(double& running, double candidate) {
    if (candidate < running) {
        running = candidate;
        return true;
    }
    return false;
}
bool UniKeepMax(double& running, double candidate) {
    if (candidate > running) {
        running = candidate;
        return true;
    }
    return false;
}

double UniToday() {
    // Inverse of the date conversion in UniFormatValue: 2000-01-01 has Julian day 2451545, which
    // gives 36526, the value of UniDefaultLastUpdate.
    return double(QDate::currentDate().toJulianDay() - DelphiEpochJulianDay);
}
double UniTimeOfDay() {
    return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}
double UniNow() {
    return UniToday() + UniTimeOfDay();
}
