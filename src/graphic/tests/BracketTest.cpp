// The bracket builder base driven through the harness: the concrete member with and without the c1,1
// chamfer in the three views, the compression area from a bracket result, and the load-value labels.
#include "BracketTestSupport.h"
#include "ImageChecks.h"

#include "QStringPrinter.h"
#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/BracketAnbauteil.h"
#include "graphic/FrontFaceBracket.h"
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

// The calls made between the opening of aConstruction and the next construction.
std::vector<ProviderCall> CallsIn(const BuilderHarness& aHarness, const QString& aConstruction,
                                  const QString& aProvider) {
    // A provider call counts only while the latest NewCon entry has exactly this name. A
    // construction opened more than once contributes its calls from each opening, in recording
    // order, and the NewCon entries themselves are not returned. A name that was never opened
    // gives an empty vector, so the callers check for that before they use back() or an index.
    std::vector<ProviderCall> result;
    bool inside = false;
    for (const ProviderCall& c : aHarness.calls) {
        if (c.provider == "NewCon")
            inside = c.text == aConstruction;
        else if (inside && c.provider == aProvider)
            result.push_back(c);
    }
    return result;
}

// Fixture for the member with all four edges present and c1,1 = 100, c1,2 = 150, c2,1 = 200 and
// c2,2 = 250. The distances all differ, so a mix-up of two sides shows in the coordinates. The
// position, the edge flags and the chamfer size keep their values between draws of one test, so a
// test that loops over cases has to set again whatever an earlier case changed.
class BracketTest : public BracketFixture {
protected:
    void SetUp() override {
        BracketFixture::SetUp();
        g().FChannelPosition = cpTopOfSlabBracket;
        g().FHasC1_1 = true;
        g().FHasC1_2 = true;
        g().FHasC2_1 = true;
        g().FHasC2_2 = true;
        g().FC1_1Schiene = L(100);
        g().FC1_2Schiene = L(150);
        g().FC2_1Schiene = X(200);
        g().FC2_2Schiene = X(250);
    }
    void phase(double ph) { b().FPhase = LengthRecord(ph, lu_mm); }
    TArea area() { return view.AreaBeton(false); }
    // Each draw starts a new generator from the same seed. Break lines take random points, so two
    // draws can be compared point by point only because both consume the same sequence. Sharing
    // one generator between draws would break that.
    void draw(BuilderView v, std::uint32_t seed = 87) {
        std::mt19937 gen{seed};
        TBracketAnbauteil builder{gen};
        harness.Clear();
        harness.view = v;
        a = area();
        harness.DrawBeton(builder, view, rail, a);
    }

    // Set by draw() before the member is drawn. The tests take their expected coordinates from it,
    // so read it only after a draw().
    TArea a;
};

// ---- concrete

TEST_F(BracketTest, ChamferIn3D) {
    const double ph = 30;
    phase(ph);
    draw(BuilderView::Raum);
    // The sloped face along the member, in the construction of the c2,1 face with its two edge lines.
    const auto solids = CallsIn(harness, "BetonkanteC21", "AddSolid");
    // Has to stay an ASSERT: back() on an empty vector is undefined, so the test must stop here if
    // the construction drew no solid.
    ASSERT_FALSE(solids.empty());
    // The sloped face is looked up as the last solid of this construction, so a solid added after
    // it would be compared instead. With c1,1 = 100 and a chamfer of 30 the corners run from y =
    // -100, z = -30 up to y = -70, z = 0.
    const auto chamferFace = SolidCorners(solids.back());
    const std::vector<TPoint3D> expected{{a.links, a.unten, -ph},
                                         {a.rechts, a.unten, -ph},
                                         {a.rechts, a.unten + ph, 0},
                                         {a.links, a.unten + ph, 0}};
    for (int i = 0; i < 4; ++i)
        ExpectNear(chamferFace[i], expected[i], "corner " + std::to_string(i));
    const auto lines = CallsIn(harness, "BetonkanteC21", "AddLine");
    // The two lines follow the corner order of the face: the first runs from links to rechts at
    // the lower edge, the second back from rechts to links at the upper edge. Swapping the ends of
    // a line in the builder fails the checks below.
    ASSERT_EQ(lines.size(), 2u);
    ExpectNear(lines[0].points[0], expected[0]);
    ExpectNear(lines[0].points[1], expected[1]);
    ExpectNear(lines[1].points[0], expected[2]);
    ExpectNear(lines[1].points[1], expected[3]);
    // The c1,1 face only below the chamfer.
    const auto c11 = CallsIn(harness, "BetonkanteC11", "AddSolid");
    ASSERT_FALSE(c11.empty());
    // Two conditions for each corner: it lies in the plane y = unten, and it is no higher than z =
    // -30, where the slope begins. A face still reaching z = 0 would cover the opening cut by the
    // chamfer.
    for (const ProviderCall& s : c11)
        for (const TPoint3D& p : SolidCorners(s)) {
            EXPECT_NEAR(p.y, a.unten, 1e-4);
            EXPECT_LE(p.z, -ph + 1e-4);
        }
    // The c2 faces follow the cut corner: one face climbs from -ph at unten to 0 at unten + ph.
    for (const char* name : {"BetonkanteC22", "BetonkanteC21"}) {
        // A single solid has to hold both ends of the slope, here (y, z) = (-100, -30) and (-70,
        // 0). The && binds before the |= does, so corners found on two different solids do not add
        // up to a match, while one matching solid is enough for the construction.
        bool cut = false;
        for (const ProviderCall& s : CallsIn(harness, QString::fromLatin1(name), "AddSolid")) {
            const auto c = SolidCorners(s);
            cut |= std::any_of(c.begin(), c.end(),
                               [&](const TPoint3D& p) {
                                   return std::abs(p.y - a.unten) < 1e-4 && std::abs(p.z + ph) < 1e-4;
                               }) &&
                   std::any_of(c.begin(), c.end(), [&](const TPoint3D& p) {
                       return std::abs(p.y - a.unten - ph) < 1e-4 && std::abs(p.z) < 1e-4;
                   });
        }
        EXPECT_TRUE(cut) << name;
    }
    // The front face ends at the chamfer line.
    const auto faces = CallsIn(harness, "Beton1", "AddPoly");
    // The count is asserted because the faces are then picked by position: index 1 for the front
    // face and index 2 for the recess.
    ASSERT_EQ(faces.size(), 3u) << "back face, front face, recess";
    const auto front = PolyPoints(faces[1]);
    double minY = 1e9;
    for (const TPoint3D& p : front)
        minY = std::min(minY, p.y);
    EXPECT_NEAR(minY, a.unten + ph, 1e-4);
    // The first two numbers are colour and thickness. The front face is flat, while the recess
    // reaches 25 into the member from z = 0, the same as the thick=-2.5 of the golden dump at
    // scale 0.1.
    EXPECT_EQ(faces[1].numbers, (std::vector<double>{3, 0, 1}));
    EXPECT_EQ(faces[2].numbers, (std::vector<double>{3, -25, 1}));
}

// Positions that draw no chamfer in 3D and the side view draw exactly like an unchamfered one.
TEST_F(BracketTest, NoChamferDrawsLikeAPlainMember) {
    // Reduces a drawing to its sequence of provider names, texts and points. Two drawings count as
    // equal when these agree in the same order; colours and thicknesses are not part of the
    // comparison.
    const auto callsOf = [&](BuilderView v) {
        draw(v);
        std::vector<std::pair<QString, std::vector<TPoint3D>>> out;
        for (const ProviderCall& c : harness.calls)
            out.emplace_back(c.provider + c.text, c.points);
        return out;
    };
    for (BuilderView v : {BuilderView::Raum, BuilderView::Seite}) {
        // The reference is drawn anew for each view, and the position and chamfer size must be
        // reset first: the case loop of the previous view leaves cpDecke and 30 behind.
        g().FChannelPosition = cpTopOfSlabBracket;
        phase(0);
        const auto plain = callsOf(v);
        struct Case {
            TChannelPosition cp;
            double ph;
            const char* what;
        } cases[] = {{cpTopOfSlabBracket, 0, "no size"},
                     {cpFrontFaceBracket, 30, "front-face bracket"},
                     {cpDecke, 30, "not a bracket position"}};
        for (const Case& c : cases) {
            g().FChannelPosition = c.cp;
            phase(c.ph);
            const auto drawn = callsOf(v);
            // Equal sizes are asserted before the loops, since both vectors are read with the same
            // index.
            ASSERT_EQ(drawn.size(), plain.size()) << c.what << int(v);
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_EQ(drawn[i].first, plain[i].first) << c.what << " " << i;
                ASSERT_EQ(drawn[i].second.size(), plain[i].second.size()) << c.what << " " << i;
                for (std::size_t k = 0; k < drawn[i].second.size(); ++k)
                    ExpectNear(drawn[i].second[k], plain[i].second[k], c.what);
            }
        }
    }
    // Without the c1,1 edge nothing is cut either.
    g().FChannelPosition = cpGeneralBracket;
    // The chamfer sits on the c1,1 edge. With that edge absent, a bracket position with a size of
    // 30 still draws neither of the two chamfer lines.
    g().FHasC1_1 = false;
    phase(30);
    draw(BuilderView::Raum);
    EXPECT_TRUE(harness.CallsOf("AddLine").empty());
}

// The side view is one outline in the plane x = links, extruded along +X over the width of the
// member. The chamfer therefore appears as a cut corner of that outline instead of a face of its
// own. The first five positions cut the corner; the front-face bracket keeps it square with the
// same size of 25.
TEST_F(BracketTest, ChamferInTheSideView) {
    const double ph = 25;
    phase(ph);
    for (TChannelPosition cp : {cpTopOfSlabBracket, cpTopOfSlabBracket_QEV, cpGeneralBracket,
                                cpGeneralBracket_QEV, cpTwoRailsBracket, cpFrontFaceBracket}) {
        g().FChannelPosition = cp;
        draw(BuilderView::Seite);
        const auto polys = harness.CallsOf("AddPoly");
        ASSERT_EQ(polys.size(), 1u);
        ExpectNear(polys[0].points[0], {1, 0, 0});
        // The extrusion length is the member width: the two c2 distances 200 and 250 plus the 300
        // between them, so 750.
        EXPECT_EQ(polys[0].numbers, (std::vector<double>{3, 200 + 250 + 300, 1}));
        const auto pts = PolyPoints(polys[0]);
        // With unten = -100 and a chamfer of 25 the upper end of the cut is at y = -75, z = 0. A
        // square corner has no point there.
        const bool cut = std::any_of(pts.begin(), pts.end(), [&](const TPoint3D& p) {
            return std::abs(p.y - a.unten - ph) < 1e-4 && std::abs(p.z) < 1e-4;
        });
        EXPECT_EQ(cut, cp != cpFrontFaceBracket) << int(cp);
        for (const TPoint3D& p : pts)
            EXPECT_NEAR(p.x, a.links, 1e-4);
    }
}

// Here the front-face bracket gets its two chamfer lines too, unlike in 3D and the side view. The
// lines depend on the size, and they stay when c1,2 is missing because the chamfer belongs to the
// opposite edge. The outline itself is not shortened by the chamfer.
TEST_F(BracketTest, FrontView) {
    struct Case {
        TChannelPosition cp;
        double ph;
        bool c12;
        std::size_t lines;
    } cases[] = {{cpTopOfSlabBracket, 30, true, 2},
                 {cpFrontFaceBracket, 30, true, 2},
                 {cpTopOfSlabBracket, 0, true, 0},
                 {cpTopOfSlabBracket, 30, false, 2}};
    for (const Case& c : cases) {
        g().FChannelPosition = c.cp;
        g().FHasC1_2 = c.c12;
        phase(c.ph);
        draw(BuilderView::Oben);
        const auto lines = harness.CallsOf("AddLine");
        ASSERT_EQ(lines.size(), c.lines) << int(c.cp) << " " << c.ph;
        if (c.lines) {
            ExpectNear(lines[1].points[0], {a.links, a.unten + c.ph, 0});
            ExpectNear(lines[1].points[1], {a.rechts, a.unten + c.ph, 0});
        }
        const auto polys = harness.CallsOf("AddPoly");
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0].numbers, (std::vector<double>{7, 0, 1}));
        const auto pts = PolyPoints(polys[0]);
        double maxY = -1e9;
        for (const TPoint3D& p : pts)
            maxY = std::max(maxY, p.y);
        // All edges straight: the four corners; without c1,2 the top edge is a break line 20 above oben.
        EXPECT_NEAR(maxY, c.c12 ? a.oben : a.oben + 20, 1e-4);
        if (c.c12)
            EXPECT_EQ(pts.size(), 4u);
        else
            EXPECT_GT(pts.size(), 4u);
    }
}

// ---- compression area

class DruckflaecheTest : public BracketTest {
protected:
    // A result with one bolt at x = 40 and the pressure points (x, y, sigma in N/mm²).
    std::unique_ptr<TBracketResult> result(const std::vector<std::array<double, 3>>& aPoints,
                                           bool aWithBolt = true) {
        // Without the bolt the pressure points are still filled in, so a test can tell a missing
        // bolt from missing points.
        return MakeBracketResult(aWithBolt ? std::vector<double>{40} : std::vector<double>{}, aPoints);
    }
    // The builder is called directly with the providers, so the construction is opened here by
    // hand. Its NewCon entry is the one call that remains when nothing is drawn. The default load
    // at 100 enters the x origin of the area.
    void build(const TBracketResult* aResult, const TGenericDoubleList& aLoads = TGenericDoubleList{100}) {
        harness.Clear();
        std::mt19937 gen{1};
        TBracketAnbauteil builder{gen};
        harness.NewCon(QString(), QStringLiteral("Druck"), 0, true);
        builder.BuildDruckflaeche(view, aLoads, aResult, harness.AddLine, harness.AddPoly, harness.AddSolid);
    }
};

// Top points on one line (equal stresses along a line): the top face takes +Z as its extrusion.
TEST_F(DruckflaecheTest, CollinearTopPointsGiveAFaceFacingUp) {
    // The edges from the first point are (50, 0, 0) and (100, 0, 0), both at height 100. They are
    // parallel, so their cross product is zero and gives no normal; scaling it to unit length
    // would divide by zero and spread NaN into the points. That is why the points are also checked
    // for being finite.
    b().Fb = XLengthRecord(200, OwnCustomUnits::lu_mm);
    auto r = result({{0, 0, 1}, {50, 0, 1}, {100, 0, 1}});
    build(r.get());
    const auto polys = harness.CallsOf("AddPoly");
    ASSERT_EQ(polys.size(), 1u);
    ExpectNear(polys[0].points[0], {0, 0, 1}, "extrusion");
    for (const TPoint3D& p : PolyPoints(polys[0]))
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// The rule behind the table: n points give n - 1 side faces and n - 1 vertical lines, and a top
// face from three points on. A single point draws nothing, and the last point gets no line of its
// own.
TEST_F(DruckflaecheTest, FacesAndLinesByPointCount) {
    b().Fb = XLengthRecord(200, OwnCustomUnits::lu_mm);
    struct Case {
        std::vector<std::array<double, 3>> points;
        std::size_t top, sides, lines;
    } cases[] = {{{}, 0, 0, 0},
                 {{{0, 0, 1}}, 0, 0, 0},
                 {{{0, 0, 1}, {50, 0, 2}}, 0, 1, 1},
                 {{{0, 0, 1}, {50, 0, 2}, {50, 30, 3}}, 1, 2, 2},
                 {{{0, 0, 1}, {50, 0, 2}, {50, 30, 3}, {0, 30, 1.5}}, 1, 3, 3}};
    for (const Case& c : cases) {
        auto r = result(c.points);
        build(r.get());
        const std::size_t n = c.points.size();
        EXPECT_EQ(harness.CallsOf("AddPoly").size(), c.top) << n;
        const auto solids = harness.CallsOf("AddSolid");
        EXPECT_EQ(solids.size(), c.sides) << n;
        const auto lines = harness.CallsOf("AddLine");
        ASSERT_EQ(lines.size(), c.lines) << n;
        // x0 = first load 100 - first bolt 40 + b/2 100 = 160; heights 100 x sigma.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // For the point (50, 0, 2) the line stands at x = 160 + 50 = 210 and rises from z = 0
            // to 100 x 2 = 200.
            const auto& p = c.points[i];
            ExpectNear(lines[i].points[0], {160 + p[0], p[1], 0});
            ExpectNear(lines[i].points[1], {160 + p[0], p[1], 100 * p[2]});
            EXPECT_EQ(lines[i].numbers, (std::vector<double>{7, 2}));
        }
        if (!solids.empty()) {
            // The first side face runs from the second point back to the first: top and bottom of
            // point 1, then bottom and top of point 0. The literals 160 and 100 hold because each
            // case with a side starts with the point (0, 0, 1).
            const auto q = SolidCorners(solids[0]);
            ExpectNear(q[0], {160 + c.points[1][0], c.points[1][1], 100 * c.points[1][2]}, "T1");
            ExpectNear(q[1], {160 + c.points[1][0], c.points[1][1], 0}, "B1");
            ExpectNear(q[2], {160, 0, 0}, "B0");
            ExpectNear(q[3], {160, 0, 100}, "T0");
        }
        if (c.top) {
            const auto top = PolyPoints(harness.CallsOf("AddPoly")[0]);
            ASSERT_EQ(top.size(), n);
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_NEAR(top[i].z, 100 * c.points[i][2], 1e-4);
        }
        const SceneDump dump = harness.Dump();
        for (const DumpConstruction& con : dump)
            for (const DumpEntity& e : con.entities) {
                // Lines are left out because they carry an empty material, as the golden dumps
                // show; the faces have to carry the one of the compression area.
                if (e.kind != QLatin1String("LINE")) {
                    EXPECT_EQ(e.material, "Druck") << e.kind.toStdString();
                }
            }
    }
}

// Three ways to end up with nothing. A null result and a result without bolts leave only the entry
// made by build(); the first bolt is needed to place the area. The overload without a result
// parameter is called after a Clear() and with no construction opened, so there the record has to
// stay empty.
TEST_F(DruckflaecheTest, NothingWithoutAResultOrItsBolts) {
    build(nullptr);
    EXPECT_EQ(harness.calls.size(), 1u) << "only the test's construction";
    auto r = result({{0, 0, 1}, {50, 0, 2}, {50, 30, 3}}, false);
    build(r.get());
    EXPECT_EQ(harness.calls.size(), 1u);
    // The slot reads the data module, which holds no current position here.
    harness.Clear();
    std::mt19937 gen{1};
    TBracketAnbauteil builder{gen};
    builder.BuildDruckflaeche(view, TGenericDoubleList{0}, harness.AddLine, harness.AddPoly,
                              harness.AddSolid);
    EXPECT_TRUE(harness.calls.empty());
}

// ---- load labels

TEST_F(BracketTest, LoadLabelRowsAndColours) {
    // The label stands halfway between the loads, at (-50 + 150) / 2 = 50. N values go 20 to the
    // left and V values 20 to the right, so a pair shares one row, and lwL stays centred. Rows are
    // 320 apart, and with design loads switched off Ng and Vq each move one row down. For lwNd
    // this gives x = 30 and y = -300 + 30 - 320 = -590.
    const TGenericDoubleList loads{-50, 150};
    harness.LastMaxPos = {0, -300, 0};
    std::mt19937 gen{1};
    TBracketAnbauteil builder{gen};
    struct Case {
        TLastMassWert typ;
        bool design;
        double dx, row;
        int color;
    } cases[] = {{lwNg, true, -20, 0, 20},    {lwVg, true, 20, 0, 150},   {lwNd, true, -20, 320, 20},
                 {lwVd, true, 20, 320, 150},  {lwVq, true, 20, 320, 94},  {lwNg, false, -20, 320, 20},
                 {lwNq, false, -20, 640, 20}, {lwVq, false, 20, 640, 94}, {lwL, true, 0, 0, -1}};
    harness.view = BuilderView::Oben;
    for (const Case& c : cases) {
        position.Loads().FBemessungslasten = c.design;
        harness.Clear();
        harness.DrawLastMass(builder, TLastMass{0, c.typ, 0, 0}, QStringLiteral("1"), view, loads);
        const auto texts = harness.CallsOf("AddText");
        ASSERT_EQ(texts.size(), 1u);
        ExpectNear(texts[0].points[0], {50 + c.dx, -300 + 30 - c.row, 0}, std::to_string(int(c.typ)));
        EXPECT_EQ(texts[0].numbers, (std::vector<double>{4, 35, 90}));
        if (c.color >= 0) {
            // The flag makes sure the loops met a text entity at all; without it a dump with no
            // text would pass the colour check.
            bool found = false;
            for (const DumpConstruction& con : harness.Dump())
                for (const DumpEntity& e : con.entities)
                    if (e.kind.contains(QLatin1String("TEXT"))) {
                        EXPECT_EQ(e.color, c.color) << int(c.typ);
                        found = true;
                    }
            EXPECT_TRUE(found);
        }
    }
    EXPECT_GT(harness.LastMassMax.x, harness.LastMassMin.x) << "the extents are widened";
    harness.Clear();
    harness.DrawLastMass(builder, TLastMass{0, lwNg, 0, 0}, QStringLiteral("1"), view, TGenericDoubleList{});
    EXPECT_TRUE(harness.CallsOf("AddText").empty()) << "no load";
}

// In 3D the label is placed from the first bolt and the first load, so both are needed. The rows
// are the reverse of the front view: with design loads lwNd and lwVq stand in the upper row and
// lwNg 320 below them.
TEST_F(BracketTest, LoadLabelsIn3D) {
    b().Fx1 = XLengthRecord(100, OwnCustomUnits::lu_mm);
    b().FUe = LengthRecord(35, lu_mm);
    b().Fd = LengthRecord(175, lu_mm);
    b().Fz1 = LengthRecord(40, lu_mm);
    b().Fhp = LengthRecord(0, lu_mm);
    b().ScrewPositions().Clear();
    const TGenericDoubleList loads{0};
    std::mt19937 gen{1};
    TBracketAnbauteil builder{gen};
    harness.view = BuilderView::Raum;
    // Lies above Ue - d = 35 - 175 = -140, so the minimum picks the bracket edge and not this
    // value.
    harness.LastMaxPos = {0, -100, 0};
    position.Loads().FBemessungslasten = true;
    harness.DrawLastMass(builder, TLastMass{0, lwVq, 0, 0}, QStringLiteral("1"), view, loads);
    EXPECT_TRUE(harness.CallsOf("AddText").empty()) << "no bolt position";
    b().ScrewPositions().NewItem()->Fx = XLengthRecord(-50, OwnCustomUnits::lu_mm);
    // No Clear() is needed before this call, because the one above drew no text.
    harness.DrawLastMass(builder, TLastMass{0, lwVq, 0, 0}, QStringLiteral("1"), view, TGenericDoubleList{});
    EXPECT_TRUE(harness.CallsOf("AddText").empty()) << "no load";
    // Integer arithmetic on purpose of matching the label offset: a text height of 36 gives 41 / 2
    // = 20, not 20.5. Converting to double before the division would shift the expected x.
    const double H = (int(harness.GetMassTextHeight()) + 5) / 2;
    struct Case {
        TLastMassWert typ;
        double dx, dy;
    } cases[] = {{lwNg, -H, -320}, {lwVq, H, 0}, {lwNd, -H, 0}, {lwL, 0, -320}};
    for (const Case& c : cases) {
        harness.Clear();
        harness.DrawLastMass(builder, TLastMass{0, c.typ, 0, 0}, QStringLiteral("1"), view, loads);
        const auto texts = harness.CallsOf("AddText");
        ASSERT_EQ(texts.size(), 1u);
        // x0 = 0 - (-50); y from min(Ue - d, LastMaxPos.y) = -140.
        ExpectNear(texts[0].points[0], {100 + 50 + c.dx + 17.5, -140 - 30 + c.dy, 40},
                   std::to_string(int(c.typ)));
        EXPECT_EQ(texts[0].numbers[0], 9);
    }
}

// ---- missing data

// Every slot of the bracket kinds in every view, with no bolt position, one bolt and no loads.
TEST_F(BracketTest, EverySlotDrawsWithoutBoltsOrLoads) {
    const TShowMassketten every{smBracket, smLasten, smBeton, smSchiene};
    for (TChannelPosition cp : {cpTopOfSlabBracket, cpTopOfSlabBracket_QEV, cpFrontFaceBracket}) {
        g().FChannelPosition = cp;
        for (int bolts : {0, 1, 2})
            for (bool loads : {false, true}) {
                // Drops the bolts of the previous round; otherwise they would add up and the
                // expected text count would be wrong.
                b().ScrewPositions().Clear();
                for (int i = 0; i < bolts; ++i)
                    b().ScrewPositions().NewItem()->Fx = X(50 + 100 * i);
                const TGenericDoubleList list = loads ? TGenericDoubleList{-50, 50} : TGenericDoubleList{};
                std::mt19937 gen{3};
                std::unique_ptr<TBracketAnbauteil> builder;
                if (cp == cpFrontFaceBracket)
                    builder = std::make_unique<TFrontFaceBracket>(gen);
                else
                    builder = std::make_unique<TTopOfSlabBracket>(gen);
                for (BuilderView v : {BuilderView::Raum, BuilderView::Oben, BuilderView::Seite}) {
                    harness.Clear();
                    harness.view = v;
                    TArea area = view.AreaBeton(false);
                    // The block is a single macro argument, and braces do not protect commas from
                    // the preprocessor. Each comma in it has to stay inside the parentheses of a
                    // call.
                    EXPECT_NO_THROW({
                        harness.DrawBeton(*builder, view, rail, area);
                        harness.DrawAnbauteile(*builder, view, rail, list);
                        harness.DrawLasten(*builder, view, rail, list);
                        harness.DrawMassketten(*builder, view, rail, every, list, area);
                        harness.DrawLastMass(*builder, TLastMass{0, lwNg, 0, 0}, QStringLiteral("1"), view,
                                             list);
                        builder->BuildAnbauteilErgebnis(view, rail, list, harness.AddPoly, harness.AddCircle,
                                                        harness.AddLine, 12);
                    }) << int(cp)
                       << " " << bolts << " " << loads;
                    // The bolt numbers follow the bolt positions; the labels need a load.
                    if (v != BuilderView::Seite) {
                        // One number per bolt, plus one load label if it can be placed. With loads
                        // but no bolt the front view still has 1 text, as it centres on the loads,
                        // while 3D has 0; two bolts with loads give 3 in both views.
                        EXPECT_EQ(harness.CallsOf("AddText").size(),
                                  std::size_t(bolts + (loads && (bolts || v == BuilderView::Oben))))
                            << int(cp) << " " << bolts << " " << loads << " " << int(v);
                    }
                    const bool body =
                        std::any_of(harness.calls.begin(), harness.calls.end(), [](const ProviderCall& c) {
                            // The concrete faces also use colour 3, so the bulges are what tells
                            // the bracket profile from them. Without a bolt position there is no
                            // profile in any of the three views.
                            return c.provider == "AddPoly" && !c.bulges.empty() && c.numbers[0] == 3;
                        });
                    EXPECT_EQ(body, bolts > 0);
                }
            }
    }
}

// ---- picture

TEST_F(BracketTest, PictureOfAChamferedMember) {
    phase(40);
    // Turns one side into a break line, whose random points stay the same from run to run through
    // the fixed seed in draw().
    g().FHasC2_2 = false;
    draw(BuilderView::Raum);
    harness.Rotate(-60, 200);
    const QImage picture = harness.Render(800, 600);
    SavePicture(picture, "chamfered-member-3d");
    // A coarse check that something substantial was drawn: 20000 of the 480000 pixels is about 4
    // percent. It says nothing about the shape.
    EXPECT_GT(DrawnPixels(picture), 20000);
}

} // namespace
