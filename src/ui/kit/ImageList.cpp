/*
 * Keeps pictures under fixed indexes, fitted to one size, and paints the recent-files pictures in
 * code. An entry holds either a finished picture or a number for a stored drawing function;
 * picture() turns the second kind into the first on request and keeps the result, so FImages
 * changes even in const calls. icon() goes through picture() and triggers the same drawing.
 */
#include "ui/kit/ImageList.h"

#include <QIcon>
#include <QPainter>
#include <QPolygonF>

namespace kit {

// The aspect ratio is kept, so a result can be smaller than FSize in one direction: 32x16 in a
// 16x16 list becomes 16x8. A null picture passes through and still takes an index when added.
QPixmap ImageList::fitted(const QPixmap& picture) const {
    return picture.isNull() || picture.size() == FSize
               ? picture
               : picture.scaled(FSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

int ImageList::add(const QPixmap& picture) {
    FImages.push_back(Entry{fitted(picture)});
    return count() - 1;
}

void ImageList::addDrawn(int aCount, std::function<QPixmap(int, QSize)> aDraw) {
    if (aCount <= 0 || !aDraw) return;
    FDraw.push_back(std::move(aDraw));
    // With the first drawer and aCount 3, the entries get drawnAs 0 to 2 and share drawer 0.
    for (int k = 0; k < aCount; ++k)
        FImages.push_back(Entry{QPixmap(), k, int(FDraw.size()) - 1});
}

void ImageList::replace(int index, const QPixmap& picture) {
    if (index < 0 || index >= count()) return;
    // The new entry has drawer -1, so a drawing still pending at this index is dropped.
    FImages[size_t(index)] = Entry{picture.scaled(FSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)};
}

QPixmap ImageList::picture(int index) const {
    if (index < 0 || index >= count()) return QPixmap();
    Entry& entry = FImages[size_t(index)];
    if (entry.drawer >= 0) {
        // The drawer must not add to this list: entry refers into FImages, which may move when it
        // grows.
        entry.picture = fitted(FDraw[size_t(entry.drawer)](entry.drawnAs, FSize));
        entry.drawer = entry.drawnAs = -1;
    }
    return entry.picture;
}

QIcon ImageList::icon(int index) const {
    return QIcon(picture(index));
}

namespace {

QPixmap drawn(QSize size, void (*draw)(QPainter&, double)) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes use a 16 by 16 grid at any size: for 32x32 the factor is 2, so 8 lands on pixel 16.
    painter.scale(size.width() / 16.0, size.height() / 16.0);
    draw(painter, 16);
    return pixmap;
}

void drawOutline(QPainter& p, QColor pen, QColor fill, std::initializer_list<QPointF> corners) {
    p.setPen(pen);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF(QList<QPointF>(corners)));
}

void drawFolder(QPainter& p, double) {
    drawOutline(p, QColor(0x9a, 0x6b, 0x10), QColor(0xf2, 0xc1, 0x4e),
                {{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}});
}

void drawFile(QPainter& p, double) {
    drawOutline(p, QColor(0x40, 0x55, 0x70), Qt::white,
                {{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 14.5}, {3.5, 14.5}});
    p.setPen(QPen(QColor(0x2a, 0x6f, 0xb5), 1.2));
    for (double y : {6.0, 8.5, 11.0})
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

void drawPin(QPainter& p, bool pinned) {
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.2));
    p.setBrush(pinned ? QColor(0x2a, 0x6f, 0xb5) : QColor(Qt::white));
    if (pinned) {
        p.drawRect(QRectF(5, 2, 6, 7));
        p.drawLine(QPointF(3, 9), QPointF(13, 9));
        p.drawLine(QPointF(8, 9), QPointF(8, 14.5));
    } else {
        p.drawRect(QRectF(2, 5, 7, 6));
        p.drawLine(QPointF(9, 3), QPointF(9, 13));
        p.drawLine(QPointF(9, 8), QPointF(14.5, 8));
    }
}

} // namespace

const ImageList& recentFilesImages() {
    // Built on the first call, which must come after the QGuiApplication exists, as QPixmap needs
    // it. The order of the add calls sets the indexes.
    static const ImageList images = [] {
        ImageList list(QSize(16, 16));
        list.add(drawn(list.size(), drawFolder));
        list.add(drawn(list.size(), drawFile));
        list.add(drawn(list.size(), [](QPainter& p, double) { drawPin(p, false); }));
        list.add(drawn(list.size(), [](QPainter& p, double) { drawPin(p, true); }));
        return list;
    }();
    return images;
}

} // namespace kit
