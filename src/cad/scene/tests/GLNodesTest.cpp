/*
 * Checks the directions and change notices of node lists, the filling of polygons with holes, and
 * the way errors leave the tessellator. The polygon tests draw into a feedback capture, which
 * gives back transformed primitives with colours and texture coordinates instead of pixels. The
 * sign of a primitive's area then shows its winding and the red of a vertex its normal. Errors met
 * while tessellating come out of EndPolygon.
 */
#include "GLTestSupport.h"

#include "cad/scene/GLNodes.h"
#include "cad/scene/GLTestCapture.h"
#include "cad/scene/GLUWrappers.h"

#include <GL/glu.h>

#include <cmath>

namespace {

// Stands in as the owner of a node list and counts the notices that reach it.
struct CountingNodeOwner : TGLPersistent {
    int changes = 0;
    void NotifyChange(TGLPersistent*) override { ++changes; }
};

void expectVector(const TAffineVector& v, float x, float y, float z) {
    EXPECT_NEAR(v[0], x, 1e-6);
    EXPECT_NEAR(v[1], y, 1e-6);
    EXPECT_NEAR(v[2], z, 1e-6);
}

} // namespace

TEST(GLNodes, DirectionAtInnerNodeSpansItsNeighbours) {
    TGLNodes nodes;
    nodes.AddNode(0, 0, 0);
    nodes.AddNode(1, 0, 0);
    nodes.AddNode(1, 1, 0);
    // An inner node looks from its predecessor to its successor: (0,0) to (1,1), normalised, gives
    // 0.707 in x and y. End nodes have only their one segment.
    expectVector(nodes.Vector(1), float(M_SQRT1_2), float(M_SQRT1_2), 0);
    expectVector(nodes.Vector(0), 1, 0, 0);
    expectVector(nodes.Vector(2), 0, 1, 0);
    EXPECT_THROW(nodes.Vector(3), Exception);
}

TEST(GLNodes, ChangesReachTheOwnerOnlyWhenSomethingChanges) {
    CountingNodeOwner owner;
    TGLNodes nodes(&owner);
    TGLNode* node = nodes.AddNode(1, 2, 3);
    EXPECT_EQ(owner.changes, 1);
    // Writing the value it already has must send no notice.
    node->SetX(1);
    EXPECT_EQ(owner.changes, 1);
    node->SetX(5);
    EXPECT_EQ(owner.changes, 2);

    TGLNodes copy;
    copy.Assign(&nodes);
    ASSERT_EQ(copy.Count(), 1);
    expectVector(copy.Items(0)->AsAffineVector(), 5, 2, 3);
}

namespace {

// One contour round a 10 x 10 square and then the other way round a 4 x 4 square inside it.
void addSquareWithHole(TGLNodes& nodes) {
    // The step from (0,0) to (3,3) leads into the hole, and the closing edge runs back along it.
    // The outer square turns anticlockwise and the inner one clockwise, so the windings cancel
    // inside: 100 - 16 = 84 stays filled.
    for (auto [x, y] :
         {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {3, 3}, {3, 7}, {7, 7}, {7, 3}, {3, 3}})
        nodes.AddNode(float(x), float(y), 0);
}

class TessellationTest : public OffscreenGLTest {
protected:
    void SetUp() override {
        // Comes first because the calls below need the GL context.
        OffscreenGLTest::SetUp();
        ApplyGLTestProjection(kWidth, kHeight);
        // Light from +Z on a white material: the red of a vertex shows whether its normal faces +Z.
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // The 0 at the end of fromZ makes the light directional. With ambient black, a vertex
        // facing +Z gets red 1 and one facing away gets 0.
        const GLfloat fromZ[4] = {0, 0, 1, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, fromZ);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_AMBIENT, black);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
        addSquareWithHole(nodes);
    }

    std::vector<GLCapturedPrimitive> render(bool textured, bool inverted) {
        GLFeedbackCapture capture;
        capture.Begin();
        nodes.RenderTesselatedPolygon(textured, &normal, 1, inverted);
        return capture.End();
    }

    TGLNodes nodes;
    TAffineVector normal{0, 0, 1};
};

} // namespace

TEST_F(TessellationTest, SquareWithReversedInnerSquareLeavesAHole) {
    const auto primitives = render(false, false);
    double area = 0;
    for (const auto& p : primitives) {
        ASSERT_EQ(p.kind, GLPrimitiveKind::Polygon);
        EXPECT_GT(p.SignedArea(), 0) << "triangle not facing the normal";
        area += p.SignedArea();
        for (const auto& v : p.vertices)
            EXPECT_NEAR(v.r, 1, 1e-3) << "vertex not lit along the normal";
    }
    EXPECT_NEAR(area, 84, 1e-3);
}

TEST_F(TessellationTest, InvertedNormalIsNegated) {
    const auto primitives = render(false, true);
    double area = 0;
    for (const auto& p : primitives) {
        area += p.SignedArea();
        for (const auto& v : p.vertices)
            EXPECT_NEAR(v.r, 0, 1e-3);
    }
    // The triangles turn round together with the normal, so the same 84 counts as negative.
    EXPECT_NEAR(area, -84, 1e-3);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_NORMAL, current);
    EXPECT_FLOAT_EQ(current[2], -1);
}

TEST_F(TessellationTest, TexturedVerticesCarryTheirXAndY) {
    const auto primitives = render(true, false);
    ASSERT_FALSE(primitives.empty());
    for (const auto& p : primitives)
        for (const auto& v : p.vertices) {
            // Captured positions are window coordinates with the model's origin at the centre, so
            // taking off half the window gives the model's x and y.
            EXPECT_NEAR(v.s, v.x - kWidth / 2.0f, 1e-4);
            EXPECT_NEAR(v.t, v.y - kHeight / 2.0f, 1e-4);
        }
}

TEST_F(OffscreenGLTest, TessellatorErrorRaisesAfterThePolygonAndTheNextOneWorks) {
    ApplyGLTestProjection(kWidth, kHeight);
    GLUTessellator tess;
    tess.BeginPolygon();
    tess.BeginContour();
    tess.Vertex(0, 0, 0);
    tess.Vertex(1e151, 0, 0); // beyond GLU_TESS_MAX_COORD
    tess.Vertex(0, 1, 0);
    tess.EndContour();
    try {
        // The oversized coordinate was passed long before, but the error has to wait until here.
        // Its message starts with the GLU error number.
        tess.EndPolygon();
        FAIL() << "no error raised";
    } catch (const EGLUTessError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("%1: ").arg(GLU_TESS_COORD_TOO_LARGE))) << e.what();
    }

    GLFeedbackCapture capture;
    capture.Begin();
    // Uses the same tessellator again, so an error that stuck to it would show. The triangle's
    // area is 4 · 4 / 2 = 8.
    tess.BeginPolygon();
    tess.BeginContour();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {0.0, 4.0}})
        tess.Vertex(x, y, 0);
    tess.EndContour();
    EXPECT_NO_THROW(tess.EndPolygon());
    const auto primitives = capture.End();
    ASSERT_EQ(primitives.size(), 1u);
    EXPECT_NEAR(primitives[0].SignedArea(), 8, 1e-4);
}

TEST_F(OffscreenGLTest, ExceptionInAnOverriddenCallbackIsRaisedAfterThePolygon) {
    // Throws from a callback that GLU itself calls. The exception has to be held back while GLU
    // finishes and then leave EndPolygon as an EGLUTessError.
    struct FailingTessellator : GLUTessellator {
        int ends = 0;
        void OnVertex(void*) override { throw Exception(QStringLiteral("glyph missing")); }
        void OnEnd() override {
            ++ends;
            GLUTessellator::OnEnd();
        }
    } tess;
    tess.BeginPolygon();
    tess.BeginContour();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {0.0, 4.0}})
        tess.Vertex(x, y, 0);
    tess.EndContour();
    EXPECT_THROW(tess.EndPolygon(), EGLUTessError);
    EXPECT_EQ(tess.ends, 1); // the polygon was finished before the error went on
}
