#pragma once
// The ELLIPSE entity (kind 8): an elliptical arc or full ellipse about P1, given by the major axis P2 (a
// world vector relative to the centre), the axis ratio (Radius) and the start and end parameters (Angle,
// EndAngle). Drawing, extents and selection are the ARC's on the ellipse's own tessellation.
#include "cad/entities/Arc_.h"

class TEllipse_ : public TArc_ {
public:
    TEllipse_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
              double EndAngle_, const TPoint3D& P1_, const TPoint3D& P2_, double Radius_,
              std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
              TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 8 and the class (after ARC) for the intersection table.
    static void RegisterEntityKind();

    const TPoint3D& P2() const { return FP2; }
    // Ignored within 1e-10 in each coordinate; otherwise both events.
    void SetP2(const TPoint3D& value);

    void AssignEntity(const TGLPersistent* Source) override;
    // The ARC's end points and centre, then the midpoint and the quadrants (both ends included).
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 33; }
    void RebuildVirtualPoints() override;

private:
    TPoint3D FP2;
};
