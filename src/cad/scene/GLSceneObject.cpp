/*
 * Keeps a tree of scene objects, derives each local matrix from position, direction and up, and
 * draws the tree through OpenGL. A child entry holds a raw pointer plus an owning pointer that is
 * empty for children owned elsewhere, so every move in the tree has to carry that ownership along.
 * Setters only mark the matrix dirty and pass a notice up to the scene, and the matrix is rebuilt
 * at the next read. Rendering nests the matrices on the GL stack and replays a display list, which
 * is recompiled after a structure change.
 */
#include "cad/scene/GLSceneObject.h"

#include "cad/scene/GLHandles.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLScene.h"
#include "platform/Exception.h"
#include "platform/RuntimeErrors.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

TGLBaseSceneObject::TGLBaseSceneObject() = default;

// An object may be deleted directly while its parent still owns it. Releasing the pointer taken
// from the parent stops a second delete of the same object.
TGLBaseSceneObject::~TGLBaseSceneObject() {
    // Leaving the parent; should the parent still own this object, that ownership ends here.
    (void)TakeFromParent().release();
    // The list is emptied by the swap before any child dies, so no child's destructor can alter
    // the vector being walked.
    std::vector<Child> children;
    children.swap(FChildren);
    for (Child& child : children) {
        // With the parent link cleared first, an owned child's destructor finds no parent to leave
        // and sends no notice. A child that is not owned simply stays alive without a parent.
        child.object->FParent = nullptr;
        child.owned.reset();
    }
}

// The base version climbs to the root and ends in null there, so a scene is found only if some
// ancestor overrides this method.
TGLScene* TGLBaseSceneObject::Scene() const {
    return FParent ? FParent->Scene() : nullptr;
}

TGLBaseSceneObject* TGLBaseSceneObject::Children(int index) const {
    if (index < 0 || index >= Count()) throw EListIndexOutOfRange(index);
    return FChildren[size_t(index)].object;
}

int TGLBaseSceneObject::IndexOfChild(const TGLBaseSceneObject* child) const {
    for (int i = 0; i < Count(); ++i)
        if (FChildren[size_t(i)].object == child) return i;
    return -1;
}

void TGLBaseSceneObject::Insert(TGLBaseSceneObject* child, std::unique_ptr<TGLBaseSceneObject> owned) {
    // A null child is ignored, so the entries of FChildren are never null and the walks over them
    // need no check.
    if (!child) return;
    // A child that moves keeps the ownership its former parent had.
    std::unique_ptr<TGLBaseSceneObject> previous = child->TakeFromParent();
    if (!owned) owned = std::move(previous);
    // The parent link must be set before TransformationChanged below, since the notice finds the
    // scene through it. The new entry goes to the end, so adding a present child again makes it
    // the last one drawn.
    child->FParent = this;
    FChildren.push_back({child, std::move(owned)});
    child->TransformationChanged();
}

std::unique_ptr<TGLBaseSceneObject> TGLBaseSceneObject::Remove(TGLBaseSceneObject* child) {
    const int index = IndexOfChild(child);
    // Null is returned both for a child that is not here and for one that was here but not owned.
    // A caller who must tell them apart asks IndexOfChild first.
    if (index < 0) return nullptr;
    // Ownership is moved out before the erase, which would otherwise destroy the child along with
    // its entry.
    std::unique_ptr<TGLBaseSceneObject> owned = std::move(FChildren[size_t(index)].owned);
    FChildren.erase(FChildren.begin() + index);
    child->FParent = nullptr;
    NotifyChange(this);
    return owned;
}

std::unique_ptr<TGLBaseSceneObject> TGLBaseSceneObject::TakeFromParent() {
    if (!FParent) return nullptr;
    TGLBaseSceneObject* parent = FParent;
    std::unique_ptr<TGLBaseSceneObject> owned;
    auto& siblings = parent->FChildren;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->object == this) {
            owned = std::move(it->owned);
            siblings.erase(it);
            break;
        }
    // The link is cut before the notice goes out, and the notice goes through the former parent
    // because this object no longer reaches the scene.
    FParent = nullptr;
    parent->NotifyChange(parent);
    return owned;
}

void TGLBaseSceneObject::SetPosition(const TVector4f& position) {
    FPosition = position;
    TransformationChanged();
}

void TGLBaseSceneObject::Translate(const TAffineVector& d) {
    SetPosition(TVector4f{FPosition[0] + d[0], FPosition[1] + d[1], FPosition[2] + d[2], FPosition[3]});
}

void TGLBaseSceneObject::SetDirection(const TVector4f& direction) {
    FDirection = direction;
    TransformationChanged();
}

void TGLBaseSceneObject::SetUp(const TVector4f& up) {
    FUp = up;
    TransformationChanged();
}

namespace {

struct Frame {
    TAffineVector right, up, direction;
};

// An orthonormal frame from a direction and an up hint (the up hint is made perpendicular).
Frame orthonormalFrame(const TVector4f& directionIn, const TVector4f& upIn) {
    TAffineVector direction = VectorNormalize(Affine(directionIn));
    // A zero direction has no orientation, so +Z stands in for it and the frame stays usable.
    if (VectorLength(direction) == 0) direction = {0, 0, 1};
    // Up cross direction gives right: (0,1,0) x (0,0,1) = (1,0,0). The result vanishes when the
    // two are parallel or up is zero.
    TAffineVector right = VectorNormalize(VectorCrossProduct(Affine(upIn), direction));
    if (VectorLength(right) == 0) {
        // Up along the direction: any perpendicular will do.
        const TAffineVector hint =
            std::fabs(direction[0]) < 0.9f ? TAffineVector{1, 0, 0} : TAffineVector{0, 1, 0};
        // The hint is kept away from the direction so this product cannot vanish. For direction
        // (1,0,0) the hint is Y, and right becomes (0,0,-1).
        right = VectorNormalize(VectorCrossProduct(hint, direction));
    }
    // Up is recomputed and the hint itself dropped. With direction (0,0,1) and hint (0,1,1), right
    // is (1,0,0) and up comes out as (0,1,0).
    return {right, VectorCrossProduct(direction, right), direction};
}

TAffineVector rotated(const TAffineVector& v, const TMatrix4f& rotation) {
    return Affine(VectorTransform(VectorMake(v), rotation));
}

} // namespace

// Runs from const readers, hence the mutable matrix and flag. Row i is where local axis i points
// in the parent's frame, and the stored direction and up are left as the caller gave them.
void TGLBaseSceneObject::RebuildMatrix() const {
    const Frame f = orthonormalFrame(FDirection, FUp);
    const TAffineVector* rows[3] = {&f.right, &f.up, &f.direction};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            FMatrix.m[i][j] = (*rows[i])[j];
        FMatrix.m[i][3] = 0;
    }
    FMatrix.m[3][0] = FPosition[0];
    FMatrix.m[3][1] = FPosition[1];
    FMatrix.m[3][2] = FPosition[2];
    FMatrix.m[3][3] = 1;
    FMatrixDirty = false;
}

const TMatrix4f& TGLBaseSceneObject::Matrix() const {
    if (FMatrixDirty) RebuildMatrix();
    return FMatrix;
}

// Only rows 2 to 4 are read, and the axes are normalized, so scale, shear and mirroring are lost.
// A third row of (0,0,2) is stored as direction (0,0,1).
void TGLBaseSceneObject::SetMatrix(const TMatrix4f& m) {
    const TAffineVector up = VectorNormalize({m.m[1][0], m.m[1][1], m.m[1][2]});
    const TAffineVector direction = VectorNormalize({m.m[2][0], m.m[2][1], m.m[2][2]});
    FUp = VectorMake(up);
    FDirection = VectorMake(direction);
    FPosition = {m.m[3][0], m.m[3][1], m.m[3][2], 1};
    TransformationChanged();
}

TMatrix4f TGLBaseSceneObject::AbsoluteMatrix() const {
    // Row vectors multiply from the left, so the local matrix comes first and the parent's after
    // it. Nothing is cached: each call walks up to the root.
    return FParent ? MatrixMultiply(Matrix(), FParent->AbsoluteMatrix()) : Matrix();
}

void TGLBaseSceneObject::ResetRotations() {
    FDirection = {0, 0, 1, 0};
    FUp = {0, 1, 0, 0};
    TransformationChanged();
}

// Expects a unit axis in the parent's frame. The squared-up frame is rotated rather than the
// stored vectors, so a slanted up hint is replaced by a true perpendicular, and normalizing again
// keeps rounding errors from building up over many turns.
void TGLBaseSceneObject::RotateAbout(const TAffineVector& axis, float degrees) {
    const Frame f = orthonormalFrame(FDirection, FUp);
    const TMatrix4f rotation = CreateRotationMatrix(axis, -degrees * float(std::numbers::pi / 180.0));
    FDirection = VectorMake(VectorNormalize(rotated(f.direction, rotation)));
    FUp = VectorMake(VectorNormalize(rotated(f.up, rotation)));
    TransformationChanged();
}

// The axis comes from the present orientation, so the order of turns matters: a Turn after a Pitch
// goes about the already tilted up axis.
void TGLBaseSceneObject::Pitch(float degrees) {
    RotateAbout(orthonormalFrame(FDirection, FUp).right, degrees);
}
void TGLBaseSceneObject::Turn(float degrees) {
    RotateAbout(orthonormalFrame(FDirection, FUp).up, degrees);
}
void TGLBaseSceneObject::Roll(float degrees) {
    RotateAbout(orthonormalFrame(FDirection, FUp).direction, degrees);
}
void TGLBaseSceneObject::RotateAbsolute(const TAffineVector& axis, float degrees) {
    RotateAbout(VectorNormalize(axis), degrees);
}

void TGLBaseSceneObject::SetVisible(bool visible) {
    SetAndNotify(FVisible, visible);
}

void TGLBaseSceneObject::TransformationChanged() {
    // Children keep their own matrices, which are relative to this object. Only their absolute
    // marks are set.
    FMatrixDirty = true;
    for (TObjectChange change : {ocTransformation, ocAbsoluteMatrix, ocInvAbsoluteMatrix})
        FChanges.include(change);
    for (const Child& child : FChildren) {
        child.object->FChanges.include(ocAbsoluteMatrix);
        child.object->FChanges.include(ocInvAbsoluteMatrix);
    }
    NotifyChange(this);
}

void TGLBaseSceneObject::StructureChanged() {
    FChanges.include(ocStructure);
    NotifyChange(this);
}

void TGLBaseSceneObject::NotifyChange(TGLPersistent* Sender) {
    if (TGLScene* scene = Scene()) scene->NotifyChange(Sender);
}

// Parent, children and display list are not copied. A source of another type, or null, goes to the
// base class.
void TGLBaseSceneObject::Assign(const TGLPersistent* Source) {
    auto* other = dynamic_cast<const TGLBaseSceneObject*>(Source);
    if (!other) {
        TGLPersistent::Assign(Source);
        return;
    }
    FPosition = other->FPosition;
    FDirection = other->FDirection;
    FUp = other->FUp;
    FObjectStyle = other->FObjectStyle;
    FVisible = other->FVisible;
    TransformationChanged();
}

void TGLBaseSceneObject::Render(TRenderContextInfo& rci) {
    // Hiding an object hides its whole subtree, because the children are drawn from DoRender.
    if (!FVisible) return;
    glPushMatrix();
    glMultMatrixf(Matrix().data());
    const bool ignoreDepth = FObjectStyle.contains(osIgnoreDepthBuffer);
    if (ignoreDepth) rci.GLStates.Disable(stDepthTest);
    // An exception from drawing code must not leave the GL matrix stack one level deeper or the
    // depth test off for later objects.
    try {
        DoRender(rci, true, true);
    } catch (...) {
        if (ignoreDepth) rci.GLStates.Enable(stDepthTest);
        glPopMatrix();
        throw;
    }
    if (ignoreDepth) rci.GLStates.Enable(stDepthTest);
    glPopMatrix();
}

void TGLBaseSceneObject::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    if (renderSelf) {
        if (FObjectStyle.contains(osDirectDraw)) {
            BuildList(rci);
        } else {
            if (!FListHandle) FListHandle = std::make_unique<TGLListHandle>();
            // ocStructure is set from construction, so the first render compiles. A list that is
            // not allocated for the context is compiled again too.
            if (FChanges.contains(ocStructure) || !FListHandle->IsAllocatedForContext()) {
                FListHandle->DestroyHandle();
                FListHandle->NewList(GL_COMPILE);
                try {
                    BuildList(rci);
                } catch (...) {
                    // The list has to be closed even on failure, as GL would go on recording later
                    // calls. ocStructure stays set, so the next render tries again.
                    FListHandle->EndList();
                    throw;
                }
                FListHandle->EndList();
                FChanges.exclude(ocStructure);
            }
            FListHandle->CallList();
        }
    }
    // Children are drawn outside the list, so moving one does not force this object to recompile.
    if (renderChildren) RenderChildren(rci);
}

void TGLBaseSceneObject::BuildList(TRenderContextInfo&) {}

void TGLBaseSceneObject::RenderChildren(TRenderContextInfo& rci) {
    // A copy of the list, so that a change of the tree during the render cannot invalidate the walk.
    std::vector<TGLBaseSceneObject*> children;
    children.reserve(FChildren.size());
    for (const Child& child : FChildren)
        children.push_back(child.object);
    for (TGLBaseSceneObject* child : children)
        child->Render(rci);
}
