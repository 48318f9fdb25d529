#pragma once
// Drawing steps the entity classes share inside their BuildList: the pushed GL matrix of one drawing, the
// placement by the OCS-to-WCS matrix, vertices, eye planes of generated texture coordinates, and the
// temporary node chain an outline or tessellated fill is drawn through.
#include "cad/geometry/PointArrays.h"
#include "cad/scene/CADNodes.h"
#include "cad/scene/GLVectorTypes.h"

#include <cstddef>
#include <vector>

class TCAD_Entity;

// Pushes the GL matrix; pops it at the end of the scope, also on error.
class ScopedGLMatrix {
public:
    ScopedGLMatrix();
    ~ScopedGLMatrix();
    ScopedGLMatrix(const ScopedGLMatrix&) = delete;
    ScopedGLMatrix& operator=(const ScopedGLMatrix&) = delete;
};

// Multiplies the GL matrix by the entity's OCS-to-WCS matrix (the identity without one).
void MultiplyOCS(TCAD_Entity& Entity);
void GLVertex(const TPoint3D& p);
// The eye plane (x, y, z, 0) of texture coordinate S or T (GL_S, GL_T) along Axis, in eye-linear mode.
void SetEyePlane(unsigned int Coordinate, const TPoint3D& Axis);

// Triangle strips with one normal each and a texture coordinate per vertex, gathered and then submitted as
// client-side arrays in one draw call. Afterwards the current normal and texture coordinate are those that
// drawing the strips vertex by vertex leaves; Draw(false) sets only those (a frame that rasterises nothing).
class StripArrays {
public:
    void Reserve(std::size_t vertices);
    void BeginStrip(const TPoint3D& normal);
    void Vertex(const TPoint3D& p, float s, float t);
    void Draw(bool submit) const;

private:
    std::vector<float> FVertices; // s, t, normal, position per vertex (GL_T2F_N3F_V3F)
    std::vector<int> FFirsts, FCounts;
    float FNormal[3] = {0, 0, 1};
};

// The temporary node chain: one single-precision node per point, kept in update state so that adding the
// nodes never marks the owner's display list out of date. It lives for one drawing and is freed with it,
// also on error.

class OutlineNodes {
public:
    // With FlatZ each node is (x, y, 0), else (x, y, z); closeIt repeats the first point at the end.
    OutlineNodes(TGLKVBSceneObject* owner, const TPointList& points, bool closeIt, bool FlatZ);
    // Sets the normal; filled: the tessellated polygon with that normal (inverted when asked), otherwise a
    // line strip through the nodes. Without submit (a frame that rasterises nothing) no vertex is drawn, the
    // normal and texture coordinate left current as drawing leaves them.
    void Pass(bool filled, bool textured, const TAffineVector& normal, bool invert, bool submit = true) const;

private:
    TGLPolyLineNodes nodes;
};
