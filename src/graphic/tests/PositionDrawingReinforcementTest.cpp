// The reinforcement of the position drawing: the bar primitive's geometry, the layout of every kind
// (through a recording sink) and the reinforcement step of the drawing's rebuild.
#include "GraphicTestHelpers.h"
#include "PositionDrawingHarness.h"
#include "QStringPrinter.h"
#include "ReinforcementTestScene.h"

#include "cad/geometry/MatrixUtils.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "graphic/ReinforcementGeometry.h"
#include "graphic/ReinforcementLayout.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace reinforcement;

namespace {

using graphictest::ExpectNear;
using graphictest::Finite;
using graphictest::L;
using graphictest::X;

// Overload for a whole piece. It tests the fields of both kinds together, so a bend must also
// leave its straight-piece fields finite and the other way round. One NaN or infinity in an unused
// field is enough to fail.
bool Finite(const BarPiece& piece) {
    return Finite(piece.P) && Finite(piece.Dir) && std::isfinite(piece.Length) && Finite(piece.Normal) &&
           Finite(piece.Centre) && std::isfinite(piece.StartAngle) && std::isfinite(piece.EndAngle) &&
           std::isfinite(piece.Radius) && std::isfinite(piece.ShaftRadius);
}

// A point of a bend's arc at the angle (degrees), in world coordinates.
TPoint3D ArcPoint(const BarPiece& aBend, double aAngleDeg) {
    // The piece stores its angles in degrees, while the cosine and sine below take radians.
    const double a = aAngleDeg * std::numbers::pi / 180;
    // The centre is held in the bend's own plane coordinates. The offset along the circle
    // therefore has z 0 and is added before the conversion to world axes; adding it afterwards
    // would leave the plane for a tilted bend.
    const TPoint3D ocs = aBend.Centre.Add(std::cos(a) * aBend.Radius, std::sin(a) * aBend.Radius, 0);
    return OcsToWcsPoint(aBend.Normal, ocs);
}

// The angle swept counter-clockwise from start to end, in degrees. An arc that crosses 0° has an
// end smaller than its start: from 270 to 0 the difference is −270, and adding 360 gives 90. Equal
// angles give 0, not a full circle.
double Span(const BarPiece& aBend) {
    double span = aBend.EndAngle - aBend.StartAngle;
    if (span < 0) span += 360;
    return span;
}

} // namespace

// ---- the bar primitive ---------------------------------------------------------------------------------

TEST(BarGeometry, BendingRadiusSwitchesAtTwentyMillimetres) {
    // Below a bar radius of 10 the bending radius is 4r, from 10 on it is 7r: 6 gives 24, 10 gives
    // 70 and 14 gives 98. The case 9.99, giving 39.96, fixes that the switch lies at exactly 10
    // and that 10 itself belongs to the larger factor.
    struct Case {
        double r, rho;
    } cases[] = {{6, 24}, {10, 70}, {9.99, 39.96}, {0, 0}, {14, 98}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetBiegerollenRadius(c.r), c.rho) << c.r;
}

// With a right angle the tangent points lie 24 / tan 45° = 24 from the corner, so each 100 mm leg
// keeps a straight part of 76. The pieces come in the order leg towards A, bend, leg towards C.
TEST(BarGeometry, RightAngleCornerHasTangentPointsAndCentreAtTheBendingRadius) {
    const TPoint3D A{-100, 0, 0}, B{0, 0, 0}, C{0, 100, 0};
    EXPECT_NEAR(GetEckWinkel(A, B, C), std::numbers::pi / 2, 1e-12);
    const BarPieces pieces = StabPieces({A, B, C}, 6);
    ASSERT_EQ(pieces.size(), 3u);
    ASSERT_EQ(pieces[0].kind, BarPiece::Straight);
    // A straight piece is anchored at its tangent point and runs away from the corner, so the
    // first one points back to A and not along the order of the points.
    ExpectNear(pieces[0].P, {-24, 0, 0}, "T1", 1e-6);
    ExpectNear(pieces[0].Dir, {-1, 0, 0}, {}, 1e-6);
    EXPECT_NEAR(pieces[0].Length, 76, 1e-9);
    EXPECT_DOUBLE_EQ(pieces[0].Radius, 6);
    const BarPiece& bend = pieces[1];
    ASSERT_EQ(bend.kind, BarPiece::Bend);
    EXPECT_DOUBLE_EQ(bend.Radius, 24);
    EXPECT_DOUBLE_EQ(bend.ShaftRadius, std::sqrt(6.0));
    const TPoint3D centre = OcsToWcsPoint(bend.Normal, bend.Centre);
    ExpectNear(centre, {-24, 24, 0}, "bend centre", 1e-6);
    // B is the origin, so the length of the centre vector is its distance from the corner: ρ /
    // sin(θ/2) = 24 · √2, about 33.94.
    EXPECT_NEAR(centre.VectorLength(), 24 * std::sqrt(2.0), 1e-9);
    // The arc runs from the tangent point on the C leg to the one on the A leg, against the order
    // of the points. Swapping start and end would draw the remaining 270° of the circle.
    ExpectNear(ArcPoint(bend, bend.StartAngle), {0, 24, 0}, "arc start at T2", 1e-6);
    ExpectNear(ArcPoint(bend, bend.EndAngle), {-24, 0, 0}, "arc end at T1", 1e-6);
    ASSERT_EQ(pieces[2].kind, BarPiece::Straight);
    ExpectNear(pieces[2].P, {0, 24, 0}, "T2", 1e-6);
    ExpectNear(pieces[2].Dir, {0, 1, 0}, {}, 1e-6);
    EXPECT_NEAR(pieces[2].Length, 76, 1e-9);
}

// Every bend joins its two tangent points and spans 180° − θ inside the corner, whatever the orientation
// of its legs.
TEST(BarGeometry, BendsRunInsideTheCornerInEveryOrientation) {
    // The expected bending radius is written out as 4 · 6, so this test does not depend on the
    // function that computes it.
    const double r = 6, rho = 24;
    struct Case {
        // The name labels the failure messages. The first and the last case are the same corner
        // with A and C exchanged, which turns the bend's normal from +z to −z and so checks that
        // the arc follows the normal and does not flip to the outside.
        const char* name;
        TPoint3D A, B, C;
    } cases[] = {
        {"xy 0..90", {100, 0, 0}, {0, 0, 0}, {0, 100, 0}},
        {"yz stirrup corner", {0, -50, -300}, {0, -50, -30}, {0, 50, -30}},
        {"yz other corner", {0, -50, -30}, {0, 50, -30}, {0, 50, -300}},
        {"legs at 100 and 190 degrees", {-17.3648, 98.4808, 0}, {0, 0, 0}, {-98.4808, -17.3648, 0}},
        {"hook 45 degrees", {0, 70, -70}, {0, 0, 0}, {0, 100, 0}},
        {"obtuse 135 degrees in space", {100, 0, 0}, {0, 0, 0}, {-70.7107, 50, 50}},
        {"downward normal", {0, 100, 0}, {0, 0, 0}, {100, 0, 0}},
    };
    for (const Case& c : cases) {
        const double theta = GetEckWinkel(c.A, c.B, c.C);
        const BarPieces pieces = StabPieces({c.A, c.B, c.C}, r);
        ASSERT_EQ(pieces.size(), 3u) << c.name;
        const BarPiece& bend = pieces[1];
        // Distance from the corner to each tangent point. For the 45° hook it is 24 / tan 22.5° ≈
        // 57.9, which still fits on its legs of about 99 and 100; for 135° it is about 9.9. A leg
        // shorter than this would leave no straight part, so new cases need legs that are long
        // enough.
        const double t = rho / std::tan(theta / 2);
        // Unit vectors from the corner along both legs. The tangent points are reached by moving
        // the corner by t along them.
        const TPoint3D u = c.A.Subtract(c.B).Normalize(), v = c.C.Subtract(c.B).Normalize();
        ExpectNear(ArcPoint(bend, bend.StartAngle), c.B.Move(v, t), std::string(c.name) + " start", 1e-4);
        ExpectNear(ArcPoint(bend, bend.EndAngle), c.B.Move(u, t), std::string(c.name) + " end", 1e-4);
        // The sweep is the turn the bar makes, not the angle between the legs: a 45° corner bends
        // through 135° and a 135° corner through 45°. An arc drawn on the wrong side of the circle
        // would show up here as 360° minus that value.
        EXPECT_NEAR(Span(bend), 180 - theta * 180 / std::numbers::pi, 1e-6) << c.name;
        ExpectNear(pieces[0].P, c.B.Move(u, t), c.name, 1e-9);
        ExpectNear(pieces[2].P, c.B.Move(v, t), c.name, 1e-9);
    }
}

TEST(BarGeometry, PointCountsAndDegenerateCorners) {
    // A bar needs two distinct points. An empty list, a single point and two equal points give no
    // pieces, which callers can pass on without checking first.
    EXPECT_TRUE(StabPieces({}, 6).empty());
    EXPECT_TRUE(StabPieces({{1, 2, 3}}, 6).empty());
    EXPECT_TRUE(StabPieces({{1, 2, 3}, {1, 2, 3}}, 6).empty()) << "one point twice";

    // Two points have no corner, so the result is one straight piece over the full distance
    // without any shortening for a bend.
    const BarPieces two = StabPieces({{0, 0, 0}, {0, 300, 0}}, 6);
    ASSERT_EQ(two.size(), 1u);
    ExpectNear(two[0].Dir, {0, 1, 0}, {}, 1e-6);
    EXPECT_DOUBLE_EQ(two[0].Length, 300);

    // A straight corner is two straight pieces meeting at the middle point, no bend.
    const BarPieces straight = StabPieces({{0, 0, 0}, {100, 0, 0}, {250, 0, 0}}, 6);
    ASSERT_EQ(straight.size(), 2u);
    for (const BarPiece& p : straight)
        EXPECT_EQ(p.kind, BarPiece::Straight);
    // The first piece starts at the middle point and runs back to A, as it does at a bent corner.
    // The lengths 100 and 150 must add up to 250, which shows that nothing is cut off at a
    // straight corner.
    ExpectNear(straight[0].P, {100, 0, 0}, {}, 1e-6);
    EXPECT_DOUBLE_EQ(straight[0].Length + straight[1].Length, 250);

    // A folded corner: one straight piece from the corner back to A.
    const BarPieces folded = StabPieces({{0, 0, 0}, {100, 0, 0}, {40, 0, 0}}, 6);
    ASSERT_EQ(folded.size(), 1u);
    ExpectNear(folded[0].P, {100, 0, 0}, {}, 1e-6);
    ExpectNear(folded[0].Dir, {-1, 0, 0}, {}, 1e-6);
    EXPECT_DOUBLE_EQ(folded[0].Length, 100);

    // A zero-length leg is taken once; radius 0 is drawn with radius 5 and a bend of radius 0.
    const std::vector<std::vector<TPoint3D>> degenerate = {
        {{0, 0, 0}, {0, 0, 0}, {0, 100, 0}, {0, 100, -200}},
        {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 50, 0}},
        {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {100, 0, 0}, {100, 80, 0}},
    };
    // Repeated points, a straight corner and a turn straight back, each chained with further
    // corners, where an angle or a direction could become undefined. What counts here is that no
    // NaN or infinity reaches a piece, with a bending radius of 24 and with one of 0.
    for (const auto& points : degenerate)
        for (double r : {6.0, 0.0})
            for (const BarPiece& p : StabPieces(points, r))
                EXPECT_TRUE(Finite(p)) << r;
    // With radius 0 the tangent distance is 0 as well, so the first leg starts in the corner
    // itself. The bend stays in the list as a piece of radius 0, and the count of three does not
    // change.
    const BarPieces zero = StabPieces({{-100, 0, 0}, {0, 0, 0}, {0, 100, 0}}, 0);
    ASSERT_EQ(zero.size(), 3u);
    EXPECT_DOUBLE_EQ(zero[0].Radius, 5);
    EXPECT_DOUBLE_EQ(zero[1].Radius, 0);
    EXPECT_DOUBLE_EQ(zero[1].ShaftRadius, 0);
    ExpectNear(zero[0].P, {0, 0, 0}, {}, 1e-6);

    // A radius of −1 or less draws no straight piece.
    for (const BarPiece& p : StabPieces({{-100, 0, 0}, {0, 0, 0}, {0, 100, 0}}, -1))
        EXPECT_EQ(p.kind, BarPiece::Bend);
}

// Each corner shortens its two legs by 24. The outer legs keep 270 − 24 = 246 and the middle leg,
// cut at both ends, keeps 100 − 48 = 52. Five pieces result because the middle leg is emitted once
// and not once per corner.
TEST(BarGeometry, FourPointsChainTheCornerSteps) {
    // A U: two bends, the middle leg between the two tangent points.
    const BarPieces pieces = StabPieces({{0, -50, -300}, {0, -50, -30}, {0, 50, -30}, {0, 50, -300}}, 6);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[1].kind, BarPiece::Bend);
    EXPECT_EQ(pieces[3].kind, BarPiece::Bend);
    ExpectNear(pieces[0].P, {0, -50, -54}, {}, 1e-6);
    EXPECT_NEAR(pieces[0].Length, 246, 1e-9);
    // The middle leg belongs to the step of the second corner: it starts at that corner's tangent
    // point y = 50 − 24 = 26 and runs back in −y to the tangent point of the first bend at −26.
    ExpectNear(pieces[2].P, {0, 26, -30}, {}, 1e-6);
    ExpectNear(pieces[2].Dir, {0, -1, 0}, {}, 1e-6);
    EXPECT_NEAR(pieces[2].Length, 52, 1e-9);
    ExpectNear(pieces[4].P, {0, 50, -54}, {}, 1e-6);
    EXPECT_NEAR(pieces[4].Length, 246, 1e-9);
}

// The count is ⌊(extent − 2 · margin) / spacing⌋, for example ⌊990 / 150⌋ = 6. It counts the gaps,
// so the layout places n + 1 bars. −1 means that nothing can be placed: spacing zero, negative or
// not finite, extent NaN or smaller than its margins, or too many bars. 9990 gaps are still
// accepted, 10000 are not.
TEST(BarGeometry, PlacementCount) {
    struct Case {
        double extent, margin, spacing;
        int n;
    } cases[] = {
        {1000, 5, 150, 6},   {1000, 5, 0, -1},        {1000, 5, -1, -1}, {1000, 5, NAN, -1},
        {1000, 5, 1e-9, -1}, {1000, 5, INFINITY, -1}, {NAN, 5, 150, -1}, {5, 5, 150, -1},
        {999, 0, 0.1, 9990}, {1000, 0, 0.1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacementCount(c.extent, c.margin, c.spacing), c.n) << c.extent << " " << c.spacing;
}

// ---- the layout ------------------------------------------------------------------------------------------

namespace {

// Stirrups (and, with aEdgeBars, edge bars) of a regular kind.
template <class TRegular, class TSpacing>
void EnableRegular(TRegular& aRegular, double ds, double dsl, const TSpacing& a, TReinforcementTypeShear aTyp,
                   bool aEdgeBars = false) {
    // Switches on both the kind and its stirrups. The edge bar flag is assigned in each call, so a
    // call without the last argument turns edge bars off again. The spacing has a type of its own
    // for each kind, hence the second template parameter.
    aRegular.FEnabled = aRegular.FHasBuegel = true;
    aRegular.FHasRandstab = aEdgeBars;
    aRegular.Fds = L(ds);
    aRegular.Fdsl = L(dsl);
    aRegular.Fa = a;
    aRegular.FTypStabHaken = aTyp;
}

// What the layout hands its sink, in order.
struct SinkItem {
    // One recorded call. The kind decides which of the other fields carry a value; those that do
    // not apply keep 0 or an empty list.
    enum Kind { Open, Stab, Straight } kind;
    QString construction; // the construction it went into (for Open: the one opened)
    // Recorded for an opened construction; bars carry 0 here, so look up the Open item to learn
    // the order of a bar's construction.
    int sortOrder = 0;
    std::vector<TPoint3D> points; // Stab: the bar's points; Straight: start and direction
    double length = 0;
    double r = 0;
};

// Stands in for the drawing and keeps the calls in one list, so tests can check order, grouping
// and geometry without any entities. Bars are credited to the construction opened last. Clearing
// the items between two drawings does not reset that name, so a bar drawn before the next opening
// would be credited to the old one.
class RecordingSink : public TReinforcementSink {
public:
    void OpenConstruction(const QString& aName, int aSortOrder) override {
        items.push_back({SinkItem::Open, aName, aSortOrder, {}, 0, 0});
        current = aName;
    }
    void DrawStab(const std::vector<TPoint3D>& aPoints, double r) override {
        items.push_back({SinkItem::Stab, current, 0, aPoints, 0, r});
    }
    void AddStraightBar(const TPoint3D& P, const TPoint3D& aDir, double aLength, double r) override {
        items.push_back({SinkItem::Straight, current, 0, {P, aDir}, aLength, r});
    }
    // Returns copies in drawing order, so a result stays valid after the items are cleared. An
    // empty construction name matches bars of any construction.
    std::vector<SinkItem> Of(SinkItem::Kind aKind, const QString& aConstruction = QString()) const {
        std::vector<SinkItem> result;
        for (const SinkItem& item : items)
            if (item.kind == aKind && (aConstruction.isEmpty() || item.construction == aConstruction))
                result.push_back(item);
        return result;
    }
    // The constructions opened, in order.
    QStringList Opened() const {
        // Repeated openings stay in this list, whereas Filled names a construction once. Comparing
        // both with the same expected list therefore shows that a construction was neither opened
        // twice nor left without a bar.
        QStringList names;
        for (const SinkItem& item : Of(SinkItem::Open))
            names << item.construction;
        return names;
    }
    // Every construction that received a bar.
    QStringList Filled() const {
        QStringList names;
        for (const SinkItem& item : items)
            if (item.kind != SinkItem::Open && !names.contains(item.construction)) names << item.construction;
        return names;
    }
    std::vector<SinkItem> items;
    // The name used until a first construction is opened. A bar listed under it was drawn too
    // early.
    QString current = QStringLiteral("(group)");
};

// A European channel 40 x 25 with rebar-tail values, a 1000 mm channel with three anchors in a 250 mm
// member (cover 30), and a result drawing's areas.
struct LayoutScene {
    LayoutScene() {
        // The rail works on an item taken from the store, so this has to come before any of the
        // setters below.
        rail.Initialize(store.NewItem(1, 0, 0, QStringLiteral("channel")));
        rail.SetProductMode(pmEurope);
        rail.CustomEU()->SetProfilbreite(40);
        rail.CustomEU()->SetProfilHoehe(25);
        rail.CustomEU()->SetRebartail_l_11(100);
        rail.CustomEU()->SetRebartail_DeltaC1(50);
        rail.CustomEU()->SetRebartail_Cmax(400);
        rail.CustomEU()->SetRebartail_l_12(600);
        rail.CustomEU()->SetRebartail_ds(12);
        rail.CEN()->SetGammaMsre_N(1.15);
        position.ReinforcementTension().Ffyk = StressRecord(500, su_N_mm2);
        position.Einstellungen().FBemessungsverfahren = pmEurope;
        TParameterGeometry& g = position.Geometry();
        // The cover of 30 comes back in nearly all expected depths below: a bar of radius r in the
        // first layer has its axis at z = −(30 + r).
        g.FBetondeckung = L(30);
        g.FBetonDicke = L(250);
        g.FC1_1Schiene = L(150);
        position.Channel().FLaenge = X(1000);
        position.Channel().FAbstand = L(300);
        // The scene holds plain pointers to members of this same object. A copied LayoutScene
        // would still point into the original, so pass it by reference.
        scene.Position = &position;
        scene.Current = &position;
        scene.Rail = &rail;
        scene.Anker = {-400, 0, 400};
        // The first two values bound y, the last two bound x. The mesh area on the next line is
        // this rectangle less the cover of 30 on each side: 500 − 30 = 470 and 1250 − 30 = 1220.
        scene.Beton = {500, -500, 1250, -1250};
        scene.Feld = {470, -470, 1220, -1220};
        // The area of the edge reinforcement has the same y bounds as the mesh but its own x
        // bounds, so a test can tell which of the two areas a bar was laid out in.
        scene.Quer = {470, -470, 800, -800};
        // A result drawing shows the enabled kinds whatever input group is active. Tests of an
        // input drawing have to clear this and choose a group.
        scene.IsErgebnisGrafik = true;
    }
    // Declared before the rail so that it is destroyed after it; the rail refers to an item of
    // this list.
    TUniversalList store;
    TDBRail rail;
    TZRBPosition position;
    TReinforcementScene scene;
};

// Each test gets a new fixture and with it a new scene and sink. The protected base lets the tests
// change the position, the rail and the areas directly.
class ReinforcementLayoutTest : public testing::Test, protected LayoutScene {
protected:
    // Changes the design method of the position and leaves the product mode of the rail as it is.
    // A test that needs both in the same family sets the rail separately.
    void SetMode(TProductMode aMode) { position.Einstellungen().FBemessungsverfahren = aMode; }
    TParameterGeometry& g() { return position.Geometry(); }
    TParameterReinforcementShear& shear() { return position.ReinforcementShear(); }
    TParameterReinforcementTension& tension() { return position.ReinforcementTension(); }
    // Builds a new layout for each call but appends to the same sink. Tests that draw more than
    // once clear the recorded items in between.
    void Draw() { TReinforcementLayout(scene, sink).DrawBewehrung(); }
    void EnableTension(double ds, TZugBuegelForm aForm, int aPerBolt = 1) {
        tension().FEnabled = true;
        tension().Fds = L(ds);
        tension().FBuegelForm = aForm;
        tension().FAnzahlProBolzen = uint8_t(aPerBolt);
    }
    void EnableRegularY(double ds, double dsl, double a) {
        EnableRegular(shear().RegularY(), ds, dsl, X(a), rtsHaken);
    }

    RecordingSink sink;
};

TEST_F(ReinforcementLayoutTest, SurfaceMeshSpacesItsBarsAboutTheCentre) {
    position.ReinforcementArea().FEnabled = true;
    position.ReinforcementArea().Fds = L(10);
    position.ReinforcementArea().Fs = L(150);
    // Off centre in x on purpose: the middle lies at (600 − 400) / 2 = 100, so a layout centred on
    // the origin would be noticed.
    scene.Feld = {470, -470, 600, -400};
    Draw();
    EXPECT_EQ(sink.Opened(), QStringList{QStringLiteral("BewehrungFeld")});
    const auto bars = sink.Of(SinkItem::Straight, QStringLiteral("BewehrungFeld"));
    // W = 1000, r = 5, s = 150: n = 6, seven bars along +y at x̄ − 450 … x̄ + 450 (x̄ = 100).
    std::vector<SinkItem> along, across;
    // The mesh has two layers in one construction. The bar's direction tells them apart, as bars
    // along +y have a direction of exactly 1 in y.
    for (const SinkItem& b : bars)
        (b.points[1].y == 1 ? along : across).push_back(b);
    ASSERT_EQ(along.size(), 7u);
    for (std::size_t i = 0; i < along.size(); ++i) {
        // The first bar is at x = 100 − 450 = −350. The depth is the cover plus one bar radius, 30
        // + 5; the crossing layer lies one diameter deeper at 45, so the two layers touch without
        // overlapping.
        ExpectNear(along[i].points[0], {100 - 450 + 150.0 * double(i), -470, -35}, {}, 1e-6);
        EXPECT_DOUBLE_EQ(along[i].length, 940);
        EXPECT_DOUBLE_EQ(along[i].r, 5);
    }
    // D = 940: m = 6, even about ȳ = 0, so one bar less: six bars at ±75, ±225, ±375 below the first layer.
    ASSERT_EQ(across.size(), 6u);
    for (std::size_t i = 0; i < across.size(); ++i) {
        ExpectNear(across[i].points[0], {-400, -375 + 150.0 * double(i), -45}, {}, 1e-6);
        ExpectNear(across[i].points[1], {1, 0, 0}, {}, 1e-6);
        EXPECT_DOUBLE_EQ(across[i].length, 1000);
    }
}

TEST_F(ReinforcementLayoutTest, RibMeshPutsTheTransverseBarsBetweenTheEdgeReinforcementBounds) {
    position.ReinforcementArea().FEnabled = true;
    position.ReinforcementArea().Fds = L(10);
    position.ReinforcementArea().Fs = L(150);
    scene.Feld = {470, -470, 500, -500};
    // Draws the same mesh with the rib below and then beside the channel. Exactly one of the two
    // flags is set in each pass.
    for (bool unten : {true, false}) {
        sink.items.clear();
        scene.RippeUnten = unten;
        scene.RippeSeite = !unten;
        Draw();
        const auto transverse = sink.Of(SinkItem::Stab);
        ASSERT_EQ(transverse.size(), 7u) << unten;
        for (const SinkItem& b : transverse) {
            ASSERT_EQ(b.points.size(), 2u);
            EXPECT_DOUBLE_EQ(b.points[0].y, scene.Quer.oben);
            EXPECT_DOUBLE_EQ(b.points[1].y, scene.Quer.unten);
            EXPECT_DOUBLE_EQ(b.points[0].z, 45) << "3r + z_ch";
        }
        const auto straight = sink.Of(SinkItem::Straight);
        // Below the rib n bars along +y, beside it n − 1 along −z; then four longitudinal bars.
        ASSERT_EQ(straight.size(), unten ? 6u + 4u : 5u + 4u);
        // The first straight bar belongs to the layer along the rib. Below the rib six bars sit
        // half a spacing off the middle, starting at −2.5 · 150 = −375; beside it five bars start
        // at −2 · 150 = −300.
        const SinkItem& first = straight.front();
        if (unten) {
            ExpectNear(first.points[0], {-375, -1000, 45 - 250 - 10}, {}, 1e-6);
            EXPECT_DOUBLE_EQ(first.length, 2000);
        } else {
            ExpectNear(first.points[0], {-300, 500 - 45 + 10, 500}, {}, 1e-6);
            ExpectNear(first.points[1], {0, 0, -1}, {}, 1e-6);
            EXPECT_DOUBLE_EQ(first.length, 1250);
        }
        // The longitudinal bars are drawn last, so the fourth item from the end is the first of
        // them. The count asserted above keeps this index in range.
        const SinkItem& longitudinal = straight[straight.size() - 4];
        EXPECT_DOUBLE_EQ(longitudinal.points[0].y, unten ? 500 - 45 : -500 + 45);
        EXPECT_DOUBLE_EQ(longitudinal.length, 1000);
    }
}

TEST_F(ReinforcementLayoutTest, TensionStirrupShapes) {
    struct Case {
        TProductMode mode;
        TZugBuegelForm form;
        std::size_t points;
        double hook; // in ds
    } cases[] = {{pmEurope, zbfGeraderBuegel, 4, 0},
                 {pmEurope, zbfWinkelBuegl, 6, 7},
                 {pmAustralia, zbfWinkelBuegl, 6, 7},
                 {pmEN1992_4_2018, zbfWinkelBuegl, 6, 7},
                 {pmEN1992_4, zbfWinkelBuegl, 6, 14}};
    // A single anchor, so there is one stirrup per drawing and it goes into the construction of
    // the first anchor.
    scene.Anker = {0};
    for (const Case& c : cases) {
        sink.items.clear();
        SetMode(c.mode);
        EnableTension(12, c.form);
        Draw();
        const auto stirrups = sink.Of(SinkItem::Stab, QStringLiteral("BewehrungZugFirst"));
        ASSERT_EQ(stirrups.size(), 1u) << c.mode;
        const std::vector<TPoint3D>& p = stirrups[0].points;
        ASSERT_EQ(p.size(), c.points) << c.mode;
        EXPECT_DOUBLE_EQ(stirrups[0].r, 6);
        for (const TPoint3D& point : p)
            EXPECT_DOUBLE_EQ(point.x, -15);
        // The angled stirrup has a foot at each end, which moves the upper corners from points 1
        // and 2 to points 2 and 3.
        const std::size_t top = c.points == 6 ? 2 : 1;
        EXPECT_DOUBLE_EQ(p[top].z, -36) << "−z_ch − r";
        EXPECT_DOUBLE_EQ(p[top].y, -p[top + 1].y);
        if (c.points == 6) {
            // The foot is a multiple of the bar diameter: 7 · 12 = 84 in three of the families and
            // 14 · 12 = 168 for pmEN1992_4. Its two points share one z, so the foot is level.
            EXPECT_DOUBLE_EQ(p[1].y - p[0].y, c.hook * 12) << c.mode;
            EXPECT_DOUBLE_EQ(p[5].y - p[4].y, c.hook * 12) << c.mode;
            EXPECT_DOUBLE_EQ(p[0].z, p[1].z);
        }
    }
}

TEST_F(ReinforcementLayoutTest, TensionStirrupLegLengthInInputAndResultDrawings) {
    EnableTension(12, zbfGeraderBuegel);
    scene.Anker = {0};
    TUserHefInfo info;
    info.Rail = &rail;
    // The expected lengths come from the same calculation the design uses and not from literals,
    // so the test checks which length the drawing picks and does not repeat the formula.
    const double l = TPreCalculation::GetBuegelLaengeBewehrungZug_l(0, position, info).GetValueIn(lu_mm);
    const double l1 = TPreCalculation::GetBuegelLaengeBewehrungZug_l1(position, info).GetValueIn(lu_mm);
    TCustomLaststellung governing;
    governing.Flb_Zug = L(140);
    struct Case {
        bool result;
        const TCustomLaststellung* ls;
        // An input drawing ignores the governing load position and uses l. A result drawing uses
        // l1 plus the anchorage length 140 of that position, and falls back to l when there is
        // none.
        double legs;
    } cases[] = {{false, &governing, l}, {true, &governing, l1 + 140}, {true, nullptr, l}};
    for (const Case& c : cases) {
        sink.items.clear();
        scene.IsErgebnisGrafik = c.result;
        // Needed for the input drawing, which shows tension stirrups on this group; the result
        // drawing does not depend on it.
        scene.ActiveGroup = BewehrungZug;
        scene.MaxLaststellung = c.ls;
        Draw();
        const auto stirrups = sink.Of(SinkItem::Stab);
        ASSERT_EQ(stirrups.size(), 1u);
        // The recorded points are shorter than the leg length by one bar diameter, 12.
        EXPECT_NEAR(stirrups[0].points[1].z - stirrups[0].points[0].z, c.legs - 12, 1e-9) << c.result;
    }
}

TEST_F(ReinforcementLayoutTest, TensionStirrupsPerAnchorBoltAndChannel) {
    EnableTension(10, zbfWinkelBuegl, 2);
    Draw();
    // The stirrups of the first anchor get a construction of their own and those of the remaining
    // anchors share a second one, in this order.
    EXPECT_EQ(sink.Opened(),
              (QStringList{QStringLiteral("BewehrungZugFirst"), QStringLiteral("BewehrungZug")}));
    const auto first = sink.Of(SinkItem::Stab, QStringLiteral("BewehrungZugFirst"));
    ASSERT_EQ(first.size(), 2u);
    // Two stirrups per bolt stand 15 mm to either side of it: −400 ∓ 15 gives −415 and −385. The
    // other two anchors add four more, from 0 − 15 to 400 + 15.
    EXPECT_DOUBLE_EQ(first[0].points[0].x, -415);
    EXPECT_DOUBLE_EQ(first[1].points[0].x, -385);
    const auto further = sink.Of(SinkItem::Stab, QStringLiteral("BewehrungZug"));
    ASSERT_EQ(further.size(), 4u);
    EXPECT_DOUBLE_EQ(further[0].points[0].x, -15);
    EXPECT_DOUBLE_EQ(further[3].points[0].x, 415);

    // The second channel of a two-rail bracket repeats every stirrup at −a.
    sink.items.clear();
    g().FChannelPosition = cpTwoRailsBracket;
    tension().FAnzahlProBolzen = 1;
    Draw();
    const auto stirrups = sink.Of(SinkItem::Stab);
    // Three anchors, one stirrup each, on two channels. The copy for the second channel follows
    // directly after its original, so the loop compares neighbours; the offset of 300 is the
    // channel distance of the scene.
    ASSERT_EQ(stirrups.size(), 6u);
    for (std::size_t i = 0; i < 6; i += 2) {
        EXPECT_DOUBLE_EQ(stirrups[i + 1].points[0].y, stirrups[i].points[0].y - 300);
        EXPECT_DOUBLE_EQ(stirrups[i + 1].points[0].x, stirrups[i].points[0].x);
    }
}

TEST_F(ReinforcementLayoutTest, RebarTails) {
    // The tails are switched on by this property of the rail. No reinforcement setting of the
    // position is enabled here.
    rail.SetIsGeeignetFuerRebarTails(true);
    Draw();
    const auto tails = sink.Of(SinkItem::Stab, QStringLiteral("BewehrungRebarTails"));
    ASSERT_EQ(tails.size(), 3u);
    // Edge side: l_11 + ΔC1 · n for c1,1 = 150 (n = 1): 150; profile height 25 + 6 below the cover 30.
    const double x[] = {-375, -25, 375};
    for (std::size_t i = 0; i < 3; ++i) {
        ExpectNear(tails[i].points[0], {x[i], -150, -31}, {}, 1e-6);
        ExpectNear(tails[i].points[1], {x[i], 600, -31}, {}, 1e-6);
        EXPECT_DOUBLE_EQ(tails[i].r, 6);
    }
    // The second channel of the current position's two-rail bracket gets its own row at −a.
    sink.items.clear();
    g().FChannelPosition = cpTwoRailsBracket;
    Draw();
    const auto both = sink.Of(SinkItem::Stab, QStringLiteral("BewehrungRebarTails"));
    ASSERT_EQ(both.size(), 6u);
    // The row of the second channel starts at −150 − 300, the edge length plus the channel
    // distance.
    EXPECT_DOUBLE_EQ(both[3].points[0].y, -450);
}

TEST_F(ReinforcementLayoutTest, ImperialRebarTailEdgeLengthIsTheCatalogueInchValue) {
    // The length unit is static and shared by the whole test program, so it is saved here and put
    // back after the drawing.
    const TLengthUnit saved = TLengthValue::GlobalUnit;
    rail.SetIsGeeignetFuerRebarTails(true);
    rail.SetProductMode(pmUSA_imperial);
    // A fatal check, because the lines below dereference the pointer. It comes before the global
    // unit is changed, so leaving the test here has no effect on other tests.
    ASSERT_NE(rail.US(), nullptr);
    rail.US()->SetRebartail_l_11(4);
    rail.US()->SetRebartail_DeltaC1(2);
    rail.US()->SetRebartail_Cmax(16);
    rail.US()->SetRebartail_l_12(24);
    rail.US()->SetRebartail_ds(0.5);
    SetMode(pmUSA_imperial);
    position.Einstellungen().ApplyGlobalUnits();
    g().FC1_1Schiene = LengthRecord(7, lu_in);
    scene.Anker = {0};
    Draw();
    // Restored before the next fatal check. A failing ASSERT returns from the test at once and
    // would otherwise leave the changed unit to the tests that run later.
    TLengthValue::GlobalUnit = saved;
    const auto tails = sink.Of(SinkItem::Stab, QStringLiteral("BewehrungRebarTails"));
    ASSERT_EQ(tails.size(), 1u);
    // c1,1 = 7 in: 4 + 2 · 1 = 6 in on the edge side, 24 in on the other.
    EXPECT_NEAR(tails[0].points[0].y, -6 * 25.4, 1e-9);
    EXPECT_NEAR(tails[0].points[1].y, 24 * 25.4, 1e-9);
    // The bar diameter is in inches too: 0.5 in is 12.7 mm, so the radius is 6.35 mm.
    EXPECT_NEAR(tails[0].r, 6.35, 1e-9);
}

// The construction names of the layout, shared by the layout tests and the rebuild tests below.
// They have to match the strings the layout opens.
QString Feld() {
    return QStringLiteral("BewehrungFeld");
}
QString ZugFirst() {
    return QStringLiteral("BewehrungZugFirst");
}
QString Zug() {
    return QStringLiteral("BewehrungZug");
}
QString Tails() {
    return QStringLiteral("BewehrungRebarTails");
}
// Every kind enabled at every edge: a channel for rebar tails, surface mesh, angled tension stirrups,
// RegularY and RegularX hooked stirrups with edge bars, ZulageY and ZulageX.
void EnableEveryKind(LayoutScene& s, double aSpacing = 150) {
    TParameterGeometry& g = s.position.Geometry();
    TParameterReinforcementShear& shear = s.position.ReinforcementShear();
    // The kinds at the edges depend on which edges the member has, so enabling the reinforcement
    // alone would not show each of them.
    g.FHasC1_1 = g.FHasC1_2 = g.FHasC2_1 = g.FHasC2_2 = true;
    s.rail.SetIsGeeignetFuerRebarTails(true);
    s.position.ReinforcementArea().FEnabled = true;
    s.position.ReinforcementArea().Fds = L(8);
    // The mesh follows the given spacing with 50 added, so one argument makes both the mesh and
    // the stirrups denser.
    s.position.ReinforcementArea().Fs = L(aSpacing + 50);
    TParameterReinforcementTension& tension = s.position.ReinforcementTension();
    tension.FEnabled = true;
    tension.Fds = L(10);
    tension.FBuegelForm = zbfWinkelBuegl;
    EnableRegular(shear.RegularY(), 10, 12, X(aSpacing), rtsHaken, true);
    EnableRegular(shear.RegularX(), 10, 12, L(aSpacing), rtsHaken, true);
    shear.ZulageY().FEnabled = true;
    shear.ZulageY().Fds = L(12);
    shear.ZulageX().FEnabled = true;
    shear.ZulageX().Fds = L(12);
}
} // namespace

// Stands between two anonymous namespaces because it needs external linkage: other test sources
// can declare it and pass their own sink. The scene is local, so a sink must copy the points it
// wants to keep. The scene is a result drawing, which is why no kind is filtered out.
void DrawEveryReinforcementKind(TReinforcementSink& aSink, double aSpacing) {
    LayoutScene s;
    EnableEveryKind(s, aSpacing);
    TReinforcementLayout(s.scene, aSink).DrawBewehrung();
}

namespace {

TEST_F(ReinforcementLayoutTest, EachKindShowsOnTheGroupsThatEditIt) {
    EnableEveryKind(*this);
    const QString ry = QStringLiteral("RegularY"), rxn = QStringLiteral("RegularX"),
                  zy = QStringLiteral("ZulageY"), zx = QStringLiteral("ZulageX");
    // The order is the order of drawing, and the comparisons below depend on it.
    const QStringList edges{ry, rxn, zy, zx};
    struct Case {
        bool result;
        TNavBarGroupType group;
        QStringList filled;
    } cases[] = {
        {false, BewehrungZug, {ZugFirst(), Zug()}},
        {false, BewehrungZulage, QStringList{ZugFirst(), Zug()} + edges + QStringList{Tails()}},
        {false, BewehrungFlaeche, {Feld()}},
        {false, BewehrungQuer, edges + QStringList{Tails()}},
        {false, Beton, {}},
        {false, Ergebnis, {}},
        {true, Projektverwaltung, QStringList{Feld(), ZugFirst(), Zug()} + edges + QStringList{Tails()}},
    };
    for (const Case& c : cases) {
        sink.items.clear();
        scene.IsErgebnisGrafik = c.result;
        scene.ActiveGroup = c.group;
        Draw();
        // Checked as two lists: the first proves that the kinds of the group received bars, the
        // second that no further construction was opened and left empty.
        EXPECT_EQ(sink.Filled(), c.filled) << c.group;
        EXPECT_EQ(sink.Opened(), c.filled) << c.group;
    }
    // The edge bars go into the construction opened last before them, the tails of a two-rail bracket twice.
    sink.items.clear();
    scene.IsErgebnisGrafik = true;
    Draw();
    EXPECT_FALSE(sink.Of(SinkItem::Straight, zx).empty());
    EXPECT_EQ(sink.Of(SinkItem::Stab, Tails()).size(), 3u);
    sink.items.clear();
    g().FChannelPosition = cpTwoRailsBracket;
    Draw();
    EXPECT_EQ(sink.Of(SinkItem::Stab, Tails()).size(), 6u);
    // The sort order belongs to the kind: 512 for the mesh, 513 for both tension constructions,
    // 514 for the four kinds at the edges and 559 for the rebar tails.
    for (const SinkItem& open : sink.Of(SinkItem::Open)) {
        const int expected = open.construction == Feld()                                     ? 512
                             : open.construction == ZugFirst() || open.construction == Zug() ? 513
                             : open.construction == Tails()                                  ? 559
                                                                                             : 514;
        EXPECT_EQ(open.sortOrder, expected) << open.construction.toStdString();
    }
}

TEST_F(ReinforcementLayoutTest, RegularYStirrupShapesByEdgesAndFamily) {
    EnableRegularY(10, 12, 150);
    scene.Feld = {470, -470, 600, -400}; // wider than Q (±800 would be the stirrup extent otherwise)
    // Narrower in x than the mesh area. Seven stirrups about x = 100 can only come from the 1000
    // mm of the mesh area; this one would give a smaller number centred on 0.
    scene.Quer = {470, -470, 300, -300};
    struct Case {
        TProductMode mode;
        bool c11, c12;
        std::size_t points;
    } cases[] = {{pmEurope, true, true, 6},
                 {pmUSA_metric, true, true, 4},
                 {pmEurope, true, false, 4},
                 {pmEurope, false, true, 4},
                 {pmUSA_metric, true, false, 3}};
    for (const Case& c : cases) {
        sink.items.clear();
        SetMode(c.mode);
        g().FHasC1_1 = c.c11;
        g().FHasC1_2 = c.c12;
        Draw();
        const auto bars = sink.Of(SinkItem::Stab, QStringLiteral("RegularY"));
        ASSERT_FALSE(bars.empty()) << c.mode;
        const std::vector<TPoint3D>& p = bars[0].points;
        ASSERT_EQ(p.size(), c.points) << c.mode << c.c11 << c.c12;
        const double r = bars[0].r;
        // The closed stirrup repeats its start as its last point: four corners plus start and end
        // make six. It starts in the middle of a leg, which gives each corner two legs to bend
        // between.
        if (c.points == 6) ExpectNear(p.front(), p.back(), "closed loop", 1e-6);
        if (c.mode == pmUSA_metric && c.c11 && c.c12) {
            // A U whose two legs end at the far face (zA below the channel-side leg at zB).
            EXPECT_DOUBLE_EQ(p.front().z, p.back().z);
            EXPECT_LT(p.front().z, p[1].z);
            EXPECT_DOUBLE_EQ(p[1].z, p[2].z);
        }
        if (c.mode == pmEurope && c.c11 && !c.c12) {
            // A U closed at c1,1 (−y), open towards +y.
            EXPECT_DOUBLE_EQ(p[0].y, 470);
            // The closed side is set back by 6 from the area's bound, which equals half the edge
            // bar diameter of 12 and differs from the stirrup's own radius of 5. The open ends on
            // the other side reach the bound itself.
            EXPECT_DOUBLE_EQ(p[1].y, -470 + 6);
            EXPECT_DOUBLE_EQ(p[3].y, 470);
        }
        if (c.mode == pmEurope && !c.c11 && c.c12) {
            EXPECT_DOUBLE_EQ(p[0].y, -470);
            EXPECT_DOUBLE_EQ(p[1].y, 470 - 6);
            EXPECT_DOUBLE_EQ(p[3].y, -470);
        }
        // Placed over the x width of F: n = ⌊(1000 − 10) / 150⌋ = 6, seven stirrups about x = 100.
        ASSERT_EQ(bars.size(), 7u) << c.mode;
        EXPECT_DOUBLE_EQ(bars.front().points[0].x, 100 - 450);
        EXPECT_DOUBLE_EQ(bars.back().points[0].x, 100 + 450);
        if (c.mode == pmEurope) {
            EXPECT_DOUBLE_EQ(r, 5);
        }
    }
    // The EU loop: lower leg at zA = c − H + p, upper at zB = −p − z_ch.
    sink.items.clear();
    // The last case above left another design family and only one edge, so both are set again
    // before the loop's corners are checked.
    SetMode(pmEurope);
    g().FHasC1_1 = g().FHasC1_2 = true;
    Draw();
    const std::vector<TPoint3D> loop = sink.Of(SinkItem::Stab)[0].points;
    // The loop starts at y = 0 on the lower leg. Its z is 30 − 250 + 5 = −215, the cover and one
    // radius above the far face of the 250 mm member; the upper leg is at −30 − 5 = −35.
    ExpectNear(loop[0], {-350, 0, 30 - 250 + 5}, {}, 1e-6);
    ExpectNear(loop[1], {-350, -470 + 6, -215}, {}, 1e-6);
    ExpectNear(loop[2], {-350, -464, -35}, {}, 1e-6);
    ExpectNear(loop[3], {-350, 464, -35}, {}, 1e-6);
}

TEST_F(ReinforcementLayoutTest, RegularXStraightBarsAndRibHooks) {
    TRegularX& rx = shear().RegularX();
    EnableRegular(rx, 10, 12, L(200), rtsHaken);
    g().FHasC2_1 = g().FHasC2_2 = true;
    scene.RippeUnten = true;
    Draw();
    // The construction is opened before the shape is decided, so it exists although no bar
    // follows.
    EXPECT_EQ(sink.Opened(), QStringList{QStringLiteral("RegularX")});
    EXPECT_TRUE(sink.Of(SinkItem::Stab).empty()) << "hooked bars in a rib draw nothing";

    sink.items.clear();
    rx.FTypStabHaken = rtsStab;
    Draw();
    // Q spans y ±470: n = ⌊930 / 200⌋ = 4, five straight bars at z = zB = −3p − z_ch across the x extent
    // of Q (straight bars are no rib stirrups).
    const auto bars = sink.Of(SinkItem::Stab);
    // Two radii are taken off the 940 mm before dividing. Four gaps of 200 reach from −400 to 400.
    ASSERT_EQ(bars.size(), 5u);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ASSERT_EQ(bars[i].points.size(), 2u);
        ExpectNear(bars[i].points[0], {-800, -400 + 200.0 * double(i), -45}, {}, 1e-6);
        ExpectNear(bars[i].points[1], {800, -400 + 200.0 * double(i), -45}, {}, 1e-6);
    }

    // Without a rib the hooked stirrup closes in the EU family.
    sink.items.clear();
    // Only the rib and the bar type go back to their first values; spacing and edges stay, so the
    // number of five must not change while the shape does.
    scene.RippeUnten = false;
    rx.FTypStabHaken = rtsHaken;
    Draw();
    const auto stirrups = sink.Of(SinkItem::Stab);
    ASSERT_EQ(stirrups.size(), 5u);
    ASSERT_EQ(stirrups[0].points.size(), 6u);
    EXPECT_DOUBLE_EQ(stirrups[0].points[1].x, 806);
    EXPECT_DOUBLE_EQ(stirrups[0].points[3].x, -806);
}

TEST_F(ReinforcementLayoutTest, ZulageYBarsBesideEveryAnchor) {
    g().FHasC1_1 = true;
    TZulageY& zy = shear().ZulageY();
    zy.FEnabled = true;
    zy.Fds = L(12);
    zy.FAnzahlProBolzen = 2;
    zy.FTypStabHaken = rtsHaken;
    EnableTension(10, zbfGeraderBuegel);
    Draw();
    const auto bars = sink.Of(SinkItem::Stab, QStringLiteral("ZulageY"));
    ASSERT_EQ(bars.size(), 6u);
    // With tension stirrups the offset is 26 = 15 + 5 + 6: the stirrup's offset, its radius and
    // the radius of this bar, so the two bars touch side by side. The two bars of a bolt are
    // recorded one after the other, lower x first.
    const double x[] = {-426, -374, -26, 26, 374, 426};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(bars[i].points[0].x, x[i]);
        EXPECT_DOUBLE_EQ(bars[i].r, 6);
        ASSERT_EQ(bars[i].points.size(), 4u) << "EU U at c1,1";
        EXPECT_DOUBLE_EQ(bars[i].points[1].y, -470 + 10) << "hook parameter 10";
    }
    // Without tension reinforcement and with one bar per bolt: x_a − 15 only.
    sink.items.clear();
    tension().FEnabled = false;
    // A single bar per bolt goes to the lower x side, and without a tension stirrup to clear the
    // offset drops to 15: −400 − 15 = −415.
    zy.FAnzahlProBolzen = 1;
    Draw();
    const auto single = sink.Of(SinkItem::Stab, QStringLiteral("ZulageY"));
    ASSERT_EQ(single.size(), 3u);
    EXPECT_DOUBLE_EQ(single[0].points[0].x, -415);
}

TEST_F(ReinforcementLayoutTest, ZulageXHairpinsToTheOppositeChannelEnds) {
    g().FHasC2_1 = g().FHasC2_2 = true;
    TZulageX& zx = shear().ZulageX();
    zx.FEnabled = true;
    zx.Fds = L(12);
    zx.FTypStabHaken = rtsHaken;
    // One anchor and three anchors must give the same two hairpins, since their shape depends on
    // the channel's ends and not on the anchors.
    for (const std::vector<double>& anchors : {std::vector<double>{0}, std::vector<double>{-400, 0, 400}}) {
        sink.items.clear();
        scene.Anker = anchors;
        Draw();
        const auto pins = sink.Of(SinkItem::Stab, QStringLiteral("ZulageX"));
        ASSERT_EQ(pins.size(), 2u) << anchors.size();
        // w = −10 p = −60, plane z = −3p − z_ch = −48.
        ASSERT_EQ(pins[0].points.size(), 4u);
        ExpectNear(pins[0].points[0], {-800 + 6, -30, -48}, {}, 1e-6);
        // The hairpin runs to the far end of the 1000 mm channel at x = 500 and returns 60 mm
        // beside itself, from y = −30 to 30. The second one does the same towards −500. Its depth
        // is 30 + 3 · 6 = 48.
        ExpectNear(pins[0].points[1], {500, -30, -48}, {}, 1e-6);
        ExpectNear(pins[0].points[2], {500, 30, -48}, {}, 1e-6);
        ASSERT_EQ(pins[1].points.size(), 4u);
        ExpectNear(pins[1].points[0], {1250 - 6, -30, -48}, {}, 1e-6);
        ExpectNear(pins[1].points[1], {-500, -30, -48}, {}, 1e-6);
    }
    // Two bars per bolt: only the first hairpin.
    sink.items.clear();
    // The count applies to the bars per bolt, yet a value of two reduces the hairpins from two to
    // one, so it does not multiply them.
    zx.FAnzahlProBolzen = 2;
    Draw();
    EXPECT_EQ(sink.Of(SinkItem::Stab, QStringLiteral("ZulageX")).size(), 1u);
}

TEST_F(ReinforcementLayoutTest, RegularYEdgeBarsOneLayerOutsideTheEuFamily) {
    g().FHasC1_1 = g().FHasC1_2 = true;
    EnableRegularY(10, 12, 150);
    // Set after the helper, which switches edge bars off when it is called without its last
    // argument.
    shear().RegularY().FHasRandstab = true;
    for (TProductMode mode : {pmEurope, pmEN1992_4}) {
        sink.items.clear();
        SetMode(mode);
        Draw();
        // With no other edge kind enabled, RegularY is the construction opened last, so its edge
        // bars land there.
        const auto bars = sink.Of(SinkItem::Straight, QStringLiteral("RegularY"));
        ASSERT_EQ(bars.size(), mode == pmEurope ? 4u : 2u) << mode;
        for (const SinkItem& b : bars) {
            ExpectNear(b.points[1], {1, 0, 0}, {}, 1e-6);
            // The bars span the full x width of the mesh area, from −1220 over 2 · 1220 = 2440.
            // The radius 6 comes from the edge bar diameter 12 and not from the stirrup's 10.
            EXPECT_DOUBLE_EQ(b.points[0].x, -1220);
            EXPECT_DOUBLE_EQ(b.length, 2440);
            EXPECT_DOUBLE_EQ(b.r, 6);
        }
    }
}

TEST_F(ReinforcementLayoutTest, BadSpacingsDrawNoBarsOfThatKind) {
    g().FHasC1_1 = g().FHasC1_2 = g().FHasC2_1 = g().FHasC2_2 = true;
    position.ReinforcementArea().FEnabled = true;
    position.ReinforcementArea().Fds = L(8);
    EnableRegularY(10, 12, 150);
    TRegularX& rx = shear().RegularX();
    EnableRegular(rx, 10, 12, L(150), rtsHaken);
    // Zero, a negative value, NaN and a spacing so small that the number of bars would explode.
    // Without the refusal in the placement count the last one would keep the layout busy for a
    // practically endless loop.
    for (double s : {0.0, -1.0, double(NAN), 1e-9}) {
        sink.items.clear();
        position.ReinforcementArea().Fs = L(s);
        shear().RegularY().Fa = X(s);
        rx.Fa = L(s);
        Draw();
        // The three constructions are opened all the same, as a bad spacing is found only when the
        // bars are placed.
        EXPECT_EQ(sink.Opened(),
                  (QStringList{Feld(), QStringLiteral("RegularY"), QStringLiteral("RegularX")}));
        EXPECT_TRUE(sink.Of(SinkItem::Stab).empty()) << s;
        for (const SinkItem& item : sink.items)
            for (const TPoint3D& p : item.points)
                EXPECT_TRUE(Finite(p)) << s;
    }
}

// ---- through the position drawing's rebuild -------------------------------------------------------------

// dmZRB with one European channel (1000 mm, three anchors) and a wall position with every kind of
// reinforcement at every edge as its current position; the position drawing of it.
class ReinforcementRebuildTest : public testing::Test {
protected:
    void SetUp() override {
        auto lists = std::make_unique<TCatalogListsAdapter>();
        // The lists are created before the first item is added to any of them.
        for (TCatalogKind kind : {ckRailsLength, ckRails, ckScrews, ckScrewConnections})
            lists->Recreate(kind);
        TDBRail* rail = lists->Rails()->NewItem();
        // The ID links the rail to its row of lengths below, while the position refers to the rail
        // by its GUID. Both have to agree with what is set further down.
        rail->SetID(1);
        rail->SetGUID(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
        rail->SetProductMode(pmEurope);
        // This is the rail the drawing finds through the catalogue. EnableEveryKind sets the same
        // property on the scene's own rail, which is a different object, so it has to be set here
        // too.
        rail->SetIsGeeignetFuerRebarTails(true);
        rail->CustomEU()->SetProfilbreite(40);
        rail->CustomEU()->SetProfilHoehe(25);
        rail->CustomEU()->SetSchienenueberstand(25);
        rail->CustomEU()->SetRebartail_l_11(100);
        rail->CustomEU()->SetRebartail_l_12(600);
        rail->CustomEU()->SetRebartail_ds(12);
        rail->CEN()->SetGammaMsre_N(1.15);
        TDBRailsLength* row = lists->RailsLengths()->NewItem();
        row->SetIDRail(1);
        row->SetLaenge(1000);
        row->SetAnzahlAnker(3);
        // The lists move into the module. Only the owning pointer moves, not the objects, so the
        // rail pointer is still good for reading its GUID on the next line.
        dmZRB = std::make_unique<TdmZRB>(std::move(lists));
        scene.position.Channel().FTyp = rail->GUID();
        scene.position.Geometry().FChannelPosition = cpWand;
        scene.position.Geometry().FC1_2Schiene = L(150);
        scene.position.Geometry().FC2_1Schiene = X(200);
        scene.position.Geometry().FC2_2Schiene = X(200);
        scene.position.Loads().SetLoadType(ltSingle);
        EnableEveryKind(scene);
        // The module keeps working with this position, which belongs to the fixture and outlives
        // both the drawing and the module.
        dmZRB->SetCurrentPosition(&scene.position);
        drawing = std::make_unique<PositionDrawingHarness>(QStringLiteral("/tmp/shots/w91"));
        drawing->SetPosition(&scene.position);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the drawing was built on top of the module, so
        // it goes first.
        drawing.reset();
        dmZRB.reset();
    }
    // The constructions of the group "Bewehrung" that hold entities, with their sort orders.
    std::vector<std::pair<QString, int>> Reinforcement() {
        std::vector<std::pair<QString, int>> result;
        // Follows the order of the dump, so comparing the result also checks the order in which
        // the constructions were made.
        for (const DumpConstruction& c : drawing->Dump())
            if (c.group == QStringLiteral("Bewehrung")) result.push_back({c.name, c.sortOrder});
        return result;
    }

    // Here it mainly supplies the position. The areas and anchors in it are not handed to the
    // drawing, which works out its own.
    LayoutScene scene;
    std::unique_ptr<PositionDrawingHarness> drawing;
};

TEST_F(ReinforcementRebuildTest, TheActiveInputGroupChoosesTheKinds) {
    using Row = std::pair<QString, int>;
    // The four kinds at the edges share one sort order, so their sequence in this list comes from
    // the order of drawing.
    const std::vector<Row> edges{{"RegularY", 514}, {"RegularX", 514}, {"ZulageY", 514}, {"ZulageX", 514}};
    std::vector<Row> zulage{{ZugFirst(), 513}, {Zug(), 513}};
    zulage.insert(zulage.end(), edges.begin(), edges.end());
    zulage.push_back({Tails(), 559});
    struct Case {
        TNavBarGroupType group;
        std::vector<Row> drawn;
    } cases[] = {{BewehrungFlaeche, {{Feld(), 512}}},
                 {BewehrungZug, {{ZugFirst(), 513}, {Zug(), 513}}},
                 {BewehrungZulage, zulage},
                 {Belastung, {}}};
    for (const Case& c : cases) {
        // The group has to be set before the rebuild, which reads it to choose the kinds. The
        // rebuild also has to remove what the previous case drew, or the lists would grow from
        // case to case.
        dmZRB->SetActiveNavBarGroup(c.group);
        drawing->ReBuildAll();
        EXPECT_EQ(Reinforcement(), c.drawn) << c.group;
    }
    // The last case draws no reinforcement, so this shows that the group itself stays in the
    // drawing when it is empty.
    EXPECT_TRUE(drawing->Groups().contains(QStringLiteral("Bewehrung")));
}

TEST_F(ReinforcementRebuildTest, ResultDrawingWithEveryKindRenders) {
    // No input group is chosen in this test: a result drawing shows each enabled kind without one.
    drawing->SetIsErgebnisGrafik(true);
    drawing->ReBuildAll();
    std::vector<std::pair<QString, int>> all{{Feld(), 512}, {ZugFirst(), 513}, {Zug(), 513}};
    for (const char* edge : {"RegularY", "RegularX", "ZulageY", "ZulageX"})
        all.push_back({QString::fromLatin1(edge), 514});
    all.push_back({Tails(), 559});
    EXPECT_EQ(Reinforcement(), all);
    for (const DumpConstruction& c : drawing->Dump())
        if (c.group == QStringLiteral("Bewehrung"))
            for (const DumpEntity& e : c.entities) {
                EXPECT_EQ(e.material, QStringLiteral("Bewehrung"));
                for (const TPoint3D& p : e.points)
                    EXPECT_TRUE(Finite(p)) << c.name.toStdString();
            }
    // A drawing without a position, rendered at the same size, is the reference. Images of
    // different sizes would differ anyway and prove nothing.
    PositionDrawingHarness empty;
    const QImage blank = empty.Render(800, 600);
    const QImage picture = drawing->Render(800, 600);
    drawing->SaveShot(picture, QStringLiteral("result-every-reinforcement-kind"));
    EXPECT_NE(picture, blank);
}

} // namespace
