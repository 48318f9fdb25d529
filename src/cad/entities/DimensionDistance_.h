#pragma once
// What the linear and the aligned dimension share: the measured points P2 and P3, the dimension line from
// end 1 (E1, on P2's extension line) to end 2 (LineDefPoint, on P3's), the definition points, extension
// lines, arrow heads (SOLID triangles, INSERTs of arrow blocks, ticks), the dimension-line rules with the
// gap around the text frame, the text offset along the line, the text direction, extents and snaps. The
// two kinds supply the directions, E1, the offset across the line and the text position.
//
// Decisions:
// - Text outside with DIMTMOVE != 0 (linear): the line is drawn between the two ends as with the text
//   inside; no leader runs to the text.
// - With text and arrows outside, the stub at a far end whose mark has no length runs one arrow length from
//   the end inwards.
// - DIMDLE is not multiplied by DIMSCALE in the final prolongation; DIMEXE is not where an extension line is
//   prolonged to carry the text.
#include "cad/entities/Dimension_.h"

#include <optional>

class TDimensionDistance_ : public TDimension_ {
public:
    using TDimension_::TDimension_;

    // End 1 of the dimension line.
    virtual TPoint3D E1() const = 0;

    void RebuildBlock() override { RegenerateBlock(); }
    // Points at P2 and P3.
    void AddDefPoints(const TCAD_DimStyleView& Style) override;
    void AddExtensionLines(const TCAD_DimStyleView& Style) override;
    void AddArrowHeads(const TCAD_DimStyleView& Style, bool ArrowsOutside) override;
    void AddDimensionLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                           double TextExtent, bool BreakLine, const TDimArrowInfo& ArrowInfo,
                           TDimFitFlags Fit) override;
    // The signed coordinate along the line, from the text reference point, that puts the text centre at its
    // distance from end 2.
    double GetTextPosAlong(const TCAD_DimStyleView& Style, bool& BreakLine, double TextExtent,
                           TDimFitFlags Fit) override;
    double GetDimesionSpacing() const override { return GetDimensionValue(); }
    // From P3 towards LineDefPoint; the line direction turned by +90 degrees when they coincide.
    TPoint3D GetExtLineDirection() const override;
    TPoint3D GetTextDirection(const TCAD_DimStyleView& Style) const override;
    // Through the block; without block entities from the definition points (and the text when built).
    void RebuildExtents() override;
    // The touched list; with OSMode bit 64 LineDefPoint, TextMidPoint, P2 and P3.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;

protected:
    // The text centre's distance from end 2 towards end 1; none where the kind places the text on its
    // reference point.
    virtual std::optional<double> TextDistance(const TCAD_DimStyleView& Style, double TextExtent,
                                               TDimFitFlags Fit) const;
    // The shared table of distances; KeepPlace keeps DIMJUST 1 and 2 next to the extension line when the
    // text does not fit.
    double TableDistance(const TCAD_DimStyleView& Style, double TextExtent, TDimFitFlags Fit,
                         bool KeepPlace) const;
    // The point the offsets are measured from.
    virtual TPoint3D TextReference(TDimFitFlags) const { return LineDefPoint(); }
    // The z scale of an arrow INSERT of size s.
    virtual double ArrowInsertDepth(double s) const = 0;
    // Whether a text direction between 90 and 270 degrees is turned to read from left to right.
    virtual bool KeepsTextUpright() const { return false; }
    // Whether the text outside runs its line between the ends, as with the text inside.
    virtual bool TextOutsideStaysCentred(const TCAD_DimStyleView&) const { return false; }
    // The leader length of a text outside with the arrows inside and no gap.
    virtual double OutsideLeaderLength(const TCAD_DimStyleView& Style, double TextExtent) const;
    // Whether the extents without a block take a frame of width 1 when there are no frame points.
    virtual bool FramesEmptyExtents() const = 0;
    // Whether DIMJUST places the text over an extension line (3 and 4).
    static bool OverExtensionLine(std::int16_t Dimjust) { return Dimjust == 3 || Dimjust == 4; }

private:
    // The unit direction from end 2 towards end 1.
    TPoint3D TowardsEnd1() const;
};
