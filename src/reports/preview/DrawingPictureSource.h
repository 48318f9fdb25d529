#pragma once
// The report picture source over the drawing views: what the print preview hands to a report module.
#include "reports/ReportPictureSource.h"

// The process-wide source. Each picture is dmZRB's current position drawn by a new front, result, side or
// 3D view that is never shown (so it posts no resize message), in result mode with every dimension chain
// asked for, with the drawings' material library, rendered fitted to the asked size and handed over as
// opaque 32-bit pixels. A null picture without a current position, for a size below 1 x 1, or where no GL
// context can be made. Its resolution is the screen's. Main thread only.
TReportPictureSource* DrawingPictureSource();
