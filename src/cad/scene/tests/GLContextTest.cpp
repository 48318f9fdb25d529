#include "GLTestSupport.h"

#include "cad/scene/GLHandles.h"

TEST_F(OffscreenGLTest, TargetHasStencilAndReadsBackItsClearColour) {
    EXPECT_GE(target.StencilBits(), 8);
    glClearColor(240 / 255.0f, 240 / 255.0f, 240 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const QImage image = target.ToImage();
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    for (QPoint p : {QPoint(0, 0), QPoint(kWidth - 1, kHeight - 1), QPoint(31, 20)})
        EXPECT_EQ(rgbOf(image.pixel(p)), QColor(240, 240, 240)) << p.x() << "," << p.y();
}

TEST_F(OffscreenGLTest, DisplayListOfOneContextDrawsInAnother) {
    // Compile a list that fills the viewport red in the fixture's context ...
    TGLListHandle list;
    list.NewList(GL_COMPILE);
    glDisable(GL_LIGHTING);
    glColor3f(1, 0, 0);
    glRectf(-1, -1, 1, 1);
    list.EndList();
    ASSERT_NE(list.Handle(), 0u);
    target.DoneCurrent();

    // ... and call it in a second target with its own context.
    GLOffscreenTarget other(QSize(16, 16));
    ASSERT_TRUE(other.MakeCurrent());
    EXPECT_TRUE(list.IsAllocatedForContext());
    glViewport(0, 0, 16, 16);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    list.CallList();
    EXPECT_EQ(rgbOf(other.Pixel(8, 8)), QColor(255, 0, 0));
    list.DestroyHandle();
    EXPECT_EQ(list.Handle(), 0u);
    other.DoneCurrent();
    ASSERT_TRUE(target.MakeCurrent());
}

TEST_F(OffscreenGLTest, OcclusionQueryCountsPassedSamples) {
    ASSERT_TRUE(TGLOcclusionQueryHandle::IsSupported());
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TGLOcclusionQueryHandle query;
    query.BeginQuery();
    glRectf(-1, -1, 0, 1); // the left half
    query.EndQuery();
    EXPECT_EQ(query.PixelCount(), std::uint32_t(kWidth / 2 * kHeight));
}
