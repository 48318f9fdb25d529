/*
 * Sets up the perspective view and fits its camera to the position shown. The constructor gives
 * the camera and the orbit starting values that hold until a position is known; SetPosition then
 * derives distance and zoom focal length from the channel length, and SetViewRotation picks the
 * orbit axes. Text placement and the concrete and dimension steps go through the same shared
 * helpers as in the flat views, with the 3D view kind and builder methods.
 */
#include "graphic/ZRBGraphic3D.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "graphic/PositionViewData.h"
#include "graphic/ViewDrawSteps.h"

#include <cmath>

using namespace vieworientation;
using namespace viewdraw;

namespace {
constexpr double TextHeight3D = 1.3;
constexpr float FocalLength = 100;
// Both the starting distance and the one for channels up to 1000 mm; ZoomFocalLength likewise
// serves up to 500 mm.
constexpr float CameraDistance = 200;
constexpr std::uint16_t ZoomFocalLength = 300;
} // namespace

TBrakvikGrafik_3D::TBrakvikGrafik_3D(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib)
    : TBrakvikCustomGrafik(ParentPanel, MathLib) {
    TCAD_View& view = *Document()->CurrentView();
    TCADCamera& camera = view.ClientAreaCamera();
    camera.SetCameraStyle(csPerspective);
    view.SetCameraFocallength(FocalLength);
    camera.SetCameraZDistance(CameraDistance);
    camera.SetSceneScale(1);
    Document()->Zoom->SetBrennweite(ZoomFocalLength);
    Document()->Zoom->MouseInteraction().EnableRotateXY(OrbitMinX, OrbitMaxX, OrbitMin2, OrbitMax2,
                                                        OrbitSpeed, Qt::RightButton);
}

// The start rotation comes first and the angle reset last, so that the orbit limits count from the
// start view. Without a channel position the orbit axes and angles stay as they are.
void TBrakvikGrafik_3D::SetViewRotation() {
    RotateView(*this, vk3D);
    const auto position = positionview::ChannelPositionOf(Position());
    if (!position) return;
    TCAD_Zoom& zoom = *Document()->Zoom;
    switch (Orbit3D(*position)) {
    case oaXY:
        zoom.MouseInteraction().EnableRotateXY(OrbitMinX, OrbitMaxX, OrbitMin2, OrbitMax2, OrbitSpeed,
                                               Qt::RightButton);
        break;
    case oaXZ:
        zoom.MouseInteraction().EnableRotateXZ(OrbitMinX, OrbitMaxX, OrbitMin2, OrbitMax2, OrbitSpeed,
                                               Qt::RightButton);
        break;
    case oaNone:
        break;
    }
    zoom.RotateNew_ResetAngles();
}

void TBrakvikGrafik_3D::GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle) {
    TextOrientationOf(*this, vk3D, aExtrusion, aDirection, aAngle);
}

void TBrakvikGrafik_3D::GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1,
                                          TPoint3D& aP2, TPoint3D& aP3, TPoint3D& aP4) {
    TextBackgroundOf(*this, vk3D, aMax, aMin, aP1, aP2, aP3, aP4);
}

double TBrakvikGrafik_3D::GetMassTextHeight() {
    return TBrakvikCustomGrafik::GetMassTextHeight() * TextHeight3D;
}

void TBrakvikGrafik_3D::DrawBeton() {
    // Opens the group that the builder then fills, so the order matters here and in
    // DrawMassketten.
    TBrakvikCustomGrafik::DrawBeton();
    BuildBeton3D(*this, AreaBetonForBuilder());
}

void TBrakvikGrafik_3D::DrawMassketten() {
    TBrakvikCustomGrafik::DrawMassketten();
    BuildMassketten(*this, AreaBetonForBuilder(), &TCustomAnbauteil::BuildMassketten3d);
}

TPoint3D TBrakvikGrafik_3D::GetMaszHilfslinie(const TPoint3D& Dir) {
    return Dir.Scale(EndMarkLength);
}

bool TBrakvikGrafik_3D::GetDrawMassLinienUnten() {
    const auto position = positionview::ChannelPositionOf(Position());
    return position && DrawMassLinienUnten3D(*position);
}

// The base stores the position first, since Position() is read right after; a null position leaves
// the camera unchanged. A channel of 3000 mm gives distance 600 and zoom focal length 1500, one of
// 800 mm gives 200 and 400. The distance has no jump at its limit, as 0.2 x 1000 is 200 as well.
void TBrakvikGrafik_3D::SetPosition(const TZRBPosition* Value) {
    TBrakvikCustomGrafik::SetPosition(Value);
    if (!Position()) return;
    const double L = positionview::ChannelLength(*Position());
    TCAD_Document& document = *Document();
    document.CurrentView()->ClientAreaCamera().SetCameraZDistance(L > 1000 ? float(L * 2 * 0.1)
                                                                           : CameraDistance);
    // Round half to even, kept as the low 16 bits.
    document.Zoom->SetBrennweite(L > 500 ? std::uint16_t(std::int64_t(std::nearbyint(L / 2)))
                                         : ZoomFocalLength);
}
