/*
 * Checks that state and colour values arrive where they should. The GL tests write through the
 * state cache and read back from GL itself, because the cache's own view may be out of date. The
 * colour tests need no context: they convert between packed window colours and float vectors, and
 * count the change notifications an owner receives.
 */
#include "GLTestSupport.h"

#include "cad/scene/GLColor.h"
#include "cad/scene/GLRenderContext.h"

TEST_F(OffscreenGLTest, StateCacheWritesThroughAfterDirectGLChanges) {
    TGLStateCache states;
    const struct {
        TGLState state;
        GLenum capability;
    } cases[] = {{stDepthTest, GL_DEPTH_TEST},
                 {stLighting, GL_LIGHTING},
                 {stBlend, GL_BLEND},
                 {stAlphaTest, GL_ALPHA_TEST},
                 {stCullFace, GL_CULL_FACE}};
    for (const auto& c : cases) {
        states.Enable(c.state);
        // The attribute stack changes the capability and restores it without the cache taking
        // part; the state enabled before must be back after the pop.
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(c.capability);
        glPopAttrib();
        EXPECT_TRUE(glIsEnabled(c.capability));
        glDisable(c.capability); // behind the cache's back
        states.Enable(c.state);
        EXPECT_TRUE(glIsEnabled(c.capability)) << "cache stayed stale for capability " << c.capability;
        states.Disable(c.state);
        EXPECT_FALSE(glIsEnabled(c.capability));
    }
    glDepthMask(GL_FALSE);
    // GL starts with depth writes on, so a cache that trusted this initial value would skip the
    // call and leave the mask off.
    states.SetDepthWriteMask(true);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_TRUE(mask);
}

TEST_F(OffscreenGLTest, MaterialColoursReachTheFace) {
    TGLStateCache states;
    states.SetGLMaterialColors(cmBack, {0.1f, 0, 0, 1}, {0, 0.2f, 0, 1}, {0, 0, 0.3f, 0.5f}, {0.4f, 0, 0, 1},
                               200);
    GLfloat diffuse[4], shininess = 0;
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, diffuse);
    glGetMaterialfv(GL_BACK, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(diffuse[2], 0.3f);
    EXPECT_FLOAT_EQ(diffuse[3], 0.5f);
    // GL accepts a shininess from 0 to 128 and rejects larger values without storing them, so 200
    // has to be clamped before the call.
    EXPECT_FLOAT_EQ(shininess, 128);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[2], 0.8f); // GL's default, untouched
}

TEST(GLColor, WindowsColoursConvertBothWays) {
    EXPECT_EQ(ConvertWinColor(RGBToColor(255, 128, 0), 0.5f), (TVector4f{1, 128 / 255.0f, 0, 0.5f}));
    for (TColor c : {RGBToColor(1, 2, 3), RGBToColor(240, 240, 240), clWhite, clBlack})
        EXPECT_EQ(ConvertColorVector(ConvertWinColor(c)), c);
    // System colours resolve through the fixed table; unknown indexes are black.
    EXPECT_EQ(ColorToRGB(clBtnFace), RGBToColor(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clSystemColor | 200), clBlack);
    EXPECT_EQ(ConvertColorVector({0.5f, 2.0f, -1.0f, 1}), RGBToColor(128, 255, 0)); // 127.5 to even, clamped
}

TEST(GLColor, ComponentWritesNotifyOnlyOnChange) {
    struct Owner : TGLPersistent {
        int changes = 0;
        void NotifyChange(TGLPersistent*) override { ++changes; }
    } owner;
    TGLColor colour(&owner);
    colour.SetAlpha(1);
    // The colour starts with alpha 1, so writing 1 again is no change and must not reach the
    // owner.
    EXPECT_EQ(owner.changes, 0);
    colour.SetAlpha(0.5f);
    EXPECT_EQ(owner.changes, 1);
    colour.SetAsWinColor(clBtnFace);
    EXPECT_EQ(colour.AsWinColor(), RGBToColor(240, 240, 240));
    // Replacing several components in one call counts as a single change.
    EXPECT_EQ(owner.changes, 2);
}
