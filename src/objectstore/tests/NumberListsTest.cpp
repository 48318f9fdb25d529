/*
 * Exercises the number lists, the two-dimensional tables and the integer/double pair list: growth,
 * sorting, duplicates, events, error reporting and storage. File and stream cases compare exact
 * bytes, so the layout is fixed by them. Errors have two ways out, a message that the fixture
 * makes readable through lastText(), or an exception once the matching global message switch is
 * off.
 */
#include "StoreTestSupport.h"

#include "objectstore/NumberLists.h"
#include "objectstore/UniStream.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // A file that could not be opened gives an empty array, which then fails the byte comparison
    // in the calling test.
    return file.readAll();
}

class NumberListTest : public StoreTest {};

TEST_F(NumberListTest, CapacityGrowsBy4Then8AndClearKeepsAtMostFour) {
    TIntegerList list;
    std::vector<int> capacities;
    for (int i = 0; i < 32; ++i) {
        list.NewItem(i);
        // Records a capacity only when it differs from the last one, so 32 additions leave six
        // entries: steps of 4 up to 16, then steps of 8.
        if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 16, 24, 32}));
    list.Clear();
    EXPECT_EQ(list.Capacity(), 4);
    list.Clear();
    // Clearing the already empty list does not leave its capacity alone: it goes from 4 to 3.
    EXPECT_EQ(list.Capacity(), 3);
}

TEST_F(NumberListTest, SortedPlacementKeepsEqualNumbersInAdditionOrder) {
    TIntegerList list;
    list.NewItem(1);
    list.NewItem(3);
    list.SetSorted(true);
    list.NewItem(2);
    EXPECT_EQ(numbersOf(list), (std::vector<int32_t>{1, 2, 3}));
    int reported = -1;
    // Attached after the earlier additions, so the index it records belongs to the second 3 alone.
    list.OnNewItem = [&](TNumberList<int32_t>*, int index) { reported = index; };
    list.NewItem(3);
    EXPECT_EQ(numbersOf(list), (std::vector<int32_t>{1, 2, 3, 3}));
    // The new 3 is placed behind the equal one at index 2, and the event reports where it really
    // landed.
    EXPECT_EQ(reported, 3);

    TIntegerList three;
    for (int v : {3, 1, 2})
        three.NewItem(v);
    // Turning sorting on also sorts what is already in the list, not just later additions.
    three.SetSorted(true);
    EXPECT_EQ(numbersOf(three), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(NumberListTest, DuplicatesOffRefusesAndRemovesLaterOccurrences) {
    TIntegerList list;
    for (int v : {5, 3, 5, 3})
        list.NewItem(v);
    // The first occurrence of each number stays in its place, so the result is 5, 3 and not a
    // sorted list. From now on NewItem returns False for a number already present.
    list.SetDuplicates(false);
    EXPECT_EQ(numbersOf(list), (std::vector<int32_t>{5, 3}));
    EXPECT_FALSE(list.NewItem(5));
}

TEST_F(NumberListTest, OnDeletingVetoesDeleteButNotClear) {
    TIntegerList list;
    for (int v : {1, 2, 3})
        list.NewItem(v);
    int asked = 0;
    list.OnDeleting = [&](TNumberList<int32_t>*, int, bool& allow) {
        ++asked;
        allow = false;
    };
    EXPECT_FALSE(list.Delete(1));
    EXPECT_EQ(list.Count(), 3);
    // Remove returns the index at which it found the 2, even though the veto kept the number in
    // the list. The result is therefore no proof of removal.
    EXPECT_EQ(list.Remove(2), 1);
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // One question from Delete, one from Remove, and three from Clear, which asks for each number
    // but ignores the answer.
    EXPECT_EQ(asked, 2 + 3);
}

TEST_F(NumberListTest, IndexErrorIsShownOrRaised) {
    TIntegerList list;
    for (int v : {1, 2, 3})
        list.NewItem(v);
    // With messages switched on, a bad index yields 0 after the message; the highest valid index
    // of three numbers is 2.
    EXPECT_EQ(list.Get(5), 0);
    EXPECT_EQ(
        lastText(),
        QStringLiteral(
            "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 5, Maximal möglicher Wert: 2"));
    UniShowIndexErrorMessages = false;
    EXPECT_THROW(list.Get(5), EUniListIndexError);
}

TEST_F(NumberListTest, SearchAndReplaceAndInsert) {
    TIntegerList list;
    for (int v : {7, 1, 7})
        list.NewItem(v);
    // Replacing a number by itself counts as no replacement, although 7 is present twice.
    EXPECT_FALSE(list.SearchAndReplace(7, 7));
    EXPECT_TRUE(list.SearchAndReplace(7, 9));
    EXPECT_EQ(numbersOf(list), (std::vector<int32_t>{9, 1, 9}));
    int reported = -1;
    list.OnNewItem = [&](TNumberList<int32_t>*, int index) { reported = index; };
    EXPECT_TRUE(list.Insert(0, 4));
    EXPECT_EQ(numbersOf(list), (std::vector<int32_t>{4, 9, 1, 9}));
    // The event reports 3, the last index of the four numbers, and not the position 0 where the
    // number was inserted.
    EXPECT_EQ(reported, 3);
    // Index 6 lies beyond the end of a list of four, so nothing is inserted.
    EXPECT_FALSE(list.Insert(6, 5));
}

TEST_F(NumberListTest, IntegerListFileIsByteExact) {
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so saving has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/list.bin"));
    TIntegerList list;
    list.NewItem(1);
    list.NewItem(2);
    ASSERT_TRUE(list.SaveTo_File(path));
    // Three leading bytes, of which the third is the list's member byte 15, then the count 2 and
    // two four-byte numbers, all little-endian.
    EXPECT_EQ(readAll(path), hexBytes("01 00 15 02 00 00 00 01 00 00 00 02 00 00 00"));
    TIntegerList back;
    // A leftover number shows that loading replaces the content and does not append to it.
    back.NewItem(99);
    ASSERT_TRUE(back.LoadFrom_File(path));
    EXPECT_EQ(numbersOf(back), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(back.ListStatus(), lsReady);
}

TEST_F(NumberListTest, IntegerTableFileIsByteExactAndKeepsStoredFlags) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.bin"));
    TIntegerList2D table(2);
    TIntegerList row;
    row.NewItem(1);
    row.NewItem(2);
    table.NewItem(&row);
    // The row object is reused, which works because the table copied its numbers: the file still
    // holds 1, 2 as the first row.
    row.Put(0, 3);
    row.Put(1, 4);
    table.NewItem(&row);
    ASSERT_TRUE(table.SaveTo_File(path));
    EXPECT_EQ(readAll(path), hexBytes("01 00 16 02 00 00 00 00 01 02 00 00 00"
                                      "15 02 00 00 00 01 00 00 00 02 00 00 00"
                                      "15 02 00 00 00 03 00 00 00 04 00 00 00"));

    // Sorted True is taken over as stored, without sorting.
    QByteArray bytes = readAll(path);
    // Byte 7 holds the sorted flag. The header takes 13 bytes and each row another 13, so the rows
    // begin at offsets 13 and 26; the next two lines swap them to get a descending order.
    bytes[7] = 1;
    bytes.replace(13, 13, hexBytes("15 02 00 00 00 03 00 00 00 04 00 00 00"));
    bytes.replace(26, 13, hexBytes("15 02 00 00 00 01 00 00 00 02 00 00 00"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out the buffered bytes before the table opens the same file.
    file.close();
    // Created with no columns; the column count comes from the file.
    TIntegerList2D back(0);
    ASSERT_TRUE(back.LoadFrom_File(path));
    EXPECT_TRUE(back.Sorted());
    ASSERT_EQ(back.RowCount(), 2);
    EXPECT_EQ(back.Get(0, 0), 3);
    EXPECT_EQ(back.Get(1, 0), 1);
}

TEST_F(NumberListTest, WrongMemberByteIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("double.bin"));
    TDoubleList doubles;
    doubles.NewItem(1.5);
    ASSERT_TRUE(doubles.SaveTo_File(path));
    TIntegerList ints;
    // A list of doubles has another member byte than a list of integers, and that is enough to
    // refuse the file before its numbers are misread.
    EXPECT_FALSE(ints.LoadFrom_File(path));
    EXPECT_EQ(lastText(), QStringLiteral("Diese Datei ist keine gültige Integerlist!"));
    EXPECT_FALSE(ints.LoadFrom_File(dir.filePath(QStringLiteral("missing.bin"))));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Die Datei >")));
}

TEST_F(NumberListTest, DamagedStreamClearsTheListAndReports) {
    // A count far beyond the bytes that follow.
    TUniStream stream(hexBytes("FF FF FF 7F 01 00 00 00"));
    TIntegerList list;
    list.NewItem(5);
    EXPECT_FALSE(list.LoadFrom_MemoryStream(stream));
    // The 5 from before the load is gone too: a failed load leaves an empty list, neither the old
    // content nor a partial one.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(lastText(),
              QStringLiteral("Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten."));
    UniShowErrorMessages = false;
    // The failed attempt moved the read position, so the second one must start again from the
    // beginning.
    stream.seek(0);
    EXPECT_THROW(list.LoadFrom_MemoryStream(stream), EUniListReadError);
}

TEST_F(NumberListTest, DoubleTableFindsIntegerNumberAndPairListSorts) {
    TDoubleList2D table(2);
    table.NewItem()->Put(0, 5.0);
    table.NewItem()->Put(0, 3.0);
    // The integer 3 matches the stored 3.0 in row 1. Column 2 does not exist in a table of two
    // columns, and the search then gives -1.
    EXPECT_EQ(table.IndexOfNumber(3, 0), 1);
    EXPECT_EQ(table.IndexOfNumber(3, 2), -1);

    TIntegerDoubleList pairs;
    pairs.NewItem(2, 0.5);
    pairs.NewItem(1, 0.7);
    pairs.NewItem(3, 0.1);
    pairs.SortByDoubleValues(true);
    // Ascending by the double values puts 0.1 first, which belongs to 3. The descending integer
    // sort after it gives 3, 2, 1.
    EXPECT_EQ(pairs.Get(0).IntValue, 3);
    pairs.SortByIntegerValues(false);
    EXPECT_EQ(pairs.Get(0).IntValue, 3);
    EXPECT_EQ(pairs.Get(2).IntValue, 1);
    TUniStream stream;
    pairs.SaveTo_MemoryStream(stream, false);
    // One member byte, the four-byte count and 16 bytes for each of the three pairs, 53 in all.
    // The reader starts after the member byte.
    EXPECT_EQ(stream.size(), 1 + 4 + 3 * 16);
    stream.seek(1);
    TIntegerDoubleList back;
    ASSERT_TRUE(back.LoadFrom_MemoryStream(stream));
    EXPECT_EQ(back.Get(1).DblValue, 0.5);
}

TEST_F(NumberListTest, TableRowLengthIsChecked) {
    TIntegerList2D table(3);
    TIntegerList shortRow;
    shortRow.NewItem(1);
    // One number does not fill three columns; the row is refused with null and is not padded.
    EXPECT_EQ(table.NewItem(&shortRow), nullptr);
    EXPECT_EQ(lastText(),
              QStringLiteral(
                  "Das gegebene Listenelement hat nicht die richtige Länge! ( 3 Spalten sind erforderlich)"));
}

} // namespace
