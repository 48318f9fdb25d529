#pragma once
// The shadow plane (kind 35): a plane that receives the planar shadow one light entity throws of a drawing
// object (or of the whole drawing) onto it. The plane is drawn and marks its pixels in the stencil buffer;
// the casters are drawn again, flattened onto the plane by the light's shadow matrix, in one colour and
// only where the mark is set. Light and drawing object are plain references that the plane drops when the
// document's freeing notice names them.
#include "cad/entities/Plane_.h"
#include "cad/scene/GLVectorTypes.h"

class TLight_;
class TShadowCaster;

#define FASTRION_TShadowPlaneOption_VALUES(X) X(spoUseStencil) X(spoScissor) X(spoTransparent) X(spoIgnoreZ)
FASTRION_ENUM(TShadowPlaneOption, uint8_t, "ShadowPlane_", FASTRION_TShadowPlaneOption_VALUES)
using TShadowPlaneOptions = EnumSet<TShadowPlaneOption>;

// The planar projection from the homogeneous light position L onto the plane through Point with Normal, as
// a row-vector matrix (p' = p x S).
TMatrix4d PlanarShadowMatrix(const TPoint3D& Point, const TPoint3D& Normal, const TVector4d& L);

class TShadowPlane_ : public TPlane_ {
public:
    TShadowPlane_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                  double Angle_, const TPoint3D& p, std::int16_t ColIndex, std::int32_t LayerID,
                  std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                  const QString& Entityhandle);
    ~TShadowPlane_() override;

    // Registers the factory's creator of kind 35 and the class under the plane for the intersection table.
    static void RegisterEntityKind();

    // None: the whole drawing casts.
    TShadowCaster* ShadowingObject() const { return FShadowingObject; }
    void SetShadowingObject(TShadowCaster* value);
    // None: no shadow.
    TLight_* ShadowedLight() const { return FShadowedLight; }
    void SetShadowedLight(TLight_* value);
    const TVector4f& ShadowColor() const { return FShadowColor; }
    // No notification.
    void SetShadowColor(const TVector4f& value) { FShadowColor = value; }
    TShadowPlaneOptions ShadowOptions() const { return FShadowOptions; }
    void SetShadowOptions(TShadowPlaneOptions value);
    bool Rendering() const { return FRendering; }

    TNotifyEvent OnBeginRenderingShadows;
    TNotifyEvent OnEndRenderingShadows;

    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void AssignEntity(const TGLPersistent* Source) override;
    std::int32_t SortOrder() const override { return 71; }

private:
    void DrawPlane(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    void RenderShadows(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    // Subscribes to the document's freeing notice once a reference is held.
    void WatchFreeing();
    void Freeing(const void* object);

    bool FRendering = false;
    TShadowCaster* FShadowingObject = nullptr;
    const void* FShadowingObjectKey = nullptr; // the object as the freeing notice names it
    TLight_* FShadowedLight = nullptr;
    TVector4f FShadowColor{0.8f, 0.8f, 0.8f, 0.3f};
    TShadowPlaneOptions FShadowOptions{spoUseStencil, spoScissor};
    DocumentServices* FNoticeDocument = nullptr;
    int FNoticeId = 0;
};
