/*
 * Keeps a dimension's picture as ordinary entities in a block of its own and renders that block.
 * The dirty flag makes DoRender rebuild before drawing; RegenerateBlock then creates and measures
 * the text, decides what fits between the ends, places the text and adds the remaining parts
 * through virtual steps. Those steps share the text frame points and run in object coordinates, so
 * their order matters. The block is owned by the document's block table, which is why code reaches
 * it through CurrentBlock or Block and not through the bare pointer.
 */
#include "cad/entities/Dimension_.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/CADBlock.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/DimStyleView.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/Insert_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/MText_.h"
#include "cad/entities/Point_.h"
#include "cad/geometry/CubePoints.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/PointUtils.h"
#include "platform/DelphiFormat.h"

#include <cmath>

namespace {

constexpr std::int16_t ByBlock = 0;
constexpr std::int16_t White = 7;
// The generated entities: width 1, line-type scale 1, visible (0), no thickness.
constexpr std::uint8_t BlockLineWidth = 1;
constexpr double BlockLTScale = 1.0;
constexpr std::uint8_t BlockVisible = 0;

const QString Placeholder = QStringLiteral("<>");

// The part before the first "<>", the value, the part after it; false without "<>".
bool ReplacePlaceholder(const QString& Template, const QString& Value, QString& Result) {
    // Only the first placeholder is replaced and the inserted value is not searched again: "<> mm"
    // with 5 gives "5 mm".
    const int at = Template.indexOf(Placeholder);
    if (at < 0) return false;
    Result = Template.left(at) + Value + Template.mid(at + Placeholder.size());
    return true;
}

// Clears the dirty flag and closes the write bracket on every path.
class RegenerationScope {
public:
    RegenerationScope(TCAD_EntityList& List, TDimension_& Dimension) : FWrite(List), FDimension(Dimension) {}
    ~RegenerationScope() {
        // The options are changed on a copy and written back whole, which preserves the other
        // flags.
        TDimensionOptions options = FDimension.DimOptions();
        options.exclude(doDimensionDirty);
        FDimension.SetDimOptions(options);
    }
    RegenerationScope(const RegenerationScope&) = delete;
    RegenerationScope& operator=(const RegenerationScope&) = delete;

private:
    // The destructor body runs before the members are destroyed, so the dirty flag is cleared
    // while the list is still open for writing.
    TCAD_EntityList::WriteScope FWrite;
    TDimension_& FDimension;
};

} // namespace

TDimension_::TDimension_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex,
                         std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                         std::uint8_t EntityKind_, const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, 0, ParentEntityList_, EntityKind_,
                  Entityhandle) {
    // Without a document there is no table, and the dimension starts without a block.
    if (TCAD_BlockList* table = BlockTable()) {
        FBlockPtr = table->NewItem();
        FBlockPtr->SetBlockName(table->GetUniqueName());
        FBlockPtr->SetHandle(FBlockhandle);
        FBlockhandle = FBlockPtr->BlockName();
        // The table and its generation are remembered so that CurrentBlock can tell later whether
        // the pointer still needs checking.
        FBlockTable = table;
        FBlockGeneration = table->Generation();
    }
    // A new dimension starts dirty, so its block is filled at the first render.
    FDimOptions.include(doDimensionDirty);
}

TDimension_::~TDimension_() {
    // Remove hands over ownership, and the local unique_ptr frees the block as soon as the inner
    // statement ends. Without a table nothing is freed here.
    if (FBlockPtr) {
        // Only a block the table still holds is handed back and freed here.
        if (TCAD_BlockList* table = BlockTable())
            std::unique_ptr<TCAD_Block> freed = table->Remove(FBlockPtr);
        FBlockPtr = nullptr;
    }
}

TCAD_BlockList* TDimension_::BlockTable() const {
    const DocumentServices* document = Document();
    return document ? document->BlockTable() : nullptr;
}

TCAD_Block* TDimension_::CurrentBlock() {
    TCAD_BlockList* table = BlockTable();
    if (!FBlockPtr) return nullptr;
    // The pointer is trusted as long as the table and its generation are the ones last seen. After
    // a change the table is searched once for the same address, without touching the block itself,
    // since it may already be gone. The new generation is then stored, so the following calls skip
    // the search.
    if (table != FBlockTable || !table || table->Generation() != FBlockGeneration) {
        bool held = false;
        for (int i = 0; table && i < table->Count() && !held; ++i)
            held = table->GetItem(i) == FBlockPtr;
        // From here on the dimension has no block until Block() looks one up by handle.
        if (!held) FBlockPtr = nullptr;
        FBlockTable = table;
        FBlockGeneration = table ? table->Generation() : 0;
    }
    return FBlockPtr;
}

TCAD_Block* TDimension_::Block() {
    if (CurrentBlock()) return FBlockPtr;
    if (TCAD_BlockList* table = BlockTable()) {
        // Unlike CurrentBlock this can attach another block, so extents and matrix derived from
        // the former one are marked for renewal. The lookup may leave the pointer null, which
        // callers have to check.
        FBlockPtr = table->GetBlockByHandle(FBlockhandle);
        FBlockTable = table;
        FBlockGeneration = table->Generation();
        MarkExtentsDirty();
        MarkMatrixDirty();
    }
    return FBlockPtr;
}

void TDimension_::SetCloneInsertionPoint(const TPoint3D& value) {
    StoreAndNotify(Fcloneinspt, value);
}

void TDimension_::SetP4(const TPoint3D& value) {
    StoreAndNotify(Fp4, value);
}

namespace {
// Stores a point that differs by more than 1e-10 in some coordinate; true when it did.
bool StoreDistinctPoint(TPoint3D& Field, const TPoint3D& Value) {
    // A change within the tolerance is dropped, not just left unannounced. Later values are
    // compared with the point still stored, so a series of tiny moves gets through once it adds
    // up.
    if (SamePoint(Field, Value, PointTolerance)) return false;
    Field = Value;
    return true;
}
} // namespace

void TDimension_::SetLineDefPoint(const TPoint3D& value) {
    // Setting an equal point raises no notification, unlike the two setters above, which leave
    // that decision to StoreAndNotify.
    if (StoreDistinctPoint(Flinedefpt, value)) Notify();
}

void TDimension_::SetTextMidPoint(const TPoint3D& value) {
    if (StoreDistinctPoint(Ftextmidpt, value)) Notify();
}

void TDimension_::SetP2(const TPoint3D& value) {
    if (StoreDistinctPoint(Fp2, value)) Notify();
}

void TDimension_::SetP3(const TPoint3D& value) {
    if (StoreDistinctPoint(Fp3, value)) Notify();
}

const TCAD_DimStyleView* TDimension_::GetDimStyle() const {
    const DocumentServices* document = Document();
    if (!document) return nullptr;
    // An unknown handle falls back to the standard style. The result can still be null, and
    // RegenerateBlock then leaves the block empty.
    if (const TCAD_DimStyleView* style = document->DimStyleByHandle(FStylehandle)) return style;
    return document->StandardDimStyle();
}

double TDimension_::GetRoundedValue(const TCAD_DimStyleView& Style) {
    const double value = GetDimensionValue();
    const double step = std::pow(10.0, -Style.DIMDEC());
    // Rounds halves away from zero, because trunc cuts towards it after half a step is added. With
    // DIMDEC 2, 3.14159 becomes 314.659, then 314, then 3.14; with DIMDEC 0, -2.5 becomes -3.
    return std::trunc(value / step + (value < 0 ? -0.5 : 0.5)) * step;
}

QString TDimension_::GetDimensionText(const TCAD_DimStyleView& Style) {
    QString measured = platform::FloatToStr(GetRoundedValue(Style));
    const QString post = Style.DIMPOST();
    if (!post.isEmpty()) {
        QString framed;
        // A DIMPOST with a placeholder receives the value between two spaces, so "R<>" and 5 give
        // "R 5 "; one without it is appended directly.
        measured = ReplacePlaceholder(post, u' ' + measured + u' ', framed) ? framed : measured + post;
    }
    measured += MeasuredTextSuffix();
    if (FText.isEmpty()) return measured;
    QString result;
    // A text of its own replaces the measured one completely unless it contains the placeholder;
    // an empty text shows the measurement alone.
    return ReplacePlaceholder(FText, measured, result) ? result : FText;
}

bool TDimension_::IsArrowWithLength(const QString& BlockHandle_) const {
    QString name;
    // For the built-in handle, a missing table or an unknown block the name stays empty, matches
    // none of the marks and counts as an arrow with length.
    if (BlockHandle_ != QStringLiteral("00"))
        if (const TCAD_BlockList* table = BlockTable())
            if (const TCAD_Block* block = table->GetBlockByHandle(BlockHandle_))
                name = block->BlockName().toUpper();
    // The block name was converted to upper case, so the marks in this list must be written in
    // upper case too.
    for (const char* mark : {"_NONE", "_ARCHTICK", "_OBLIQUE", "_INTEGRAL", "_DOTSMALL", "_SMALL"})
        if (name == QLatin1String(mark)) return false;
    return true;
}

TDimArrowInfo TDimension_::GetArrowInfo(const TCAD_DimStyleView& Style) const {
    TDimArrowInfo info;
    const double size = Style.DIMASZ() * Style.DIMSCALE();
    if (Style.DIMTSZ() != 0) {
        // ArrowLength is the sum for both ends. Ticks reserve the room of two arrows in the fit
        // test although both ends are reported as having no length.
        info.ArrowLength = 2 * size;
        info.NoLength1 = info.NoLength2 = true;
        return info;
    }
    if (Style.DIMSAH() == 1) {
        info.NoLength1 = !IsArrowWithLength(Style.DIMBLK1());
        info.NoLength2 = !IsArrowWithLength(Style.DIMBLK2());
        // With DIMASZ 2 and scale 1, two arrows give 4, and one arrow beside a mark without length
        // gives 2.
        info.ArrowLength = (info.NoLength1 ? 0 : size) + (info.NoLength2 ? 0 : size);
    } else {
        const bool withLength = IsArrowWithLength(Style.DIMBLK());
        info.NoLength1 = info.NoLength2 = !withLength;
        info.ArrowLength = withLength ? 2 * size : 0;
    }
    return info;
}

namespace {
// Calls Visit(glyph source, character, run height) for every character of the MTEXT's first line whose
// run has a font.
template <typename Visit> void ForFirstLineGlyphs(const TMText_& MText, TFontManager* Fonts, Visit visit) {
    const TGLTextLines& lines = MText.DecodedText();
    // Without fonts or lines no glyph is visited, and both measures below come out as 0.
    if (!Fonts || lines.Count() == 0) return;
    const TGLTextItemList& line = *lines[0];
    for (int r = 0; r < line.Count(); ++r) {
        const TGLTextItem& run = *line[r];
        const TGLTextDescription& description = run.TextDescription();
        if (description.Fontname().isEmpty()) continue;
        TGLGlyphSource& source = Fonts->GlyphSource(description.Fontname(), description.TextStyle());
        for (const QChar c : run.Text())
            visit(source.Metrics(c.unicode()), description.TextHeight());
    }
}
} // namespace

double TDimension_::GetTextLineHeight(const TMText_& MText) const {
    DocumentServices* document = Document();
    double height = 0;
    ForFirstLineGlyphs(MText, document ? document->FontManager() : nullptr,
                       [&](const TGlyphMetricsFloat& g, double h) {
                           // The highest glyph origin decides, scaled by the height of its own
                           // run, so runs of different size can share the line.
                           height = std::max(height, double(g.gmfptGlyphOriginY) * h);
                       });
    return height;
}

double TDimension_::GetTextLineWidth(const TMText_& MText) const {
    DocumentServices* document = Document();
    double width = 0;
    ForFirstLineGlyphs(MText, document ? document->FontManager() : nullptr,
                       [&](const TGlyphMetricsFloat& g, double h) { width += double(g.gmfCellIncX) * h; });
    // The sum of the character advances is widened by a quarter: 4 becomes 5.
    return width * 1.25;
}

void TDimension_::BuildTextFrame(const TCAD_DimStyleView& Style, double Width) {
    // Replaces the former frame by one centred on the origin, which the caller moves to the text
    // position. The corner order, top left, bottom left, bottom right, top right, is relied on
    // when the dimension line is cut.
    FTextFramePoints.Clear();
    const double g = std::fabs(Style.DIMGAP() * Style.DIMSCALE());
    // The gap is added on each side. Width 6, DIMTXT 2, gap 0.5 and scale 1 give a frame of 7 by
    // 3.
    const double w = Width / 2 + g;
    const double h = Style.DIMTXT() * Style.DIMSCALE() / 2 + g;
    FTextFramePoints.Add(-w, h, 0);
    FTextFramePoints.Add(-w, -h, 0);
    FTextFramePoints.Add(w, -h, 0);
    FTextFramePoints.Add(w, h, 0);
    // The turn is about the origin, so it has to come before the move to the text position.
    FTextFramePoints.Rotate(ZeroPoint3D, ZAxis3D, GetVectorAngleXY(GetTextDirection(Style)));
}

double TDimension_::GetTextExtentAlongLine() const {
    // No frame counts as no extent.
    if (FTextFramePoints.Count() == 0) return 0;
    const TPoint3D direction = GetLineDirection();
    TPoint3DList feet;
    // Each corner is projected onto a line through the origin, and the largest distance between
    // the feet is the extent. A 7 by 3 frame turned by 90 degrees against the line measures 3.
    for (int i = 0; i < FTextFramePoints.Count(); ++i)
        feet.Add(FTextFramePoints.Items(i).PerpendicularToLine(ZeroPoint3D, direction));
    return feet.MaxDistance();
}

TDimFitFlags TDimension_::GetFitFlags(const TCAD_DimStyleView& Style, bool& BreakLine, double TextExtent,
                                      double ArrowLength) {
    // T is the text, A both arrows together and G both gaps. BreakLine is set but not reset in
    // this method, so the caller has to start it as false.
    const double D = GetDimesionSpacing(), T = TextExtent, A = ArrowLength;
    const double G = 2 * std::fabs(Style.DIMGAP()) * Style.DIMSCALE();
    TDimFitFlags fit;
    // DIMTIX 1 holds the text between the ends, so just the arrows can give way. With DIMTAD 0
    // they share the line with the text and their length counts; otherwise it does not.
    if (Style.DIMTIX() == 1) {
        if (Style.DIMTAD() != 0) {
            fit.ArrowsOutside = T + G > D;
        } else {
            BreakLine = true;
            fit.ArrowsOutside = T + A + G > D;
        }
        return fit;
    }
    if (Style.DIMTAD() != 1) BreakLine = true;
    // Text and arrows fit together, so both stay inside whatever DIMATFIT says.
    if (!(T + A + G > D)) return fit;
    switch (Style.DIMATFIT()) {
    case 0:
        fit.ArrowsOutside = fit.TextOutside = true;
        break;
    case 1:
        // The arrows leave first, and the text follows if it does not fit even alone. With D 10, T
        // 6, A 4 and G 1 the total is 11, but the text needs 7 and stays.
        fit.ArrowsOutside = true;
        fit.TextOutside = T + G > D;
        break;
    case 2:
        // The reverse order: in the same example the text leaves, and the arrows, which need 5,
        // stay.
        fit.TextOutside = true;
        fit.ArrowsOutside = A + G > D;
        break;
    case 3:
        // If not even the smaller part fits, both leave. Otherwise the text leaves when it is too
        // long alone, and the arrows leave in the remaining case. The example above moves the
        // arrows; with T 12 the text would go.
        if (std::min(A, T) + G > D)
            fit.ArrowsOutside = fit.TextOutside = true;
        else if (T + G > D)
            fit.TextOutside = true;
        else
            fit.ArrowsOutside = true;
        break;
    // Other values leave both parts inside although the room is short.
    default:
        break;
    }
    return fit;
}

void TDimension_::GetTextPosition(const TCAD_DimStyleView& Style, bool& BreakLine, TDimTextOffset& TextOffset,
                                  double TextExtent, TDimFitFlags Fit) {
    // Both calls receive BreakLine by reference, so either can request a gap that the fit test did
    // not ask for.
    TextOffset.Along = GetTextPosAlong(Style, BreakLine, TextExtent, Fit);
    TextOffset.Across = GetTextPosAcross(Style, BreakLine, Fit);
}

void TDimension_::AddTextFrame(const TCAD_DimStyleView& Style) {
    // A negative DIMGAP asks for a visible box around the text; its magnitude still serves as the
    // gap.
    if (!(Style.DIMGAP() < 0)) return;
    const int n = FTextFramePoints.Count();
    // The remainder joins the last corner to the first and closes the box.
    for (int i = 0; i < n; ++i)
        AddBlockLine(FTextFramePoints.Items(i), FTextFramePoints.Items((i + 1) % n), Style.DIMCLRD());
}

double TDimension_::TextExtentOf(const TCAD_DimStyleView&, const TMText_& MText) {
    return GetTextLineWidth(MText);
}

// The order of the steps is fixed by what they consume: the text has to exist to be measured, its
// extent feeds the fit test, the flags feed the placement, and the lines need the frame at its
// final position.
void TDimension_::RegenerateBlock() {
    TCAD_Block* block = CurrentBlock();
    if (!block) return;
    TCAD_EntityList& entities = *block->EntityList();
    // Opened before the entities are cleared, so the return for a missing style also ends the
    // write bracket and clears the flag.
    const RegenerationScope scope(entities, *this);
    entities.Clear();
    FTextFramePoints.Clear();
    const TCAD_DimStyleView* style = GetDimStyle();
    if (!style) return;
    const TCAD_DimStyleView& Style = *style;
    bool BreakLine = false;
    TMText_* MText = nullptr;
    if (MakesText(Style)) {
        // The stored position is provisional; SetP1 below moves the text once its place is known.
        MText = AddDimText(Ftextmidpt, GetDimensionText(Style), Style);
        MText->NotifyChange(MText);
    }
    double TextExtent = MText ? TextExtentOf(Style, *MText) : 0;
    if (MText && !FrameAfterTextPlacement()) {
        BuildTextFrame(Style, TextExtent);
        // For turned text the space used along the line comes from the frame. Since the frame
        // includes a gap on each side, both are taken off again: the 7 by 3 frame turned by 90
        // degrees gives 3 - 1 = 2.
        if (FTextAngle != 0)
            TextExtent = GetTextExtentAlongLine() - 2 * std::fabs(Style.DIMGAP() * Style.DIMSCALE());
    }
    const TDimArrowInfo ArrowInfo = GetArrowInfo(Style);
    // Used for the fit test alone; placement and lines go on with TextExtent.
    const double fitExtent = MText ? FitTextExtent(Style, *MText, TextExtent) : TextExtent;
    TDimFitFlags Fit = GetFitFlags(Style, BreakLine, fitExtent, ArrowInfo.ArrowLength);
    TDimTextOffset TextOffset;
    GetTextPosition(Style, BreakLine, TextOffset, TextExtent, Fit);
    TPoint3D TextPos{0, 0, 0};
    AdjustTextAndLines(Style, TextOffset, TextPos, Fit);
    // PlaceText has the last word on the position and may discard the one just calculated.
    TextPos = PlaceText(Style, TextOffset, TextPos);
    if (MText) {
        MText->SetP1(TextPos);
        TextPlaced(*MText);
        if (FrameAfterTextPlacement()) BuildTextFrame(Style, TextExtent);
    }
    // The frame was built around the origin. Without this move the dimension line would be cut in
    // the wrong place and the box drawn away from the text.
    FTextFramePoints.Move(TextPos);
    // Changed after the text has been placed, so the placement sees the original flags and the
    // parts see the adjusted ones.
    Fit = PartsFit(Fit);
    AddDefPoints(Style);
    AddExtensionLines(Style);
    AddArrowHeads(Style, Fit.ArrowsOutside);
    AddDimensionLines(Style, TextOffset, TextExtent, BreakLine, ArrowInfo, Fit);
    AddTextFrame(Style);
}

TPoint3D TDimension_::PlaceText(const TCAD_DimStyleView&, const TDimTextOffset&, const TPoint3D& TextPos) {
    // The midpoint is stored in world coordinates, while the returned position stays in object
    // coordinates for the block. Writing the field directly avoids a notification in the middle of
    // a rebuild.
    Ftextmidpt = TextPos.FromOcsToWcs(Extrusion());
    return TextPos;
}

void TDimension_::StoreDefPoints(const TPoint3D& LineDefPoint_, const TPoint3D& P2_, const TPoint3D& P3_) {
    // Stores without the tolerance test and without Notify, unlike the public setters; the caller
    // answers for any rebuild that follows from the change.
    Flinedefpt = LineDefPoint_;
    Fp2 = P2_;
    Fp3 = P3_;
}

void TDimension_::StoreTextMidPoint(const TPoint3D& value) {
    Ftextmidpt = value;
}

void TDimension_::FinishBlockEntity(TCAD_Entity& Entity, std::int16_t Colour) {
    Entity.SetColIndex(Colour);
    // Generated parts follow the dimension's layer, not one of their own.
    Entity.SetLayerID(LayerID());
    if (!EntityOptions().contains(eoNoLightning)) Entity.EnableLightning(true);
}

namespace {
TCAD_EntityList& ListOf(TCAD_Block* block) {
    // The block must not be null; the callers test it first.
    return *block->EntityList();
}
} // namespace

void TDimension_::AddBlockLine(const TPoint3D& P1_, const TPoint3D& P2_, std::int16_t Colour) {
    // Without a block the part is silently left out. The other Add helpers follow the same rule.
    if (TCAD_Block* block = CurrentBlock())
        FinishBlockEntity(
            *ListOf(block).AddLine(BlockLineWidth, BlockLTScale, BlockVisible, ZAxis3D, 0, P1_, P2_), Colour);
}

void TDimension_::AddBlockPoint(const TPoint3D& P, std::int16_t Colour) {
    if (TCAD_Block* block = CurrentBlock())
        FinishBlockEntity(*ListOf(block).AddPoint(BlockLTScale, BlockVisible, ZAxis3D, 0, 0, P), Colour);
}

void TDimension_::AddBlockSolid(const TPoint3D& P1_, const TPoint3D& P2_, const TPoint3D& P3_,
                                const TPoint3D& P4_, std::int16_t Colour) {
    if (TCAD_Block* block = CurrentBlock())
        FinishBlockEntity(*ListOf(block).AddSolid(BlockLineWidth, BlockLTScale, BlockVisible, P1_, P2_, P3_,
                                                  P4_, ZAxis3D, 0),
                          Colour);
}

void TDimension_::AddArrowInsert(const TPoint3D& Position, const TPoint3D& Scale, const QString& BlockName,
                                 double Rotation, std::int16_t Colour) {
    if (TCAD_Block* block = CurrentBlock())
        FinishBlockEntity(*ListOf(block).AddInsert(BlockLineWidth, BlockLTScale, BlockVisible, ZAxis3D, 0,
                                                   Rotation, BlockName, Position, Scale, 0, 0, 0, 1, 1),
                          Colour);
}

TMText_* TDimension_::AddDimText(const TPoint3D& Position, const QString& Text_,
                                 const TCAD_DimStyleView& Style) {
    TCAD_Block* block = CurrentBlock();
    // The pointer returned otherwise belongs to the block's list and ends with the next Clear of
    // that list.
    if (!block) return nullptr;
    TMText_* text = ListOf(block).AddMText(BlockLineWidth, BlockLTScale, BlockVisible, ZAxis3D, 0, 0,
                                           Position, GetTextDirection(Style), Text_, QString(),
                                           Style.DIMTXT() * Style.DIMSCALE(), 0, 0, 0, 1.0, 0, 5, 0, 1);
    FinishBlockEntity(*text, Style.DIMCLRD());
    return text;
}

void TDimension_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                           TParentDrawStates ParentDrawStates) {
    if (FDimOptions.contains(doDimensionDirty)) {
        RebuildBlock();
        // RegenerateBlock returns before its scope exists when there is no block, so the flag is
        // cleared here too. Otherwise such a dimension would try to rebuild at each render.
        FDimOptions.exclude(doDimensionDirty);
    }
    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
    const ScopedGLMatrix scope;
    // The block holds object coordinates, so the dimension's matrix has to be applied before the
    // block is rendered.
    MultiplyOCS(*this);
    TCAD_Block* block = Block();
    if (ColIndex() == ByBlock) SetColIndex(White);
    if (!block) return;
    TCAD_EntityList& entities = *block->EntityList();
    {
        // The inner braces end the write bracket before Render reads the same list.
        const TCAD_EntityList::WriteScope write(entities);
        entities.SetBlockColInx(BlockColorIndex());
        entities.SetDrawStyle(ParentEntityList() ? ParentEntityList()->DrawStyle() : sdLayer);
    }
    // A selection already passed down by a parent is kept; otherwise the dimension's own state
    // applies to its parts. The struct is a copy, so the caller does not see the change.
    if (!ParentDrawStates.ParentChoosed) ParentDrawStates.ParentChoosed = Choosed();
    block->Render(rci, ParentDrawStates);
}

void TDimension_::NotifyChange(TGLPersistent* Sender) {
    TCAD_Entity::NotifyChange(Sender);
    // The change is passed on to the parts that exist now; this does not rebuild them.
    if (TCAD_Block* block = CurrentBlock()) {
        const TCAD_EntityList& entities = *block->EntityList();
        for (int i = 0; i < entities.Count(); ++i)
            entities.GetItem(i)->StructureChanged();
    }
}

void TDimension_::EnableLightning(bool Value) {
    TCAD_Entity::EnableLightning(Value);
    if (TCAD_Block* block = CurrentBlock()) {
        const TCAD_EntityList& entities = *block->EntityList();
        for (int i = 0; i < entities.Count(); ++i)
            entities.GetItem(i)->EnableLightning(Value);
    }
}

void TDimension_::RebuildExtents() {
    TCAD_Block* block = CurrentBlock();
    TPoint3D hi{-ExtentLimit, -ExtentLimit, -ExtentLimit}, lo{ExtentLimit, ExtentLimit, ExtentLimit};
    // The box starts inverted and is filled by the list. When nothing can be measured the extents
    // stay marked dirty, so a later request can try again.
    if (!block || block->EntityList()->Count() == 0 || !block->EntityList()->max_min_extents(hi, lo)) {
        MarkExtentsDirty();
        return;
    }
    GrowExtentsByBox(lo, hi);
}

void TDimension_::GrowExtentsByBox(const TPoint3D& lo, const TPoint3D& hi) {
    TCubePoints corners;
    corners.Initialize(lo, hi);
    const Matrix* ocs = OCS_WCS();
    // All eight corners are transformed, because after a rotation the two extreme corners alone no
    // longer bound the box. Without a matrix the corners pass through unchanged.
    corners.Transform(ocs ? *ocs : IdentityMatrix);
    for (int k = 0; k < 8; ++k)
        GrowExtents(corners.Items(k));
    MarkExtentsBuilt();
}

namespace {
// Asks every block entity with the dimension's matrix in the context; true at the first that answers true.
template <typename Test>
bool AnyBlockEntity(TCAD_Block* block, const Matrix& m, const TFangContextInfo& FangContext, Test test) {
    if (!block) return false;
    TFangContextInfo context = FangContext;
    // The copy holds just a pointer to the matrix, so m must outlive the loop; a temporary passed
    // as an argument lasts until the call is complete.
    context.OCS = &m;
    const TCAD_EntityList& entities = *block->EntityList();
    for (int i = 0; i < entities.Count(); ++i)
        if (test(*entities.GetItem(i), context)) return true;
    return false;
}
} // namespace

bool TDimension_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    return AnyBlockEntity(
        Block(), ContextMatrix(FangContext), FangContext,
        [&](TCAD_Entity& e, const TFangContextInfo& c) { return e.IsTouchRect3D(c, RectP1, RectP2); });
}

bool TDimension_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    return AnyBlockEntity(
        CurrentBlock(), ContextMatrix(FangContext), FangContext,
        [&](TCAD_Entity& e, const TFangContextInfo& c) { return e.Is_Point_Inside_Object3D(aPoint, c); });
}

void TDimension_::AssignEntity(const TGLPersistent* Source) {
    TCAD_Entity::AssignEntity(Source);
    const auto* source = dynamic_cast<const TDimension_*>(Source);
    // A source that is no dimension passes on the general entity data and nothing more.
    if (!source) return;
    // The fields are assigned directly, so copying triggers none of the setters' notifications.
    Fcloneinspt = source->Fcloneinspt;
    Flinedefpt = source->Flinedefpt;
    Ftextmidpt = source->Ftextmidpt;
    FTextAngle = source->FTextAngle;
    FText = source->FText;
    FStylehandle = source->FStylehandle;
    FDimensionType = source->FDimensionType;
    Fp2 = source->Fp2;
    Fp3 = source->Fp3;
    FTextFramePoints.Assign(&source->FTextFramePoints);
    FDimOptions = source->FDimOptions;
    // The copy keeps the block it already has. Sharing the source's block would let the destructor
    // of one dimension remove the picture of the other.
    if (FBlockPtr) FBlockhandle = FBlockPtr->BlockName();
}
