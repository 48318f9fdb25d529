#pragma once
// TCommonUtils: screen scaling, file versions and picture helpers; class functions only.
#include <QString>

#include <cstdint>

class QImage;

namespace ui {

class TCommonUtils {
public:
    TCommonUtils() = delete;

    // The smallest integer not below value × the screen's logical pixels per inch / 96.
    static int GetResolution(int aValue);
    static int GetResolution(int aValue, double aPixelsPerInch);

    // True when the file carries a version "a.b.c.d"; the outputs stay untouched otherwise.
    static bool GetFileVersion(const QString& aFileName, uint16_t& Main, uint16_t& Branch, uint16_t& Edition,
                               uint16_t& Compilation);
    // "a.b.c.d", or empty without a version.
    static QString FileVersionAsString(const QString& aFileName);

    // The picture as the bytes of a BMP file, read as Windows-1252 text.
    static QString GraphicToString(const QImage& aGraphic);
    // Cuts off the white border (all three colour bytes 255); an all-white picture stays as it is.
    static void CropBitmap(QImage& aBitmap);
};

} // namespace ui
