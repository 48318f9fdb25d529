/*
 * Checks a polyline's vertex storage, derived points, drawing, selection, snapping, notifications
 * and copying by assignment and XML. The raw vertices with their bulges and flags are the source,
 * from which the entity derives the points it draws and the spline frame. Editing a raw vertex
 * leaves those derived points stale until an operation such as AddPoint rebuilds them. In the
 * header flags used here, 1 closes the polyline, 8 makes it three-dimensional, and 2 and 4 mark
 * curve and spline fitting.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/CurveSnap.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Polyline_.h"
#include "cad/entities/XmlTree.h"
#include "cad/geometry/VertexList.h"
#include "cad/scene/CADNodes.h"

#include <cfloat>

namespace {

// Bulge and flag default to zero, so a table row for a plain straight vertex needs only its
// position.
struct V {
    TPoint3D p;
    double bulge = 0;
    std::int32_t flag = 0;
};

TVertexList Vertices(std::initializer_list<V> items) {
    TVertexList list;
    for (const V& v : items) {
        TPXVertex& vertex = list.NewItem();
        vertex.P = v.p;
        vertex.Bulge = v.bulge;
        vertex.Flag70 = v.flag;
    }
    return list;
}

// One static instance serves all callers and is const, so a test that edits vertices has to work
// on the entity's own copy.
const TVertexList& SquareVertices() {
    static const TVertexList square = Vertices({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}, {{0, 10, 0}}});
    return square;
}

class PolylineTest : public EntityGLTest {
protected:
    // Callers may pass a temporary vertex list, because the constructor copies it before the full
    // expression ends. P1 is {1, 2, 3} and the widths are 0.5 and 0.75 unless a test changes them;
    // several expectations below rely on these values.
    TPolyline_& Add(const TVertexList& vertices, std::uint8_t flag70 = 0, double thickness = 0,
                    const TPoint3D& extr = ZAxis3D) {
        auto pl = std::make_unique<TPolyline_>(1, 1.0, true, extr, TPoint3D{1, 2, 3}, thickness, &vertices,
                                               0.5, 0.75, flag70, 5, 0, 0, &list, 21, QString());
        TPolyline_& ref = *pl;
        list.AddEntity(std::move(pl));
        return ref;
    }
    // Queries the whole list rather than one entity, so every polyline added so far can compete
    // for the snap. DBL_MAX makes the first candidate count as nearer.
    TFangResult Snap(TPoint mouse) {
        TFangResult result;
        result.SquareDistance = DBL_MAX;
        list.ClosestVertex(mouse, IdentityContext(), result);
        return result;
    }
    int Lines(TPolyline_& pl) { return CountOf(Capture(pl), GLPrimitiveKind::Line); }
};

} // namespace

TEST_F(PolylineTest, TheConstructorCopiesTheCallersVertices) {
    TVertexList mine = Vertices({{{0, 0, 0}}, {{10, 0, 0}}});
    TPolyline_& pl = Add(mine);
    mine.Item(0).P = {5, 5, 5};
    EXPECT_EQ(pl.VertexList().Item(0).P, (TPoint3D{0, 0, 0}));
    // The points come out as given although P1 is {1, 2, 3}: P1 is kept as data and does not
    // offset the vertices.
    EXPECT_EQ(pl.PolyPoints(), (TPointList{{0, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(pl.P1(), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(pl.SortOrder(), 62);
}

TEST_F(PolylineTest, TwoVerticesAreTouchedByACrossingWindowAndSnapAtTheirEndsAndMiddle) {
    TPolyline_& pl = Add(Vertices({{{0, 0, 0}}, {{10, 0, 0}}}));
    const TFangContextInfo context = IdentityContext();
    // The segment lies on y = 0. The first window spans y from -1 to 1 and crosses it, the second
    // spans 1 to 3 and passes above.
    EXPECT_TRUE(pl.IsTouchRect3D(context, {4, 1}, {6, -1}));
    EXPECT_FALSE(pl.IsTouchRect3D(context, {4, 3}, {6, 1}));
    doc.OSModeValue = SnapMode::End | SnapMode::Mid;
    const struct {
        TPoint mouse;
        TPoint3D point;
        std::int32_t mode;
    } cases[] = {{{1, 1}, {0, 0, 0}, SnapMode::End},
                 {{6, 1}, {5, 0, 0}, SnapMode::Mid},
                 {{9, -1}, {10, 0, 0}, SnapMode::End}};
    for (const auto& c : cases) {
        const TFangResult result = Snap(c.mouse);
        EXPECT_EQ(result.Entity, &pl);
        EXPECT_EQ(result.closest_vertex, c.point);
        EXPECT_EQ(result.OsModeFlag, c.mode);
    }
}

TEST_F(PolylineTest, ABulgeSegmentOffersNoMidpointWhileItsVerticesSnap) {
    TPolyline_& pl = Add(Vertices({{{0, 0, 0}, 1}, {{10, 0, 0}}, {{10, 10, 0}}}));
    doc.OSModeValue = SnapMode::End | SnapMode::Mid;
    // The chord's midpoint (5, 0) would win with squared distance 2 if it were offered. Without it
    // the vertex (10, 0) at 17 beats the next segment's midpoint (10, 5) at 32.
    TFangResult result = Snap({6, 1});
    EXPECT_EQ(result.Entity, &pl);
    EXPECT_EQ(result.OsModeFlag, SnapMode::End);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{10, 0, 0}));
    result = Snap({11, 6});
    EXPECT_EQ(result.OsModeFlag, SnapMode::Mid);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{10, 5, 0}));
}

TEST_F(PolylineTest, OnlyThreeDimensionalPolylinesDrawTheirContinuousOutline) {
    const TVertexList repeated = Vertices({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}, {{0, 0, 0}}});
    const struct {
        const char* name;
        // A reference, so each list must outlive the table: the square is static and the repeated
        // one is a local declared earlier.
        const TVertexList& vertices;
        std::uint8_t flag70;
        // An open run of 4 points has 3 segments and closing it adds a fourth. When the last point
        // already equals the first, no zero-length closing segment is added, so the count stays 3.
        int lines;
    } cases[] = {
        {"2D, closed", SquareVertices(), 1, 0},
        {"3D, open", SquareVertices(), 8, 3},
        {"3D, closed, last differs from first", SquareVertices(), 9, 4},
        {"3D, closed, last equals first", repeated, 9, 3},
    };
    for (const auto& c : cases) {
        TPolyline_& pl = Add(c.vertices, c.flag70);
        EXPECT_EQ(Lines(pl), c.lines) << c.name;
        pl.SetVisibility(false);
    }
}

TEST_F(PolylineTest, AThicknessDrawsBottomTopAndRisers) {
    TPolyline_& pl = Add(Vertices({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}}), 8, 5);
    // Three vertices give 2 segments at the bottom, 2 at the top and one riser per vertex. The
    // upper copy lies at z = 5, which is why the extents below reach that height.
    EXPECT_EQ(Lines(pl), 2 + 2 + 3);
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(pl.Max_Min_Extents(hi, lo));
    EXPECT_EQ(hi, (TPoint3D{10, 10, 5}));
    EXPECT_EQ(lo, (TPoint3D{0, 0, 0}));
}

TEST_F(PolylineTest, FittedPolylinesKeepFramePointsOutOfTheDrawnPointsAndShowThemOnlyAsTheSplineFrame) {
    // Frame points (vertex flag 16) at both ends and in the middle.
    const TVertexList fitted =
        Vertices({{{0, 0, 0}, 0, 16}, {{2, 4, 0}}, {{5, 8, 0}, 0, 16}, {{8, 4, 0}}, {{10, 0, 0}, 0, 16}});
    TPolyline_& open = Add(fitted, 8 | 4);
    // An open fitted polyline keeps frame points at its two ends, so that the curve still reaches
    // them, and drops the one in the middle.
    EXPECT_EQ(open.VirtualPoints(), (TPointList{{0, 0, 0}, {2, 4, 0}, {8, 4, 0}, {10, 0, 0}}));
    EXPECT_EQ(open.SplineFramePoints(), (TPointList{{0, 0, 0}, {5, 8, 0}, {10, 0, 0}}));
    TPolyline_& closed = Add(fitted, 8 | 4 | 1);
    // A closed one has no ends to hold, so all three frame points go and two drawn points remain.
    EXPECT_EQ(closed.VirtualPoints(), (TPointList{{2, 4, 0}, {8, 4, 0}}));
    TPolyline_& curveFit = Add(fitted, 8 | 2);
    EXPECT_EQ(curveFit.VirtualPoints(), open.VirtualPoints());

    // The open curve has 4 points, so 3 lines, and its 3-point frame adds 2. The closed one draws
    // 2 lines, there and back between its 2 points, and its closed frame adds 3. A curve fit
    // ignores the header switch and shows no frame.
    const struct {
        const char* name;
        TPolyline_& pl;
        bool splframe;
        int lines;
    } cases[] = {
        {"spline-fit without SPLFrame", open, false, 3},
        {"spline-fit with SPLFrame", open, true, 3 + 2},
        {"closed spline-fit with SPLFrame", closed, true, 2 + 3},
        {"curve-fit with SPLFrame", curveFit, true, 3},
    };
    for (const auto& c : cases) {
        doc.SPLFrameValue = c.splframe;
        EXPECT_EQ(Lines(c.pl), c.lines) << c.name;
    }
}

TEST_F(PolylineTest, ADashedLineTypeDrawsItsPatternOnEveryPolylineStackedByTheThickness) {
    auto dashed = std::make_unique<DashedLineType>(7, QStringLiteral("Dashed"));
    // Bound before the move into the document, which owns the line type from then on; the pattern
    // callback is set through this reference.
    DashedLineType& ltype = *dashed;
    doc.LineTypes.push_back(std::move(dashed));
    // The pattern is a single dash 4 units long, which keeps the line counts below easy to follow.
    ltype.MakePattern = [](TCAD_Entity*, TCAD_EntityList* pattern) {
        pattern->AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{0, 0, 0},
                                                    TPoint3D{4, 0, 0}, 0, 0, 0, pattern, 2, QString()));
    };
    TPolyline_& flat = Add(SquareVertices(), 0);
    // The ID must equal the 7 given to the line type above, as that is how the two are linked.
    flat.SetLineTypeID(7);
    EXPECT_EQ(Lines(flat), 1) << "a 2D polyline draws its dashes";
    TPolyline_& thick = Add(SquareVertices(), 0, 5);
    thick.SetLineTypeID(7);
    thick.SetStacks(2);
    // Two stacks make 3 copies of the dash along the thickness, and one stroke at each of its 2
    // ends joins them: 3 + 2 = 5.
    EXPECT_EQ(Lines(thick), 3 + 2) << "Stacks + 1 copies and a stroke at each dash end";
}

TEST_F(PolylineTest, MoveWithADownwardExtrusionMovesTheWorldImageByTheWorldDisplacement) {
    TPolyline_& pl = Add(SquareVertices(), 8, 0, {0, 0, -1});
    // Vertices are stored in the entity's own coordinates, so they are taken through OCS_WCS()
    // before being compared with a world displacement.
    const auto world = [&] {
        TPointList points;
        for (const TPoint3D& p : pl.VirtualPoints())
            points.push_back(TransformPoint(p, *pl.OCS_WCS()));
        return points;
    };
    const TPointList before = world();
    const TPoint3D d{3, -2, 7};
    // With the extrusion pointing down, a world shift of +7 in z is -7 in stored coordinates.
    // Adding d to the vertices unconverted would move the image the wrong way.
    pl.Move_(d);
    const TPointList after = world();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(SamePoint(after[i], before[i] + d, 1e-9)) << i;
    EXPECT_EQ(pl.P1(), (TPoint3D{1, 2, 3}));
}

TEST_F(PolylineTest, SelectionTests) {
    const TFangContextInfo context = IdentityContext();
    TPolyline_& empty = Add(TVertexList());
    // With no vertex to fall outside, an empty polyline counts as inside any window, though it is
    // never touched and contains no point. Callers of the window test must expect this.
    EXPECT_TRUE(empty.IsInsideRect3D(context, {100, 100}, {101, 101}));
    EXPECT_FALSE(empty.IsTouchRect3D(context, {-100, 100}, {100, -100}));
    EXPECT_FALSE(empty.Is_Point_Inside_Object3D({0, 0}, context));

    TPolyline_& closed = Add(SquareVertices(), 1);
    EXPECT_TRUE(closed.IsInsideRect3D(context, {-1, 11}, {11, -1}));
    // The window stops at y = 9 and leaves out the two vertices at y = 10; every vertex has to be
    // inside.
    EXPECT_FALSE(closed.IsInsideRect3D(context, {-1, 9}, {11, -1}));
    EXPECT_TRUE(closed.Is_Point_Inside_Object3D({5, 5}, context));
    // The window straddles x = 0 between y = 4 and 6, where only the segment from (0, 10) back to
    // (0, 0) runs. The open polyline below has no such segment and no interior either.
    EXPECT_TRUE(closed.IsTouchRect3D(context, {-1, 6}, {1, 4})) << "the closing segment";
    TPolyline_& open = Add(SquareVertices(), 0);
    EXPECT_FALSE(open.Is_Point_Inside_Object3D({5, 5}, context));
    EXPECT_FALSE(open.IsTouchRect3D(context, {-1, 6}, {1, 4}));

    // Seen along the y axis the risers of a thick polyline stand up from its vertices.
    TFangContextInfo side = context;
    // Projects onto x and z, so a polyline along y collapses to one spot and only a riser can
    // reach the window at z 4 to 6. The matrix may be null, in which case the point is taken as it
    // is.
    side.map_fn = [](const TPoint3D& p, const Matrix* m) {
        const TPoint3D q = m ? TransformPoint(p, *m) : p;
        return TPoint{std::int32_t(std::lround(q.x)), std::int32_t(std::lround(q.z))};
    };
    TPolyline_& thick = Add(Vertices({{{0, 0, 0}}, {{0, 10, 0}}}), 0, 10);
    EXPECT_TRUE(thick.IsTouchRect3D(side, {-1, 6}, {1, 4}));
    EXPECT_FALSE(Add(Vertices({{{0, 0, 0}}, {{0, 10, 0}}})).IsTouchRect3D(side, {-1, 6}, {1, 4}));
}

TEST_F(PolylineTest, SettersNotifyOnlyRealChanges) {
    TPolyline_& pl = Add(SquareVertices());
    int changes = 0, dataChanges = 0;
    pl.OnChange = [&](TGLPersistent*) { ++changes; };
    pl.OnDataChange = [&](TGLPersistent*) { ++dataChanges; };
    // These four calls either stay below the tolerance or repeat the value already held, so none
    // may notify.
    pl.SetP1({1 + 1e-11, 2 - 1e-11, 3 + 1e-11});
    pl.SetFlag70(0);
    pl.SetStartWidth(0.5);
    pl.SetEndWidth(0.75);
    EXPECT_EQ(changes, 0);
    pl.SetP1({1, 2, 4});
    pl.SetFlag70(1);
    pl.SetStartWidth(1);
    pl.SetEndWidth(2);
    // Each of the four real changes raises both events exactly once.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(dataChanges, 4);
}

TEST_F(PolylineTest, NodeSendersLeaveTheDerivedPointsAloneAndAddPointRebuildsThem) {
    TPolyline_& pl = Add(Vertices({{{0, 0, 0}}, {{10, 0, 0}}}));
    // Writes straight into the vertex storage, which by itself does not rebuild the derived
    // points.
    pl.VertexList().Item(1).P = {20, 0, 0};
    TGLPolyLineNodes nodes;
    pl.NotifyChange(&nodes);
    // A notification sent by a node list is not a reason to rebuild, so the old end point is still
    // there.
    EXPECT_EQ(pl.VirtualPoints()[1], (TPoint3D{10, 0, 0}));
    int changes = 0;
    // Attached only now, so that the count covers AddPoint alone. Its rebuild also picks up the
    // earlier edit to {20, 0, 0}.
    pl.OnChange = [&](TGLPersistent*) { ++changes; };
    pl.AddPoint({30, 0, 0});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pl.VirtualPoints(), (TPointList{{0, 0, 0}, {20, 0, 0}, {30, 0, 0}}));
}

TEST_F(PolylineTest, AssignCopiesHeaderAndVerticesByValue) {
    TPolyline_& source = Add(SquareVertices(), 9, 2);
    TPolyline_& copy = Add(TVertexList());
    // Moves P1 away from the value both polylines start with, so that the comparison after the
    // assignment proves a copy.
    copy.SetP1({0, 0, 0});
    copy.AssignEntity(&source);
    EXPECT_EQ(copy.P1(), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(copy.Flag70(), 9);
    EXPECT_EQ(copy.StartWidth(), 0.5);
    EXPECT_EQ(copy.Thickness(), 2);
    EXPECT_EQ(copy.VirtualPoints(), source.VirtualPoints());
    // Changing the source afterwards shows that the copy holds vertices of its own and not a
    // shared list.
    source.VertexList().Item(0).P = {-1, -1, 0};
    EXPECT_EQ(copy.VertexList().Item(0).P, (TPoint3D{0, 0, 0}));
}

TEST_F(PolylineTest, HeaderWidthsP1AndVerticesSurviveTheXmlForm) {
    TPolyline_& source = Add(Vertices({{{0, 0, 0}, 0.5}, {{10, 0, 0}, 0, 16}, {{10, 10, 0}}}), 8 | 4);
    source.SetStartWidth(0.125);
    source.SetEndWidth(2.5);
    XmlDocument document;
    XmlNode* root = document.CreateDocumentElement(QStringLiteral("root"));
    ASSERT_TRUE(source.SaveToXML(root, QStringLiteral("pl")));
    XmlDocument reread;
    // Goes through the serialised bytes, not just the node tree, so formatting and parsing of the
    // numbers are covered too.
    ASSERT_TRUE(reread.LoadFromData(document.SaveToData()));

    // Starts with an unrelated vertex: loading must replace the list, and appending would give 4
    // vertices instead of 3.
    TPolyline_& copy = Add(Vertices({{{7, 7, 0}}}));
    ASSERT_TRUE(copy.LoadFromXML(reread.DocumentElement()->Child(0)));
    // The values used are exact in binary, as 0.125 and 2.5 are, so they can be compared without a
    // tolerance.
    EXPECT_EQ(copy.StartWidth(), 0.125);
    EXPECT_EQ(copy.EndWidth(), 2.5);
    EXPECT_EQ(copy.P1(), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(copy.Flag70(), 12);
    ASSERT_EQ(copy.VertexList().Count(), 3);
    EXPECT_EQ(copy.VertexList().Item(0).Bulge, 0.5);
    // Equal derived points show that loading also rebuilds them from the restored vertices and
    // flags.
    EXPECT_EQ(copy.VirtualPoints(), source.VirtualPoints());
    EXPECT_EQ(copy.SplineFramePoints(), source.SplineFramePoints());
}
