/*
 * Checks the offscreen target and the handles for display lists, textures and occlusion queries on
 * a live GL context. The handle tests rest on contexts sharing their object names. The fixture's
 * target is current when a test starts, so tests that leave it make it current again before they
 * end.
 */
#include "GLTestSupport.h"

#include "cad/scene/GLHandles.h"

#include <QOpenGLContext>

#include <vector>

TEST_F(OffscreenGLTest, TargetHasStencilAndReadsBackItsClearColour) {
    EXPECT_GE(target.StencilBits(), 8);
    glClearColor(240 / 255.0f, 240 / 255.0f, 240 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const QImage image = target.ToImage();
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    // Opposite corners and an inner point show that the clear reached the whole image.
    for (QPoint p : {QPoint(0, 0), QPoint(kWidth - 1, kHeight - 1), QPoint(31, 20)})
        EXPECT_EQ(rgbOf(image.pixel(p)), QColor(240, 240, 240)) << p.x() << "," << p.y();
}

TEST_F(OffscreenGLTest, DisplayListOfOneContextDrawsInAnother) {
    // Compile a list that fills the viewport red in the fixture's context ...
    TGLListHandle list;
    // GL_COMPILE only records, so nothing is drawn before CallList. Lighting is switched off
    // inside the list so that glColor3f decides the colour whatever state the calling context is
    // in.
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
    // The name was made in the other context and still counts as allocated here, because the two
    // share names.
    EXPECT_TRUE(list.IsAllocatedForContext());
    glViewport(0, 0, 16, 16);
    // The list sets no matrices; with both at identity its rectangle from -1 to 1 covers the whole
    // viewport.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    list.CallList();
    EXPECT_EQ(rgbOf(other.Pixel(8, 8)), QColor(255, 0, 0));
    // Deletes the list from a context that did not create it.
    list.DestroyHandle();
    EXPECT_EQ(list.Handle(), 0u);
    other.DoneCurrent();
    ASSERT_TRUE(target.MakeCurrent());
}

TEST_F(OffscreenGLTest, NamesReleasedOffEveryContextAreDeletedWhenTheirGroupIsCurrentAgain) {
    TGLListHandle list;
    list.NewList(GL_COMPILE);
    glRectf(-1, -1, 1, 1);
    list.EndList();
    TGLTextureHandle texture;
    const GLuint textureName = texture.AllocateHandle();
    glBindTexture(GL_TEXTURE_2D, textureName); // a texture name exists once bound
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLuint listName = list.Handle();
    ASSERT_TRUE(glIsList(listName));
    ASSERT_TRUE(glIsTexture(textureName));
    // Freed with no context current, as a picture's scene is: the names wait for their group.
    target.DoneCurrent();
    list.DestroyHandle();
    texture.DestroyHandle();
    // The handle reads 0 at once, although GL still has the list.
    EXPECT_EQ(list.Handle(), 0u);
    ASSERT_TRUE(target.MakeCurrent());
    // The waiting names are looked at only after another handle has been allocated in the group.
    TGLOcclusionQueryHandle next;
    next.AllocateHandle();
    EXPECT_FALSE(glIsList(listName));
    EXPECT_FALSE(glIsTexture(textureName));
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
    // The rectangle ends at x = 0, the middle of the viewport, so exactly half of the columns
    // pass, each over the full height.
    EXPECT_EQ(query.PixelCount(), std::uint32_t(kWidth / 2 * kHeight));
}

TEST_F(OffscreenGLTest, FreedTargetsContextComesBackWithTheStateOfANewOne) {
    const QSize size(13, 7); // no other test uses this size, so the freed slot is the one taken back
    QOpenGLContext* used = nullptr;
    GLint newDepths[2] = {};
    {
        // The inner block ends first's life while its context is still in the disturbed state,
        // before second asks for the same size.
        GLOffscreenTarget first(size);
        ASSERT_TRUE(first.MakeCurrent());
        used = first.Context();
        // The depths of a new context are measured, not assumed to be 0, and serve as the
        // reference at the end.
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &newDepths[0]);
        glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &newDepths[1]);
        // Left as a careless user might: state changed, stacks pushed, a primitive begun.
        glEnable(GL_LIGHTING);
        glColor3f(1, 0, 0);
        glLineWidth(3);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glTranslatef(1, 2, 3);
        glPushAttrib(GL_ENABLE_BIT);
        glEnable(GL_DEPTH_TEST);
        glNormal3f(1, 0, 0);
        // Left without glEnd on purpose: GL rejects most calls inside a primitive, so it has to be
        // closed before other state can be restored.
        glBegin(GL_LINES);
    }
    GLOffscreenTarget second(size);
    ASSERT_TRUE(second.MakeCurrent());
    // Only with the very same context do the checks below say anything about restored state.
    EXPECT_EQ(second.Context(), used) << "the context was not reused";
    // Asked first, before the test's own calls could add an error.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat colour[4] = {}, normal[3] = {}, lineWidth = 0, projection[16] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // White, a normal along +z and a line width of 1 are GL's initial values. projection[12] is
    // the x translation, which the first user had set to 1.
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), std::vector<GLfloat>(4, 1.0f));
    EXPECT_EQ(std::vector<GLfloat>(normal, normal + 3), (std::vector<GLfloat>{0, 0, 1}));
    EXPECT_EQ(lineWidth, 1.0f);
    EXPECT_EQ(projection[12], 0.0f);
    GLint values[4] = {};
    glGetIntegerv(GL_MATRIX_MODE, &values[0]);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &values[1]);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &values[2]);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &values[3]);
    EXPECT_EQ(values[0], GL_MODELVIEW);
    // A depth of 1 is the base matrix alone, so the pushed one is gone.
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[2], newDepths[0]);
    EXPECT_EQ(values[3], newDepths[1]);
    second.DoneCurrent();
    ASSERT_TRUE(target.MakeCurrent());
}
