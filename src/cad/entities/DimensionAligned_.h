#pragma once
// The aligned dimension (kind 41): the true distance between P2 and P3, its dimension line parallel to
// them. Its text never reads upside down and always stands where the regeneration places it.
#include "cad/entities/DimensionDistance_.h"

class TDimensionAligned_ : public TDimensionDistance_ {
public:
    using TDimensionDistance_::TDimensionDistance_;

    // Registers the factory's creator of kind 41.
    static void RegisterEntityKind();

    TPoint3D E1() const override { return LineDefPoint() - P3() + P2(); }
    double GetTextPosAcross(const TCAD_DimStyleView& Style, bool& BreakLine, TDimFitFlags Fit) override;
    double GetDimensionValue() const override { return P2().Distance(P3()); }
    // From P2 towards P3; the x axis when they coincide.
    TPoint3D GetLineDirection() const override;
    void AdjustTextAndLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                            TPoint3D& TextPos, TDimFitFlags Fit) override;
    std::int32_t SortOrder() const override { return 91; }

protected:
    void TextPlaced(TMText_& MText) override;
    double ArrowInsertDepth(double s) const override { return s; }
    bool KeepsTextUpright() const override { return true; }
    bool FramesEmptyExtents() const override { return false; }
};
