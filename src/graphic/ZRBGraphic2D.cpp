/*
 * Supplies what differs between the three flat views of a position. Each view passes its own view
 * kind to shared helpers for the start rotation, the text direction and the text background, and
 * scales the base's text height. The front and side views run the base's concrete and dimension
 * steps first, then name the builder method that fills them. The result view instead turns the
 * reinforcement, rail, load and screw steps off and draws the attached part through a builder it
 * creates itself.
 */
#include "graphic/ZRBGraphic2D.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "graphic/PositionViewData.h"
#include "graphic/ViewDrawSteps.h"
#include "graphic/ViewOrientation.h"

#include <cmath>

using namespace vieworientation;
using namespace viewdraw;

namespace {
// Factors on the base's text height. The heights noted in the header follow from a base of 35: 35
// x 1.15 = 40.25 for the front and side views, 35 x 0.5 = 17.5 for the result view.
constexpr double TextHeight2D = 1.15;
constexpr double TextHeightErgebnis = 0.5;
} // namespace

// The camera is set on the view the base constructor has made, so these values replace the base's
// and hold for all three derived views.
TBrakvikGrafik_2D::TBrakvikGrafik_2D(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib)
    : TBrakvikCustomGrafik(ParentPanel, MathLib) {
    TCAD_View& view = *Document()->CurrentView();
    view.ClientAreaCamera().SetCameraStyle(csOrthogonal);
    view.SetCameraFocallength(1);
    Document()->Zoom->SetBrennweite(300);
}

// ---- front view

void TBrakvikGrafik_2D_Oben::SetViewRotation() {
    RotateView(*this, vkOben);
}

void TBrakvikGrafik_2D_Oben::GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle) {
    TextOrientationOf(*this, vkOben, aExtrusion, aDirection, aAngle);
}

void TBrakvikGrafik_2D_Oben::GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1,
                                               TPoint3D& aP2, TPoint3D& aP3, TPoint3D& aP4) {
    TextBackgroundOf(*this, vkOben, aMax, aMin, aP1, aP2, aP3, aP4);
}

double TBrakvikGrafik_2D_Oben::GetMassTextHeight() {
    return TBrakvikGrafik_2D::GetMassTextHeight() * TextHeight2D;
}

void TBrakvikGrafik_2D_Oben::DrawBeton() {
    // The base step opens the group, so it has to come before the builder, whose entities are
    // meant to land in it. The builder method is passed as a member pointer, which lets the helper
    // serve both flat views.
    TBrakvikGrafik_2D::DrawBeton();
    viewdraw::BuildBeton2D(*this, AreaBetonForBuilder(), &TCustomAnbauteil::BuildBetonOben);
}

void TBrakvikGrafik_2D_Oben::DrawMassketten() {
    TBrakvikGrafik_2D::DrawMassketten();
    viewdraw::BuildMassketten(*this, AreaBetonForBuilder(), &TCustomAnbauteil::BuildMassketten2dOben);
}

TPoint3D TBrakvikGrafik_2D_Oben::GetMaszHilfslinie(const TPoint3D& Dir) {
    // The result is as long as EndMarkLength only if Dir has length 1: (0, 1, 0) becomes (0, 15,
    // 0).
    return Dir.Scale(EndMarkLength);
}

// ---- side view

void TBrakvikGrafik_2D_Seite::SetViewRotation() {
    RotateView(*this, vkSeite);
}

void TBrakvikGrafik_2D_Seite::GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle) {
    TextOrientationOf(*this, vkSeite, aExtrusion, aDirection, aAngle);
}

void TBrakvikGrafik_2D_Seite::GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1,
                                                TPoint3D& aP2, TPoint3D& aP3, TPoint3D& aP4) {
    TextBackgroundOf(*this, vkSeite, aMax, aMin, aP1, aP2, aP3, aP4);
}

double TBrakvikGrafik_2D_Seite::GetMassTextHeight() {
    return TBrakvikGrafik_2D::GetMassTextHeight() * TextHeight2D;
}

void TBrakvikGrafik_2D_Seite::DrawBeton() {
    TBrakvikGrafik_2D::DrawBeton();
    viewdraw::BuildBeton2D(*this, AreaBetonForBuilder(), &TCustomAnbauteil::BuildBetonSeite);
}

void TBrakvikGrafik_2D_Seite::DrawMassketten() {
    TBrakvikGrafik_2D::DrawMassketten();
    viewdraw::BuildMassketten(*this, AreaBetonForBuilder(), &TCustomAnbauteil::BuildMassketten2dSeite);
}

TPoint3D TBrakvikGrafik_2D_Seite::GetMaszHilfslinie(const TPoint3D&) {
    return {0, 0, 0};
}

// ---- result view

void TBrakvikGrafik_2D_Ergebnis::SetViewRotation() {
    RotateView(*this, vkErgebnis);
}

void TBrakvikGrafik_2D_Ergebnis::GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection,
                                                    double& aAngle) {
    TextOrientationOf(*this, vkErgebnis, aExtrusion, aDirection, aAngle);
}

void TBrakvikGrafik_2D_Ergebnis::GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1,
                                                   TPoint3D& aP2, TPoint3D& aP3, TPoint3D& aP4) {
    // Labels across the face lie in the xz plane: Y is no axis of theirs, X is the other one (a background
    // across Y would stand slanted through the texts and hide half of them).
    if (LoadLabelsAcrossTheFace() && std::abs(aMax.y - aMin.y) < 1e-9) {
        // Reached when both corners share one y within 1e-9, for example y = 12 for each. A block
        // with some extent along y takes the general way below, even in a view across the face.
        TextBackground(aMax, aMin, {0, 0, 1}, {1, 0, 0}, TextBackgroundMargin, aP1, aP2, aP3, aP4);
        return;
    }
    TextBackgroundOf(*this, vkErgebnis, aMax, aMin, aP1, aP2, aP3, aP4);
}

double TBrakvikGrafik_2D_Ergebnis::GetMassTextHeight() {
    return TBrakvikGrafik_2D::GetMassTextHeight() * TextHeightErgebnis;
}

// Empty on purpose of the override: the base step is not called, so not even the "Bewehrung" group
// is opened in this view.
void TBrakvikGrafik_2D_Ergebnis::DrawBewehrung() {}

void TBrakvikGrafik_2D_Ergebnis::DrawSchiene() {}

void TBrakvikGrafik_2D_Ergebnis::DrawLasten() {}

// The construction is added before the checks, so it exists, though empty, when position, rail or
// builder is missing.
void TBrakvikGrafik_2D_Ergebnis::DrawAnbauteile() {
    AddConstruction(DrawingParts::Anbauteile.QName(), DrawingParts::Anbauteil1.QName(),
                    DrawingParts::Anbauteil1.SortOrder, DrawingParts::Anbauteil1.Shellfang);
    if (!Position() || !Rail()) return;
    // The builder lives for this call only; what it draws goes into the drawing through the
    // provider callbacks passed below.
    const std::unique_ptr<TCustomAnbauteil> builder = CreateAnbauteil();
    if (!builder) return;
    const TGrafikProviders& p = Providers();
    builder->BuildAnbauteilErgebnis(*Position(), *Rail(), LastList(), p.AddPoly, p.AddCircle, p.AddLine,
                                    GetSchraubenDurchmesser());
}

void TBrakvikGrafik_2D_Ergebnis::DrawSchrauben() {}

TPoint3D TBrakvikGrafik_2D_Ergebnis::GetMaszHilfslinie(const TPoint3D& Dir) {
    return Dir.Scale(EndMarkLength);
}

// False without a channel position. GetTextBackground asks this too, so the plane of the labels
// and the plane of their background are chosen by the same rule.
bool TBrakvikGrafik_2D_Ergebnis::LoadLabelsAcrossTheFace() {
    const auto position = positionview::ChannelPositionOf(Position());
    return position && ResultViewAcrossTheFace(*position);
}
