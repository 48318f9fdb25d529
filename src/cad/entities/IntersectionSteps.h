#pragma once
// The reduction steps of the entity-pair routines: block mapping, circle and face geometry in world or
// OCS terms, and the polyline segment walk.
#include "cad/geometry/Point3D.h"

#include <array>
#include <vector>

class TCAD_Entity;
class TCircle_;
class TLWCircle_;
class T3DFace_;
class TPolyline_;
class TLWPolyline_;
class TVertexList;
class TPoint3DList;

namespace IntersectionSteps {

// How an extrusion is compared with the world Z axis.
enum class ZAxisTest { Exact, Within1e10 };
bool IsWorldZ(const TPoint3D& Extrusion, ZAxisTest Test);

// Whether the entity's list is a block list, whose parentMatrix places it.
bool InBlock(const TCAD_Entity& Entity);
// A world point of the entity through its block's matrix (as stored outside blocks).
TPoint3D MapPoint(const TCAD_Entity& Entity, const TPoint3D& P);
// The entity's normal, inside a block mapped as a direction and normalised.
TPoint3D MapNormal(const TCAD_Entity& Entity, const TPoint3D& Normal);
// An OCS point of the entity taken to world coordinates (kept when its extrusion is the world Z axis),
// without block mapping.
TPoint3D OcsToWorld(const TCAD_Entity& Entity, const TPoint3D& P, ZAxisTest Test);
// An OCS point of the entity's extrusion after block mapping, in the OCS of MappedNormal.
TPoint3D MapOcsPoint(const TCAD_Entity& Entity, const TPoint3D& P, const TPoint3D& MappedNormal);

// A circle as the primitives take it: centre in the OCS of the normal.
struct Circle {
    TPoint3D Centre;
    TPoint3D Normal;
    double Radius = 0;
};
// Block-mapped as MapOcsPoint and MapNormal do.
Circle CircleOf(const TCircle_& Entity);
Circle CircleOf(const TLWCircle_& Entity);

// The four face corners in world coordinates, block-mapped.
std::array<TPoint3D, 4> FaceCorners(const T3DFace_& Face, ZAxisTest Test);

// One polyline segment: straight (world end points A, B) or a bulge arc (its circle and its end points in
// the circle's OCS, Turning when counter-clockwise).
struct Segment {
    bool Straight = true;
    TPoint3D A, B;
    Circle Arc;
    TPoint3D P1, P2;
    bool Turning = false;
};
// The segments of a polyline in walking order; a bulge with |bulge| <= ZeroBulge counts as straight.
std::vector<Segment> Segments(const TPolyline_& Polyline, ZAxisTest Test, double ZeroBulge = 0);
std::vector<Segment> Segments(const TLWPolyline_& Polyline, ZAxisTest Test, double ZeroBulge = 0);
// The stored vertex points of each segment (closing segment last), bulges ignored.
std::vector<std::array<TPoint3D, 2>> Chords(const TVertexList& Vertices, bool Closed);

void Append(TPoint3DList& aPoints, const TPoint3DList& aFound);

} // namespace IntersectionSteps
