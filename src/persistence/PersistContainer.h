#pragma once
// The compressed container: the tag DC 7F 41 02 (0x02417FDC little-endian) and a zlib stream (level 6,
// 32 KiB window and chunks) of the UTF-8 text. Readers fall back to plain text.
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>

namespace PersistContainer {

constexpr uint32_t kTag = 0x02417FDC;
constexpr qsizetype kMaxInflatedSize = qsizetype(64) << 20; // 64 MiB; larger content is refused (no zip bomb)

bool HasTag(const char* aData, qsizetype aSize);
// Builds the tag followed by the zlib stream of everything fed; raises EPersistException when zlib fails.
class Compressor {
public:
    Compressor();
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    void Feed(const char* aData, std::size_t aSize);
    QByteArray Finish();

private:
    void run(const char* aData, std::size_t aSize, int aFlush);
    struct State;
    std::unique_ptr<State> FState;
    QByteArray FOut;
};

QByteArray Compress(const QByteArray& aBytes);
// The content of a zlib stream, or nothing when it is damaged, truncated, followed by other bytes, or
// inflates beyond aMaxSize.
std::optional<QByteArray> Inflate(const char* aData, qsizetype aSize, qsizetype aMaxSize = kMaxInflatedSize);
// The same into aOut, whose capacity it reuses; false (aOut holding what was inflated) where Inflate gives
// nothing.
bool InflateInto(QByteArray& aOut, const char* aData, qsizetype aSize, qsizetype aMaxSize = kMaxInflatedSize);

} // namespace PersistContainer
