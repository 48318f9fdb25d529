#pragma once
// The sphere entity (kind 36, made only by its typed constructor): a GLU sphere of Radius with Segments
// slices and stacks, centred on P1; it snaps to its centre with the node bit and is picked like a point.
#include "cad/entities/QuadricPoint_.h"

class TSphere_ : public TQuadricPoint_ {
public:
    TSphere_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extrusion_, const TPoint3D& p,
             std::int32_t segments, double radius, std::int16_t ColIndex, std::int32_t LayerID,
             TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the class for the intersection table (the factory makes no kind 36).
    static void RegisterEntityKind();

    std::int32_t Segments() const { return FSegments; }
    // Equal values do nothing; otherwise both events.
    void SetSegments(std::int32_t value);
    double Radius() const { return FRadius; }
    // Ignored within max(1e-12, 1e-12 x the smaller magnitude); otherwise both events.
    void SetRadius(double value);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    // The centre with the node bit (8).
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 12; }

private:
    std::int32_t FSegments = 0;
    double FRadius = 0;
};
