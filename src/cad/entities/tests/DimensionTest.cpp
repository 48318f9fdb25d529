/*
 * Exercises the shared dimension behaviour through a minimal TestDimension whose value, room and
 * directions are plain fields. A test sets variables on the fixture's `standard` style and those
 * fields, then either calls one decision method directly or has RebuildBlock or Render generate
 * the block and reads the entities back with PartsOf. Setters do not regenerate the block, so a
 * test that expects new parts has to rebuild after its last change. The style, the block table and
 * the owning list are fixture members, so changes in one test do not reach another.
 */
#include "DimensionTestSupport.h"

#include "cad/entities/Line_.h"
#include "cad/entities/Point_.h"

#include <cmath>

namespace {

class DimensionTest : public DimensionGLTest {
protected:
    // The fixture's list owns the result, so the reference stays good until that list is cleared
    // in TearDown. Colour index 256 means by layer.
    TestDimension& NewDimension(std::int16_t colIndex = 256) {
        return Add(std::make_unique<TestDimension>(&owned, colIndex));
    }
    // A block of the table with a handle and a name, as an arrow block.
    void AddArrowBlock(const QString& handle, const QString& name) {
        TCAD_Block* block = blocks.NewItem();
        block->SetHandle(handle);
        block->SetBlockName(name);
    }
};

struct TextCase {
    double value;
    std::int16_t dimdec;
    const char* dimpost;
    const char* userText;
    const char* expected;
};

TEST_F(DimensionTest, TextShowsTheRoundedValueWithPostAndUserText) {
    // Halves round away from zero (2.5 gives 3, -2.5 gives -3) and trailing zeros are dropped, so
    // 100 with two decimals stays "100". A "<>" in DIMPOST is replaced by the value with a space
    // on both sides, hence the double space in " 12.5  mm", while a DIMPOST without it is appended
    // as a suffix. In the user text only the first "<>" is replaced, without padding; a text
    // without "<>" replaces the value altogether, even a single space.
    const TextCase cases[] = {
        {2.5, 0, "", "", "3"},
        {-2.5, 0, "", "", "-3"},
        {1.5, 2, "", "", "1.5"},
        {100, 2, "", "", "100"},
        {0.125, 2, "", "", "0.13"},
        {-0.125, 2, "", "", "-0.13"},
        {12.5, 2, "<> mm", "", " 12.5  mm"},
        {12.5, 2, "mm", "", "12.5mm"},
        {12.5, 2, "", "L=<> mm <>", "L=12.5 mm <>"},
        {12.5, 2, "<>cm", "(<>)", "( 12.5 cm)"},
        {12.5, 2, "", "fixed", "fixed"},
        {12.5, 2, "", " ", " "},
    };
    TestDimension& dimension = NewDimension();
    for (const TextCase& c : cases) {
        standard.FDIMDEC = c.dimdec;
        standard.FDIMPOST = QString::fromUtf8(c.dimpost);
        dimension.Value = c.value;
        dimension.SetText(QString::fromUtf8(c.userText));
        EXPECT_EQ(dimension.GetDimensionText(standard), QString::fromUtf8(c.expected))
            << c.value << " DIMDEC " << c.dimdec << " DIMPOST " << c.dimpost << " text " << c.userText;
    }
}

TEST_F(DimensionTest, TextFollowsTheProgramsDecimalSeparator) {
    // Nested inside the fixture's own scope, which pins the point; leaving the test restores the
    // point before the fixture restores the earlier settings.
    const DecimalSeparatorScope comma(u',');
    TestDimension& dimension = NewDimension();
    dimension.Value = 12.5;
    EXPECT_EQ(dimension.GetDimensionText(standard), QStringLiteral("12,5"));
}

TEST_F(DimensionTest, StyleByHandleFallsBackToTheStandardStyle) {
    FakeDimStyle named;
    named.FDIMPOST = QStringLiteral("N");
    standard.FDIMPOST = QStringLiteral("S");
    doc.DimStyles[QStringLiteral("2A")] = &named;
    TestDimension& dimension = NewDimension();
    // The style is stored as "2A", so finding it by "2a" shows that the letter case of a handle
    // does not matter.
    dimension.SetStyleHandle(QStringLiteral("2a"));
    EXPECT_EQ(dimension.GetDimStyle(), &named);
    dimension.SetStyleHandle(QStringLiteral("77"));
    EXPECT_EQ(dimension.GetDimStyle(), &standard);
    // The suffix tells which style the rebuild used: "4S" comes from the standard style, whereas
    // the named one would have given "4N".
    dimension.Value = 4;
    dimension.RebuildBlock();
    const std::vector<TMText_*> texts = PartsOf<TMText_>(dimension);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->TextStr(), QStringLiteral("4S"));
}

TEST_F(DimensionTest, ArrowBlocksWithoutLengthAreFoundByHandleAndUpperCaseName) {
    // The name has to equal "_OBLIQUE" once upper-cased. The second block lacks the underscore and
    // therefore counts as an ordinary arrow with length, as do handles that no block in the table
    // has.
    AddArrowBlock(QStringLiteral("1F"), QStringLiteral("_oBLIQUE"));
    AddArrowBlock(QStringLiteral("20"), QStringLiteral("OBLIQUE"));
    TestDimension& dimension = NewDimension();
    EXPECT_FALSE(dimension.IsArrowWithLength(QStringLiteral("1f")));
    EXPECT_TRUE(dimension.IsArrowWithLength(QStringLiteral("20")));
    EXPECT_TRUE(dimension.IsArrowWithLength(QStringLiteral("99")));
    EXPECT_TRUE(dimension.IsArrowWithLength(QStringLiteral("00")));

    // With DIMSAH at 0 the one DIMBLK serves both ends, so neither arrow takes up room and the
    // total is 0 whatever the scale.
    standard.FDIMSCALE = 2;
    standard.FDIMBLK = QStringLiteral("1F");
    TDimArrowInfo info = dimension.GetArrowInfo(standard);
    EXPECT_TRUE(info.NoLength1 && info.NoLength2);
    EXPECT_EQ(info.ArrowLength, 0);

    // DIMSAH gives each end its own block. Only the second has length here, so the total is one
    // arrow: 2.5 * 2 = 5.
    standard.FDIMSAH = 1;
    standard.FDIMBLK1 = QStringLiteral("1F");
    standard.FDIMBLK2 = QStringLiteral("20");
    info = dimension.GetArrowInfo(standard);
    EXPECT_TRUE(info.NoLength1);
    EXPECT_FALSE(info.NoLength2);
    EXPECT_DOUBLE_EQ(info.ArrowLength, 5);

    // A tick size above zero overrides the blocks: the second end, which had length a moment ago,
    // now reports none. The total nevertheless counts two arrows of DIMASZ times DIMSCALE, 10 in
    // all, and the tick size itself does not enter it.
    standard.FDIMTSZ = 1;
    info = dimension.GetArrowInfo(standard);
    EXPECT_TRUE(info.NoLength1 && info.NoLength2);
    EXPECT_DOUBLE_EQ(info.ArrowLength, 2 * 2.5 * 2);
}

struct FitCase {
    std::int16_t dimtix, dimtad, dimatfit;
    // D becomes the dimension's Spacing and T is passed as the text extent.
    double D, T;
    bool arrowsOutside, textOutside, breakLine;
};

TEST_F(DimensionTest, FitDecisionByTixTadAndAtfit) {
    // A = 5 (two arrows of 2.5), G = 1.25.
    const FitCase cases[] = {
        {0, 1, 3, 10, 4, true, false, false}, // 10.25 > 10, min(A,T)+G = 5.25 and T+G = 5.25 fit
        {0, 1, 3, 20, 4, false, false, false}, {0, 1, 3, 5, 4, true, true, false}, // min(A,T)+G = 5.25 > 5
        {0, 1, 3, 6.5, 6, false, true, false}, // min(A,T)+G = 6.25 fits, T+G = 7.25 does not
        {0, 0, 0, 10, 4, true, true, true},    {0, 1, 1, 10, 4, true, false, false},
        {0, 1, 1, 5, 4, true, true, false},    {0, 1, 2, 10, 4, false, true, false},
        {0, 1, 2, 6, 4, true, true, false},    {0, 2, 7, 10, 4, false, false, true},
        {1, 1, 0, 1, 40, true, false, false},  {1, 1, 0, 50, 40, false, false, false},
        {1, 0, 0, 10, 4, true, false, true},   {1, 0, 0, 11, 4, false, false, true},
    };
    // With TIX 0 and too little room, ATFIT picks what moves out first: 1 the arrows, 2 the text,
    // 0 both, 3 whichever lets the other stay. For ATFIT 1 and D 5, T+G = 5.25 does not fit
    // either, so the text follows the arrows; for ATFIT 2 and D 6, A+G = 6.25 pushes the arrows
    // out after the text. The unlisted value 7 moves nothing. TIX 1 keeps the text inside and lets
    // only the arrows leave. The line breaks in the rows with TAD 0 or 2, not in those with TAD 1.
    TestDimension& dimension = NewDimension();
    for (const FitCase& c : cases) {
        standard.FDIMTIX = c.dimtix;
        standard.FDIMTAD = c.dimtad;
        standard.FDIMATFIT = c.dimatfit;
        dimension.Spacing = c.D;
        // An output of GetFitFlags, declared afresh for each case so that a true from an earlier
        // row cannot carry over.
        bool breakLine = false;
        const TDimFitFlags fit = dimension.GetFitFlags(standard, breakLine, c.T, 5);
        EXPECT_EQ(fit.ArrowsOutside, c.arrowsOutside)
            << "TIX " << c.dimtix << " TAD " << c.dimtad << " ATFIT " << c.dimatfit << " D " << c.D << " T "
            << c.T;
        EXPECT_EQ(fit.TextOutside, c.textOutside) << "TIX " << c.dimtix << " TAD " << c.dimtad << " ATFIT "
                                                  << c.dimatfit << " D " << c.D << " T " << c.T;
        EXPECT_EQ(breakLine, c.breakLine) << "TIX " << c.dimtix << " TAD " << c.dimtad;
    }
}

TEST_F(DimensionTest, NegativeGapDrawsTheFourFrameLinesAroundTheText) {
    standard.FDIMSCALE = 2;
    TestDimension& dimension = NewDimension();
    dimension.SetP3({40, 0, 0});
    dimension.Value = 40;
    dimension.TextAt = {20, 5, 0};
    // The negative gap comes first, so the second pass also shows that a rebuild drops the old
    // frame lines: the count goes from five back to one.
    for (const double gap : {-0.5, 0.5}) {
        standard.FDIMGAP = gap;
        dimension.RebuildBlock();
        const std::vector<TLine_*> lines = PartsOf<TLine_>(dimension);
        ASSERT_EQ(lines.size(), gap < 0 ? 5u : 1u) << gap;
        const TPoint3DList& frame = dimension.TextFramePoints();
        ASSERT_EQ(frame.Count(), 4);
        // Half the frame: the gap's absolute value times the scale, 1, is added on each side of
        // the text. The half height is 2.5 + 1 = 3.5, so the corners lie at y 8.5 and 1.5. The
        // points are computed for both signs of the gap; only the lines depend on the sign.
        const double w = dimension.SeenTextExtent / 2 + 0.5 * 2, h = 2.5 * 2 / 2 + 0.5 * 2;
        // The field starts at -1, so a positive value proves that the rebuild reached
        // AddDimensionLines.
        EXPECT_GT(dimension.SeenTextExtent, 0);
        EXPECT_NEAR(frame.Items(0).x, 20 - w, 1e-9);
        EXPECT_NEAR(frame.Items(0).y, 5 + h, 1e-9);
        EXPECT_NEAR(frame.Items(2).x, 20 + w, 1e-9);
        EXPECT_NEAR(frame.Items(2).y, 5 - h, 1e-9);
        if (gap < 0)
            for (int i = 0; i < 4; ++i) {
                // Entry 0 is the dimension line from P2 to P3, hence the offset of one. The modulo
                // makes the fourth side end at the first corner.
                EXPECT_TRUE(SamePoint(lines[std::size_t(i) + 1]->P1(), frame.Items(i), 1e-9));
                EXPECT_TRUE(SamePoint(lines[std::size_t(i) + 1]->P2(), frame.Items((i + 1) % 4), 1e-9));
            }
    }
}

TEST_F(DimensionTest, TextMetricsComeFromTheFirstLinesGlyphs) {
    TestDimension& dimension = NewDimension();
    dimension.Value = 88;
    dimension.RebuildBlock();
    // The text belongs to the block, whose contents the next rebuild replaces, so it is read
    // before that.
    const TMText_& text = *PartsOf<TMText_>(dimension).at(0);
    EXPECT_EQ(text.TextHeight(), 2.5);
    // Attachment point 5 is middle centre, which puts the insertion point in the middle of the
    // text.
    EXPECT_EQ(text.Flag71(), 5);
    // Two digits of about half an em at height 2.5, widened by a quarter.
    EXPECT_NEAR(dimension.GetTextLineWidth(text), 2 * 0.556 * 2.5 * 1.25, 0.1);
    EXPECT_NEAR(dimension.GetTextLineHeight(text), 0.72 * 2.5, 0.15);
    EXPECT_DOUBLE_EQ(dimension.SeenTextExtent, dimension.GetTextLineWidth(text));

    // A turned text measures its frame along the line, less the gaps.
    dimension.SetTextAngle(0.5);
    // The text now runs across the dimension line, so its height counts along the line: the frame
    // measures 2.5 + 2 * 0.625 = 3.75, and taking off both gaps leaves 2.5. The angle of 0.5 does
    // not enter these numbers.
    dimension.TextDirection = {0, 1, 0};
    dimension.RebuildBlock();
    EXPECT_NEAR(dimension.SeenTextExtent, 2.5, 1e-9);
    EXPECT_NEAR(dimension.GetTextExtentAlongLine(), 2.5 + 2 * 0.625, 1e-9);
}

TEST_F(DimensionTest, DimensionsOwnTheSmallestFreeBlockNames) {
    // Kept out of the fixture's list so that the test can destroy it at a moment of its choosing.
    auto first = std::make_unique<TestDimension>(&owned);
    TestDimension& second = NewDimension();
    EXPECT_EQ(first->BlockHandle(), QStringLiteral("D1"));
    EXPECT_EQ(second.BlockHandle(), QStringLiteral("D2"));
    EXPECT_EQ(blocks.Count(), 2);
    const TCAD_Block* firstBlock = first->Block();
    EXPECT_TRUE(firstBlock->Handle().isEmpty());
    first.reset();
    EXPECT_EQ(blocks.Count(), 1);
    for (int i = 0; i < blocks.Count(); ++i)
        EXPECT_NE(blocks.GetItem(i), firstBlock);
    // D2 is still taken, but the name freed by the first dimension is lower and gets used again.
    TestDimension& third = NewDimension();
    EXPECT_EQ(third.BlockHandle(), QStringLiteral("D1"));
    EXPECT_EQ(third.Block()->BlockName(), QStringLiteral("D1"));
}

TEST_F(DimensionTest, ABlockFreedByTheTableIsNoLongerUsed) {
    TestDimension& dimension = NewDimension();
    dimension.RebuildBlock();
    blocks.Clear();
    // The dimension outlives its block here and has to notice that. Parts cannot be used from now
    // on because it dereferences Block().
    EXPECT_EQ(dimension.Block(), nullptr);
    dimension.RebuildBlock();
    EXPECT_TRUE(Capture(dimension).empty());
}

TEST_F(DimensionTest, SettersNotifyButLeaveTheBlockAsItIs) {
    TestDimension& dimension = NewDimension();
    dimension.Value = 5;
    dimension.RebuildBlock();
    EXPECT_FALSE(dimension.DimOptions().contains(doDimensionDirty));
    int changes = 0, dataChanges = 0;
    dimension.OnChange = [&](TGLPersistent*) { ++changes; };
    dimension.OnDataChange = [&](TGLPersistent*) { ++dataChanges; };
    dimension.SetP2({1, 0, 0});
    // Differs from the previous point by 1e-11, which counts as equal, so five setter calls give
    // four notifications.
    dimension.SetP2({1 + 1e-11, 0, 0});
    dimension.SetText(QStringLiteral("x"));
    dimension.SetTextAngle(0.1);
    dimension.SetDimensionType(128);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(dataChanges, 4);
    EXPECT_FALSE(dimension.DimOptions().contains(doDimensionDirty));
    // The user text is already "x", but the block keeps the old value until something rebuilds it.
    EXPECT_EQ(PartsOf<TMText_>(dimension).at(0)->TextStr(), QStringLiteral("5"));
}

TEST_F(DimensionTest, ColourByBlockDrawsAsWhiteForGood) {
    TestDimension& dimension = NewDimension(0);
    dimension.SetP3({10, 0, 0});
    EXPECT_TRUE(dimension.DimOptions().contains(doDimensionDirty));
    dimension.Render(rci, {});
    EXPECT_FALSE(dimension.DimOptions().contains(doDimensionDirty));
    // Colour 0, by block, is overwritten in the dimension itself and not just for the drawing, so
    // the original index is gone after the first Render.
    EXPECT_EQ(dimension.ColIndex(), 7);
    EXPECT_EQ(Parts(dimension).BlockColInx(), 7);
    dimension.Render(rci, {});
    EXPECT_EQ(dimension.ColIndex(), 7);
}

TEST_F(DimensionTest, ByLayerDrawsTheBlockInTheLayersColour) {
    // The dimension keeps index 256; the layer's colour reaches the parts through the block list's
    // colour.
    doc.Layers[0]->SetColIndex(3);
    TestDimension& dimension = NewDimension(256);
    dimension.Render(rci, {});
    EXPECT_EQ(Parts(dimension).BlockColInx(), 3);
}

TEST_F(DimensionTest, WindowNeverSelectsButCrossingTouchesThroughTheBlock) {
    TestDimension& dimension = NewDimension();
    dimension.SetP2({10, 10, 0});
    dimension.SetP3({50, 10, 0});
    dimension.TextAt = {30, 30, 0};
    dimension.RebuildBlock();
    const TFangContextInfo context = IdentityContext();
    // The window encloses the whole dimension and the answer is still no.
    EXPECT_FALSE(dimension.IsInsideRect3D(context, {-100, -100}, {200, 200}));
    // The generated line runs at y 10 from x 10 to 50 and passes through this rectangle; the next
    // one starts at y 15, above the line and clear of the text at (30, 30).
    EXPECT_TRUE(dimension.IsTouchRect3D(context, {20, 5}, {25, 15}));
    EXPECT_FALSE(dimension.IsTouchRect3D(context, {20, 15}, {25, 20}));
}

TEST_F(DimensionTest, ExtentsGrowByTheBlockThroughTheObjectMatrix) {
    TestDimension& dimension = NewDimension();
    dimension.SetP2({10, 10, 0});
    dimension.SetP3({50, 20, 0});
    dimension.TextAt = {30, 15, 0};
    // Starts inside out, so that the first real point replaces both corners. Before a rebuild
    // there is nothing to measure and the call answers false.
    TPoint3D hi{-1e9, -1e9, -1e9}, lo{1e9, 1e9, 1e9};
    EXPECT_FALSE(dimension.Max_Min_Extents(hi, lo));
    dimension.RebuildBlock();
    EXPECT_TRUE(dimension.Max_Min_Extents(hi, lo));
    EXPECT_NEAR(lo.x, 10, 1e-9);
    EXPECT_NEAR(lo.y, 10, 1e-9);
    EXPECT_NEAR(hi.x, 50, 1e-9);
    EXPECT_NEAR(hi.y, 20, 1e-9);
}

TEST_F(DimensionTest, LightingAndChangesReachTheBlockEntities) {
    TestDimension& dimension = NewDimension();
    dimension.RebuildBlock();
    for (TCAD_Entity* part : PartsOf<TCAD_Entity>(dimension))
        EXPECT_FALSE(part->EntityOptions().contains(eoNoLightning));
    // The option is a negative one: switching lighting off adds it, and the parts already in the
    // block get it without a rebuild.
    dimension.EnableLightning(false);
    EXPECT_TRUE(dimension.EntityOptions().contains(eoNoLightning));
    for (TCAD_Entity* part : PartsOf<TCAD_Entity>(dimension))
        EXPECT_TRUE(part->EntityOptions().contains(eoNoLightning));
    dimension.SetLayerID(4);
    dimension.RebuildBlock();
    for (TCAD_Entity* part : PartsOf<TCAD_Entity>(dimension))
        EXPECT_EQ(part->LayerID(), 4);
}

TEST_F(DimensionTest, AssignCopiesTheDataButKeepsTheOwnBlockAndP4) {
    TestDimension& source = NewDimension();
    source.SetP2({1, 2, 0});
    source.SetP3({3, 4, 0});
    source.SetP4({5, 6, 0});
    source.SetLineDefPoint({7, 8, 0});
    source.SetText(QStringLiteral("t<>"));
    source.SetStyleHandle(QStringLiteral("A1"));
    source.SetTextAngle(0.25);
    source.SetDimensionType(128);
    source.SetCloneInsertionPoint({9, 9, 9});
    // Fills the four frame points directly, without building the block, so that the copy has
    // something to take over.
    source.BuildTextFrame(standard, 4);
    TestDimension& copy = NewDimension();
    copy.Assign(&source);
    EXPECT_EQ(copy.P2(), source.P2());
    EXPECT_EQ(copy.P3(), source.P3());
    // P4 is left out of the copy, although the source has (5, 6, 0).
    EXPECT_EQ(copy.P4(), ZeroPoint3D);
    EXPECT_EQ(copy.LineDefPoint(), source.LineDefPoint());
    EXPECT_EQ(copy.Text(), source.Text());
    EXPECT_EQ(copy.StyleHandle(), source.StyleHandle());
    EXPECT_EQ(copy.TextAngle(), source.TextAngle());
    EXPECT_EQ(copy.DimensionType(), 128);
    EXPECT_EQ(copy.CloneInsertionPoint(), source.CloneInsertionPoint());
    EXPECT_EQ(copy.TextFramePoints().Count(), 4);
    // The copy keeps its own block D2, which does not match the new data yet, so it has to be
    // marked for regeneration.
    EXPECT_TRUE(copy.DimOptions().contains(doDimensionDirty));
    EXPECT_EQ(copy.BlockHandle(), QStringLiteral("D2"));
    EXPECT_NE(copy.Block(), source.Block());
    EXPECT_EQ(*copy.UsedDimStyleHandle(), QStringLiteral("A1"));
    EXPECT_EQ(copy.SortOrder(), 90);
}

TEST_F(DimensionTest, WithoutAStyleTheBlockStaysEmpty) {
    doc.StandardDimStyleValue = nullptr;
    TestDimension& dimension = NewDimension();
    dimension.RebuildBlock();
    EXPECT_EQ(Parts(dimension).Count(), 0);
    // The flag is cleared even though nothing could be generated.
    EXPECT_FALSE(dimension.DimOptions().contains(doDimensionDirty));
}

} // namespace
