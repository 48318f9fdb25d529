/*
 * Checks how tessellated circles and discs are built, drawn, snapped to, selected, moved and
 * copied, against numbers worked out by hand. The fixture adds entities to one shared list, and
 * tests set the document's snap or fill mode where they need it. Results come from captured GL
 * primitives or from calls on the entity itself. The last test uses a document and list of its own
 * and reads pixels from rendered frames.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/Line_.h"

#include <GL/gl.h>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

// An oblique screen: local z shifts the pixel by (z / 2, z / 4), so raised candidates have pixels of
// their own.
TPoint ObliqueMap(const TPoint3D& P, const Matrix* OCS) {
    // A null OCS means P is already in world coordinates. Local (0, 0, 8) lands on pixel (4, 2)
    // and (10, 0, 8) on (14, 2).
    const TPoint3D q = OCS ? TransformPoint(P, *OCS) : P;
    return {std::int32_t(std::lround(q.x + q.z / 2)), std::int32_t(std::lround(q.y + q.z / 4))};
}

// The list owns the entities added here, so a returned reference is good only while its entity
// stays in the list.
class LWCircleTest : public EntityGLTest {
protected:
    TLWCircle_& AddCircle(double radius, double thickness = 0, std::int32_t pxflag = 0, double angle = 0,
                          const TPoint3D& extr = ZAxis3D, const TPoint3D& centre = {0, 0, 0}) {
        auto c = std::make_unique<TLWCircle_>(1, 1.0, true, extr, thickness, angle, centre, radius, 5, 0, 0,
                                              &list, 38, QString());
        TLWCircle_& ref = *c;
        list.AddEntity(std::move(c));
        ref.SetPXFlag(pxflag);
        return ref;
    }
    TDisc_& AddDisc(double radius, double inner, double thickness = 0, std::int32_t pxflag = 0) {
        auto d = std::make_unique<TDisc_>(1, 1.0, true, ZAxis3D, thickness, 0, TPoint3D{0, 0, 0}, radius,
                                          inner, 5, 0, 0, &list, 39, QString());
        TDisc_& ref = *d;
        list.AddEntity(std::move(d));
        ref.SetPXFlag(pxflag);
        return ref;
    }
    TPoint3D World(TLWCircle_& c, const TPoint3D& local) { return TransformPoint(local, *c.OCS_WCS()); }
    // The snap result of the entity alone for the mouse pixel.
    TFangResult Snap(TCAD_Entity& e, TPoint mouse, coord_convert map = ObliqueMap) {
        // The entity is asked directly rather than through the list, so others added earlier
        // cannot win the snap.
        TFangContextInfo context = IdentityContext();
        context.map_fn = map;
        TFangResult result = FreshResult();
        e.ClosestVertex(mouse, context, result);
        return result;
    }
};

} // namespace

TEST_F(LWCircleTest, PolygonFollowsSegmentsAndTheSettersClamp) {
    TLWCircle_& c = AddCircle(5);
    // 32 segments give 32 corners plus the first one repeated to close the ring.
    ASSERT_EQ(c.VirtualPoints().size(), 33u);
    EXPECT_EQ(c.VirtualPoints().front(), c.VirtualPoints().back());
    EXPECT_EQ(c.Loops(), 1);
    EXPECT_EQ(c.Stacks(), 1);
    int changes = 0;
    c.OnChange = [&](TGLPersistent*) { ++changes; };
    c.SetSegments(32);
    c.SetLoops(1);
    c.SetRadius(5);
    EXPECT_EQ(changes, 0);
    for (const std::uint8_t s : {0, 1, 2}) {
        c.SetSegments(s);
        EXPECT_EQ(c.Segments(), 3) << int(s);
    }
    EXPECT_EQ(c.VirtualPoints().size(), 4u);
    for (const std::int32_t l : {0, -3}) {
        c.SetLoops(l);
        EXPECT_EQ(c.Loops(), 1) << l;
    }
    EXPECT_EQ(changes, 1); // 32 -> 3 once; the later clamps store the value already held
}

TEST_F(LWCircleTest, AngleTurnsThePolygonBeforeItIsPlaced) {
    TLWCircle_& c = AddCircle(4, 0, 0, 90, ZAxis3D, {10, 20, 0});
    // Unturned, the first corner is at local (4, 0). 90 degrees takes it to (0, 4), and the centre
    // (10, 20) then puts it at (10, 24).
    const TPoint3D first = World(c, c.VirtualPoints().front());
    EXPECT_NEAR(first.x, 10, 1e-9);
    EXPECT_NEAR(first.y, 24, 1e-9);
    // Extents grow by the placed ring, not by a square around it.
    c.SetAngle(45);
    // The bounds start inverted so that the first point replaces them. 45 degrees is four steps of
    // 11.25, so corners still fall on the axes: 10 + 4 = 14 and 20 - 4 = 16. A turned square would
    // reach about 5.66 from the centre.
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(c.Max_Min_Extents(hi, lo));
    EXPECT_NEAR(hi.x, 14, 1e-9);
    EXPECT_NEAR(lo.y, 16, 1e-9);
}

TEST_F(LWCircleTest, FlatCircleIsAnOutlineOrADiscSeenFromBothSides) {
    doc.FillmodeValue = true;
    TLWCircle_& outline = AddCircle(10);
    EXPECT_EQ(outline.GetPolygonMode(), unsigned(GL_LINE));
    const auto lines = Capture(outline);
    EXPECT_EQ(CountOf(lines, GLPrimitiveKind::Line), 32);
    EXPECT_EQ(CountOf(lines, GLPrimitiveKind::Polygon), 0);

    TLWCircle_& filled = AddCircle(10, 0, 1);
    EXPECT_EQ(filled.GetPolygonMode(), unsigned(GL_FILL));
    // Counts polygons by the sign of their projected area; the comparison adds 0 for other
    // primitives. Equal counts mean that both windings are submitted alike.
    int front = 0, back = 0;
    for (const auto& p : Capture(filled))
        (p.SignedArea() > 0 ? front : back) += p.kind == GLPrimitiveKind::Polygon;
    EXPECT_GT(front, 0);
    EXPECT_EQ(front, back);
}

TEST_F(LWCircleTest, NegativeThicknessDrawsDownToThicknessWithTheCapsExchanged) {
    doc.FillmodeValue = true;
    // The window depth of local height z in the test projection.
    const auto depth = [](double z) { return 0.5 - z / 2000; };
    // The winding of the cap at height z: +1 counter-clockwise seen from above, -1 clockwise.
    const auto capWinding = [&](double thickness, double z) {
        TLWCircle_& c = AddCircle(10, thickness, 1);
        int winding = 0;
        for (const auto& p : Capture(c)) {
            // Walls are seen edge-on and project to zero area, so this leaves only cap polygons.
            bool flat = p.kind == GLPrimitiveKind::Polygon && std::fabs(p.SignedArea()) > 1e-3;
            for (const auto& v : p.vertices) {
                // Depth falls as z rises, so the higher end is the lower bound: thickness 5 allows
                // 0.4975 to 0.5, thickness -5 allows 0.5 to 0.5025.
                EXPECT_GE(v.z, depth(std::max(0.0, thickness)) - 1e-4);
                EXPECT_LE(v.z, depth(std::min(0.0, thickness)) + 1e-4);
                flat &= std::fabs(v.z - depth(z)) < 1e-4;
            }
            if (flat) winding = p.SignedArea() > 0 ? 1 : -1;
        }
        c.SetVisibility(false);
        return winding;
    };
    const int upBottom = capWinding(5, 0), upTop = capWinding(5, 5);
    const int downBottom = capWinding(-5, 0), downTop = capWinding(-5, -5);
    // If no cap were found the winding would be 0, and the comparisons below could pass as 0 ==
    // -0.
    ASSERT_NE(upBottom, 0);
    EXPECT_EQ(upTop, -upBottom);
    EXPECT_EQ(downBottom, -upBottom);
    EXPECT_EQ(downTop, upBottom);
}

TEST_F(LWCircleTest, WireCylinderAndDiscDrawEveryRing) {
    // There are 33 verticals rather than 32 because the closing point repeats the first and gets a
    // stroke too.
    TLWCircle_& wire = AddCircle(10, 5);
    // Bottom and top strips of 32 edges and 33 verticals.
    EXPECT_EQ(CountOf(Capture(wire), GLPrimitiveKind::Line), 32 + 32 + 33);
    TDisc_& ring = AddDisc(10, 4, 5);
    EXPECT_EQ(CountOf(Capture(ring), GLPrimitiveKind::Line), 2 * (32 + 32 + 33));
    TDisc_& flatRing = AddDisc(10, 4);
    EXPECT_EQ(CountOf(Capture(flatRing), GLPrimitiveKind::Line), 64);
}

TEST_F(LWCircleTest, TexturedWallsRunAroundOnceAndUpByTheirCircumference) {
    doc.FillmodeValue = true;
    TLWCircle_& c = AddCircle(10, 5, 1);
    c.SetPrivateBrush(QStringLiteral("NoSuchMaterial"));
    float maxS = 0, maxT = 0;
    int walls = 0;
    for (const auto& p : Capture(c)) {
        if (p.kind != GLPrimitiveKind::Polygon || std::fabs(p.SignedArea()) > 1e-3) continue;
        ++walls;
        for (const auto& v : p.vertices) {
            maxS = std::max(maxS, v.s);
            maxT = std::max(maxT, v.t);
        }
    }
    EXPECT_EQ(walls, 32 * 2 * 2); // two triangles a strip, a strip each way
    // s goes from 0 to 1 once around, and t is height over circumference: 5 / 62.83, about 0.0796.
    EXPECT_NEAR(maxS, 1, 1e-5);
    EXPECT_NEAR(maxT, 5 / (2 * std::numbers::pi * 10), 1e-5);
}

TEST_F(LWCircleTest, CentreAndQuadrantCandidatesIncludeTheTopOnlyWithAThickness) {
    doc.OSModeValue = SnapMode::Center;
    TLWCircle_& tall = AddCircle(10, 8);
    // The top centre lies at pixel (4, 2) of the oblique screen.
    TFangResult result = Snap(tall, {4, 2});
    EXPECT_EQ(result.Entity, &tall);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{0, 0, 8}));
    tall.SetVisibility(false);
    TLWCircle_& flat = AddCircle(10);
    EXPECT_EQ(Snap(flat, {4, 2}).closest_vertex, (TPoint3D{0, 0, 0}));

    doc.OSModeValue = SnapMode::Quadrant;
    struct Case {
        double thickness;
        TPoint3D expected;
    };
    // With a thickness of 8 both base and raised quadrants must be found. The raised ones lie (4,
    // 2) pixels from those below them, so (0, 10, 8) is aimed at from (4, 12).
    for (const Case& k :
         {Case{0, {10, 0, 0}}, Case{0, {0, 10, 0}}, Case{0, {-10, 0, 0}}, Case{0, {0, -10, 0}},
          Case{8, {10, 0, 0}}, Case{8, {0, -10, 0}}, Case{8, {10, 0, 8}}, Case{8, {0, 10, 8}},
          Case{8, {-10, 0, 8}}, Case{8, {0, -10, 8}}}) {
        TLWCircle_& c = AddCircle(10, k.thickness);
        const TPoint mouse = ObliqueMap(k.expected, nullptr);
        const TFangResult r = Snap(c, mouse);
        EXPECT_EQ(r.closest_vertex, k.expected) << k.thickness << " " << mouse.X << "," << mouse.Y;
        EXPECT_EQ(r.OsModeFlag, SnapMode::Quadrant);
        c.SetVisibility(false);
    }
}

TEST_F(LWCircleTest, PerpendicularCandidateFacesTheLastPoint) {
    doc.OSModeValue = SnapMode::Perpendicular;
    // Seen from the centre (10, 0), the last point lies in direction (20, 30), or 56.31 degrees,
    // so the expected point is about (15.547, 8.321).
    doc.LastPointValue = {30, 30, 0};
    TLWCircle_& c = AddCircle(10, 0, 0, 0, ZAxis3D, {10, 0, 0});
    const TFangResult r = Snap(c, {17, 7}, IdentityMap);
    // A polygon corner lies close by, at 5 * 11.25 = 56.25 degrees with x about 15.556. The
    // tolerance of 1e-9 tells the point on the true circle from that corner.
    EXPECT_NEAR(r.closest_vertex.x, 10 + 10 * std::cos(std::atan2(30.0, 20.0)), 1e-9);
    EXPECT_NEAR(r.closest_vertex.y, 10 * std::sin(std::atan2(30.0, 20.0)), 1e-9);
}

TEST_F(LWCircleTest, InsideAFlatCircleOrADiscsHoleItIsPickedAndSnapped) {
    doc.OSModeValue = SnapMode::Center;
    TLWCircle_& circle = AddCircle(100);
    TFangResult r = FreshResult();
    // Pixel (20, 10) is about 22 from the centre and far from the outline at 100, so the pick
    // rests on being inside.
    list.ClosestVertex({20, 10}, IdentityContext(), r);
    EXPECT_EQ(r.Entity, &circle);
    circle.SetVisibility(false);

    TDisc_& disc = AddDisc(100, 60);
    EXPECT_EQ(disc.InnerPoints().size(), 33u);
    EXPECT_TRUE(disc.Is_Point_Inside_Object3D({20, 10}, IdentityContext()));
    r = FreshResult();
    disc.ClosestVertex({20, 10}, IdentityContext(), r);
    EXPECT_EQ(r.Entity, &disc);
    EXPECT_EQ(r.closest_vertex, (TPoint3D{0, 0, 0}));
    // Selection sees the outer ring only.
    EXPECT_FALSE(disc.IsInsideRect3D(IdentityContext(), {-70, -70}, {70, 70}));
    // The window of 70 before this holds the inner ring of 60 but cuts the outer one; this window
    // just reaches the outer ring on all sides.
    EXPECT_TRUE(disc.IsInsideRect3D(IdentityContext(), {-100, -100}, {100, 100}));
    // The window's corners are 70.7 from the centre, so it crosses the inner ring at 60 without
    // reaching the outer one at 100.
    EXPECT_FALSE(disc.IsTouchRect3D(IdentityContext(), {-50, -50}, {50, 50}));
}

TEST_F(LWCircleTest, WindowSelectionIncludesTheEdgesAndTheRaisedRing) {
    TLWCircle_& c = AddCircle(10);
    const TFangContextInfo context = IdentityContext();
    EXPECT_TRUE(c.IsInsideRect3D(context, {10, 10}, {-10, -10}));
    EXPECT_FALSE(c.IsInsideRect3D(context, {-9, -10}, {10, 10}));
    EXPECT_TRUE(c.IsTouchRect3D(context, {9, -1}, {12, 1}));
    c.SetThickness(6);
    TFangContextInfo oblique = context;
    oblique.map_fn = ObliqueMap;
    // The raised ring is shifted by (6 / 2, 6 / 4) = (3, 1.5). Its right end is at 13 and its top
    // at 11.5, rounded to 12, so the next window just holds both rings.
    EXPECT_FALSE(c.IsInsideRect3D(oblique, {-10, -10}, {10, 10}));
    EXPECT_TRUE(c.IsInsideRect3D(oblique, {-10, -10}, {13, 12}));
    // Beside the base ring: the raised ring and the verticals pass there.
    EXPECT_TRUE(c.IsTouchRect3D(oblique, {12, 1}, {14, 3}));
    // Outside both rings' images but on a wall between them.
    TLWCircle_& big = AddCircle(100, 60);
    // The raised ring is centred at pixel (30, 15). The point is 100.2 from the base centre and
    // 100.3 from the raised one, outside both radii of 100, so only a wall can hold it.
    EXPECT_TRUE(big.Is_Point_Inside_Object3D({59, -81}, oblique));
    big.SetThickness(0);
    EXPECT_FALSE(big.Is_Point_Inside_Object3D({59, -81}, oblique));
}

TEST_F(LWCircleTest, MoveGoesByTheWorldDisplacementWhateverTheExtrusion) {
    // With the extrusion along -Z the circle's own axes differ from the world's, so a displacement
    // taken as local could come out in another direction.
    TLWCircle_& c = AddCircle(3, 0, 0, 0, NegZAxis3D, {2, 5, 1});
    const TPoint3D before = World(c, {0, 0, 0});
    c.Move_({1, 0, 0});
    const TPoint3D after = World(c, {0, 0, 0});
    EXPECT_NEAR(after.x - before.x, 1, 1e-12);
    EXPECT_NEAR(after.y - before.y, 0, 1e-12);
    EXPECT_NEAR(after.z - before.z, 0, 1e-12);
}

TEST_F(LWCircleTest, DiscCopiesItsInnerRadiusAndRebuildsItOnlyAtANotification) {
    TDisc_& a = AddDisc(10, 4);
    TDisc_& b = AddDisc(20, 8);
    // Six segments on the source show that the copy takes over the segment count too: 7 inner
    // points.
    b.SetSegments(6);
    a.Assign(&b);
    EXPECT_EQ(a.Radius(), 20);
    EXPECT_EQ(a.InnerRadius(), 8);
    ASSERT_EQ(a.InnerPoints().size(), 7u);
    EXPECT_NEAR(a.InnerPoints().front().x, 8, 1e-12);
    a.SetInnerRadius(2);
    // The setter leaves the ring at the old radius of 8; NotifyChange below is what rebuilds it.
    EXPECT_NEAR(a.InnerPoints().front().x, 8, 1e-12);
    a.NotifyChange(&a);
    EXPECT_NEAR(a.InnerPoints().front().x, 2, 1e-12);
}

TEST_F(LWCircleTest, SortOrdersAndTheFactory) {
    // Registered first, so that the null results below are not due to an empty factory.
    RegisterEntityKinds();
    EXPECT_EQ(AddCircle(1).SortOrder(), 32);
    EXPECT_EQ(AddDisc(2, 1).SortOrder(), 31);
    for (const std::uint8_t kind : {38, 39})
        EXPECT_EQ(list.NewItem(kind), nullptr) << int(kind);
}

TEST_F(LWCircleTest, DashedLineTypeDrawsThePatternInsteadOfTheRings) {
    auto dashed = std::make_unique<DashedLineType>(9, QStringLiteral("Dashed"));
    std::vector<TCAD_Entity*> walked;
    // Records the entity and adds one fixed line whatever the shape, so the counts below are those
    // of the pattern and not of the rings.
    dashed->MakePattern = [&](TCAD_Entity* entity, TCAD_EntityList* pattern) {
        walked.push_back(entity);
        pattern->AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{0, 0, 0},
                                                    TPoint3D{5, 0, 0}, 5, 0, 0, pattern, 2, QString()));
    };
    doc.LineTypes.push_back(std::move(dashed));
    const auto dashedId = 9;
    TLWCircle_& c = AddCircle(10);
    c.SetLineTypeID(dashedId);
    EXPECT_EQ(CountOf(Capture(c), GLPrimitiveKind::Line), 1);
    TDisc_& d = AddDisc(10, 5, 4);
    d.SetLineTypeID(dashedId);
    // Bottom and top copies of the pattern and the two vertical strokes at its ends.
    EXPECT_EQ(CountOf(Capture(d), GLPrimitiveKind::Line), 4);
    // One entry for each entity: the disc's pattern is made once and serves for both its copies.
    EXPECT_EQ(walked, (std::vector<TCAD_Entity*>{&c, &d}));
}

TEST_F(LWCircleTest, IntersectionsComeFromTheTableUnderTheCircleAndNeverForADisc) {
    RegisterEntityKinds();
    // The chain runs from the class itself to its base, which lets a disc meet a row written for
    // circles.
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TDisc_)),
              (std::vector<std::type_index>{typeid(TDisc_), typeid(TLWCircle_)}));
    CADIntersections& table = CADIntersections::Instance();
    {
        // A crossing at world (10, 0, 0) with any other tessellated circle or disc.
        table.SetRoutine(typeid(TLWCircle_), typeid(TLWCircle_), [](TCAD_Entity&, TCAD_Entity&) {
            return std::vector<TPoint3D>{{10, 0, 0}};
        });
        // The table is a single shared instance, so the routine set above must not outlast this
        // block; the destructor restores the rows however the block is left.
        struct Cleanup {
            CADIntersections& table;
            // The entity rows again, the tessellated circles' own row among them.
            ~Cleanup() { table.SetEntityRows(); }
        } cleanup{table};

        doc.OSModeValue = SnapMode::Intersection;
        // Turned by 90 degrees: the candidate's pixel is still the crossing's own.
        TLWCircle_& c = AddCircle(10, 0, 0, 90);
        TDisc_& partner = AddDisc(10, 5);
        TFangResult r = FreshResult(4);
        r.EntityList = {&c, &partner};
        EXPECT_TRUE(c.IsIntersection({10, 0}, 0, IdentityContext(), r));
        EXPECT_EQ(r.Entity, &c);
        EXPECT_EQ(r.OsModeFlag, SnapMode::Intersection);
        EXPECT_EQ(r.closest_vertex, (TPoint3D{10, 0, 0}));

        TFangResult none = FreshResult();
        // The same two entities with the disc asking: it finds nothing although the routine would
        // return a crossing.
        none.EntityList = {&partner, &c};
        EXPECT_FALSE(partner.IsIntersection({10, 0}, 0, IdentityContext(), none));
        EXPECT_EQ(none.Entity, nullptr);
    }
    // The cleanup restored the table's own row: two real circles cross twice again.
    TLWCircle_& a = AddCircle(10);
    // Circles of radius 10 with centres 10 apart cross at x = 5, y about -8.66 and 8.66.
    TLWCircle_& b = AddCircle(10, 0, 0, 0, ZAxis3D, {10, 0, 0});
    EXPECT_EQ(table.Intersect(typeid(TLWCircle_), a, b).size(), 2u);
}

#include "EntitySceneTestSupport.h"
#include "cad/scene/GLLightSource.h"

TEST(LWCircleScene, SolidDiscIsATubeOpenThroughItsHole) {
    ViewDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
    EntityScene world;
    auto tube = std::make_unique<TDisc_>(1, 1.0, true, ZAxis3D, 20, 0, TPoint3D{0, 0, 0}, 30, 15, 2, 0, 0,
                                         &list, 39, QString());
    TDisc_& disc = *tube;
    list.AddEntity(std::move(tube));
    disc.SetPXFlag(1);
    world.object->Draw = [&](TRenderContextInfo& rci) { list.Render_Primitives(rci, sdLayer, {}); };
    auto* light = world.scene.Objects()->AddNewChild<TGLLightSource>();
    light->SetPosition(200, -300, 600);
    light->SetLightStyle(lsOmni);

    world.Frame();
    const QImage top = world.Frame();
    // Samples the pixel over a point of the top face at z = 20. Image rows count down from the top
    // while screen y counts up, hence the subtraction from the height.
    const auto at = [&](const QImage& frame, double x, double y) {
        const TAffineVector s = world.buffer.WorldToScreen({float(x), float(y), 20});
        return frame.pixel(int(std::lround(s[0])), world.buffer.Height() - 1 - int(std::lround(s[1])));
    };
    // Packing the channels again with qRgb drops the frame's alpha, so only colour is compared.
    // The samples lie at radius 0 in the hole, 22 on the face between 15 and 30, and 40 outside.
    EXPECT_EQ(qRgb(qRed(at(top, 0, 0)), qGreen(at(top, 0, 0)), qBlue(at(top, 0, 0))), qRgb(0, 0, 0));
    EXPECT_GT(qRed(at(top, 22, 0)) + qGreen(at(top, 22, 0)), 60);
    EXPECT_EQ(qRgb(qRed(at(top, 40, 0)), qGreen(at(top, 40, 0)), qBlue(at(top, 40, 0))), qRgb(0, 0, 0));

    world.LookFrom({0, -600, 500}, {0, 0.64f, 0.77f});
    world.Frame();
    EntityScene::Keep(world.Frame(), QStringLiteral("disc-tube-oblique"));
}
