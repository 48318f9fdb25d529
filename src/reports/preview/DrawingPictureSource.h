#pragma once
// The report picture source over the drawing views: what the print preview hands to a report module.
#include "reports/ReportPictureSource.h"

// The process-wide source. Until the drawing views land it draws nothing: every picture is null (the
// reports then render without pictures); its resolution is the screen's.
TReportPictureSource* DrawingPictureSource();
