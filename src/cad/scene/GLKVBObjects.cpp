/*
 * Draws persistent objects either directly or through a display list, and carries the root object
 * and material colours that go with them. Render guards the matrix and depth test around DoRender,
 * which calls BuildList itself or replays the list from GetHandle. The ocStructure flag links the
 * two halves: StructureChanged sets it, and CompileList clears it after a complete recording.
 * Colour and face setters report changes through NotifyChange.
 */
#include "cad/scene/GLKVBObjects.h"

#include "cad/scene/GLHandles.h"
#include "cad/scene/GLLightSource.h"
#include "cad/scene/GLRenderContext.h"
#include "platform/RuntimeErrors.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// glPushMatrix for the lifetime of the guard, also when the drawing raises.
struct MatrixPushed {
    // Pushes and pops must balance on the matrix stack, so the guard cannot be copied: a copy
    // would pop twice.
    MatrixPushed() { glPushMatrix(); }
    ~MatrixPushed() { glPopMatrix(); }
    MatrixPushed(const MatrixPushed&) = delete;
    MatrixPushed& operator=(const MatrixPushed&) = delete;
};

// The depth test off for the lifetime of the guard when asked for.
class DepthTestOff {
public:
    DepthTestOff(TRenderContextInfo& rci, bool active) : FRci(rci), FActive(active) {
        // Goes through the GLStates object rather than plain glDisable, so that its record of the
        // state follows the change.
        if (FActive) FRci.GLStates.Disable(stDepthTest);
    }
    ~DepthTestOff() {
        if (FActive) FRci.GLStates.Enable(stDepthTest);
    }
    DepthTestOff(const DepthTestOff&) = delete;
    DepthTestOff& operator=(const DepthTestOff&) = delete;

private:
    TRenderContextInfo& FRci;
    bool FActive;
};

} // namespace

// --- TGLKVBSceneObject

TGLKVBSceneObject::TGLKVBSceneObject() : FListHandle(std::make_unique<TGLListHandle>()) {}

// Defined here because the header only forward-declares TGLListHandle, and unique_ptr needs the
// complete type to delete it. Deleting it releases the list name.
TGLKVBSceneObject::~TGLKVBSceneObject() = default;

void TGLKVBSceneObject::Assign(const TGLPersistent* Source) {
    if (dynamic_cast<const TGLKVBSceneObject*>(Source)) {
        // The source's list is not shared. This object drops its own and records afresh when
        // GetHandle next runs.
        DestroyHandles();
        FChanges = TObjectChanges{ocStructure};
        return;
    }
    TGLPersistent::Assign(Source);
}

std::uint32_t TGLKVBSceneObject::GetHandle(TRenderContextInfo& rci) {
    // Both tests are needed: DestroyHandle removes the name without setting ocStructure, while
    // StructureChanged sets the flag and keeps the name.
    if (FListHandle->Handle() != 0 && !FChanges.contains(ocStructure)) return FListHandle->Handle();
    CompileList(rci);
    return FListHandle->Handle();
}

void TGLKVBSceneObject::BuildList(TRenderContextInfo&, TParentDrawStates) {}

void TGLKVBSceneObject::DoRender(TRenderContextInfo& rci, bool renderSelf, bool,
                                 TParentDrawStates ParentDrawStates) {
    if (!renderSelf) return;
    // Direct drawing sees the caller's draw states on each call. A list is recorded with the
    // default states, so ParentDrawStates has no effect on that path.
    if (FObjectStyle.contains(osDirectDraw))
        BuildList(rci, ParentDrawStates);
    else
        glCallList(GetHandle(rci));
}

void TGLKVBSceneObject::NotifyChange(TGLPersistent*) {}

void TGLKVBSceneObject::StructureChanged() {
    // The flag merges repeated changes: three calls after a recording give one NotifyChange. A new
    // or freshly assigned object already has the flag set, so it stays silent until its list has
    // been recorded.
    if (FChanges.contains(ocStructure)) return;
    FChanges.include(ocStructure);
    NotifyChange(this);
}

void TGLKVBSceneObject::DestroyHandle() {
    FListHandle->DestroyHandle();
}

void TGLKVBSceneObject::Render(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    MatrixPushed pushed;
    // Destroyed before the matrix guard, so the depth test comes back first and the matrix is
    // popped after it, also when DoRender raises.
    DepthTestOff depth(rci, FObjectStyle.contains(osIgnoreDepthBuffer));
    DoRender(rci, true, true, ParentDrawStates);
}

void TGLKVBSceneObject::CompileList(TRenderContextInfo& rci) {
    // Recording again reuses the name, and the new contents replace the old ones when the list is
    // closed.
    const std::uint32_t name = FListHandle->AllocateHandle();
    if (name == 0) throw EAssertionFailed(QStringLiteral("Handle=0 for ") + ClassName());
    glNewList(name, GL_COMPILE);
    try {
        BuildList(rci, TParentDrawStates{});
    } catch (...) {
        // A list left open would go on capturing the GL commands that follow instead of executing
        // them.
        glEndList();
        throw;
    }
    glEndList();
    // Cleared only after a full recording; after an exception GetHandle sees the flag and records
    // again.
    FChanges.exclude(ocStructure);
}

// --- TGLKVBBaseRootClass

void TGLKVBBaseRootClass::Assign(const TGLPersistent* Source) {
    TGLKVBBaseClass::Assign(Source);
    auto* source = dynamic_cast<const TGLKVBBaseRootClass*>(Source);
    // Another kind of source has had only the base class's Assign by now; the matrix, OnRender and
    // lights need a root.
    if (!source) return;
    SetMatrix(source->Matrix());
    OnRender = source->OnRender;
    // With children light A, mesh, light B, the clones are appended as B, then A, and the mesh is
    // skipped.
    for (int i = source->Count() - 1; i >= 0; --i) {
        auto* light = dynamic_cast<const TGLLightSource*>(source->Children(i));
        if (!light) continue;
        auto clone = std::make_unique<TGLLightSource>();
        clone->Assign(light);
        clone->Ambient().Assign(&light->Ambient());
        clone->SetConstAttenuation(light->ConstAttenuation());
        clone->Diffuse().Assign(&light->Diffuse());
        clone->SetLinearAttenuation(light->LinearAttenuation());
        clone->SetQuadraticAttenuation(light->QuadraticAttenuation());
        clone->SetPosition(light->Position());
        clone->SetLightStyle(light->LightStyle());
        clone->SetShining(light->Shining());
        clone->Specular().Assign(&light->Specular());
        clone->SetSpotCutOff(light->SpotCutOff());
        clone->SetSpotDirection(light->SpotDirection());
        clone->SetSpotExponent(light->SpotExponent());
        AddChild(std::move(clone));
    }
}

void TGLKVBBaseRootClass::BuildList(TRenderContextInfo&) {}

void TGLKVBBaseRootClass::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    // Passes false for the children so that the base class leaves them out. OnRender runs even
    // when renderSelf is false and receives both flags to decide for itself.
    if (renderSelf) TGLKVBBaseClass::DoRender(rci, true, false);
    MatrixPushed pushed;
    if (OnRender) OnRender(rci, renderSelf, renderChildren);
}

// --- TGLKVBColor

std::unique_ptr<TGLKVBColor> TGLKVBColor::CreateInitialized(TGLPersistent* AOwner, const TVector4f& color,
                                                            TNotifyEvent changeEvent) {
    auto result = std::make_unique<TGLKVBColor>(AOwner);
    result->Initialize(color);
    // Attached after the colour is set, so the handler cannot hear of the initial value.
    result->OnNotifyChange = std::move(changeEvent);
    return result;
}

void TGLKVBColor::NotifyChange(TGLPersistent* Sender) {
    if (!Owner()) return;
    // Only a tree-object owner gets StructureChanged. For a colour inside TGLKVBFaceProperties the
    // cast gives null, and just the inherited notification runs.
    if (auto* object = dynamic_cast<TGLBaseSceneObject*>(Owner())) object->StructureChanged();
    TGLColor::NotifyChange(Sender);
}

// --- TGLKVBFaceProperties

TGLKVBFaceProperties::TGLKVBFaceProperties(TGLPersistent* AOwner)
    : TGLUpdateAbleObject(AOwner), FAmbient(this), FDiffuse(this), FSpecular(this), FEmission(this) {
    // These are GL's own default ambient and diffuse material colours.
    FAmbient.Initialize({0.2f, 0.2f, 0.2f, 1});
    FDiffuse.Initialize({0.8f, 0.8f, 0.8f, 1});
}

void TGLKVBFaceProperties::SetShininess(int shininess) {
    // Clamped before narrowing to eight bits: 300 becomes 128, where the bare cast would wrap to
    // 44, and -5 becomes 0. GL accepts exponents from 0 to 128.
    FShininess = std::uint8_t(std::clamp(shininess, 0, 128));
    NotifyChange(this);
}

void TGLKVBFaceProperties::SetPolygonMode(TPolygonMode mode) {
    FPolygonMode = mode;
    NotifyChange(this);
}

void TGLKVBFaceProperties::SetColorOf(TGLKVBColor& target, const TGLColor& color) {
    // Only the value is copied, so the target keeps its owner and its handler.
    target.Initialize(color.Color());
    NotifyChange(this);
}

void TGLKVBFaceProperties::Assign(const TGLPersistent* Source) {
    auto* other = dynamic_cast<const TGLKVBFaceProperties*>(Source);
    if (!other) return;
    // Writes the fields directly instead of calling the setters, so the whole copy ends in one
    // NotifyChange from the face rather than one per property.
    FAmbient.Initialize(other->FAmbient.Color());
    FDiffuse.Initialize(other->FDiffuse.Color());
    FSpecular.Initialize(other->FSpecular.Color());
    FEmission.Initialize(other->FEmission.Color());
    FShininess = other->FShininess;
    FPolygonMode = other->FPolygonMode;
    NotifyChange(this);
}

void TGLKVBFaceProperties::Apply(TRenderContextInfo& rci, TCullFaceMode AFace) const {
    // The colours go in the order emission, ambient, diffuse, specular. All four share a type, so
    // the compiler would not catch a swap.
    rci.GLStates.SetGLMaterialColors(AFace, FEmission.Color(), FAmbient.Color(), FDiffuse.Color(),
                                     FSpecular.Color(), float(FShininess));
}
