// The general brackets driven through the harness: the plate body, the load and moment arrows with their
// sliding ranges, the plan of a result, the dimension chains of one and of two channels, and the two-rail
// plate hatch with its bolt holes.
#include "BracketTestSupport.h"
#include "GeneralBracketTestSupport.h"
#include "ImageChecks.h"

#include "QStringPrinter.h"
#include "cad/geometry/Point3DList.h"
#include "foundation/DoubleList.h"
#include "graphic/GeneralBracket.h"
#include "model/BracketResult.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace brackettest;

// Load positions along the channel in mm, passed to the builders as the load list. They coincide
// with the bolts of the set-up: the plate's left edge is at x = -100, so bolts 50 and 150 from it
// lie at -50 and 50.
const TGenericDoubleList Bolts{-50, 50};

// Shared set-up for the bracket tests below: a 200 x 175 plate on one channel, with a builder for
// each rail count and the plain numbers the expected coordinates are derived from. Derived
// fixtures add results, dimension chains or the second rail.
class GeneralBracketTest : public BracketFixture {
protected:
    // The base set-up runs first, so the values written here replace its own. The resulting plate
    // covers x = -100 ... 100 and y = -140 ... 35. Changing a number here shifts expected
    // coordinates all through the tests.
    void SetUp() override {
        BracketFixture::SetUp();
        g().FChannelPosition = cpGeneralBracket;
        g().FHasC1_1 = true;
        g().FC1_1Schiene = L(100);
        // Puts the second channel at y = -150. The one-rail drawings do not depend on it; the
        // two-rail ones add it to every y of the second channel.
        position.Channel().FAbstand = L(150);
        b().Fb = X(200);
        // With the overhang Ue = 35 above the channel, the lower plate edge is at 35 - 175 = -140.
        b().Fd = L(175);
        b().FUe = L(35);
        // Width and edge distance of the pressure strip. With the concrete edge at y = -100, the
        // strip starts at -(100 - 10) = -90 and is 20 wide, so it ends at -70.
        b().Fbp = L(20);
        b().Fcp = L(10);
        // The load point counts from the plate's lower left corner: x = -100 + 100 = 0 and y =
        // -140 + 50 = -90.
        b().Fx1 = X(100);
        b().Fy1 = L(50);
        // Distance from the plate's left edge to the first load position. It fixes the left edge
        // at x0 = -50 - 50 = -100.
        b().FstartX = X(50);
        // Bolt positions are measured from the plate's left edge, not from the channel's middle.
        b().ScrewPositions().NewItem()->Fx = X(50);
        b().ScrewPositions().NewItem()->Fx = X(150);
    }
    // Changes the position data only. builder() reads the same field, so later calls through it
    // switch to the two-rail builder as well.
    void twoRails() { g().FChannelPosition = cpTwoRailsBracket; }
    // A small member with every edge for the pictures.
    void smallMember() {
        // The chained assignment sets all four edge flags; each flag goes with its own distance
        // below or the c1,1 already set by SetUp.
        g().FHasC1_1 = g().FHasC1_2 = g().FHasC2_1 = g().FHasC2_2 = true;
        g().FC1_2Schiene = L(150);
        g().FC2_1Schiene = g().FC2_2Schiene = X(50);
    }
    // Chooses by the current channel position at each call, so a test may change the kind halfway
    // and go on using builder(). Every kind other than the two-rail one, cpGeneralBracket_QEV
    // included, gets the one-rail builder.
    TGeneralBracket& builder() {
        if (g().FChannelPosition == cpTwoRailsBracket) return two;
        return one;
    }
    // x0 = -50 - 50; c = 100, so the strip lies at -90 ... -70.
    static constexpr double x0 = -100;

    // Must stay declared before the two builders: members are initialised in declaration order,
    // and both constructors receive this generator. The constant seed makes each test start from
    // the same sequence.
    std::mt19937 generator{88};
    TGeneralBracketOneRail one{generator};
    TGeneralBracketTwoRails two{generator};
};

// ---- plate body

TEST_F(GeneralBracketTest, BodyHas4PointsOnTheConcreteOr10OnTheSupportAndStrip) {
    // The pairs are (y, z) of the plate's cross-section, which is extruded along x. With hp = 0
    // the plate lies flat and four corners suffice. With hp = 5 its underside is at z = 5, and the
    // support from 35 to -36 and the strip from -70 to -90 reach down to z = 0, which adds six
    // points.
    struct Case {
        double hp;
        std::vector<std::pair<double, double>> yz;
    } cases[] = {{0, {{35, 0}, {-140, 0}, {-140, 10}, {35, 10}}},
                 {5,
                  {{35, 0},
                   {-36, 0},
                   {-36, 5},
                   {-70, 5},
                   {-70, 0},
                   {-90, 0},
                   {-90, 5},
                   {-140, 5},
                   {-140, 15},
                   {35, 15}}}};
    for (const Case& c : cases) {
        b().Fhp = L(c.hp);
        // Drops the calls of the previous case, otherwise the count of two polylines would not
        // hold in the second pass.
        harness.Clear();
        harness.DrawAnbauteile(one, view, rail, Bolts);
        const auto polys = harness.CallsOf("AddPoly");
        ASSERT_EQ(polys.size(), 2u) << "body and outline";
        ExpectNear(polys[0].points[0], {1, 0, 0});
        // Colour 3, then the extrusion length 200, which is the plate width b.
        EXPECT_EQ(polys[0].numbers, (std::vector<double>{3, 200, 1}));
        // The outline is longer than the body by 0.05 at both ends: 200 + 2 * 0.05 = 200.1. That
        // is why it also starts at x0 - 0.05.
        EXPECT_EQ(polys[1].numbers, (std::vector<double>{7, 200.1, 1}));
        const auto body = PolyPoints(polys[0]);
        const auto outline = PolyPoints(polys[1]);
        ASSERT_EQ(body.size(), c.yz.size()) << c.hp;
        ASSERT_EQ(outline.size(), c.yz.size());
        for (std::size_t i = 0; i < body.size(); ++i) {
            ExpectNear(body[i], {x0, c.yz[i].first, c.yz[i].second}, std::to_string(i + 1));
            // The outline wraps the body by 0.05 on every side.
            EXPECT_NEAR(outline[i].x, x0 - 0.05, 1e-9);
            // Compares absolute differences because the outward direction changes from corner to
            // corner: at the lower left the outline moves to smaller y, at the right to larger y.
            EXPECT_NEAR(std::abs(outline[i].y - body[i].y), 0.05, 1e-9) << i + 1;
            EXPECT_NEAR(std::abs(outline[i].z - body[i].z), 0.05, 1e-9) << i + 1;
        }
    }
    // Looks at the scene after the last case; back() takes the construction drawn last. Its first
    // entity is the body with the material, the second the outline without one.
    const SceneDump dump = harness.Dump();
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump.back().entities[0].material, "Anbauteil");
    EXPECT_EQ(dump.back().entities[0].pxFlag, 7);
    EXPECT_EQ(dump.back().entities[1].material, "");
}

// A plate on a pressure strip, written from the plate's dimensions: the body in the object coordinates of
// +X (y, z, x), scaled by 0.1.
TEST_F(GeneralBracketTest, GoldenOfALiftedPlate) {
    b().Fhp = L(5);
    harness.DrawAnbauteile(one, view, rail, Bolts);
    // Since the extrusion is +X, the first two coordinates are y and z, and the elevation holds x:
    // x0 = -100 becomes -10. The outline starts at -100.05, hence -10.005, and its thickness is
    // 200.1 * 0.1 = 20.01.
    const QString expected = QStringLiteral(
        "Anbauteile/Anbauteil1 511 snap=1 visible=1\n"
        "  LWPOLYLINE col=3 flag=7 mat=Anbauteil thick=20 elev=-10 extr=(1 0 0) (3.5 0 0) (-3.6 0 0) "
        "(-3.6 0.5 0) (-7 0.5 0) (-7 0 0) (-9 0 0) (-9 0.5 0) (-14 0.5 0) (-14 1.5 0) (3.5 1.5 0)\n"
        "  LWPOLYLINE col=7 flag=0 mat= thick=20.01 elev=-10.005 extr=(1 0 0) (3.505 -0.005 0) "
        "(-3.605 -0.005 0) (-3.605 0.495 0) (-6.995 0.495 0) (-6.995 -0.005 0) (-9.005 -0.005 0) "
        "(-9.005 0.495 0) (-14.005 0.495 0) (-14.005 1.505 0) (3.505 1.505 0)\n");
    EXPECT_EQ(DumpText(harness.Dump()), expected);
}

// ---- loads

TEST_F(GeneralBracketTest, ForceArrowsAre100LongAndFollowTheSign) {
    // P = (x0 + x1, Ue - d + y1, t) = (0, -90, 10).
    for (double sign : {1.0, -1.0, 0.0}) {
        // The three magnitudes are far apart on purpose of the check: the arrow length must stay
        // 100 whatever the value, and only its sign may change the drawing.
        b().FN = ForceRecord(12 * sign, fu_kN);
        b().FVy = ForceRecord(3000 * sign, fu_kN);
        b().FVz = ForceRecord(0.5 * sign, fu_kN);
        harness.Clear();
        harness.DrawLasten(one, view, rail, Bolts);
        const auto arrows = harness.CallsOf("AddPfeil");
        ASSERT_EQ(arrows.size(), 3u);
        // Each arrow keeps a gap of 30 from P. Along -Y and +X that gives -90 - 30 = -120 and 0 +
        // 30 = 30. The tension arrow is placed at its far end, so its length is added too: 10 + 30
        // + 100 = 140.
        struct Expected {
            TPoint3D at, dir;
            double color;
        } expected[] = {{{0, -90, 140}, {0, 0, -1}, 20},
                        {{0, -120, 10}, {0, -1, 0}, 150},
                        {{30, -90, 10}, {1, 0, 0}, 94}};
        for (int i = 0; i < 3; ++i) {
            ExpectNear(arrows[i].points[0], expected[i].at, std::to_string(i));
            ExpectNear(arrows[i].points[1], expected[i].dir, std::to_string(i));
            // A negative force keeps position and direction and gets a negative length instead.
            // Zero counts as positive, so an unloaded component still has its arrow.
            EXPECT_EQ(arrows[i].numbers, (std::vector<double>{sign < 0 ? -100.0 : 100.0, expected[i].color}))
                << sign << " " << i;
        }
    }
    using V = std::vector<QString>;
    // Holds the constructions of the last pass, the one with all forces zero. The tension arrow
    // appears at one load position and the shear arrows at two, and the order is the order of
    // opening.
    V names;
    for (const ProviderCall& c : harness.CallsOf("NewCon"))
        names.push_back(c.text);
    EXPECT_EQ(names, (V{"LastenZug_0", "LastenQuer_0", "LastenQuer_1", "LastenZug_Toleranz",
                        "LastenQuer_Toleranz", "Hilfslinien"}));
}

TEST_F(GeneralBracketTest, NegativeMomentFlipsTheRoundArrowAndKeepsItsCentre) {
    // Lifting the plate by 5 raises the load point to z = 10 + 5 = 15, so the expected centres
    // also check that hp enters.
    b().Fhp = L(5);
    // P = (0, -90, 15); the plate ends at x = 100 and y = -140.
    struct Expected {
        // Centres are derived from P and the plate edges: 15 + 110 = 125 above P, 100 + 20 = 120
        // beyond the right edge, and -140 - 20 = -160 beyond the lower edge.
        TPoint3D centre, axis;
        double start, end;
        int color;
    } expected[] = {{{0, -90, 125}, {0, 0, 1}, 180, 90, 20},
                    {{120, -90, 15}, {1, 0, 0}, 0, 150, 94},
                    {{0, -160, 15}, {0, 1, 0}, 0, 150, 150}};
    for (double sign : {1.0, -1.0, 0.0}) {
        b().FMx = MomentRecord(2 * sign, mu_kNm);
        b().FMy = MomentRecord(3 * sign, mu_kNm);
        b().FMz = MomentRecord(4 * sign, mu_kNm);
        harness.Clear();
        // This instance is shared by all passes, unlike the harness calls cleared above, so it has
        // to be emptied separately before each drawing.
        TVeryImportantPoints::Instance().Clear();
        harness.DrawLasten(one, view, rail, Bolts);
        const auto arrows = harness.CallsOf("AddRoundArrow");
        ASSERT_EQ(arrows.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // The sign of a moment lives in the axis: a negative one reverses it, and zero keeps
            // the positive direction.
            const TPoint3D axis = expected[i].axis.Scale(sign < 0 ? -1 : 1);
            ExpectNear(arrows[i].points[0], axis, std::to_string(i));
            // The centre is recorded in the object coordinates of the arrow's axis. Reversing the
            // axis changes those coordinates, so they must be converted back with the same axis
            // before they can be compared with the unchanged centre.
            ExpectNear(arrows[i].points[1].FromOcsToWcs(axis), expected[i].centre, std::to_string(i));
            // Radius and angles are the same for both signs, because the reversed axis alone turns
            // the sense of rotation.
            EXPECT_EQ(arrows[i].numbers,
                      (std::vector<double>{32, expected[i].start, expected[i].end, 30, 1.5, 15, 20}));
        }
    }
    // Coloured and unlit, in the construction of the tension ranges.
    for (const DumpConstruction& c : harness.Dump())
        if (c.name == "LastenZug_Toleranz") {
            // The range lines share this construction with the moment arrows, so LINE entities are
            // left out before the colours are compared.
            std::vector<int> colors;
            for (const DumpEntity& e : c.entities)
                if (e.kind != "LINE") colors.push_back(e.color);
            EXPECT_EQ(colors, (std::vector<int>{20, 94, 150}));
        }
}

TEST_F(GeneralBracketTest, SlidingRanges) {
    // Both positions differ from Bolts, so the ranges here start at x = 100 to the left and at x =
    // 300 to the right.
    const TGenericDoubleList loads{100, 300};
    // Ranges are pairs (from, to) in x. With sliding on, delta limits them: 100 - 50 = 50 and 300
    // + 50 = 350. With it off they run to the channel's usable ends, which are half the length
    // less 25: 500 - 25 = 475, or 150 - 25 = 125 for the short channel.
    struct Case {
        double length;
        bool sliding;
        double delta, spacer;
        std::vector<std::pair<double, double>> ranges;
    } cases[] = {
        // Ends at -475 and 475 inside the overhang.
        {1000, true, 50, 0, {{100, 50}, {300, 350}}},
        {1000, false, 50, 0, {{100, -475}, {300, 475}}},
        {1000, true, 50, 20, {{100, 50}, {300, 350}}},
        // The right end at 125 lies before the group's end: no range to the right.
        {300, true, 50, 0, {{100, 50}}},
        // Ranges of no length are not drawn.
        {1000, true, 0, 0, {}},
    };
    // Every case writes all four inputs, so no case depends on what the one before it left behind.
    for (const Case& c : cases) {
        position.Channel().FLaenge = X(c.length);
        position.Loads().FVerschiebebereich = c.sliding;
        // The load list is reached through a base type, and the tolerance belongs to TLoadBracket.
        // The cast to a reference throws std::bad_cast if the position holds another kind of load,
        // so a wrong set-up fails here instead of being skipped.
        dynamic_cast<TLoadBracket&>(*position.Loads().LoadList()).FToleranz = X(c.delta);
        g().FAbstand = X(c.spacer);
        harness.Clear();
        harness.DrawLasten(one, view, rail, loads);
        const auto drawn = harness.CallsOf("AddLastToleranz");
        // Every range is drawn twice, once for tension and once for shear, hence the factor 2.
        ASSERT_EQ(drawn.size(), 2 * c.ranges.size()) << c.length << " " << c.delta;
        const std::size_t n = c.ranges.size();
        // The tension ranges come first and the shear ranges follow, so entry i and entry n + i
        // belong to the same range. The spacer lifts both: with 20 they lie at z = 80 instead of
        // 60. The shear range is moved to y = -60.
        for (std::size_t i = 0; i < n; ++i) {
            const auto [from, to] = c.ranges[i];
            ExpectNear(drawn[i].points[0], {from, 0, c.spacer + 60});
            ExpectNear(drawn[i].points[1], {to, 0, c.spacer + 60});
            EXPECT_EQ(drawn[i].numbers[0], 20);
            ExpectNear(drawn[n + i].points[0], {from, -60, c.spacer + 60});
            ExpectNear(drawn[n + i].points[1], {to, -60, c.spacer + 60});
            ExpectNear(drawn[n + i].points[2], {0, -15, 0}, "along -Y");
            EXPECT_EQ(drawn[n + i].numbers[0], 150);
        }
    }
    // An empty load list: no range; the moment arrows go to the last arrow's construction.
    harness.Clear();
    harness.DrawLasten(one, view, rail, TGenericDoubleList{});
    EXPECT_TRUE(harness.CallsOf("AddLastToleranz").empty());
    EXPECT_EQ(harness.CallsOf("AddPfeil").size(), 3u);
    // The harness keeps the calls of all providers in one sequence, so remembering the last NewCon
    // tells which construction each round arrow went into.
    QString current;
    for (const ProviderCall& c : harness.calls) {
        if (c.provider == "NewCon") current = c.text;
        if (c.provider == "AddRoundArrow") {
            EXPECT_EQ(current, "LastenQuer_1");
        }
    }
}

// ---- result drawing

class GeneralBracketResultTest : public GeneralBracketTest {
protected:
    // Bolt results at 50 and 150 on the first channel (and on the second with aSecond), pressure points
    // around the plate's middle.
    void result(int aPoints, bool aSecond = false) {
        // Builds a new result on each call, so bolts and pressure points of an earlier call cannot
        // remain. r owns the result, and the bolts and the point list are moved into it.
        r = std::make_unique<TBracketResult>();
        // The channel is the outer loop, so both bolts of the first channel come before those of
        // the second. The expected slot order relies on this.
        for (double y : aSecond ? std::vector<double>{0, -150} : std::vector<double>{0})
            for (double x : {50.0, 150.0}) {
                auto bolt = std::make_unique<TBracketScrewPositionResult>();
                bolt->Fx = X(x);
                bolt->Fy = L(y);
                r->BracketScrewPositionResultList().FItems.push_back(std::move(bolt));
            }
        auto list = std::make_unique<TPressurePointList>();
        // Corners of a rectangle in order around its edge, measured from the plate's middle. The
        // first aPoints of them are used, so aPoints may be at most 4.
        const double at[4][2] = {{-90, -130}, {90, -130}, {90, -100}, {-90, -100}};
        for (int i = 0; i < aPoints; ++i) {
            TPressurePoint* p = list->NewItem();
            p->Fx = L(at[i][0]);
            p->Fy = L(at[i][1]);
        }
        r->SetPressurePointList(etDesign, std::move(list));
    }
    void draw() {
        // Clears first, so the calls left afterwards belong to this one drawing. r may be null
        // here, which the test without a result makes use of. The 12 at the end is the bolt width,
        // from which the slot size follows.
        harness.Clear();
        builder().BuildAnbauteilErgebnis(view, rail, Bolts, r.get(), harness.AddPoly, harness.AddCircle,
                                         harness.AddLine, 12);
    }
    // The y of the dashed lines at z = 3.
    std::vector<double> dashedAt() const {
        std::vector<double> ys;
        // The second number of a line call is its line type, 1 for the dashed lines; the plate
        // outline has 2 and lies at z = 2. The order of drawing is kept, so comparisons also check
        // the sequence.
        for (const ProviderCall& c : harness.CallsOf("AddLine"))
            if (c.numbers[1] == 1 && c.points[0].z == 3) ys.push_back(c.points[0].y);
        return ys;
    }
    // The centres of the slot outlines.
    std::vector<TPoint3D> slotCentres() const {
        std::vector<TPoint3D> centres;
        for (const ProviderCall& c : harness.CallsOf("AddPoly"))
            if (c.numbers[0] == 255) {
                const auto pts = PolyPoints(c);
                // Points 0 and 2 are opposite corners, so their midpoint is the slot's centre.
                centres.push_back({(pts[0].x + pts[2].x) / 2, (pts[0].y + pts[2].y) / 2, 0});
            }
        return centres;
    }
    std::unique_ptr<TBracketResult> r;
};

// Pressure points on one line: the polygon lies at z = 2, its extrusion +Z (the first three give no normal).
TEST_F(GeneralBracketResultTest, CollinearPressurePointsGiveAPolygonFacingUp) {
    // Builds the result with an empty point list; the collinear list below takes its place for the
    // same load type.
    result(0);
    auto list = std::make_unique<TPressurePointList>();
    for (double x : {-90.0, 0.0, 90.0}) {
        TPressurePoint* p = list->NewItem();
        p->Fx = L(x);
        p->Fy = L(-130);
    }
    r->SetPressurePointList(etDesign, std::move(list));
    draw();
    std::vector<ProviderCall> polygons;
    for (const ProviderCall& c : harness.CallsOf("AddPoly"))
        if (c.numbers[0] == 253) polygons.push_back(c);
    ASSERT_EQ(polygons.size(), 1u);
    ExpectNear(polygons[0].points[0], {0, 0, 1}, "extrusion");
    // The cross product of collinear directions is zero, and dividing by its length would give
    // NaN. Coordinates converted with such an axis would not be finite.
    for (const TPoint3D& p : PolyPoints(polygons[0]))
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(GeneralBracketResultTest, MarkersAlwaysAndThePolygonFromThreePoints) {
    // Covers both sides of the limit: two points give markers without a polygon, three give the
    // smallest polygon.
    for (int n : {0, 1, 2, 3, 4}) {
        result(n);
        draw();
        int markers = 0;
        for (const ProviderCall& c : harness.CallsOf("AddCircle"))
            if (c.numbers[2] == 0.8) ++markers;
        EXPECT_EQ(markers, n);
        std::vector<ProviderCall> polygons;
        for (const ProviderCall& c : harness.CallsOf("AddPoly"))
            if (c.numbers[0] == 253) polygons.push_back(c);
        // Colour 253 identifies the pressure polygon, since the slot outlines come through the
        // same provider.
        ASSERT_EQ(polygons.size(), n > 2 ? 1u : 0u) << n;
        if (n > 2) {
            // x0 = -50 - 50; the points are measured from the plate's middle at x = 0.
            const auto pts = PolyPoints(polygons[0]);
            ASSERT_EQ(pts.size(), std::size_t(n));
            ExpectNear(pts[0], {-90, -130, 2});
            ExpectNear(pts[2], {90, -100, 2});
        }
    }
    // The outline of the plate at z = 2.
    const auto lines = harness.CallsOf("AddLine");
    ASSERT_GE(lines.size(), 4u);
    ExpectNear(lines[0].points[0], {x0, 35, 2});
    ExpectNear(lines[0].points[1], {x0 + 200, 35, 2});
    ExpectNear(lines[2].points[1], {x0, -140, 2});
    EXPECT_EQ(lines[0].numbers, (std::vector<double>{7, 2}));
}

TEST_F(GeneralBracketResultTest, LinesAndSlotsFollowTheKind) {
    // Channel edges lie 20 to each side of the channel axis: -20 and 20, and -150 - 20 = -170 and
    // -150 + 20 = -130 for the second. With two channels the strip moves by the spacing, from -90
    // and -70 to -240 and -220. The one-rail kind ignores the slot layout; llt4a slots the second
    // channel and llt4b the first.
    struct Case {
        TChannelPosition kind;
        bool strip;
        TLanglochType layout;
        std::vector<double> dashed;
        std::vector<TPoint3D> slotted;
    } cases[] = {
        {cpGeneralBracket, false, llt4a, {-20, 20}, {}},
        {cpGeneralBracket, true, llt4b, {-36, -90, -70, -20, 20}, {}},
        {cpTwoRailsBracket, false, lltnone, {-20, 20, -170, -130}, {}},
        {cpTwoRailsBracket, false, llt4a, {-20, 20, -170, -130}, {{-50, -150, 0}, {50, -150, 0}}},
        // c1,1 of two channels adds the spacing.
        {cpTwoRailsBracket, true, llt4b, {-36, -240, -220, -20, 20, -170, -130}, {{-50, 0, 0}, {50, 0, 0}}},
    };
    for (const Case& c : cases) {
        g().FChannelPosition = c.kind;
        position.Loads().FDruckleiste = c.strip;
        b().FLayoutSlotted = c.layout;
        // Four bolts are supplied for the one-rail kind as well, so both kinds must give the same
        // number of bolt circles.
        result(0, true);
        draw();
        EXPECT_EQ(dashedAt(), c.dashed) << int(c.kind) << " " << int(c.layout);
        const auto found = slotCentres();
        ASSERT_EQ(found.size(), c.slotted.size()) << int(c.kind) << " " << int(c.layout);
        for (std::size_t i = 0; i < found.size(); ++i)
            ExpectNear(found[i], c.slotted[i]);
        // Three rings per bolt, and a slotted hole adds no circle.
        EXPECT_EQ(harness.CallsOf("AddCircle").size(), 4u * 3) << "every bolt from above";
    }
}

// Two channels with slotted holes on the second, written from the Part's plan: outline, channel edges,
// then per bolt its slot and the bolt from above (three rings, a cross), all scaled by 0.1.
TEST_F(GeneralBracketResultTest, GoldenOfTwoRailsWithSlotsOnTheSecondChannel) {
    // Needed before draw(), because builder() chooses the two-rail builder from this setting.
    twoRails();
    b().FLayoutSlotted = llt4a;
    r = std::make_unique<TBracketResult>();
    for (double y : {0.0, -150.0}) {
        auto bolt = std::make_unique<TBracketScrewPositionResult>();
        bolt->Fx = X(50);
        bolt->Fy = L(y);
        r->BracketScrewPositionResultList().FItems.push_back(std::move(bolt));
    }
    // The construction has to be open before drawing, because the expected text lists all entities
    // under Anbauteil1.
    harness.OpenAnbauteil1();
    draw();
    // Takes y in document units. The cross reaches one unit, or 10 mm, to each side of the centre,
    // and x is fixed at -5 because both bolts sit 50 from the left edge: -100 + 50 = -50.
    const auto bolt = [](double y) {
        const QString Y = QString::number(y), Y1 = QString::number(y + 1), Y2 = QString::number(y - 1);
        return QStringLiteral(
                   "  CIRCLE col=7 flag=7 mat= thick=0 elev=0 extr=(0 0 1) (-5 %1 0.4)\n"
                   "  CIRCLE col=252 flag=7 mat= thick=0 elev=0 extr=(0 0 1) (-5 %1 0.5)\n"
                   "  CIRCLE col=255 flag=7 mat= thick=0 elev=0 extr=(0 0 1) (-5 %1 0.6)\n"
                   "  LINE col=7 flag=0 mat= thick=0 elev=0 extr=(0 0 1) (-5 %2 0.7) (-5 %3 0.7)\n"
                   "  LINE col=7 flag=0 mat= thick=0 elev=0 extr=(0 0 1) (-6 %1 0.7) (-4 %1 0.7)\n")
            .arg(Y, Y1, Y2);
    };
    const QString line = QStringLiteral("  LINE col=7 flag=0 mat= thick=0 elev=0 extr=(0 0 1) %1 %2\n");
    // The text is put together in drawing order, since the dump is compared as a whole: a change
    // in the order of entities fails just like a changed coordinate.
    QString expected = QStringLiteral("Anbauteile/Anbauteil1 511 snap=1 visible=1\n");
    expected += line.arg("(-10 3.5 0.2)", "(10 3.5 0.2)") + line.arg("(10 3.5 0.2)", "(10 -14 0.2)") +
                line.arg("(10 -14 0.2)", "(-10 -14 0.2)") + line.arg("(-10 -14 0.2)", "(-10 3.5 0.2)");
    // The edges of both channels at -20, 20, -170 and -130, scaled by 0.1. They run from right to
    // left.
    for (const char* y : {"-2", "2", "-17", "-13"})
        expected += line.arg(QStringLiteral("(10 %1 0.3)").arg(y), QStringLiteral("(-10 %1 0.3)").arg(y));
    expected += bolt(0);
    // q = 12 / 2 + 1 = 7 around (-50, -150).
    const QString slot = QStringLiteral("  LWPOLYLINE col=%1 flag=7 mat= thick=0 elev=%2 extr=(0 0 1) "
                                        "(-5.7 -16.05 0) (-4.3 -16.05 0) (-4.3 -13.95 0) (-5.7 -13.95 0)\n");
    // Half the slot is q = 7 along the channel and 1.5 q = 10.5 across it: -50 - 7 = -57 and -150
    // - 10.5 = -160.5, written as -5.7 and -16.05. The slot comes before its bolt and lies lower,
    // so the bolt is drawn over it.
    expected += slot.arg("255", "0.3") + slot.arg("7", "0.35");
    expected += bolt(-15);
    EXPECT_EQ(DumpText(harness.Dump()), expected);
}

TEST_F(GeneralBracketResultTest, NothingWithoutAResultOrBolts) {
    for (TChannelPosition kind : {cpGeneralBracket, cpTwoRailsBracket}) {
        g().FChannelPosition = kind;
        // Passes a null result through draw(); the builder must return without a single provider
        // call. The empty result below has to behave the same way.
        r.reset();
        draw();
        EXPECT_TRUE(harness.calls.empty());
        r = std::make_unique<TBracketResult>();
        draw();
        EXPECT_TRUE(harness.calls.empty());
        // The slot reads the data module, which has no current position here.
        builder().BuildAnbauteilErgebnis(view, rail, Bolts, harness.AddPoly, harness.AddCircle,
                                         harness.AddLine, 12);
        EXPECT_TRUE(harness.calls.empty());
    }
}

// ---- dimension chains

class GeneralBracketChainsTest : public GeneralBracketTest {
protected:
    // The chain constructions of the bracket (the base chains left out).
    std::vector<QString> chains(BuilderView aView, TShowMassketten aShow, bool aIsResult = false) {
        harness.Clear();
        // The harness view and the draw call belong together: the view is set first, so the chains
        // are built for the requested one.
        harness.view = aView;
        TArea a = view.AreaBeton(false);
        harness.DrawMassketten(builder(), view, rail, aShow, Bolts, a, aIsResult);
        std::vector<QString> names;
        // Returns names in the order of opening. Of the constructions starting with Massketten,
        // plate thickness and channel spacing are the two that count as bracket chains; the rest
        // are base chains. The calls stay in the harness, so opened(), after() and texts() can
        // examine the same drawing.
        for (const ProviderCall& c : harness.CallsOf("NewCon"))
            if (c.text.startsWith(QLatin1String("Massketten/")))
                continue;
            else if (c.text == "Massketten_Schiene_Anbauteildicke" ||
                     c.text == "Massketten_Schiene_Abstand" ||
                     !c.text.startsWith(QLatin1String("Massketten")))
                names.push_back(c.text);
        return names;
    }
    // The call index of the NewCon of aName with aSortOrder, -1 without one.
    int opened(const QString& aName, int aSortOrder) const {
        // Name and sort order are compared together because a name alone may not be unique: in the
        // side view the base chains have a fase chain too. With several matches the first one
        // counts.
        for (std::size_t i = 0; i < harness.calls.size(); ++i)
            if (harness.calls[i].provider == "NewCon" && harness.calls[i].text == aName &&
                harness.calls[i].numbers[0] == aSortOrder)
                return int(i);
        return -1;
    }
    // The first call of aProvider after the construction aName was opened.
    ProviderCall after(const QString& aName, int aSortOrder, const QString& aProvider) const {
        // The search runs on to the end of the calls and does not stop at the next construction,
        // so aProvider should be one that the named construction uses. Without a match the
        // returned call is empty, which attachment() turns into -1.
        const int i = opened(aName, aSortOrder);
        if (i >= 0)
            for (std::size_t k = std::size_t(i) + 1; k < harness.calls.size(); ++k)
                if (harness.calls[k].provider == aProvider) return harness.calls[k];
        return {};
    }
    int attachment(const QString& aName, int aSortOrder) const {
        const ProviderCall text = after(aName, aSortOrder, "AddMassText");
        return text.numbers.empty() ? -1 : int(text.numbers[0]);
    }
    std::vector<QString> texts() const {
        std::vector<QString> result;
        for (const ProviderCall& c : harness.CallsOf("AddText"))
            result.push_back(c.text);
        return result;
    }
};

TEST_F(GeneralBracketChainsTest, BlocksOfTheViews) {
    using V = std::vector<QString>;
    b().FPhase = L(20);
    // The strip is switched on so that its two chains bp and cp can appear; the last check of this
    // test switches it off and expects them gone.
    position.Loads().FDruckleiste = true;
    const TShowMassketten all{smBracket, smLasten, smBeton, smSchiene};
    EXPECT_EQ(chains(BuilderView::Oben, all), (V{"startx", "b", "ue", "x1", "y1", "fase", "d - ue"}));
    // Reads the calls of the chains() call just above. Another chains() call in between would
    // replace them.
    EXPECT_EQ(texts(), (V{"1", "2"})) << "the bolt numbers";
    EXPECT_EQ(chains(BuilderView::Oben, all, true), (V{"b", "ue", "x1", "y1", "d - ue"}))
        << "a result drawing: no start chain, no chamfer";
    EXPECT_EQ(attachment("b", 535), 8);
    EXPECT_EQ(chains(BuilderView::Raum, all, true),
              (V{"b", "ue", "bp", "cp", "x1", "y1", "N", "Mx", "Vy", "My", "Vz", "Mz", "fase",
                 "Massketten_Schiene_Anbauteildicke", "d - ue"}))
        << "the 3D view keeps the chamfer";
    // The base chains of the side view bring a chamfer chain of their own.
    EXPECT_EQ(chains(BuilderView::Seite, all),
              (V{"fase", "ue", "bp", "cp", "N", "Mx", "Vy", "My", "Vz", "Mz", "d - ue"}));
    // With the concrete chains alone the chamfer is the one bracket chain left, so it belongs to
    // smBeton and not to smBracket.
    EXPECT_EQ(chains(BuilderView::Oben, TShowMassketten{smBeton}), (V{"fase"}));
    EXPECT_EQ(chains(BuilderView::Oben, TShowMassketten{}), (V{}));
    position.Loads().FDruckleiste = false;
    EXPECT_EQ(chains(BuilderView::Seite, TShowMassketten{smBracket}), (V{"ue", "d - ue"}));
}

// Pins which attachment point each chain's text gets. The limits differ at equality: y1 must be
// greater than the text height H to change from 1 to 4, while for d - Ue a value equal to H
// already gives 6.
TEST_F(GeneralBracketChainsTest, AttachmentsFollowTheTextHeightAndTheKindOfDrawing) {
    const double H = harness.GetMassTextHeight();
    struct Case {
        BuilderView view;
        bool result, strip;
        double y1, overhang; // y1 and d - Ue against H
        const char* name;
        int sortOrder, expected;
    } cases[] = {
        {BuilderView::Oben, false, false, H, 100, "y1", 546, 1},
        {BuilderView::Oben, false, false, H + 1, 100, "y1", 546, 4},
        {BuilderView::Oben, false, false, 50, H, "d - ue", 538, 6},
        {BuilderView::Oben, false, false, 50, H - 1, "d - ue", 538, 3},
        {BuilderView::Raum, false, false, 50, H + 1, "d - ue", 538, 6},
        {BuilderView::Raum, false, false, 50, H - 1, "d - ue", 538, 3},
        {BuilderView::Seite, false, false, 50, H + 1, "d - ue", 538, 3},
        {BuilderView::Oben, false, false, 50, 100, "b", 535, 7},
        {BuilderView::Oben, true, false, 50, 100, "b", 535, 8},
        {BuilderView::Raum, true, false, 50, 100, "b", 535, 8},
        {BuilderView::Raum, false, false, 50, 100, "y1", 546, 4},
        {BuilderView::Raum, false, true, 50, 100, "y1", 546, 5},
        {BuilderView::Oben, false, false, 50, 100, "startx", 541, 9},
    };
    for (const Case& c : cases) {
        position.Loads().FDruckleiste = c.strip;
        b().Fy1 = L(c.y1);
        // Chosen so that d - Ue equals the wanted overhang: with 100 the depth is 135, and 135 -
        // 35 = 100.
        b().Fd = L(35 + c.overhang);
        chains(c.view, TShowMassketten{smBracket, smLasten}, c.result);
        EXPECT_EQ(attachment(c.name, c.sortOrder), c.expected) << c.name << " " << int(c.view) << " " << c.y1;
    }
    // With the strip the 3D load-point chain leans along (1, 0, 1).
    position.Loads().FDruckleiste = true;
    chains(BuilderView::Raum, TShowMassketten{smLasten});
    const ProviderCall y1 = after("y1", 546, "AddMassKette");
    // Two measured points and the direction of the chain. (1, 0, 1) has the length sqrt(2), so its
    // normalised components are sqrt(0.5).
    ASSERT_EQ(y1.points.size(), 3u);
    ExpectNear(y1.points[2], {std::sqrt(0.5), 0, std::sqrt(0.5)});
    // The start chain runs from the channel's left end with the offset Ue + 125.
    chains(BuilderView::Oben, TShowMassketten{smBracket});
    const ProviderCall start = after("startx", 541, "AddMassKette");
    // From the channel's left end at half its length of 300 to the plate's left edge, both at the
    // plate's top z = 10.
    ExpectNear(start.points[0], {-150, 0, 10});
    ExpectNear(start.points[1], {x0, 35, 10});
    EXPECT_EQ(start.numbers, (std::vector<double>{35 + 125, 125}));
}

TEST_F(GeneralBracketChainsTest, SideViewNamesTheLoadsAnd3DShowsTheirValues) {
    b().FN = ForceRecord(12, fu_kN);
    b().FMx = MomentRecord(-3, mu_kNm);
    // Draws the load chains of one view and returns, for each component, its name with the sort
    // order and the text shown. A component without a construction keeps the sort order 0 and an
    // empty text, so the comparison shows which one is absent.
    const auto labels = [&](BuilderView aView) {
        chains(aView, TShowMassketten{smLasten});
        std::vector<std::pair<QString, QString>> result;
        for (const char* name : {"N", "Mx", "Vy", "My", "Vz", "Mz"}) {
            int sortOrder = 0;
            for (const ProviderCall& c : harness.CallsOf("NewCon"))
                if (c.text == name) sortOrder = int(c.numbers[0]);
            result.emplace_back(QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(sortOrder),
                                after(name, sortOrder, "AddMassText").text);
        }
        return result;
    };
    using P = std::vector<std::pair<QString, QString>>;
    // The side view shows symbols, with the axes named differently from the fields: the Vy chain
    // is labelled Vxd and the Vz chain Vyd. The sort orders are not ascending either, so they are
    // compared along with the texts.
    EXPECT_EQ(labels(BuilderView::Seite), (P{{"N 548", "Nd"},
                                             {"Mx 551", "Mzd"},
                                             {"Vy 540", "Vxd"},
                                             {"My 552", "Mxd"},
                                             {"Vz 549", "Vyd"},
                                             {"Mz 553", "Myd"}}));
    // P = (0, -90, 10); the side view's texts stand beyond the member's right end.
    const double H = harness.GetMassTextHeight(), right = view.AreaBeton(false).rechts;
    ExpectNear(after("Vy", 540, "AddMassText").points[0], {130 + right, 115, 10});
    ExpectNear(after("My", 552, "AddMassText").points[0], {300 + x0 + right, 115, -H});
    ExpectNear(after("Vz", 549, "AddMassText").points[0], {-80, -210, 10});
    // Redraws in 3D and replaces the recorded calls, so the position checks of the side view have
    // to stand above this line.
    const P values = labels(BuilderView::Raum);
    ExpectNear(after("N", 548, "AddMassText").points[0], {20, -110, 140});
    ExpectNear(after("Mz", 553, "AddMassText").points[0], {-20, -190 - H, 12});
    // Compares the beginning of the text, since what follows the number is not checked here. The
    // entries follow the name list, so 0 is N and 1 is Mx with its minus sign.
    EXPECT_TRUE(values[0].second.startsWith("12")) << values[0].second.toStdString();
    EXPECT_TRUE(values[1].second.startsWith("-3")) << values[1].second.toStdString();
    // Coloured like their arrows.
    for (const DumpConstruction& c : harness.Dump()) {
        const std::map<QString, int> colors{{"N", 20},  {"Mx", 20},  {"Vy", 94},
                                            {"My", 94}, {"Vz", 150}, {"Mz", 150}};
        const auto it = colors.find(c.name);
        if (it != colors.end()) {
            EXPECT_EQ(c.entities.back().color, it->second) << c.name.toStdString();
        }
    }
}

// Checks what a second channel adds to each view: the spacing chain, a second set of bolt numbers
// and the channel markers, and that the overhang is then measured from the second channel.
TEST_F(GeneralBracketChainsTest, TwoRailsAddTheSecondChannel) {
    twoRails();
    using V = std::vector<QString>;
    for (BuilderView v : {BuilderView::Oben, BuilderView::Raum}) {
        EXPECT_EQ(chains(v, TShowMassketten{smBracket}),
                  (V{"startx", "b", "ue", "d - ue", "Massketten_Schiene_Abstand"}));
        EXPECT_EQ(texts(), (V{"1", "2", "1", "2", "1", "2"}))
            << "bolt numbers at both channels, then markers";
        // Order of the texts: two bolts on the first channel, two on the second, then two markers.
        // Index 1 is the second bolt at -100 + 150 = 50, index 3 the same bolt moved by the
        // spacing from -20 to -170, and index 5 the second marker.
        const auto numbers = harness.CallsOf("AddText");
        ExpectNear(numbers[1].points[0], {x0 + 150, -20, 11});
        ExpectNear(numbers[3].points[0], {x0 + 150, -170, 11});
        ExpectNear(numbers[5].points[0], {x0 - 312.5, -150, 14});
        // The overhang from the second channel, and the spacing.
        const ProviderCall overhang = after("d - ue", 538, "AddMassKette");
        ExpectNear(overhang.points[0], {x0, -150, 10});
        ExpectNear(overhang.points[1], {x0, -140, 10});
        // The plate ends at y = -140, before the second channel at -150, so the overhang is 140 -
        // 150 = -10 and is written with its sign.
        EXPECT_EQ(after("d - ue", 538, "AddMassText").text, TCustomAnbauteil::LengthText(view, -10));
        EXPECT_EQ(after("Massketten_Schiene_Abstand", 557, "AddMassText").text,
                  TCustomAnbauteil::LengthText(view, 150));
        EXPECT_EQ(attachment("Massketten_Schiene_Abstand", 557), 6);
        // The spacing chain appears with smSchiene alone as well as with smBracket alone, and once
        // when drawn for either.
        EXPECT_EQ(chains(v, TShowMassketten{smSchiene}), (V{"Massketten_Schiene_Abstand"}));
        EXPECT_EQ(
            chains(v, TShowMassketten{smLasten, smBeton}),
            (v == BuilderView::Oben ? V{"x1", "y1"} : V{"x1", "y1", "N", "Mx", "Vy", "My", "Vz", "Mz"}));
        EXPECT_TRUE(harness.CallsOf("AddText").empty()) << "no markers without smSchiene and smBracket";
    }
    EXPECT_EQ(chains(BuilderView::Seite, TShowMassketten{smBracket}),
              (V{"ue", "d - ue", "Massketten_Schiene_Abstand"}));
    EXPECT_EQ(attachment("d - ue", 538), 3);
    EXPECT_EQ(attachment("Massketten_Schiene_Abstand", 557), 2);
    const auto markers = harness.CallsOf("AddText");
    ASSERT_EQ(markers.size(), 2u);
    ExpectNear(markers[1].points[0], {0, -150, 187.5});
    ExpectNear(markers[1].points[1], {1, 0, 0});
}

TEST_F(GeneralBracketChainsTest, ChannelMarkers) {
    twoRails();
    // m2 is the place of the second marker, from which the line runs 187.5 towards the plate: from
    // x0 - 312.5 to x0 - 125, or in the side view from z = 187.5 down to 0. From above the ring
    // lies 2 higher than the line, so the line does not cross it.
    struct Case {
        BuilderView view;
        TPoint3D m2, lineEnd, ringAt, axis;
    } cases[] = {
        {BuilderView::Oben, {x0 - 312.5, -150, 10}, {x0 - 125, -150, 10}, {x0 - 312.5, -150, 12}, {0, 0, 1}},
        {BuilderView::Raum, {x0 - 312.5, -150, 10}, {x0 - 125, -150, 10}, {x0 - 312.5, -150, 12}, {0, 0, 1}},
        {BuilderView::Seite, {0, -150, 187.5}, {0, -150, 0}, {0, -150, 187.5}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        chains(c.view, TShowMassketten{smSchiene});
        const auto texts = harness.CallsOf("AddText");
        const auto rings = harness.CallsOf("AddCircle");
        const auto lines = harness.CallsOf("AddLine");
        ASSERT_EQ(texts.size(), 2u) << int(c.view);
        ASSERT_EQ(rings.size(), 2u);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(texts[1].text, "2");
        EXPECT_EQ(texts[1].numbers, (std::vector<double>{5, 35, 0}));
        ExpectNear(texts[1].points[1], c.axis);
        // The marker's line is the last one drawn; base chains may have drawn lines before it.
        const ProviderCall& line = lines[lines.size() - 1];
        ExpectNear(line.points[0], c.m2);
        ExpectNear(line.points[1], c.lineEnd);
        ExpectNear(rings[1].points[0], c.axis);
        // The ring's centre is recorded in the object coordinates of its axis. In the side view
        // the axis is +X, so it has to be converted before it can be compared.
        ExpectNear(rings[1].points[1].FromOcsToWcs(c.axis), c.ringAt);
        EXPECT_EQ(rings[1].numbers, (std::vector<double>{0, 0, 17.5}));
    }
    // The rings are filled outlines of colour 255.
    for (const DumpConstruction& c : harness.Dump())
        for (const DumpEntity& e : c.entities)
            if (e.kind == "CIRCLE") {
                EXPECT_EQ(e.color, 255);
                EXPECT_EQ(e.pxFlag, 1);
            }
}

// ---- the two-rail plate

class TwoRailPlateTest : public GeneralBracketTest {
protected:
    // The base set-up selects the one-rail kind, so the switch to two rails must follow it.
    void SetUp() override {
        GeneralBracketTest::SetUp();
        twoRails();
    }
    // The plate with the bolt-head width 20: q = 10, first-channel holes at y = 2.
    void plate(const TGenericDoubleList& aLoads, bool aDocument = true) {
        harness.Clear();
        // Anbauteil1 is opened before building, because BuildAnbauteil receives single providers
        // and the document and draws into the open construction.
        harness.OpenAnbauteil1();
        two.BuildAnbauteil(view, rail, aLoads, harness.AddPoly, harness.AddCircle, harness.AddHatch,
                           aDocument ? &harness.Document() : nullptr, 20);
    }
};

TEST_F(TwoRailPlateTest, HolesFollowTheSlotLayout) {
    // Centres in mm. The holes come in pairs, first the one on the first channel and then the one
    // on the second, which lies 150 lower: 2 - 150 = -148.
    struct Hole {
        bool slot;
        double x, y; // mm
    };
    struct Case {
        TLanglochType layout;
        std::vector<Hole> holes;
    } cases[] = {
        {lltnone, {{false, -50, 2}, {false, -50, -148}, {false, 50, 2}, {false, 50, -148}}},
        {llt4a, {{false, -50, 2}, {true, -50, -148}, {false, 50, 2}, {true, 50, -148}}},
        {llt4b, {{true, -50, 2}, {false, -50, -148}, {true, 50, 2}, {false, 50, -148}}},
    };
    for (const Case& c : cases) {
        b().FLayoutSlotted = c.layout;
        plate(Bolts);
        const HatchInfo hatch = FindHatch(harness.Document());
        ASSERT_GE(hatch.count, 1);
        // Path 0 is the plate's outer edge and the holes follow it, so hole i is path i + 1.
        ASSERT_EQ(hatch.paths.size(), 1 + c.holes.size()) << int(c.layout);
        // The outer rectangle in document units.
        const HatchPathInfo& outer = hatch.paths[0];
        EXPECT_TRUE(outer.hatchList);
        EXPECT_EQ(outer.kind, "LWPOLYLINE");
        ASSERT_EQ(outer.points.size(), 4u);
        ExpectNear(outer.points[0], {10, 3.5, 0});
        ExpectNear(outer.points[2], {-10, -14, 0});
        EXPECT_EQ(outer.bulges, (std::vector<double>{0, 0, 0, 0}));
        for (std::size_t i = 0; i < c.holes.size(); ++i) {
            const Hole& h = c.holes[i];
            const HatchPathInfo& p = hatch.paths[i + 1];
            const std::string what = std::to_string(int(c.layout)) + " hole " + std::to_string(i);
            if (!h.slot) {
                EXPECT_TRUE(p.hatchList) << what;
                EXPECT_EQ(p.kind, "ARC") << what;
                ExpectNear(p.points[0], {h.x / 10, h.y / 10, 0}, what);
                // Half the bolt-head width, 10 mm, is 1 in document units. The arc spans a full
                // turn, so a round hole is a closed circle.
                EXPECT_NEAR(p.radius, 1, 1e-9) << what;
                EXPECT_NEAR(p.endAngle - p.startAngle, 2 * M_PI, 1e-9) << what;
                continue;
            }
            // Slots differ from round holes in how they join the hatch: they are not in the
            // hatch's own path list but are polylines with the list flag 2.
            EXPECT_FALSE(p.hatchList) << what;
            EXPECT_EQ(p.listFlag, 2) << what;
            EXPECT_EQ(p.kind, "LWPOLYLINE") << what;
            ASSERT_EQ(p.points.size(), 4u) << what;
            // 2q along the channel; straight sides of 3q across it, the half circles make it 5q.
            const double q = 1;
            ExpectNear(p.points[0], {h.x / 10 - q, h.y / 10 - 1.5 * q, 0}, what);
            ExpectNear(p.points[2], {h.x / 10 + q, h.y / 10 + 1.5 * q, 0}, what);
            // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle.
            // The two short ends are rounded and the two long sides stay straight.
            EXPECT_EQ(p.bulges, (std::vector<double>{1, 0, 1, 0})) << what;
        }
    }
}

TEST_F(TwoRailPlateTest, PlateHatchFootprintAndOutline) {
    // A lifted plate separates thickness from height: t = 10 must give the thickness 1, and hp = 5
    // the underside at 0.5.
    b().Fhp = L(5);
    b().FLayoutSlotted = llt4a;
    plate(Bolts);
    const HatchInfo hatch = FindHatch(harness.Document());
    EXPECT_EQ(hatch.count, 1);
    EXPECT_EQ(hatch.construction, "Anbauteil1");
    EXPECT_TRUE(hatch.solid);
    EXPECT_EQ(hatch.material, "Anbauteil_Quer");
    // The plate is t thick from its underside at hp: its top is zT = t + hp, not t + 2 hp.
    EXPECT_NEAR(hatch.thickness, 1.0, 1e-9) << "0.1 t";
    // The round holes at the plate's underside, in document units.
    EXPECT_NEAR(hatch.paths[1].points[0].z, 0.5, 1e-9);
    const auto hatches = harness.CallsOf("AddHatch");
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0].numbers, (std::vector<double>{1, 1, 0, 0, 1}));
    ExpectNear(hatches[0].points[0], {0, 0, 1});
    // Footprint, outline and the two slot outlines through the polyline provider.
    const auto polys = harness.CallsOf("AddPoly");
    // Footprint, outline and one slot for each of the two bolts on the second channel. The
    // outline's length is t + 2 * 0.05 = 10.1.
    ASSERT_EQ(polys.size(), 4u);
    EXPECT_EQ(polys[0].numbers, (std::vector<double>{255, 0, 1}));
    EXPECT_EQ(polys[1].numbers, (std::vector<double>{7, 10.1, 1}));
    EXPECT_EQ(polys[2].numbers[0], 1);
    ExpectNear(PolyPoints(polys[0])[0], {100, 35, 5});
    // Corner of the first slot: -50 - 10 = -60 and -148 - 15 = -163, at the underside z = 5.
    ExpectNear(PolyPoints(polys[2])[0], {-60, -163, 5});
    // The slot outlines left the construction for the hatch.
    const SceneDump dump = harness.Dump();
    ASSERT_EQ(dump.size(), 1u);
    // Four polylines were drawn, yet three entities remain: footprint, outline and the hatch
    // itself.
    ASSERT_EQ(dump[0].entities.size(), 3u);
    EXPECT_EQ(dump[0].entities[0].pxFlag, 7);
    EXPECT_NEAR(dump[0].entities[0].elevation, 0.1, 1e-12);
    EXPECT_EQ(dump[0].entities[0].color, 255);
    EXPECT_EQ(dump[0].entities[1].pxFlag, 0);
    EXPECT_EQ(dump[0].entities[2].kind, "KIND20");
}

TEST_F(TwoRailPlateTest, WithoutBoltsLoadsOrDocument) {
    // An empty load list: x0 = -50 and a plate without holes.
    plate(TGenericDoubleList{});
    // The holes follow the load positions, so an empty list leaves the outer edge as the only
    // path. The reference position is then 0, which puts the left edge at 0 - 50 = -50.
    HatchInfo hatch = FindHatch(harness.Document());
    ASSERT_EQ(hatch.paths.size(), 1u);
    ExpectNear(hatch.paths[0].points[1], {-5, 3.5, 0});
    // No document: the footprint and the outline, no hatch.
    plate(Bolts, false);
    EXPECT_EQ(harness.CallsOf("AddPoly").size(), 2u);
    EXPECT_TRUE(harness.CallsOf("AddHatch").empty());
    // No bolt position: nothing.
    b().ScrewPositions().Clear();
    plate(Bolts);
    EXPECT_TRUE(harness.CallsOf("AddPoly").empty());
    EXPECT_TRUE(harness.CallsOf("AddHatch").empty());
}

// ---- robustness

TEST_F(GeneralBracketTest, EverySlotDrawsWithoutBoltsLoadsOrResult) {
    // The robustness check calls every drawing step for each kind. builder() gives
    // cpGeneralBracket_QEV the one-rail builder.
    for (TChannelPosition kind : {cpGeneralBracket, cpGeneralBracket_QEV, cpTwoRailsBracket}) {
        g().FChannelPosition = kind;
        for (bool bolts : {true, false}) {
            if (!bolts) b().ScrewPositions().Clear();
            for (const TGenericDoubleList& loads : {Bolts, TGenericDoubleList{}}) {
                harness.Clear();
                const TShowMassketten all{smBracket, smLasten, smBeton, smSchiene};
                for (BuilderView v : {BuilderView::Raum, BuilderView::Oben, BuilderView::Seite}) {
                    harness.view = v;
                    TArea a = view.AreaBeton(false);
                    // All steps of a view run in one block, so the first exception ends that view
                    // and is reported as a failure while the loops go on. Chains are drawn both as
                    // a normal and as a result drawing.
                    EXPECT_NO_THROW({
                        harness.DrawBeton(builder(), view, rail, a);
                        harness.DrawAnbauteile(builder(), view, rail, loads);
                        harness.DrawLasten(builder(), view, rail, loads);
                        harness.DrawMassketten(builder(), view, rail, all, loads, a);
                        harness.DrawMassketten(builder(), view, rail, all, loads, a, true);
                        builder().BuildAnbauteilErgebnis(view, rail, loads, harness.AddPoly,
                                                         harness.AddCircle, harness.AddLine, 12);
                    });
                }
                // BuildAnbauteil with hatch and document is called on the two-rail builder
                // directly, so it is limited to that kind.
                if (kind == cpTwoRailsBracket) {
                    EXPECT_NO_THROW(two.BuildAnbauteil(view, rail, loads, harness.AddPoly, harness.AddCircle,
                                                       harness.AddHatch, &harness.Document(), 20));
                }
                if (!bolts) {
                    EXPECT_TRUE(harness.CallsOf("AddHatch").empty());
                }
            }
        }
    }
}

TEST_F(GeneralBracketTest, PictureOfTheBracket) {
    b().Fhp = L(5);
    b().FPhase = L(20);
    // A negative moment, so the picture includes a reversed round arrow.
    b().FMx = MomentRecord(-2, mu_kNm);
    smallMember();
    harness.view = BuilderView::Raum;
    // The same area goes to the concrete and to the chains, so it is taken after smallMember() has
    // set the edges.
    TArea a = view.AreaBeton(false);
    harness.DrawBeton(one, view, rail, a);
    harness.DrawAnbauteile(one, view, rail, Bolts);
    harness.DrawLasten(one, view, rail, Bolts);
    harness.DrawMassketten(one, view, rail, TShowMassketten{smBracket, smLasten}, Bolts, a);
    harness.Rotate(-60, 200);
    const QImage picture = harness.Render(800, 600);
    QDir().mkpath(QStringLiteral("/tmp/shots/w88"));
    picture.save(QStringLiteral("/tmp/shots/w88/general-bracket-3d.png"));
    // A coarse check that the scene is not empty: 20000 of 480000 pixels is about 4 percent.
    // Details are left to looking at the saved picture.
    EXPECT_GT(DrawnPixels(picture), 20000);
}

TEST_F(TwoRailPlateTest, PictureOfThePlate) {
    b().FLayoutSlotted = llt4a;
    // Deep enough to reach over the second channel.
    b().Fd = L(250);
    smallMember();
    harness.view = BuilderView::Raum;
    TArea a = view.AreaBeton(false);
    harness.DrawBeton(two, view, rail, a);
    // Draws after the concrete, and plate() clears the harness before building. The document it
    // passes provides the hatch with the slotted holes for the picture.
    plate(Bolts);
    harness.Rotate(-60, 200);
    const QImage picture = harness.Render(800, 600);
    QDir().mkpath(QStringLiteral("/tmp/shots/w88"));
    picture.save(QStringLiteral("/tmp/shots/w88/two-rail-plate-3d.png"));
    EXPECT_GT(DrawnPixels(picture), 20000);
}

} // namespace
