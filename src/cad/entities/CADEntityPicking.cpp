// The picking part of the entity base: the nearest-candidate rule, the snap square and the silhouette test
// through the convex hull of the projected extents box.
#include "cad/entities/CADEntity.h"

#include "cad/entities/DocumentServices.h"
#include "cad/geometry/ConvexHull.h"
#include "cad/geometry/Polygon.h"

// The best squared distance so far lives in aFangResult and is carried from call to call, so the
// result depends on what the caller put there first. An offset of 3 by 4 pixels gives 25 and
// replaces a stored 30.
bool TCAD_Entity::Check_closest_vertex(TPoint aOwnPoint, TPoint aSearchPoint, TFangResult& aFangResult,
                                       std::int32_t aOsmodeflag, const TPoint3D& aPoint) {
    // Squared in double: far candidates (off-screen points of a zoomed drawing) must not wrap around.
    const double dx = double(aSearchPoint.X) - double(aOwnPoint.X);
    const double dy = double(aSearchPoint.Y) - double(aOwnPoint.Y);
    const double d = dx * dx + dy * dy;
    // The test is strict, so of two equally near candidates the one offered first stays.
    if (d >= aFangResult.SquareDistance) return false;
    aFangResult.SquareDistance = d;
    aFangResult.OsModeFlag = aOsmodeflag;
    aFangResult.closest_vertex = aPoint;
    return true;
}

void TCAD_Entity::FangSquare(TPoint P, std::uint8_t Fangrectwidth, TPoint& Corner1, TPoint& Corner2) {
    // The shift rounds down: width 9 gives 4 pixels to each side of P, and width 0 or 1 shrinks
    // the square to P itself.
    const std::int32_t half = Fangrectwidth >> 1;
    Corner1 = {P.X - half, P.Y + half};
    Corner2 = {P.X + half, P.Y - half};
}

Matrix TCAD_Entity::ContextMatrix(const TFangContextInfo& FangContext) {
    const Matrix* ocs = OCS_WCS();
    return CombineMatrices(ocs, FangContext.OCS).value_or(IdentityMatrix);
}

// False does not mean that the entity was missed: it may already be in EntityList while the snap
// mode is off.
bool TCAD_Entity::TouchForSnap(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                               std::int32_t Mode) {
    TPoint corner1, corner2;
    FangSquare(P_, FCI.Fangrectwidth, corner1, corner2);
    if (!IsTouchRect3D(FCI, corner1, corner2)) return false;
    if (FCI.ExcludeEntity != this) Fangresult.EntityList.push_back(this);
    const DocumentServices* document = Document();
    // Every bit of Mode must be set in OSMode, not just one of them.
    return document && FCI.map_fn && (document->OSMode() & Mode) == Mode;
}

std::array<TPoint3D, 8> TCAD_Entity::ExtentsCorners() const {
    const TPoint3D& lo = FMinExtent;
    const TPoint3D& hi = FMaxExtent;
    std::array<TPoint3D, 8> corners;
    // The bits of the index pick the side per axis: corner 5 is binary 101 and takes hi.x, lo.y,
    // hi.z.
    for (int corner = 0; corner < 8; ++corner)
        corners[std::size_t(corner)] = {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                        corner & 4 ? hi.z : lo.z};
    return corners;
}

// Points are projected to pixels before the hull is built, so the test is against the outline seen
// on screen. Any answer but piOutside counts as a hit.
bool TCAD_Entity::InsideProjectedHull(const std::vector<TPoint3D>& Points, TPoint aPoint,
                                      const coord_convert& map_fn, const Matrix& M) {
    if (!map_fn) return false;
    TPointList2D pixels;
    for (const TPoint3D& p : Points) {
        const TPoint pixel = map_fn(p, &M);
        pixels.push_back({double(pixel.X), double(pixel.Y)});
    }
    TPolygon hull;
    for (const TPoint2D& p : ConvexHull2D(pixels, false))
        hull.Add(p);
    return hull.IsPointInPolygon({double(aPoint.X), double(aPoint.Y)}) != piOutside;
}

bool TCAD_Entity::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    const std::array<TPoint3D, 8> corners = ExtentsCorners();
    return InsideProjectedHull({corners.begin(), corners.end()}, aPoint, FangContext.map_fn,
                               FangContext.OCS ? *FangContext.OCS : IdentityMatrix);
}
