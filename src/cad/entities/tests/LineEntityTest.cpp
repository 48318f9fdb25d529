/*
 * Checks how line and ray entities draw, report extents, answer window selection and offer snap
 * points, using a real entity list and captured GL output. The fixture builds an entity, hands its
 * ownership to the list and keeps a reference, so a test can change the entity and then query it
 * directly or through the list. Snapping depends on the document's OSModeValue, which has to be
 * set before the query, and on a fresh result that collects the touched entities and the best
 * candidate. The last test swaps a routine in the shared intersection table and sets the table's
 * rows again at its end.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Point_.h"

#include <cfloat>

namespace {

class LineTest : public EntityGLTest {
protected:
    // With a thickness, the second edge lies at the end points plus thickness times extr:
    // thickness -5 along (0, 1, 0) puts it at y = -5.
    TLine_& AddLine(const TPoint3D& a, const TPoint3D& b, double thickness = 0,
                    const TPoint3D& extr = ZAxis3D) {
        auto line =
            std::make_unique<TLine_>(1, 1.0, true, extr, thickness, a, b, 5, 0, 0, &list, 2, QString());
        // The reference is taken before the move, because the unique_ptr is null afterwards; it
        // stays usable as long as the list keeps the entity.
        TLine_& ref = *line;
        list.AddEntity(std::move(line));
        return ref;
    }
    TRay_& AddRay(const TPoint3D& a, const TPoint3D& direction) {
        auto ray =
            std::make_unique<TRay_>(1, 1.0, true, ZAxis3D, 0, a, direction, 5, 0, 0, &list, 18, QString());
        TRay_& ref = *ray;
        list.AddEntity(std::move(ray));
        return ref;
    }
    // Goes through the list rather than a single entity, so all entities added so far compete for
    // the one result. Set doc.OSModeValue first, since the offered candidates depend on it.
    TFangResult Snap(TPoint mouse, const TFangContextInfo& context = IdentityContext()) {
        TFangResult result = FreshResult();
        list.ClosestVertex(mouse, context, result);
        return result;
    }
};

} // namespace

TEST_F(LineTest, NegativeThicknessDrawsMeasuresAndSnapsTheTopEdgeButTheCrossingTestSeesOnlyTheBase) {
    TLine_& line = AddLine({0, 0, 0}, {10, 0, 0}, -5, {0, 1, 0});
    const auto drawn = Capture(line);
    ASSERT_EQ(CountOf(drawn, GLPrimitiveKind::Line), 4); // the closed extruded outline
    bool top = false;
    // Looks for one segment with both ends at y = -5, because the order in which the four outline
    // edges arrive is not part of the check.
    for (const auto& p : drawn)
        top |= p.vertices[0].y == WindowY(-5) && p.vertices[1].y == WindowY(-5);
    EXPECT_TRUE(top);

    // The bounds start inverted, so the first real coordinate replaces both the high and the low
    // value.
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(line.Max_Min_Extents(hi, lo));
    EXPECT_EQ(lo.y, -5);
    EXPECT_EQ(hi.x, 10);

    const TFangContextInfo context = IdentityContext();
    // This window spans y = -7 to -3 and holds the middle of the top edge, yet misses. The next
    // one spans y = -3 to 3, crosses the base and hits.
    EXPECT_FALSE(line.IsTouchRect3D(context, {3, -3}, {7, -7}));
    EXPECT_TRUE(line.IsTouchRect3D(context, {3, 3}, {7, -3}));

    doc.OSModeValue = SnapMode::End;
    const TFangResult result = Snap({1, -4}); // the square reaches the base edge
    EXPECT_EQ(result.Entity, &line);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{0, -5, 0}));
}

TEST_F(LineTest, PositiveThicknessAddsTheTopEdgeToTheCrossingTest) {
    TLine_& line = AddLine({0, 0, 0}, {10, 0, 0}, 5, {0, 1, 0});
    // The window spans y = 3 to 7, so the base at y = 0 is outside it and the hit can come only
    // from the top edge at y = 5.
    EXPECT_TRUE(line.IsTouchRect3D(IdentityContext(), {3, 7}, {7, 3}));
    // The window test ignores the thickness.
    EXPECT_TRUE(line.IsInsideRect3D(IdentityContext(), {-1, 1}, {11, -1}));
    // The right border at x = 9 cuts off the end point at x = 10, and a window selection needs
    // both ends.
    EXPECT_FALSE(line.IsInsideRect3D(IdentityContext(), {-1, 1}, {9, -1}));
}

TEST_F(LineTest, SettersIgnoreTinyChangesAndRaiseBothEventsWhileMoveRaisesOnlyTheStructureEvent) {
    TLine_& line = AddLine({0, 0, 0}, {10, 0, 0});
    struct {
        int Changes = 0, DataChanges = 0;
    } events;
    line.OnChange = [&](TGLPersistent*) { ++events.Changes; };
    line.OnDataChange = [&](TGLPersistent*) { ++events.DataChanges; };
    // A shift of 5e-11 per axis counts as no change: P1 keeps its old value exactly and neither
    // event fires.
    line.SetP1({5e-11, 0, -5e-11});
    EXPECT_EQ(events.Changes, 0);
    EXPECT_EQ(events.DataChanges, 0);
    EXPECT_EQ(line.P1(), (TPoint3D{0, 0, 0}));

    line.SetP2({10, 1, 0});
    EXPECT_EQ(events.Changes, 1);
    EXPECT_EQ(events.DataChanges, 1);

    // Unlike the setters, Move_ has no shortcut for a zero offset, so OnChange fires even though
    // no point moves.
    line.Move_({0, 0, 0});
    EXPECT_EQ(events.Changes, 2);
    EXPECT_EQ(events.DataChanges, 1);
    line.Move_({1, 2, 3});
    EXPECT_EQ(line.P1(), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(line.P2(), (TPoint3D{11, 3, 3}));
    EXPECT_EQ(events.DataChanges, 1);
}

TEST_F(LineTest, OSModeSelectsTheCandidatesInTheirOrder) {
    TLine_& line = AddLine({0, 0, 0}, {10, 0, 0});
    const struct {
        std::int32_t mode;
        TPoint mouse;
        bool offered;
        TPoint3D vertex;
        std::int32_t flag;
    } cases[] = {
        {SnapMode::End | SnapMode::Node, {5, 1}, true, {0, 0, 0}, 1}, // equal distances: P1 was first
        {SnapMode::End | SnapMode::Mid, {5, 1}, true, {5, 0, 0}, 2},
        {SnapMode::Mid, {9, 1}, true, {5, 0, 0}, 2},
        {0, {5, 1}, false, {}, 0},
    };
    // At mouse (5, 1) both ends have the squared distance 26 and the midpoint has 1, so Mid wins
    // as soon as its bit is set. At (9, 1) the end is nearer than the midpoint but is not offered
    // without its bit. Mode 0 still puts the line in the touched list, only without a snap point.
    for (const auto& c : cases) {
        doc.OSModeValue = c.mode;
        const TFangResult result = Snap(c.mouse);
        ASSERT_EQ(result.EntityList.size(), 1u) << "OSMode " << c.mode;
        EXPECT_EQ(result.EntityList[0], &line);
        EXPECT_EQ(result.Entity != nullptr, c.offered) << "OSMode " << c.mode;
        if (!c.offered) continue;
        EXPECT_EQ(result.closest_vertex, c.vertex) << "OSMode " << c.mode;
        EXPECT_EQ(result.OsModeFlag, c.flag) << "OSMode " << c.mode;
    }
}

TEST_F(LineTest, EndPointsAndAPointNodeAreOfferedTogether) {
    AddLine({0, 0, 0}, {10, 0, 0});
    auto point = std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{5, 2, 0}, 5, 0, 0, &list, 1,
                                           QString());
    TPoint_* node = point.get();
    list.AddEntity(std::move(point));
    doc.OSModeValue = 9;
    // The node at (5, 2) has the squared distance 4 and each line end has 25, so the node wins
    // although the line was added first.
    TFangResult result = Snap({5, 0});
    EXPECT_EQ(result.EntityList.size(), 2u);
    EXPECT_EQ(result.Entity, node);
    EXPECT_EQ(result.OsModeFlag, SnapMode::Node);
}

TEST_F(LineTest, PerpendicularFootNeedsTheReferencePoint) {
    TLine_& line = AddLine({0, 0, 0}, {10, 0, 0}, 4, {0, 1, 0});
    doc.OSModeValue = SnapMode::Perpendicular;
    // A perpendicular foot is measured from context.P; without that point there is nothing to drop
    // from, so no candidate appears.
    EXPECT_EQ(Snap({3, 1}).Entity, nullptr);
    TPoint3D reference{3, 9, 0};
    TFangContextInfo context = IdentityContext();
    // The context holds the address, so reference has to outlive each query that uses it. From (3,
    // 9) the feet are (3, 0) on the base and (3, 4) on the top edge.
    context.P = &reference;
    TFangResult result = Snap({3, 1}, context);
    EXPECT_EQ(result.Entity, &line);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{3, 0, 0}));
    result = Snap({3, 3}, context); // nearer to the top edge's foot
    EXPECT_EQ(result.closest_vertex, (TPoint3D{3, 4, 0}));
}

TEST_F(LineTest, TheGateAndTheExcludedEntityKeepCandidatesAndTheTouchedListEmpty) {
    TLine_& line = AddLine({0, 0, 0}, {10, 0, 0});
    // With these mode bits set, an empty result must come from the distance gate or the exclusion,
    // not from a missing snap mode. The mouse is 20 units off the line in the first query and 1
    // unit in the second.
    doc.OSModeValue = 0xFF;
    TFangResult result = Snap({5, 20});
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_EQ(result.Entity, nullptr);

    TFangContextInfo context = IdentityContext();
    context.ExcludeEntity = &line;
    result = Snap({5, 1}, context);
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(LineTest, NewItemGivesNeutralLinesAndRays) {
    TLine_::RegisterEntityKind();
    TRay_::RegisterEntityKind();
    // Kind 2 is the line and 18 the ray. The cast to TLine_ succeeds for both because a ray
    // derives from it, so EntityKind is what tells them apart.
    for (std::uint8_t kind : {std::uint8_t(2), std::uint8_t(18)}) {
        auto* line = dynamic_cast<TLine_*>(list.NewItem(kind));
        ASSERT_NE(line, nullptr) << int(kind);
        EXPECT_EQ(line->EntityKind(), kind);
        EXPECT_EQ(line->LineTypeScale(), 1.0);
        EXPECT_TRUE(line->Visibility());
        EXPECT_EQ(line->LineWidth(), 1);
        EXPECT_EQ(line->Extrusion(), ZAxis3D);
        EXPECT_EQ(line->LayerID(), 0);
        EXPECT_EQ(line->ColIndex(), 0);
        EXPECT_FALSE(line->Entityhandle().isEmpty());
        EXPECT_EQ(line->SortOrder(), kind == 2 ? 20 : 22);
    }
    EXPECT_NE(list.GetItem(0)->Entityhandle(), list.GetItem(1)->Entityhandle());
}

TEST_F(LineTest, TheMatrixOfALineIsTheIdentityWhateverItsExtrusion) {
    // A matrix built from the extrusion (1, 0, 0) would turn the axes and change the extents, so
    // getting the raw end points back shows that none is applied.
    TLine_& line = AddLine({1, 2, 3}, {4, 5, 6}, 0, {1, 0, 0});
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(line.Max_Min_Extents(hi, lo));
    EXPECT_EQ(lo, (TPoint3D{1, 2, 3}));
    EXPECT_EQ(hi, (TPoint3D{4, 5, 6}));
}

TEST_F(LineTest, ARayIsNeverPickedAndDrawsItsLengthFromP1) {
    // For a ray the second point is a direction, stored with unit length: (0, 5, 0) becomes (0, 1,
    // 0). CalculatedP2 stays at the origin until the ray is drawn.
    TRay_& ray = AddRay({2, 3, 0}, {0, 5, 0});
    EXPECT_EQ(ray.P2(), (TPoint3D{0, 1, 0}));
    EXPECT_EQ(ray.CalculatedP2(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(ray.Length, 0);
    const TFangContextInfo context = IdentityContext();
    EXPECT_FALSE(ray.IsTouchRect3D(context, {-50, 50}, {50, -50}));
    EXPECT_FALSE(ray.IsInsideRect3D(context, {-50, 50}, {50, -50}));
    doc.OSModeValue = 0xFF;
    const TFangResult result = Snap({2, 3});
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_EQ(result.Entity, nullptr);

    auto zeroLength = Capture(ray);
    ASSERT_EQ(CountOf(zeroLength, GLPrimitiveKind::Line), 1);
    EXPECT_EQ(zeroLength[0].vertices[0].x, zeroLength[0].vertices[1].x);
    EXPECT_EQ(zeroLength[0].vertices[0].y, WindowY(3));
    EXPECT_EQ(ray.CalculatedP2(), (TPoint3D{2, 3, 0}));

    // Drawing computes the end as P1 + Length * P2, here (2, 3) + 4 * (0, 1) = (2, 7). Move_ then
    // shifts P1 alone, since a direction has no position.
    ray.Length = 4;
    auto drawn = Capture(ray);
    ASSERT_EQ(CountOf(drawn, GLPrimitiveKind::Line), 1);
    EXPECT_EQ(ray.CalculatedP2(), (TPoint3D{2, 7, 0}));
    ray.Move_({1, 0, 0});
    EXPECT_EQ(ray.P1(), (TPoint3D{3, 3, 0}));
    EXPECT_EQ(ray.P2(), (TPoint3D{0, 1, 0}));

    // A zero direction cannot be normalised; it stays zero, and the drawn end falls on P1 whatever
    // the Length.
    TRay_& still = AddRay({1, 1, 0}, {0, 0, 0});
    still.Length = 10;
    Capture(still);
    EXPECT_EQ(still.P2(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(still.CalculatedP2(), (TPoint3D{1, 1, 0}));
}

TEST_F(LineTest, IntersectionPassAsksThePairTableOnlyForLines) {
    TLine_& a = AddLine({0, 0, 0}, {10, 0, 0});
    TLine_& b = AddLine({5, -5, 0}, {5, 5, 0});
    TRay_& ray = AddRay({5, -5, 0}, {0, 1, 0});
    TLine_::RegisterEntityKind();
    TRay_::RegisterEntityKind();
    const TFangContextInfo context = IdentityContext();
    TFangResult result = FreshResult();
    // The pass works on the touched list, and the number handed to IsIntersection is the entity's
    // own position in it, so the order here matters.
    result.EntityList = {&a, &b, &ray};
    int calls = 0;
    CADIntersections& table = CADIntersections::Instance();
    // Returns no point when a line is paired with itself, while the counter still records that the
    // pair was asked.
    table.SetRoutine(typeid(TLine_), typeid(TLine_), [&](TCAD_Entity& self, TCAD_Entity& partner) {
        ++calls;
        return &self == &partner ? std::vector<TPoint3D>() : std::vector<TPoint3D>{{5, 0, 0}};
    });
    EXPECT_FALSE(ray.IsIntersection({5, 0}, 2, context, result));
    EXPECT_EQ(calls, 0);
    // Partners from a's position on: itself, b, and the ray (a TLine_ by its chain).
    EXPECT_TRUE(a.IsIntersection({5, 0}, 0, context, result));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(result.Entity, &a);
    EXPECT_EQ(result.OsModeFlag, SnapMode::Intersection);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{5, 0, 0}));
    // b stands after a: it sees only itself and the ray; the excluded ray is skipped.
    TFangContextInfo excluding = context;
    excluding.ExcludeEntity = &ray;
    calls = 0;
    TFangResult later = FreshResult();
    later.EntityList = result.EntityList;
    b.IsIntersection({5, 0}, 1, excluding, later);
    EXPECT_EQ(calls, 1);
    // The routine set above captures the local counter by reference and the table outlives this
    // test, so the rows are set again before returning. An ASSERT placed in between could leave
    // early and skip this.
    table.SetEntityRows();
}
