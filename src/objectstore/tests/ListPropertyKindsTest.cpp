/*
 * Covers the choice and multi-list property kinds and the depth limit when loading a tree. Values
 * are built in memory, written at a given format version and either compared byte by byte or
 * loaded into a second object. The choice cases also show how a property's ID list reports changes
 * to its property, and the last case shows that an overly deep tree is turned down as a whole.
 */
#include "StoreTestSupport.h"

#include "objectstore/ListPropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

namespace {

class ListPropertyKindsTest : public StoreTest {};

// The value bytes after a short property's common part (2 + 21 bytes at version 17).
QByteArray valueBytes(const TPropertyObject_Short& property) {
    TUniStream stream;
    property.SaveTo_Stream(stream, 17);
    // The offset 23 fits version 17 alone; a test at another version needs its own.
    return stream.bytes().mid(23);
}

TEST_F(ListPropertyKindsTest, ChoiceValues) {
    TPr_Choose_Short choice(nullptr, nullptr);
    // With no entry in the list the single-value getter gives 0, so 0 alone does not tell an empty
    // choice from a stored 0.
    EXPECT_EQ(choice.ValueID(), 0);
    choice.ValueIDList().NewItem(3);
    choice.ValueIDList().NewItem(4);
    choice.ResetStatus(false, false);
    // Setting a single value replaces the whole list: 3 and 4 give way to 7.
    choice.SetValueID(7);
    EXPECT_EQ(numbersOf(choice.ValueIDList()), (std::vector<int32_t>{7}));
    EXPECT_TRUE(choice.Status_Changed());
    choice.ResetStatus(false, false);
    // Adding to the list directly, without a call on the property, must still mark the property as
    // changed.
    choice.ValueIDList().NewItem(8);
    EXPECT_TRUE(choice.Status_Changed());

    TPr_Choose_Short a(nullptr, nullptr), b(nullptr, nullptr);
    for (int v : {1, 2})
        a.ValueIDList().NewItem(v);
    for (int v : {2, 1})
        b.ValueIDList().NewItem(v);
    // The order of entries counts: 1, 2 and 2, 1 are not equal. A property of another kind gives
    // -2, which keeps a mismatch of kinds apart from a difference in value.
    EXPECT_EQ(a.CompareValue(&b), -1);
    b.AssignValue(&a);
    EXPECT_EQ(a.CompareValue(&b), 0);
    TPr_LongInt_Short number(nullptr, nullptr);
    EXPECT_EQ(a.CompareValue(&number), -2);

    // Version 10: a single stored default ID, also 0, becomes the only entry.
    TPr_Choose back(1, QString(), nullptr);
    UniChoiceIDList legacy(back);
    TUniStream v10(hexBytes("00 00 00 00"));
    legacy.load(v10, 10);
    EXPECT_EQ(numbersOf(legacy.List()), (std::vector<int32_t>{0}));

    TPr_Choose definition(1, QString(), nullptr);
    definition.SetChooseObjectID(55);
    definition.SetDefaultValueID(3);
    TUniStream stream;
    definition.SaveTo_Stream(stream, 17);
    stream.seek(2);
    back.LoadFrom_Stream(stream, 17);
    EXPECT_EQ(back.ChooseObjectID(), 55);
    EXPECT_EQ(numbersOf(back.DefaultValueIDList()), (std::vector<int32_t>{3}));

    TUniversalList list;
    // Object 55 lies one level below the top, so the lookup has to descend into child lists to
    // find it.
    list.NewItem(1, 0, 0, QString())->PrepareChildList()->NewItem(55, 0, 0, QStringLiteral("Auswahl"));
    back.UpdateObjectRef(&list);
    ASSERT_NE(back.ChooseObjectRef(), nullptr);
    EXPECT_EQ(back.ChooseObjectRef()->Name(), QStringLiteral("Auswahl"));
}

TEST_F(ListPropertyKindsTest, MultiListRecords) {
    TPr_MultiList_Short empty(nullptr, nullptr);
    // A multi-list without any member list is just the closing byte 1A.
    EXPECT_EQ(valueBytes(empty), hexBytes("1A"));
    TPr_MultiList_Short doubles(nullptr, nullptr);
    doubles.PrepareDoubleList()->NewItem(1.5);
    // Member byte 18, count 1 in four bytes, the eight bytes of 1.5, then the closing byte.
    EXPECT_EQ(valueBytes(doubles), hexBytes("18 01 00 00 00 00 00 00 00 00 00 F8 3F 1A"));

    TPr_MultiList_Short receiver(nullptr, nullptr);
    receiver.PrepareIntegerList()->NewItem(4);
    receiver.Assign(doubles);
    ASSERT_NE(receiver.Value_IntegerList(), nullptr);
    // The source has no integer list, so the receiver's is emptied but not removed. It is
    // therefore still written, as byte 15 with count 0, ahead of the doubles.
    EXPECT_EQ(receiver.Value_IntegerList()->Count(), 0);
    EXPECT_EQ(valueBytes(receiver), hexBytes("15 00 00 00 00 18 01 00 00 00 00 00 00 00 00 00 F8 3F 1A"));

    // A nested store list and a table round-trip through a short property list.
    TPr_MultiList_Short full(nullptr, nullptr);
    full.PrepareUniList()->NewItem(3, 0, 1, QStringLiteral("innen"))->SetShortPropertyLongInt(2, 9);
    // Two columns, numbered 0 and 1; the 6 goes into the second and is read back below as row 0,
    // column 1.
    full.PrepareIntegerList2D(2)->NewItem()->Put(1, 6);
    TPropertyList_Short list;
    list.Add(std::make_unique<TPr_MultiList_Short>(nullptr, nullptr))->Assign(full);
    TUniStream stream;
    list.SaveTo_Stream(stream, 17);
    // The list's load method starts after the first byte that SaveTo_Stream wrote.
    stream.seek(1);
    TPropertyList_Short back;
    ASSERT_TRUE(back.LoadFrom_Stream(stream, 17));
    auto* value = static_cast<TPr_MultiList_Short*>(back.Items(0));
    ASSERT_NE(value->Value_UniList(), nullptr);
    int32_t n = 0;
    value->Value_UniList()->Get(0)->GetShortPropertyLongInt(2, n);
    EXPECT_EQ(n, 9);
    ASSERT_NE(value->Value_IntegerList2D(), nullptr);
    EXPECT_EQ(value->Value_IntegerList2D()->ColCount(), 2);
    EXPECT_EQ(value->Value_IntegerList2D()->Get(0, 1), 6);
}

TEST_F(ListPropertyKindsTest, DeepNestingIsRefused) {
    TUniversalList list;
    TUniversalList* level = &list;
    // Each pass puts one object into the current list and goes on in that object's child list,
    // giving a chain 250 objects deep with one object per level.
    for (int i = 0; i < 250; ++i)
        level = level->NewItem(i + 1, 0, 0, QString())->PrepareChildList();
    const QByteArray bytes = list.SaveTo_OleVariant(false, QString(), 0);
    TUniversalList back;
    EXPECT_EQ(back.LoadFrom_OleVariant(bytes, QString()), 251);
    EXPECT_TRUE(lastText().contains(QStringLiteral("zu tief verschachtelt")));
    // Nothing of the tree is kept, not even the upper levels that would have been within the
    // limit.
    EXPECT_EQ(back.Count(), 0);
}

} // namespace
