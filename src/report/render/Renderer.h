#pragma once
// The renderer of the band report engine: runs the report's before-print event (the fill flow), lays out
// every band, sub-report and component into a tape, paginates it in two passes (so the page count is known
// on every page) and returns the display list; then runs the after-print event.
//
// Texts are laid out with QTextLayout in their cell width at a fixed design resolution with unhinted outline
// fonts (so the result does not depend on any screen); sub- and superscripts are two thirds of their size,
// shifted by their \dn / \up amount. Pagination keeps each band's own components together (cut only between
// band instances; a sub-report in a band cuts it into the parts above and below), moves a sub-report's title
// to the next page with the block below it, and splits only a block taller than a page, between its lines.
#include "report/engine/ReportLayout.h"
#include "report/render/DisplayList.h"

namespace report::render {

// The design resolution of the text layout (dots per inch); a back end that draws the texts at it gives each
// run the width the layout gave it.
constexpr double kTextLayoutDpi = 1200.0;

DisplayList renderDisplayList(Report& report);

// The display list of one rich text laid out in a cell of the given width (mm), at the origin; for tests
// and for callers that measure cells. `height` receives the laid-out height.
std::vector<TextItem> layoutRichText(const RichText& text, double widthMm, double* height = nullptr,
                                     const FontSpec& defaultFont = FontSpec());

} // namespace report::render
