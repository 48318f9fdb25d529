#pragma once
// The base of the dimension entities: definition points, the user text, the text position and angle and
// the handle of a dimension style, and an owned anonymous block ("D" and a number) of the document's block
// table into which the dimension regenerates its visible parts (definition points, extension lines, arrow
// heads, dimension lines, the MTEXT with the measured value, the text frame). Drawing, extents and hit
// tests work on that block. The kinds supply the geometry through the slots below.
//
// Decisions:
// - No setter marks the block dirty: a changed dimension shows its new geometry after the next
//   RebuildBlock. The regeneration stores TextMidPoint without notification, so drawing never marks the
//   drawing changed.
// - Colour 0 (by block) becomes 7 through the colour setter at the first drawing, for good.
// - Without any dimension style (no style of the handle and no header) RebuildBlock leaves the block empty.
// - The block is looked up again once the block table's generation changed; a block that left the table
//   is dropped (the dimension then draws nothing), so a freed block is never used.
// - Text metrics come from the glyph outlines of the document's font manager (no GL context needed); a
//   run's font is its font name and styles.
#include "cad/entities/CADEntity.h"
#include "cad/geometry/Point3DList.h"
#include "foundation/EnumNames.h"

#include <QString>

#include <cstdint>

class TCAD_Block;
class TCAD_BlockList;
class TCAD_DimStyleView;
class TMText_;

#define FASTRION_TDimensionOption_VALUES(X) X(doDimensionDirty)
FASTRION_ENUM(TDimensionOption, uint8_t, "Dimension_", FASTRION_TDimensionOption_VALUES)
using TDimensionOptions = EnumSet<TDimensionOption>;

// The length the arrow heads take along the line and which ends carry a mark without length (none, tick,
// dot, oblique stroke). End 1 is the end of DIMBLK1, end 2 that of DIMBLK2.
struct TDimArrowInfo {
    double ArrowLength = 0;
    bool NoLength1 = false;
    bool NoLength2 = false;
};

// What goes outside the extension lines.
struct TDimFitFlags {
    bool ArrowsOutside = false;
    bool TextOutside = false;
};

// The text position relative to the dimension line.
struct TDimTextOffset {
    double Along = 0;
    double Across = 0;
};

class TDimension_ : public TCAD_Entity {
public:
    // Creates the owned block in the document's block table and marks the dimension dirty.
    TDimension_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex,
                std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                std::uint8_t EntityKind_, const QString& Entityhandle);
    // Removes the block from the block table and frees it.
    ~TDimension_() override;

    // The owned block; while the reference is empty it is looked up by BlockHandle (letter case ignored).
    TCAD_Block* Block();

    double DimensionValue() const { return GetDimensionValue(); }
    double DimesionSpacing() const { return GetDimesionSpacing(); }
    // The NAME of the owned block.
    const QString& BlockHandle() const { return FBlockhandle; }
    void SetBlockHandle(const QString& value) { FBlockhandle = value; }
    const QString& StyleHandle() const { return FStylehandle; }
    void SetStyleHandle(const QString& value) { FStylehandle = value; }
    const QString* UsedDimStyleHandle() const override { return &FStylehandle; }

    // The setters store a changed value and notify (structure and data, the dimension as sender). Points
    // compare within 1e-10 per coordinate (CloneInsertionPoint and P4 relatively, 1e-12).
    const TPoint3D& CloneInsertionPoint() const { return Fcloneinspt; }
    void SetCloneInsertionPoint(const TPoint3D& value);
    std::int16_t DimensionType() const { return FDimensionType; }
    void SetDimensionType(std::int16_t value) { StoreAndNotify(FDimensionType, value); }
    const TPoint3D& LineDefPoint() const { return Flinedefpt; }
    void SetLineDefPoint(const TPoint3D& value);
    const QString& Text() const { return FText; }
    void SetText(const QString& value) { StoreAndNotify(FText, value); }
    double TextAngle() const { return FTextAngle; }
    void SetTextAngle(double value) { StoreAndNotify(FTextAngle, value); }
    // World coordinates.
    const TPoint3D& TextMidPoint() const { return Ftextmidpt; }
    void SetTextMidPoint(const TPoint3D& value);
    const TPoint3D& P2() const { return Fp2; }
    void SetP2(const TPoint3D& value);
    const TPoint3D& P3() const { return Fp3; }
    void SetP3(const TPoint3D& value);
    const TPoint3D& P4() const { return Fp4; }
    void SetP4(const TPoint3D& value);
    // Stores the defining points without comparison or notification (the typed constructors set them
    // before their one NotifyChange).
    void StoreDefPoints(const TPoint3D& LineDefPoint_, const TPoint3D& P2_, const TPoint3D& P3_);
    void StoreP4(const TPoint3D& value) { Fp4 = value; }
    // Stores the text's middle point without notification (the regeneration's write-back).
    void StoreTextMidPoint(const TPoint3D& value);

    // The four corners of the frame around the text, in block coordinates.
    const TPoint3DList& TextFramePoints() const { return FTextFramePoints; }
    TDimensionOptions DimOptions() const { return FDimOptions; }
    void SetDimOptions(TDimensionOptions value) { FDimOptions = value; }

    // Regenerates the block first when it is dirty; draws the block in the dimension's object coordinates.
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    // Empty: a dimension draws its block in DoRender.
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    // The entity's notification, then every block entity's structure is marked changed.
    void NotifyChange(TGLPersistent* Sender) override;
    // Grows the extents by the block's box through the object matrix; dirty without block entities.
    void RebuildExtents() override;
    // The dimension's data, not P4 and not the block; BlockHandle names the own block again.
    void AssignEntity(const TGLPersistent* Source) override;
    // A selection window never selects a dimension whole.
    bool IsInsideRect3D(const TFangContextInfo&, TPoint, TPoint) override { return false; }
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // The own flag, and the same for every block entity.
    void EnableLightning(bool Value) override;
    std::int32_t SortOrder() const override { return 90; }

    // The dimension's slots, in order.
    // The measured value rounded to DIMDEC places, halves away from zero.
    virtual double GetRoundedValue(const TCAD_DimStyleView& Style);
    virtual void RebuildBlock() = 0;
    virtual void AddDefPoints(const TCAD_DimStyleView& Style) = 0;
    virtual void AddExtensionLines(const TCAD_DimStyleView& Style) = 0;
    virtual void AddArrowHeads(const TCAD_DimStyleView& Style, bool ArrowsOutside) = 0;
    // The four frame lines when DIMGAP < 0.
    virtual void AddTextFrame(const TCAD_DimStyleView& Style);
    virtual void AddDimensionLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                                   double TextExtent, bool BreakLine, const TDimArrowInfo& ArrowInfo,
                                   TDimFitFlags Fit) = 0;
    virtual double GetTextPosAlong(const TCAD_DimStyleView& Style, bool& BreakLine, double TextExtent,
                                   TDimFitFlags Fit) = 0;
    virtual double GetTextPosAcross(const TCAD_DimStyleView& Style, bool& BreakLine, TDimFitFlags Fit) = 0;
    // Along from GetTextPosAlong, then Across from GetTextPosAcross.
    virtual void GetTextPosition(const TCAD_DimStyleView& Style, bool& BreakLine, TDimTextOffset& TextOffset,
                                 double TextExtent, TDimFitFlags Fit);
    virtual double GetDimensionValue() const = 0;
    // The room between the extension lines.
    virtual double GetDimesionSpacing() const = 0;
    // Unit direction from the measured points towards the dimension line.
    virtual TPoint3D GetExtLineDirection() const = 0;
    // Unit direction of measurement.
    virtual TPoint3D GetLineDirection() const = 0;
    // The x direction of the text.
    virtual TPoint3D GetTextDirection(const TCAD_DimStyleView& Style) const = 0;
    // What goes outside (DIMTIX, DIMTAD, DIMATFIT); may set BreakLine.
    virtual TDimFitFlags GetFitFlags(const TCAD_DimStyleView& Style, bool& BreakLine, double TextExtent,
                                     double ArrowLength);
    // The text position in block coordinates.
    virtual void AdjustTextAndLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                                    TPoint3D& TextPos, TDimFitFlags Fit) = 0;

protected:
    // The style of StyleHandle, else the header's standard style; none when neither exists.
    const TCAD_DimStyleView* GetDimStyle() const;
    // The user text with the measured text in place of its first "<>", or the measured text.
    QString GetDimensionText(const TCAD_DimStyleView& Style);
    TDimArrowInfo GetArrowInfo(const TCAD_DimStyleView& Style) const;
    // False for the blocks named "_NONE", "_ARCHTICK", "_OBLIQUE", "_INTEGRAL", "_DOTSMALL", "_SMALL" (any
    // letter case); "00" and a handle that names no block count as arrows with length.
    bool IsArrowWithLength(const QString& BlockHandle_) const;
    // The frame corners around the origin, turned to the text direction.
    void BuildTextFrame(const TCAD_DimStyleView& Style, double Width);
    // The extent of the frame projected onto the dimension line; 0 without a frame.
    double GetTextExtentAlongLine() const;
    // The first line of the MTEXT: its tallest ascent and its advance width times 1.25, drawing units.
    double GetTextLineHeight(const TMText_& MText) const;
    double GetTextLineWidth(const TMText_& MText) const;

    // Block builders: each adds one entity to the block and gives it the colour, the dimension's layer and
    // its lighting.
    void AddBlockLine(const TPoint3D& P1_, const TPoint3D& P2_, std::int16_t Colour);
    void AddBlockPoint(const TPoint3D& P, std::int16_t Colour);
    void AddBlockSolid(const TPoint3D& P1_, const TPoint3D& P2_, const TPoint3D& P3_, const TPoint3D& P4_,
                       std::int16_t Colour);
    void AddArrowInsert(const TPoint3D& Position, const TPoint3D& Scale, const QString& BlockName,
                        double Rotation, std::int16_t Colour);
    TMText_* AddDimText(const TPoint3D& Position, const QString& Text_, const TCAD_DimStyleView& Style);
    // Gives a generated entity the colour, the layer and the lighting of the builders.
    void FinishBlockEntity(TCAD_Entity& Entity, std::int16_t Colour);

    // The regeneration every kind follows (without a block or a style nothing happens). A kind adapts it
    // through the hooks below.
    void RegenerateBlock();
    // Whether the block gets the MTEXT; without it the text extent is 0 and there is no frame.
    virtual bool MakesText(const TCAD_DimStyleView&) const { return true; }
    // The text extent the fit decision and the lines use; the MTEXT's first-line width here.
    virtual double TextExtentOf(const TCAD_DimStyleView& Style, const TMText_& MText);
    // The text extent the fit decision alone uses; TextExtent here.
    virtual double FitTextExtent(const TCAD_DimStyleView&, const TMText_&, double TextExtent) {
        return TextExtent;
    }
    // The final text position from the computed one; here that one, written back into TextMidPoint.
    virtual TPoint3D PlaceText(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                               const TPoint3D& TextPos);
    // The fit the parts are built with; the decision itself here.
    virtual TDimFitFlags PartsFit(TDimFitFlags Fit) const { return Fit; }
    void ClearTextFrame() { FTextFramePoints.Clear(); }
    // Grows the extents by the eight corners of the box through the object matrix; the extents are built.
    void GrowExtentsByBox(const TPoint3D& lo, const TPoint3D& hi);
    // Whether the frame is built after the text is placed (from the text extent, never from TextAngle).
    virtual bool FrameAfterTextPlacement() const { return false; }
    // Called once the MTEXT stands at the text position.
    virtual void TextPlaced(TMText_&) {}
    // Appended to the measured text.
    virtual QString MeasuredTextSuffix() const { return {}; }

    // The block as it stands (no lookup by handle); none once it left the block table.
    TCAD_Block* CurrentBlock();

private:
    TCAD_BlockList* BlockTable() const;

    TCAD_Block* FBlockPtr = nullptr;
    // The table and its generation the block reference was last checked against.
    TCAD_BlockList* FBlockTable = nullptr;
    std::uint64_t FBlockGeneration = 0;
    TPoint3D Flinedefpt{0, 0, 0};
    TPoint3D Ftextmidpt{0, 0, 0};
    TPoint3D Fcloneinspt{0, 0, 0};
    TPoint3D Fp2{0, 0, 0};
    TPoint3D Fp3{0, 0, 0};
    TPoint3D Fp4{0, 0, 0};
    double FTextAngle = 0;
    QString FText;
    QString FBlockhandle;
    QString FStylehandle;
    std::int16_t FDimensionType = 0;
    TPoint3DList FTextFramePoints;
    TDimensionOptions FDimOptions;
};
