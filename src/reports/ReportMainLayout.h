#pragma once
// The layout of every printed report of a position (`ppReportMain`): page, header and footer bands, the
// three top sub-reports (tender texts, part list, design report) and the parts of the design report, the
// six-column load-table grid and the 23 just-in-time pipelines with their field orders and master
// pipelines. Components are reached by name; the module binds the callbacks.
#include "report/engine/Picture.h"

#include <QString>

#include <memory>

namespace report {
class Report;
}

std::unique_ptr<report::Report> CreateReportMainLayout();

// The built-in logo of the report header, also shown by the settings while no logo of the user's is chosen:
// the file name of its picture, and the picture.
QString BuiltInLogoFile();
report::Picture DefaultHeaderLogo();
