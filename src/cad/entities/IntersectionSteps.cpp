/*
 * Brings circles, faces and polylines into a common frame for intersection tests. A point goes
 * from the entity's OCS to the world by the extrusion and, when the entity sits in a block list,
 * on through that list's parent matrix, which TInsert_::IsIntersection() sets for the time of its
 * search. Straight pieces end as world points; circles and arcs are given in the OCS of their
 * mapped normal.
 */
#include "cad/entities/IntersectionSteps.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Polyline_.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/VertexList.h"

#include <cmath>

namespace IntersectionSteps {

// The normal (1e-12, 0, 1) passes the tolerant test but not the exact one, and is then converted
// like any other extrusion.
bool IsWorldZ(const TPoint3D& Extrusion, ZAxisTest Test) {
    return Test == ZAxisTest::Exact ? Extrusion.Equals(ZAxis3D, 0) : SamePoint(Extrusion, ZAxis3D, 1e-10);
}

bool InBlock(const TCAD_Entity& Entity) {
    const TCAD_EntityList* list = Entity.ParentEntityList();
    return list && list->ListType() == eltBlock;
}

TPoint3D MapPoint(const TCAD_Entity& Entity, const TPoint3D& P) {
    return InBlock(Entity) ? TransformPointHomogeneous(P, Entity.ParentEntityList()->parentMatrix()) : P;
}

// Subtracting the mapped origin removes the translation, which must not act on a direction:
// shifted by (10, 0, 0), the normal (0, 0, 1) gives (10, 0, 1) - (10, 0, 0). Normalizing removes a
// scale.
TPoint3D MapNormal(const TCAD_Entity& Entity, const TPoint3D& Normal) {
    if (!InBlock(Entity)) return Normal;
    return (MapPoint(Entity, Normal) - MapPoint(Entity, {0, 0, 0})).Normalize();
}

// Applies the extrusion only; unlike OcsPointToWorld() it leaves out the parent matrix.
TPoint3D OcsToWorld(const TCAD_Entity& Entity, const TPoint3D& P, ZAxisTest Test) {
    return IsWorldZ(Entity.Extrusion(), Test) ? P : OcsToWcsPoint(Entity.Extrusion(), P);
}

// MappedNormal must come from MapNormal() for the same entity, as the result is in that normal's
// OCS. Outside a block both are returned unchanged and still match.
TPoint3D MapOcsPoint(const TCAD_Entity& Entity, const TPoint3D& P, const TPoint3D& MappedNormal) {
    if (!InBlock(Entity)) return P;
    return MapPoint(Entity, OcsToWcsPoint(Entity.Extrusion(), P)).FromWcsToOcs(MappedNormal);
}

namespace {

// The radius is passed on as it is, so it fits only a parent matrix that does not scale.
Circle MappedCircle(const TCAD_Entity& Entity, const TPoint3D& Centre, double Radius) {
    const TPoint3D normal = MapNormal(Entity, Entity.Extrusion());
    return {MapOcsPoint(Entity, Centre, normal), normal, Radius};
}

TPoint3D OcsPointToWorld(const TCAD_Entity& Entity, const TPoint3D& P, bool WorldZ) {
    return MapPoint(Entity, WorldZ ? P : OcsToWcsPoint(Entity.Extrusion(), P));
}

// A null Elevation keeps the z of the vertices; otherwise it replaces theirs.
template <typename PolylineClass>
std::vector<Segment> Walk(const PolylineClass& Polyline, ZAxisTest Test, double ZeroBulge,
                          const double* Elevation) {
    std::vector<Segment> segments;
    const auto& vertices = Polyline.VertexList().Items();
    const std::size_t n = vertices.size();
    if (n == 0) return segments;
    const bool worldZ = IsWorldZ(Polyline.Extrusion(), Test);
    const TPoint3D normal = MapNormal(Polyline, Polyline.Extrusion());
    const auto ocsPoint = [&](std::size_t i) {
        TPoint3D p = vertices[i]->P;
        if (Elevation) p.z = *Elevation;
        return p;
    };
    const auto add = [&](std::size_t from, std::size_t to) {
        Segment s;
        // The bulge of the start vertex shapes the segment, so the last vertex's bulge counts only
        // in a closed polyline. From (0, 0) to (2, 0), bulge 1 is a half circle with centre (1, 0)
        // and radius 1.
        const double bulge = vertices[from]->Bulge;
        const TPoint3D a = ocsPoint(from), b = ocsPoint(to);
        s.Straight = std::fabs(bulge) <= ZeroBulge;
        if (s.Straight) {
            s.A = OcsPointToWorld(Polyline, a, worldZ);
            s.B = OcsPointToWorld(Polyline, b, worldZ);
        } else {
            TPoint3D centre{};
            double radius = 0;
            GetBulgeArcCentre(a, b, centre, radius, bulge);
            s.Arc = {MapOcsPoint(Polyline, centre, normal), normal, radius};
            // The end points go with the centre, so that the side test compares them in one frame.
            s.P1 = MapOcsPoint(Polyline, a, normal);
            s.P2 = MapOcsPoint(Polyline, b, normal);
            s.Turning = bulge > 0;
        }
        segments.push_back(s);
    };
    for (std::size_t i = 0; i + 1 < n; ++i)
        add(i, i + 1);
    // Three vertices give 0-1, 1-2 and 2-0. The early return for an empty list keeps n - 1 from
    // wrapping around.
    if (Polyline.Closed()) add(n - 1, 0);
    return segments;
}

} // namespace

Circle CircleOf(const TCircle_& Entity) {
    return MappedCircle(Entity, Entity.P1(), Entity.Radius());
}

Circle CircleOf(const TLWCircle_& Entity) {
    return MappedCircle(Entity, Entity.P1(), Entity.Radius());
}

// The axis test is made once, so the four corners take the same route.
std::array<TPoint3D, 4> FaceCorners(const T3DFace_& Face, ZAxisTest Test) {
    const bool worldZ = IsWorldZ(Face.Extrusion(), Test);
    return {OcsPointToWorld(Face, Face.P1(), worldZ), OcsPointToWorld(Face, Face.P2(), worldZ),
            OcsPointToWorld(Face, Face.P3(), worldZ), OcsPointToWorld(Face, Face.P4(), worldZ)};
}

std::vector<Segment> Segments(const TPolyline_& Polyline, ZAxisTest Test, double ZeroBulge) {
    return Walk(Polyline, Test, ZeroBulge, nullptr);
}

std::vector<Segment> Segments(const TLWPolyline_& Polyline, ZAxisTest Test, double ZeroBulge) {
    const double elevation = Polyline.Flag38();
    return Walk(Polyline, Test, ZeroBulge, &elevation);
}

// Takes the vertex points as stored: bulges, extrusion and parent matrix play no part.
std::vector<std::array<TPoint3D, 2>> Chords(const TVertexList& Vertices, bool Closed) {
    std::vector<std::array<TPoint3D, 2>> chords;
    const auto& v = Vertices.Items();
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        chords.push_back({v[i]->P, v[i + 1]->P});
    if (Closed && !v.empty()) chords.push_back({v.back()->P, v.front()->P});
    return chords;
}

// The two must be different lists, because the count is read again in each round while aPoints
// grows.
void Append(TPoint3DList& aPoints, const TPoint3DList& aFound) {
    for (int i = 0; i < aFound.Count(); ++i)
        aPoints.Add(aFound.Items(i));
}

} // namespace IntersectionSteps
