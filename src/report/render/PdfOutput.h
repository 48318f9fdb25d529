#pragma once
// The PDF back end: a display list drawn with QPdfWriter into memory (PDF 1.4, the pages' sizes, fonts
// embedded as subsets by Qt). The resolution is the device's units per inch (96 unless the caller sets it,
// as the preview sets the screen's); it changes no measure of the report, only the device's grid.
#include "report/engine/ReportLayout.h"
#include "report/render/DisplayList.h"

#include <QByteArray>

namespace report::render {

struct PdfOptions {
    int resolution = 96;
    QString title;
    QString creator = QStringLiteral("Fastrion");
};

QByteArray writePdf(const DisplayList& list, const PdfOptions& options = PdfOptions());

// Renders the report (its before-print and after-print events run) with the device type "PDF" meanwhile;
// the device type is restored also when rendering fails.
QByteArray renderPdf(Report& report, const PdfOptions& options = PdfOptions());

} // namespace report::render
