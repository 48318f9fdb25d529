#pragma once
// The snap steps the curve, polyline and face entities share: the screen and world matrices of a search,
// offering a candidate given in the entity's local coordinates, the snap-mode test and the intersection
// pass over the touched list.
#include "cad/entities/CADEntity.h"

#include <functional>
#include <typeindex>

// The candidate kinds of the OSMode header variable.
namespace SnapMode {
inline constexpr std::int32_t End = 1;
inline constexpr std::int32_t Mid = 2;
inline constexpr std::int32_t Center = 4;
inline constexpr std::int32_t Node = 8;
inline constexpr std::int32_t Quadrant = 16;
inline constexpr std::int32_t Intersection = 32;
inline constexpr std::int32_t Insertion = 64;
inline constexpr std::int32_t Perpendicular = 128;
} // namespace SnapMode

// Candidates on the top of an extruded curve are offered when |Thickness| exceeds this.
inline constexpr double TopCandidateLimit = 1e-8;

// p moved by dz along the local z axis.
inline TPoint3D RaisedZ(const TPoint3D& p, double dz) {
    return {p.x, p.y, p.z + dz};
}

// The intersection pass's ToLocal for an entity whose local points are OCS points of Extrusion: a world
// point unchanged for the world Z axis (relative 1e-12), else taken into the OCS.
std::function<TPoint3D(const TPoint3D&)> WorldToOcs(const TPoint3D& Extrusion);

class TCurveSnap {
public:
    // The matrices of one snap search for an entity: S projects local points to the screen, W gives their
    // world points.
    TCurveSnap(TCAD_Entity& Entity, TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult);

    // Whether every bit of Mode is set in the document's OSMode.
    bool ModeOn(std::int32_t Mode) const;
    // Offers the local point c with Mode; true when it became the best candidate (and the entity the
    // result's entity).
    bool Offer(const TPoint3D& c, std::int32_t Mode);
    // Offers a candidate whose world point is given and whose pixel comes from the local point c.
    bool OfferWorld(const TPoint3D& c, const TPoint3D& World, std::int32_t Mode);

    const Matrix& Screen() const { return S; }
    const Matrix& World() const { return W; }
    TPoint Pixel(const TPoint3D& c) const { return FCI.map_fn(c, &S); }

    // The intersection pass: every partner at position inx and after in the touched list (except the
    // context's ExcludeEntity) is asked of the pair table with the caller class; each world point the
    // routine returns is brought into local coordinates by ToLocal, projected with S and offered with mode
    // 32. True when at least one point was accepted since the last partner whose "none" entry clears the
    // result.
    static bool IntersectionPass(TCAD_Entity& Self, std::type_index CallerClass, TPoint P, int inx,
                                 const TFangContextInfo& FCI, TFangResult& Fangresult,
                                 const std::function<TPoint3D(const TPoint3D&)>& ToLocal);

private:
    TCAD_Entity& Entity;
    TPoint Mouse;
    const TFangContextInfo& FCI;
    TFangResult& Result;
    Matrix S;
    Matrix W;
};
