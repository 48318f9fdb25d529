/*
 * Checks how a TLeader_ turns its vertices into an arrowhead, a straight or spline path and a
 * hook. A typical test puts a leader in the fixture's list with Add or Hooked, sets its options,
 * captures what it draws and compares the segments, mapped back to drawing units, with geometry
 * worked out by hand. Where spline data is read, the capture has to come first, because drawing
 * builds the spline points and clears their stale flag. Other tests cover extents, picking,
 * copying, creation by type code and a rendered picture.
 */
#include "DimensionTestSupport.h"

#include "cad/entities/CurveSnap.h"
#include "cad/entities/Leader_.h"
#include "cad/entities/Line_.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double ArrowSize = 2.5; // the standard style: DIMASZ 2.5, DIMSCALE 1
constexpr double Gap = 0.625;

// The angle runs counter-clockwise from +X in the XY plane and the z of from is kept: from (20,
// 0), length 10 at 30 degrees gives (28.66, 5).
TPoint3D Polar(const TPoint3D& from, double length, double degrees) {
    const double a = degrees * M_PI / 180;
    return from + TPoint3D{length * std::cos(a), length * std::sin(a), 0};
}

class LeaderTest : public DimensionGLTest {
protected:
    LeaderTest() {
        Width = 400;
        Height = 400;
    }
    // The reference is taken before the move and stays good afterwards, because moving the
    // unique_ptr hands over ownership without relocating the leader. The list owns it from then
    // on.
    TLeader_& Add(const TPointList& points) {
        auto leader = std::make_unique<TLeader_>(1, 1.0, true, ZAxis3D, 7, 0, 0, &list, 31, QString());
        TLeader_& ref = *leader;
        ref.SetLeaderPoints(points);
        list.AddEntity(std::move(leader));
        return ref;
    }
    // A hooked leader with an annotation, hook along +X, Annowidth 5.
    TLeader_& Hooked(const TPointList& points) {
        TLeader_& leader = Add(points);
        leader.SetHasHookLine(1);
        leader.SetXDir({1, 0, 0});
        leader.SetAnnowidth(5);
        leader.SetAnnotationHandle(QStringLiteral("1A"));
        return leader;
    }
    // The line segments drawn, in drawing coordinates.
    std::vector<std::pair<TPoint3D, TPoint3D>> Lines(const std::vector<GLCapturedPrimitive>& drawn) const {
        // Filled arrowheads are captured as polygons and so drop out here. The drawing order is
        // kept, and the tests index into it: path segments first, then the hook or the arrow
        // block's line.
        std::vector<std::pair<TPoint3D, TPoint3D>> lines;
        for (const auto& p : drawn)
            if (p.kind == GLPrimitiveKind::Line)
                lines.emplace_back(Unmap(p.vertices[0]), Unmap(p.vertices[1]));
        return lines;
    }
    // Inverse of the drawing transform: the window centre, pixel (200, 200), is the drawing origin
    // and Ppu pixels make one unit. Depth is dropped, so z comes back as 0.
    TPoint3D Unmap(const GLCapturedVertex& v) const {
        return {(v.x - Width / 2.0) / Ppu, (v.y - Height / 2.0) / Ppu, 0};
    }
    // A style named "2A" whose leader arrow is a block called name (a line from the origin to (-1, 0)).
    void ArrowBlockStyle(const QString& name) {
        TCAD_Block* block = blocks.NewItem();
        block->SetBlockName(name);
        block->SetHandle(QStringLiteral("B") + name);
        block->EntityList()->AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{0, 0, 0},
                                                                TPoint3D{-1, 0, 0}, 7, 0, 0,
                                                                block->EntityList(), 2, QString()));
        // The style refers to the block by handle ("B_Dot" for "_Dot"), not by name. A further
        // call points the same style at the new block, which also affects leaders made earlier
        // with style "2A".
        named.FDIMLDRBLK = block->Handle();
        doc.DimStyles[QStringLiteral("2A")] = &named;
    }
    // The document stores the address of this style, so a field changed after registration takes
    // effect at the next lookup.
    FakeDimStyle named;
};

// Compares x and y only, to 0.01 units. A test that cares about z must check it separately.
void ExpectPoint(const TPoint3D& a, const TPoint3D& b) {
    EXPECT_NEAR(a.x, b.x, 0.01);
    EXPECT_NEAR(a.y, b.y, 0.01);
}

TEST_F(LeaderTest, StraightArrowheadNeedsASegmentLongerThanTheArrow) {
    // 2 units is shorter than the 2.5 arrow, so no triangle is drawn and the path keeps its full
    // length from the first vertex.
    TLeader_& shortOne = Add({{0, 0, 0}, {2, 0, 0}});
    const auto bare = Capture(shortOne);
    EXPECT_EQ(CountOf(bare, GLPrimitiveKind::Polygon), 0);
    ASSERT_EQ(Lines(bare).size(), 1u);
    ExpectPoint(Lines(bare)[0].first, TPoint3D{0, 0, 0});

    TLeader_& longOne = Add({{0, 0, 0}, {20, 0, 0}});
    const auto drawn = Capture(longOne);
    ASSERT_EQ(CountOf(drawn, GLPrimitiveKind::Polygon), 1);
    // Tip at the first vertex, base s behind it and s / 3 wide.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& p : drawn)
        if (p.kind == GLPrimitiveKind::Polygon)
            for (const auto& v : p.vertices) {
                const TPoint3D q = Unmap(v);
                minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
            }
    EXPECT_NEAR(minX, 0, 0.01);
    EXPECT_NEAR(maxX, ArrowSize, 0.01);
    EXPECT_NEAR(maxY - minY, ArrowSize / 3, 0.01);
}

TEST_F(LeaderTest, SplineArrowheadNeedsAFirstSegmentLongerThanTwiceTheArrow) {
    // The limit is 2 * 2.5 = 5 and the comparison is strict: a length of exactly 5 still gets no
    // arrowhead.
    struct Case {
        double length;
        int arrowheads;
    } cases[] = {{4, 0}, {5, 0}, {6, 1}};
    for (const Case& c : cases) {
        TLeader_& leader = Add({{0, 0, 0}, {c.length, 0, 0}});
        leader.SetPathType(1);
        EXPECT_EQ(CountOf(Capture(leader), GLPrimitiveKind::Polygon), c.arrowheads) << c.length;
    }
}

TEST_F(LeaderTest, HookAtTheLastVertexDependsOnTheSlopeOfTheLastSegment) {
    const TPoint3D bend{20, 0, 0};
    // A last segment near the horizontal, in either direction (10 or 170 degrees), keeps the path
    // end at the vertex and gives a hook of 5 + 0.625 = 5.625. At 30 degrees the path end moves
    // back by 2.5 and the hook grows by the same 2.5, to 8.125, so its far end still lies 5.625
    // beyond the vertex.
    struct Case {
        double degrees;
        std::uint8_t onXDir;
        double pathEndBack; // how far the path ends before the last vertex, against the hook
        double hook;
    } cases[] = {{10, 1, 0, 5 + Gap},
                 {30, 1, ArrowSize, 5 + Gap + ArrowSize},
                 {170, 1, 0, 5 + Gap},
                 {10, 0, 0, 5 + Gap},
                 {30, 0, ArrowSize, 5 + Gap + ArrowSize}};
    for (const Case& c : cases) {
        const TPoint3D last = Polar(bend, 10, c.degrees);
        TLeader_& leader = Hooked({{0, 0, 0}, bend, last});
        leader.SetHooklineOnXDir(c.onXDir);
        // Hook direction: the leader's X direction when the flag is 1, its opposite when it is 0.
        const TPoint3D h = c.onXDir == 1 ? TPoint3D{1, 0, 0} : TPoint3D{-1, 0, 0};
        const auto lines = Lines(Capture(leader));
        // Two path segments and the hook. This must be an ASSERT, since the checks below index up
        // to lines[2].
        ASSERT_EQ(lines.size(), 3u) << c.degrees;
        const TPoint3D pathEnd = last - h.Scale(c.pathEndBack);
        // For 30 degrees along +X the last vertex is (28.66, 5), the path ends at (26.16, 5) and
        // the hook at (34.29, 5). GetLeaderPoint reports the moved end, not the stored vertex.
        ExpectPoint(leader.GetLeaderPoint(2), pathEnd);
        ExpectPoint(lines[1].second, pathEnd);
        ExpectPoint(lines[2].first, pathEnd);
        ExpectPoint(lines[2].second, pathEnd + h.Scale(c.hook));
    }
}

TEST_F(LeaderTest, WithoutAnnotationTheHookStartsAtTheVertexButStillGrowsBySlope) {
    const TPoint3D last = Polar({20, 0, 0}, 10, 30);
    TLeader_& leader = Hooked({{0, 0, 0}, {20, 0, 0}, last});
    // A handle of zeros counts as no annotation. The path is then not pulled back, yet the hook
    // keeps its extra 2.5, so it ends 8.125 beyond the vertex instead of 5.625.
    leader.SetAnnotationHandle(QStringLiteral("00"));
    const auto lines = Lines(Capture(leader));
    ASSERT_EQ(lines.size(), 3u);
    ExpectPoint(lines[2].first, last);
    ExpectPoint(lines[2].second, last + TPoint3D{5 + Gap + ArrowSize, 0, 0});
}

TEST_F(LeaderTest, ChangesMarkTheSplineCachesStale) {
    TLeader_& leader = Add({{0, 0, 0}, {10, 5, 0}, {20, 0, 0}});
    leader.SetPathType(1);
    // Passing an empty set does not clear the stale flag; it is still there right after the call.
    leader.SetSplineOptions({});
    EXPECT_TRUE(leader.SplineOptions().contains(soPointsDirty));
    // Captured for its side effect: drawing rebuilds the spline and clears the flag, so the later
    // check shows that Move_ alone sets it again.
    Capture(leader);
    EXPECT_FALSE(leader.SplineOptions().contains(soPointsDirty));
    leader.Move_({1, 0, 0});
    EXPECT_TRUE(leader.SplineOptions().contains(soPointsDirty));
    ExpectPoint(leader.LeaderPoints()[2], TPoint3D{21, 0, 0});
}

TEST_F(LeaderTest, ArrowBlockDecidesWhereTheStraightPathStarts) {
    const TPoint3D p1{20, 0, 0};
    // With the first two block names the path begins 2.5 from the tip, leaving room for the arrow.
    // With "MyArrow" it runs right up to the tip, beneath the block.
    struct Case {
        const char* block;
        double start;
    } cases[] = {{"_Open30", ArrowSize}, {"_Dot", ArrowSize}, {"MyArrow", 0}};
    for (const Case& c : cases) {
        ArrowBlockStyle(QString::fromLatin1(c.block));
        TLeader_& leader = Add({{0, 0, 0}, p1});
        leader.SetDimstyleObjHandle(QStringLiteral("2A"));
        const auto lines = Lines(Capture(leader));
        // The path, then the block's line turned to point from the path to the tip, scaled by the arrow.
        ASSERT_EQ(lines.size(), 2u) << c.block;
        ExpectPoint(lines[0].first, TPoint3D{c.start, 0, 0});
        ExpectPoint(lines[1].first, TPoint3D{0, 0, 0});
        // The block's end point (-1, 0) is scaled by 2.5 and turned by 180 degrees, which gives
        // (2.5, 0).
        ExpectPoint(lines[1].second, TPoint3D{ArrowSize, 0, 0});
        // The block replaces the built-in triangle, so no polygon may appear beside it.
        EXPECT_EQ(CountOf(Capture(leader), GLPrimitiveKind::Polygon), 0);
    }
}

TEST_F(LeaderTest, ArrowBlockHandleWithoutBlockDrawsNoArrowhead) {
    // A handle that finds no block does not bring back the built-in triangle. The path also gets
    // no set-back and starts at the vertex.
    named.FDIMLDRBLK = QStringLiteral("FFFF");
    doc.DimStyles[QStringLiteral("2A")] = &named;
    TLeader_& leader = Add({{0, 0, 0}, {20, 0, 0}});
    leader.SetDimstyleObjHandle(QStringLiteral("2A"));
    const auto drawn = Capture(leader);
    EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Polygon), 0);
    ASSERT_EQ(Lines(drawn).size(), 1u);
    ExpectPoint(Lines(drawn)[0].first, TPoint3D{0, 0, 0});
}

TEST_F(LeaderTest, StyleValuesFallBackToTheStandardStyle) {
    TLeader_& leader = Add({{0, 0, 0}, {20, 0, 0}});
    EXPECT_DOUBLE_EQ(leader.GetArrowSize(), ArrowSize);
    EXPECT_DOUBLE_EQ(leader.GetGap(), Gap);
    // The size of 0 falls back to the standard 2.5 without being multiplied by the style's scale
    // of 2, or the result would be 5. The gap of -1 is used by its absolute value and is scaled: 1
    // * 2 = 2.
    named.FDIMASZ = 0;
    named.FDIMGAP = -1;
    named.FDIMSCALE = 2;
    doc.DimStyles[QStringLiteral("2A")] = &named;
    leader.SetDimstyleObjHandle(QStringLiteral("2A"));
    EXPECT_DOUBLE_EQ(leader.GetArrowSize(), ArrowSize); // 0 falls back
    EXPECT_DOUBLE_EQ(leader.GetGap(), 2);
    // A positive size is used and scaled: 1 * 2 = 2.
    named.FDIMASZ = 1;
    EXPECT_DOUBLE_EQ(leader.GetArrowSize(), 2);
}

TEST_F(LeaderTest, TwoVertexHookedSplineIsOneBezierPieceIntoTheHook) {
    const TPoint3D p0{0, 0, 0}, p1{20, 20, 0};
    TLeader_& leader = Hooked({p0, p1});
    leader.SetPathType(1);
    // Capturing fills SplinePoints, so it has to precede the reads below.
    const auto lines = Lines(Capture(leader));
    const TPointList& path = leader.SplinePoints();
    ASSERT_GE(path.size(), 4u);
    // It starts q along the segment (the set-back) and ends at the raw last vertex.
    const TPoint3D start = p0 + p0.NormalizedDirection(p1).Scale(ArrowSize);
    ExpectPoint(path.front(), start);
    ExpectPoint(path.back(), p1);
    // The curve leaves along the segment, at 45 degrees, and arrives along +X so that it joins the
    // hook without a corner.
    const TPoint3D leaving = path[0].NormalizedDirection(path[1]);
    EXPECT_NEAR(leaving.x, M_SQRT1_2, 0.02);
    EXPECT_NEAR(leaving.y, M_SQRT1_2, 0.02);
    const TPoint3D arriving = path[path.size() - 2].NormalizedDirection(path.back());
    EXPECT_NEAR(arriving.x, 1, 0.01);
    EXPECT_NEAR(arriving.y, 0, 0.02);
    // The hook ends at (25.625, 20). Unlike on a straight path, the steep segment adds no arrow
    // length to it.
    ExpectPoint(lines.back().second, p1 + TPoint3D{5 + Gap, 0, 0});
    // One cubic piece: 4 control points need 4 + 3 + 1 = 8 knots.
    EXPECT_EQ(leader.ControlPoints().size(), 4u);
    EXPECT_EQ(leader.KnotValues().size(), 8u);
}

TEST_F(LeaderTest, SplinePassesThroughTheInnerVertices) {
    const TPointList points{{0, 0, 0}, {20, 10, 0}, {40, 0, 0}, {60, 15, 0}, {80, 5, 0}};
    TLeader_& leader = Add(points);
    leader.SetPathType(1);
    Capture(leader);
    const TPointList& path = leader.SplinePoints();
    // Distances are taken to the sampled points, not to the curve between them, so the sampling
    // itself has to land on the inner vertices 1 to 3.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        double nearest = 1e9;
        for (const TPoint3D& p : path)
            nearest = std::min(nearest, p.Distance(points[i]));
        EXPECT_LT(nearest, 0.01) << i;
    }
    ExpectPoint(path.back(), points.back());
}

TEST_F(LeaderTest, DegenerateLeadersDrawNothingOrStraight) {
    // One vertex or none gives no segment, so nothing at all is drawn.
    EXPECT_TRUE(Capture(Add({{5, 5, 0}})).empty());
    EXPECT_TRUE(Capture(Add({})).empty());
    // All vertices equal, then a repeated vertex in the middle of an otherwise usable path. In
    // both cases no spline is built, and whatever is drawn instead must have finite coordinates:
    // normalising a zero-length segment could otherwise produce NaN.
    for (const TPointList& points : {TPointList{{5, 5, 0}, {5, 5, 0}, {5, 5, 0}},
                                     TPointList{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 10, 0}}}) {
        TLeader_& leader = Add(points);
        leader.SetPathType(1);
        std::vector<GLCapturedPrimitive> drawn;
        EXPECT_NO_THROW(drawn = Capture(leader));
        EXPECT_TRUE(leader.SplinePoints().empty());
        for (const auto& [a, b] : Lines(drawn))
            for (const TPoint3D& p : {a, b})
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST_F(LeaderTest, ExtentsSnapsAndSelectionUseTheStoredVertices) {
    TLeader_& leader = Hooked({{0, 0, 0}, {20, 10, 0}, {40, 10, 3}});
    // Reversed start values, so that the first vertex replaces both.
    TPoint3D hi{-1e9, -1e9, -1e9}, lo{1e9, 1e9, 1e9};
    ASSERT_TRUE(leader.Max_Min_Extents(hi, lo));
    // The hook does not count: it would reach x = 45.625, but the maximum stays at the stored
    // vertex, 40.
    ExpectPoint(hi, TPoint3D{40, 10, 3});
    EXPECT_DOUBLE_EQ(hi.z, 3);
    ExpectPoint(lo, TPoint3D{0, 0, 0});

    const TFangContextInfo context = IdentityContext();
    // This window holds the midpoint (10, 5) of the first segment but no vertex, so touching is
    // tested against segments.
    EXPECT_TRUE(leader.IsTouchRect3D(context, {9, 3}, {11, 7}));
    EXPECT_FALSE(leader.IsTouchRect3D(context, {0, 20}, {5, 25}));
    // The corners are given in reverse order and must still work. The window ends at x = 41, short
    // of the hook's end, which again shows that the hook is ignored.
    EXPECT_TRUE(leader.IsInsideRect3D(context, {41, 11}, {-1, -1}));
    EXPECT_FALSE(leader.IsInsideRect3D(context, {-1, -1}, {30, 11}));

    doc.OSModeValue = SnapMode::End;
    TFangResult result;
    // A huge starting distance lets the first candidate win. The cursor at (21, 11) is 1.41 from
    // vertex (20, 10).
    result.SquareDistance = 1e30;
    leader.ClosestVertex({21, 11}, context, result);
    EXPECT_EQ(result.Entity, &leader);
    ExpectPoint(result.closest_vertex, TPoint3D{20, 10, 0});
    TFangResult off;
    off.SquareDistance = 1e30;
    // With no snap mode switched on, the result must stay untouched.
    doc.OSModeValue = 0;
    leader.ClosestVertex({21, 11}, context, off);
    EXPECT_EQ(off.Entity, nullptr);
}

TEST_F(LeaderTest, AssignCopiesTheLeaderData) {
    TLeader_& source = Hooked({{0, 0, 0}, {20, 10, 0}});
    source.SetPathType(1);
    source.SetDimstyleObjHandle(QStringLiteral("2A"));
    // 0 differs from the default of 1, as path type 1 differs from 0, so the checks below can tell
    // a copied value from a default one.
    source.SetHooklineOnXDir(0);
    TLeader_& copy = Add({});
    copy.Assign(&source);
    EXPECT_EQ(copy.LeaderPoints(), source.LeaderPoints());
    EXPECT_EQ(copy.PathType(), 1);
    EXPECT_EQ(copy.HasHookLine(), 1);
    EXPECT_EQ(copy.HooklineOnXDir(), 0);
    EXPECT_DOUBLE_EQ(copy.Annowidth(), 5);
    EXPECT_EQ(copy.DimstyleObjHandle(), QStringLiteral("2A"));
    EXPECT_EQ(copy.AnnotationHandle(), QStringLiteral("1A"));
    EXPECT_TRUE(copy.SplineOptions().contains(soPointsDirty));
}

TEST_F(LeaderTest, FactoryMakesALeader) {
    // 31 is the type code that Add also passes to the constructor.
    TCAD_Entity* made = list.NewItem(31);
    auto* leader = dynamic_cast<TLeader_*>(made);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->SortOrder(), 42);
    EXPECT_EQ(leader->ArrowheadOn(), 1);
    EXPECT_EQ(leader->HooklineOnXDir(), 1);
    EXPECT_EQ(leader->PathType(), 0);
}

TEST_F(LeaderTest, Picture) {
    // Neither leader names a style, so both take the larger arrow from the standard one. Both
    // first segments are long enough for it: 56.6 against 8 for the straight path, 36.1 against 2
    // * 8 = 16 for the spline.
    standard.FDIMASZ = 8;
    TLeader_& straight = Hooked({{-80, -40, 0}, {-40, 0, 0}, {-20, 10, 0}});
    TLeader_& spline = Hooked({{0, -40, 0}, {20, -10, 0}, {50, 0, 0}, {60, 20, 0}});
    spline.SetPathType(1);
    for (TLeader_* leader : {&straight, &spline})
        leader->SetColIndex(1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    straight.Render(rci, {});
    spline.Render(rci, {});
    glFinish();
    const QImage image = target.ToImage();
    // The picture is for viewing; the results of mkpath and save are not checked, so a failed
    // write does not fail the test.
    QDir().mkpath(QStringLiteral("/tmp/shots/w84a"));
    image.save(QStringLiteral("/tmp/shots/w84a/leaders.png"));
    // Counts pixels whose red part exceeds 128. The background was cleared to black, so they come
    // from the leaders.
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qRed(image.pixel(x, y)) > 128;
    EXPECT_GT(lit, 100);
}

} // namespace
