/*
 * Checks the document's header: the values Initialize sets, the handle seed, the line type scales
 * and the dimension style that the header owns. Each case works on the Globals object of a fixture
 * document and changes it through its fields or setters. The scale setters reach beyond the
 * header, because a change throws away the line patterns already generated for entities.
 */
#include "TableTestSupport.h"

namespace {

using HeaderTest = DocumentTest;

TEST_F(HeaderTest, InitializeSetsTheHeaderValues) {
    const TCAD_Globals& g = *doc.Globals;
    EXPECT_EQ(g.Handling, 1);
    EXPECT_EQ(g.OSMode, 0);
    EXPECT_EQ(g.Fillmode, 1);
    EXPECT_EQ(g.LTScale(), 1.0);
    EXPECT_EQ(g.TextSize, 3.5);
    EXPECT_EQ(g.PSLTScale(), 1);
    EXPECT_TRUE(g.AcadVer.isEmpty());
    EXPECT_EQ(g.Handseed, QStringLiteral("2"));
    const TCAD_DimStyle& style = g.Dimstyle();
    EXPECT_EQ(style.DimStyle_Name(), QStringLiteral("Standard"));
    EXPECT_EQ(style.DimStyle_Handle(), QStringLiteral("01"));
    // The header's style stands on its own: it has no parent list and carries -1 as its ID.
    EXPECT_EQ(style.DimStyle_ID(), -1);
    EXPECT_EQ(style.ParentDimstylelist(), nullptr);
    EXPECT_EQ(style.DIMTDEC(), 4);
    EXPECT_EQ(style.DIMTXSTY(), QStringLiteral("STANDARD"));
    EXPECT_EQ(style.DIMTXT(), 2.5);
}

TEST_F(HeaderTest, HandleSeedAdvancesInUpperCaseHexadecimal) {
    TCAD_Globals& g = *doc.Globals;
    EXPECT_EQ(g.IncHandseed(), QStringLiteral("2"));
    EXPECT_EQ(g.Handseed, QStringLiteral("3"));
    // IncHandseed returns the seed as it was and then advances it. Sixteen steps from 3 give 19,
    // which is 13 in hexadecimal.
    for (int i = 0; i < 16; ++i)
        g.IncHandseed();
    EXPECT_EQ(g.Handseed, QStringLiteral("13"));

    struct Case {
        const char* seed;
        const char* next;
    };
    // Lower case is accepted and leading zeros are dropped, so "09" becomes "A". A text that is
    // not purely hexadecimal digits, or that has 17 digits and so exceeds 64 bits, is returned and
    // kept unchanged.
    const Case cases[] = {{"FF", "100"},  {"ff", "100"},  {"09", "A"},
                          {"0", "1"},     {"XYZ", "XYZ"}, {"", ""},
                          {"0x1", "0x1"}, {"1 ", "1 "},   {"12345678901234567", "12345678901234567"}};
    for (const Case& c : cases) {
        g.Handseed = c.seed;
        EXPECT_EQ(g.IncHandseed(), QLatin1String(c.seed)) << c.seed;
        EXPECT_EQ(g.Handseed, QLatin1String(c.next)) << c.seed;
        EXPECT_EQ(g.IncHandseed(), QLatin1String(c.next)) << c.seed;
    }
}

TEST_F(HeaderTest, LineTypeScalesDiscardThePatternsOfBlockEntities) {
    TCAD_Globals& g = *doc.Globals;
    UsageEntity* entity = AddBlockEntity(0);
    bool treeCleared = false;
    // The tree walk is replaced by a flag, so this case sees only that it was asked for; the block
    // entity's pattern is checked directly.
    doc.TreeWalks.ClearAllLtypeELists = [&] { treeCleared = true; };
    const auto givePattern = [&] {
        entity->SetLTypeElist(std::make_unique<TCAD_EntityList>(&doc, eltLinetype));
    };

    givePattern();
    g.SetLTScale(1.0);
    EXPECT_NE(entity->LTypeElist(), nullptr) << "an unchanged scale keeps the patterns";
    EXPECT_FALSE(treeCleared);
    // Zero is stored as 1.0, so the scale ends up as it was. Even so the patterns are discarded,
    // unlike with the equal value set above.
    g.SetLTScale(0);
    EXPECT_EQ(g.LTScale(), 1.0);
    EXPECT_EQ(entity->LTypeElist(), nullptr);
    EXPECT_TRUE(treeCleared);

    // The previous step discarded the pattern, so a new one is needed to see what the second scale
    // does.
    givePattern();
    g.SetPSLTScale(1);
    EXPECT_NE(entity->LTypeElist(), nullptr);
    g.SetPSLTScale(0);
    EXPECT_EQ(entity->LTypeElist(), nullptr);
}

TEST_F(HeaderTest, ReinitialisingKeepsWhatInitializeDoesNotSet) {
    TCAD_Globals& g = *doc.Globals;
    g.PDMode = 3;
    g.PDSize = 0.5;
    g.CLayer = "Walls";
    g.OSMode = 7;
    g.Handseed = "AB";
    g.Dimstyle().SetDIMTXT(7);
    // A second Initialize resets the snap mode, seed and dimension style, but the point settings
    // and the current layer name keep their values.
    g.Initialize();
    EXPECT_EQ(g.PDMode, 3);
    EXPECT_EQ(g.PDSize, 0.5);
    EXPECT_EQ(g.CLayer, QStringLiteral("Walls"));
    EXPECT_EQ(g.OSMode, 0);
    EXPECT_EQ(g.Handseed, QStringLiteral("2"));
    EXPECT_EQ(g.Dimstyle().DIMTXT(), 2.5);
    EXPECT_EQ(g.Dimstyle().DimStyle_Handle(), QStringLiteral("01"));
}

TEST_F(HeaderTest, DimstyleWriterCopiesIntoTheHeadersOwnStyle) {
    TCAD_DimStyle other("Other", nullptr);
    other.SetDIMASZ(9);
    other.SetDimStyle_Handle("7F");
    // The address is kept to show that the setter copies values into the existing style, so
    // references to it stay valid.
    const TCAD_DimStyle* own = &doc.Globals->Dimstyle();
    doc.Globals->SetDimstyle(other);
    EXPECT_EQ(&doc.Globals->Dimstyle(), own);
    EXPECT_EQ(own->DIMASZ(), 9);
    EXPECT_EQ(own->DimStyle_Name(), QStringLiteral("Other"));
    EXPECT_EQ(own->DimStyle_Handle(), QStringLiteral("7F"));
    // Initialize had set 4 here. The 2 comes from the other style, so fields the test never
    // touched are copied as well.
    EXPECT_EQ(own->DIMTDEC(), 2);
}

} // namespace
