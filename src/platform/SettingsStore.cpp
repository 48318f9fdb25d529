/*
 * Keeps settings as a tree of keys with typed values, held in one sorted map and, for a scope with
 * a file, stored as JSON. A read first compares the file's stamp with the one last seen and parses
 * the file again when they differ. A write does the same, changes the map and saves it whole,
 * putting the old map back when saving fails. The user and machine scopes are opened on first use
 * or by openScopes, and recover lets a scope go on after a failure. A store's mutex guards its
 * map; where the scopes' mutex is needed too, it is taken first.
 */
#include "platform/SettingsStore.h"

#include "platform/AtomicFile.h"
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cerrno>
#include <cmath>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// Tested by refresh before the bytes are loaded, and again by parse, which also serves JSON that
// comes from no file.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
const QChar kSeparator = QLatin1Char('\\');

// "\Software\\Brakvik\" -> "Software\Brakvik": empty segments are dropped.
QStringList segmentsOf(const QString& key) {
    return key.split(kSeparator, Qt::SkipEmptyParts);
}

// Applied to key paths and value names before each lookup, so spellings that differ only in case
// meet in one entry.
QString fold(const QString& text) {
    return text.toCaseFolded();
}

// The key's path as the key map is indexed: clean segments, case-folded.
QString foldedPath(const QString& key) {
    // "\Software\\Brakvik\" gives "software\brakvik"; an empty key, or one of separators alone,
    // gives the empty path of the root.
    return fold(segmentsOf(key).join(kSeparator));
}

QString kindName(SettingKind kind) {
    switch (kind) {
    case SettingKind::DWord:
        return QStringLiteral("DWORD");
    case SettingKind::String:
        return QStringLiteral("string");
    case SettingKind::Binary:
        return QStringLiteral("binary");
    }
    return QString();
}

// The map entry holding this is indexed by the folded name, so the spelling to show and to save
// has to be kept here.
struct NamedValue {
    QString name; // spelling first written
    SettingValue value;
};

struct Key {
    QString path;                     // full path as first written, "\" separated; empty for the root
    QMap<QString, NamedValue> values; // by folded name
};

using KeyMap = QMap<QString, Key>; // by folded full path; holds every key and all its parents

// Identity of the backing file as last read or written, to notice a change made by someone else.
struct FileStamp {
    // The defaults describe a missing file, so a fresh stamp equals that of a file that is not
    // there.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// When stat fails, for whatever reason, the default stamp comes back and refresh treats the file
// as absent.
FileStamp stampOf(const QByteArray& encodedPath) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(encodedPath.constData(), &info) == 0) {
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modified = info.st_mtim;
    }
    return stamp;
}

// Finds or creates the key at `segments` and its parents; returns the key's folded path.
QString ensureKey(KeyMap& keys, const QStringList& segments) {
    QString folded;
    QString spelled;
    keys[QString()]; // the root always exists
    for (const QString& segment : segments) {
        if (!folded.isEmpty()) {
            folded += kSeparator;
            spelled += kSeparator;
        }
        folded += fold(segment);
        auto it = keys.find(folded);
        if (it == keys.end()) {
            spelled += segment;
            it = keys.insert(folded, Key{spelled, {}});
        } else {
            // An existing key keeps its first spelling, and new keys below it inherit that
            // spelling.
            spelled = it->path;
        }
    }
    return folded;
}

// Passes on the message alone; refresh catches the error and throws it again with the file and the
// failure kind that recover needs.
[[noreturn]] void badFile(const QString& source, const QString& reason) {
    throw SettingsError(QStringLiteral("Settings %1 cannot be read: %2").arg(source, reason));
}

// A value is an object with one member whose name gives the kind, such as {"dword": 5}.
SettingValue parseValue(const QString& source, const QString& where, const QJsonValue& json) {
    if (!json.isObject()) badFile(source, where + QStringLiteral(" is not an object"));
    const QJsonObject object = json.toObject();
    if (object.size() != 1)
        badFile(source, where + QStringLiteral(" must hold exactly one of dword, string, binary"));
    const QString kind = object.begin().key();
    const QJsonValue data = object.begin().value();
    SettingValue value;
    if (kind == QLatin1String("dword")) {
        // JSON numbers arrive as doubles, which hold the whole DWORD range exactly. 1.5 fails the
        // floor comparison, while -1 and 4294967296 fail the range test.
        const double number = data.toDouble(-1);
        if (!data.isDouble() || !(number >= 0 && number <= 4294967295.0) || std::floor(number) != number)
            badFile(source, where + QStringLiteral(" is not a DWORD (0..4294967295)"));
        value.kind = SettingKind::DWord;
        value.dword = uint32_t(number);
    } else if (kind == QLatin1String("string")) {
        if (!data.isString()) badFile(source, where + QStringLiteral(" is not a string"));
        value.kind = SettingKind::String;
        value.text = data.toString();
    } else if (kind == QLatin1String("binary")) {
        // toString gives an empty string for data that is no string, hence the isString test
        // below. A real empty string is valid and means zero bytes.
        const QString hex = data.toString();
        bool valid = data.isString() && hex.size() % 2 == 0;
        for (const QChar c : hex)
            valid =
                valid && ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
        if (!valid) badFile(source, where + QStringLiteral(" is not an even count of hexadecimal digits"));
        value.kind = SettingKind::Binary;
        // fromHex skips characters that are not hexadecimal instead of failing, so the digits had
        // to be checked before this call. "0aFF" becomes the two bytes 0A and FF.
        value.bytes = QByteArray::fromHex(hex.toLatin1());
    } else {
        badFile(source, where + QStringLiteral(" has the unknown kind \"%1\"").arg(kind));
    }
    return value;
}

// The top level maps full key paths to objects of named values. The first fault throws, so a
// caller never receives a partly filled map.
KeyMap parse(const QByteArray& json, const QString& source) {
    if (json.size() > kMaxFileSize) badFile(source, QStringLiteral("larger than 16 MiB"));
    KeyMap keys;
    keys[QString()];
    // A blank file counts as settings with nothing in them, not as a damaged file.
    if (json.trimmed().isEmpty()) return keys;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        badFile(source, QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject()) badFile(source, QStringLiteral("the top level is not an object"));
    const QJsonObject root = document.object();
    for (auto k = root.begin(); k != root.end(); ++k) {
        const QString where = QStringLiteral("key \"%1\"").arg(k.key());
        if (!k.value().isObject()) badFile(source, where + QStringLiteral(" is not an object"));
        // Two spellings of one path, such as "A\B" and "a\b", end up in the same key, and their
        // values are merged.
        Key& key = keys[ensureKey(keys, segmentsOf(k.key()))];
        const QJsonObject values = k.value().toObject();
        for (auto v = values.begin(); v != values.end(); ++v) {
            const QString valueWhere = where + QStringLiteral(" value \"%1\"").arg(v.key());
            const QString folded = fold(v.key());
            // JSON tells "Width" from "width", but both fold to one name here; refusing the second
            // avoids silently choosing between them.
            if (key.values.contains(folded)) badFile(source, valueWhere + QStringLiteral(" appears twice"));
            key.values.insert(folded, NamedValue{v.key(), parseValue(source, valueWhere, v.value())});
        }
    }
    return keys;
}

// The first key below `folded` (its sub-keys sort together, right after the prefix "<folded>\").
KeyMap::const_iterator firstBelow(const KeyMap& keys, const QString& folded) {
    // The empty path sorts before all others, so the entry after it is the first real key.
    if (folded.isEmpty()) return keys.upperBound(QString());
    // The separator has to be part of the search: "app 2" sorts between "app" and "app\x", because
    // a space comes before a backslash, and is no sub-key of "app".
    return keys.lowerBound(folded + kSeparator);
}

// Comparing with the separator appended keeps "application" from passing as a sub-key of "app".
bool isBelow(const QString& candidate, const QString& folded) {
    return folded.isEmpty() ? !candidate.isEmpty() : candidate.startsWith(folded + kSeparator);
}

bool hasSubKeys(const KeyMap& keys, const QString& folded) {
    // One look is enough, because when the first candidate is not below the key, no later one is.
    const auto it = firstBelow(keys, folded);
    return it != keys.cend() && isBelow(it.key(), folded);
}

QByteArray serialize(const KeyMap& keys) {
    QJsonObject root;
    for (auto k = keys.begin(); k != keys.end(); ++k) {
        // Parents are implied by their sub-keys; a key is written when it has values or is a leaf.
        if (k.key().isEmpty() && k->values.isEmpty()) continue;
        // With values only in "A\B", just that key is written; ensureKey makes "A" again when the
        // file is parsed. An empty key without sub-keys has nothing to imply it, so it is written
        // as an empty object.
        if (k->values.isEmpty() && hasSubKeys(keys, k.key())) continue;
        QJsonObject values;
        for (const NamedValue& v : k->values) {
            QJsonObject typed;
            switch (v.value.kind) {
            case SettingKind::DWord:
                // Widened because an int cannot hold a DWORD above 2147483647.
                typed.insert(QStringLiteral("dword"), qint64(v.value.dword));
                break;
            case SettingKind::String:
                typed.insert(QStringLiteral("string"), v.value.text);
                break;
            case SettingKind::Binary:
                typed.insert(QStringLiteral("binary"), QString::fromLatin1(v.value.bytes.toHex()));
                break;
            }
            values.insert(v.name, typed);
        }
        root.insert(k->path, values);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The names tried run from ".damaged" to ".damaged-100"; once all are taken, moveAside gives up.
constexpr int kMaxDamagedCopies = 100;

// Moves `file` to the first free name "<file>.damaged", "<file>.damaged-2", ...; never replaces a file there.
// Empty when it cannot be moved.
QString moveAside(const QString& file) {
    const QByteArray from = QFile::encodeName(file);
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const QString target =
            file + QStringLiteral(".damaged") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QByteArray to = QFile::encodeName(target);
        // A hard link is made only under a free name; then the old name goes.
        if (::link(from.constData(), to.constData()) == 0) {
            // For a moment both names lead to the same file. If the old name cannot be removed,
            // the new one is withdrawn and the file stays where it was.
            if (::unlink(from.constData()) == 0) return target;
            ::unlink(to.constData());
            return QString();
        }
        // Only a name already in use is worth another try; any other error would not be cured by a
        // different number.
        if (errno != EEXIST) return QString();
    }
    return QString();
}

} // namespace

// The mutex is not recursive. refresh, save, find, foldedKey and the recovery helpers expect the
// caller to hold it, while get, getKind, set and write lock it themselves and must not be called
// with it held. Members are mutable because a const read may have to reload the file.
struct SettingsStore::Impl {
    bool readOnly = false;
    QString file;           // empty: in memory
    QByteArray encodedFile; // the file's name as the system takes it
    mutable std::mutex mutex;
    mutable KeyMap keys;
    mutable FileStamp stamp;
    mutable QString lastKey, lastFoldedKey; // guarded by the mutex, as the keys are
    // The thread inside readAtOnce and how deep: its reads take the file as checked when it began.
    mutable std::thread::id onceReader;
    mutable int onceDepth = 0;

    // Re-reads the backing file when someone else replaced or changed it since we last saw it.
    void refresh() const {
        // A scope in memory has nothing to compare with.
        if (file.isEmpty()) return;
        const FileStamp now = stampOf(encodedFile);
        if (now == stamp) return;
        if (!now.exists) {
            // When the file has gone its values go too, leaving just the root.
            keys.clear();
            keys[QString()];
        } else {
            try {
                QFile in(file);
                if (!in.open(QIODevice::ReadOnly)) badFile(file, in.errorString());
                if (in.size() > kMaxFileSize) badFile(file, QStringLiteral("larger than 16 MiB"));
                // The map is assigned only after parse has succeeded, so after a failure it still
                // holds the values last read, which recover can carry on with.
                keys = parse(in.readAll(), file);
            } catch (const SettingsError& error) {
                // The file and the Read failure let recover find the scope and choose how to go
                // on.
                throw SettingsError(error.message(), file, SettingsError::Failure::Read);
            }
        }
        // This stamp was taken before the file was read, so a change made during the reading shows
        // as a difference next time. After a failure the line is not reached, and the next call
        // tries the file again.
        stamp = now;
    }

    // From now on the scope lives in memory with the values it holds; the file is left as it is.
    void detachFromFile() {
        // An empty name makes refresh and save return at once, and filePath() then reports no
        // file.
        file.clear();
        encodedFile.clear();
    }

    // The file moved aside (see moveAside); the scope goes on with `kept` in a new file, or in memory
    // when the file cannot be moved or the new one cannot be written. Returns where the file went.
    QString replaceMovedFile(KeyMap kept) {
        keys = std::move(kept);
        // The map passed in may be completely empty, and the root has to exist in every state.
        keys[QString()];
        // The file of a read-only scope is neither moved nor rewritten; the scope merely stops
        // using it.
        if (readOnly) {
            detachFromFile();
            return QString();
        }
        const QString keptAs = moveAside(file);
        if (keptAs.isEmpty()) {
            detachFromFile();
            return keptAs;
        }
        try {
            stamp = FileStamp{};
            // A single entry is the root, so after a fresh start no new file is made until
            // something is set.
            if (keys.size() > 1) save();
            stamp = stampOf(encodedFile);
        } catch (const SettingsError&) {
            // The old file has already been moved, so the values go on in memory and its new name
            // is still returned.
            detachFromFile();
        }
        return keptAs;
    }

    // refresh() for a read, which inside readAtOnce on its thread takes the file as checked then.
    void refreshToRead() const {
        // Both fields are read under the mutex the caller holds. Writes call refresh directly, so
        // they check the file even inside readAtOnce.
        if (onceDepth > 0 && onceReader == std::this_thread::get_id()) return;
        refresh();
    }

    void requireWritable() const {
        if (readOnly)
            throw SettingsError(QStringLiteral("The settings scope %1 is read-only")
                                    .arg(file.isEmpty() ? QStringLiteral("(in memory)") : file));
    }

    void save() {
        if (file.isEmpty()) return;
        const QString folder = QFileInfo(file).absolutePath();
        // mkpath also succeeds when the folder is already there, so the first save in a new
        // location needs no separate step.
        if (!QDir().mkpath(folder))
            throw SettingsError(
                QStringLiteral("Settings %1 cannot be written: cannot create the folder").arg(file), file,
                SettingsError::Failure::Write);
        try {
            writeFileAtomically(file, serialize(keys));
        } catch (const Exception& e) {
            // Failures of the file writer become a SettingsError marked Write, the form callers
            // and recover work with.
            throw SettingsError(e.message(), file, SettingsError::Failure::Write);
        }
        // Without a new stamp the next call would take this store's own write for a foreign change
        // and parse the file again.
        stamp = stampOf(encodedFile);
    }

    // Applies a change and saves it; the change is undone when saving fails.
    template <typename Change> auto write(Change change) {
        // The lock covers reloading, changing and saving, so no other thread using this store can
        // come between them.
        std::lock_guard lock(mutex);
        requireWritable();
        // Reloading first keeps values that another process has saved meanwhile; saving the older
        // map would wipe them out.
        refresh();
        // QMap shares its data between copies, so the entries are duplicated only once change()
        // modifies the map.
        const KeyMap before = keys;
        auto result = change(keys);
        try {
            save();
        } catch (...) {
            keys = before;
            throw;
        }
        return result;
    }

    // Readers ask for many values of one key in a row: its folded path is kept for the next call.
    const QString& foldedKey(const QString& key) const {
        // A null lastKey means that nothing is remembered yet. It needs its own test because a
        // null string compares equal to an empty key. The reference returned refers to the cache,
        // so the next call with another key changes it.
        if (key != lastKey || lastKey.isNull()) {
            lastFoldedKey = foldedPath(key);
            lastKey = key;
        }
        return lastFoldedKey;
    }

    // The pointer leads into the map, so it may be used only while the mutex is held and the map
    // stays unchanged.
    const NamedValue* find(const QString& key, const QString& name) const {
        const auto k = keys.constFind(foldedKey(key));
        if (k == keys.cend()) return nullptr;
        const auto v = k->values.constFind(fold(name));
        return v == k->values.cend() ? nullptr : &*v;
    }

    std::optional<SettingValue> get(const QString& key, const QString& name) const {
        std::lock_guard lock(mutex);
        refreshToRead();
        const NamedValue* found = find(key, name);
        if (!found) return std::nullopt;
        // Copied out here, before the lock is released.
        return found->value;
    }

    std::optional<SettingValue> getKind(const QString& key, const QString& name, SettingKind kind) const {
        // A missing value passes through as nullopt; only a value stored with another kind is an
        // error.
        std::optional<SettingValue> value = get(key, name);
        if (value && value->kind != kind)
            throw SettingsError(QStringLiteral("The setting %1\\%2 is a %3 value, not a %4 value")
                                    .arg(key, name, kindName(value->kind), kindName(kind)),
                                file, SettingsError::Failure::WrongKind);
        return value;
    }

    void set(const QString& key, const QString& name, SettingValue value) {
        write([&](KeyMap& map) {
            // Missing keys on the path are created along with the value.
            Key& k = map[ensureKey(map, segmentsOf(key))];
            const QString folded = fold(name);
            // An existing value keeps the spelling of its name but may change its kind: setting a
            // string over a DWORD is allowed.
            auto it = k.values.find(folded);
            if (it == k.values.end())
                k.values.insert(folded, NamedValue{name, std::move(value)});
            else
                it->value = std::move(value);
            // write() stores what the change returns, so the lambda must return something,
            // although set ignores it.
            return true;
        });
    }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::openFile(const QString& path, bool readOnly) {
    auto impl = std::make_unique<Impl>();
    impl->readOnly = readOnly;
    // Made absolute so that a later change of the working directory does not redirect the scope,
    // and so that recover can compare paths as text.
    impl->file = QFileInfo(path).absoluteFilePath();
    impl->encodedFile = QFile::encodeName(impl->file);
    // For a missing file the stamp already matches and refresh changes nothing, so the root has to
    // be made here. Such a file opens as an empty scope, while an unreadable one throws.
    impl->keys[QString()];
    impl->refresh();
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory(bool readOnly) {
    auto impl = std::make_unique<Impl>();
    impl->readOnly = readOnly;
    impl->keys[QString()];
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::unique_ptr<SettingsStore> SettingsStore::fromJson(const QByteArray& json, bool readOnly) {
    auto impl = std::make_unique<Impl>();
    impl->readOnly = readOnly;
    // Faults in the JSON reach the caller as parse reports them, since there is no file to name.
    impl->keys = parse(json, QStringLiteral("(in memory)"));
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

QByteArray SettingsStore::toJson() const {
    std::lock_guard lock(d->mutex);
    d->refresh();
    return serialize(d->keys);
}

void SettingsStore::readAtOnce(const std::function<void()>& reads) const {
    bool mine = false;
    {
        // The lock ends with this block, before reads() runs, because the reads take the same
        // mutex themselves.
        std::lock_guard lock(d->mutex);
        // While another thread is inside, this one reads as usual.
        if (d->onceDepth == 0 || d->onceReader == std::this_thread::get_id()) {
            // If this throws, the depth has not been raised yet and nothing needs undoing.
            d->refresh();
            d->onceReader = std::this_thread::get_id();
            // A nested call on the same thread raises the depth from 1 to 2, and only the
            // outermost exit brings it back to 0.
            ++d->onceDepth;
            mine = true;
        }
    }
    if (!mine) {
        reads();
        return;
    }
    // The destructor also runs when reads() throws; otherwise the depth would stay above 0 and
    // this thread would go on reading without checking the file.
    struct Leave {
        const Impl& impl;
        ~Leave() {
            std::lock_guard lock(impl.mutex);
            --impl.onceDepth;
        }
    } leave{*d};
    reads();
}

QString SettingsStore::filePath() const {
    return d->file;
}

bool SettingsStore::isReadOnly() const {
    return d->readOnly;
}

std::optional<SettingValue> SettingsStore::get(const QString& key, const QString& name) const {
    return d->get(key, name);
}

std::optional<uint32_t> SettingsStore::getDWord(const QString& key, const QString& name) const {
    const auto value = d->getKind(key, name, SettingKind::DWord);
    return value ? std::optional<uint32_t>(value->dword) : std::nullopt;
}

std::optional<QString> SettingsStore::getString(const QString& key, const QString& name) const {
    const auto value = d->getKind(key, name, SettingKind::String);
    return value ? std::optional<QString>(value->text) : std::nullopt;
}

std::optional<QByteArray> SettingsStore::getBinary(const QString& key, const QString& name) const {
    const auto value = d->getKind(key, name, SettingKind::Binary);
    return value ? std::optional<QByteArray>(value->bytes) : std::nullopt;
}

uint32_t SettingsStore::getDWordOrDefault(const QString& key, const QString& name, uint32_t fallback) const {
    // The fallback stands in for a missing value only; a value of another kind or an unreadable
    // file still throws.
    return getDWord(key, name).value_or(fallback);
}

QString SettingsStore::getStringOrDefault(const QString& key, const QString& name,
                                          const QString& fallback) const {
    return getString(key, name).value_or(fallback);
}

// As with the other setters, the whole file has been saved when this returns, so setting many
// values in a row costs one save for each.
void SettingsStore::setDWord(const QString& key, const QString& name, uint32_t value) {
    SettingValue v;
    v.kind = SettingKind::DWord;
    v.dword = value;
    d->set(key, name, std::move(v));
}

void SettingsStore::setString(const QString& key, const QString& name, const QString& value) {
    SettingValue v;
    v.kind = SettingKind::String;
    v.text = value;
    d->set(key, name, std::move(v));
}

void SettingsStore::setBinary(const QString& key, const QString& name, const QByteArray& value) {
    SettingValue v;
    v.kind = SettingKind::Binary;
    v.bytes = value;
    d->set(key, name, std::move(v));
}

bool SettingsStore::keyExists(const QString& key) const {
    std::lock_guard lock(d->mutex);
    d->refreshToRead();
    // Parents created on the way to a deeper key count as existing, and so does the root.
    return d->keys.contains(foldedPath(key));
}

bool SettingsStore::valueExists(const QString& key, const QString& name) const {
    return d->get(key, name).has_value();
}

bool SettingsStore::deleteValue(const QString& key, const QString& name) {
    {
        // Nothing to delete: no write, but a read-only scope still refuses.
        std::lock_guard lock(d->mutex);
        d->requireWritable();
        d->refresh();
        if (!d->find(key, name)) return false;
    }
    // The lock was released after the check above, so the change looks the value up again and
    // returns false if another thread has removed it. The key itself stays, even without values.
    return d->write([&](KeyMap& map) {
        auto k = map.find(foldedPath(key));
        return k != map.end() && k->values.remove(fold(name)) > 0;
    });
}

bool SettingsStore::deleteKey(const QString& key) {
    const QString folded = foldedPath(key);
    {
        std::lock_guard lock(d->mutex);
        d->requireWritable();
        d->refresh();
        // The root cannot be deleted.
        if (folded.isEmpty() || !d->keys.contains(folded)) return false;
    }
    return d->write([&](KeyMap& map) {
        bool removed = map.remove(folded) > 0;
        // Sub-keys sort together, so the loop ends at the first key that is not below. Deleting
        // "A" takes "a\b" and "a\b\c" but leaves "ab". erase returns the next entry, hence no
        // increment.
        for (auto it = map.lowerBound(folded + kSeparator); it != map.end() && isBelow(it.key(), folded);) {
            it = map.erase(it);
            removed = true;
        }
        return removed;
    });
}

QStringList SettingsStore::valueNames(const QString& key) const {
    std::lock_guard lock(d->mutex);
    d->refreshToRead();
    QStringList names;
    // An unknown key gives an empty list, just as a key without values does. Names come in the
    // order of their folded form, in the spelling first written.
    const auto k = d->keys.constFind(foldedPath(key));
    if (k != d->keys.cend())
        for (const NamedValue& v : k->values)
            names.append(v.name);
    return names;
}

QStringList SettingsStore::subKeys(const QString& key) const {
    std::lock_guard lock(d->mutex);
    d->refreshToRead();
    const QString folded = foldedPath(key);
    const qsizetype depth = folded.isEmpty() ? 0 : folded.size() + 1;
    QStringList names;
    for (auto it = firstBelow(d->keys, folded); it != d->keys.cend() && isBelow(it.key(), folded); ++it) {
        if (it.key().indexOf(kSeparator, depth) >= 0) continue; // deeper than one level
        // A top-level key has no separator, so lastIndexOf gives -1 and the whole path is taken.
        names.append(it->path.mid(it->path.lastIndexOf(kSeparator) + 1));
    }
    return names;
}

namespace {
struct Scopes {
    std::mutex mutex;
    std::unique_ptr<SettingsStore> user;
    std::unique_ptr<SettingsStore> machine;
};
Scopes& scopes() {
    // A local static is created on first use, and C++ makes that creation thread-safe.
    static Scopes instance;
    return instance;
}

// The files of the two scopes.
QString userScopeFile() {
    return QFileInfo(KnownFolders::userConfig() + QLatin1String("/registry.json")).absoluteFilePath();
}

QString machineScopeFile() {
    return QFileInfo(KnownFolders::machineRoot() + QLatin1String("/registry.json")).absoluteFilePath();
}

} // namespace

SettingsStore& SettingsStore::user() {
    Scopes& s = scopes();
    std::lock_guard lock(s.mutex);
    // Checking and opening under one lock keeps two threads from opening the scope twice. If
    // openFile throws, the pointer stays null and the next call tries again.
    if (!s.user) s.user = openFile(userScopeFile(), false);
    return *s.user;
}

const SettingsStore& SettingsStore::machine() {
    Scopes& s = scopes();
    std::lock_guard lock(s.mutex);
    // Opened read-only, so every change to this scope is refused before it touches the map.
    if (!s.machine) s.machine = openFile(machineScopeFile(), true);
    return *s.machine;
}

namespace {

// The user scope in place of a file that cannot be read: the file moved aside, or memory when it cannot be.
std::unique_ptr<SettingsStore> userScopeInPlaceOf(UnreadableSettingsFile& aFile) {
    aFile.keptAs = moveAside(aFile.file);
    try {
        // With the damaged file out of the way, this normally finds no file and starts an empty
        // scope that can be saved again.
        if (!aFile.keptAs.isEmpty()) return SettingsStore::openFile(aFile.file, false);
    } catch (const SettingsError&) {
        // Replaced by someone else meanwhile, and damaged too: this run keeps its settings in memory.
    }
    return SettingsStore::inMemory();
}

} // namespace

std::vector<UnreadableSettingsFile> SettingsStore::openScopes() {
    std::vector<UnreadableSettingsFile> unreadable;
    std::unique_ptr<SettingsStore> user;
    try {
        user = openFile(userScopeFile(), false);
    } catch (const SettingsError& error) {
        // The entry is added first so that userScopeInPlaceOf can fill in keptAs through the
        // reference to it.
        unreadable.push_back({userScopeFile(), QString(), false, error.message()});
        user = userScopeInPlaceOf(unreadable.back());
    }
    std::unique_ptr<SettingsStore> machine;
    try {
        machine = openFile(machineScopeFile(), true);
    } catch (const SettingsError& error) {
        // The machine file is left in place, and an empty read-only scope in memory stands in for
        // it.
        machine = inMemory(true);
        unreadable.push_back({machineScopeFile(), QString(), true, error.message()});
    }
    // Destroys the scopes installed before, so references obtained earlier from user() or
    // machine() must no longer be used.
    install(std::move(user), std::move(machine));
    return unreadable;
}

std::optional<UnreadableSettingsFile> SettingsStore::takeAsMissing(const QString& aFile,
                                                                   const QString& aReason) {
    // WrongKind is passed because that case of recover starts again from an empty map; the entry
    // is relabelled afterwards.
    std::optional<UnreadableSettingsFile> entry =
        recover(SettingsError(aReason, aFile, SettingsError::Failure::WrongKind));
    if (entry) entry->whileRunning = SettingsError::Failure::Other;
    return entry;
}

std::optional<UnreadableSettingsFile> SettingsStore::recover(const SettingsError& aError) {
    Scopes& s = scopes();
    std::lock_guard lock(s.mutex);
    const QString& file = aError.file();
    // Without a file, or with the failure Other, there is no scope to match or nothing to be done
    // for it.
    if (file.isEmpty() || aError.failure() == SettingsError::Failure::Other) return std::nullopt;
    SettingsStore* store = nullptr;
    // A scope already detached has an empty path, so a second error about the same file matches
    // nothing and gives nullopt.
    if (s.user && s.user->filePath() == file)
        store = s.user.get();
    else if (s.machine && s.machine->filePath() == file)
        store = s.machine.get();
    else
        return std::nullopt;
    UnreadableSettingsFile entry{file, QString(), store == s.machine.get(), aError.message(),
                                 aError.failure()};
    Impl& impl = *store->d;
    std::lock_guard storeLock(impl.mutex);
    switch (aError.failure()) {
    case SettingsError::Failure::Read:
        // The map is passed by value, so replaceMovedFile gets its own copy and can safely assign
        // it back to the member.
        entry.keptAs = impl.replaceMovedFile(impl.keys); // the values last read
        break;
    case SettingsError::Failure::WrongKind:
        // Starts again without values; in a writable scope the old ones remain in the file moved
        // aside, if it could be moved.
        entry.keptAs = impl.replaceMovedFile(KeyMap());
        break;
    case SettingsError::Failure::Write:
        // The file stays as it is. The change that failed was already undone by write(), so it has
        // to be made again to take effect in memory.
        impl.detachFromFile();
        break;
    case SettingsError::Failure::Other:
        break;
    }
    return entry;
}

void SettingsStore::install(std::unique_ptr<SettingsStore> user, std::unique_ptr<SettingsStore> machine) {
    Scopes& s = scopes();
    std::lock_guard lock(s.mutex);
    // A null pointer is allowed: the next call of user() or machine() then opens the usual file.
    s.user = std::move(user);
    s.machine = std::move(machine);
}

} // namespace platform
