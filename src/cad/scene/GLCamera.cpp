/*
 * Turns the camera's placement and lens settings into view and projection matrices, computed
 * afresh on each call. ViewMatrix builds its eye axes from the absolute position and direction,
 * which include the parent's transform; ProjectionMatrix relies on NearPlane and, for the
 * orthogonal style, on WorldUnitsPerPixel. Points are row vectors, multiplied by the view matrix
 * first and the projection second.
 */
#include "cad/scene/GLCamera.h"

#include "cad/scene/GLSceneBuffer.h"

#include <algorithm>

namespace {
constexpr float kFilmHalfWidthMm = 18.0f;
}

TGLCamera::TGLCamera() {
    SetObjectStyle({osDirectDraw});
    SetDirection({0, 0, -1, 0});
    SetUp({0, 1, 0, 0});
}

TGLCamera::~TGLCamera() {
    // Looping over a copy keeps the iteration valid if a buffer deregisters itself during
    // SetCamera.
    const std::vector<TGLSceneBuffer*> buffers = FBuffers;
    for (TGLSceneBuffer* buffer : buffers)
        buffer->SetCamera(nullptr);
}

void TGLCamera::SetCameraStyle(TGLCameraStyle style) {
    SetAndNotify(FCameraStyle, style);
}

void TGLCamera::SetShowAxes(bool show) {
    SetAndNotify(FShowAxes, show);
}

void TGLCamera::Assign(const TGLPersistent* Source) {
    TGLBaseSceneObject::Assign(Source);
    if (auto* camera = dynamic_cast<const TGLCamera*>(Source)) {
        // Fields are written directly so that one notification covers them all. The registered
        // buffers are not copied; they stay with their own camera.
        FFocalLength = camera->FFocalLength;
        FDepthOfView = camera->FDepthOfView;
        FNearPlaneBias = camera->FNearPlaneBias;
        FSceneScale = camera->FSceneScale;
        FCameraStyle = camera->FCameraStyle;
        FShowAxes = camera->FShowAxes;
        FTargetObject = camera->FTargetObject;
        OnCustomPerspective = camera->OnCustomPerspective;
        NotifyChange(this);
    }
}

float TGLCamera::NearPlane() const {
    return FNearPlaneBias * FDepthOfView / 1000.0f;
}

TAffineVector TGLCamera::AbsolutePosition() const {
    const TVector4f p = Position();
    // The fourth component 1 lets the parent's translation act on the position; directions use 0
    // to leave it out.
    return Parent() ? Affine(VectorTransform(TVector4f{p[0], p[1], p[2], 1}, Parent()->AbsoluteMatrix()))
                    : Affine(p);
}

TAffineVector TGLCamera::AbsoluteDirection() const {
    const TVector4f d = Direction();
    const TVector4f world =
        Parent() ? VectorTransform(TVector4f{d[0], d[1], d[2], 0}, Parent()->AbsoluteMatrix()) : d;
    return VectorNormalize(Affine(world));
}

TMatrix4f TGLCamera::ViewMatrix() const {
    const TAffineVector eye = AbsolutePosition();
    const TAffineVector forward = AbsoluteDirection();
    TVector4f upHint = Up();
    if (Parent())
        upHint = VectorTransform(TVector4f{upHint[0], upHint[1], upHint[2], 0}, Parent()->AbsoluteMatrix());
    TAffineVector side = VectorNormalize(VectorCrossProduct(forward, Affine(upHint)));
    // A view direction parallel to the up hint has no cross product, so the x axis stands in.
    if (VectorLength(side) == 0) side = {1, 0, 0};
    // Recomputed because the hint need not be perpendicular to the view direction.
    const TAffineVector up = VectorCrossProduct(side, forward);
    // Columns of the eye axes: x = side, y = up, z = -forward.
    TMatrix4f m = GLIdentityMatrix();
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = side[i];
        m.m[i][1] = up[i];
        m.m[i][2] = -forward[i];
    }
    // These terms move the eye to the origin. An eye at (0, 0, 5) looking down -z sees the world
    // origin at z = -5.
    m.m[3][0] = -VectorDotProduct(side, eye);
    m.m[3][1] = -VectorDotProduct(up, eye);
    m.m[3][2] = VectorDotProduct(forward, eye);
    return m;
}

float TGLCamera::WorldUnitsPerPixel(int width, int height, float eyeDistance) const {
    const float maxSide = float(std::max(1, std::max(width, height)));
    const float scale = FSceneScale * FFocalLength;
    if (scale == 0) return 0;
    // The distance plays no part here. With default lens values and 1000 pixels this gives 0.002,
    // while the perspective line gives 0.072 at distance 100.
    if (FCameraStyle == csOrthogonal) return 100.0f * FNearPlaneBias / scale / maxSide;
    return 2.0f * eyeDistance * kFilmHalfWidthMm / scale / maxSide;
}

TMatrix4f TGLCamera::ProjectionMatrix(int width, int height) const {
    const float w = float(std::max(1, width)), h = float(std::max(1, height));
    const float maxSide = std::max(w, h);
    const float n = NearPlane(), f = FDepthOfView;
    TMatrix4f p = ZeroMatrix();
    if (FCameraStyle == csOrthogonal) {
        const float unitsPerPixel = WorldUnitsPerPixel(width, height, n);
        const float right = w / 2 * unitsPerPixel, top = h / 2 * unitsPerPixel;
        p.m[0][0] = 1 / right;
        p.m[1][1] = 1 / top;
        // Maps depth -n to -1 and -f to +1.
        p.m[2][2] = -2 / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
        p.m[3][3] = 1;
    } else {
        // Half extent of the larger side on the near plane.
        const float halfLarger = n * kFilmHalfWidthMm / (FFocalLength * FSceneScale);
        // The smaller side shrinks in proportion, so pixels stay square: at 800 x 400 with default
        // values, right is 0.036 and top 0.018.
        const float right = halfLarger * w / maxSide, top = halfLarger * h / maxSide;
        p.m[0][0] = n / right;
        p.m[1][1] = n / top;
        p.m[2][2] = -(f + n) / (f - n);
        // Puts -z into w, so the later division by w shrinks things with distance.
        p.m[2][3] = -1;
        p.m[3][2] = -2 * f * n / (f - n);
    }
    return p;
}
