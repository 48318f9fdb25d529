// The zoom, pan and orbit tool: the zoom window, the button pan, the drag pan, the orbit of the drawing,
// zooming and panning to constructions and the view's zoom buttons.
#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/scene/GLCADConversions.h"
#include "cad/scene/GLSceneBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// The button pan shows the hand while it runs.
constexpr std::int16_t PanCursor = -21;
// The starting box is inside out, its minimum at plus and its maximum at minus this value, so a
// coordinate of smaller magnitude lies below the one and above the other.
constexpr double SelectionExtentStart = 2147483647.0;
constexpr double PanExtentStart = 1e10;

// The nearest integer of the single-precision value, ties to even.
double NearestSingle(double v) {
    // Narrowing to float comes first and can change the result: 3.4999999999 becomes 3.5 and then
    // 4, where rounding the double would give 3.
    return double(std::nearbyint(static_cast<float>(v)));
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The viewer's extent over the window's; 1.0 for a window without extent.
double FitFactor(double viewerExtent, double windowExtent) {
    // A viewer of 800 pixels over a window of 200 gives 4. The zero test matters because corners
    // such as 10.1 and 10.4 differ, yet both round to 10.
    return windowExtent == 0 ? 1.0 : viewerExtent / windowExtent;
}
} // namespace

TCAD_Zoom::TCAD_Zoom(TCAD_Document* ADocument)
    : TCustomZoomRect(ADocument), FMouseInteraction(std::make_unique<TMouseInteraction>(ADocument)) {}

// Defined here, where TMouseInteraction is a complete type; the header merely declares it, and
// unique_ptr needs the full type to delete it.
TCAD_Zoom::~TCAD_Zoom() = default;

TRotateNewMode TCAD_Zoom::RotateNewMode() const {
    // The mode is held by the mouse interaction alone, so this tool and the interaction cannot
    // disagree about it.
    return FMouseInteraction->RotationMode;
}

void TCAD_Zoom::SetRotateNewMode(TRotateNewMode value) {
    FMouseInteraction->RotationMode = value;
}

// --- the view's zoom buttons

void TCAD_Zoom::Zoom_Cancel() {
    // The zoom window and the button pan saved the snap options when they started, so they end
    // through ZoomFenster_Stop, which restores them. The orbit and the drag pan saved nothing and
    // must not trigger a restore.
    switch (FZoom_Status) {
    case zsPan_From:
    case zsPan_TO:
        // A cancelled button pan gives the cursor back as its end does.
        RestorePanCursor();
        ZoomFenster_Stop();
        break;
    case zsWindow_FROM:
    case zsWindow_TO:
        ZoomFenster_Stop();
        break;
    default:
        break;
    }
    FZoom_Status = zsNothing;
    if (TCAD_View* view = FDocument->CurrentView()) view->PanSBtn.SetDown(false);
    FMouseInteraction->SetCurrentState(csNone);
}

void TCAD_Zoom::Zoom_Groesser() {
    // Cancelling first ends a running zoom window or button pan, so its snap options are back
    // before the view changes.
    Zoom_Cancel();
    if (TCAD_View* view = FDocument->CurrentView()) view->Zoom_Groesser(FDocument->CurrentSpace());
}

void TCAD_Zoom::Zoom_Kleiner() {
    Zoom_Cancel();
    if (TCAD_View* view = FDocument->CurrentView()) view->Zoom_Kleiner(nullptr);
}

void TCAD_Zoom::Zoom_Vorher() {
    Zoom_Cancel();
    if (TCAD_View* view = FDocument->CurrentView()) view->Zoom_Vorher();
}

void TCAD_Zoom::ZoomAllesBtnClick(const void*) {
    Zoom_Cancel();
    // Zoom_Alles cancels nothing itself, as it also serves ZoomToSelection as a fallback; the
    // button's handler therefore cancels beforehand.
    Zoom_Alles();
}

void TCAD_Zoom::Zoom_Alles() {
    TCAD_View* view = FDocument->CurrentView();
    if (!view) return;
    view->CenterPicture();
    view->Zoom_Alles(FDocument->CurrentSpace());
}

void TCAD_Zoom::Ansicht(TViewDirection ViewDirection) {
    if (TCAD_View* view = FDocument->CurrentView()) view->Ansicht(ViewDirection);
}

// --- the zoom window

void TCAD_Zoom::ZoomFenster_Start() {
    if (TCAD_View* view = FDocument->CurrentView()) view->ZoomFensterSBtn.SetDown(true);
    FZoom_Status = zsWindow_FROM;
    // The options are saved before the search type becomes ftNone; the other way round, ftNone
    // would be what the end of the gesture restores.
    FDocument->SaveFangOptions();
    FDocument->Fang->SetSearchType(ftNone);
}

void TCAD_Zoom::ZoomFenster_Point(const TPoint3D& P1) {
    // The status walks from zsWindow_FROM to zsWindow_TO with the first corner and to zsNothing
    // with the second. FP1 keeps the corner unrounded for the zoom, while the band starts at the
    // rounded pixel. In another status the call does nothing.
    if (FZoom_Status == zsWindow_FROM) {
        FP1 = P1;
        FZoomRect->ZoomStartPoint = RoundedPixel(P1);
        FZoom_Status = zsWindow_TO;
        return;
    }
    if (FZoom_Status != zsWindow_TO) return;
    // A rectangle without width or height cannot be fitted, so corners such as (50, 20) and (50,
    // 90) end the gesture and leave the camera alone.
    if (P1.x == FP1.x || P1.y == FP1.y) {
        ZoomFenster_Stop();
        return;
    }
    const double minX = std::min(P1.x, FP1.x), maxX = std::max(P1.x, FP1.x);
    const double minY = std::min(P1.y, FP1.y), maxY = std::max(P1.y, FP1.y);
    // The gesture is closed before the camera moves: status, snap options and band are already
    // reset when the zoom is applied.
    ZoomFenster_Stop();
    ApplyZoomWindow(minX, maxX, minY, maxY);
}

void TCAD_Zoom::ApplyZoomWindow(double minX, double maxX, double minY, double maxY) {
    TCAD_View* view = FDocument->CurrentView();
    if (!view) return;
    const double x0 = NearestSingle(minX), x1 = NearestSingle(maxX);
    const double y0 = NearestSingle(minY), y1 = NearestSingle(maxY);
    const int width = view->ClientArea().Width(), height = view->ClientArea().Height();
    const double fx = FitFactor(width, x1 - x0);
    const double fy = FitFactor(height, y1 - y0);
    // The smaller scale wins, so the whole window stays in view. With an 800 x 600 viewer a 200 x
    // 100 window gives fx 4 and fy 6; 100 * 4 fits into 600, so 4 is used. A 200 x 300 window
    // would need 1200 pixels of height at 4, so fy, which is 2, is used.
    const double factor = (y1 - y0) * fx > height ? fy : fx;

    TCADCamera& camera = view->ClientAreaCamera();
    TGLSceneBuffer* buffer = view->Buffer();
    // Done before the conversions from pixels to world points below, which depend on these
    // matrices.
    if (buffer) buffer->PrepareRenderingMatrices();
    const double cx = std::nearbyint((x1 - x0) / 2 + x0), cy = std::nearbyint((y1 - y0) / 2 + y0);
    const int vx = width / 2, vy = height / 2;
    // The shift runs from the viewer's middle to the window's middle. Without a buffer it stays
    // zero and the scale alone changes.
    double tx = 0, ty = 0;
    if (buffer && camera.CameraStyle() == csOrthogonal) {
        // In an orthogonal view the difference of the two converted points is the shift itself;
        // its z part is dropped.
        const TAffineVector window = buffer->ScreenToWorld(cx, cy);
        const TAffineVector centre = buffer->ScreenToWorld(vx, vy);
        tx = double(window[0]) - double(centre[0]);
        ty = double(window[1]) - double(centre[1]);
    } else if (buffer) {
        TVector4f window{}, centre{};
        // Otherwise both pixels are projected onto the plane z = 0. The y passed here counts from
        // the bottom edge: in a viewer 600 high, 150 becomes 450.
        buffer->ScreenVectorIntersectWithPlaneXY({float(cx), float(height - cy), 0, 0}, 0, window);
        buffer->ScreenVectorIntersectWithPlaneXY({float(vx), float(height - vy), 0, 0}, 0, centre);
        // The difference is a direction, so its fourth component is 0 and the translation in the
        // root's matrix has no effect on it.
        const TVector4f d =
            VectorTransform(TVector4f{window[0] - centre[0], window[1] - centre[1], window[2] - centre[2], 0},
                            view->RootGLObject().Matrix());
        tx = d[0];
        ty = d[1];
    }
    camera.Translate({float(tx), float(ty), 0});
    // The factor multiplies the present scale, so successive windows add up: scale 2 and factor 4
    // give 8.
    camera.SetSceneScale(float(double(camera.SceneScale()) * factor));
    view->ReSetCamera(false);
}

void TCAD_Zoom::ZoomFenster_Stop() {
    // Also the end of a cancelled button pan, through Zoom_Cancel. The view is optional here:
    // without one the status, the snap options and the band are still reset.
    TCAD_View* view = FDocument->CurrentView();
    if (view) view->ZoomFensterSBtn.SetDown(false);
    FZoom_Status = zsNothing;
    if (view) view->SetViewStatus(vsNothing);
    FDocument->ContinueEvents();
    // Balances the save made in ZoomFenster_Start or Pan_Start, so this must run once for a
    // started gesture.
    FDocument->RestoreFangOptions();
    FZoomRect->Enddrag();
    // The band leaves the picture.
    if (view) view->Invalidate();
}

void TCAD_Zoom::Zoom_Bereich(std::int32_t minx, std::int32_t maxx, std::int32_t miny, std::int32_t maxy) {
    // Plays the two clicks of the gesture in code. The corners may come in either order, since
    // ZoomFenster_Point sorts them; equal x or equal y values zoom nothing.
    ZoomFenster_Start();
    ZoomFenster_Point({double(minx), double(miny), 0});
    ZoomFenster_Point({double(maxx), double(maxy), 0});
}

// --- zooming and panning to constructions

bool TCAD_Zoom::SelectionExtents(const TIntegerList& SelectionList, TPoint3D& emin, TPoint3D& emax) const {
    TUniversalCADList& tree = *FDocument->Floors;
    bool anyEntities = false;
    // This pass settles whether there is anything to measure before the limits are touched, so on
    // false emin and emax are still as the caller set them. IDs not found in the tree are skipped.
    for (int i = 0; i < SelectionList.Count(); ++i)
        if (TUniversalCADObject* object = tree.SearchObjectByID(SelectionList.Get(i), false))
            anyEntities = anyEntities || object->HasObjectEntities(false);
    if (!anyEntities) return false;
    for (int i = 0; i < SelectionList.Count(); ++i)
        if (TUniversalCADObject* object = tree.SearchObjectByID(SelectionList.Get(i), false))
            object->UpdateLimits(emax, emin, true);
    return true;
}

// Both selection zooms share the extents, the fallback and the enlargement; the final call on the
// view is handed in as viewZoom.
template <typename ViewZoom>
void TCAD_Zoom::ZoomToSelection(const TIntegerList& SelectionList, ViewZoom viewZoom) {
    TCAD_View* view = FDocument->CurrentView();
    if (!view) return;
    const double start = SelectionExtentStart;
    TPoint3D emin{start, start, start}, emax{-start, -start, -start};
    if (!SelectionExtents(SelectionList, emin, emax)) {
        Zoom_Alles();
        return;
    }
    // Enlarged about its middle for the focal length (1.6415 at 100).
    const double s = 1 / (std::log(double(FBrennweite)) * 0.154 - 0.1);
    // With x from 10 to 30 and s = 1.6415 the middle is 20 and the result runs from 3.585 to
    // 36.415. A longer focal length leaves a smaller margin: at 200 the factor is about 1.397.
    const TPoint3D mid{(emin.x + emax.x) / 2, (emin.y + emax.y) / 2, (emin.z + emax.z) / 2};
    const auto scaled = [&](const TPoint3D& p) {
        return TPoint3D{mid.x + (p.x - mid.x) * s, mid.y + (p.y - mid.y) * s, mid.z + (p.z - mid.z) * s};
    };
    viewZoom(*view, scaled(emin), scaled(emax));
}

void TCAD_Zoom::Zoom_Selected(const TIntegerList& SelectionList, bool OnlyIfZoomDetailAvailable) {
    // With the flag set and no detail zoom available, the call leaves the view as it is.
    if (OnlyIfZoomDetailAvailable && !ZoomDetailAvailable) return;
    ZoomToSelection(SelectionList, [this](TCAD_View& view, const TPoint3D& emin, const TPoint3D& emax) {
        view.Zoom_Selected(FDocument->CurrentSpace(), emin, emax);
    });
}

void TCAD_Zoom::Zoom_SelectedNew(const TIntegerList& SelectionList) {
    ZoomToSelection(SelectionList, [this](TCAD_View& view, const TPoint3D& emin, const TPoint3D& emax) {
        view.Zoom_SelectedNew(FDocument->CurrentSpace(), emin, emax);
    });
}

void TCAD_Zoom::Zoom_SelectedNew(std::int32_t ID) {
    TIntegerList list;
    list.NewItem(ID);
    Zoom_SelectedNew(list);
}

void TCAD_Zoom::Pan_ToConstructions(const TIntegerList& Selection) {
    TCAD_View* view = FDocument->CurrentView();
    if (!view) return;
    TPoint3D emin{PanExtentStart, PanExtentStart, PanExtentStart};
    TPoint3D emax{-PanExtentStart, -PanExtentStart, -PanExtentStart};
    for (int i = 0; i < Selection.Count(); ++i)
        if (TUniversalCADObject* object = FDocument->Floors->SearchObjectByID(Selection.Get(i), false))
            object->UpdateLimits(emax, emin, true);
    // A local copy, because the three projections below take its address.
    const Matrix ocs = view->GetCurrentOCS();
    const TPoint pmax = view->CAD_to_Screen(emax, &ocs);
    const TPoint pmin = view->CAD_to_Screen(emin, &ocs);
    const int width = view->ClientArea().Width(), height = view->ClientArea().Height();
    // The absolute values are needed because screen y runs downwards, so the projected maximum can
    // have the smaller Y.
    if (std::abs(double(pmax.X) - pmin.X) > width || std::abs(double(pmax.Y) - pmin.Y) > height) {
        // Passing true makes this zoom depend on ZoomDetailAvailable; when that is false, a
        // selection too large for the viewer does not move the view.
        Zoom_Selected(Selection, true);
        return;
    }
    const TPoint centre = view->CAD_to_Screen({(emin.x + emax.x) / 2, (emin.y + emax.y) / 2, 0}, &ocs);
    // The pan needs its starting point first. A centre at (500, 100) in an 800 x 600 viewer is
    // then panned to (400, 300).
    view->SetAktPanStartpunkt({centre.X, centre.Y});
    view->Pan(width / 2, height / 2);
}

// --- the button pan

void TCAD_Zoom::Pan_Start() {
    TCAD_View* view = FDocument->CurrentView();
    if (view) view->PanSBtn.SetDown(true);
    FZoom_Status = zsPan_From;
    // Saved ahead of the change to ftNone, as for the zoom window; Pan_Stop or Zoom_Cancel
    // restores it.
    FDocument->SaveFangOptions();
    FDocument->Fang->SetSearchType(ftNone);
    if (view) {
        // The present cursor is read before the hand replaces it, otherwise RestorePanCursor would
        // bring back the hand.
        FNotPanCursor = view->CursorId();
        view->SetCursorId(PanCursor);
    }
}

void TCAD_Zoom::Pan_Point(const TPoint3D&) {
    // The clicked point is not used: the first click just switches the view to panning, and
    // HandleMouseDown ends the pan on the next left click.
    if (FZoom_Status != zsPan_From) return;
    FZoom_Status = zsPan_TO;
    if (TCAD_View* view = FDocument->CurrentView()) view->SetViewStatus(vsPan);
}

void TCAD_Zoom::Pan_Stop() {
    TCAD_View* view = FDocument->CurrentView();
    if (view) view->PanSBtn.SetDown(false);
    FZoom_Status = zsNothing;
    if (view) view->SetViewStatus(vsNothing);
    FDocument->RestoreFangOptions();
    RestorePanCursor();
}

void TCAD_Zoom::RestorePanCursor() {
    if (TCAD_View* view = FDocument->CurrentView()) view->SetCursorId(FNotPanCursor);
}

// --- the drag pan

void TCAD_Zoom::PanNew_Activate(bool aSticky) {
    // A sticky pan keeps the csPan state after a drag ends, so the next press pans again.
    FPanNewSticky = aSticky;
    FMouseInteraction->SetCurrentState(csPan);
    if (TCAD_View* view = FDocument->CurrentView()) view->SetForceMouseMoveEvent(true);
}

void TCAD_Zoom::PanNew_Deactivate() {
    // Cleared before PanNew_Stop, which goes back to csNone just when the pan is not sticky.
    FPanNewSticky = false;
    PanNew_Stop();
}

void TCAD_Zoom::PanNew_Start() {
    // Unlike the button pan this saves no snap options and no cursor, so PanNew_Stop has none to
    // restore.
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

// --- the orbit

void TCAD_Zoom::SetRotationState() {
    switch (FMouseInteraction->RotationMode) {
    case rmXandY:
        FMouseInteraction->SetCurrentState(csRotateXandY);
        break;
    case rmXorY:
        // The axis is unknown until the mouse moves, hence a pending state that RotateNew replaces
        // with csRotateX or csRotateY.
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

void TCAD_Zoom::RotateNew_ResetAngles() {
    RotateNewCurrentAngle1 = RotateNewCurrentAngle2 = 0;
}

void TCAD_Zoom::RotateNew_Start(int aX, int aY) {
    FZoom_Status = zsRotateNew;
    // The first move is measured from the pressed pixel, and clearing the direction lets an
    // either-or orbit choose its axis afresh.
    FRotateNewLastPos = {aX, aY};
    FRotateNewDirection = rdNone;
    SetRotationState();
}

void TCAD_Zoom::RotateNew(int aX, int aY) {
    TCAD_View* view = FDocument->CurrentView();
    if (!view) return;
    TGLKVBBaseRootClass& root = view->RootGLObject();
    const TRotateNewMode mode = FMouseInteraction->RotationMode;
    const int dx = aX - FRotateNewLastPos.X, dy = aY - FRotateNewLastPos.Y;
    if (mode == rmXorY && FRotateNewDirection == rdNone) {
        // The larger movement decides, and a tie goes to Y. A move of dx 3 and dy -8 picks X and
        // turns by -8 * 1.5 = -12 degrees at the default speed. The choice holds until the orbit
        // stops or starts again.
        FRotateNewDirection = std::abs(dx) < std::abs(dy) ? rdX : rdY;
        FMouseInteraction->SetCurrentState(FRotateNewDirection == rdX ? csRotateX : csRotateY);
    }
    const auto turnAbout = [&root](const TAffineVector& axis, double degrees) {
        // The product is written back to the root, so the small turns of successive moves
        // accumulate.
        root.SetMatrix(MatrixMultiply(root.Matrix(), CreateRotationMatrix(axis, float(Radians(degrees)))));
    };
    // Vertical movement turns about X and horizontal movement about Y; rmXandY does both in one
    // move.
    if (mode == rmXandY || FRotateNewDirection == rdX) turnAbout({1, 0, 0}, dy * RotateNewAngleMod);
    if (mode == rmXandY || FRotateNewDirection == rdY) turnAbout({0, 1, 0}, dx * RotateNewAngleMod);
    if (mode == rmLimited) {
        double& angle1 = RotateNewCurrentAngle1;
        double& angle2 = RotateNewCurrentAngle2;
        // The step is cut so that the accumulated angle stays within its limits. At angle1 85 with
        // maximum 90, dy -10 asks for 10 * 1.5 * 0.6 = 9 degrees, and 5 are applied.
        const double d1 = std::min(std::max(-dy * RotateNewAngleMod * 0.6, RotateNewMinAngle1 - angle1),
                                   RotateNewMaxAngle1 - angle1);
        const double d2 = std::min(std::max(-dx * RotateNewAngleMod * 0.6, RotateNewMinAngle2 - angle2),
                                   RotateNewMaxAngle2 - angle2);
        // A zero axis (none enabled yet) turns nothing.
        if (RotateNewAxis1 != TPoint3D{0, 0, 0})
            root.RotateAbsolute(Point3DToAffineVector(RotateNewAxis1), float(d1));
        // The second axis works just as a positive or negative unit axis, its sign setting the
        // sense of the turn: (-1, 0, 0) with d2 = 4 pitches by -4. Another axis matches no branch
        // and turns nothing.
        const TPoint3D& a2 = RotateNewAxis2;
        if (a2 == TPoint3D{1, 0, 0} || a2 == TPoint3D{-1, 0, 0})
            root.Pitch(float(a2.x * d2));
        else if (a2 == TPoint3D{0, 1, 0} || a2 == TPoint3D{0, -1, 0})
            root.Turn(float(a2.y * d2));
        else if (a2 == TPoint3D{0, 0, 1} || a2 == TPoint3D{0, 0, -1})
            root.Roll(float(a2.z * d2));
        angle1 += d1;
        angle2 += d2;
    }
    // The next move is measured from here, so the deltas are steps and not distances from the
    // press.
    FRotateNewLastPos = {aX, aY};
    view->ReSetCamera(true);
    view->Invalidate();
}

void TCAD_Zoom::RotateNew_Stop() {
    FZoom_Status = zsNothing;
    FRotateNewDirection = rdNone;
    // A sticky either-or orbit waits for a new axis; in the other cases the state returns to
    // csNone.
    FMouseInteraction->SetCurrentState(
        FRotateNewSticky && FMouseInteraction->RotationMode == rmXorY ? csRotateXorYPending : csNone);
}

void TCAD_Zoom::Rotate_Stop() {
    TCAD_View* view = FDocument->CurrentView();
    if (view) view->RotateSBtn.SetDown(false);
    FZoom_Status = zsNothing;
    FDocument->RestoreFangOptions();
    if (view) {
        view->Invalidate();
        view->SetCursorId(FNotPanCursor);
    }
}

// --- mouse events

void TCAD_Zoom::HandleMouseDown(const void*, Qt::MouseButton Button, const TShiftState&, int X, int Y,
                                bool& Handled) {
    if (Button == Qt::RightButton || Button == Qt::MiddleButton) {
        // A running drag pan ends before the interaction sees the new button, so two gestures do
        // not overlap.
        if (FZoom_Status == zsPanNew) PanNew_Stop();
        FMouseInteraction->MouseDown(X, Y, Button);
    } else if (Button == Qt::LeftButton) {
        // While a zoom window runs, its left clicks set corners and never reach the mouse
        // interaction.
        if (FZoom_Status == zsWindow_FROM || FZoom_Status == zsWindow_TO) {
            Handled = true;
            ZoomFenster_Point({double(X), double(Y), 0});
            return;
        }
        FMouseInteraction->MouseDown(X, Y, Button);
        // The status is read after the interaction has had the press. A button pan takes two
        // clicks: the first moves it from zsPan_From to zsPan_TO, the second stops it.
        if (FZoom_Status == zsPan_TO) {
            Handled = true;
            Pan_Stop();
            return;
        }
        if (FZoom_Status == zsPan_From) {
            Handled = true;
            Pan_Point({double(X), double(Y), 0});
            return;
        }
    } else {
        return;
    }
    // Assumed handled, and withdrawn below when neither an orbit nor a drag pan is running or
    // sticky. The orbit is tested first, so it wins if both are sticky.
    Handled = true;
    if (FZoom_Status == zsRotateNew || FRotateNewSticky)
        RotateNew_Start(X, Y);
    else if (FZoom_Status == zsPanNew || FPanNewSticky)
        PanNew_Start();
    else
        Handled = false;
}

void TCAD_Zoom::HandleMouseMove(const void*, const TShiftState& Shift, int X, int Y, bool& Handled) {
    // A move with no button held means the drag is over even if no release arrived here; sticky
    // gestures are left running.
    const bool noButton = !(Shift.Buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
    if (noButton && FZoom_Status == zsRotateNew && !FRotateNewSticky) RotateNew_Stop();
    if (noButton && FZoom_Status == zsPanNew && !FPanNewSticky) PanNew_Stop();
    if (FZoom_Status == zsWindow_TO) {
        PrepareZoomrect({X, Y});
        Handled = true;
    } else if (FZoom_Status == zsRotateNew) {
        RotateNew(X, Y);
        Handled = true;
    }
}

void TCAD_Zoom::HandleMouseUp(const void*, Qt::MouseButton, const TShiftState&, int X, int Y) {
    // This lets one drag span the window: the press set FP1 and a release elsewhere sets the
    // second corner. A release on the same pixel keeps zsWindow_TO and waits for a second click. A
    // drag along one axis alone ends the window without a zoom.
    if (FZoom_Status == zsWindow_TO && (std::abs(X - FP1.x) > 1e-10 || std::abs(Y - FP1.y) > 1e-10))
        ZoomFenster_Point({double(X), double(Y), 0});
    if (FZoom_Status == zsRotateNew)
        RotateNew_Stop();
    else if (FZoom_Status == zsPanNew)
        PanNew_Stop();
}
