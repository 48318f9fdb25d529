#include "DrawingProbe.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "cad/scene/GLSceneViewer.h"
#include "graphic/ZRBCustomGraphic.h"

#include <cmath>

namespace probe {

namespace {
TCAD_View& View(TBrakvikCustomGrafik& aGrafik) {
    return *aGrafik.Document()->CurrentView();
}
} // namespace

ViewState CurrentViewState(TBrakvikCustomGrafik& aGrafik) {
    TCAD_View& view = View(aGrafik);
    TCADCamera& camera = view.ClientAreaCamera();
    ViewState state;
    for (float v : camera.Position())
        state.push_back(v);
    state.push_back(camera.SceneScale());
    state.push_back(camera.FocalLength());
    const Matrix ocs = view.GetCurrentOCS();
    for (const auto& row : ocs.val)
        for (double v : row)
            state.push_back(v);
    return state;
}

bool SameView(const ViewState& a, const ViewState& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-4 * std::max(1.0, std::abs(a[i]))) return false;
    return true;
}

bool SameStartView(const ViewState& a, const ViewState& b) {
    constexpr std::size_t kScale = 4, kOrientation = 6;
    if (a.size() != b.size() || a.size() < kOrientation) return false;
    const ViewState orientationA(a.begin() + kOrientation, a.end()),
        orientationB(b.begin() + kOrientation, b.end());
    return SameView(orientationA, orientationB) &&
           std::abs(a[kScale] - b[kScale]) <= 0.03 * std::abs(a[kScale]);
}

int SelectedCount(TBrakvikCustomGrafik& aGrafik) {
    return aGrafik.Document()->Fang->SelectedConstr.Count();
}

bool RebuildPending(TBrakvikCustomGrafik& aGrafik) {
    return aGrafik.RebuildPending();
}

TShowMassketten ShowMassketten(TBrakvikCustomGrafik& aGrafik) {
    return aGrafik.ShowMassketten();
}

void SetShowMassketten(TBrakvikCustomGrafik& aGrafik, TShowMassketten aValue) {
    aGrafik.SetShowMassketten(aValue);
}

TGrafikAnsicht Grafikansicht(TBrakvikCustomGrafik& aGrafik) {
    return aGrafik.Grafikansicht();
}

bool IsErgebnisGrafik(TBrakvikCustomGrafik& aGrafik) {
    return aGrafik.IsErgebnisGrafik();
}

void FireConstructionClicked(TBrakvikCustomGrafik& aGrafik) {
    if (aGrafik.OnConstructionClicked()) aGrafik.OnConstructionClicked()(506, TLastMassList());
}

QWidget* ViewPanel(TBrakvikCustomGrafik& aGrafik) {
    return View(aGrafik).Panel();
}

QWidget* Viewer(TBrakvikCustomGrafik& aGrafik) {
    return View(aGrafik).ClientAreaGL();
}

bool GestureRunning(TBrakvikCustomGrafik& aGrafik) {
    return aGrafik.Document()->Zoom->MouseInteraction().CurrentState() != csNone;
}

void MouseDown(TBrakvikCustomGrafik& aGrafik, Qt::MouseButton aButton, int aX, int aY) {
    TCAD_View& view = View(aGrafik);
    view.Mouse_Down(&view, aButton, TShiftState{Qt::NoModifier, aButton}, aX, aY);
}

void MouseMove(TBrakvikCustomGrafik& aGrafik, Qt::MouseButtons aButtons, int aX, int aY) {
    TCAD_View& view = View(aGrafik);
    view.Mouse_Move(&view, TShiftState{Qt::NoModifier, aButtons}, aX, aY);
}

void MouseUp(TBrakvikCustomGrafik& aGrafik, Qt::MouseButton aButton, int aX, int aY) {
    TCAD_View& view = View(aGrafik);
    view.Mouse_Up(&view, aButton, TShiftState{Qt::NoModifier, Qt::NoButton}, aX, aY);
}

} // namespace probe
