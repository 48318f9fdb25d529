/*
 * Paints the ribbon's pictures in code, so no image files are loaded. Each list is built on the
 * first call of its function and then shared by reference for the rest of the run. Both glyph
 * sizes come from the same drawing code and are filled in enum order, so a RibbonImage value picks
 * the same motif in either list. The language tiles are addressed by their position in a table.
 */
#include "ui/kit/RibbonImages.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

const QColor kInk(0x2b, 0x57, 0x9a);
const QColor kAccent(0xf2, 0xb1, 0x34);

// Draws one glyph on a 16-unit grid scaled to the picture's size.
QPixmap glyph(int side, RibbonImage image) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates and pen widths are in grid units: at side 32 the factor is 2, and
    // the pen of 1.2 becomes 2.4 pixels wide.
    p.scale(side / 16.0, side / 16.0);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    const QPolygonF sheet({{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 14.5}, {3.5, 14.5}});
    switch (image) {
    case riNew:
        p.drawPolygon(sheet);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    case riOpen:
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF({{1.5, 4}, {6, 4}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
        break;
    case riSave:
    case riSaveAs:
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(2, 2, 12, 12), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 6, 4));
        if (image == riSaveAs) {
            p.setBrush(kAccent);
            p.drawEllipse(QPointF(12, 12), 3, 3);
        }
        break;
    case riPrint:
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 5), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        break;
    case riCalculate:
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        p.setBrush(kAccent);
        // The keys start at x = 4, 7, 10 and y = 8, 11; at 2 units wide on a step of 3, they leave
        // gaps of 1.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(4 + c * 3, 8 + r * 3, 2, 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 8, 3));
        break;
    case riSettings: {
        p.setBrush(kInk);
        QPainterPath gear;
        gear.addEllipse(QPointF(8, 8), 6, 6);
        p.drawPath(gear);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
        break;
    }
    case riHelp:
        p.setBrush(kInk);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(QPen(Qt::white, 1.8));
        // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise: from
        // the left over the top and the right to the bottom at (8, 8.5), above the dot.
        p.drawArc(QRectF(5.5, 3.5, 5, 5), 180 * 16, -270 * 16);
        p.drawPoint(QPointF(8, 12));
        break;
    case riExit:
        p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case riDocument:
        p.drawPolygon(sheet);
        p.setPen(QPen(kInk, 1));
        for (double y : {6.0, 8.5, 11.0})
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    case riExport:
        p.drawPolygon(sheet);
        p.setPen(QPen(kAccent, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 9), QPointF(14, 9));
        p.drawLine(QPointF(11, 6), QPointF(14, 9));
        p.drawLine(QPointF(11, 12), QPointF(14, 9));
        break;
    // The count is no picture; the loop in glyphs stops before it.
    case riImageCount:
        break;
    }
    return pixmap;
}

ImageList glyphs(int side) {
    ImageList list(QSize(side, side));
    for (int i = 0; i < riImageCount; ++i)
        list.add(glyph(side, RibbonImage(i)));
    return list;
}

QPixmap languageTile(const QString& code, const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
    QFont font = p.font();
    // A size in pixels keeps the letters fitted to the 16-pixel tile whatever the screen's
    // resolution.
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 2, 16, 12), Qt::AlignCenter, code);
    return pixmap;
}

} // namespace

const ImageList& ribbonImages16() {
    // A QPixmap needs the running GUI application, so the list is made on the first call and not
    // during static initialisation.
    static const ImageList images = glyphs(16);
    return images;
}

const ImageList& ribbonImages32() {
    static const ImageList images = glyphs(32);
    return images;
}

const ImageList& languageImages() {
    static const ImageList images = [] {
        // The order is part of the interface: codes repeat with different colours (FR, IT, CA and
        // HK occur twice), so only the position identifies a tile. Inserting a row shifts all
        // later ones.
        const struct {
            const char* code;
            QRgb colour;
        } tiles[] = {
            {"DE", 0x3a3a3a}, {"GB", 0x1f3f8a}, {"FR", 0x2b57c0}, {"IT", 0x2e8b3a}, {"PL", 0xc03040},
            {"CS", 0x2060a0}, {"ZH", 0xc82828}, {"CH", 0xd02020}, {"US", 0x283c78}, {"DA", 0xc0203a},
            {"NL", 0xe06010}, {"ES", 0xc8a000}, {"FR", 0xd02020}, {"IT", 0xd02020}, {"RO", 0x1c3f94},
            {"CA", 0xc81e1e}, {"CA", 0x1e50b4}, {"AT", 0xc02838}, {"HK", 0xb82020}, {"HK", 0x8a1c1c},
            {"FI", 0x1a4fa0}, {"KO", 0x2a4a8a}, {"AU", 0x0e2a6e}, {"HR", 0x1e3c96},
        };
        ImageList list(QSize(16, 16));
        // The colours carry no alpha byte; QColor built from a QRgb ignores alpha and makes them
        // opaque.
        for (const auto& tile : tiles)
            list.add(languageTile(QString::fromLatin1(tile.code), QColor(tile.colour)));
        return list;
    }();
    return images;
}

} // namespace kit
