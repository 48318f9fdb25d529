/*
 * Places an orthogonal camera above a drawing's bounding box and keeps snapshots of earlier views.
 * Both centring calls reduce their input to a Box and share CenterOn, while ReSetCameraWithLimits
 * leaves X and Y alone. Height and depth of view both depend on FCameraZDistance, so a new
 * distance shows only after the next placing call. Pop hands a snapshot to the caller without
 * applying it to the camera.
 */
#include "cad/drawing/CADCamera.h"

#include "cad/drawing/CADLimits.h"
#include "cad/geometry/CubePoints.h"
#include "cad/scene/GLKVBObjects.h"
#include "platform/RuntimeErrors.h"

// --- TViewMemory

void TViewMemory::Add(const TGLCamera& Cam, const TGLKVBBaseRootClass& RootObject) {
    auto item = std::make_unique<TViewMemoryItem>();
    const TVector4f position = Cam.Position(), up = Cam.Up(), direction = Cam.Direction();
    const TVector4f rootUp = RootObject.Up(), rootDirection = RootObject.Direction();
    item->PositionX = position[0], item->PositionY = position[1], item->PositionZ = position[2];
    item->PositionW = position[3];
    item->UpX = up[0], item->UpY = up[1], item->UpZ = up[2], item->UpW = up[3];
    item->DirectionX = direction[0], item->DirectionY = direction[1], item->DirectionZ = direction[2];
    item->DirectionW = direction[3];
    item->Focallength = Cam.FocalLength();
    item->DepthOfView = Cam.DepthOfView();
    item->Scenescale = Cam.SceneScale();
    item->CameraStyle = Cam.CameraStyle();
    item->RootGLaobjectUpX = rootUp[0], item->RootGLaobjectUpY = rootUp[1];
    item->RootGLaobjectUpZ = rootUp[2], item->RootGLaobjectUpW = rootUp[3];
    item->RootGLaobjectDirX = rootDirection[0], item->RootGLaobjectDirY = rootDirection[1];
    item->RootGLaobjectDirZ = rootDirection[2], item->RootGLaobjectDirW = rootDirection[3];
    FList.push_back(std::move(item));
    // Trimming after the push means the 101st view pushes out index 0, so every remaining index
    // moves down by one and a reference from Items to the oldest view dies.
    if (Count() > MaxItems) FList.erase(FList.begin());
}

void TViewMemory::Clear() {
    while (!FList.empty())
        FList.pop_back();
}

const TViewMemoryItem& TViewMemory::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListIndexOutOfRange(Index);
    return *FList[size_t(Index)];
}

std::unique_ptr<TViewMemoryItem> TViewMemory::Pop() {
    // The check must come first because back() on an empty vector is undefined.
    if (FList.empty()) throw EListIndexOutOfRange(-1);
    std::unique_ptr<TViewMemoryItem> item = std::move(FList.back());
    FList.pop_back();
    return item;
}

// --- TCADCamera

TCADCamera::TCADCamera() = default;

void TCADCamera::Assign(const TGLPersistent* Source) {
    TGLCamera::Assign(Source);
    // A source that is a TGLCamera but not a TCADCamera passes on its base properties only;
    // distance, centre mode and handler then keep their values.
    if (auto* camera = dynamic_cast<const TCADCamera*>(Source)) {
        FCameraZDistance = camera->FCameraZDistance;
        FCenterMode = camera->FCenterMode;
        OnGetCenterPoint = camera->OnGetCenterPoint;
    }
}

void TCADCamera::Initialize() {
    SetDepthOfView(2000);
    SetFocalLength(1);
    SetCameraStyle(csOrthogonal);
    SetPosition(0, 0, 1000);
    SetDirection({0, 0, -1, 0});
    SetUp({0, 1, 0, 0});
}

TCADCamera::Box TCADCamera::BoxOf(const TCAD_ViewDimensions& Limits) {
    return {Limits.X().Min(), Limits.X().Max(), Limits.Y().Min(),
            Limits.Y().Max(), Limits.Z().Min(), Limits.Z().Max()};
}

void TCADCamera::ReSetCameraWithLimits(const TCAD_ViewDimensions& Limits, bool aDepthOfViewOnly) {
    const Box box = BoxOf(Limits);
    // The extra 100 keeps the far plane below the lowest point, and keeps the depth positive for a
    // flat drawing.
    const long double depth = (box.zmax - box.zmin) + 100;
    if (aDepthOfViewOnly) {
        // With the camera at Z 1300 and a box from 0 to 300, depth is 400 and the result 1300 -
        // 300 + 400 = 1400, which puts the far plane at -100.
        SetDepthOfView(float(Position()[2] - box.zmax + depth));
        return;
    }
    SetDepthOfView(float(depth + FCameraZDistance));
    TVector4f position = Position();
    position[2] = float(box.zmax + FCameraZDistance);
    SetPosition(position);
}

void TCADCamera::CenterCameraWithLimits(const TCAD_ViewDimensions& Limits) {
    CenterOn(BoxOf(Limits));
}

void TCADCamera::CenterCameraWithCubePoints(const TCubePoints& CP) {
    CenterOn({CP.MinX(), CP.MaxX(), CP.MinY(), CP.MaxY(), CP.MinZ(), CP.MaxZ()});
}

void TCADCamera::CenterOn(const Box& box) {
    long double cx = box.xmin + (box.xmax - box.xmin) / 2;
    long double cy = box.ymin + (box.ymax - box.ymin) / 2;
    const long double depth = (box.zmax - box.zmin) + 100;
    SetDepthOfView(float(depth + FCameraZDistance));
    // Without a handler cmPoint falls back to the middle of the box. The handler replaces X and Y
    // only; height and depth still come from the box.
    if (FCenterMode == cmPoint && OnGetCenterPoint) {
        const TPoint3D centre = OnGetCenterPoint();
        cx = centre.x;
        cy = centre.y;
    }
    TVector4f position = Position();
    SetPosition(TVector4f{float(cx), float(cy), float(box.zmax + FCameraZDistance), position[3]});
}
