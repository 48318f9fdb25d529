#pragma once
// The temporary node chain an entity draws its outline or tessellated fill through: one single-precision
// node per point, kept in update state so that adding the nodes never marks the owner's display list out
// of date. It lives for one drawing and is freed with it, also on error.
#include "cad/geometry/PointArrays.h"
#include "cad/scene/CADNodes.h"
#include "cad/scene/GLVectorTypes.h"

class OutlineNodes {
public:
    // With FlatZ each node is (x, y, 0), else (x, y, z); closeIt repeats the first point at the end.
    OutlineNodes(TGLKVBSceneObject* owner, const TPointList& points, bool closeIt, bool FlatZ);
    // Sets the normal; filled: the tessellated polygon with that normal (inverted when asked), otherwise a
    // line strip through the nodes.
    void Pass(bool filled, bool textured, const TAffineVector& normal, bool invert) const;

private:
    TGLPolyLineNodes nodes;
};
