/*
 * Checks lightweight polylines from their stored vertices and bulges to the virtual points made
 * from them, and on to drawing, extents, snapping, selection, XML and copying. The fixture adds
 * polylines to a shared list, and tests read back either the points or the captured lines and
 * polygons. Some edits change only the vertices, while a notification brings the virtual points up
 * to date, so the order of edits and checks matters.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/CurveSnap.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/XmlTree.h"
#include "cad/geometry/VertexList.h"

#include <cfloat>

namespace {

// Four corners without a repeated first one; flag70 = 1 closes the outline and adds it as a fifth
// virtual point.
const TPointList Square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

class LWPolylineTest : public EntityGLTest {
protected:
    // bulges[i] shapes the segment from point i to the next, so {0, 1} leaves the first segment
    // straight and curves the second.
    TLWPolyline_& Add(const TPointList& points, std::int16_t flag70 = 0, double thickness = 0,
                      const TBulgeList& bulges = {}, const TPoint3D& extr = ZAxis3D) {
        auto pl = std::make_unique<TLWPolyline_>(1, 1.0, true, extr, thickness, points, bulges, 0, 0, flag70,
                                                 5, 0, 0, &list, 12, QString());
        TLWPolyline_& ref = *pl;
        list.AddEntity(std::move(pl));
        return ref;
    }
    // Asks the whole list, with the largest double as the starting distance so that a first
    // candidate is nearer.
    TFangResult Snap(TPoint mouse, const TFangContextInfo& context = IdentityContext()) {
        TFangResult result;
        result.SquareDistance = DBL_MAX;
        list.ClosestVertex(mouse, context, result);
        return result;
    }
    struct Counts {
        int lines = 0, polygons = 0;
    };
    Counts Draw(TLWPolyline_& pl) {
        const auto drawn = Capture(pl);
        return {CountOf(drawn, GLPrimitiveKind::Line), CountOf(drawn, GLPrimitiveKind::Polygon)};
    }
};

} // namespace

TEST_F(LWPolylineTest, BulgesAndSegmentsShapeTheVirtualPoints) {
    TLWPolyline_& pl = Add({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0, 0, {1});
    EXPECT_EQ(pl.VertexList().Item(0).Bulge, 1);
    EXPECT_EQ(pl.VertexList().Item(1).Bulge, 0); // missing bulges are 0
    EXPECT_EQ(pl.VertexList().Item(2).Bulge, 0);
    // The first vertex, the 16 points of the half circle (repeating the start), the straight segment's end.
    EXPECT_EQ(pl.VirtualPoints().size(), 1u + 16 + 1);

    pl.SetSegments(44);
    const std::size_t at44 = pl.VirtualPoints().size();
    pl.SetSegments(300); // its low byte is 44
    EXPECT_EQ(pl.VirtualPoints().size(), at44);
    // 18 is the count at the default segments. A different number shows that SetSegments rebuilt
    // the arc, so the equality above does not hold merely because nothing changed.
    EXPECT_NE(at44, 18u);
}

TEST_F(LWPolylineTest, ThicknessFlagsAndFillModeChooseWallsCapsOrVerticalLines) {
    struct Case {
        const char* name;
        std::int16_t flag70;
        std::int32_t pxflag;
        bool fill;
        int stacks;
        int lines, polygonsAtLeast;
        bool noPolygons;
    };
    // The closed square has five virtual points (the first repeated); the open one three.
    const Case cases[] = {
        {"closed, all flags, fill on", 1, 7, true, 1, 0, 8 + 2, false},
        {"closed, all flags, fill off", 1, 7, false, 1, 5 + 4 + 4, 0, true},
        {"closed, caps only, fill on", 1, 3, true, 1, 5, 2, false},
        {"open, no side flag", 0, 3, true, 1, 3, 0, true},
        {"open, no side flag, three stacks", 0, 3, true, 3, 3 + 2 * 2, 0, true},
    };
    // The counts add up by parts. Closed with fill: four walls in two facings and two caps.
    // Without fill: five verticals and four edges in each of two rings, 13 lines. Open with three
    // stacks: three verticals and two inner levels of two edges, 7 lines.
    for (const Case& c : cases) {
        TLWPolyline_& pl =
            Add(c.flag70 ? Square : TPointList{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, c.flag70, 10);
        pl.SetPXFlag(c.pxflag);
        pl.SetStacks(c.stacks);
        doc.FillmodeValue = c.fill;
        const Counts n = Draw(pl);
        EXPECT_EQ(n.lines, c.lines) << c.name;
        // A lower bound of 0 would accept any number of polygons, so their absence needs its own
        // check.
        if (c.noPolygons)
            EXPECT_EQ(n.polygons, 0) << c.name;
        else
            EXPECT_GE(n.polygons, c.polygonsAtLeast) << c.name;
        pl.SetVisibility(false);
    }
}

TEST_F(LWPolylineTest, WallsAreDrawnWithBothFacings) {
    // Both polylines have the same shape and differ only in the flag value 4, so subtracting one
    // count from the other leaves the walls.
    TLWPolyline_& caps = Add(Square, 1, 10);
    caps.SetPXFlag(3);
    TLWPolyline_& walls = Add(Square, 1, 10);
    walls.SetPXFlag(7);
    const int wallPolygons = Draw(walls).polygons - Draw(caps).polygons;
    EXPECT_GT(wallPolygons, 0);
    EXPECT_EQ(wallPolygons % 8, 0); // four walls, two facings each
}

TEST_F(LWPolylineTest, AClosedOutlineWhoseLastPointIsTheFirstGetsNoExtraNode) {
    doc.FillmodeValue = false;
    TLWPolyline_& pl = Add(Square, 1);
    ASSERT_EQ(pl.VirtualPoints().size(), 5u);
    // Five points make four edges; a further closing node would add a fifth line of no length.
    EXPECT_EQ(Draw(pl).lines, 4);
}

TEST_F(LWPolylineTest, ElevationMovesTheOutlineAndTheExtentsAlongTheExtrusion) {
    // Extrusion +Y: the OCS plane is the world plane y = Flag38.
    TLWPolyline_& pl = Add({{0, 0, 0}, {10, 5, 0}}, 0, 0, {}, {0, 1, 0});
    pl.SetFlag38(7);
    // The elevation of 7 runs along the extrusion, so each drawn vertex must have world y = 7
    // whatever its place in the plane.
    for (const auto& p : Capture(pl))
        for (const auto& v : p.vertices)
            EXPECT_EQ(v.y, WindowY(7));
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(pl.Max_Min_Extents(hi, lo));
    EXPECT_EQ(lo.y, 7);
    EXPECT_EQ(hi.y, 7);
}

TEST_F(LWPolylineTest, MoveSplitsTheDisplacementIntoThePlaneAndTheElevation) {
    TLWPolyline_& pl = Add(Square, 1);
    // The part along the extrusion goes into Flag38 and the vertices keep z = 0. The in-plane move
    // below shifts the vertices instead, (10, 0) to (11, 2), and the virtual points with them.
    pl.Move_({0, 0, 5});
    EXPECT_EQ(pl.Flag38(), 5);
    EXPECT_EQ(pl.VertexList().Item(1).P, (TPoint3D{10, 0, 0}));
    pl.Move_({1, 2, 0});
    EXPECT_EQ(pl.VertexList().Item(1).P, (TPoint3D{11, 2, 0}));
    EXPECT_EQ(pl.VirtualPoints()[1], (TPoint3D{11, 2, 0}));
}

TEST_F(LWPolylineTest, SnapsOfferVerticesThenStraightMidpoints) {
    TLWPolyline_& pl = Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, 0, {0, 1});
    doc.OSModeValue = SnapMode::End | SnapMode::Mid;
    TFangResult result = Snap({5, 1});
    EXPECT_EQ(result.Entity, &pl);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{5, 0, 0}));
    EXPECT_EQ(result.OsModeFlag, SnapMode::Mid);
    // The arc segment offers no midpoint: the vertex at its end is nearest.
    result = Snap({14, 6});
    // The half circle from (10, 0) to (10, 10) has its middle at (15, 5), only 2 in squared
    // distance from the mouse, and its chord has its middle at 17. The end vertex wins at 32, so
    // neither middle was offered.
    EXPECT_EQ(result.OsModeFlag, SnapMode::End);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{10, 10, 0}));
}

TEST_F(LWPolylineTest, TheExcludedPolylineOffersNothingAndStaysOutOfTheTouchedList) {
    TLWPolyline_& pl = Add(Square, 1);
    // Sets all eight low mode bits, so the empty result comes from the exclusion and not from a
    // snap mode left off.
    doc.OSModeValue = 0xFF;
    TFangContextInfo context = IdentityContext();
    context.ExcludeEntity = &pl;
    const TFangResult result = Snap({1, 0}, context);
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_EQ(Snap({1, 0}).EntityList.size(), 1u);
}

TEST_F(LWPolylineTest, SelectionTests) {
    TLWPolyline_& empty = Add({});
    const TFangContextInfo context = IdentityContext();
    // With no vertices there is none outside the window, so even a remote window contains the
    // polyline, yet no window touches it.
    EXPECT_TRUE(empty.IsInsideRect3D(context, {100, 100}, {101, 101}));
    EXPECT_FALSE(empty.IsTouchRect3D(context, {-100, 100}, {100, -100}));

    TLWPolyline_& square = Add(Square, 1);
    EXPECT_TRUE(square.IsInsideRect3D(context, {-1, 11}, {11, -1}));
    EXPECT_FALSE(square.IsInsideRect3D(context, {-1, 9}, {11, -1}));
    EXPECT_TRUE(square.Is_Point_Inside_Object3D({5, 5}, context));
    // The window lies wholly in the interior and meets no edge, so it does not count as touching.
    EXPECT_FALSE(square.IsTouchRect3D(context, {4, 6}, {6, 4}));
    // The closing segment x = 0 counts.
    EXPECT_TRUE(square.IsTouchRect3D(context, {-1, 6}, {1, 4}));

    // The same corners without the closing flag: neither an interior nor a segment along x = 0.
    TLWPolyline_& open = Add(Square, 0);
    EXPECT_FALSE(open.Is_Point_Inside_Object3D({5, 5}, context));
    EXPECT_FALSE(open.IsTouchRect3D(context, {-1, 6}, {1, 4}));
}

TEST_F(LWPolylineTest, VertexEditsNotifyOnlyOnDelete) {
    TLWPolyline_& pl = Add({{0, 0, 0}, {10, 0, 0}});
    int changes = 0;
    pl.OnChange = [&](TGLPersistent*) { ++changes; };
    pl.AddPoint({20, 0, 0}, 0);
    pl.InsertPoint(0, {-10, 0, 0}, 0.5);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(pl.VertexList().Count(), 4);
    EXPECT_TRUE(pl.hasBulges());
    EXPECT_FALSE(pl.hasWidths());
    // With four vertices the valid indices are 0 to 3, so 9 is far out and 4 is just past the end.
    EXPECT_ANY_THROW(pl.InsertPoint(9, {0, 0, 0}, 0));
    EXPECT_ANY_THROW(pl.DeletePoint(4));
    pl.DeletePoint(0);
    EXPECT_EQ(changes, 1);
    // The deleted vertex was the one with the bulge of 0.5. The three left are joined by straight
    // segments, so there is one virtual point for each.
    EXPECT_EQ(pl.VirtualPoints().size(), 3u);
}

TEST_F(LWPolylineTest, NewItemGivesAnEmptyPolylineOfKind12) {
    TLWPolyline_::RegisterEntityKind();
    auto* pl = dynamic_cast<TLWPolyline_*>(list.NewItem(12));
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->Segments(), 32);
    EXPECT_EQ(pl->VertexList().Count(), 0);
    EXPECT_EQ(pl->SortOrder(), 63);
    EXPECT_TRUE(pl->VirtualPoints().empty());
    EXPECT_NO_THROW(Capture(*pl));
}

TEST_F(LWPolylineTest, TheXmlFormRoundTripsFlagsSegmentsAndVertices) {
    TLWPolyline_& source = Add(Square, 1, 0, {0, 0.5});
    source.SetFlag38(2.5);
    source.SetFlag43(0.25);
    source.SetSegments(48);
    XmlDocument document;
    XmlNode* root = document.CreateDocumentElement(QStringLiteral("root"));
    ASSERT_TRUE(source.SaveToXML(root, QStringLiteral("pl")));
    // Reading the saved bytes into a second document tests the text form rather than the nodes
    // still in memory.
    XmlDocument reread;
    ASSERT_TRUE(reread.LoadFromData(document.SaveToData()));

    TLWPolyline_& copy = Add({{7, 7, 0}});
    ASSERT_TRUE(copy.LoadFromXML(reread.DocumentElement()->Child(0)));
    EXPECT_EQ(copy.Flag70(), 1);
    EXPECT_EQ(copy.Flag38(), 2.5);
    EXPECT_EQ(copy.Flag43(), 0.25);
    EXPECT_EQ(copy.Segments(), 48);
    ASSERT_EQ(copy.VertexList().Count(), 4);
    EXPECT_EQ(copy.VertexList().Item(2).P, (TPoint3D{10, 10, 0}));
    EXPECT_EQ(copy.VertexList().Item(1).Bulge, 0.5);
    EXPECT_EQ(copy.VirtualPoints(), source.VirtualPoints());
}

TEST_F(LWPolylineTest, AssignCopiesVerticesAndFlagsButNotSegmentsAndSurvivesItself) {
    TLWPolyline_& source = Add(Square, 1, 0, {0.5});
    source.SetFlag38(3);
    source.SetSegments(64);
    TLWPolyline_& copy = Add({{1, 1, 0}});
    copy.AssignEntity(&source);
    EXPECT_EQ(copy.VertexList().Count(), 4);
    EXPECT_EQ(copy.VertexList().Item(0).Bulge, 0.5);
    EXPECT_EQ(copy.Flag70(), 1);
    EXPECT_EQ(copy.Flag38(), 3);
    EXPECT_EQ(copy.Segments(), 32);
    // The polyline built here has the same data but its segments were not set, so equal counts
    // show that the copy's arc was not made with the source's 64.
    EXPECT_EQ(copy.VirtualPoints().size(),
              TLWPolyline_(1, 1, true, ZAxis3D, 0, Square, {0.5}, 0, 0, 1, 0, 0, 0, nullptr, 12, QString())
                  .VirtualPoints()
                  .size());
    // Assigning a polyline to itself keeps its vertices.
    copy.AssignEntity(&copy);
    // A copy that cleared its target first would lose the vertices here, as source and target are
    // one.
    EXPECT_EQ(copy.VertexList().Count(), 4);
}

// A frame that rasterises nothing gets no vertices; the current normal and texture coordinate end as drawing
// the polyline leaves them (the caps' last tessellated vertex when textured).
TEST_F(LWPolylineTest, FrameRasterisingNothingSubmitsNoVerticesAndKeepsTheLastNormalAndTextureCoordinate) {
    // An L shape is concave, so its caps cannot be drawn as one convex polygon.
    const TPointList ell{{0, 0, 0}, {30, 0, 0}, {30, 10, 0}, {10, 10, 0}, {10, 40, 0}, {0, 40, 0}};
    for (const double thickness : {0.0, 10.0})
        for (const std::int32_t pxflag : {0, 1, 2, 3, 7})
            for (const bool fill : {false, true})
                for (const bool textured : {false, true})
                    for (const std::int16_t flag70 : {0, 1}) {
                        TLWPolyline_& pl = Add(ell, flag70, thickness);
                        pl.SetPXFlag(pxflag);
                        pl.SetStacks(2);
                        if (textured) pl.SetPrivateBrush(QStringLiteral("concrete"));
                        doc.FillmodeValue = fill;
                        // The first call draws normally and the second with nothing rasterised.
                        // The state left by the first is the reference for the second, and the
                        // flags show which of them submitted vertices.
                        const auto [drawnEmpty, drawn] = EmptyAndCurrentState(pl, false);
                        const auto [skippedEmpty, skipped] = EmptyAndCurrentState(pl, true);
                        EXPECT_FALSE(drawnEmpty);
                        EXPECT_TRUE(skippedEmpty);
                        EXPECT_EQ(skipped, drawn)
                            << thickness << " " << pxflag << " " << fill << " " << textured << " " << flag70;
                        pl.SetVisibility(false);
                    }
}
