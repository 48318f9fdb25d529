#pragma once
// The angular dimension of two lines in the XY plane: line A through P2 and P3, line B through P4 and
// LineDefPoint. The dimension arc runs counter-clockwise about their intersection from FStartAngle to
// FEndAngle (degrees in (-180, 180]) through AcrDefPoint; the value is the angle in whole degrees, shown
// with a degree sign beside the arc on its bisector, with filled triangles as arrow heads and a point at
// the centre. It carries kind 27 (a copy through the kind factory is a linear dimension).
//
// Decision: the hits of the text frame on the arc are ordered by their counter-clockwise distance from
// FStartAngle (modulo 360), so a frame across an arc that passes through +-180 degrees splits it into the
// two pieces beside the frame.
#include "cad/entities/Dimension_.h"

class TDimensionAngular_ : public TDimension_ {
public:
    TDimensionAngular_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex,
                       std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                       std::uint8_t EntityKind_, const QString& Entityhandle);

    const TPoint3D& AcrDefPoint() const { return Farcdefpt; }
    // Ignored within 1e-10 in each coordinate; a change notifies with both events.
    void SetAcrDefPoint(const TPoint3D& value);

    // Derived by RebuildBlock.
    const TPoint3D& Center() const { return FCenter; }
    double Radius() const { return FRadius; }
    double StartAngle() const { return FStartAngle; }
    double EndAngle() const { return FEndAngle; }

    // Base data, then AcrDefPoint; centre, radius and angles follow at the next RebuildBlock.
    void AssignEntity(const TGLPersistent* Source) override;
    // The dimension joins the touched list when the snap square touches its block; with OSMode bit 64 it
    // offers TextMidPoint.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;

    // Whole degrees, halves to even, like the value.
    double GetRoundedValue(const TCAD_DimStyleView& Style) override;
    // The geometry (also without a block), then the block.
    void RebuildBlock() override;
    void AddDefPoints(const TCAD_DimStyleView& Style) override;
    // None: an angular dimension has no extension lines.
    void AddExtensionLines(const TCAD_DimStyleView&) override {}
    void AddArrowHeads(const TCAD_DimStyleView& Style, bool ArrowsOutside) override;
    void AddDimensionLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                           double TextExtent, bool BreakLine, const TDimArrowInfo& ArrowInfo,
                           TDimFitFlags Fit) override;
    double GetTextPosAlong(const TCAD_DimStyleView&, bool&, double, TDimFitFlags) override { return 0; }
    double GetTextPosAcross(const TCAD_DimStyleView& Style, bool& BreakLine, TDimFitFlags Fit) override;
    // The angle in degrees, rounded in single precision (halves to even), 0 .. 360.
    double GetDimensionValue() const override;
    // The length of the dimension arc.
    double GetDimesionSpacing() const override;
    // The bisector of the arc.
    TPoint3D GetExtLineDirection() const override;
    // The chord from the end towards the start.
    TPoint3D GetLineDirection() const override;
    // The arc's tangent at the text, reading from left to right (not normalised).
    TPoint3D GetTextDirection(const TCAD_DimStyleView& Style) const override;
    void AdjustTextAndLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                            TPoint3D& TextPos, TDimFitFlags Fit) override;

protected:
    bool FrameAfterTextPlacement() const override { return true; }
    // Turns the MTEXT along the text direction.
    void TextPlaced(TMText_& MText) override;
    QString MeasuredTextSuffix() const override { return QStringLiteral("\u00B0"); }

private:
    void RebuildGeometry();
    TPoint3D ArcPoint(double AngleInDeg) const;
    void AddArc(double StartDeg, double EndDeg, std::int16_t Colour);

    TPoint3D Farcdefpt{0, 0, 0};
    TPoint3D FCenter{0, 0, 0};
    double FRadius = 0;
    double FStartAngle = 0;
    double FEndAngle = 0;
};
