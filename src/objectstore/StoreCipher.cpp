/*
 * Turns a whole store stream into its stored form and back, in place: encoding packs first and
 * enciphers second, and decoding undoes the two in reverse order. The password becomes codepage
 * 1252 bytes, then a digest, then the Blowfish key schedules. A cipher object carries its feedback
 * from one buffer call to the next, so the stream methods reset it before their first piece.
 * Decoding accepts the Blowfish result when a store or packer mark appears, and otherwise restores
 * the bytes and applies the older XOR.
 */
#include "objectstore/StoreCipher.h"

#include "objectstore/Lzrw1.h"
#include "objectstore/StoreTokens.h"
#include "objectstore/UniStream.h"
#include "platform/Codepage1252.h"
#include "platform/SettingsStore.h"

#include <crypto++/blowfish.h>
#include <crypto++/ripemd.h>

#include <algorithm>
#include <cstring>

const std::array<uint8_t, 8> TCipher_Blowfish::InitialPattern = {0xFF, 0xFF, 0xFF, 0xFF,
                                                                 0xFF, 0xFF, 0xFF, 0xFF};

const char* const UniCatalogKeySettingsKey = "Software\\Brakvik";
const char* const UniCatalogKeyValueName = "CatalogKey";
const char* const UniDefaultCatalogKey = "0c30769f412d0cf7a2f9648fb7bb6bec";

namespace {
// Must stay a multiple of the 8-byte block (4096 is 512 blocks): a partial block inside the stream
// would go through codeTail and break the chain for the pieces after it.
constexpr size_t pieceSize = 4096;

static_assert(TCipher_Blowfish::BufSize == sizeof(uint64_t));

// A block as one word, so that chaining XORs it whole.
uint64_t loadBlock(const uint8_t* block) {
    uint64_t word;
    std::memcpy(&word, block, sizeof word);
    return word;
}

// The magic sits behind the one-byte stream version, at bytes 1 to 4, hence the minimum of 5
// bytes.
bool hasStoreMagic(const TUniStream& stream) {
    if (stream.size() < 5) return false;
    uint32_t magic;
    std::memcpy(&magic, stream.constData() + 1, 4);
    return magic == StoreMagic;
}
} // namespace

// Decoding needs both schedules: the initial feedback and a partial last block use encryption in
// either direction.
struct TCipher_Blowfish::Impl {
    CryptoPP::BlowfishEncryption encryption;
    CryptoPP::BlowfishDecryption decryption;
    bool keyed = false;
};

TCipher_Blowfish::TCipher_Blowfish(const QByteArray& password) : d(std::make_unique<Impl>()) {
    if (!password.isEmpty()) InitKey(password);
}

TCipher_Blowfish::~TCipher_Blowfish() = default;

bool TCipher_Blowfish::Initialized() const {
    return d->keyed;
}

// The digest has 32 bytes, so the cut to 56 in Init leaves it whole.
void TCipher_Blowfish::InitKey(const QByteArray& key) {
    Init(UniRipemd256(key));
}

void TCipher_Blowfish::Init(const QByteArray& key) {
    if (key.isEmpty()) throw ECipherException(QStringLiteral("TCipher_Blowfish: empty key."));
    // A 60-byte key counts by its first 56 bytes, and the cached key below is compared in this cut
    // form.
    const size_t length = std::min<size_t>(size_t(key.size()), KeySize);
    const QByteArray used = key.left(qsizetype(length));
    // The schedules of the key set last on this thread, copied: the files of a catalog share one key, and
    // setting both schedules up costs about a thousand block encryptions.
    thread_local struct {
        QByteArray key;
        std::unique_ptr<Impl> keyed;
    } last;
    if (last.keyed && last.key == used) {
        d = std::make_unique<Impl>(*last.keyed);
    } else {
        const auto* bytes = reinterpret_cast<const CryptoPP::byte*>(used.constData());
        d->encryption.SetKey(bytes, length);
        d->decryption.SetKey(bytes, length);
        d->keyed = true;
        // The schedules are copied before the key is recorded: if the allocation throws, the
        // former key and schedules still belong together.
        last.keyed = std::make_unique<Impl>(*d);
        last.key = used;
    }
    // The start value follows from the key alone, so a decoder derives it again and the stream
    // need not carry it.
    EncryptBlock(InitialPattern.data(), FVector.data());
    FFeedback = FVector;
}

void TCipher_Blowfish::Done() {
    FFeedback = FVector;
}

void TCipher_Blowfish::requireKey() const {
    if (!d->keyed)
        throw ECipherException(
            QStringLiteral("TCipher_Blowfish is not initialized call Init() or InitKey() before."));
}

void TCipher_Blowfish::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    requireKey();
    d->encryption.ProcessBlock(in, out);
}

// Encryption serves both directions because XOR undoes itself. The feedback takes in the key bytes
// and not the data, so encoder and decoder leave with the same feedback.
void TCipher_Blowfish::codeTail(uint8_t* data, size_t size) {
    uint8_t s[BufSize];
    d->encryption.ProcessBlock(FFeedback.data(), s);
    for (size_t k = 0; k < size; ++k)
        data[k] ^= s[k];
    for (int k = 0; k < BufSize; ++k)
        FFeedback[size_t(k)] ^= s[k];
}

// Each plain block is XORed with the feedback, encrypted, and the result XORed into the feedback.
// 20 bytes make two full blocks and a tail of 4. A caller that splits data over several calls must
// split it at multiples of 8.
void TCipher_Blowfish::EncodeBuffer(uint8_t* data, size_t size) {
    requireKey();
    size_t i = 0;
    uint64_t feedback = loadBlock(FFeedback.data());
    for (; i + BufSize <= size; i += BufSize) {
        const uint64_t block = loadBlock(data + i) ^ feedback;
        d->encryption.ProcessBlock(reinterpret_cast<const uint8_t*>(&block), data + i);
        feedback ^= loadBlock(data + i);
    }
    std::memcpy(FFeedback.data(), &feedback, BufSize);
    if (i < size) codeTail(data + i, size - i);
}

void TCipher_Blowfish::DecodeBuffer(uint8_t* data, size_t size) {
    requireKey();
    size_t i = 0;
    uint64_t feedback = loadBlock(FFeedback.data());
    for (; i + BufSize <= size; i += BufSize) {
        // Kept aside because the plain block overwrites it in place, while the feedback still
        // needs the cipher block.
        const uint64_t cipher = loadBlock(data + i);
        // The plain block is the deciphered one XOR the feedback, which then takes the cipher block in.
        d->decryption.ProcessAndXorBlock(reinterpret_cast<const uint8_t*>(&cipher),
                                         reinterpret_cast<const uint8_t*>(&feedback), data + i);
        feedback ^= cipher;
    }
    std::memcpy(FFeedback.data(), &feedback, BufSize);
    if (i < size) codeTail(data + i, size - i);
}

// Starting from the reset feedback makes the result independent of earlier use of this object;
// DecodeUniListStream relies on that to undo a decoding.
void TCipher_Blowfish::EncodeStream(TUniStream& stream) {
    Done();
    for (qint64 pos = 0; pos < stream.size(); pos += qint64(pieceSize))
        EncodeBuffer(stream.data() + pos, size_t(std::min<qint64>(qint64(pieceSize), stream.size() - pos)));
}

void TCipher_Blowfish::DecodeStream(TUniStream& stream) {
    Done();
    for (qint64 pos = 0; pos < stream.size(); pos += qint64(pieceSize))
        DecodeBuffer(stream.data() + pos, size_t(std::min<qint64>(qint64(pieceSize), stream.size() - pos)));
}

QByteArray UniRipemd256(const QByteArray& data) {
    CryptoPP::RIPEMD256 hash;
    QByteArray digest(CryptoPP::RIPEMD256::DIGESTSIZE, Qt::Uninitialized);
    hash.CalculateDigest(reinterpret_cast<CryptoPP::byte*>(digest.data()),
                         reinterpret_cast<const CryptoPP::byte*>(data.constData()), size_t(data.size()));
    return digest;
}

void LegacyXorUniListStream(TUniStream& stream, const QString& password) {
    if (password.isEmpty()) return;
    // A second character keeps the index in range: with a single one, turning round would step to
    // -1.
    const QString key = password.size() == 1 ? password + QLatin1Char('*') : password;
    const int last = int(key.size()) - 1;
    int index = 0;
    int step = 1;
    uint8_t* data = stream.data();
    for (qint64 i = 0; i < stream.size(); ++i) {
        data[i] ^= uint8_t(key[index].unicode() & 0xFF);
        // The key is walked to and fro without repeating its ends: "abc" gives a, b, c, b, a, b.
        if (index + step < 0 || index + step > last) step = -step;
        index += step;
    }
}

int32_t UniPasswordCheckValue(const QString& password) {
    if (password.isEmpty()) return 0;
    // FNV-1a over the 16-bit character codes, low byte first.
    uint32_t hash = 2166136261u;
    for (const QChar c : password) {
        for (const uint8_t byte : {uint8_t(c.unicode() & 0xFF), uint8_t(c.unicode() >> 8)}) {
            hash ^= byte;
            hash *= 16777619u;
        }
    }
    // 0 is reserved for no password, so a hash that comes out as 0 is given as 1.
    return hash == 0 ? 1 : int32_t(hash);
}

void DecodeUniListStream(TUniStream& stream, const QString& password) {
    try {
        if (!password.isEmpty()) {
            TCipher_Blowfish cipher(platform::encode1252(password));
            cipher.DecodeStream(stream);
            // Neither mark means the stream was not enciphered this way with this password.
            // Encoding again brings back the bytes as read, which the XOR has to start from.
            if (!hasStoreMagic(stream) && !UniHasPackerTag(stream)) {
                cipher.EncodeStream(stream);
                LegacyXorUniListStream(stream, password);
            }
        }
        // Unpacking goes by the tag in the data, so packed and unpacked streams both read without
        // the caller saying which it is.
        if (UniHasPackerTag(stream)) stream.assign(UniUnpackBytes(stream.takeBytes()));
        stream.seek(0);
    } catch (const std::exception& e) {
        throw EUniListReadError(
            QStringLiteral("Beim Entschlüsseln bzw. Entpacken des Streams ist ein Fehler aufgetreten.\r\n") +
            UniExceptionText(e));
    }
}

void EncodeUniListStream(TUniStream& stream, bool usePacker, const QString& password) {
    try {
        // Packing has to come before enciphering, since DecodeUniListStream looks for the packer
        // tag in the deciphered bytes.
        if (usePacker) stream.assign(UniPackBytes(stream.takeBytes(), UniPackerMode));
        if (!password.isEmpty()) {
            TCipher_Blowfish cipher(platform::encode1252(password));
            cipher.EncodeStream(stream);
        }
        stream.seek(0);
    } catch (const std::exception& e) {
        throw EUniListWriteError(
            QStringLiteral("Beim Entschlüsseln bzw. Entpacken des Streams ist ein Fehler aufgetreten.\r\n") +
            UniExceptionText(e));
    }
}

QString UniCatalogKey() {
    try {
        const std::optional<QString> key = platform::SettingsStore::machine().getString(
            QLatin1String(UniCatalogKeySettingsKey), QLatin1String(UniCatalogKeyValueName));
        // An empty setting counts as a missing one.
        if (key && !key->isEmpty()) return *key;
    } catch (const platform::SettingsError&) {
        // An unreadable or mistyped setting falls back to the default key.
    }
    return QLatin1String(UniDefaultCatalogKey);
}
