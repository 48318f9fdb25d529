#pragma once
// The linear dimension (kind 27): the distance between P2 and P3 along the x axis (horizontal: both points
// above or both below LineDefPoint) or the y axis (vertical) of its object coordinates. Bit 128 of
// DimensionType keeps the text at TextMidPoint. A reversed dimension (P2 beyond P3 along the axis) builds
// its parts with ArrowsOutside inverted.
//
// Decisions:
// - DIMTAD outside 0 to 3: no MTEXT, text extent 0, no frame; the lines and arrows are drawn as for DIMTAD 0.
// - Text outside with DIMJUST 3 or 4: the text stands at the table's distance from end 2 in every
//   orientation.
// - DIMTAD 2, text inside, DIMJUST 1 and too little room: the text is centred, as for DIMTAD 0.
#include "cad/entities/DimensionDistance_.h"

class TDimensionLinear_ : public TDimensionDistance_ {
public:
    TDimensionLinear_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex,
                      std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                      std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 27.
    static void RegisterEntityKind();

    // Stored and copied; the measuring direction is always x or y.
    double AngleLines() const { return FAngleLines; }
    void SetAngleLines(double value) { FAngleLines = value; }

    // Both measured points above or both below LineDefPoint (by more than 1e-8).
    bool IsHorizontal() const;
    // P2 beyond P3 along the measuring axis.
    bool IsReversed() const;

    TPoint3D E1() const override;
    void AssignEntity(const TGLPersistent* Source) override;
    double GetTextPosAcross(const TCAD_DimStyleView& Style, bool& BreakLine, TDimFitFlags Fit) override;
    double GetDimensionValue() const override;
    TPoint3D GetLineDirection() const override;
    void AdjustTextAndLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                            TPoint3D& TextPos, TDimFitFlags Fit) override;
    std::int32_t SortOrder() const override { return 92; }

protected:
    bool MakesText(const TCAD_DimStyleView& Style) const override;
    double TextExtentOf(const TCAD_DimStyleView& Style, const TMText_& MText) override;
    double FitTextExtent(const TCAD_DimStyleView& Style, const TMText_& MText, double TextExtent) override;
    TPoint3D PlaceText(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                       const TPoint3D& TextPos) override;
    TDimFitFlags PartsFit(TDimFitFlags Fit) const override;
    std::optional<double> TextDistance(const TCAD_DimStyleView& Style, double TextExtent,
                                       TDimFitFlags Fit) const override;
    TPoint3D TextReference(TDimFitFlags Fit) const override;
    double ArrowInsertDepth(double) const override { return 0; }
    bool TextOutsideStaysCentred(const TCAD_DimStyleView& Style) const override;
    double OutsideLeaderLength(const TCAD_DimStyleView& Style, double TextExtent) const override;
    bool FramesEmptyExtents() const override { return true; }

private:
    // X * Across, negated when X x M is the z axis and the text is not over an extension line.
    TPoint3D AcrossVector(const TCAD_DimStyleView& Style, double Across) const;

    double FAngleLines = 0;
};
