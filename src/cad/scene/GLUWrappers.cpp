/*
 * Wraps GLU's quadric and tessellator handles in owning classes: the constructor creates the
 * handle, the destructor deletes it. A polygon is fed as BeginPolygon, then BeginContour, Vertex
 * calls and EndContour for each contour, then EndPolygon. GLU calls back through C functions,
 * which recover the tessellator from the polygon's data pointer and forward to its virtual
 * methods. Exceptions thrown there and GLU's own errors meet in FError, which EndPolygon turns
 * into an EGLUTessError after GLU has returned.
 */
#include "cad/scene/GLUWrappers.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <exception>

GLUQuadric::GLUQuadric() : FQuadric(gluNewQuadric()) {
    // A constructor that throws never gets its destructor run, so gluDeleteQuadric does not see
    // this null handle.
    if (!FQuadric) throw Exception(QStringLiteral("GLU quadric could not be created"));
}

GLUQuadric::~GLUQuadric() {
    gluDeleteQuadric(FQuadric);
}

void GLUQuadric::SetDrawStyle(unsigned style) {
    gluQuadricDrawStyle(FQuadric, style);
}
void GLUQuadric::SetNormals(unsigned normals) {
    gluQuadricNormals(FQuadric, normals);
}
void GLUQuadric::SetOrientation(unsigned side) {
    gluQuadricOrientation(FQuadric, side);
}
void GLUQuadric::SetTexture(bool generate) {
    gluQuadricTexture(FQuadric, generate ? GL_TRUE : GL_FALSE);
}
void GLUQuadric::Cylinder(double base, double top, double height, int slices, int stacks) {
    gluCylinder(FQuadric, base, top, height, slices, stacks);
}
void GLUQuadric::Disk(double inner, double outer, int slices, int loops) {
    gluDisk(FQuadric, inner, outer, slices, loops);
}
// Angles are in degrees, measured from +y towards +x: 0 lies at (0, outer), 90 at (outer, 0).
void GLUQuadric::PartialDisk(double inner, double outer, int slices, int loops, double start, double sweep) {
    gluPartialDisk(FQuadric, inner, outer, slices, loops, start, sweep);
}
void GLUQuadric::Sphere(double radius, int slices, int stacks) {
    gluSphere(FQuadric, radius, slices, stacks);
}

// The C-linkage entry points GLU calls; each catches everything and records it on the tessellator.
struct GLUTessCallbacks {
    static GLUTessellator* self(void* data) { return static_cast<GLUTessellator*>(data); }
    // Runs f and turns an exception into a recorded message, because unwinding through GLU's C
    // frames is undefined. Exception is caught first so that its message is kept as it is, without
    // the local 8-bit decoding that what() needs.
    template <typename F> static void guarded(void* data, F&& f) {
        try {
            f();
        } catch (const Exception& e) {
            self(data)->RecordError(e.message());
        } catch (const std::exception& e) {
            self(data)->RecordError(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            self(data)->RecordError(QStringLiteral("unknown error in a tessellator callback"));
        }
    }
    static void begin(GLenum type, void* data) {
        guarded(data, [&] { self(data)->OnBegin(type); });
    }
    static void vertex(void* vertex, void* data) {
        guarded(data, [&] { self(data)->OnVertex(vertex); });
    }
    static void end(void* data) {
        guarded(data, [&] { self(data)->OnEnd(); });
    }
    static void error(GLenum error, void* data) {
        // The text may be null for a code GLU does not know; the message is then just the number
        // and the separator.
        const char* text = reinterpret_cast<const char*>(gluErrorString(error));
        self(data)->RecordError(
            QStringLiteral("%1: %2").arg(error).arg(QString::fromLatin1(text ? text : "")));
    }
    static void combine(GLdouble coords[3], void* vertexData[4], GLfloat weight[4], void** out, void* data) {
        *out = nullptr;
        // If OnCombine throws, *out keeps its null and the fallback below supplies the vertex, so
        // GLU can finish the polygon while the error waits in FError.
        guarded(data, [&] { *out = self(data)->OnCombine(coords, vertexData, weight); });
        // GLU must not be handed a null vertex: fall back to a pool vertex at the combined place.
        if (!*out) *out = self(data)->NewPoolVertex(float(coords[0]), float(coords[1]), float(coords[2]));
    }
};

extern "C" {
static void GLAPIENTRY fastrionTessBegin(GLenum type, void* data) {
    GLUTessCallbacks::begin(type, data);
}
static void GLAPIENTRY fastrionTessVertex(void* vertex, void* data) {
    GLUTessCallbacks::vertex(vertex, data);
}
static void GLAPIENTRY fastrionTessEnd(void* data) {
    GLUTessCallbacks::end(data);
}
static void GLAPIENTRY fastrionTessError(GLenum error, void* data) {
    GLUTessCallbacks::error(error, data);
}
static void GLAPIENTRY fastrionTessCombine(GLdouble coords[3], void* vertexData[4], GLfloat weight[4],
                                           void** out, void* data) {
    GLUTessCallbacks::combine(coords, vertexData, weight, out, data);
}
}

using GLUTessCallback = void(GLAPIENTRY*)();

GLUTessellator::GLUTessellator() : FTess(gluNewTess()) {
    if (!FTess) throw Exception(QStringLiteral("GLU tessellator could not be created"));
    // The _DATA variants hand each callback the pointer given to gluTessBeginPolygon, which is how
    // the static functions find their object. Without a combine callback GLU reports an error
    // where contours cross. No edge flag callback is set, so GLU may send fans and strips besides
    // separate triangles.
    gluTessCallback(FTess, GLU_TESS_BEGIN_DATA, reinterpret_cast<GLUTessCallback>(&fastrionTessBegin));
    gluTessCallback(FTess, GLU_TESS_VERTEX_DATA, reinterpret_cast<GLUTessCallback>(&fastrionTessVertex));
    gluTessCallback(FTess, GLU_TESS_END_DATA, reinterpret_cast<GLUTessCallback>(&fastrionTessEnd));
    gluTessCallback(FTess, GLU_TESS_ERROR_DATA, reinterpret_cast<GLUTessCallback>(&fastrionTessError));
    gluTessCallback(FTess, GLU_TESS_COMBINE_DATA, reinterpret_cast<GLUTessCallback>(&fastrionTessCombine));
}

GLUTessellator::~GLUTessellator() {
    gluDeleteTess(FTess);
}

void GLUTessellator::SetNormal(double x, double y, double z) {
    gluTessNormal(FTess, x, y, z);
}
void GLUTessellator::SetWindingRule(unsigned rule) {
    gluTessProperty(FTess, GLU_TESS_WINDING_RULE, rule);
}

void GLUTessellator::BeginPolygon() {
    // Drops an error left by a polygon that never reached EndPolygon, which would otherwise be
    // raised for this one.
    FError.clear();
    gluTessBeginPolygon(FTess, this);
}
void GLUTessellator::BeginContour() {
    gluTessBeginContour(FTess);
}

void GLUTessellator::Vertex(const double coords[3], void* data) {
    // GLU reads the coordinates at once; only the data pointer must outlive the call.
    FScratch = {coords[0], coords[1], coords[2]};
    // gluTessVertex takes a non-const pointer; the copy in FScratch provides one without casting
    // away the const of coords.
    gluTessVertex(FTess, FScratch.data(), data);
}

// GLU computes with the doubles, while OnVertex later receives the float copy. Each call adds a
// pool entry that stays until the tessellator is destroyed.
void GLUTessellator::Vertex(double x, double y, double z) {
    const double coords[3] = {x, y, z};
    Vertex(coords, NewPoolVertex(float(x), float(y), float(z)));
}

void GLUTessellator::EndContour() {
    gluTessEndContour(FTess);
}

void GLUTessellator::EndPolygon() {
    // Callbacks may still run inside this call, so FError can be judged only once it returns.
    gluTessEndPolygon(FTess);
    if (!FError.isEmpty()) {
        // Copied before FError is cleared, so the tessellator carries no old error when a caller
        // catches the exception and goes on.
        const QString message = FError;
        FError.clear();
        throw EGLUTessError(message);
    }
}

// A deque leaves its elements in place on push_back. A vector could move them and break the
// pointers GLU still holds for earlier vertices.
float* GLUTessellator::NewPoolVertex(float x, float y, float z) {
    FPool.push_back({x, y, z});
    return FPool.back().data();
}

void GLUTessellator::RecordError(const QString& message) {
    // Keeps the first message only, as later errors are often just consequences of it.
    if (FError.isEmpty()) FError = message;
}

void GLUTessellator::OnBegin(unsigned primitiveType) {
    glBegin(primitiveType);
}
// Reads three floats from the data pointer, so callers of Vertex(coords, data) must pass a
// float[3] unless they override this method.
void GLUTessellator::OnVertex(void* vertexData) {
    glVertex3fv(static_cast<const GLfloat*>(vertexData));
}
void GLUTessellator::OnEnd() {
    glEnd();
}
// The neighbouring vertices and their weights go unused, because a pool vertex holds only a
// position and GLU has already computed that.
void* GLUTessellator::OnCombine(const double coords[3], void* const[4], const float[4]) {
    return NewPoolVertex(float(coords[0]), float(coords[1]), float(coords[2]));
}
