#pragma once
// In place of the registry: typed values (DWORD, string, binary) under keys written as paths such as
// "Software\Brakvik\Options". Key and value names compare case-insensitively; the spelling first written
// is kept. Two scopes: the user scope is writable, the machine scope is read-only for the program.
//
// File backend: one JSON object whose members are the keys (full path, "\" separated) and whose values are
// objects of value name -> {"dword": n} | {"string": "text"} | {"binary": "hex digits"}. Every write
// replaces the file atomically.
#include "platform/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

enum class SettingKind { DWord, String, Binary };

struct SettingValue {
    SettingKind kind = SettingKind::String;
    uint32_t dword = 0;
    QString text;
    QByteArray bytes;
};

// Raised when a value exists but is of another kind than asked for, or on a write to a read-only scope,
// or when the backing file cannot be read or written.
class SettingsError : public Exception {
public:
    enum class Failure {
        Other,     // a read-only scope, a value of another length than its reader takes
        WrongKind, // the file's value is of another kind than asked for
        Read,      // the file was replaced by one that cannot be read
        Write,     // the file cannot be written
    };
    explicit SettingsError(QString message, QString file = QString(), Failure failure = Failure::Other)
        : Exception(std::move(message)), FFile(std::move(file)), FFailure(failure) {}
    // The settings file that failed; empty for Failure::Other.
    const QString& file() const noexcept { return FFile; }
    Failure failure() const noexcept { return FFailure; }

private:
    QString FFile;
    Failure FFailure;
};

// A settings file of a process-wide scope that could not be read when the scopes were opened.
struct UnreadableSettingsFile {
    QString file;   // the file that could not be read
    QString keptAs; // where the user's file was moved; empty when it stayed (machine scope, or not movable)
    bool machine = false; // the machine scope's file (read-only for the program, never changed)
    QString reason;       // the reader's reason (for the log)
    // While the program ran: the file became unreadable (the scope goes on with the values it last read),
    // or unwritable (the scope goes on in memory, the file stays as it is).
    SettingsError::Failure whileRunning = SettingsError::Failure::Other;
};

class SettingsStore {
public:
    // The store over a JSON file; a missing file is an empty store.
    // Raises SettingsError when the file exists but cannot be read or does not follow the format above
    // (the reader stops at the first inconsistency). A file-backed store notices when the file was
    // replaced by someone else and reads it again before the next access; each write reads, changes and
    // replaces the whole file (the last writer of a value wins).
    static std::unique_ptr<SettingsStore> openFile(const QString& path, bool readOnly);
    static std::unique_ptr<SettingsStore> inMemory(bool readOnly = false);
    // An in-memory store holding the settings of a JSON text in the file format (tests, fuzzing).
    static std::unique_ptr<SettingsStore> fromJson(const QByteArray& json, bool readOnly = false);
    QByteArray toJson() const;
    QString filePath() const; // empty for an in-memory store
    ~SettingsStore();

    bool isReadOnly() const;

    // Missing gives nullopt; a value of another kind raises SettingsError (the OrDefault forms too: only a
    // missing value gives the fallback).
    std::optional<SettingValue> get(const QString& key, const QString& name) const;
    std::optional<uint32_t> getDWord(const QString& key, const QString& name) const;
    std::optional<QString> getString(const QString& key, const QString& name) const;
    std::optional<QByteArray> getBinary(const QString& key, const QString& name) const;
    uint32_t getDWordOrDefault(const QString& key, const QString& name, uint32_t fallback) const;
    QString getStringOrDefault(const QString& key, const QString& name, const QString& fallback) const;

    // Set creates the key (and its parents) when missing. Raises SettingsError on a read-only store.
    void setDWord(const QString& key, const QString& name, uint32_t value);
    void setString(const QString& key, const QString& name, const QString& value);
    void setBinary(const QString& key, const QString& name, const QByteArray& value);

    bool keyExists(const QString& key) const;
    bool valueExists(const QString& key, const QString& name) const;
    // Both return whether something was deleted; DeleteKey removes the key with all its sub-keys (the root,
    // the empty key, is never deleted). Both raise SettingsError on a read-only store.
    bool deleteValue(const QString& key, const QString& name);
    bool deleteKey(const QString& key);
    QStringList valueNames(const QString& key) const;
    QStringList subKeys(const QString& key) const;

    // Runs reads of this store that belong together: on the calling thread they see the file as it is
    // checked once at the start (one access for all), not before each. Writes inside still check the file.
    void readAtOnce(const std::function<void()>& reads) const;

    // The process-wide scopes: <user config>/registry.json and <machine root>/registry.json.
    static SettingsStore& user();
    static const SettingsStore& machine();
    // Opens both process-wide scopes from their files. A file that cannot be read is taken as missing: the
    // user's is moved aside to "registry.json.damaged" (or "...damaged-2" and on: an earlier copy is never
    // replaced), and when it cannot be moved the user scope lives in memory for this run, so that the file is
    // never written over; the machine's file stays as it is and its scope is empty.
    static std::vector<UnreadableSettingsFile> openScopes();
    // The same for a scope file that reads but holds a value of another kind than its reader asks for (the
    // file of such a SettingsError): it is taken as missing from now on, as above. Nullopt when aFile is
    // neither scope's file (or was already taken as missing).
    static std::optional<UnreadableSettingsFile> takeAsMissing(const QString& aFile, const QString& aReason);
    // The same for an error raised while the program runs, in place (references to the scopes stay
    // valid): a file that became unreadable is moved aside as above and the scope keeps the values it last
    // read (writing them to a new file); a file of a wrong-kind value is taken as missing; a file that
    // cannot be written leaves the scope in memory for this run, the file as it is. Nullopt when the error
    // names neither scope's file.
    static std::optional<UnreadableSettingsFile> recover(const SettingsError& aError);
    // Replaces the process-wide scopes (tests); null restores the file-backed default on next use.
    static void install(std::unique_ptr<SettingsStore> user, std::unique_ptr<SettingsStore> machine);

private:
    struct Impl;
    explicit SettingsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace platform
