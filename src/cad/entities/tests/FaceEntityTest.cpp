/*
 * Checks faces and solids: what they draw, their extents, change events, snapping, selection,
 * moving, assignment and intersections. The fixture's helpers put each entity into the shared
 * list, which owns it, and hand back a reference. Drawing is checked on the primitives captured
 * from Render, often by comparing two entities that must look alike. Snapping and drawing are
 * steered through values of the shared document, such as the snap mode, the last point and the
 * fill mode, which have to be set before the call that reads them.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/Polyface_mesh_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/entities/Polyline_.h"

#include <algorithm>
#include <cfloat>

namespace {

// A square of side 10 in the plane z = 0, counter-clockwise seen from above. The picking tests map
// one unit to one pixel, while the GL captures use the fixture's scale of 2.
const TPoint3D C1{0, 0, 0}, C2{10, 0, 0}, C3{10, 10, 0}, C4{0, 10, 0};

class FaceTest : public EntityGLTest {
protected:
    // The reference is taken before the pointer is moved into the list, because the pointer is
    // empty afterwards. It stays usable as long as the list keeps the entity.
    T3DFace_& AddFace(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4,
                      std::int16_t flag70 = 0) {
        auto face = std::make_unique<T3DFace_>(1, 1.0, ZAxis3D, true, p1, p2, p3, p4, flag70, 5, 0, 0, &list,
                                               13, QString());
        T3DFace_& ref = *face;
        list.AddEntity(std::move(face));
        return ref;
    }
    // Works like AddFace, with a thickness and an extrusion direction in addition; the corners are
    // given in the object system of that direction.
    TSolid_& AddSolid(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4,
                      double thickness, const TPoint3D& extr = ZAxis3D) {
        auto solid = std::make_unique<TSolid_>(1, 1.0, true, p1, p2, p3, p4, extr, thickness, 5, 0, 0, &list,
                                               14, QString());
        TSolid_& ref = *solid;
        list.AddEntity(std::move(solid));
        return ref;
    }
    // Starts each time from the largest distance, so the first candidate in reach wins and nothing
    // carries over from an earlier snap. The document's snap mode decides which points are
    // offered.
    TFangResult Snap(TCAD_Entity& entity, TPoint mouse) {
        TFangResult result;
        result.SquareDistance = DBL_MAX;
        entity.ClosestVertex(mouse, IdentityContext(), result);
        return result;
    }
    // Reduces each primitive to its kind followed by its vertex positions. Equality then means the
    // same shapes in the same order, while normals, colours and texture coordinates are left out
    // of the comparison.
    static std::vector<std::vector<float>> Geometry(const std::vector<GLCapturedPrimitive>& primitives) {
        std::vector<std::vector<float>> geometry;
        for (const auto& p : primitives) {
            // The kind leads the row so that a line and a polygon never compare equal.
            std::vector<float> g{float(int(p.kind))};
            for (const auto& v : p.vertices)
                g.insert(g.end(), {v.x, v.y, v.z});
            geometry.push_back(std::move(g));
        }
        return geometry;
    }
};

} // namespace

TEST_F(FaceTest, ANewFaceIsFilledOnBothSidesAndDrawsItsWholeOutlineWithoutFillMode) {
    T3DFace_& face = AddFace(C1, C2, C3, C4, 0x0F);
    EXPECT_EQ(face.PXFlag() & 3, 3);
    EXPECT_EQ(face.Flag70(), 0x0F);
    EXPECT_EQ(face.SortOrder(), 50);
    const auto filled = Capture(face);
    EXPECT_EQ(CountOf(filled, GLPrimitiveKind::Line), 0);
    // Each side of the four-cornered face arrives as two polygons, hence four.
    EXPECT_EQ(CountOf(filled, GLPrimitiveKind::Polygon), 2 + 2) << "front and back";
    // The mode is read from the document while drawing, so the same entity switches to its outline
    // without being touched.
    doc.FillmodeValue = false;
    const auto outline = Capture(face);
    EXPECT_EQ(CountOf(outline, GLPrimitiveKind::Line), 4) << "every edge, whatever Flag70 says";
    EXPECT_EQ(CountOf(outline, GLPrimitiveKind::Polygon), 0);
}

TEST_F(FaceTest, ASolidWithoutThicknessDrawsExactlyAsAFace) {
    T3DFace_& face = AddFace(C1, C2, C3, C4);
    TSolid_& solid = AddSolid(C1, C2, C3, C4, 0);
    EXPECT_EQ(solid.SortOrder(), 51);
    // Both modes matter, since filled and outlined faces give different primitives.
    for (bool fill : {true, false}) {
        doc.FillmodeValue = fill;
        EXPECT_EQ(Geometry(Capture(solid)), Geometry(Capture(face))) << fill;
    }
}

// A thickness of -5 spans z = -5 to 0. That is the same prism as the lowered corners with a
// thickness of +5, so both must produce identical geometry, including the turning sense of the
// caps.
TEST_F(FaceTest, ANegativeThicknessDrawsThePrismBelowWithCapsFacingOutwards) {
    TSolid_& down = AddSolid(C1, C2, C3, C4, -5);
    const auto lowered = [](const TPoint3D& p) { return RaisedZ(p, -5); };
    TSolid_& up = AddSolid(lowered(C1), lowered(C2), lowered(C3), lowered(C4), 5);
    const auto drawn = Capture(down);
    EXPECT_EQ(Geometry(drawn), Geometry(Capture(up)));
    // Four walls of two polygons each, plus two for either cap, make 12.
    EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Polygon), 4 * 2 + 2 + 2);
    // Seen from above, the nearer (top) cap turns counter-clockwise and the bottom cap clockwise.
    std::vector<std::pair<float, double>> caps; // depth, signed area
    // The walls are seen edge-on from above and project to almost no area, so the threshold of 1
    // leaves only the caps, which cover 20 by 20 pixels each.
    for (const auto& p : drawn)
        if (p.kind == GLPrimitiveKind::Polygon && std::fabs(p.SignedArea()) > 1)
            caps.push_back({p.vertices[0].z, p.SignedArea()});
    ASSERT_EQ(caps.size(), 4u);
    // A smaller window depth is nearer, so after sorting the first two entries belong to the top
    // cap and the last two to the bottom one.
    std::sort(caps.begin(), caps.end());
    EXPECT_GT(caps[0].second, 0);
    EXPECT_GT(caps[1].second, 0);
    EXPECT_LT(caps[2].second, 0);
    EXPECT_LT(caps[3].second, 0);
}

TEST_F(FaceTest, ASolidOnOneLineDrawsItsWallsButNoCaps) {
    // The corners run C1, C2, C2, C1: the second and fourth edge have no length and give no wall,
    // while the first and third each give one. The outline encloses no area, so there is nothing
    // to cap.
    TSolid_& flat = AddSolid(C1, C2, C2, C1, 5);
    const auto drawn = Capture(flat);
    EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Polygon), 2 * 2) << "two walls of length, no caps";
}

TEST_F(FaceTest, ExtentsOfASolidIncludeItsLiftedCornersButAFacesThicknessIsIgnored) {
    TSolid_& solid = AddSolid(C1, C2, C3, C4, 5);
    T3DFace_& face = AddFace(C1, C2, C3, C4);
    // The face carries the same thickness as the solid, yet its top stays at 0.
    face.SetThickness(5);
    for (auto [entity, top] : {std::pair<TCAD_Entity*, double>{&solid, 5}, {&face, 0}}) {
        // The bounds start inside out, so the first corner replaces both of them.
        TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
        ASSERT_TRUE(entity->Max_Min_Extents(hi, lo));
        EXPECT_EQ(hi, (TPoint3D{10, 10, top}));
        EXPECT_EQ(lo, (TPoint3D{0, 0, 0}));
    }
}

TEST_F(FaceTest, CornerSettersIgnoreTinyChanges) {
    T3DFace_& face = AddFace(C1, C2, C3, C4);
    int changes = 0, dataChanges = 0;
    face.OnChange = [&](TGLPersistent*) { ++changes; };
    face.OnDataChange = [&](TGLPersistent*) { ++dataChanges; };
    // A shift of 1e-11 per coordinate counts as no change, and so does setting the flag to the
    // value it already has. Neither may raise an event.
    face.SetP1({1e-11, 1e-11, 1e-11});
    face.SetFlag70(0);
    EXPECT_EQ(changes, 0);
    face.SetP1({1, 0, 0});
    face.SetP4({0, 11, 0});
    face.SetFlag70(2);
    // Three real changes, each raising both events exactly once.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(dataChanges, 3);
    EXPECT_EQ(face.P1(), (TPoint3D{1, 0, 0}));
}

TEST_F(FaceTest, ATriangleClosedOntoP1HasNoFourthEdgeToSnapTo) {
    // The reference point for the perpendicular cases. Its foot on the diagonal from C3 to C1 is
    // (2, 2, 0).
    doc.LastPointValue = {0, 4, 0};
    T3DFace_& closedOnP1 = AddFace(C1, C2, C3, C1);
    T3DFace_& closedOnP3 = AddFace(C1, C2, C3, C3);
    const struct {
        const char* name;
        T3DFace_& face;
        std::int32_t osmode;
        TPoint mouse;
        TPoint3D expected;
    } cases[] = {
        // With P4 = P1 a fourth edge would offer P1 as its midpoint and the reference point as its foot.
        {"P4 = P1, mid", closedOnP1, SnapMode::Mid, {0, 1}, {5, 0, 0}},
        {"P4 = P1, perpendicular", closedOnP1, SnapMode::Perpendicular, {0, 3}, {2, 2, 0}},
        {"P4 = P3, mid", closedOnP3, SnapMode::Mid, {4, 4}, {5, 5, 0}},
        {"P4 = P3, perpendicular", closedOnP3, SnapMode::Perpendicular, {3, 2}, {2, 2, 0}},
    };
    for (const auto& c : cases) {
        doc.OSModeValue = c.osmode;
        T3DFace_& face = c.face;
        const TFangResult result = Snap(face, c.mouse);
        EXPECT_EQ(result.Entity, &face) << c.name;
        EXPECT_TRUE(SamePoint(result.closest_vertex, c.expected, 1e-9))
            << c.name << ": " << result.closest_vertex.x << ", " << result.closest_vertex.y;
        EXPECT_EQ(result.OsModeFlag, c.osmode) << c.name;
    }
}

TEST_F(FaceTest, WithoutASnapToolNoPerpendicularIsOffered) {
    T3DFace_& face = AddFace(C1, C2, C3, C4);
    doc.OSModeValue = SnapMode::Perpendicular;
    doc.SnapToolPresent = false;
    TFangResult result = Snap(face, {5, 1});
    EXPECT_EQ(result.Entity, nullptr);
    // Being touched and offering a snap point are separate results: the entity joins the list
    // although no point is set.
    EXPECT_EQ(result.EntityList.size(), 1u) << "it is still touched";
    doc.SnapToolPresent = true;
    // Straight below the middle of the lower edge, so the foot on that edge is (5, 0), 1 pixel
    // from the mouse.
    doc.LastPointValue = {5, -20, 0};
    result = Snap(face, {5, 1});
    EXPECT_EQ(result.Entity, &face);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{5, 0, 0}));
}

TEST_F(FaceTest, CornersSnapAsEndPointsAndTheSolidSnapsLikeItsBottom) {
    TSolid_& solid = AddSolid(C1, C2, C3, C4, 5);
    doc.OSModeValue = SnapMode::End;
    const TFangResult result = Snap(solid, {9, 9});
    // The lifted corner (10, 10, 5) falls on the same pixel as C3, so the exact comparison shows
    // that the bottom one is returned.
    EXPECT_EQ(result.closest_vertex, C3);
}

TEST_F(FaceTest, SelectionTests) {
    const TFangContextInfo context = IdentityContext();
    T3DFace_& face = AddFace(C1, C2, C3, C4);
    EXPECT_TRUE(face.Is_Point_Inside_Object3D({5, 5}, context));
    EXPECT_TRUE(face.Is_Point_Inside_Object3D({10, 5}, context)) << "on the edge";
    EXPECT_FALSE(face.Is_Point_Inside_Object3D({11, 5}, context));
    // The rectangle's first corner is the left one with the larger y. This one spans x from -1 to
    // 1 and y from 4 to 6 and so crosses the edge at x = 0.
    EXPECT_TRUE(face.IsTouchRect3D(context, {-1, 6}, {1, 4})) << "the edge P4-P1";
    // Lies wholly within the face but meets no edge, and only the outline counts as touched.
    EXPECT_FALSE(face.IsTouchRect3D(context, {4, 6}, {6, 4}));
    EXPECT_TRUE(face.IsInsideRect3D(context, {0, 10}, {10, 0}));
    // Ends at y = 9, which leaves the corners at y = 10 outside.
    EXPECT_FALSE(face.IsInsideRect3D(context, {0, 9}, {10, 0}));

    // Seen along the y axis: x to the right, z up.
    TFangContextInfo side = context;
    // In this projection the flat face shrinks to a line at height 0, while a solid shows its
    // walls. That is what separates the two below.
    side.map_fn = [](const TPoint3D& p, const Matrix* m) {
        const TPoint3D q = m ? TransformPoint(p, *m) : p;
        return TPoint{std::int32_t(std::lround(q.x)), std::int32_t(std::lround(q.z))};
    };
    TSolid_& solid = AddSolid(C1, C2, C3, C4, 10);
    EXPECT_TRUE(solid.IsTouchRect3D(side, {4, 11}, {6, 9})) << "the lifted outline";
    EXPECT_TRUE(solid.IsTouchRect3D(side, {-1, 6}, {1, 4})) << "a vertical edge";
    EXPECT_FALSE(face.IsTouchRect3D(side, {4, 11}, {6, 9}));
    // Hits a wall between the bottom at 0 and the top at 10; the face has nothing at that height.
    EXPECT_TRUE(solid.Is_Point_Inside_Object3D({5, 5}, side));
    EXPECT_FALSE(face.Is_Point_Inside_Object3D({5, 5}, side));
    EXPECT_FALSE(solid.IsInsideRect3D(side, {0, 9}, {10, 0})) << "the lifted corners count";
    EXPECT_TRUE(solid.IsInsideRect3D(side, {0, 10}, {10, 0}));
}

TEST_F(FaceTest, MoveTakesTheWorldDisplacementIntoTheObjectSystem) {
    // With the extrusion pointing down, the object's z runs against the world's, so a world shift
    // of +3 is -3 in the corners. Adding the displacement to them directly would fail the check
    // below.
    TSolid_& solid = AddSolid(C1, C2, C3, C4, 2, {0, 0, -1});
    const TPoint3D world = TransformPoint(solid.P3(), *solid.OCS_WCS());
    solid.Move_({1, 2, 3});
    EXPECT_TRUE(SamePoint(TransformPoint(solid.P3(), *solid.OCS_WCS()), world + TPoint3D{1, 2, 3}, 1e-9));
    EXPECT_EQ(solid.Thickness(), 2);
}

TEST_F(FaceTest, AssignCopiesCornersAndASolidsThickness) {
    TSolid_& source = AddSolid(C1, C2, C3, C4, 7);
    T3DFace_& face = AddFace(C4, C4, C4, C4);
    // A solid is accepted as the source for a face, which takes over its corners. Solid to solid,
    // the thickness follows as well, from 1 to 7.
    face.AssignEntity(&source);
    EXPECT_EQ(face.P2(), C2);
    TSolid_& solid = AddSolid(C4, C4, C4, C4, 1);
    solid.AssignEntity(&source);
    EXPECT_EQ(solid.P3(), C3);
    EXPECT_EQ(solid.Thickness(), 7);
}

TEST_F(FaceTest, IntersectionsComeFromThePairTableWithTheFaceAsCaller) {
    RegisterEntityKinds();
    T3DFace_& face = AddFace(C1, C2, C3, C4);
    TSolid_& solid = AddSolid(C1, C2, C3, C4, 1);
    // The chain runs from the class itself to its base. This lets a solid use a routine that is
    // registered for faces only.
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TSolid_)),
              (std::vector<std::type_index>{typeid(TSolid_), typeid(T3DFace_)}));
    CADIntersections& table = CADIntersections::Instance();
    // Replaces the face pair in a table shared by the whole program, so that the result can only
    // come from this routine.
    table.SetRoutine(typeid(T3DFace_), typeid(T3DFace_), [](TCAD_Entity&, TCAD_Entity&) {
        return std::vector<TPoint3D>{{10, 5, 0}};
    });
    TFangResult result;
    result.SquareDistance = DBL_MAX;
    // The candidates to intersect with have to be in the result's list before the call.
    result.EntityList = {&face, &solid};
    EXPECT_TRUE(solid.IsIntersection({9, 5}, 0, IdentityContext(), result));
    // Puts the table's entity rows back before the results are checked, so later tests do not meet
    // the replaced routine.
    table.SetEntityRows();
    EXPECT_EQ(result.OsModeFlag, SnapMode::Intersection);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{10, 5, 0}));
    // The hit is credited to the entity that was asked, although the routine is registered for its
    // base class.
    EXPECT_EQ(result.Entity, &solid);
}

TEST_F(FaceTest, NewItemMakesTheFaceSolidMeshAndPolylineClasses) {
    RegisterEntityKinds();
    EXPECT_NE(dynamic_cast<T3DFace_*>(list.NewItem(13)), nullptr);
    EXPECT_NE(dynamic_cast<TSolid_*>(list.NewItem(14)), nullptr);
    EXPECT_NE(dynamic_cast<TPolyface_mesh_*>(list.NewItem(15)), nullptr);
    EXPECT_NE(dynamic_cast<TPolygon_mesh_*>(list.NewItem(16)), nullptr);
    auto* polyline = list.NewItem(21);
    EXPECT_NE(dynamic_cast<TPolyline_*>(polyline), nullptr);
    // The meshes derive from the polyline, so the cast above would accept a mesh too; this one
    // rules that out.
    EXPECT_EQ(dynamic_cast<TPolygon_mesh_*>(polyline), nullptr);
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TPolyface_mesh_)),
              (std::vector<std::type_index>{typeid(TPolyface_mesh_), typeid(TPolyline_)}));
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TPolygon_mesh_)),
              (std::vector<std::type_index>{typeid(TPolygon_mesh_), typeid(TPolyline_)}));
    // Items fresh from NewItem have not been given any geometry, and drawing them must still not
    // throw.
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_NO_THROW(Capture(*list.GetItem(i)));
}

// A frame that rasterises nothing gets no vertices of a face; the current normal and texture coordinate end
// as drawing it leaves them.
TEST_F(FaceTest, FrameRasterisingNothingSubmitsNoVerticesAndKeepsTheLastNormalAndTextureCoordinate) {
    T3DFace_& face = AddFace(C1, C2, {7, 4, 0}, C4, 0x0F);
    // All 16 combinations of side flags, fill mode and texture are tried, because the state left
    // behind may differ between them.
    for (const std::int32_t pxflag : {0, 1, 2, 3})
        for (const bool fill : {false, true})
            for (const bool textured : {false, true}) {
                face.SetPXFlag(pxflag);
                face.SetPrivateBrush(textured ? QStringLiteral("concrete") : QString());
                doc.FillmodeValue = fill;
                const auto [drawnEmpty, drawn] = EmptyAndCurrentState(face, false);
                // Both runs start from the same preset normal and texture coordinate, so a
                // skipping path that leaves them alone fails wherever drawing would have changed
                // them.
                const auto [skippedEmpty, skipped] = EmptyAndCurrentState(face, true);
                // Makes sure that this combination really draws something; otherwise the empty
                // result of the skipped run would prove nothing.
                EXPECT_FALSE(drawnEmpty);
                EXPECT_TRUE(skippedEmpty);
                EXPECT_EQ(skipped, drawn) << pxflag << " " << fill << " " << textured;
            }
}
