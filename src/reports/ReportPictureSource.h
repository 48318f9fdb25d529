#pragma once
// What a report module needs of the drawings: the four off-screen pictures of the current position of
// dmZRB at a size in pixels, and the screen's resolution that turns picture boxes into pixels. The
// implementation over the drawing views lives in src/reports/preview; the reports themselves stay headless.
#include "report/engine/Picture.h"

#include <cstdint>

class TReportPictureSource {
public:
    virtual ~TReportPictureSource() = default;

    // Opaque 32-bit pictures of the given size; a null picture when nothing can be drawn.
    virtual report::Picture CreateBitmap2DOben(int32_t aWidth, int32_t aHeight) = 0;
    virtual report::Picture CreateBitmap2DErgebnis(int32_t aWidth, int32_t aHeight) = 0;
    virtual report::Picture CreateBitmap2DSeite(int32_t aWidth, int32_t aHeight) = 0;
    virtual report::Picture CreateBitmap3D(int32_t aWidth, int32_t aHeight) = 0;
    // Pixels per inch of the screen.
    virtual double PixelsPerInch() const = 0;
};
