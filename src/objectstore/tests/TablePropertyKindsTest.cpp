/*
 * Checks table properties: a definition that holds columns with their widths and sort indexes, and
 * short tables that hold rows of cells. A cell belongs to a column through its ID, and
 * ReferenzUpdate turns that loose link into a binding by putting cells in column order and
 * attaching their source property. The tests build rows by hand with such loose cells and then
 * watch sorting, counting, combo lists, copying and updating. Streams come last, both in the
 * current version and cut down to the layouts of older ones.
 */
#include "StoreTestSupport.h"

#include "objectstore/ListPropertyKinds.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <vector>

namespace {

class TablePropertyKindsTest : public StoreTest {
protected:
    // Columns A (text, ID 5) and B (integer, ID 7).
    TablePropertyKindsTest() : definition(1, QStringLiteral("Maße"), nullptr) {
        definition.HeaderRow().NewItem(5, QStringLiteral("A"), pkText);
        definition.HeaderRow().NewItem(7, QStringLiteral("B"), pkLongInt);
    }

    static TPropertyObject_Short* addCell(TRowPropertyList_Short* row, TPropertyKind kind, int32_t id) {
        // The cell gets no source property, so the ID set next is its one link to a column. Cells
        // read from a stream start in the same state, which ReferenzUpdate resolves.
        TPropertyObject_Short* cell = row->NewItem(nullptr, kind);
        cell->SetIDQuietly(id);
        return cell;
    }
    static void addText(TRowPropertyList_Short* row, int32_t id, const QString& text) {
        // The cast is valid because NewItem builds the class that belongs to the kind passed to
        // it. Kind and cast have to be changed together, here and in addInteger.
        static_cast<TPr_Text_Short*>(addCell(row, pkText, id))->SetValue_Text(text);
    }
    static void addInteger(TRowPropertyList_Short* row, int32_t id, int32_t value) {
        static_cast<TPr_LongInt_Short*>(addCell(row, pkLongInt, id))->SetValue(value);
    }
    // Rows of (text in column 5, integer in column 7).
    void fill(TPr_Table_Short& table, const std::vector<std::pair<QString, int32_t>>& rows) {
        for (const auto& [text, number] : rows) {
            // Rows are numbered as they are added: IDs -1, -2, -3 and sort orders 1, 2, 3. Several
            // tests below rely on these numbers.
            TRowPropertyList_Short* row = table.NewRow(true, 0);
            addText(row, 5, text);
            addInteger(row, 7, number);
        }
    }
    static std::vector<int32_t> column7(const TPr_Table_Short& table) {
        std::vector<int32_t> values;
        // Finds the cell by its ID and not by position, so the order of cells within a row does
        // not matter. The result is used unchecked: every row must hold an integer cell with ID 7.
        // The same goes for column5 and its text cell.
        for (int r = 0; r < table.RowCount(); ++r)
            values.push_back(static_cast<TPr_LongInt_Short*>(table.GetRow(r)->SearchProperty(7))->Value());
        return values;
    }
    static QStringList column5(const TPr_Table_Short& table) {
        QStringList texts;
        for (int r = 0; r < table.RowCount(); ++r)
            texts << static_cast<TPr_Text_Short*>(table.GetRow(r)->SearchProperty(5))->Value_Text();
        return texts;
    }
    static std::vector<int32_t> idsOf(const TRowPropertyList_Short& row) {
        std::vector<int32_t> ids;
        // Lists the IDs by position, which makes the order of the cells visible where column7
        // hides it.
        for (int c = 0; c < row.Count(); ++c)
            ids.push_back(row.Items(c)->ID());
        return ids;
    }

    // Tables in the tests keep a pointer to this definition. As a fixture member it outlives the
    // tables declared inside a test body.
    TPr_Table definition;
};

TEST_F(TablePropertyKindsTest, ColumnWidthsSortIndexesAndMoves) {
    definition.HeaderRow().NewItem(9, QStringLiteral("C"), pkBoolean);
    EXPECT_EQ(definition.GetColWidth(0), 64);
    definition.SetColWidth(2, 80);
    // Three columns give four entries: after a width has been set, the list holds one more than
    // there are columns, filled with the default 64.
    EXPECT_EQ(numbersOf(definition.ColWidths()), (std::vector<int32_t>{64, 64, 80, 64}));
    EXPECT_EQ(numbersOf(definition.ColSortIndexes()), (std::vector<int32_t>{0, 0, 0, 0}));
    definition.SetColWidth(3, 99); // beyond the columns: nothing
    EXPECT_EQ(definition.GetColWidth(3), 64);
    // Any column with a sort index gives the table a fixed sort order. The sign is the direction,
    // as RowSorts shows.
    definition.SetColSortIndex(1, -1);
    EXPECT_TRUE(definition.ExistsStaticSortOrder());

    TPr_Table fresh(2, QString(), nullptr);
    for (int id : {1, 2, 3})
        fresh.HeaderRow().NewItem(id, QString::number(id), pkText);
    // Columns 1, 2, 3 become 2, 3, 1. Here the width list has one entry per column, without the
    // extra one seen above, so its length should not be taken for the column count.
    fresh.MoveCol(0, 2);
    EXPECT_EQ(numbersOf(fresh.ColWidths()), (std::vector<int32_t>{64, 64, 64}));
    EXPECT_EQ(fresh.GetCol(2)->ID(), 1);

    // The header sort carries widths and sort indexes along.
    fresh.SetColWidth(0, 10);
    fresh.SetColSortIndex(0, 2);
    fresh.GetCol(0)->SetPropSortOrder(3);
    fresh.GetCol(1)->SetPropSortOrder(1);
    fresh.GetCol(2)->SetPropSortOrder(2);
    // Before the sort the columns are 2, 3, 1 with sort orders 3, 1, 2, afterwards 3, 1, 2. Column
    // 2 moves from the first place to the last and must bring its width 10 and sort index 2 with
    // it.
    fresh.SortHeader();
    EXPECT_EQ(fresh.GetCol(2)->ID(), 2);
    EXPECT_EQ(fresh.GetColWidth(2), 10);
    EXPECT_EQ(fresh.GetColSortIndex(2), 2);
    fresh.DeleteColByID(2);
    EXPECT_EQ(fresh.ColCount(), 2);
    // Index 2 no longer exists after the deletion. Asking for a width there gives the default,
    // while GetCol with a bad index shows a message and returns null.
    EXPECT_EQ(fresh.GetColWidth(2), 64);

    EXPECT_EQ(fresh.GetCol(5), nullptr);
    EXPECT_EQ(lastText().left(38), QStringLiteral("Der angegebene Index liegt außerhalb d"));
}

TEST_F(TablePropertyKindsTest, RowIdentitiesAndManagement) {
    TPr_Table_Short table(&definition, nullptr);
    TRowPropertyList_Short* first = table.NewRow(true, 0);
    // New rows get negative IDs counting down from -1, while their sort order counts up from 1.
    EXPECT_EQ(first->RowID(), -1);
    EXPECT_EQ(first->PropSortOrder(), 1);
    TRowPropertyList_Short* second = table.NewRow(true, 0);
    EXPECT_EQ(second->RowID(), -2);
    EXPECT_EQ(second->PropSortOrder(), 2);
    // The search goes downwards from the given number: from 0 it passes the used -1 and -2 and
    // ends at -3, while -10 is free and comes back unchanged.
    EXPECT_EQ(table.FindNextFreeRowID(0), -3);
    EXPECT_EQ(table.FindNextFreeRowID(-10), -10);
    EXPECT_EQ(table.CalcMaxRowID(), -1);
    EXPECT_EQ(table.SearchRowByRowID(-2), second);

    // Inserting at 0 pushes the other rows to 1 and 2. Sort orders are put in line with the
    // positions only by UpdateRowSortOrder.
    TRowPropertyList_Short* inserted = table.InsertRow(0);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(table.IndexOfRow(inserted), 0);
    EXPECT_EQ(table.IndexOfRow(second), 2);
    EXPECT_EQ(table.InsertRow(5), nullptr);
    table.UpdateRowSortOrder();
    EXPECT_EQ(inserted->PropSortOrder(), 1);
    EXPECT_EQ(second->PropSortOrder(), 3);

    std::unique_ptr<TRowPropertyList_Short> released;
    // Returns the index the row had and hands the row itself to the caller. Since released keeps
    // it alive, the second call with the same pointer is valid and merely reports -1.
    EXPECT_EQ(table.RemoveRow(first, &released), 1);
    EXPECT_EQ(released.get(), first);
    EXPECT_EQ(table.RemoveRow(first), -1);
    EXPECT_TRUE(table.DeleteRow(0));
    EXPECT_FALSE(table.DeleteRow(3));
    EXPECT_EQ(table.RowCount(), 1);

    TRowPropertyList_Short* defaults = table.NewRow_WithDefaultValues(0);
    ASSERT_NE(defaults, nullptr);
    // A row with default values has one cell per column, in column order and already bound to its
    // column. Without a definition there is nothing to build from, hence the null below.
    EXPECT_EQ(idsOf(*defaults), (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(defaults->Items(1)->SourceProperty(), definition.GetCol(1));
    EXPECT_EQ(TPr_Table_Short(nullptr, nullptr).NewRow_WithDefaultValues(0), nullptr);
    EXPECT_FALSE(table.ReserveRowCapacity(0));
    EXPECT_TRUE(table.ReserveRowCapacity(10));
}

TEST_F(TablePropertyKindsTest, ReferenzUpdateBringsRowsInLine) {
    TPr_Table_Short table(nullptr, nullptr);
    // Three rows that each miss the definition in their own way: one lacks column B, one has its
    // cells swapped, one holds a text under the provisional ID -3 where B wants an integer.
    addText(table.NewRow(false, 0), 5, QStringLiteral("nur A"));
    TRowPropertyList_Short* swapped = table.NewRow(false, 0);
    addInteger(swapped, 7, 3);
    addText(swapped, 5, QStringLiteral("x"));
    TRowPropertyList_Short* provisional = table.NewRow(false, 0);
    addText(provisional, 5, QStringLiteral("a"));
    addText(provisional, -3, QStringLiteral("vorläufig"));

    EXPECT_TRUE(table.ReferenzUpdate(&definition));
    for (int r = 0; r < 3; ++r) {
        // Each row ends with exactly the cells 5 and 7. The swapped row keeps its 3, now in second
        // place. The provisional text does not fit B's kind, so it is dropped and an integer cell
        // stands there instead.
        EXPECT_EQ(idsOf(*table.GetRow(r)), (std::vector<int32_t>{5, 7})) << r;
        EXPECT_EQ(table.GetCell(r, 1)->PropertyKind(), pkLongInt) << r;
        EXPECT_EQ(table.GetCell(r, 0)->SourceProperty(), definition.GetCol(0)) << r;
    }
    EXPECT_EQ(static_cast<TPr_LongInt_Short*>(table.GetCell(1, 1))->Value(), 3);
    // A cell that the update had to add does not count as new.
    EXPECT_FALSE(table.GetCell(0, 1)->Status_New());

    // A provisional cell of the column's kind becomes the column's cell.
    TPr_Table_Short provisionalTable(nullptr, nullptr);
    TRowPropertyList_Short* row = provisionalTable.NewRow(false, 0);
    addText(row, 5, QStringLiteral("a"));
    // A negative ID again, but this time an integer. The kind decides: the cell is taken over with
    // its value 11 and gets the column's ID 7.
    addInteger(row, -4, 11);
    EXPECT_TRUE(provisionalTable.ReferenzUpdate(&definition));
    EXPECT_EQ(static_cast<TPr_LongInt_Short*>(provisionalTable.GetCell(0, 1))->Value(), 11);
    EXPECT_EQ(provisionalTable.GetCell(0, 1)->ID(), 7);
}

TEST_F(TablePropertyKindsTest, ReferenzUpdateKindConflictAndEmptyDefinition) {
    TPr_Table_Short table(nullptr, nullptr);
    addInteger(table.NewRow(false, 0), 5, 1); // column A is text
    // A cell with a column's ID but another kind is a conflict. The update fails and leaves the
    // cell as it was, so its value is not lost.
    EXPECT_FALSE(table.ReferenzUpdate(&definition));
    EXPECT_EQ(table.GetCell(0, 0)->PropertyKind(), pkLongInt);
    EXPECT_EQ(shownTexts().front(),
              QStringLiteral("Zeile 0, Spalte 0 der Tabelle >Maße< des Objektes >< kann nicht "
                             "aktualisiert werden!\r\nUnterschiedliche PropertyKind (pkLongInt <> pkText)."));

    TPr_Table empty(2, QString(), nullptr);
    // A definition without columns removes all rows and counts as success, even for the row that
    // just caused the conflict.
    EXPECT_TRUE(table.ReferenzUpdate(&empty));
    EXPECT_EQ(table.RowCount(), 0);
}

TEST_F(TablePropertyKindsTest, ObjectReferenzUpdateOffersToDeleteAFailedTable) {
    TUniversalList list;
    TUniversalObject* type = list.NewItem(1, 0, 0, QStringLiteral("Typ"));
    auto* tableDefinition =
        static_cast<TPr_Table*>(type->PreparePropertyList()->NewItem(1, QStringLiteral("T"), pkTable));
    tableDefinition->HeaderRow().NewItem(5, QStringLiteral("A"), pkText);
    TUniversalObject* object = list.NewItem(2, 0, 0, QStringLiteral("Objekt"));
    TPropertyList_Short* values = object->PreparePropertyListShort();
    for (int32_t cellValue : {1, 2}) {
        TPropertyObject_Short* value = values->NewItem(nullptr, pkTable);
        // The ID matches the type's table property, so both values are checked against it, and
        // both fail on column A.
        value->SetIDQuietly(1);
        addInteger(static_cast<TPr_Table_Short*>(value)->NewRow(false, 0), 5, cellValue); // column A is text
    }
    // Each failed table opens two dialogs, the error and then the question whether to delete. The
    // answers are used up in that order, so the queue must hold four.
    dialogs->answerNext(platform::dbOK);
    dialogs->answerNext(platform::dbYes); // delete the first table
    dialogs->answerNext(platform::dbOK);
    dialogs->answerNext(platform::dbNo); // keep the second
    values->ReferenzUpdate(type->Props());
    ASSERT_EQ(values->Count(), 1);
    // The value 2 proves that the first table went and the second stayed. Deleting an entry must
    // not make the update skip the one that moves into its place.
    EXPECT_EQ(static_cast<TPr_LongInt_Short*>(static_cast<TPr_Table_Short*>(values->Items(0))->GetCell(0, 0))
                  ->Value(),
              2);
    ASSERT_EQ(dialogs->asked().size(), 4u);
    EXPECT_EQ(dialogs->asked()[1].text,
              QStringLiteral("Soll die fehlerhafte Tabelle des Objektes Objekt gelöscht werden?"));
}

TEST_F(TablePropertyKindsTest, RowSorts) {
    TPr_Table_Short table(&definition, nullptr);
    fill(table, {{"b", 5}, {"a", 3}, {"c", 9}, {"a", 3}});
    table.RowSortByCol(7, true, nullptr);
    EXPECT_EQ(column7(table), (std::vector<int32_t>{3, 3, 5, 9}));
    table.RowSortByCol(5, false, nullptr);
    EXPECT_EQ(column5(table), (QStringList{"c", "b", "a", "a"}));
    // Sorting by a column moves the rows but leaves their sort orders alone, so the order of
    // entry, 5, 3, 9, 3, can be brought back.
    table.RowSortOrderSort();
    EXPECT_EQ(column7(table), (std::vector<int32_t>{5, 3, 9, 3}));
    table.RowSortByCol(99, true, nullptr); // no such cell: nothing
    EXPECT_EQ(column7(table), (std::vector<int32_t>{5, 3, 9, 3}));

    // Column 1 descending first, then column 0 ascending among equal column-1 values.
    TPr_Table_Short keyed(&definition, nullptr);
    fill(keyed, {{"d", 1}, {"b", 2}, {"c", 1}, {"a", 2}, {"e", 3}});
    // Lines the cells up with the columns first, because the sort indexes set next belong to
    // column positions and not to IDs.
    EXPECT_TRUE(keyed.ReferenzUpdate(&definition));
    definition.SetColSortIndex(0, 2);
    // The absolute value ranks the columns and a minus sign means descending. So -1 on column 1
    // sorts first, giving 3, 2, 2, 1, 1, and 2 on column 0 then orders a before b and c before d.
    definition.SetColSortIndex(1, -1);
    keyed.RowSortByTypDefinition(nullptr);
    EXPECT_EQ(column7(keyed), (std::vector<int32_t>{3, 2, 2, 1, 1}));
    EXPECT_EQ(column5(keyed), (QStringList{"e", "a", "b", "c", "d"}));
}

TEST_F(TablePropertyKindsTest, CountOfExistingValuesAndComboItems) {
    TPr_Table_Short table(&definition, nullptr);
    fill(table, {{"x", 5}, {"y", 6}, {"x", 5}});
    TPr_Byte_Short byteFive(nullptr, nullptr);
    byteFive.SetValue(5);
    TPr_Double_Short doubleFive(nullptr, nullptr);
    doubleFive.SetValue(5.0);
    // The first argument is the column's position, not its ID. A byte 5 equals the integer 5,
    // while the double 5.0 below matches nothing.
    EXPECT_EQ(table.CountOfExistingValues(1, &byteFive), 2);
    EXPECT_EQ(table.CountOfExistingValues(1, &doubleFive), 0);
    TPr_Text_Short text(nullptr, nullptr);
    text.SetValue_Text(QStringLiteral("x"));
    EXPECT_EQ(table.CountOfExistingValues(0, &text), 2);

    UniComboItems items;
    items.Texts << QStringLiteral("vorher");
    // Texts and Rows run in parallel, so an entry without a row needs a null to keep the indexes
    // equal.
    items.Rows.push_back(nullptr);
    const int chosen = table.UpdateColComboItems(
        items, -2, [](const TPropertyObject_Short* cell) { return cell->GetValueAsString(); });
    EXPECT_EQ(items.Texts, (QStringList{"vorher", "x", "y", "x"}));
    // The argument -2 is a row ID and the result an index into the whole list. The new texts go
    // behind "vorher", so row -2 with "y" lands at 2. Equal texts are not merged.
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(items.Rows[2], table.GetRow(1));
}

TEST_F(TablePropertyKindsTest, ChoiceComboItemsComeFromTheChoiceObjectsTable) {
    TUniversalList store;
    TUniversalObject* chooseObject = store.NewItem(40, 0, 3, QStringLiteral("Auswahl"));
    auto* table = static_cast<TPr_Table_Short*>(
        chooseObject->PreparePropertyListShort()->NewItem(&definition, pkTable));
    fill(*table, {{"a", 1}, {"b", 2}, {"c", 3}});
    // Gives the rows IDs that differ from their positions, so the result 1 for ID 5 below cannot
    // come from using the position.
    table->GetRow(1)->SetRowID(5);
    table->GetRow(2)->SetRowID(9);
    const auto text = [](const TPropertyObject_Short* cell) { return cell->GetValueAsString(); };

    TPr_Choose choice(1, QString(), nullptr);
    UniComboItems items;
    items.Texts << QStringLiteral("alt");
    EXPECT_EQ(choice.UpdateComboItems(&items, &store, 5, text), -1); // no choice object ID
    // Here the list is emptied first, even when no choice can be offered. The table's own
    // UpdateColComboItems appends instead.
    EXPECT_TRUE(items.Texts.isEmpty());
    choice.SetChooseObjectID(40);
    EXPECT_EQ(choice.UpdateComboItems(&items, &store, 5, text), 1);
    EXPECT_EQ(items.Texts, (QStringList{"a", "b", "c"}));
    choice.SetChooseObjectID(41);
    EXPECT_EQ(choice.UpdateComboItems(&items, &store, 5, text), -1);
    EXPECT_TRUE(items.Texts.isEmpty());
    EXPECT_EQ(lastText(),
              QStringLiteral("Die Verknüpfung zu der gewünschten Auswahleigenschaft wurde nicht gefunden!"));
}

TEST_F(TablePropertyKindsTest, AssignCopiesRowsAndRefusesOtherKinds) {
    TPr_Table_Short table(&definition, nullptr);
    fill(table, {{"x", 5}, {"y", 6}});
    // Makes the second row differ from a freshly added one, so the copy shows that status and row
    // ID are taken over and not assigned anew.
    table.GetRow(1)->ResetStatus();
    TPr_Table_Short copy(&definition, nullptr);
    ASSERT_TRUE(copy.AssignValue(&table));
    EXPECT_EQ(column7(copy), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(copy.GetRow(1)->RowID(), -2);
    EXPECT_FALSE(copy.GetRow(1)->Status_New());
    // The copy has rows of its own, so changing or deleting them does not touch the source.
    EXPECT_NE(copy.GetRow(0), table.GetRow(0));

    TPr_Text_Short other(nullptr, nullptr);
    EXPECT_FALSE(copy.AssignValue(&other));
    // A value of another kind is refused, but the rows copied before are gone as well.
    EXPECT_EQ(copy.RowCount(), 0);
    EXPECT_EQ(copy.GetValueAsString(), QStringLiteral("Tabelle"));
}

// Opens the value bytes that follow the common part.
struct OpenTable : TPr_Table {
    using TPr_Table::LoadValue;
    using TPr_Table::SaveValue;
    using TPr_Table::TPr_Table;
};
struct OpenTableShort : TPr_Table_Short {
    using TPr_Table_Short::LoadValue;
    using TPr_Table_Short::SaveValue;
    using TPr_Table_Short::TPr_Table_Short;
};

TEST_F(TablePropertyKindsTest, StreamRoundTripAndDamage) {
    definition.SetColWidth(1, 90);
    definition.SetColSortIndex(0, -1);
    definition.SetViewHeight(120);
    TPr_Table_Short table(&definition, nullptr);
    fill(table, {{"x", 5}, {"y", 6}});
    table.SetViewHeight(40);
    table.ResetStatus();

    TUniStream longBytes, shortBytes;
    definition.SaveTo_Stream(longBytes, 17);
    table.SaveTo_Stream(shortBytes, 17);
    // A saved property starts with two bytes that LoadFrom_Stream does not read itself, so the
    // test has to step over them.
    longBytes.seek(2);
    shortBytes.seek(2);
    TPr_Table readDefinition(0, QString(), nullptr);
    readDefinition.LoadFrom_Stream(longBytes, 17);
    TPr_Table_Short readTable(nullptr, nullptr);
    readTable.LoadFrom_Stream(shortBytes, 17);
    EXPECT_EQ(readDefinition.ColCount(), 2);
    EXPECT_EQ(readDefinition.GetColWidth(1), 90);
    EXPECT_EQ(numbersOf(readDefinition.ColSortIndexes()), numbersOf(definition.ColSortIndexes()));
    EXPECT_EQ(readDefinition.ViewHeight(), 120);
    EXPECT_EQ(readTable.ViewHeight(), 40);
    EXPECT_EQ(column7(readTable), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(readTable.GetCell(0, 0)->SourceProperty(), nullptr); // bound later by ReferenzUpdate
    EXPECT_FALSE(readTable.Status_Changed());

    // A row count beyond what the bytes can hold fails before anything is allocated.
    TUniStream huge(shortBytes.bytes().left(23) + hexBytes("FF FF FF 7F"));
    huge.seek(2);
    EXPECT_THROW(readTable.LoadFrom_Stream(huge, 17), EUniListReadError);
}

TEST_F(TablePropertyKindsTest, OlderVersionsReadDefaults) {
    // Version 12 stores no sort indexes (one 0 per column), version 10 no view height.
    OpenTable written(1, QString(), nullptr);
    written.SetHeaderRowHeight(30);
    written.SetViewHeight(77);
    written.SetColSortIndex(0, 1);
    TUniStream v17;
    written.SaveValue(v17, 17);
    const QByteArray bytes = v17.bytes();
    // FormatDef 4, empty column list 1 + 4 + 1, widths 1 + 4; then the sort indexes 1 + 4.
    const QByteArray v12 = bytes.left(15) + bytes.mid(20);
    OpenTable read12(2, QString(), nullptr);
    TUniStream s12(v12);
    read12.LoadValue(s12, 12);
    EXPECT_EQ(read12.HeaderRowHeight(), 30);
    EXPECT_EQ(read12.ColSortIndexes().Count(), 0);
    EXPECT_EQ(read12.ViewHeight(), 77);
    // Nothing left over means that the reader skipped exactly the field that version 12 lacks.
    EXPECT_EQ(s12.remaining(), 0);

    OpenTableShort rows(nullptr, nullptr);
    rows.NewRow(true, 0)->SetRowHeight(33);
    rows.SetViewHeight(40);
    TUniStream rows17;
    rows.SaveValue(rows17, 17);
    // The view height is the last field and takes two bytes, so cutting them off gives the layout
    // of version 10. The reader then falls back to -1 instead of the 40 set above.
    TUniStream rows10(rows17.bytes().chopped(2));
    OpenTableShort read10(nullptr, nullptr);
    read10.LoadValue(rows10, 10);
    EXPECT_EQ(read10.GetRowHeight(0), 33);
    EXPECT_EQ(read10.ViewHeight(), -1);
}

} // namespace
