#include "cad/entities/DrawSteps.h"

#include "cad/entities/CADEntity.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>

ScopedGLMatrix::ScopedGLMatrix() {
    glPushMatrix();
}

ScopedGLMatrix::~ScopedGLMatrix() {
    glPopMatrix();
}

void MultiplyOCS(TCAD_Entity& Entity) {
    const Matrix* ocs = Entity.OCS_WCS();
    const TMatrix4d placement = CADMatrixToGLDblMatrix(ocs ? *ocs : IdentityMatrix);
    glMultMatrixd(placement.data());
}

void GLVertex(const TPoint3D& p) {
    glVertex3d(p.x, p.y, p.z);
}

void SetEyePlane(unsigned int Coordinate, const TPoint3D& Axis) {
    const GLfloat plane[4] = {GLfloat(Axis.x), GLfloat(Axis.y), GLfloat(Axis.z), 0};
    glTexGeni(Coordinate, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGenfv(Coordinate, GL_EYE_PLANE, plane);
}

OutlineNodes::OutlineNodes(TGLKVBSceneObject* owner, const TPointList& points, bool closeIt, bool FlatZ)
    : nodes(owner, [](TGLNodes* collection) { return std::make_unique<TGLNode>(collection); }) {
    nodes.BeginUpdate();
    const auto add = [&](const TPoint3D& p) {
        nodes.AddNode(float(p.x), float(p.y), FlatZ ? 0 : float(p.z));
    };
    for (const TPoint3D& p : points)
        add(p);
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
