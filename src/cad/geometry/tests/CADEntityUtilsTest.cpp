#include "cad/geometry/CADEntityUtils.h"
#include "cad/geometry/MatrixUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Projects x and y at 100 pixels a unit around (500, 500) and records every vertex it is given.
struct RecordingProjection {
    std::vector<TPoint3D> vertices;

    coord_convert Function() {
        return [this](const TPoint3D& p, const Matrix* ocs) {
            const TPoint3D placed = ocs ? TransformPoint(p, *ocs) : p;
            vertices.push_back(placed);
            return TPoint{int(std::lround(500 + placed.x * 100)), int(std::lround(500 - placed.y * 100))};
        };
    }
};

const TPoint Far1{0, 0}, Far2{2000, 2000}; // holds everything
const TPoint Away1{0, 0}, Away2{10, 10};   // holds nothing

} // namespace

TEST(PixelTests, PointsAndSegments) {
    EXPECT_TRUE(TCADEntityUtils::IsPointInRect({5, 5}, TDblRect{0, 0, 10, 10}));
    EXPECT_FALSE(TCADEntityUtils::IsPointInRect({5, 5}, TDblRect{0, 10, 10, 0}));

    EXPECT_TRUE(TCADEntityUtils::IsTouchRect_Point({10, 20}, {10, 20}, {30, 40}));
    EXPECT_TRUE(TCADEntityUtils::IsTouchRect_Point({10, 20}, {30, 40}, {10, 20}));
    EXPECT_FALSE(TCADEntityUtils::IsTouchRect_Point({9, 20}, {30, 40}, {10, 20}));

    EXPECT_TRUE(TCADEntityUtils::IsLineInRect({1, 1}, {5, 5}, {0, 0}, {10, 10}));
    EXPECT_FALSE(TCADEntityUtils::IsLineInRect({1, 1}, {5, 5}, {10, 10}, {0, 0}));
    EXPECT_FALSE(TCADEntityUtils::IsLineInRect({1, 1}, {10, 5}, {0, 0}, {10, 10}));
    EXPECT_TRUE(TCADEntityUtils::IsLineInRect({0, 0}, {9, 9}, {0, 0}, {10, 10}));

    struct Case {
        TPoint a, b;
        bool touches;
    };
    const Case cases[] = {
        {{2, 2}, {5, 5}, true},      // inside
        {{-9, 2}, {-1, 8}, false},   // left of it
        {{10, 5}, {10, 5}, true},    // a point on the edge
        {{-5, 5}, {15, 5}, true},    // straight through
        {{5, -5}, {5, 15}, true},    // vertical through
        {{-5, 12}, {12, -5}, true},  // across a corner region
        {{-5, 20}, {20, 15}, false}, // above, boxes overlap in x only
        {{8, 25}, {25, 8}, false},   // boxes overlap, the line passes the corner outside
        {{0, 10}, {-5, 15}, true},   // touches a corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TCADEntityUtils::IsTouchRect_Line(c.a, c.b, {0, 0}, {10, 10}), c.touches)
            << c.a.X << "," << c.a.Y << " " << c.b.X << "," << c.b.Y;
        EXPECT_EQ(TCADEntityUtils::IsTouchRect_Line(c.b, c.a, {10, 10}, {0, 0}), c.touches);
    }
}

TEST(MeshTests, CylinderEdges) {
    RecordingProjection projection;
    const coord_convert map = projection.Function();
    // Stacks 1: only the Slices surface lines, none touching a far rectangle.
    EXPECT_FALSE(TCADEntityUtils::IsTouchRect_Cylinder(1, 0.5, 2, 8, 1, Away1, Away2, map, IdentityMatrix));
    EXPECT_EQ(projection.vertices.size(), 16u);
    // GLU's convention: angle 0 lies on +y.
    EXPECT_NEAR(projection.vertices[0].y, 1, 1e-15);
    EXPECT_NEAR(projection.vertices[1].y, 0.5, 1e-15);
    EXPECT_EQ(projection.vertices[1].z, 2);
    projection.vertices.clear();
    EXPECT_FALSE(TCADEntityUtils::IsTouchRect_Cylinder(1, 1, 2, 8, 3, Away1, Away2, map, IdentityMatrix));
    EXPECT_EQ(projection.vertices.size(), 2u * (2 * 8 + 8 * 3));

    EXPECT_TRUE(TCADEntityUtils::IsInsideRect_Cylinder(1, 1, 2, 8, 3, Far1, Far2, map, IdentityMatrix));
    EXPECT_FALSE(TCADEntityUtils::IsInsideRect_Cylinder(1, 1, 2, 8, 3, {450, 0}, Far2, map, IdentityMatrix));
    EXPECT_TRUE(
        TCADEntityUtils::IsTouchRect_Cylinder(1, 1, 2, 8, 3, {580, 480}, {620, 520}, map, IdentityMatrix));
    // The placement matrix reaches the projection.
    EXPECT_FALSE(TCADEntityUtils::IsInsideRect_Cylinder(1, 1, 2, 8, 3, Far1, Far2, map,
                                                        TMatrixUtils::TranslateMatrix({100, 0, 0})));
    EXPECT_FALSE(TCADEntityUtils::IsInsideRect_Cylinder(1, 1, 2, 0, 3, Far1, Far2, map, IdentityMatrix));
}

TEST(MeshTests, DiskEdges) {
    RecordingProjection negative, positive;
    TCADEntityUtils::IsTouchRect_Disk(0.5, 1, 90, -90, 6, 2, Away1, Away2, negative.Function(),
                                      IdentityMatrix);
    TCADEntityUtils::IsTouchRect_Disk(0.5, 1, 0, 90, 6, 2, Away1, Away2, positive.Function(), IdentityMatrix);
    ASSERT_EQ(negative.vertices.size(), positive.vertices.size());
    // Three arcs of 6 edges, then 7 radial lines of 2 edges.
    EXPECT_EQ(positive.vertices.size(), 2u * (3 * 6 + 7 * 2));
    for (size_t i = 0; i < positive.vertices.size(); ++i)
        EXPECT_EQ(negative.vertices[i], positive.vertices[i]);

    RecordingProjection arc;
    TCADEntityUtils::IsTouchRect_Disk(1, 1, 0, 360, 12, 0, Away1, Away2, arc.Function(), IdentityMatrix);
    EXPECT_EQ(arc.vertices.size(), 24u);
    // A full circle closes on its first angle exactly.
    EXPECT_EQ(arc.vertices.back(), arc.vertices.front());

    RecordingProjection full;
    TCADEntityUtils::IsTouchRect_Disk(0, 1, 0, 720, 4, 1, Away1, Away2, full.Function(), IdentityMatrix);
    EXPECT_EQ(full.vertices.size(), 2u * (2 * 4 + 4 * 1));

    RecordingProjection unused;
    EXPECT_TRUE(TCADEntityUtils::IsInsideRect_Disk(0.5, 1, 0, 90, 6, 2, Far1, Far2, unused.Function(),
                                                   IdentityMatrix));
    EXPECT_TRUE(TCADEntityUtils::IsTouchRect_Disk(0.5, 1, 0, 90, 6, 2, {590, 490}, {610, 510},
                                                  unused.Function(), IdentityMatrix));
}

TEST(MeshTests, TorusEdges) {
    RecordingProjection projection;
    EXPECT_FALSE(TCADEntityUtils::IsTouchRect_Torus(2, 0.5, 0, 90, 0, 8, Far1, Far2, projection.Function(),
                                                    IdentityMatrix));
    EXPECT_TRUE(projection.vertices.empty());
    EXPECT_FALSE(TCADEntityUtils::IsTouchRect_Torus(2, 0.5, 0, 90, 4, 8, Away1, Away2, projection.Function(),
                                                    IdentityMatrix));
    EXPECT_EQ(projection.vertices.size(), 2u * 4 * 9);
    // The first ring edge runs at phi = sideDelta from theta1 back to theta = 2pi (angle 0).
    const double phi = 2 * 3.14159265358979 / 8;
    EXPECT_NEAR(projection.vertices[1].x, 2 + 0.5 * std::cos(phi), 1e-6);
    EXPECT_NEAR(projection.vertices[1].y, 0, 1e-6);
    EXPECT_NEAR(projection.vertices[1].z, 0.5 * std::sin(phi), 1e-6);
    // Turning from 2pi - 0 towards 2pi - pi/2 goes through negative angles: -sin gives positive y.
    EXPECT_GT(projection.vertices[0].y, 0);
    EXPECT_TRUE(TCADEntityUtils::IsTouchRect_Torus(2, 0.5, 0, 90, 4, 8, Far1, Far2, projection.Function(),
                                                   IdentityMatrix));
}
