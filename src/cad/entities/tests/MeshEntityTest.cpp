/*
 * Checks the two mesh entities: the M x N polygon mesh, whose faces follow from the grid, and the
 * polyface mesh, whose faces are index records stored behind its points. Vertex lists built here
 * go through the fixture into entities owned by the list. Captured GL output is then counted, or
 * turned back into drawing coordinates and compared. The document's fill mode is shared by the
 * drawing tests, so each sets it before it captures. Further tests cover selection, moving,
 * assignment, the XML form and frames in which nothing is rasterised.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/CurveSnap.h"
#include "cad/entities/Polyface_mesh_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/entities/XmlTree.h"
#include "cad/geometry/VertexList.h"

#include <cfloat>

namespace {

// The 2 x 3 grid: rows y = 0 and y = 10, columns x = 0, 10, 20.
TVertexList Grid() {
    TVertexList list;
    // The x loop is the inner one, so the points are stored row by row: item 3 is (0, 10) and item
    // 5 is (20, 10). The mesh reads them in this order as M = 2 rows of N = 3.
    for (double y : {0.0, 10.0})
        for (double x : {0.0, 10.0, 20.0})
            list.NewItem().P = {x, y, 0};
    return list;
}

// The corner indices count from 1, so 3 means (10, 10). 0 names no point and fills the unused
// fourth corner of a triangle.
struct MeshFace {
    std::int32_t a, b, c, d;
};

// Points (0,0), (10,0), (10,10), (0,10), then one face record per face.
TVertexList PolyfaceVertices(std::initializer_list<MeshFace> faces) {
    TVertexList list;
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{10, 10, 0}, TPoint3D{0, 10, 0}})
        list.NewItem().P = p;
    // Face records go into the same list as the points and behind them, so with four points the
    // first record is item 4. The counts passed to AddPolyface tell the mesh where the points end.
    for (const MeshFace& f : faces) {
        TPXVertex& record = list.NewItem();
        record.Flag71 = f.a;
        record.Flag72 = f.b;
        record.Flag73 = f.c;
        record.Flag74 = f.d;
    }
    return list;
}

// Both mesh kinds share this fixture; its list owns the entities, and the tests work on the
// returned references.
class MeshTest : public EntityGLTest {
protected:
    // The grids reach x = 25: room for them without clipping.
    MeshTest() {
        Width = 128;
        Height = 96;
    }
    // m and n give the plain grid size; m3 and n4 replace them when flag75 is set. Callers pass
    // temporaries such as Grid() that are gone after the call, so the tests rely on the mesh not
    // needing the pointer once it is built.
    TPolygon_mesh_& AddGrid(const TVertexList& vertices, std::uint8_t flag70, std::uint8_t m, std::uint8_t n,
                            std::uint8_t m3 = 0, std::uint8_t n4 = 0, std::uint8_t flag75 = 0) {
        auto mesh =
            std::make_unique<TPolygon_mesh_>(1, 1.0, true, ZAxis3D, TPoint3D{0, 0, 0}, &vertices, flag70, m,
                                             n, m3, n4, flag75, 5, 0, 0, &list, 16, QString());
        TPolygon_mesh_& ref = *mesh;
        list.AddEntity(std::move(mesh));
        return ref;
    }
    // points and faces must match the layout of vertices: that many points first, then that many
    // face records.
    TPolyface_mesh_& AddPolyface(const TVertexList& vertices, std::int32_t points, std::int32_t faces) {
        auto mesh = std::make_unique<TPolyface_mesh_>(1, 1.0, true, ZAxis3D, &vertices, 0, 0, 0, points,
                                                      faces, 5, 0, 0, &list, 15, QString());
        TPolyface_mesh_& ref = *mesh;
        list.AddEntity(std::move(mesh));
        return ref;
    }
    // The drawn segments as pairs of drawing points, in the test projection.
    std::vector<std::pair<TPoint3D, TPoint3D>> Segments(TCAD_Entity& entity) {
        std::vector<std::pair<TPoint3D, TPoint3D>> segments;
        // Undoes the test projection: half the viewport is subtracted, the rest is divided by Ppu
        // and rounded. At Width 128 a window x of 64 comes back as 0. Rounding allows exact
        // comparison but limits it to whole units, and z is dropped.
        const auto point = [&](const GLCapturedVertex& v) {
            return TPoint3D{std::round((v.x - Width / 2.0) / Ppu), std::round((v.y - Height / 2.0) / Ppu), 0};
        };
        // Order and direction of the segments are kept, so a test may compare one against a pair
        // of points directly.
        for (const auto& p : Capture(entity))
            if (p.kind == GLPrimitiveKind::Line)
                segments.push_back({point(p.vertices[0]), point(p.vertices[1])});
        return segments;
    }
};

} // namespace

TEST_F(MeshTest, TheWireGridDrawsRowsAndColumnsClosedByFlag70) {
    doc.FillmodeValue = false;
    const struct {
        const char* name;
        std::uint8_t flag70;
        std::size_t segments;
    } cases[] = {
        {"open", 0, 2 * 2 + 3 * 1},
        {"closed both ways", 33, 2 * 3 + 3 * 2},
        {"closed in N", 32, 2 * 3 + 3 * 1},
        {"closed in M", 1, 2 * 2 + 3 * 2},
    };
    // The expected counts are M rows times the segments per row plus N columns times the segments
    // per column. Open, that is 2 * 2 + 3 * 1 = 7. Bit 32 adds a third segment to each row and bit
    // 1 a second one to each column, so 33 gives 6 + 6 = 12.
    for (const auto& c : cases) {
        TPolygon_mesh_& mesh = AddGrid(Grid(), c.flag70, 2, 3);
        const auto segments = Segments(mesh);
        EXPECT_EQ(segments.size(), c.segments) << c.name;
        mesh.SetVisibility(false);
    }
    TPolygon_mesh_& rowsClosed = AddGrid(Grid(), 32, 2, 3);
    const auto segments = Segments(rowsClosed);
    // The closing segment runs from the last column back to the first; the pair is ordered, so the
    // reverse direction would not match.
    const std::pair<TPoint3D, TPoint3D> closingRow{{20, 10, 0}, {0, 10, 0}};
    EXPECT_NE(std::find(segments.begin(), segments.end(), closingRow), segments.end());
}

TEST_F(MeshTest, ASmoothedSurfaceUsesItsOwnGridSize) {
    doc.FillmodeValue = false;
    // The 1 x 6 smoothed size uses the same six points as the 2 x 3 grid, so the segment count
    // alone shows which size was used.
    TPolygon_mesh_& smoothed = AddGrid(Grid(), 0, 2, 3, 1, 6, 1);
    EXPECT_EQ(smoothed.M(), 1);
    EXPECT_EQ(smoothed.N(), 6);
    EXPECT_EQ(Segments(smoothed).size(), 5u) << "one row of six, six columns of one point";
    // Clearing the flag returns to the 2 x 3 grid and its 4 + 3 = 7 segments at the next drawing.
    smoothed.Flag75 = 0;
    EXPECT_EQ(Segments(smoothed).size(), 7u);
}

TEST_F(MeshTest, GridPointsPastTheVerticesReadTheOrigin) {
    doc.FillmodeValue = false;
    TVertexList four = Grid();
    // The higher index goes first, since deleting item 4 would shift item 5 down.
    four.Delete(5);
    four.Delete(4);
    // Moves the remaining points off the origin, so that a segment found there can come only from
    // the two missing grid points.
    for (auto& v : four.Items())
        v->P = v->P + TPoint3D{5, 5, 0};
    TPolygon_mesh_& mesh = AddGrid(four, 0, 2, 3);
    const auto segments = Segments(mesh);
    const std::pair<TPoint3D, TPoint3D> lastRow{{0, 0, 0}, {0, 0, 0}};
    EXPECT_NE(std::find(segments.begin(), segments.end(), lastRow), segments.end());
    EXPECT_NO_THROW(mesh.IsTouchRect3D(IdentityContext(), {-1, 1}, {1, -1}));
    // No remaining vertex is within one unit of the origin, so this hit also comes from the
    // substituted points.
    EXPECT_TRUE(mesh.IsTouchRect3D(IdentityContext(), {-1, 1}, {1, -1}));
}

TEST_F(MeshTest, FillingNeedsTheFillModeAndPXFlag1) {
    const struct {
        const char* name;
        bool fill;
        std::int32_t pxflag;
        bool filled;
    } cases[] = {
        {"a new mesh", true, 0, false},
        {"PXFlag 1 with fill mode", true, 1, true},
        {"PXFlag 1 without fill mode", false, 1, false},
    };
    for (const auto& c : cases) {
        doc.FillmodeValue = c.fill;
        TPolygon_mesh_& mesh = AddGrid(Grid(), 0, 2, 3);
        // The first case leaves the flag untouched, so it checks the value a new mesh starts with.
        if (c.pxflag) mesh.SetPXFlag(c.pxflag);
        const auto drawn = Capture(mesh);
        // One strip between the two rows holds 2 quads, captured as 2 triangles each, hence 4.
        // Unfilled, the open grid gives its 7 segments.
        EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Polygon), c.filled ? 4 : 0) << c.name;
        EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Line), c.filled ? 0 : 7) << c.name;
        mesh.SetVisibility(false);
    }
    // Closed both ways: each row strip gets the closing quad, and one strip joins the last row to the first.
    TPolygon_mesh_& closed = AddGrid(Grid(), 33, 2, 3);
    closed.SetPXFlag(1);
    doc.FillmodeValue = true;
    // Each of the two strips has 3 quads once the row is closed, and each quad arrives as 2
    // triangles: 3 * 2 = 6 per strip.
    EXPECT_EQ(CountOf(Capture(closed), GLPrimitiveKind::Polygon), 6 + 6);
}

TEST_F(MeshTest, PolygonMeshSelection) {
    const TFangContextInfo context = IdentityContext();
    TVertexList two = Grid();
    while (two.Count() > 2)
        two.Delete(two.Count() - 1);
    // The window below lies across the stretch between the two points, so the miss comes from the
    // point count and not from the position.
    TPolygon_mesh_& tiny = AddGrid(two, 0, 1, 2);
    EXPECT_FALSE(tiny.IsTouchRect3D(context, {4, 1}, {6, -1})) << "fewer than 3 points";
    TPolygon_mesh_& mesh = AddGrid(Grid(), 0, 2, 3);
    EXPECT_TRUE(mesh.IsTouchRect3D(context, {4, 1}, {6, -1})) << "a row";
    EXPECT_TRUE(mesh.IsTouchRect3D(context, {19, 6}, {21, 4})) << "a column";
    // The window sits in the middle of a quad and crosses no row or column: a touch test looks at
    // the wires, not at the area.
    EXPECT_FALSE(mesh.IsTouchRect3D(context, {4, 6}, {6, 4}));
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(mesh.Max_Min_Extents(hi, lo));
    // The same area that the touch test missed counts as inside here, because the point is
    // compared with the box from (0, 0) to (20, 10).
    EXPECT_TRUE(mesh.Is_Point_Inside_Object3D({5, 5}, context)) << "the extents box";
    EXPECT_FALSE(mesh.Is_Point_Inside_Object3D({25, 5}, context));
    // Points on the window's border count as inside. With the right border at 19 the column x = 20
    // is left out, and one missing point is enough to fail.
    EXPECT_TRUE(mesh.IsInsideRect3D(context, {0, 10}, {20, 0}));
    EXPECT_FALSE(mesh.IsInsideRect3D(context, {0, 10}, {19, 0}));

    TPolygon_mesh_& empty = AddGrid(TVertexList(), 0, 0, 0);
    hi = {-1e30, -1e30, -1e30};
    EXPECT_FALSE(empty.Max_Min_Extents(hi, lo)) << "no points, no extents";
}

TEST_F(MeshTest, APolyfaceDrawsTheTriangleOfTheFirstThreeIndices) {
    doc.FillmodeValue = false;
    TPolyface_mesh_& mesh = AddPolyface(PolyfaceVertices({{1, 2, 3, 4}}), 4, 1);
    EXPECT_EQ(mesh.SortOrder(), 64);
    ASSERT_EQ(mesh.FaceList().size(), 1u);
    EXPECT_EQ(mesh.VirtualPoints().size(), 4u);
    const auto segments = Segments(mesh);
    ASSERT_EQ(segments.size(), 3u);
    // (0, 10) is the fourth point, so its absence shows that the fourth index is not drawn.
    for (const auto& [a, b] : segments) {
        EXPECT_NE(a, (TPoint3D{0, 10, 0}));
        EXPECT_NE(b, (TPoint3D{0, 10, 0}));
    }
    // Filled only with a material name; without one the fill mode still draws the outline.
    doc.FillmodeValue = true;
    EXPECT_EQ(CountOf(Capture(mesh), GLPrimitiveKind::Line), 3);
    mesh.SetPrivateBrush(QStringLiteral("Brick"));
    const auto textured = Capture(mesh);
    EXPECT_EQ(CountOf(textured, GLPrimitiveKind::Line), 0);
    EXPECT_EQ(CountOf(textured, GLPrimitiveKind::Polygon), 1);
}

TEST_F(MeshTest, FaceIndicesOutsideThePointsReadTheOrigin) {
    doc.FillmodeValue = false;
    // In the first face 0 and 99 name no point and read as (0, 0), while 3 is (10, 10). In the
    // second, -2 reads as the origin too.
    TPolyface_mesh_& mesh = AddPolyface(PolyfaceVertices({{0, 3, 99, 0}, {-2, 2, 3, 0}}), 4, 2);
    const auto segments = Segments(mesh);
    // Three edges per face are drawn even when one has no length, as the edge from 99 back to 0
    // does.
    ASSERT_EQ(segments.size(), 6u);
    const std::pair<TPoint3D, TPoint3D> first{{0, 0, 0}, {10, 10, 0}};
    EXPECT_EQ(segments[0], first);
    const TFangContextInfo context = IdentityContext();
    EXPECT_NO_THROW(mesh.Is_Point_Inside_Object3D({5, 5}, context));
    EXPECT_TRUE(mesh.IsTouchRect3D(context, {4, 6}, {6, 4}));
}

TEST_F(MeshTest, PolyfaceSelection) {
    const TFangContextInfo context = IdentityContext();
    TPolyface_mesh_& mesh = AddPolyface(PolyfaceVertices({{1, 2, 3, 0}}), 4, 1);
    // Here one point in the window is enough, whereas the polygon mesh needs all of its points
    // inside.
    EXPECT_TRUE(mesh.IsInsideRect3D(context, {9, 11}, {11, 9})) << "one point in the window";
    // The edge from (0, 0) to (10, 10) crosses this window, but no point lies in it, and this test
    // looks at points alone.
    EXPECT_FALSE(mesh.IsInsideRect3D(context, {3, 7}, {7, 3}));
    EXPECT_TRUE(mesh.Is_Point_Inside_Object3D({8, 3}, context));
    EXPECT_FALSE(mesh.Is_Point_Inside_Object3D({3, 8}, context)) << "outside the triangle";
    EXPECT_TRUE(mesh.IsTouchRect3D(context, {4, 6}, {6, 4})) << "the edge a-c";
    EXPECT_FALSE(mesh.IsTouchRect3D(context, {1, 9}, {3, 7}));
    TPolyface_mesh_& empty = AddPolyface(TVertexList(), 0, 0);
    EXPECT_FALSE(empty.IsInsideRect3D(context, {-100, 100}, {100, -100}));
    EXPECT_FALSE(empty.IsTouchRect3D(context, {-100, 100}, {100, -100}));

    doc.OSModeValue = SnapMode::End;
    TFangResult result;
    // Starts at the largest distance so that the first candidate is nearer. From (9, 9) the corner
    // (10, 10) has the squared distance 2.
    result.SquareDistance = DBL_MAX;
    mesh.ClosestVertex({9, 9}, context, result);
    EXPECT_EQ(result.Entity, &mesh);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{10, 10, 0}));
}

TEST_F(MeshTest, MovingAPolyfaceMovesItsPointsRebuildsItsFacesAndDirtiesItsExtents) {
    TPolyface_mesh_& mesh = AddPolyface(PolyfaceVertices({{1, 2, 3, 0}}), 4, 1);
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    // Computing the extents clears the dirty flag, which is needed to see that Move_ sets it
    // again.
    ASSERT_TRUE(mesh.Max_Min_Extents(hi, lo));
    EXPECT_FALSE(mesh.EntityOptions().contains(eoExtentsDirty));
    // Item 4 is the face record behind the four points. The built face list keeps the old index 3
    // until a rebuild, so finding 4 after the move proves that one took place.
    mesh.VertexList().Item(4).Flag73 = 4; // only a rebuild reads it
    mesh.Move_({1, 2, 0});
    EXPECT_TRUE(mesh.EntityOptions().contains(eoExtentsDirty));
    EXPECT_EQ(mesh.VirtualPoints()[2], (TPoint3D{11, 12, 0}));
    EXPECT_EQ(mesh.FaceList()[0].nf[2], 4);
}

TEST_F(MeshTest, AssignCopiesCountsPointsAndFaces) {
    TPolyface_mesh_& source = AddPolyface(PolyfaceVertices({{1, 2, 3, 0}}), 4, 1);
    // The target starts larger than the source, with 7 points and 3 faces over 4 + 3 + 3 = 10
    // vertices, so counts or faces left over from before would show.
    TVertexList many = PolyfaceVertices({{1, 2, 3, 0}, {2, 3, 4, 0}, {1, 3, 4, 0}});
    for (int i = 0; i < 3; ++i)
        many.NewItem();
    TPolyface_mesh_& copy = AddPolyface(many, 7, 3);
    EXPECT_NO_THROW(copy.AssignEntity(&source));
    EXPECT_EQ(copy.PointCount(), 4);
    EXPECT_EQ(copy.FaceCount(), 1);
    EXPECT_EQ(copy.VirtualPoints(), source.VirtualPoints());
    ASSERT_EQ(copy.FaceList().size(), 1u);
    EXPECT_EQ(copy.FaceList()[0].nf[2], 3);

    // The size and flag arguments all differ, so a value copied into the wrong field would be
    // noticed.
    TPolygon_mesh_& grid = AddGrid(Grid(), 0, 2, 3, 4, 5, 6);
    TPolygon_mesh_& other = AddGrid(TVertexList(), 0, 0, 0);
    other.AssignEntity(&grid);
    EXPECT_EQ(other.Flag72, 3);
    EXPECT_EQ(other.Flag75, 6);
    EXPECT_EQ(other.VirtualPoints().size(), 6u);
}

TEST_F(MeshTest, ThePolyfaceXmlFormKeepsItsCountsAndRefusesCountsOutsideItsVertices) {
    TPolyface_mesh_& source = AddPolyface(PolyfaceVertices({{1, 2, 3, 0}, {1, 3, 4, 0}}), 4, 2);
    XmlDocument document;
    XmlNode* root = document.CreateDocumentElement(QStringLiteral("root"));
    ASSERT_TRUE(source.SaveToXML(root, QStringLiteral("mesh")));
    // Each case edits a copy of these bytes, so a changed count is the one difference from a valid
    // mesh.
    const QByteArray saved = document.SaveToData();
    const struct {
        const char* name;
        QByteArray from, to;
        bool ok;
        std::int32_t points, faces;
    } cases[] = {
        {"as saved", {}, {}, true, 4, 2},
        {"counts beyond the vertices", R"("FFaceCount" value="2")", R"("FFaceCount" value="3")", false, 0, 0},
        {"negative point count", R"("FPointCount" value="4")", R"("FPointCount" value="-1")", false, 0, 0},
        {"negative face count", R"("FFaceCount" value="2")", R"("FFaceCount" value="-2")", false, 0, 0},
    };
    for (const auto& c : cases) {
        QByteArray data = saved;
        if (!c.from.isEmpty()) {
            // Without this check a changed spelling in the saved form would make the replacement
            // do nothing, and the case would load unaltered data.
            ASSERT_TRUE(data.contains(c.from)) << c.name << "\n" << saved.constData();
            data.replace(c.from, c.to);
        }
        XmlDocument reread;
        ASSERT_TRUE(reread.LoadFromData(data)) << c.name;
        TPolyface_mesh_& copy = AddPolyface(TVertexList(), 0, 0);
        bool ok = false;
        EXPECT_NO_THROW(ok = copy.LoadFromXML(reread.DocumentElement()->Child(0))) << c.name;
        // 4 points and 2 faces use up all 6 vertices; a face count of 3 would need 7 and is
        // refused. A refused load leaves both counts at 0 and no faces, although the 6 vertices
        // have been read.
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(copy.PointCount(), c.points) << c.name;
        EXPECT_EQ(copy.FaceCount(), c.faces) << c.name;
        EXPECT_EQ(copy.FaceList().size(), std::size_t(c.faces)) << c.name;
        EXPECT_EQ(copy.VertexList().Count(), 6) << c.name;
    }

    XmlDocument bad;
    ASSERT_TRUE(bad.LoadFromData(R"(<root><entity kind="15"><cadlist name="VertexList"/>)"
                                 R"(<facelist name="FFaceList"><polyface><nf1>x</nf1></polyface></facelist>)"
                                 R"(</entity></root>)"));
    TPolyface_mesh_& copy = AddPolyface(TVertexList(), 0, 0);
    // Starts as true, so the check below passes only if the load itself reports the failure.
    bool ok = true;
    EXPECT_NO_THROW(ok = copy.LoadFromXML(bad.DocumentElement()->Child(0)));
    EXPECT_FALSE(ok) << "a face index that is no integer";
}

// A frame that rasterises nothing gets no vertices; the current normal ends as drawing the mesh leaves it.
TEST_F(MeshTest, FrameRasterisingNothingSubmitsNoGridAndKeepsItsLastNormal) {
    doc.FillmodeValue = true;
    TVertexList bent; // every quad with a normal of its own
    for (double y : {0.0, 10.0})
        for (double x : {0.0, 10.0, 20.0})
            bent.NewItem().P = {x, y, x * x / 10 + (x + 1) * y / 7};
    // The closing bits change which quad is drawn last, and with it the normal that remains. GL
    // keeps the current normal after the drawing, so later geometry without its own normal would
    // pick it up.
    for (const std::uint8_t flag70 : {0, 1, 32, 33}) {
        TPolygon_mesh_& mesh = AddGrid(bent, flag70, 2, 3);
        for (const std::int32_t pxflag : {0, 1}) {
            mesh.SetPXFlag(pxflag);
            // The first call draws normally and the second with nothing rasterised; the output
            // must differ while the state left behind must be equal.
            const auto [drawnEmpty, drawn] = EmptyAndCurrentState(mesh, false);
            const auto [skippedEmpty, skipped] = EmptyAndCurrentState(mesh, true);
            EXPECT_FALSE(drawnEmpty) << int(flag70) << " " << pxflag;
            EXPECT_TRUE(skippedEmpty) << int(flag70) << " " << pxflag;
            EXPECT_EQ(skipped, drawn) << int(flag70) << " " << pxflag;
        }
        mesh.SetVisibility(false);
    }
}
