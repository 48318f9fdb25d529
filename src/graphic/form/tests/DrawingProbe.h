#pragma once
// What the form tests read of a drawing, without the drawing's headers: those include the entity headers,
// which cannot share a translation unit with the design model's the fixtures need.
#include "foundation/CommonTypeDefs.h"

#include <QtCore/qnamespace.h>

#include <vector>

class QWidget;
class TBrakvikCustomGrafik;

namespace probe {

// The camera (position, scene scale, focal length) and the drawing's orientation.
using ViewState = std::vector<double>;
ViewState CurrentViewState(TBrakvikCustomGrafik& aGrafik);
bool SameView(const ViewState& a, const ViewState& b);
// The same orientation of the drawing, and a scene scale within 3 % (a first zoom before the page was laid
// out, or a perspective zoom from another camera, fits a slightly different scale).
bool SameStartView(const ViewState& a, const ViewState& b);

int SelectedCount(TBrakvikCustomGrafik& aGrafik);
bool RebuildPending(TBrakvikCustomGrafik& aGrafik);
TShowMassketten ShowMassketten(TBrakvikCustomGrafik& aGrafik);
void SetShowMassketten(TBrakvikCustomGrafik& aGrafik, TShowMassketten aValue);
TGrafikAnsicht Grafikansicht(TBrakvikCustomGrafik& aGrafik);
bool IsErgebnisGrafik(TBrakvikCustomGrafik& aGrafik);
// Calls the drawing's click handler (sort order 506, no labels) when it has one.
void FireConstructionClicked(TBrakvikCustomGrafik& aGrafik);
// The view's panel and its viewer widget (null off screen or without GL).
QWidget* ViewPanel(TBrakvikCustomGrafik& aGrafik);
QWidget* Viewer(TBrakvikCustomGrafik& aGrafik);
// A pan or rotation of the mouse interaction is running.
bool GestureRunning(TBrakvikCustomGrafik& aGrafik);
// The mouse through the view's own entry points (viewer pixels).
void MouseDown(TBrakvikCustomGrafik& aGrafik, Qt::MouseButton aButton, int aX, int aY);
void MouseMove(TBrakvikCustomGrafik& aGrafik, Qt::MouseButtons aButtons, int aX, int aY);
void MouseUp(TBrakvikCustomGrafik& aGrafik, Qt::MouseButton aButton, int aX, int aY);

} // namespace probe
