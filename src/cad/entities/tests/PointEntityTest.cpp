/*
 * Drives a point entity through a GL capture fixture and checks its symbol, size, window test,
 * snapping and change events. The tests set header values on the fake document and then query the
 * entity, so a header change takes effect on the next call without rebuilding the point. Drawn
 * output comes back as captured primitives, which a helper sorts into dots, arms and frame lines.
 * One test reads rendered pixels instead, and the last one builds its own document and list
 * without the fixture.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Point_.h"

#include <cfloat>
#include <cmath>

namespace {

class PointTest : public EntityGLTest {
protected:
    // The list takes ownership, so the reference is bound before the move and stays usable only
    // while the list keeps the entity. A null target means the fixture's own list.
    TPoint_& AddPoint(const TPoint3D& p = {0, 0, 0}, TCAD_EntityList* target = nullptr) {
        TCAD_EntityList& into = target ? *target : list;
        auto point = std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0, 0, p, 5, 0, 0, &into, 1, QString());
        TPoint_& ref = *point;
        into.AddEntity(std::move(point));
        return ref;
    }
    // Lines from the symbol's centre (the arms) and the others (the frame), and the longest arm in units.
    struct Symbol {
        int points = 0, arms = 0, frame = 0;
        double arm = 0;
    };
    // Works only for a point at the world origin, since the centre is taken from WindowX(0) and
    // WindowY(0). The comparisons are exact, so an arm counts only if its first vertex is the
    // centre itself; a line that merely ends there would be counted as frame.
    Symbol Classify(const std::vector<GLCapturedPrimitive>& primitives) {
        Symbol s;
        const float cx = WindowX(0), cy = WindowY(0);
        for (const auto& p : primitives) {
            if (p.kind == GLPrimitiveKind::Point) ++s.points;
            if (p.kind != GLPrimitiveKind::Line) continue;
            const auto& a = p.vertices[0];
            const auto& b = p.vertices[1];
            if (a.x == b.x && a.y == b.y) continue; // the closing vertex of a loop
            if (a.x == cx && a.y == cy) {
                ++s.arms;
                // Captured vertices are in window pixels; dividing by Ppu turns the length back
                // into drawing units.
                s.arm = std::max(s.arm, double(std::hypot(b.x - cx, b.y - cy)) / Ppu);
            } else {
                ++s.frame;
            }
        }
        return s;
    }
};

} // namespace

TEST_F(PointTest, PDModeSelectsTheSymbolAndItsFrame) {
    TPoint_& point = AddPoint();
    doc.PDSizeValue = 5;
    // The low part of the mode picks the arms, 32 adds a 64-line frame and 64 a 4-line one. So 99
    // = 3 + 32 + 64 gives 4 arms and 64 + 4 frame lines, and 33 = 1 + 32 gives a frame alone. The
    // extra 128 in 130 changes nothing against mode 2, while 5 and the negative modes draw
    // nothing.
    const struct {
        std::int32_t mode;
        int points, arms, frame;
    } cases[] = {{0, 1, 0, 0},   {1, 0, 0, 0},   {2, 0, 4, 0},   {3, 0, 4, 0},   {4, 0, 1, 0},
                 {34, 0, 4, 64}, {66, 0, 4, 4},  {99, 0, 4, 68}, {130, 0, 4, 0}, {5, 0, 0, 0},
                 {-2, 0, 0, 0},  {-34, 0, 0, 0}, {33, 0, 0, 64}};
    for (const auto& c : cases) {
        doc.PDModeValue = c.mode;
        const Symbol s = Classify(Capture(point));
        EXPECT_EQ(s.points, c.points) << "PDMode " << c.mode;
        EXPECT_EQ(s.arms, c.arms) << "PDMode " << c.mode;
        EXPECT_EQ(s.frame, c.frame) << "PDMode " << c.mode;
    }
}

TEST_F(PointTest, PDSizeGivesDrawingUnitsOrAPercentageOfTheSmallerViewExtent) {
    TPoint_& point = AddPoint();
    doc.PDModeValue = 2;
    doc.Control = {200, 100}; // the view is 200 x 100 units
    // A positive size is the arm length itself. A negative one is a percentage of the smaller
    // extent, so -10 gives 10% of 100 = 10, and 0 acts as 5%, giving 5.
    for (const auto& [size, arm] : {std::pair{5.0, 5.0}, std::pair{-10.0, 10.0}, std::pair{0.0, 5.0}}) {
        doc.PDSizeValue = size;
        EXPECT_NEAR(Classify(Capture(point)).arm, arm, 1e-4) << "PDSize " << size;
    }
    doc.Control = {100, 300}; // 100 x 300 units: the width counts
    doc.PDSizeValue = -10;
    EXPECT_NEAR(Classify(Capture(point)).arm, 10, 1e-4);
}

// Mode 99 would draw 72 lines in a standard list; here the owning list's type overrides it and
// leaves one dot at the insertion point.
TEST_F(PointTest, InALineTypeListAPointIsADotWhateverTheHeaderSays) {
    TCAD_EntityList pattern(&doc, eltLinetype);
    TPoint_& point = AddPoint({1, 2, 0}, &pattern);
    doc.PDModeValue = 99;
    doc.PDSizeValue = 5;
    const auto primitives = Capture(point);
    ASSERT_EQ(primitives.size(), 1u);
    EXPECT_EQ(primitives[0].kind, GLPrimitiveKind::Point);
    EXPECT_FLOAT_EQ(primitives[0].vertices[0].x, WindowX(1));
    EXPECT_FLOAT_EQ(primitives[0].vertices[0].y, WindowY(2));
}

TEST_F(PointTest, ADotIsAsLargeAsTheLineWidthAtTheInsertionPoint) {
    TPoint_& point = AddPoint({4, 3, 0});
    point.SetLineWidth(3);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    rci.ignoreMaterials = true;
    point.Render(rci, {});
    const QImage image = target.ToImage();
    // The bounds start inverted, so the first lit pixel sets both of them.
    int lit = 0, minX = kWidth, maxX = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 128) {
                ++lit;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    // A line width of 3 gives a 3 x 3 block: 9 pixels, with the outer columns 2 apart.
    EXPECT_EQ(lit, 9);
    EXPECT_EQ(maxX - minX, 2);
    // Pixel i covers i to i + 1, hence the + 1 when the middle of the block is computed.
    EXPECT_NEAR((minX + maxX + 1) / 2.0, WindowX(4), 1.0);
    // The point size is global GL state, so rendering has to put it back to 1 or later dots would
    // inherit the width.
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
}

TEST_F(PointTest, InsertionPointChangesBelowTheToleranceFireNothing) {
    TPoint_& point = AddPoint({1, 1, 1});
    ListEvents events(list);
    // A shift of 1e-11 must neither fire an event nor alter the stored point, whereas the move by
    // a whole unit below does both.
    point.SetP1({1 + 1e-11, 1, 1 - 1e-11});
    EXPECT_EQ(events.Changes + events.DataChanges, 0);
    EXPECT_EQ(point.P1(), (TPoint3D{1, 1, 1}));
    point.Move_({1, 0, 0});
    EXPECT_EQ(point.P1(), (TPoint3D{2, 1, 1}));
    EXPECT_GT(events.Changes, 0);
}

TEST_F(PointTest, WindowTestFollowsTheSymbol) {
    TPoint_& point = AddPoint({10, 10, 0});
    const TFangContextInfo context = IdentityContext();
    // The window's border counts as inside, as the second case has its corner on the point, and
    // the last case shows that the corners may come in either order.
    const struct {
        TPoint a, b;
        bool inside;
    } windows[] = {{{0, 0}, {20, 20}, true},
                   {{10, 10}, {20, 20}, true},
                   {{11, 0}, {20, 20}, false},
                   {{0, 0}, {10, 9}, false},
                   {{20, 20}, {0, 0}, true}};
    doc.PDModeValue = 0;
    doc.PDSizeValue = 0;
    for (const auto& w : windows)
        EXPECT_EQ(point.IsInsideRect3D(context, w.a, w.b), w.inside) << w.a.X << "," << w.a.Y;
    // Mode 1 has no symbol, so no window can contain it, not even one around the insertion point.
    doc.PDModeValue = 1;
    for (const auto& w : windows)
        EXPECT_FALSE(point.IsInsideRect3D(context, w.a, w.b));
    // A plus of size 4 needs its diagonal square in the window.
    doc.PDModeValue = 2;
    doc.PDSizeValue = 4;
    // The arms reach from 6 to 14, beyond this window, yet it is accepted. A square with a half
    // diagonal of 4 spans about 7.17 to 12.83 and fits in 7 to 13, but not in 9 to 11.
    EXPECT_TRUE(point.IsInsideRect3D(context, {7, 7}, {13, 13}));
    EXPECT_FALSE(point.IsInsideRect3D(context, {9, 9}, {11, 11}));
}

TEST_F(PointTest, ExtrusionIsTheWorldZAxisAfterTheFirstRebuild) {
    auto point = std::make_unique<TPoint_>(1, 1.0, true, TPoint3D{1, 0, 0}, 0, 0, TPoint3D{1, 2, 3}, 5, 0, 0,
                                           &list, 1, QString());
    // Must be read before OCS_WCS(), because that call rebuilds the matrix and replaces the
    // constructor's extrusion with the world Z axis.
    EXPECT_EQ(point->Extrusion(), (TPoint3D{1, 0, 0}));
    const Matrix* ocs = point->OCS_WCS();
    EXPECT_EQ(point->Extrusion(), ZAxis3D);
    EXPECT_EQ(TransformPoint({0, 0, 0}, *ocs), (TPoint3D{1, 2, 3}));
    // Inverted start values let the first point set both bounds; a point has no size, so they meet
    // at its position.
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    list.AddEntity(std::move(point));
    ASSERT_TRUE(list.GetItem(0)->Max_Min_Extents(eMax, eMin));
    EXPECT_EQ(eMax, (TPoint3D{1, 2, 3}));
    EXPECT_EQ(eMin, (TPoint3D{1, 2, 3}));
}

TEST_F(PointTest, SnapsAsANodeOnlyWhenTheNodeModeIsOn) {
    TPoint_& point = AddPoint({10, 10, 0});
    const TFangContextInfo context = IdentityContext();
    // Bit 8 turns on the node snap, alone or combined as in 9 = 8 + 1. Without it the point is
    // still listed as touched but is not offered as a snap.
    for (const auto& [osmode, snaps] : {std::pair{8, true}, std::pair{9, true}, std::pair{1, false}}) {
        doc.OSModeValue = osmode;
        TFangResult result;
        result.SquareDistance = DBL_MAX;
        point.ClosestVertex({12, 11}, context, result);
        ASSERT_EQ(result.EntityList.size(), 1u) << "touched under OSMode " << osmode;
        EXPECT_EQ(result.Entity == &point, snaps) << "OSMode " << osmode;
        if (!snaps) continue;
        EXPECT_EQ(result.OsModeFlag, 8);
        // From (12, 11) to (10, 10) the squared distance is 4 + 1 = 5.
        EXPECT_EQ(result.SquareDistance, 5.0);
        EXPECT_EQ(result.closest_vertex, (TPoint3D{10, 10, 0}));
    }
    // Outside the snap square nothing is touched; the excluded entity is not listed but still snaps.
    TFangResult far;
    far.SquareDistance = DBL_MAX;
    point.ClosestVertex({20, 10}, context, far);
    EXPECT_TRUE(far.EntityList.empty());
    // The loop above left the mode at 1, which would suppress the snap expected below.
    doc.OSModeValue = 8;
    TFangContextInfo excluding = context;
    excluding.ExcludeEntity = &point;
    TFangResult excluded;
    excluded.SquareDistance = DBL_MAX;
    point.ClosestVertex({10, 10}, excluding, excluded);
    EXPECT_TRUE(excluded.EntityList.empty());
    EXPECT_EQ(excluded.Entity, &point);
}

TEST(PointFactory, NewItemOfKind1GivesAPointWithTheFactoryDefaults) {
    // The kind has to be registered before NewItem(1) can produce a TPoint_.
    TPoint_::RegisterEntityKind();
    FakeDocument doc;
    TCAD_EntityList list(&doc, eltStandard);
    TCAD_Entity* first = list.NewItem(1);
    TCAD_Entity* second = list.NewItem(1);
    auto* point = dynamic_cast<TPoint_*>(first);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->EntityKind(), 1);
    EXPECT_EQ(point->LineTypeScale(), 1.0);
    EXPECT_TRUE(point->Visibility());
    EXPECT_EQ(point->LineWidth(), 1);
    EXPECT_EQ(point->Extrusion(), ZAxis3D);
    EXPECT_EQ(point->LayerID(), 0);
    EXPECT_EQ(point->ColIndex(), 0);
    EXPECT_EQ(point->SortOrder(), 11);
    EXPECT_FALSE(point->Entityhandle().isEmpty());
    // Two items are made because each new entity needs a handle of its own, and a single one could
    // not show that.
    EXPECT_NE(point->Entityhandle(), second->Entityhandle());
}
