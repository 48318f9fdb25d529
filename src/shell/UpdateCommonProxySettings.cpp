/*
 * Loads, saves and compares proxy settings and turns them into server strings of host and port. In
 * memory the record holds plain text; on saving, a copy has four of its text fields enciphered
 * before it becomes JSON, and loading reverses this before the record is taken over. Each field
 * gets its own cipher object, so fields can be deciphered independently of each other. Within a
 * field the bytes must be processed in order from the first, because the cipher state depends on
 * all the plain bytes before.
 */
#include "shell/UpdateCommonProxySettings.h"

#include "shell/UpdateCommonSettings.h"

#include "foundation/xRegistry.h"
#include "persistence/PersistJson.h"
#include "persistence/TypeRegistry.h"
#include "platform/Codepage1252.h"
#include "platform/Exception.h"

#include <utility>

// When a record passes through here, its address, user name and password fields hold enciphered
// hexadecimal text; flags and ports are written as they are.
void declarePersistType(persistence::TypeBuilder<TProxySettings>& t) {
    t.name("Update.Common.ProxySettings.TProxySettings");
    PERSIST_FIELD(t, Manual);
    PERSIST_FIELD(t, Manual_Address);
    PERSIST_FIELD(t, Manual_Port);
    PERSIST_FIELD(t, Manual_Auth);
    PERSIST_FIELD(t, Manual_Username);
    PERSIST_FIELD(t, Manual_Password);
    PERSIST_FIELD(t, Auto_Address);
    PERSIST_FIELD(t, Auto_Port);
}

// ---- TPC1Cipher ----

TPC1Cipher::TPC1Cipher(const QString& aKey) {
    if (aKey.isEmpty()) throw Exception(QStringLiteral("The proxy cipher key is empty."));
    // A short key is filled up: "abc" gives three letters and 13 blanks. Characters after the
    // sixteenth have no influence.
    for (int i = 0; i < 16; ++i)
        fKey[i] = i < aKey.size() ? uint8_t(aKey[i].unicode() & 0xFF) : uint8_t(' ');
}

// The key schedule: eight rounds of the 16-bit mixing step over the key's words; their results XORed.
uint16_t TPC1Cipher::NextKeyWord() {
    // Must run exactly once per byte: fSi and fX1a2 carry over from call to call, while fX1a0 is
    // rebuilt from the current key bytes.
    uint16_t inter = 0;
    for (uint16_t i = 0; i < 8; ++i) {
        const uint16_t word = uint16_t(fKey[2 * i] << 8 | fKey[2 * i + 1]);
        // Chains the rounds: each one starts from the previous round's result combined with the
        // next two key bytes, high byte first.
        fX1a0[i] = i == 0 ? word : uint16_t(fX1a0[i - 1] ^ word);
        // One mixing step (16-bit arithmetic throughout).
        const uint16_t bx = 0x4e35;
        uint16_t dx = uint16_t(fX1a2 + i);
        uint16_t ax = fX1a0[i];
        uint16_t cx = 0x015a;
        // With x for this round's fX1a0 value, the swaps amount to this, modulo 65536: fX1a2
        // becomes (fX1a2 + i) * 0x4e35 + 0x015a * x + the old fSi, fSi becomes 0x015a * x, and
        // fX1a0[i] becomes x * 0x4e35 + 1. The order matters, as the old fSi has to be saved in dx
        // before it is overwritten.
        std::swap(ax, fSi);
        std::swap(ax, dx);
        if (ax != 0) ax = uint16_t(uint32_t(ax) * bx);
        std::swap(ax, cx);
        if (ax != 0) {
            ax = uint16_t(uint32_t(ax) * fSi);
            cx = uint16_t(ax + cx);
        }
        std::swap(ax, fSi);
        ax = uint16_t(uint32_t(ax) * bx);
        dx = uint16_t(cx + dx);
        ax = uint16_t(ax + 1);
        fX1a2 = dx;
        fX1a0[i] = ax;
        inter ^= uint16_t(ax ^ dx);
    }
    return inter;
}

// Both halves of the key word are XORed into the byte: with 0x1234 the mask is 0x12 ^ 0x34 = 0x26,
// so 0x41 becomes 0x67. The plain byte is then mixed into all 16 key bytes, which makes the next
// mask depend on it.
uint8_t TPC1Cipher::Encrypt(uint8_t aPlain) {
    const uint16_t inter = NextKeyWord();
    for (uint8_t& k : fKey)
        k ^= aPlain;
    return uint8_t(aPlain ^ (inter >> 8) ^ (inter & 0xFF));
}

uint8_t TPC1Cipher::Decrypt(uint8_t aCipher) {
    const uint16_t inter = NextKeyWord();
    const uint8_t plain = uint8_t(aCipher ^ (inter >> 8) ^ (inter & 0xFF));
    // The key takes in the recovered plain byte, not the cipher byte, so that it stays in step
    // with what Encrypt did.
    for (uint8_t& k : fKey)
        k ^= plain;
    return plain;
}

namespace {
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}
} // namespace

namespace proxy_cipher {

QString CipherKey() {
    return TRegistryHelper::GetStringOrDefault(
        HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Brakvik\\Update"), QStringLiteral("ProxyCipherKey"),
        QStringLiteral("qT4w9ZbN2xLr7pVe"));
}

QString EncryptField(const QString& aText, const QString& aKey) {
    if (aText.isEmpty()) return QString();
    TPC1Cipher cipher(aKey);
    const QByteArray plain = platform::encode1252(aText);
    QString stored;
    stored.reserve(plain.size() * 2);
    // The width of two with a leading zero is essential, since DecryptField cuts the text into
    // pairs: byte 0x0A has to appear as "0A".
    for (const char byte : plain)
        stored += QStringLiteral("%1").arg(cipher.Encrypt(uint8_t(byte)), 2, 16, QChar(u'0')).toUpper();
    return stored;
}

QString DecryptField(const QString& aStored, const QString& aKey) {
    if (aStored.isEmpty()) return QString();
    TPC1Cipher cipher(aKey);
    QByteArray plain;
    for (qsizetype i = 0; i + 1 < aStored.size(); i += 2) {
        const int high = hexDigit(aStored[i]), low = hexDigit(aStored[i + 1]);
        // "4F" gives 4 << 4 | 15 = 79. An unreadable pair is still passed to the cipher as 0, so
        // the output keeps one byte per pair.
        const uint8_t byte = high < 0 || low < 0 ? 0 : uint8_t(high << 4 | low);
        plain.append(char(cipher.Decrypt(byte)));
    }
    return platform::decode1252(plain);
}

} // namespace proxy_cipher

// ---- TProxySettings ----

namespace {

QString proxyServer(const QString& aAddress, int32_t aPort) {
    QString host = aAddress.toLower();
    // Trimmed of control characters and blanks at both ends.
    qsizetype start = 0, end = host.size();
    while (start < end && host[start].unicode() <= u' ')
        ++start;
    while (end > start && host[end - 1].unicode() <= u' ')
        --end;
    host = host.mid(start, end - start);
    if (host.startsWith(QStringLiteral("http://"))) host.remove(0, 7);
    if (host.startsWith(QStringLiteral("https://"))) host.remove(0, 8);
    return aPort > 0 ? QStringLiteral("%1:%2").arg(host).arg(aPort) : host;
}

// The one list of enciphered fields, used by both loading and saving. A further entry also needs
// the bound of 4 raised in both loops.
QString* cipheredFields(TProxySettings& s, int i) {
    QString* fields[] = {&s.Manual_Address, &s.Manual_Username, &s.Manual_Password, &s.Auto_Address};
    return fields[i];
}

} // namespace

void TProxySettings::Reset() {
    *this = TProxySettings();
}

TProxySettings TProxySettings::Create(const QString& aJson) {
    TProxySettings settings;
    settings.LoadFromJson(aJson);
    return settings;
}

// Empty or unreadable text leaves the defaults set by Reset. The work is done on a local record
// and assigned last, so an exception while deciphering also leaves the defaults and no
// half-deciphered mixture.
void TProxySettings::LoadFromJson(const QString& aJson) {
    Reset();
    if (aJson.isEmpty()) return;
    TProxySettings read;
    if (!TPersist_Json::Object_LoadFromJsonString(aJson, read, TPersistInstanceOptions())) return;
    const QString key = proxy_cipher::CipherKey();
    for (int i = 0; i < 4; ++i)
        *cipheredFields(read, i) = proxy_cipher::DecryptField(*cipheredFields(read, i), key);
    *this = read;
}

void TProxySettings::Load(const QString& aFileName) {
    LoadFromJson(update_files::ReadSettingsText(aFileName));
}

QString TProxySettings::SaveToJson(bool aPretty) const {
    // A copy carries the enciphered texts, so the caller's record never holds them.
    TProxySettings stored = *this;
    const QString key = proxy_cipher::CipherKey();
    for (int i = 0; i < 4; ++i)
        *cipheredFields(stored, i) = proxy_cipher::EncryptField(*cipheredFields(stored, i), key);
    return TPersist_Json::Object_SaveToJsonString(
        stored, TPersistInstanceOptions(),
        TPersistSaveOptions(pscUncompressed, aPretty ? psoPrettyPrint : psoCompact));
}

void TProxySettings::Save(const QString& aFileName) const {
    update_files::WriteSettingsText(aFileName, SaveToJson(true));
}

// Compares the plain values exactly, so addresses differing only in case count as different
// although the server strings would be equal. A new field has to be added here by hand.
bool TProxySettings::Equals(const TProxySettings& a, const TProxySettings& b) {
    return a.Manual == b.Manual && a.Manual_Address == b.Manual_Address && a.Manual_Port == b.Manual_Port &&
           a.Manual_Auth == b.Manual_Auth && a.Manual_Username == b.Manual_Username &&
           a.Manual_Password == b.Manual_Password && a.Auto_Address == b.Auto_Address &&
           a.Auto_Port == b.Auto_Port;
}

QString TProxySettings::GetManualProxyServer() const {
    return proxyServer(Manual_Address, Manual_Port);
}
QString TProxySettings::GetAutoProxyServer() const {
    return proxyServer(Auto_Address, Auto_Port);
}
