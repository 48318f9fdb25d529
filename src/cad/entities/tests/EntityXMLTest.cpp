/*
 * Checks the XML readers and writers for single fields, vertex and face lists, entities, entity
 * lists and block tables. A test either writes below the fixture's root element and reads the node
 * back, or feeds a small literal document through Parse and reads its children by index. The round
 * trips of whole lists also turn the output document into bytes and load them into a second
 * document, so the text form is covered as well as the tree. The fixture tests share a fake
 * document and run under a default locale with a decimal comma. The last test needs no fixture and
 * pins down which documents the XML loader refuses.
 */
#include "FakeDocument.h"

#include "cad/entities/CADBlock.h"
#include "cad/entities/EntityXML.h"
#include "cad/entities/XmlTree.h"
#include "cad/geometry/VertexList.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The literal documents below spell this kind out as "24", so changing it here means changing them
// too.
constexpr std::uint8_t kShapeKind = 24;

// A failed load is reported but does not stop the test, and the result is then null. The returned
// node belongs to the given document, which must outlive it.
XmlNode* Parse(XmlDocument& document, const char* text) {
    QString error;
    EXPECT_TRUE(document.LoadFromData(QByteArray(text), &error)) << error.toStdString();
    return document.DocumentElement();
}

// The test locale uses a decimal comma, so that a reader that follows the locale fails.
class EntityXMLTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. NewItem and the list readers depend on the
    // kind being registered.
    static void SetUpTestSuite() { RegisterTestEntityKinds({kShapeKind}); }
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The default locale is process-wide, so without this step later tests in the same program
    // would inherit the German one.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    FakeDocument doc;
    XmlDocument out;
    // Initialised from out, so it has to stay declared after it.
    XmlNode* root = out.CreateDocumentElement("root");
};

TEST_F(EntityXMLTest, FieldElementsReadBackWhatTheyWrite) {
    // Compared for exact equality after reading back, so the writer must emit enough digits to
    // rebuild each double, down to the smallest denormal. 0.1 has no exact binary form and fails
    // as soon as digits are dropped.
    const double values[] = {0.1, -2.5e-300, 1e300, 3.0, std::numeric_limits<double>::denorm_min()};
    for (double v : values) {
        XmlNode* node = XMLWriteFloat(root, "f", v);
        EXPECT_FALSE(node->Attribute("value").contains(',')) << v;
        EXPECT_EQ(XMLReadFloat(node, -1), v);
    }
    // From here on the default passed to each reader differs from the value written, so a reader
    // that merely falls back is noticed.
    EXPECT_EQ(XMLReadInt(XMLWriteInt(root, "i", -42), 0), -42);
    EXPECT_EQ(XMLReadStr(XMLWriteStr(root, "s", "<&\">"), "x"), QStringLiteral("<&\">"));
    EXPECT_TRUE(XMLReadBool(XMLWriteBool(root, "b", true), false));
    EXPECT_FALSE(XMLReadBool(XMLWriteBool(root, "b", false), true));

    // Zero coordinates are not written, and the reader takes a missing one as 0. For (0, 2.5, 0)
    // only y joins the name.
    XmlNode* point = XMLWritePoint3D(root, "p", {0, 2.5, 0});
    ASSERT_EQ(point->Attributes().size(), 2u); // name and y
    EXPECT_EQ(point->Attribute("y"), QStringLiteral("2.5"));
    EXPECT_EQ(XMLReadPoint3D(point), (TPoint3D{0, 2.5, 0}));
    // An empty name leaves the attribute out instead of writing it empty.
    EXPECT_FALSE(XMLWriteInt(root, "", 1)->HasAttribute("name"));
}

TEST_F(EntityXMLTest, ReadersFallBackToTheDefault) {
    XmlDocument in;
    // The children are addressed by position: 0 to 4 are the floats, 5 to 7 the ints, 8 the bool,
    // 9 the string and 10 the point. Inserting an element shifts every index after it.
    XmlNode* node = Parse(in, R"(<r>
        <float value="1,5"/><float value="1,500"/><float value="abc"/><float/><float value="nan"/>
        <int value="7"/><int value="1.5"/><int value="99999999999999999999"/>
        <bool value="yes"/><str/><point3d x="1,5" y="2"/>
      </r>)");
    ASSERT_NE(node, nullptr);
    // Taking the comma as a decimal sign would give 1.5 for the first two, and taking it as a
    // group separator would give 1500 for the second. Both must be refused, just like a missing
    // value and "nan".
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(XMLReadFloat(node->Child(i), -1), -1) << i;
    // The element's tag must match the reader, even where the text "7" would parse as a float.
    EXPECT_EQ(XMLReadFloat(node->Child(5), -1), -1) << "an int element read as float";
    EXPECT_EQ(XMLReadInt(node->Child(5), 0), 7);
    EXPECT_EQ(XMLReadInt(node->Child(6), -3), -3);
    // Twenty digits exceed even a 64-bit integer, so overflow yields the default and not a wrapped
    // or clamped number.
    EXPECT_EQ(XMLReadInt(node->Child(7), -3), -3);
    EXPECT_EQ(XMLReadInt(node->Child(0), -3), -3) << "a float element read as int";
    // An unlisted word counts as false. It does not bring back the default, which is true here.
    EXPECT_FALSE(XMLReadBool(node->Child(8), true));
    EXPECT_EQ(XMLReadStr(node->Child(9), "d"), QStringLiteral("d"));
    // A bad coordinate costs only itself: x becomes 0 while y keeps its 2. An element of another
    // type gives the zero point.
    EXPECT_EQ(XMLReadPoint3D(node->Child(10)), (TPoint3D{0, 2, 0}));
    EXPECT_EQ(XMLReadPoint3D(node->Child(5)), (TPoint3D{0, 0, 0}));
    // 70000 is above the 16-bit maximum of 32767, so the read reports failure and leaves the
    // variable at its earlier value.
    std::int16_t narrow = 5;
    EXPECT_FALSE(XMLReadIntField(XMLWriteInt(root, "n", 70000), narrow));
    EXPECT_EQ(narrow, 5);
}

TEST_F(EntityXMLTest, OnlyTheListedWordsAreTrue) {
    struct Case {
        const char* text;
        bool expected;
    };
    // The comparison is case-sensitive: "Yes" is true but "yes" is not, and neither "true" nor
    // "TRUE" counts.
    const Case cases[] = {{"True", true}, {"Wahr", true},  {"Ja", true},    {"Yes", true}, {"1", true},
                          {"yes", false}, {"true", false}, {"TRUE", false}, {"0", false},  {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(XMLStrToBool(c.text), c.expected) << c.text;
    EXPECT_EQ(XMLBoolToStr(true), QStringLiteral("1"));
    EXPECT_EQ(XMLBoolToStr(false), QStringLiteral("0"));
}

TEST_F(EntityXMLTest, EntityKindAndNameAttributes) {
    XmlDocument in;
    XmlNode* node =
        Parse(in, R"(<r><entity kind="258"/><entity kind="x"/><entity/><int kind="3" name=""/></r>)");
    std::uint8_t kind = 0;
    // The kind is cut to its low byte: 258 = 256 + 2 gives 2.
    EXPECT_TRUE(XMLGetEntityKind(node->Child(0), kind));
    EXPECT_EQ(kind, 2);
    EXPECT_FALSE(XMLGetEntityKind(node->Child(1), kind));
    EXPECT_FALSE(XMLGetEntityKind(node->Child(2), kind));
    // Here the kind attribute is a valid number, but the element is an int and not an entity.
    EXPECT_FALSE(XMLGetEntityKind(node->Child(3), kind));
    QString name = "x";
    // The result tells whether the attribute exists, so an empty name still gives true. When it is
    // missing the result is false and the string is cleared, so the old "x" does not survive.
    EXPECT_TRUE(XMLGetNameAttr(node->Child(3), name));
    EXPECT_TRUE(name.isEmpty());
    name = "x";
    EXPECT_FALSE(XMLGetNameAttr(node->Child(0), name));
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(EntityXMLTest, VertexListsAndFaces) {
    TVertexList list;
    list.SetID(4);
    list.SetParentID(9);
    list.AddPoint({1, 2, 0}, 0.5);
    // A vertex with nothing but zeros must still come back as an entry, which the count of 2
    // checks.
    list.AddPoint({0, 0, 0}, 0);
    list.Item(0).handle = "2A";
    list.Item(0).Flag70 = 16;
    XmlNode* node = XMLWriteVertexList(list, root, "FVertexList");
    TVertexList back;
    ASSERT_TRUE(XMLReadVertexList(back, node));
    EXPECT_EQ(back.ID(), 4);
    EXPECT_EQ(back.ParentID(), 9);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Item(0).P, (TPoint3D{1, 2, 0}));
    EXPECT_EQ(back.Item(0).Bulge, 0.5);
    EXPECT_EQ(back.Item(0).handle, QStringLiteral("2A"));
    EXPECT_EQ(back.Item(0).Flag70, 16);

    XmlDocument in;
    XmlNode* faces =
        Parse(in, "<facelist><polyface><nf1>3</nf1><nf3> 5 </nf3></polyface><polyface/></facelist>");
    // The element nfN fills nf[N - 1], so nf3 lands in nf[2]. Blanks around the number are
    // accepted, and indices without an element stay 0, as all those of the empty second face do.
    const TFaceList read = XMLReadFaceList(faces);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].nf[0], 3);
    EXPECT_EQ(read[0].nf[1], 0);
    EXPECT_EQ(read[0].nf[2], 5);
    EXPECT_EQ(read[1].nf[3], 0);
    XmlDocument bad;
    // Unlike the field readers above, a corner index that is not a number throws and does not fall
    // back to a default.
    EXPECT_THROW(XMLReadPolyface(Parse(bad, "<polyface><nf2>two</nf2></polyface>")), EXMLConvertError);
}

TEST_F(EntityXMLTest, EntityColourIndexLoadsWithoutTheColourExchange) {
    TCAD_EntityList list(&doc, eltStandard);
    TCAD_Entity* source = list.NewItem(kShapeKind);
    source->SetColIndex(3);
    source->SetThickness(1.25);
    source->SetPrivateBrush("missing");
    ASSERT_TRUE(source->SaveToXML(root, ""));
    // Saving leaves the entity pointing at the node it was written to.
    EXPECT_EQ(source->EntityXMLNode(), root->Child(0));

    // Loaded directly and not through its list's reader: the colour index arrives, but no colour
    // entry is bound. The null check before loading makes sure that the one after it says
    // something about the load.
    TestEntity target(&list, kShapeKind);
    ASSERT_EQ(target.EntityGLColor(), nullptr);
    ASSERT_TRUE(target.LoadFromXML(root->Child(0)));
    EXPECT_EQ(target.ColIndex(), 3);
    EXPECT_EQ(target.EntityGLColor(), nullptr);
    EXPECT_EQ(target.Thickness(), 1.25);
    EXPECT_EQ(target.PrivateBrush(), QStringLiteral("missing"));
    EXPECT_EQ(target.Entityhandle(), source->Entityhandle());
    // An element of another type is refused, and so is a null node; neither throws.
    EXPECT_FALSE(target.LoadFromXML(root));
    EXPECT_FALSE(target.LoadFromXML(nullptr));
}

// Loading through the list, unlike loading a single entity, also binds the colour entry that
// belongs to the index.
TEST_F(EntityXMLTest, EntityListRoundTripBindsTheColourEntry) {
    TCAD_EntityList list(&doc, eltBlock);
    list.SetBlockColInx(7);
    list.NewItem(kShapeKind)->SetColIndex(3);
    list.NewItem(kShapeKind)->SetLayerID(5);
    ASSERT_TRUE(list.SaveToXML(root, "FEntityList"));

    XmlDocument in;
    ASSERT_TRUE(in.LoadFromData(out.SaveToData()));
    // Starts as a standard list, so the block type found afterwards can only come from the XML.
    TCAD_EntityList back(&doc, eltStandard);
    ASSERT_TRUE(back.LoadFromXML(in.DocumentElement()->Child(0)));
    EXPECT_EQ(back.BlockColInx(), 7);
    EXPECT_EQ(back.ListType(), eltBlock);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetItem(0)->ColIndex(), 3);
    // Asks the colour table for its entry of index 3 and expects the very same object, not an
    // equal copy. The use begun here is ended again below to keep the table's count balanced.
    TKVBCADColor* entry = doc.Colors->BeginUse(3);
    EXPECT_EQ(back.GetItem(0)->EntityGLColor(), entry);
    doc.Colors->EndUse(entry);
    EXPECT_EQ(back.GetItem(1)->LayerID(), 5);
    EXPECT_EQ(back.GetItem(1)->Entityhandle(), list.GetItem(1)->Entityhandle());
}

TEST_F(EntityXMLTest, EntityListReaderRejectsOtherNodesAndSkipsUnknownKinds) {
    TCAD_EntityList list(&doc, eltStandard);
    list.NewItem(kShapeKind);
    XmlDocument in;
    XmlNode* node = Parse(in, R"(<r><EntityList/><entitylist><int name="FDrawStyle" value="9"/>
        <entity kind="26"/><entity kind="24"/><entity name="named" kind="24"/></entitylist></r>)");
    // Tag names are case-sensitive, so "EntityList" is refused. The list is emptied all the same:
    // the item added above is gone.
    EXPECT_FALSE(list.LoadFromXML(node->Child(0)));
    EXPECT_EQ(list.Count(), 0);
    list.SetDrawStyle(sdSelected);
    // Of the three entities one survives: kind 26 is not registered and the one with a name
    // attribute is passed over. Neither makes the load fail. The draw style 9 is not taken either,
    // so the list keeps the style set just before.
    EXPECT_TRUE(list.LoadFromXML(node->Child(1)));
    EXPECT_EQ(list.DrawStyle(), sdSelected);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->EntityKind(), kShapeKind);
}

TEST_F(EntityXMLTest, BlockTableReadsItsBlocksAndFields) {
    TCAD_BlockList table(&doc);
    // This block must disappear on loading, since the count expected below covers only blocks from
    // the XML.
    table.NewItem();
    XmlDocument in;
    XmlNode* node =
        Parse(in, R"(<blocklist><int name="FSortOrder" value="7"/><int name="FUpdateNr" value="70000"/>
        <block><str name="FBlockName" value="A"/></block>
        <block name="ignored"><str name="FBlockName" value="X"/></block>
        <block><str name="FBlockName" value="B"/><str name="FHandle" value="1F"/>
          <point3d name="FBasePoint" x="1"/></block></blocklist>)");
    ASSERT_TRUE(table.LoadFromXML(node));
    // The block with a name attribute is skipped, which leaves A and B.
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.SortOrder(), 7);
    // 70000 is not taken into the field, which stays at 0, while the table still loads.
    EXPECT_EQ(table.UpdateNr(), 0);
    EXPECT_EQ(table.GetItem(0)->BlockName(), QStringLiteral("A"));
    EXPECT_EQ(table.GetItem(1)->Handle(), QStringLiteral("1F"));
    // Loading the base point must also bring the translation up to date: B's base point (1, 0, 0)
    // has to map to the origin.
    EXPECT_EQ(TransformPoint({1, 0, 0}, table.GetItem(1)->TranslationMatrix()), (TPoint3D{0, 0, 0}));

    // Child 2 is a block and not a block list. As with entity lists, a refused node still empties
    // the table.
    EXPECT_FALSE(table.LoadFromXML(node->Child(2)));
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(EntityXMLTest, BlockRoundTripKeepsNameAndEntitiesOnly) {
    TCAD_BlockList table(&doc);
    TCAD_Block* b = table.NewItem();
    // All these fields get values that differ from their defaults, so the checks after reading can
    // tell a field that was not carried over from one that was.
    b->SetBlockName("Bolt");
    b->SetHandle("2C");
    b->SetBlockFlag(3);
    b->SetDescription("d");
    b->SetLayerName("L");
    b->SetXRefPath("/x");
    b->SetBasePoint({1, 2, 3});
    b->EntityList()->NewItem(kShapeKind)->SetColIndex(4);
    b->EntityList()->NewItem(kShapeKind);
    ASSERT_TRUE(table.SaveToXML(root, "blocks"));

    XmlDocument in;
    ASSERT_TRUE(in.LoadFromData(out.SaveToData()));
    const XmlNode* blockNode = in.DocumentElement()->Child(0)->FirstChildNamed("block");
    TCAD_BlockList other(&doc);
    // A block can be read on its own, without its surrounding table, and is added to the table
    // that reads it.
    TCAD_Block* read = other.NewItemFromXML(blockNode);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->BlockName(), QStringLiteral("Bolt"));
    ASSERT_EQ(read->EntityList()->Count(), 2);
    EXPECT_EQ(read->EntityList()->GetItem(0)->ColIndex(), 4);
    EXPECT_TRUE(read->Handle().isEmpty());
    EXPECT_EQ(read->BlockFlag(), 0);
    EXPECT_TRUE(read->Description().isEmpty());
    EXPECT_TRUE(read->LayerName().isEmpty());
    EXPECT_TRUE(read->XRefPath().isEmpty());
    EXPECT_EQ(read->BasePoint(), (TPoint3D{0, 0, 0}));

    // A node that is not a block gives null and adds nothing, so the count stays at the one block
    // read before.
    EXPECT_EQ(other.NewItemFromXML(in.DocumentElement()), nullptr);
    EXPECT_EQ(other.Count(), 1);
}

TEST_F(EntityXMLTest, BlockFilesAreWrittenAtomicallyAndReadBack) {
    QTemporaryDir folder;
    const QString file = folder.filePath("block.xml");
    TCAD_BlockList table(&doc);
    QString error;
    // The folder is still empty at this point; the same path is read successfully once the file
    // has been saved.
    EXPECT_EQ(table.NewItemFromXMLFile(file, &error), nullptr);
    EXPECT_TRUE(error.contains("does not exist")) << error.toStdString();

    // A file whose document element is the block.
    XmlDocument single;
    XmlNode* element = single.CreateDocumentElement("block");
    XMLWriteStr(element, "FBlockName", "Saved");
    single.SaveToFile(file);
    // Hidden files are listed too, so a temporary file left behind by saving would show up even
    // with a leading dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"block.xml"});

    TCAD_Block* read = table.NewItemFromXMLFile(file, &error);
    ASSERT_NE(read, nullptr) << error.toStdString();
    EXPECT_EQ(read->BlockName(), QStringLiteral("Saved"));
}

TEST(XmlTreeTest, RefusesUnsafeAndBrokenDocumentsWithAMessage) {
    // One level more than the loader allows. The counterpart at exactly MaxDepth loads at the end
    // of the test, so the limit itself is still permitted.
    const QByteArray deep = QByteArray("<a>").repeated(XmlDocument::MaxDepth + 1) +
                            QByteArray("</a>").repeated(XmlDocument::MaxDepth + 1);
    struct Case {
        const char* what;
        QByteArray data;
        const char* message;
    };
    // Each message is only a fragment to look for. Any document type declaration is refused under
    // its own message, whereas an entity used without a declaration counts as broken XML.
    const Case cases[] = {
        {"doctype", "<!DOCTYPE blocklist><blocklist/>", "document type"},
        {"entity declaration", "<!DOCTYPE b [<!ENTITY a \"x\">]><b>&a;</b>", "document type"},
        {"undeclared entity", "<b>&a;</b>", "broken"},
        {"nesting", deep, "nested deeper"},
        {"truncated", "<blocklist><block><str name=\"FBlockName\"", "broken"},
        {"empty", "", "broken"},
        {"two roots", "<a/><b/>", "broken"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        QString error;
        EXPECT_FALSE(document.LoadFromData(c.data, &error)) << c.what;
        // After a failed load no partial tree may remain, even where some elements were read
        // before the error.
        EXPECT_EQ(document.DocumentElement(), nullptr) << c.what;
        EXPECT_TRUE(error.contains(c.message)) << c.what << ": " << error.toStdString();
    }
    const QByteArray justDeepEnough = QByteArray("<a>").repeated(XmlDocument::MaxDepth) +
                                      QByteArray("</a>").repeated(XmlDocument::MaxDepth);
    XmlDocument document;
    EXPECT_TRUE(document.LoadFromData(justDeepEnough));
}

} // namespace
