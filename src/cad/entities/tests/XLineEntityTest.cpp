/*
 * Checks a line entity given by a base point and a direction. It is drawn as a segment of its
 * Length centred on the base point, and drawing also fills in CalculatedP1 and CalculatedP2. Add
 * builds the entity and gives it to list; Drawn captures it and turns window coordinates back into
 * drawing units. The last test covers what the entity declines: moving, picking, extents and
 * creation by kind.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/EntityKinds.h"
#include "cad/entities/XLine_.h"

namespace {

constexpr std::uint8_t XLineKind = 37;

class XLineTest : public EntityGLTest {
protected:
    // Half a pixel per unit, so Drawn reads a window offset of -20 as -40 units.
    XLineTest() { Ppu = 0.5f; }
    // p2 is a direction, not a second point. The list takes ownership, and the returned reference
    // is valid while the list holds the entity.
    TXLine_& Add(const TPoint3D& p1, const TPoint3D& p2, double thickness = 0) {
        auto xline = std::make_unique<TXLine_>(1, 1.0, true, ZAxis3D, thickness, p1, p2, 5, 0, 0, &list,
                                               XLineKind, QString());
        TXLine_& ref = *xline;
        list.AddEntity(std::move(xline));
        return ref;
    }
    // The drawn points in drawing units.
    std::vector<TPoint3D> Drawn(TCAD_Entity& entity) {
        std::vector<TPoint3D> points;
        for (const auto& p : Capture(entity))
            for (const auto& v : p.vertices)
                points.push_back({(v.x - Width / 2.0) / Ppu, (v.y - Height / 2.0) / Ppu, 0});
        return points;
    }
};

} // namespace

TEST_F(XLineTest, TheDirectionIsStoredAsAUnitVectorAndAZeroVectorStaysZero) {
    EXPECT_EQ(Add({0, 0, 0}, {0, 5, 0}).P2(), (TPoint3D{0, 1, 0}));
    EXPECT_EQ(Add({0, 0, 0}, {0, 0, 0}).P2(), (TPoint3D{0, 0, 0}));
    TXLine_& fresh = Add({1, 2, 3}, {1, 0, 0});
    // Nothing has been drawn yet, so the calculated points are still zero.
    EXPECT_EQ(fresh.CalculatedP1(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(fresh.CalculatedP2(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(fresh.Length, 0);
    EXPECT_EQ(fresh.SortOrder(), 21);
}

TEST_F(XLineTest, ItDrawsASegmentOfItsLengthCentredOnItsBasePoint) {
    TXLine_& xline = Add({10, 0, 0}, {1, 0, 0});
    // Half the length goes each way: 10 - 50 = -40 and 10 + 50 = 60.
    xline.Length = 100;
    const auto drawn = Drawn(xline);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[0].x, -40, 1e-3);
    EXPECT_NEAR(drawn[1].x, 60, 1e-3);
    EXPECT_EQ(xline.CalculatedP1(), (TPoint3D{-40, 0, 0}));
    EXPECT_EQ(xline.CalculatedP2(), (TPoint3D{60, 0, 0}));

    // A zero length still draws two vertices, both on the base point.
    xline.Length = 0;
    const auto point = Drawn(xline);
    ASSERT_EQ(point.size(), 2u);
    EXPECT_NEAR(point[0].x, 10, 1e-3);
    EXPECT_NEAR(point[1].x, 10, 1e-3);
    EXPECT_EQ(xline.CalculatedP1(), xline.P1());
}

TEST_F(XLineTest, AThickLineDrawsTheClosedOutlineOfItsBand) {
    TXLine_& xline = Add({0, 0, 0}, {1, 0, 0}, 5);
    xline.Length = 20;
    const auto primitives = Capture(xline);
    ASSERT_EQ(CountOf(primitives, GLPrimitiveKind::Line), 4);
    // Seen from above: along the segment, up at its end, back along the top, down at its start.
    const double x[4][2] = {{-10, 10}, {10, 10}, {10, -10}, {-10, -10}};
    // Side k fills entries 2k and 2k + 1: 0 and 1 are the bottom, 2 and 3 the rise, 4 and 5 the
    // top, 6 and 7 the way down. The view runs along z, so the thickness shows only in the depth.
    std::vector<float> depth;
    for (int k = 0; k < 4; ++k) {
        const auto& v = primitives[std::size_t(k)].vertices;
        EXPECT_NEAR((v[0].x - Width / 2.0) / Ppu, x[k][0], 1e-3) << k;
        EXPECT_NEAR((v[1].x - Width / 2.0) / Ppu, x[k][1], 1e-3) << k;
        depth.insert(depth.end(), {v[0].z, v[1].z});
    }
    EXPECT_EQ(depth[0], depth[1]);
    EXPECT_NE(depth[2], depth[3]) << "the band rises by the thickness";
    EXPECT_EQ(depth[4], depth[5]);
    EXPECT_EQ(depth[7], depth[0]) << "closed at the start";
}

TEST_F(XLineTest, ItIsNeitherMovedNorPickedNorMeasured) {
    TXLine_& xline = Add({10, 0, 0}, {1, 0, 0});
    xline.Length = 100;
    xline.Move_({5, 5, 5});
    EXPECT_EQ(xline.P1(), (TPoint3D{10, 0, 0}));
    const TFangContextInfo context = IdentityContext();
    EXPECT_FALSE(xline.IsTouchRect3D(context, {-1000, -1000}, {1000, 1000}));
    EXPECT_FALSE(xline.IsInsideRect3D(context, {-1000, -1000}, {1000, 1000}));
    TFangResult result;
    EXPECT_FALSE(xline.IsIntersection({10, 0}, 0, context, result));
    xline.ClosestVertex({10, 0}, context, result);
    EXPECT_TRUE(result.EntityList.empty());

    // The call succeeds, but the box must come back as it went in.
    TPoint3D emax{1, 2, 3}, emin{-1, -2, -3};
    EXPECT_TRUE(list.max_min_extents(emax, emin));
    EXPECT_EQ(emax, (TPoint3D{1, 2, 3}));
    EXPECT_EQ(emin, (TPoint3D{-1, -2, -3}));

    // With the kinds registered first, a null result means that this kind cannot be created by
    // number, not that nothing was registered.
    RegisterEntityKinds();
    EXPECT_EQ(list.NewItem(XLineKind), nullptr);
}
