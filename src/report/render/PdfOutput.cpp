/*
 * Draws a display list into a PDF held in memory, converting millimetres to device units at the
 * moment of drawing. renderPdf switches the report's device type, has the display list built and
 * hands it to writePdf, which takes the pages in order and paints images, then lines, then texts.
 */
#include "report/render/PdfOutput.h"

#include "report/render/Fonts.h"
#include "report/render/Renderer.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace report::render {

namespace {

QColor colorOf(uint32_t rgb) {
    // Takes the channels from the high byte down: 0xFF8000 gives red 255, green 128, blue 0.
    return QColor(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

// Restores the report's device type on every way out.
struct DeviceTypeScope {
    // Held by reference, so the report must outlive the scope.
    Report& report;
    QString saved;
    DeviceTypeScope(Report& r, const QString& type) : report(r), saved(r.deviceType) { r.deviceType = type; }
    ~DeviceTypeScope() { report.deviceType = saved; }
};

} // namespace

QByteArray writePdf(const DisplayList& list, const PdfOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the bytes are returned, as the buffer must
        // hold the finished document by then.
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        writer.setResolution(options.resolution > 0 ? options.resolution : 96);
        writer.setTitle(options.title);
        writer.setCreator(options.creator);
        // At 96 units per inch a millimetre is about 3.78 units.
        const double unitsPerMm = writer.resolution() / 25.4;
        auto px = [&](double mm) { return mm * unitsPerMm; };
        auto layoutOf = [](const DisplayPage& page) {
            return QPageLayout(QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter),
                               QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        };
        const DisplayPage blank;
        // The first page begins with the painter, so its size has to be set before that; later
        // pages get theirs just before newPage. An empty list still gives one blank page of the
        // default size.
        writer.setPageLayout(layoutOf(list.pages.empty() ? blank : list.pages.front()));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t k = 0; k < list.pages.size(); ++k) {
            const DisplayPage& page = list.pages[k];
            if (k > 0) {
                writer.setPageLayout(layoutOf(page));
                writer.newPage();
            }
            for (const ImageItem& item : page.images) {
                const QImage image = decodePicture(item.picture);
                if (!image.isNull())
                    painter.drawImage(QRectF(px(item.rect.x()), px(item.rect.y()), px(item.rect.width()),
                                             px(item.rect.height())),
                                      image);
            }
            for (const LineItem& item : page.lines) {
                QPen pen(colorOf(item.color));
                // Points to device units: 0.75 pt at 96 per inch is a width of 1.
                pen.setWidthF(item.weightPt * writer.resolution() / 72.0);
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                painter.drawLine(QPointF(px(item.from.x()), px(item.from.y())),
                                 QPointF(px(item.to.x()), px(item.to.y())));
            }
            // Each text is drawn at the layout's resolution and scaled to the device: at a coarse device
            // resolution the font's device metrics (DejaVu's hdmx) make a run narrower than laid out and
            // leave a gap before the next run ("mm ²").
            const double textScale = writer.resolution() / kTextLayoutDpi;
            for (const TextItem& item : page.texts) {
                QFont font(item.family);
                // The size is divided here by the factor the painter scales with below, so the two
                // cancel out and the run prints at sizePt.
                font.setPointSizeF(item.sizePt / textScale);
                font.setBold(item.bold);
                font.setItalic(item.italic);
                font.setHintingPreference(QFont::PreferNoHinting);
                font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
                painter.setFont(font);
                painter.setPen(colorOf(item.color));
                painter.save();
                // drawText takes the baseline as its origin. Translating before scaling keeps the
                // offset in device units.
                painter.translate(px(item.box.x()), px(item.baseline));
                painter.scale(textScale, textScale);
                painter.drawText(QPointF(0, 0), item.text);
                painter.restore();
            }
        }
        painter.end();
    }
    return bytes;
}

QByteArray renderPdf(Report& report, const PdfOptions& options) {
    // Set before the display list is built, because the report's events and layout run in that
    // call and may read the device type.
    DeviceTypeScope scope(report, QStringLiteral("PDF"));
    return writePdf(renderDisplayList(report), options);
}

} // namespace report::render
