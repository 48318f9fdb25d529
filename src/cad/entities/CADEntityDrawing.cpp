// The drawing part of the entity base: the render frame, colour and material resolution under the snap
// tool's styles, line types through the cached pattern list, and the side faces of extruded segments.
#include "cad/entities/CADEntity.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/DrawSteps.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/GLMaterial.h"

#include <GL/gl.h>
#include <utility>

namespace {

// Marks the case where no registry entry replaces the entity's own colour. ApplyMaterial then uses
// the library material or FEntityGLColor, so this value must be tested for before an index goes to
// the registry.
constexpr std::int32_t OwnColorIndex = -2;

bool IsBlendedFangStyle(TCADFang_Style style) {
    return style == fsBlendedAndBold || style == fsBlendedAndBold_OnlyBlendTextures;
}

// The front emission of a registry entry as a Windows colour; the entry is taken and given back at once.
TColor RegistryColor(TKVBCADColors* registry, std::int32_t index) {
    // Without a registry the answer is black, so blending code can call this without testing for a
    // document first.
    if (!registry) return clBlack;
    TKVBCADColor* entry = registry->BeginUse(index);
    const TColor color = entry->FrontProperties().Emission().AsWinColor();
    registry->EndUse(entry);
    return color;
}

// Takes a registry colour for the duration of one scope.
class ColorUse {
public:
    // The entry is taken here and given back in the destructor, so ApplyMaterial may return from
    // the middle of its work without leaving the entry in use.
    ColorUse(TKVBCADColors& registry, std::int32_t index)
        : FRegistry(registry), FEntry(registry.BeginUse(index)) {}
    ~ColorUse() { FRegistry.EndUse(FEntry); }
    // A copy would give the same entry back twice for one BeginUse.
    ColorUse(const ColorUse&) = delete;
    ColorUse& operator=(const ColorUse&) = delete;
    TKVBCADColor& Entry() const { return *FEntry; }

private:
    TKVBCADColors& FRegistry;
    TKVBCADColor* FEntry;
};

// Only the alpha of the target changes; red, green and blue stay as they were.
void CopyAlpha(TGLKVBColor& target, const TGLColor& source) {
    TVector4f color = target.Color();
    color[3] = source.Alpha();
    target.Initialize(color);
}

TVector4f BlackWithAlpha(float alpha) {
    return {0, 0, 0, alpha};
}

// The line state (width, smoothing, stipple) as it was, given back at the end of the scope. Reads and
// restores only what changed, which costs far less than a pushed attribute block per entity; while a
// display list is being recorded the block is pushed, so that the list restores at replay.
class LineStateKept {
public:
    LineStateKept() {
        // GL_LIST_INDEX is nonzero while a display list is being recorded. Queries run at once and
        // are not recorded, so values read now would say nothing about the line state at replay;
        // the pushed block is recorded and does.
        glGetIntegerv(GL_LIST_INDEX, &FRecording);
        if (FRecording) {
            glPushAttrib(GL_LINE_BIT);
            return;
        }
        glGetFloatv(GL_LINE_WIDTH, &FWidth);
        FSmooth = glIsEnabled(GL_LINE_SMOOTH);
        FStipple = glIsEnabled(GL_LINE_STIPPLE);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &FPattern);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &FRepeat);
    }
    ~LineStateKept() {
        // The branch follows the flag stored by the constructor, so each push meets exactly one
        // pop. The list being recorded must therefore stay open for the whole scope.
        if (FRecording) {
            glPopAttrib();
            return;
        }
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        if (width != FWidth) glLineWidth(FWidth);
        if (glIsEnabled(GL_LINE_SMOOTH) != FSmooth) Switch(GL_LINE_SMOOTH, FSmooth);
        if (glIsEnabled(GL_LINE_STIPPLE) != FStipple) Switch(GL_LINE_STIPPLE, FStipple);
        GLint pattern = 0, repeat = 0;
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
        // glLineStipple sets factor and pattern together, so a difference in either one calls for
        // both saved values.
        if (pattern != FPattern || repeat != FRepeat) glLineStipple(FRepeat, GLushort(FPattern));
    }
    LineStateKept(const LineStateKept&) = delete;
    LineStateKept& operator=(const LineStateKept&) = delete;

private:
    static void Switch(GLenum capability, GLboolean on) {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    }

    GLint FRecording = 0;
    GLfloat FWidth = 1;
    GLboolean FSmooth = GL_FALSE, FStipple = GL_FALSE;
    // These are GL's own initial values, a full pattern repeated once.
    GLint FPattern = 0xFFFF, FRepeat = 1;
};

} // namespace

// Draws the entity in one or more passes. ApplyMaterial sets up the first pass, and
// UnApplyMaterial answers true as long as the library material wants the scene object drawn again.
// The body runs at least once, also for an entity without a material.
void TCAD_Entity::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                           TParentDrawStates ParentDrawStates) {
    const GLenum mode = GetPolygonMode();
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    // Picking in this engine is screen-space arithmetic: no GL name is loaded.
    ApplyMaterial(rci);
    // Taken before ApplyLineWidth, so the width and stipple set there end with this entity. Line
    // state changed earlier by ApplyMaterial counts as the state to return to.
    const LineStateKept lineState;
    // As a destructor this runs on every way out, also when drawing throws. It is declared after
    // lineState and so runs before the line state is restored.
    struct FrameEnd {
        TRenderContextInfo& rci;
        ~FrameEnd() {
            rci.GLStates.Disable(stBlend);
            rci.GLStates.Disable(stAlphaTest);
        }
    } frameEnd{rci};
    ApplyLineWidth(rci, ParentDrawStates);
    do {
        TGLKVBSceneObject::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
    } while (UnApplyMaterial(rci));
}

// Both halves are needed: an intensity of 0 or the NoBlendColor marker switches the tint of the
// whole list off.
bool TCAD_Entity::ListBlends() const {
    return FParentEntityList && FParentEntityList->BlendIntensity() != 0 &&
           FParentEntityList->BlendColor() != NoBlendColor;
}

// Gives the colour that blending starts from. In fill mode the material's front emission counts,
// otherwise the registry entry of FColIndex. Both paths read the emission, so the results can be
// mixed alike.
TColor TCAD_Entity::OwnColor(TGLLibMaterial* Material) {
    DocumentServices* document = Document();
    if (Material && document && document->Fillmode())
        return Material->Material().FrontProperties().Emission().AsWinColor();
    return RegistryColor(document ? document->ColorRegistry() : nullptr, FColIndex);
}

// Works in three steps: the index from layer or block, then the snap tool's style, then the tint
// of the list. Lighting is both input and output; only the fsRedAndGrey style clears it, and
// otherwise the caller's value stays.
std::int32_t TCAD_Entity::ResolveColorIndex(bool& Lighting) {
    DocumentServices* document = Document();
    TGLLibMaterial* material = GetLibMaterial();
    // Without a document the style falls back to fsFangBold, whose case does nothing. The cases
    // that use the document pointer unchecked rely on this.
    const TCADFang_Style style = document ? document->FangStyle() : fsFangBold;
    const TSelectDrawStyle drawStyle = FParentEntityList ? FParentEntityList->DrawStyle() : sdLayer;
    const bool blockList = FParentEntityList && FParentEntityList->ListType() == eltBlock;
    TKVBCADColors* registry = document ? document->ColorRegistry() : nullptr;

    std::int32_t normal = OwnColorIndex;
    // Index 256 means by layer and 0 means by block. Any other index, say 5, leaves OwnColorIndex
    // in place, and so does 256 with an unknown layer or 0 outside a block list.
    if (FColIndex == 256) {
        const TCAD_LayerView* layer = document ? document->LayerByID(FLayerID) : nullptr;
        if (layer) normal = layer->ColIndex();
    } else if (FColIndex == 0 && blockList) {
        normal = FParentEntityList->BlockColInx();
    }
    // Mixes the entity's own colour with the selection or highlight colour and registers the
    // result, because callers can only pass on an index. Without a registry the unmixed index is
    // returned.
    auto blendWith = [&](std::int32_t fangColor) {
        if (!registry || !document) return fangColor;
        const TColor blended = TKVBCADColors::BlendColors(
            OwnColor(material), RegistryColor(registry, fangColor), document->FangBlendIntensity());
        return registry->AddOrGetColor(blended, false);
    };

    std::int32_t index = normal;
    switch (style) {
    case fsFangBold:
        break;
    case fsRedAndGrey:
        if (drawStyle == sdSelected) {
            index = document->SelectionColor();
            Lighting = false;
        } else if (drawStyle == sdHighlighted) {
            index = document->HighlightColor();
            Lighting = false;
        } else if (document->SelectionActive()) {
            // Reached only by entities that are neither selected nor highlighted: while a
            // selection is active they step back into the common colour for the rest.
            index = document->NotSelectionColor();
            Lighting = false;
        } else if (FColIndex == 0 && !blockList) {
            index = 7;
        }
        break;
    case fsBlinking:
        index = OwnColorIndex;
        break;
    case fsRed_and_Bold:
        if (drawStyle == sdSelected)
            index = document->SelectionColor();
        else if (drawStyle == sdHighlighted)
            index = document->HighlightColor();
        break;
    case fsBlendedAndBold:
    case fsBlendedAndBold_OnlyBlendTextures: {
        if (drawStyle == sdLayer) break;
        const std::int32_t fangColor =
            drawStyle == sdSelected ? document->SelectionColor() : document->HighlightColor();
        // The texture-only style mixes just where a material with an enabled texture exists;
        // everything else takes the plain selection or highlight colour.
        const bool blend =
            style == fsBlendedAndBold || (material && material->Material().Texture().Enabled());
        index = blend ? blendWith(fangColor) : fangColor;
        break;
    }
    }

    // The list's tint comes last and works on the result of the style, so a selected entity in a
    // tinted list is tinted too.
    if (ListBlends() && registry) {
        // OwnColorIndex is no registry index, so the starting colour has to come from OwnColor in
        // that case.
        const TColor base = index == OwnColorIndex ? OwnColor(material) : RegistryColor(registry, index);
        index = registry->AddOrGetColor(TKVBCADColors::BlendColors(base, FParentEntityList->BlendColor(),
                                                                   FParentEntityList->BlendIntensity()),
                                        false);
    }
    return index;
}

namespace {

// Lit: the front and back face properties; unlit: their emission only.
void ApplyFaces(TRenderContextInfo& rci, const TGLKVBFaceProperties& front, const TGLKVBFaceProperties& back,
                bool Lighting) {
    // With lighting wanted, each face applies its full set of properties.
    if (Lighting) {
        front.Apply(rci, cmFront);
        back.Apply(rci, cmBack);
        return;
    }
    // Black ambient, diffuse and specular leave the lights nothing to add, so the emission alone
    // gives the colour. The alphas are kept because GL takes the alpha of a lit vertex from the
    // diffuse material.
    rci.GLStates.SetGLMaterialColors(cmFront, front.Emission().Color(),
                                     BlackWithAlpha(front.Ambient().Alpha()),
                                     BlackWithAlpha(front.Diffuse().Alpha()),
                                     BlackWithAlpha(front.Specular().Alpha()), float(front.Shininess()));
    // The back face gets alpha 1 in these three colours, whatever its own properties hold.
    rci.GLStates.SetGLMaterialColors(cmBack, back.Emission().Color(), BlackWithAlpha(1), BlackWithAlpha(1),
                                     BlackWithAlpha(1), float(back.Shininess()));
}

} // namespace

void TCAD_Entity::ApplyColor(TRenderContextInfo& rci, const TKVBCADColor& Color, bool Lighting) {
    ApplyFaces(rci, Color.FrontProperties(), Color.BackProperties(), Lighting);
}

// Chooses between the library material, the entity's own GL colour and a registry entry, depending
// on ResolveColorIndex. Changes to the conditions for material->Apply must be repeated in
// UnApplyMaterial, which decides from the same conditions whether to undo it.
void TCAD_Entity::ApplyMaterial(TRenderContextInfo& rci) {
    if (rci.ignoreMaterials) return;
    TGLLibMaterial* material = GetLibMaterial();
    bool lighting = !FEntityOptions.contains(eoNoLightning);
    const std::int32_t index = ResolveColorIndex(lighting);
    if (index == OwnColorIndex) {
        if (material)
            material->Apply(rci);
        else if (FEntityGLColor)
            ApplyColor(rci, *FEntityGLColor, lighting);
        return;
    }
    DocumentServices* document = Document();
    TKVBCADColors* registry = document ? document->ColorRegistry() : nullptr;
    if (!registry) return;
    // Holds the entry until the end of the method, since the faces below read from it by
    // reference.
    ColorUse use(*registry, index);
    const TKVBCADColor& color = use.Entry();
    // A registry can only have come from a document, so the pointer needs no further test here.
    if (material && document->Fillmode()) {
        const TGLMaterial& m = material->Material();
        TGLMaterial::ApplyBlending(rci, m.BlendingMode());
        // The material's alpha goes into a copy: the registry entry is shared by every entity of that colour.
        TGLKVBFaceProperties front;
        front.Assign(&color.FrontProperties());
        const TGLFaceProperties& source = m.FrontProperties();
        CopyAlpha(front.Ambient(), source.Ambient());
        CopyAlpha(front.Diffuse(), source.Diffuse());
        CopyAlpha(front.Emission(), source.Emission());
        CopyAlpha(front.Specular(), source.Specular());
        // The material goes first and the faces after it, so that its other settings, such as a
        // texture, take effect while the resolved colour replaces the material's own.
        if (ListBlends() || IsBlendedFangStyle(document->FangStyle())) material->Apply(rci);
        ApplyFaces(rci, front, color.BackProperties(), lighting);
        return;
    }
    ApplyColor(rci, color, lighting);
}

// Resolves the index again and undoes the material only where ApplyMaterial would have applied it.
// False ends the loop in DoRender; true asks for another pass. The lighting value is needed only
// for the call.
bool TCAD_Entity::UnApplyMaterial(TRenderContextInfo& rci) {
    if (rci.ignoreMaterials) return false;
    TGLLibMaterial* material = GetLibMaterial();
    bool lighting = !FEntityOptions.contains(eoNoLightning);
    const std::int32_t index = ResolveColorIndex(lighting);
    if (!material) return false;
    if (index != OwnColorIndex) {
        const DocumentServices* document = Document();
        if (!document || !document->Fillmode()) return false;
        if (!ListBlends() && !IsBlendedFangStyle(document->FangStyle())) return false;
    }
    return material->UnApply(rci);
}

// Needs both a blending mode other than opaque and a front diffuse alpha below 1.
// Render_Primitives uses the answer to sort entities into the solid and the transparent pass.
bool TCAD_Entity::IsBlended() {
    const TGLLibMaterial* material = GetLibMaterial();
    return material && material->Material().BlendingMode() != bmOpaque &&
           material->Material().FrontProperties().Diffuse().Alpha() < 1.0f;
}

void TCAD_Entity::RenderLineType(TRenderContextInfo& rci, const TCAD_LTypeView& LType,
                                 TParentDrawStates ParentDrawStates) {
    // The pattern is built at the first drawing and then reused as it is, whatever LType is passed
    // later. It has to be dropped before a changed line type or shape can show.
    if (!FLTypeElist) {
        auto list = std::make_unique<TCAD_EntityList>(Document(), eltStandard);
        list->BeginWrite();
        // Refers to the list itself and not to the unique_ptr, so it still works after the move
        // into FLTypeElist. If building throws, EndWrite runs before the list is freed.
        struct WriteEnd {
            TCAD_EntityList& list;
            ~WriteEnd() { list.EndWrite(); }
        } writeEnd{*list};
        LType.GetLTypePoints(this, list.get());
        const bool lit = !FEntityOptions.contains(eoNoLightning);
        // The pieces take over the entity's lighting option once, while the pattern is being
        // built.
        for (int i = 0; i < list->Count(); ++i)
            list->GetItem(i)->EnableLightning(lit);
        // Stored only when complete, so a failure while the points are made leaves no half-built
        // pattern behind.
        FLTypeElist = std::move(list);
    }
    // The states came by value, so marking the pieces as chosen does not reach the caller. A mark
    // set further up is kept.
    if (!ParentDrawStates.ParentChoosed) ParentDrawStates.ParentChoosed = Choosed();
    FLTypeElist->Render_Primitives(rci, FParentEntityList ? FParentEntityList->DrawStyle() : sdLayer,
                                   ParentDrawStates);
}

// False means nothing was drawn and the caller has to draw the plain shape: there is no parent
// list, no line type, no dashes, or a type that makes no patterns.
bool TCAD_Entity::RenderEffectiveLineType(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    const TCAD_LTypeView* ltype = FParentEntityList ? FParentEntityList->GetEntityLType(this) : nullptr;
    if (!ltype || ltype->DashCount() <= 0 || !ltype->MakesPatterns()) return false;
    RenderLineType(rci, *ltype, ParentDrawStates);
    return true;
}

// Draws the wall that the segment from A to B sweeps along z by FThickness.
void TCAD_Entity::RenderExtrudedSegment(const TPoint3D& A, const TPoint3D& B, bool DrawBackFace) {
    TPoint3D a = A, b = B;
    TPoint3D a2 = A.IncZ(FThickness), b2 = B.IncZ(FThickness);
    const TPoint3D along = b - a, up = a2 - a;
    // Zero length or zero thickness spans no face. The length tests stand first because a zero
    // vector has no direction to normalise.
    if (along.VectorLength() == 0 || up.VectorLength() == 0 || along.Normalize().Equals(up.Normalize(), 0))
        return;
    // For A (0,0,0), B (1,0,0) and thickness 2, along is (1,0,0) and up is (0,0,2), which gives
    // the normal (0,-1,0).
    TPoint3D n = along.Cross(up).Normalize();
    // Swapping makes a and b the lower edge again, and the negated normal matches that winding.
    // With thickness -2 the example above gives (0,1,0) first and (0,-1,0) after this step, the
    // same side as for +2.
    if (FThickness < 0) {
        std::swap(a, a2);
        std::swap(b, b2);
        n = n.Negate();
    }
    const bool textured = !FPrivateBrush.isEmpty() && GetPolygonMode() == GL_FILL;
    if (textured) {
        TPoint3D ax, ay;
        OcsAxes(n, ax, ay);
        // The planes run along the two axes of the face with no offset, so texture coordinates
        // follow position and not the segment's own start. GL ties eye planes to the modelview
        // matrix current at this call, so they must be set under the matrix used for drawing.
        const GLfloat planeS[4] = {GLfloat(ax.x), GLfloat(ax.y), GLfloat(ax.z), 0};
        const GLfloat planeT[4] = {GLfloat(ay.x), GLfloat(ay.y), GLfloat(ay.z), 0};
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGenfv(GL_S, GL_EYE_PLANE, planeS);
        glTexGenfv(GL_T, GL_EYE_PLANE, planeT);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    }
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(n.x, n.y, n.z);
    GLVertex(a);
    GLVertex(b);
    GLVertex(a2);
    GLVertex(b2);
    glEnd();
    // The same four corners in mirrored order with the opposite normal, so that winding and
    // lighting agree when seen from behind.
    if (DrawBackFace) {
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3d(-n.x, -n.y, -n.z);
        GLVertex(b);
        GLVertex(a);
        GLVertex(b2);
        GLVertex(a2);
        glEnd();
    }
    // Generation is switched off again, or whatever is drawn next would get these coordinates too.
    if (textured) {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

// Draws a single band at once. For several bands, AddStackedBand can collect them in one
// StripArrays before drawing.
void TCAD_Entity::RenderStackedBand(const TPoint3D& A, const TPoint3D& B, bool Swap) {
    StripArrays strips;
    AddStackedBand(strips, A, B, Swap);
    strips.Draw(true);
}

// Adds one wall as a single strip of FStacks rows. The upper levels are absolute heights i * h,
// while the first pair keeps its own z, so the rows are even only when A and B lie at z 0.
void TCAD_Entity::AddStackedBand(StripArrays& Strips, const TPoint3D& A, const TPoint3D& B, bool Swap) const {
    const double h = FThickness / FStacks;
    TPoint3D a = A, b = B;
    if (Swap) std::swap(a, b);
    // The direction from a to b turned in the xy plane: a (0,0) and b (1,0) give (0,-1,0). Swap
    // reverses it. A negative thickness builds the strip downwards, which flips its winding, so
    // the normal is flipped as well.
    TPoint3D n = TPoint3D{b.y - a.y, a.x - b.x, 0}.Normalize();
    if (FThickness < 0) n = n.Negate();
    const TPoint3D direction = a.NormalizedDirection(b);
    // The first texture coordinate is the position along the segment's direction measured from the
    // origin, the second is the height. Segments on one line therefore continue each other's
    // texture.
    auto bandVertex = [&](const TPoint3D& p) { Strips.Vertex(p, GLfloat(p.Dot(direction)), GLfloat(p.z)); };
    Strips.BeginStrip(n);
    bandVertex(a);
    TPoint3D lowerB = b;
    // lowerB trails one level behind, which gives the zigzag a strip needs. With thickness 4 and 2
    // stacks, h is 2 and the order is a, b, a at 2, b at 2, a at 4, b at 4; the last one is added
    // after the loop.
    for (int i = 1; i <= FStacks; ++i) {
        bandVertex(lowerB);
        bandVertex(a.SetZ(i * h));
        lowerB = b.SetZ(i * h);
    }
    bandVertex(lowerB);
}
