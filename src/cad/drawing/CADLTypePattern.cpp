// The line-type pattern of an entity: its outline walked element by element into LINEs (dashes), POINTs
// (dots) and TEXTs (the texts of complex gaps) of the entity's line-type list. The walk is chosen by the
// entity's kind.
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/CADLType.h"
#include "cad/drawing/CADLayer.h"
#include "cad/drawing/CADStyle.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Point_.h"
#include "cad/entities/Polyline_.h"
#include "cad/entities/XLine_.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/PointUtils.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double DotLength = 1e-8;
constexpr double CoincideTolerance = 1e-10;
// A segment longer than the pattern length times 500 is drawn whole.
constexpr double PatternShare = 0.002;
const TPoint3D Up{0, 0, 1};

// Makes the document's current values those of the generated entities and gives back the current line type
// and layer on every path; the colour index stays the entity's.
class PatternValues {
public:
    PatternValues(TCAD_Document* Document, const TCAD_Entity& Entity) : FDocument(Document) {
        if (!FDocument) return;
        FDocument->SetCurrentColIndex(Entity.ColIndex());
        FDocument->SetCurrentEntityhandle(QString());
        FLType = FDocument->CurrentLType();
        FLayer = FDocument->CurrentLayer();
        FDocument->SetCurrentLType(FDocument->LTypes ? FDocument->LTypes->Find(0) : nullptr);
        FDocument->SetCurrentLayer(FDocument->Layers ? FDocument->Layers->GetLayer_ByID(Entity.LayerID())
                                                     : nullptr);
    }
    ~PatternValues() {
        if (!FDocument) return;
        FDocument->SetCurrentLType(FLType);
        FDocument->SetCurrentLayer(FLayer);
    }
    PatternValues(const PatternValues&) = delete;
    PatternValues& operator=(const PatternValues&) = delete;

private:
    TCAD_Document* FDocument;
    TCAD_LType* FLType = nullptr;
    TCAD_Layer* FLayer = nullptr;
};

bool Coincide(const TPoint3D& a, const TPoint3D& b) {
    return std::fabs(a.x - b.x) <= CoincideTolerance && std::fabs(a.y - b.y) <= CoincideTolerance &&
           std::fabs(a.z - b.z) <= CoincideTolerance;
}

} // namespace

// One walk of the pattern over an entity's outline into the output list.
class TCAD_LType::PatternWalk {
public:
    PatternWalk(const TCAD_LType& LType, TCAD_Entity& Entity, TCAD_EntityList& Output,
                TCAD_Document* Document)
        : FLType(LType), FEntity(Entity), FOutput(Output), FDocument(Document),
          FVisibility(Entity.Visibility() ? 0 : 1) {
        const TLinestyle& style = LType.Linestyle();
        // A damaged table never indexes past its elements.
        FCount = std::min({int(style.Flag73), style.dashlength().Count(), style.complexelement().Count()});
        double sum = 0;
        for (int k = 0; k < FCount; ++k)
            sum += std::fabs(style.dashlength().Get(k));
        // Zero element lengths would make no progress: drawn as without elements.
        if (sum == 0) FCount = 0;
        FScale = Entity.LineTypeScale() * (Document ? Document->LTScale() : 1.0);
        const Matrix* ocs = Entity.OCS_WCS();
        FMatrix = ocs ? *ocs : IdentityMatrix;
    }

    // A straight walk from A to B in world coordinates.
    void Straight(const TPoint3D& A, const TPoint3D& B) {
        if (Coincide(A, B)) return;
        const double L = A.Distance(B);
        if (DrawsWhole(L)) {
            Dash(A, B);
            return;
        }
        const TPoint3D u = (B - A).Normalize();
        FLType.FCurDashIndex = 0;
        double travelled = 0;
        TPoint3D P6 = A;
        double d = Element();
        do {
            const TPoint3D P5 = P6;
            P6 = P5 + u.Scale(std::fabs(d) * FScale);
            travelled += P5.Distance(P6);
            if (travelled > L) P6 = B;
            Act(d, P5, P6, 0, L - travelled > std::fabs(d) * FScale);
            d = Next();
        } while (travelled <= L);
    }

    // A chained walk over points in the entity's OCS, taken to world coordinates; the element
    // index and the carry run on from segment to segment. GapTextCondition: a gap's text needs more than one
    // gap length left on the segment.
    void Chained(const TPointList& points, bool GapTextCondition) {
        FLType.FCurDashIndex = 0;
        double carry = 0;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const TPoint3D a = TransformPointHomogeneous(points[i], FMatrix);
            const TPoint3D b = TransformPointHomogeneous(points[i + 1], FMatrix);
            const double L = a.Distance(b);
            if (L == 0) continue;
            if (DrawsWhole(L)) {
                Dash(a, b);
                Riser(a);
                Riser(b);
                continue;
            }
            const TPoint3D u = (b - a).Normalize();
            TPoint3D P6 = a;
            double travelled = 0;
            double d = Element();
            do {
                const TPoint3D P5 = P6;
                const double step = carry > 0 ? carry : std::fabs(d) * FScale;
                P6 = P5 + u.Scale(step);
                travelled += P5.Distance(P6);
                carry = std::max(travelled - L, 0.0);
                if (carry > 0) P6 = b;
                Act(d, P5, P6, carry, !GapTextCondition || L - travelled > std::fabs(d) * FScale);
                if (carry == 0) d = Next();
            } while (travelled <= L);
        }
    }

    // Collects the ends of the dashes, the dots and the segments drawn whole for risers.
    void CollectRisers(TPointList* Target) { FRisers = Target; }

    TCAD_EntityList& Output() { return FOutput; }
    TCAD_Entity& Entity() { return FEntity; }
    std::uint8_t Visibility() const { return FVisibility; }

private:
    bool DrawsWhole(double L) const {
        return FCount == 0 || PatternShare * L > FLType.Linestyle().PatternLength * FScale;
    }
    double Element() const { return FLType.Linestyle().dashlength().Get(FLType.FCurDashIndex); }
    double Next() const {
        FLType.FCurDashIndex = FLType.FCurDashIndex + 1 < FCount ? FLType.FCurDashIndex + 1 : 0;
        return Element();
    }
    void Dash(const TPoint3D& a, const TPoint3D& b) {
        FOutput.AddLine(FEntity.LineWidth(), 1, FVisibility, Up, 0, a, b);
    }
    void Riser(const TPoint3D& p) {
        if (FRisers) FRisers->push_back(p);
    }

    void Act(double d, const TPoint3D& P5, const TPoint3D& P6, double carry, bool gapText) {
        if (d > 0) {
            Dash(P5, P6);
            Riser(P5);
            Riser(P6);
        } else if (std::fabs(d) <= DotLength) {
            TPoint_* point = FOutput.AddPoint(1, FVisibility, Up, 0, 0, P5);
            if (FEntity.EntityKind() == 2) point->SetLineWidth(FEntity.LineWidth());
            Riser(P5);
        } else if (gapText) {
            const TComplexLineType& e = FLType.Linestyle().complexelement().GetItem(FLType.FCurDashIndex);
            if (e.Flag74 & 2) PlaceComplexText(e, P5, P6, carry);
        }
    }

    void PlaceComplexText(const TComplexLineType& e, const TPoint3D& P5, const TPoint3D& P6, double carry) {
        if (std::fabs(carry) > DotLength) return;
        const double r = (e.Flag74 & 1) ? e.Flag50 : GetVectorAngleXY(P6 - P5) + e.Flag50;
        const double lts = FEntity.LineTypeScale();
        const TCAD_Style* style =
            FDocument && FDocument->Styles ? FDocument->Styles->GetStyle_ByHandle(e.Flag340) : nullptr;
        double h = lts;
        if (style) h = style->Height > 0 ? style->Height * e.Flag46 * lts : e.Flag46 * lts;
        const TPoint3D o = RotatePointAroundXY({0, 0, 0}, {e.Flag44 * lts, e.Flag45 * lts, 0}, r);
        const TPoint3D p = P6 + o;
        FOutput.AddText(FEntity.LineWidth(), 1, FVisibility, Up, 0, r, p, p, e.Flag9, QString(), h, 1, 0, 0,
                        0, 0);
    }

    const TCAD_LType& FLType;
    TCAD_Entity& FEntity;
    TCAD_EntityList& FOutput;
    TCAD_Document* FDocument;
    std::uint8_t FVisibility;
    int FCount = 0;
    double FScale = 1;
    Matrix FMatrix = IdentityMatrix;
    TPointList* FRisers = nullptr;
};

namespace {

using Walk = void (*)(TCAD_LType::PatternWalk& walk);

void LineWalk(TCAD_LType::PatternWalk& walk) {
    const auto& line = static_cast<const TLine_&>(walk.Entity());
    walk.Straight(line.P1(), line.P2());
}

void RayWalk(TCAD_LType::PatternWalk& walk) {
    const auto& ray = static_cast<const TRay_&>(walk.Entity());
    walk.Straight(ray.P1(), ray.CalculatedP2());
}

void XLineWalk(TCAD_LType::PatternWalk& walk) {
    const auto& xline = static_cast<const TXLine_&>(walk.Entity());
    walk.Straight(xline.CalculatedP1(), xline.CalculatedP2());
}

void ArcWalk(TCAD_LType::PatternWalk& walk) {
    walk.Chained(static_cast<const TCircle_&>(walk.Entity()).VirtualPoints(), false);
}

TPointList RaisedCircle(double radius, int segments, double z) {
    TPointList points = TPointUtils::GetCirclePoints(radius, segments);
    for (TPoint3D& p : points)
        p.z += z;
    return points;
}

// The outline, then a ring's inner circle and a cone's top circles, each a walk of its own.
void CircleWalk(TCAD_LType::PatternWalk& walk) {
    const auto& circle = static_cast<const TCircle_&>(walk.Entity());
    if (circle.VirtualPoints().empty()) return;
    walk.Chained(circle.VirtualPoints(), false);
    const bool ring = (circle.PXFlag() & 2) != 0;
    const int segments = circle.Segments();
    if (ring) walk.Chained(RaisedCircle(circle.Angle(), segments, 0), false);
    if (circle.Thickness() != 0 && circle.TopRadius() != circle.Radius()) {
        walk.Chained(RaisedCircle(circle.TopRadius(), segments, circle.Thickness()), false);
        if (ring) walk.Chained(RaisedCircle(circle.Angle(), segments, circle.Thickness()), false);
    }
}

void PolylineWalk(TCAD_LType::PatternWalk& walk) {
    const auto& polyline = static_cast<const TPolyline_&>(walk.Entity());
    TPointList points = polyline.PolyPoints();
    if ((polyline.Flag70() & 1) && !points.empty()) points.push_back(points.front());
    walk.Chained(points, true);
}

// A thick polyline also gets its top outline and a riser at every dash end, dot and whole segment end.
void LWPolylineWalk(TCAD_LType::PatternWalk& walk) {
    const auto& polyline = static_cast<const TLWPolyline_&>(walk.Entity());
    const TPointList& points = polyline.VirtualPoints();
    if (points.size() < 2) return;
    const double thickness = polyline.Thickness();
    TPointList risers;
    if (thickness != 0) walk.CollectRisers(&risers);
    walk.Chained(points, true);
    walk.CollectRisers(nullptr);
    if (thickness == 0) return;
    const TPoint3D lift = polyline.Extrusion().Scale(thickness);
    TPointList top = points;
    for (TPoint3D& p : top)
        p = p + lift;
    walk.Chained(top, true);
    for (const TPoint3D& p : risers)
        walk.Output().AddLine(polyline.LineWidth(), 1, walk.Visibility(), Up, 0, p, p + lift);
}

// The tessellated circle's virtual points, then a disc's inner points, each a walk of its own.
void LWCircleWalk(TCAD_LType::PatternWalk& walk) {
    const auto* circle = dynamic_cast<const TLWCircle_*>(&walk.Entity());
    if (!circle) return;
    walk.Chained(circle->VirtualPoints(), false);
    if (const auto* disc = dynamic_cast<const TDisc_*>(circle)) walk.Chained(disc->InnerPoints(), false);
}

const std::map<std::uint8_t, Walk>& Walks() {
    static const std::map<std::uint8_t, Walk> walks{
        {2, LineWalk}, {3, CircleWalk},    {4, ArcWalk},    {8, ArcWalk},       {12, LWPolylineWalk},
        {18, RayWalk}, {21, PolylineWalk}, {37, XLineWalk}, {38, LWCircleWalk}, {39, LWCircleWalk},
    };
    return walks;
}

} // namespace

void TCAD_LType::WalkPattern(TCAD_Entity* Entity, TCAD_EntityList* Entitylist) const {
    if (!Entitylist) return;
    Entitylist->SetListType(eltLinetype);
    if (!Entity) {
        Entitylist->Clear();
        return;
    }
    auto* document = dynamic_cast<TCAD_Document*>(Entity->Document());
    const PatternValues values(document, *Entity);
    Entitylist->Clear();
    const auto walk = Walks().find(Entity->EntityKind());
    if (walk == Walks().end()) return;
    PatternWalk pattern(*this, *Entity, *Entitylist, document);
    walk->second(pattern);
}
