/*
 * Checks the object store from its innermost byte format outwards: first the packer, then the
 * cipher, then whole stores that pass through both. The packer and cipher tests compare results
 * with fixed bytes, published vectors or a second calculation, so the container tests can build on
 * them. Those save a tree of objects, load it into a second list and compare the two by writing
 * both out again. Hand-made stores cover what saving cannot produce: an older version, a wrong
 * marker, a record that stops halfway. Failures are read from the scripted dialog service or from
 * numeric load codes, and as exceptions while UniShowErrorMessages is off.
 */
#include "StoreTestSupport.h"

#include "objectstore/DataPropertyKinds.h"
#include "objectstore/ListPropertyKinds.h"
#include "objectstore/Lzh.h"
#include "objectstore/Lzrw1.h"
#include "objectstore/NumberLists.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/StoreCipher.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/Codepage1252.h"
#include "platform/SettingsStore.h"

#include <crypto++/blowfish.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own temporary
// directory. Names such as "empty.db" or "locked.db" can therefore recur without one test seeing
// another's file.
class StoreFileTest : public StoreTest {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    static void writeFile(const QString& fileName, const QByteArray& bytes) {
        QFile file(fileName);
        // A failed ASSERT leaves just this helper: the test is marked as failed but the caller
        // carries on. The QFile destructor closes the file, so the bytes are on disk when the
        // helper returns.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString& fileName) {
        // The ASSERT macros need a function returning void, so none can stand here. A file that
        // does not open yields an empty array, which then shows up in the caller's comparison.
        QFile file(fileName);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    QTemporaryDir dir;
};

QByteArray pack(const QByteArray& plain, TCompressMode mode = Fast) {
    return UniPackBytes(plain, mode);
}
QByteArray unpack(const QByteArray& packed) {
    return UniUnpackBytes(packed);
}

QByteArray catalogLikeText() {
    QByteArray text;
    // The 400 lines come to 34290 bytes and the noise adds 3000, 37290 in all. That is more than
    // one chunk of 32768 bytes, and the first 32768 bytes hold no noise. Shortening the lines
    // could break the tests that rely on either fact.
    for (int i = 0; i < 400; ++i)
        text += "Channel " + QByteArray::number(i % 37) + ";width=" + QByteArray::number(28 + i % 5) +
                ";height=15.5;steel=S235;" + QByteArray(i % 90, 'x') + "\n";
    return text + noise(3000, 7);
}

// ---- packer
// --------------------------------------------------------------------------------------------------

TEST_F(StoreFileTest, EmptyInputPacksToOneStoredEmptyChunk) {
    const QByteArray packed = pack(QByteArray());
    // Eight header bytes come first, with the size 0 in bytes 4 to 7. Then follow the chunk length
    // 1, low byte first, and a chunk body that is just the flag 0x80 for stored data.
    EXPECT_EQ(packed, hexBytes("57 52 5A 4C 00 00 00 00 01 00 80"));
    EXPECT_EQ(unpack(packed), QByteArray());
}

TEST_F(StoreFileTest, FullChunkIsFollowedByAnEmptyOne) {
    const QByteArray input = catalogLikeText().left(32768);
    // left() returns a shorter array without complaint, so this stops the test if the sample text
    // no longer fills a chunk.
    ASSERT_EQ(input.size(), 32768);
    const QByteArray packed = pack(input);
    // The chunk length sits behind the eight header bytes, low byte first. Without the uchar casts
    // a byte from 0x80 up would turn negative where char is signed and spoil the sum.
    const int first = uchar(packed[8]) | (uchar(packed[9]) << 8);
    // Header, length field and first chunk are followed by three bytes: the length 1 and the flag
    // 0x80. So input that exactly fills a chunk ends with the same empty chunk that empty input
    // consists of.
    ASSERT_EQ(packed.size(), 8 + 2 + first + 3);
    EXPECT_EQ(packed.right(3), hexBytes("01 00 80"));
    EXPECT_EQ(unpack(packed), input);
}

TEST_F(StoreFileTest, ChunkBodies) {
    TLZR coder;
    // The buffers take their sizes from the coder's own constants and not from the 20 or 100 bytes
    // used here.
    std::vector<uint8_t> source(LzrwWorkBufferSize, 0), dest(LzrwWorkBufferSize, 0), back(LzrwDecodeRoom, 0);
    std::fill_n(source.begin(), 20, uint8_t('x'));
    const int length = coder.Compression(source.data(), dest.data(), 20);
    // The run shrinks to seven bytes. The flag 0x40 marks a packed body, in contrast to 0x80 for a
    // stored one, and the last byte 0x78 is the repeated 'x' itself.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(dest.data()), length), hexBytes("40 80 00 00 00 04 78"));
    EXPECT_EQ(TLZR::Decompression(dest.data(), back.data(), length), 20);

    const QByteArray random = noise(100, 3);
    std::copy(random.begin(), random.end(), source.begin());
    // Noise gains nothing from packing, so the body is stored: one flag byte and the 100 bytes as
    // they are, 101 in all.
    EXPECT_EQ(coder.Compression(source.data(), dest.data(), 100), 101);
    EXPECT_EQ(dest[0], 0x80);

    // A literal, then a copy of distance 1 and length 5 repeats the byte.
    const QByteArray overlapping = hexBytes("40 40 00 61 00 12");
    // In the pair 00 12 the upper digit 1 gives the distance and the lower digit 2 stands for the
    // length 5, three more than written. One literal plus five copied bytes make six. The copy
    // must run byte by byte, because it reads bytes it has just written.
    EXPECT_EQ(TLZR::Decompression(reinterpret_cast<const uint8_t*>(overlapping.constData()), back.data(), 6),
              6);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(back.data()), 6), QByteArray("aaaaaa"));
    // A copy reaching before the start of the output is damage.
    const QByteArray before = hexBytes("40 40 00 61 00 22");
    // The pair 00 22 differs from the one above in its distance alone: 2, when just one byte has
    // been written.
    EXPECT_THROW(TLZR::Decompression(reinterpret_cast<const uint8_t*>(before.constData()), back.data(), 6),
                 ELzrw1Exception);
}

TEST_F(StoreFileTest, DamagedPackedStreamsAreReported) {
    QByteArray packed = pack(catalogLikeText());
    EXPECT_THROW(unpack(packed.left(packed.size() - 10)), ELzrw1Exception);
    QByteArray wrongSize = packed;
    // The chunks stay intact and the size in the header is off by one, so the damage can be
    // noticed only by comparing the unpacked length with the header.
    wrongSize[4] = char(wrongSize[4] + 1);
    EXPECT_THROW(unpack(wrongSize), ELzrw1Exception);
    // A different four-byte prefix, a claimed size of 0x7FFFFFFF and a single byte of data: the
    // claim has to end in the packer's own exception. The four zero bytes below carry neither
    // known prefix.
    EXPECT_THROW(unpack(hexBytes("21 48 5A 4C FF FF FF 7F 00")), ELzrw1Exception);
    EXPECT_THROW(unpack(hexBytes("00 00 00 00")), ELzrw1Exception);
}

TEST_F(StoreFileTest, AdviseSamplesFrom98304Bytes) {
    // 98304 is three times 32768. One byte below it the answer is Good even though a run of 'a'
    // packs easily. From the limit on the content decides: the run gives Fast, the noise further
    // down gives Good.
    for (const auto& [size, expected] : {std::pair{98303, Good}, std::pair{98304, Fast}}) {
        TUniStream input(QByteArray(size, 'a'));
        Tlzrw1 packer;
        packer.InputStream = &input;
        EXPECT_EQ(packer.Advise(), expected) << size;
        // Advise reads from the stream it is given and must put it back to the start, or packing
        // afterwards would miss the sampled part.
        EXPECT_EQ(input.position(), 0);
    }
    TUniStream random(noise(98304, 11));
    Tlzrw1 packer;
    packer.InputStream = &random;
    EXPECT_EQ(packer.Advise(), Good);
}

TEST_F(StoreFileTest, LzhRoundTripsAndStopsAtTheTextSize) {
    const QByteArray corpus[] = {QByteArray(), QByteArray("A"), QByteArray(200, 'r'), catalogLikeText(),
                                 noise(5000, 5)};
    for (const QByteArray& text : corpus) {
        // LZHPack returns bare code without a header, so the text size has to travel separately
        // and is passed to LZHUnpack again. The call with Good further down takes the same text
        // through the packer's own header.
        const QByteArray packed =
            LZHPack(reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size()));
        if (text.isEmpty()) {
            EXPECT_TRUE(packed.isEmpty());
        }
        if (text.size() == 1) {
            EXPECT_LE(packed.size(), 2);
        }
        EXPECT_EQ(LZHUnpack(reinterpret_cast<const uint8_t*>(packed.constData()), size_t(packed.size()),
                            text.size()),
                  text);
        EXPECT_EQ(unpack(pack(text, Good)), text);
    }
    const QByteArray text = catalogLikeText();
    const QByteArray packed =
        LZHPack(reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size()));
    // The 3000 bytes of noise hardly shrink, so the repeated lines must pack to well under half of
    // their size for the total to stay below 18645.
    EXPECT_LT(packed.size(), text.size() / 2);
    // The requested size ends the decoding, not the end of the packed bytes: asking for 1001 gives
    // the first 1001 bytes of the text.
    EXPECT_EQ(LZHUnpack(reinterpret_cast<const uint8_t*>(packed.constData()), size_t(packed.size()), 1001),
              text.left(1001));
}

// ---- cipher
// --------------------------------------------------------------------------------------------------

TEST_F(StoreFileTest, StandardBlowfishAndRipemd256Vectors) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    // Each key twice in a row (the second cipher copies the schedules of the first), and every key again
    // after the others.
    const Vector vectors[] = {Vector{"0000000000000000", "0000000000000000", "4EF997456198DD78"},
                              Vector{"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
                              Vector{"3000000000000000", "1000000000000001", "7D856F9A613063F2"}};
    // Two rounds over three keys, with two ciphers for each key in a row, make twelve ciphers.
    // Schedules carried over from an earlier key would show as a wrong block in one of them.
    for (int round = 0; round < 2; ++round)
        for (const Vector& v : vectors)
            for (int again = 0; again < 2; ++again) {
                TCipher_Blowfish cipher;
                // Init takes the raw key bytes. The constructor that takes a password hashes it
                // with RIPEMD-256 first, as the chaining test shows, so it could not be used for
                // these vectors.
                cipher.Init(hexBytes(v.key));
                const QByteArray plain = hexBytes(v.plain);
                uint8_t out[8];
                cipher.EncryptBlock(reinterpret_cast<const uint8_t*>(plain.constData()), out);
                EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 8).toHex().toUpper(), QByteArray(v.cipher))
                    << v.key << " round " << round << ", " << again;
                // The decryption schedule of the same key undoes it.
                QByteArray stream(reinterpret_cast<char*>(out), 8);
                // Encoder and decoder are separate objects, so decoding succeeds from the key
                // alone and cannot lean on state that encoding left behind.
                TCipher_Blowfish decoder;
                decoder.Init(hexBytes(v.key));
                TCipher_Blowfish encoder;
                encoder.Init(hexBytes(v.key));
                encoder.EncodeBuffer(reinterpret_cast<uint8_t*>(stream.data()), 8);
                decoder.DecodeBuffer(reinterpret_cast<uint8_t*>(stream.data()), 8);
                EXPECT_EQ(stream, QByteArray(reinterpret_cast<char*>(out), 8));
            }
    EXPECT_EQ(UniRipemd256(QByteArray()).toHex(),
              QByteArray("02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d"));
    EXPECT_EQ(UniRipemd256("abc").toHex(),
              QByteArray("afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65"));
    TCipher_Blowfish unkeyed;
    uint8_t data[8] = {};
    // Without Init there is no schedule, and the cipher has to throw before it touches the data.
    EXPECT_THROW(unkeyed.EncodeBuffer(data, 8), ECipherException);
}

TEST_F(StoreFileTest, ChainingEndsWithThePartialBlock) {
    const QByteArray key = UniRipemd256("secret");
    // The expected bytes are worked out with Crypto++ as a second implementation. Its key is the
    // RIPEMD-256 hash of the password, which is what the cipher constructor must derive from
    // "secret".
    CryptoPP::BlowfishEncryption block(reinterpret_cast<const CryptoPP::byte*>(key.constData()),
                                       size_t(key.size()));
    auto encrypt = [&](QByteArray in) {
        QByteArray out(8, '\0');
        block.ProcessBlock(reinterpret_cast<const CryptoPP::byte*>(in.constData()),
                           reinterpret_cast<CryptoPP::byte*>(out.data()));
        return out;
    };
    // Works over the length of the first argument, so the second must be at least as long.
    auto xorBytes = [](QByteArray a, const QByteArray& b) {
        for (int i = 0; i < a.size(); ++i)
            a[i] = char(a[i] ^ b[i]);
        return a;
    };
    const QByteArray plain = QByteArray("ABCDEFGHxyz");
    // The chain starts from the enciphered InitialPattern and not from the pattern itself.
    QByteArray feedback =
        encrypt(QByteArray(reinterpret_cast<const char*>(TCipher_Blowfish::InitialPattern.data()), 8));
    const QByteArray c1 = encrypt(xorBytes(plain.left(8), feedback));
    // The next feedback is the cipher block combined with the previous feedback. Ordinary cipher
    // block chaining would pass on the cipher block alone, and stores written that way could not
    // be read.
    feedback = xorBytes(c1, feedback);
    // The 11 bytes are one block of 8 and a rest of 3. The rest is combined with the first three
    // bytes of the enciphered feedback, so the output is as long as the input and needs no
    // padding.
    const QByteArray tail = xorBytes(plain.mid(8), encrypt(feedback).left(3));

    TUniStream stream(plain);
    TCipher_Blowfish cipher("secret");
    cipher.EncodeStream(stream);
    EXPECT_EQ(stream.bytes(), c1 + tail);
    cipher.DecodeStream(stream);
    EXPECT_EQ(stream.bytes(), plain);

    // 8k + 3 bytes across several 4 KiB pieces round-trip as one chain.
    const QByteArray large = noise(8 * 1100 + 3, 9);
    TUniStream big(large);
    cipher.EncodeStream(big);
    EXPECT_NE(big.bytes(), large);
    cipher.DecodeStream(big);
    EXPECT_EQ(big.bytes(), large);
}

TEST_F(StoreFileTest, LegacyScramblingOrder) {
    for (const auto& [password, expected] :
         {std::pair{"ab", "abababa"}, std::pair{"abc", "abcbabc"}, std::pair{"x", "x*x*x*x"}}) {
        // Scrambling zero bytes lays the key sequence bare. It runs through the password and back
        // without repeating the end characters: "abc" gives a b c b a b c. A single character
        // alternates with '*'.
        TUniStream stream(QByteArray(7, '\0'));
        LegacyXorUniListStream(stream, QString::fromLatin1(password));
        EXPECT_EQ(stream.bytes(), QByteArray(expected)) << password;
    }
}

TEST_F(StoreFileTest, ReEncipheringWithTheWrongPasswordRestoresTheStoredBytes) {
    const QByteArray stored = noise(1000, 4);
    TUniStream stream(stored);
    TCipher_Blowfish wrong("wrong");
    // Deciphering works with any key and reports nothing, so a wrong password is noticed later,
    // from the content. Enciphering again with the same wrong key brings the stored bytes back, so
    // one buffer can serve several attempts.
    wrong.DecodeStream(stream);
    wrong.EncodeStream(stream);
    EXPECT_EQ(stream.bytes(), stored);
}

// ---- container
// -----------------------------------------------------------------------------------------------

QByteArray emptyStoreBytes() {
    // Offset 10 holds the version, low byte first, so 11 00 is 17. Offset 12 holds the marker 01
    // that starts the list, and the final 02 ends it. Tests below patch both offsets, so the
    // layout in front of them must not shift.
    return hexBytes(
        "01 45 AD F4 4E 00 00 00 00 00 11 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02");
}

TEST_F(StoreFileTest, EmptyStoreLoadsAsVersion17) {
    writeFile(path("empty.db"), emptyStoreBytes());
    TUniversalList list;
    // Gives the list content that loading has to replace, which makes the count of 0 below
    // meaningful.
    list.NewItem(1, 0, 0, QString());
    int version = 0;
    EXPECT_TRUE(list.LoadFrom_FileEx(path("empty.db"), QString(), version, false));
    EXPECT_EQ(version, 17);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ListStatus(), lsReady);
    EXPECT_TRUE(dialogs->asked().empty());
}

TEST_F(StoreFileTest, PasswordMismatchGives249) {
    writeFile(path("empty.db"), emptyStoreBytes());
    TUniversalList list;
    EXPECT_FALSE(list.LoadFrom_File(path("empty.db"), QStringLiteral("pw"), false));
    EXPECT_EQ(lastText(), QStringLiteral("Das angegebene Passwort ist falsch!"));
    // The same mismatch seen through both entries: loading from a file returns false, loading from
    // bytes returns the code 249.
    EXPECT_EQ(list.LoadFrom_OleVariant(emptyStoreBytes(), QStringLiteral("pw")), 249);

    TUniversalList store;
    store.NewItem(1, 0, 0, QStringLiteral("a"));
    ASSERT_TRUE(store.SaveTo_File(path("locked.db"), true, QStringLiteral("right"), false, 0));
    // Without a password the enciphered bytes carry no store magic: refused as no store.
    EXPECT_FALSE(list.LoadFrom_File(path("locked.db"), QString(), false));
    EXPECT_EQ(lastText(), QStringLiteral("Diese Datei ist keine gültige UniversalListe !"));
    EXPECT_EQ(list.LoadFrom_OleVariant(readFile(path("locked.db")), QStringLiteral("wrong")), 249);
    // Without a password unreadable bytes mean "no store", 250. With one they mean "wrong
    // password", 249, as in the call before.
    EXPECT_EQ(list.LoadFrom_OleVariant(noise(40, 1), QString()), 250);
    EXPECT_EQ(lastText(), QStringLiteral("Diese Datei ist keine gültige UniversalListe !"));
}

TEST_F(StoreFileTest, UnsupportedVersionsAreRefused) {
    QByteArray v1 = emptyStoreBytes();
    v1[10] = 1;
    QByteArray v18 = emptyStoreBytes();
    v18[10] = 18;
    TUniversalList list;
    list.NewItem(1, 0, 0, QString());
    writeFile(path("v1.db"), v1);
    EXPECT_FALSE(list.LoadFrom_File(path("v1.db"), QString(), false));
    EXPECT_EQ(
        lastText(),
        QStringLiteral("Die zu öffnende UniList-Datei (Version: 1) hat ein älteres Format als benötigt wird "
                       "(Version: 17).\r\nDie Datei wird nicht eingelesen."));
    // The item added above is gone although the load was refused, so callers cannot count on
    // keeping the old content after a failed load.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.LoadFrom_OleVariant(v18, QString()), 254);
    EXPECT_EQ(lastText(),
              QStringLiteral("Die zu öffnende UniList-Datei (Version: 18) hat ein nicht bekanntes Format "
                             "(MaxVersion: 17).\r\nDie Datei wird nicht eingelesen."));
    // With the messages off the same refusal arrives as an exception instead of a dialog and the
    // code 254. The flag is global and has to be on again before the next call that expects a
    // code.
    UniShowErrorMessages = false;
    EXPECT_THROW(list.LoadFrom_OleVariant(v18, QString()), EUniListVersionError);
    QByteArray badMarker = emptyStoreBytes();
    // Replaces the marker that starts the list. The header before it is still valid, hence 252 and
    // not the 250 for foreign data.
    badMarker[12] = 7;
    UniShowErrorMessages = true;
    EXPECT_EQ(list.LoadFrom_OleVariant(badMarker, QString()), 252);
}

// A small tree with every property form the catalog uses.
void fillStore(TUniversalList& list) {
    // Builds 102 objects: the type, 50 rails with one data object below each, and "refs".
    // SaveVersionsAndBusyList relies on that number.
    TUniversalObject* type = list.NewItem(1, 0, 5, QStringLiteral("Schienentyp"));
    type->PreparePropertyList()->NewItem(3, QStringLiteral("Breite"), pkLongInt);
    type->PreparePropertyList()->NewItem(4, QStringLiteral("Bezeichnung"), pkChar20);
    for (int i = 0; i < 50; ++i) {
        // The names hold an en dash, which Windows-1252 has and Latin-1 lacks, so a version with
        // ANSI texts shows whether it uses the right code page.
        TUniversalObject* rail =
            type->PrepareChildList()->NewItem(100 + i, 0, 6, QStringLiteral("Schiene %1 – Größe").arg(i));
        rail->SetShortPropertyText(0, QStringLiteral("{%1}").arg(i));
        rail->SetShortPropertyLongInt(3, 28 + i);
        rail->SetShortPropertyDouble(7, i * 0.5);
        rail->SetShortPropertyBoolean(9, i % 2);
        rail->PrepareChildList()
            ->NewItem(1000 + i, 1, 8, QStringLiteral("Daten"))
            ->SetShortPropertyDouble(1, 1.0 / (i + 1));
    }
    TUniversalObject* withRefs = list.NewItem(2, 0, 7, QStringLiteral("refs"));
    // An empty reference list, to tell "present but empty" from "absent" after loading.
    withRefs->SetRefs(std::make_unique<TPropertyList_Short>(withRefs));
}

// Compares two stores by the bytes they write. A field the format leaves out goes unnoticed here,
// so tests check a few values directly as well.
void expectSameStore(const TUniversalList& a, const TUniversalList& b) {
    ASSERT_EQ(a.CountOfAllObjects(), b.CountOfAllObjects());
    TUniStream sa, sb;
    a.WriteListRecord(sa, 17);
    b.WriteListRecord(sb, 17);
    EXPECT_EQ(sa.bytes(), sb.bytes());
}

TEST_F(StoreFileTest, PackedAndEncipheredStoreRoundTrips) {
    TUniversalList list;
    fillStore(list);
    for (const auto& [packed, password] :
         {std::pair{true, "k3y"}, std::pair{false, ""}, std::pair{true, ""}, std::pair{false, "k3y"}}) {
        const QString file = path("store.db");
        // The same file is overwritten on each pass. The order of the pairs matters: the last one
        // leaves an unpacked store enciphered with "k3y", which is loaded again after the loop.
        ASSERT_TRUE(list.SaveTo_File(file, packed, QString::fromLatin1(password), false, 0));
        const QByteArray bytes = readFile(file);
        if (!packed && !*password) {
            EXPECT_TRUE(bytes.startsWith(hexBytes("01 45 AD F4 4E")));
        }
        if (packed && !*password) {
            EXPECT_TRUE(bytes.startsWith(hexBytes("57 52 5A 4C")));
        }
        TUniversalList back;
        int version = 0;
        ASSERT_TRUE(back.LoadFrom_FileEx(file, QString::fromLatin1(password), version, true));
        EXPECT_EQ(version, 17);
        EXPECT_EQ(back.FileName(), file);
        expectSameStore(list, back);
    }
    TUniversalList back;
    ASSERT_TRUE(back.LoadFrom_File(path("store.db"), QStringLiteral("k3y"), false));
    TUniversalObject* refs = back.SearchObjectByName(QStringLiteral("refs"), true, false);
    ASSERT_NE(refs, nullptr);
    ASSERT_NE(refs->Refs(), nullptr);
    EXPECT_EQ(refs->Refs()->Count(), 0);
    double value = 0;
    // Object 1010 comes from i = 10 and holds 1.0 / 11. Exact comparison is right, since the
    // stored double must come back bit for bit.
    EXPECT_NE(back.SearchObjectByID(1010, 1, false)->GetShortPropertyDouble(1, value), nullptr);
    EXPECT_EQ(value, 1.0 / 11);
}

TEST_F(StoreFileTest, EveryBuiltKindRoundTripsThroughAFile) {
    TUniversalList list;
    TUniversalObject* o = list.NewItem(1, 0, 5, QStringLiteral("Typ"));
    TPropertyList* props = o->PreparePropertyList();
    for (TPropertyKind kind :
         {pkText,        pkChar35,   pkDate,      pkTime,     pkByte,      pkSmallInt, pkLongInt, pkSingle,
          pkDouble,      pkMoney,    pkBoolean,   pkLink,     pkImage,     pkChoose,   pkStream,  pkError,
          pkGraphicLink, pkDateTime, pkCondition, pkCardinal, pkMultilist, pkTable})
        ASSERT_NE(props->NewItem(int32_t(kind) + 1, UniPropertyKindName(kind), kind), nullptr) << int(kind);
    static_cast<TPr_Stream*>(props->SearchProperty(pkStream + 1))->PrepareStream()->write("abc", 3);
    TPropertyList_Short* values = o->PreparePropertyListShort();
    auto* multi = static_cast<TPr_MultiList_Short*>(values->NewItem(nullptr, pkMultilist));
    multi->PrepareUniList()->NewItem(9, 0, 1, QStringLiteral("innen"))->SetShortPropertyDouble(1, 2.5);
    multi->PrepareDoubleList2D(2)->NewItem();
    static_cast<TPr_Image_Short*>(values->NewItem(nullptr, pkImage))
        ->SetValue_Image(UniPicture{QByteArray("BMxx"), 1});
    static_cast<TPr_Choose_Short*>(values->NewItem(nullptr, pkChoose))->SetValueID(4);
    auto* tableDefinition = static_cast<TPr_Table*>(props->SearchProperty(pkTable + 1));
    // The column must exist before its width is set, because a width beyond the columns is
    // ignored. Its kind pkDouble is also what makes the cast of the new row's first cell valid.
    tableDefinition->HeaderRow().NewItem(3, QStringLiteral("Spalte"), pkDouble);
    tableDefinition->SetColWidth(0, 70);
    auto* table = static_cast<TPr_Table_Short*>(values->NewItem(tableDefinition, pkTable));
    static_cast<TPr_Double_Short*>(table->NewRow_WithDefaultValues(0)->Items(0))->SetValue(1.5);
    for (int version : {15, 16, 17}) {
        ASSERT_TRUE(list.SaveTo_File(path("kinds.db"), true, QStringLiteral("pw"), false, version));
        TUniversalList back;
        ASSERT_TRUE(back.LoadFrom_File(path("kinds.db"), QStringLiteral("pw"), false)) << version;
        TUniStream a, b;
        // Both lists are written in the version the file was saved in. What an older version does
        // not store is then missing on both sides and does not count as a difference.
        list.WriteListRecord(a, version);
        back.WriteListRecord(b, version);
        EXPECT_EQ(a.bytes(), b.bytes()) << version;
    }
}

TEST_F(StoreFileTest, SaveVersionsAndBusyList) {
    TUniversalList list;
    fillStore(list);
    // Version 14 can still be loaded, as a later test shows, but no longer written.
    EXPECT_FALSE(list.SaveTo_File(path("v14.db"), false, QString(), false, 14));
    EXPECT_EQ(lastText(), QStringLiteral("Die angegebene Version 14, unter der die Liste gespeichert werden "
                                         "soll, wird nicht unterstützt."));
    ASSERT_TRUE(list.SaveTo_File(path("v16.db"), false, QString(), false, 16));
    TUniversalList v16;
    int version = 0;
    ASSERT_TRUE(v16.LoadFrom_FileEx(path("v16.db"), QString(), version, false));
    EXPECT_EQ(version, 16);
    EXPECT_EQ(v16.SearchObjectByID(101, 0, false)->Name(),
              QStringLiteral("Schiene 1 – Größe")); // ANSI text in 1252
    bool loadRefused = false;
    // The callback runs in the middle of saving, while the list is busy. The file it tries to load
    // exists and is valid, so the refusal can come only from the busy state, and the 102 objects
    // must survive it.
    list.BeforeDirectSaveToFile = [&](TUniversalList* sender) {
        loadRefused = !sender->LoadFrom_File(path("v16.db"), QString(), false);
    };
    ASSERT_TRUE(list.SaveTo_File(path("v17.db"), false, QString(), false, 0));
    EXPECT_TRUE(loadRefused);
    EXPECT_EQ(lastText(),
              QStringLiteral("Diese Aktion ist zur Zeit nicht möglich, da die Liste beschäftigt ist!"));
    EXPECT_EQ(list.CountOfAllObjects(), 102);
    // The version argument 0 stands for the current version: offset 10 of the file reads 17.
    EXPECT_EQ(readFile(path("v17.db")).mid(10, 2), hexBytes("11 00"));
    EXPECT_FALSE(list.SaveTo_File(QString(), false, QString(), false, 0));
}

// The name is checked before the version, the version before the file; number lists check name and file
// alike.
TEST_F(StoreFileTest, SaveRefusalsComeInTheirOrder) {
    const QString noName = QStringLiteral("Ein Dateiname muß mindestens aus einem Buchstaben bestehen!");
    TUniversalList list;
    fillStore(list);
    TIntegerList numbers;
    numbers.NewItem(7);
    // Name and version are both unacceptable here, and the message about the name shows which
    // check comes first. The read-only file below is saved as version 14 for the same reason.
    EXPECT_FALSE(list.SaveTo_File(QString(), false, QString(), false, 14));
    EXPECT_EQ(lastText(), noName);
    EXPECT_FALSE(numbers.SaveTo_File(QString()));
    EXPECT_EQ(lastText(), noName);

    const QString locked = path("locked.db");
    ASSERT_TRUE(list.SaveTo_File(locked, false, QString(), false, 0));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(list.SaveTo_File(locked, false, QString(), false, 14));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Die angegebene Version 14")));
    if (QFileInfo(locked).isWritable()) return; // the super-user writes anyway
    const QString lockedText =
        QStringLiteral("Die Datei >%1< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.")
            .arg(locked);
    EXPECT_FALSE(list.SaveTo_File(locked, false, QString(), false, 0));
    EXPECT_EQ(lastText(), lockedText);
    EXPECT_FALSE(numbers.SaveTo_File(locked));
    EXPECT_EQ(lastText(), lockedText);
}

// A version-14 store written by hand: one-byte status bits, ANSI texts, a query result in the short value.
QByteArray version14Store() {
    // The header takes 12 bytes, so the list marker is at offset 12 as in emptyStoreBytes, the
    // object count at 28 and the stray byte at 32. The damage test cuts and searches by such
    // offsets, so a field added or removed here moves its targets.
    TUniStream s;
    s.writeByte(1);
    s.writeUInt32(0x4EF4AD45);
    s.writeByte(0);
    s.writeInt32(0);
    s.writeInt16(14);
    s.writeByte(1); // list start
    s.writeDouble(40000.0);
    s.writeInt16(3);
    s.writeByte(0);
    s.writeInt32(0);
    s.writeInt32(1);
    s.writeByte(9); // a stray byte between records
    s.writeByte(3); // object
    WriteUniString(s, QStringLiteral("Größe"), 14);
    s.writeInt32(42);
    s.writeByte(0);
    s.writeInt32(6);
    s.writeInt32(2); // SortOrder
    s.writeInt32(0); // ObjectStatus
    s.writeUInt16(0);
    s.writeUInt16(0);
    s.writeDouble(40000.0);
    s.writeInt16(0);
    s.writeInt32(0);
    s.writeInt32(0);
    s.writeByte(0x08); // status bits: Status_Changed
    s.writeInt32(0);
    s.writeByte(0);
    s.writeByte(0);
    s.writeByte(9); // short properties
    s.writeInt32(1);
    s.writeByte(11);
    s.writeByte(pkText);
    s.writeInt32(0);
    s.writeByte(0);
    s.writeByte(0);
    s.writeDouble(36526.0);
    s.writeInt16(0);
    s.writeInt32(0); // PropStatus (version 11 on)
    s.writeInt32(0); // QueryResultex (version 14)
    WriteUniString(s, QStringLiteral("Maß"), 14);
    s.writeInt16(-1);
    // The closing markers 10, 4 and 2 answer the opening markers 9, 3 and 1 in reverse order.
    s.writeByte(10);
    s.writeByte(4);
    s.writeByte(2);
    return s.bytes();
}

TEST_F(StoreFileTest, Version14StoreWithAnsiTextLoads) {
    writeFile(path("v14.db"), version14Store());
    TUniversalList list;
    int version = 0;
    ASSERT_TRUE(list.LoadFrom_FileEx(path("v14.db"), QString(), version, false));
    // Reports the version found in the file, not the current one.
    EXPECT_EQ(version, 14);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Name(), QStringLiteral("Größe"));
    EXPECT_EQ(list.Get(0)->SortOrder(), 2);
    EXPECT_TRUE(list.Get(0)->Status_Changed());
    QString text;
    ASSERT_NE(list.Get(0)->GetShortPropertyText(0, text), nullptr);
    EXPECT_EQ(text, QStringLiteral("Maß"));
}

TEST_F(StoreFileTest, DamagedBodiesFailWithTheirMessages) {
    const QByteArray good = version14Store();
    TUniversalList list;
    // Cut inside the object record.
    EXPECT_EQ(list.LoadFrom_OleVariant(good.left(good.size() - 12), QString()), 251);
    EXPECT_EQ(lastText(),
              QStringLiteral(
                  "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten."));
    // Cut inside the fixed fields of the object.
    EXPECT_EQ(list.LoadFrom_OleVariant(good.left(40), QString()), 251);
    EXPECT_TRUE(lastText().endsWith(QStringLiteral("Die Daten wurden nicht ordnungsgemäß geladen.")));
    EXPECT_EQ(list.Count(), 0);
    // An appointment list marker in place of the short property section.
    QByteArray marker = good;
    // The search starts at offset 60 to pass over the stray 9 at offset 32, which lies outside the
    // object and would be the wrong byte to change.
    const qsizetype sections = good.indexOf(char(9), 60);
    ASSERT_GT(sections, 0);
    marker[sections] = 12;
    EXPECT_EQ(list.LoadFrom_OleVariant(marker, QString()), 251);
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("TerminListe wird nicht mehr unterstützt!")));
    UniShowErrorMessages = false;
    try {
        list.LoadFrom_OleVariant(marker, QString());
        ADD_FAILURE();
    } catch (const EUniListReadError& e) {
        // The exception carries the bare text, while the dialog above merely starts with it.
        EXPECT_EQ(e.message(), QStringLiteral("TerminListe wird nicht mehr unterstützt!"));
    }
    // 30 bytes end in the middle of the object count, which occupies offsets 28 to 31.
    writeFile(path("cut.db"), good.left(30));
    UniShowErrorMessages = true;
    EXPECT_FALSE(list.LoadFrom_File(path("cut.db"), QString(), false));
    EXPECT_FALSE(list.LoadFrom_File(path("missing.db"), QString(), false));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Die Datei >")));
}

TEST_F(StoreFileTest, CatalogKeyComesFromTheMachineScope) {
    auto machine = platform::SettingsStore::inMemory(false);
    // The value has to be set before the store is moved into install, which takes it over.
    machine->setString(QStringLiteral("Software\\Brakvik"), QStringLiteral("CatalogKey"),
                       QStringLiteral("00112233445566778899aabbccddeeff"));
    platform::SettingsStore::install(platform::SettingsStore::inMemory(), std::move(machine));
    EXPECT_EQ(UniCatalogKey(), QStringLiteral("00112233445566778899aabbccddeeff"));
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory(true));
    const QString fallback = UniCatalogKey();
    EXPECT_EQ(fallback.size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(fallback).hasMatch());
    // The settings store is global and the fixture does not reset it. The checks above are
    // EXPECTs, which do not leave the test, so this line is reached even after a failed one.
    platform::SettingsStore::install(nullptr, nullptr);
}

} // namespace
