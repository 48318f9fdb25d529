#pragma once
// The drawing half of the position_rebuild benchmark: the position drawing behind an interface without
// design-model types (the model's headers and the entity headers cannot share a translation unit).
#include <QImage>

#include <memory>
#include <vector>

class TZRBPosition;

namespace positionrebuild {

// The GL set-up of the process, before the application object exists.
void PrepareGL();

// The 3D view of a position.
class Drawing {
public:
    Drawing();
    ~Drawing();
    bool HasGL() const;
    void SetPosition(const TZRBPosition* aPosition);
    void ReBuildAll();
    // The view sized to aWidth x aHeight and zoomed to the document's extents.
    void ZoomAll(int aWidth, int aHeight);
    // The finished document rendered off screen as a picture of aWidth x aHeight.
    QImage Render(int aWidth, int aHeight);
    // One frame of the live view (sized by ZoomAll, framed as a picture) as GL feedback in
    // GL_3D_COLOR_TEXTURE: window coordinates, lit colours and texture coordinates of every point, line and
    // polygon, the way the driver rasterises them.
    // Glyphs come from their polygons, not their display lists. Empty when the frame did not fit the buffer.
    std::vector<float> CaptureFrame(int aWidth, int aHeight);

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

} // namespace positionrebuild
