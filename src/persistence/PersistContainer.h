#pragma once
// The compressed container: the tag DC 7F 41 02 (0x02417FDC little-endian) and a zlib stream (level 6,
// 32 KiB window and chunks) of the UTF-8 text. Readers fall back to plain text.
#include <QByteArray>

#include <cstdint>
#include <optional>

namespace PersistContainer {

constexpr uint32_t kTag = 0x02417FDC;
constexpr qsizetype kMaxInflatedSize = qsizetype(1) << 30; // larger content is refused (no zip bomb)

bool HasTag(const char* aData, qsizetype aSize);
// The tag followed by the zlib stream of the bytes; raises EPersistException when zlib fails.
QByteArray Compress(const QByteArray& aBytes);
// The content of a zlib stream, or nothing when it is damaged, truncated, followed by other bytes, or
// inflates beyond aMaxSize.
std::optional<QByteArray> Inflate(const char* aData, qsizetype aSize, qsizetype aMaxSize = kMaxInflatedSize);

} // namespace PersistContainer
