#pragma once
// Light sources of the scene, mapped to GL_LIGHTi: omni (position w 1, cut-off 180), spot (w 1, cut-off
// and exponent) and parallel (the position as the direction towards the light, w 0).
#include "cad/scene/GLColor.h"
#include "cad/scene/GLSceneObject.h"

#define FASTRION_TLightStyle_VALUES(X) X(lsSpot) X(lsOmni) X(lsParallel)
FASTRION_ENUM(TLightStyle, uint8_t, "GLLightSource", FASTRION_TLightStyle_VALUES)

class TGLLightSource : public TGLBaseSceneObject {
public:
    TGLLightSource();

    TGLColor& Ambient() { return FAmbient; }
    TGLColor& Diffuse() { return FDiffuse; }
    TGLColor& Specular() { return FSpecular; }
    const TGLColor& Ambient() const { return FAmbient; }
    const TGLColor& Diffuse() const { return FDiffuse; }
    const TGLColor& Specular() const { return FSpecular; }
    float ConstAttenuation() const { return FConstAttenuation; }
    void SetConstAttenuation(float v) { SetAndNotify(FConstAttenuation, v); }
    float LinearAttenuation() const { return FLinearAttenuation; }
    void SetLinearAttenuation(float v) { SetAndNotify(FLinearAttenuation, v); }
    float QuadraticAttenuation() const { return FQuadraticAttenuation; }
    void SetQuadraticAttenuation(float v) { SetAndNotify(FQuadraticAttenuation, v); }
    TLightStyle LightStyle() const { return FLightStyle; }
    void SetLightStyle(TLightStyle style);
    bool Shining() const { return FShining; }
    void SetShining(bool shining);
    float SpotCutOff() const { return FSpotCutOff; }
    void SetSpotCutOff(float v) { SetAndNotify(FSpotCutOff, v); }
    float SpotExponent() const { return FSpotExponent; }
    void SetSpotExponent(float v) { SetAndNotify(FSpotExponent, v); }
    TAffineVector SpotDirection() const { return FSpotDirection; }
    void SetSpotDirection(const TAffineVector& direction);

    void Assign(const TGLPersistent* Source) override;

    // Sets GL_LIGHT0 + lightIndex from this light under the current model-view (which places the light).
    void SetupGLLight(int lightIndex) const;

private:
    TGLColor FAmbient;
    TGLColor FDiffuse;
    TGLColor FSpecular;
    float FConstAttenuation = 1;
    float FLinearAttenuation = 0;
    float FQuadraticAttenuation = 0;
    TLightStyle FLightStyle = lsSpot;
    bool FShining = true;
    float FSpotCutOff = 180;
    float FSpotExponent = 0;
    TAffineVector FSpotDirection{0, 0, -1};
};
