/*
 * Checks that a light's settings reach the fixed-function GL light of the given index, and that
 * Assign carries them to another light. The first test needs a GL context and calls SetupGLLight
 * again after each change of style before it reads GL back.
 */
#include "GLTestSupport.h"

#include "cad/scene/GLLightSource.h"

namespace {

// Only for parameters of up to four floats.
TVector4f lightVector(GLenum light, GLenum name) {
    TVector4f v{};
    glGetLightfv(light, name, v.data());
    return v;
}

} // namespace

TEST_F(OffscreenGLTest, LightStylesMapToGLLights) {
    // GL transforms a light position by the current modelview matrix, so identity is needed to
    // read back the same numbers.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    TGLLightSource light;
    light.SetPosition(10, 20, 30);
    light.SetLightStyle(lsOmni);
    light.SetSpotCutOff(30);
    light.Diffuse().SetAsWinColor(RGBToColor(255, 0, 0));
    light.SetupGLLight(1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(lightVector(GL_LIGHT1, GL_POSITION), (TVector4f{10, 20, 30, 1}));
    EXPECT_EQ(lightVector(GL_LIGHT1, GL_DIFFUSE), (TVector4f{1, 0, 0, 1}));
    GLfloat cutOff = 0;
    glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &cutOff);
    // 180 is GL's value for no cone. The 30 set above is held back until the style is lsSpot.
    EXPECT_EQ(cutOff, 180);

    light.SetLightStyle(lsSpot);
    light.SetSpotExponent(2);
    light.SetupGLLight(1);
    glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &cutOff);
    EXPECT_EQ(cutOff, 30);
    EXPECT_EQ(lightVector(GL_LIGHT1, GL_POSITION)[3], 1);

    light.SetLightStyle(lsParallel);
    light.SetupGLLight(1);
    // A fourth component of 0 makes the light directional.
    EXPECT_EQ(lightVector(GL_LIGHT1, GL_POSITION), (TVector4f{10, 20, 30, 0}));

    light.SetShining(false);
    light.SetupGLLight(1);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

TEST(GLLightSource, AssignCopiesEveryLightProperty) {
    TGLLightSource source;
    source.SetPosition(1, 2, 3);
    source.SetLightStyle(lsParallel);
    source.SetShining(false);
    // The attenuations are exact binary fractions, so plain equality holds.
    source.SetConstAttenuation(0.5f);
    source.SetLinearAttenuation(0.25f);
    source.SetQuadraticAttenuation(0.125f);
    source.SetSpotCutOff(45);
    source.SetSpotExponent(3);
    source.SetSpotDirection({0, 1, 0});
    source.Ambient().SetAsWinColor(RGBToColor(10, 20, 30));
    TGLLightSource copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Position(), source.Position());
    EXPECT_EQ(copy.LightStyle(), lsParallel);
    EXPECT_FALSE(copy.Shining());
    EXPECT_EQ(copy.ConstAttenuation(), 0.5f);
    EXPECT_EQ(copy.LinearAttenuation(), 0.25f);
    EXPECT_EQ(copy.QuadraticAttenuation(), 0.125f);
    EXPECT_EQ(copy.SpotCutOff(), 45);
    EXPECT_EQ(copy.SpotExponent(), 3);
    EXPECT_EQ(copy.SpotDirection(), (TAffineVector{0, 1, 0}));
    EXPECT_EQ(copy.Ambient().AsWinColor(), RGBToColor(10, 20, 30));
}
