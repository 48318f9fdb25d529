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
    // The finished document rendered off screen after a zoom to its extents.
    QImage Render(int aWidth, int aHeight);

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

} // namespace positionrebuild
