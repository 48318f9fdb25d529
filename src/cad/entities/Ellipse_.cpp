/*
 * Adapts the arc entity to an ellipse, whose curve follows from a major axis vector, an axis ratio
 * and a parameter range. The tessellated points are built from the axis after it is brought into
 * the entity's own coordinate system. Snapping runs the arc's candidates first and then offers the
 * ellipse's midpoint and quadrants into the same result.
 */
#include "cad/entities/Ellipse_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/EntityConstants.h"
#include "cad/geometry/PointUtils.h"

#include <cmath>
#include <numbers>

TEllipse_::TEllipse_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                     double Angle_, double EndAngle_, const TPoint3D& P1_, const TPoint3D& P2_,
                     double Radius_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                     TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                     const QString& Entityhandle)
    : TArc_(LW, LTS, Visi, Extr, Thickness_, Angle_, EndAngle_, P1_, Radius_, ColIndex, LayerID, LinetypeID,
            ParentEntityList_, EntityKind_, Entityhandle),
      FP2(P2_) {
    // While the TArc_ constructor runs, FP2 is not yet set and virtual calls do not reach this
    // class, so the ellipse points have to be built here.
    TEllipse_::RebuildVirtualPoints();
}

void TEllipse_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(EllipseKind, [](TCAD_EntityList* list) {
        return std::make_unique<TEllipse_>(1, 1.0, true, ZAxis3D, 0, 0, 0, TPoint3D{0, 0, 0},
                                           TPoint3D{0, 0, 0}, 0, 0, 0, 0, list, EllipseKind, QString());
    });
    CADIntersections::RegisterClass<TEllipse_, TArc_>(EllipseKind);
}

void TEllipse_::SetP2(const TPoint3D& value) {
    if (SamePoint(value, FP2, 1e-10)) return;
    FP2 = value;
    Notify();
}

void TEllipse_::AssignEntity(const TGLPersistent* Source) {
    // A source that is not an ellipse leaves the axis as it is.
    if (const auto* source = dynamic_cast<const TEllipse_*>(Source)) SetP2(source->FP2);
    TArc_::AssignEntity(Source);
    NotifyChange(this);
}

void TEllipse_::RebuildVirtualPoints() {
    if (EntityKind() != EllipseKind) return;
    double start = 0, end = 0;
    TessellationRange(start, end);
    MutableVirtualPoints() = GetEllipseArcPoints(FP2.FromWcsToOcs(Extrusion()), Radius(), start, end);
}

void TEllipse_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (std::fabs(Angle() - EndAngle()) <= 1e-16) return;
    TArc_::ClosestVertex(P_, FCI, Fangresult);
    TPoint corner1, corner2;
    FangSquare(P_, FCI.Fangrectwidth, corner1, corner2);
    if (!FCI.map_fn || !IsTouchRect3D(FCI, corner1, corner2)) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    // Half axes and their unit directions u and v. For P2 = (0, 4, 0) and ratio 0.5, a is 4, b is
    // 2, u is (0, 1, 0) and v is (-1, 0, 0), so parameter pi/2 gives (-2, 0, 0).
    const double a = FP2.VectorLength(), b = Radius() * a;
    const double r = GetVectorAngleXY(FP2) * std::numbers::pi / 180;
    const TPoint3D u{std::cos(r), std::sin(r), 0}, v{-std::sin(r), std::cos(r), 0};
    const double t = Thickness();
    const auto offer = [&](double param, std::int32_t mode) {
        const TPoint3D p = u.Scale(std::cos(param) * a) + v.Scale(std::sin(param) * b);
        snap.Offer(p, mode);
        if (std::fabs(t) > TopCandidateLimit) snap.Offer({p.x, p.y, t}, mode);
    };
    if (snap.ModeOn(SnapMode::Mid)) offer((Angle() + EndAngle()) / 2, SnapMode::Mid);
    if (snap.ModeOn(SnapMode::Quadrant)) {
        double s = 0, e = 0;
        CandidateRange(s, e);
        // Eight steps reach 7*pi/2, so a range running past a full turn is covered: from 3*pi/2 to
        // 5*pi/2, k = 3, 4 and 5 match.
        for (int k = 0; k < 8; ++k) {
            const double param = k * std::numbers::pi / 2;
            if (s <= param && param <= e) offer(param, SnapMode::Quadrant);
        }
    }
}

bool TEllipse_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    return TCurveSnap::IntersectionPass(*this, typeid(TEllipse_), P, inx, FCI, Fangresult, WorldToLocal());
}
