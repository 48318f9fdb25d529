// Dimension chains (one dimension of a chain), the channel profile and the anchor bodies.
#include "GrafikTestSupport.h"

#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/geometry/VertexList.h"
#include "catalog/DBRail.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <vector>

namespace {

// One drawn line with its ends in drawing order, so the tests check direction as well as position:
// the overshoots of a dimension chain, for example, must run from outside towards the dimension
// line.
struct Segment {
    TPoint3D from, to;
};

// A catalog channel held in a store object of its own.
class Rail {
public:
    // Initialize binds the rail to a new item of the store before the width is set. The 20 set
    // here returns in the flat anchor test as an extrusion of 0.98 * 20 * 0.1 = 1.96.
    Rail() {
        rail.Initialize(store.NewItem(1, 0, 0, QStringLiteral("channel")));
        rail.SetAnkerbreite(20);
    }
    // Appends to the list and never clears it, so repeated calls extend a contour. The channel
    // profile test relies on this: one point first, then two more, gives three vertices.
    static void Fill(TKonturlist& list, const std::vector<TPoint3D>& points) {
        for (const TPoint3D& p : points) {
            TKonturpunkt* k = list.NewItem();
            k->Setx(p.x);
            k->Sety(p.y);
            k->SetBulge(p.z); // z carries the bulge
        }
    }
    // Must stay declared before the rail: members are constructed in this order and destroyed in
    // reverse, so the store exists when the constructor takes an item from it and outlives the
    // rail.
    TUniversalList store;
    TDBRail rail;
};

class ContoursTest : public GrafikTest {
protected:
    // Collects the lines of the current construction only, in list order, and skips entities of
    // other kinds. Without an entity list the result is empty. A test that counts lines must
    // therefore open a construction of its own first.
    std::vector<Segment> lines() {
        std::vector<Segment> result;
        TCAD_EntityList* list = current()->Entities();
        for (int i = 0; list && i < list->Count(); ++i)
            if (auto* line = dynamic_cast<TLine_*>(list->GetItem(i)))
                result.push_back({line->P1(), line->P2()});
        return result;
    }
    // Works like lines() but returns the list's own entities, so a test can compare them by
    // address with what a provider returned.
    std::vector<TLWPolyline_*> polylines() {
        std::vector<TLWPolyline_*> result;
        TCAD_EntityList* list = current()->Entities();
        for (int i = 0; list && i < list->Count(); ++i)
            if (auto* poly = dynamic_cast<TLWPolyline_*>(list->GetItem(i))) result.push_back(poly);
        return result;
    }
    Rail channel;
};

// The seven lines come in a fixed order: two extension lines, the dimension line, its two
// overshoots of 15 along the chain, and two overshoots of 15 beyond it. In these cases the
// extension lines start at the offset less 15, held between 0 and 5: offset 10 gives 0, 17 gives 2
// and 20 gives 5. The text point lies 10 beyond the dimension line.
TEST_F(ContoursTest, MassKetteDrawsSevenLinesAndReturnsTheTextPoint) {
    struct Case {
        const char* name;
        // The direction need not have length 1: {0, -2, 0} with offset 20 puts the dimension line
        // at y -20, not at -40.
        TPoint3D p1, p2, direction;
        TMassTextAnchorMode mode;
        // Equal in every case here, so the dimension line runs parallel to the line between the
        // two points.
        double o1, o2;
        std::vector<Segment> expected; // builder millimetres
        TPoint3D text;
    } cases[] = {
        {"no direction: along +Z, offsets up to 15 start at the points",
         {0, 0, 0},
         {100, 0, 0},
         {0, 0, 0},
         amMiddle,
         10,
         10,
         {{{0, 0, 0}, {0, 0, 10}},
          {{100, 0, 0}, {100, 0, 10}},
          {{0, 0, 10}, {100, 0, 10}},
          {{-15, 0, 10}, {0, 0, 10}},
          {{115, 0, 10}, {100, 0, 10}},
          {{0, 0, 25}, {0, 0, 10}},
          {{100, 0, 25}, {100, 0, 10}}},
         {50, 0, 20}},
        {"offsets of 20 and more leave a gap of 5",
         {0, 0, 0},
         {100, 0, 0},
         {0, -2, 0},
         amP1,
         20,
         20,
         {{{0, -5, 0}, {0, -20, 0}},
          {{100, -5, 0}, {100, -20, 0}},
          {{0, -20, 0}, {100, -20, 0}},
          {{-15, -20, 0}, {0, -20, 0}},
          {{115, -20, 0}, {100, -20, 0}},
          {{0, -35, 0}, {0, -20, 0}},
          {{100, -35, 0}, {100, -20, 0}}},
         {0, -30, 0}},
        {"between 15 and 20 the gap grows",
         {0, 0, 0},
         {0, 200, 0},
         {1, 0, 0},
         amP2,
         17,
         17,
         {{{2, 0, 0}, {17, 0, 0}},
          {{2, 200, 0}, {17, 200, 0}},
          {{17, 0, 0}, {17, 200, 0}},
          {{17, -15, 0}, {17, 0, 0}},
          {{17, 215, 0}, {17, 200, 0}},
          {{32, 0, 0}, {17, 0, 0}},
          {{32, 200, 0}, {17, 200, 0}}},
         {27, 200, 0}},
        {"one point twice: a dimension line of length 0, overshoots along +Z",
         {50, 0, 0},
         {50, 0, 0},
         {0, 1, 0},
         amMiddle,
         10,
         10,
         {{{50, 0, 0}, {50, 10, 0}},
          {{50, 0, 0}, {50, 10, 0}},
          {{50, 10, 0}, {50, 10, 0}},
          {{50, 10, 15}, {50, 10, 0}},
          {{50, 10, -15}, {50, 10, 0}},
          {{50, 25, 0}, {50, 10, 0}},
          {{50, 25, 0}, {50, 10, 0}}},
         {50, 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A construction for each case keeps the lines of the earlier cases out of lines(), which
        // would otherwise find more than seven. The empty group name leaves it in the current
        // group.
        grafik->AddConstruction("", c.name, 0, false);
        const TPoint3D text = grafik->AddMassKette(c.p1, c.p2, c.direction, c.mode, c.o1, c.o2);
        // The text point comes back in builder millimetres, so it is compared unscaled, while the
        // drawn lines below are expected at a tenth of the case's values.
        ExpectPoint(text, c.text, "text point");
        const std::vector<Segment> drawn = lines();
        // An assertion that ends the test, because the loop below indexes seven elements.
        ASSERT_EQ(drawn.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            ExpectPoint(drawn[i].from, c.expected[i].from.Scale(0.1), std::to_string(i).c_str());
            ExpectPoint(drawn[i].to, c.expected[i].to.Scale(0.1), std::to_string(i).c_str());
        }
        EXPECT_EQ(current()->Entities()->GetItem(0)->ColIndex(), 7);
    }
}

// Contours with no point and with one point both give null. Only after the second Fill does the
// list hold three points and a polyline appear.
TEST_F(ContoursTest, ChannelProfileIsAClosedPolylineTurnedAndMoved) {
    EXPECT_EQ(grafik->AddSchienenKontur(channel.rail, {0, 0, 0}, {1, 0, 0}, 0, M_PI), nullptr);
    Rail::Fill(*channel.rail.RailKonturlist(), {{-20, 0, 0}});
    EXPECT_EQ(grafik->AddSchienenKontur(channel.rail, {0, 0, 0}, {1, 0, 0}, 0, M_PI), nullptr)
        << "one point is no profile";
    // Appended behind the point (-20, 0), so the bulge of 0.5 belongs to vertex 1. A bulge is a
    // ratio and stays 0.5, while the coordinates are scaled.
    Rail::Fill(*channel.rail.RailKonturlist(), {{20, 0, 0.5}, {0, 30, 0}});
    TLWPolyline_* profile = grafik->AddSchienenKontur(channel.rail, {250, 0, 0}, {1, 0, 0}, 3000, M_PI);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->Closed());
    EXPECT_EQ(profile->ColIndex(), 5);
    // The length of 3000 at the drawing scale of 0.1.
    EXPECT_DOUBLE_EQ(profile->Thickness(), 300);
    ExpectPoint(profile->Extrusion(), {1, 0, 0});
    ASSERT_EQ(profile->VertexList().Count(), 3);
    EXPECT_DOUBLE_EQ(profile->VertexList().Item(1).Bulge, 0.5);
    // Turned by pi about +Z, the profile point (0, 30) lies 30 below the surface on the end face at x 250.
    const TPoint3D world =
        TPoint3D{profile->VertexList().Item(2).P.x, profile->VertexList().Item(2).P.y, profile->Flag38()}
            .FromOcsToWcs({1, 0, 0});
    // The extrusion {1, 0, 0} makes the object z axis the world x axis, so the elevation supplies
    // x: 250 becomes 25. The 30 of the contour, turned over by pi, becomes z -3.
    ExpectPoint(world, {25, 0, -3}, "", 1e-9);
}

TEST_F(ContoursTest, RoundAnchorIsARevolvedMeshWithCapRowsMovedAlongTheAxis) {
    channel.rail.SetAnkertyp(atR);
    Rail::Fill(*channel.rail.AnchorKonturlist(), {{4, 0, 0}, {4, 40, 0}, {9, 45, 0}, {9, 50, 0}, {0, 50, 0}});
    const TPoint3D at{100, 0, -10};
    // The cast gives null when the builder returns a flat outline instead of a mesh, which the
    // assertions below catch.
    auto mesh = [&](double cap) {
        return dynamic_cast<TPolygon_mesh_*>(
            grafik->AddAnkerKontur(channel.rail, at, {0, 0, -1}, 1, cap, 0, false));
    };
    // Both bodies use the same contour and place and differ only in the cap offset, so subtracting
    // their vertices leaves the shift alone.
    TPolygon_mesh_* plain = mesh(0);
    TPolygon_mesh_* capped = mesh(0.2);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(capped, nullptr);
    // The number of contour points filled in above; the two must change together.
    const int n = 5;
    EXPECT_EQ(capped->VertexList().Count(), 32 * n);
    EXPECT_EQ(capped->M(), 32);
    EXPECT_EQ(capped->N(), n);
    // Only the low eight bits are compared, so higher bits of the flag do not matter here.
    EXPECT_EQ(capped->Flag70() & 0xFF, 17);
    EXPECT_EQ(capped->PXFlag(), 1);
    EXPECT_EQ(capped->ColIndex(), 5);
    // The axis (0,0,-1) in document units: the first two rows move up by the cap offset, the last two down.
    const TPoint3D outwards = TPoint3D{0, 0, 0.2}.FromWcsToOcs({0, 0, -1}).Scale(0.1);
    for (int k : {0, 7, 31})
        for (int j = 0; j < n; ++j) {
            // The vertices are stored column by column, each column holding the n contour points:
            // column 7, row 2 is index 37.
            const int i = k * n + j;
            const TPoint3D shift = capped->VertexList().Item(i).P.Subtract(plain->VertexList().Item(i).P);
            // With five rows, 0 and 1 move by the offset, 2 stays, and 3 and 4 move the opposite
            // way.
            const TPoint3D expected = j <= 1 ? outwards : j >= n - 2 ? outwards.Negate() : TPoint3D{0, 0, 0};
            ExpectPoint(shift, expected, ("row " + std::to_string(j)).c_str(), 1e-12);
        }
    // Row 0 of the first column: the contour point (4, 0) on the axis through the anchor point.
    ExpectPoint(plain->VertexList().Item(0).P, TPoint3D{4, 0, 0}.FromWcsToOcs({0, 0, -1}).Add(at).Scale(0.1));
}

TEST_F(ContoursTest, ShorteningMovesOnlyThePointsTheContourHas) {
    channel.rail.SetAnkertyp(atR);
    Rail::Fill(*channel.rail.AnchorKonturlist(), {{4, 0, 0}, {4, 40, 0}, {9, 45, 0}});
    auto* mesh = dynamic_cast<TPolygon_mesh_*>(
        grafik->AddAnkerKontur(channel.rail, {0, 0, 0}, {0, 0, 1}, 1, 0, 10, false));
    ASSERT_NE(mesh, nullptr) << "no second contour: the round body, all three points shortened";
    EXPECT_EQ(mesh->N(), 3);
    // The shortening of 10 is taken off along the axis: contour height 0 becomes -10 and 45
    // becomes 35, drawn as -1 and 3.5.
    EXPECT_NEAR(mesh->VertexList().Item(0).P.z, -1, 1e-12);
    EXPECT_NEAR(mesh->VertexList().Item(2).P.z, 3.5, 1e-12);

    // A flat outline of five points: only the indices 3 and 4 move.
    channel.rail.SetAnkertyp(atT128);
    const std::vector<TPoint3D> flat = {{-8, 0, 0}, {-8, 30, 0}, {-15, 30, 0}, {-15, 40, 0}, {15, 40, 0}};
    Rail::Fill(*channel.rail.AnchorKonturlist2(), flat);
    auto outline = [&](double shortening) {
        auto* poly = dynamic_cast<TLWPolyline_*>(
            grafik->AddAnkerKontur(channel.rail, {0, 0, 0}, {0, 0, -1}, 1, 0, shortening, true));
        return poly->VertexList().ToPointList();
    };
    const TPointList full = outline(0), shortened = outline(10);
    ASSERT_EQ(shortened.size(), flat.size());
    // The result of the comparison is itself checked: equal for indices 0 to 2, different for 3
    // and 4. A point that should move but stays is reported too.
    for (size_t i = 0; i < flat.size(); ++i)
        EXPECT_EQ(full[i] == shortened[i], i < 3) << i;
}

// The outline lies in the plane of the channel and is extruded across it by factor times anchor
// width. Its elevation starts half that width before the axis, which centres the body on y 0, or
// on the y of the anchor point.
TEST_F(ContoursTest, FlatAnchorsAreExtrudedOutlinesCentredOnTheirAxis) {
    channel.rail.SetAnkertyp(atT140);
    Rail::Fill(*channel.rail.AnchorKonturlist(), {{-5, 0, 0}, {-5, 40, 0}, {5, 40, 0}, {5, 0, 0}});
    auto anchor = [&](double y) {
        return dynamic_cast<TLWPolyline_*>(
            grafik->AddAnkerKontur(channel.rail, {100, y, 0}, {0, 0, -1}, 0.98, 0, 0, false));
    };
    TLWPolyline_* onAxis = anchor(0);
    ASSERT_NE(onAxis, nullptr);
    EXPECT_EQ(polylines().size(), 1u);
    EXPECT_EQ(onAxis->PXFlag(), 7);
    EXPECT_TRUE(onAxis->Closed());
    ExpectPoint(onAxis->Extrusion(), {0, 1, 0});
    EXPECT_NEAR(onAxis->Thickness(), 0.98 * 20 * 0.1, 1e-12);
    EXPECT_NEAR(onAxis->Flag38(), -0.98 * 20 / 2 * 0.1, 1e-12);
    // Four zero bulges: one for each point, all edges straight.
    EXPECT_TRUE(onAxis->VertexList().ToBulgeList() == TBulgeList(4, 0.0));

    TLWPolyline_* aside = anchor(30);
    // An anchor of the second channel is one body at its y, none on the first channel's axis.
    ASSERT_EQ(polylines().size(), 2u);
    EXPECT_EQ(polylines()[1], aside);
    // Half the width back from y 30: (-9.8 + 30) * 0.1 = 2.02.
    EXPECT_NEAR(aside->Flag38(), (-0.98 * 20 / 2 + 30) * 0.1, 1e-12);
    // The outline runs down into the concrete (world z < 0) along the channel at x = 100.
    for (const TPoint3D& p : aside->VertexList().ToPointList()) {
        // The elevation is left out on purpose of the conversion, so world y is 0 and only the
        // outline's own plane is examined.
        const TPoint3D world = TPoint3D{p.x, p.y, 0}.FromOcsToWcs({0, 1, 0});
        EXPECT_LE(world.z, 1e-12);
        EXPECT_NEAR(world.y, 0, 1e-12);
        // The factor shrinks the outline too: the half width 5 becomes 5 * 0.98 * 0.1 = 0.49 on
        // either side of x 10.
        EXPECT_NEAR(std::abs(world.x - 10), 0.49, 1e-9);
    }
}

// The calls build on each other: the first contour keeps its single point throughout, so any
// polyline must come from the second contour, chosen by the last argument or by a shortening.
TEST_F(ContoursTest, SecondContourMakesEvenARoundTypeFlatAndShortContoursGiveNone) {
    channel.rail.SetAnkertyp(atR);
    Rail::Fill(*channel.rail.AnchorKonturlist(), {{4, 0, 0}});
    EXPECT_EQ(grafik->AddAnkerKontur(channel.rail, {0, 0, 0}, {0, 0, -1}, 1, 0, 0, false), nullptr);
    Rail::Fill(*channel.rail.AnchorKonturlist2(), {{-5, 0, 0}, {-5, 40, 0}, {5, 40, 0}});
    EXPECT_NE(dynamic_cast<TLWPolyline_*>(
                  grafik->AddAnkerKontur(channel.rail, {0, 0, 0}, {0, 0, -1}, 1, 0, 0, true)),
              nullptr);
    EXPECT_NE(dynamic_cast<TLWPolyline_*>(
                  grafik->AddAnkerKontur(channel.rail, {0, 0, 0}, {0, 0, -1}, 1, 0, 5, false)),
              nullptr)
        << "a shortening chooses the second contour";
    EXPECT_EQ(grafik->AddAnkerKontur(channel.rail, {0, 0, 0}, {0, 0, -1}, 1, 0, 0, false), nullptr)
        << "the first contour has one point";
    EXPECT_DOUBLE_EQ(InchToMm(2), 50.8);
}

} // namespace
