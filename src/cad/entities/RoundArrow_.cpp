/*
 * Draws, measures and hit-tests an arrow bent along a circular arc. The centre line is a list of
 * nodes derived from the angles, radius and segment count; NotifyChange recomputes it, and
 * BuildList later sweeps rings of points along it, closes the start and sets a cone on the end.
 * The extents and the selection tests work from the parameters and not from the nodes, so a change
 * to the shape has to be made in both places.
 */
#include "cad/entities/RoundArrow_.h"

#include "cad/entities/Arrow_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/geometry/CADEntityUtils.h"

#include <GL/gl.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
constexpr double DegToRad = std::numbers::pi / 180;

using V3 = TAffineVector;
V3 operator+(const V3& a, const V3& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
V3 operator-(const V3& a, const V3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
V3 operator*(float s, const V3& a) {
    return {s * a[0], s * a[1], s * a[2]};
}
V3 Cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float SquaredLength(const V3& a) {
    return a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
}
V3 Normalized(const V3& a) {
    const float l = std::sqrt(SquaredLength(a));
    return l > 0 ? (1 / l) * a : a;
}
// The counter-clockwise tangent of the arc at an angle in degrees.
V3 Tangent(double degrees) {
    const double a = (degrees + 90) * DegToRad;
    return {float(std::cos(a)), float(std::sin(a)), 0};
}

struct RingEntry {
    V3 position;
    V3 direction;
};
using Ring = std::vector<RingEntry>;

// The rings of one drawing: the angle tables and the radial frame scaled by the shaft parameter.
class RingBuilder {
public:
    // The tables hold one entry more than there are segments, and the last copies the first, so a
    // ring closes on exactly the same point; with 4 segments the cosines run about 1, 0, -1, 0, 1.
    // The segment count must be at least 1, which BuildList checks beforehand.
    RingBuilder(int segments, float radiusSchaft) : FSchaft(radiusSchaft) {
        FCos.resize(std::size_t(segments) + 1);
        FSin.resize(std::size_t(segments) + 1);
        for (int j = 0; j < segments; ++j) {
            const double a = 2 * std::numbers::pi * j / segments;
            FCos[std::size_t(j)] = float(std::cos(a));
            FSin[std::size_t(j)] = float(std::sin(a));
        }
        FCos[std::size_t(segments)] = FCos[0];
        FSin[std::size_t(segments)] = FSin[0];
    }
    // Spans the ring in the plane across T. For a tangent in the XY plane, vx stays in that plane
    // and vy runs along Z: T = (0, 1, 0) gives vx = (-1, 0, 0) and vy = (0, 0, 1). The points
    // therefore run counter-clockwise about T, and the winding in Fan and TubeSegment depends on
    // that.
    void Build(const V3& C, const V3& T, float r, Ring& ring) const {
        V3 vx = Cross({0, 0, 1}, T), vy;
        if (SquaredLength(vx) < 1e-7f) {
            if (SquaredLength(T) < 1e-7f) {
                vx = {1, 0, 0};
                vy = {0, 0, 1};
            } else {
                vx = Normalized(Cross({1, 0, 0}, T));
                vy = Cross(T, vx);
            }
        } else {
            vx = Normalized(vx);
            vy = Cross(T, vx);
        }
        // Cross(T, vx) is as long as T, so without this step a T that is not of unit length would
        // make the ring an ellipse.
        vy = Normalized(vy);
        // The frame already carries the shaft parameter when r is applied, so the two multiply:
        // shaft 2 with r = 3 gives a ring of radius 6.
        vx = FSchaft * vx;
        vy = FSchaft * vy;
        ring.resize(FCos.size());
        for (std::size_t j = 0; j < FCos.size(); ++j) {
            const V3 d = FCos[j] * vx + FSin[j] * vy;
            ring[j] = {C + r * d, d};
        }
    }

private:
    float FSchaft;
    std::vector<float> FCos, FSin;
};

void Vertex(const V3& v) {
    glVertex3fv(v.data());
}

// A fan around the centre, the ring in the given order.
void Fan(const V3& normal, const V3& centre, const Ring& ring, bool reversed) {
    glNormal3fv(normal.data());
    glBegin(GL_TRIANGLE_FAN);
    Vertex(centre);
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k)
        Vertex(ring[reversed ? n - 1 - k : k].position);
    glEnd();
}

// One tube segment between rings A and B, its texture coordinate along the path from t to t + dt.
void TubeSegment(const Ring& A, const Ring& B, int segments, float t, float dt) {
    const float du = 1.0f / float(segments);
    for (int j = 0; j < segments; ++j) {
        const std::size_t a = std::size_t(j), b = a + 1;
        // Each facet is flat, with one normal taken from three of its corners. Exchanging A and B
        // reverses both the winding and this normal, which is how BuildList gets the second side
        // of the wall.
        const V3 normal = Normalized(Cross(B[b].position - B[a].position, A[a].position - B[a].position));
        const float u = float(j) / float(segments);
        glNormal3fv(normal.data());
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(u, t);
        Vertex(B[a].position);
        glTexCoord2f(u + du, t);
        Vertex(B[b].position);
        glTexCoord2f(u, t + dt);
        Vertex(A[a].position);
        glTexCoord2f(u + du, t + dt);
        Vertex(A[b].position);
        glEnd();
    }
}
} // namespace

TRoundArrow_::TRoundArrow_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                           std::int32_t ASegments, double AStartAngle, double AEndAngle, double ARadius,
                           double ARadiusSchaft, double ARadiusSpitze, double ALengthSpitze,
                           const TPoint3D& P1_, std::int16_t ColIndex, std::int32_t LayerID,
                           std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                           std::uint8_t EntityKind_, const QString& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, 0, 0, P1_, ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_,
              Entityhandle),
      FNodes(std::make_unique<TGLNodes>(this)), FStartAngle(AStartAngle), FLengthSpitze(ALengthSpitze),
      FEndAngle(AEndAngle), FRadius(ARadius), FRadiusSchaft(ARadiusSchaft), FRadiusSpitze(ARadiusSpitze),
      FSegments(ASegments) {
    // Appending nodes never reaches the arrow: the collection stays in update state.
    FNodes->BeginUpdate();
    RebuildNodes();
}

TRoundArrow_::~TRoundArrow_() {
    // reset() clears the pointer before it deletes the collection, so a notification sent during
    // that deletion finds FNodes empty and NotifyChange does not touch it.
    FNodes.reset();
}

void TRoundArrow_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(RoundArrowKind, [](TCAD_EntityList* list) {
        // With equal angles the sweep is zero, so a freshly created arrow has no nodes and
        // BuildList draws nothing until it gets its values.
        return std::make_unique<TRoundArrow_>(1, 1.0, true, ZAxis3D, 32, 0, 0, 0, 0, 0, 0, TPoint3D{0, 0, 0},
                                              0, 0, 0, list, RoundArrowKind, QString());
    });
}

void TRoundArrow_::SetSchaftStartAngle(double value) {
    StoreAndNotify(FStartAngle, value);
}
void TRoundArrow_::SetSchaftEndAngle(double value) {
    StoreAndNotify(FEndAngle, value);
}
void TRoundArrow_::SetRadius(double value) {
    StoreAndNotify(FRadius, value);
}
void TRoundArrow_::SetRadiusSchaft(double value) {
    StoreAndNotify(FRadiusSchaft, value);
}
void TRoundArrow_::SetRadiusSpitze(double value) {
    StoreAndNotify(FRadiusSpitze, value);
}
void TRoundArrow_::SetLengthSpitze(double value) {
    StoreAndNotify(FLengthSpitze, value);
}
void TRoundArrow_::SetSegments(std::int32_t value) {
    StoreAndNotify(FSegments, value);
}

void TRoundArrow_::NotifyChange(TGLPersistent* Sender) {
    TPoint_::NotifyChange(Sender);
    // The collection is gone only while the arrow is being freed.
    if (FNodes && Sender != FNodes.get()) RebuildNodes();
}

void TRoundArrow_::RebuildNodes() {
    FNodes->Clear();
    const double s = FStartAngle * DegToRad;
    double e = FEndAngle * DegToRad;
    // From 350 to 10 degrees the end becomes 370, a sweep of 20 degrees; equal angles stay a sweep
    // of zero and not a full circle.
    if (FEndAngle < FStartAngle) e += 2 * std::numbers::pi;
    const double w = e - s;
    // The segment count stands for a full circle, and an arc takes its share: 36 segments over 90
    // degrees give 9 nodes. These enclose 8 steps of 11.25 degrees, so the first and last node lie
    // on the start and end angle.
    const long k = std::lrint(float(w / (2 * std::numbers::pi) * FSegments));
    // One node would make the step a division by zero: it gets no nodes, like none.
    if (k < 2) return;
    const double step = w / double(k - 1);
    for (long i = 0; i < k; ++i) {
        const double a = s + double(i) * step;
        FNodes->AddNode(float(FRadius * std::cos(a)), float(FRadius * std::sin(a)), 0);
    }
}

void TRoundArrow_::BuildList(TRenderContextInfo&, TParentDrawStates) {
    const int n = FNodes->Count();
    if (n == 0 || FSegments < 1) return;
    ScopedGLMatrix placement;
    MultiplyOCS(*this);
    const float schaft = float(FRadiusSchaft);
    const RingBuilder rings(FSegments, schaft);
    Ring buffers[2];
    const auto node = [&](int i) { return FNodes->Items(i)->AsAffineVector(); };

    // The start ring must lie in buffers[0], because the loop's first pass, i = 1, reads it as the
    // previous ring. After that the two buffers swap roles from node to node.
    rings.Build(node(0), Tangent(FStartAngle), schaft, buffers[0]);
    Fan(Tangent(FStartAngle), node(0), buffers[0], true);

    const V3 endTangent = Tangent(FEndAngle);
    if (n >= 2) {
        const float S = float(((FEndAngle - FStartAngle) / 360 * 2 * std::numbers::pi * FRadius) /
                              (2 * std::numbers::pi * FRadiusSchaft));
        const float dt = S / float(n);
        for (int i = 1; i < n; ++i) {
            // The last node takes the exact end tangent, so the tube's final ring matches the ring
            // of the end disc, built below from the same node, tangent and radius.
            const V3 T = i == n - 1 ? endTangent : FNodes->Vector(i);
            Ring& current = buffers[i % 2];
            const Ring& previous = buffers[(i + 1) % 2];
            rings.Build(node(i), T, schaft, current);
            const float t = float(i) * dt;
            TubeSegment(previous, current, FSegments, t, dt); // faces turned inward
            TubeSegment(current, previous, FSegments, t, dt); // faces turned outward
        }
    }

    const V3 last = node(n - 1);
    Ring& ring = buffers[0];
    rings.Build(last, endTangent, schaft, ring);
    Fan(endTangent, last, ring, false);
    // From here the ring has the tip's base radius. The base is drawn from both sides, then the
    // same ring is joined to the apex, which lies FLengthSpitze further along the tangent.
    rings.Build(last, endTangent, float(FRadiusSpitze), ring);
    Fan(endTangent, last, ring, false);
    Fan(endTangent, last, ring, true);
    Fan(endTangent, last + float(FLengthSpitze) * endTangent, ring, false);
}

void TRoundArrow_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    const double thick = FRadiusSpitze > FRadiusSchaft ? FRadiusSpitze : FRadiusSchaft;
    // The box covers the full circle whatever the angles are: radius 10, shaft 1 and tip 2 give 12
    // in x and y and 2 in z. Its eight corners are transformed one by one because the placement
    // may tilt it.
    const double R = FRadius + thick;
    for (const double z : {-thick, thick})
        for (const double x : {-R, R})
            for (const double y : {-R, R})
                GrowExtents(TransformPoint({x, y, z}, m));
    MarkExtentsBuilt();
}

void TRoundArrow_::AssignEntity(const TGLPersistent* Source) {
    if (const auto* source = dynamic_cast<const TRoundArrow_*>(Source)) {
        FEndAngle = source->FEndAngle;
        FStartAngle = source->FStartAngle;
        FLengthSpitze = source->FLengthSpitze;
        FRadius = source->FRadius;
        FRadiusSpitze = source->FRadiusSpitze;
        FRadiusSchaft = source->FRadiusSchaft;
        FSegments = source->FSegments;
        SetP1(source->P1());
    }
    TPoint_::AssignEntity(Source);
}

void TRoundArrow_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // The arrow joins the touched list; it offers no candidate.
    (void)TouchForSnap(P_, FCI, Fangresult, 0);
}

bool TRoundArrow_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    if (TCADEntityUtils::IsTouchRect_Torus(FRadius, FRadiusSchaft, FStartAngle, FEndAngle, FSegments,
                                           FSegments, RectP1, RectP2, FangContext.map_fn, m))
        return true;
    const double e = FEndAngle * DegToRad;
    // Turns the cone about Y, then about Z by the tangent's angle, shifts it to the arc's end and
    // last applies the context matrix. With an end angle of 0 and radius 10 it is turned by 90
    // degrees about Z and moved to (10, 0, 0).
    const Matrix tip =
        TMatrixUtils::RotateMatrix(std::numbers::pi_v<long double> / 2, YAxis3D)
            .MatrixMultiply(TMatrixUtils::RotateMatrix((FEndAngle + 90) * DegToRad, ZAxis3D))
            .MatrixMultiply(TMatrixUtils::TranslateMatrix({FRadius * std::cos(e), FRadius * std::sin(e), 0}))
            .MatrixMultiply(m);
    return TCADEntityUtils::IsTouchRect_Cylinder(FRadiusSpitze, 0, FLengthSpitze, FSegments, FSegments,
                                                 RectP1, RectP2, FangContext.map_fn, tip);
}

bool TRoundArrow_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const int left = std::min(RectP1.X, RectP2.X), right = std::max(RectP1.X, RectP2.X);
    const int top = std::min(RectP1.Y, RectP2.Y), bottom = std::max(RectP1.Y, RectP2.Y);
    TPoint3D hi, lo;
    CurrentExtents(*this, hi, lo);
    const Matrix m = FangContext.OCS ? *FangContext.OCS : IdentityMatrix;
    for (int corner = 0; corner < 8; ++corner) {
        const TPoint3D p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
        const TPoint q = FangContext.map_fn(p, &m);
        if (!(left < q.X && q.X < right && top < q.Y && q.Y < bottom)) return false;
    }
    return true;
}

bool TRoundArrow_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    TPoint3D hi, lo;
    if (!CurrentExtents(*this, hi, lo)) return false;
    return TCAD_Entity::Is_Point_Inside_Object3D(aPoint, FangContext);
}

void TRoundArrow_::Move_(const TPoint3D& Relativ_dPoint) {
    // The displacement is in world axes while P1 is stored in the entity's own, so the sum is
    // formed in world coordinates; adding it to P1 directly would go astray under a tilted
    // extrusion.
    const TPoint3D world = P1().FromOcsToWcs(Extrusion()) + Relativ_dPoint;
    StoreP1(world.FromWcsToOcs(Extrusion()));
    NotifyChange(this);
}
