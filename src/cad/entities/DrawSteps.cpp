/*
 * Issues the fixed-function OpenGL calls behind an entity's drawing, so a context has to be
 * current when it draws. The entity's matrix is multiplied in within a pushed scope, and the
 * geometry then goes out as gathered triangle strips or through a temporary node chain. Both
 * routes can skip the drawing and still set the normal that later drawing may inherit.
 */
#include "cad/entities/DrawSteps.h"

#include "cad/entities/CADEntity.h"
#include "cad/scene/GLCADConversions.h"

#include <QOpenGLContext>

#include <GL/gl.h>
#include <GL/glext.h>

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

// OpenGL transforms the plane by the inverse of the modelview matrix in force at this call, so the
// order against MultiplyOCS matters. With that matrix unchanged, Axis (0.5, 0, 0) gives a vertex
// at x = 4 the coordinate 2.
void SetEyePlane(unsigned int Coordinate, const TPoint3D& Axis) {
    const GLfloat plane[4] = {GLfloat(Axis.x), GLfloat(Axis.y), GLfloat(Axis.z), 0};
    glTexGeni(Coordinate, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGenfv(Coordinate, GL_EYE_PLANE, plane);
}

void StripArrays::Reserve(std::size_t vertices) {
    FVertices.reserve(vertices * 8);
}

void StripArrays::BeginStrip(const TPoint3D& normal) {
    FNormal[0] = float(normal.x);
    FNormal[1] = float(normal.y);
    FNormal[2] = float(normal.z);
    // Starts count vertices, not floats: with 32 floats stored, the next strip begins at vertex 4.
    FFirsts.push_back(int(FVertices.size() / 8));
    FCounts.push_back(0);
}

// Needs a preceding BeginStrip, which supplies the normal and the count that grows here.
void StripArrays::Vertex(const TPoint3D& p, float s, float t) {
    FVertices.insert(FVertices.end(),
                     {s, t, FNormal[0], FNormal[1], FNormal[2], float(p.x), float(p.y), float(p.z)});
    ++FCounts.back();
}

void StripArrays::Draw(bool submit) const {
    if (FVertices.empty()) return;
    if (submit) {
        // Resolved once: the entry point of the GL library serves every context.
        static PFNGLMULTIDRAWARRAYSPROC multiDraw = nullptr;
        if (!multiDraw)
            if (QOpenGLContext* context = QOpenGLContext::currentContext())
                multiDraw =
                    reinterpret_cast<PFNGLMULTIDRAWARRAYSPROC>(context->getProcAddress("glMultiDrawArrays"));
        // glInterleavedArrays switches client arrays on and off, so the caller's array state is
        // saved around it.
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glInterleavedArrays(GL_T2F_N3F_V3F, 0, FVertices.data());
        if (multiDraw) {
            multiDraw(GL_TRIANGLE_STRIP, FFirsts.data(), FCounts.data(), GLsizei(FCounts.size()));
        } else {
            for (std::size_t i = 0; i < FCounts.size(); ++i)
                glDrawArrays(GL_TRIANGLE_STRIP, FFirsts[i], FCounts[i]);
        }
        glPopClientAttrib();
    }
    // Drawing from arrays leaves the current normal and texture coordinate undefined, so the last
    // vertex supplies them: s and t come first in its eight floats, the normal at offset 2.
    const float* last = FVertices.data() + FVertices.size() - 8;
    glNormal3fv(last + 2);
    glTexCoord2fv(last);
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

void OutlineNodes::Pass(bool filled, bool textured, const TAffineVector& normal, bool invert,
                        bool submit) const {
    glNormal3fv(normal.data());
    if (filled) {
        nodes.RenderTesselatedPolygon(textured, &normal, 1, invert, submit);
        return;
    }
    if (!submit) return;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < nodes.Count(); ++i) {
        const TGLNode* node = nodes.Items(i);
        glVertex3f(node->X(), node->Y(), node->Z());
    }
    glEnd();
}
