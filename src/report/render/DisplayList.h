#pragma once
// The display list of a rendered report: pages of positioned text runs, images and lines, in millimetres
// from the top-left corner of the page. Every back end (PDF, RTF) and the tests read it.
#include "report/engine/Picture.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

class QImage;

namespace report::render {

struct TextItem {
    QString source;      // the component's name
    QRectF box;          // the run's part of its line: x, line top, width, line height
    double baseline = 0; // y of the baseline (shifted for sub- and superscripts)
    QString text;        // no tabs or line separators
    QString family;      // the font family actually used
    double sizePt = 10;
    bool bold = false;
    bool italic = false;
    uint32_t color = 0; // 0xRRGGBB
    bool operator==(const TextItem&) const = default;
};

struct ImageItem {
    QString source;
    QRectF rect; // where the picture is drawn (its aspect ratio kept when the component asks for it)
    Picture picture;
    bool operator==(const ImageItem&) const = default;
};

// The picture decoded for drawing (raw pixels are copied); null when it cannot be decoded.
QImage decodePicture(const Picture& picture);

struct LineItem {
    QString source;
    QPointF from, to;
    double weightPt = 0.75;
    uint32_t color = 0;
    bool operator==(const LineItem&) const = default;
};

struct DisplayPage {
    double width = 210;
    double height = 297;
    std::vector<ImageItem> images; // drawn first
    std::vector<LineItem> lines;
    std::vector<TextItem> texts; // drawn last
    bool operator==(const DisplayPage&) const = default;

    // Conveniences for tests and back ends. textsOf returns copies, so they outlive the page.
    std::vector<TextItem> textsOf(const QString& source) const;
    QString plainText() const; // runs joined in reading order (by line, then x), lines separated by '\n'
};

struct DisplayList {
    std::vector<DisplayPage> pages;
    bool operator==(const DisplayList&) const = default;
};

} // namespace report::render
