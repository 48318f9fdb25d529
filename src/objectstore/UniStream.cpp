/*
 * Keeps a growable byte buffer whose allocated length (FData) may exceed its logical size (FSize),
 * with one position shared by reads and writes. Reads past the logical size throw, while writes
 * grow the buffer and then advance the position. The string and blob helpers put a 32-bit count
 * before their payload.
 */
#include "objectstore/UniStream.h"

#include "platform/Codepage1252.h"

namespace {
[[noreturn]] void raiseShort() {
    throw EUniStreamReadError(QStringLiteral("Der Stream endet vorzeitig."));
}
} // namespace

void TUniStream::seek(qint64 pos) {
    if (pos < 0 || pos > FSize) raiseShort();
    FPos = pos;
}

void TUniStream::setSize(qint64 newSize) {
    if (newSize < 0) newSize = 0;
    if (newSize > FData.size()) FData.resize(newSize, '\0');
    FSize = newSize;
    if (FPos > FSize) FPos = FSize;
}

void TUniStream::read(void* dest, qint64 n) {
    // Comparing with the bytes left avoids overflow in FPos + n; a failed read leaves the position
    // unmoved.
    if (n < 0 || n > FSize - FPos) raiseShort();
    if (n) std::memcpy(dest, FData.constData() + FPos, size_t(n));
    FPos += n;
}

void TUniStream::skip(qint64 n) {
    if (n < 0 || n > FSize - FPos) raiseShort();
    FPos += n;
}

void TUniStream::ensureRoom(qint64 end) {
    if (end <= FData.size()) return;
    // Doubling keeps repeated small writes cheap: an empty buffer asked for 100 bytes goes from 64
    // to 128.
    qint64 room = FData.size() < 64 ? 64 : FData.size();
    while (room < end)
        room *= 2;
    FData.resize(room);
}

void TUniStream::reserve(qint64 capacity) {
    if (capacity > FData.size()) FData.resize(capacity);
}

// The pointer holds only until the buffer is next resized; size and position change only in
// commitWrite, which must not exceed the n reserved here.
uint8_t* TUniStream::beginWrite(qint64 n) {
    ensureRoom(FPos + n);
    return reinterpret_cast<uint8_t*>(FData.data()) + FPos;
}

void TUniStream::commitWrite(qint64 n) {
    FPos += n;
    if (FPos > FSize) FSize = FPos;
}

QByteArray TUniStream::takeBytes() {
    // Cuts off the spare capacity so that the caller gets only the logical content.
    FData.resize(FSize);
    QByteArray bytes = std::move(FData);
    clear();
    return bytes;
}

void TUniStream::write(const void* src, qint64 n) {
    if (n <= 0) return;
    ensureRoom(FPos + n);
    std::memcpy(FData.data() + FPos, src, size_t(n));
    commitWrite(n);
}

QString ReadUniString(TUniStream& stream, int version) {
    const int32_t n = stream.readInt32();
    if (n < 1) return QString();
    if (version >= 17) {
        // Widened to 64 bits before doubling, and checked before allocating, so a corrupt count
        // throws instead of requesting a huge string.
        if (qint64(n) * 2 > stream.remaining()) raiseShort();
        QString text(n, Qt::Uninitialized);
        stream.read(text.data(), qint64(n) * 2);
        return text;
    }
    if (n > stream.remaining()) raiseShort();
    QByteArray bytes(n, Qt::Uninitialized);
    stream.read(bytes.data(), n);
    return platform::decode1252(bytes);
}

void WriteUniString(TUniStream& stream, const QString& text, int version) {
    const int32_t n = int32_t(text.size());
    stream.writeInt32(n);
    if (version >= 17)
        stream.write(text.constData(), qint64(n) * 2);
    else
        stream.write(platform::encode1252(text).constData(), n);
}

QByteArray ReadUniBlob(TUniStream& stream) {
    if (stream.size() == 0) return QByteArray();
    const int32_t n = stream.readInt32();
    if (n < 1) return QByteArray();
    if (n > stream.remaining()) raiseShort();
    QByteArray block(n, Qt::Uninitialized);
    stream.read(block.data(), n);
    return block;
}

void WriteUniBlob(TUniStream& stream, const QByteArray& block) {
    if (block.isEmpty()) {
        // ReadUniBlob turns any count below 1 into an empty array, so -1 needs no payload.
        stream.writeInt32(-1);
        return;
    }
    stream.writeInt32(int32_t(block.size()));
    stream.write(block.constData(), block.size());
}
