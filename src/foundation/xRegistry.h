#pragma once
// Typed access to one settings value per call, on the platform's settings store (the registry's stand-in).
// Value kinds: Boolean, Integer and Cardinal as DWORD (Boolean 1/0, read as true when non-zero), Double and
// date-times as the 8 bytes of an IEEE double (date-times as days since 30 December 1899, the time of day
// as the fraction), strings as strings, byte arrays as binary.
//
// Reads return false (and leave aValue untouched) when the key or value does not exist; a value of another
// kind (or a binary of another length than 8 where a Double or a date is read) raises
// platform::SettingsError, also from the read-with-default forms. Writes return false when the key cannot
// be opened for writing (the machine scope is read-only).
//
// Once a trouble handler is set (the running program), a scope file that becomes unreadable or unwritable
// no longer raises: the store recovers (platform::SettingsStore::recover), the handler is told, and the
// call is made again.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace platform {
struct UnreadableSettingsFile;
}

enum TRegistryRootKey : uint8_t { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

struct TRegistryHelper {
    using Root = TRegistryRootKey;

    static bool GetBoolean(Root aRootKey, const QString& aKey, const QString& aValueName, bool& aValue);
    static bool GetInteger(Root aRootKey, const QString& aKey, const QString& aValueName, int32_t& aValue);
    static bool GetCardinal(Root aRootKey, const QString& aKey, const QString& aValueName, uint32_t& aValue);
    static bool GetDouble(Root aRootKey, const QString& aKey, const QString& aValueName, double& aValue);
    static bool GetString(Root aRootKey, const QString& aKey, const QString& aValueName, QString& aValue);
    static bool GetDateTime(Root aRootKey, const QString& aKey, const QString& aValueName, QDateTime& aValue);
    static bool GetDate(Root aRootKey, const QString& aKey, const QString& aValueName, QDate& aValue);
    static bool GetBytes(Root aRootKey, const QString& aKey, const QString& aValueName, QByteArray& aValue);

    static bool GetBooleanOrDefault(Root aRootKey, const QString& aKey, const QString& aValueName,
                                    bool aDefault);
    static int32_t GetIntegerOrDefault(Root aRootKey, const QString& aKey, const QString& aValueName,
                                       int32_t aDefault);
    static uint32_t GetCardinalOrDefault(Root aRootKey, const QString& aKey, const QString& aValueName,
                                         uint32_t aDefault);
    static double GetDoubleOrDefault(Root aRootKey, const QString& aKey, const QString& aValueName,
                                     double aDefault);
    static QString GetStringOrDefault(Root aRootKey, const QString& aKey, const QString& aValueName,
                                      const QString& aDefault);
    static QDateTime GetDateTimeOrDefault(Root aRootKey, const QString& aKey, const QString& aValueName,
                                          const QDateTime& aDefault);
    static QDate GetDateOrDefault(Root aRootKey, const QString& aKey, const QString& aValueName,
                                  const QDate& aDefault);
    static QByteArray GetBytesOrDefault(Root aRootKey, const QString& aKey, const QString& aValueName,
                                        const QByteArray& aDefault);

    // Null (the start) lets such errors raise. The handler runs on the thread of the failed call.
    using TSettingsTrouble = std::function<void(const platform::UnreadableSettingsFile&)>;
    static void SetSettingsTrouble(TSettingsTrouble aHandler);

    // Reads of the root that belong together (a record's values): one access of the store for all of them.
    static void ReadAtOnce(Root aRootKey, const std::function<void()>& aReads);

    static bool SetBoolean(Root aRootKey, const QString& aKey, const QString& aValueName, bool aValue);
    static bool SetInteger(Root aRootKey, const QString& aKey, const QString& aValueName, int32_t aValue);
    static bool SetCardinal(Root aRootKey, const QString& aKey, const QString& aValueName, uint32_t aValue);
    static bool SetDouble(Root aRootKey, const QString& aKey, const QString& aValueName, double aValue);
    static bool SetString(Root aRootKey, const QString& aKey, const QString& aValueName,
                          const QString& aValue);
    static bool SetDateTime(Root aRootKey, const QString& aKey, const QString& aValueName,
                            const QDateTime& aValue);
    static bool SetDate(Root aRootKey, const QString& aKey, const QString& aValueName, const QDate& aValue);
    static bool SetBytes(Root aRootKey, const QString& aKey, const QString& aValueName,
                         const QByteArray& aValue);

    // The same operations overloaded by type. Pass texts as QString (a character literal would pick bool).
    static bool GetValue(Root r, const QString& k, const QString& n, bool& v) {
        return GetBoolean(r, k, n, v);
    }
    static bool GetValue(Root r, const QString& k, const QString& n, int32_t& v) {
        return GetInteger(r, k, n, v);
    }
    static bool GetValue(Root r, const QString& k, const QString& n, uint32_t& v) {
        return GetCardinal(r, k, n, v);
    }
    static bool GetValue(Root r, const QString& k, const QString& n, double& v) {
        return GetDouble(r, k, n, v);
    }
    static bool GetValue(Root r, const QString& k, const QString& n, QString& v) {
        return GetString(r, k, n, v);
    }
    static bool GetValue(Root r, const QString& k, const QString& n, QDateTime& v) {
        return GetDateTime(r, k, n, v);
    }
    static bool GetValue(Root r, const QString& k, const QString& n, QDate& v) { return GetDate(r, k, n, v); }
    static bool GetValue(Root r, const QString& k, const QString& n, QByteArray& v) {
        return GetBytes(r, k, n, v);
    }
    static bool GetValueOrDefault(Root r, const QString& k, const QString& n, bool d) {
        return GetBooleanOrDefault(r, k, n, d);
    }
    static int32_t GetValueOrDefault(Root r, const QString& k, const QString& n, int32_t d) {
        return GetIntegerOrDefault(r, k, n, d);
    }
    static uint32_t GetValueOrDefault(Root r, const QString& k, const QString& n, uint32_t d) {
        return GetCardinalOrDefault(r, k, n, d);
    }
    static double GetValueOrDefault(Root r, const QString& k, const QString& n, double d) {
        return GetDoubleOrDefault(r, k, n, d);
    }
    static QString GetValueOrDefault(Root r, const QString& k, const QString& n, const QString& d) {
        return GetStringOrDefault(r, k, n, d);
    }
    static QDateTime GetValueOrDefault(Root r, const QString& k, const QString& n, const QDateTime& d) {
        return GetDateTimeOrDefault(r, k, n, d);
    }
    static QDate GetValueOrDefault(Root r, const QString& k, const QString& n, const QDate& d) {
        return GetDateOrDefault(r, k, n, d);
    }
    static QByteArray GetValueOrDefault(Root r, const QString& k, const QString& n, const QByteArray& d) {
        return GetBytesOrDefault(r, k, n, d);
    }
    static QString GetValueOrDefault(Root, const QString&, const QString&, const char*) = delete;
    static bool SetValue(Root r, const QString& k, const QString& n, bool v) {
        return SetBoolean(r, k, n, v);
    }
    static bool SetValue(Root r, const QString& k, const QString& n, int32_t v) {
        return SetInteger(r, k, n, v);
    }
    static bool SetValue(Root r, const QString& k, const QString& n, uint32_t v) {
        return SetCardinal(r, k, n, v);
    }
    static bool SetValue(Root r, const QString& k, const QString& n, double v) {
        return SetDouble(r, k, n, v);
    }
    static bool SetValue(Root r, const QString& k, const QString& n, const QString& v) {
        return SetString(r, k, n, v);
    }
    static bool SetValue(Root r, const QString& k, const QString& n, const QDateTime& v) {
        return SetDateTime(r, k, n, v);
    }
    static bool SetValue(Root r, const QString& k, const QString& n, const QDate& v) {
        return SetDate(r, k, n, v);
    }
    static bool SetValue(Root r, const QString& k, const QString& n, const QByteArray& v) {
        return SetBytes(r, k, n, v);
    }
    static bool SetValue(Root, const QString&, const QString&, const char*) = delete;

    static bool KeyExists(Root aRootKey, const QString& aKey);
    static bool ValueExists(Root aRootKey, const QString& aKey, const QString& aValueName);
    // True when the key does not exist; otherwise whether it (with its sub-keys) was deleted.
    static bool DeleteKey(Root aRootKey, const QString& aKey);
    // False when the key does not exist; true when the value does not exist; otherwise whether it was
    // deleted.
    static bool DeleteValue(Root aRootKey, const QString& aKey, const QString& aValueName);

    // Delphi's date-time numbers: days since 30 December 1899 with the time of day as the fraction.
    static double DateTimeToNumber(const QDateTime& aValue);
    static QDateTime NumberToDateTime(double aValue);
};
