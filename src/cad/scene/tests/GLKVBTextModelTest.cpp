/*
 * Covers the text model without a GL context: descriptions, line spacing, the nested lists of
 * lines and runs, the parser's state, the stored form of a description and the measuring of
 * formatted text. Changes travel from a run through its line to the list of lines, and setting an
 * equal value stays silent. The measuring tests use real font metrics, so their expected numbers
 * hold only for the font that the first of them checks.
 */
#include "cad/scene/GLKVBText.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QIODevice>

#include <cmath>
#include <limits>

namespace {

TEST(TextDescription, AssignCopiesAllButTheColourAndNotifies) {
    TGLTextDescription source;
    source.SetFontname(QStringLiteral("Times"));
    source.SetTextStyle({fsBold});
    source.SetTextHeight(3);
    source.SetVertAdjust(vaTop);
    source.SetFontColor(0x0000FF);
    source.SetVerticalOffset(0.6);
    TGLTextDescription dest;
    // A colour unlike the source's, so that a copy would show.
    dest.SetFontColor(0x00FF00);
    int notes = 0;
    dest.OnChanged = [&](TGLPersistent*) { ++notes; };
    dest.Assign(&source);
    EXPECT_EQ(dest.Fontname(), "Times");
    EXPECT_EQ(dest.TextStyle(), TGLFontStyles{fsBold});
    EXPECT_EQ(dest.TextHeight(), 3);
    EXPECT_EQ(dest.VertAdjust(), vaTop);
    EXPECT_EQ(dest.VerticalOffset(), 0.6);
    EXPECT_EQ(dest.FontColor(), 0x00FF00);
    // Five properties were copied, but they are reported as one change.
    EXPECT_EQ(notes, 1);
    dest.SetTextHeight(3);
    EXPECT_EQ(notes, 1) << "an unchanged value does not notify";
}

TEST(TextLineSpace, ValueAndStyleFollowEachOther) {
    struct Case {
        double value;
        TGLTextLineSpaceStyle style;
    } cases[] = {{1.5, lssOneAndAHalf}, {1.25, lssAsDefinied}, {2.0, lssTwo}, {1.0, lssOne}};
    for (const Case& c : cases) {
        TGLTextLineSpace space;
        // Moves the value to 3 first, so that each case is a real change, including 1.0.
        space.SetSpaceValue(3);
        space.SetSpaceValue(c.value);
        EXPECT_EQ(space.SpaceStyle(), c.style) << c.value;
    }
    TGLTextLineSpace space;
    int notes = 0;
    space.OnChange = [&](TGLPersistent*) { ++notes; };
    space.SetSpaceStyle(lssTwo);
    EXPECT_EQ(space.SpaceValue(), 2.0);
    // The notes so far are one for the style and one for this value. 1.25 matches no named style,
    // so the style already becomes lssAsDefinied and setting it on the next line adds none: 2 in
    // all.
    space.SetSpaceValue(1.25);
    space.SetSpaceStyle(lssAsDefinied);
    EXPECT_EQ(space.SpaceValue(), 1.25);
    EXPECT_EQ(notes, 2);

    TGLTextLineSpace copy;
    copy.SetSpaceType(lstMinimum);
    copy.Assign(&space);
    EXPECT_EQ(copy.SpaceValue(), 1.25);
    EXPECT_EQ(copy.SpaceType(), lstMinimum) << "the type is not copied";
}

TEST(TextItem, CharRange) {
    TGLTextItem item(nullptr);
    item.SetText(QStringLiteral("AZ"));
    EXPECT_EQ(item.CharRange().FirstChar, 65);
    EXPECT_EQ(item.CharRange().LastChar, 90);
    item.SetText(QString());
    // An empty text gives an inverted range, with the first character above the last, so a loop
    // from first to last does nothing.
    EXPECT_EQ(item.CharRange().FirstChar, 2147483647);
    EXPECT_EQ(item.CharRange().LastChar, -2147483647);
}

TEST(TextLists, ChangesBubbleAndOutOfRangeIsHarmless) {
    TGLTextLines lines(nullptr);
    int notes = 0;
    lines.OnChange = [&](TGLPersistent*) { ++notes; };
    TGLTextItemList* line = lines.AddNew();
    TGLTextItem* run = line->AddNew();
    // Adding the line and the run may have notified already; only what follows is counted.
    notes = 0;
    run->TextDescription(); // no change
    run->SetText(QStringLiteral("x"));
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(lines.GetItem(5), nullptr);
    EXPECT_EQ(line->GetItem(-1), nullptr);
    EXPECT_EQ(line->Add(nullptr), -1);
    line->Delete(7);
    // An index outside the list changes nothing, so the run stays in its place and the count
    // remains 1.
    line->SetItem(3, run);
    EXPECT_EQ(line->Count(), 1);

    TGLTextLines copy(nullptr);
    copy.Assign(&lines);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy[0]->GetItem(0)->Text(), "x");
    // The copy is deep: the text is equal but the run is another object, so editing one list
    // leaves the other alone.
    EXPECT_NE(copy[0]->GetItem(0), run);
}

TEST(ParseState, GroupsNestAndUnmatchedEndsAreIgnored) {
    TGLTextCurrentParseResult state;
    // No group is open here, so there is nothing to restore and the depth must not fall below 0.
    state.EndAbschnitt();
    state.SetTextHeightAbsolute(4);
    state.BeginAbschnitt();
    // Ex multiplies and the plain form adds: 4 * 2 = 8, then 8 + 1 = 9.
    state.SetTextHeightRelativEx(2);
    state.SetTextHeightRelativ(1);
    state.SetTextAttribsRelativ(fsItalic, true);
    EXPECT_EQ(state.TextDescription().TextHeight(), 9);
    // Closing the group brings back the height of 4 and drops the italics set inside it.
    state.EndAbschnitt();
    EXPECT_EQ(state.TextDescription().TextHeight(), 4);
    EXPECT_TRUE(state.TextDescription().TextStyle().isEmpty());
    EXPECT_EQ(state.Depth(), 0);
}

TEST(DescriptionStream, RoundTripsAndIgnoresOtherVersions) {
    TGLTextDescription source;
    source.SetFontname(QStringLiteral("Liberation Serif"));
    source.SetTextStyle({fsItalic, fsUnderline});
    source.SetTextHeight(2.5);
    source.SetVertAdjust(vaCenter);
    source.SetFontColor(0x123456);
    source.SetVerticalOffset(0.6);
    const QByteArray bytes = source.SaveToStream();
    // In order: version, style bits, length of the name, the 16 characters of the name at two
    // bytes each, the height as a double, the vertical adjustment and the colour, 54 bytes
    // together.
    ASSERT_EQ(bytes.size(), 4 + 1 + 4 + 32 + 8 + 1 + 4);
    // The version is stored with its low byte first, which is why changing byte 0 below is enough
    // to make it 2.
    EXPECT_EQ(bytes.left(4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(quint8(bytes[4]), 2 | 4);

    TGLTextDescription read;
    read.LoadFromStream(bytes);
    EXPECT_EQ(read.Fontname(), source.Fontname());
    EXPECT_EQ(read.TextStyle(), source.TextStyle());
    EXPECT_EQ(read.TextHeight(), 2.5);
    EXPECT_EQ(read.VertAdjust(), vaCenter);
    EXPECT_EQ(read.FontColor(), 0x123456);
    EXPECT_EQ(read.VerticalOffset(), 0) << "the offset is not stored";

    QByteArray version2 = bytes;
    version2[0] = 2;
    TGLTextDescription ignored;
    // Another version is skipped without an error, and the defaults stay as they are.
    ignored.LoadFromStream(version2);
    EXPECT_EQ(ignored.Fontname(), "Arial");
    EXPECT_EQ(ignored.TextHeight(), 8);

    // Three kinds of damage: the last byte missing, a cut three bytes into the name (4 + 1 + 4 + 3
    // = 12), and a length field that claims far more than the stream holds.
    for (const QByteArray& damaged : {bytes.left(bytes.size() - 1), bytes.left(12),
                                      QByteArray(bytes).replace(5, 4, QByteArray("\xFF\xFF\xFF\x7F", 4))}) {
        TGLTextDescription target;
        EXPECT_THROW(target.LoadFromStream(damaged), EGLTextError);
        // The name comes early in the stream, so nothing may be stored before the whole of it has
        // been read.
        EXPECT_EQ(target.Fontname(), "Arial") << "a damaged stream changes nothing";
    }
}

// Extents measured with the font metrics of Liberation Sans ("Arial"): units per em 2048; "A" advances 1366
// units and its ink reaches 1409 units above the baseline. The glyphs are drawn with the em at the text
// height, and so they are measured.
class Extents : public testing::Test {
protected:
    struct Box {
        // The limits start inverted, so the first measured point replaces both.
        TAffineVector max{-2147483647.f, -2147483647.f, -2147483647.f};
        TAffineVector min{2147483647.f, 2147483647.f, 2147483647.f};
        float W() const { return max[0] - min[0]; }
        float H() const { return max[1] - min[1]; }
    };
    Box Measure(const QString& text, TGLTextHorzAdjust h = haLeft, TGLTextVertAdjust v = vaBottom,
                double angle = 0, double xScale = 1, double spaceValue = 1,
                TGLTextLineSpaceStyle style = lssOne) {
        TGLTextAdjust adjust;
        adjust.SetHorz(h);
        adjust.SetVert(v);
        Box box;
        CalcMTextExtents(box.max, box.min, &adjust, &manager, text, spaceValue, lstExact, style, xScale,
                         angle, 50);
        return box;
    }
    TFontManager manager;
};

TEST_F(Extents, OneLetterSitsAtTheOrigin) {
    // A precondition for the numbers: with another font in place of Arial the advances and heights
    // below would be wrong.
    ASSERT_EQ(manager.GlyphSource(QStringLiteral("Arial"), {}).FamilyName(), "Liberation Sans");
    const Box box = Measure(QStringLiteral("A"));
    const double emSize = 50;
    EXPECT_EQ(box.min, (TAffineVector{0, 0, 0}));
    // 50 * 1366 / 2048 is about 33.35 wide, and the next line expects 50 * 1409 / 2048, about
    // 34.40 high.
    EXPECT_NEAR(box.max[0], emSize * 1366 / 2048, 1e-3);
    EXPECT_NEAR(box.max[1], emSize * 1409 / 2048, 0.02);
    EXPECT_EQ(box.max[2], 0);
}

TEST_F(Extents, LinesAddFiveThirdsOfTheFirstAscentWhateverTheSpacing) {
    const Box one = Measure(QStringLiteral("A"));
    // The \P in the text starts a new line.
    const Box two = Measure(QStringLiteral("A\\PA"));
    EXPECT_FLOAT_EQ(two.W(), one.W());
    // One ascent plus five thirds of it: 34.40 * 8 / 3 is about 91.7.
    EXPECT_NEAR(two.H(), one.H() * 8 / 3, 1e-3);
    const Box spaced = Measure(QStringLiteral("A\\PA"), haLeft, vaBottom, 0, 1, 2.0, lssTwo);
    EXPECT_EQ(spaced.max, two.max);
    // the descent of the last line adds to the height
    const Box descent = Measure(QStringLiteral("A\\Pg"));
    // On one line the A sets the top, so what "Ag" is higher than "A" is the descent of the g.
    const Box sameLine = Measure(QStringLiteral("Ag"));
    EXPECT_NEAR(descent.H() - two.H(), sameLine.H() - one.H(), 1e-3);
    // Makes sure that the descent is not 0, for then the comparison above would hold trivially.
    EXPECT_GT(sameLine.H() - one.H(), 1);
}

TEST_F(Extents, AlignScaleAndTurn) {
    const Box plain = Measure(QStringLiteral("A"));
    const float W = plain.W(), H = plain.H();
    // The anchor is the origin, so right and top adjustment push the box to negative values. The x
    // scale doubles the width alone. A quarter turn maps (x, y) to (y, -x): the height then runs
    // along x and the width down to -W.
    struct Case {
        TGLTextHorzAdjust h;
        TGLTextVertAdjust v;
        double angle, xScale;
        TAffineVector min, max;
    } cases[] = {
        {haRight, vaTop, 0, 1, {-W, -H, 0}, {0, 0, 0}},
        {haCenter, vaCenter, 0, 1, {-W / 2, -H / 2, 0}, {W / 2, H / 2, 0}},
        {haLeft, vaBaseLine, 0, 2, {0, 0, 0}, {2 * W, H, 0}},
        {haLeft, vaBottom, M_PI / 2, 1, {0, -W, 0}, {H, 0, 0}}, // clockwise
    };
    for (const Case& c : cases) {
        const Box box = Measure(QStringLiteral("A"), c.h, c.v, c.angle, c.xScale);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(box.min[i], c.min[i], 1e-3) << int(c.h) << "/" << int(c.v) << " axis " << i;
            EXPECT_NEAR(box.max[i], c.max[i], 1e-3) << int(c.h) << "/" << int(c.v) << " axis " << i;
        }
    }
}

TEST_F(Extents, NothingWithoutAdjust) {
    // Distinct starting values, so that any write to either vector would show.
    TAffineVector max{1, 1, 1}, min{2, 2, 2};
    CalcMTextExtents(max, min, nullptr, &manager, QStringLiteral("A"), 1, lstExact, lssOne, 1, 0, 50);
    EXPECT_EQ(max, (TAffineVector{1, 1, 1}));
    EXPECT_EQ(min, (TAffineVector{2, 2, 2}));
}

} // namespace
