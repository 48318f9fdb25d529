#pragma once
// Checks on rendered pictures.
#include <QImage>

// Pixels whose colour satisfies `test`.
template <class Test> int CountPixels(const QImage& image, Test test) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) ++count;
    return count;
}

// Pixels that differ from the picture's corner (its background).
inline int DrawnPixels(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    return CountPixels(image, [background](QRgb p) { return p != background; });
}

// Pixels within `width` of the picture's edge that differ from its corner: what a zoom to the extents
// should have kept inside.
inline int DrawnPixelsAtTheEdge(const QImage& image, int width) {
    const QRgb background = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge =
                x < width || y < width || x >= image.width() - width || y >= image.height() - width;
            if (edge && image.pixel(x, y) != background) ++drawn;
        }
    return drawn;
}
