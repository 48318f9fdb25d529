#pragma once
// What a user sees of the drawings beside the input pages: the drawing tabs (3D view, front view, side view)
// clicked as a user clicks them, and the parts the shown drawing holds, as boxes in the drawing's model (mm;
// x along the channel, y across the member's face, z out of the face, the member at z <= 0).
#include "cad/geometry/Point3D.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace journey {

class Journey;

// An axis-aligned box, mm.
struct Box {
    TPoint3D Low, High;
    // Whether aInner lies in this box, each side widened by aTolerance.
    bool Holds(const Box& aInner, double aTolerance) const;
    // "(x y z)-(x y z)", for the messages of a test.
    QString Text() const;
};

class DrawingSteps {
public:
    explicit DrawingSteps(Journey& aJourney) : FJourney(aJourney) {}

    // The drawing tabs, and clicking one of them (0: the 3D view); the caption of the tab shown.
    int TabCount() const;
    void ShowTab(int aIndex);
    QString TabShown() const;

    // The channel with its anchors (and the QEV bars and plates) and the concrete member of the drawing
    // shown; none when it draws nothing of them.
    std::optional<Box> Channel() const;
    std::optional<Box> Member() const;

    // The shown drawing as its view renders it (its frame, opaque) and as a grab of the main window shows
    // that part of the window; null pictures when no drawing is shown.
    struct Shown {
        QImage Rendered, Grabbed;
    };
    Shown GrabDrawing() const;

    // The texts of the shown drawing, each with the rectangle its extents cover in the view (pixels, y from
    // the top; the view is the rectangle of Shown's pictures).
    struct ShownText {
        QString Text;
        QRect Area;
    };
    std::vector<ShownText> Texts() const;

private:
    Journey& FJourney;
};

} // namespace journey
