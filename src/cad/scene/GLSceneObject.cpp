#include "cad/scene/GLSceneObject.h"

#include "cad/scene/GLHandles.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLScene.h"
#include "platform/Exception.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

TGLBaseSceneObject::TGLBaseSceneObject() = default;

TGLBaseSceneObject::~TGLBaseSceneObject() {
    DetachFromParent();
    std::vector<Child> children;
    children.swap(FChildren);
    for (const Child& child : children) {
        child.object->FParent = nullptr;
        if (child.owned) delete child.object;  // this object is the owner of its owned children
    }
}

TGLScene* TGLBaseSceneObject::Scene() const { return FParent ? FParent->Scene() : nullptr; }

TGLBaseSceneObject* TGLBaseSceneObject::Children(int index) const {
    if (index < 0 || index >= Count()) throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FChildren[size_t(index)].object;
}

int TGLBaseSceneObject::IndexOfChild(const TGLBaseSceneObject* child) const {
    for (int i = 0; i < Count(); ++i)
        if (FChildren[size_t(i)].object == child) return i;
    return -1;
}

void TGLBaseSceneObject::Insert(TGLBaseSceneObject* child, bool owned) {
    if (!child) return;
    if (child->FParent) child->DetachFromParent();
    child->FParent = this;
    FChildren.push_back({child, owned});
    child->TransformationChanged();
    StructureChanged();
}

std::unique_ptr<TGLBaseSceneObject> TGLBaseSceneObject::Remove(TGLBaseSceneObject* child) {
    const int index = IndexOfChild(child);
    if (index < 0) return nullptr;
    const Child entry = FChildren[size_t(index)];
    FChildren.erase(FChildren.begin() + index);
    child->FParent = nullptr;
    NotifyChange(this);
    return entry.owned ? std::unique_ptr<TGLBaseSceneObject>(child) : nullptr;
}

void TGLBaseSceneObject::DetachFromParent() {
    if (!FParent) return;
    TGLBaseSceneObject* parent = FParent;
    auto& siblings = parent->FChildren;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [this](const Child& c) { return c.object == this; }),
                   siblings.end());
    FParent = nullptr;
    parent->NotifyChange(parent);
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
    if (VectorLength(direction) == 0) direction = {0, 0, 1};
    TAffineVector right = VectorNormalize(VectorCrossProduct(Affine(upIn), direction));
    if (VectorLength(right) == 0) {
        // Up along the direction: any perpendicular will do.
        const TAffineVector hint = std::fabs(direction[0]) < 0.9f ? TAffineVector{1, 0, 0} : TAffineVector{0, 1, 0};
        right = VectorNormalize(VectorCrossProduct(hint, direction));
    }
    return {right, VectorCrossProduct(direction, right), direction};
}

TAffineVector rotated(const TAffineVector& v, const TMatrix4f& rotation) {
    return Affine(VectorTransform(VectorMake(v), rotation));
}

} // namespace

void TGLBaseSceneObject::RebuildMatrix() const {
    const Frame f = orthonormalFrame(FDirection, FUp);
    const TAffineVector* rows[3] = {&f.right, &f.up, &f.direction};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) FMatrix.m[i][j] = (*rows[i])[j];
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

void TGLBaseSceneObject::SetMatrix(const TMatrix4f& m) {
    const TAffineVector up = VectorNormalize({m.m[1][0], m.m[1][1], m.m[1][2]});
    const TAffineVector direction = VectorNormalize({m.m[2][0], m.m[2][1], m.m[2][2]});
    FUp = VectorMake(up);
    FDirection = VectorMake(direction);
    FPosition = {m.m[3][0], m.m[3][1], m.m[3][2], 1};
    TransformationChanged();
}

TMatrix4f TGLBaseSceneObject::AbsoluteMatrix() const {
    return FParent ? MatrixMultiply(Matrix(), FParent->AbsoluteMatrix()) : Matrix();
}

void TGLBaseSceneObject::ResetRotations() {
    FDirection = {0, 0, 1, 0};
    FUp = {0, 1, 0, 0};
    TransformationChanged();
}

void TGLBaseSceneObject::RotateAbout(const TAffineVector& axis, float degrees) {
    const Frame f = orthonormalFrame(FDirection, FUp);
    const TMatrix4f rotation = CreateRotationMatrix(axis, -degrees * float(std::numbers::pi / 180.0));
    FDirection = VectorMake(VectorNormalize(rotated(f.direction, rotation)));
    FUp = VectorMake(VectorNormalize(rotated(f.up, rotation)));
    TransformationChanged();
}

void TGLBaseSceneObject::Pitch(float degrees) { RotateAbout(orthonormalFrame(FDirection, FUp).right, degrees); }
void TGLBaseSceneObject::Turn(float degrees) { RotateAbout(orthonormalFrame(FDirection, FUp).up, degrees); }
void TGLBaseSceneObject::Roll(float degrees) { RotateAbout(orthonormalFrame(FDirection, FUp).direction, degrees); }
void TGLBaseSceneObject::RotateAbsolute(const TAffineVector& axis, float degrees) {
    RotateAbout(VectorNormalize(axis), degrees);
}

void TGLBaseSceneObject::SetVisible(bool visible) {
    if (FVisible == visible) return;
    FVisible = visible;
    NotifyChange(this);
}

void TGLBaseSceneObject::TransformationChanged() {
    FMatrixDirty = true;
    FChanges.Include(ocTransformation).Include(ocAbsoluteMatrix).Include(ocInvAbsoluteMatrix);
    for (const Child& child : FChildren) child.object->FChanges.Include(ocAbsoluteMatrix).Include(ocInvAbsoluteMatrix);
    NotifyChange(this);
}

void TGLBaseSceneObject::StructureChanged() {
    FChanges.Include(ocStructure);
    NotifyChange(this);
}

void TGLBaseSceneObject::NotifyChange(TGLPersistent* Sender) {
    if (TGLScene* scene = Scene()) scene->NotifyChange(Sender);
}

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
    if (!FVisible) return;
    glPushMatrix();
    glMultMatrixf(Matrix().data());
    const bool ignoreDepth = FObjectStyle.Contains(osIgnoreDepthBuffer);
    if (ignoreDepth) rci.GLStates.Disable(stDepthTest);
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
        if (FObjectStyle.Contains(osDirectDraw)) {
            BuildList(rci);
        } else {
            if (!FListHandle) FListHandle = std::make_unique<TGLListHandle>();
            if (FChanges.Contains(ocStructure) || !FListHandle->IsAllocatedForContext()) {
                FListHandle->DestroyHandle();
                FListHandle->NewList(GL_COMPILE);
                try {
                    BuildList(rci);
                } catch (...) {
                    FListHandle->EndList();
                    throw;
                }
                FListHandle->EndList();
                FChanges.Exclude(ocStructure);
            }
            FListHandle->CallList();
        }
    }
    if (renderChildren) RenderChildren(rci);
}

void TGLBaseSceneObject::BuildList(TRenderContextInfo&) {}

void TGLBaseSceneObject::RenderChildren(TRenderContextInfo& rci) {
    // Copy: a child's render may not change the tree, but it must not invalidate the walk if it does.
    const std::vector<Child> children = FChildren;
    for (const Child& child : children) child.object->Render(rci);
}
