// The entity-pair routines of polylines (segment walks with bulges) and ellipses (mapped onto a circle).
#include "cad/entities/3DFace_.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/IntersectionSteps.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Polyline_.h"
#include "cad/geometry/Intersections.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3DList.h"

#include <cmath>
#include <numbers>

using namespace IntersectionSteps;

namespace {

// Bulges this small count as straight in the line and light-weight pair routines.
constexpr double TinyBulge = 1e-12;

// A line segment (world points) against one polyline segment; LineLineIntersection's point goes to the
// list directly, a bulge segment's points through Found.
void LineWithSegment(const TPoint3D& A, const TPoint3D& B, const Segment& s, TPoint3DList& aPoints,
                     TPoint3DList& Found, bool SegmentOnly) {
    // A straight segment is read through its ends A and B, a curved one through Arc, P1, P2 and
    // Turning.
    if (s.Straight) {
        TPoint3D p{};
        if (LineLineIntersection(A, B, s.A, s.B, p, SegmentOnly, LineTolerance)) aPoints.Add(p);
        return;
    }
    // Found is scratch space lent by the caller and reused from segment to segment, so it is
    // emptied before each use; otherwise older hits would be appended again.
    Found.Clear();
    if (LineBulgeArcIntersection(A, B - A, s.Arc.Centre, s.Arc.Normal, s.Arc.Radius, s.P1, s.P2, s.Turning,
                                 Found, SegmentOnly))
        Append(aPoints, Found);
}

bool LineWithPolyline(const TLine_& Line, const std::vector<Segment>& segments, TPoint3DList& aPoints,
                      bool SegmentOnly) {
    // The line is mapped once, before the loop, since the same two world points serve each
    // segment. A polyline without segments adds nothing.
    const TPoint3D a = MapPoint(Line, Line.P1());
    const TPoint3D b = MapPoint(Line, Line.P2());
    TPoint3DList found;
    for (const Segment& s : segments)
        LineWithSegment(a, b, s, aPoints, found, SegmentOnly);
    return aPoints.Count() > 0;
}

bool CircleWithPolyline(const Circle& c, const std::vector<Segment>& segments, TPoint3DList& aPoints) {
    TPoint3DList found;
    for (const Segment& s : segments) {
        found.Clear();
        // Both branches keep to the segment itself: the straight one by the direction's length and
        // the final true, the curved one by P1, P2 and the turning sense of the bulge.
        const bool hit =
            s.Straight ? LineCircleIntersection(s.A, s.B - s.A, c.Centre, c.Normal, c.Radius, found, true)
                       : CircleBulgeArcIntersection(c.Centre, c.Normal, s.Arc.Centre, s.Arc.Normal, c.Radius,
                                                    s.Arc.Radius, s.P1, s.P2, s.Turning, found);
        if (hit) Append(aPoints, found);
    }
    return aPoints.Count() > 0;
}

bool FaceWithPolyline(const T3DFace_& Face, const std::vector<Segment>& segments, TPoint3DList& aPoints) {
    const auto c = FaceCorners(Face, ZAxisTest::Exact);
    TPoint3DList found;
    // The segments form the outer loop, so points are added in the order of the polyline, not of
    // the face edges. Each segment meets the four edges, which makes 12 tests for a polyline of
    // three segments.
    for (const Segment& s : segments)
        for (std::size_t i = 0; i < 4; ++i)
            LineWithSegment(c[i], c[(i + 1) % 4], s, aPoints, found, true);
    return aPoints.Count() > 0;
}

bool PolylineWithPolyline(const std::vector<Segment>& first, const std::vector<Segment>& second,
                          TPoint3DList& aPoints) {
    TPoint3DList found;
    for (const Segment& i : first)
        for (const Segment& j : second) {
            // One straight partner is enough to use the line routine: it plays the line and the
            // other segment, straight or curved, plays the partner. With i curved and j straight
            // the roles are swapped, which is harmless because a crossing belongs to both. Only
            // two curved segments need the arc with arc routine.
            if (i.Straight) {
                LineWithSegment(i.A, i.B, j, aPoints, found, true);
            } else if (j.Straight) {
                LineWithSegment(j.A, j.B, i, aPoints, found, true);
            } else {
                // LineWithSegment empties the scratch list itself for curved segments; this direct
                // call has to do so on its own.
                found.Clear();
                if (BulgeArcBulgeArcIntersection(i.Arc.Centre, i.Arc.Normal, j.Arc.Centre, j.Arc.Normal,
                                                 i.Arc.Radius, j.Arc.Radius, i.P1, i.P2, j.P1, j.P2,
                                                 i.Turning, j.Turning, found))
                    Append(aPoints, found);
            }
        }
    return aPoints.Count() > 0;
}

// The ellipse as plain values: centre and major-axis vector in world coordinates, the axis ratio and the
// normal.
struct Ellipse {
    // Major is a vector from the centre, not a point, and its length is the radius of the circle
    // the ellipse is mapped to.
    TPoint3D Centre, Major, Normal;
    // Minor axis length divided by major axis length; 1 is a circle.
    double Ratio = 1;
};

// The segment A-B against the whole ellipse: both ends are taken into the ellipse's OCS, moved to its
// centre, turned onto its major axis, stretched by 1/ratio across it and projected onto its plane; the
// hits with the circle of the major-axis length are mapped back.
bool SegmentWithEllipse(const TPoint3D& A, const TPoint3D& B, const Ellipse& e, TPoint3DList& aPoints,
                        bool SegmentOnly) {
    // Written as a negation so that NaN is turned away along with zero and negative ratios. The
    // division in the mapping below relies on this test.
    if (!(e.Ratio > 0) || !std::isfinite(e.Ratio)) return false; // a flat ellipse has no circle to map to
    // With a normal exactly on the Z axis the OCS and the world axes are the same, so points pass
    // unchanged. The way in and the way out use this one answer and so stay inverse to each other.
    const bool worldZ = e.Normal.Equals(ZAxis3D, 0);
    const auto toOcs = [&](const TPoint3D& p) { return worldZ ? p : p.FromWcsToOcs(e.Normal); };
    const TPoint3D centre = toOcs(e.Centre);
    // A direction is turned but not moved, so the centre is not subtracted here as it is for
    // points.
    const TPoint3D major = toOcs(e.Major);
    const TPoint3D u = TPoint3D{major.x, major.y, 0}.Normalize();
    // The values of no rotation, kept when the major axis already lies along +X, which spares that
    // case the rounding of the angle functions.
    double cosT = 1, sinT = 0;
    if (!u.Equals(XAxis3D, 0)) {
        double theta = std::atan2(major.y, major.x);
        if (theta < 0) theta += 2 * std::numbers::pi;
        cosT = std::cos(theta);
        sinT = std::sin(theta);
    }
    // Turns by minus theta, then stretches across the axis. For centre 0, major axis (4, 0, 0) and
    // ratio 0.5, the top of the ellipse (0, 2) becomes (0, 4), which lies on the circle of radius
    // 4.
    const auto in = [&](const TPoint3D& p) {
        const TPoint3D q = toOcs(p) - centre;
        return TPoint3D{q.x * cosT + q.y * sinT, (-q.x * sinT + q.y * cosT) / e.Ratio, 0};
    };
    // Undoes the steps in reverse order: shrink, turn back, add the centre, leave the OCS. In the
    // same example (0, 4) shrinks to (0, 2). The centre's height is added to a flat hit, so the
    // result lies in the ellipse's plane.
    const auto out = [&](const TPoint3D& p) {
        const double y = p.y * e.Ratio;
        const TPoint3D q = TPoint3D{p.x * cosT - y * sinT, p.x * sinT + y * cosT, p.z} + centre;
        return worldZ ? q : OcsToWcsPoint(e.Normal, q);
    };
    const TPoint3D a = in(A);
    const TPoint3D b = in(B);
    TPoint3DList found;
    // Turning, stretching and projecting keep the order of points along a line, so limiting the
    // mapped segment also limits the original one.
    if (!LineCircleIntersection(a, b - a, {0, 0, 0}, ZAxis3D, e.Major.VectorLength(), found, SegmentOnly))
        return false;
    for (int i = 0; i < found.Count(); ++i)
        aPoints.Add(out(found.Items(i)));
    return found.Count() > 0;
}

// The entity keeps the major axis vector in P2 and the axis ratio in Radius. No block mapping is
// applied to these values.
Ellipse EllipseOf(const TEllipse_& e) {
    return {e.P1(), e.P2(), e.Extrusion(), e.Radius()};
}

} // namespace

bool Intersect_Arc_Polyline(const TArc_& Arc, const TPolyline_& Polyline, TPoint3DList& aPoints) {
    const Circle a = CircleOf(Arc);
    TPoint3DList found;
    for (const Segment& s : Segments(Polyline, ZAxisTest::Exact)) {
        found.Clear();
        // The arc is limited by its angles in both calls; a curved polyline segment is limited by
        // its end points and turning sense instead.
        const bool hit = s.Straight ? LineArcIntersection(s.A, s.B - s.A, a.Centre, a.Normal, a.Radius,
                                                          Arc.Angle(), Arc.EndAngle(), found, true)
                                    : ArcBulgeArcIntersection(a.Centre, a.Normal, s.Arc.Centre, s.Arc.Normal,
                                                              a.Radius, s.Arc.Radius, Arc.Angle(),
                                                              Arc.EndAngle(), s.P1, s.P2, s.Turning, found);
        if (hit) Append(aPoints, found);
    }
    return aPoints.Count() > 0;
}

bool Intersect_Line_LWPolyline(const TLine_& Line, const TLWPolyline_& Polyline, TPoint3DList& aPoints,
                               bool SegmentOnly) {
    // The light-weight line and pair routines pass TinyBulge; the others keep the default of
    // Segments. At a bulge of 1e-12 and a chord of 1000 units, the arc rises only 5e-10 above its
    // chord.
    return LineWithPolyline(Line, Segments(Polyline, ZAxisTest::Within1e10, TinyBulge), aPoints, SegmentOnly);
}

bool Intersect_Line_Polyline(const TLine_& Line, const TPolyline_& Polyline, TPoint3DList& aPoints,
                             bool SegmentOnly) {
    return LineWithPolyline(Line, Segments(Polyline, ZAxisTest::Within1e10), aPoints, SegmentOnly);
}

bool Intersect_Circle_LWPolyline(const TCircle_& Circle, const TLWPolyline_& Polyline,
                                 TPoint3DList& aPoints) {
    const IntersectionSteps::Circle c = CircleOf(Circle);
    return CircleWithPolyline(c, Segments(Polyline, ZAxisTest::Within1e10), aPoints);
}

bool Intersect_Circle_LWPolyline(const TLWCircle_& Circle, const TLWPolyline_& Polyline,
                                 TPoint3DList& aPoints) {
    const IntersectionSteps::Circle c = CircleOf(Circle);
    return CircleWithPolyline(c, Segments(Polyline, ZAxisTest::Within1e10), aPoints);
}

bool Intersect_Circle_Polyline(const TCircle_& Circle, const TPolyline_& Polyline, TPoint3DList& aPoints) {
    const IntersectionSteps::Circle c = CircleOf(Circle);
    return CircleWithPolyline(c, Segments(Polyline, ZAxisTest::Within1e10), aPoints);
}

bool Intersect_Circle_Polyline(const TLWCircle_& Circle, const TPolyline_& Polyline, TPoint3DList& aPoints) {
    const IntersectionSteps::Circle c = CircleOf(Circle);
    return CircleWithPolyline(c, Segments(Polyline, ZAxisTest::Within1e10), aPoints);
}

bool Intersect_3DFace_LWPolyline(const T3DFace_& Face, const TLWPolyline_& Polyline, TPoint3DList& aPoints) {
    return FaceWithPolyline(Face, Segments(Polyline, ZAxisTest::Within1e10), aPoints);
}

bool Intersect_3DFace_Polyline(const T3DFace_& Face, const TPolyline_& Polyline, TPoint3DList& aPoints) {
    // This pair asks for the Exact test, the light-weight one above for Within1e10; keep the two
    // apart when merging code.
    return FaceWithPolyline(Face, Segments(Polyline, ZAxisTest::Exact), aPoints);
}

bool Intersect_Polyline_Polyline(const TPolyline_& Polyline1, const TPolyline_& Polyline2,
                                 TPoint3DList& aPoints) {
    const std::vector<Segment> first = Segments(Polyline1, ZAxisTest::Within1e10);
    return PolylineWithPolyline(first, Segments(Polyline2, ZAxisTest::Within1e10), aPoints);
}

bool Intersect_LWPolyline_LWPolyline(const TLWPolyline_& Polyline1, const TLWPolyline_& Polyline2,
                                     TPoint3DList& aPoints) {
    // The threshold goes to both polylines, so the same bulge counts as straight on either side.
    const std::vector<Segment> first = Segments(Polyline1, ZAxisTest::Within1e10, TinyBulge);
    return PolylineWithPolyline(first, Segments(Polyline2, ZAxisTest::Within1e10, TinyBulge), aPoints);
}

bool Intersect_Line_Ellipse(const TLine_& Line, const TEllipse_& Ellipse, TPoint3DList& aPoints,
                            bool SegmentOnly) {
    // The line's ends are taken without MapPoint because the ellipse is not mapped either; mapping
    // only one of them would put the two in different spaces.
    return SegmentWithEllipse(Line.P1(), Line.P2(), EllipseOf(Ellipse), aPoints, SegmentOnly);
}

bool Intersect_Ellipse_Polyline(const TEllipse_& Ellipse, const TPolyline_& Polyline, TPoint3DList& aPoints) {
    const ::Ellipse e = EllipseOf(Ellipse);
    bool any = false;
    // The |= evaluates its right side even after a hit, so the chords that follow still add their
    // points; a short-circuit || would stop at the first.
    for (const auto& chord : Chords(Polyline.VertexList(), Polyline.Closed()))
        any |= SegmentWithEllipse(OcsToWorld(Polyline, chord[0], ZAxisTest::Within1e10),
                                  OcsToWorld(Polyline, chord[1], ZAxisTest::Within1e10), e, aPoints, true);
    return any;
}

bool Intersect_Ellipse_3DFace(const TEllipse_& Ellipse, const T3DFace_& Face, TPoint3DList& aPoints) {
    const ::Ellipse e = EllipseOf(Ellipse);
    // The corners are taken from the OCS only, not through FaceCorners, to stay in the unmapped
    // space of the ellipse.
    const TPoint3D c[4] = {
        OcsToWorld(Face, Face.P1(), ZAxisTest::Exact), OcsToWorld(Face, Face.P2(), ZAxisTest::Exact),
        OcsToWorld(Face, Face.P3(), ZAxisTest::Exact), OcsToWorld(Face, Face.P4(), ZAxisTest::Exact)};
    bool any = false;
    for (std::size_t i = 0; i < 4; ++i)
        any |= SegmentWithEllipse(c[i], c[(i + 1) % 4], e, aPoints, true);
    return any;
}
