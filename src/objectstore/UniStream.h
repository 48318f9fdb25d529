#pragma once
// The in-memory byte stream the store reads and writes, with the little-endian field encodings of store
// files. Every read checks what remains; a read past the end raises EUniStreamReadError.
#include "platform/Exception.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

// A stream that ends early (not of the store's own exception family: readers report it with their text).
class EUniStreamReadError : public Exception {
public:
    using Exception::Exception;
};

class TUniStream {
public:
    TUniStream() = default;
    explicit TUniStream(QByteArray bytes) { assign(std::move(bytes)); }

    qint64 size() const { return FSize; }
    qint64 position() const { return FPos; }
    qint64 remaining() const { return FSize - FPos; }
    void seek(qint64 pos);
    // Sets the logical size; the bytes beyond keep their old values or become 0.
    void setSize(qint64 newSize);
    void clear() {
        FData.clear();
        FSize = 0;
        FPos = 0;
    }
    // The bytes up to size(), shared with the stream until either side writes.
    QByteArray bytes() const { return FData.left(FSize); }
    void assign(QByteArray bytes) {
        FData = std::move(bytes);
        FSize = FData.size();
        FPos = 0;
    }
    uint8_t* data() { return reinterpret_cast<uint8_t*>(FData.data()); }
    const uint8_t* constData() const { return reinterpret_cast<const uint8_t*>(FData.constData()); }

    // Room for n more bytes at the position without writing them (beginWrite gives the place, commitWrite
    // counts the bytes actually written there).
    void reserve(qint64 capacity);
    uint8_t* beginWrite(qint64 n);
    void commitWrite(qint64 n);
    // The bytes up to size(); the stream is left empty.
    QByteArray takeBytes();

    void read(void* dest, qint64 n);
    void write(const void* src, qint64 n);
    void skip(qint64 n);

    uint8_t readByte() { return readLE<uint8_t>(); }
    int16_t readInt16() { return readLE<int16_t>(); }
    uint16_t readUInt16() { return readLE<uint16_t>(); }
    int32_t readInt32() { return readLE<int32_t>(); }
    uint32_t readUInt32() { return readLE<uint32_t>(); }
    int64_t readInt64() { return readLE<int64_t>(); }
    float readSingle() { return readLE<float>(); }
    double readDouble() { return readLE<double>(); }

    void writeByte(uint8_t v) { write(&v, 1); }
    void writeInt16(int16_t v) { writeLE(v); }
    void writeUInt16(uint16_t v) { writeLE(v); }
    void writeInt32(int32_t v) { writeLE(v); }
    void writeUInt32(uint32_t v) { writeLE(v); }
    void writeInt64(int64_t v) { writeLE(v); }
    void writeSingle(float v) { writeLE(v); }
    void writeDouble(double v) { writeLE(v); }

private:
    void ensureRoom(qint64 end);
    // x86-64 is little-endian, as the files are.
    // A field that is there is copied in place; read() raises for one that is not.
    template <class T> T readLE() {
        T v;
        if (qint64(sizeof v) <= FSize - FPos) {
            std::memcpy(&v, FData.constData() + FPos, sizeof v);
            FPos += qint64(sizeof v);
        } else {
            read(&v, sizeof v);
        }
        return v;
    }
    template <class T> void writeLE(T v) { write(&v, sizeof v); }

    QByteArray FData;
    qint64 FSize = 0;
    qint64 FPos = 0;
};

// Text field: int32 n, then n UTF-16LE units (version 17 on) or n bytes of codepage 1252 (below 17).
QString ReadUniString(TUniStream& stream, int version);
void WriteUniString(TUniStream& stream, const QString& text, int version);
// Byte block: int32 n, then n bytes; n = -1 (or any n below 1) stands for no block (empty result).
QByteArray ReadUniBlob(TUniStream& stream);
void WriteUniBlob(TUniStream& stream, const QByteArray& block);
