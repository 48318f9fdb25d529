/*
 * Turns dimension points and catalog contours into drawing entities through the inherited Add
 * helpers. AddMassKette places lines directly from its two points, while AddSchienenKontur and
 * AddAnkerKontur carry contour points through rotations and OCS conversions before a polyline or
 * mesh is built. The class adds no fields of its own, so the calls do not depend on each other,
 * and the contour methods return null when there is too little to draw.
 */
#include "graphic/ZeltorCustomGrafik.h"

#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/VertexList.h"
#include "catalog/DBRail.h"
#include "graphic/BuilderUnits.h"

#include <cmath>
#include <numbers>

namespace {
using builderunits::XPlus;
using builderunits::YPlus;
using builderunits::ZPlus;
constexpr double MassOvershoot = 15;
// AddAnkerKontur steps by pi / 16, so 32 rows make one full turn; this count and that step have to
// change together.
constexpr int RevolutionSteps = 32;
constexpr std::uint8_t ArcSegments = 32;

TPoint3D Rotated(const TPoint3D& p, const TPoint3D& axis, double angleInRad) {
    return TransformPoint(p, TMatrixUtils::RotateMatrix(angleInRad, axis));
}

// Extension-line gap between the measured point and its line: up to 5 beyond an offset of 15.
double Gap(double aOffset) {
    // An offset of 10 gives 0, 18 gives 3 and 30 gives the full 5.
    return std::min(std::max(aOffset - MassOvershoot, 0.0), 5.0);
}
} // namespace

double InchToMm(double x) {
    return x * 25.4;
}

double TZeltorCustomGrafik::GetScale() {
    // AddAnkerKontur repeats this factor as a literal for the mesh points and the elevation, so a
    // new scale has to be carried there too.
    return 0.1;
}

TPoint3D TZeltorCustomGrafik::AddMassKette(const TPoint3D& aP1, const TPoint3D& aP2,
                                           const TPoint3D& aDirection, TMassTextAnchorMode aAnchorMode,
                                           double aOffsetP1, double aOffsetP2) {
    TPoint3D p = aDirection.Normalize();
    if (p.VectorLength() == 0) p = ZPlus;
    const TPoint3D q1 = aP1.Add(p.Scale(aOffsetP1));
    const TPoint3D q2 = aP2.Add(p.Scale(aOffsetP2));
    // u points from q2 to q1. Coinciding ends leave no direction to normalise, so +Z stands in and
    // the overshoots still have a length.
    const TPoint3D u = q1 == q2 ? ZPlus : q1.Subtract(q2).Normalize();
    AddLine(aP1.Add(p.Scale(Gap(aOffsetP1))), q1, 7, 1);
    AddLine(aP2.Add(p.Scale(Gap(aOffsetP2))), q2, 7, 1);
    AddLine(q1, q2, 7, 1);
    AddLine(q1.Add(u.Scale(MassOvershoot)), q1, 7, 1);
    AddLine(q2.Subtract(u.Scale(MassOvershoot)), q2, 7, 1);
    AddLine(q1.Add(p.Scale(MassOvershoot)), q1, 7, 1);
    AddLine(q2.Add(p.Scale(MassOvershoot)), q2, 7, 1);
    TPoint3D text = aAnchorMode == amP1 ? q1 : aAnchorMode == amP2 ? q2 : q1.Middle(q2);
    return text.Add(p.Scale(GetMassTextAbstand()));
}

TLWPolyline_* TZeltorCustomGrafik::AddSchienenKontur(const TDBRail& aRail, const TPoint3D& aPoint,
                                                     const TPoint3D& aExtrusion, double aThickness,
                                                     double aAngle) {
    const TKonturlist& contour = *aRail.RailKonturlist();
    if (contour.Count() < 2) return nullptr;
    TPoint3DList points;
    TBulgeList bulges;
    for (int i = 0; i < contour.Count(); ++i) {
        const TKonturpunkt& k = *contour.GetItem(i);
        // The turn happens in the profile's own plane, but aPoint is a world point, so each point
        // goes to WCS for the shift and back to OCS for the polyline.
        const TPoint3D p = Rotated({k.Getx(), k.Gety(), 0}, ZPlus, -aAngle).FromOcsToWcs(aExtrusion);
        points.Add(p.Add(aPoint).FromWcsToOcs(aExtrusion));
        bulges.push_back(k.GetBulge());
    }
    return AddPoly(5, aExtrusion, points, bulges, aThickness, 1);
}

TCAD_Entity* TZeltorCustomGrafik::AddAnkerKontur(const TDBRail& aRail, const TPoint3D& aPoint,
                                                 const TPoint3D& aDirection, double aScaleX,
                                                 double aCapOffset, double aShortening,
                                                 bool aUseSecondContour) {
    const TKonturlist* second = aRail.AnchorKonturlist2();
    // A shortening other than 0 selects the second contour even when aUseSecondContour is false;
    // without a filled second contour the first one serves.
    const bool useSecond = (aUseSecondContour || aShortening != 0) && second && second->Count() > 0;
    const TKonturlist& contour = useSecond ? *second : *aRail.AnchorKonturlist();
    const int count = contour.Count();
    if (count < 2) return nullptr;
    const int type = int(aRail.GetAnkertyp());
    const bool flat = useSecond || type == 3 || type == 4;

    TVertexList vertices;
    for (int i = 0; i < count; ++i) {
        const TKonturpunkt& k = *contour.GetItem(i);
        // The shortened part of the contour: points 3 to 8 of a flat outline, the last four of a round one
        // (only the points that exist).
        const bool shortened = flat ? i >= 3 && i <= 8 : i >= count - 4;
        // The shortening goes by contour indices, so it has to come before the arcs are split into
        // further points below.
        vertices.AddPoint({k.Getx() * aScaleX, k.Gety() - (shortened ? aShortening : 0), 0}, k.GetBulge());
    }
    const TPointList outline = vertices.GetPolylinePoints(0, ArcSegments);
    const double width = aScaleX * aRail.GetAnkerbreite();

    if (flat) {
        // +Z crossed with a parallel direction is the zero vector and gives no extrusion, hence +Y
        // for vertical anchors.
        const bool vertical = aDirection == ZPlus || aDirection == ZPlus.Negate();
        const TPoint3D extrusion = vertical ? YPlus : ZPlus.Cross(aDirection);
        TPoint3DList points;
        for (TPoint3D p : outline) {
            p = Rotated(p, XPlus, std::numbers::pi / 2);
            p = Rotated(p, ZPlus, -std::numbers::pi / 2);
            p = p.FromWcsToOcs(aDirection);
            p = Rotated(p, ZPlus, -std::numbers::pi / 2);
            points.Add(p.Add(aPoint.x, 0, 0).FromWcsToOcs(extrusion));
        }
        auto body = [&](double elevation) {
            TLWPolyline_* poly = AddPoly(5, extrusion, points, TBulgeList(), width, 1);
            if (poly) {
                poly->SetPXFlag(7);
                // A width of 40 with aPoint.y = 0 gives an elevation of -20, stored as -2.
                poly->SetFlag38(elevation * 0.1);
            }
            return poly;
        };
        // One body, centred on the axis of the channel it belongs to (y = 0 or the second channel's y).
        return body(-width / 2 + aPoint.y);
    }

    // A surface of revolution about the anchor axis, the cap rows moved outwards along it.
    const int n = int(outline.size());
    TVertexList mesh;
    for (int k = 0; k < RevolutionSteps; ++k) {
        // The last row lies at 31/32 of a turn; the first one is not repeated.
        const double a = k * std::numbers::pi / 16;
        for (int j = 0; j < n; ++j) {
            const TPoint3D& p = outline[size_t(j)];
            // With 10 outline points, 0 and 1 gain aCapOffset while 8 and 9 lose it.
            const double z = j <= 1 ? p.y + aCapOffset : j >= n - 2 ? p.y - aCapOffset : p.y;
            const TPoint3D v{std::cos(a) * p.x, std::sin(a) * p.x, z};
            mesh.AddPoint(v.FromWcsToOcs(aDirection).Scale(0.1).Add(aPoint.Scale(0.1)), 0);
        }
    }
    TPolygon_mesh_* body = AddPolygonMesh(5, mesh, 17, RevolutionSteps, n);
    if (body) body->SetPXFlag(1);
    return body;
}
