/*
 * Checks the calls that swap ids and link names inside stored properties, the conversion between
 * pictures and streams, and the search for property names. A test builds properties in a list,
 * clears their status marks, runs one call and then reads back the values, the marks and the
 * returned bool, which tells whether anything was replaced. Long properties are definitions, short
 * ones are values; tables hold further properties in a header row or in value rows, and the calls
 * have to reach those too. Calls on a property list cover that list, while calls on the object
 * list go down through child objects as well. Steps within a test build on each other, since a
 * later call searches for what an earlier one left behind.
 */
#include "StoreTestSupport.h"

#include "objectstore/DataPropertyKinds.h"
#include "objectstore/ListPropertyKinds.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <vector>

namespace {

class PropertyFindReplaceTest : public StoreTest {
protected:
    // The initialisers depend on the declaration order of the members: list must exist before it
    // can create object, and object before it can give out props.
    PropertyFindReplaceTest()
        : object(list.NewItem(1, 0, 3, QStringLiteral("Objekt"))), props(object->PreparePropertyList()) {}

    // The cast is unchecked, so Kind has to be the class that belongs to kind. Clearing the status
    // here means that a mark seen later comes from the test's own steps and not from creation.
    template <class Kind> Kind* add(int32_t id, TPropertyKind kind, const QString& name = QString()) {
        auto* property = static_cast<Kind*>(props->NewItem(id, name, kind));
        property->ResetStatus();
        return property;
    }
    // Setters leave marks of their own; without this call after the setup, a check for
    // Status_Changed could pass or fail for the wrong reason.
    static void clean(TCustomPropertyObject& property) { property.ResetStatus(); }

    TUniversalList list;
    TUniversalObject* object;
    TPropertyList* props;
};

// The third argument asks for the Changed mark, the fourth limits the call to properties with
// unsaved, negative ids.
TEST_F(PropertyFindReplaceTest, UnitIdsRespectTheIdFilterAndTheChangedMark) {
    auto* unsaved = add<TPr_Double>(-5, pkDouble);
    auto* saved = add<TPr_LongInt>(12, pkLongInt);
    auto* dateTime = add<TPr_DateTime>(-6, pkDateTime);
    auto* table = add<TPr_Table>(-7, pkTable);
    auto* column = static_cast<TPr_CustomNum*>(table->HeaderRow().NewItem(-8, QString(), pkMoney));
    // The pointers have different classes, so the list needs its element type spelled out; a plain
    // braced list could not deduce one.
    for (TPr_CustomNum* p : std::initializer_list<TPr_CustomNum*>{unsaved, saved, dateTime, column}) {
        p->SetUnitDefID(-1);
        clean(*p);
    }

    // Ids -5 and -8 pass the filter, the second one as a column inside the table; id 12 does not.
    // The date property has a negative id and the searched unit, yet is passed over.
    EXPECT_TRUE(props->FindAndReplace_UnitDefID(-1, 40, false, true));
    EXPECT_EQ(unsaved->UnitDefID(), 40);
    EXPECT_FALSE(unsaved->Status_Changed());
    EXPECT_EQ(column->UnitDefID(), 40);
    EXPECT_EQ(saved->UnitDefID(), -1);
    EXPECT_EQ(dateTime->UnitDefID(), -1);

    EXPECT_TRUE(props->FindAndReplace_UnitDefID(-1, 41, true, false));
    EXPECT_EQ(saved->UnitDefID(), 41);
    EXPECT_TRUE(saved->Status_Changed());
    EXPECT_EQ(dateTime->UnitDefID(), -1);
    // The date property is the last one holding -1, and it is still skipped, so nothing is
    // replaced.
    EXPECT_FALSE(props->FindAndReplace_UnitDefID(-1, 42, true, false));
    // Two properties hold 40 by now, but replacing an id with itself does not count as a
    // replacement.
    EXPECT_FALSE(props->FindAndReplace_UnitDefID(40, 40, true, false));
}

// A link matches on its type and on both document ids together. The arguments are type, old id,
// new id, old second id, new second id, the Changed mark and the New filter.
TEST_F(PropertyFindReplaceTest, DocumentIdsAndLinkNames) {
    auto* matched = add<TPr_Link>(1, pkLink);
    auto* other = add<TPr_Link>(2, pkLink);
    auto* table = add<TPr_Table>(3, pkTable);
    auto* column = static_cast<TPr_Link*>(table->HeaderRow().NewItem(4, QString(), pkLink));
    for (TPr_Link* link : {matched, other, column}) {
        link->SetValue_Link(QStringLiteral("Zeichnung"));
        link->SetLinkTyp(2);
        link->SetDocumentID(-3);
        clean(*link);
        link->SetStatus_New(true);
    }
    // The second id differs from the 0 that the first two calls look for, which keeps this link
    // out of both.
    other->SetDocumentID2(1);
    other->SetStatus_Changed(false);
    // Leaves the column without the New mark, so the filter in the first call has something to
    // reject.
    column->SetStatus_New(false);

    // Only properties marked New with the filter; a type-2 link with new id 0 loses its text.
    EXPECT_TRUE(props->FindAndReplace_DocumentID(2, -3, 0, 0, 0, false, true));
    EXPECT_EQ(matched->Target().DocumentID, 0);
    EXPECT_EQ(matched->Value_Link(), QString());
    EXPECT_FALSE(matched->Status_Changed());
    EXPECT_EQ(other->Target().DocumentID, -3);
    EXPECT_EQ(column->Target().DocumentID, -3);
    // Without the filter the column is found as well. Its new id is not 0, so the text stays, and
    // both ids change in one step.
    EXPECT_TRUE(props->FindAndReplace_DocumentID(2, -3, 17, 0, 5, true, false));
    EXPECT_EQ(column->Target().DocumentID, 17);
    EXPECT_EQ(column->Target().DocumentID2, 5);
    EXPECT_EQ(column->Value_Link(), QStringLiteral("Zeichnung"));
    EXPECT_TRUE(column->Status_Changed());

    // The link passed over so far is found once its second id, 1, is given.
    EXPECT_TRUE(props->FindAndReplace_LinkName(2, -3, 1, QStringLiteral("Plan"), false, false));
    EXPECT_EQ(other->Value_Link(), QStringLiteral("Plan"));
    EXPECT_FALSE(other->Status_Changed());
    // Type and both ids fit the column, so only the filter can reject it. Here the New filter is
    // the first of the two flags, whereas FindAndReplace_DocumentID takes it last.
    EXPECT_FALSE(
        props->FindAndReplace_LinkName(2, 17, 5, QStringLiteral("Plan"), true, false)); // column not New
}

// Both links share type and ids, one directly in the list and one in a table row, so one call has
// to reach both levels.
TEST_F(PropertyFindReplaceTest, ShortLinksInTableRowsAreReplacedThroughTheirSetters) {
    TPropertyList_Short values(object);
    auto* link = static_cast<TPr_Link_Short*>(values.NewItem(nullptr, pkLink));
    auto* table = static_cast<TPr_Table_Short*>(values.NewItem(nullptr, pkTable));
    auto* cell = static_cast<TPr_Link_Short*>(table->NewRow(true, 0)->NewItem(nullptr, pkLink));
    for (TPr_Link_Short* l : {link, cell}) {
        l->SetValue_Link(QStringLiteral("alt"));
        l->SetLinkTyp(3);
        l->SetDocumentID(-9);
        clean(*l);
    }
    // No Changed mark is asked for, yet the cell ends up Changed, because the new text goes
    // through the setter.
    EXPECT_TRUE(values.FindAndReplace_LinkName(3, -9, 0, QStringLiteral("neu"), false, false));
    EXPECT_EQ(cell->Value_Link(), QStringLiteral("neu"));
    EXPECT_TRUE(cell->Status_Changed());
    // Cleared again so that the mark checked after the next call cannot be left over from this
    // one.
    clean(*cell);
    clean(*link);

    // New id 0 empties the text for type 3 too, in the list as in the row.
    EXPECT_TRUE(values.FindAndReplace_LinkDocumentID(3, -9, 0, 0, 0, false, false));
    EXPECT_EQ(cell->Target().DocumentID, 0);
    EXPECT_EQ(cell->Value_Link(), QString());
    EXPECT_TRUE(cell->Status_Changed()); // the cleared text went through the setter
    EXPECT_EQ(link->Value_Link(), QString());
    // Both links now hold id 0, so a search for -9 finds nothing.
    EXPECT_FALSE(values.FindAndReplace_LinkDocumentID(3, -9, 4, 0, 0, false, false));
}

// Row ids are replaced inside the default list of a choice, provided that the choice points to the
// given choice object.
TEST_F(PropertyFindReplaceTest, LongChoiceIdsAndDefaultRows) {
    auto* unsaved = add<TPr_Choose>(-1, pkChoose);
    auto* saved = add<TPr_Choose>(2, pkChoose);
    auto* table = add<TPr_Table>(3, pkTable);
    auto* column = static_cast<TPr_Choose*>(table->HeaderRow().NewItem(-4, QString(), pkChoose));
    for (TPr_Choose* choice : {unsaved, saved, column}) {
        choice->SetChooseObjectID(-20);
        // The same row id stands in the list twice, which shows that the replacement does not stop
        // at the first hit: -1, 6, -1 becomes 8, 6, 8.
        for (int32_t row : {-1, 6, -1})
            choice->DefaultValueIDList().NewItem(row);
        clean(*choice);
    }
    // Ids -1 and -4 pass the filter for unsaved properties, so the column in the header row
    // changes too; the choice with id 2 keeps its rows.
    EXPECT_TRUE(props->FindAndReplace_ChooseRowIDValues(-20, 0, -1, 8, false, true));
    EXPECT_EQ(numbersOf(unsaved->DefaultValueIDList()), (std::vector<int32_t>{8, 6, 8}));
    EXPECT_FALSE(unsaved->Status_Changed());
    EXPECT_EQ(numbersOf(column->DefaultValueIDList()), (std::vector<int32_t>{8, 6, 8}));
    EXPECT_EQ(numbersOf(saved->DefaultValueIDList()), (std::vector<int32_t>{-1, 6, -1}));
    EXPECT_FALSE(props->FindAndReplace_ChooseRowIDValues(-21, 0, 6, 9, false, false));

    // This call takes no id filter, so the saved choice is renumbered and marked as well.
    EXPECT_TRUE(props->FindAndReplace_ChooseID(-20, 20, true));
    EXPECT_EQ(column->ChooseObjectID(), 20);
    EXPECT_TRUE(saved->Status_Changed());
}

// A short choice holds just row ids. Which choice object they belong to stands in its definition,
// so the call must first bind the value to that definition through the type list.
TEST_F(PropertyFindReplaceTest, ShortChoiceValuesAreBoundThroughTheTypeListFirst) {
    TUniversalList types;
    TPropertyList* definitions = types.NewItem(100, 0, 3, QStringLiteral("Typ"))->PreparePropertyList();
    static_cast<TPr_Choose*>(definitions->NewItem(5, QStringLiteral("Wahl"), pkChoose))
        ->SetChooseObjectID(-20);
    definitions->NewItem(6, QStringLiteral("Zahl"), pkLongInt);
    auto* tableDefinition =
        static_cast<TPr_Table*>(definitions->NewItem(7, QStringLiteral("Tabelle"), pkTable));
    static_cast<TPr_Choose*>(tableDefinition->HeaderRow().NewItem(-2, QString(), pkChoose))
        ->SetChooseObjectID(-20);

    TPropertyList_Short* values = object->PreparePropertyListShort();
    auto* choice = static_cast<TPr_Choose_Short*>(values->NewItem(nullptr, pkChoose));
    // The value is made without a definition, so it needs the id by which the binding finds one.
    // The same holds for the table with id 7 and for the cell with id -2, which matches a header
    // column of that table.
    choice->SetIDQuietly(5);
    choice->ValueIDList().NewItem(-1);
    auto* table = static_cast<TPr_Table_Short*>(values->NewItem(nullptr, pkTable));
    table->SetIDQuietly(7);
    auto* cell = static_cast<TPr_Choose_Short*>(table->NewRow(true, 0)->NewItem(nullptr, pkChoose));
    cell->SetIDQuietly(-2);
    cell->ValueIDList().NewItem(-1);
    clean(*choice);
    clean(*cell);

    // Without a type list nothing can be bound and unbound values are passed over.
    EXPECT_FALSE(values->FindAndReplace_ChooseRowIDValues(-20, 0, -1, 4, false, nullptr, false));
    EXPECT_TRUE(values->FindAndReplace_ChooseRowIDValues(-20, 0, -1, 4, false, &types, false));
    // The binding stays after the call. The cell is bound to the column of the table definition,
    // not to a property at the top level.
    EXPECT_EQ(choice->SourceProperty(), definitions->SearchProperty(5));
    EXPECT_EQ(numbersOf(choice->ValueIDList()), (std::vector<int32_t>{4}));
    EXPECT_FALSE(choice->Status_Changed());
    EXPECT_EQ(numbersOf(cell->ValueIDList()), (std::vector<int32_t>{4}));
    EXPECT_EQ(cell->SourceProperty(), tableDefinition->GetCol(0));
    // Binding has to work without showing the user a message.
    EXPECT_TRUE(shownTexts().isEmpty());

    // The id filter leaves server-saved values (id above 0) alone; a choice object of another id is not
    // touched.
    EXPECT_TRUE(values->FindAndReplace_ChooseRowIDValues(-20, 0, 4, 9, true, &types, true));
    EXPECT_EQ(numbersOf(choice->ValueIDList()), (std::vector<int32_t>{4}));
    EXPECT_EQ(numbersOf(cell->ValueIDList()), (std::vector<int32_t>{9}));
    EXPECT_TRUE(cell->Status_Changed());
    EXPECT_FALSE(values->FindAndReplace_ChooseRowIDValues(-21, 0, 4, 9, true, &types, false));

    // Over the whole tree, with the long definitions of the type list as well.
    EXPECT_TRUE(list.FindAndReplace_ChooseRowIDValues(-20, 0, 4, 11, false, &types, false));
    // Of the two values, this was the one still holding row 4; the cell had already gone to 9.
    EXPECT_EQ(numbersOf(choice->ValueIDList()), (std::vector<int32_t>{11}));
}

// Both links start out equal. The second then gets another type and loses its New mark, so type
// and filter can be tested apart from each other.
TEST_F(PropertyFindReplaceTest, GraphicLinksByTypeDrawingAndPage) {
    auto* first = add<TPr_GraphicLink>(-1, pkGraphicLink);
    auto* second = add<TPr_GraphicLink>(-2, pkGraphicLink);
    for (TPr_GraphicLink* link : {first, second}) {
        UniGraphicLinkValue& value = link->EditLink();
        value.GraphicTyp = 4;
        value.ZeichnungsID = -30;
        value.ConstructionIDList.NewItem(-7);
        clean(*link);
        link->SetStatus_New(true);
    }
    second->EditLink().GraphicTyp = 5;
    // Clears the New mark along with Changed, which the filter check below relies on.
    second->ResetStatus();

    EXPECT_TRUE(props->FindAndReplace_GraphicLink_ID(4, -30, 30, false, true));
    EXPECT_EQ(first->Link().ZeichnungsID, 30);
    EXPECT_FALSE(first->Status_Changed());
    EXPECT_EQ(second->Link().ZeichnungsID, -30);
    EXPECT_FALSE(props->FindAndReplace_GraphicLink_ID(5, -30, 31, false, true)); // second is not New

    // The construction id list marks its link Changed whatever the caller asks.
    EXPECT_TRUE(props->FindAndReplace_ConstructionIDs(-30, -7, 70, false, false));
    EXPECT_EQ(numbersOf(second->Link().ConstructionIDList), (std::vector<int32_t>{70}));
    EXPECT_TRUE(second->Status_Changed());
    EXPECT_EQ(numbersOf(first->Link().ConstructionIDList), (std::vector<int32_t>{-7}));

    TPropertyList_Short values(object);
    auto* value = static_cast<TPr_GraphicLink_Short*>(values.NewItem(nullptr, pkGraphicLink));
    value->EditLink().LinkPropertyPageID = -4;
    value->EditLink().GraphicTyp = 4;
    value->EditLink().ZeichnungsID = -30;
    // Leaves the value without the New mark, so the filtered call below must refuse it and the
    // unfiltered one must accept it.
    clean(*value);
    // The page id can be replaced without a mark, unlike the construction ids above.
    EXPECT_TRUE(values.FindAndReplace_GraphicLinkPropertyPageID(-4, 40, false));
    EXPECT_EQ(value->Link().LinkPropertyPageID, 40);
    EXPECT_FALSE(value->Status_Changed());
    EXPECT_FALSE(values.FindAndReplace_GraphicLink_ID(4, -30, 30, false, true));
    EXPECT_TRUE(values.FindAndReplace_GraphicLink_ID(4, -30, 30, true, false));
    EXPECT_EQ(value->Link().ZeichnungsID, 30);
    EXPECT_TRUE(value->Status_Changed());
}

// Source ids are a pair, and both halves must match before either is replaced.
TEST_F(PropertyFindReplaceTest, SourceConditionAndPropertyIds) {
    auto* text = add<TPr_Text>(1, pkText);
    auto* number = add<TPr_LongInt>(2, pkLongInt);
    text->SetPropSourceIDex(udd_PropertyList_Start, -50);
    text->SetSourceConditionPropID(-3);
    clean(*text);
    number->SetPropSourceIDex(udd_PropertyList_Start, -50);
    // The first half equals that of the text property; the second one, 1 instead of 0, is what
    // keeps this property unchanged.
    number->SetPropSourceID2ex(udd_PropertyList_Start, 1);
    clean(*number);

    // Looks for the pair -50 and 0 and writes 50 and 2.
    EXPECT_TRUE(props->FindAndReplace_PropSourceID(-50, 0, 50, 2, false, udd_PropertyList_Start));
    EXPECT_EQ(text->PropSourceIDex(udd_PropertyList_Start), 50);
    EXPECT_EQ(text->PropSourceID2ex(udd_PropertyList_Start), 2);
    EXPECT_FALSE(text->Status_Changed());
    EXPECT_EQ(number->PropSourceIDex(udd_PropertyList_Start), -50);

    EXPECT_TRUE(props->FindAndReplace_SourceConditionID(-3, 3, false));
    EXPECT_EQ(text->SourceConditionPropID(), 3);
    EXPECT_FALSE(text->Status_Changed());

    TPropertyList_Short values(object);
    TPropertyObject_Short* value = values.NewItem(nullptr, pkDouble);
    value->SetIDQuietly(-2);
    clean(*value);
    EXPECT_TRUE(values.FindAndReplacePropertyID(-2, 2, false));
    EXPECT_EQ(value->ID(), 2);
    EXPECT_TRUE(value->Status_Changed()); // the id setter marks in any case
}

TEST_F(PropertyFindReplaceTest, PicturesBecomeStreamsAndBack) {
    // Texts before and after the picture show that the conversion swaps the property in place and
    // keeps the order of the list.
    add<TPr_Text>(1, pkText);
    auto* image = add<TPr_Image>(2, pkImage, QStringLiteral("Bild"));
    image->SetValue_Image(UniPicture{QByteArray("BMxx"), 1});
    // The fields get values that differ from one another, so one that is lost or copied into the
    // wrong place shows up below.
    image->SetExternFormatID(6);
    image->SetPropSortOrder(4);
    image->SetPropStatus(0x21);
    image->SetLastUpdate(45000.5);
    image->SetUpdateNr(3);
    image->SetPropServerInfo(siWarning);
    image->SetSourceConditionPropID(-9);
    image->ResetStatus();
    image->SetStatus_New(true);
    add<TPr_Text>(3, pkText);

    // The list holds another object at index 1 afterwards, so the test fetches it anew and no
    // longer uses image.
    ASSERT_TRUE(props->ConvertPropertyKind_ImagesToStreams());
    ASSERT_EQ(props->Count(), 3);
    auto* stream = dynamic_cast<TPr_Stream*>(props->Items(1));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->ID(), 2);
    EXPECT_EQ(stream->Name(), QStringLiteral("Bild"));
    ASSERT_NE(stream->Value_Stream(), nullptr);
    // The stream holds one picture field: the length 4 as a little-endian int32, the four bytes of
    // BMxx, then the type byte 1.
    EXPECT_EQ(stream->Value_Stream()->bytes(), hexBytes("04 00 00 00 42 4D 78 78 01"));
    EXPECT_EQ(stream->ExternFormatID(), 6);
    EXPECT_EQ(stream->PropSortOrder(), 4);
    EXPECT_EQ(stream->PropStatus(), 0x21);
    EXPECT_EQ(stream->LastUpdate(), 45000.5);
    EXPECT_EQ(stream->UpdateNr(), 3);
    EXPECT_EQ(stream->PropServerInfo(), siWarning);
    EXPECT_EQ(stream->StatusDef(), uint8_t(8)); // New only, as the picture was
    // The source condition is not carried over: the picture had -9, the stream has 0.
    EXPECT_EQ(stream->SourceConditionPropID(), 0);
    // No picture is left, so a second run reports that nothing changed.
    EXPECT_FALSE(props->ConvertPropertyKind_ImagesToStreams());

    // Bytes that are not one picture field stay a stream; the picture's stream turns back into the picture.
    auto* foreign = add<TPr_Stream>(4, pkStream);
    // Read as a length field, the first four bytes give -1, which no picture can have.
    foreign->PrepareStream()->write("\xFF\xFF\xFF\xFF!", 5);
    // True although one stream stays as it was; one converted stream is enough.
    ASSERT_TRUE(list.ConvertPropertyKind_StreamsToImages());
    auto* back = dynamic_cast<TPr_Image*>(props->Items(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Value_Image().bytes, QByteArray("BMxx"));
    EXPECT_EQ(back->Value_Image().type, 1);
    EXPECT_EQ(props->Items(3), foreign);
    EXPECT_EQ(foreign->Value_Stream()->size(), 5);
}

// A picture property without a picture is converted as well, and the call on the topmost list
// reaches it one object level down.
TEST_F(PropertyFindReplaceTest, ConversionWalksTheWholeTreeFromTheTop) {
    TUniversalObject* child = object->PrepareChildList()->NewItem(2, 0, 3, QStringLiteral("Kind"));
    child->PreparePropertyList()->NewItem(1, QString(), pkImage);
    EXPECT_TRUE(child->ParentList()->ConvertPropertyKind_ImagesToStreams());
    EXPECT_EQ(child->Props()->Items(0)->PropertyKind(), pkStream);
    EXPECT_TRUE(list.ConvertPropertyKind_StreamsToImages()); // the no-picture field reads back as no picture
    EXPECT_TRUE(static_cast<TPr_Image*>(child->Props()->Items(0))->Value_Image().isEmpty());
}

// The pattern is itself an object: its name holds the search text and its status bits hold
// options. A hit adds an object to results that carries copies of the matching properties, and
// count goes up with it.
TEST_F(PropertyFindReplaceTest, PropertyNameSearchReportsPropertiesAndTableColumns) {
    object->SetStatus_Archiv(true);
    props->NewItem(1, QStringLiteral("Länge"), pkDouble);
    props->NewItem(2, QStringLiteral("Breite"), pkDouble);
    auto* table = static_cast<TPr_Table*>(props->NewItem(3, QStringLiteral("Maße"), pkTable));
    table->HeaderRow().NewItem(4, QStringLiteral("Höhe"), pkDouble);
    table->HeaderRow().NewItem(5, QStringLiteral("Gesamtlänge"), pkDouble);
    object->PrepareChildList()
        ->NewItem(2, 0, 3, QStringLiteral("Kind"))
        ->PreparePropertyList()
        ->NewItem(1, QStringLiteral("LÄNGE"), pkLongInt);

    TUniversalList search;
    TUniversalObject* pattern = search.NewItem(0, 0, 0, QStringLiteral("LÄN*"));
    pattern->SetObjectStatusBit(3, true);
    TUniversalList results;
    int count = 0;
    // LÄN* matches Länge and LÄNGE because case does not count yet. Gesamtlänge does not fit, as
    // the pattern is anchored at the start.
    EXPECT_TRUE(list.SearchPropNameEx(*pattern, results, count, 9, false));
    ASSERT_EQ(count, 2);
    ASSERT_EQ(results.Count(), 2);
    EXPECT_EQ(results[0]->Name(), QStringLiteral("Objekt"));
    // The number passed to the search becomes the SelectedIndex of the result, while the archive
    // mark of the source object is not taken over.
    EXPECT_EQ(results[0]->SelectedIndex(), 9);
    EXPECT_FALSE(results[0]->Status_Archiv());
    ASSERT_EQ(results[0]->Props()->Count(), 1);
    EXPECT_EQ(results[0]->Props()->Items(0)->Name(), QStringLiteral("Länge"));
    EXPECT_EQ(results[1]->Name(), QStringLiteral("Kind"));

    // In table columns: the table is copied with the matching column alone; case-sensitive with bit 1.
    pattern->SetName(QStringLiteral("*länge"));
    EXPECT_TRUE(props->SearchPropNameEx(*pattern, results, count, 4, nullptr, true));
    // The count goes on from the earlier search, so the new hit is the third one, at index 2.
    ASSERT_EQ(count, 3);
    const TPropertyList* reported = results[2]->Props();
    ASSERT_EQ(reported->Count(), 1);
    auto* tableCopy = dynamic_cast<const TPr_Table*>(reported->Items(0));
    ASSERT_NE(tableCopy, nullptr);
    EXPECT_EQ(tableCopy->Name(), QStringLiteral("Maße"));
    ASSERT_EQ(tableCopy->ColCount(), 1);
    EXPECT_EQ(tableCopy->GetCol(0)->Name(), QStringLiteral("Gesamtlänge"));
    pattern->SetObjectStatusBit(1, true);
    pattern->SetName(QStringLiteral("*LÄNGE"));
    // With case in force the capital letters no longer fit Gesamtlänge. A failed search leaves
    // count and results as they were.
    EXPECT_FALSE(props->SearchPropNameEx(*pattern, results, count, 4, nullptr, true));
    EXPECT_EQ(count, 3);
}

// The choice sits in the top object, the others in its child, among long as well as short
// properties. Calls on the object list must find them in both places.
TEST_F(PropertyFindReplaceTest, TreeRenumberingReachesEveryLevel) {
    TUniversalObject* child = object->PrepareChildList()->NewItem(2, 0, 3, QStringLiteral("Kind"));
    auto* number = static_cast<TPr_Double*>(child->PreparePropertyList()->NewItem(-1, QString(), pkDouble));
    number->SetUnitDefID(-4);
    auto* choice = static_cast<TPr_Choose*>(props->NewItem(-2, QString(), pkChoose));
    choice->SetChooseObjectID(-8);
    auto* graphic = static_cast<TPr_GraphicLink_Short*>(
        child->PreparePropertyListShort()->NewItem(nullptr, pkGraphicLink));
    graphic->EditLink().ZeichnungsID = -6;
    auto* link = static_cast<TPr_Link_Short*>(child->ShortProps()->NewItem(nullptr, pkLink));
    link->SetDocumentID(-5);

    EXPECT_TRUE(list.FindAndReplace_UnitDefID(-4, 4, false, false));
    EXPECT_EQ(number->UnitDefID(), 4);
    EXPECT_TRUE(list.FindAndReplace_ChooseID(-8, 8, false));
    EXPECT_EQ(choice->ChooseObjectID(), 8);
    // The graphic type of the value was never set, and type 0 matches it. In the same way the link
    // below is found under type 1 without a call to SetLinkTyp.
    EXPECT_TRUE(list.FindAndReplace_GraphicLink_ID(0, -6, 6, false, false));
    EXPECT_EQ(graphic->Link().ZeichnungsID, 6);
    EXPECT_TRUE(list.FindAndReplace_DocumentID(1, -5, 5, 0, 0, false, false));
    EXPECT_EQ(link->Target().DocumentID, 5);
    // The first call left no link with id -5.
    EXPECT_FALSE(list.FindAndReplace_DocumentID(1, -5, 5, 0, 0, false, false));
}

} // namespace
