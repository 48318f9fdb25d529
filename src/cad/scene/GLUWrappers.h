#pragma once
// Owners of Mesa's GLU quadric and tessellator objects. The tessellator's callbacks have C linkage and never
// throw: an error is recorded, gluTessEndPolygon finishes, and EndPolygon then raises EGLUTessError with
// "<GLU error number>: <GLU error string>". GLU constants are passed as plain unsigned values.
#include "foundation/EnumNames.h"
#include "platform/RuntimeErrors.h"

#include <array>
#include <deque>

struct GLUquadric;
struct GLUtesselator;

// Normals a quadric generates and the side they face (the scene graph's own types).
#define FASTRION_TNormalSmoothing_VALUES(X) X(nsFlat) X(nsSmooth) X(nsNone)
FASTRION_ENUM(TNormalSmoothing, uint8_t, "GLUWrappers", FASTRION_TNormalSmoothing_VALUES)
#define FASTRION_TNormalDirection_VALUES(X) X(ndInside) X(ndOutside)
FASTRION_ENUM(TNormalDirection, uint8_t, "GLUWrappers", FASTRION_TNormalDirection_VALUES)

class GLUQuadric {
public:
    GLUQuadric();
    ~GLUQuadric();
    GLUQuadric(const GLUQuadric&) = delete;
    GLUQuadric& operator=(const GLUQuadric&) = delete;

    void SetDrawStyle(unsigned style);  // GLU_FILL, GLU_LINE, GLU_SILHOUETTE, GLU_POINT
    void SetNormals(unsigned normals);  // GLU_NONE, GLU_FLAT, GLU_SMOOTH
    void SetOrientation(unsigned side); // GLU_OUTSIDE, GLU_INSIDE
    void SetTexture(bool generate);
    void Cylinder(double base, double top, double height, int slices, int stacks);
    void Disk(double inner, double outer, int slices, int loops);
    void PartialDisk(double inner, double outer, int slices, int loops, double startDegrees,
                     double sweepDegrees);
    void Sphere(double radius, int slices, int stacks);
    GLUquadric* Get() const { return FQuadric; }

private:
    GLUquadric* FQuadric;
};

// A tessellation error is an assertion failure of the drawing code.
class EGLUTessError : public EAssertionFailed {
public:
    using EAssertionFailed::EAssertionFailed;
};

class GLUTessellator {
public:
    GLUTessellator();
    virtual ~GLUTessellator();
    GLUTessellator(const GLUTessellator&) = delete;
    GLUTessellator& operator=(const GLUTessellator&) = delete;

    void SetNormal(double x, double y, double z);
    void SetWindingRule(unsigned rule); // GLU_TESS_WINDING_ODD (default), ...
    void BeginPolygon();
    void BeginContour();
    // Passes a vertex; data is handed to OnVertex and must stay valid until EndPolygon.
    void Vertex(const double coords[3], void* data);
    // Passes a vertex whose data is a pool copy of its coordinates in single precision.
    void Vertex(double x, double y, double z);
    void EndContour();
    // Ends the polygon; raises the first error recorded since BeginPolygon.
    void EndPolygon();

    // A stable float[3] from the tessellator's pool (lives as long as the tessellator).
    float* NewPoolVertex(float x, float y, float z);

protected:
    // Callbacks; by default glBegin, glVertex3fv of the data, glEnd, and a pool vertex at the combined place.
    virtual void OnBegin(unsigned primitiveType);
    virtual void OnVertex(void* vertexData);
    virtual void OnEnd();
    virtual void* OnCombine(const double coords[3], void* const vertexData[4], const float weights[4]);

private:
    friend struct GLUTessCallbacks;
    void RecordError(const QString& message);

    GLUtesselator* FTess;
    std::deque<std::array<float, 3>> FPool;
    QString FError;
    std::array<double, 3> FScratch{};
};
