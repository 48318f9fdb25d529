/*
 * Measures along the x or the y axis and supplies the shared distance code with directions, ends
 * and text offsets. The orientation is not stored but derived on each call from where P2 and P3
 * lie relative to LineDefPoint, so moving one point can change direction, value, E1 and text
 * placement together. The line direction keeps pointing along the positive axis even when P2 lies
 * beyond P3; that reversed case is handled by choosing another text reference and by inverting the
 * arrow flag for the parts.
 */
#include "cad/entities/DimensionLinear_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/DimStyleView.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/MText_.h"

#include <cmath>

namespace {

// Points level with the dimension line within this distance count as neither above nor below it.
constexpr double SideTolerance = 1e-8;
constexpr std::int16_t UserTextPosition = 128;

} // namespace

TDimensionLinear_::TDimensionLinear_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                                     std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                                     TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                                     const QString& Entityhandle)
    : TDimensionDistance_(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_,
                          Entityhandle) {}

void TDimensionLinear_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(LinearKind, [](TCAD_EntityList* list) {
        return std::make_unique<TDimensionLinear_>(1, 1.0, true, ZAxis3D, 0, 0, 0, list, LinearKind,
                                                   QString());
    });
}

bool TDimensionLinear_::IsHorizontal() const {
    // With the line at y = 5, points at 0 and 2 are on one side and give a horizontal dimension;
    // points at 0 and 8 lie on both sides and give a vertical one.
    const double y = LineDefPoint().y;
    return (P2().y - y > SideTolerance && P3().y - y > SideTolerance) ||
           (y - P2().y > SideTolerance && y - P3().y > SideTolerance);
}

TPoint3D TDimensionLinear_::GetLineDirection() const {
    // Coinciding points use the x axis whatever their side.
    return SamePoint(P2(), P3(), PointTolerance) || IsHorizontal() ? XAxis3D : YAxis3D;
}

bool TDimensionLinear_::IsReversed() const {
    const TPoint3D M = GetLineDirection();
    // M is one of the two axis constants, so the exact comparison with 1 is enough.
    return M.x == 1 ? P2().x > P3().x : P2().y > P3().y;
}

TPoint3D TDimensionLinear_::E1() const {
    const TPoint3D L = LineDefPoint();
    // Shifts end 2 by the signed difference of the points: L = (10, 5), P2.x = 2 and P3.x = 10
    // give (2, 5).
    return IsHorizontal() ? L.IncX(P2().x - P3().x) : L.IncY(P2().y - P3().y);
}

double TDimensionLinear_::GetDimensionValue() const {
    const TPoint3D M = GetLineDirection();
    // Measures to a point that shares the other coordinate with P2. For (0, 0) and (3, 4) the
    // result is 3 along x and 4 along y.
    return M.x == 1 ? P2().Distance({P3().x, P2().y, 0}) : P2().Distance({P2().x, P3().y, 0});
}

void TDimensionLinear_::AssignEntity(const TGLPersistent* Source) {
    TDimensionDistance_::AssignEntity(Source);
    // A source of another dimension kind still passes on the shared fields; this one is left
    // unchanged.
    if (const auto* source = dynamic_cast<const TDimensionLinear_*>(Source))
        FAngleLines = source->FAngleLines;
}

bool TDimensionLinear_::MakesText(const TCAD_DimStyleView& Style) const {
    return Style.DIMTAD() >= 0 && Style.DIMTAD() <= 3;
}

double TDimensionLinear_::TextExtentOf(const TCAD_DimStyleView& Style, const TMText_& MText) {
    if (Style.DIMTAD() != 0) return GetTextLineWidth(MText);
    // The comparison picks the height in two cases: horizontal with the text over an extension
    // line, and vertical with the text elsewhere.
    const bool height = OverExtensionLine(Style.DIMJUST()) == IsHorizontal();
    return height ? GetTextLineHeight(MText) : GetTextLineWidth(MText);
}

double TDimensionLinear_::FitTextExtent(const TCAD_DimStyleView& Style, const TMText_& MText,
                                        double TextExtent) {
    if (Style.DIMJUST() < 3) return TextExtent;
    const double height = GetTextLineHeight(MText);
    // For text over an extension line the fit test takes the other measure than the placement: an
    // extent equal to the height is exchanged for the width, any other for the height.
    return height == TextExtent ? GetTextLineWidth(MText) : height;
}

double TDimensionLinear_::GetTextPosAcross(const TCAD_DimStyleView& Style, bool& BreakLine, TDimFitFlags) {
    const double g = std::fabs(Style.DIMGAP()), t = Style.DIMTXT(), s = Style.DIMSCALE();
    const bool turned = TextAngle() != 0;
    if (OverExtensionLine(Style.DIMJUST())) {
        if (turned) {
            BreakLine = true;
            return 0;
        }
        // With gap 0.5, DIMTXT 2 and scale 1 the offset is 4 for DIMTAD 0 and 2.5 otherwise.
        // AcrossVector keeps the sign for these DIMJUST values.
        if (GetLineDirection().x == 1) return Style.DIMTAD() == 0 ? (4 * g + t) * s : (g + t) * s;
        return -(g + t) * s;
    }
    // Lifts the text centre off the line by two gaps and half the text height: gap 0.5 and DIMTXT
    // 2 give 2.
    const double across = Style.DIMTAD() == 1 || Style.DIMTAD() == 2 ? (2 * g + t / 2) * s : 0;
    if (turned) {
        BreakLine = true;
        return 0;
    }
    return across;
}

std::optional<double> TDimensionLinear_::TextDistance(const TCAD_DimStyleView& Style, double TextExtent,
                                                      TDimFitFlags Fit) const {
    const std::int16_t just = Style.DIMJUST(), tad = Style.DIMTAD();
    // Without a distance GetTextPosAlong returns 0, which leaves the text at TextReference.
    if (just > 4 || just < 0) return std::nullopt;
    if (MakesText(Style) && (tad < 0 || tad > 2)) return std::nullopt;
    if (Fit.TextOutside && Style.DIMTMOVE() != 0 && just <= 2) return GetDimensionValue() / 2;
    return TableDistance(Style, TextExtent, Fit, !Fit.TextOutside && tad == 1);
}

TPoint3D TDimensionLinear_::TextReference(TDimFitFlags Fit) const {
    const bool reversed = IsReversed(), horizontal = IsHorizontal();
    // GetTextPosAlong subtracts the same reference that is added back later, so the choice of end
    // matters just where that offset is 0. The test must not depend on ArrowsOutside, because
    // PartsFit changes that flag between the placement and the drawing of the lines.
    const bool atE1 = (reversed && Fit.TextOutside) || (horizontal && reversed && !Fit.TextOutside) ||
                      (!horizontal && P3().y > P2().y && !Fit.TextOutside);
    return atE1 ? E1() : LineDefPoint();
}

TPoint3D TDimensionLinear_::AcrossVector(const TCAD_DimStyleView& Style, double Across) const {
    const TPoint3D X = GetExtLineDirection();
    // With M = (1, 0, 0) and the line below the points, X is (0, -1, 0) and X x M is the z axis.
    // Negating then moves the text up, above the line instead of below it.
    const bool negated = SamePoint(X.Cross(GetLineDirection()), ZAxis3D, PointTolerance) &&
                         !OverExtensionLine(Style.DIMJUST());
    return X * (negated ? -Across : Across);
}

void TDimensionLinear_::AdjustTextAndLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                                           TPoint3D& TextPos, TDimFitFlags Fit) {
    TextPos =
        TextReference(Fit) - GetLineDirection() * TextOffset.Along + AcrossVector(Style, TextOffset.Across);
}

TPoint3D TDimensionLinear_::PlaceText(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                                      const TPoint3D& TextPos) {
    // With a position set by the user, TextMidPoint is read and not written. The across offset
    // therefore does not add up over repeated rebuilds.
    if ((DimensionType() & UserTextPosition) == 0)
        return TDimensionDistance_::PlaceText(Style, TextOffset, TextPos);
    return TextMidPoint().FromWcsToOcs(Extrusion()) + AcrossVector(Style, TextOffset.Across);
}

TDimFitFlags TDimensionLinear_::PartsFit(TDimFitFlags Fit) const {
    // In a reversed dimension end 1 lies on the positive side, so a step along M from it leads
    // outwards. Inverting the flag makes AddArrowHeads step the right way.
    if (IsReversed()) Fit.ArrowsOutside = !Fit.ArrowsOutside;
    return Fit;
}

double TDimensionLinear_::OutsideLeaderLength(const TCAD_DimStyleView& Style, double TextExtent) const {
    if (Style.DIMTMOVE() == 0 && Style.DIMJUST() == 1 && (Style.DIMTAD() == 1 || Style.DIMTAD() == 2))
        return TextExtent + Style.DIMSCALE() * (Style.DIMASZ() + 6.5 * Style.DIMGAP());
    return TDimensionDistance_::OutsideLeaderLength(Style, TextExtent);
}

bool TDimensionLinear_::TextOutsideStaysCentred(const TCAD_DimStyleView& Style) const {
    return Style.DIMTMOVE() != 0;
}
