#pragma once
// The drawing half of the position_rebuild benchmark: the position drawing behind an interface without
// design-model types (the model's headers and the entity headers cannot share a translation unit).
#include <QImage>

#include <memory>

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

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

} // namespace positionrebuild
