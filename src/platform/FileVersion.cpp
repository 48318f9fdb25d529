#include "platform/FileVersion.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace platform {

namespace {

// Reads `size` bytes at `offset` into `out`; false when they are not all there.
using ReadAt = std::function<bool(uint64_t offset, uint64_t size, char* out)>;

constexpr char kSectionName[] = ".fastrion_version";
constexpr uint64_t kHeaderSize = 64;        // Elf64_Ehdr
constexpr uint64_t kSectionHeaderSize = 64; // Elf64_Shdr
constexpr uint64_t kMaxSections = 1u << 20; // far above any real binary
constexpr uint64_t kMaxVersionBytes = 64;   // "65535.65535.65535.65535" plus padding
constexpr uint32_t kSectionNoBits = 8;      // SHT_NOBITS: no bytes in the file
constexpr uint16_t kExtendedIndex = 0xFFFF; // SHN_XINDEX
constexpr uint16_t kLoReserve = 0xFF00;     // SHN_LORESERVE

uint16_t u16(const char* p) {
    return uint16_t(uint8_t(p[0]) | uint16_t(uint8_t(p[1])) << 8);
}
uint32_t u32(const char* p) {
    return uint32_t(u16(p)) | uint32_t(u16(p + 2)) << 16;
}
uint64_t u64(const char* p) {
    return uint64_t(u32(p)) | uint64_t(u32(p + 4)) << 32;
}

struct Section {
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
};

// "a.b.c.d", four decimal numbers of at most 65535 each; anything else is no version.
bool isVersion(const QByteArray& text) {
    const QList<QByteArray> parts = text.split('.');
    if (parts.size() != 4) return false;
    for (const QByteArray& part : parts) {
        if (part.isEmpty() || part.size() > 5) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        if (part.toUInt() > 65535) return false;
    }
    return true;
}

QString readVersion(const ReadAt& readAt) {
    char header[kHeaderSize];
    if (!readAt(0, kHeaderSize, header)) return {};
    // ELF64, little-endian (x86-64), current version.
    if (std::memcmp(header,
                    "\x7F"
                    "ELF",
                    4) != 0 ||
        header[4] != 2 || header[5] != 1 || header[6] != 1)
        return {};
    const uint64_t tableOffset = u64(header + 0x28);
    const uint16_t entrySize = u16(header + 0x3A);
    uint64_t count = u16(header + 0x3C);
    uint32_t namesIndex = u16(header + 0x3E);
    if (tableOffset == 0 || entrySize < kSectionHeaderSize) return {};

    auto section = [&](uint64_t index, Section& out) {
        if (index >= count) return false;
        char raw[kSectionHeaderSize];
        if (!readAt(tableOffset + index * entrySize, kSectionHeaderSize, raw)) return false;
        out.name = u32(raw + 0x00);
        out.type = u32(raw + 0x04);
        out.offset = u64(raw + 0x18);
        out.size = u64(raw + 0x20);
        out.link = u32(raw + 0x28);
        return true;
    };

    // More than 0xFF00 sections: the real count and name-table index live in section 0.
    if (count == 0 || namesIndex == kExtendedIndex) {
        Section first;
        const uint64_t declared = count;
        count = 1;
        if (!section(0, first)) return {};
        count = declared == 0 ? first.size : declared;
        if (namesIndex == kExtendedIndex) namesIndex = first.link;
    } else if (namesIndex >= kLoReserve) {
        return {};
    }
    if (count == 0 || count > kMaxSections) return {};
    // The whole table must lie in the file (offset + count * size without overflow).
    if (tableOffset > UINT64_MAX - count * entrySize) return {};
    char probe;
    if (!readAt(tableOffset + count * entrySize - 1, 1, &probe)) return {};

    Section names;
    if (!section(namesIndex, names) || names.type == kSectionNoBits) return {};
    if (names.offset > UINT64_MAX - names.size) return {};

    constexpr uint64_t nameLength = sizeof(kSectionName); // with the terminating 0
    for (uint64_t i = 0; i < count; ++i) {
        Section candidate;
        if (!section(i, candidate)) return {};
        if (candidate.name >= names.size || names.size - candidate.name < nameLength) continue;
        char name[nameLength];
        if (!readAt(names.offset + candidate.name, nameLength, name)) return {};
        if (std::memcmp(name, kSectionName, nameLength) != 0) continue;

        if (candidate.type == kSectionNoBits || candidate.size == 0) return {};
        const uint64_t size = std::min(candidate.size, kMaxVersionBytes);
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        if (!readAt(candidate.offset, size, bytes.data())) return {};
        const qsizetype end = bytes.indexOf('\0');
        if (end < 0) return {}; // unterminated (or longer than any version)
        bytes.truncate(end);
        return isVersion(bytes) ? QString::fromLatin1(bytes) : QString();
    }
    return {};
}

} // namespace

QString fileVersionFromBytes(const char* data, qsizetype size) {
    if (!data || size <= 0) return {};
    const auto total = uint64_t(size);
    return readVersion([&](uint64_t offset, uint64_t length, char* out) {
        if (offset > total || length > total - offset) return false;
        std::memcpy(out, data + offset, size_t(length));
        return true;
    });
}

QString fileVersion(const QString& path) {
    // Only regular files: a FIFO or device would block or never end.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    const auto total = uint64_t(file.size());
    // The reader takes a few bytes at a time, alternating between the section table and the name table:
    // two blocks read ahead serve them with a handful of reads.
    constexpr uint64_t kBlockSize = 4096;
    struct Block {
        uint64_t start = 0;
        QByteArray bytes;
    } blocks[2];
    int next = 0;
    return readVersion([&](uint64_t offset, uint64_t length, char* out) {
        if (offset > total || length > total - offset) return false;
        for (const Block& block : blocks)
            if (offset >= block.start && offset + length <= block.start + uint64_t(block.bytes.size())) {
                std::memcpy(out, block.bytes.constData() + (offset - block.start), size_t(length));
                return true;
            }
        Block& block = blocks[next];
        next = 1 - next;
        const uint64_t size = std::min(std::max(length, kBlockSize), total - offset);
        block.bytes.resize(qsizetype(size));
        if (!file.seek(qint64(offset)) || file.read(block.bytes.data(), qint64(size)) != qint64(size)) {
            block.bytes.clear();
            return false;
        }
        block.start = offset;
        std::memcpy(out, block.bytes.constData(), size_t(length));
        return true;
    });
}

} // namespace platform
