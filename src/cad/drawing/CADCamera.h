#pragma once
// The camera of a CAD view: it looks down -Z onto the drawing, is placed above the drawing's limits at a
// configurable distance, and keeps a stack of remembered views. The drawing's own orientation is carried
// by the view's root object, so a remembered view holds both the camera and the root's orientation.
#include "cad/scene/GLCamera.h"
#include "foundation/EnumNames.h"

#include <functional>
#include <memory>
#include <vector>

struct TPoint3D;
class TCAD_ViewDimensions;
class TCubePoints;
class TGLKVBBaseRootClass;

// One remembered view. The fields are its properties: each reads and writes only itself.
struct TViewMemoryItem {
    float PositionX = 0, PositionY = 0, PositionZ = 0, PositionW = 0;
    float UpX = 0, UpY = 0, UpZ = 0, UpW = 0;
    float DirectionX = 0, DirectionY = 0, DirectionZ = 0, DirectionW = 0;
    float Focallength = 0, DepthOfView = 0, Scenescale = 0;
    TGLCameraStyle CameraStyle = csPerspective;
    float RootGLaobjectUpX = 0, RootGLaobjectUpY = 0, RootGLaobjectUpZ = 0, RootGLaobjectUpW = 0;
    float RootGLaobjectDirX = 0, RootGLaobjectDirY = 0, RootGLaobjectDirZ = 0, RootGLaobjectDirW = 0;
};

// The remembered views, the most recent last; at most MaxItems, the oldest dropped first.
class TViewMemory {
public:
    static constexpr int MaxItems = 100;

    void Add(const TGLCamera& Cam, const TGLKVBBaseRootClass& RootObject);
    void Clear();
    int Count() const { return int(FList.size()); }
    // Index 0 is the oldest; any index outside the list raises the list index error.
    const TViewMemoryItem& Items(int Index) const;
    // Takes the most recent view out; an empty memory raises the list index error.
    std::unique_ptr<TViewMemoryItem> Pop();

private:
    std::vector<std::unique_ptr<TViewMemoryItem>> FList;
};

#define FASTRION_TCenterMode_VALUES(X) X(cmMiddleExtents) X(cmPoint)
FASTRION_ENUM(TCenterMode, uint8_t, "CADCamera", FASTRION_TCenterMode_VALUES)

using TOnGetCenterPoint = std::function<TPoint3D()>;

class TCADCamera : public TGLCamera {
public:
    TCADCamera();

    TViewMemory& Viewmemory() { return FViewMemory; }
    const TViewMemory& Viewmemory() const { return FViewMemory; }
    // Height of the camera above the drawing's top.
    float CameraZDistance() const { return FCameraZDistance; }
    void SetCameraZDistance(float value) { FCameraZDistance = value; }
    TCenterMode Centermode() const { return FCenterMode; }
    void SetCentermode(TCenterMode mode) { FCenterMode = mode; }
    // In cmPoint mode: the X and Y the camera is centred on.
    TOnGetCenterPoint OnGetCenterPoint;

    // The scene-object and camera properties, the distance, the centre mode and its handler; the view
    // memory is not copied.
    void Assign(const TGLPersistent* Source) override;
    void AddViewMemoryItem(const TGLKVBBaseRootClass& Root) { FViewMemory.Add(*this, Root); }
    // Orthogonal, looking down -Z from (0, 0, 1000) with Y up; depth of view 2000, focal length 1.
    void Initialize();
    // Depth of view and height only; X and Y stay. With aDepthOfViewOnly the height stays as well and the
    // far plane moves to 100 units below the drawing's bottom.
    void ReSetCameraWithLimits(const TCAD_ViewDimensions& Limits, bool aDepthOfViewOnly);
    // Above the middle of the box (or of OnGetCenterPoint's X and Y in cmPoint mode), CameraZDistance above
    // its top; direction and up stay.
    void CenterCameraWithLimits(const TCAD_ViewDimensions& Limits);
    void CenterCameraWithCubePoints(const TCubePoints& CP);

private:
    struct Box {
        long double xmin, xmax, ymin, ymax, zmin, zmax;
    };
    static Box BoxOf(const TCAD_ViewDimensions& Limits);
    void CenterOn(const Box& box);

    TViewMemory FViewMemory;
    float FCameraZDistance = 1000;
    TCenterMode FCenterMode = cmMiddleExtents;
};
