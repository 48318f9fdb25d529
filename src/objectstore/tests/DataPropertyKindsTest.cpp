/*
 * Checks the property kinds that carry pictures, streams, links and error texts, mainly by writing
 * a value to a memory stream, rewinding and reading it back. Several cases compare exact bytes or
 * feed in older format versions, so they pin the stored layout as well as the behaviour. Before a
 * reread the position is moved past the leading bytes that the load method does not expect: two
 * for a single property, one for a whole list.
 */
#include "StoreTestSupport.h"

#include "objectstore/DataPropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

namespace {

class DataPropertyKindsTest : public StoreTest {};

TEST_F(DataPropertyKindsTest, PictureFields) {
    TUniStream none;
    WriteUniPicture(none, UniPicture());
    // An empty picture is the length -1 alone, with no type byte after it.
    EXPECT_EQ(none.bytes(), hexBytes("FF FF FF FF"));
    none.seek(0);
    EXPECT_TRUE(ReadUniPicture(none).isEmpty());

    TUniStream bitmap;
    WriteUniPicture(bitmap, UniPicture{QByteArray("BMxx"), 1});
    // Little-endian length 4, the four data bytes, then the type byte 1.
    EXPECT_EQ(bitmap.bytes(), hexBytes("04 00 00 00 42 4D 78 78 01"));
    bitmap.seek(0);
    const UniPicture back = ReadUniPicture(bitmap);
    EXPECT_EQ(back.bytes, QByteArray("BMxx"));
    EXPECT_EQ(back.type, 1);

    // Length 2, two data bytes, then type 10, which yields an empty picture. Those seven bytes
    // must still be read, or the next field would start in the wrong place; the eighth byte, 0x77,
    // proves it.
    TUniStream other(hexBytes("02 00 00 00 41 42 0A 77"));
    EXPECT_TRUE(ReadUniPicture(other).isEmpty());
    EXPECT_EQ(other.readByte(), 0x77); // the bytes were consumed
}

TEST_F(DataPropertyKindsTest, EmptyStreamLongVersusShort) {
    TPr_Stream longForm(1, QString(), nullptr);
    longForm.PrepareStream();
    TUniStream written;
    longForm.SaveTo_Stream(written, 17);
    EXPECT_TRUE(written.bytes().endsWith(hexBytes("08 00 00 00 00")));

    const QByteArray field = hexBytes("00 00 00 00");
    TUniStream shortBytes;
    TPr_Stream_Short shortForm(nullptr, nullptr);
    shortForm.PrepareStream();
    shortForm.SaveTo_Stream(shortBytes, 17);
    EXPECT_TRUE(shortBytes.bytes().endsWith(field));
    shortBytes.seek(2);
    TPr_Stream_Short reread(nullptr, nullptr);
    reread.LoadFrom_Stream(shortBytes, 17);
    // The short form does not keep the difference between an empty stream and none: a prepared
    // stream of size 0 comes back as null.
    EXPECT_EQ(reread.Value_Stream(), nullptr);

    written.seek(2);
    TPr_Stream longBack(1, QString(), nullptr);
    longBack.LoadFrom_Stream(written, 17);
    // The long form does keep it, so here an empty stream object exists after loading.
    ASSERT_NE(longBack.Value_Stream(), nullptr);
    EXPECT_EQ(longBack.Value_Stream()->size(), 0);
}

TEST_F(DataPropertyKindsTest, ExtendedStreamAssignTakesTheStreamOver) {
    TUniversalList list;
    TUniversalObject* owner = list.NewItem(1, 0, 0, QString());
    TPr_Stream* source =
        static_cast<TPr_Stream*>(owner->PreparePropertyList()->NewItem(4, QString(), pkStream));
    // The explicit length 3 keeps the terminating zero out of the stream.
    source->PrepareStream()->write("abc", 3);
    TPr_Stream copy(4, QString(), nullptr);
    copy.Assign(*source);
    ASSERT_NE(copy.Value_Stream(), nullptr);
    EXPECT_NE(copy.Value_Stream(), source->Value_Stream());
    EXPECT_EQ(copy.Value_Stream()->bytes(), QByteArray("abc"));

    // The mode is set on the list that holds the source's owner. The receiving property belongs to
    // no list, so Assign can learn of the mode only from the source's side.
    list.SetExtendedStreamAssignMode(true);
    // Fetched beforehand, because the source gives up its pointer during Assign.
    TUniStream* held = source->Value_Stream();
    TPr_Stream taker(4, QString(), nullptr);
    taker.Assign(*source);
    EXPECT_EQ(taker.Value_Stream(), held);
    EXPECT_EQ(source->Value_Stream(), nullptr);
}

TEST_F(DataPropertyKindsTest, OldGraphicLinksAndLinks) {
    // Version 8: construction ID first, no property page ID.
    TUniStream v8;
    v8.writeInt32(12); // construction ID
    v8.writeInt32(3);  // ZeichnungsID
    v8.writeByte(1);   // Priority
    v8.writeByte(2);   // GraphicTyp
    v8.seek(0);
    UniGraphicLinkValue link;
    link.load(v8, 8);
    EXPECT_EQ(link.ZeichnungsID, 3);
    // The old layout has no such field, so the page ID stays 0 and all ten bytes are used up by
    // the four values above.
    EXPECT_EQ(link.LinkPropertyPageID, 0);
    ASSERT_EQ(link.ConstructionIDList.Count(), 1);
    EXPECT_EQ(link.ConstructionIDList.Get(0), 12);
    EXPECT_EQ(v8.remaining(), 0);

    UniLinkTarget target;
    TUniStream v5;
    // Version 5 needs no bytes here: an empty stream loads and the link type is 1.
    target.load(v5, 5);
    EXPECT_EQ(target.LinkTyp, 1);
    TUniStream v6(hexBytes("03 07 00 00 00"));
    target.load(v6, 6);
    EXPECT_EQ(target.LinkTyp, 3);
    EXPECT_EQ(target.DocumentID, 7);
    // Version 6 ends after the type byte and the first document ID, so the second ID becomes 0
    // without being read.
    EXPECT_EQ(target.DocumentID2, 0);

    TPr_GraphicLink_Short roundTrip(nullptr, nullptr);
    roundTrip.EditLink().ConstructionIDList.NewItem(44);
    TUniStream bytes;
    roundTrip.SaveTo_Stream(bytes, 17);
    bytes.seek(2);
    TPr_GraphicLink_Short back(nullptr, nullptr);
    back.LoadFrom_Stream(bytes, 17);
    EXPECT_EQ(back.ConstructionID(), 44);
}

TEST_F(DataPropertyKindsTest, LinkComparisonAndAssignment) {
    TPr_Link_Short a(nullptr, nullptr), b(nullptr, nullptr);
    a.SetValue_Link(QStringLiteral("Alpha"));
    b.SetValue_Link(QStringLiteral("Beta"));
    a.SetLinkTyp(2);
    b.SetLinkTyp(2);
    // The texts differ but the link types match, and that counts as equal. Once the types are 1
    // and 2 the result is -1.
    EXPECT_EQ(a.CompareValue(&b), 0);
    a.SetLinkTyp(1);
    EXPECT_EQ(a.CompareValue(&b), -1);
    TPr_Text_Short text(nullptr, nullptr);
    EXPECT_FALSE(a.AssignValue(&text));
    b.SetDocumentID(9);
    // Both flags are cleared so that a changed mark could come only from AssignValue, which takes
    // over document 9 without setting one.
    b.ResetStatus();
    a.ResetStatus();
    EXPECT_TRUE(a.AssignValue(&b));
    EXPECT_EQ(a.Target().DocumentID, 9);
    EXPECT_FALSE(a.Status_Changed());
}

TEST_F(DataPropertyKindsTest, ErrorPropertyHasFixedIdentity) {
    TPropertyList list;
    TPropertyObject* error = list.NewItem(5, QStringLiteral("ignored"), pkError);
    ASSERT_NE(error, nullptr);
    // The ID 5 and the name passed to NewItem are dropped for this kind.
    EXPECT_EQ(error->ID(), 999);
    EXPECT_EQ(error->Name(), QStringLiteral("Fehler"));
    static_cast<TPr_Error*>(error)->FehlermeldungEinfach = QStringLiteral("kaputt");
    EXPECT_EQ(error->GetValueAsString(), QStringLiteral("kaputt"));
    EXPECT_FALSE(error->IsPropertyToView());
    TUniStream stream;
    list.SaveTo_Stream(stream, 16);
    stream.seek(1);
    TPropertyList back;
    ASSERT_TRUE(back.LoadFrom_Stream(stream, 16));
    EXPECT_EQ(back.Items(0)->GetValueAsString(), QStringLiteral("kaputt"));
}

} // namespace
