// The LZRW1/KH coder: its packed bytes stay fixed, and the expander's fast and checked paths agree and
// refuse the same damage.
#include "StoreTestSupport.h"

#include "objectstore/Lzrw1.h"

#include <QCryptographicHash>

#include <string>
#include <vector>

namespace {

// Literals, far and near copies and runs in random order, so every copy shape of the coder turns up.
QByteArray mixedShapes(int size, quint32 seed) {
    // The seed fixes the whole sequence, and the expected digests rest on it: adding, dropping or
    // reordering a draw changes the bytes and so the digests.
    QRandomGenerator random(seed);
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        const int kind = int(random.bounded(8));
        // Three kinds in eight give literals, four give copies and one gives a run. A copy needs
        // something behind it, so an empty buffer gets literals whatever was drawn.
        if (kind < 3 || bytes.isEmpty()) {
            for (int n = int(random.bounded(1, 24)); n > 0; --n)
                bytes.append(char('a' + random.bounded(6)));
        } else if (kind < 7) {
            // A copy code has 12 bits for the distance, so 4095 is its farthest reach; drawing up
            // to 4200 also gives repeats that lie just out of reach. Kind 6 stays within 16 bytes,
            // where source and target often overlap.
            const int farthest = int(std::min<qsizetype>(bytes.size(), kind == 6 ? 16 : 4200));
            const int distance = int(random.bounded(1, farthest + 1));
            // Appending byte by byte lets a short distance repeat what this loop has just added:
            // after "ab", distance 2 and count 5 append "ababa".
            for (int n = int(random.bounded(1, 40)); n > 0; --n)
                bytes.append(bytes[bytes.size() - distance]);
        } else {
            // One run in ten is 4000 to 5999 bytes long, so some exceed the 4111 bytes a single
            // run item can hold.
            const int length =
                random.bounded(10) == 0 ? int(random.bounded(4000, 6000)) : int(random.bounded(1, 300));
            bytes.append(length, char(random.bounded(256)));
        }
    }
    // The last piece may overshoot the wanted size.
    bytes.truncate(size);
    return bytes;
}

// Text as stores hold it: UTF-16 names and numbers.
QByteArray storeLikeText(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Channel %1;{%2-0000-4000};%3;%4\n")
                    .arg(i)
                    .arg(i * 7919, 8, 16, QLatin1Char('0'))
                    .arg(10.5 * (i % 13))
                    .arg(i % 5);
    // The size counts UTF-16 units, hence the factor 2. QByteArray copies the bytes, so the result
    // outlives text.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Runs just below, at and above the run item's bounds, each followed by other bytes.
QByteArray runLengths() {
    QByteArray bytes;
    // A run item holds 16 to 4111 bytes. char(length) keeps the low byte, so 15 and 4111 both fill
    // with 0x0F; the xyz between them keeps neighbouring runs apart.
    for (const int length : {15, 16, 17, 4095, 4096, 4111, 4112})
        bytes += QByteArray(length, char(length)) + "xyz";
    return bytes;
}

// Copies of every length, ending ever nearer the end of the input.
QByteArray growingPrefixes() {
    QByteArray bytes;
    // Prefix n starts with the whole of prefix n - 1 and adds one letter. Copies need at least 3
    // bytes, so the first possible one is the abc in abcd; from n = 20 on the repeat is longer
    // than the 18 bytes one copy can carry.
    for (int n = 1; n <= 24; ++n)
        bytes += QByteArray("abcdefghijklmnopqrstuvwxyz").left(n);
    return bytes;
}

std::string sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// Builds an LZRW1/KH chunk body item by item, with a control word before every 16 items.
class ChunkBody {
public:
    ChunkBody& literals(int count, char c = 'a') {
        for (int i = 0; i < count; ++i)
            items.push_back({false, QByteArray(1, c)});
        return *this;
    }
    ChunkBody& copy(int distance, int length, int times = 1) {
        // The distance fills the upper 12 bits and length - 3 the lower 4, so distance goes from 1
        // to 4095 and length from 3 to 18. copy(16, 18) gives 0x010F, stored as 01 0F. Distance 0
        // would read as a run.
        const int v = (distance << 4) | (length - 3);
        for (int i = 0; i < times; ++i)
            items.push_back({true, code({v >> 8, v})});
        return *this;
    }
    // A run carries the copy flag with zero distance bits; the 12 bits left hold length - 16,
    // which limits it to 16 to 4111 bytes. run(300, 'y') stores 284 = 0x11C, so its code is 00 01
    // 1C 79.
    ChunkBody& run(int length, char c) {
        items.push_back({true, code({0, (length - 16) >> 8, length - 16, c})});
        return *this;
    }
    QByteArray bytes() const {
        QByteArray body(1, char(0x40));
        for (size_t group = 0; group < items.size(); group += 16) {
            uint16_t control = 0;
            QByteArray codes;
            for (size_t i = group; i < group + 16; ++i) {
                // The shift happens for all 16 places even when the items run out, so the first
                // item ends in the top bit. A last group of one literal and one copy gives 0x4000.
                control <<= 1;
                if (i >= items.size()) continue;
                control |= items[i].copy;
                codes += items[i].code;
            }
            // High byte first, ahead of the codes it describes.
            body += char(control >> 8);
            body += char(control);
            body += codes;
        }
        return body;
    }

private:
    // Values are cut to their low byte, so callers can pass v or length - 16 unmasked.
    static QByteArray code(std::initializer_list<int> bytes) {
        QByteArray code;
        for (const int b : bytes)
            code += char(b);
        return code;
    }
    struct Item {
        // Also true for runs, which share the copy flag.
        bool copy;
        QByteArray code;
    };
    std::vector<Item> items;
};

// Returns the number of bytes produced and throws ELzrw1Exception on damage. out is not resized
// here, so the caller must give it room for a whole chunk beforehand.
int decode(const QByteArray& body, std::vector<uint8_t>& out) {
    return TLZR::Decompression(reinterpret_cast<const uint8_t*>(body.constData()), out.data(),
                               int(body.size()));
}

class PackerTest : public StoreTest {};

TEST_F(PackerTest, PackedBytesStayTheSameAndRoundTrip) {
    struct Case {
        const char* name;
        QByteArray plain;
        const char* packedSha256;
    };
    // A chunk holds 32768 plain bytes. The 33000 bytes of noise therefore reach into the second
    // chunk before the shapes start, and 32758 + 10 bytes fill the first chunk exactly, so the
    // last 40 letters open a new one.
    const Case cases[] = {
        {"mixed, 7 chunks", mixedShapes(200000, 1),
         "13d07e17914e518171fb71ac5accc40903c34b30a8df8016966d5ac028edf145"},
        {"mixed, one short chunk", mixedShapes(700, 2),
         "af4ba9d02d6098e8ae2bdf920a119f1f2aad4d0af0b6ae53cd6221b86cc8abf9"},
        {"mixed, exactly one chunk", mixedShapes(32768, 3),
         "78422d9ed337fb0487b6bf896438d317b199f3f53debb9ddebf4f0ec5535b5eb"},
        {"store-like text", storeLikeText(3000),
         "a29433fc5fb1c7aac80879f0c9d0b0567a0b051a1b8008e5f98df4f79ba59bc9"},
        {"noise, then shapes", noise(33000, 5) + mixedShapes(20000, 6),
         "7b7b00f4b0b4c5150f7e8d2a6a37dbd281096359a4c02989dacc005fcdb100bc"},
        {"run lengths", runLengths(), "e84bffbcffa0aa8063dbe3b1102d455e78306752dd9bebf5dc7159d1bf0c5306"},
        {"run across the chunk end", QByteArray(32758, 'a') + "0123456789" + QByteArray(40, 'a'),
         "739f76eed82bb40cf5b5927f7398cf3718cccf93331c1d2c466457c47cc238d9"},
        {"growing prefixes", growingPrefixes(),
         "9effc5368903e876aa3699834c61c8efaaeb7b6d3754cc26399c462a78f00f0c"},
        {"zeros", QByteArray(70000, '\0'),
         "28a1e82e6da2c72be5e4fe5bfa1467a8e656a803af7ab96c4b2e30f22b5e56fa"},
    };
    for (const Case& c : cases) {
        const QByteArray packed = UniPackBytes(c.plain, Fast);
        // A round trip alone would also pass with other codes for the same data; the digest pins
        // the coder's exact choices.
        EXPECT_EQ(sha256(packed), c.packedSha256) << c.name;
        EXPECT_EQ(UniUnpackBytes(packed), c.plain) << c.name;
    }
}

// Long bodies run through the expander's unchecked group path; the checks must hold there as at the end.
TEST_F(PackerTest, ExpanderChecksCopiesAndTheChunkSizeInLongBodies) {
    struct Case {
        const char* name;
        ChunkBody body;
        int produced; // -1: damaged
    };
    // The filling cases add up to one chunk: 1 + 1820 * 18 + 7 and 16 + 1819 * 18 + 10 are both
    // 32768, so one more item must be refused. The mixed case gives 20 + 4000 + 1800 + 4110 + 70 =
    // 10000; the last one reaches 28820 before its run of 4110 crosses the limit.
    const Case cases[] = {
        {"copy before the start", ChunkBody().copy(1, 5).literals(100), -1},
        {"late copy one before the start", ChunkBody().literals(100).copy(101, 3).literals(100), -1},
        {"late copy from the start", ChunkBody().literals(100).copy(100, 3).literals(100), 203},
        {"near copies fill the chunk", ChunkBody().literals(1).copy(1, 18, 1820).copy(1, 7), 32768},
        {"near copies overfill it", ChunkBody().literals(1).copy(1, 18, 1820).copy(1, 7).literals(1), -1},
        {"far copies fill the chunk", ChunkBody().literals(16).copy(16, 18, 1819).copy(16, 10), 32768},
        {"far copies overfill it", ChunkBody().literals(16).copy(16, 18, 1819).copy(16, 10).copy(16, 3), -1},
        {"runs between copies",
         ChunkBody().literals(20).run(4000, 'r').copy(7, 18, 100).run(4110, 's').literals(70), 10000},
        {"run past the chunk", ChunkBody().literals(20).copy(7, 18, 1600).run(4110, 's').literals(70), -1},
    };
    std::vector<uint8_t> out(LzrwDecodeRoom);
    for (const Case& c : cases) {
        const QByteArray body = c.body.bytes();
        if (c.produced < 0) {
            EXPECT_THROW(decode(body, out), ELzrw1Exception) << c.name;
            continue;
        }
        EXPECT_EQ(decode(body, out), c.produced) << c.name;
    }
    // The counts above say nothing about content, so this body is compared byte by byte: 5 + 40 *
    // 18 = 725 times x, then a run of 300 y that 30 copies of 11 extend by 330.
    const QByteArray mixed =
        ChunkBody().literals(5, 'x').copy(5, 18, 40).run(300, 'y').copy(3, 11, 30).bytes();
    ASSERT_EQ(decode(mixed, out), 5 + 720 + 300 + 330);
    const QByteArray expected = QByteArray(725, 'x') + QByteArray(330 + 300, 'y');
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), expected.size()), expected);
}

} // namespace
