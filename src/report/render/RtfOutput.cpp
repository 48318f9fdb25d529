/*
 * Turns a display list into one RTF byte string. A first pass over the pages gathers the font
 * families and colours in use and numbers them; the font and colour tables are written from those
 * maps, and the page loop then refers to the same numbers. Each page becomes a section of its own
 * size, holding its lines, then its images, then its texts, all placed in twips from the paper's
 * corner.
 */
#include "report/render/RtfOutput.h"

#include "report/render/Renderer.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <map>

namespace report::render {

namespace {

// There are 1440 twips to an inch of 25.4 mm, rounded to the nearest: 210 mm gives 11906.
long twips(double mm) {
    return std::lround(mm * 1440.0 / 25.4);
}

QByteArray number(long n) {
    return QByteArray::number(qlonglong(n));
}

// Text as RTF: ASCII as is with \ { } escaped, everything else as \uN? (signed 16-bit, as RTF wants).
QByteArray escaped(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out.append('\\');
            out.append(char(u));
        } else if (u >= 0x20 && u < 0x80) {
            out.append(char(u));
        } else if (u >= 0x80) {
            out.append("\\u");
            out.append(QByteArray::number(int(int16_t(u))));
            out.append('?');
        }
    }
    return out;
}

// Returns an empty array when the picture can't be decoded; writeRtf then leaves out the whole
// frame.
QByteArray pngOf(const Picture& picture) {
    const QImage image = decodePicture(picture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.isNull()) image.save(&buffer, "PNG");
    return png;
}

} // namespace

QByteArray writeRtf(const DisplayList& list) {
    std::map<QString, int> fonts;
    std::map<uint32_t, int> colors; // index from 1 (0 is the automatic colour)
    for (const DisplayPage& page : list.pages) {
        for (const TextItem& t : page.texts) {
            fonts.emplace(t.family, 0);
            colors.emplace(t.color, 0);
        }
        for (const LineItem& l : page.lines)
            colors.emplace(l.color, 0);
    }
    // The numbers follow the map order, and the tables below are written in that same order, so an
    // entry's position equals its index. Colours start at 1 because the lone ';' after \colortbl
    // is entry 0.
    int n = 0;
    for (auto& [family, index] : fonts)
        index = n++;
    n = 1;
    for (auto& [rgb, index] : colors)
        index = n++;

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\\uc1\n{\\fonttbl";
    for (const auto& [family, index] : fonts)
        out += "{\\f" + number(index) + "\\fswiss\\fcharset0 " + escaped(family) + ";}";
    // Keeps \deff0 pointing at an existing font when the list has no texts.
    if (fonts.empty()) out += "{\\f0\\fswiss\\fcharset0 DejaVu Sans;}";
    out += "}\n{\\colortbl;";
    for (const auto& [rgb, index] : colors)
        out += "\\red" + number(rgb >> 16 & 0xFF) + "\\green" + number(rgb >> 8 & 0xFF) + "\\blue" +
               number(rgb & 0xFF) + ";";
    out += "}\n";
    const DisplayPage first = list.pages.empty() ? DisplayPage() : list.pages.front();
    out += "\\paperw" + number(twips(first.width)) + "\\paperh" + number(twips(first.height)) +
           "\\margl0\\margr0\\margt0\\margb0\\viewkind1\n";

    for (size_t k = 0; k < list.pages.size(); ++k) {
        const DisplayPage& page = list.pages[k];
        // \sect ends the section before it, so the first page must not write one.
        if (k > 0)
            out += "\\sect\\sectd";
        else
            out += "\\sectd";
        out += "\\pgwsxn" + number(twips(page.width)) + "\\pghsxn" + number(twips(page.height)) +
               "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\\sbkpage\n";
        for (const LineItem& l : page.lines) {
            const double left = std::min(l.from.x(), l.to.x()), right = std::max(l.from.x(), l.to.x());
            const double top = std::min(l.from.y(), l.to.y()), bottom = std::max(l.from.y(), l.to.y());
            // The shape's line width is in EMU, 12700 to a point, and its colour has red in the
            // low byte: 0xFF0000 becomes 255.
            out += "{\\shp{\\*\\shpinst\\shpleft" + number(twips(left)) + "\\shptop" + number(twips(top)) +
                   "\\shpright" + number(twips(right)) + "\\shpbottom" + number(twips(bottom)) +
                   "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0"
                   "\\shpz0"
                   "{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn lineWidth}{\\sv " +
                   number(std::lround(l.weightPt * 12700)) + "}}{\\sp{\\sn lineColor}{\\sv " +
                   number(long((l.color & 0xFF) << 16 | (l.color & 0xFF00) | (l.color >> 16 & 0xFF))) +
                   "}}}}\n";
        }
        for (const ImageItem& i : page.images) {
            const QByteArray png = pngOf(i.picture);
            if (png.isEmpty()) continue;
            // A negative \absh makes the frame height exact.
            out += "{\\pard\\plain\\pvpg\\phpg\\posx" + number(twips(i.rect.x())) + "\\posy" +
                   number(twips(i.rect.y())) + "\\absw" + number(twips(i.rect.width())) + "\\absh-" +
                   number(twips(i.rect.height())) + "{\\pict\\pngblip\\picw" + number(i.picture.width()) +
                   "\\pich" + number(i.picture.height()) + "\\picwgoal" + number(twips(i.rect.width())) +
                   "\\pichgoal" + number(twips(i.rect.height())) + "\n" + png.toHex() + "}\\par}\n";
        }
        for (const TextItem& t : page.texts) {
            // A frame a little wider than the run, so the run never wraps.
            out += "{\\pard\\plain\\pvpg\\phpg\\posx" + number(twips(t.box.x())) + "\\posy" +
                   number(twips(t.box.y())) + "\\absw" + number(twips(t.box.width()) + 60) + "\\absh-" +
                   number(twips(t.box.height())) + "\\sl-" + number(twips(t.box.height())) + "\\slmult0\\f" +
                   number(fonts[t.family]) + "\\fs" + number(std::lround(t.sizePt * 2)) +
                   (t.bold ? "\\b" : "") + (t.italic ? "\\i" : "") + "\\cf" + number(colors[t.color]) + " " +
                   escaped(t.text) + "\\par}\n";
        }
        out += "\\pard\\plain\\par\n";
    }
    out += "}";
    return out;
}

QByteArray renderRtf(Report& report) {
    return writeRtf(renderDisplayList(report));
}

} // namespace report::render
