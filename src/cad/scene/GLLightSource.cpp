/*
 * Keeps the settings of one scene light and writes them to a fixed-function OpenGL light slot. The
 * setters and Assign only change fields and report the change; GL sees the values when
 * SetupGLLight next runs. That call needs a current context and depends on the order of matrix
 * calls, because GL transforms the position and spot direction as they are handed over.
 */
#include "cad/scene/GLLightSource.h"

#include <GL/gl.h>

TGLLightSource::TGLLightSource()
    : FAmbient(this, {0, 0, 0, 1}), FDiffuse(this, {1, 1, 1, 1}), FSpecular(this, {1, 1, 1, 1}) {
    SetObjectStyle({osDirectDraw});
}

void TGLLightSource::SetLightStyle(TLightStyle style) {
    SetAndNotify(FLightStyle, style);
}

void TGLLightSource::SetShining(bool shining) {
    SetAndNotify(FShining, shining);
}

void TGLLightSource::SetSpotDirection(const TAffineVector& direction) {
    SetAndNotify(FSpotDirection, direction);
}

void TGLLightSource::Assign(const TGLPersistent* Source) {
    TGLBaseSceneObject::Assign(Source);
    if (auto* light = dynamic_cast<const TGLLightSource*>(Source)) {
        FAmbient.Initialize(light->FAmbient.Color());
        FDiffuse.Initialize(light->FDiffuse.Color());
        FSpecular.Initialize(light->FSpecular.Color());
        // These fields are written directly, not through their setters, so the NotifyChange at the
        // end reports them.
        FConstAttenuation = light->FConstAttenuation;
        FLinearAttenuation = light->FLinearAttenuation;
        FQuadraticAttenuation = light->FQuadraticAttenuation;
        FLightStyle = light->FLightStyle;
        FShining = light->FShining;
        FSpotCutOff = light->FSpotCutOff;
        FSpotExponent = light->FSpotExponent;
        FSpotDirection = light->FSpotDirection;
        NotifyChange(this);
    }
}

void TGLLightSource::SetupGLLight(int lightIndex) const {
    const GLenum light = GLenum(GL_LIGHT0 + lightIndex);
    // The slot may still be enabled from an earlier setup, so an unlit or hidden light must switch
    // it off, not just return.
    if (!FShining || !Visible()) {
        glDisable(light);
        return;
    }
    glEnable(light);
    glLightfv(light, GL_AMBIENT, FAmbient.AsAddress());
    glLightfv(light, GL_DIFFUSE, FDiffuse.AsAddress());
    glLightfv(light, GL_SPECULAR, FSpecular.AsAddress());
    const TVector4f p = Position();
    switch (FLightStyle) {
    case lsOmni: {
        const GLfloat position[4] = {p[0], p[1], p[2], 1};
        glLightfv(light, GL_POSITION, position);
        // 180 removes any cone that a spot light left in this slot.
        glLightf(light, GL_SPOT_CUTOFF, 180);
        break;
    }
    case lsSpot: {
        const GLfloat position[4] = {p[0], p[1], p[2], 1};
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_SPOT_DIRECTION, FSpotDirection.data());
        // GL accepts 0 to 90, or exactly 180 for light in all directions.
        glLightf(light, GL_SPOT_CUTOFF, FSpotCutOff);
        glLightf(light, GL_SPOT_EXPONENT, FSpotExponent);
        break;
    }
    case lsParallel: {
        // With w 0 only the direction counts: (0, 0, 10) lights from +z exactly as (0, 0, 1) does,
        // without attenuation.
        const GLfloat towardsLight[4] = {p[0], p[1], p[2], 0};
        glLightfv(light, GL_POSITION, towardsLight);
        glLightf(light, GL_SPOT_CUTOFF, 180);
        break;
    }
    }
    glLightf(light, GL_CONSTANT_ATTENUATION, FConstAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, FLinearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, FQuadraticAttenuation);
}
