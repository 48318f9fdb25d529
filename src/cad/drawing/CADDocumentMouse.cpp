// The document's routing of the view's mouse events and buttons to the host and the tools, and moving the
// selected constructions with the mouse.
#include "cad/drawing/CADDocument.h"

#include "cad/drawing/CADLimits.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Text_.h"

#include <cmath>
#include <cstdlib>

namespace {
// The nearest integer of the single-precision value, ties to even.
long long NearestSingle(double v) {
    return std::llrint(static_cast<float>(v));
}

// v on the thousandth of the raster r.
double SnapToRaster(double v, double r) {
    // The grid is a thousandth of r, not r itself: 12.3456 with r = 0.5 scales to 24691.2, rounds
    // to 24691 and comes back as 12.3455. r must not be zero; StartMoving checks that.
    return double(NearestSingle(v / r * 1000)) * r / 1000;
}
} // namespace

template <class Handler> void TCAD_Document::OfferToTools(Handler handler) {
    bool handled = false;
    // The array order is the priority: a tool that sets handled keeps the event from the tools
    // after it.
    for (TCustomZoomRect* tool :
         {static_cast<TCustomZoomRect*>(Choose.get()), static_cast<TCustomZoomRect*>(Fang.get()),
          static_cast<TCustomZoomRect*>(Zoom.get())}) {
        if (handled) break;
        handler(*tool, handled);
    }
}

void TCAD_Document::DoCADViewMouseDown(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X,
                                       int Y) {
    if (OnMouseDown) OnMouseDown(Sender, Button, Shift, X, Y);
    OfferToTools([&](TCustomZoomRect& tool, bool& handled) {
        tool.HandleMouseDown(Sender, Button, Shift, X, Y, handled);
    });
}

void TCAD_Document::DoCADViewMouseMove(const void* Sender, TShiftState Shift, int X, int Y) {
    if (!FCADView || !FCADView->Initialized()) return;
    OfferToTools(
        [&](TCustomZoomRect& tool, bool& handled) { tool.HandleMouseMove(Sender, Shift, X, Y, handled); });
    if (OnMouseMoving) OnMouseMoving(Sender, Shift, X, Y);
    // Runs whether or not a tool handled the event, and after the host's hook.
    if (FMoveStatus == msMoving) ContinueMoving();
}

void TCAD_Document::DoCADViewMouseUp(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X,
                                     int Y) {
    // No handled flag here: each tool gets the release, even one whose press went to another tool.
    Zoom->HandleMouseUp(Sender, Button, Shift, X, Y);
    Choose->HandleMouseUp(Sender, Button, Shift, X, Y);
    Fang->HandleMouseUp(Sender, Button, Shift, X, Y);
    // Without FVisibleMoving the release leaves msMoving set, so later mouse moves go on shifting
    // the selection. The status is cleared before the hook, which therefore sees msNone.
    if (FVisibleMoving && FMoveStatus == msMoving) {
        FMoveStatus = msNone;
        if (OnMovingStopped) OnMovingStopped(this);
    }
    if (OnMouseUp) OnMouseUp(Sender, Button, Shift, X, Y);
}

void TCAD_Document::DoCADViewZoomFensterClick(const void*) {
    Zoom->ZoomFenster_Start();
}

void TCAD_Document::DoCADViewPanClick(const void*) {
    Zoom->Pan_Start();
}

void TCAD_Document::DoCADViewRotateClick(const void*) {
    if (!FCADView || FCADView->RotateSBtn.Down()) return;
    Zoom->Rotate_Stop();
    Zoom->Zoom_Cancel();
}

void TCAD_Document::DoCADViewZoomAllesClick(const void*) {
    Zoom->Zoom_Alles();
}

void TCAD_Document::DoCADViewZoomVorherClick(const void*) {
    Zoom->Zoom_Vorher();
}

void TCAD_Document::DoCADViewZoomGroesserClick(const void*) {
    Zoom->Zoom_Groesser();
}

void TCAD_Document::DoCADViewZoomKleinerClick(const void*) {
    Zoom->Zoom_Kleiner();
}

void TCAD_Document::DoCADViewCancelZoom(const void*) {
    Zoom->Zoom_Cancel();
}

void TCAD_Document::DoCADViewZoomOriginClick(const void*) {
    if (FCADView) FCADView->Reset_Matrix();
    Zoom->Zoom_Alles();
}

void TCAD_Document::ContinueEvents() {
    if (Choose->ChooseStatus() == csWindow_FROM) Choose->ChooseFenster_Start();
}

TPoint3D TCAD_Document::CursorDrawingPoint() {
    if (!FCADView) return {0, 0, 0};
    const QPoint pos = FCADView->LastMousePos();
    const Matrix ocs = FCADView->GetCurrentOCS();
    return FCADView->Screen_to_CAD3D(TPoint{pos.x(), pos.y()}, &ocs);
}

void TCAD_Document::StartMoving(const void* Sender) {
    if (Fang->SelectedConstr.Count() == 0) return;
    // Only the first selected construction decides whether the move starts; the others are not
    // asked.
    TUniversalCADObject* first = Floors->SearchObjectByID(Fang->SelectedConstr.Get(0), false);
    if (!first || !first->CanMove()) return;
    // Index 0 is skipped whatever its type, so a text there stays visible. Texts of the other
    // selected constructions are untouched.
    if (TCAD_EntityList* entities = first->Entities())
        for (int i = 1; i < entities->Count(); ++i)
            if (auto* text = dynamic_cast<TText_*>(entities->GetItem(i))) text->SetVisibility(false);
    FOldPoint = CursorDrawingPoint();
    const double r = FMovingRaster;
    // Zero means no raster and would divide by zero. An axis that MoveStyle locks keeps its exact
    // cursor value.
    if (r != 0) {
        if (MoveStyle != msVert) FOldPoint.x = SnapToRaster(FOldPoint.x, r);
        if (MoveStyle != msHorz) FOldPoint.y = SnapToRaster(FOldPoint.y, r);
    }
    HorzDiff = VertDiff = 0;
    // The start stays fixed during the move; start plus HorzDiff or VertDiff is the position
    // checked against the limits.
    FStartPointX = FOldPoint.x;
    FStartPointY = FOldPoint.y;
    FMoveStatus = msMoving;
    if (OnMovingStarted) OnMovingStarted(Sender);
    InvalidateView();
}

void TCAD_Document::ContinueMoving() {
    const TPoint3D P = CursorDrawingPoint();
    // Raised on each mouse move, even when no step follows; HorzDiff and VertDiff still hold the
    // totals before this step.
    if (OnMoving) OnMoving(this);
    const double r = FMovingRaster;
    if (!(std::abs(FOldPoint.x - P.x) >= r || std::abs(FOldPoint.y - P.y) >= r)) return;
    // A raster below half a thousandth has no steps (and would divide by zero).
    const long long rasterSteps = NearestSingle(r * 1000);
    if (rasterSteps == 0) return;
    // Coordinates are rounded to whole units first, then the division drops the partial step. With
    // r = 2.5, from 10 to 17.2: 7 * 1000 / 2500 gives 2 steps, so d.x is 5.
    const long long sx = (NearestSingle(P.x) - NearestSingle(FOldPoint.x)) * 1000 / rasterSteps;
    const long long sy = (NearestSingle(P.y) - NearestSingle(FOldPoint.y)) * 1000 / rasterSteps;
    const TPoint3D d{double(sx) * r, double(sy) * r, 0};
    const TCAD_ViewDimensions& limits = *FDrawingLimits;
    const auto inX = [&](long double x) { return x >= limits.X().Min() && x <= limits.X().Max(); };
    const auto inY = [&](long double y) { return y >= limits.Y().Min() && y <= limits.Y().Max(); };
    const double x = FStartPointX + HorzDiff + d.x;
    const double y = FStartPointY + VertDiff + d.y;
    switch (MoveStyle) {
    case msAll:
        // One axis outside the limits refuses the whole step. FOldPoint stays, so the next mouse
        // move measures from the same point.
        if (!inX(x) || !inY(y)) return;
        MoveSelection(d);
        break;
    case msVert:
        if (!inY(y)) return;
        MoveSelection({0, d.y, 0});
        break;
    case msHorz:
        // The fraction is cut off before the check: with a maximum of 100, 100.7 still passes.
        if (!inX(std::trunc(static_cast<float>(x)))) return;
        MoveSelection({d.x, 0, 0});
        break;
    }
    // Advances by the steps taken, not to the cursor, so the remainder counts towards the next
    // step: 10 becomes 15, not 17.2. Both axes advance, even the one MoveStyle locks.
    FOldPoint.x += double(sx) * r;
    FOldPoint.y += double(sy) * r;
}

void TCAD_Document::MoveSelection(const TPoint3D& d) {
    // Added once per step, outside the loop, so the totals don't depend on how many constructions
    // are selected.
    HorzDiff += d.x;
    VertDiff += d.y;
    for (int i = 0; i < Fang->SelectedConstr.Count(); ++i) {
        TUniversalCADObject* construction = Floors->SearchObjectByID(Fang->SelectedConstr.Get(i), false);
        // The selection holds IDs, looked up again at each step; one no longer in the tree is
        // passed over.
        if (!construction) continue;
        if (TCAD_EntityList* entities = construction->Entities()) entities->Move_AllEntities(d);
        InvalidateView();
    }
}
