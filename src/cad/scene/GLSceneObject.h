#pragma once
// Scene objects: a tree of objects, each with a local matrix in the row-vector layout (translation in
// row 4; the 16 floats go to glMultMatrixf unchanged) built from Position, Direction and Up.
// Rotations take degrees; Pitch, Turn and Roll turn about the local X, Y and Z axes with the sense that
// makes Pitch(90) of an unrotated object carry its +Z onto world +Y and its +Y onto world -Z.
#include "cad/scene/GLPersistent.h"
#include "cad/scene/GLVectorTypes.h"
#include "foundation/EnumNames.h"

#include <memory>
#include <vector>

struct TRenderContextInfo;
class TGLListHandle;
class TGLScene;

#define FASTRION_TGLObjectStyle_VALUES(X) X(osDirectDraw) X(osIgnoreDepthBuffer) X(osNoVisibilityCulling)
FASTRION_ENUM(TGLObjectStyle, uint8_t, "GLSceneObject", FASTRION_TGLObjectStyle_VALUES)
using TGLObjectStyles = EnumSet<TGLObjectStyle>;

#define FASTRION_TObjectChange_VALUES(X)                                                                     \
    X(ocTransformation) X(ocAbsoluteMatrix) X(ocInvAbsoluteMatrix) X(ocStructure)
FASTRION_ENUM(TObjectChange, uint8_t, "GLSceneObject", FASTRION_TObjectChange_VALUES)
using TObjectChanges = EnumSet<TObjectChange>;

class TGLBaseSceneObject : public TGLPersistent {
public:
    TGLBaseSceneObject();
    // Frees the children it owns, releases the others and leaves its parent.
    ~TGLBaseSceneObject() override;

    // The tree. A child added by unique_ptr is owned by this object; a child added by pointer stays its
    // creator's (who may free it at any time: it then leaves this object).
    TGLBaseSceneObject* Parent() const { return FParent; }
    virtual TGLScene* Scene() const;
    int Count() const { return int(FChildren.size()); }
    TGLBaseSceneObject* Children(int index) const;
    int IndexOfChild(const TGLBaseSceneObject* child) const;
    template <typename T> T* AddChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        Insert(raw, std::move(child));
        return raw;
    }
    void AddChild(TGLBaseSceneObject* child) { Insert(child, nullptr); }
    template <typename T, typename... Args> T* AddNewChild(Args&&... args) {
        return AddChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Takes the child out of the tree: an owned child comes back to the caller, another one gives null.
    std::unique_ptr<TGLBaseSceneObject> Remove(TGLBaseSceneObject* child);
    template <typename T> std::vector<T*> ChildrenOfType() const {
        std::vector<T*> result;
        for (const auto& entry : FChildren)
            if (auto* typed = dynamic_cast<T*>(entry.object)) result.push_back(typed);
        return result;
    }

    // Transformation.
    TVector4f Position() const { return FPosition; }
    void SetPosition(const TVector4f& position);
    void SetPosition(float x, float y, float z) { SetPosition(TVector4f{x, y, z, 1.0f}); }
    void Translate(const TAffineVector& delta);
    TVector4f Direction() const { return FDirection; }
    void SetDirection(const TVector4f& direction);
    TVector4f Up() const { return FUp; }
    void SetUp(const TVector4f& up);
    const TMatrix4f& Matrix() const;
    void SetMatrix(const TMatrix4f& matrix);
    TMatrix4f AbsoluteMatrix() const;
    void ResetRotations();
    void Pitch(float degrees);
    void Turn(float degrees);
    void Roll(float degrees);
    // Turns about an axis given in the parent's frame, in the sense of Pitch/Turn/Roll.
    void RotateAbsolute(const TAffineVector& axis, float degrees);

    TGLObjectStyles ObjectStyle() const { return FObjectStyle; }
    void SetObjectStyle(TGLObjectStyles style) { FObjectStyle = style; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    TObjectChanges Changes() const { return FChanges; }

    // Marks the matrices of this object and its children out of date and tells the scene.
    void TransformationChanged();
    // Marks the display list out of date and tells the scene.
    virtual void StructureChanged();
    void NotifyChange(TGLPersistent* Sender) override;

    // Copies position, orientation, style and visibility from another scene object.
    void Assign(const TGLPersistent* Source) override;

    // Rendering. Render: glPushMatrix, glMultMatrixf(Matrix), DoRender (depth test off around it with
    // osIgnoreDepthBuffer), glPopMatrix. DoRender: with renderSelf the object's own geometry (BuildList,
    // directly with osDirectDraw, else through a display list compiled when the structure changed), then
    // with renderChildren every visible child.
    void Render(TRenderContextInfo& rci);
    virtual void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    virtual void BuildList(TRenderContextInfo& rci);
    void RenderChildren(TRenderContextInfo& rci);

private:
    struct Child {
        TGLBaseSceneObject* object;
        std::unique_ptr<TGLBaseSceneObject> owned; // set when this object owns the child
    };
    void Insert(TGLBaseSceneObject* child, std::unique_ptr<TGLBaseSceneObject> owned);
    // Leaves the parent and hands back the parent's ownership of this object, if it had one.
    std::unique_ptr<TGLBaseSceneObject> TakeFromParent();
    void RebuildMatrix() const;
    void RotateAbout(const TAffineVector& axis, float degrees);

    TGLBaseSceneObject* FParent = nullptr;
    std::vector<Child> FChildren;
    TVector4f FPosition{0, 0, 0, 1};
    TVector4f FDirection{0, 0, 1, 0};
    TVector4f FUp{0, 1, 0, 0};
    mutable TMatrix4f FMatrix;
    mutable bool FMatrixDirty = true;
    TGLObjectStyles FObjectStyle;
    bool FVisible = true;
    TObjectChanges FChanges{ocTransformation, ocAbsoluteMatrix, ocInvAbsoluteMatrix, ocStructure};
    std::unique_ptr<TGLListHandle> FListHandle;
};

// A renderable scene object (the base of the drawing's root object).
class TGLSceneObject : public TGLBaseSceneObject {};
