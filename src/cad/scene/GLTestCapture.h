#pragma once
// Test support for GL drawing code: a capture of the emitted primitives through GL feedback mode (points,
// lines and polygons with window positions, colours and texture coordinates, after GLU has done its part) and
// a fixed orthographic test projection. Needs a current context.
#include <QString>

#include <vector>

struct GLCapturedVertex {
    float x, y, z;    // window coordinates, y from the bottom, z the depth 0..1
    float r, g, b, a; // colour after lighting
    float s, t;       // texture coordinate
};

enum class GLPrimitiveKind { Point, Line, Polygon, Bitmap, Pixels };

struct GLCapturedPrimitive {
    GLPrimitiveKind kind;
    std::vector<GLCapturedVertex> vertices;
    // Window-space area of a polygon (shoelace over x, y; positive when counter-clockwise).
    double SignedArea() const;
};

class GLFeedbackCapture {
public:
    explicit GLFeedbackCapture(int bufferFloats = 1 << 20);
    // Switches the current context into feedback mode.
    void Begin();
    // Back to render mode; raises when the buffer was too small for what was drawn.
    std::vector<GLCapturedPrimitive> End();

private:
    std::vector<float> FBuffer;
    bool FActive = false;
};

// Viewport (0, 0, width, height); projection glOrtho(-w/2, w/2, -h/2, h/2, -1000, 1000) scaled by
// pixelsPerUnit, so world (x, y) lands on window (w/2 + x * ppu, h/2 + y * ppu); model-view identity.
void ApplyGLTestProjection(int width, int height, float pixelsPerUnit = 1.0f);
