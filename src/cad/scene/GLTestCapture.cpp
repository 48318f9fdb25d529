/*
 * Records what GL drawing code emits by switching the context to feedback mode, then decodes the
 * returned floats into primitives. Begin, the drawing and End must run in that order on the same
 * context. A companion function sets up a projection with predictable window positions.
 */
#include "cad/scene/GLTestCapture.h"

#include "platform/Exception.h"

#include <GL/gl.h>

double GLCapturedPrimitive::SignedArea() const {
    double sum = 0;
    // The last vertex pairs with the first to close the outline. The square (0,0), (1,0), (1,1),
    // (0,1) sums to 2 and gives 1; no vertices give 0.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const auto& p = vertices[i];
        const auto& q = vertices[(i + 1) % vertices.size()];
        sum += double(p.x) * q.y - double(q.x) * p.y;
    }
    return sum / 2;
}

GLFeedbackCapture::GLFeedbackCapture(int bufferFloats) : FBuffer(size_t(bufferFloats)) {}

void GLFeedbackCapture::Begin() {
    // GL needs the buffer before it enters feedback mode and writes into it until End, so this
    // object must stay alive meanwhile.
    glFeedbackBuffer(GLsizei(FBuffer.size()), GL_3D_COLOR_TEXTURE, FBuffer.data());
    glRenderMode(GL_FEEDBACK);
    FActive = true;
}

std::vector<GLCapturedPrimitive> GLFeedbackCapture::End() {
    if (!FActive) throw Exception(QStringLiteral("GL feedback capture was not started"));
    // Cleared before anything can throw, so Begin can be used again after a failed End.
    FActive = false;
    // Leaving feedback mode returns the number of floats written, or a negative value on overflow.
    const GLint count = glRenderMode(GL_RENDER);
    if (count < 0) throw Exception(QStringLiteral("GL feedback buffer too small for the captured drawing"));

    std::vector<GLCapturedPrimitive> result;
    size_t i = 0;
    const size_t end = size_t(count);
    auto readVertex = [&]() {
        GLCapturedVertex v{};
        // GL_3D_COLOR_TEXTURE: x, y, z, r, g, b, a, s, t, r, q
        if (i + 11 > end) throw Exception(QStringLiteral("GL feedback buffer ends inside a vertex"));
        const float* f = &FBuffer[i];
        // Nine of the eleven floats are kept; the last two texture coordinates are skipped.
        v = {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
        i += 11;
        return v;
    };
    while (i < end) {
        const int token = int(FBuffer[i++]);
        GLCapturedPrimitive primitive{};
        switch (token) {
        case GL_POINT_TOKEN:
            primitive.kind = GLPrimitiveKind::Point;
            primitive.vertices.push_back(readVertex());
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            primitive.kind = GLPrimitiveKind::Line;
            primitive.vertices.push_back(readVertex());
            primitive.vertices.push_back(readVertex());
            break;
        case GL_POLYGON_TOKEN: {
            primitive.kind = GLPrimitiveKind::Polygon;
            if (i >= end) throw Exception(QStringLiteral("GL feedback buffer ends inside a polygon"));
            // A polygon carries its vertex count, so a triangle takes 1 + 1 + 3 * 11 = 35 floats.
            const int n = int(FBuffer[i++]);
            for (int k = 0; k < n; ++k)
                primitive.vertices.push_back(readVertex());
            break;
        }
        case GL_BITMAP_TOKEN:
            primitive.kind = GLPrimitiveKind::Bitmap;
            primitive.vertices.push_back(readVertex());
            break;
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            primitive.kind = GLPrimitiveKind::Pixels;
            primitive.vertices.push_back(readVertex());
            break;
        case GL_PASS_THROUGH_TOKEN:
            // A pass-through marker has one value and draws nothing, so it is stepped over without
            // adding a primitive.
            ++i;
            continue;
        default:
            // The length of an unknown record is not known, so reading cannot go on past it.
            throw Exception(QStringLiteral("Unknown GL feedback token %1").arg(token));
        }
        result.push_back(std::move(primitive));
    }
    return result;
}

void ApplyGLTestProjection(int width, int height, float pixelsPerUnit) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Width 200 at 2 pixels per unit gives hw = 50, so world x = 10 lands on window x = 120.
    const double hw = width / 2.0 / pixelsPerUnit, hh = height / 2.0 / pixelsPerUnit;
    glOrtho(-hw, hw, -hh, hh, -1000, 1000);
    // Model-view is left as the current matrix mode, so transforms in the tested code apply there.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
