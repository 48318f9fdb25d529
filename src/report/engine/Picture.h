#pragma once
// A picture for an image component, kept without Qt Gui: either encoded bytes (PNG, JPEG, BMP, GIF, as
// read from a file) or raw 32-bit ARGB pixels (premultiplied, as an off-screen rendering hands them over).
// The renderer decodes it. The pixel size of encoded bytes is read from their header (bounds-checked),
// so a before-print handler can keep the aspect ratio without decoding.
#include <QByteArray>
#include <QString>

namespace report {

class Picture {
public:
    Picture() = default;
    // Null when the file cannot be read or its header is not one of the formats above.
    static Picture fromFile(const QString& path);
    static Picture fromEncoded(const QByteArray& bytes);
    // bytesPerLine >= width * 4; data holds height * bytesPerLine bytes (otherwise the picture is null).
    static Picture fromPixels(int width, int height, int bytesPerLine, const QByteArray& argb32Premultiplied);

    bool isNull() const { return FWidth <= 0 || FHeight <= 0; }
    int width() const { return FWidth; }
    int height() const { return FHeight; }
    bool isEncoded() const { return FEncoded; }
    const QByteArray& data() const { return FData; }
    int bytesPerLine() const { return FBytesPerLine; }

    bool operator==(const Picture& o) const {
        return FWidth == o.FWidth && FHeight == o.FHeight && FEncoded == o.FEncoded &&
               FBytesPerLine == o.FBytesPerLine && FData == o.FData;
    }

private:
    int FWidth = 0;
    int FHeight = 0;
    bool FEncoded = false;
    int FBytesPerLine = 0;
    QByteArray FData;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The pixel size from the header of PNG, JPEG, BMP or GIF bytes; {0, 0} when not recognised.
PictureSize encodedPictureSize(const QByteArray& bytes);

} // namespace report
