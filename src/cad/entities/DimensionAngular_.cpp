/*
 * Derives an angular dimension's centre, radius and angles from its definition points and draws it
 * as arcs, solids and a point in a block. RebuildGeometry must run first, because the placement
 * and drawing methods read the derived members instead of the definition points. Text offsets are
 * measured along the bisector and the chord, and the text frame then decides where the arc is
 * interrupted. Angles are kept in degrees and converted to radians only for the arc entity and the
 * intersection routine.
 */
#include "cad/entities/DimensionAngular_.h"

#include "cad/entities/Arc_.h"
#include "cad/entities/CADBlock.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DimStyleView.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/MText_.h"
#include "cad/geometry/Intersections.h"
#include "cad/geometry/MatrixUtils.h"
#include "platform/DelphiRound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr std::uint8_t DimensionArcSegments = 64;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The XY direction of a vector in degrees, in (-180, 180], held in single precision; 0 for the zero vector.
float DirectionAngle(const TPoint3D& v) {
    double a = TPoint2D{v.x, v.y}.AngleInDegree();
    // Folds -180 onto 180, so the direction along -x has a single value when directions are sorted
    // and compared.
    if (a <= -180) a += 360;
    return float(a);
}

// The counter-clockwise distance from From to Angle in degrees, 0 .. 360.
double CounterClockwiseFrom(double From, double Angle) {
    // fmod keeps the sign of its dividend, hence the correction: from 170 to -170 gives -340,
    // which becomes 20.
    const double d = std::fmod(Angle - From, 360.0);
    return d < 0 ? d + 360 : d;
}

} // namespace

TDimensionAngular_::TDimensionAngular_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                                       std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                                       TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                                       const QString& Entityhandle)
    : TDimension_(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_,
                  Entityhandle) {}

void TDimensionAngular_::SetAcrDefPoint(const TPoint3D& value) {
    if (SamePoint(Farcdefpt, value, PointTolerance)) return;
    Farcdefpt = value;
    Notify();
}

void TDimensionAngular_::AssignEntity(const TGLPersistent* Source) {
    TDimension_::AssignEntity(Source);
    // A source of another class leaves the arc point unchanged.
    if (const auto* source = dynamic_cast<const TDimensionAngular_*>(Source)) Farcdefpt = source->Farcdefpt;
}

void TDimensionAngular_::RebuildGeometry() {
    // Without an intersection the origin serves as centre, so the radius and directions below
    // still get values.
    if (!LineLineIntersection(LineDefPoint(), P4(), P2(), P3(), FCenter, false, 1e-10L))
        FCenter = ZeroPoint3D;
    FRadius = (Farcdefpt - FCenter).VectorLength();
    // Both directions of both lines, which divide the plane into four sectors. Lines at 0 and 30
    // degrees sort to -150, 0, 30, 180; an arc point at 100 then selects 30 to 180.
    std::array<float, 4> a{DirectionAngle(LineDefPoint() - P4()), DirectionAngle(P3() - P2()),
                           DirectionAngle(P4() - LineDefPoint()), DirectionAngle(P2() - P3())};
    std::sort(a.begin(), a.end());
    const float t = DirectionAngle(Farcdefpt - FCenter);
    // Preset to the sector that wraps past 180 degrees, since no ascending pair can contain it.
    // With the directions -150, 0, 30, 180, an arc point at -160 keeps this preset and gives start
    // 180 and end -150.
    std::size_t first = 3, second = 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (a[i] <= t && t <= a[i + 1]) {
            first = i;
            second = i + 1;
            break;
        }
    FStartAngle = a[first];
    FEndAngle = a[second];
}

void TDimensionAngular_::RebuildBlock() {
    RebuildGeometry();
    RegenerateBlock();
}

double TDimensionAngular_::GetDimensionValue() const {
    double value = double(platform::Round(float(FEndAngle - FStartAngle)));
    // A sector across 180 degrees has its end below its start: from 180 to -150 the difference is
    // -330, which becomes 30.
    if (value < 0) value += 360;
    return value;
}

double TDimensionAngular_::GetRoundedValue(const TCAD_DimStyleView&) {
    return double(platform::Round(GetDimensionValue()));
}

double TDimensionAngular_::GetDimesionSpacing() const {
    // Uses the angle already rounded to whole degrees, so 44.6 degrees is measured as 45.
    return GetDimensionValue() * FRadius * std::numbers::pi / 180;
}

TPoint3D TDimensionAngular_::ArcPoint(double AngleInDeg) const {
    return FCenter.NewPointPolar(FRadius, AngleInDeg);
}

TPoint3D TDimensionAngular_::GetExtLineDirection() const {
    // Lifts a wrapped end above the start before averaging. From 170 to -170 the end becomes 190
    // and the bisector 180; without this it would be 0, on the opposite side of the centre.
    const double e = FEndAngle < FStartAngle ? FEndAngle + 360 : FEndAngle;
    return ZeroPoint3D.NewPointPolar(1000, (FStartAngle + e) / 2).Normalize();
}

TPoint3D TDimensionAngular_::GetLineDirection() const {
    return (ArcPoint(FStartAngle) - ArcPoint(FEndAngle)).Normalize();
}

TPoint3D TDimensionAngular_::GetTextDirection(const TCAD_DimStyleView&) const {
    // The cross product is perpendicular to the radius through the text. With extrusion +Z, text
    // at (0, -10) from the centre gives (-10, 0), which is negated to (10, 0) so that it reads
    // left to right.
    const TPoint3D d = (TextMidPoint() - FCenter).Cross(Extrusion());
    return d.x < 0 ? d.Negate() : d;
}

double TDimensionAngular_::GetTextPosAcross(const TCAD_DimStyleView& Style, bool& BreakLine, TDimFitFlags) {
    const double g = std::fabs(Style.DIMGAP()), s = Style.DIMSCALE(), txt = Style.DIMTXT();
    const bool turned = TextAngle() != 0;
    if (Style.DIMJUST() == 3 || Style.DIMJUST() == 4) {
        if (turned) {
            BreakLine = true;
            return 0;
        }
        // A chord along +x means the arc's bisector points straight up. With gap 0.625, text
        // height 2.5 and scale 1 the offset is then 3.125, or 5 when DIMTAD is 0.
        if (SamePoint(GetLineDirection(), XAxis3D, PointTolerance))
            return Style.DIMTAD() != 0 ? (g + txt) * s : (txt + 4 * g) * s;
        return -(g + txt) * s;
    }
    // With the same gap, height and scale this gives 2.5; other DIMTAD values centre the text on
    // the arc. BreakLine has no effect on the arc, as AddDimensionLines ignores it and goes by the
    // text frame.
    const double across = Style.DIMTAD() == 1 || Style.DIMTAD() == 2 ? (2 * g + txt / 2) * s : 0;
    if (turned) {
        BreakLine = true;
        return 0;
    }
    return across;
}

void TDimensionAngular_::AdjustTextAndLines(const TCAD_DimStyleView&, const TDimTextOffset& TextOffset,
                                            TPoint3D& TextPos, TDimFitFlags) {
    const TPoint3D u = GetExtLineDirection();
    const TPoint3D c = GetLineDirection();
    // The chord's x is not negative when the arc lies above the centre, so a positive Across moves
    // the text up in either case: at radius 10 and offset 2.5 the distance is 12.5 above the
    // centre and 7.5 below it.
    const double distance = c.x >= 0 ? FRadius + TextOffset.Across : FRadius - TextOffset.Across;
    TextPos = FCenter + u * distance + c * TextOffset.Along;
}

void TDimensionAngular_::TextPlaced(TMText_& MText) {
    const TCAD_DimStyleView* style = GetDimStyle();
    if (!style) return;
    const TPoint3D d = GetTextDirection(*style);
    MText.SetAngle(TPoint2D{d.x, d.y}.AngleInDegree());
    // Turning the text changes its bounds, so the extents are rebuilt after the angle is set.
    MText.ForceRebuildExtents();
}

void TDimensionAngular_::AddDefPoints(const TCAD_DimStyleView& Style) {
    AddBlockPoint(FCenter, Style.DIMCLRE());
}

void TDimensionAngular_::AddArrowHeads(const TCAD_DimStyleView& Style, bool ArrowsOutside) {
    const double a = Style.DIMASZ() * Style.DIMSCALE();
    const double w = Style.DIMASZ() / 6 * Style.DIMSCALE();
    // The tangent angle points from the tip into the arc, so inside arrows have their base along
    // it and outside arrows against it. DIMASZ 3 at scale 1 gives a length of 3 and a base width
    // of 1.
    const auto arrow = [&](double angle, double tangentAngle) {
        const TPoint3D tip = ArcPoint(angle);
        const TPoint3D tangent = ZeroPoint3D.NewPointPolar(1, tangentAngle);
        const TPoint3D half = ZeroPoint3D.NewPointPolar(1, angle) * w;
        const TPoint3D base = ArrowsOutside ? tip - tangent * a : tip + tangent * a;
        // Passing the tip twice reduces the four-cornered solid to a triangle.
        AddBlockSolid(tip, tip, base + half, base - half, Style.DIMCLRD());
    };
    // The start's tangent runs counter-clockwise and the end's clockwise, so both lead into the
    // arc. A DIMSD value of 1 suppresses the head on its side.
    if (Style.DIMSD1() != 1) arrow(FStartAngle, FStartAngle + 90);
    if (Style.DIMSD2() != 1) arrow(FEndAngle, FEndAngle - 90);
}

void TDimensionAngular_::AddArc(double StartDeg, double EndDeg, std::int16_t Colour) {
    TCAD_Block* block = CurrentBlock();
    // Outside a regeneration with a current block there is nothing to add to.
    if (!block) return;
    TArc_* arc = block->EntityList()->AddArc(1, 1.0, 0, ZAxis3D, 0, Radians(StartDeg), Radians(EndDeg),
                                             FCenter, FRadius);
    arc->SetSegments(DimensionArcSegments);
    FinishBlockEntity(*arc, Colour);
}

void TDimensionAngular_::AddDimensionLines(const TCAD_DimStyleView& Style, const TDimTextOffset&, double,
                                           bool, const TDimArrowInfo& ArrowInfo, TDimFitFlags Fit) {
    std::vector<double> hits;
    const TPoint3DList& frame = TextFramePoints();
    // Without four frame corners there are no hits, and the arc is drawn whole.
    if (frame.Count() == 4)
        for (int i = 0; i < 4; ++i) {
            const TPoint3D from = frame.Items(i), to = frame.Items((i + 1) % 4);
            TPoint3DList points;
            if (LineArcIntersection(from, to - from, FCenter, Extrusion(), FRadius, Radians(FStartAngle),
                                    Radians(FEndAngle), points, true) &&
                points.Count() > 0)
                hits.push_back(DirectionAngle(points.Items(0) - FCenter));
        }
    // Plain numeric order would fail across 180 degrees: with start 170, the hits 175 and -175 lie
    // 5 and 15 degrees away and must stay in that order.
    std::sort(hits.begin(), hits.end(), [this](double l, double r) {
        return CounterClockwiseFrom(FStartAngle, l) < CounterClockwiseFrom(FStartAngle, r);
    });
    // Boundaries in drawing order. No hits leave start and end, giving one arc; two hits give four
    // entries, and the stretch between the middle two stays free for the text.
    std::vector<double> L{FStartAngle};
    L.insert(L.end(), hits.begin(), hits.end());
    L.push_back(FEndAngle);
    const std::int16_t colour = Style.DIMCLRD();
    AddArc(L[0], L[1], colour);
    if (L.size() == 4) AddArc(L[2], L[3], colour);
    if (Fit.ArrowsOutside && FRadius != 0) {
        // Converts the arrow length to the angle it spans on the arc: length 3 at radius 20 is
        // 0.15 radians, about 8.6 degrees. A radius of 0 is excluded above because of this
        // division.
        const double d = ArrowInfo.ArrowLength / FRadius * 180 / std::numbers::pi;
        AddArc(L.front() - d, L.front(), colour);
        AddArc(L.back(), L.back() + d, colour);
    }
}

void TDimensionAngular_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, SnapMode::Insertion)) return;
    const Matrix* ocs = OCS_WCS();
    const Matrix screen = CombineMatrices(ocs, FCI.OCS).value_or(IdentityMatrix);
    const TPoint pixel = FCI.map_fn(TextMidPoint(), &screen);
    // The screen matrix includes the context's matrix regardless, but the world point takes it
    // only inside a block, where the entity's own OCS does not yet lead to world coordinates.
    Matrix world = ocs ? *ocs : IdentityMatrix;
    if (ParentEntityList() && ParentEntityList()->ListType() == eltBlock && FCI.OCS)
        world = world.MatrixMultiply(*FCI.OCS);
    if (Check_closest_vertex(pixel, P_, Fangresult, SnapMode::Insertion,
                             TransformPoint(TextMidPoint(), world)))
        Fangresult.Entity = this;
}
