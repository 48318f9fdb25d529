/*
 * Supplies the aligned dimension's answers to the questions a dimension regeneration asks: which
 * way the line runs, how far the text stands off it and where the text finally goes.
 * GetTextPosAcross yields a signed offset, which AdjustTextAndLines takes as TextOffset.Across and
 * turns into a position.
 */
#include "cad/entities/DimensionAligned_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/DimStyleView.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/MText_.h"
#include "cad/geometry/PointUtils.h"

#include <cmath>

void TDimensionAligned_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(AlignedKind, [](TCAD_EntityList* list) {
        return std::make_unique<TDimensionAligned_>(1, 1.0, true, ZAxis3D, 0, 0, 0, list, AlignedKind,
                                                    QString());
    });
}

TPoint3D TDimensionAligned_::GetLineDirection() const {
    return SamePoint(P2(), P3(), PointTolerance) ? XAxis3D : (P3() - P2()).Normalize();
}

double TDimensionAligned_::GetTextPosAcross(const TCAD_DimStyleView& Style, bool& BreakLine, TDimFitFlags) {
    if (Style.DIMJUST() == 3 || Style.DIMJUST() == 4) return 0;
    const double t = Style.DIMTXT(), s = Style.DIMSCALE();
    double across;
    if (Style.DIMTAD() == 1) {
        // A negative DIMGAP counts double: with DIMTXT 2.5 and DIMSCALE 1, a gap of 0.625 gives
        // 1.875, and -0.625 gives 2.5.
        const double g = Style.DIMGAP() > 0 ? Style.DIMGAP() : 2 * std::fabs(Style.DIMGAP());
        const double angle = GetVectorAngleXY(GetLineDirection());
        across = s * (g + t / 2) * (angle >= 90 && angle <= 270 ? -1 : 1);
    } else {
        across = Style.DIMTVP() * t * s;
        if (std::fabs(Style.DIMTVP()) < 0.7) BreakLine = true;
    }
    // Turned text sits on the line and breaks it, whatever offset was computed above.
    if (TextAngle() != 0) {
        BreakLine = true;
        return 0;
    }
    return across;
}

void TDimensionAligned_::AdjustTextAndLines(const TCAD_DimStyleView&, const TDimTextOffset& TextOffset,
                                            TPoint3D& TextPos, TDimFitFlags) {
    const TPoint3D X = GetExtLineDirection();
    // The sign makes a positive Across point towards +y even when the extension direction points
    // down.
    const TPoint3D A = X * (X.y <= 0 ? -TextOffset.Across : TextOffset.Across);
    TextPos = LineDefPoint() - GetLineDirection() * TextOffset.Along + A;
}

void TDimensionAligned_::TextPlaced(TMText_& MText) {
    MText.ForceRebuildExtents();
}
