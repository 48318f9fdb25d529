/*
 * Stores an ordered chain of points, reports changes to the owner, and draws the chain as a filled
 * polygon. Nodes report to their collection, which owns them and passes the change on. Node
 * pointers therefore last only until Delete, Clear or Assign removes the node. Drawing reads the
 * nodes without changing them and needs a current GL context.
 */
#include "cad/scene/GLNodes.h"

#include "cad/scene/GLUWrappers.h"
#include "platform/Exception.h"
#include "platform/RuntimeErrors.h"

#include <GL/gl.h>

void TGLNode::SetAsAffineVector(const TAffineVector& v) {
    // An exactly equal value causes no notification.
    if (FCoords == v) return;
    FCoords = v;
    if (FCollection) FCollection->NotifyChange(FCollection);
}

void TGLNode::SetCoordinate(int index, float value) {
    if (FCoords[index] == value) return;
    FCoords[index] = value;
    if (FCollection) FCollection->NotifyChange(FCollection);
}

void TGLNode::Assign(const TGLPersistent* Source) {
    if (auto* node = dynamic_cast<const TGLNode*>(Source)) {
        SetAsAffineVector(node->FCoords);
        return;
    }
    TGLPersistent::Assign(Source);
}

TGLNodes::TGLNodes(TGLPersistent* AOwner, ItemFactory factory)
    : TGLUpdateAbleObject(AOwner), FFactory(std::move(factory)) {
    // Without a factory the collection makes plain nodes; a factory must return a node bound to
    // the collection it receives.
    if (!FFactory) FFactory = [](TGLNodes* c) { return std::make_unique<TGLNode>(c); };
}

TGLNodes::~TGLNodes() = default;

TGLNode* TGLNodes::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListIndexOutOfRange(index);
    return FItems[size_t(index)].get();
}

TGLNode* TGLNodes::Add() {
    FItems.push_back(FFactory(this));
    NotifyChange(this);
    return FItems.back().get();
}

TGLNode* TGLNodes::AddNode(float x, float y, float z) {
    // Brackets two changes, the new node at the origin and its move to the given point.
    BeginUpdate();
    TGLNode* node = Add();
    node->SetAsAffineVector({x, y, z});
    EndUpdate();
    return node;
}

void TGLNodes::Delete(int index) {
    Items(index);
    FItems.erase(FItems.begin() + index);
    NotifyChange(this);
}

void TGLNodes::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    NotifyChange(this);
}

void TGLNodes::Assign(const TGLPersistent* Source) {
    auto* other = dynamic_cast<const TGLNodes*>(Source);
    if (!other) {
        TGLUpdateAbleObject::Assign(Source);
        return;
    }
    // Clearing the items first would otherwise destroy the source as well.
    if (other == this) return;
    BeginUpdate();
    FItems.clear();
    for (const auto& node : other->FItems)
        Add()->Assign(node.get());
    EndUpdate();
}

// For (0,0,0), (1,0,0), (1,1,0), index 1 gives (1,1,0) normalised, about (0.71, 0.71, 0); index 0
// uses itself as predecessor and gives (1,0,0). A bad index raises even in a short chain.
TAffineVector TGLNodes::Vector(int index) const {
    Items(index);
    if (Count() < 2) return {0, 0, 0};
    const int before = index == 0 ? 0 : index - 1;
    const int after = index == Count() - 1 ? index : index + 1;
    return VectorNormalize(
        VectorSubtract(FItems[size_t(after)]->AsAffineVector(), FItems[size_t(before)]->AsAffineVector()));
}

namespace {

class TexturedTessellator : public GLUTessellator {
protected:
    void OnVertex(void* vertexData) override {
        const auto* v = static_cast<const GLfloat*>(vertexData);
        // Must precede glVertex3fv, which captures the current texture coordinate.
        glTexCoord2f(v[0], v[1]);
        glVertex3fv(v);
    }
};

// Draws nothing; keeps the data of the last vertex the tessellator hands out.
class LastVertexTessellator : public GLUTessellator {
public:
    const GLfloat* last = nullptr;

protected:
    // Empty overrides of the begin and end callbacks, so that a recording run opens no GL
    // primitive.
    void OnBegin(unsigned) override {}
    void OnVertex(void* vertexData) override { last = static_cast<const GLfloat*>(vertexData); }
    void OnEnd() override {}
};

} // namespace

void TGLNodes::RenderTesselatedPolygon(bool textured, const TAffineVector* normal, int splineDivisions,
                                       bool invertNormals, bool submit) const {
    if (splineDivisions > 1)
        throw Exception(QStringLiteral("Spline subdivision of node collections is not supported"));
    if (Count() < 3) return;
    if (!submit && !textured) { // the untextured vertices leave only the normal current
        if (normal) glNormal3fv((invertNormals ? VectorNegate(*normal) : *normal).data());
        return;
    }
    std::unique_ptr<GLUTessellator> tessellator;
    LastVertexTessellator* lastVertex = nullptr;
    if (!submit) {
        auto recording = std::make_unique<LastVertexTessellator>();
        // Kept because ownership moves to the base pointer, which has no access to last.
        lastVertex = recording.get();
        tessellator = std::move(recording);
    } else if (textured) {
        tessellator = std::make_unique<TexturedTessellator>();
    } else {
        tessellator = std::make_unique<GLUTessellator>();
    }
    GLUTessellator& tess = *tessellator;
    if (normal) {
        const TAffineVector n = invertNormals ? VectorNegate(*normal) : *normal;
        glNormal3fv(n.data());
        // GLU projects the contour along this normal; without one it derives a plane from the
        // vertices.
        tess.SetNormal(n[0], n[1], n[2]);
    }
    tess.BeginPolygon();
    tess.BeginContour();
    for (const auto& node : FItems) {
        const TAffineVector& p = node->AsAffineVector();
        tess.Vertex(p[0], p[1], p[2]);
    }
    tess.EndContour();
    tess.EndPolygon();
    // Read while the tessellator still lives. If it emitted no vertex, last is null and the
    // current texture coordinate stays.
    if (lastVertex && lastVertex->last) glTexCoord2f(lastVertex->last[0], lastVertex->last[1]);
}
