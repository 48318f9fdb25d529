/*
 * Works out both ends of the drawn segment afresh from P1 and the direction, and stores them
 * before drawing.
 */
#include "cad/entities/XLine_.h"

TXLine_::TXLine_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                 const TPoint3D& p_1, const TPoint3D& p_2, std::int16_t ColIndex, std::int32_t LayerID,
                 std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                 const QString& Entityhandle)
    : TRay_(LW, LTS, Visi, Extr, Thickness_, p_1, p_2.NormalizeOrOrigin(), ColIndex, LayerID, LinetypeID,
            ParentEntityList_, EntityKind_, Entityhandle) {}

void TXLine_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    const double half = Length / 2;
    // With P1 (1, 0, 0), P2 (1, 0, 0) and Length 10 the ends are (-4, 0, 0) and (6, 0, 0).
    FCalculatedP1 = P1() - P2().Scale(half);
    StoreCalculatedP2(P1() + P2().Scale(half));
    DrawSegment(rci, ParentDrawStates, FCalculatedP1, CalculatedP2());
}

void TXLine_::RebuildExtents() {
    MarkExtentsBuilt();
}

void TXLine_::Move_(const TPoint3D&) {}
