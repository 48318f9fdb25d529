#pragma once
// Node chains of the CAD entities: nodes with a start and an end width (per-vertex polyline widths) and a
// collection whose changes mark its owning drawable's display list out of date.
#include "cad/scene/GLNodes.h"

class TGLKVBSceneObject;

class TGLPolyLineNode : public TGLNode {
public:
    explicit TGLPolyLineNode(TGLNodes* Collection) : TGLNode(Collection) {}

    double StartWidth() const { return FStartWidth; }
    double EndWidth() const { return FEndWidth; }
    void SetStartWidth(double value) { SetWidth(FStartWidth, value); }
    void SetEndWidth(double value) { SetWidth(FEndWidth, value); }

    // The widths of another wide node, then the coordinates of any node.
    void Assign(const TGLPersistent* Source) override;

private:
    void SetWidth(double& field, double value);
    double FStartWidth = 1.0;
    double FEndWidth = 1.0;
};

class TGLPolyLineNodes : public TGLNodes {
public:
    // Holds TGLPolyLineNode items.
    explicit TGLPolyLineNodes(TGLKVBSceneObject* AOwner = nullptr);
    // Holds the items the factory makes (the polyline entities pass plain TGLNode ones).
    TGLPolyLineNodes(TGLKVBSceneObject* AOwner, ItemFactory factory);

    // The owner's StructureChanged; nothing without an owner or during an update.
    void NotifyChange(TGLPersistent* Sender) override;
};
