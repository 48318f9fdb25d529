/*
 * Copies a list of points into a node chain once; Pass can then draw that chain repeatedly, either
 * through the tessellator or as a line strip.
 */
#include "cad/entities/OutlineNodes.h"

#include <GL/gl.h>

OutlineNodes::OutlineNodes(TGLKVBSceneObject* owner, const TPointList& points, bool closeIt, bool FlatZ)
    : nodes(owner, [](TGLNodes* collection) { return std::make_unique<TGLNode>(collection); }) {
    nodes.BeginUpdate();
    const auto add = [&](const TPoint3D& p) {
        nodes.AddNode(float(p.x), float(p.y), FlatZ ? 0 : float(p.z));
    };
    for (const TPoint3D& p : points)
        add(p);
    // An empty list has no first point to repeat, so it stays empty; three points closed give four
    // nodes.
    if (closeIt && !points.empty()) add(points.front());
}

void OutlineNodes::Pass(bool filled, bool textured, const TAffineVector& normal, bool invert) const {
    glNormal3fv(normal.data());
    if (filled) {
        nodes.RenderTesselatedPolygon(textured, &normal, 1, invert);
        return;
    }
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < nodes.Count(); ++i) {
        const TGLNode* node = nodes.Items(i);
        glVertex3f(node->X(), node->Y(), node->Z());
    }
    glEnd();
}
