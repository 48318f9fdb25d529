#pragma once
// The layout of every printed report of a position (`ppReportMain`): page, header and footer bands, the
// three top sub-reports (tender texts, part list, design report) and the parts of the design report, the
// six-column load-table grid and the 23 just-in-time pipelines with their field orders and master
// pipelines. Components are reached by name; the module binds the callbacks.
#include "report/engine/Picture.h"

#include <memory>

namespace report {
class Report;
}

std::unique_ptr<report::Report> CreateReportMainLayout();

// The built-in header logo: a neutral picture of ours (raw pixels, 3:1).
report::Picture DefaultHeaderLogo();
