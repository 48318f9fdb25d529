#include "StoreTestSupport.h"

#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

class PropertyKindsTest : public StoreTest {};

// Writes the property alone, without the count and end byte of a list, so the bytes start with the
// tag of the property.
template <class P> QByteArray streamOf(const P& property, int version) {
    TUniStream stream;
    property.SaveTo_Stream(stream, version);
    return stream.bytes();
}

// Resets the status so the header matches the examples (status byte 0).
template <class P> P& reset(P& property) {
    property.ResetStatus(false, false);
    return property;
}

// For version 17 the value follows 23 bytes: tag, kind, int32 id, status, server info, a double
// with the last update, and 7 bytes that are zero here. Numbers are little-endian, so id 1000
// shows as E8 03 00 00, and 00 00 00 00 C0 D5 E1 40 is 36526.0.
TEST_F(PropertyKindsTest, ShortPropertyBytesAreExact) {
    TPr_LongInt_Short longInt(nullptr, nullptr);
    longInt.SetID(3);
    longInt.SetValue(7);
    EXPECT_EQ(streamOf(reset(longInt), 17),
              hexBytes("0B 0C 03 00 00 00 00 00 00 00 00 00 C0 D5 E1 40 00 00 00 00 00 00 00 07 00 00 00"));

    TPr_Text_Short text(nullptr, nullptr);
    text.SetValue_Text(QStringLiteral("AB"));
    // The length counts characters, not bytes: 2 stands before four bytes of UTF-16 in version 17
    // and before two single bytes in version 16.
    EXPECT_EQ(streamOf(reset(text), 17),
              hexBytes("0B 00 00 00 00 00 00 00 00 00 00 00 C0 D5 E1 40 00 00 00 00 00 00 00"
                       "02 00 00 00 41 00 42 00 FF FF"));
    EXPECT_EQ(streamOf(text, 16),
              hexBytes("0B 00 00 00 00 00 00 00 00 00 00 00 C0 D5 E1 40 00 00 00 00 00 00 00"
                       "02 00 00 00 41 42 FF FF"));

    TPr_Double_Short dbl(nullptr, nullptr);
    dbl.SetID(7);
    dbl.SetValue(1.5);
    EXPECT_EQ(streamOf(reset(dbl), 17),
              hexBytes("0B 0E 07 00 00 00 00 00 00 00 00 00 C0 D5 E1 40 00 00 00 00 00 00 00"
                       "00 00 00 00 00 00 F8 3F"));

    TPr_Boolean_Short boolean(nullptr, nullptr);
    boolean.SetID(1000);
    boolean.SetValue_Boolean(true);
    EXPECT_EQ(streamOf(reset(boolean), 17),
              hexBytes("0B 10 E8 03 00 00 00 00 00 00 00 00 C0 D5 E1 40 00 00 00 00 00 00 00 01"));
}

TEST_F(PropertyKindsTest, RangeChecksRefuseWithTheirMessages) {
    TPr_LongInt longInt(1, QStringLiteral("n"), nullptr);
    // The lower limit is one above INT32_MIN, so the smallest int32 is refused while the largest
    // is accepted.
    EXPECT_FALSE(longInt.SetValue(INT32_MIN));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Der neue Wert (-2147483648.000) ist kleiner als der "
                                                     "minimal erforderliche Wert von -2147483647.000.")));
    EXPECT_TRUE(longInt.SetValue(INT32_MAX));

    TPr_Byte byte(1, QString(), nullptr);
    // Out-of-range input is refused and not wrapped: 300 cut to a byte would be 44, but the value
    // stays 0.
    EXPECT_FALSE(byte.SetValueWithInteger(300));
    EXPECT_FALSE(byte.SetValueWithInteger(-1));
    EXPECT_EQ(byte.Value(), 0);

    TPr_LongInt definition(4, QString(), nullptr);
    // The arguments are value, minimum and maximum, here 5 within 0 to 10.
    ASSERT_TRUE(definition.SetAllValuesWithInteger(5, 0, 10));
    TPr_LongInt_Short value(&definition, nullptr);
    value.SetValue(3);
    // The short value has no limits of its own; 11 fails against the maximum of its definition,
    // and the old 3 stays.
    EXPECT_FALSE(value.SetValueWithInteger(11));
    EXPECT_EQ(value.Value(), 3);
    EXPECT_EQ(lastText(), QStringLiteral("Der neue Wert (11.000) ist größer als der maximal zulässige Wert "
                                         "von 10.000. Der Wert wird nicht übernommen."));
    // With the check against the definition switched off, the same 11 is accepted.
    value.SetValueTest_BySourceProperty(false);
    EXPECT_TRUE(value.SetValueWithInteger(11));

    // A minimum of 6 would leave the definition's own value 5 below it, so the limit is refused.
    EXPECT_FALSE(definition.SetMinValue(6));
    // Minimum 5 lies above maximum 2; the message about the limits is the one shown.
    EXPECT_FALSE(definition.SetAllValues(1, 5, 2));
    EXPECT_EQ(lastText(), QStringLiteral("Der neue Maximalwert ist kleiner als der neue Minimalwert!"));
    // Switching off questions silences the message but not the check: the value is still refused.
    UniAskUser = false;
    const size_t shown = dialogs->asked().size();
    EXPECT_FALSE(definition.SetValue(11));
    EXPECT_EQ(dialogs->asked().size(), shown);
}

TEST_F(PropertyKindsTest, RealKindsAndMoney) {
    TPr_Single single(1, QString(), nullptr);
    // The result tells whether the number was kept exactly, not whether it was stored: 0.1 has no
    // exact float form, so the call returns false and still stores 0.1f.
    EXPECT_FALSE(single.SetValueWithDouble(0.1));
    EXPECT_EQ(single.Value(), 0.1f);
    TPr_Double dbl(1, QString(), nullptr);
    EXPECT_TRUE(dbl.SetValueWithDouble(0.1));
    TPr_Money money(1, QString(), nullptr);
    // Money is held as an integer in units of 1/10000. 1.23456 becomes 12345.6 and is rounded to
    // 12346, which is inexact and so returns false.
    EXPECT_FALSE(money.SetValueWithDouble(1.23456));
    EXPECT_EQ(money.Value(), 12346);
    // Scaled by 10000 this is 2.5e19, beyond the int64 limit of about 9.2e18. Unlike a rounded
    // amount it is not stored, so the old value stays.
    EXPECT_FALSE(money.SetValueWithDouble(2.5e15));
    EXPECT_EQ(money.Value(), 12346);
    EXPECT_FALSE(money.SetValueWithDouble(0.00005)); // half to even: 0.5 -> 0
    EXPECT_EQ(money.Value(), 0);
    EXPECT_TRUE(money.SetValueWithDouble(2.5));
    EXPECT_EQ(money.Value(), 25000);
}

TEST_F(PropertyKindsTest, ValueTextHandlerRewritesTheTextUntilCleared) {
    TPr_LongInt_Short value(nullptr, nullptr);
    value.SetValue(7);
    const QString plain = value.GetValueAsString();
    EXPECT_FALSE(value.OnGetValueAsString);
    // The handler gets the finished text and may change it in place. It is called for each
    // conversion, so it sees the id that is set only afterwards.
    value.OnGetValueAsString = [](const TCustomPropertyObject* sender, QString& text) {
        text = QStringLiteral("%1 of id %2").arg(text).arg(sender->ID());
    };
    ASSERT_TRUE(value.OnGetValueAsString);
    value.SetID(3);
    EXPECT_EQ(value.GetValueAsString(), plain + QStringLiteral(" of id 3"));
    value.OnGetValueAsString = nullptr;
    EXPECT_FALSE(value.OnGetValueAsString);
    EXPECT_EQ(value.GetValueAsString(), plain);
}

// Properties come from a pool that keeps freed ones per thread: values made on one thread and freed on
// another, or on a thread that has ended, are reused without touching live ones.
TEST_F(PropertyKindsTest, PropertiesMadeAndFreedOnOtherThreadsStayIntact) {
    // Alternates number and text, so 2 * count properties come back and those at index 2i and 2i +
    // 1 both stand for first + i. Blocks of two classes are in use at the same time.
    auto make = [](int count, int first) {
        std::vector<std::unique_ptr<TPropertyObject_Short>> made;
        for (int i = 0; i < count; ++i) {
            auto value = std::make_unique<TPr_LongInt_Short>(nullptr, nullptr);
            value->SetValue(first + i);
            made.push_back(std::move(value));
            auto text = std::make_unique<TPr_Text_Short>(nullptr, nullptr);
            text->SetValue_Text(QString::number(first + i));
            made.push_back(std::move(text));
        }
        return made;
    };
    // Relies on the alternating order from make, hence the step of 2 and the unchecked casts. A
    // block handed out twice would show as a wrong number or text.
    auto intact = [](const std::vector<std::unique_ptr<TPropertyObject_Short>>& made, int first) {
        for (size_t i = 0; i < made.size(); i += 2) {
            const int expected = first + int(i / 2);
            if (static_cast<const TPr_LongInt_Short&>(*made[i]).Value() != expected ||
                static_cast<const TPr_Text_Short&>(*made[i + 1]).Value_Text() != QString::number(expected))
                return false;
        }
        return true;
    };
    std::vector<std::unique_ptr<TPropertyObject_Short>> fromThread;
    // join comes before the next use, so the vector is never touched by two threads at once; what
    // matters is that the making thread has ended while its properties live on.
    std::thread([&] { fromThread = make(5000, 0); }).join();
    auto kept = make(3000, 100000);
    std::thread([&] { fromThread.clear(); }).join(); // freed on a thread that then ends
    auto again = make(5000, 200000);
    std::thread([&] {
        auto mine = make(2000, 300000);
        EXPECT_TRUE(intact(mine, 300000));
        // 1000 elements are 500 pairs, which is why the check after the join expects kept to start
        // at 100500.
        kept.erase(kept.begin(), kept.begin() + 1000);
    }).join();
    EXPECT_TRUE(intact(kept, 100500));
    EXPECT_TRUE(intact(again, 200000));
}

TEST_F(PropertyKindsTest, DateTimeRangeAppliesOnlyToDateDifferences) {
    // In the initial type a date far above 50000 is accepted; the limit comes with type 4.
    TPr_DateTime dateTime(1, QString(), nullptr);
    EXPECT_TRUE(dateTime.SetValue(3000000.0));
    // Brings the value back below the 50000 that type 4 allows before the type changes.
    dateTime.SetValue(1.0);
    dateTime.SetDateTimeTyp(4);
    EXPECT_EQ(dateTime.MaxValue(), 50000.0);
    // For this kind the unit id reports the date type that was just set.
    EXPECT_EQ(dateTime.UnitDefID(), 4);
    EXPECT_FALSE(dateTime.SetValue(50001.0));
    EXPECT_EQ(lastText(), QStringLiteral("Der neue Wert (50001.000) ist größer als der maximal zulässige "
                                         "Wert von 50000.000. Der Wert wird nicht übernommen."));

    TPr_Time time(1, QString(), nullptr);
    EXPECT_LT(time.Value(), 1.0);
    // A time is a fraction of a day, and 86400 turns it into seconds. The check is that a new time
    // has no part of a second; the added 1e-6 keeps a result just below a whole second from
    // reading as .999999.
    EXPECT_EQ(std::fmod(time.Value() * 86400.0 + 1e-6, 1.0) < 1e-5, true);
    TPr_Date_Short today(nullptr, nullptr);
    EXPECT_EQ(today.Value(), UniToday());
}

TEST_F(PropertyKindsTest, CharNCutting) {
    TPr_Char20 chars(1, QString(), nullptr);
    chars.SetValue_CharN(QStringLiteral("abcdefghijkl"));
    // Counts of zero and below are ignored, so the 20 of the class remains.
    chars.SetMaxCharCount(0);
    chars.SetMaxCharCount(-5);
    EXPECT_EQ(chars.MaxCharCount(), 20);
    // Lowering the count also cuts the text already stored.
    chars.SetMaxCharCount(5);
    EXPECT_EQ(chars.Value_CharN(), QStringLiteral("abcde"));
    TPr_CharN_Short five(nullptr, nullptr, pkChar5);
    // The short form does not cut: pkChar5 without a definition keeps all 12 characters.
    five.SetValue_Text(QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(five.Value_Text().size(), 12);

    // Version 15 carries no count: it reads back with the class's count.
    TPr_Char10 ten(1, QString(), nullptr);
    ten.SetMaxCharCount(3);
    for (const auto& [version, expected] : {std::pair{15, 10}, std::pair{16, 3}}) {
        TUniStream stream;
        TPropertyList list;
        list.Add(std::make_unique<TPr_Char10>(1, QString(), nullptr))->Assign(ten);
        list.SaveTo_Stream(stream, version);
        // The list writes its own tag byte first, but LoadFrom_Stream expects to start after it,
        // at the count.
        stream.seek(1);
        TPropertyList back;
        ASSERT_TRUE(back.LoadFrom_Stream(stream, version));
        EXPECT_EQ(static_cast<TPr_CharN*>(back.Items(0))->MaxCharCount(), expected) << version;
    }
}

TEST_F(PropertyKindsTest, CompareAndAssignValueMatrix) {
    TPr_LongInt_Short longInt(nullptr, nullptr);
    longInt.SetValue(7);
    TPr_Double_Short one(nullptr, nullptr);
    one.SetValue(1.0);
    TPr_Double_Short nearlyOne(nullptr, nullptr);
    // 1e-16 is less than half the spacing of doubles above 1.0, about 1.1e-16, so the sum rounds
    // to 1.0 and both values hold the same number.
    nearlyOne.SetValue(1.0 + 1e-16);
    TPr_Boolean_Short yes(nullptr, nullptr);
    yes.SetValue_Boolean(true);
    TPr_Boolean_Short no(nullptr, nullptr);
    TPr_LongInt longForm(1, QString(), nullptr);
    // -2 means not comparable, as opposed to -1, 0 and 1 for an order. It is returned for
    // different kinds, and for a long property even against itself.
    EXPECT_EQ(longInt.CompareValue(&one), -2);
    EXPECT_EQ(one.CompareValue(&nearlyOne), 0);
    EXPECT_EQ(yes.CompareValue(&no), 1);
    EXPECT_EQ(no.CompareValue(&yes), -1);
    EXPECT_EQ(longForm.CompareValue(&longForm), -2);

    TPr_Cardinal_Short cardinal(nullptr, nullptr);
    // Signed and unsigned 32-bit values refuse each other in both directions, while a double takes
    // an int32.
    EXPECT_FALSE(longInt.AssignValue(&cardinal));
    EXPECT_FALSE(cardinal.AssignValue(&longInt));
    TPr_Double_Short target(nullptr, nullptr);
    EXPECT_TRUE(target.AssignValue(&longInt));
    EXPECT_EQ(target.Value(), 7.0);
    TPr_DateTime_Short stamp(nullptr, nullptr);
    stamp.SetValue(45000.75);
    TPr_Date_Short date(nullptr, nullptr);
    // A date takes the whole days of a time stamp and a time takes the fraction: 45000.75 splits
    // into 45000 and 0.75.
    EXPECT_TRUE(date.AssignValue(&stamp));
    EXPECT_EQ(date.Value(), 45000.0);
    TPr_Time_Short time(nullptr, nullptr);
    EXPECT_TRUE(time.AssignValue(&stamp));
    EXPECT_EQ(time.Value(), 0.75);
    TPr_Text_Short text(nullptr, nullptr);
    EXPECT_FALSE(text.AssignValue(&longInt));
    TPr_Char5 chars(1, QString(), nullptr);
    text.SetValue_Text(QStringLiteral("abcdefg"));
    // Assigning to a fixed-length text cuts it to the count, here 5 of 7 characters.
    EXPECT_TRUE(chars.AssignValue(&text));
    EXPECT_EQ(chars.Value_CharN(), QStringLiteral("abcde"));
    // Assign needs the same class and throws, where AssignValue just returns false for a kind it
    // cannot take.
    EXPECT_THROW(chars.Assign(longForm), EInvalidCast);
}

TEST_F(PropertyKindsTest, StandardValueOfDates) {
    TPr_Date definition(1, QString(), nullptr);
    const double yesterday = UniToday() - 1;
    // Value ten days before yesterday, limits from twenty days before up to yesterday itself.
    definition.SetAllValues(yesterday - 10, yesterday - 20, yesterday);
    TPr_Date_Short value(&definition, nullptr);
    value.SetValue(5.0);
    value.SetStandardValue();
    EXPECT_EQ(value.Value(), yesterday - 10);
    // With this bit set the definition's own value no longer serves as the standard; the result is
    // yesterday, which is the upper limit.
    definition.SetPropStatusBit(3, true);
    value.SetStandardValue();
    EXPECT_EQ(value.Value(), yesterday);
    // Without a definition there is no standard value, and the old one is kept.
    TPr_Date_Short unbound(nullptr, nullptr);
    unbound.SetValue(5.0);
    unbound.SetStandardValue();
    EXPECT_EQ(unbound.Value(), 5.0);
}

TEST_F(PropertyKindsTest, ListFramingSkipsStrayBytesAndLegacyBlocks) {
    TPr_LongInt definition(12, QStringLiteral("Länge"), nullptr);
    definition.SetValue(42);
    TUniStream stream;
    TPropertyList list;
    list.Add(std::make_unique<TPr_LongInt>(12, QString(), nullptr))->Assign(definition);
    list.SaveTo_Stream(stream, 17);
    QByteArray bytes = stream.bytes();
    // A stray byte after the count, and a legacy block (n = 1) just before the end of the long header.
    bytes.insert(5, char(0x33));
    // 5, count, stray byte, 7, kind, common header (21), sort order (2), name (4 + 10), four int32, then 8.
    const qsizetype headerEnd = 1 + 4 + 1 + 2 + 21 + 2 + 14 + 16;
    // Proves the offset, 61, before anything is inserted there: a wrong position would damage a
    // field and test something else.
    ASSERT_EQ(bytes[headerEnd], char(8));
    // The block is 18 bytes long: a tag, the count 1 as int32, one byte and three int32. The
    // reader has to skip exactly that much to find the 8 again.
    bytes.insert(headerEnd, hexBytes("14 01 00 00 00 01 02 00 00 00 03 00 00 00 04 00 00 00"));
    TUniStream damaged(bytes);
    damaged.seek(1);
    TPropertyList back;
    ASSERT_TRUE(back.LoadFrom_Stream(damaged, 17));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Items(0)->Name(), QStringLiteral("Länge"));
    EXPECT_EQ(static_cast<TPr_LongInt*>(back.Items(0))->Value(), 42);
    // Nothing may be left over, so both inserts were consumed and the end of the list was reached.
    EXPECT_EQ(damaged.remaining(), 0);
}

TEST_F(PropertyKindsTest, OlderVersionHeaders) {
    // Version 10 long text: PropStatus one byte, no condition/status fields, no view height.
    TUniStream v10;
    v10.writeByte(7);
    v10.writeByte(pkText);
    v10.writeInt32(5); // ID
    v10.writeByte(0);  // status
    v10.writeByte(0);  // server info
    v10.writeDouble(36526.0);
    v10.writeInt16(2); // UpdateNr
    v10.writeByte(9);  // PropStatus, 1 byte
    v10.writeInt16(3); // PropSortOrder
    v10.writeInt32(1);
    v10.writeByte('N'); // Name "N"
    v10.writeInt32(0);  // ExternFormatID
    v10.writeInt32(0);  // PropSecurityValue
    v10.writeByte(8);
    v10.writeInt32(2);
    v10.write("hi", 2); // Value_Text, ANSI
    v10.writeByte(6);
    QByteArray bytes = v10.bytes();
    // The second prepend goes before the first, which gives the tag 5 and then a count of 0. One
    // property follows all the same, so the reader must go by the tags up to the 6 and not by the
    // count.
    bytes.prepend(QByteArray(4, '\0')).prepend(char(5));
    TUniStream stream(bytes);
    stream.seek(1);
    TPropertyList longList;
    ASSERT_TRUE(longList.LoadFrom_Stream(stream, 10));
    auto* text = static_cast<TPr_Text*>(longList.Items(0));
    EXPECT_EQ(text->PropStatus(), 9);
    EXPECT_EQ(text->PropSortOrder(), 3);
    EXPECT_EQ(text->Value_Text(), QStringLiteral("hi"));
    EXPECT_EQ(text->ViewHeight(), -1);

    // Version 14 short value: a 4-byte query result after the header.
    TUniStream v14;
    v14.writeInt32(1);
    v14.writeByte(11);
    v14.writeByte(pkLongInt);
    v14.writeInt32(3);
    v14.writeByte(0);
    v14.writeByte(0);
    v14.writeDouble(36526.0);
    v14.writeInt16(0);
    v14.writeInt32(0);
    // If these four bytes were not consumed, the value after them would be read as 77 instead of
    // -5.
    v14.writeInt32(77); // QueryResultex[1]
    v14.writeInt32(-5); // value
    v14.writeByte(10);
    v14.seek(0);
    TPropertyList_Short shortList;
    ASSERT_TRUE(shortList.LoadFrom_Stream(v14, 14));
    EXPECT_EQ(shortList.Items(0)->QueryResultex(1), 77);
    EXPECT_EQ(static_cast<TPr_LongInt_Short*>(shortList.Items(0))->Value(), -5);

    // Version 4 row: sort order but no status fields.
    TUniStream v4;
    v4.writeInt32(0);
    v4.writeByte(10);
    v4.writeInt16(6);  // PropSortOrder
    v4.writeInt32(11); // RowID
    v4.writeInt32(20); // RowHeight
    v4.seek(0);
    TRowPropertyList_Short row(nullptr, nullptr);
    // Clears the marks first, so that New and Changed below can come only from the load.
    row.ResetStatus();
    ASSERT_TRUE(row.LoadFrom_Stream(v4, 4));
    EXPECT_EQ(row.PropSortOrder(), 6);
    EXPECT_EQ(row.RowID(), 11);
    EXPECT_EQ(row.RowHeight(), 20);
    // Version 4 rows store no status, so loading sets both marks and the date 36526, the same one
    // a fresh value carries.
    EXPECT_TRUE(row.Status_New());
    EXPECT_TRUE(row.Status_Changed());
    EXPECT_EQ(row.LastUpdate(), 36526.0);
}

TEST_F(PropertyKindsTest, RefusedKindsFailWithTheirMessages) {
    TPropertyList_Short shortList;
    // A list reports a refused kind with a message and returns null; called directly, the
    // factories throw instead.
    EXPECT_EQ(shortList.NewItem(nullptr, pkError), nullptr);
    EXPECT_TRUE(
        lastText().startsWith(QStringLiteral("Die angeforderte Eigenschaftsart wird nicht unterstützt.\r\n"
                                             "Beim Erzeugen eines Eigenschaftswertes vom Typ pkError")));
    TPropertyList longList;
    EXPECT_EQ(longList.NewItem(1, QString(), pkWideString), nullptr);
    EXPECT_TRUE(lastText().startsWith(
        QStringLiteral("Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!")));

    // A stored kind 24 ends the read with a load error and an empty list.
    TUniStream stream(hexBytes("01 00 00 00 07 18 00 00 00 00 06"));
    EXPECT_FALSE(longList.LoadFrom_Stream(stream, 17));
    EXPECT_EQ(lastText(), QStringLiteral("Die Eigenschaftsart pkCalcIntern wird nicht mehr unterstützt!"));
    // With messages off, the same failure arrives as an exception. The stream has to go back to 0
    // because the first attempt has already moved it.
    UniShowErrorMessages = false;
    stream.seek(0);
    EXPECT_THROW(longList.LoadFrom_Stream(stream, 17), EUniListReadError);
}

// Every kind with a class is made by both factories; the others are refused.
TEST_F(PropertyKindsTest, FactoriesMakeEveryKind) {
    const std::vector<TPropertyKind> refusedByBoth{pkTAVUUser, pkMultiBit, pkTableFormel, pkWideString};
    for (int k = pkText; k <= pkWideString; ++k) {
        const auto kind = TPropertyKind(k);
        const bool refused =
            std::find(refusedByBoth.begin(), refusedByBoth.end(), kind) != refusedByBoth.end();
        if (refused) {
            EXPECT_THROW(CreateLongProperty(kind, 1, QString(), nullptr), EUniListError) << k;
        } else {
            EXPECT_EQ(CreateLongProperty(kind, 1, QString(), nullptr)->PropertyKind(), kind) << k;
        }
        // pkError has a long class but no short one, so it is refused on this side only.
        if (refused || kind == pkError) {
            EXPECT_THROW(CreateShortProperty(kind, nullptr, nullptr), EUniListError) << k;
        } else {
            EXPECT_EQ(CreateShortProperty(kind, nullptr, nullptr)->PropertyKind(), kind) << k;
        }
    }
}

// Covers three outcomes: value 1 is a text but its definition an int32, value 2 fits, and value 3
// has no definition. The first and the last raise a question, so two answers are queued in that
// order; the fitting value is bound without asking.
TEST_F(PropertyKindsTest, ReferenzUpdateAsksAndDeletesOnYes) {
    TUniversalList list;
    TUniversalObject* type = list.NewItem(1, 0, 0, QStringLiteral("Typ"));
    TPropertyList* definitions = type->PreparePropertyList();
    definitions->NewItem(1, QStringLiteral("a"), pkLongInt);
    definitions->NewItem(2, QStringLiteral("b"), pkDouble);
    TUniversalObject* object = list.NewItem(2, 0, 0, QStringLiteral("Objekt"));
    object->SetShortPropertyText(1, QStringLiteral("kind differs"));
    object->SetShortPropertyDouble(2, 1.0);
    object->SetShortPropertyLongInt(3, 5);
    dialogs->answerNext(platform::dbYes); // delete the mismatched value
    dialogs->answerNext(platform::dbNo);  // keep the unbound value
    object->ShortProps()->ReferenzUpdate(definitions);
    // Value 1 is gone, so value 2 now stands at index 0, bound to its definition, and value 3
    // follows without one.
    ASSERT_EQ(object->ShortProps()->Count(), 2);
    EXPECT_EQ(object->ShortProps()->Items(0)->SourceProperty(), definitions->Items(1));
    EXPECT_EQ(object->ShortProps()->Items(1)->SourceProperty(), nullptr);
    ASSERT_EQ(dialogs->asked().size(), 2u);
    EXPECT_EQ(
        dialogs->asked()[0].text,
        QStringLiteral(
            "Ein Eigenschaftswert (Typ: pkText / PropID: 1 des Objektes >Objekt< kann keiner "
            "Eigenschaftsdefinition des Objekttypes >Typ< zugeordnet werden, da die entsprechende "
            "Typdefinition von einem abweichenden Eigenschaftstyp (pkLongInt) ist. Soll dieser Wert "
            "gelöscht werden?\r\nHinweis: Sie sollten schnellstmöglich Ihre lokalen Daten verwerfen und "
            "neu vom Server laden!"));
    EXPECT_TRUE(dialogs->asked()[1].text.startsWith(
        QStringLiteral("Ein gespeicherter Eigenschaftswert (Typ: pkLongInt / PropID: 3")));
    EXPECT_EQ(dialogs->asked()[1].kind, platform::MessageKind::Confirmation);
}

TEST_F(PropertyKindsTest, GrowthClearAndLookups) {
    TPropertyList list;
    std::vector<int> capacities;
    for (int i = 0; i < 40; ++i) {
        list.NewItem(-1 - i, QStringLiteral("p%1").arg(i), pkBoolean);
        // Notes a capacity when it differs from the last one, so the vector shows the growth
        // steps: by 4 up to 16, then by 8.
        if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 16, 24, 32, 40}));
    list.Clear();
    // A cleared list that had grown to 40 keeps room for 4, whereas the one below, with room for
    // 1, goes down to 0.
    EXPECT_EQ(list.Capacity(), 4);
    TPropertyList_Short one;
    one.ReserveCapacity(1);
    one.Clear();
    EXPECT_EQ(one.Capacity(), 0);

    TPropertyList names;
    names.NewItem(-1, QStringLiteral("WERT"), pkText);
    names.NewItem(-2, QStringLiteral("Wert1"), pkText);
    // Names are compared without regard to case, so WERT blocks Wert. The number 1 is taken as
    // well, which leaves Wert2.
    EXPECT_EQ(names.FindName_AlsEindeutig(QStringLiteral("Wert")), QStringLiteral("Wert2"));
    // New ids are negative: a positive start leads to the first free one below zero, here -3 after
    // -1 and -2. A negative start that is free is returned as it is.
    EXPECT_EQ(names.FindNextFreeID(5), -3);
    EXPECT_EQ(names.FindNextFreeID(-10), -10);
    TPropertyList_Short empty;
    TPropertyList_Short other;
    // Two empty lists do not count as equal.
    EXPECT_FALSE(empty.CompareListValues(&other));
}

TEST_F(PropertyKindsTest, CopyItemKeepsTheBindingAndCountsValues) {
    // Declared before the lists, so it is destroyed after them; values and copies keep a plain
    // pointer to it.
    TPr_Double definition(7, QStringLiteral("d"), nullptr);
    TPropertyList_Short list;
    TPropertyObject_Short* value = list.NewItem(&definition, pkDouble);
    static_cast<TPr_Double_Short*>(value)->SetValue(2.5);
    TPropertyList_Short copies;
    TPropertyObject_Short* copy = copies.CopyItem(value);
    EXPECT_EQ(copy->SourceProperty(), &definition);
    // The id comes from the definition and was never set on the value itself.
    EXPECT_EQ(copy->ID(), 7);
    list.NewItem(nullptr, pkSingle);
    static_cast<TPr_Single_Short*>(list.Items(1))->SetValue(2.5f);
    TPr_Money_Short money(nullptr, nullptr);
    money.SetValueWithDouble(2.5);
    // Counts by amount across kinds: the double and the single both equal the money value 2.5,
    // although CompareValue calls different kinds not comparable. 2.5 is exact in all three, so no
    // rounding gets in the way.
    EXPECT_EQ(list.CountOfExistingValues(&money), 2);
    EXPECT_TRUE(list.CompareListValues(&list));
}

} // namespace
