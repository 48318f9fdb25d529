#include "cad/drawing/CADTools.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "cad/entities/CADEntity.h"

#include <GL/gl.h>

#include <algorithm>

void TZoomrect::Render(int ViewWidth, int ViewHeight) const {
    if (!FDragging || ViewWidth <= 0 || ViewHeight <= 0) return;
    TPixelOverlayScope scope;
    glColor4f(0.5f, 0.5f, 1.0f, 0.0f);
    glLineWidth(3);
    glPointSize(10);
    const double w = ViewWidth, h = ViewHeight;
    const auto vertex = [w, h](int x, int y) { glVertex3d(2 * x / w - 1, (2 * h - 2 * y) / h - 1, 0); };
    glBegin(GL_LINE_LOOP);
    vertex(ZoomStartPoint.X, ZoomStartPoint.Y);
    vertex(ZoomStartPoint.X, FEndPoint.Y);
    vertex(FEndPoint.X, FEndPoint.Y);
    vertex(FEndPoint.X, ZoomStartPoint.Y);
    glEnd();
}

TPixelOverlayScope::TPixelOverlayScope() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
}

TPixelOverlayScope::~TPixelOverlayScope() {
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

TCustomZoomRect::TCustomZoomRect(TCAD_Document* ADocument)
    : FDocument(ADocument), FZoomRect(std::make_unique<TZoomrect>()) {}

TCustomZoomRect::~TCustomZoomRect() {
    FDocument = nullptr;
}

void TCustomZoomRect::RenderZoomrect() {
    TCAD_View* view = FDocument ? FDocument->CurrentView() : nullptr;
    if (!view) return;
    FZoomRect->Render(view->ClientArea().Width(), view->ClientArea().Height());
}

void TCustomZoomRect::HandleMouseDown(const void*, Qt::MouseButton, const TShiftState&, int, int, bool&) {}
void TCustomZoomRect::HandleMouseMove(const void*, const TShiftState&, int, int, bool&) {}
void TCustomZoomRect::HandleMouseUp(const void*, Qt::MouseButton, const TShiftState&, int, int) {}

TCAD_Choose::~TCAD_Choose() {
    ClearChooseList();
}

void TCAD_Choose::Add(TCAD_Entity* Entity) {
    if (!Entity) return;
    Entity->SetChoosed(true);
    if (std::find(FChooseList.begin(), FChooseList.end(), Entity) == FChooseList.end())
        FChooseList.push_back(Entity);
}

void TCAD_Choose::Forget(const TCAD_Entity* Entity) {
    FChooseList.erase(std::remove(FChooseList.begin(), FChooseList.end(), Entity), FChooseList.end());
}

void TCAD_Choose::ClearChooseList() {
    for (TCAD_Entity* entity : std::exchange(FChooseList, {}))
        entity->SetChoosed(false);
}

// --- zoom tool: drag pan and orbit

TCAD_Zoom::TCAD_Zoom(TCAD_Document* ADocument)
    : TCustomZoomRect(ADocument), FMouseInteraction(std::make_unique<TMouseInteraction>(ADocument)) {}

TCAD_Zoom::~TCAD_Zoom() = default;

void TCAD_Zoom::PanNew_Activate(bool aSticky) {
    FPanNewSticky = aSticky;
    FMouseInteraction->SetCurrentState(csPan);
    if (TCAD_View* view = FDocument->CurrentView()) view->SetForceMouseMoveEvent(true);
}

void TCAD_Zoom::PanNew_Deactivate() {
    FPanNewSticky = false;
    PanNew_Stop();
}

void TCAD_Zoom::PanNew_Start() {
    FZoom_Status = zsPanNew;
    if (TCAD_View* view = FDocument->CurrentView()) view->SetViewStatus(vsPan);
    FMouseInteraction->SetCurrentState(csPan);
}

void TCAD_Zoom::PanNew_Stop() {
    FZoom_Status = zsNothing;
    if (TCAD_View* view = FDocument->CurrentView()) {
        view->SetViewStatus(vsNothing);
        view->SetForceMouseMoveEvent(false);
    }
    if (!FPanNewSticky) FMouseInteraction->SetCurrentState(csNone);
}

void TCAD_Zoom::SetRotationState() {
    switch (FMouseInteraction->RotationMode) {
    case rmXandY:
        FMouseInteraction->SetCurrentState(csRotateXandY);
        break;
    case rmXorY:
        FMouseInteraction->SetCurrentState(csRotateXorYPending);
        break;
    case rmLimited:
        FMouseInteraction->SetCurrentState(csRotateLimited);
        break;
    }
}

void TCAD_Zoom::RotateNew_Activate(bool aSticky) {
    FRotateNewSticky = aSticky;
    SetRotationState();
}

void TCAD_Zoom::RotateNew_Deactivate() {
    FRotateNewSticky = false;
    RotateNew_Stop();
}

void TCAD_Zoom::RotateNew_Start(int aX, int aY) {
    FZoom_Status = zsRotateNew;
    RotateNewLastPos = {aX, aY};
    SetRotationState();
}

void TCAD_Zoom::RotateNew_Stop() {
    FZoom_Status = zsNothing;
    FMouseInteraction->SetCurrentState(
        FRotateNewSticky && FMouseInteraction->RotationMode == rmXorY ? csRotateXorYPending : csNone);
}

void TCAD_Zoom::HandleMouseDown(const void*, Qt::MouseButton Button, const TShiftState&, int X, int Y,
                                bool& Handled) {
    if (Button == Qt::RightButton || Button == Qt::MiddleButton) {
        if (FZoom_Status == zsPanNew) PanNew_Stop();
    } else if (Button != Qt::LeftButton) {
        return;
    }
    FMouseInteraction->MouseDown(X, Y, Button);
    Handled = true;
    if (FZoom_Status == zsRotateNew || FRotateNewSticky)
        RotateNew_Start(X, Y);
    else if (FZoom_Status == zsPanNew || FPanNewSticky)
        PanNew_Start();
    else
        Handled = false;
}

void TCAD_Zoom::HandleMouseMove(const void*, const TShiftState& Shift, int, int, bool& Handled) {
    const bool noButton = !(Shift.Buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
    if (noButton && FZoom_Status == zsRotateNew && !FRotateNewSticky) RotateNew_Stop();
    if (noButton && FZoom_Status == zsPanNew && !FPanNewSticky) PanNew_Stop();
    if (FZoom_Status == zsRotateNew) Handled = true;
}

void TCAD_Zoom::HandleMouseUp(const void*, Qt::MouseButton, const TShiftState&, int, int) {
    if (FZoom_Status == zsRotateNew)
        RotateNew_Stop();
    else if (FZoom_Status == zsPanNew)
        PanNew_Stop();
}

// --- saved snap options

void TFangStack::Push(bool AShowAttribs, bool AZoomAvailable, TCADSearch_Type ASearchTyp,
                      std::uint16_t ABrennweite) {
    FItems.push_back({AShowAttribs, AZoomAvailable, ASearchTyp, ABrennweite});
}

void TFangStack::Pop(bool& AShowAttribs, bool& AZoomAvailable, TCADSearch_Type& ASearchTyp,
                     std::uint16_t& ABrennweite) {
    if (FItems.empty()) return;
    const TFangOptions item = FItems.back();
    FItems.pop_back();
    AShowAttribs = item.ShowAttribs;
    AZoomAvailable = item.ZoomAvailable;
    ASearchTyp = item.SearchType;
    ABrennweite = item.Brennweite;
}
