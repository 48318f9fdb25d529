/*
 * Answers screen picking and window selection for chains of model points by mapping them to pixels
 * with the caller's map_fn and matrix and then testing in 2D. PointInside breaks a thick polyline
 * into outline and side polygons and hands each to InProjectedPolygon, while InsideRect checks the
 * mapped points one by one. OfferVertexSnaps stays in model space and passes its candidates to the
 * snap object. No state is kept between calls.
 */
#include "cad/entities/PolylineSteps.h"

#include "cad/entities/CurveSnap.h"
#include "cad/geometry/CADEntityUtils.h"
#include "cad/geometry/Polygon.h"
#include "cad/geometry/VertexList.h"

#include <algorithm>

namespace {

TPoint3D Lifted(const TPoint3D& p, double thickness) {
    return {p.x, p.y, p.z + thickness};
}

// The lift is added before mapping, so the view decides where the raised outline lands on screen;
// a lift of 0 tests the base outline.
bool InOutline(const TPointList& points, double lift, TPoint aPoint, const coord_convert& map_fn,
               const Matrix& M) {
    TPointList lifted;
    lifted.reserve(points.size());
    for (const TPoint3D& p : points)
        lifted.push_back(Lifted(p, lift));
    return PolylineSteps::InProjectedPolygon(lifted, aPoint, map_fn, M);
}

} // namespace

bool PolylineSteps::InProjectedPolygon(const TPointList& Corners, TPoint aPoint, const coord_convert& map_fn,
                                       const Matrix& M) {
    if (!map_fn) return false;
    TPolygon polygon;
    for (const TPoint3D& c : Corners) {
        const TPoint s = map_fn(c, &M);
        polygon.Add({double(s.X), double(s.Y)});
    }
    return polygon.IsPointInPolygon({double(aPoint.X), double(aPoint.Y)}) != piOutside;
}

// A closed chain of 4 points with a thickness gives up to 6 polygons: base, lifted copy and 4
// sides. Open, it gives only the 3 sides.
bool PolylineSteps::PointInside(const TPointList& Points, bool Closed, double Thickness, TPoint aPoint,
                                const coord_convert& map_fn, const Matrix& M) {
    if (!map_fn) return false;
    const bool thick = Thickness != 0;
    if (Closed && Points.size() > 2) {
        if (InOutline(Points, 0, aPoint, map_fn, M)) return true;
        if (thick && InOutline(Points, Thickness, aPoint, map_fn, M)) return true;
    }
    if (!thick) return false;
    // The corners run round the quadrilateral; listing the lifted a before the lifted b would make
    // it cross itself.
    const auto side = [&](const TPoint3D& a, const TPoint3D& b) {
        return PolylineSteps::InProjectedPolygon({a, b, Lifted(b, Thickness), Lifted(a, Thickness)}, aPoint,
                                                 map_fn, M);
    };
    for (std::size_t i = 0; i + 1 < Points.size(); ++i)
        if (side(Points[i], Points[i + 1])) return true;
    return Closed && Points.size() > 1 && side(Points.back(), Points.front());
}

bool PolylineSteps::InsideRect(const TPointList& Points, TPoint RectP1, TPoint RectP2,
                               const coord_convert& map_fn, const Matrix& M) {
    // Tested before map_fn, so an empty chain counts as inside even without a mapping.
    if (Points.empty()) return true;
    if (!map_fn) return false;
    const TDblRect rect{double(std::min(RectP1.X, RectP2.X)), double(std::min(RectP1.Y, RectP2.Y)),
                        double(std::max(RectP1.X, RectP2.X)), double(std::max(RectP1.Y, RectP2.Y))};
    return std::all_of(Points.begin(), Points.end(), [&](const TPoint3D& p) {
        const TPoint s = map_fn(p, &M);
        return TCADEntityUtils::IsPointInRect({double(s.X), double(s.Y)}, rect);
    });
}

void PolylineSteps::OfferVertexSnaps(TCurveSnap& Snap, const TVertexList& Vertices, bool Closed,
                                     double Lift) {
    const auto& vertices = Vertices.Items();
    const auto offer = [&](const TPoint3D& p, std::int32_t mode) {
        Snap.Offer(p, mode);
        if (Lift != 0) Snap.Offer(RaisedZ(p, Lift), mode);
    };
    if (Snap.ModeOn(SnapMode::End))
        for (const auto& vertex : vertices)
            offer(vertex->P, SnapMode::End);
    // A vertex's bulge belongs to the segment that starts there, so the last vertex decides about
    // the closing one. With three vertices, closed, and a bulge on the second, only the midpoints
    // of 0-1 and 2-0 are offered.
    if (Snap.ModeOn(SnapMode::Mid) && !vertices.empty()) {
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
            if (vertices[i]->Bulge == 0) offer(vertices[i]->P.Middle(vertices[i + 1]->P), SnapMode::Mid);
        if (Closed && vertices.back()->Bulge == 0)
            offer(vertices.back()->P.Middle(vertices.front()->P), SnapMode::Mid);
    }
}

bool PolylineSteps::SegmentTouchesRect(const TPoint3D& a, const TPoint3D& b, const coord_convert& map_fn,
                                       const Matrix& M, TPoint RectP1, TPoint RectP2) {
    return map_fn && TCADEntityUtils::IsTouchRect_Line(map_fn(a, &M), map_fn(b, &M), RectP1, RectP2);
}
