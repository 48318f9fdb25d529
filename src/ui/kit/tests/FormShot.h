#pragma once
// Grabs a shown widget to a PNG under $FASTRION_SHOTS (default /tmp/shots/kit) and tells whether the
// picture holds more than one colour.
#include <QDir>
#include <QImage>
#include <QWidget>

inline QImage grabShot(QWidget& widget, const QString& name) {
    const QImage image = widget.grab().toImage();
    const QString folder = qEnvironmentVariable("FASTRION_SHOTS", QStringLiteral("/tmp/shots/kit"));
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

inline bool isBlank(const QImage& image) {
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}
