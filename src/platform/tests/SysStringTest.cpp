#include "platform/SysStringQt.h"

#include <gtest/gtest.h>

TEST(SysString, AllocationCarriesLengthAndTerminator) {
    SysChar* text = toSysString(QStringLiteral("Beton"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 5u);
    EXPECT_EQ(SysStringByteLen(text), 10u);
    EXPECT_EQ(text[5], u'\0');
    EXPECT_EQ(fromSysString(text), QStringLiteral("Beton"));
    ASSERT_TRUE(SysReAllocStringLen(&text, u"Schiene", 7));
    EXPECT_EQ(fromSysString(text), QStringLiteral("Schiene"));
    SysFreeString(text);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_TRUE(fromSysString(nullptr).isEmpty());
}
