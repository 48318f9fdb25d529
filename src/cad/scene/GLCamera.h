#pragma once
// The camera of a scene buffer and the projection it makes.
// Orthogonal: the larger viewport side spans 100 x NearPlaneBias / (SceneScale x FocalLength) world units.
// Perspective: the larger viewport side sees the 36 mm width of 35 mm film through a lens of FocalLength
// millimetres, the picture enlarged by SceneScale. The near plane lies NearPlaneBias x DepthOfView / 1000
// in front of the camera, the far plane DepthOfView from it. Headless maths.
#include "cad/scene/GLSceneObject.h"

#include <functional>
#include <vector>

class TGLSceneBuffer;

#define FASTRION_TGLCameraStyle_VALUES(X) X(csPerspective) X(csOrthogonal)
FASTRION_ENUM(TGLCameraStyle, uint8_t, "GLCamera", FASTRION_TGLCameraStyle_VALUES)

class TGLCamera : public TGLBaseSceneObject {
public:
    TGLCamera();
    // Buffers that show the scene through this camera lose it.
    ~TGLCamera() override;

    float FocalLength() const { return FFocalLength; }
    void SetFocalLength(float v) { SetAndNotify(FFocalLength, v); }
    float DepthOfView() const { return FDepthOfView; }
    void SetDepthOfView(float v) { SetAndNotify(FDepthOfView, v); }
    float NearPlaneBias() const { return FNearPlaneBias; }
    void SetNearPlaneBias(float v) { SetAndNotify(FNearPlaneBias, v); }
    float SceneScale() const { return FSceneScale; }
    void SetSceneScale(float v) { SetAndNotify(FSceneScale, v); }
    TGLCameraStyle CameraStyle() const { return FCameraStyle; }
    void SetCameraStyle(TGLCameraStyle style);
    bool ShowAxes() const { return FShowAxes; }
    void SetShowAxes(bool show);
    // Kept and copied; the projection does not use them.
    TGLBaseSceneObject* TargetObject() const { return FTargetObject; }
    void SetTargetObject(TGLBaseSceneObject* target) { FTargetObject = target; }
    std::function<void()> OnCustomPerspective;

    void Assign(const TGLPersistent* Source) override;

    float NearPlane() const;
    // Camera position, unit direction and up in world coordinates.
    TAffineVector AbsolutePosition() const;
    TAffineVector AbsoluteDirection() const;
    // World-to-eye matrix (row vectors).
    TMatrix4f ViewMatrix() const;
    // Eye-to-clip matrix for a viewport of width x height pixels (row vectors).
    TMatrix4f ProjectionMatrix(int width, int height) const;
    // World units covered by one pixel at the given eye distance.
    float WorldUnitsPerPixel(int width, int height, float eyeDistance) const;

private:
    friend class TGLSceneBuffer; // buffers register while they show the scene through this camera

    std::vector<TGLSceneBuffer*> FBuffers;

    float FFocalLength = 50;
    float FDepthOfView = 100;
    float FNearPlaneBias = 1;
    float FSceneScale = 1;
    TGLCameraStyle FCameraStyle = csPerspective;
    bool FShowAxes = false;
    TGLBaseSceneObject* FTargetObject = nullptr;
};
