#pragma once
// Node collections of the scene graph: chains of single-precision x, y, z nodes whose changes reach the
// collection's owner. The node maths is headless; only RenderTesselatedPolygon needs a GL context.
#include "cad/scene/GLPersistent.h"
#include "cad/scene/GLVectorTypes.h"

#include <functional>
#include <memory>
#include <vector>

class TGLNodes;

class TGLNode : public TGLPersistent {
public:
    explicit TGLNode(TGLNodes* Collection) : FCollection(Collection) {}

    float X() const { return FCoords[0]; }
    float Y() const { return FCoords[1]; }
    float Z() const { return FCoords[2]; }
    void SetX(float v) { SetCoordinate(0, v); }
    void SetY(float v) { SetCoordinate(1, v); }
    void SetZ(float v) { SetCoordinate(2, v); }
    const TAffineVector& AsAffineVector() const { return FCoords; }
    void SetAsAffineVector(const TAffineVector& v);
    TVector4f AsVector() const { return PointMake(FCoords); }
    TGLNodes* Collection() const { return FCollection; }

    // Copies the coordinates of another node.
    void Assign(const TGLPersistent* Source) override;

private:
    void SetCoordinate(int index, float value);
    TGLNodes* FCollection;
    TAffineVector FCoords{0, 0, 0};
};

class TGLNodes : public TGLUpdateAbleObject {
public:
    using ItemFactory = std::function<std::unique_ptr<TGLNode>(TGLNodes*)>;
    explicit TGLNodes(TGLPersistent* AOwner = nullptr, ItemFactory factory = {});
    ~TGLNodes() override;

    int Count() const { return int(FItems.size()); }
    TGLNode* Items(int index) const; // raises for an index outside 0..Count-1
    TGLNode* Add();
    TGLNode* AddNode(float x, float y, float z);
    TGLNode* AddNode(const TAffineVector& v) { return AddNode(v[0], v[1], v[2]); }
    void Delete(int index);
    void Clear();
    // Copies the nodes of another collection (each with this collection's item class).
    void Assign(const TGLPersistent* Source) override;

    // The direction of the chain at node i: normalise(n[i+1] - n[i-1]) at an inner node, the first or last
    // segment at the ends; the zero vector for fewer than two nodes.
    TAffineVector Vector(int index) const;

    // Fills the closed contour through the nodes with the GLU tessellator (odd winding). textured: each
    // vertex gets the texture coordinate (x, y); normal (optional): set with glNormal3fv and as the
    // tessellation normal, negated when invertNormals. Only splineDivisions <= 1 (straight edges) is
    // supported. Raises EGLUTessError after the polygon is finished when GLU reports an error. Without submit
    // (a frame that rasterises nothing) no vertex is drawn: only the normal and texture coordinate that
    // drawing leaves current are set.
    void RenderTesselatedPolygon(bool textured, const TAffineVector* normal = nullptr,
                                 int splineDivisions = 1, bool invertNormals = false,
                                 bool submit = true) const;

private:
    ItemFactory FFactory;
    std::vector<std::unique_ptr<TGLNode>> FItems;
};
