// The top-of-slab bracket driven through the harness: the angle body, the plan of a result, the load arrows
// and their sliding ranges.
#include "BracketTestSupport.h"
#include "ImageChecks.h"

#include "QStringPrinter.h"
#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/TopOfSlabBracket.h"
#include "model/BracketResult.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace brackettest;

// Draws the top-of-slab bracket through a harness that records the calls to the drawing providers,
// then compares points, numbers and order with values that follow from the input in SetUp. The
// bracket's left end x0 is the first load minus the first bolt position, and the expected x values
// of the body start there. Since the recorder keeps its calls, the draw helpers clear it before
// each run. Derived fixtures add the result drawing, the front-view chains, and the side and 3D
// views.
class TopOfSlabTest : public BracketFixture {
protected:
    void SetUp() override {
        BracketFixture::SetUp();
        TParameterGeometry& g = position.Geometry();
        g.FChannelPosition = cpTopOfSlabBracket;
        g.FHasC1_1 = true;
        // The slab edge lies 100 in front of the channel, at y = -100.
        g.FC1_1Schiene = L(100);
        // The default metric input.
        TParameterBracket& b = position.Bracket();
        b.Fb = X(200);
        b.Fd = L(175);
        b.FUe = L(35);
        b.Fh = L(40);
        b.Fbp = L(20);
        b.Fcp = L(10);
        b.Fx1 = X(100);
        b.Fz1 = L(20);
        // Bolt positions count from the bracket's left end, so loads at -50 and 50 sit on these
        // two bolts and put x0 at -50 - 50 = -100.
        b.ScrewPositions().NewItem()->Fx = X(50);
        b.ScrewPositions().NewItem()->Fx = X(150);
    }
    void body(const TGenericDoubleList& aLoads) {
        harness.Clear();
        harness.DrawAnbauteile(builder, view, rail, aLoads);
    }

    // The builder takes the generator in its constructor, so the generator is declared first. The
    // fixed seed gives the same random sequence in each run.
    std::mt19937 generator{87};
    TTopOfSlabBracket builder{generator};
};

TEST_F(TopOfSlabTest, BodyOfTheDefaultBracket) {
    body(TGenericDoubleList{-50, 50});
    const auto polys = harness.CallsOf("AddPoly");
    ASSERT_EQ(polys.size(), 2u) << "body and outline";
    const auto pts = PolyPoints(polys[0]);
    ASSERT_EQ(pts.size(), 7u);
    // The section at x0 = -100: y runs from Ue = 35 to Ue - d = 35 - 175 = -140, the upstand
    // reaches h = 40, and both plate and upstand are 10 thick. Extruding it along x by b = 200
    // gives the body.
    const std::vector<TPoint3D> expected{{-100, 35, 0},    {-100, -140, 0},  {-100, -140, 40},
                                         {-100, -130, 40}, {-100, -130, 13}, {-100, -124, 10},
                                         {-100, 35, 10}};
    for (std::size_t i = 0; i < 7; ++i)
        ExpectNear(pts[i], expected[i], "point " + std::to_string(i + 1));
    ExpectNear(polys[0].points[0], {1, 0, 0});
    EXPECT_EQ(polys[0].numbers, (std::vector<double>{3, 200, 1}));
    // The arc from the upper end of the upstand's inner face down to the plate.
    EXPECT_EQ(polys[0].bulges, (std::vector<double>{0, 0, 0, 0, 0.33, 0, 0}));
    EXPECT_EQ(polys[1].bulges, polys[0].bulges);
    // The outline wraps the body by 0.05.
    const auto outline = PolyPoints(polys[1]);
    ASSERT_EQ(outline.size(), 7u);
    ExpectNear(outline[0], {-100.05, 35.05, -0.05});
    EXPECT_EQ(polys[1].numbers, (std::vector<double>{7, 200.1, 1}));
    // The slab edge lies under the cantilever.
    EXPECT_LT(expected[1].y, -100);
    const SceneDump dump = harness.Dump();
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump.back().name, "Anbauteil1");
    EXPECT_EQ(dump.back().entities[0].material, "Anbauteil");
    EXPECT_EQ(dump.back().entities[0].pxFlag, 7);
}

TEST_F(TopOfSlabTest, LiftedBracketRestsOnTheSupportAndTheStrip) {
    // Raised by 5, the bracket still touches z = 0 at two places: the support from 35 to -36 and
    // the strip. The strip starts cp = 10 behind the slab edge at -100 and is bp = 20 wide, hence
    // -90 to -70. The upstand now ends at 5 + 40 = 45.
    b().Fhp = L(5);
    body(TGenericDoubleList{-50, 50});
    const ProviderCall poly = harness.CallsOf("AddPoly")[0];
    const auto pts = PolyPoints(poly);
    ASSERT_EQ(pts.size(), 13u);
    std::vector<double> bulges(13, 0);
    bulges[10] = 0.33;
    EXPECT_EQ(poly.bulges, bulges);
    const double ys[] = {35, -36, -36, -70, -70, -90, -90, -140, -140, -130, -130, -124, 35};
    const double zs[] = {0, 0, 5, 5, 0, 0, 5, 5, 45, 45, 19.5, 15, 15};
    for (int i = 0; i < 13; ++i) {
        EXPECT_NEAR(pts[i].y, ys[i], 1e-4) << i + 1;
        EXPECT_NEAR(pts[i].z, zs[i], 1e-4) << i + 1;
    }
}

TEST_F(TopOfSlabTest, NoBoltPositionDrawsNoBody) {
    // A load is still given here; with no bolt position there is nothing to derive x0 from, so no
    // body is drawn.
    b().ScrewPositions().Clear();
    body(TGenericDoubleList{0});
    EXPECT_TRUE(harness.CallsOf("AddPoly").empty());
}

// ---- loads

TEST_F(TopOfSlabTest, ArrowsAre100LongAndFollowTheSign) {
    // Values from 0.5 to 3000 kN give arrows of the same length, 100, so they are not scaled by
    // the load. Only a negative sign turns the length to -100; 0 counts as positive.
    for (double sign : {1.0, -1.0, 0.0}) {
        b().FN = ForceRecord(12 * sign, fu_kN);
        b().FVy = ForceRecord(3000 * sign, fu_kN);
        b().FVz = ForceRecord(0.5 * sign, fu_kN);
        harness.Clear();
        harness.DrawLasten(builder, view, rail, TGenericDoubleList{-50, 50});
        const auto arrows = harness.CallsOf("AddPfeil");
        ASSERT_EQ(arrows.size(), 3u);
        const double len = sign < 0 ? -100 : 100;
        // P = (x0 + x1, Ue - d + t/2, z1 + hp) = (0, -135, 20)
        ExpectNear(arrows[0].points[0], {0, -135, -30});
        // The first arrow runs along -z and is placed 50 below P, the second along -y and 30 in
        // front of P, the third along x and 30 beside it.
        ExpectNear(arrows[0].points[1], {0, 0, -1});
        ExpectNear(arrows[1].points[0], {0, -165, 20});
        ExpectNear(arrows[1].points[1], {0, -1, 0});
        ExpectNear(arrows[2].points[0], {30, -140, 20});
        ExpectNear(arrows[2].points[1], {1, 0, 0});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(arrows[i].numbers[0], len) << sign << " " << i;
        // The value texts of N, Vz and Vy carry the same numbers 20, 150 and 94 in the view tests,
        // which gives the order of the arrows here.
        EXPECT_EQ(arrows[0].numbers[1], 20);
        EXPECT_EQ(arrows[1].numbers[1], 150);
        EXPECT_EQ(arrows[2].numbers[1], 94);
    }
}

TEST_F(TopOfSlabTest, SlidingRanges) {
    // The channel runs -150 ... 150 with an overhang of 25.
    struct Case {
        // Without sliding the range goes to the limits 150 - 25 = 125, whatever delta says. With
        // it, the range ends delta beyond the outer loads, 50 + 20 = 70, but is cut at the limit:
        // 50 + 200 becomes 125.
        bool sliding;
        double delta, spacer;
        double L, R;
    } cases[] = {{false, 20, 0, -125, 125},
                 {true, 20, 0, -70, 70},
                 {true, 200, 0, -125, 125},
                 {true, 0, 0, -50, 50},
                 {false, 20, 15, -125, 125}};
    for (const Case& c : cases) {
        position.Loads().FVerschiebebereich = c.sliding;
        dynamic_cast<TLoadBracket&>(*position.Loads().LoadList()).FToleranz = X(c.delta);
        position.Geometry().FAbstand = X(c.spacer);
        harness.Clear();
        harness.DrawLasten(builder, view, rail, TGenericDoubleList{-50, 50});
        const auto ranges = harness.CallsOf("AddLastToleranz");
        // With delta 0 the range ends at the load itself and has no length, so nothing is drawn.
        const bool drawn = c.L < -50;
        ASSERT_EQ(ranges.size(), drawn ? 4u : 0u) << c.delta;
        if (!drawn) continue;
        // Each side is drawn twice: at y = 0, 60 above the spacer, and at y = -60 at height 20.
        // The spacer lifts both, to 75 and 35 for a spacer of 15.
        const double z = c.spacer + 60;
        ExpectNear(ranges[0].points[0], {c.L, 0, z});
        ExpectNear(ranges[0].points[1], {-50, 0, z});
        ExpectNear(ranges[1].points[0], {50, 0, z});
        ExpectNear(ranges[1].points[1], {c.R, 0, z});
        ExpectNear(ranges[2].points[0], {-50, -60, 20 + c.spacer});
        ExpectNear(ranges[2].points[1], {c.L, -60, 20 + c.spacer});
        ExpectNear(ranges[3].points[1], {c.R, -60, 20 + c.spacer});
    }
    // An empty load list draws no range.
    harness.Clear();
    harness.DrawLasten(builder, view, rail, TGenericDoubleList{});
    EXPECT_TRUE(harness.CallsOf("AddLastToleranz").empty());
    EXPECT_EQ(harness.CallsOf("AddPfeil").size(), 3u);
}

// ---- result drawing

class TopOfSlabResultTest : public TopOfSlabTest {
protected:
    // Takes the first aPoints corners of a rectangle listed in order around it, so three or four
    // of them form a proper polygon.
    void result(int aPoints, bool aBolts = true) {
        const std::vector<std::array<double, 3>> at{
            {-90, -130, 1}, {90, -130, 1}, {90, -100, 1}, {-90, -100, 1}};
        r = MakeBracketResult(aBolts ? std::vector<double>{50, 150} : std::vector<double>{},
                              {at.begin(), at.begin() + aPoints});
    }
    void draw() {
        harness.Clear();
        builder.BuildAnbauteilErgebnis(view, rail, TGenericDoubleList{0, 100}, r.get(), harness.AddPoly,
                                       harness.AddCircle, harness.AddLine, 12);
    }
    std::unique_ptr<TBracketResult> r;
};

TEST_F(TopOfSlabResultTest, PressurePointsAndPolygon) {
    for (int n : {1, 2, 3, 4}) {
        result(n);
        draw();
        const auto polys = harness.CallsOf("AddPoly");
        // One or two pressure points span no area, so the polygon appears from three points on.
        ASSERT_EQ(polys.size(), n > 2 ? 3u : 2u) << n;
        // x0 = -50: footprint -50 ... 150 by -140 ... 35.
        ExpectNear(PolyPoints(polys[0])[0], {-50, 35, 0});
        EXPECT_EQ(polys[0].numbers, (std::vector<double>{9, 200, 1}));
        ExpectNear(PolyPoints(polys[1])[0], {-50, -140, 1});
        ExpectNear(PolyPoints(polys[1])[1], {-50, -130, 1});
        if (n > 2) {
            EXPECT_EQ(polys[2].numbers, (std::vector<double>{253, 0, 1}));
            const auto pts = PolyPoints(polys[2]);
            ASSERT_EQ(pts.size(), std::size_t(n));
            // The points are given relative to the bracket's middle, which lies at -50 + 100 = 50:
            // -90 becomes -40 and 90 becomes 140. The z values 0, 1, 2 stack the footprint, the
            // upstand and the polygon.
            ExpectNear(pts[0], {-40, -130, 2});
            ExpectNear(pts[1], {140, -130, 2});
        }
        int markers = 0;
        for (const ProviderCall& c : harness.CallsOf("AddCircle"))
            if (c.numbers[2] == 0.8) ++markers;
        EXPECT_EQ(markers, n);
    }
}

TEST_F(TopOfSlabResultTest, StripLinesOnlyWithThePressureStrip) {
    result(3);
    // Collects the y of the lines at z = 3 whose second number is 1, in the order they were drawn,
    // so the comparison pins the order as well.
    const auto dashedAt = [&] {
        std::vector<double> ys;
        for (const ProviderCall& c : harness.CallsOf("AddLine"))
            if (c.numbers[1] == 1 && c.points[0].z == 3) ys.push_back(c.points[0].y);
        return ys;
    };
    position.Loads().FDruckleiste = false;
    draw();
    EXPECT_EQ(dashedAt(), (std::vector<double>{-20, 20}));
    position.Loads().FDruckleiste = true;
    draw();
    // The strip adds three lines: the end of the support at -36 and the two edges of the strip at
    // -90 and -70. The lines at -20 and 20 are there either way.
    EXPECT_EQ(dashedAt(), (std::vector<double>{-36, -90, -70, -20, 20}));
}

TEST_F(TopOfSlabResultTest, NothingWithoutAResultOrBolts) {
    builder.BuildAnbauteilErgebnis(view, rail, TGenericDoubleList{0}, nullptr, harness.AddPoly,
                                   harness.AddCircle, harness.AddLine, 12);
    EXPECT_TRUE(harness.calls.empty());
    result(3, false);
    draw();
    EXPECT_TRUE(harness.calls.empty());
    // The slot reads the data module, which has no current position here.
    builder.BuildAnbauteilErgebnis(view, rail, TGenericDoubleList{0}, harness.AddPoly, harness.AddCircle,
                                   harness.AddLine, 12);
    EXPECT_TRUE(harness.calls.empty());
}

TEST_F(TopOfSlabTest, PictureOfTheBracket) {
    position.Bracket().FPhase = L(20);
    EXPECT_GT(DrawnPixels(Picture3D(builder, TGenericDoubleList{-50, 50}, "top-of-slab-bracket-3d")), 20000);
}

} // namespace

namespace {

using namespace brackettest;

// ---- front-view chains

class TopOfSlabChainsTest : public TopOfSlabTest {
protected:
    // Runs the front view and returns the names of the constructions in the order they open. Names
    // starting with Massketten are left out, so only the bracket's own chains are compared.
    std::vector<QString> chains(TShowMassketten aShow, bool aIsResult = false) {
        harness.Clear();
        harness.view = BuilderView::Oben;
        TArea a = view.AreaBeton(false);
        harness.DrawMassketten(builder, view, rail, aShow, TGenericDoubleList{-50, 50}, a, aIsResult);
        std::vector<QString> names;
        for (const ProviderCall& c : harness.CallsOf("NewCon"))
            if (!c.text.startsWith(QLatin1String("Massketten"))) names.push_back(c.text);
        return names;
    }
    // The attachment of the text after the chain construction aName with aSortOrder.
    int attachment(const QString& aName, int aSortOrder) const {
        // Name and sort order are both compared because chains can share a name, as Breite does.
        // The search takes the next text after the chain, so it relies on each chain writing its
        // own; -1 means no such chain or no text after it.
        for (std::size_t i = 0; i < harness.calls.size(); ++i)
            if (harness.calls[i].provider == "NewCon" && harness.calls[i].text == aName &&
                harness.calls[i].numbers[0] == aSortOrder)
                for (std::size_t k = i + 1; k < harness.calls.size(); ++k)
                    if (harness.calls[k].provider == "AddMassText") return int(harness.calls[k].numbers[0]);
        return -1;
    }
};

TEST_F(TopOfSlabChainsTest, BlocksFollowTheSwitches) {
    b().FPhase = L(20);
    using V = std::vector<QString>;
    // Breite appears twice: the bracket's width and the distance between the bolts. The distance
    // goes when only one bolt is left.
    EXPECT_EQ(chains(TShowMassketten{smBracket}), (V{"Breite", "Breite", "h", "d - ue"}));
    EXPECT_EQ(harness.CallsOf("AddText").size(), 2u) << "the bolt numbers";
    EXPECT_EQ(chains(TShowMassketten{smLasten}), (V{"x1"}));
    EXPECT_TRUE(harness.CallsOf("AddText").empty());
    EXPECT_EQ(chains(TShowMassketten{smBeton}), (V{"fase"}));
    EXPECT_EQ(chains(TShowMassketten{smBeton}, true), (V{})) << "no chamfer chain in a result drawing";
    b().ScrewPositions().Clear();
    b().ScrewPositions().NewItem()->Fx = X(50);
    EXPECT_EQ(chains(TShowMassketten{smBracket}), (V{"Breite", "h", "d - ue"})) << "one bolt: no distance";
}

TEST_F(TopOfSlabChainsTest, AttachmentsFollowTheTextHeight) {
    const double H = harness.GetMassTextHeight();
    struct Case {
        // The text keeps its place when the length is at least the text height H: d - Ue is
        // exactly H in the first case and still gives 6. At H - 1 both chains move their text, to
        // 9 and 3.
        double Ue, d;
        int h, dUe;
    } cases[] = {{H + 1, H + 1 + H, 6, 6}, {H - 1, H - 1 + H - 1, 9, 3}};
    for (const Case& c : cases) {
        b().FUe = L(c.Ue);
        b().Fd = L(c.d);
        chains(TShowMassketten{smBracket});
        EXPECT_EQ(attachment("h", 537), c.h) << c.Ue;
        EXPECT_EQ(attachment("d - ue", 538), c.dUe) << c.d;
    }
}

} // namespace

namespace {

using namespace brackettest;

// ---- side-view and 3D chains

class TopOfSlabViewsTest : public TopOfSlabTest {
protected:
    void SetUp() override {
        TopOfSlabTest::SetUp();
        b().FN = ForceRecord(12, fu_kN);
        b().FVy = ForceRecord(-3, fu_kN);
        b().FVz = ForceRecord(4.5, fu_kN);
    }
    std::vector<QString> draw(BuilderView aView, TShowMassketten aShow, bool aIsResult = false,
                              const TGenericDoubleList& aLoads = TGenericDoubleList{-50, 50}) {
        harness.Clear();
        harness.view = aView;
        TArea a = view.AreaBeton(false);
        harness.DrawMassketten(builder, view, rail, aShow, aLoads, a, aIsResult);
        return BracketChainNames(harness);
    }
    // The chains bp and cp are drawn only with the pressure strip on; the lift of 5 also moves the
    // expected heights, for example the plate's top from 10 to 15.
    void lift() {
        b().Fhp = L(5);
        position.Loads().FDruckleiste = true;
    }
};

using Names = std::vector<QString>;

TEST_F(TopOfSlabViewsTest, SideViewBlocksFollowTheSwitches) {
    EXPECT_EQ(draw(BuilderView::Seite, TShowMassketten{smBracket}), (Names{"h", "ue", "d - ue"}));
    EXPECT_EQ(draw(BuilderView::Seite, TShowMassketten{smLasten}), (Names{"z1", "N", "Vy", "Vz"}));
    EXPECT_EQ(draw(BuilderView::Seite, TShowMassketten{smSchiene}), (Names{}));
    lift();
    EXPECT_EQ(draw(BuilderView::Seite, TShowMassketten{smBracket}), (Names{"h", "ue", "d - ue", "bp", "cp"}));
    // The base chains come first.
    draw(BuilderView::Seite, TShowMassketten{smBeton, smBracket});
    const auto opened = Opened(harness);
    ASSERT_GE(opened.size(), 2u);
    EXPECT_EQ(opened.front().name, "Massketten_Beton_Dicke");
    EXPECT_EQ(opened.back().name, "cp");
}

TEST_F(TopOfSlabViewsTest, SideViewChainsAndLoadValues) {
    lift();
    // With hp = 5 the heights read: h from 5 to 45, z1 from 5 to 25. cp and bp follow each other
    // from the slab edge at -100 to -90 and on to -70.
    draw(BuilderView::Seite, TShowMassketten{smBracket, smLasten});
    // x0 = -100, xS = channel 300 + x0 + right concrete end 900.
    ExpectChains(harness, {{"h", 536, {-100, -140, 5}, {-100, -140, 45}, {0, -1, 0}, 6},
                           {"ue", 537, {1100, 0, -5}, {1100, 35, -5}, {0, 0, -1}, 1},
                           {"d - ue", 538, {1100, -140, -5}, {1100, 0, -5}, {0, 0, -1}, 3},
                           {"bp", 544, {0, -90, 5}, {0, -70, 5}, {0, 0, 1}, 7},
                           {"cp", 542, {0, -100, 5}, {0, -90, 5}, {0, 0, 1}, 9},
                           {"z1", 547, {1100, 0, 5}, {1100, 0, 25}, {0, 1, 0}, 4}});
    EXPECT_EQ(OpenedNamed(harness, "d - ue", 538).First("AddMassText").text,
              TCustomAnbauteil::LengthText(view, 140));
    ExpectTexts(harness, view,
                {{"N", 548, {-100, -170, -145}, 3, 20},
                 {"Vy", 540, {-100, -170, 125}, 3, 94},
                 {"Vz", 549, {-100, -270, -45}, 3, 150}},
                b());
}

TEST_F(TopOfSlabViewsTest, ThreeDChainsAndLoadValues) {
    lift();
    b().FPhase = L(20);
    const TShowMassketten all{smBracket, smLasten, smBeton, smSchiene};
    EXPECT_EQ(draw(BuilderView::Raum, all), (Names{"b", "bs", "h", "h", "d - ue", "bp", "cp", "x1", "z1", "N",
                                                   "Vz", "Vy", "fase", "Massketten_Schiene_Anbauteildicke"}));
    // The square root of one half makes (r, -r, 0) a direction of length 1, diagonal between +x
    // and -y.
    const double r = std::sqrt(0.5);
    // Two chains are called h: 536 measures the upstand from 5 to 45, 537 the overhang from 0 to
    // 35. bs spans the bolts at -50 and 50, fase the 20 behind the slab edge, and the last chain
    // the plate thickness from 5 to 15.
    ExpectChains(harness,
                 {{"b", 535, {-100, 35, 15}, {100, 35, 15}, {0, 1, 0}, 8, 250},
                  {"bs", 554, {-50, 35, 15}, {50, 35, 15}, {0, 1, 0}, 8},
                  {"h", 536, {-100, -140, 5}, {-100, -140, 45}, {0, -1, 0}, 6},
                  {"h", 537, {-100, 0, 15}, {-100, 35, 15}, {-1, 0, 0}, 6},
                  {"d - ue", 538, {-100, 0, 15}, {-100, -140, 15}, {-1, 0, 0}, 6},
                  {"bp", 544, {100, -90, 15}, {100, -70, 15}, {1, 0, 0}, 4},
                  {"cp", 542, {100, -100, 15}, {100, -90, 15}, {1, 0, 0}, 1},
                  {"x1", 545, {-100, -140, 45}, {0, -140, 45}, {0, 0, 1}, 2},
                  {"z1", 547, {100, -140, 5}, {100, -140, 25}, {r, -r, 0}, 4},
                  {"fase", 550, {-900, -80, 0}, {-900, -100, 0}, {0, 0, 1}, 4},
                  {"Massketten_Schiene_Anbauteildicke", 522, {0, 35, 5}, {0, 35, 15}, {0, 1, 0}, 5}});
    ExpectTexts(harness, view,
                {{"N", 548, {20, -160, -135}, 1, 20},
                 {"Vz", 549, {20, -290, 25}, 1, 150},
                 {"Vy", 540, {130, -175, 20}, 7, 94}},
                b());
    const auto numbers = harness.CallsOf("AddText");
    ASSERT_EQ(numbers.size(), 2u);
    // The second bolt is at -100 + 150 = 50, and its number lies 1 above the plate's top at 15.
    ExpectNear(numbers[1].points[0], {50, -20, 16});
    // The chamfer shows also in a result drawing; the plate thickness needs the channel and the concrete.
    EXPECT_EQ(draw(BuilderView::Raum, TShowMassketten{smBeton}, true), (Names{"fase"}));
    EXPECT_EQ(draw(BuilderView::Raum, TShowMassketten{smSchiene}), (Names{}));
    // Without the pressure strip: no "bp", "cp", and "z1" along +X.
    position.Loads().FDruckleiste = false;
    EXPECT_EQ(draw(BuilderView::Raum, TShowMassketten{smBracket, smLasten}),
              (Names{"b", "bs", "h", "h", "d - ue", "x1", "z1", "N", "Vz", "Vy"}));
    ExpectNear(OpenedNamed(harness, "z1", 547).First("AddMassKette").points[2], {1, 0, 0});
}

TEST_F(TopOfSlabViewsTest, OverhangAttachmentsInTheFrontAnd3DViews) {
    const double H = harness.GetMassTextHeight();
    // Exactly H is still enough room in both views, so the first case keeps 6 and 6.
    struct Case {
        double Ue, d;
        int h, dUe;
    } cases[] = {{H, 2 * H, 6, 6}, {H - 1, 2 * H - 2, 9, 3}, {H + 1, 2 * H + 1, 6, 6}};
    for (BuilderView v : {BuilderView::Oben, BuilderView::Raum})
        for (const Case& c : cases) {
            b().FUe = L(c.Ue);
            b().Fd = L(c.d);
            draw(v, TShowMassketten{smBracket});
            EXPECT_EQ(OpenedNamed(harness, "h", 537).First("AddMassText").numbers[0], c.h) << c.Ue;
            EXPECT_EQ(OpenedNamed(harness, "d - ue", 538).First("AddMassText").numbers[0], c.dUe) << c.d;
        }
}

TEST_F(TopOfSlabViewsTest, MissingBoltsAndLoadsLeaveOutTheirItems) {
    const TShowMassketten all{smBracket, smLasten, smBeton, smSchiene};
    b().ScrewPositions().Clear();
    for (BuilderView v : {BuilderView::Oben, BuilderView::Seite, BuilderView::Raum}) {
        const Names names = draw(v, all);
        EXPECT_EQ(std::count(names.begin(), names.end(), "bs"), 0);
        EXPECT_TRUE(harness.CallsOf("AddText").empty()) << "no bolt numbers";
    }
    EXPECT_EQ(draw(BuilderView::Oben, TShowMassketten{smBracket}), (Names{"Breite", "h", "d - ue"}));
    // One bolt brings its number back but no bs chain, since a distance needs two.
    b().ScrewPositions().NewItem()->Fx = X(50);
    EXPECT_EQ(draw(BuilderView::Raum, TShowMassketten{smBracket}), (Names{"b", "h", "h", "d - ue"}));
    EXPECT_EQ(harness.CallsOf("AddText").size(), 1u);
    // Without loads the chains keep their places from x0 = -s_0.
    b().ScrewPositions().NewItem()->Fx = X(150);
    for (BuilderView v : {BuilderView::Oben, BuilderView::Seite, BuilderView::Raum}) {
        const Names withLoads = draw(v, all);
        EXPECT_EQ(draw(v, all, false, TGenericDoubleList{}), withLoads);
    }
    // This reads the last run, the 3D view without loads: x0 is 0 - 50 = -50 instead of -100, and
    // z is 10 because the bracket is not lifted here.
    ExpectNear(OpenedNamed(harness, "b", 535).First("AddMassKette").points[0], {-50, 35, 10});
}

TEST_F(TopOfSlabViewsTest, PictureWithTheChains) {
    // With the lift the picture also holds the strip and its bp and cp chains.
    lift();
    const QImage picture = Picture3D(builder, TGenericDoubleList{-50, 50}, "top-of-slab-bracket-chains-3d",
                                     TShowMassketten{smBracket, smLasten, smBeton, smSchiene});
    EXPECT_GT(DrawnPixels(picture), 20000);
}

} // namespace
