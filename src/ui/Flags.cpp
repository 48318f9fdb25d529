/*
 * Draws small flags from plain shapes on a 20 × 14 grid. paintFlag holds the shapes in grid units
 * and leaves their placement to the painter it is given: drawFlag passes one on an image of
 * exactly that size, flagPicture a scaled and clipped one on a pixmap of the wanted size, adding a
 * border afterwards. Each flag starts by filling the whole grid and later shapes cover earlier
 * ones, so the drawing order matters.
 */
#include "ui/Flags.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int kWidth = 20, kHeight = 14;
constexpr double kPi = 3.14159265358979323846;

// Three bands across (horizontal) or along (vertical) the flag.
void drawBands(QPainter& p, bool aVertical, const QColor& a, const QColor& b, const QColor& c) {
    // Fractional edges keep the bands equal: three widths of 6.67 start at 0, 6.67 and 13.33.
    // Where smoothed edges meet, the ground beneath shows through slightly, which is why callers
    // fill the flag first.
    const QColor colours[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        if (aVertical)
            p.drawRect(QRectF(i * kWidth / 3.0, 0, kWidth / 3.0, kHeight));
        else
            p.drawRect(QRectF(0, i * kHeight / 3.0, kWidth, kHeight / 3.0));
    }
}

// A cross shifted towards the hoist (the northern countries' flags).
void drawNordicCross(QPainter& p, const QColor& aColour, double aBar) {
    // The upright is centred on x = 7 instead of 10; a bar of 2.4 runs from 5.8 to 8.2 in both
    // directions.
    p.setBrush(aColour);
    p.drawRect(QRectF(7 - aBar / 2, 0, aBar, kHeight));
    p.drawRect(QRectF(0, (kHeight - aBar) / 2, kWidth, aBar));
}

void drawStar(QPainter& p, QPointF aCentre, double aRadius) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius, odd ones at 0.4 of it, in steps of 36 degrees from
        // -90, which is straight up because y grows downwards. A radius of 2.8 has its notches at
        // 1.12.
        const double r = i % 2 ? aRadius * 0.4 : aRadius;
        const double a = -kPi / 2 + i * kPi / 5;
        star << aCentre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(star);
}

// The flag in units of its 20 × 14 pixels; the painter's transform places it.
void paintFlag(QPainter& p, Flag aFlag) {
    constexpr int w = kWidth, h = kHeight;
    const QRect whole(0, 0, w, h);
    p.setPen(Qt::NoPen);
    const QColor blue(0, 51, 153), red(200, 16, 46), white(Qt::white), yellow(255, 204, 0);
    switch (aFlag) {
    case Flag::Europe:
        p.fillRect(whole, blue);
        p.setBrush(yellow);
        for (int i = 0; i < 12; ++i) {
            const double a = i * 3.14159265 / 6;
            p.drawEllipse(QPointF(w / 2.0 + 4.5 * std::cos(a), h / 2.0 + 4.5 * std::sin(a)), 0.9, 0.9);
        }
        break;
    case Flag::USA:
        p.fillRect(whole, white);
        p.setBrush(red);
        // Red stripes at y = 0, 4, 8 and 12 leave white ones between them; the blue field drawn
        // next covers their upper left part.
        for (int y = 0; y < h; y += 4)
            p.drawRect(0, y, w, 2);
        p.setBrush(QColor(10, 49, 97));
        p.drawRect(0, 0, 9, 8);
        break;
    case Flag::Canada:
        p.fillRect(whole, white);
        p.setBrush(red);
        p.drawRect(0, 0, 5, h);
        p.drawRect(w - 5, 0, 5, h);
        p.drawRect(8, 4, 4, 6);
        break;
    case Flag::HongKong:
        p.fillRect(whole, QColor(222, 41, 16));
        p.setBrush(white);
        p.drawEllipse(QPointF(w / 2.0, h / 2.0), 4, 4);
        break;
    case Flag::Australia:
        p.fillRect(whole, QColor(1, 33, 105));
        p.setBrush(white);
        for (const QPointF star : {QPointF(5, 10), QPointF(14, 3), QPointF(16, 7), QPointF(13, 11)})
            p.drawEllipse(star, 1.2, 1.2);
        p.setBrush(red);
        p.drawRect(0, 3, 9, 1);
        p.drawRect(4, 0, 1, 7);
        break;
    case Flag::Switzerland:
        p.fillRect(whole, QColor(218, 41, 28));
        p.setBrush(white);
        p.drawRect(8, 3, 4, 8);
        p.drawRect(6, 5, 8, 4);
        break;
    case Flag::Germany:
        p.fillRect(whole, Qt::black);
        p.setBrush(QColor(221, 0, 0));
        // Whole-pixel bands of 5, 4 and 5 add up to 14 and stay sharp at the 20 × 14 size.
        p.drawRect(0, 5, w, 4);
        p.setBrush(yellow);
        p.drawRect(0, 9, w, 5);
        break;
    case Flag::UK:
        p.fillRect(whole, QColor(1, 33, 105));
        p.setBrush(white);
        p.drawRect(0, 5, w, 4);
        p.drawRect(8, 0, 4, h);
        p.setBrush(red);
        // Red bars of 2 over white ones of 4 leave a white edge of 1 on either side.
        p.drawRect(0, 6, w, 2);
        p.drawRect(9, 0, 2, h);
        break;
    case Flag::France:
        p.fillRect(whole, white);
        drawBands(p, true, QColor(0, 35, 149), white, QColor(237, 41, 57));
        break;
    case Flag::Italy:
        p.fillRect(whole, white);
        drawBands(p, true, QColor(0, 146, 70), white, QColor(206, 43, 55));
        break;
    case Flag::Romania:
        p.fillRect(whole, yellow);
        drawBands(p, true, QColor(0, 43, 127), QColor(252, 209, 22), QColor(206, 17, 38));
        break;
    case Flag::Netherlands:
        p.fillRect(whole, white);
        drawBands(p, false, QColor(174, 28, 40), white, QColor(33, 70, 139));
        break;
    case Flag::Poland:
        p.fillRect(whole, white);
        p.setBrush(QColor(220, 20, 60));
        p.drawRect(QRectF(0, h / 2.0, w, h / 2.0));
        break;
    case Flag::Czechia:
        p.fillRect(whole, white);
        p.setBrush(QColor(215, 20, 26));
        p.drawRect(QRectF(0, h / 2.0, w, h / 2.0));
        p.setBrush(QColor(17, 69, 126));
        // Drawn last, over both halves; its tip is the centre of the flag, (10, 7).
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(w / 2.0, h / 2.0), QPointF(0, h)}));
        break;
    case Flag::China:
        p.fillRect(whole, QColor(238, 28, 37));
        p.setBrush(QColor(255, 222, 0));
        drawStar(p, QPointF(4.5, 4), 2.8);
        for (const QPointF star : {QPointF(8.5, 1.5), QPointF(10, 3), QPointF(10, 5.3), QPointF(8.5, 6.8)})
            drawStar(p, star, 0.9);
        break;
    case Flag::Denmark:
        p.fillRect(whole, red);
        drawNordicCross(p, white, 2.4);
        break;
    case Flag::Finland:
        p.fillRect(whole, white);
        drawNordicCross(p, QColor(0, 47, 108), 3.4);
        break;
    case Flag::Korea: {
        p.fillRect(whole, white);
        const QRectF circle(w / 2.0 - 3.5, h / 2.0 - 3.5, 7, 7);
        p.setBrush(QColor(205, 46, 58));
        // Angles count sixteenths of a degree anticlockwise from three o'clock, so this is the
        // upper half and the next pie the lower.
        p.drawPie(circle, 0, 180 * 16);
        p.setBrush(QColor(0, 71, 160));
        p.drawPie(circle, 180 * 16, 180 * 16);
        // The four marks in the corners, each turned towards the centre.
        p.setBrush(Qt::black);
        for (const QPointF corner :
             {QPointF(3.5, 3), QPointF(16.5, 3), QPointF(3.5, 11), QPointF(16.5, 11)}) {
            p.save();
            p.translate(corner);
            // The upper left and lower right corners give equal comparisons and turn by -34, the
            // other two by 34.
            p.rotate((corner.x() < w / 2.0) == (corner.y() < h / 2.0) ? -34 : 34);
            for (int bar = -1; bar <= 1; ++bar)
                p.drawRect(QRectF(-1.6, bar * 1.0 - 0.35, 3.2, 0.7));
            p.restore();
        }
        break;
    }
    }
}

} // namespace

QImage drawFlag(Flag aFlag) {
    // The pixels start uninitialised, so a flag added to paintFlag must fill the whole grid first.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    paintFlag(p, aFlag);
    return image;
}

QPixmap flagPicture(Flag aFlag, QSize aSize) {
    QPixmap pixmap(aSize);
    pixmap.fill(Qt::transparent);
    // The largest 20:14 area that fits, centred: for 32 × 32 the height would allow a width of 46,
    // so the width is 32, the height 22 and the top 5. The rest of the pixmap stays transparent.
    const int width = std::min(aSize.width(), int(std::lround(aSize.height() * double(kWidth) / kHeight)));
    const int height = int(std::lround(width * double(kHeight) / kWidth));
    const QRect place((aSize.width() - width) / 2, (aSize.height() - height) / 2, width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(place.topLeft());
    p.scale(double(width) / kWidth, double(height) / kHeight);
    p.setClipRect(QRect(0, 0, kWidth, kHeight));
    paintFlag(p, aFlag);
    // Back to the pixmap's own pixels, so the border is not scaled with the flag.
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 96), 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the pen's centre line in the middle of the edge pixels, so
    // smoothing does not spread it over two.
    p.drawRect(QRectF(place).adjusted(0.5, 0.5, -0.5, -0.5));
    return pixmap;
}

} // namespace ui
