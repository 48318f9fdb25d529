/*
 * Tests the round trip of a save: changed objects are copied from a source tree into a save list,
 * a server's answer is merged back through that list into the sources, and the recorded number
 * changes are then carried into other lists. The first fixture builds the source tree, takes the
 * copies and clones them as the answer; a test edits that clone to play the server and then calls
 * the update, so marks and new numbers have to be in place before the call. The copies keep
 * pointers to their source objects and properties, which is how the merge reaches them. The second
 * fixture fills save lists by hand and checks the clean-up steps that drop entries still carrying
 * negative numbers.
 */
#include "StoreTestSupport.h"

#include "objectstore/DataPropertyKinds.h"
#include "objectstore/ListPropertyKinds.h"
#include "objectstore/NumberLists.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniSaveList.h"

#include <vector>

namespace {

// A source tree with a new object P (ID -1, new type -10) holding a new text (-2), a table definition (-4)
// with a new column (-5) and a saved one (7), an error entry and a short table value (-4) with rows -1 and
// -2; below P a new child C (-3) and a saved child K (7) that still carries P's old number; beside P a
// changed object S (5) and an unchanged U (6).
class UniSaveListTest : public StoreTest {
protected:
    // Builds the tree first, then the copies, then the answer. The order matters: the change marks
    // must be final before GetList_With_Changes picks the objects, and the answer has to be cloned
    // from a filled save list.
    void SetUp() override {
        StoreTest::SetUp();
        parent = source.NewItem(-1, 0, -10, QStringLiteral("P"));
        TPropertyList* props = parent->PreparePropertyList();
        text = props->NewItem(-2, QStringLiteral("Text"), pkText);
        tableDefinition = dynamic_cast<TPr_Table*>(props->NewItem(-4, QStringLiteral("Tabelle"), pkTable));
        tableDefinition->HeaderRow().NewItem(-5, QStringLiteral("Spalte"), pkText);
        tableDefinition->HeaderRow().NewItem(7, QStringLiteral("Gespeichert"), pkText);
        props->NewError(1, 1, QString(), 0, 0, QStringLiteral("E"), QString());
        tableValue = dynamic_cast<TPr_Table_Short*>(
            parent->PreparePropertyListShort()->NewItem(tableDefinition, pkTable));
        // The rows get the negative numbers -1 and -2 by hand, so a test can tell which row was
        // renumbered or deleted. Each holds one cell, for the new column -5 at index 0; the saved
        // column 7 gets no cell.
        for (int32_t rowID : {-1, -2}) {
            TRowPropertyList_Short* row = tableValue->NewRow(false, 0);
            row->SetRowID(rowID);
            row->NewItem(tableDefinition->GetCol(0), pkText);
        }
        child = parent->PrepareChildList()->NewItem(-3, 0, 11, QStringLiteral("C"));
        kept = parent->ChildList()->NewItem(7, 0, 11, QStringLiteral("K"));
        // Clearing the status keeps K out of the copies, so a later test can see what happens to a
        // child the server never received.
        kept->ResetStatus(true);
        changed = source.NewItem(5, 0, 12, QStringLiteral("S"));
        changed->ResetStatus(true);
        // S starts as a new item like the others; clearing everything and then setting the changed
        // mark turns it into a saved object with changes. Without this line it would be left out
        // just as U is.
        changed->SetStatus_Changed(true);
        source.NewItem(6, 0, 12, QStringLiteral("U"))->ResetStatus(true);
        ASSERT_TRUE(source.GetList_With_Changes(&save, stAllChanging, 0));
        // The answer starts as a clone of the save list, so both have the same shape and entries
        // at the same position belong together. Changes to the answer leave the save list as it
        // was until the update runs.
        answer.Assign(&save, false, true, 0, false);
    }

    // Maps 0 to P, 1 to C below it and any other index to S, the second top-level entry. The
    // pointers go into the answer, not into the source tree.
    TUniversalObject* answerOf(int index) const {
        TUniversalObject* o = answer.Get(0);
        return index == 0 ? o : index == 1 ? o->ChildList()->Get(0) : answer.Get(1);
    }
    TPr_Table_Short* answerTable() const {
        return dynamic_cast<TPr_Table_Short*>(answerOf(0)->ShortProps()->Items(0));
    }
    // The same table value as in answerTable, but from the save list. The conflict events pass
    // this copy as their table, and it keeps its entries after the source rows are deleted.
    TPr_Table_Short* copyTable() const {
        return dynamic_cast<TPr_Table_Short*>(save.Get(0)->ShortProps()->Items(0));
    }
    void setServerAnswer(TUniversalObject* o, TServerInfo verdict, int32_t id) {
        o->SetServerInfo(verdict);
        o->SetID(id);
    }
    // P: -1 to 100 (type -10 to 20), its text -2 to 200, its first row -1 to 60; C: -3 to 101.
    void saveWithNewIdentities() {
        // The recording flags must be on before the update runs, because the carry operations work
        // from the records it writes. With them off the source is still renumbered but nothing is
        // remembered.
        save.SaveNewValues = true;
        save.SaveNewTableRows = true;
        save.SaveNewTableCols = true;
        TUniversalObject* p = answerOf(0);
        setServerAnswer(p, siPrivateNew, 100);
        p->SetTypID(20);
        p->Props()->Items(0)->SetPropServerInfo(siPrivateNew);
        p->Props()->Items(0)->SetIDQuietly(200);
        setServerAnswer(answerOf(1), siPrivateNew, 101);
        answerTable()->GetRow(0)->SetPropServerInfo(siPrivateNew);
        answerTable()->GetRow(0)->SetRowID(60);
        save.Update_SavedListFromServer(&answer, false, false, false);
    }

    // Declared before the save list and so destroyed after it: members go in reverse order, and
    // the copies refer to objects in this tree.
    TUniversalList source;
    // This and the pointers below are borrowed from the source tree. A direct deletion frees the
    // object behind them, so a test that deletes P or S that way must not follow the pointer
    // afterwards.
    TUniversalObject* parent = nullptr;
    TUniversalObject* child = nullptr;
    TUniversalObject* kept = nullptr;
    TUniversalObject* changed = nullptr;
    TPropertyObject* text = nullptr;
    TPr_Table* tableDefinition = nullptr;
    TPr_Table_Short* tableValue = nullptr;
    TUniversalSaveList save;
    TUniversalList answer;
};

// Two top-level copies, P and S, plus C below P make three objects. K and U are unchanged and do
// not appear.
TEST_F(UniSaveListTest, GetListWithChangesCopiesChangedObjectsAsSaveObjects) {
    ASSERT_EQ(save.Count(), 2);
    ASSERT_EQ(save.CountOfAllObjects(), 3);
    auto* parentCopy = dynamic_cast<TUniversalSaveObject*>(save.Get(0));
    ASSERT_TRUE(parentCopy);
    EXPECT_EQ(parentCopy->SourceObject(), parent);
    EXPECT_EQ(parentCopy->ID(), -1);
    ASSERT_TRUE(parentCopy->Props());
    EXPECT_EQ(parentCopy->Props()->Count(), 2) << "the error entry stays behind";
    EXPECT_EQ(parentCopy->Props()->Items(0)->SourceProperty(), text);
    EXPECT_EQ(parentCopy->ShortProps()->Items(0)->SourceProperty(), tableValue);
    auto* childCopy = dynamic_cast<TUniversalSaveObject*>(parentCopy->ChildList()->Get(0));
    ASSERT_TRUE(childCopy);
    EXPECT_EQ(childCopy->SourceObject(), child);
    EXPECT_TRUE(dynamic_cast<TUniversalSaveList*>(parentCopy->ChildList()));
    EXPECT_EQ(dynamic_cast<TUniversalSaveObject*>(save.Get(1))->SourceObject(), changed);

    TUniversalSaveList limited;
    // Both marks are set on the sources before copying to show that they are treated differently:
    // siOverWriteNewerVersion reaches the copy, while siError arrives as siNone.
    parent->SetServerInfo(siOverWriteNewerVersion);
    child->SetServerInfo(siError);
    // The limit of 2 counts objects at every depth, so P and its child C use it up and S is left
    // out. A limit of 0, as in the other calls, lets all three through.
    EXPECT_TRUE(source.GetList_With_Changes(&limited, stAllChanging, 2));
    EXPECT_EQ(limited.CountOfAllObjects(), 2);
    EXPECT_EQ(limited.Get(0)->ChildList()->Get(0)->ServerInfo(), siNone);
    // The list is filled a second time without being emptied by the test, and the count of 1 shows
    // that the earlier entries are replaced. P alone has a negative type, -10; C has type 11 and S
    // type 12.
    EXPECT_TRUE(source.GetList_With_Changes(&limited, stObjectTypNew, 0));
    ASSERT_EQ(limited.CountOfAllObjects(), 1);
    EXPECT_EQ(limited.Get(0)->ServerInfo(), siOverWriteNewerVersion);
    EXPECT_EQ(limited.Get(0)->Props()->Count(), 0) << "no property passes an object filter";
    EXPECT_EQ(limited.Get(0)->ShortProps()->Count(), 0);
}

// Copying has a side effect on the source: the references lose their changed mark there, while the
// copy keeps it and can still be sent as changed.
TEST_F(UniSaveListTest, GetListWithChangesResetsTheSourceReferences) {
    TUniversalList tree;
    TUniversalObject* object = tree.NewItem(-1, 0, 1, QStringLiteral("R"));
    auto refs = std::make_unique<TPropertyList_Short>(object);
    refs->NewItem(nullptr, pkText);
    // The object takes over ownership of the list here, so refs is empty afterwards and the
    // entries have to be reached through Refs().
    object->SetRefs(std::move(refs));
    TUniversalSaveList copies;
    ASSERT_TRUE(tree.GetList_With_Changes(&copies, stAllChanging, 0));
    EXPECT_FALSE(object->Refs()->Items(0)->Status_Changed());
    ASSERT_TRUE(copies.Get(0)->Refs());
    EXPECT_TRUE(copies.Get(0)->Refs()->Items(0)->Status_Changed());
    TUniversalSaveList none;
    TUniversalList empty;
    // With nothing to copy the result is false, which lets a caller tell that there is nothing to
    // send.
    EXPECT_FALSE(empty.GetList_With_Changes(&none, stAllChanging, 0));
}

TEST_F(UniSaveListTest, LengthMismatchReportsAndChangesNothing) {
    // Makes the answer three top-level entries long against two in the save list. Entries are
    // matched by position, so a merge of unequal lists could write to the wrong objects.
    answer.NewItem(9, 0, 1, QStringLiteral("extra"));
    setServerAnswer(answerOf(0), siPrivateNew, 100);
    EXPECT_EQ(save.Update_SavedListFromServer(&answer, false, false, false), 0);
    EXPECT_TRUE(lastText().startsWith(
        QStringLiteral("Die vom Server aktualisierte Liste hat nicht die gleiche Länge")));
    // P was answered with number 100 but still has -1, so the lengths are compared before anything
    // is merged.
    EXPECT_EQ(parent->ID(), -1);
    // With messages switched off the same mismatch is raised as an EUniListError instead of being
    // shown.
    UniShowErrorMessages = false;
    EXPECT_THROW(save.Update_SavedListFromServer(&answer, false, false, false), EUniListError);
    TUniversalSaveList empty;
    // An empty save list returns 0 without an exception, although messages are still off and the
    // answer holds three entries. An empty list is therefore not treated as a length mismatch.
    EXPECT_EQ(empty.Update_SavedListFromServer(&answer, false, false, false), 0);
}

// Follows new numbers, types, update counters and security values from the answer into the source
// objects, and then into the records kept for later renumbering.
TEST_F(UniSaveListTest, NewIdentitiesReachSourceAndMemory) {
    save.SaveNewValues = true;
    save.SaveNewTableCols = true;
    TUniversalObject* p = answerOf(0);
    setServerAnswer(p, siPrivateNew, 100);
    p->SetTypID(20);
    p->SetLastUpdate(45000.5);
    p->SetUpdateNr(3);
    p->SetSecurityValue(8);
    TPropertyObject* answeredText = p->Props()->Items(0);
    answeredText->SetPropServerInfo(siPrivateNew);
    answeredText->SetIDQuietly(200);
    answeredText->SetUpdateNr(2);
    auto* answeredTable = dynamic_cast<TPr_Table*>(p->Props()->Items(1));
    // The definition itself is answered as changed and keeps its number -4, while its first column
    // is new and goes from -5 to 300. That is why the column record below names table -4.
    answeredTable->SetPropServerInfo(siPrivateChanged);
    answeredTable->GetCol(0)->SetPropServerInfo(siPrivateNew);
    answeredTable->GetCol(0)->SetIDQuietly(300);
    setServerAnswer(answerOf(1), siPrivateNew, 101);
    // C is told its parent's new number by the answer. K is not in the answer, so its parent
    // number can come only from the renumbering of P itself.
    answerOf(1)->SetParentID(100);
    answerOf(2)->SetServerInfo(siPrivateChanged);
    answerOf(2)->SetUpdateNr(9);

    // The first argument chooses how deletions are done: true removes the source items, false just
    // marks them. Nothing is deleted in this test.
    EXPECT_EQ(save.Update_SavedListFromServer(&answer, false, true, true), 0);
    EXPECT_EQ(parent->ID(), 100);
    EXPECT_EQ(parent->TypID(), 20);
    EXPECT_EQ(parent->UpdateNr(), 3);
    EXPECT_EQ(parent->SecurityValue(), 8);
    EXPECT_FALSE(parent->Status_Changed());
    EXPECT_EQ(child->ID(), 101);
    EXPECT_EQ(child->ParentID(), 100);
    EXPECT_EQ(kept->ParentID(), 100) << "an unsent child takes its parent's new number";
    EXPECT_TRUE(parent->GetObjectStatusBit(8)) << "the parent of the new child is marked";
    EXPECT_EQ(changed->UpdateNr(), 9);
    EXPECT_FALSE(changed->Status_Changed());
    EXPECT_EQ(text->ID(), 200);
    EXPECT_EQ(text->UpdateNr(), 2);
    EXPECT_FALSE(text->Status_New());
    EXPECT_EQ(tableDefinition->GetCol(0)->ID(), 300);

    // P from -1 to 100 and C from -3 to 101 give two records. S was answered as changed and keeps
    // its number, so it adds none.
    ASSERT_EQ(save.CountOfSavedNewObject(), 2);
    RcSavedNewObjectMemory object;
    ASSERT_TRUE(save.GetSNewObject(0, object));
    EXPECT_EQ(object.OldID, -1);
    EXPECT_EQ(object.NewID, 100);
    EXPECT_EQ(object.OldTypID, -10);
    EXPECT_EQ(object.NewTypID, 20);
    EXPECT_EQ(object.Referenz, parent);
    RcSavedNewPropMemory property;
    ASSERT_TRUE(save.GetSNewProp(0, property));
    // The record names the owner by its new number 100 and new type 20, not by -1 and -10. The
    // owner's identity is thus already settled when its properties are recorded.
    EXPECT_EQ(property.ID, 100);
    EXPECT_EQ(property.TypID, 20);
    EXPECT_EQ(property.OldPropID, -2);
    EXPECT_EQ(property.NewPropID, 200);
    RcSavedNewTableColMemory column;
    ASSERT_TRUE(save.GetSNewTableCol(0, column));
    EXPECT_EQ(column.TablePropID, -4);
    EXPECT_EQ(column.OldColID, -5);
    EXPECT_EQ(column.NewColID, 300);
    EXPECT_EQ(save.CountOfSavedNewShortProps(), 0);
}

// The flags control the records and not the merge: P still becomes 100, but no object or property
// is remembered.
TEST_F(UniSaveListTest, NothingIsRecordedWithoutTheFlags) {
    setServerAnswer(answerOf(0), siPrivateNew, 100);
    answerOf(0)->Props()->Items(0)->SetPropServerInfo(siPrivateNew);
    save.Update_SavedListFromServer(&answer, false, false, false);
    EXPECT_EQ(parent->ID(), 100);
    EXPECT_EQ(save.CountOfSavedNewObject(), 0);
    EXPECT_EQ(save.CountOfSavedNewProps(), 0);
    // Asking for a record beyond the end returns false, reports an index message and leaves the
    // caller's record as it was. The 42 would be lost if the getter cleared its output first.
    RcSavedNewObjectMemory untouched;
    untouched.OldID = 42;
    EXPECT_FALSE(save.GetSNewObject(0, untouched));
    EXPECT_EQ(untouched.OldID, 42);
    EXPECT_TRUE(lastText().contains(QStringLiteral("Index")));
}

// Deletes an object, a property, a table row, a cell and a column in one direct pass. Items that
// stay are mixed among those that go, so a merge that relied on positions in the shrinking source
// would hit the wrong ones.
TEST_F(UniSaveListTest, DeletionsDirectlyAndByMark) {
    save.SaveDeletedValues = true;
    save.SaveDeletedTableRows = true;
    answerOf(0)->SetServerInfo(siPrivateChanged);
    answerOf(0)->Props()->Items(0)->SetPropServerInfo(siPrivateDeleted);
    answerOf(2)->SetServerInfo(siPrivateDeleted);
    TPr_Table_Short* rows = answerTable();
    rows->SetPropServerInfo(siPrivateChanged);
    rows->GetRow(0)->SetPropServerInfo(siPrivateDeleted);
    rows->GetRow(1)->SetPropServerInfo(siPrivateChanged);
    // Once row -1 is removed, row -2 moves from index 1 to index 0 in the source. This time stamp
    // proves that it still receives the answer at index 1.
    rows->GetRow(1)->SetLastUpdate(46000.0);
    rows->GetCell(1, 0)->SetPropServerInfo(siPrivateDeleted);
    // The server numbers the new column 7, the number of the saved column it deletes.
    auto* columns = dynamic_cast<TPr_Table*>(answerOf(0)->Props()->Items(1));
    columns->SetPropServerInfo(siPrivateChanged);
    columns->GetCol(0)->SetPropServerInfo(siPrivateNew);
    columns->GetCol(0)->SetIDQuietly(7);
    // When this deletion is due, two source columns can carry number 7: the renumbered first one
    // and the saved second one. A search by number could find the first, so the column to delete
    // has to be told apart in another way.
    columns->GetCol(1)->SetPropServerInfo(siPrivateDeleted);

    EXPECT_EQ(save.Update_SavedListFromServer(&answer, true, false, false), 0);
    EXPECT_EQ(source.Count(), 2) << "S is gone";
    // The save list keeps the copy of a deleted object and marks it siDeletedSuccess. Positions in
    // the save list and the answer therefore still match, which the second update below depends
    // on.
    EXPECT_EQ(save.Get(1)->ServerInfo(), siDeletedSuccess);
    EXPECT_EQ(parent->Props()->IndexOfID(-2), -1);
    EXPECT_EQ(save.Get(0)->Props()->Items(0)->PropServerInfo(), siDeletedSuccess);
    ASSERT_EQ(tableValue->RowCount(), 1);
    EXPECT_EQ(tableValue->GetRow(0)->RowID(), -2);
    EXPECT_DOUBLE_EQ(tableValue->GetRow(0)->LastUpdate(), 46000.0) << "the later row keeps its own answer";
    // The copy still has both rows although the source table is down to one. Index 0 is the
    // deleted row, and the cell at (1, 0) checked below belongs to the row that stayed.
    EXPECT_EQ(copyTable()->GetRow(0)->PropServerInfo(), siDeletedSuccess);
    EXPECT_EQ(tableValue->GetRow(0)->Count(), 0) << "the deleted cell is gone";
    EXPECT_EQ(copyTable()->GetCell(1, 0)->PropServerInfo(), siDeletedSuccess);
    ASSERT_EQ(tableDefinition->ColCount(), 1) << "the deleted column is gone";
    EXPECT_EQ(tableDefinition->GetCol(0)->Name(), QStringLiteral("Spalte"));
    EXPECT_EQ(tableDefinition->GetCol(0)->ID(), 7);
    EXPECT_EQ(dynamic_cast<TPr_Table*>(save.Get(0)->Props()->Items(1))->GetCol(1)->PropServerInfo(),
              siDeletedSuccess);
    EXPECT_EQ(save.Get(0)->Props()->Items(0)->SourceProperty(), nullptr)
        << "the copy forgets the freed property";

    ASSERT_EQ(save.CountOfDeletedObject(), 1);
    RcDeletedObjectMemory object;
    save.GetDeletedObject(0, object);
    EXPECT_EQ(object.ID, 5);
    // The record is written for an object that no longer exists, so its number 5 is what remains
    // usable and the pointer is null.
    EXPECT_EQ(object.Referenz, nullptr) << "a freed object is not referred to";
    RcDeletedPropMemory property;
    ASSERT_TRUE(save.GetDeletedProp(0, property));
    EXPECT_EQ(property.PropID, -2);
    RcDeletedTableRowMemory row;
    ASSERT_TRUE(save.GetDeletedTableRow(0, row));
    EXPECT_EQ(row.RowID, -1);
    EXPECT_EQ(row.TablePropID, -4);

    // A later answer that deletes the table value passes over the copies whose sources were freed.
    answerTable()->SetPropServerInfo(siPrivateDeleted);
    // The earlier marks are still in the answer, including the deletions of S, the text, the row
    // and the column. Their copies no longer have a source, and the update still returns 0.
    EXPECT_EQ(save.Update_SavedListFromServer(&answer, true, false, false), 0);
    EXPECT_EQ(parent->ShortProps()->Count(), 0);
    EXPECT_EQ(copyTable()->SourceProperty(), nullptr);
}

// With the first argument false P stays in the tree and is marked siDeletedSuccess. Its own
// properties are left as they were, but its child C is still merged and loses its changed mark.
TEST_F(UniSaveListTest, DeletionByMarkKeepsTheItems) {
    answerOf(0)->SetServerInfo(siPrivateDeleted);
    answerOf(1)->SetServerInfo(siPrivateChanged);
    EXPECT_EQ(save.Update_SavedListFromServer(&answer, false, false, false), 0);
    EXPECT_EQ(parent->ServerInfo(), siDeletedSuccess);
    EXPECT_TRUE(text->Status_New()) << "the properties of a deleted object are not merged";
    EXPECT_FALSE(child->Status_Changed());
}

// Removing P frees C along with it, while the answer still holds a result for C. The copy of C
// must lose its source pointer before that result is handled, or the merge would write to freed
// memory.
TEST_F(UniSaveListTest, DeletingAParentDirectlyLeavesItsSentChildAlone) {
    answerOf(0)->SetServerInfo(siPrivateDeleted);
    answerOf(1)->SetServerInfo(siPrivateNew);
    EXPECT_EQ(save.Update_SavedListFromServer(&answer, true, false, false), 0);
    // P, S and U stood at the top level; S and U remain.
    EXPECT_EQ(source.Count(), 2);
    EXPECT_EQ(dynamic_cast<TUniversalSaveObject*>(save.Get(0)->ChildList()->Get(0))->SourceObject(), nullptr);
}

// The server marks the rows as changed only, yet their first cells as new. A row is then treated
// as new: it takes the answered row number and is recorded, here -1 to 50 and -2 to 51.
TEST_F(UniSaveListTest, RowPromotionByTheFirstCell) {
    save.SaveNewTableRows = true;
    answerOf(0)->SetServerInfo(siPrivateChanged);
    TPr_Table_Short* rows = answerTable();
    rows->SetPropServerInfo(siPrivateChanged);
    for (int k = 0; k < 2; ++k) {
        rows->GetRow(k)->SetPropServerInfo(siPrivateChanged);
        rows->GetRow(k)->SetRowID(50 + k);
        rows->GetCell(k, 0)->SetPropServerInfo(siPrivateNew);
    }
    save.Update_SavedListFromServer(&answer, false, false, false);
    EXPECT_EQ(tableValue->GetRow(0)->RowID(), 50);
    EXPECT_EQ(tableValue->GetRow(1)->RowID(), 51);
    ASSERT_EQ(save.CountOfSavedNewTableRows(), 2);
    RcSavedNewTableRowMemory row;
    save.GetSNewTableRow(1, row);
    EXPECT_EQ(row.OldRowID, -2);
    EXPECT_EQ(row.NewRowID, 51);
    EXPECT_EQ(row.TablePropID, -4);
    EXPECT_FALSE(tableValue->GetCell(0, 0)->Status_New());
}

// Row 0 is marked new by the server itself, which turns the first-cell rule off for the table. Row
// 1 has a new first cell and an answered number 51, but keeps -2.
TEST_F(UniSaveListTest, NoPromotionOnceTheServerMarkedARowNew) {
    answerOf(0)->SetServerInfo(siPrivateChanged);
    TPr_Table_Short* rows = answerTable();
    rows->GetRow(0)->SetPropServerInfo(siPrivateNew);
    rows->GetRow(0)->SetRowID(50);
    rows->GetRow(1)->SetRowID(51);
    rows->GetCell(1, 0)->SetPropServerInfo(siPrivateNew);
    save.Update_SavedListFromServer(&answer, false, false, false);
    EXPECT_EQ(tableValue->GetRow(0)->RowID(), 50);
    EXPECT_EQ(tableValue->GetRow(1)->RowID(), -2);
}

// Puts a conflict on a property, a cell, a row and two objects and checks which event each one
// raises, with which arguments and in what order.
TEST_F(UniSaveListTest, ConflictsFireTheirEventsAndAreCounted) {
    std::vector<QString> seen;
    save.OnUOErrorCheck = [&](TUniversalSaveList* sender, TUniversalObject* before, TUniversalObject* after) {
        EXPECT_EQ(sender, &save);
        EXPECT_EQ(after, answerOf(1));
        seen.push_back(QStringLiteral("object ") + before->Name());
    };
    save.OnPropNewObjectExistsCheck = [&](TUniversalSaveList*, TCustomPropertyObject* before,
                                          TCustomPropertyObject*, TPropertySource where,
                                          TCustomPropertyObject* table, TRowPropertyList_Short*) {
        // In the events the item before the save comes from the source tree and the object after
        // it from the answer, while the table argument is the copy in the save list. A handler
        // that wants the source table has to go through that copy.
        EXPECT_EQ(before, text);
        EXPECT_EQ(where, psProperty);
        EXPECT_EQ(table, nullptr);
        seen.push_back(QStringLiteral("property"));
    };
    save.OnPropErrorCheck = [&](TUniversalSaveList*, TCustomPropertyObject* before, TCustomPropertyObject*,
                                TPropertySource where, TCustomPropertyObject* table,
                                TRowPropertyList_Short* row) {
        EXPECT_EQ(before, tableValue->GetCell(0, 0));
        EXPECT_EQ(where, psTableShortProperty);
        EXPECT_EQ(table, copyTable());
        EXPECT_EQ(row, tableValue->GetRow(0));
        seen.push_back(QStringLiteral("cell"));
    };
    save.OnTableRowErrorCheck = [&](TUniversalSaveList*, TRowPropertyList_Short* before,
                                    TRowPropertyList_Short*, TPropertyObject_Short* table) {
        EXPECT_EQ(before, tableValue->GetRow(1));
        EXPECT_EQ(table, copyTable());
        seen.push_back(QStringLiteral("row"));
    };
    answerOf(0)->Props()->Items(0)->SetPropServerInfo(siNewerObjectExists);
    answerTable()->GetCell(0, 0)->SetPropServerInfo(siAccessDenied);
    answerTable()->GetRow(1)->SetPropServerInfo(siError);
    answerOf(1)->SetServerInfo(siObjectNotExists);
    answerOf(2)->SetServerInfo(siNameAlreadyExists);
    // All five conflicts are counted, but just four events are seen. S with siNameAlreadyExists
    // raises the count without calling OnUOErrorCheck, whose handler would fail on any object but
    // C.
    EXPECT_EQ(save.Update_SavedListFromServer(&answer, false, false, false), 5);
    // The order follows the walk through the tree: the properties of P, then its table row by row,
    // then its child C.
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("property"), QStringLiteral("cell"),
                                          QStringLiteral("row"), QStringLiteral("object C")}));
    EXPECT_TRUE(child->Status_Changed()) << "a refused object keeps its changes";
}

// Applies the recorded changes to a list that was not part of the save. The old numbers are placed
// in different roles, as type, object, parent, assignment and property number, and each operation
// should touch its own role.
TEST_F(UniSaveListTest, CarryOperationsRenumberOtherLists) {
    saveWithNewIdentities();

    TUniversalList other;
    TUniversalObject* sameType = other.NewItem(1, 0, -10, QStringLiteral("a"));
    TUniversalObject* sameObject = other.NewItem(-1, 0, 30, QStringLiteral("b"));
    sameObject->SetParentID(-1);
    sameObject->SetZuordnungNr(-3);
    TUniversalObject* withValue = other.NewItem(2, 0, 20, QStringLiteral("c"));
    withValue->PreparePropertyListShort()->NewItem(nullptr, pkText)->SetIDQuietly(-2);
    withValue->PreparePropertyList()->NewItem(-1, QStringLiteral("Verknüpfung"), pkLongInt);
    // Clears the status of every object first, so that a changed mark found later could only come
    // from the carry operations. Returning false keeps the search going to the end.
    other.SearchDepthFirst(
        [](const TUniversalObject& o) {
            const_cast<TUniversalObject&>(o).ResetStatus(true);
            return false;
        },
        false);

    save.Update_SavedTypIDDefinition(&other);
    EXPECT_EQ(sameType->TypID(), 20);
    EXPECT_FALSE(sameType->Status_Changed());
    // The value has number -2 and its owner already has type 20, the type stored in the property
    // record, so it becomes 200.
    save.Update_SavedPropIDDefinition(&other);
    EXPECT_EQ(withValue->ShortProps()->Items(0)->ID(), 200);
    EXPECT_TRUE(save.Update_SavedZuordnungID_Definition(&other));
    EXPECT_EQ(sameObject->ParentID(), 100);
    save.Update_SavedTypImageIDDefinition(&other);
    EXPECT_EQ(sameObject->ZuordnungNr(), 101);
    // Here a property's own number stands for a linked object: the definition numbered -1 becomes
    // 100, the new number of P. The earlier property step left it alone, since its record is for
    // -2.
    EXPECT_TRUE(save.Update_SavedLinkZuordnungDefinition(&other, false));
    EXPECT_EQ(withValue->Props()->Items(0)->ID(), 100);
    save.Update_SavedObjectIDDefinition(&other);
    EXPECT_EQ(sameObject->ID(), 100);

    TIntegerList2D pages(2);
    // The page lists hold plain integers rather than objects. In the first column -10 is replaced
    // by the new type 20, and in the list below -3 becomes object number 101.
    pages.NewItem()->Put(0, -10);
    save.Update_SavedTypIDDefinitionForLastPropertyPages(&pages);
    EXPECT_EQ(pages.Get(0, 0), 20);
    TIntegerDoubleList parted;
    parted.NewItem(-3, 1.5);
    save.Update_SavedIDDefinitionForPartedPropertyPages(&parted);
    EXPECT_EQ(parted.Get(0).IntValue, 101);

    std::vector<std::vector<int32_t>> calls;
    // Collects each callback as one row of nine numbers, in parameter order, so that the whole
    // sequence can be compared at once.
    const TAfterIDChangeProc record = [&](int art, int32_t oldID, int32_t newID, uint8_t oldID2,
                                          uint8_t newID2, int32_t oldProp, int32_t newProp, int32_t oldDetail,
                                          int32_t newDetail) {
        calls.push_back({art, oldID, newID, oldID2, newID2, oldProp, newProp, oldDetail, newDetail});
    };
    // True reports types and false reports object numbers. C's type is reported as 11 to 11
    // although it did not change, so a callback must accept equal old and new values.
    save.AfterObjectIDChangeUpdate(4, true, record);
    save.AfterObjectIDChangeUpdate(4, false, record);
    save.AfterTableRowIDChangeUpdate(5, record);
    save.AfterZuordnungIDChangeUpdate(6, 77, record);
    // Reports the property change once for each object in the other list that has type 20. Those
    // are objects 1 and 2, the first of them only since its type was carried over from -10; the
    // object of type 30 is passed over.
    save.AfterPropIDChangeUpdate(7, false, record, &other);
    const std::vector<std::vector<int32_t>> expected = {
        {4, -10, 20, 0, 0, 0, 0, 0, 0},      {4, 11, 11, 0, 0, 0, 0, 0, 0},
        {4, -1, 100, 0, 0, 0, 0, 0, 0},      {4, -3, 101, 0, 0, 0, 0, 0, 0},
        {5, 100, 100, 0, 0, -4, -4, -1, 60}, {6, -1, 100, 0, 0, 77, 77, 0, 0},
        {6, -3, 101, 0, 0, 77, 77, 0, 0},    {7, 1, 1, 0, 0, -2, 200, 0, 0},
        {7, 2, 2, 0, 0, -2, 200, 0, 0}};
    EXPECT_EQ(calls, expected);
}

// Places the old numbers in fields inside properties: sources, conditions, units, drawings,
// choices, documents and pages. The records give -1 to 100 for objects, -2 to 200 for properties
// and -1 to 60 for table rows.
TEST_F(UniSaveListTest, CarryOperationsRenumberInsidePropertyLists) {
    saveWithNewIdentities();
    TUniversalList other;
    TUniversalObject* holder = other.NewItem(1, 0, 20, QStringLiteral("h"));
    TPropertyList* props = holder->PreparePropertyList();
    TPropertyObject* sourced = props->NewItem(1, QStringLiteral("Quelle"), pkText);
    sourced->SetPropSourceIDex(1, -1);
    sourced->SetSourceConditionPropID(-2);
    auto* unit = dynamic_cast<TPr_Double*>(props->NewItem(2, QStringLiteral("Maß"), pkDouble));
    unit->SetUnitDefID(-1);
    auto* drawing = dynamic_cast<TPr_GraphicLink*>(props->NewItem(3, QString(), pkGraphicLink));
    drawing->EditLink().ZeichnungsID = -1;
    // The type is stored in one byte, so the negative type -10 is held as its low eight bits, 246.
    drawing->EditLink().GraphicTyp = uint8_t(-10 & 0xFF);
    auto* choice = dynamic_cast<TPr_Choose*>(props->NewItem(4, QStringLiteral("Wahl"), pkChoose));
    choice->SetChooseObjectID(-1);
    // The same -1 means two things in this property: as choice object it is P and becomes 100, as
    // default value it is a table row and becomes 60. Each operation must look in its own set of
    // records.
    choice->DefaultValueIDList().NewItem(-1);
    auto* link = dynamic_cast<TPr_Link*>(props->NewItem(5, QStringLiteral("Dokument"), pkLink));
    // The link type must equal the 2 passed to Update_SavedLinkDocumentIDDefinition below, which
    // names the kind of link to renumber.
    link->SetLinkTyp(2);
    link->SetDocumentID(-1);
    auto* page = dynamic_cast<TPr_GraphicLink_Short*>(
        holder->PreparePropertyListShort()->NewItem(nullptr, pkGraphicLink));
    page->EditLink().LinkPropertyPageID = -1;
    // Building the properties marks them changed; clearing that here gives the last check its
    // meaning.
    holder->ResetStatus(true);

    EXPECT_TRUE(save.Update_SavedPropSourceIDDefinition(&other, 1));
    EXPECT_EQ(sourced->PropSourceIDex(1), 100);
    save.Update_SavedConditionPropIDDefinition(&other);
    EXPECT_EQ(sourced->SourceConditionPropID(), 200);
    save.Update_SavedUnitIDDefinition(&other);
    EXPECT_EQ(unit->UnitDefID(), 100);
    save.Update_SavedGraphicIDDefinition(&other);
    EXPECT_EQ(drawing->Link().ZeichnungsID, 100);
    save.Update_SavedChooseIDDefinition(&other);
    EXPECT_EQ(choice->ChooseObjectID(), 100);
    // By now the choice already points to object 100, the number under which the row record lists
    // the owner of row 60.
    save.Update_SavedRowIDDefinition_ForChooseProps(&other, nullptr);
    EXPECT_EQ(choice->DefaultValueID(), 60);
    save.Update_SavedLinkDocumentIDDefinition(&other, 2);
    EXPECT_EQ(link->Target().DocumentID, 100);
    save.Update_SavedPropertyPageIDDefinitionForGraphicLinks(&other);
    EXPECT_EQ(page->Link().LinkPropertyPageID, 100);
    EXPECT_FALSE(unit->Status_Changed()) << "carrying marks nothing changed";
}

// P is answered as new but with its old number -1, so the first record reads -1 to -1. Renumbering
// ends there instead of skipping it, and the second record, -3 to 101, is not applied.
TEST_F(UniSaveListTest, ObjectRenumberingStopsAtARecordThatKeptItsNumber) {
    save.SaveNewValues = true;
    setServerAnswer(answerOf(0), siPrivateNew, -1);
    setServerAnswer(answerOf(1), siPrivateNew, 101);
    save.Update_SavedListFromServer(&answer, false, false, false);
    ASSERT_EQ(save.CountOfSavedNewObject(), 2);
    TUniversalList other;
    TUniversalObject* o = other.NewItem(-3, 0, 1, QStringLiteral("x"));
    save.Update_SavedObjectIDDefinition(&other);
    EXPECT_EQ(o->ID(), -3);
}

// Works on save lists filled by hand, without a source tree or an answer, to test the removal
// steps on their own.
class SaveListTreeTest : public StoreTest {
protected:
    // Uses the number as the name, so that the names left in a list show which objects survived.
    // The parent number is set separately and need not match the list the object is placed in.
    TUniversalObject* add(TUniversalList& list, int32_t id, int32_t typID, int32_t parentID = 0) {
        TUniversalObject* o = list.NewItem(id, 0, typID, QString::number(id));
        o->SetParentID(parentID);
        return o;
    }
    // Lists the names depth first, with a parent before its children, so the expected lists depend
    // on the order of the tree as well as on its content.
    static QStringList names(const TUniversalList& list) {
        QStringList result;
        list.SearchDepthFirst(
            [&](const TUniversalObject& o) {
                result << o.Name();
                return false;
            },
            false);
        return result;
    }
    TUniversalSaveList save;
};

// Objects 1 and 4 have negative types and give the result 2. Three more go with them: 11 sits
// below 1, 2 stands beside it but names 1 as its parent, and 21 sits below 2.
TEST_F(SaveListTreeTest, RemoveObjectsWithNegativeTypIDTakesTheirDependants) {
    TUniversalObject* a = add(save, 1, -1);
    add(*a->PrepareChildList(), 11, 2, 1);
    TUniversalObject* b = add(save, 2, 2, 1);
    add(*b->PrepareChildList(), 21, 2, 2);
    add(save, 3, 3);
    add(save, 4, -2);
    // Starts at -1 so the check shows that the call sets the count itself.
    int children = -1;
    EXPECT_EQ(save.RemoveObjects_WithNegativeTypID(children), 2);
    EXPECT_EQ(children, 3);
    EXPECT_EQ(names(save), QStringList{QStringLiteral("3")});
}

TEST_F(SaveListTreeTest, RemoveObjectsByNegativeNumbers) {
    struct Case {
        bool (TUniversalSaveList::*remove)();
        QStringList left;
    };
    // All four run on the same tree: 1 with child 12 (parent -5), 2 (parent -1) and 3 (assignment
    // -4). The first takes 12, 2 and 3; the second leaves 3; the third looks at the top level only
    // and so keeps 12; the last takes just 3.
    const std::vector<Case> cases = {
        {&TUniversalSaveList::RemoveObjects_WithNegativeParentIDOrZuordnungID, {QStringLiteral("1")}},
        {&TUniversalSaveList::RemoveObjects_WithNegativeParentID, {QStringLiteral("1"), QStringLiteral("3")}},
        {&TUniversalSaveList::RemoveOneLevelObjects_WithNegativeParentID,
         {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("3")}},
        {&TUniversalSaveList::RemoveTypes_WithNegativeTypImageLink,
         {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("2")}},
    };
    for (const Case& c : cases) {
        // A new list for each case, because the removal changes it.
        TUniversalSaveList list;
        TUniversalObject* one = add(list, 1, 1);
        add(*one->PrepareChildList(), 12, 1, -5);
        add(list, 2, 1, -1);
        add(list, 3, 1)->SetZuordnungNr(-4);
        EXPECT_TRUE((list.*c.remove)());
        EXPECT_EQ(names(list), c.left);
        // A second run finds nothing more to remove and returns false, so the result tells whether
        // anything was removed.
        EXPECT_FALSE((list.*c.remove)());
    }
}

// Sets up one offending entry or more for each removal step and runs the steps one after another
// on the same object. The expected counts depend on this order, since an entry removed early is no
// longer there for a later step.
TEST_F(SaveListTreeTest, RemovePropertiesAndRowsByNegativeNumbers) {
    TUniversalObject* o = add(save, 1, 1);
    TPropertyList* props = o->PreparePropertyList();
    TPropertyList_Short* values = o->PreparePropertyListShort();
    dynamic_cast<TPr_Choose*>(props->NewItem(1, QStringLiteral("a"), pkChoose))
        ->DefaultValueIDList()
        .NewItem(-1);
    auto* table = dynamic_cast<TPr_Table*>(props->NewItem(2, QStringLiteral("t"), pkTable));
    table->HeaderRow().NewItem(5, QStringLiteral("kept"), pkText); // shares the id of the column that goes
    dynamic_cast<TPr_Choose*>(table->HeaderRow().NewItem(5, QStringLiteral("c"), pkChoose))
        ->SetChooseObjectID(-7);
    dynamic_cast<TPr_Double*>(props->NewItem(3, QStringLiteral("d"), pkDouble))->SetUnitDefID(-2);
    props->NewItem(4, QStringLiteral("bedingt"), pkText)->SetSourceConditionPropID(-9);
    // Has the same missing condition -9 as property 4 but is itself new. The condition step
    // removes properties the server already knows and leaves this one.
    props->NewItem(-5, QStringLiteral("neu"), pkText)->SetSourceConditionPropID(-9);
    ASSERT_NE(dynamic_cast<TPr_GraphicLink*>(props->NewCADConstruction(1, -1)), nullptr);
    auto* choice = dynamic_cast<TPr_Choose_Short*>(values->NewItem(nullptr, pkChoose));
    choice->ValueIDList().NewItem(3);
    // One negative row among the chosen values is enough for the whole property to go, even though
    // row 3 is valid.
    choice->ValueIDList().NewItem(-4);
    values->NewItem(nullptr, pkText)->SetIDQuietly(-8);
    auto* rows = dynamic_cast<TPr_Table_Short*>(values->NewItem(nullptr, pkTable));
    rows->SetIDQuietly(9);
    // Three rows with one cell each: 5 stays to the end, the row with -6 goes in the last step,
    // and the row with 7 goes in the first because of the choice set below.
    for (int32_t cellID : {5, -6, 7}) {
        TRowPropertyList_Short* row = rows->NewRow(true, 0);
        row->NewItem(nullptr, pkChoose)->SetIDQuietly(cellID);
    }
    dynamic_cast<TPr_Choose_Short*>(rows->GetCell(2, 0))->ValueIDList().NewItem(-1);
    auto* link = dynamic_cast<TPr_GraphicLink_Short*>(values->NewItem(nullptr, pkGraphicLink));
    link->SetIDQuietly(12);
    link->EditLink().ConstructionIDList.NewItem(-5);

    EXPECT_EQ(save.RemoveProperties_WithNegativeChooseRows(), 3) << "long choice, short choice, table row";
    EXPECT_EQ(rows->RowCount(), 2);
    // The column choosing from object -7 goes while the other column with the same number 5 stays,
    // so the removal cannot be going by column number alone.
    EXPECT_TRUE(save.RemoveProperties_WithNegativeChooseObjectID());
    ASSERT_EQ(table->ColCount(), 1);
    EXPECT_EQ(table->GetCol(0)->Name(), QStringLiteral("kept"));
    EXPECT_TRUE(save.RemoveProperties_WithNegativeUnitID());
    EXPECT_FALSE(save.RemoveProperties_WithNegativeUnitID());
    EXPECT_TRUE(save.RemoveServerSavedPropsWithNegativeCourceConditionID());
    EXPECT_EQ(props->IndexOfID(4), -1);
    EXPECT_GE(props->IndexOfID(-5), 0);
    EXPECT_EQ(save.RemoveGraphicLinks_WithNegativeLinkID(), 1);
    EXPECT_EQ(save.RemoveGraphicLinks_WithNegativeConstructionID(), 1);
    EXPECT_EQ(save.RemoveShortProperties_WithNegativeID(), 2) << "the value -8 and the row holding cell -6";
    EXPECT_EQ(rows->RowCount(), 1);
}

// Object 1 is unchanged and leaves. Object 2 is unchanged too but has a changed child, which would
// be lost with it, so it stays; object 3 is still marked as new.
TEST_F(SaveListTreeTest, UnchangedObjectsLeaveAndPropertySourcesArePrepared) {
    TUniversalObject* unchanged = add(save, 1, 1);
    unchanged->ResetStatus(true);
    TUniversalObject* withChangedChild = add(save, 2, 1);
    withChangedChild->ResetStatus(true);
    add(*withChangedChild->PrepareChildList(), 21, 1, 2);
    TPropertyObject* property =
        add(save, 3, 1)->PreparePropertyList()->NewItem(1, QStringLiteral("p"), pkText);
    property->SetPropSourceIDex(1, -3);
    property->SetPropSourceIDex(2, 4);
    // A negative property source is set to 0 while a positive one is kept: -3 becomes 0 and 4
    // stays 4.
    save.PreparePropSourceIDs();
    EXPECT_EQ(property->PropSourceIDex(1), 0);
    EXPECT_EQ(property->PropSourceIDex(2), 4);
    EXPECT_EQ(save.UpdateObjectsToSaveAfterPropRemove(), 1);
    EXPECT_EQ(save.Count(), 2);
    EXPECT_EQ(save.Get(0), withChangedChild);
}

// The value is created without a definition and is tied to it by number 5 and type 40 alone. The
// update finds the match through the saved copy of the type but binds the value to the original
// definition, not to the copy.
TEST_F(SaveListTreeTest, TableReferenzUpdateBindsObjectsOfTheSavedType) {
    TUniversalList types;
    TUniversalObject* type = types.NewItem(1, 0, 40, QStringLiteral("Typ"));
    TPropertyObject* definition = type->PreparePropertyList()->NewItem(5, QStringLiteral("Tabelle"), pkTable);
    save.CopySaveItem(type, false, false);
    TUniversalList objects;
    TUniversalObject* object = objects.NewItem(2, 0, 40, QStringLiteral("o"));
    TPropertyObject_Short* value = object->PreparePropertyListShort()->NewItem(nullptr, pkTable);
    value->SetIDQuietly(5);
    save.TableReferenzUpdate_AfterTypSave(&objects);
    EXPECT_EQ(value->SourceProperty(), definition);
}

// Checks how save objects are made from ordinary ones and when a child list or a nested list can
// serve as a save list.
TEST_F(SaveListTreeTest, CopySaveItemAndPrepareLists) {
    TUniversalObject* owner = save.NewItem(3, 1, 2, QStringLiteral("o"));
    TUniversalSaveList* children =
        dynamic_cast<TUniversalSaveObject*>(save.CopySaveItem(owner, true, false))->PrepareSaveChildList();
    ASSERT_TRUE(children);
    // The item lives on the stack and the copy keeps a pointer to it, so the copy's source may be
    // used only while this test runs.
    TUniversalObject item(8, 2, 9, 0, 0, QStringLiteral("item"), nullptr);
    TUniversalSaveObject* copy = children->CopySaveItem(&item, false, false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->SourceObject(), &item);
    EXPECT_EQ(copy->ID(), 8);
    EXPECT_EQ(copy->Name(), QStringLiteral("item"));
    EXPECT_EQ(save.CopySaveItem(nullptr, false, false), nullptr);
    TUniversalSaveObject plain(1, nullptr, QString(), 0, 0, 0, 0);
    // Creates an ordinary child list first. Asking for a save list afterwards gives null instead
    // of replacing it, so callers have to check the result.
    plain.PrepareChildList();
    EXPECT_EQ(plain.PrepareSaveChildList(), nullptr) << "a child list of another class is not a save list";

    TPr_MultiList_Short multi(nullptr, nullptr);
    multi.PrepareUniList()->NewItem(1, 0, 0, QStringLiteral("x"));
    // Unlike the child list above, the ordinary list in a multi list value is replaced: the entry
    // x is gone and the new save list is empty. Further calls return that same list.
    TUniversalSaveList* nested = multi.PrepareUniSaveList();
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->Count(), 0);
    EXPECT_EQ(multi.PrepareUniSaveList(), nested);
    EXPECT_EQ(multi.Value_UniList(), nested);
}

} // namespace
