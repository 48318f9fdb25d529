/*
 * Turns candidate points into snap results. Construction fixes two matrices for one search; Offer
 * derives the world point from a local one and hands over to OfferWorld, which projects the local
 * point and lets Check_closest_vertex decide. IntersectionPass runs the other way, starting from
 * world points and using ToLocal to get the point to project.
 */
#include "cad/entities/CurveSnap.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/DocumentServices.h"

TCurveSnap::TCurveSnap(TCAD_Entity& Entity_, TPoint P_, const TFangContextInfo& FCI_, TFangResult& Fangresult)
    : Entity(Entity_), Mouse(P_), FCI(FCI_), Result(Fangresult), S(Entity_.ContextMatrix(FCI_)) {
    const Matrix* ocs = Entity.OCS_WCS();
    // Inside a block the entity's points also pass through the context's matrix, so its own OCS
    // alone would not give world points.
    const bool inBlock = Entity.ParentEntityList() && Entity.ParentEntityList()->ListType() == eltBlock;
    W = inBlock ? CombineMatrices(ocs, FCI.OCS).value_or(IdentityMatrix) : (ocs ? *ocs : IdentityMatrix);
}

bool TCurveSnap::ModeOn(std::int32_t Mode) const {
    const DocumentServices* document = Entity.Document();
    return document && (document->OSMode() & Mode) == Mode;
}

bool TCurveSnap::Offer(const TPoint3D& c, std::int32_t Mode) {
    return OfferWorld(c, TransformPointHomogeneous(c, W), Mode);
}

bool TCurveSnap::OfferWorld(const TPoint3D& c, const TPoint3D& World, std::int32_t Mode) {
    if (!FCI.map_fn) return false;
    if (!TCAD_Entity::Check_closest_vertex(Pixel(c), Mouse, Result, Mode, World)) return false;
    // The entity is recorded only after its candidate has won, so a losing offer leaves the
    // earlier winner in place.
    Result.Entity = &Entity;
    return true;
}

bool TCurveSnap::IntersectionPass(TCAD_Entity& Self, std::type_index CallerClass, TPoint P, int inx,
                                  const TFangContextInfo& FCI, TFangResult& Fangresult,
                                  const std::function<TPoint3D(const TPoint3D&)>& ToLocal) {
    if (inx < 0 || !FCI.map_fn) return false;
    const CADIntersections& table = CADIntersections::Instance();
    TCurveSnap snap(Self, P, FCI, Fangresult);
    bool found = false;
    // The list may not change while the routines run; index, as a partner's routine sees the list as is.
    for (std::size_t i = std::size_t(inx); i < Fangresult.EntityList.size(); ++i) {
        TCAD_Entity* partner = Fangresult.EntityList[i];
        if (!partner || partner == FCI.ExcludeEntity) continue;
        // Only the return value is reset here; candidates accepted earlier stay in Fangresult.
        if (table.ClearsResult(CallerClass, *partner)) {
            found = false;
            continue;
        }
        for (const TPoint3D& q : table.Intersect(CallerClass, Self, *partner))
            found |= snap.OfferWorld(ToLocal(q), q, SnapMode::Intersection);
    }
    return found;
}

std::function<TPoint3D(const TPoint3D&)> WorldToOcs(const TPoint3D& Extrusion) {
    const bool planar = Extrusion.Equals(ZAxis3D, 0);
    // Captures by value, so the returned function does not depend on the lifetime of the argument.
    return [planar, Extrusion](const TPoint3D& q) { return planar ? q : q.FromWcsToOcs(Extrusion); };
}
