#pragma once
// The proxy settings of the update client ("update.proxy.json"): address, user name and password are stored
// enciphered with the PC1 stream cipher (128-bit key) and written as upper-case hexadecimal digits.
// The key is the machine setting "ProxyCipherKey" under "Software\Brakvik\Update".
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace persistence {
template <class T> class TypeBuilder;
}

// The PC1 stream cipher with a 128-bit key; the state runs on from byte to byte.
class TPC1Cipher {
public:
    // The first 16 characters, each reduced to its low byte, padded with blanks; an empty key raises.
    explicit TPC1Cipher(const QString& aKey);
    uint8_t Encrypt(uint8_t aPlain);
    uint8_t Decrypt(uint8_t aCipher);

private:
    uint16_t NextKeyWord();
    uint8_t fKey[16];
    uint16_t fX1a0[8] = {};
    uint16_t fX1a2 = 0;
    uint16_t fSi = 0;
};

namespace proxy_cipher {
// The cipher key setting, or the built-in default when the machine scope has none.
QString CipherKey();
// One field: Windows-1252 bytes enciphered with a fresh cipher, as hexadecimal pairs; empty stays empty.
QString EncryptField(const QString& aText, const QString& aKey);
// Pairs from the start (a last single character ignored, a non-hexadecimal pair gives 0), deciphered.
QString DecryptField(const QString& aStored, const QString& aKey);
} // namespace proxy_cipher

struct TProxySettings {
    bool Manual = false;
    QString Manual_Address;
    int32_t Manual_Port = 0;
    bool Manual_Auth = false;
    QString Manual_Username;
    QString Manual_Password;
    QString Auto_Address;
    int32_t Auto_Port = 0;

    void Reset();
    static TProxySettings Create(const QString& aJson);
    void LoadFromJson(const QString& aJson);
    void Load(const QString& aFileName);
    QString SaveToJson(bool aPretty) const;
    void Save(const QString& aFileName) const;
    static bool Equals(const TProxySettings& a, const TProxySettings& b);
    QString GetManualProxyServer() const;
    QString GetAutoProxyServer() const;
};
void declarePersistType(persistence::TypeBuilder<TProxySettings>& t);
