/*
 * Checks the table of dimension styles: its defaults, lookup by name and handle, saved size,
 * deletion, copying, the search for uses, and how a style's suffix ends up in the text of a real
 * dimension. Several tests work on the document's own table and call Clear(true) first, which
 * leaves the one style "Standard" at index 0 and makes it current, so styles added afterwards
 * start at index 1. The table, the document's current style and the change flags depend on each
 * other, which is why deletions and replacements are followed by checks on all three.
 */
#include "TableTestSupport.h"

#include "cad/entities/DimensionAngular_.h"
#include "cad/entities/MText_.h"

namespace {

using DimStyleTest = DocumentTest;

// A header variable of any number type beside its expected value.
struct NumberCase {
    // The getters return whole numbers as well as doubles. Taking any type and casting here lets
    // one braced table hold both, where a plain double field would reject an int variable as
    // narrowing.
    template <class T>
    NumberCase(const char* aVariable, T aValue, double aExpected)
        : variable(aVariable), value(static_cast<double>(aValue)), expected(aExpected) {}
    const char* variable;
    double value;
    double expected;
};

TEST_F(DimStyleTest, ANewTableIsEmptyChangedAndWithoutCurrentStyle) {
    TCAD_DimStyleList table(&doc);
    EXPECT_EQ(table.Count(), 0);
    // A table counts as changed from the start, before anything has been added.
    EXPECT_TRUE(table.Changed());
    EXPECT_TRUE(table.Status_Changed());
    EXPECT_FALSE(table.Status_Deleted());
    EXPECT_EQ(table.UniObjectID(), -10);
    EXPECT_EQ(doc.CurrentDimStyle(), nullptr);
    // The table's own share: SavesizeCountsTheTexts finds the same 2 on top of its single style.
    EXPECT_EQ(table.Savesize(), 2);
}

TEST_F(DimStyleTest, TheStandardStyleCarriesTheDefaults) {
    TCAD_DimStyleList& table = *doc.DimStyles;
    table.Clear(true);
    ASSERT_EQ(table.Count(), 1);
    const TCAD_DimStyle& s = *table.Get(0);
    // Clearing in this way also makes the new style current, so the document is not left without
    // one.
    EXPECT_EQ(doc.CurrentDimStyle(), &s);
    EXPECT_EQ(s.DimStyle_Name(), QStringLiteral("Standard"));
    EXPECT_EQ(s.DimStyle_ID(), 0);
    EXPECT_EQ(s.DimStyle_Handle(), QStringLiteral("2"));
    const NumberCase numbers[] = {
        {"DIMTXT", s.DIMTXT(), 2.5},      {"DIMASZ", s.DIMASZ(), 2.5},   {"DIMGAP", s.DIMGAP(), 0.625},
        {"DIMTAD", s.DIMTAD(), 1},        {"DIMTDEC", s.DIMTDEC(), 2},   {"DIMZIN", s.DIMZIN(), 8},
        {"DIMALTF", s.DIMALTF(), 0.0394}, {"DIMALTD", s.DIMALTD(), 4},   {"DIMALTU", s.DIMALTU(), 8},
        {"DIMATFIT", s.DIMATFIT(), 3},    {"DIMCEN", s.DIMCEN(), 2.5},   {"DIMDEC", s.DIMDEC(), 2},
        {"DIMDLI", s.DIMDLI(), 3.75},     {"DIMEXE", s.DIMEXE(), 1.25},  {"DIMEXO", s.DIMEXO(), 0.625},
        {"DIMLFAC", s.DIMLFAC(), 1.0},    {"DIMLWD", s.DIMLWD(), -2},    {"DIMLWE", s.DIMLWE(), -2},
        {"DIMSCALE", s.DIMSCALE(), 1.0},  {"DIMTFAC", s.DIMTFAC(), 1.0}, {"DIMTOFL", s.DIMTOFL(), 1},
        {"DIMTOLJ", s.DIMTOLJ(), 1},      {"DIMTSZ", s.DIMTSZ(), 0},     {"DIMFIT", s.DIMFIT(), 0},
    };
    // Compared exactly, without a tolerance: a factor such as 0.0394 kept in a float would already
    // fail.
    for (const NumberCase& c : numbers)
        EXPECT_EQ(c.value, c.expected) << c.variable;
    // All four arrow names hold "00" and not an empty text, which also counts in the saved size.
    for (const QString& arrow : {s.DIMBLK(), s.DIMBLK1(), s.DIMBLK2(), s.DIMLDRBLK()})
        EXPECT_EQ(arrow, QStringLiteral("00"));
    EXPECT_EQ(s.DIMTXSTY(), QStringLiteral("STANDARD"));
    EXPECT_TRUE(s.DIMPOST().isEmpty());
    EXPECT_TRUE(s.DIMAPOST().isEmpty());
}

TEST_F(DimStyleTest, NamesAndHandlesCompareInAnyLetterCaseFirstMatchWins) {
    TCAD_DimStyleList& table = *doc.DimStyles;
    table.Clear(true);
    // A name already taken is refused: the index form answers -1, the pointer form null.
    // Create_Or_Find_DimStyle returns the existing index instead.
    EXPECT_EQ(table.NewDimStyle("standard"), -1);
    EXPECT_EQ(table.NewDimStyleEx("STANDARD"), nullptr);
    EXPECT_EQ(table.NewDimStyle("Arch"), 1);
    EXPECT_EQ(table.Create_Or_Find_DimStyle("ARCH"), 1);
    table.Get(1)->SetDimStyle_Handle("1a");
    EXPECT_EQ(table.GetDimStyle_ByHandle("1A"), table.Get(1));
    EXPECT_EQ(table.GetDimStyleNameByHandle("1A"), QStringLiteral("Arch"));
    // Letter case is ignored in the search only; the handle comes back as it was stored, "1a".
    EXPECT_EQ(table.GetDimStyleHandleByName("arch"), QStringLiteral("1a"));
    EXPECT_EQ(table.GetDimStyle_ByID(1), table.Get(1));
    // Indexes beyond either end give null, so a caller can test the result instead of the range.
    EXPECT_EQ(table.Get(2), nullptr);
    EXPECT_EQ(table.Get(-1), nullptr);
    // Only the ASCII letters are folded.
    EXPECT_EQ(table.NewDimStyle(QStringLiteral("Öl")), 2);
    EXPECT_EQ(table.IndexOfName(QStringLiteral("öl")), -1);
    // A style made outside the table is held to the same rule: "arch" collides with "Arch", and
    // Add refuses it.
    TCAD_DimStyle copy("arch", nullptr);
    EXPECT_EQ(table.Add(copy), -1);
}

TEST_F(DimStyleTest, SavesizeCountsTheTexts) {
    TCAD_DimStyleList& table = *doc.DimStyles;
    table.Clear(true);
    table.Get(0)->SetDimStyle_Handle("1F");
    // A fixed 232 plus the length of each text: "Standard" 8, handle "1F" 2, four arrows "00" at 2
    // each, text style "STANDARD" 8. The empty DIMPOST and DIMAPOST add nothing. That makes 258,
    // and the table adds 2 to reach 260.
    EXPECT_EQ(table.Get(0)->GetSavesize(), 232 + 8 + 2 + 4 * 2 + 8);
    EXPECT_EQ(table.Savesize(), 260);
}

TEST_F(DimStyleTest, DeletionGuardsAndMovesLaterStylesDown) {
    TCAD_DimStyleList& table = *doc.DimStyles;
    table.Clear(true);
    for (const char* name : {"A", "B", "C"})
        table.NewDimStyle(name);
    table.SetChanged(false);
    // Index 0 is the standard style and may not go. With four styles, 4 is one past the end. A
    // refused deletion must not mark the table as changed.
    EXPECT_FALSE(table.Delete(0));
    EXPECT_FALSE(table.Delete(4));
    EXPECT_FALSE(table.Delete(-1));
    EXPECT_FALSE(table.Changed());
    doc.SetCurrentDimStyle(table.Get(3));
    // The current style is refused as well, although its index is valid.
    EXPECT_FALSE(table.Delete(3));
    EXPECT_TRUE(table.Delete(1));
    EXPECT_TRUE(table.Changed());
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Get(1)->DimStyle_Name(), QStringLiteral("B"));
    // Later styles move down by one index but keep their ids: B now stands at index 1 with id 2,
    // so index and id must not be taken for each other.
    EXPECT_EQ(table.Get(1)->DimStyle_ID(), 2);
    EXPECT_EQ(table.Get(2)->DimStyle_ID(), 3);
    // Neither the refusals nor the deletion may put a question to the user.
    EXPECT_TRUE(dialogs->asked().empty());

    // Returns the index the style had, here 1, or -1 if there is none of that name.
    EXPECT_EQ(table.Remove("b"), 1);
    EXPECT_EQ(table.Remove("missing"), -1);
    EXPECT_EQ(table.Count(), 2);

    // Index 1 now holds C, the current style. Put frees the style it replaces instead of handing
    // it back, so the document's pointer to it has to be cleared as well.
    std::unique_ptr<TCAD_DimStyle> back = table.Put(1, std::make_unique<TCAD_DimStyle>("X", &table));
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(doc.CurrentDimStyle(), nullptr) << "the freed current style is forgotten";
}

TEST_F(DimStyleTest, FreeIDsAndChangeMarking) {
    TCAD_DimStyleList& table = *doc.DimStyles;
    table.NewDimStyle("one");
    table.NewDimStyle("zero");
    // The ids stand in reverse order on purpose. A single pass that starts at 0 and steps up on
    // each match would pass over 1, then match 0 and end at 1, which is taken; the right answer is
    // 2.
    table.Get(0)->SetDimStyle_ID(1);
    table.Get(1)->SetDimStyle_ID(0);
    EXPECT_EQ(table.GetLocalFree_DimStyleID(), 2);

    table.SetChanged(false);
    table.SetStatus_Changed(false);
    // Writing the value a style already has is no change; only a different one marks the table.
    table.Get(0)->SetDIMTXT(table.Get(0)->DIMTXT());
    EXPECT_FALSE(table.Changed());
    table.Get(0)->SetDIMTXT(3.5);
    EXPECT_TRUE(table.Changed());
    EXPECT_TRUE(table.Status_Changed());
    table.SetChanged(false);
    EXPECT_TRUE(table.Status_Changed()) << "clearing Changed leaves the status bit";
    table.Rename(table.Get(0), "renamed");
    EXPECT_EQ(table.Get(0)->DimStyle_Name(), QStringLiteral("renamed"));
    EXPECT_TRUE(table.Changed());
}

TEST_F(DimStyleTest, AssignCopiesStylesIntoNewEntries) {
    TCAD_DimStyleList& table = *doc.DimStyles;
    table.Clear(true);
    TCAD_DimStyleList source(&doc);
    source.NewDimStyleEx("Arch")->SetDIMASZ(4);
    source.NewDimStyleEx("Plan");
    // The status is set on the source to show that Assign copies it along with the styles.
    source.SetStatus_Deleted(true);
    table.Assign(source);
    ASSERT_EQ(table.Count(), 2);
    // Assign drops the old styles, the current one among them, and does not choose a new one.
    EXPECT_EQ(doc.CurrentDimStyle(), nullptr);
    EXPECT_EQ(table.Get(0)->DIMASZ(), 4);
    EXPECT_EQ(table.Get(0)->DimStyle_Handle(), source.Get(0)->DimStyle_Handle());
    // The copies belong to the receiving table, while their handles remain those of the source.
    EXPECT_EQ(table.Get(0)->ParentDimstylelist(), &table);
    EXPECT_TRUE(table.Status_Deleted());
}

// Standard counts as used without any reference. Otherwise a style is in use when an entity in a
// block names its handle or when the walk through the document tree finds it.
TEST_F(DimStyleTest, UsageOfStandardBlocksAndTree) {
    TCAD_DimStyleList& table = *doc.DimStyles;
    table.Clear(true);
    TCAD_DimStyle* inBlock = table.NewDimStyleEx("InBlock");
    TCAD_DimStyle* inTree = table.NewDimStyleEx("InTree");
    TCAD_DimStyle* unused = table.NewDimStyleEx("Unused");
    AddBlockEntity(0, {}, inBlock->DimStyle_Handle());
    const QString treeHandle = inTree->DimStyle_Handle();
    // Takes the place of the tree walk and knows a single handle, so the other styles get no help
    // from it.
    doc.TreeWalks.IsDimStyleUsed = [treeHandle](const QString& handle) { return handle == treeHandle; };
    EXPECT_TRUE(table.Get(0)->IsDimStyleUsed());
    EXPECT_TRUE(inBlock->IsDimStyleUsed());
    EXPECT_TRUE(inTree->IsDimStyleUsed());
    EXPECT_FALSE(unused->IsDimStyleUsed());
}

TEST_F(DimStyleTest, TheDocumentHandsOutStylesByHandleAndTheHeadersStandardStyle) {
    TCAD_DimStyleList& table = *doc.DimStyles;
    table.Clear(true);
    TCAD_DimStyle* arch = table.NewDimStyleEx("Arch");
    arch->SetDimStyle_Handle("1a");
    arch->SetDIMPOST("mm");
    const TCAD_DimStyleView* found = doc.DimStyleByHandle("1A");
    // The very object of the table, not a copy, so later changes to the style show through it.
    EXPECT_EQ(found, arch);
    EXPECT_EQ(found->DIMPOST(), QStringLiteral("mm"));
    EXPECT_EQ(doc.DimStyleByHandle("FF"), nullptr);
    // The standard style comes from the header and is a different object from the table's entry
    // "Standard".
    EXPECT_EQ(doc.StandardDimStyle(), &doc.Globals->Dimstyle());
}

TEST_F(DimStyleTest, ADimensionOfTheDocumentReadsTheHeadersStandardStyle) {
    doc.Globals->Dimstyle().SetDIMPOST("<> deg");
    TCAD_EntityList list(&doc, eltStandard);
    auto owned = std::make_unique<TDimensionAngular_>(1, 1.0, true, ZAxis3D, 256, 0, 0, &list, 27, QString());
    // The reference is taken before the pointer is moved into the list and stays good, since
    // moving a unique_ptr does not move the object.
    TDimensionAngular_& dimension = *owned;
    list.AddEntity(std::move(owned));
    // One point on the X axis and one on the Y axis give the right angle that the text must
    // report.
    dimension.SetP3({10, 0, 0});
    dimension.SetLineDefPoint({0, 10, 0});
    dimension.SetAcrDefPoint({5, 5, 0});
    // Builds the block with the parts of the dimension and enters it in the document's block list,
    // where it is found by its handle.
    dimension.RebuildBlock();
    ASSERT_NE(dimension.Block(), nullptr);
    EXPECT_EQ(doc.Blockliste->GetBlockByName(dimension.BlockHandle()), dimension.Block());
    const TCAD_EntityList& parts = *dimension.Block()->EntityList();
    ASSERT_GT(parts.Count(), 0);
    const auto* text = dynamic_cast<const TMText_*>(parts.GetItem(0));
    ASSERT_NE(text, nullptr);
    // The measured " 90 " replaces "<>" in DIMPOST, the rest of the pattern follows, and the
    // degree sign comes last, after the suffix.
    EXPECT_EQ(text->TextStr(), QStringLiteral(" 90  deg\u00B0"));
}

} // namespace
