/*
 * Builds property lists in memory, in a long form that holds definitions and a short form that
 * holds values, and checks what queries over them return: change and server-info filters, error
 * entries, drawing links, visibility under conditions, sorting, lookups by name and enumeration.
 * Each test makes its own lists, brings the entries into a known state and then asserts on the
 * query. Steps inside a test often build on each other, because the same objects are altered and
 * queried again, so moving an assertion can change what it proves. Where a query needs both forms,
 * values and definitions are matched by equal IDs.
 */
#include "StoreTestSupport.h"

#include "objectstore/DataPropertyKinds.h"
#include "objectstore/ListPropertyKinds.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <vector>

namespace {

class PropertyListQueriesTest : public StoreTest {
protected:
    // Kind and kind must describe the same property: dynamic_cast yields null if NewItem built
    // another class, and the tests dereference the result straight away.
    template <class Kind>
    Kind* add(TPropertyList& list, int32_t id, TPropertyKind kind, const QString& name = {}) {
        return dynamic_cast<Kind*>(list.NewItem(id, name, kind));
    }
    // NewItem receives no ID here, so it is set afterwards. Queries that match a value to its
    // definition by ID depend on that step.
    template <class Kind> Kind* addValue(TPropertyList_Short& list, int32_t id, TPropertyKind kind) {
        TPropertyObject_Short* value = list.NewItem(nullptr, kind);
        value->SetIDQuietly(id);
        return dynamic_cast<Kind*>(value);
    }
    // Returns the IDs in list order, so one comparison checks selection, count and order together.
    static std::vector<int32_t> ids(const TPropertyList& list) {
        std::vector<int32_t> result;
        for (int i = 0; i < list.Count(); ++i)
            result.push_back(list.Items(i)->ID());
        return result;
    }
};

TEST_F(PropertyListQueriesTest, ChangeFiltersOfLongShortTableAndRow) {
    TPropertyList props;
    TPropertyObject* onlyNew = props.NewItem(1, QStringLiteral("n"), pkText);
    // Clearing first and then setting only the new flag isolates it: the property filter for new
    // entries matches, while the filters for changed properties and for new objects do not.
    onlyNew->ResetStatus();
    onlyNew->SetStatus_New(true);
    EXPECT_FALSE(onlyNew->HasPropertyChanges(stPropertyChanged));
    EXPECT_TRUE(onlyNew->HasPropertyChanges(stPropertyNew));
    EXPECT_FALSE(onlyNew->HasPropertyChanges(stObjectNew));
    onlyNew->SetStatus_New(false);
    // With no flag left, stAll still matches because it does not ask for a change, whereas
    // stAllChanging finds nothing in the list.
    EXPECT_TRUE(onlyNew->HasPropertyChanges(stAll));
    EXPECT_FALSE(props.HasListChanges(stAllChanging));

    // A saved table answers through its changed column definition, but only for the property filters.
    auto* table = add<TPr_Table>(props, 2, pkTable);
    table->HeaderRow().NewItem(5, QStringLiteral("A"), pkText);
    // Resets the table only. The column keeps its fresh status, and that is what the next
    // assertion sees; resetting the header row further down removes it.
    table->ResetStatus();
    EXPECT_TRUE(table->HasPropertyChanges(stPropertyChanged));
    EXPECT_FALSE(table->HasPropertyChanges(stObjectAllChanging));
    table->HeaderRow().ResetStatus();
    EXPECT_FALSE(table->HasPropertyChanges(stPropertyAllChanging));

    TPr_Table_Short value(table, nullptr);
    value.ResetStatus();
    TRowPropertyList_Short* row = value.NewRow(true, 0);
    EXPECT_FALSE(row->HasListChanges(stAll)) << "an empty row has no cell to answer stAll";
    EXPECT_TRUE(row->HasListChanges(stTableRowNew));
    EXPECT_TRUE(value.HasPropertyChanges(stTableRowNew)) << "a table value answers through its rows";
    row->ResetStatus();
    EXPECT_FALSE(value.HasPropertyChanges(stTableRowNew));
    // The cell is reset at once, so it carries no change, yet its mere presence is enough for the
    // row to answer stAll.
    row->NewItem(nullptr, pkText)->ResetStatus();
    EXPECT_TRUE(row->HasListChanges(stAll));
    // Marks the row itself, not the cell. The row then matches the filter for changed rows and
    // also the general property filter, but not the one for new rows.
    row->SetStatus_Changed(true);
    EXPECT_TRUE(row->HasRowChanges(stTableRowChanged));
    EXPECT_FALSE(row->HasRowChanges(stTableRowNew));
    EXPECT_TRUE(row->HasRowChanges(stPropertyAllChanging));
}

TEST_F(PropertyListQueriesTest, ServerInfoReachesColumnsAndRows) {
    TPropertyList props;
    auto* table = add<TPr_Table>(props, 2, pkTable);
    TPropertyObject* column = table->HeaderRow().NewItem(5, QStringLiteral("A"), pkText);
    EXPECT_FALSE(props.HasListServerInfo(UniServerInfoSet(siError)));
    // The information is set on the column alone, but both the table and the list that holds the
    // table must report it.
    column->SetPropServerInfo(siError);
    EXPECT_TRUE(table->HasPropertyServerInfo(UniServerInfoSet(siError)));
    // One matching member of the set is enough: siWarning was never set anywhere.
    EXPECT_TRUE(props.HasListServerInfo(UniServerInfoSet(siError) | UniServerInfoSet(siWarning)));

    TPropertyList_Short values;
    auto* value = addValue<TPr_Table_Short>(values, 2, pkTable);
    TRowPropertyList_Short* row = value->NewRow(true, 0);
    EXPECT_FALSE(values.HasListServerInfo(UniServerInfoSet(siNewerObjectExists)));
    // The same upward path for values: the information sits on the row and is found through the
    // table value by the list.
    row->SetPropServerInfo(siNewerObjectExists);
    EXPECT_TRUE(row->HasRowServerInfo(UniServerInfoSet(siNewerObjectExists)));
    EXPECT_TRUE(values.HasListServerInfo(UniServerInfoSet(siNewerObjectExists)));
}

TEST_F(PropertyListQueriesTest, GetListWithChangesCopiesWithSourceAndClearedVerdict) {
    TPropertyList props;
    TPropertyObject* saved = props.NewItem(1, QStringLiteral("a"), pkText);
    // Reset so that the filter leaves it out. The other two keep the status of fresh entries and
    // are therefore selected, which gives IDs 2 and 3.
    saved->ResetStatus();
    TPropertyObject* changed = props.NewItem(2, QStringLiteral("b"), pkText);
    changed->SetPropServerInfo(siError);
    TPropertyObject* insisting = props.NewItem(3, QStringLiteral("c"), pkText);
    insisting->SetPropServerInfo(siOverWriteNewerVersion);
    TPropertyList copies;
    props.GetListWithChanges(&copies, stAllChanging);
    ASSERT_EQ(ids(copies), (std::vector<int32_t>{2, 3}));
    // The copy points back to the very object it was made from, so a caller can get from the copy
    // to the original.
    EXPECT_EQ(copies.Items(0)->SourceProperty(), changed);
    // An error verdict is dropped in the copy, but siOverWriteNewerVersion survives, as the third
    // property shows.
    EXPECT_EQ(copies.Items(0)->PropServerInfo(), siNone);
    EXPECT_EQ(copies.Items(1)->PropServerInfo(), siOverWriteNewerVersion);
    // Reaches every entry, including the one whose status had been cleared above.
    props.SetAllProps_Status_Changed();
    EXPECT_TRUE(saved->Status_Changed());
}

TEST_F(PropertyListQueriesTest, ErrorEntries) {
    TPropertyList props;
    props.NewItem(1, QStringLiteral("Wert"), pkLongInt);
    TPr_Error* first =
        props.NewError(10, 2, QStringLiteral("Prüfung"), 3, 4, QStringLiteral("E1"), QStringLiteral("lang"));
    TPr_Error* second = props.NewError(11, 1, QString(), 3, 5, QStringLiteral("E2"), QString());
    ASSERT_TRUE(first && second);
    // ID and name of an error entry are fixed and do not come from the arguments; the text passed
    // in ends up in Sender.
    EXPECT_EQ(first->ID(), 999);
    EXPECT_EQ(first->Name(), QStringLiteral("Fehler"));
    EXPECT_EQ(first->Sender, QStringLiteral("Prüfung"));
    // The fourth and fifth arguments of NewError form the search key, and both must match: 3 and 5
    // find the second entry, 4 and 5 find none.
    EXPECT_EQ(props.GetError(3, 5), second);
    EXPECT_EQ(props.GetError(4, 5), nullptr);
    EXPECT_EQ(props.GetFirstError(), first);
    EXPECT_EQ(props.CountOfAllErrorProps(), 2);
    // Error entries are not counted here: three items minus two errors leaves one.
    EXPECT_EQ(props.CountOfPropViewObjects(), 1);

    // Without a target list nothing is moved, so all three items stay.
    props.Move_AllErrors_ToErrorList(nullptr);
    EXPECT_EQ(props.Count(), 3);
    TPropertyList errors;
    props.Move_AllErrors_ToErrorList(&errors);
    ASSERT_EQ(errors.Count(), 2);
    // The move reverses the order: the error created last comes first in the target list.
    EXPECT_EQ(errors.Items(0), second);
    EXPECT_EQ(errors.Items(1), first);
    EXPECT_EQ(props.Count(), 1);
    EXPECT_EQ(errors.Delete_AllErrors(), 2);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(PropertyListQueriesTest, DrawingLinksOfTheLongList) {
    TPropertyList props;
    // Occupies IDs -1 and -2, so the new drawing link has to take the next negative one, -3.
    props.NewItem(-1, QString(), pkText);
    props.NewItem(-2, QString(), pkText);
    TPr_GraphicLink* link = props.NewCADConstruction(40, 7);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->ID(), -3);
    EXPECT_EQ(link->Link().ZeichnungsID, 7);
    EXPECT_EQ(link->ConstructionID(), 40);
    TPr_GraphicLink* other = props.NewCADConstruction(41, 7);
    // This link now holds constructions 41 and 42 of drawing 7, which the searches below tell
    // apart from the first link with 40.
    other->EditLink().ConstructionIDList.NewItem(42);
    EXPECT_EQ(props.CountOfAllCADConstructions(), 2);
    EXPECT_EQ(props.FindFirstCADConstruction(), link);
    EXPECT_EQ(props.SearchConstruction(42, 7), other);
    // The construction alone is not enough; the drawing must match too.
    EXPECT_EQ(props.SearchConstruction(42, 8), nullptr);
    TIntegerList wanted;
    wanted.NewItem(41);
    wanted.NewItem(42);
    EXPECT_EQ(props.SearchConstructionByList(&wanted, 7), other);
    // Leaves only 42. The link holds 41 and 42, so a partial match is not accepted and the search
    // returns null.
    wanted.Delete(0);
    EXPECT_EQ(props.SearchConstructionByList(&wanted, 7), nullptr);

    TPropertyList_Short values;
    // A value with ID -3 marks the first link as assigned, so the search moves on to the other
    // one. Without a value list it returns null.
    addValue<TPr_GraphicLink_Short>(values, -3, pkGraphicLink);
    EXPECT_EQ(props.FindFirstUnAssignedCADConstruction(&values), other);
    EXPECT_EQ(props.FindFirstUnAssignedCADConstruction(nullptr), nullptr);
}

TEST_F(PropertyListQueriesTest, SortedDrawingLinksKeepListOrderForEqualPriorities) {
    TPropertyList_Short values;
    std::vector<TPr_GraphicLink_Short*> links;
    const uint8_t priorities[] = {3, 1, 3, 2};
    for (uint8_t priority : priorities) {
        // The ID is taken from the size before the push, so the links get -1 to -4 in creation
        // order.
        auto* link = addValue<TPr_GraphicLink_Short>(values, -int32_t(links.size()) - 1, pkGraphicLink);
        link->EditLink().Priority = priority;
        link->EditLink().GraphicTyp = priority == 3 ? 2 : 1;
        links.push_back(link);
    }
    // A value that is no drawing link must not appear in the sorted result or in the counts.
    addValue<TPr_Text_Short>(values, 9, pkText);
    // Filled beforehand to show that old content is discarded rather than appended to.
    std::vector<TPr_GraphicLink_Short*> sorted{links[0]};
    EXPECT_EQ(values.GetSortedCADConstructionList(nullptr), -1);
    EXPECT_EQ(values.GetSortedCADConstructionList(&sorted), 4);
    // Priorities 3, 1, 3, 2 sort upwards to 1, 2, 3, 3. The two links with priority 3 keep their
    // list order, so index 0 stays before index 2.
    EXPECT_EQ(sorted, (std::vector<TPr_GraphicLink_Short*>{links[1], links[3], links[0], links[2]}));
    // Zero counts links of either GraphicTyp; 2 counts just the two links given that type above.
    EXPECT_EQ(values.CADConstructionCount(0), 4);
    EXPECT_EQ(values.CADConstructionCount(2), 2);
    TPropertyList_Short none;
    EXPECT_EQ(none.GetSortedCADConstructionList(&sorted), 0);
    EXPECT_TRUE(sorted.empty());
}

TEST_F(PropertyListQueriesTest, LongVisibilityUnderConditions) {
    TPropertyList props;
    TPropertyObject* shown = props.NewItem(1, QStringLiteral("Wert"), pkLongInt);
    auto* condition = add<TPr_Condition>(props, -5, pkCondition);
    auto* outer = add<TPr_Condition>(props, -6, pkCondition);
    shown->SetSourceConditionPropID(-5);
    condition->SetValue_Condition(true);
    outer->SetValue_Condition(true);
    // The first argument is a position in the list, not an ID: 0 stands for the property with ID
    // 1.
    EXPECT_TRUE(props.IsPropertyToView_ByCondition(0, false));
    condition->SetValue_Condition(false);
    EXPECT_FALSE(props.IsPropertyToView_ByCondition(0, false));
    // Passing true shows the property although its condition is not fulfilled.
    EXPECT_TRUE(props.IsPropertyToView_ByCondition(0, true));
    condition->SetStatus_Deleted(true);
    EXPECT_TRUE(props.IsPropertyToView_ByCondition(0, false)) << "a deleted condition does not hide";
    condition->SetStatus_Deleted(false);
    condition->SetValue_Condition(true);
    // Extends the chain to 1, -5, -6. The inner condition is fulfilled, so only the outer one can
    // hide the property.
    condition->SetSourceConditionPropID(-6);
    outer->SetValue_Condition(false);
    EXPECT_FALSE(props.IsPropertyToView_ByCondition(0, false)) << "the chain is followed";
    outer->SetValue_Condition(true);
    // Now -5 and -6 point at each other. Following the chain must end, and with both values true
    // the property stays visible.
    outer->SetSourceConditionPropID(-5);
    EXPECT_TRUE(props.IsPropertyToView_ByCondition(0, false)) << "a cycle counts as fulfilled";
    outer->SetSourceConditionPropID(-6);
    EXPECT_TRUE(props.IsPropertyToView_ByCondition(0, false)) << "a condition on itself counts as fulfilled";
    shown->SetSourceConditionPropID(1);
    EXPECT_TRUE(props.IsPropertyToView_ByCondition(0, false));
    // No entry has this ID; a reference that leads nowhere does not hide the property.
    shown->SetSourceConditionPropID(-99);
    EXPECT_TRUE(props.IsPropertyToView_ByCondition(0, false));
}

TEST_F(PropertyListQueriesTest, ShortVisibilityUnderConditions) {
    TPropertyList definitions;
    // The definitions carry the chain 1, -5, -6, while the values list decides whether each
    // condition is fulfilled.
    definitions.NewItem(1, QStringLiteral("Wert"), pkLongInt)->SetSourceConditionPropID(-5);
    add<TPr_Condition>(definitions, -5, pkCondition)->SetSourceConditionPropID(-6);
    auto* outerDefinition = add<TPr_Condition>(definitions, -6, pkCondition);
    definitions.NewItem(2, QStringLiteral("frei"), pkLongInt);

    TPropertyList_Short values;
    EXPECT_FALSE(values.IsShortPropertyToView_ByCondition(1, &definitions))
        << "no stored condition value hides";
    // Visible without any stored value: a property with no condition, an ID with no definition,
    // and a call without definitions.
    EXPECT_TRUE(values.IsShortPropertyToView_ByCondition(2, &definitions));
    EXPECT_TRUE(values.IsShortPropertyToView_ByCondition(77, &definitions));
    EXPECT_TRUE(values.IsShortPropertyToView_ByCondition(1, nullptr));
    auto* inner = addValue<TPr_Condition_Short>(values, -5, pkCondition);
    auto* outer = addValue<TPr_Condition_Short>(values, -6, pkCondition);
    inner->SetValue_Condition(true);
    outer->SetValue_Condition(true);
    EXPECT_TRUE(values.IsShortPropertyToView_ByCondition(1, &definitions));
    outer->SetValue_Condition(false);
    EXPECT_FALSE(values.IsShortPropertyToView_ByCondition(1, &definitions));
    // The outer value is still false, but once deleted it no longer hides the property.
    outer->SetStatus_Deleted(true);
    EXPECT_TRUE(values.IsShortPropertyToView_ByCondition(1, &definitions));
    // Setting this bit on the inner condition hides the property although its value is true,
    // unlike the deleted state above.
    inner->SetPropStatusBit(2, true);
    EXPECT_FALSE(values.IsShortPropertyToView_ByCondition(1, &definitions));
    inner->SetPropStatusBit(2, false);
    // Closes the chain in three ways: the outer condition on itself, on the inner one, and on the
    // property. The outer value is still deleted, so its false content does not decide the result.
    for (int32_t back : {-6, -5, 1}) {
        outerDefinition->SetSourceConditionPropID(back);
        EXPECT_TRUE(values.IsShortPropertyToView_ByCondition(1, &definitions)) << "a chain back to " << back;
    }
}

TEST_F(PropertyListQueriesTest, ConditionSortMovesConditionsBeforeTheirProperties) {
    TPropertyList props;
    props.NewItem(1, QStringLiteral("a"), pkLongInt)->SetSourceConditionPropID(-5);
    props.NewItem(2, QStringLiteral("b"), pkLongInt);
    props.NewItem(-5, QStringLiteral("c"), pkCondition);
    props.ConditionSort();
    // Only the condition moves, ahead of the property that needs it; 1 and 2 keep their relative
    // order.
    EXPECT_EQ(ids(props), (std::vector<int32_t>{-5, 1, 2}));

    TPropertyList cycle;
    cycle.NewItem(-1, QStringLiteral("a"), pkCondition)->SetSourceConditionPropID(-2);
    cycle.NewItem(-2, QStringLiteral("b"), pkCondition)->SetSourceConditionPropID(-1);
    // No valid order exists here, so the test asks only that the call returns and both entries are
    // kept.
    cycle.ConditionSort();
    EXPECT_EQ(cycle.Count(), 2) << "conditions that depend on each other end the sort";
}

TEST_F(PropertyListQueriesTest, SortsAndValuesByName) {
    TPropertyList props;
    add<TPr_Text>(props, 1, pkText, QStringLiteral("beta"))->SetValue_Text(QStringLiteral("B"));
    add<TPr_LongInt>(props, 2, pkLongInt, QStringLiteral("Alpha"))->SetValue(12);
    add<TPr_Double>(props, 3, pkDouble, QStringLiteral("gamma"))->SetValue(2.5);
    props.Items(0)->SetPropSortOrder(3);
    props.Items(1)->SetPropSortOrder(1);
    props.Items(2)->SetPropSortOrder(2);
    props.SortOrderSort();
    // Sort orders 3, 1, 2 belong to IDs 1, 2, 3, so ascending order gives 2, 3, 1.
    EXPECT_EQ(ids(props), (std::vector<int32_t>{2, 3, 1}));
    // False sorts descending, which puts gamma first. The stored sort orders are untouched, so
    // their maximum is still 3.
    props.AlphaSort_ByPropertyNames(false);
    EXPECT_EQ(props.Items(0)->Name(), QStringLiteral("gamma"));
    EXPECT_EQ(props.MaxPropSortOrder(), 3);
    EXPECT_EQ(props.GetStringValueByPropertyName(QStringLiteral("BETA")), QStringLiteral("B"));
    // Names match regardless of case, but the getter must fit the kind: a whole number read as
    // text gives an empty string, and the double 2.5 read as an integer gives 0, not 2.
    EXPECT_EQ(props.GetStringValueByPropertyName(QStringLiteral("alpha")), QString());
    EXPECT_EQ(props.GetIntegerValueByPropertyName(QStringLiteral("alpha")), 12);
    EXPECT_EQ(props.GetIntegerValueByPropertyName(QStringLiteral("gamma")), 0);
    EXPECT_DOUBLE_EQ(props.GetDoubleValueByPropertyName(QStringLiteral("gamma")), 2.5);
}

TEST_F(PropertyListQueriesTest, CalcMaxAndMinValue) {
    TPropertyList_Short values;
    addValue<TPr_Double_Short>(values, 1, pkDouble)->SetValue(7.5);
    addValue<TPr_DateTime_Short>(values, 2, pkDateTime)->SetValue(50000.0);
    // Serves as input and output: it is replaced, and true returned, only when the value is
    // strictly greater, or strictly smaller for the minimum. At 7.5 against 7.5 both calls return
    // false.
    double running = 3.0;
    EXPECT_TRUE(values.CalcMaxValue(1, running));
    EXPECT_DOUBLE_EQ(running, 7.5);
    EXPECT_FALSE(values.CalcMaxValue(1, running));
    EXPECT_FALSE(values.CalcMaxValue(2, running)) << "date-time values are not taken";
    EXPECT_FALSE(values.CalcMinValue(1, running));
    running = 9.0;
    EXPECT_TRUE(values.CalcMinValue(1, running));
    EXPECT_DOUBLE_EQ(running, 7.5);
}

TEST_F(PropertyListQueriesTest, NegativeUnitsAndChoiceTables) {
    TPropertyList props;
    auto* number = add<TPr_Double>(props, 1, pkDouble);
    auto* table = add<TPr_Table>(props, 2, pkTable);
    auto* column = dynamic_cast<TPr_LongInt*>(table->HeaderRow().NewItem(5, QStringLiteral("A"), pkLongInt));
    EXPECT_FALSE(number->HasProperty_NegativeUnitID());
    number->SetUnitDefID(-4);
    // The table has no negative unit of its own and answers through this column.
    column->SetUnitDefID(-1);
    EXPECT_TRUE(number->HasProperty_NegativeUnitID());
    EXPECT_TRUE(table->HasProperty_NegativeUnitID());

    auto* choiceColumn =
        dynamic_cast<TPr_Choose*>(table->HeaderRow().NewItem(6, QStringLiteral("B"), pkChoose));
    choiceColumn->SetChooseObjectID(30);
    TPropertyObject* colProp = nullptr;
    EXPECT_EQ(props.SearchPropertyTableByChooseID(30, colProp), table);
    EXPECT_EQ(colProp, choiceColumn);
    // A miss also resets the output pointer, which still held the column from the search before.
    EXPECT_EQ(props.SearchPropertyTableByChooseID(31, colProp), nullptr);
    EXPECT_EQ(colProp, nullptr);
    // This search does not look into table columns, so the same ID finds nothing.
    EXPECT_EQ(props.SearchPropertyByChooseID(30), nullptr);
}

TEST_F(PropertyListQueriesTest, EnumItemsReportsListAndEachProperty) {
    TUniversalList list;
    TUniversalObject* object = list.NewItem(1, 0, 1, QStringLiteral("O"));
    // The list comes from an object inside a universal list, so the callback can be handed both
    // owners.
    TPropertyList* props = object->PreparePropertyList();
    props->NewItem(1, QStringLiteral("a"), pkText);
    props->NewItem(2, QStringLiteral("b"), pkText);
    std::vector<TUniDataDef> steps;
    QString text = QStringLiteral("x");
    props->EnumItems(
        [&](TUniDataDef def, TUniversalList* uol, TUniversalObject* uo, TPropertyList* pl,
            TPropertyList_Short* pls, TCustomPropertyObject*, QString& t) {
            steps.push_back(def);
            EXPECT_EQ(uol, &list);
            EXPECT_EQ(uo, object);
            EXPECT_EQ(pl, props);
            EXPECT_EQ(pls, nullptr);
            // The text is passed by reference through all calls, so one dot per call accumulates:
            // two for the list and two for each of the two properties make six.
            t += QLatin1Char('.');
        },
        text);
    EXPECT_EQ(steps, (std::vector<TUniDataDef>{udd_PropertyList_Start, udd_PropertyObject_Start,
                                               udd_PropertyObject_End, udd_PropertyObject_Start,
                                               udd_PropertyObject_End, udd_PropertyList_End}));
    EXPECT_EQ(text, QStringLiteral("x......"));
}

} // namespace
