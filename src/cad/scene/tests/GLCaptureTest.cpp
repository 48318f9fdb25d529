/*
 * Checks that the feedback capture returns drawn primitives with their window positions and
 * colours, and uses it to see where GLU puts a disk's rim. The projection is set first, and
 * drawing happens between Begin and End.
 */
#include "GLTestSupport.h"

#include "cad/scene/GLTestCapture.h"
#include "cad/scene/GLUWrappers.h"

#include <GL/glu.h>

#include <cmath>

TEST_F(OffscreenGLTest, CapturesALineAtItsWindowPositions) {
    ApplyGLTestProjection(kWidth, kHeight);
    GLFeedbackCapture capture;
    capture.Begin();
    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(10, 0, 0);
    glEnd();
    const auto primitives = capture.End();
    ASSERT_EQ(primitives.size(), 1u);
    ASSERT_EQ(primitives[0].kind, GLPrimitiveKind::Line);
    const auto& v = primitives[0].vertices;
    // The origin lands at the centre of the target, (32, 24), at one pixel per unit, so x = 10
    // comes out at 42.
    EXPECT_FLOAT_EQ(v[0].x, 32);
    EXPECT_FLOAT_EQ(v[0].y, 24);
    EXPECT_FLOAT_EQ(v[1].x, 42);
    EXPECT_FLOAT_EQ(v[1].y, 24);
    EXPECT_FLOAT_EQ(v[1].g, 1);
}

TEST_F(OffscreenGLTest, CapturesGluDiskRimAtSinCos) {
    const float ppu = 10;
    ApplyGLTestProjection(kWidth, kHeight, ppu);
    GLFeedbackCapture capture;
    capture.Begin();
    {
        GLUQuadric quadric;
        quadric.SetDrawStyle(GLU_FILL);
        quadric.Disk(0, 1, 4, 1);
    }
    const auto primitives = capture.End();
    ASSERT_FALSE(primitives.empty());
    bool seen[4] = {};
    for (const auto& primitive : primitives) {
        ASSERT_EQ(primitive.kind, GLPrimitiveKind::Polygon);
        for (const auto& v : primitive.vertices) {
            // Undoes the projection: a window x of 42 gives (42 - 32) / 10 = 1.
            const float x = (v.x - kWidth / 2.0f) / ppu, y = (v.y - kHeight / 2.0f) / ppu;
            if (std::hypot(x, y) < 1e-4) continue; // the centre
            int matched = -1;
            for (int k = 0; k < 4; ++k) {
                // GLU starts the rim at +y and turns towards +x: k = 0 is (0, 1), k = 1 is (1, 0).
                const double theta = k * M_PI / 2;
                if (std::fabs(x - std::sin(theta)) < 1e-4 && std::fabs(y - std::cos(theta)) < 1e-4)
                    matched = k;
            }
            ASSERT_GE(matched, 0) << "rim vertex off (sin, cos): " << x << ", " << y;
            seen[matched] = true;
        }
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
}

TEST_F(OffscreenGLTest, CaptureRefusesAnOverflowingBuffer) {
    ApplyGLTestProjection(kWidth, kHeight);
    // Four lines do not fit into a capacity of 8, and End must throw instead of returning a
    // shortened list.
    GLFeedbackCapture capture(8);
    capture.Begin();
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
        glVertex3f(0, float(i), 0);
        glVertex3f(10, float(i), 0);
    }
    glEnd();
    EXPECT_THROW(capture.End(), Exception);
}
