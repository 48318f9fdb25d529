#pragma once
// The ARC entity (kind 4): a circular arc about P1 in its OCS plane, counter-clockwise from the start angle
// Angle to EndAngle (radians). Drawn as a polyline, a stacked side surface (PXFlag 0x1) or a wire frame;
// in a hatch boundary list without PXFlag 0x80 it is tessellated mirrored at the local x axis.
#include "cad/entities/Circle_.h"

class TArc_ : public TCircle_ {
public:
    TArc_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
          double EndAngle_, const TPoint3D& P1_, double Radius_, std::int16_t ColIndex, std::int32_t LayerID,
          std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
          const QString& Entityhandle);

    // Registers the factory's creator of kind 4 and the class (after CIRCLE) for the intersection table.
    static void RegisterEntityKind();

    double EndAngle() const { return FEndAngle; }
    // Exact comparison; a change notifies with both events.
    void SetEndAngle(double value);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // No virtual points: no extents.
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 34; }
    void RebuildVirtualPoints() override;
    // Start and end angle equal after normalisation.
    bool IsFullCircle() const override;

protected:
    // Start and end of the tessellation: mirrored (2 pi - end .. 2 pi - start) in a hatch boundary list
    // without PXFlag 0x80.
    void TessellationRange(double& start, double& end) const;
    // The angle range [s, e) of the quadrant and perpendicular candidates: both normalised, e + 2 pi when
    // e <= s.
    void CandidateRange(double& s, double& e) const;

private:
    double FEndAngle;
};
