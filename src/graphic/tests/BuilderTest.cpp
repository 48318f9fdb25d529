// The construction-part builders driven through the harness: the shared helpers, the concrete chains of the
// base, the member of a channel cast straight into the concrete, the fixture, the loads and their labels.
#include "BuilderHarness.h"
#include "GraphicTestHelpers.h"
#include "ImageChecks.h"

#include "QStringPrinter.h"
#include "cad/geometry/Point3DList.h"
#include "catalog/CatalogValues.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/SimpleAnbauteil.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <limits>

namespace {

// Five chain groups requested together, so that a test has to find its own chain by construction
// name among the output of the others.
const TShowMassketten AllChains{smLasten, smSchiene, smBeton, smRest, smBracket};

using graphictest::ExpectNear;

// The position is the shared input: tests change its geometry, channel and loads, and `view`,
// built on it, answers from the current state. The harness replaces the drawing target and records
// each provider call, so a test draws and then reads calls or a dump. Calls pile up until
// harness.Clear(), which is why tests that redraw in a loop clear it first.
class BuilderTest : public testing::Test {
protected:
    void SetUp() override {
        // The named points live in a process-wide singleton and would survive from one test to the
        // next. LoadLabels expects key 5 to be absent at its start, while drawing loads leaves key
        // 5 set.
        TVeryImportantPoints::Instance().Clear();
        rail.Initialize(store.NewItem(1, 0, 0, QStringLiteral("channel")));
        rail.SetProductMode(pmEurope);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null EU record. The product mode is set first because the check asks for the EU variant.
        ASSERT_NE(rail.CustomEU(), nullptr);
        // These numbers return in the expectations. The width 40 makes the channel opening run
        // from y = -20 to 20, the height 25 is the depth of the recess, and the overhang 25 puts
        // the usable end at 300 / 2 - 25 = 125.
        rail.CustomEU()->SetProfilbreite(40);
        rail.CustomEU()->SetProfilHoehe(25);
        rail.CustomEU()->SetSchienenueberstand(25);
        // The channel is centred on the origin, so a length of 300 puts its ends at x = -150 and
        // 150.
        position.Channel().FLaenge = XLengthRecord(300, OwnCustomUnits::lu_mm);
        // The front face of the member lies at z = 0, so a thickness of 200 puts the back face at
        // z = -200.
        g().FBetonDicke = LengthRecord(200, lu_mm);
        g().FAnbauteildicke = XLengthRecord(10, OwnCustomUnits::lu_mm);
    }
    TParameterGeometry& g() { return position.Geometry(); }
    // Sets which of the four edges exist. The distances are written even for absent edges, so the
    // flags alone decide whether they count. With all four present the member spans x from -150 -
    // 200 = -350 to 150 + 250 = 400 and y from -100 to 150. A test that wants other distances must
    // set them after this call.
    void edges(bool c11, bool c12, bool c21, bool c22) {
        g().FHasC1_1 = c11;
        g().FHasC1_2 = c12;
        g().FHasC2_1 = c21;
        g().FHasC2_2 = c22;
        g().FC1_1Schiene = LengthRecord(100, lu_mm);
        g().FC1_2Schiene = LengthRecord(150, lu_mm);
        g().FC2_1Schiene = XLengthRecord(200, OwnCustomUnits::lu_mm);
        g().FC2_2Schiene = XLengthRecord(250, OwnCustomUnits::lu_mm);
    }
    // Marks the rail as suited for rebar tails and writes the length straight into its catalogue
    // record. The length comes back as the y extent of the rebar tail chain. Call it before
    // area(), which depends on the flag.
    void rebarTails(double l2) {
        rail.SetIsGeeignetFuerRebarTails(true);
        CatalogValue::writeDouble(rail.DirectEU()->Uniobject(), 1031, l2);
    }
    // Fills the load list with one load per value, with the same value in all three directions, so
    // that the three arrows of a load have comparable lengths. Entries already in the list are
    // overwritten before new ones are added, and entries beyond the given values stay as they are.
    void nonRegularLoads(std::initializer_list<double> nd) {
        position.Loads().SetLoadType(ltNonregular);
        position.Loads().FBemessungslasten = true;
        TLoadList& list = *position.Loads().LoadList();
        int i = 0;
        for (double n : nd) {
            TLoad& load = i < list.Count() ? list.Items(i) : list.Add();
            ++i;
            load.FNdesign = ForceRecord(n, fu_kN);
            load.FVydesign = ForceRecord(n, fu_kN);
            load.FVxdesign = ForceRecord(n, fu_kN);
        }
    }
    // Gives the member's rectangle for the geometry as it is now. It is a snapshot, so take a new
    // one after any change to edges, channel position, length or rebar tails, and before drawing.
    TArea area() { return view.AreaBeton(rail.GetIsGeeignetFuerRebarTails()); }
    // Names of the constructions opened since the last Clear(), in call order and with repeats, so
    // comparing the vector checks order as well as content.
    std::vector<QString> constructions() const {
        std::vector<QString> names;
        for (const ProviderCall& c : harness.CallsOf("NewCon"))
            names.push_back(c.text);
        return names;
    }

    // The declaration order matters: members are initialised from top to bottom, `view` takes
    // `position` and `builder` takes `generator`, so each of those two must stay below the member
    // it is built from.
    TUniversalList store;
    TDBRail rail;
    TZRBPosition position;
    TPositionGrafik view{position};
    BuilderHarness harness;
    // The fixed seed makes the random swing of the break lines the same on each run. Expectations
    // still allow the whole swing range instead of relying on the drawn numbers.
    std::mt19937 generator{86};
    TSimpleAnbauteil builder{generator};
};

// ---- helpers

TEST(BuilderHelpers, ArrowLengths) {
    // The length is load times factor, rounded to an integer, with a smallest magnitude of 100
    // that keeps the sign: -0.5 x 7.5 = -3.75 becomes -100, and zero counts as positive. The two
    // halves pin rounding to the even neighbour: 1234.5 gives 1234, but 1235.5 gives 1236.
    struct Case {
        double load, factor;
        int expected;
    } cases[] = {{0, 7.5, 100},  {-0.5, 7.5, -100}, {1234.5, 1, 1234}, {1235.5, 1, 1236},
                 {20, 7.5, 150}, {-20, 7.5, -150},  {10, 0, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(TCustomAnbauteil::GetPfeillaenge(c.load, c.factor), c.expected)
            << c.load << " x " << c.factor;
}

// Only x is compared for the inner points, because their offset across the edge is random. The
// start point is exact, so neighbouring edges meet without a gap.
TEST(BuilderHelpers, BreakLinePoints) {
    std::mt19937 gen{1};
    TPoint3DList list;
    TCustomAnbauteil::AddBreakLinePoints({0, 0, 0}, {100, 0, 0}, false, 20, list, 0, gen);
    ASSERT_EQ(list.Count(), 3) << "three segments, the end point left to the next edge";
    ExpectNear(list.Items(0), {0, 0, 0}, {}, 1e-9);
    for (int i = 1; i < 3; ++i)
        EXPECT_NEAR(list.Items(i).x, 100.0 / 3 * i, 1e-9);

    // With the straight flag set, the edge adds just its start point. A closed outline of four
    // straight edges therefore has four points.
    list.Clear();
    TCustomAnbauteil::AddBreakLinePoints({0, 0, 0}, {100, 0, 0}, true, 20, list, 0, gen);
    ASSERT_EQ(list.Count(), 1);

    // The counts fit one segment for each started 80 mm: 240 / 80 = 3 gives 3, 241 gives 4, and
    // 1000 / 80 = 12.5 gives 13. The 100 mm edge above would need only two and is raised to the
    // minimum of three. The 1e12 case must stop at the cap, or the list would grow to billions of
    // points.
    struct Case {
        double length;
        int appended;
    } cases[] = {{1000, 13}, {240, 3}, {241, 4}, {1e12, TCustomAnbauteil::MaxBreakLineSegments}};
    for (const Case& c : cases) {
        list.Clear();
        TCustomAnbauteil::AddBreakLinePoints({0, 0, 0}, {c.length, 0, 0}, false, 20, list, 0, gen);
        EXPECT_EQ(list.Count(), c.appended) << c.length;
    }
    list.Clear();
    // An infinite length yields no usable segment count, so it has to be caught before the
    // division into segments.
    TCustomAnbauteil::AddBreakLinePoints({0, 0, 0}, {std::numeric_limits<double>::infinity(), 0, 0}, false,
                                         20, list, 0, gen);
    EXPECT_EQ(list.Count(), 1) << "a non-finite edge is one straight segment";
}

TEST(BuilderHelpers, NamedPointsOfAnAbsentKey) {
    TVeryImportantPoints& vip = TVeryImportantPoints::Instance();
    vip.Clear();
    // Starts away from the origin on purpose: the failed lookup must overwrite the output with
    // zeros and not leave the caller's old value in place.
    TPoint3D p{1, 2, 3};
    EXPECT_FALSE(vip.GetVIP(5, p));
    ExpectNear(p, {0, 0, 0}, {}, 1e-9);
    vip.AddVIP(5, {0, 0, 40});
    // A second entry under the same key replaces the first, so the lookup below must give z = 50
    // and not 40.
    vip.AddVIP(5, {0, 0, 50});
    EXPECT_TRUE(vip.GetVIP(5, p));
    ExpectNear(p, {0, 0, 50}, {}, 1e-9);
    vip.Clear();
    EXPECT_FALSE(vip.GetVIP(5, p));
}

TEST_F(BuilderTest, NumberFormatsByProductMode) {
    // For pmEN1992_4 the three functions leave the passed string alone, which the preset word
    // "kept" reveals. A caller therefore has to initialise the string before asking for a format.
    struct Case {
        TProductMode mode;
        const char *length, *force;
    } cases[] = {{pmUSA_imperial, "0.### ", "0 "},
                 {pmEurope, "0.## ", "0.## "},
                 {pmEN1992_4_2018, "0.## ", "0.## "},
                 {pmEN1992_4, "kept", "kept"}};
    for (const Case& c : cases) {
        position.SetProductMode(c.mode);
        QString length = QStringLiteral("kept"), force = QStringLiteral("kept"),
                moment = QStringLiteral("kept");
        TCustomAnbauteil::GetLengthFormat(view, length);
        TCustomAnbauteil::GetForceFormat(view, force);
        TCustomAnbauteil::GetMomentFormat(view, moment);
        EXPECT_TRUE(length.startsWith(QLatin1String(c.length))) << qPrintable(length);
        EXPECT_TRUE(force.startsWith(QLatin1String(c.force))) << qPrintable(force);
        // Moments are held to the same prefix as forces, so the table needs no column of their
        // own.
        EXPECT_TRUE(moment.startsWith(QLatin1String(c.force))) << qPrintable(moment);
        // The untouched string has no unit, so the suffix is checked only for the modes that write
        // a format.
        if (c.mode != pmEN1992_4) {
            EXPECT_TRUE(length.endsWith(LengthRecord::GetUnitSuffix())) << qPrintable(length);
        }
    }
}

TEST_F(BuilderTest, BetonkanteSkipsEqualPointsAndReadsMissingOnesAsOrigin) {
    // Four top points form three quads. The first runs from x = 0 to 100, the second has two equal
    // top points and is dropped, and the third runs from 100 to 200. The bottom list has only
    // three points, so the third quad lacks its fourth bottom point.
    TPoint3DList top, bottom;
    for (TPoint3D p : {TPoint3D{0, 0, 0}, TPoint3D{100, 0, 0}, TPoint3D{100, 0, 0}, TPoint3D{200, 0, 0}})
        top.Add(p);
    for (TPoint3D p : {TPoint3D{0, 0, -50}, TPoint3D{100, 0, -50}, TPoint3D{100, 0, -50}})
        bottom.Add(p);
    TCustomAnbauteil::BuildBetonkante(top, bottom, QStringLiteral("Kante"), 501, harness.NewCon,
                                      harness.AddSolid);
    // A recorded solid holds its four corners in points 0 to 3, in object coordinates, and its
    // normal in point 4. Comparing a corner with a world point needs that normal for the
    // conversion.
    const auto solids = harness.CallsOf("AddSolid");
    ASSERT_EQ(solids.size(), 2u) << "the quad of two equal points is skipped";
    const SceneDump dump = harness.Dump();
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0].name, "Kante");
    EXPECT_EQ(dump[0].sortOrder, 501);
    EXPECT_TRUE(dump[0].shellfang);
    for (const DumpEntity& e : dump[0].entities) {
        EXPECT_EQ(e.kind, "SOLID");
        EXPECT_EQ(e.material, "Betonkante");
        EXPECT_EQ(e.color, 7);
    }
    // The last quad closes onto the origin for the point bottom lacks.
    ExpectNear(solids[1].points[2], TPoint3D{0, 0, 0}.FromWcsToOcs(solids[1].points[4]), {}, 1e-9);
}

// ---- concrete chains of the base

TEST_F(BuilderTest, FrontViewShowsTheRebarTailChainWithoutConcreteChains) {
    edges(true, false, true, true);
    rebarTails(300);
    TArea a = area();
    for (TChannelPosition cp : {cpDecke, cpWand}) {
        g().FChannelPosition = cp;
        for (BuilderView v : {BuilderView::Oben, BuilderView::Seite, BuilderView::Raum}) {
            harness.Clear();
            harness.view = v;
            // Only the rail group is requested and the load positions are empty, so neither
            // concrete nor fixture chains can appear. Whatever is drawn here is the rebar tail
            // chain alone.
            harness.DrawMassketten(builder, view, rail, TShowMassketten{smSchiene}, TGenericDoubleList{}, a);
            const auto names = constructions();
            if (v == BuilderView::Oben) {
                ASSERT_EQ(names.size(), 1u);
                EXPECT_EQ(names[0], "Massketten_RebarTail_hinten");
                EXPECT_EQ(harness.CallsOf("NewCon")[0].numbers[1], 0) << "snap off";
            } else {
                EXPECT_TRUE(names.empty()) << int(v);
            }
        }
    }
}

TEST_F(BuilderTest, RebarTailChainMovesOutWithTheC12Edge) {
    rebarTails(300);
    // The chain is drawn even for an empty set of requested groups. When the c1,2 edge exists, its
    // own chain takes the inner place and the rebar tail chain moves 200 mm further out.
    for (bool c12 : {false, true}) {
        edges(true, c12, false, false);
        TArea a = area();
        harness.Clear();
        harness.view = BuilderView::Oben;
        harness.DrawMassketten(builder, view, rail, TShowMassketten{}, TGenericDoubleList{}, a);
        const auto chains = harness.CallsOf("AddMassKette");
        ASSERT_EQ(chains.size(), 1u);
        // The first point starts at the channel end x = 150. With the c1,2 edge it becomes 150 +
        // 200 = 350, and the second point shifts by the same amount, so the chain moves without
        // changing its shape.
        const double e = c12 ? 200 : 0;
        ExpectNear(chains[0].points[0], {150 + e, 0, 0}, {}, 1e-9);
        ExpectNear(chains[0].points[1], {a.rechts + e, 300, 0}, {}, 1e-9);
    }
}

TEST_F(BuilderTest, TwoRailBracketC11ChainStartsAtTheSecondChannel) {
    edges(true, false, false, false);
    g().FChannelPosition = cpTwoRailsBracket;
    // The spacing of the two channels is the expected offset: the second channel lies at y = -120,
    // and the chain must start there and not at the first channel's y = 0.
    position.Channel().FAbstand = LengthRecord(120, lu_mm);
    TArea a = area();
    for (BuilderView v : {BuilderView::Oben, BuilderView::Seite, BuilderView::Raum}) {
        harness.Clear();
        harness.view = v;
        harness.DrawMassketten(builder, view, rail, AllChains, TGenericDoubleList{}, a);
        bool found = false;
        // The recorder keeps calls in order, and the chain is added right after its construction
        // is opened. The entry following the matching name is therefore the chain whose first
        // point is checked.
        for (size_t i = 0; i < harness.calls.size(); ++i)
            if (harness.calls[i].text == "Massketten_Beton_C11") {
                EXPECT_DOUBLE_EQ(harness.calls[i + 1].points[0].y, -120) << int(v);
                found = true;
            }
        EXPECT_TRUE(found) << int(v);
    }
}

TEST_F(BuilderTest, SideViewAttachmentsFollowTheChannelPosition) {
    // T1 belongs to the thickness chain, K1 and T2 to the C11 chain, and K2 with T3 to both the
    // C12 and the rebar tail chain. For a ceiling the texts are thus attached 6, 7, 9, 9. The
    // thickness chain is anchored in the middle for each position.
    struct Row {
        TChannelPosition cp;
        int T1;
        TMassTextAnchorMode K1;
        int T2;
        TMassTextAnchorMode K2;
        int T3;
    } rows[] = {{cpDecke, 6, amP2, 7, amP2, 9},
                {cpWand, 8, amMiddle, 4, amMiddle, 4},
                {cpBoden, 4, amP2, 2, amP2, 2},
                {cpRippeUnten, 6, amP2, 8, amP2, 8},
                {cpRippeSeitlich, 8, amMiddle, 4, amMiddle, 4},
                {cpTopOfSlabBracket, 4, amP2, 2, amP2, 2},
                {cpFrontFaceBracket, 8, amP2, 1, amP2, 3},
                {cpGeneralBracket, 4, amP2, 2, amP2, 2},
                {cpStirnseitig, 8, amMiddle, 4, amMiddle, 4},
                {cpTwoRailsBracket, 4, amP2, 2, amP2, 2},
                {cpTwoRailsEqualLoads, 5, amMiddle, 5, amMiddle, 5},
                {cpTopOfSlabBracket_QEV, 4, amP2, 2, amP2, 2},
                {cpGeneralBracket_QEV, 4, amP2, 2, amMiddle, 2}};
    // The c2 edges are left out, and the c1 edges and rebar tails switched on, so that each
    // position yields the same four chains and the table can be checked by index.
    edges(true, true, false, false);
    rebarTails(300);
    harness.view = BuilderView::Seite;
    for (const Row& r : rows) {
        g().FChannelPosition = r.cp;
        // Taken inside the loop because the channel position has just changed and the outline may
        // depend on it.
        TArea a = area();
        harness.Clear();
        harness.DrawMassketten(builder, view, rail, TShowMassketten{smBeton}, TGenericDoubleList{}, a);
        const auto chains = harness.CallsOf("AddMassKette");
        const auto texts = harness.CallsOf("AddMassText");
        ASSERT_EQ(chains.size(), 4u) << int(r.cp); // thickness, C11, C12, rebar tail
        ASSERT_EQ(texts.size(), 4u);
        const std::pair<TMassTextAnchorMode, int> expected[] = {
            {amMiddle, r.T1}, {r.K1, r.T2}, {r.K2, r.T3}, {r.K2, r.T3}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(chains[i].anchor, expected[i].first) << int(r.cp) << " chain " << i;
            EXPECT_EQ(texts[i].numbers[0], expected[i].second) << int(r.cp) << " chain " << i;
        }
        // The first -200 is the member's back face, the second the step beyond the C12 chain. It
        // is the same 200 mm step by which the front view moves the rebar tail chain.
        ExpectNear(chains[3].points[0], {a.rechts + 500, 0, -200 - 200}, "rebar tail below the C12 chain",
                   1e-9);
    }
}

TEST_F(BuilderTest, FrontViewChainsFollowTheChannelPosition) {
    // Chains in order with their text attachments; the face positions dimension in the member's plane.
    struct Row {
        TChannelPosition cp;
        std::vector<QString> names;
        std::vector<int> attachments;
    };
    // Positions that show the concrete face in the front view dimension all four edges and have no
    // thickness chain.
    const std::vector<QString> face{"Massketten_Beton_C11", "Massketten_Beton_C12", "Massketten_Beton_C21",
                                    "Massketten_Beton_C22"};
    // Positions that show a section in the front view have the thickness in place of the c1 edges,
    // since those are not visible in that plane.
    const std::vector<QString> section{"Massketten_Beton_Dicke", "Massketten_Beton_C21",
                                       "Massketten_Beton_C22"};
    const Row rows[] = {{cpDecke, section, {6, 8, 8}},
                        {cpWand, face, {4, 4, 2, 2}},
                        {cpBoden, section, {4, 2, 2}},
                        {cpRippeUnten, section, {6, 8, 8}},
                        {cpRippeSeitlich, section, {6, 8, 8}},
                        {cpTopOfSlabBracket, face, {4, 4, 2, 2}},
                        {cpFrontFaceBracket, face, {4, 4, 2, 2}},
                        {cpGeneralBracket, face, {4, 4, 2, 2}},
                        {cpStirnseitig, face, {4, 4, 2, 2}},
                        {cpTwoRailsBracket, face, {4, 4, 2, 2}},
                        {cpTwoRailsEqualLoads, section, {5, 5, 5}},
                        {cpTopOfSlabBracket_QEV, face, {4, 4, 2, 2}},
                        {cpGeneralBracket_QEV, face, {4, 4, 2, 2}}};
    // All four edges must exist, because an absent edge would drop its chain and shift the
    // attachments compared below.
    edges(true, true, true, true);
    harness.view = BuilderView::Oben;
    for (const Row& r : rows) {
        g().FChannelPosition = r.cp;
        TArea a = area();
        harness.Clear();
        harness.DrawMassketten(builder, view, rail, TShowMassketten{smBeton}, TGenericDoubleList{}, a);
        EXPECT_EQ(constructions(), r.names) << int(r.cp);
        std::vector<int> attachments;
        for (const ProviderCall& c : harness.CallsOf("AddMassText"))
            attachments.push_back(int(c.numbers[0]));
        EXPECT_EQ(attachments, r.attachments) << int(r.cp);
    }
    // The section's thickness chain and the c2 chains 500 mm in front of the member.
    g().FChannelPosition = cpDecke;
    TArea a = area();
    harness.Clear();
    harness.DrawMassketten(builder, view, rail, TShowMassketten{smBeton}, TGenericDoubleList{}, a);
    const auto chains = harness.CallsOf("AddMassKette");
    ExpectNear(chains[0].points[0], {a.rechts, a.unten - 500, -200}, {}, 1e-9);
    ExpectNear(chains[1].points[1], {a.links, a.unten - 500, -200}, {}, 1e-9);
    // 125 is half the channel length less the overhang, 300 / 2 - 25. Adding the c2,1 distance of
    // 200 gives 325, so the two offsets differ by exactly the dimension shown.
    EXPECT_EQ(chains[1].numbers, (std::vector<double>{200 + 125, 125}));
}

TEST_F(BuilderTest, FaseChainOnlyForABracketOutsideResultsWithAChamfer) {
    edges(true, false, false, false);
    harness.view = BuilderView::Seite;
    // The first case meets all three conditions. Each of the others changes one of them: the
    // result flag, a chamfer of zero, or a position that is no bracket.
    struct Case {
        TChannelPosition cp;
        double phase;
        bool result, drawn;
    } cases[] = {{cpGeneralBracket, 30, false, true},
                 {cpGeneralBracket, 30, true, false},
                 {cpGeneralBracket, 0, false, false},
                 {cpDecke, 30, false, false}};
    for (const Case& c : cases) {
        g().FChannelPosition = c.cp;
        position.Bracket().FPhase = LengthRecord(c.phase, lu_mm);
        TArea a = area();
        harness.Clear();
        harness.DrawMassketten(builder, view, rail, TShowMassketten{smBeton}, TGenericDoubleList{}, a,
                               c.result);
        const auto names = constructions();
        EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("fase")), c.drawn ? 1 : 0)
            << int(c.cp) << " " << c.phase << " " << c.result;
    }
}

// ---- the member

TEST_F(BuilderTest, StraightEdgesAreOneSegmentBreakLinesAtLeastThree) {
    g().FChannelPosition = cpWand;
    harness.view = BuilderView::Oben;
    // Laenge 300 with c1,1 100, c1,2 150, c2,1 200, c2,2 250; a missing edge takes the default distance.
    struct Case {
        // An existing edge adds one point to the outline, a missing one adds a point per segment.
        // Without c1,1 the bottom edge is 350 + 400 = 750 long, and 750 / 80 = 9.4 gives 10
        // segments beside 3 straight edges. With none present, 1800 / 80 gives 23 and 1000 / 80
        // gives 13, each twice.
        bool c11, c12, c21, c22;
        int points;
    } cases[] = {{true, true, true, true, 4},
                 {false, true, true, true, 3 + 10},                // 750 mm along x: 10 segments
                 {true, true, false, true, 3 + 4},                 // 250 mm across: 4 segments
                 {false, false, false, false, 23 + 13 + 23 + 13}}; // 1800 by 1000 mm
    for (const Case& c : cases) {
        edges(c.c11, c.c12, c.c21, c.c22);
        TArea a = area();
        harness.Clear();
        harness.DrawBeton(builder, view, rail, a);
        const auto polys = harness.Polylines();
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(int(polys[0].size()), c.points) << c.c11 << c.c12 << c.c21 << c.c22;
    }
    // A short edge still breaks in three.
    position.Channel().FLaenge = XLengthRecord(10, OwnCustomUnits::lu_mm);
    edges(true, true, true, true);
    // Overrides the distances that edges() has just written, so it must follow that call. The
    // bottom edge is now 20 + 10 + 20 = 50 mm long, which would fit in one segment but is raised
    // to three.
    g().FC2_1Schiene = g().FC2_2Schiene = XLengthRecord(20, OwnCustomUnits::lu_mm);
    g().FHasC1_1 = false;
    TArea a = area();
    harness.Clear();
    harness.DrawBeton(builder, view, rail, a);
    EXPECT_EQ(harness.Polylines()[0].size(), 3u + 3u);
}

TEST_F(BuilderTest, RibSideKeepsTheC12EdgeStraightIn3D) {
    g().FChannelPosition = cpRippeSeitlich;
    // Only c1,2 is missing. As a break line its 750 mm would give ten side faces, so a single
    // SOLID shows that the edge was kept straight.
    edges(true, false, true, true);
    TArea a = area();
    harness.DrawBeton(builder, view, rail, a);
    // The side faces: one SOLID per segment of the edge.
    const SceneDump dump = harness.Dump();
    for (const DumpConstruction& c : dump)
        if (c.name == "BetonkanteC12") {
            EXPECT_EQ(c.entities.size(), 1u);
        }
}

TEST_F(BuilderTest, SlabBelowARib) {
    g().FChannelPosition = cpRippeUnten;
    g().FBetonDicke = LengthRecord(400, lu_mm);
    edges(true, true, true, true);
    // The expectations below hold only when the view decides to draw a slab, so the test stops
    // here if the geometry no longer leads to one.
    ASSERT_TRUE(view.DrawDeckeWhenRippeUnten());
    TArea a = area();
    harness.DrawBeton(builder, view, rail, a);
    const SceneDump dump = harness.Dump();
    double bodyMinZ = 0;
    for (const DumpConstruction& c : dump)
        if (c.name.startsWith("BetonkanteC"))
            for (const DumpEntity& e : c.entities)
                for (const TPoint3D& p : e.points)
                    bodyMinZ = std::min(bodyMinZ, p.z == 0 ? 0 : p.z);
    // The slab: 120 mm from 120 - t down, 500 mm beyond the member in y; no back face of the member.
    const auto polys = harness.CallsOf("AddPoly");
    // The slab is drawn before the member, so it is the first recorded polygon.
    ASSERT_GE(polys.size(), 2u);
    const ProviderCall& slab = polys[0];
    EXPECT_DOUBLE_EQ(slab.numbers[1], -120);
    double minY = 1e9, maxY = -1e9;
    // Point 0 of a recorded polygon holds its normal, so outline points start at index 1. The
    // plane is z = 120 - 400 = -280, and the extrusion of -120 reaches down to -400, the full
    // thickness.
    for (size_t i = 1; i < slab.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(slab.points[i].z, 120 - 400);
        minY = std::min(minY, slab.points[i].y);
        maxY = std::max(maxY, slab.points[i].y);
    }
    // The break lines of the slab's free edges swing up to 0.9 x 20 mm outwards.
    EXPECT_NEAR(minY, a.unten - 500 - 9, 9.001);
    // The swing is random between 0 and 18 mm. The centre of 9 with a tolerance of 9.001 accepts
    // that whole range but rejects an edge that swings inwards.
    EXPECT_NEAR(maxY, a.oben + 500 + 9, 9.001);
    // The start of an edge is never displaced, so this corner can be compared exactly although the
    // edges leaving it are random.
    ExpectNear(slab.points[1], {a.links, a.unten - 500, 120 - 400}, {}, 1e-9);
    for (const ProviderCall& p : polys)
        for (size_t i = 1; i < p.points.size(); ++i)
            EXPECT_GE(p.points[i].z, -400 + 1e-9 - 120) << "nothing below the slab";
    // The member's side faces must end where the slab begins. After conversion to world
    // coordinates each corner lies either on the front face at z = 0 or on the slab's plane at z =
    // -280.
    for (const auto& solid : harness.CallsOf("AddSolid"))
        for (int i = 0; i < 4; ++i) {
            const TPoint3D w = solid.points[size_t(i)].FromOcsToWcs(solid.points[4]);
            EXPECT_TRUE(std::abs(w.z) < 1e-6 || std::abs(w.z - (120 - 400)) < 1e-6) << w.z;
        }
    // In the ceiling golden the back face is the polygon with colour 7. With a slab in its place
    // none may be drawn, as it would lie inside the concrete.
    int backFaces = 0;
    for (const ProviderCall& p : polys)
        if (p.numbers[0] == 7) ++backFaces;
    EXPECT_EQ(backFaces, 0);
}

TEST_F(BuilderTest, SlabBesideARib) {
    g().FChannelPosition = cpRippeSeitlich;
    edges(true, true, true, true);
    // Must come after edges(), which resets this distance to 150. It moves the upper edge of the
    // outline to y = 300, leaving room for the 120 mm slab beside the member.
    g().FC1_2Schiene = LengthRecord(300, lu_mm);
    ASSERT_TRUE(view.DrawDeckeWhenRippeSeite());
    TArea a = area();
    harness.DrawBeton(builder, view, rail, a);
    const auto polys = harness.CallsOf("AddPoly");
    ASSERT_GE(polys.size(), 3u);
    // The slab in the plane y = oben, extruded 120 mm back, 500 mm beyond both faces.
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(polys[size_t(i)].numbers[1], -120);
        ExpectNear(polys[size_t(i)].points[0], {0, 1, 0}, {}, 1e-9);
    }
    double minZ = 1e9, maxZ = -1e9;
    for (size_t i = 1; i < polys[0].points.size(); ++i) {
        // The slab stands upright with its normal along y, so its points are stored in that
        // plane's own coordinates. They are converted back before y and z mean anything.
        const TPoint3D w = polys[0].points[i].FromOcsToWcs({0, 1, 0});
        EXPECT_NEAR(w.y, a.oben, 1e-9);
        minZ = std::min(minZ, w.z);
        maxZ = std::max(maxZ, w.z);
    }
    // The slab reaches 500 mm behind the back face at z = -200, plus the random swing of 0 to 18
    // mm, so the lowest point lies between -700 and -718.
    EXPECT_NEAR(minZ, -200 - 500 - 9, 9.001);
    EXPECT_NEAR(maxZ, 500 + 9, 9.001);
    // The member's c1,2 edge at oben - 120.
    for (const auto& c : harness.Dump())
        if (c.name == "BetonkanteC12") {
            // Recorded calls are in millimetres while the dump is scaled by 0.1, hence the factor.
            // The member ends at 300 - 120 = 180, which the dump shows as 18.
            for (const DumpEntity& e : c.entities)
                for (const TPoint3D& p : e.points)
                    EXPECT_NEAR(p.FromOcsToWcs(e.extrusion).y, (a.oben - 120) * 0.1, 1e-6);
        }
}

// ---- fixture and loads

TEST_F(BuilderTest, EmptyLoadListDrawsNothing) {
    position.Loads().SetLoadType(ltNonregular);
    const TGenericDoubleList none;
    harness.DrawAnbauteile(builder, view, rail, none);
    harness.DrawLasten(builder, view, rail, none);
    TArea a = area();
    harness.view = BuilderView::Raum;
    harness.DrawMassketten(builder, view, rail, TShowMassketten{smSchiene}, none, a);
    // There is no Clear() between the three draws, so this one loop covers fixture, loads and rail
    // dimensions together.
    for (const char* p : {"AddPoly", "AddPfeil", "AddLastToleranz", "AddMassKette", "NewCon"})
        EXPECT_TRUE(harness.CallsOf(p).empty()) << p;
}

TEST_F(BuilderTest, ArrowsOfZeroNegativeAndCoincidentLoads) {
    // Values and positions are paired by index: 0 at x = -50, -40 at 60 and 40 at 60. The last two
    // share a place but have opposite signs.
    nonRegularLoads({0, -40, 40});
    const TGenericDoubleList loads{-50, 60, 60};
    harness.DrawAnbauteile(builder, view, rail, loads);
    harness.DrawLasten(builder, view, rail, loads);
    const auto arrows = harness.CallsOf("AddPfeil");
    // The arrows come grouped by direction and then by load: 0 to 2 are tension, 3 to 5 across the
    // channel, 6 to 8 along it. Index 4 is thus the cross arrow of the second load, and index 8
    // the x arrow of the third.
    ASSERT_EQ(arrows.size(), 9u);
    // Tension arrows: factor 300 / 40.
    EXPECT_EQ(arrows[0].numbers[0], 100) << "a zero load still has an arrow";
    // The factor comes from the largest magnitude: 300 / 40 = 7.5, so -40 gives -300 and 40 gives
    // 300. The zero load gets the minimum length of 100.
    EXPECT_EQ(arrows[1].numbers[0], -300) << "a negative load points at the load";
    EXPECT_EQ(arrows[2].numbers[0], 300);
    // Both signs start at the same point. The sign lives only in the length, so a reversed arrow
    // needs no other position.
    ExpectNear(arrows[1].points[0], {60, 0, 10 + 30}, {}, 1e-9);
    ExpectNear(arrows[2].points[0], {60, 0, 10 + 30}, {}, 1e-9);
    ExpectNear(arrows[4].points[0], {60, -30, 30}, {}, 1e-9);
    ExpectNear(arrows[8].points[0], {90, 0, 30}, {}, 1e-9);
    // Each load's three constructions share its sort order; coincident loads differ.
    std::vector<std::pair<QString, int>> arrowCons;
    // The orders from 1000 upwards belong to the load arrows, as 1000 plus the load's index. The
    // filter drops the fixture's constructions, which are recorded in the same run.
    for (const ProviderCall& c : harness.CallsOf("NewCon"))
        if (c.numbers[0] >= 1000) arrowCons.push_back({c.text, int(c.numbers[0])});
    ASSERT_EQ(arrowCons.size(), 9u);
    EXPECT_EQ(arrowCons[1], std::make_pair(QStringLiteral("LastenZug_1"), 1001));
    EXPECT_EQ(arrowCons[2], std::make_pair(QStringLiteral("LastenZug_2"), 1002));
    EXPECT_EQ(arrowCons[5], std::make_pair(QStringLiteral("LastenQuer_2"), 1002));
    EXPECT_EQ(arrowCons[8], std::make_pair(QStringLiteral("LastenQuerX_2"), 1002));
    // Two plates (and edges) at x = 60 coincide.
    const auto polys = harness.Polylines();
    // Each load contributes a plate and an edge polygon, so index 2 is the plate of the second
    // load and index 4 that of the third. Coincident loads are drawn twice and not merged.
    ASSERT_EQ(polys.size(), 6u);
    for (size_t i = 0; i < polys[2].size(); ++i)
        ExpectNear(polys[2][i], polys[4][i], {}, 1e-9);
    // Sliding ranges from the loads to the channel's ends less the overhang.
    const auto ranges = harness.CallsOf("AddLastToleranz");
    ASSERT_EQ(ranges.size(), 4u);
    ExpectNear(ranges[0].points[0], {-50, 0, 90}, {}, 1e-9);
    // The range ends at 125 = 300 / 2 - 25 on either side, so a load can slide from x = -50 to
    // -125 but not onto the overhang.
    ExpectNear(ranges[0].points[1], {-125, 0, 90}, {}, 1e-9);
    ExpectNear(ranges[1].points[1], {125, 0, 90}, {}, 1e-9);
    ExpectNear(ranges[0].points[2], {0, 0, 15}, {}, 1e-9);
    EXPECT_EQ(ranges[0].numbers[0], 20);
    EXPECT_EQ(ranges[2].numbers[0], 150);
    // Key 5 after the loads.
    TPoint3D base;
    // Drawing the loads leaves their base height under key 5. The load labels read it later, so
    // the loads have to be drawn before the labels.
    ASSERT_TRUE(TVeryImportantPoints::Instance().GetVIP(5, base));
    ExpectNear(base, {0, 0, 30}, {}, 1e-9);
}

TEST_F(BuilderTest, FixtureDimensionsByViewAndSpacer) {
    // One load is needed, because without loads no fixture dimension is drawn and each count would
    // be zero.
    nonRegularLoads({10});
    const TGenericDoubleList loads{0};
    struct Case {
        TChannelPosition cp;
        BuilderView v;
        bool spacer;
        int dims;
    } cases[] = {{cpDecke, BuilderView::Oben, false, 1}, {cpDecke, BuilderView::Oben, true, 2},
                 {cpWand, BuilderView::Oben, true, 0},   {cpStirnseitig, BuilderView::Oben, true, 0},
                 {cpWand, BuilderView::Seite, true, 2},  {cpWand, BuilderView::Raum, false, 1}};
    for (const Case& c : cases) {
        g().FChannelPosition = c.cp;
        // The spacer height is set in each case, but only this flag makes it count. With it a
        // ceiling's front view gains a second dimension, and in a wall's front view there is none
        // either way.
        g().FAbstandsmontage = c.spacer;
        g().FAbstand = XLengthRecord(40, OwnCustomUnits::lu_mm);
        TArea a = area();
        harness.Clear();
        harness.view = c.v;
        harness.DrawMassketten(builder, view, rail, TShowMassketten{smSchiene}, loads, a);
        EXPECT_EQ(int(harness.CallsOf("AddMassKette").size()), c.dims) << int(c.cp) << " " << int(c.v);
    }
}

TEST_F(BuilderTest, LoadLabels) {
    nonRegularLoads({10, 20});
    const TGenericDoubleList loads{-50, 50};
    g().FChannelPosition = cpWand;
    harness.view = BuilderView::Oben;
    // The labels are placed from this outermost load position. It is an input that the test sets
    // by hand, and drawing a label leaves it as it is, which the repeated offsets below rely on.
    harness.LastMaxPos = {0, -300, 0};
    // The third value is the load's index. With two loads, 2 is one past the end and -1 is before
    // the start, and both must be ignored without a text.
    harness.DrawLastMass(builder, TLastMass{0, lwNd, 2, 0}, QStringLiteral("x"), view, loads);
    harness.DrawLastMass(builder, TLastMass{0, lwNd, -1, 0}, QStringLiteral("x"), view, loads);
    EXPECT_TRUE(harness.CallsOf("AddText").empty()) << "a label outside the load list";
    harness.DrawLastMass(builder, TLastMass{0, lwNd, 1, 0}, QStringLiteral("12"), view, loads);
    auto texts = harness.CallsOf("AddText");
    ASSERT_EQ(texts.size(), 1u);
    // The label stands 30 mm beyond the outermost position, -300 - 30 = -330, and 22 mm left of
    // its load at x = 50.
    ExpectNear(texts[0].points[0], {50 - 22, -330, 0}, "no key 5: at z = 0", 1e-9);
    EXPECT_EQ(texts[0].numbers, (std::vector<double>{6, 30, 90}));
    // Supplies by hand what drawing the loads would leave behind. From here on the labels take z =
    // 45 from it instead of 0.
    TVeryImportantPoints::Instance().AddVIP(5, {0, 0, 45});
    harness.DrawLastMass(builder, TLastMass{0, lwVg, 0, 0}, QStringLiteral("3"), view, loads);
    texts = harness.CallsOf("AddText");
    // This kind of label stands in a row 260 mm further out: -300 - 30 - 260 = -590. Texts
    // accumulate, so the new one is at index 1.
    ExpectNear(texts[1].points[0], {-50 + 7, -300 - 30 - 260, 45}, {}, 1e-9);
    // A ceiling's front view labels along -Y above the loads; a floor's mirrors the column.
    harness.LastMaxPos = {0, 0, 200};
    g().FChannelPosition = cpDecke;
    harness.DrawLastMass(builder, TLastMass{0, lwVxd, 0, 0}, QStringLiteral("3"), view, loads);
    g().FChannelPosition = cpBoden;
    harness.DrawLastMass(builder, TLastMass{0, lwVxd, 0, 0}, QStringLiteral("3"), view, loads);
    texts = harness.CallsOf("AddText");
    ExpectNear(texts[2].points[0], {-50 + 37, 0, 230}, {}, 1e-9);
    EXPECT_EQ(texts[2].numbers, (std::vector<double>{6, 30, -90}));
    // The floor mirrors the ceiling about the load: the offset of 37 changes side, from x = -13 to
    // -87, and the text's first and last numbers change from 6 and -90 to 4 and 90.
    ExpectNear(texts[3].points[0], {-50 - 37, 0, 230}, {}, 1e-9);
    EXPECT_EQ(texts[3].numbers, (std::vector<double>{4, 30, 90}));
    // Across the face (the result view) a wall labels as a ceiling's front view does.
    g().FChannelPosition = cpWand;
    // Called on the builder directly, with the harness passing its own position, extents and text
    // callback, so this text joins the same record and has index 4.
    builder.DrawLastMassAcrossTheFace(TLastMass{0, lwVxd, 0, 0}, QStringLiteral("3"), view, loads,
                                      harness.LastMaxPos, harness.LastMassMax, harness.LastMassMin,
                                      harness.AddText);
    texts = harness.CallsOf("AddText");
    ASSERT_EQ(texts.size(), 5u);
    ExpectNear(texts[4].points[0], {-50 + 37, 0, 230}, {}, 1e-9);
    ExpectNear(texts[4].points[1], {0, -1, 0}, "in the xz plane", 1e-9);
    EXPECT_EQ(texts[4].numbers, (std::vector<double>{6, 30, -90}));
    EXPECT_GT(harness.LastMassMax.x, harness.LastMassMin.x) << "the extents are widened";
}

// ---- hand-written goldens and bounded redraws

TEST_F(BuilderTest, GoldenWallFrontView) {
    g().FChannelPosition = cpWand;
    // With all four edges present nothing is random, which is what makes an exact text comparison
    // possible.
    edges(true, true, true, true);
    harness.view = BuilderView::Oben;
    TArea a = area(); // links -350, rechts 400, unten -100, oben 150
    harness.DrawBeton(builder, view, rail, a);
    // Coordinates are a tenth of the millimetre values: x from -350 to 400 is printed as -35 to
    // 40. The front view needs just the one closed outline, without side faces or a back face.
    EXPECT_EQ(
        DumpText(harness.Dump()),
        "Beton/Beton1 507 snap=0 visible=1\n"
        "  LWPOLYLINE col=7 flag=7 mat=Beton thick=0 elev=0 extr=(0 0 1) (-35 -10 0) (40 -10 0) (40 15 0) "
        "(-35 15 0)\n");
}

TEST_F(BuilderTest, GoldenCeiling3DWithAllEdges) {
    g().FChannelPosition = cpDecke;
    // A missing edge would bring random points into the dump, so an exact golden needs all four.
    // The constructions appear in the order they are created (C11, C22, C12, C21), not by their
    // sort numbers.
    edges(true, true, true, true);
    TArea a = area();
    // A face with normal (0 1 0) has its own x axis along world -x, so the C11 corner (35 0 -10)
    // is the world point x = -35, y = -10, z = 0. The front face is one polygon with a seam: it
    // closes the outer outline, goes into the opening (15 = 300 / 2 and 2 = 40 / 2, scaled), runs
    // round it and returns.
    harness.DrawBeton(builder, view, rail, a);
    // Four side faces of one SOLID each, normal (Q1 - Q0) x (Q3 - Q0) and corners in its object coordinates
    // (scale 0.1), the back face at -t * 0.1, the front face with the channel's opening (profile width 40)
    // and the recess of the profile height 25.
    EXPECT_EQ(DumpText(harness.Dump()),
              "Beton/BetonkanteC11 501 snap=1 visible=1\n"
              "  SOLID col=7 flag=3 mat=Betonkante thick=0 elev=0 extr=(0 1 0) (35 0 -10) (-40 0 -10) "
              "(-40 -20 -10) (35 -20 -10)\n"
              "Beton/BetonkanteC22 504 snap=1 visible=1\n"
              "  SOLID col=7 flag=3 mat=Betonkante thick=0 elev=0 extr=(-1 0 0) (10 0 -40) (-15 0 -40) "
              "(-15 -20 -40) (10 -20 -40)\n"
              "Beton/BetonkanteC12 502 snap=1 visible=1\n"
              "  SOLID col=7 flag=3 mat=Betonkante thick=0 elev=0 extr=(0 -1 0) (40 0 -15) (-35 0 -15) "
              "(-35 -20 -15) (40 -20 -15)\n"
              "Beton/BetonkanteC21 503 snap=1 visible=1\n"
              "  SOLID col=7 flag=3 mat=Betonkante thick=0 elev=0 extr=(1 0 0) (15 0 -35) (-10 0 -35) "
              "(-10 -20 -35) (15 -20 -35)\n"
              "Beton/Beton1 507 snap=0 visible=1\n"
              "  LWPOLYLINE col=7 flag=1 mat=Beton thick=0 elev=-20 extr=(0 0 1) (-35 15 0) (-35 -10 0) "
              "(40 -10 0) (40 15 0)\n"
              "  LWPOLYLINE col=3 flag=2 mat=Beton thick=0 elev=0 extr=(0 0 1) (-35 15 0) (-35 -10 0) "
              "(40 -10 0) (40 15 0) (-35 15 0) (-15 2 0) (15 2 0) (15 -2 0) (-15 -2 0) (-15 2 0) (-35 15 0)\n"
              "  LWPOLYLINE col=3 flag=5 mat=Beton thick=-2.5 elev=0 extr=(0 0 1) (-15 -2 0) (15 -2 0) "
              "(15 2 0) (-15 2 0) (-15 -2 0)\n");
}

TEST_F(BuilderTest, HugeAndCorruptLengthsRedrawWithBoundedSegments) {
    g().FChannelPosition = cpDecke;
    // All edges are missing, so each one is a break line and each can reach the segment cap.
    edges(false, false, false, false);
    for (double length : {1e12, std::numeric_limits<double>::infinity()}) {
        position.Channel().FLaenge = XLengthRecord(length, OwnCustomUnits::lu_mm);
        TArea a = area();
        for (BuilderView v : {BuilderView::Oben, BuilderView::Seite, BuilderView::Raum}) {
            harness.Clear();
            harness.view = v;
            harness.DrawBeton(builder, view, rail, a);
            // An outline has four edges, each with at most the capped number of segments. The 4
            // added to each leaves room for closing points and the seam round the channel's
            // opening.
            for (const auto& p : harness.Polylines())
                EXPECT_LE(p.size(), 4u * (TCustomAnbauteil::MaxBreakLineSegments + 4)) << length;
        }
    }
}

} // namespace

namespace {

// Keeps a picture for looking at by eye. The results of creating the folder and of saving are
// ignored, so a picture that could not be written does not fail the test. An older picture of the
// same name is replaced.
void Save(const QImage& image, const char* name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/w86"));
    image.save(QStringLiteral("/tmp/shots/w86/%1.png").arg(QLatin1String(name)));
}

// A wall member in the front view and a ceiling in 3D with a loaded fixture, rendered off screen.
TEST_F(BuilderTest, PicturesOfDrawnMembers) {
    nonRegularLoads({10});
    const TGenericDoubleList loads{0};
    {
        g().FChannelPosition = cpWand;
        // Two edges are missing, so the picture shows break lines on the upper and right sides and
        // straight edges on the others.
        edges(true, false, true, false);
        TArea a = area();
        harness.view = BuilderView::Oben;
        harness.DrawBeton(builder, view, rail, a);
        const QImage picture = harness.Render(800, 600);
        Save(picture, "wall-front-view");
        // A coarse check that the member fills a good part of the 800 x 600 picture. Exact pixels
        // would depend on the random break lines and on the renderer.
        EXPECT_GT(DrawnPixels(picture), 20000);
    }
    // A second harness keeps the wall out of this picture. The position is still shared, so its
    // channel position and edges are set again and the rectangle is taken anew before drawing.
    BuilderHarness ceiling;
    g().FChannelPosition = cpDecke;
    edges(true, false, false, true);
    TArea a = area();
    ceiling.view = BuilderView::Raum;
    ceiling.DrawBeton(builder, view, rail, a);
    ceiling.DrawAnbauteile(builder, view, rail, loads);
    ceiling.DrawLasten(builder, view, rail, loads);
    // Tilts the scene before it is rendered, so that side faces and the fixture on the front face
    // can be seen together.
    ceiling.Rotate(-60, 30);
    const QImage picture = ceiling.Render(800, 600);
    Save(picture, "ceiling-3d");
    EXPECT_GT(DrawnPixels(picture), 20000);
}

} // namespace
