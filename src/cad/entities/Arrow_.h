#pragma once
// The straight 3D arrow (kind 25): a cylinder shaft from P1 along the extrusion followed by a cone tip,
// drawn with GLU quadrics; it takes part in selection and in the snap tool's touched list but offers no
// snap point.
#include "cad/entities/QuadricPoint_.h"

// Grows Max and Min (seeded with -/+2147483647) by the entity's current extents, rebuilt when out of
// date; false when the entity adds none.
bool CurrentExtents(TCAD_Entity& Entity, TPoint3D& Max, TPoint3D& Min);

class TArrow_ : public TQuadricPoint_ {
public:
    // Segments, Stacks and Loops all start at ASegments.
    TArrow_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int32_t ASegments,
            double ALengthSchaft, double ARadiusSchaft, double ARadiusSpitze, double ALengthSpitze,
            const TPoint3D& P1_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
            TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 25.
    static void RegisterEntityKind();

    double LengthSchaft() const { return FLengthSchaft; }
    void SetLengthSchaft(double value);
    double LengthSpitze() const { return FLengthSpitze; }
    void SetLengthSpitze(double value);
    double RadiusSchaft() const { return FRadiusSchaft; }
    void SetRadiusSchaft(double value);
    double RadiusSpitze() const { return FRadiusSpitze; }
    void SetRadiusSpitze(double value);
    std::int32_t Segments() const { return FSegments; }
    void SetSegments(std::int32_t value);
    // The arrow's own stack count (the entity base's Stacks is not used).
    std::int32_t Stacks() const { return FStacks; }
    void SetStacks(std::int32_t value);
    std::int32_t Loops() const { return FLoops; }
    void SetLoops(std::int32_t value);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::int32_t SortOrder() const override { return 100; }

private:
    // The four meshes of the drawing against the rectangle: all inside (Window) or any touching.
    bool MeshTest(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2, bool Window);

    double FLengthSchaft;
    double FLengthSpitze;
    double FRadiusSchaft;
    double FRadiusSpitze;
    std::int32_t FSegments;
    std::int32_t FStacks;
    std::int32_t FLoops;
};
