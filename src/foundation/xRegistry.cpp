/*
 * Reads and writes typed settings values on top of two stores, one for the machine and one for the
 * user. Integers and Booleans travel as a DWORD, while doubles, dates and times travel as the
 * eight bytes of a double, so the typed methods reduce to a few basic store calls. Those calls run
 * inside guarded, which on a SettingsError recovers the scope file, tells the installed handler
 * and tries again. Without a handler the error goes to the caller. The handler is shared state
 * behind a mutex, while the stores are asked for anew on each access.
 */
#include "foundation/xRegistry.h"

#include "platform/SettingsStore.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <type_traits>

using platform::SettingsError;
using platform::SettingsStore;

namespace {

// Each root other than HKEY_LOCAL_MACHINE reads from the user's store.
const SettingsStore& readStore(TRegistryRootKey root) {
    return root == HKEY_LOCAL_MACHINE ? SettingsStore::machine() : SettingsStore::user();
}

// The writable store of the root, or null for the read-only machine scope.
SettingsStore* writeStore(TRegistryRootKey root) {
    if (root == HKEY_LOCAL_MACHINE) return nullptr;
    SettingsStore& store = SettingsStore::user();
    return store.isReadOnly() ? nullptr : &store;
}

// Guards troubleHandler, which one thread may replace while another is recovering a file.
std::mutex troubleMutex;
TRegistryHelper::TSettingsTrouble troubleHandler;

// Returns a copy so that the handler runs after the lock is released. A handler that calls
// SetSettingsTrouble itself would otherwise lock the same mutex twice.
TRegistryHelper::TSettingsTrouble currentTroubleHandler() {
    std::lock_guard lock(troubleMutex);
    return troubleHandler;
}

// Runs a store access; a scope file that cannot be read or written is recovered and the access made
// again (each recovery leaves its scope without that trouble, so a few rounds suffice).
template <typename Access> auto guarded(Access access) {
    // Allows four attempts with at most three recoveries between them; a fourth failure is thrown
    // on. The access can run more than once, so it must be fit to repeat.
    constexpr int kRounds = 4;
    for (int round = 1;; ++round) {
        try {
            return access();
        } catch (const SettingsError& error) {
            const TRegistryHelper::TSettingsTrouble handler = currentTroubleHandler();
            // This test comes before recover, so without a handler the file is not touched by a
            // recovery and the caller gets the original error.
            if (!handler || round == kRounds) throw;
            // Recovery comes first because the handler is told its outcome, such as where a
            // damaged file was kept. With garbage in the user's file the first access throws, the
            // handler is told, and the second access returns the value last read. If recover has
            // no result, the original error is thrown on.
            const std::optional<platform::UnreadableSettingsFile> file = SettingsStore::recover(error);
            if (!file) throw;
            handler(*file);
        }
    }
}

// One access of the store per value (a file-backed store looks at its file before each): false, aValue
// unchanged, when the key or the value is missing.
template <typename T, typename Getter> bool read(Getter get, T& aValue) {
    std::optional<T> value = guarded(get);
    if (!value) return false;
    aValue = std::move(*value);
    return true;
}

template <typename Writer> bool write(TRegistryRootKey root, Writer writer) {
    return guarded([&] {
        // The store is looked up inside the guarded access, so a retry asks for it again and does
        // not use a pointer from before the recovery. For a root that cannot be written the writer
        // is not called and the result is false.
        SettingsStore* store = writeStore(root);
        if (!store) return false;
        writer(*store);
        return true;
    });
}

bool readEightBytes(TRegistryRootKey root, const QString& key, const QString& name, double& value) {
    QByteArray bytes;
    if (!read([&] { return readStore(root).getBinary(key, name); }, bytes)) return false;
    // The size must match exactly before the copy below, which would read past the end of a
    // shorter value.
    if (bytes.size() != qsizetype(sizeof(double)))
        throw SettingsError(QStringLiteral("The value \"%1\" of \"%2\" holds %3 bytes, not the 8 of a number")
                                .arg(name, key)
                                .arg(bytes.size()));
    // Copying the bytes restores the exact bit pattern that eightBytes stored, without assuming
    // that the buffer is aligned for a double. Both use the byte order of the running machine.
    std::memcpy(&value, bytes.constData(), sizeof(double));
    return true;
}

QByteArray eightBytes(double value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(double));
}

// Day zero of the stored date numbers: 1899-12-31 is 1 and 1900-01-01 is 2. Moving it would shift
// every date already stored.
const QDate DateTimeBase(1899, 12, 30);

} // namespace

namespace {
// A DWORD read as another type with the same bits (or, for Boolean, as true when non-zero).
template <typename T> bool getDWordAs(TRegistryRootKey r, const QString& k, const QString& n, T& aValue) {
    uint32_t v = 0;
    if (!TRegistryHelper::GetCardinal(r, k, n, v)) return false;
    if constexpr (std::is_same_v<T, bool>)
        aValue = v != 0;
    else
        aValue = T(v);
    return true;
}
} // namespace

// An empty handler is valid and turns recovery off. An access already past its copy of the handler
// still uses the former one.
void TRegistryHelper::SetSettingsTrouble(TSettingsTrouble aHandler) {
    std::lock_guard lock(troubleMutex);
    troubleHandler = std::move(aHandler);
}

// The whole batch is one guarded access, so after a recovery aReads can run again from its
// beginning; it should set its results afresh and not add to them.
void TRegistryHelper::ReadAtOnce(Root r, const std::function<void()>& aReads) {
    guarded([&] { readStore(r).readAtOnce(aReads); });
}

bool TRegistryHelper::GetBoolean(Root r, const QString& k, const QString& n, bool& aValue) {
    return getDWordAs(r, k, n, aValue);
}
bool TRegistryHelper::GetInteger(Root r, const QString& k, const QString& n, int32_t& aValue) {
    return getDWordAs(r, k, n, aValue);
}

bool TRegistryHelper::GetCardinal(Root r, const QString& k, const QString& n, uint32_t& aValue) {
    return read([&] { return readStore(r).getDWord(k, n); }, aValue);
}

bool TRegistryHelper::GetDouble(Root r, const QString& k, const QString& n, double& aValue) {
    return readEightBytes(r, k, n, aValue);
}

bool TRegistryHelper::GetString(Root r, const QString& k, const QString& n, QString& aValue) {
    return read([&] { return readStore(r).getString(k, n); }, aValue);
}

bool TRegistryHelper::GetDateTime(Root r, const QString& k, const QString& n, QDateTime& aValue) {
    double v = 0;
    if (!readEightBytes(r, k, n, v)) return false;
    aValue = NumberToDateTime(v);
    return true;
}

// Goes through GetDateTime and drops the time, so it also accepts a value that SetDateTime wrote.
bool TRegistryHelper::GetDate(Root r, const QString& k, const QString& n, QDate& aValue) {
    QDateTime v;
    if (!GetDateTime(r, k, n, v)) return false;
    aValue = v.date();
    return true;
}

bool TRegistryHelper::GetBytes(Root r, const QString& k, const QString& n, QByteArray& aValue) {
    return read([&] { return readStore(r).getBinary(k, n); }, aValue);
}

namespace {
// The fallback stands in for a missing value only. An error thrown by the getter passes through,
// and a partly changed value is not returned when the getter answers false.
template <typename T, typename Getter> T orDefault(Getter getter, const T& fallback) {
    T value = fallback;
    return getter(value) ? value : fallback;
}
} // namespace

bool TRegistryHelper::GetBooleanOrDefault(Root r, const QString& k, const QString& n, bool d) {
    return orDefault<bool>([&](bool& v) { return GetBoolean(r, k, n, v); }, d);
}
int32_t TRegistryHelper::GetIntegerOrDefault(Root r, const QString& k, const QString& n, int32_t d) {
    return orDefault<int32_t>([&](int32_t& v) { return GetInteger(r, k, n, v); }, d);
}
uint32_t TRegistryHelper::GetCardinalOrDefault(Root r, const QString& k, const QString& n, uint32_t d) {
    return orDefault<uint32_t>([&](uint32_t& v) { return GetCardinal(r, k, n, v); }, d);
}
double TRegistryHelper::GetDoubleOrDefault(Root r, const QString& k, const QString& n, double d) {
    return orDefault<double>([&](double& v) { return GetDouble(r, k, n, v); }, d);
}
QString TRegistryHelper::GetStringOrDefault(Root r, const QString& k, const QString& n, const QString& d) {
    return orDefault<QString>([&](QString& v) { return GetString(r, k, n, v); }, d);
}
QDateTime TRegistryHelper::GetDateTimeOrDefault(Root r, const QString& k, const QString& n,
                                                const QDateTime& d) {
    return orDefault<QDateTime>([&](QDateTime& v) { return GetDateTime(r, k, n, v); }, d);
}
QDate TRegistryHelper::GetDateOrDefault(Root r, const QString& k, const QString& n, const QDate& d) {
    return orDefault<QDate>([&](QDate& v) { return GetDate(r, k, n, v); }, d);
}
QByteArray TRegistryHelper::GetBytesOrDefault(Root r, const QString& k, const QString& n,
                                              const QByteArray& d) {
    return orDefault<QByteArray>([&](QByteArray& v) { return GetBytes(r, k, n, v); }, d);
}

bool TRegistryHelper::SetBoolean(Root r, const QString& k, const QString& n, bool aValue) {
    return SetCardinal(r, k, n, aValue ? 1u : 0u);
}
// The cast keeps the bits of a negative number: -1 is stored as 4294967295.
bool TRegistryHelper::SetInteger(Root r, const QString& k, const QString& n, int32_t aValue) {
    return SetCardinal(r, k, n, uint32_t(aValue));
}
bool TRegistryHelper::SetCardinal(Root r, const QString& k, const QString& n, uint32_t aValue) {
    return write(r, [&](SettingsStore& store) { store.setDWord(k, n, aValue); });
}
// Stored as binary and not as text, so the number comes back bit for bit.
bool TRegistryHelper::SetDouble(Root r, const QString& k, const QString& n, double aValue) {
    return SetBytes(r, k, n, eightBytes(aValue));
}
bool TRegistryHelper::SetString(Root r, const QString& k, const QString& n, const QString& aValue) {
    return write(r, [&](SettingsStore& store) { store.setString(k, n, aValue); });
}
bool TRegistryHelper::SetDateTime(Root r, const QString& k, const QString& n, const QDateTime& aValue) {
    return SetDouble(r, k, n, DateTimeToNumber(aValue));
}
// Midnight makes the stored number a whole count of days, for example 2.0 for 1900-01-01.
bool TRegistryHelper::SetDate(Root r, const QString& k, const QString& n, const QDate& aValue) {
    return SetDateTime(r, k, n, QDateTime(aValue, QTime(0, 0)));
}
bool TRegistryHelper::SetBytes(Root r, const QString& k, const QString& n, const QByteArray& aValue) {
    return write(r, [&](SettingsStore& store) { store.setBinary(k, n, aValue); });
}

bool TRegistryHelper::KeyExists(Root r, const QString& aKey) {
    return guarded([&] { return readStore(r).keyExists(aKey); });
}

// Both questions are asked within one guarded access, and a missing key ends the check before the
// value is looked up.
bool TRegistryHelper::ValueExists(Root r, const QString& aKey, const QString& aValueName) {
    return guarded([&] {
        const SettingsStore& store = readStore(r);
        return store.keyExists(aKey) && store.valueExists(aKey, aValueName);
    });
}

bool TRegistryHelper::DeleteKey(Root r, const QString& aKey) {
    // A missing key counts as deleted, whichever root is asked. An existing key under the machine
    // root gives false, because writeStore has no store for it.
    if (!KeyExists(r, aKey)) return true;
    return guarded([&] {
        SettingsStore* store = writeStore(r);
        return store && store->deleteKey(aKey);
    });
}

bool TRegistryHelper::DeleteValue(Root r, const QString& aKey, const QString& aValueName) {
    // The two missing cases differ: without the key the answer is false, but with the key present
    // and only the value missing it is true. Callers cannot read false as a failed write alone.
    if (!KeyExists(r, aKey)) return false;
    if (!ValueExists(r, aKey, aValueName)) return true;
    return guarded([&] {
        SettingsStore* store = writeStore(r);
        return store && store->deleteValue(aKey, aValueName);
    });
}

// The whole part counts days from the base and the fraction is the share of the day: 1899-12-31
// 06:00 gives 1.25. Two days earlier, 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
double TRegistryHelper::DateTimeToNumber(const QDateTime& aValue) {
    const double days = double(DateTimeBase.daysTo(aValue.date()));
    const double time = aValue.time().msecsSinceStartOfDay() / 86400000.0;
    return days < 0 ? days - time : days + time; // before the base the time still counts forward in its day
}

QDateTime TRegistryHelper::NumberToDateTime(double aValue) {
    // Truncation goes toward zero and the fraction loses its sign, which mirrors DateTimeToNumber:
    // -1.25 splits into day -1 and 0.25, hence 1899-12-29 06:00. Rounding down would give day -2.
    const double days = std::trunc(aValue);
    const double fraction = std::fabs(aValue - days);
    // Rounding to the nearest millisecond removes the small error of the binary fraction; cutting
    // it off could lose a millisecond.
    const int msecs = int(std::lround(fraction * 86400000.0));
    // The time is added to midnight because rounding can reach a full day: 1.999999999999 gives
    // 86400000 ms, which has to become 1900-01-01 00:00 and would not be a valid QTime.
    return QDateTime(DateTimeBase.addDays(qint64(days)), QTime(0, 0)).addMSecs(msecs);
}
