// The entity-pair routines whose second partner is a line, plane, circle, disc, arc or 3D face.
#include "cad/entities/3DFace_.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/IntersectionSteps.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Plane_.h"
#include "cad/geometry/Intersections.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3DList.h"

using namespace IntersectionSteps;

namespace {

// Two points in world coordinates that stand for a line or a face edge. The struct does not say
// whether the stretch beyond A and B counts; the SegmentOnly flag passed beside it decides that.
struct Segment3D {
    TPoint3D A, B;
};

// Both ends go through the line's block mapping, so that a line inside a block list is compared
// with its partner in the same world space.
Segment3D LineOf(const TLine_& Line) {
    return {MapPoint(Line, Line.P1()), MapPoint(Line, Line.P2())};
}

// The direction is the whole vector from A to B, not a unit vector: the callee gets no second end
// point, so this length is all that tells it where the segment stops.
bool LineWithCircle(const Segment3D& L, const Circle& C, TPoint3DList& aPoints, bool SegmentOnly) {
    return LineCircleIntersection(L.A, L.B - L.A, C.Centre, C.Normal, C.Radius, aPoints, SegmentOnly);
}

// Each face edge in corner order against the line; true when an edge gave a point.
bool LineWithFace(const Segment3D& L, const std::array<TPoint3D, 4>& c, TPoint3DList& aPoints,
                  bool SegmentOnly) {
    bool found = false;
    // Edge i runs from corner i to corner (i + 1) % 4, so i = 3 joins corner 3 to corner 0 and
    // closes the outline. A line through a corner can meet two edges, and each of them then offers
    // its point to the list.
    for (std::size_t i = 0; i < 4; ++i) {
        TPoint3D p{};
        if (LineLineIntersection(L.A, L.B, c[i], c[(i + 1) % 4], p, SegmentOnly, LineTolerance)) {
            aPoints.Add(p);
            found = true;
        }
    }
    return found;
}

bool CircleWithArc(const Circle& C, const TArc_& Arc, TPoint3DList& aPoints) {
    const Circle a = CircleOf(Arc);
    // Both centre and normal pairs come first, then both radii, then the arc's angles. The
    // neighbouring arguments share their types, so a swapped pair would still compile.
    CircleArcIntersection(C.Centre, C.Normal, a.Centre, a.Normal, C.Radius, a.Radius, Arc.Angle(),
                          Arc.EndAngle(), aPoints);
    return aPoints.Count() > 0;
}

bool CircleWithFace(const Circle& C, const T3DFace_& Face, TPoint3DList& aPoints) {
    // The Z axis test is chosen per pair: Within1e10 here, Exact where a line or an arc meets a
    // face.
    const auto c = FaceCorners(Face, ZAxisTest::Within1e10);
    TPoint3DList found;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each edge collects into the emptied scratch list; without the clearing, the hits of
        // earlier edges would be appended again.
        found.Clear();
        if (LineCircleIntersection(c[i], c[(i + 1) % 4] - c[i], C.Centre, C.Normal, C.Radius, found, true))
            Append(aPoints, found);
    }
    return aPoints.Count() > 0;
}

bool CircleWithCircle(const Circle& C1, const Circle& C2, TPoint3DList& aPoints) {
    return CircleCircleIntersection(C1.Centre, C1.Normal, C2.Centre, C2.Normal, C1.Radius, C2.Radius,
                                    aPoints);
}

} // namespace

bool Intersect_Line_Plane(const TLine_& Line, const TPlane_& Plane, TPoint3DList& aPoints, bool SegmentOnly) {
    const Segment3D l = LineOf(Line);
    const TPoint3D n = MapNormal(Plane, Plane.Extrusion());
    // P1 is stored in the plane's OCS, so it goes to world axes first and through the block
    // mapping second. The other order would give a different point for a tilted plane in a moved
    // block.
    const TPoint3D point = MapPoint(Plane, OcsToWcsPoint(Plane.Extrusion(), Plane.P1()));
    // The plane as n.x*x + n.y*y + n.z*z + w = 0. For n = (0, 0, 1) and a point (3, 4, 5), w is
    // -5, which z = 5 satisfies.
    const TPoint4D plane{n.x, n.y, n.z, -n.Dot(point)};
    TPoint3D p{};
    // The direction is normalised and so loses the segment's length; the limit to the segment
    // therefore has to be tested afterwards on the point itself.
    switch (LinePlaneIntersection(l.A, (l.B - l.A).Normalize(), plane, p)) {
    case 1:
        if (!SegmentOnly || p.IsOnLineSegment(l.A, l.B)) aPoints.Add(p);
        break;
    // p is not used in this case: the line's first point stands for the whole line. It is an end
    // point, so SegmentOnly needs no further test.
    case 2:
        aPoints.Add(l.A);
        break;
    default:
        break;
    }
    return aPoints.Count() > 0;
}

// At most one point results, so it is written to a reference instead of a list, and the return
// value is what tells whether it counts.
bool Intersect_Line_Line(const TLine_& Line1, const TLine_& Line2, TPoint3D& aPoint, bool SegmentOnly) {
    const Segment3D a = LineOf(Line1);
    const Segment3D b = LineOf(Line2);
    return LineLineIntersection(a.A, a.B, b.A, b.B, aPoint, SegmentOnly, LineTolerance);
}

bool Intersect_Line_Circle(const TLine_& Line, const TCircle_& Circle, TPoint3DList& aPoints,
                           bool SegmentOnly) {
    const Segment3D l = LineOf(Line);
    return LineWithCircle(l, CircleOf(Circle), aPoints, SegmentOnly);
}

bool Intersect_Line_LWCircle(const TLine_& Line, const TLWCircle_& Circle, TPoint3DList& aPoints,
                             bool SegmentOnly) {
    const Segment3D l = LineOf(Line);
    return LineWithCircle(l, CircleOf(Circle), aPoints, SegmentOnly);
}

bool Intersect_Line_Disc(const TLine_& Line, const TDisc_& Disc, TPoint3DList& aPoints, bool SegmentOnly) {
    const Segment3D l = LineOf(Line);
    Circle c = CircleOf(Disc);
    // The inner ring counts only where the outer one is missed.
    if (LineWithCircle(l, c, aPoints, SegmentOnly)) return true;
    // Only the radius changes; centre and normal stay. With radii 5 and 2, a segment from the
    // centre to 3 units out misses the outer ring and is then met by the inner one at 2.
    c.Radius = Disc.InnerRadius();
    return LineWithCircle(l, c, aPoints, SegmentOnly);
}

bool Intersect_Line_Arc(const TLine_& Line, const TArc_& Arc, TPoint3DList& aPoints, bool SegmentOnly) {
    const Segment3D l = LineOf(Line);
    const Circle c = CircleOf(Arc);
    return LineArcIntersection(l.A, l.B - l.A, c.Centre, c.Normal, c.Radius, Arc.Angle(), Arc.EndAngle(),
                               aPoints, SegmentOnly);
}

bool Intersect_Line_3DFace(const TLine_& Line, const T3DFace_& Face, TPoint3DList& aPoints,
                           bool SegmentOnly) {
    const Segment3D l = LineOf(Line);
    return LineWithFace(l, FaceCorners(Face, ZAxisTest::Exact), aPoints, SegmentOnly);
}

bool Intersect_Circle_Circle(const TCircle_& Circle1, const TCircle_& Circle2, TPoint3DList& aPoints) {
    const IntersectionSteps::Circle c1 = CircleOf(Circle1);
    return CircleWithCircle(c1, CircleOf(Circle2), aPoints);
}

bool Intersect_LWCircle_LWCircle(const TLWCircle_& Circle1, const TLWCircle_& Circle2,
                                 TPoint3DList& aPoints) {
    const IntersectionSteps::Circle c1 = CircleOf(Circle1);
    return CircleWithCircle(c1, CircleOf(Circle2), aPoints);
}

bool Intersect_LWCircle_Circle(const TLWCircle_& Circle1, const TCircle_& Circle2, TPoint3DList& aPoints) {
    const IntersectionSteps::Circle c1 = CircleOf(Circle1);
    return CircleWithCircle(c1, CircleOf(Circle2), aPoints);
}

bool Intersect_Circle_Arc(const TCircle_& Circle, const TArc_& Arc, TPoint3DList& aPoints) {
    return CircleWithArc(CircleOf(Circle), Arc, aPoints);
}

bool Intersect_Circle_Arc(const TLWCircle_& Circle, const TArc_& Arc, TPoint3DList& aPoints) {
    return CircleWithArc(CircleOf(Circle), Arc, aPoints);
}

bool Intersect_Circle_3DFace(const TCircle_& Circle, const T3DFace_& Face, TPoint3DList& aPoints) {
    // The parameter Circle hides the struct of the same name, so the type must be qualified here.
    const IntersectionSteps::Circle c = CircleOf(Circle);
    return CircleWithFace(c, Face, aPoints);
}

bool Intersect_Circle_3DFace(const TLWCircle_& Circle, const T3DFace_& Face, TPoint3DList& aPoints) {
    const IntersectionSteps::Circle c = CircleOf(Circle);
    return CircleWithFace(c, Face, aPoints);
}

bool Intersect_Arc_Arc(const TArc_& Arc1, const TArc_& Arc2, TPoint3DList& aPoints) {
    const Circle a = CircleOf(Arc1);
    const Circle b = CircleOf(Arc2);
    // Radii and angle pairs must follow the order of the two arcs, since nothing else ties an
    // angle range to its circle.
    return ArcArcIntersection(a.Centre, a.Normal, b.Centre, b.Normal, a.Radius, b.Radius, Arc1.Angle(),
                              Arc1.EndAngle(), Arc2.Angle(), Arc2.EndAngle(), aPoints);
}

bool Intersect_Arc_3DFace(const TArc_& Arc, const T3DFace_& Face, TPoint3DList& aPoints) {
    const Circle a = CircleOf(Arc);
    const auto c = FaceCorners(Face, ZAxisTest::Exact);
    TPoint3DList found;
    // Set only by an edge that meets the arc in this call, whatever aPoints held before.
    bool any = false;
    for (std::size_t i = 0; i < 4; ++i) {
        found.Clear();
        if (LineArcIntersection(c[i], c[(i + 1) % 4] - c[i], a.Centre, a.Normal, a.Radius, Arc.Angle(),
                                Arc.EndAngle(), found, true)) {
            Append(aPoints, found);
            any = true;
        }
    }
    return any;
}

// Compares the outlines only, each edge of one face with each edge of the other, 16 tests in all.
// An edge that pierces the inside of the other face gives no point.
bool Intersect_3DFace_3DFace(const T3DFace_& Face1, const T3DFace_& Face2, TPoint3DList& aPoints) {
    const auto a = FaceCorners(Face1, ZAxisTest::Exact);
    const auto b = FaceCorners(Face2, ZAxisTest::Within1e10);
    for (std::size_t i = 0; i < 4; ++i)
        LineWithFace({a[i], a[(i + 1) % 4]}, b, aPoints, true);
    return aPoints.Count() > 0;
}
