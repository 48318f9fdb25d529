/*
 * Turns a string with format codes into lines of runs, measures them, draws them and keeps the
 * corners of their block for hit tests. A change notification parses the text again and marks the
 * measures out of date. The next DoRender measures before it calls the base class, because
 * BuildList places the lines by the stored block size, line widths and first ascent.
 * RebuildExtents does without those measures: it works from the raw text and leaves the four world
 * points that IsInsideRect3D tests.
 */
#include "cad/entities/MText_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/geometry/CADEntityUtils.h"
#include "cad/scene/GLCADConversions.h"
#include "cad/scene/GLKVBTextParser.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Baseline distance as a multiple of the first line's ascent: an ascent of 3 puts the baselines 5
// apart at a spacing factor of 1.
constexpr double LinePitch = 5.0 / 3.0;

// The run's advance: the cell increments of its characters times its height.
double RunAdvance(const TGLTextItem& run) {
    const TFontEntry* entry = run.TextFontEntry();
    if (!entry) return 0;
    double advance = 0;
    for (const QChar c : run.Text()) {
        const TGlyphData* glyph = entry->Dictionary().Find(c.unicode());
        // A character without a glyph ends the drawing with an error here, whereas
        // ComputeTextAttributes skips it, so the dictionary must hold every character of a drawn
        // run.
        if (!glyph) throw EGLTextError(QStringLiteral("Texteintrag nicht gefunden"));
        advance += glyph->GlyphMetricsFloat.gmfCellIncX;
    }
    return advance * run.TextDescription().TextHeight();
}

} // namespace

// The base class gets an empty string, because parsing needs FDecodedText, which is created only
// in this body; the real text follows through SetTextStr.
TMText_::TMText_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                 double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                 const QString& TextString_, const QString& TextStyleName_, double TextHeight_,
                 double XScale_, double Flag42_, double Flag43_, double Flag44_, double ObliqueAngle_,
                 std::uint8_t Flag71_, std::uint8_t HorAlign_, std::uint8_t Flag73_, std::int16_t ColIndex,
                 std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                 std::uint8_t EntityKind_, const QString& Entityhandle)
    : TText_(LW, LTS, Visi, Extr, Thickness_, Angle1_, P1_, AlignmentPoint_, QString(), TextStyleName_,
             TextHeight_, XScale_, ObliqueAngle_, Flag71_, HorAlign_, Flag73_, ColIndex, LayerID, LinetypeID,
             ParentEntityList_, EntityKind_, Entityhandle),
      FFlag_42(Flag42_), FFlag_43(Flag43_), FFlag_44(Flag44_),
      FLineSpace(std::make_unique<TGLTextLineSpace>()) {
    FLineSpace->SetSpaceStyle(lssOne);
    FDecodedText = std::make_unique<TGLTextLines>(Fonts());
    FDecodedText->OnChange = [this](TGLPersistent*) {
        FOptions.include(mtoTextAttribsDirty);
        NotifyEntityDataChange(this);
    };
    // The alignment point is a direction here, not a position. Unless it coincides with P1_, its
    // angle replaces Angle1_: (0, 1, 0) gives atan2(1, 0), which is 90 degrees.
    const TPoint3D& align = Align_pt();
    if (DiffersBeyond(align, P1_))
        SetAngle(NormalizeAngle(std::atan2(align.y, align.x)) * 180 / std::numbers::pi);
    FOptions.include(mtoTextAttribsDirty);
    SetTextStr(TextString_);
    // SetTextStr returns early when the text is empty, so this explicit parse covers that case
    // too.
    Reparse();
}

// reset() nulls the pointer before it deletes the lines, so a notification arriving during the
// deletion stops at the null test in Reparse.
TMText_::~TMText_() {
    FDecodedText.reset();
    FLineSpace.reset();
}

void TMText_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(MTextKind, [](TCAD_EntityList* list) {
        return std::make_unique<TMText_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0},
                                         QString(), QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, list,
                                         MTextKind, QString());
    });
}

TFontManager* TMText_::Fonts() const {
    const DocumentServices* document = Document();
    return document ? const_cast<DocumentServices*>(document)->FontManager() : nullptr;
}

void TMText_::SetTextStr(const QString& value) {
    if (value == TextStr()) return;
    TText_::SetTextStr(value);
    NotifyEntityDataChange(this);
}

// The parsed lines are not copied; the closing notification rebuilds them from this entity's text
// once the base class has done its part.
void TMText_::AssignEntity(const TGLPersistent* Source) {
    if (const auto* source = dynamic_cast<const TMText_*>(Source)) {
        FFlag_42 = source->FFlag_42;
        FFlag_43 = source->FFlag_43;
        FFlag_44 = source->FFlag_44;
    }
    TText_::AssignEntity(Source);
    NotifyChange(this);
}

void TMText_::Reparse() {
    if (!FDecodedText) return;
    FDecodedText->Clear();
    TGLTextACTextParser parser(Fonts());
    parser.Parse(TextStr(), TextHeight(), FDecodedText.get());
    FOptions.include(mtoTextAttribsDirty);
}

void TMText_::NotifyChange(TGLPersistent* Sender) {
    TText_::NotifyChange(Sender);
    Reparse();
}

// The height runs from the top of the first line to the bottom of the last: three lines with a
// first ascent of 3 and a last descent of -1 give 3 + 2 * 5 + 1 = 14.
void TMText_::ComputeTextAttributes() {
    FDecodedText->PrepareAll();
    const int n = FDecodedText->Count();
    double width = 0, depth = 0, lastDescent = 0;
    FFirstAscent = 0;
    FLineWidths.assign(std::size_t(n), 0);
    for (int l = 0; l < n; ++l) {
        const TGLTextItemList& line = *(*FDecodedText)[l];
        double ascent = 0, descent = 0, lineWidth = 0;
        for (int r = 0; r < line.Count(); ++r) {
            const TGLTextItem& run = *line[r];
            depth = std::max(depth, double(run.Extrusion()));
            const TFontEntry* entry = run.TextFontEntry();
            if (!entry) continue;
            const double h = run.TextDescription().TextHeight();
            for (const QChar c : run.Text()) {
                const TGlyphData* glyph = entry->Dictionary().Find(c.unicode());
                if (!glyph) continue;
                const TGlyphMetricsFloat& g = glyph->GlyphMetricsFloat;
                ascent = std::max(ascent, g.gmfptGlyphOriginY * h);
                descent = std::min(descent, (g.gmfptGlyphOriginY - g.gmfBlackBoxY) * h);
                lineWidth += g.gmfCellIncX * h;
            }
        }
        FLineWidths[std::size_t(l)] = lineWidth;
        width = std::max(width, lineWidth);
        if (l == 0) FFirstAscent = ascent;
        if (l == n - 1) lastDescent = descent;
    }
    FTextAttributes.BlackBox.Width = width;
    FTextAttributes.BlackBox.Height = FFirstAscent + (n - 1) * LinePitch * FFirstAscent - lastDescent;
    FTextAttributes.BlackBox.Depth = depth;
}

void TMText_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                       TParentDrawStates ParentDrawStates) {
    if (FDecodedText->Count() > 0 && FOptions.contains(mtoTextAttribsDirty)) {
        ComputeTextAttributes();
        FOptions.exclude(mtoTextAttribsDirty);
    }
    FDecodedText->ReleaseAll();
    FDecodedText->PrepareAll();
    TText_::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
}

// Numbers the nine points row by row from the top left: 6 gives row 5 / 3 = 1 and column 5 % 3 =
// 2, so right and centre.
TMText_::Adjust TMText_::AdjustOf(std::uint8_t attachment, TGLTextVertAdjust Default) {
    if (attachment < 1 || attachment > 9) return {haLeft, Default};
    const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
    return {column == 0   ? haLeft
            : column == 1 ? haCenter
                          : haRight,
            row == 0   ? vaTop
            : row == 1 ? vaCenter
                       : vaBottom};
}

void TMText_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    PushPlacement();
    // Pops the matrix on every way out, including the early return for an empty text and an error
    // thrown by RunAdvance, so the matrix stack stays balanced.
    struct PopMatrix {
        ~PopMatrix() { glPopMatrix(); }
    } popPlacement;
    const int n = FDecodedText->Count();
    if (n == 0) return;
    const Adjust adjust = AdjustOf(Flag71(), vaBaseLine);
    const double W = FTextAttributes.BlackBox.Width, H = FTextAttributes.BlackBox.Height;
    glRotated(Angle(), 0, 0, 1);
    double dx = 0, dy = 0;
    if (adjust.Horz == haCenter) dx = -W / 2;
    if (adjust.Horz == haRight) dx = -W;
    // Places the first baseline relative to P1. With H = 14 and an ascent of 3, bottom gives 14 -
    // 3 = 11, centre 7 - 3 = 4 and top -3; the baseline case stays at 0.
    if (adjust.Vert == vaBottom) dy = std::fabs(H);
    if (adjust.Vert == vaCenter) dy = H / 2;
    if (adjust.Vert != vaBaseLine) dy -= FFirstAscent;
    glTranslated(dx, dy, 0);
    for (int l = 0; l < n; ++l) {
        const TGLTextItemList& line = *(*FDecodedText)[l];
        const double lineWidth = std::size_t(l) < FLineWidths.size() ? FLineWidths[std::size_t(l)] : 0;
        double shift = 0;
        if (adjust.Horz == haCenter) shift = (W - lineWidth) / 2;
        if (adjust.Horz == haRight) shift = W - lineWidth;
        {
            glPushMatrix();
            PopMatrix popLine;
            if (shift > 0) glTranslated(shift, 0, 0);
            for (int r = 0; r < line.Count(); ++r) {
                TGLTextItem& run = *line[r];
                const double h = run.TextDescription().TextHeight();
                {
                    glPushMatrix();
                    PopMatrix popRun;
                    // The height scales only the run, inside its own matrix level, because
                    // RunAdvance already includes it. Z keeps the factor 1, so the height does not
                    // stretch the run's extrusion.
                    glScaled(h, h, 1);
                    run.BuildList(rci);
                }
                glTranslated(RunAdvance(run), 0, 0);
            }
        }
        // The line's matrix is already popped, so this step down starts at the line's beginning
        // and adds up from line to line.
        glTranslated(0, -(FFirstAscent * LinePitch * FFlag_44), 0);
    }
}

void TMText_::RebuildExtents() {
    if (FDecodedText->Count() == 0) return;
    TAffineVector maxPoint{float(-ExtentLimit), float(-ExtentLimit), float(-ExtentLimit)};
    TAffineVector minPoint{float(ExtentLimit), float(ExtentLimit), float(ExtentLimit)};
    const Adjust attachment = AdjustOf(Flag71(), vaTop);
    TGLTextAdjust adjust;
    adjust.SetHorz(attachment.Horz);
    adjust.SetVert(attachment.Vert);
    CalcMTextExtents(maxPoint, minPoint, &adjust, Fonts(), TextStr(), FFlag_44,
                     Flag73() == 1 ? lstMinimum : lstExact, lssAsDefinied, 1,
                     -Angle() * std::numbers::pi / 180, TextHeight());
    const double x0 = minPoint[0], y0 = minPoint[1], x1 = maxPoint[0], y1 = maxPoint[1], z = maxPoint[2];
    std::vector<TPoint3D>& points = MutableExtentPoints();
    points.clear();
    // P1 is stored in the extrusion's frame, so it is added before the conversion to world
    // coordinates.
    for (const TPoint3D& corner :
         {TPoint3D{x0, y1, z}, TPoint3D{x0, y0, z}, TPoint3D{x1, y0, z}, TPoint3D{x1, y1, z}})
        points.push_back(OcsToWcsPoint(Extrusion(), corner + P1()));
    for (const TPoint3D& p : points)
        GrowExtents(p);
    MarkExtentsBuilt();
}

// RebuildExtents returns without marking when there are no lines; marking again here makes the
// extents count as built in that case too.
void TMText_::ForceRebuildExtents() {
    ResetExtents();
    RebuildExtents();
    MarkExtentsBuilt();
}

// P1 belongs to the extrusion's frame but the vector is a world one, so the sum is made in world
// coordinates between two conversions.
void TMText_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D world = OcsToWcsPoint(Extrusion(), P1());
    SetP1((world + Relativ_dPoint).FromWcsToOcs(Extrusion()));
    NotifyChange(this);
}

// Relies on the points left by an earlier RebuildExtents; while there are none, the text does not
// count as inside.
bool TMText_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (ExtentPoints().empty() || !FangContext.map_fn) return false;
    const Matrix m = HitTestMatrix(FangContext);
    for (const TPoint3D& p : ExtentPoints())
        if (!StrictlyInside(FangContext.map_fn(p, &m), RectP1, RectP2)) return false;
    return true;
}
