#pragma once
// The drawable base of the CAD engine and its material colours.
// TGLKVBSceneObject is a light persistent drawable (not part of the scene-object tree): it emits its GL
// commands directly every frame (osDirectDraw, the default) or replays a display list that is recorded
// again after StructureChanged. TGLKVBBaseRootClass is the one tree object under which a view renders its
// drawing through OnRender. TGLKVBFaceProperties and TGLKVBColor hold the colours of one material face.
#include "cad/scene/GLColor.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLSceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>

class TGLListHandle;

#define FASTRION_TRenderMode_VALUES(X) X(rmAll) X(rmSolidOnly) X(rmTransparentOnly)
FASTRION_ENUM(TRenderMode, uint8_t, "GLKVBObjects", FASTRION_TRenderMode_VALUES)

// Passed by value down every CAD render call.
struct TParentDrawStates {
    bool ParentChoosed = false;           // drawn as part of a chosen (selected) parent
    TRenderMode ParentRenderMode = rmAll; // the render pass that is running
};

class TGLKVBSceneObject : public TGLPersistent {
public:
    TGLKVBSceneObject();
    ~TGLKVBSceneObject() override;

    TGLObjectStyles ObjectStyle() const { return FObjectStyle; }
    void SetObjectStyle(TGLObjectStyles style) { FObjectStyle = style; }
    TObjectChanges Changes() const { return FChanges; }
    int UpdateCount() const { return FUpdateCount; }
    const TGLListHandle& ListHandle() const { return *FListHandle; }

    // From another scene object: releases the display list and leaves Changes = [ocStructure]; subclasses
    // copy their own data and call this. Unrelated sources raise.
    void Assign(const TGLPersistent* Source) override;
    // The display list, recorded first when it has no name or is out of date.
    virtual std::uint32_t GetHandle(TRenderContextInfo& rci);
    // Only counted; subclasses decide what an update suppresses.
    virtual void BeginUpdate() { ++FUpdateCount; }
    virtual void EndUpdate() { --FUpdateCount; }
    // The object's GL commands; empty here.
    virtual void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    // Nothing unless renderSelf; BuildList with osDirectDraw, else the display list. No children.
    virtual void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                          TParentDrawStates ParentDrawStates);
    // Empty here; entities override it.
    void NotifyChange(TGLPersistent* Sender) override;
    // Marks the display list out of date and notifies, once until the list is recorded again.
    virtual void StructureChanged();
    // Releases the GL display list (the handle object stays).
    virtual void DestroyHandle();

    // The entry for each object: DoRender between glPushMatrix and glPopMatrix, with the depth test off
    // around it for osIgnoreDepthBuffer.
    void Render(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    void DestroyHandles() { DestroyHandle(); }
    // Records the display list with the default draw states; raises EAssertionFailed when no list name can
    // be allocated. The list is closed also when BuildList raises; ocStructure then stays set.
    void CompileList(TRenderContextInfo& rci);

private:
    TGLObjectStyles FObjectStyle{osDirectDraw};
    std::unique_ptr<TGLListHandle> FListHandle;
    TObjectChanges FChanges{ocTransformation, ocAbsoluteMatrix, ocInvAbsoluteMatrix, ocStructure};
    int FUpdateCount = 0;
};

// A tree object that adds nothing.
class TGLKVBBaseClass : public TGLSceneObject {};

using TGLOnBaseRootRender =
    std::function<void(TRenderContextInfo& rci, bool renderSelf, bool renderChildren)>;

// The root under which a view renders its whole drawing: OnRender draws inside the root's transformation;
// its children are the view's light sources, which it does not render itself.
class TGLKVBBaseRootClass : public TGLKVBBaseClass {
public:
    TGLOnBaseRootRender OnRender;

    // From another root: the tree-object data, the local matrix and OnRender; then each light source of
    // the source, from the last child to the first, is cloned and appended after this root's own children.
    void Assign(const TGLPersistent* Source) override;
    void BuildList(TRenderContextInfo& rci) override;
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
    // The drawing's orientation back to the identity.
    void ResetMatrix() { ResetRotations(); }
};

// A material colour: TGLColor that tells a tree-object owner about the change as a structure change, and
// nobody at all when it has no owner.
class TGLKVBColor : public TGLColor {
public:
    explicit TGLKVBColor(TGLPersistent* AOwner = nullptr) : TGLColor(AOwner) {}
    static std::unique_ptr<TGLKVBColor> CreateInitialized(TGLPersistent* AOwner, const TVector4f& color,
                                                          TNotifyEvent changeEvent = {});

    const TVector4f& DefaultColor() const { return Color(); }
    TColor PXColor() const { return AsWinColor(); }
    // As SetAsWinColor (system colours resolved, alpha 1), without notification.
    void SetPXColor(TColor color) { Initialize(ConvertWinColor(color)); }

    void NotifyChange(TGLPersistent* Sender) override;
};

// The colours of one material face. Assign copies only from face properties of this class and ignores
// every other source.
class TGLKVBFaceProperties : public TGLUpdateAbleObject {
public:
    explicit TGLKVBFaceProperties(TGLPersistent* AOwner = nullptr);

    TGLKVBColor& Ambient() { return FAmbient; }
    TGLKVBColor& Diffuse() { return FDiffuse; }
    TGLKVBColor& Emission() { return FEmission; }
    TGLKVBColor& Specular() { return FSpecular; }
    const TGLKVBColor& Ambient() const { return FAmbient; }
    const TGLKVBColor& Diffuse() const { return FDiffuse; }
    const TGLKVBColor& Emission() const { return FEmission; }
    const TGLKVBColor& Specular() const { return FSpecular; }
    // Each copies the colour value into the owned colour and notifies.
    void SetAmbient(const TGLColor& color) { SetColorOf(FAmbient, color); }
    void SetDiffuse(const TGLColor& color) { SetColorOf(FDiffuse, color); }
    void SetEmission(const TGLColor& color) { SetColorOf(FEmission, color); }
    void SetSpecular(const TGLColor& color) { SetColorOf(FSpecular, color); }
    int Shininess() const { return FShininess; }
    void SetShininess(int shininess); // 0..128
    TPolygonMode PolygonMode() const { return FPolygonMode; }
    void SetPolygonMode(TPolygonMode mode);

    void Assign(const TGLPersistent* Source) override;
    // The face's material into the GL state cache; the polygon mode is not applied here.
    void Apply(TRenderContextInfo& rci, TCullFaceMode AFace) const;
    // The emission colour from a Windows colour with alpha 1, without notification.
    void PXSetColor(TColor color) { FEmission.SetPXColor(color); }

private:
    void SetColorOf(TGLKVBColor& target, const TGLColor& color);

    TGLKVBColor FAmbient, FDiffuse, FSpecular, FEmission;
    TPolygonMode FPolygonMode = pmFill;
    std::uint8_t FShininess = 0;
};
