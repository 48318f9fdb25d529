#pragma once
// The construction line (kind 37): a line through P1 along the unit direction P2, drawn as a segment of
// Length centred on P1 (recomputed into CalculatedP1 and CalculatedP2 at every drawing). It takes part in no
// snap, pick or intersection, does not move and has no extents. Not made by the factory.
#include "cad/entities/Line_.h"

class TXLine_ : public TRay_ {
public:
    // p_2 is the direction; it is normalised (a zero vector stays zero).
    TXLine_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
            const TPoint3D& p_1, const TPoint3D& p_2, std::int16_t ColIndex, std::int32_t LayerID,
            std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
            const QString& Entityhandle);

    // P1 - P2 * Length / 2 as of the last drawing; (0, 0, 0) before.
    const TPoint3D& CalculatedP1() const { return FCalculatedP1; }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // Only clears the dirty option: the extents stay the empty box.
    void RebuildExtents() override;
    // Snaps, picks and intersections are the ray's: none. Move_ does nothing: no displacement, no
    // notification.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::int32_t SortOrder() const override { return 21; }

private:
    TPoint3D FCalculatedP1{0, 0, 0};
};
