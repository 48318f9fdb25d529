/*
 * Independent helpers without shared state: scaling by screen density, reading a four-part file
 * version, turning an image into text and trimming white edges. The version text is rebuilt from
 * the parsed numbers rather than passed on from the file, so both version functions accept the
 * same input.
 */
#include "ui/CommonUtils.h"

#include "platform/Codepage1252.h"
#include "platform/FileVersion.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cmath>

namespace ui {

int TCommonUtils::GetResolution(int aValue) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return GetResolution(aValue, screen ? screen->logicalDotsPerInch() : 96.0);
}

int TCommonUtils::GetResolution(int aValue, double aPixelsPerInch) {
    // Rounds up: 10 at 120 dots per inch is 12.5 and gives 13; at 96 the value is unchanged.
    return int(std::ceil(double(aValue) * aPixelsPerInch / 96.0));
}

bool TCommonUtils::GetFileVersion(const QString& aFileName, uint16_t& Main, uint16_t& Branch,
                                  uint16_t& Edition, uint16_t& Compilation) {
    const QStringList parts = platform::fileVersion(aFileName).split(u'.');
    if (parts.size() != 4) return false;
    uint16_t numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        if (!ok || value > 0xFFFF) return false;
        // Collected here first, since a later part may still fail: "1.2.3.70000" is rejected at
        // its last part, before an output is written.
        numbers[i] = uint16_t(value);
    }
    Main = numbers[0];
    Branch = numbers[1];
    Edition = numbers[2];
    Compilation = numbers[3];
    return true;
}

QString TCommonUtils::FileVersionAsString(const QString& aFileName) {
    uint16_t main = 0, branch = 0, edition = 0, compilation = 0;
    if (!GetFileVersion(aFileName, main, branch, edition, compilation)) return QString();
    return QStringLiteral("%1.%2.%3.%4").arg(main).arg(branch).arg(edition).arg(compilation);
}

QString TCommonUtils::GraphicToString(const QImage& aGraphic) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aGraphic.save(&buffer, "BMP");
    return platform::decode1252(bytes);
}

void TCommonUtils::CropBitmap(QImage& aBitmap) {
    const int width = aBitmap.width();
    const int height = aBitmap.height();
    if (width <= 0 || height <= 0) return;
    // The bounds start inverted, so the first pixel that is not white sets all four: in a 10 × 10
    // picture with one such pixel at (3, 4), left goes from 9 to 3 and right from 0 to 3, and the
    // copy is 1 × 1.
    int left = width - 1, top = height - 1, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = aBitmap.pixel(x, y);
            if (qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left || bottom < top) return;
    aBitmap = aBitmap.copy(left, top, right - left + 1, bottom - top + 1);
}

} // namespace ui
