#pragma once
// The cipher layer of store files: Blowfish keyed by the RIPEMD-256 digest of the password (codepage 1252
// bytes), chained as one stream in 4 KiB pieces (see StoreCipher.cpp), and the legacy XOR scrambling.
#include "objectstore/UniCommon.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class TUniStream;

class ECipherException : public Exception {
public:
    using Exception::Exception;
};

class TCipher_Blowfish {
public:
    static constexpr int BufSize = 8;
    static constexpr int KeySize = 56;
    // The fixed block whose encryption under the key is the initial feedback.
    static const std::array<uint8_t, 8> InitialPattern;

    explicit TCipher_Blowfish(const QByteArray& password = QByteArray());
    ~TCipher_Blowfish();
    TCipher_Blowfish(const TCipher_Blowfish&) = delete;
    TCipher_Blowfish& operator=(const TCipher_Blowfish&) = delete;

    bool Initialized() const;
    // Keys with the RIPEMD-256 digest of the key bytes.
    void InitKey(const QByteArray& key);
    // Keys with the raw key bytes (cut to KeySize).
    void Init(const QByteArray& key);
    // Resets the feedback to the initial value (the start of every CodeStream).
    void Done();
    void EncodeBuffer(uint8_t* data, size_t size);
    void DecodeBuffer(uint8_t* data, size_t size);
    // The whole stream in place, from position 0.
    void EncodeStream(TUniStream& stream);
    void DecodeStream(TUniStream& stream);
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;

private:
    void requireKey() const;
    // The last, partial block (either way): XOR with the encrypted feedback, which then takes the same XOR.
    void codeTail(uint8_t* data, size_t size);
    struct Impl;
    std::unique_ptr<Impl> d;
    std::array<uint8_t, 8> FVector{};
    std::array<uint8_t, 8> FFeedback{};
};

QByteArray UniRipemd256(const QByteArray& data);
// The legacy password scrambling (applying it twice restores the stream).
void LegacyXorUniListStream(TUniStream& stream, const QString& password);
// The password check value of the store header: 0 for no password (rule in the folder README).
int32_t UniPasswordCheckValue(const QString& password);

// The stored form of a whole store stream, in place.
void DecodeUniListStream(TUniStream& stream, const QString& password);
void EncodeUniListStream(TUniStream& stream, bool usePacker, const QString& password);

// The catalog key: the machine-scope setting "CatalogKey" under "Software\Brakvik" (32 lowercase hexadecimal
// characters), with our default when the setting is missing.
QString UniCatalogKey();
extern const char* const UniCatalogKeySettingsKey;
extern const char* const UniCatalogKeyValueName;
// Used when the machine scope holds no key (the build's machine settings carry the same value).
extern const char* const UniDefaultCatalogKey;
