/*
 * Keeps polyline vertices and turns them into plain point lists, replacing bulge segments by
 * points on their arcs. For each arc segment, the centre and radius come from chord and bulge, the
 * angle range from the centre and both ends, and the points from stepping through that range.
 * Angle ranges run counter-clockwise throughout, so clockwise arcs are computed backwards and
 * reversed on output. Vertices sit behind owning pointers, so references to them survive growth of
 * the list.
 */
#include "cad/geometry/VertexList.h"

#include "cad/geometry/Angles.h"
#include "cad/geometry/FloatCompare.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/PointUtils.h"
#include "platform/RuntimeErrors.h"

#include <cmath>
#include <numbers>

namespace {

// The angle of P about aCentre in [0, 2pi], measured against a reference arm of length aArm.
double AngleAbout(const TPoint3D& aCentre, const TPoint3D& P, double aArm) {
    // The angle routine yields only 0 to 180 degrees, so points below the centre are mirrored:
    // straight below gives 90 degrees, which becomes 3/2 pi. The arm's length does not affect the
    // angle, but it must not be 0.
    double angle = GetAngleAtPoint(aCentre.Add(aArm, 0, 0), P, aCentre) * Pi / 180;
    if (P.y < aCentre.y) angle = TwoPi - angle;
    return angle;
}

} // namespace

// Finds the arc's middle point q at height s from the chord, then steps back from q by the radius.
// For (0,0) to (2,0) with bulge 1: s = 1, the normal is (0,1), q = (1,-1), the radius is 1 and the
// centre (1,0).
void GetBulgeArcCentre(const TPoint3D& P1, const TPoint3D& P2, TPoint3D& aCentre, double& aRadius,
                       double aBulge) {
    if (aBulge == 0) return;
    const double c = P1.Distance(P2);
    const double s = c * aBulge / 2;
    const TPoint3D m = P1.Middle(P2);
    const double gamma = GetAngleAtPoint(P1.Add(c, 0, 0), P2, P1);
    // Restores the full direction of the chord from an angle that is at most 180 degrees; adding
    // 90 then gives the normal to its left.
    const double alpha = P2.y > P1.y ? gamma : 360 - gamma;
    const double beta = (alpha + 90) * Pi / 180;
    const TPoint3D normal{std::cos(beta), std::sin(beta), 0};
    const TPoint3D q = m + normal * -s;
    aRadius = GetCircleRadiusFrom3Points(P1, P2, q);
    aCentre = aBulge > 0 ? q + normal * aRadius : q - normal * aRadius;
}

void GetArcAnglesFromPoints(const TPoint3D& aCentre, const TPoint3D& P1, const TPoint3D& P2,
                            double& aStartAngle, double& aEndAngle) {
    const double arm = P1.Distance(P2);
    aStartAngle = AngleAbout(aCentre, P1, arm);
    aEndAngle = AngleAbout(aCentre, P2, arm);
    // Makes the range ascend across angle 0: from 270 to 90 degrees becomes 270 to 450, a sweep of
    // 180.
    if (aEndAngle < aStartAngle) aEndAngle += TwoPi;
}

// aLimit is exclusive. Insert passes Count() + 1 to allow appending, and a check of index 0 raises
// on an empty list.
void TVertexList::CheckIndex(int aIndex, int aLimit) const {
    if (aIndex < 0 || aIndex >= aLimit) throw EListIndexOutOfRange(aIndex);
}

TPXVertex& TVertexList::Item(int aIndex) const {
    CheckIndex(aIndex, Count());
    return *FItems[size_t(aIndex)];
}

TPXVertex& TVertexList::NewItem() {
    auto vertex = std::make_unique<TPXVertex>();
    vertex->Extrusion = ZAxis3D;
    FItems.push_back(std::move(vertex));
    return *FItems.back();
}

// Turns a standard exception, such as a failed allocation, into false instead of passing it on.
bool TVertexList::AddPoint(const TPoint3D& P, double Bulge) {
    try {
        TPXVertex& vertex = NewItem();
        vertex.P = P;
        vertex.Bulge = Bulge;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Vertex must not be null, because the other methods dereference the stored pointers unchecked.
void TVertexList::Insert(int Index, std::unique_ptr<TPXVertex> Vertex) {
    CheckIndex(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, std::move(Vertex));
}

void TVertexList::Delete(int Index) {
    CheckIndex(Index, Count());
    FItems.erase(FItems.begin() + Index);
}

void TVertexList::Assign(const TVertexList* source) {
    // Has to come before Clear, which would otherwise empty the source as well.
    if (source == this) return;
    Clear();
    if (source == nullptr) return;
    for (const auto& vertex : source->FItems)
        NewItem().assign(*vertex);
}

void TVertexList::Move(const TPoint3D& vector) {
    for (auto& vertex : FItems)
        vertex->P = vertex->P + vector;
}

// Changes positions only; bulges stay valid because turning does not alter the included angle.
void TVertexList::Rotate(double angleInDeg) {
    const Matrix rotation = TMatrixUtils::RotateMatrix(angleInDeg * Pi / 180, ZAxis3D);
    for (auto& vertex : FItems)
        vertex->P = TransformPointHomogeneous(vertex->P, rotation);
}

void TVertexList::FromOcsToWcs(const TPoint3D& aOcsAxis) {
    for (auto& vertex : FItems)
        vertex->P = vertex->P.FromOcsToWcs(aOcsAxis);
}

void TVertexList::FromWcsToOcs(const TPoint3D& aOcsAxis) {
    for (auto& vertex : FItems)
        vertex->P = vertex->P.FromWcsToOcs(aOcsAxis);
}

TPointList TVertexList::ToPointList() const {
    TPointList result;
    result.reserve(FItems.size());
    for (const auto& vertex : FItems)
        result.push_back(vertex->P);
    return result;
}

TBulgeList TVertexList::ToBulgeList() const {
    TBulgeList result;
    result.reserve(FItems.size());
    for (const auto& vertex : FItems)
        result.push_back(vertex->Bulge);
    return result;
}

// Half a turn at 32 segments gives 16 points spaced pi / 15 apart, as both ends count. The minimum
// of 4 also keeps n - 1 from reaching zero.
TPointList TVertexList::ArcToPoints(const TPoint3D& aCentre, int aSegments, double aRadius,
                                    double aStartAngle, double aEndAngle) {
    const double sweep = aEndAngle - aStartAngle;
    int n;
    if (std::fabs(sweep - TwoPi) < 1e-6)
        n = aSegments;
    else
        n = int(std::nearbyint(sweep / TwoPi * aSegments));
    n = std::max(n, 4);
    return geometry::PointsOnCircle(aCentre, aRadius, n,
                                    [&](int i) { return aStartAngle + i * sweep / (n - 1); });
}

// Appends the segment aFrom -> aTo: its end point when straight (aBulge 0), else the arc's points.
void TVertexList::AppendSegment(TPointList& aResult, const TPoint3D& aFrom, const TPoint3D& aTo,
                                double aBulge, uint8_t aSegments) const {
    if (aBulge == 0) {
        aResult.push_back(aTo);
        return;
    }
    TPoint3D centre = aFrom;
    double radius = 0;
    GetBulgeArcCentre(aFrom, aTo, centre, radius, aBulge);
    double start, end;
    if (aBulge > 0) {
        GetArcAnglesFromPoints(centre, aFrom, aTo, start, end);
        const TPointList arc = ArcToPoints(centre, aSegments, radius, start, end);
        // The arc's points include aFrom, so a result already ending there holds that point twice.
        aResult.insert(aResult.end(), arc.begin(), arc.end());
    } else {
        // A negative bulge runs clockwise, so the ends are swapped to get a counter-clockwise
        // range, and the points are appended in reverse to lead from aFrom to aTo.
        GetArcAnglesFromPoints(centre, aTo, aFrom, start, end);
        const TPointList arc = ArcToPoints(centre, aSegments, radius, start, end);
        aResult.insert(aResult.end(), arc.rbegin(), arc.rend());
    }
}

TPointList TVertexList::GetPolylinePoints(int32_t Flag70, uint8_t Segments) const {
    CheckIndex(0, Count());
    // Treats a tiny bulge as exactly 0, so the segment takes the straight branch rather than an
    // arc of enormous radius.
    auto bulgeOf = [](const TPXVertex& v) { return geometry::IsZeroWithin(v.Bulge) ? 0.0 : v.Bulge; };
    TPointList result;
    result.reserve(FItems.size() + 1);
    // Straight segments append only their end, so the first point must be placed here.
    result.push_back(FItems.front()->P);
    for (size_t k = 0; k + 1 < FItems.size(); ++k)
        AppendSegment(result, FItems[k]->P, FItems[k + 1]->P, bulgeOf(*FItems[k]), Segments);
    // The last vertex's bulge shapes the closing segment back to the first.
    if (Flag70 & 1)
        AppendSegment(result, FItems.back()->P, FItems.front()->P, bulgeOf(*FItems.back()), Segments);
    return result;
}

// For straight segments A, F, B with F a frame point, the result is A, B without SPLFrame and A,
// F, B with it.
TPointList TVertexList::GetPolylinePoints(uint8_t Flag70, bool SPLFrame, uint8_t Segments) const {
    CheckIndex(0, Count());
    TPointList result;
    const TPXVertex& first = *FItems.front();
    if (!first.IsSplineFrame() || SPLFrame) result.push_back(first.P);
    for (size_t k = 0; k + 1 < FItems.size(); ++k) {
        const TPXVertex& next = *FItems[k + 1];
        if (next.IsSplineFrame()) {
            if (SPLFrame) result.push_back(next.P);
            continue;
        }
        // The bulge is passed as stored, so only an exact 0 counts as straight here.
        AppendSegment(result, FItems[k]->P, next.P, FItems[k]->Bulge, Segments);
    }
    if (Flag70 & 1) {
        // Closing follows the same rule as the loop: a frame point at the front ends no arc and is
        // repeated only with SPLFrame.
        if (!first.IsSplineFrame())
            AppendSegment(result, FItems.back()->P, first.P, FItems.back()->Bulge, Segments);
        else if (SPLFrame)
            result.push_back(first.P);
    }
    return result;
}
