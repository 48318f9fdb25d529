/*
 * Checks that decode1252 and encode1252 are inverse maps between the 256 byte values and 256
 * characters, and what encoding does with everything else. One test sweeps the whole range, one
 * pins single pairs, and one covers replacement and empty input.
 */
#include "platform/Codepage1252.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace platform;

TEST(Codepage1252, AllBytesRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decode1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encode1252(text), all);
    // Every byte decodes to a different character.
    QSet<QChar> distinct(text.begin(), text.end());
    EXPECT_EQ(distinct.size(), 256);
    // And no other character of the BMP encodes to a byte.
    int representable = 0;
    // The replacement byte 0x01 marks a unit that has no byte of its own. U+0001 encodes to that
    // same byte, so it is counted by the extra condition.
    for (int unit = 0; unit < 0x10000; ++unit)
        if (encode1252(QString(QChar(char16_t(unit))), '\x01') != QByteArray(1, '\x01') || unit == 1)
            ++representable;
    EXPECT_EQ(representable, 256);
}

TEST(Codepage1252, MapsTheWindowsSpecificRange) {
    struct Case {
        unsigned char byte;
        char16_t unit;
    };
    // 0x81 and 0x9D have no printable character in the code page; they map to the control
    // characters of the same number, which keeps the round trip complete.
    const Case cases[] = {{0x80, u'€'}, {0x8A, u'Š'}, {0x91, u'‘'}, {0x96, u'–'}, {0x9F, u'Ÿ'}, {0x81, 0x81},
                          {0x9D, 0x9D}, {0xA0, 0xA0}, {0xE6, u'æ'}, {0xF8, u'ø'}, {0x41, u'A'}, {0x00, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(decode1252(QByteArray(1, char(c.byte))), QString(QChar(c.unit)));
        EXPECT_EQ(encode1252(QString(QChar(c.unit))), QByteArray(1, char(c.byte)));
    }
}

TEST(Codepage1252, UnrepresentableCharactersBecomeTheReplacement) {
    EXPECT_EQ(encode1252(QStringLiteral("a\u0100b")), "a?b");
    EXPECT_EQ(encode1252(QStringLiteral("\u0080"), '_'), "_") << "U+0080 is not the euro byte";
    EXPECT_EQ(encode1252(QString::fromUtf8("x\U0001F600y")), "x?y") << "one replacement per character";
    EXPECT_EQ(encode1252(QString(QChar(0xD800))), "?") << "a lone surrogate";
    EXPECT_TRUE(encode1252(QString()).isEmpty());
    EXPECT_TRUE(decode1252(QByteArray()).isEmpty());
}
