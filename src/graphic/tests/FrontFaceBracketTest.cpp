// The front-face bracket driven through the harness: the plate with its lugs and pins, and the loads at the
// pin with their sliding ranges.
#include "BracketTestSupport.h"
#include "ImageChecks.h"

#include "QStringPrinter.h"
#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/FrontFaceBracket.h"
#include "model/BracketResult.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace brackettest;

// Holds one standard input shared by the tests below, so their expected coordinates follow from
// these values. Derived fixtures add loads or a result on top; a changed default here moves the
// numbers in all of them.
class FrontFaceTest : public BracketFixture {
protected:
    void SetUp() override {
        // The base runs first, so the input set below has the last word.
        BracketFixture::SetUp();
        TParameterGeometry& g = position.Geometry();
        g.FChannelPosition = cpFrontFaceBracket;
        // The default input.
        TParameterBracket& b = position.Bracket();
        b.Fb = X(200);
        b.Fd = L(130);
        b.FUe = L(50);
        b.Fh = L(70);
        b.Fa = X(65);
        b.Fy1 = L(80);
        b.Fz1 = L(50);
        // Bolt positions count from the left edge of the plate. The first bolt sits at the first
        // load, x -50, which puts the edge at -50 - 50 = -100 and the second bolt at -100 + 150 =
        // 50.
        b.ScrewPositions().NewItem()->Fx = X(50);
        b.ScrewPositions().NewItem()->Fx = X(150);
    }

    // A fixed seed makes the sequence the same in every run. It is declared before the builder
    // because the builder's constructor takes it.
    std::mt19937 generator{87};
    TFrontFaceBracket builder{generator};
    // Two load positions whose middle is x 0, which is also the middle of the plate 200 wide.
    const TGenericDoubleList loads{-50, 50}; // x0 = -100
};

// The plate and its lugs are one cross-section in the XZ plane, extruded by the depth 130 along Y.
// It is drawn twice, as a body and as a slightly larger outline, followed by one pin for each lug.
TEST_F(FrontFaceTest, PlateLugsAndPins) {
    harness.DrawAnbauteile(builder, view, rail, loads);
    const auto polys = harness.CallsOf("AddPoly");
    ASSERT_EQ(polys.size(), 2u) << "body and outline";
    ExpectNear(polys[0].points[0], {0, 1, 0});
    EXPECT_EQ(polys[0].numbers, (std::vector<double>{3, 130, 1}));
    // The fillets at the feet of the lugs.
    std::vector<double> fillets(16, 0);
    // Point numbers counted from 1. A bulge belongs to the edge that starts at its point: point 3
    // at (-42.5, 10) curves up to point 4 at (-37.5, 15).
    for (int i : {3, 7, 9, 13})
        fillets[i - 1] = -0.37;
    EXPECT_EQ(polys[0].bulges, fillets);
    EXPECT_EQ(polys[1].bulges, fillets);
    std::vector<TPoint3D> pts;
    // Starts at 1 because element 0 of a recorded polyline is its extrusion direction, not a
    // corner.
    for (std::size_t i = 1; i < polys[0].points.size(); ++i)
        pts.push_back(polys[0].points[i].FromOcsToWcs({0, 1, 0}));
    ASSERT_EQ(pts.size(), 16u);
    // The plate from y -80 and x -100 ... 100, 10 thick; lugs in the planes -32.5 and 32.5, 70 high.
    const double xs[] = {-100, -100, -42.5, -37.5, -37.5, -27.5, -27.5, -22.5,
                         22.5, 27.5, 27.5,  37.5,  37.5,  42.5,  100,   100};
    const double zs[] = {0, 10, 10, 15, 70, 70, 15, 10, 10, 15, 70, 70, 15, 10, 10, 0};
    // The lug distance 65 gives the planes at 32.5 either side of the middle. Each lug is 10
    // thick, so it spans 27.5 to 37.5, and its fillets reach 5 further, to 22.5 and 42.5.
    for (int i = 0; i < 16; ++i)
        ExpectNear(pts[i], {xs[i], -80, zs[i]}, "point " + std::to_string(i + 1));
    const auto outline = polys[1];
    // The outline stands out by 0.05 on every side, so its depth is 130 + 2 * 0.05 and its faces
    // do not coincide with those of the body.
    EXPECT_EQ(outline.numbers, (std::vector<double>{7, 130.1, 1}));
    ExpectNear(outline.points[1].FromOcsToWcs({0, 1, 0}), {-100.05, -80.05, -0.05});
    // Two pins of radius 6 through the lugs at y -30, z 50.
    const auto pins = harness.CallsOf("AddCircle");
    ASSERT_EQ(pins.size(), 2u);
    const double lugs[] = {-32.5, 32.5};
    for (int i = 0; i < 2; ++i) {
        ExpectNear(pins[i].points[0], {1, 0, 0});
        // A pin is 20 long and starts 10 before the plane of its lug, which centres it there: the
        // left one runs from x -42.5 to -22.5.
        ExpectNear(pins[i].points[1].FromOcsToWcs({1, 0, 0}), {lugs[i] - 10, -30, 50});
        EXPECT_EQ(pins[i].numbers, (std::vector<double>{20, 0, 6}));
    }
    // Colour and flags are not among the recorded circle values, so they are read from the
    // entities that were really drawn.
    for (const DumpConstruction& con : harness.Dump())
        for (const DumpEntity& e : con.entities)
            if (e.kind.contains(QLatin1String("CIRCLE"))) {
                EXPECT_EQ(e.color, 251);
                EXPECT_EQ(e.pxFlag, 3);
            }
}

// The builder must stop before its first provider call, not merely leave out the bolts.
TEST_F(FrontFaceTest, NoBoltPositionDrawsNoPlate) {
    b().ScrewPositions().Clear();
    harness.DrawAnbauteile(builder, view, rail, loads);
    EXPECT_TRUE(harness.calls.empty());
}

// The loads act at the pin: y is the overhang 50 less 80, so -30, and z is 50. Each arrow starts
// 30 away from that point along its own direction.
TEST_F(FrontFaceTest, LoadsAtThePin) {
    b().FN = ForceRecord(-5, fu_kN);
    position.Loads().FVerschiebebereich = true;
    // A cast to a reference throws when the list is of another type, so a wrong load list fails
    // here and not later.
    dynamic_cast<TLoadBracket&>(*position.Loads().LoadList()).FToleranz = X(20);
    position.Geometry().FAbstand = X(15);
    harness.DrawLasten(builder, view, rail, loads);
    const auto arrows = harness.CallsOf("AddPfeil");
    ASSERT_EQ(arrows.size(), 3u);
    // The load point (0, -30, 50): tension 30 above along +Z, shears -Y and +X.
    ExpectNear(arrows[0].points[0], {0, -30, 80});
    ExpectNear(arrows[0].points[1], {0, 0, 1});
    EXPECT_EQ(arrows[0].numbers, (std::vector<double>{-100, 20}));
    ExpectNear(arrows[1].points[0], {0, -60, 50});
    ExpectNear(arrows[1].points[1], {0, -1, 0});
    ExpectNear(arrows[2].points[0], {30, -30, 50});
    ExpectNear(arrows[2].points[1], {1, 0, 0});
    // No moments are drawn for this bracket.
    EXPECT_TRUE(harness.CallsOf("AddRoundArrow").empty());
    const auto ranges = harness.CallsOf("AddLastToleranz");
    // Two ranges for the tension and two for the shear, one at each end. The tolerance of 20
    // extends the outer loads -50 and 50 to -70 and 70; the spacer of 15 raises both kinds, which
    // gives z 15 + 60 and 15 + 50.
    ASSERT_EQ(ranges.size(), 4u);
    // Tension range at z = spacer + 60, shear range at y = +60, L = -70, R = 70.
    ExpectNear(ranges[0].points[0], {-50, 0, 75});
    ExpectNear(ranges[0].points[1], {-70, 0, 75});
    ExpectNear(ranges[1].points[1], {70, 0, 75});
    ExpectNear(ranges[2].points[0], {-50, 60, 65});
    ExpectNear(ranges[3].points[1], {70, 60, 65});
    const auto lines = harness.CallsOf("AddLine");
    // Checked first because the next line reads the third line.
    ASSERT_EQ(lines.size(), 3u);
    ExpectNear(lines[2].points[0], {0, -30, 50.05 - 75});
}

TEST_F(FrontFaceTest, PictureOfTheBracket) {
    // A coarse check that a picture of some substance appears. It does not compare shapes, so
    // small changes in rendering pass.
    EXPECT_GT(DrawnPixels(Picture3D(builder, TGenericDoubleList{-50, 50}, "front-face-bracket-3d")), 20000);
}

} // namespace

namespace {

using namespace brackettest;
using Names = std::vector<QString>;

// Adds the three forces to the standard plate, so that the views have load values to label. All
// three are non-zero, one of them negative.
class FrontFaceViewsTest : public FrontFaceTest {
protected:
    void SetUp() override {
        FrontFaceTest::SetUp();
        b().Fx1 = X(100);
        b().FN = ForceRecord(12, fu_kN);
        b().FVy = ForceRecord(-3, fu_kN);
        b().FVz = ForceRecord(4.5, fu_kN);
    }
    // Clears the recorded calls first, so the names returned belong to this drawing alone and a
    // test may draw several views in turn. The input itself is not reset: whatever a test changed
    // stays in force for its next call.
    Names draw(BuilderView aView, TShowMassketten aShow, const TGenericDoubleList& aLoads = {-50, 50}) {
        harness.Clear();
        harness.view = aView;
        TArea a = view.AreaBeton(false);
        harness.DrawMassketten(builder, view, rail, aShow, aLoads, a);
        return BracketChainNames(harness);
    }
};

TEST_F(FrontFaceViewsTest, FrontViewChains) {
    EXPECT_EQ(draw(BuilderView::Oben, TShowMassketten{smBracket, smLasten}),
              (Names{"Breite", "Breite", "ue", "d - ue", "y1", "z1"}));
    // Each component of a unit vector at 45 degrees, used for the chain that leaves the right lug
    // diagonally.
    const double r = std::sqrt(0.5);
    // x0 = -100, the right end at 100.
    ExpectChains(harness, {{"Breite", 535, {-100, 50, 10}, {100, 50, 10}, {0, 1, 0}, 8, 250},
                           {"Breite", 554, {-50, 50, 10}, {50, 50, 10}, {0, 1, 0}, 8},
                           {"ue", 537, {100, 0, 10}, {100, 50, 10}, {1, 0, 0}, 4},
                           {"d - ue", 538, {100, -80, 10}, {100, 0, 10}, {1, 0, 0}, 4},
                           {"y1", 546, {-100, -30, 10}, {-100, 50, 60}, {-1, 0, 0}, 6},
                           {"z1", 547, {32.5, -30, 50}, {32.5, -30, 0}, {r, -r, 0}, 1}});
    const auto numbers = harness.CallsOf("AddText");
    // One number for each bolt, set 1 above the plate's upper face at z 10.
    ASSERT_EQ(numbers.size(), 2u);
    ExpectNear(numbers[0].points[0], {-50, -20, 11});
    EXPECT_EQ(numbers[0].text, "1");
}

TEST_F(FrontFaceViewsTest, OverhangAttachmentsDifferAtTheTextHeight) {
    const double H = harness.GetMassTextHeight();
    // Front view: "ue" 7 when H >= Ue, "d - ue" 1 when H >= d - Ue; 3D view only when H is greater.
    struct Case {
        double Ue, dUe;
        // The equal case separates the two rules: at H the front view already moves its texts, to
        // 7 and 1, while the 3D view keeps 4 until the length is really smaller.
        int frontUe, frontDUe, ue3D, dUe3D;
    } cases[] = {{H, H, 7, 1, 4, 4}, {H - 1, H - 1, 7, 1, 7, 1}, {H + 1, H + 1, 4, 4, 4, 4}};
    for (const Case& c : cases) {
        b().FUe = L(c.Ue);
        // The depth is the sum, so that depth less overhang gives exactly the second length of the
        // case.
        b().Fd = L(c.Ue + c.dUe);
        draw(BuilderView::Oben, TShowMassketten{smBracket});
        EXPECT_EQ(OpenedNamed(harness, "ue", 537).First("AddMassText").numbers[0], c.frontUe) << c.Ue;
        EXPECT_EQ(OpenedNamed(harness, "d - ue", 538).First("AddMassText").numbers[0], c.frontDUe) << c.Ue;
        draw(BuilderView::Raum, TShowMassketten{smBracket});
        EXPECT_EQ(OpenedNamed(harness, "ue", 537).First("AddMassText").numbers[0], c.ue3D) << c.Ue;
        EXPECT_EQ(OpenedNamed(harness, "d - ue", 538).First("AddMassText").numbers[0], c.dUe3D) << c.Ue;
    }
}

TEST_F(FrontFaceViewsTest, SideViewHasOnlyItsOwnConcreteChains) {
    b().FPhase = L(20); // the base would add its chamfer chain
    struct Case {
        bool c11, c12, beton;
        // Each edge distance needs its own flag, and all three chains need smBeton. With smSchiene
        // alone, the last case expects nothing at all.
        Names expected;
    } cases[] = {
        {true, true, true, {"Massketten_Beton_Dicke", "Massketten_Beton_C11", "Massketten_Beton_C12"}},
        {false, true, true, {"Massketten_Beton_Dicke", "Massketten_Beton_C12"}},
        {true, false, true, {"Massketten_Beton_Dicke", "Massketten_Beton_C11"}},
        {true, true, false, {}},
    };
    for (const Case& c : cases) {
        g().FHasC1_1 = c.c11;
        g().FHasC1_2 = c.c12;
        g().FC1_1Schiene = L(150);
        g().FC1_2Schiene = L(120);
        harness.Clear();
        harness.view = BuilderView::Seite;
        TArea a = view.AreaBeton(false);
        harness.DrawMassketten(builder, view, rail,
                               c.beton ? TShowMassketten{smBeton, smSchiene} : TShowMassketten{smSchiene},
                               loads, a);
        // Takes every construction that was opened, so a chain added by the base would show up as
        // an extra name.
        Names names;
        for (const OpenedConstruction& con : Opened(harness))
            names.push_back(con.name);
        EXPECT_EQ(names, c.expected) << c.c11 << c.c12 << c.beton;
    }
    // The member from -150 to 120, 200 deep; its right end at 150 + 750.
    draw(BuilderView::Seite, TShowMassketten{smBeton});
    ExpectChains(harness, {{"Massketten_Beton_Dicke", 524, {900, -150, 0}, {900, -150, -200}, {0, -1, 0}, 2},
                           {"Massketten_Beton_C11", 526, {900, -150, -200}, {900, 0, -200}, {0, 0, -1}, 4},
                           {"Massketten_Beton_C12", 527, {900, 0, -200}, {900, 120, -200}, {0, 0, -1}, 4}});
}

TEST_F(FrontFaceViewsTest, SideViewLugHeightAndLoadValues) {
    EXPECT_EQ(draw(BuilderView::Seite, TShowMassketten{smBracket, smLasten}), (Names{"h", "N", "Vy", "Vz"}));
    // The lug height at the middle of the loads + b/6.
    ExpectChains(harness, {{"h", 536, {200.0 / 6, 50, 70}, {200.0 / 6, 50, 0}, {0, 1, 0}, 8}});
    ExpectTexts(harness, view,
                {{"N", 548, {-100, -37.5, 230}, 9, 20},
                 {"Vy", 540, {-100, -75, 130}, 3, 94},
                 {"Vz", 549, {-100, -210, 60}, 8, 150}},
                b());
}

TEST_F(FrontFaceViewsTest, ThreeDChainsAndLoadValues) {
    b().FPhase = L(20);
    EXPECT_EQ(draw(BuilderView::Raum, TShowMassketten{smBracket, smLasten, smBeton, smSchiene}),
              (Names{"Breite", "bs", "ue", "d - ue", "h", "a", "y1", "z1", "N", "Vz", "Vy",
                     "Massketten_Schiene_Anbauteildicke"}));
    // The sixth of the width lies on the negative side here, x -33.33, while the side view places
    // its height chain at +33.33.
    const double r = std::sqrt(0.5), xh3 = -200.0 / 6;
    // The chain for the lower part of the depth runs from 0 to -80 here and from -80 to 0 in the
    // front view, so the two expectations cannot be exchanged.
    ExpectChains(harness,
                 {{"bs", 554, {-50, 50, 10}, {50, 50, 10}, {0, 1, 0}, 8},
                  {"ue", 537, {100, 0, 10}, {100, 50, 10}, {1, 0, 0}, 4},
                  {"d - ue", 538, {100, 0, 10}, {100, -80, 10}, {1, 0, 0}, 4},
                  {"h", 536, {xh3, -80, 70}, {xh3, -80, 0}, {-1, 0, 0}, 6},
                  {"a", 555, {-32.5, -80, 70}, {32.5, -80, 70}, {0, 0, 1}, 3},
                  {"y1", 546, {xh3, -30, 70}, {xh3, 50, 70}, {-1, 0, 0}, 6},
                  {"z1", 547, {32.5, -30, 50}, {32.5, -30, 0}, {r, -r, 0}, 1},
                  {"Massketten_Schiene_Anbauteildicke", 522, {0, 50, 0}, {0, 50, 10}, {0, 1, 0}, 5}});
    // The chain between the lugs sets its text at the first point, the others at the middle, as
    // the overhang shows.
    EXPECT_EQ(OpenedNamed(harness, "a", 555).First("AddMassKette").anchor, amP1);
    EXPECT_EQ(OpenedNamed(harness, "ue", 537).First("AddMassKette").anchor, amMiddle);
    ExpectTexts(harness, view,
                {{"N", 548, {20, 5, 190}, 1, 20},
                 {"Vz", 549, {20, -180, 50}, 1, 150},
                 {"Vy", 540, {130, -65, 50}, 7, 94}},
                b());
    EXPECT_EQ(harness.CallsOf("AddText").size(), 2u) << "the bolt numbers";
}

TEST_F(FrontFaceViewsTest, MissingBoltsAndLoadsLeaveOutTheirItems) {
    const TShowMassketten every{smBracket, smLasten, smBeton, smSchiene};
    // No loads: no chain placed from the loads; everything else stays.
    EXPECT_EQ(draw(BuilderView::Seite, every, TGenericDoubleList{}), (Names{"N", "Vy", "Vz"}));
    // Compared with the full 3D list, "h" and "y1" are missing: both are placed a sixth of the
    // width from the middle of the loads, which does not exist without loads. The load values
    // themselves remain.
    EXPECT_EQ(draw(BuilderView::Raum, every, TGenericDoubleList{}),
              (Names{"Breite", "bs", "ue", "d - ue", "a", "z1", "N", "Vz", "Vy",
                     "Massketten_Schiene_Anbauteildicke"}));
    EXPECT_EQ(draw(BuilderView::Oben, every, TGenericDoubleList{}),
              (Names{"Breite", "Breite", "ue", "d - ue", "y1", "z1"}));
    // One bolt: no bolt distance; none: no bolt numbers either.
    b().ScrewPositions().Clear();
    b().ScrewPositions().NewItem()->Fx = X(50);
    // With smBracket alone, "y1" and "z1" are absent too: they belong to smLasten. The distance
    // "bs" needs two bolts.
    EXPECT_EQ(draw(BuilderView::Raum, TShowMassketten{smBracket}),
              (Names{"Breite", "ue", "d - ue", "h", "a"}));
    EXPECT_EQ(harness.CallsOf("AddText").size(), 1u);
    b().ScrewPositions().Clear();
    EXPECT_EQ(draw(BuilderView::Oben, TShowMassketten{smBracket}), (Names{"Breite", "ue", "d - ue"}));
    EXPECT_TRUE(harness.CallsOf("AddText").empty());
}

// ---- result drawing

class FrontFaceResultTest : public FrontFaceTest {
protected:
    // Makes a result with the two bolts of the standard plate or with none. The three corners of
    // the compression area are the same either way, so a missing drawing can only be due to the
    // bolts.
    void result(bool aBolts = true) {
        r = MakeBracketResult(aBolts ? std::vector<double>{50, 150} : std::vector<double>{},
                              {{-90, -80, 1}, {90, -80, 1}, {0, -60, 1}});
    }
    // The attachment is drawn first because the plan is added to its construction. The second
    // Clear drops only the recorded calls, so the lists hold the plan alone while the dump still
    // contains the body, outline and pins.
    void draw() {
        harness.Clear();
        harness.DrawAnbauteile(builder, view, rail, loads);
        harness.Clear();
        builder.BuildAnbauteilErgebnis(view, rail, loads, r.get(), harness.AddPoly, harness.AddCircle,
                                       harness.AddLine, 12);
    }
    // Empty until result() is called; draw() passes the plain pointer and keeps ownership here.
    std::unique_ptr<TBracketResult> r;
};

TEST_F(FrontFaceResultTest, PlanWithTheLugBands) {
    position.Loads().FDruckleiste = true; // not used by this bracket
    result();
    draw();
    const auto polys = harness.CallsOf("AddPoly");
    ASSERT_EQ(polys.size(), 4u) << "footprint, two lug bands, compression polygon";
    // x0 = -100: footprint -100 ... 100 by -80 ... 50.
    ExpectNear(PolyPoints(polys[0])[0], {-100, 50, 0});
    ExpectNear(PolyPoints(polys[0])[1], {-100, -80, 0});
    EXPECT_EQ(polys[0].numbers, (std::vector<double>{9, 200, 1}));
    const double lugs[] = {-32.5, 32.5};
    // A band covers its lug, from 5 left of the plane and 10 wide, over the whole depth from -80
    // to 50. It lies at z 4, above the footprint at 0, the compression polygon at 2 and the edge
    // lines at 3.
    for (int i = 0; i < 2; ++i) {
        ExpectNear(polys[1 + i].points[0], {1, 0, 0});
        ExpectNear(PolyPoints(polys[1 + i])[0], {lugs[i] - 5, 50, 4});
        ExpectNear(PolyPoints(polys[1 + i])[1], {lugs[i] - 5, -80, 4});
        EXPECT_EQ(polys[1 + i].numbers, (std::vector<double>{7, 10, 1}));
    }
    EXPECT_EQ(polys[3].numbers, (std::vector<double>{253, 0, 1}));
    ExpectNear(PolyPoints(polys[3])[2], {0, -60, 2});
    // Outline, four lug edges, two channel edges, and the bolts' crosses: no upstand face, no strip lines.
    std::vector<double> edgesAt;
    int dashed = 0;
    for (const ProviderCall& c : harness.CallsOf("AddLine")) {
        // The lines are told apart by height and second number: at z 3, a 2 marks a lug edge and a
        // 1 a channel edge. Other lines, such as the bolt crosses, must not match either pair.
        if (c.points[0].z == 3 && c.numbers[1] == 2) {
            EXPECT_EQ(c.points[0].x, c.points[1].x);
            ExpectNear(c.points[0], {c.points[0].x, 50, 3});
            ExpectNear(c.points[1], {c.points[0].x, -80, 3});
            edgesAt.push_back(c.points[0].x);
        }
        if (c.points[0].z == 3 && c.numbers[1] == 1) ++dashed;
    }
    // Compares number, place and order at once: both edges of the left lug, then both of the right
    // one, each 5 from its plane.
    EXPECT_EQ(edgesAt, (std::vector<double>{-37.5, -27.5, 27.5, 37.5}));
    EXPECT_EQ(dashed, 2) << "the channel edges only";
    const SceneDump dump = harness.Dump();
    const auto con = std::find_if(dump.begin(), dump.end(),
                                  [](const DumpConstruction& c) { return c.name == "Anbauteil1"; });
    ASSERT_NE(con, dump.end());
    // Body, outline, two pins, then the plan: the footprint, the two bands in grey.
    ASSERT_GE(con->entities.size(), 7u);
    // Entities 0 to 3 are the attachment and 4 is the footprint, so the bands are 5 and 6. An
    // entity added to the attachment would move these indices.
    for (int i : {5, 6}) {
        EXPECT_EQ(con->entities[i].color, 252);
        EXPECT_EQ(con->entities[i].pxFlag, 7);
    }
}

// The slot takes the result of the governing load position of the data module's current position.
TEST_F(FrontFaceResultTest, TheSlotReadsTheCurrentPositionsResult) {
    // Installed before the data module is created, so that it finds settings held in memory.
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    dmZRB = std::make_unique<TdmZRB>();
    // Undoes the set-up in reverse whenever the test is left: first the data module, then the
    // settings. As a local object it also runs before the fixture's position, whose address the
    // module holds, is destroyed.
    struct Reset {
        ~Reset() {
            dmZRB.reset();
            platform::SettingsStore::install(nullptr, nullptr);
        }
    } reset;
    dmZRB->SetCurrentPosition(&position);
    TParameterResult* channel = position.Result().ResultList().NewResult();
    channel->FRailGUID = position.Channel().FTyp;
    TCustomLaststellung* ls = channel->FLaststellungList->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100);
    ls->FBracketResult = MakeBracketResult({50, 150}, {{-90, -80, 1}, {90, -80, 1}, {0, -60, 1}});
    harness.Clear();
    // The overload without a result argument, which has to find the result through the data
    // module. The four polylines match those of the plan test, where the result was passed in.
    builder.BuildAnbauteilErgebnis(view, rail, loads, harness.AddPoly, harness.AddCircle, harness.AddLine,
                                   12);
    const auto polys = harness.CallsOf("AddPoly");
    EXPECT_EQ(polys.size(), 4u) << "footprint, two lug bands, compression polygon";
}

// Three ways to have nothing to draw: no result, a result without bolts, and no current position
// to read from. Each must return without a single provider call.
TEST_F(FrontFaceResultTest, NothingWithoutAResultOrBolts) {
    builder.BuildAnbauteilErgebnis(view, rail, loads, nullptr, harness.AddPoly, harness.AddCircle,
                                   harness.AddLine, 12);
    EXPECT_TRUE(harness.calls.empty());
    result(false);
    draw();
    EXPECT_TRUE(harness.calls.empty());
    // The slot reads the data module, which has no current position here.
    builder.BuildAnbauteilErgebnis(view, rail, loads, harness.AddPoly, harness.AddCircle, harness.AddLine,
                                   12);
    EXPECT_TRUE(harness.calls.empty());
}

TEST_F(FrontFaceViewsTest, PictureWithTheChains) {
    const QImage picture = Picture3D(builder, TGenericDoubleList{-50, 50}, "front-face-bracket-chains-3d",
                                     TShowMassketten{smBracket, smLasten, smBeton, smSchiene});
    // The same coarse limit as for the bare bracket, now with all four groups of dimension chains
    // switched on.
    EXPECT_GT(DrawnPixels(picture), 20000);
}

} // namespace
