// The JSON printers, the number format, escaping, the parser and the compressed container.
#include "persistence/JsonText.h"
#include "persistence/JsonDocument.h"
#include "persistence/PersistContainer.h"
#include "persistence/PersistJson.h"
#include "persistence/PersistUtils.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The low byte of saveOptions picks the container and the high byte the layout: 0x0001 is plain
// compact text, 0x0101 plain indented text, and a low byte of 0 stands for the tagged zlib form.
QString print(const TPersistValue_Object* o, uint16_t saveOptions) {
    return TPersist_Json::PersistObject_SaveToJsonString(o, TPersistSaveOptions::fromInt(saveOptions));
}

// The object belongs to persist, so callers never delete it and must keep persist alive while they
// use it. The sample covers a number, an array with two kinds of value and an empty object.
TPersistValue_Object* sample(TPersist& persist) {
    TPersistValue_Object* o = persist.CreateRootObject();
    o->Add_Number("a", 1);
    TPersistValue_Array* b = o->Add_Array("b");
    b->Add_Boolean(true);
    b->Add_Null();
    o->Add_Object("c");
    return o;
}

// The success flag is dropped: root starts as null, so a null result is how the tests below
// recognise a refused text.
TPersistValue_Object* parse(TPersist& persist, const QByteArray& text) {
    TPersistValue_Object* root = nullptr;
    TPersist_Json::PersistObject_LoadFromBytes(text, 0, &persist, root);
    return root;
}

} // namespace

// The indented form uses CRLF, two spaces per level and a space on both sides of the colon, while
// empty arrays and objects stay on one line. Files compare byte for byte against this, so a change
// of spacing shows here.
TEST(JsonPrinter, CompactAndPrettyGoldenTexts) {
    TPersist persist;
    TPersistValue_Object* o = sample(persist);
    EXPECT_EQ(print(o, 0x0001), "{\"a\":1,\"b\":[true,null],\"c\":{}}");
    EXPECT_EQ(print(o, 0x0101), "{\r\n"
                                "  \"a\" : 1,\r\n"
                                "  \"b\" : [\r\n"
                                "    true,\r\n"
                                "    null\r\n"
                                "  ],\r\n"
                                "  \"c\" : {}\r\n"
                                "}");
    TPersistValue_Object* empty = persist.CreateRootObject();
    EXPECT_EQ(print(empty, 0x0001), "{}");
    EXPECT_EQ(print(empty, 0x0101), "{}");
    empty->Add_Array("x");
    EXPECT_EQ(print(empty, 0x0101), "{\r\n  \"x\" : []\r\n}");
    // Layout 2 has no printer and gives an empty text, as a null object does, instead of an error.
    EXPECT_EQ(print(o, 0x0201), "");
    EXPECT_EQ(print(nullptr, 0x0001), "");
}

TEST(JsonPrinter, Escaping) {
    // The input is a backslash followed by the letter n, not a line feed: the backslash is doubled
    // and the n stays. A real line feed, in the next check, becomes a backslash and n.
    EXPECT_EQ(TPersist_Json::EscapeString("\\n"), "\\\\n");
    EXPECT_EQ(TPersist_Json::EscapeString("a\"b\b\f\n\r\t/"), "a\\\"b\\b\\f\\n\\r\\t/");
    // Control characters without a short form get four hex digits in upper case. Characters beyond
    // ASCII, including those made of a surrogate pair, are left as they are.
    EXPECT_EQ(TPersist_Json::EscapeString(QString(QChar(1)) + QChar(0x1F)), "\\u0001\\u001F");
    EXPECT_EQ(TPersist_Json::EscapeString(QString::fromUtf8("é€😀")), QString::fromUtf8("é€😀"));
}

// A lone surrogate is printed as its escape in both printers: the text stays valid UTF-8, reads back unit for
// unit, and keys that differ only in one stay apart.
TEST(JsonPrinter, LoneSurrogatesRoundTripInBothPrinters) {
    // The cases are a high half alone, a low half alone, a high half after a letter, two halves in
    // the wrong order, and a valid pair between two lone high halves, where the printer must not
    // join the first half with the pair.
    const QString texts[] = {QString(QChar(0xD83D)), QString(QChar(0xDC00)),
                             QStringLiteral("a") + QChar(0xD83E), QString(QChar(0xDE00)) + QChar(0xD83D),
                             QString(QChar(0xD83D)) + QString::fromUtf8("😀") + QChar(0xD83D)};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toUcs4().size());
        // A high half at the very end has no low half after it, so it stays lone whatever text
        // ends with.
        const QString other = text + QChar(0xDBFF);
        TPersist persist;
        TPersistValue_Object* o = persist.CreateRootObject();
        o->Add_String(text, text);
        o->Add_String(other, other);
        const QByteArray printed =
            TPersist_Json::PersistObject_SaveToJsonString(o, TPersistSaveOptions::fromInt(1)).toUtf8();
        // Decoding replaces invalid bytes by U+FFFD, which encodes to different bytes, so equality
        // after the round trip proves the output valid.
        EXPECT_EQ(QString::fromUtf8(printed).toUtf8(), printed) << "valid UTF-8";
        TPersistValue_Object* back = parse(persist, printed);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Keys(), QStringList({text, other}));
        EXPECT_EQ(back->Get_String(text)->Value, text);

        TJsonObject document;
        document.Add(text, std::make_unique<TJsonString>(text));
        document.Add(other, std::make_unique<TJsonString>(other));
        const QByteArray documentText = JsonDocument::Print(document, false);
        EXPECT_EQ(QString::fromUtf8(documentText).toUtf8(), documentText) << "valid UTF-8";
        const auto documentBack = JsonDocument::Parse(documentText);
        ASSERT_NE(documentBack, nullptr);
        ASSERT_EQ(documentBack->Pairs.size(), 2u);
        // Pairs are compared by index, so the order is tested as well. Each value was stored equal
        // to its key, which is why the key serves as the expected value.
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(documentBack->Pairs[i].Key, document.Pairs[i].Key);
            const auto* value = static_cast<const TJsonString*>(documentBack->Pairs[i].Value.get());
            ASSERT_EQ(value->kind(), TJsonValue::kString);
            EXPECT_EQ(value->Value, document.Pairs[i].Key);
        }
    }
    TPersist persist;
    // If both halves were turned into the replacement character, the two keys would become equal
    // and the second would displace the first.
    const QByteArray twoKeys = "{\"\\uD83D\":1,\"\\uD83E\":2}";
    EXPECT_EQ(print(parse(persist, twoKeys), 1), QString::fromLatin1(twoKeys));
}

// Numbers keep at most 15 significant digits, so 0.1 + 0.2 prints as 0.3. The exponent form starts
// at 1E15 upwards and below 0.0001, with no plus sign and no padding: 0.0001 is written out,
// 0.00001 is 1E-5, and 123456789012345 with its 15 digits still is written out.
TEST(JsonPrinter, NumberFormat) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.1, "0.1"},
                 {1.0 / 3, "0.333333333333333"},
                 {100000, "100000"},
                 {0.00001, "1E-5"},
                 {-2.5e-7, "-2.5E-7"},
                 {1e16, "1E16"},
                 {1.5e20, "1.5E20"},
                 {1e15, "1E15"},
                 {0.0001, "0.0001"},
                 {2.5, "2.5"},
                 {2, "2"},
                 {0, "0"},
                 {-12.75, "-12.75"},
                 {0.1 + 0.2, "0.3"},
                 {123456789012345, "123456789012345"},
                 {1234567.891, "1234567.891"}};
    for (const Case& c : cases)
        EXPECT_EQ(PersistUtils::String_FromDouble(c.value), c.text) << c.text;
}

TEST(JsonParser, KeepsOrderAndTheLastOfARepeatedKey) {
    TPersist persist;
    TPersistValue_Object* o = parse(persist, "{\"a\":1,\"b\":2,\"a\":3}");
    ASSERT_NE(o, nullptr);
    // The earlier pair is removed and the later one stays at its own place, so a moves behind b.
    EXPECT_EQ(o->Keys(), QStringList({"b", "a"}));
    EXPECT_EQ(o->Get_Number("a")->Value, 3);
    EXPECT_EQ(print(o, 0x0001), "{\"b\":2,\"a\":3}");

    // Objects of every size: k3 three times, k7 twice.
    for (int size : {10, 30, 100}) {
        QByteArray text = "{";
        for (int i = 0; i < size; ++i)
            text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
        // For size 10 the first k3 and k7 drop out, which leaves eight pairs ending in k9 at index
        // 7. The appended k7 follows at index 8 and the last k3 at index 9, so the count is 10
        // again; the k3 with -1 is gone too.
        text += "\"k3\":-1,\"k7\":-2,\"k3\":-3}";
        TPersistValue_Object* r = parse(persist, text);
        ASSERT_NE(r, nullptr) << size;
        EXPECT_EQ(r->Count(), size) << size;
        EXPECT_EQ(r->GetPairByIndex(size - 3).Key, QStringLiteral("k%1").arg(size - 1)) << size;
        EXPECT_EQ(r->GetPairByIndex(size - 2).Key, "k7") << size;
        EXPECT_EQ(r->GetPairByIndex(size - 1).Key, "k3") << size;
        EXPECT_EQ(r->Get_Number("k3")->Value, -3) << size;
        EXPECT_EQ(r->Get_Number("k4")->Value, 4) << size;
    }
}

TEST(JsonParser, ValuesOfEveryKind) {
    TPersist persist;
    // The text opens with a UTF-8 byte order mark, which is skipped. The string s mixes an escaped
    // letter, an escaped surrogate pair, raw UTF-8 bytes and an escaped slash; raw holds an
    // unescaped control character, which the parser accepts. That literal is split in two because
    // the b would otherwise be read as part of the hex escape.
    TPersistValue_Object* o =
        parse(persist, QByteArray("\xEF\xBB\xBF") +
                           "{ \"n\" : -1.5e2, \"s\":\"\\u00e9\\ud83d\\ude00\xC3\xA9\\/\", \"t\":true,"
                           " \"f\":false, \"z\":null, \"raw\":\"a\x01"
                           "b\","
                           " \"bin\":\"data:;base64,AAEC\", \"tiny\":-1e-400 }");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Get_Number("n")->Value, -150);
    EXPECT_EQ(o->Get_String("s")->Value, QString::fromUtf8("é😀é/"));
    EXPECT_TRUE(o->Get_Boolean("t")->Value);
    EXPECT_FALSE(o->Get_Boolean("f")->Value);
    EXPECT_NE(o->Get_Null("z"), nullptr);
    EXPECT_EQ(o->Get_String("raw")->Value, QString("a") + QChar(1) + "b");
    // AAEC is base64 for the bytes 0, 1 and 2. The length is given because the expected data
    // begins with a zero byte.
    EXPECT_EQ(o->Get_Binary("bin")->Value, QByteArray("\x00\x01\x02", 3));
    // A number too small for a double reads as zero, whereas one too large, such as 1e400 in the
    // next test, makes the whole text fail.
    EXPECT_EQ(o->Get_Number("tiny")->Value, 0);
}

TEST(JsonParser, RejectsWhatIsNoJsonObject) {
    TPersist persist;
    for (const char* text : {"", "[1]", "null", "{", "{\"a\":}", "{\"a\":1,}", "{\"a\":1} x", "{'a':1}",
                             "{\"a\":01}", "{\"a\":\"\xC3\"}", "{\"a\":\"\xED\xA0\x80\"}", "{\"a\":tru}",
                             "{\"a\":\"\\x\"}", "{\"a\":-}", "{\"a\":1.}", "{\"a\":1e400}"})
        EXPECT_EQ(parse(persist, text), nullptr) << text;
    QByteArray deep = "{\"a\":";
    for (int i = 0; i < 100000; ++i)
        deep += '[';
    EXPECT_EQ(parse(persist, deep), nullptr); // nesting is limited, never a stack overflow
}

TEST(JsonParser, ObjectsReadBackToFifteenDigits) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    // The sum is 0.30000000000000004 in memory and is printed as 0.3, so the value read back is
    // the double 0.3 and not the original one.
    o->Add_Number("x", 0.1 + 0.2);
    TPersist other;
    TPersistValue_Object* back = parse(other, print(o, 0x0001).toUtf8());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Get_Number("x")->Value, 0.3);
}

TEST(JsonContainer, SaveOptionsChooseTheForm) {
    TPersist persist;
    TPersistValue_Object* o = sample(persist);
    const QByteArray compact = "{\"a\":1,\"b\":[true,null],\"c\":{}}";
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToBytes(o, TPersistSaveOptions::fromInt(0x0001)), compact);
    const QByteArray tagged =
        TPersist_Json::PersistObject_SaveToBytes(o, TPersistSaveOptions::fromInt(0x0000));
    // Four bytes of tag come first, then the zlib stream with its usual header 78 9C. That is why
    // Inflate is given the data from offset 4 here and below.
    EXPECT_EQ(tagged.left(6), QByteArray("\xDC\x7F\x41\x02\x78\x9C", 6));
    EXPECT_EQ(*PersistContainer::Inflate(tagged.constData() + 4, tagged.size() - 4), compact);
    const QByteArray taggedPretty =
        TPersist_Json::PersistObject_SaveToBytes(o, TPersistSaveOptions::fromInt(0x0100));
    EXPECT_TRUE(
        PersistContainer::Inflate(taggedPretty.constData() + 4, taggedPretty.size() - 4)->contains("\r\n"));
    // A container value of 2 yields no bytes at all, and so does plain text in the unknown layout
    // 2.
    EXPECT_TRUE(TPersist_Json::PersistObject_SaveToBytes(o, TPersistSaveOptions::fromInt(0x0002)).isEmpty());
    EXPECT_TRUE(TPersist_Json::PersistObject_SaveToBytes(o, TPersistSaveOptions::fromInt(0x0201)).isEmpty());
    // Layout 2 in the tagged form differs: the text is empty, but the result is still a tag with a
    // valid stream that inflates to nothing.
    const QByteArray emptyZlib =
        TPersist_Json::PersistObject_SaveToBytes(o, TPersistSaveOptions::fromInt(0x0200));
    EXPECT_EQ(PersistContainer::Inflate(emptyZlib.constData() + 4, emptyZlib.size() - 4), QByteArray());
}

TEST(JsonContainer, ReaderAcceptsTaggedAndPlainAndRefusesDamage) {
    TPersist persist;
    TPersistValue_Object* o = sample(persist);
    const QByteArray tagged =
        TPersist_Json::PersistObject_SaveToBytes(o, TPersistSaveOptions::fromInt(0x0000));
    TPersist reader;
    // A text of more than 5000 characters is read first, so that the small one after it would show
    // any remains in a reused inflate buffer.
    TPersistValue_Object* larger = persist.CreateRootObject();
    larger->Add_String("long", QString(5000, u'x'));
    ASSERT_NE(parse(reader, TPersist_Json::PersistObject_SaveToBytes(larger, TPersistSaveOptions::fromInt(0))),
              nullptr);
    TPersistValue_Object* read = parse(reader, tagged); // after a larger one
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(print(read, 0x0001), print(o, 0x0001));
    ASSERT_NE(parse(reader, "{\"plain\":true}"), nullptr);
    // The last four bytes of a zlib stream are its checksum, so cutting three leaves the
    // compressed data whole and the checksum incomplete; this must fail as well.
    EXPECT_EQ(parse(reader, tagged.left(tagged.size() - 3)), nullptr); // truncated
    QByteArray damaged = tagged;
    damaged[10] = char(damaged[10] ^ 0x55);
    EXPECT_EQ(parse(reader, damaged), nullptr);
    EXPECT_EQ(parse(reader, tagged + "x"), nullptr); // bytes after the zlib stream
    EXPECT_EQ(parse(reader, QByteArray("\xDC\x7F\x41", 3)), nullptr);

    // A stream is tested for the tag at its position, the plain attempt reads from position 0.
    QByteArray bytes = "{\"p\":1}";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // At position 2 there is no tag, so the reader falls back to plain text and goes back to the
    // start; parsing from position 2 would fail.
    buffer.seek(2);
    TPersistValue_Object* root = nullptr;
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromStream(&buffer, &reader, root));
    EXPECT_TRUE(root->HasKey("p"));
    QByteArray prefixed = QByteArray("xy") + tagged;
    QBuffer second(&prefixed);
    second.open(QIODevice::ReadOnly);
    second.seek(2);
    // The check must leave the position at 2, since the load that follows looks for the tag where
    // the stream stands.
    EXPECT_TRUE(TPersist_Json::IsCompressed(&second, true));
    EXPECT_EQ(second.pos(), 2);
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromStream(&second, &reader, root));
    EXPECT_TRUE(root->HasKey("a"));
}

TEST(JsonContainer, InflatingPastTheCapFails) {
    const QByteArray big(1 << 20, 'a');
    const QByteArray tagged = PersistContainer::Compress(big);
    // The last argument limits the size of the inflated text, not of the compressed input, so a
    // short stream cannot grow to arbitrary length in memory.
    EXPECT_FALSE(PersistContainer::Inflate(tagged.constData() + 4, tagged.size() - 4, 1000).has_value());
    EXPECT_EQ(PersistContainer::Inflate(tagged.constData() + 4, tagged.size() - 4)->size(), big.size());

    // The cap itself is allowed; a reused buffer holds only the text inflated last.
    QByteArray reused;
    EXPECT_TRUE(PersistContainer::InflateInto(reused, tagged.constData() + 4, tagged.size() - 4, big.size()));
    EXPECT_EQ(reused, big);
    // One byte less than the text needs is already too little. The same buffer is then used again,
    // which shows that a failed call leaves it usable.
    EXPECT_FALSE(
        PersistContainer::InflateInto(reused, tagged.constData() + 4, tagged.size() - 4, big.size() - 1));
    const QByteArray small = PersistContainer::Compress("short");
    EXPECT_TRUE(PersistContainer::InflateInto(reused, small.constData() + 4, small.size() - 4));
    EXPECT_EQ(reused, "short");
}

TEST(JsonContainer, ALargeDocumentLeavesTheThreadAKeptBufferOfTheCappedSize) {
    constexpr qsizetype cap = qsizetype(4) << 20;
    // Compresses the text so that the load goes through the inflate buffer, and destroys persist
    // on return, so what is measured afterwards is what the thread keeps and not memory of the
    // document.
    auto load = [](qsizetype aTextSize) {
        const QByteArray text = "{\"a\":\"" + QByteArray(aTextSize, 'x') + "\"}";
        TPersist persist;
        TPersistValue_Object* root = nullptr;
        EXPECT_TRUE(
            TPersist_Json::PersistObject_LoadFromBytes(PersistContainer::Compress(text), 0, &persist, root));
        EXPECT_EQ(root ? root->Get_String("a")->Value.size() : 0, aTextSize);
    };
    load(100 * 1024);
    EXPECT_GE(TPersist_Json::KeptInflateCapacity(), 100 * 1024);
    EXPECT_LE(TPersist_Json::KeptInflateCapacity(), cap);
    // Past the cap the grown buffer goes back to the system; the next small text still finds room kept.
    load(5 * 1024 * 1024);
    EXPECT_GE(TPersist_Json::KeptInflateCapacity(), cap);
    // The limit is 4194304 + 1048576 = 5242880 bytes. The text just loaded has eight bytes more
    // than that, so a buffer still large enough for it would fail this check.
    EXPECT_LT(TPersist_Json::KeptInflateCapacity(), cap + cap / 4);
    load(1000);
    // A small text must not shrink the kept buffer, or the next larger one would have to allocate
    // again.
    EXPECT_GE(TPersist_Json::KeptInflateCapacity(), cap);
}

TEST(JsonContainer, FilesAreWrittenWholeAndReadBack) {
    QTemporaryDir dir;
    // Neither sub nor folder exists yet, so saving has to create both.
    const QString file = dir.filePath("sub/folder/doc.tqm");
    TPersist persist;
    TPersistValue_Object* o = sample(persist);
    TPersist_Json::PersistObject_SaveToFile(o, file, TPersistSaveOptions::fromInt(0x0000));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(6), QByteArray("\xDC\x7F\x41\x02\x78\x9C", 6));
    EXPECT_TRUE(TPersist_Json::IsCompressed(file));
    TPersistValue_Object* back = nullptr;
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromFile(file, &persist, back));
    EXPECT_EQ(print(back, 0x0001), print(o, 0x0001));
    // back still points to the object read before; a failed load sets it to null, so the caller
    // never goes on with the previous document.
    EXPECT_FALSE(TPersist_Json::PersistObject_LoadFromFile(dir.filePath("missing"), &persist, back));
    EXPECT_EQ(back, nullptr);
    EXPECT_FALSE(TPersist_Json::PersistObject_LoadFromFile(dir.filePath("sub"), &persist, back));

    TPersist_Json::SaveStringToFile(dir.filePath("t.txt"), QString::fromUtf8("grün"));
    EXPECT_EQ(TPersist_Json::LoadStringFromFile(dir.filePath("t.txt")), QString::fromUtf8("grün"));
    // A missing file reads as an empty string, so a caller cannot tell it from an empty file by
    // the result.
    EXPECT_EQ(TPersist_Json::LoadStringFromFile(dir.filePath("none.txt")), "");
}

TEST(JsonParser, ManyRepeatedKeysStayLinear) {
    QByteArray text = "{";
    for (int i = 0; i < 20000; ++i)
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    // Each of these 20000 repeats displaces the k0 before it. Moving the later pairs up each time
    // could cost about 20000 times 20000 steps, so the parser has to drop repeats without that.
    for (int i = 0; i < 20000; ++i)
        text += "\"k0\":" + QByteArray::number(i) + ",";
    text += "\"k1\":true}";
    TPersist persist;
    TPersistValue_Object* o = parse(persist, text);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Count(), 20000);
    // k0 and k1 have left the front, so k2 is first, k0 with its last value 19999 is second to
    // last, and k1, repeated after it, closes the object.
    EXPECT_EQ(o->GetPairByIndex(19998).Key, "k0");
    EXPECT_EQ(o->Get_Number("k0")->Value, 19999);
    EXPECT_EQ(o->GetPairByIndex(19999).Key, "k1");
    EXPECT_EQ(o->GetPairByIndex(0).Key, "k2");
}

TEST(JsonContainer, ALargeDocumentIsCompressedWhileItIsPrinted) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    // The values have 0 to 49 letters, 24.5 on average, and é takes two bytes in UTF-8, so they
    // alone come to about 980000 bytes, well above the 131072 checked below.
    for (int i = 0; i < 20000; ++i)
        o->Add_String(QStringLiteral("key%1").arg(i), QString(i % 50, QChar(u'é')));
    for (uint16_t options : {0x0000, 0x0100}) {
        const QByteArray tagged =
            TPersist_Json::PersistObject_SaveToBytes(o, TPersistSaveOptions::fromInt(options));
        const auto text = PersistContainer::Inflate(tagged.constData() + 4, tagged.size() - 4);
        ASSERT_TRUE(text.has_value());
        EXPECT_GT(text->size(), 1 << 17);
        // The stream compressed piece by piece must inflate to the very bytes that printing the
        // whole text at once gives, in both layouts.
        EXPECT_EQ(*text, JsonText::Print(*o, options == 0x0100));
    }
}
