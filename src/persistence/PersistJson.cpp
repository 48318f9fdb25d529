/*
 * Moves value trees and objects between memory and JSON in strings, byte arrays, streams and
 * files. Saving an object normally prints it straight through a JsonText::Writer into a sink,
 * which either collects the text or compresses it as it arrives; saving a tree prints its nodes
 * into the same kind of sink. Loading goes the other way in two steps: the bytes are parsed into a
 * root owned by a TPersist engine, and that root is then applied to the target object. The engine
 * must therefore outlive each use of the root.
 */
#include "persistence/PersistJson.h"

#include "persistence/JsonText.h"
#include "persistence/PersistContainer.h"
#include "persistence/PersistUtils.h"

#include <QFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// An unknown text option also returns false, the same as compact, so callers must look at known
// before they use the result.
bool isPretty(TPersistSaveOptions o, bool& known) {
    known = o.Text == psoCompact || o.Text == psoPrettyPrint;
    return o.Text == psoPrettyPrint;
}

void writeStream(QIODevice* aStream, const QByteArray& aBytes) {
    // A partial write counts as a failure as well; what the device has already taken stays
    // written.
    if (aStream->write(aBytes) != aBytes.size())
        throw EPersistException(QStringLiteral("Could not write the stream: %1").arg(aStream->errorString()));
}

// The whole file, read in one piece when its size is known; nothing for a missing or unreadable file or a
// folder.
std::optional<QByteArray> readFile(const QString& aFile) {
    const int fd = ::open(QFile::encodeName(aFile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Opening a folder for reading succeeds on POSIX systems, so it has to be told apart here;
    // otherwise the failing read would make it look like an empty file.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    qsizetype used = 0;
    // A byte more than the stated size, so that finding the end needs no larger buffer.
    bytes.resize(S_ISREG(info.st_mode) && info.st_size > 0 ? qsizetype(info.st_size) + 1 : 16 * 1024);
    // For a file of 1000 bytes the buffer has 1001: the first read returns 1000, the second finds
    // one free byte and returns 0, which ends the loop without growing. Sources without a stated
    // size start at 16 KiB and double whenever the buffer is full.
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, std::size_t(bytes.size() - used));
        // A signal can interrupt a read before it delivers anything; that is no end of file, so
        // the read is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the end, or an error after which what was read is kept
        used += qsizetype(n);
    }
    ::close(fd);
    // Cuts off the spare bytes, which were never filled by a read.
    bytes.truncate(used);
    return bytes;
}

// The buffer of an inflated text: the one of the thread's last text when it is free, so that reading one
// document after another neither grows a new buffer each time nor hands the last one back to the system.
// Up to kKeptCapacity stays with the thread: a buffer grown beyond it is dropped and one of that capacity is
// kept in its place, so that a large document leaves the thread ready for small ones.
class InflatedText {
public:
    // A second InflatedText on the same thread, while the first is alive, finds the flag set and
    // works with its own empty buffer, so two texts never share memory.
    InflatedText() {
        if (!tInUse) {
            tInUse = true;
            FShared = true;
            bytes.swap(tKept);
        }
    }
    ~InflatedText() {
        if (!FShared) return;
        // A buffer grown to 10 MiB is freed here and replaced by an empty one of 4 MiB; one of 3
        // MiB goes back as it is.
        if (bytes.capacity() > kKeptCapacity) {
            bytes = QByteArray();
            bytes.reserve(kKeptCapacity);
        }
        bytes.swap(tKept);
        tInUse = false;
    }
    // While an InflatedText holds the buffer, the kept array is the empty one swapped in for it,
    // so the capacity reads 0 until that object is destroyed.
    static qsizetype KeptCapacity() { return tKept.capacity(); }
    InflatedText(const InflatedText&) = delete;
    InflatedText& operator=(const InflatedText&) = delete;
    QByteArray bytes;

private:
    static constexpr qsizetype kKeptCapacity = qsizetype(4) << 20;
    static thread_local QByteArray tKept;
    static thread_local bool tInUse;
    // Whether this object borrowed the thread's buffer; only then may the destructor hand a buffer
    // back and clear the flag.
    bool FShared = false;
};

thread_local QByteArray InflatedText::tKept;
thread_local bool InflatedText::tInUse = false;

} // namespace

qsizetype TPersist_Json::KeptInflateCapacity() {
    return InflatedText::KeptCapacity();
}

// Ignores the compression option, since the result is a string; only the text option decides.
QString TPersist_Json::PersistObject_SaveToJsonString(const TPersistValue_Object* aSource,
                                                      TPersistSaveOptions aSaveOptions) {
    bool known;
    const bool pretty = isPretty(aSaveOptions, known);
    if (!aSource || !known) return QString();
    return QString::fromUtf8(JsonText::Print(*aSource, pretty));
}

QString TPersist_Json::EscapeString(const QString& aString) {
    return JsonText::EscapeString(aString);
}

// The bytes as stored of the text that `aPrint` hands to its sink.
template <class Print>
static QByteArray savedBytes(TPersistSaveOptions aSaveOptions, bool aPretty, Print&& aPrint) {
    // Only the two known compression values call aPrint. Any other returns no bytes without
    // printing, so work that must happen regardless, such as the diagnostics in objectBytes, has
    // to be done by the caller.
    if (aSaveOptions.Compression == pscCompressed) {
        PersistContainer::Compressor compressor; // compresses while the text is printed
        aPrint(aPretty, [&](const char* data, std::size_t size) { compressor.Feed(data, size); });
        return compressor.Finish();
    }
    if (aSaveOptions.Compression == pscUncompressed)
        return JsonText::Collect([&](const JsonText::ChunkSink& sink) { aPrint(aPretty, sink); });
    return QByteArray();
}

QByteArray TPersist_Json::PersistObject_SaveToBytes(const TPersistValue_Object* aSource,
                                                    TPersistSaveOptions aSaveOptions) {
    if (!aSource) return QByteArray();
    bool known;
    const bool pretty = isPretty(aSaveOptions, known);
    // With an unknown text option the compressed form is still a complete container, the tag and a
    // zlib stream of no text, while the uncompressed form is no bytes at all.
    if (!known)
        return aSaveOptions.Compression == pscCompressed ? PersistContainer::Compressor().Finish()
                                                         : QByteArray();
    return savedBytes(aSaveOptions, pretty,
                      [&](bool p, const JsonText::ChunkSink& sink) { JsonText::Print(*aSource, p, sink); });
}

void TPersist_Json::PersistObject_SaveToStream(const TPersistValue_Object* aSource, QIODevice* aStream,
                                               TPersistSaveOptions aSaveOptions) {
    if (!aSource || !aStream) return;
    writeStream(aStream, PersistObject_SaveToBytes(aSource, aSaveOptions));
}

void TPersist_Json::PersistObject_SaveToFile(const TPersistValue_Object* aSource, const QString& aFile,
                                             TPersistSaveOptions aSaveOptions) {
    // A null source still reaches SaveBytesToFile, with an empty array, whereas the stream version
    // returns without writing.
    PersistUtils::SaveBytesToFile(aFile,
                                  aSource ? PersistObject_SaveToBytes(aSource, aSaveOptions) : QByteArray());
}

bool TPersist_Json::PersistObject_LoadFromJsonString(const QString& aJson, TPersist* aPersist,
                                                     TPersistValue_Object*& aTarget) {
    // Cleared before any check, so that the caller holds a null pointer whenever the result is
    // false.
    aTarget = nullptr;
    if (!aPersist || aJson.isEmpty()) return false;
    auto root = JsonText::ParseObject(aJson.toUtf8(), aPersist);
    if (!root) return false;
    // Ownership passes to aPersist here; aTarget is only a pointer into the engine's tree and must
    // not be deleted by the caller.
    aTarget = aPersist->AdoptRoot(std::move(root));
    return true;
}

bool TPersist_Json::PersistObject_LoadFromBytes(const QByteArray& aBytes, qsizetype aPosition,
                                                TPersist* aPersist, TPersistValue_Object*& aTarget) {
    aTarget = nullptr;
    if (!aPersist) return false;
    std::unique_ptr<TPersistValue_Object> root;
    // Negative when the position lies beyond the end; HasTag then refuses it like any size below
    // four.
    const qsizetype rest = aBytes.size() - aPosition;
    if (aPosition >= 0 && PersistContainer::HasTag(aBytes.constData() + aPosition, rest)) {
        // Lives only in this block: the thread gets its buffer back before the plain text is
        // tried.
        InflatedText text;
        if (PersistContainer::InflateInto(text.bytes, aBytes.constData() + aPosition + 4, rest - 4))
            root = JsonText::ParseObject(text.bytes, aPersist);
    }
    // Reached without a tag, but also when the container is damaged or its text is no JSON object.
    // The whole array is parsed, not the part from aPosition.
    if (!root) root = JsonText::ParseObject(aBytes, aPersist);
    if (!root) return false;
    aTarget = aPersist->AdoptRoot(std::move(root));
    return true;
}

bool TPersist_Json::PersistObject_LoadFromStream(QIODevice* aStream, TPersist* aPersist,
                                                 TPersistValue_Object*& aTarget) {
    aTarget = nullptr;
    if (!aStream || !aPersist) return false;
    // The position has to be taken before seek(0): the container is looked for there, while the
    // plain text is read from the start. A device that cannot seek gives false. After a successful
    // seek the stream is left where readAll ended.
    const qint64 position = aStream->pos();
    if (!aStream->seek(0)) return false;
    const QByteArray bytes = aStream->readAll();
    return PersistObject_LoadFromBytes(bytes, qsizetype(position), aPersist, aTarget);
}

bool TPersist_Json::PersistObject_LoadFromFile(const QString& aFile, TPersist* aPersist,
                                               TPersistValue_Object*& aTarget) {
    aTarget = nullptr;
    const auto bytes = readFile(aFile);
    return bytes && PersistObject_LoadFromBytes(*bytes, 0, aPersist, aTarget);
}

bool TPersist_Json::IsCompressed(QIODevice* aStream, bool aResetPosition) {
    if (!aStream) return false;
    const qint64 position = aStream->pos();
    // Too few bytes for a tag: answers without reading, so the position is unchanged whatever
    // aResetPosition says. Otherwise, without the reset, the stream stands after the bytes read.
    if (aStream->size() - position < 4) return false;
    const QByteArray head = aStream->read(4);
    if (aResetPosition) aStream->seek(position);
    return PersistContainer::HasTag(head.constData(), head.size());
}

bool TPersist_Json::IsCompressed(const QString& aFile) {
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) && IsCompressed(&file, false);
}

namespace {

// The stored bytes of an object: its text written straight from the object. For options that store no text
// the tree is built all the same (its diagnostics may raise), as for the bytes of a tree.
QByteArray objectBytes(ObjectRef aSource, TPersistInstanceOptions aInstanceOptions,
                       TPersistSaveOptions aSaveOptions,
                       const TPersistOptions& aOptions = GlobalPersistOptions()) {
    // A fresh engine for each call, so no tree or state carries over from one save to the next.
    TPersist persist;
    persist.Options() = aOptions;
    bool known;
    const bool pretty = isPretty(aSaveOptions, known);
    // savedBytes would skip the printer for an unknown compression, and an unknown text option has
    // no form to print in, so both cases go through the tree. SaveToBytes then decides what is
    // returned, such as the empty container for compressed output with an unknown text option.
    if (!known ||
        (aSaveOptions.Compression != pscCompressed && aSaveOptions.Compression != pscUncompressed)) {
        TPersistValue_Object* root = persist.CreateRootObject();
        persist.Object_SaveToPersistObject(aSource, root, aInstanceOptions);
        return TPersist_Json::PersistObject_SaveToBytes(root, aSaveOptions);
    }
    // The writer is finished inside the printer, so whatever it still passes to the sink arrives
    // before savedBytes closes the compressor.
    return savedBytes(aSaveOptions, pretty, [&](bool p, const JsonText::ChunkSink& sink) {
        JsonText::Writer writer(p, sink);
        persist.Object_SaveToWriter(aSource, writer, aInstanceOptions);
        writer.Finish();
    });
}

} // namespace

QString TPersist_Json::Object_SaveToJsonString(ObjectRef aSource, TPersistInstanceOptions aInstanceOptions,
                                               TPersistSaveOptions aSaveOptions) {
    return Object_SaveToJsonString(aSource, aInstanceOptions, aSaveOptions, GlobalPersistOptions());
}

QString TPersist_Json::Object_SaveToJsonString(ObjectRef aSource, TPersistInstanceOptions aInstanceOptions,
                                               TPersistSaveOptions aSaveOptions,
                                               const TPersistOptions& aOptions) {
    // The compression byte does not apply to a string.
    aSaveOptions.Compression = pscUncompressed;
    return QString::fromUtf8(objectBytes(aSource, aInstanceOptions, aSaveOptions, aOptions));
}

void TPersist_Json::Object_SaveToStream(ObjectRef aSource, QIODevice* aStream,
                                        TPersistInstanceOptions aInstanceOptions,
                                        TPersistSaveOptions aSaveOptions) {
    // Built even without a stream, so that diagnostics raised while saving do not depend on the
    // destination.
    const QByteArray bytes = objectBytes(aSource, aInstanceOptions, aSaveOptions);
    if (aStream) writeStream(aStream, bytes);
}

void TPersist_Json::Object_SaveToFile(ObjectRef aSource, const QString& aFile,
                                      TPersistInstanceOptions aInstanceOptions,
                                      TPersistSaveOptions aSaveOptions) {
    // The bytes are complete before SaveBytesToFile starts, so an exception raised while saving
    // the object leaves the file as it was.
    PersistUtils::SaveBytesToFile(aFile, objectBytes(aSource, aInstanceOptions, aSaveOptions));
}

bool TPersist_Json::Object_LoadFromJsonString(const QString& aJson, ObjectRef aTarget,
                                              TPersistInstanceOptions aInstanceOptions) {
    return Object_LoadFromJsonString(aJson, aTarget, aInstanceOptions, GlobalPersistOptions());
}

bool TPersist_Json::Object_LoadFromJsonString(const QString& aJson, ObjectRef aTarget,
                                              TPersistInstanceOptions aInstanceOptions,
                                              const TPersistOptions& aOptions) {
    TPersist persist;
    persist.Options() = aOptions;
    TPersistValue_Object* root = nullptr;
    // The second step runs only when the first produced a root, so text that does not parse never
    // reaches aTarget. The root belongs to the local engine and is gone after the return.
    return PersistObject_LoadFromJsonString(aJson, &persist, root) &&
           persist.Object_LoadFromPersistObject(root, aTarget, aInstanceOptions);
}

bool TPersist_Json::Object_LoadFromStream(QIODevice* aStream, ObjectRef aTarget,
                                          TPersistInstanceOptions aInstanceOptions) {
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    return PersistObject_LoadFromStream(aStream, &persist, root) &&
           persist.Object_LoadFromPersistObject(root, aTarget, aInstanceOptions);
}

bool TPersist_Json::Object_LoadFromFile(const QString& aFile, ObjectRef aTarget,
                                        TPersistInstanceOptions aInstanceOptions) {
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    return PersistObject_LoadFromFile(aFile, &persist, root) &&
           persist.Object_LoadFromPersistObject(root, aTarget, aInstanceOptions);
}

QString TPersist_Json::LoadStringFromFile(const QString& aFile) {
    const auto bytes = readFile(aFile);
    if (!bytes) return QString();
    // Without a byte-order mark no encoding is found and UTF-8 is assumed, which matches what
    // SaveStringToFile writes.
    auto encoding = QStringConverter::encodingForData(*bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8),
                           QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(*bytes);
    // The flag above makes the decoder keep the mark as U+FEFF, so it is removed here: the bytes
    // EF BB BF 41 decode to two characters and come back as "A".
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

void TPersist_Json::SaveStringToFile(const QString& aFile, const QString& aString) {
    PersistUtils::SaveBytesToFile(aFile, aString.toUtf8());
}
