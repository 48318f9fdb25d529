#pragma once
// The curved 3D arrow (kind 24): a tube swept along a circular arc about P1 in the local XY plane, closed by
// discs, with a cone tip at the end pointing along the travel. The drawn tube radius is RadiusSchaft²
// and the tip's base radius RadiusSpitze × RadiusSchaft; the hit volumes take the values as they stand.
// It takes part in selection and in the snap tool's touched list but offers no snap point.
#include "cad/entities/Point_.h"
#include "cad/scene/GLNodes.h"
#include <memory>

class TRoundArrow_ : public TPoint_ {
public:
    // Angles in degrees, counter-clockwise from the local +X axis; an end below the start runs through 360.
    TRoundArrow_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int32_t ASegments,
                 double AStartAngle, double AEndAngle, double ARadius, double ARadiusSchaft,
                 double ARadiusSpitze, double ALengthSpitze, const TPoint3D& P1_, std::int16_t ColIndex,
                 std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                 std::uint8_t EntityKind_, const QString& Entityhandle);
    ~TRoundArrow_() override;

    // Registers the factory's creator of kind 24.
    static void RegisterEntityKind();

    double SchaftStartAngle() const { return FStartAngle; }
    void SetSchaftStartAngle(double value);
    double SchaftEndAngle() const { return FEndAngle; }
    void SetSchaftEndAngle(double value);
    double Radius() const { return FRadius; }
    void SetRadius(double value);
    double RadiusSchaft() const { return FRadiusSchaft; }
    void SetRadiusSchaft(double value);
    double RadiusSpitze() const { return FRadiusSpitze; }
    void SetRadiusSpitze(double value);
    double LengthSpitze() const { return FLengthSpitze; }
    void SetLengthSpitze(double value);
    std::int32_t Segments() const { return FSegments; }
    void SetSegments(std::int32_t value);
    // The path nodes of the tube's centre line (OCS, single precision).
    const TGLNodes& Nodes() const { return *FNodes; }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // Rebuilds the path nodes unless the node collection is the sender.
    void NotifyChange(TGLPersistent* Sender) override;
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    // Strict: every corner of the extents box inside the rectangle.
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    // The torus of the arc, then the cone of the tip.
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::int32_t SortOrder() const override { return 101; }

private:
    // Counter-clockwise nodes from the start to the end angle; none for fewer than two.
    void RebuildNodes();

    std::unique_ptr<TGLNodes> FNodes;
    double FStartAngle;
    double FLengthSpitze;
    double FEndAngle;
    double FRadius;
    double FRadiusSchaft;
    double FRadiusSpitze;
    std::int32_t FSegments;
};
