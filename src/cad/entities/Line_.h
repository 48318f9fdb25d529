#pragma once
// The LINE entity (kind 2): a straight segment from P1 to P2 in world coordinates, standing for the
// rectangle up to P + Extrusion * Thickness when it has a thickness; and the RAY (kind 18): a line from
// P1 along the unit direction P2 for a drawn Length, which is never selected, snapped or intersected.
#include "cad/entities/CADEntity.h"

class TLine_ : public TCAD_Entity {
public:
    TLine_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
           const TPoint3D& p_1, const TPoint3D& p_2, std::int16_t ColIndex, std::int32_t LayerID,
           std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
           const QString& Entityhandle);

    // Registers the factory's creator of kind 2 and the class for the intersection table.
    static void RegisterEntityKind();

    const TPoint3D& P1() const { return Fp1; }
    const TPoint3D& P2() const { return Fp2; }
    // Ignored within 1e-10 in each coordinate of the stored point; otherwise both events.
    void SetP1(const TPoint3D& value);
    void SetP2(const TPoint3D& value);
    // Extrusion * Thickness: the offset of the top edge.
    TPoint3D TopOffset() const { return Extrusion().Scale(Thickness()); }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void RebuildExtents() override;
    // The identity whatever the extrusion.
    void RebuildOCS_WCS() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // Both points moved and stored directly; only NotifyChange.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 20; }

protected:
    // Draws the segment from Start (P1 unless given) to End: solid, dashed or stacked dashed.
    void DrawSegment(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates, const TPoint3D& End) {
        DrawSegment(rci, ParentDrawStates, Fp1, End);
    }
    void DrawSegment(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates, const TPoint3D& Start,
                     const TPoint3D& End);

private:
    TPoint3D Fp1;
    TPoint3D Fp2;
};

class TRay_ : public TLine_ {
public:
    // p_2 is the direction; it is normalised (a zero vector stays zero).
    TRay_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
          const TPoint3D& p_1, const TPoint3D& p_2, std::int16_t ColIndex, std::int32_t LayerID,
          std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
          const QString& Entityhandle);

    // Registers the factory's creator of kind 18 and the class for the intersection table.
    static void RegisterEntityKind();

    // P1 + P2 * Length as of the last drawing; (0, 0, 0) before.
    const TPoint3D& CalculatedP2() const { return FCalculatedP2; }
    double Length = 0;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // P1 only, as stored.
    void RebuildExtents() override;
    // The matrix of the extrusion.
    void RebuildOCS_WCS() override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // P1 through its setter; the direction stays.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 22; }

protected:
    void StoreCalculatedP2(const TPoint3D& value) { FCalculatedP2 = value; }

private:
    TPoint3D FCalculatedP2{0, 0, 0};
};

// A dashed pattern with a thickness: Stacks + 1 copies of the entity's pattern up to Extrusion * Thickness,
// joined by vertical strokes at every dot and at both ends of every dash.
void RenderStackedLineType(TCAD_Entity& Entity, TRenderContextInfo& rci, const TCAD_LTypeView& LType,
                           TParentDrawStates ParentDrawStates);
// The entity's effective line type when it has dash elements and makes patterns; none otherwise (the
// entity then draws its own outline).
const TCAD_LTypeView* PatternLineType(const TCAD_Entity& Entity);
