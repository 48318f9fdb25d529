/*
 * Decodes a display list's pictures for drawing and answers text queries on a page. The queries
 * leave the page's items as they are: plainText sorts pointers to them, and textsOf keeps the
 * order in which they were placed.
 */
#include "report/render/DisplayList.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace report::render {

QImage decodePicture(const Picture& picture) {
    if (picture.isNull()) return {};
    if (picture.isEncoded()) return QImage::fromData(picture.data());
    // This QImage constructor wraps the picture's buffer without owning it, so the copy detaches
    // the result from that buffer's lifetime.
    return QImage(reinterpret_cast<const uchar*>(picture.data().constData()), picture.width(),
                  picture.height(), picture.bytesPerLine(), QImage::Format_ARGB32_Premultiplied)
        .copy();
}

std::vector<TextItem> DisplayPage::textsOf(const QString& source) const {
    std::vector<TextItem> found;
    for (const TextItem& t : texts)
        if (t.source == source) found.push_back(t);
    return found;
}

QString DisplayPage::plainText() const {
    std::vector<const TextItem*> sorted;
    for (const TextItem& t : texts)
        sorted.push_back(&t);
    std::stable_sort(sorted.begin(), sorted.end(), [](const TextItem* a, const TextItem* b) {
        if (a->box.top() != b->box.top()) return a->box.top() < b->box.top();
        return a->box.left() < b->box.left();
    });
    QString text;
    double lineTop = -1e9;
    for (const TextItem* t : sorted) {
        // Tops are compared with the first run of the line: 10.0 and 10.3 share a line, 10.6
        // starts another.
        if (!text.isEmpty() && std::abs(t->box.top() - lineTop) > 0.5) text.append(QLatin1Char('\n'));
        if (std::abs(t->box.top() - lineTop) > 0.5) lineTop = t->box.top();
        text += t->text;
    }
    return text;
}

} // namespace report::render
