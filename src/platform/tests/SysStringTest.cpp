/*
 * Checks the length-prefixed system strings from both ends: the conversions to and from QString,
 * the allocation functions with their null, zero and oversized cases, and reallocation of an
 * existing string. The last test carries strings across a shared library that is unloaded before
 * they are read and freed. Each test frees what it allocates, since the raw pointers have no owner
 * object.
 */
#include "platform/SysStringQt.h"

#include "TestLibrary.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <QFile>

#include <dlfcn.h>

TEST(SysString, AllocationCarriesLengthAndTerminator) {
    SysChar* text = toSysString(QStringLiteral("Beton"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 5u);
    // Five UTF-16 units of two bytes each make 10 bytes; the terminator is not counted.
    EXPECT_EQ(SysStringByteLen(text), 10u);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(text)[-1], 10u) << "the byte count precedes the first unit";
    EXPECT_EQ(text[5], u'\0');
    EXPECT_EQ(fromSysString(text), QStringLiteral("Beton"));
    SysFreeString(text);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_TRUE(fromSysString(nullptr).isEmpty());
    SysFreeString(nullptr);
}

TEST(SysString, EmbeddedZerosAndZeroFill) {
    // The explicit length of 3 keeps the unit after the zero; counting up to the first zero would
    // stop at 1.
    SysChar* text = SysAllocStringLen(u"a\0b", 3);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(fromSysString(text), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"));
    SysFreeString(text);
    SysChar* zeros = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(zeros, nullptr);
    // Runs to index 4 inclusive, so the terminator behind the four filled units is checked too.
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(zeros[i], 0);
    SysFreeString(zeros);
    SysChar* empty = SysAllocStringLen(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x40000000u), nullptr) << "too large";
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
}

TEST(SysString, ReallocateReplacesAlsoFromItsOwnUnits) {
    SysChar* text = SysAllocString(u"Ankerschiene");
    ASSERT_TRUE(SysReAllocStringLen(&text, u"Schiene", 7));
    EXPECT_EQ(fromSysString(text), QStringLiteral("Schiene"));
    // The source may be part of the string being replaced.
    ASSERT_TRUE(SysReAllocStringLen(&text, text + 1, 3));
    // Skipping the S of Schiene and taking three units gives chi.
    EXPECT_EQ(fromSysString(text), QStringLiteral("chi"));
    SysChar* null = nullptr;
    ASSERT_TRUE(SysReAllocStringLen(&null, u"x", 1)) << "reallocating null allocates";
    EXPECT_EQ(fromSysString(null), QStringLiteral("x"));
    EXPECT_FALSE(SysReAllocStringLen(nullptr, u"x", 1));
    // Kept to show that a failed call leaves the caller's pointer alone, so text still has to be
    // freed below.
    SysChar* before = text;
    EXPECT_FALSE(SysReAllocStringLen(&text, nullptr, 0x40000000u));
    EXPECT_EQ(text, before) << "unchanged when the allocation fails";
    SysFreeString(text);
    SysFreeString(null);
}

TEST(SysString, StringFromASharedLibraryOutlivesTheLibrary) {
    QString error;
    auto library = platform::DynamicLibrary::load(testLibraryPath(), &error);
    ASSERT_TRUE(library) << error.toStdString();
    auto getWRes = library->function<void (*)(int32_t, SysChar**)>("GetWRes");
    ASSERT_NE(getWRes, nullptr);

    SysChar* text = nullptr;
    getWRes(2, &text); // allocated inside the library
    SysChar* replaced = SysAllocString(u"old");
    getWRes(1, &replaced); // the library reallocates a string of ours
    // Has to come before the comparisons below, or they would read the strings while the library
    // is still loaded.
    library.reset();
    // Really gone: asking the loader for it without loading finds nothing.
    EXPECT_EQ(::dlopen(QFile::encodeName(testLibraryPath()).constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);

    EXPECT_EQ(fromSysString(text), QStringLiteral("Übergreifungslänge"));
    EXPECT_EQ(fromSysString(replaced), QStringLiteral("Ankerschiene"));
    SysFreeString(text);
    SysFreeString(replaced);
}
