/*
 * Holds which mouse buttons start a drag pan or orbit and which cursor state applies, and turns
 * both into calls on the document's zoom tool and current view. The Enable methods fill the action
 * and cursor sets that MouseDown and UpdateCursor consult, so with empty sets a press starts
 * nothing. State changes go through SetCurrentState, which brings cursor and axes in line before
 * it reports them. Without a document, zoom tool or initialized view the calls meant for it are
 * skipped.
 */
#include "cad/drawing/MouseInteraction.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"

// The state starts as csNone, so with the default ShowAxes of saRotate this hides the axes of an
// already initialized view.
TMouseInteraction::TMouseInteraction(TCAD_Document* aDocument) : FCADDocument(aDocument) {
    UpdateAxes();
}

bool TMouseInteraction::IsRotation(TCursorState aState) {
    return aState == csRotateXandY || aState == csRotateX || aState == csRotateY ||
           aState == csRotateXorYPending || aState == csRotateLimited;
}

// State, cursor and axes change even when the event is held back, so CurrentState can move on
// without the listener hearing of it. With a sticky orbit csRotateX to csNone is silent, while
// csRotateX to csRotateY is still reported because both are rotation states.
void TMouseInteraction::SetCurrentState(TCursorState Value) {
    if (Value == FCurrentState) return;
    const TCursorState old = FCurrentState;
    FCurrentState = Value;
    UpdateCursorAndAxes();
    if (!OnCurrentStateChanged) return;
    if (TCAD_Zoom* zoom = FCADDocument ? FCADDocument->Zoom.get() : nullptr) {
        if (zoom->RotateNewSticky() && IsRotation(old) && !IsRotation(Value)) return;
        if (zoom->PanNewSticky() && old == csPan) return;
    }
    OnCurrentStateChanged(old, Value);
}

void TMouseInteraction::MouseDown(int, int, Qt::MouseButton aButton) {
    TCAD_Zoom* zoom = FCADDocument ? FCADDocument->Zoom.get() : nullptr;
    if (!zoom) return;
    // Asked afresh for the rotate branch, after a pan activation may have run; while either sticky
    // flag is set, a press starts neither drag.
    const auto notSticky = [zoom] { return !zoom->PanNewSticky() && !zoom->RotateNewSticky(); };
    if (notSticky() && BindActions.contains(baPan) && aButton == PanMouseButton) {
        zoom->PanNew_Activate(false);
        zoom->FZoom_Status = zsPanNew;
    }
    if (notSticky() && BindActions.contains(baRotate) && aButton == RotationMouseButton) {
        zoom->RotateNew_Activate(false);
        zoom->FZoom_Status = zsRotateNew;
    }
}

void TMouseInteraction::EnablePan(Qt::MouseButton aPanButton) {
    UpdateCursors.include(csPan);
    BindActions.include(baPan);
    PanMouseButton = aPanButton;
}

// Adds to UpdateCursors and keeps what earlier calls put there; DisableRotate takes out the
// cursors of all three modes.
void TMouseInteraction::EnableRotate(TRotateNewMode aRotateMode, Qt::MouseButton aRotateButton) {
    switch (aRotateMode) {
    case rmXandY:
        UpdateCursors.include(csRotateXandY);
        break;
    case rmXorY:
        UpdateCursors.include(csRotateX);
        UpdateCursors.include(csRotateY);
        break;
    case rmLimited:
        UpdateCursors.include(csRotateLimited);
        break;
    }
    BindActions.include(baRotate);
    RotationMouseButton = aRotateButton;
    RotationMode = aRotateMode;
}

// Mode and button are set even without a zoom tool, but limits, speed and axes are stored in the
// tool, so without one they are dropped.
void TMouseInteraction::EnableRotateLimited(const TPoint3D& aAxis1, const TPoint3D& aAxis2, double aMinAngle1,
                                            double aMaxAngle1, double aMinAngle2, double aMaxAngle2,
                                            double aSpeedMod, Qt::MouseButton aRotateButton) {
    EnableRotate(rmLimited, aRotateButton);
    TCAD_Zoom* zoom = FCADDocument ? FCADDocument->Zoom.get() : nullptr;
    if (!zoom) return;
    zoom->RotateNewMinAngle1 = aMinAngle1;
    zoom->RotateNewMaxAngle1 = aMaxAngle1;
    zoom->RotateNewMinAngle2 = aMinAngle2;
    zoom->RotateNewMaxAngle2 = aMaxAngle2;
    zoom->RotateNewAngleMod = aSpeedMod;
    zoom->RotateNewAxis1 = aAxis1.NormalizeOrOrigin();
    zoom->RotateNewAxis2 = aAxis2.NormalizeOrOrigin();
}

void TMouseInteraction::EnableRotateXY(double aMinX, double aMaxX, double aMinY, double aMaxY,
                                       double aSpeedMod, Qt::MouseButton aRotateButton) {
    EnableRotateLimited({1, 0, 0}, {0, 1, 0}, aMinX, aMaxX, aMinY, aMaxY, aSpeedMod, aRotateButton);
}

void TMouseInteraction::EnableRotateXZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ,
                                       double aSpeedMod, Qt::MouseButton aRotateButton) {
    EnableRotateLimited({1, 0, 0}, {0, 0, 1}, aMinX, aMaxX, aMinZ, aMaxZ, aSpeedMod, aRotateButton);
}

// The second axis is negative Z, so a positive angle turns opposite to the same angle in
// EnableRotateXZ.
void TMouseInteraction::EnableRotateXNZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ,
                                        double aSpeedMod, Qt::MouseButton aRotateButton) {
    EnableRotateLimited({1, 0, 0}, {0, 0, -1}, aMinX, aMaxX, aMinZ, aMaxZ, aSpeedMod, aRotateButton);
}

// Replaces both sets instead of adding to them and leaves the buttons alone: middle for pan, right
// for rotate unless set before.
void TMouseInteraction::EnablePanAndRotate() {
    UpdateCursors = {csPan, csRotateXandY, csRotateX, csRotateY, csRotateLimited};
    BindActions = {baPan, baRotate};
    RotationMode = rmXorY;
}

void TMouseInteraction::DisablePan() {
    UpdateCursors.exclude(csPan);
    BindActions.exclude(baPan);
}

void TMouseInteraction::DisableRotate() {
    for (TCursorState s : {csRotateXandY, csRotateX, csRotateY, csRotateLimited})
        UpdateCursors.exclude(s);
    BindActions.exclude(baRotate);
}

// An empty UpdateCursors leaves the view's cursor untouched, whereas a state missing from a filled
// set shows CursorDefault, as csRotateX does when only pan is enabled.
void TMouseInteraction::UpdateCursor() {
    TCAD_View* view = FCADDocument ? FCADDocument->CurrentView() : nullptr;
    if (!view || !view->Initialized() || UpdateCursors.isEmpty()) return;
    std::int16_t cursor = CursorDefault;
    if (UpdateCursors.contains(FCurrentState)) {
        switch (FCurrentState) {
        case csNone:
            break;
        case csPan:
            cursor = CursorPan;
            break;
        case csRotateXandY:
            cursor = CursorRotateXandY;
            break;
        case csRotateX:
            cursor = CursorRotateX;
            break;
        case csRotateY:
            cursor = CursorRotateY;
            break;
        case csRotateXorYPending:
            cursor = CursorRotateXorYPending;
            break;
        case csRotateLimited:
            cursor = CursorRotateLimited;
            break;
        }
    }
    view->SetCursorId(cursor);
    view->SetMouseCapture(false);
}

void TMouseInteraction::UpdateAxes() {
    TCAD_View* view = FCADDocument ? FCADDocument->CurrentView() : nullptr;
    if (!view || !view->Initialized()) return;
    // saRotate covers csRotateXorYPending and csRotateLimited as well, through IsRotation.
    const bool show = ShowAxes.contains(saAllways) || (ShowAxes.contains(saPan) && FCurrentState == csPan) ||
                      (ShowAxes.contains(saRotate) && IsRotation(FCurrentState));
    view->ClientAreaCamera().SetShowAxes(show);
}

void TMouseInteraction::UpdateCursorAndAxes() {
    UpdateCursor();
    UpdateAxes();
}
