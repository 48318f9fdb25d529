/*
 * Draws a string by calling one display list per character, and answers hit tests and insertion
 * snaps for it. DoRender makes sure that a font entry with the needed glyphs is held before it
 * passes on to the base rendering; BuildList draws from that entry and does nothing without one.
 * The entry and the manager it came from are set and cleared together, and a changed string gives
 * the entry back so that the next rendering fetches a fitting one.
 */
#include "cad/entities/Text_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/geometry/CADEntityUtils.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::int32_t InsertionSnap = 64;

void Quoted(QString& text, const QString& what) {
    text += QLatin1Char('"') + what + QLatin1Char('"');
}

// Other kinds request no font entry in DoRender, so BuildList returns at once for them.
bool IsDrawnTextKind(std::uint8_t kind) {
    return kind == 5 || kind == 6 || kind == 7 || kind == 17;
}

} // namespace

// With corners (10, 10) and (0, 0) the point (5, 5) is inside and (10, 5) is not; a rectangle
// without width or height contains nothing.
bool TText_::StrictlyInside(TPoint p, TPoint a, TPoint b) {
    return p.X > std::min(a.X, b.X) && p.X < std::max(a.X, b.X) && p.Y > std::min(a.Y, b.Y) &&
           p.Y < std::max(a.Y, b.Y);
}

// An alignment point closer to the origin than PointTolerance counts as not given and becomes P1:
// P1 = (5, 5, 0) with alignment (0, 0, 0) stores (5, 5, 0). An alignment at the origin itself has
// to be set through SetAlign_pt.
TText_::TText_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
               double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
               const QString& TextString_, const QString& TextStyleName_, double TextHeight_, double XScale_,
               double ObliqueAngle_, std::uint8_t Flag71_, std::uint8_t HorAlign_, std::uint8_t Flag73_,
               std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
               TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, Thickness_, Angle1_, P1_, ColIndex, LayerID, LinetypeID, ParentEntityList_,
              EntityKind_, Entityhandle),
      FTextStr(TextString_), FTextStyleName(TextStyleName_),
      FAlign_pt(AlignmentPoint_.VectorLength() < PointTolerance ? P1_ : AlignmentPoint_),
      FTextHeight(TextHeight_), FXScale(XScale_), FObliqueAngle(ObliqueAngle_), FFlag71(Flag71_),
      FHor_Align(HorAlign_), FFlag73(Flag73_) {}

TText_::~TText_() {
    FExtentPoints.clear();
    // The manager holds this object as a client, so the entry is given back before the object
    // goes. A base destructor would no longer reach this class's DestroyHandle.
    ReleaseFontEntry();
}

void TText_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(TextKind, [](TCAD_EntityList* list) {
        return std::make_unique<TText_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0},
                                        QString(), QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0, list, TextKind,
                                        QString());
    });
}

void TText_::ReleaseFontEntry() {
    if (FTextFontEntry && FEntryManager) FEntryManager->Release(FTextFontEntry, this);
    FTextFontEntry = nullptr;
    FEntryManager = nullptr;
}

// The manager is already dropping the entry, so the pointers are cleared without calling Release.
// A notice about an entry other than the held one is ignored.
void TText_::FontEntryDropped(TFontEntry* entry) {
    if (entry != FTextFontEntry) return;
    FTextFontEntry = nullptr;
    FEntryManager = nullptr;
}

void TText_::DestroyHandle() {
    ReleaseFontEntry();
    TPoint_::DestroyHandle();
}

void TText_::SetTextStr(const QString& value) {
    if (value == FTextStr) return;
    FTextStr = value;
    // The held entry has the glyphs of the old string only.
    ReleaseFontEntry();
    NotifyChange(this);
}

void TText_::SetAlign_pt(const TPoint3D& value) {
    if (!DiffersBeyond(value, FAlign_pt)) return;
    FAlign_pt = value;
    NotifyChange(this);
}

void TText_::AssignEntity(const TGLPersistent* Source) {
    TPoint_::AssignEntity(Source);
    const auto* source = dynamic_cast<const TText_*>(Source);
    if (!source) return;
    FTextHeight = source->FTextHeight;
    // Compared first, so that an equal string keeps the held entry and its glyphs.
    if (FTextStr != source->FTextStr) {
        FTextStr = source->FTextStr;
        ReleaseFontEntry();
    }
    FTextStyleName = source->FTextStyleName;
    FAlign_pt = source->FAlign_pt;
    FHor_Align = source->FHor_Align;
    FFlag71 = source->FFlag71;
    FFlag73 = source->FFlag73;
    FXScale = source->FXScale;
    FObliqueAngle = source->FObliqueAngle;
}

TText_::Measures TText_::MeasureText(const QString& text) const {
    Measures m;
    if (!FTextFontEntry) return m;
    const TglDataDictionary& dictionary = FTextFontEntry->Dictionary();
    for (const QChar c : text) {
        const TGlyphData* glyph = dictionary.Find(c.unicode());
        if (!glyph) continue;
        const TGlyphMetricsFloat& g = glyph->GlyphMetricsFloat;
        // The width adds up cell advances, not the black boxes. A glyph with origin y 0.7 and
        // black box height 0.9 gives ascent 0.7 and descent -0.2.
        m.Width += g.gmfCellIncX;
        m.Ascent = std::max(m.Ascent, double(g.gmfptGlyphOriginY));
        m.Descent = std::min(m.Descent, double(g.gmfptGlyphOriginY) - g.gmfBlackBoxY);
    }
    return m;
}

TGLTextHorzAdjust TText_::HorzAdjustOf(std::uint8_t horAlign) {
    return horAlign <= haFitIn ? TGLTextHorzAdjust(horAlign) : haLeft;
}

TGLTextVertAdjust TText_::VertAdjustOf(std::uint8_t flag73) {
    switch (flag73) {
    case 1:
        return vaBottom;
    case 2:
        return vaCenter;
    case 3:
        return vaTop;
    default:
        return vaBaseLine;
    }
}

void TText_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                      TParentDrawStates ParentDrawStates) {
    if (!FTextStr.isEmpty() && IsDrawnTextKind(EntityKind())) {
        // A held entry serves only if it has a handle for the current context and a glyph for each
        // character; one that lacks the C of "ABC" is replaced as a whole.
        bool complete = FTextFontEntry && FTextFontEntry->HandleAllocatedForContext();
        if (complete) {
            const TglDataDictionary& dictionary = FTextFontEntry->Dictionary();
            complete = std::all_of(FTextStr.begin(), FTextStr.end(),
                                   [&](QChar c) { return dictionary.Find(c.unicode()) != nullptr; });
        }
        DocumentServices* document = Document();
        TFontManager* manager = document ? document->FontManager() : nullptr;
        if (!complete && manager) {
            // Given back before the pointer is overwritten, since the old entry could not be
            // released afterwards.
            ReleaseFontEntry();
            FTextFontEntry = manager->GetFontBase(FFontName, FTextStr, this, 0, FTextExtrusion, FFontStyles);
            FEntryManager = manager;
        }
    }
    TPoint_::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
}

void TText_::BuildList(TRenderContextInfo&, TParentDrawStates) {
    if (!FTextFontEntry) return;
    PushPlacement();
    const TGLTextHorzAdjust horz = HorzAdjustOf(FHor_Align);
    const TGLTextVertAdjust vert = VertAdjustOf(FFlag73);
    if (!FTextStr.isEmpty()) {
        glPushMatrix();
        // Zero means no scale is set; passing it on would flatten the text to nothing.
        if (FXScale != 0) glScaled(FXScale, 1, 1);
        if (Angle() != 0) glRotated(Angle(), 0, 0, 1);
        // The translation is issued last and so acts on the glyphs first, which lets dx and dy
        // stay in glyph units. With height 2.5 and ascent 0.5 the scale is 5, and a centred width
        // of 3 shifts by -1.5 units, or -7.5 once scaled.
        if (horz != haLeft || vert != vaBaseLine || FTextHeight != 0) {
            const Measures m = MeasureText(FTextStr);
            // A string without ascent (blanks only) has no tallest glyph to scale by.
            if (FTextHeight != 0 && m.Ascent > 0) glScaled(FTextHeight / m.Ascent, FTextHeight / m.Ascent, 1);
            double dx = 0, dy = 0;
            if (horz == haCenter) dx = -m.Width / 2;
            if (horz == haRight) dx = -m.Width;
            if (vert == vaTop) dy = -m.Ascent;
            // Brings the middle of the span from descent to ascent onto the insertion height: 0.7
            // and -0.2 give 0.1 - 0.35 = -0.25.
            if (vert == vaCenter) dy = std::fabs(m.Descent) / 2 - m.Ascent / 2;
            if (vert == vaBottom) dy = std::fabs(m.Descent);
            glTranslated(dx, dy, 0);
        }
        glPushAttrib(GL_LIST_BIT);
        glListBase(FTextFontEntry->Handle());
        const TglDataDictionary& dictionary = FTextFontEntry->Dictionary();
        for (const QChar c : FTextStr) {
            const TGlyphData* glyph = dictionary.Find(c.unicode());
            // MeasureText skips a missing glyph, but here it is an error. The attribute stack and
            // both matrices, the text's and the placement's, are popped before the throw so that
            // the GL stacks stay balanced.
            if (!glyph || !glIsList(glyph->Base)) {
                glPopAttrib();
                glPopMatrix();
                glPopMatrix();
                QString message = QStringLiteral("Displaylist for ");
                Quoted(message, QString(c));
                message += QStringLiteral(" in ");
                Quoted(message, FTextStr);
                throw EGLTextError(message + QStringLiteral(" not found"));
            }
            glCallList(glyph->Base);
        }
        glPopAttrib();
        glPopMatrix();
    }
    glPopMatrix();
}

// Only the local origin, put through the entity's matrix, enters the box; the size of the string
// does not.
void TText_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    GrowExtents(TransformPoint({0, 0, 0}, ocs ? *ocs : IdentityMatrix));
    MarkExtentsBuilt();
}

// The alignment point moves along, so its offset from P1 stays the same. The closing call notifies
// even when SetAlign_pt ignores a shift within its tolerance.
void TText_::Move_(const TPoint3D& Relativ_dPoint) {
    SetP1(P1() + Relativ_dPoint);
    SetAlign_pt(FAlign_pt + Relativ_dPoint);
    NotifyChange(this);
}

// The outline points of the derived kinds are world points already, so the entity's own matrix
// must not be applied to them again.
Matrix TText_::HitTestMatrix(const TFangContextInfo& FangContext) {
    if (EntityKind() == TextKind) return ContextMatrix(FangContext);
    return FangContext.OCS ? *FangContext.OCS : IdentityMatrix;
}

bool TText_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (FExtentPoints.size() < 4 || !FangContext.map_fn) return false;
    const Matrix m = HitTestMatrix(FangContext);
    std::array<TPoint, 4> pixels;
    for (int i = 0; i < 4; ++i)
        pixels[i] = FangContext.map_fn(FExtentPoints[i], &m);
    // The modulo closes the outline with the edge from point 3 back to point 0.
    for (int i = 0; i < 4; ++i)
        if (TCADEntityUtils::IsTouchRect_Line(pixels[i], pixels[(i + 1) % 4], RectP1, RectP2)) return true;
    return false;
}

bool TText_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix m = HitTestMatrix(FangContext);
    for (const TPoint3D& p : ExtentsCorners())
        if (!StrictlyInside(FangContext.map_fn(p, &m), RectP1, RectP2)) return false;
    return true;
}

void TText_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, InsertionSnap)) return;
    // Both points are OCS points; the entity's matrix already holds the translation by P1.
    const Matrix c = ContextMatrix(FCI);
    const Matrix* ocs = OCS_WCS();
    const bool inBlock = ParentEntityList() && ParentEntityList()->ListType() == eltBlock && FCI.OCS;
    for (const TPoint3D& candidate : {P1(), FAlign_pt}) {
        // Subtracting P1 keeps the translation from counting twice: P1 = (10, 5, 0) and alignment
        // (15, 5, 0) give the local points (0, 0, 0) and (5, 0, 0).
        const TPoint3D local = candidate - P1();
        TPoint3D world = TransformPoint(local, ocs ? *ocs : IdentityMatrix);
        // Inside a block the entity's matrix leads only to block coordinates; the context's matrix
        // takes the point on to the world.
        if (inBlock) world = TransformPoint(world, *FCI.OCS);
        if (Check_closest_vertex(FCI.map_fn(local, &c), P_, Fangresult, InsertionSnap, world))
            Fangresult.Entity = this;
    }
}
