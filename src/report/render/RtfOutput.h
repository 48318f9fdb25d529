#pragma once
// The RTF back end, with positional encoding: every text run of the display list is a frame placed on its
// page at its position (\pvpg\phpg\posx\posy), every image a frame holding the picture (PNG), every line a
// line shape; pages are separated by page breaks. Page size and margins come from the display list (the
// frames are placed relative to the paper, so the margins are 0).
#include "report/engine/ReportLayout.h"
#include "report/render/DisplayList.h"

#include <QByteArray>

namespace report::render {

QByteArray writeRtf(const DisplayList& list);

// Renders the report again (its before-print and after-print events run) and writes it as RTF. The device
// type stays as it is (the engine needs no switch for RTF).
QByteArray renderRtf(Report& report);

} // namespace report::render
