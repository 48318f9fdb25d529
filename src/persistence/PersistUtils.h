#pragma once
// The text forms of the persistence (TPersist::TUtils): Booleans, numbers, dates and times (always with the
// persistence's own fixed formats, never the user's locale), colours, Base64. Functions taking an engine use
// its options; without one the global option set applies. Also the file write both persistences share.
#include <QByteArray>
#include <QString>

class TPersist;

namespace PersistUtils {

QString String_FromBoolean(bool aValue);
bool String_ToBoolean(const QString& aValue); // true exactly for "true"

// At most 15 significant digits, "." as decimal separator, scientific form for exponents above 15 or
// below -3 (1E-5, 1.5E20); the number form of JSON documents.
QString String_FromDouble(double aValue);
// The same into a buffer of at least kMaxDoubleText characters; returns the length.
constexpr int kMaxDoubleText = 32;
int FormatDouble(char* aTarget, double aValue);
// NaN when the text does not parse (or EConvertError with Diag_NumberConvertError).
double String_ToDouble(const QString& aValue, const TPersist* aPersist = nullptr);

// Days since 1899-12-30; "yyyy-mm-dd", "hh:nn:ss.zzz", date and time joined by a blank (no time at midnight).
QString String_FromDate(double aValue, const TPersist* aPersist = nullptr);
QString String_FromTime(double aValue);
// aMillisecondSeparator: "." here, ":" in the older persistence.
QString String_FromDateTime(double aValue, const TPersist* aPersist = nullptr,
                            QChar aMillisecondSeparator = u'.');
// 0 when the text does not parse (or EConvertError with Diag_DateTimeConvertError).
double String_ToDate(const QString& aValue, const TPersist* aPersist = nullptr);
double String_ToTime(const QString& aValue, const TPersist* aPersist = nullptr);
double String_ToDateTime(const QString& aValue, const TPersist* aPersist = nullptr);

// TColor (0x00BBGGRR) as "#RRGGBB"; reading accepts 6 hex digits with an optional "#", else EInvalidColor.
QString String_FromColor(int32_t aColor);
int32_t String_ToColor(const QString& aValue);

inline const QString kDataUriBase64 = QStringLiteral("data:;base64,");
bool IsBase64String(const QString& aValue); // begins with "data:;base64,"
// Standard Base64 with CR LF after every 76 characters, optionally as a data URI with the media type.
QString SaveBytesToBase64String(const QByteArray& aBytes, bool aIncludeDataUriPreamble = false,
                                const QString& aMediaType = QString());
// Skips a leading "data:;base64," and line breaks.
QByteArray LoadBytesFromBase64String(const QString& aBase64);

// Creates the file's folder when missing, then writes the bytes atomically (platform::writeFileAtomically).
void SaveBytesToFile(const QString& aFile, const QByteArray& aBytes);

} // namespace PersistUtils
