// The view's navigation: zooming, the previous view, panning, turning, the standard views, the mapping of
// the camera onto the scroll bars and the conversions between CAD points and pixels.
#include "cad/drawing/CAD_View.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADLimits.h"
#include "cad/drawing/CADPaperSpace.h"
#include "cad/geometry/CubePoints.h"
#include "cad/scene/GLCADConversions.h"
#include "cad/scene/GLSceneBuffer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// The bound is the largest 32-bit signed integer, and a double holds it exactly, so clamping to
// plus or minus this value gives a result that fits std::int32_t.
constexpr double PixelLimit = 2147483647.0;
// The empty range is inverted, with its minimum far above its maximum, so the first real value
// replaces both: after a single 5, the range runs from 5 to 5.
constexpr long double EmptyMin = 2147483647.0L;
constexpr long double EmptyMax = -2147483647.0L;
// Zoom_Alles scales to 95 percent of the exact fit, which leaves a narrow border round the
// drawing. The zooms to a box do not use it.
constexpr double ZoomMargin = 0.95;

// Rounded to the nearest (halves to even) and clamped to the 32-bit range; the caller rules out NaN.
std::int32_t ToPixel(double value) {
    // The clamp also turns an infinity into the nearest limit. NaN would pass through the clamp,
    // and its conversion to an integer is undefined, hence the demand on the caller. 2.5 gives 2
    // and 3.5 gives 4.
    return std::int32_t(std::clamp(std::nearbyint(value), -PixelLimit, PixelLimit));
}

// The bars' scroll handlers are detached while the view sets their positions itself.
class DetachedScrollHandlers {
public:
    DetachedScrollHandlers(TCADViewScrollBar& horizontal, TCADViewScrollBar& vertical)
        : FHorizontal(horizontal), FVertical(vertical), FHorizontalHandler(std::move(horizontal.OnScroll)),
          FVerticalHandler(std::move(vertical.OnScroll)) {
        // A move need not leave its source empty, so the handlers are cleared explicitly.
        horizontal.OnScroll = nullptr;
        vertical.OnScroll = nullptr;
    }
    // Runs on an exception too, so the bars get their handlers back. Scopes may nest: an inner one
    // saves and restores the empty handlers, and the outermost brings back the real ones. A
    // handler assigned while the scope is open is overwritten here.
    ~DetachedScrollHandlers() {
        FHorizontal.OnScroll = std::move(FHorizontalHandler);
        FVertical.OnScroll = std::move(FVerticalHandler);
    }
    // A copy would put the handlers back a second time, so copying is ruled out.
    DetachedScrollHandlers(const DetachedScrollHandlers&) = delete;
    DetachedScrollHandlers& operator=(const DetachedScrollHandlers&) = delete;

private:
    // Held by reference: the bars must outlive this object.
    TCADViewScrollBar& FHorizontal;
    TCADViewScrollBar& FVertical;
    decltype(TCADViewScrollBar::OnScroll) FHorizontalHandler;
    decltype(TCADViewScrollBar::OnScroll) FVerticalHandler;
};

// A scene-buffer update bracket; none without GL.
class BufferUpdate {
public:
    explicit BufferUpdate(TGLSceneBuffer* buffer) : FBuffer(buffer) {
        if (FBuffer) FBuffer->BeginUpdate();
    }
    // The end of the scope closes the bracket on an early return or an exception as well, so
    // BeginUpdate and EndUpdate stay paired.
    ~BufferUpdate() {
        if (FBuffer) FBuffer->EndUpdate();
    }
    BufferUpdate(const BufferUpdate&) = delete;
    BufferUpdate& operator=(const BufferUpdate&) = delete;

private:
    TGLSceneBuffer* FBuffer;
};

// The matrix that places a zoom box: the orientation in a model space, the space's own OCS in a paper
// space, none for any other space.
std::optional<Matrix> BoxPlacement(TCAD_Space* space, const Matrix& orientation) {
    // A paper space ignores the orientation passed in. A null space fails both casts and so ends
    // up without a placement.
    if (dynamic_cast<TCAD_ModelSpace*>(space)) return orientation;
    if (auto* paper = dynamic_cast<TCAD_PaperSpace*>(space)) return paper->OCS();
    return std::nullopt;
}

// The limits of the placed corners; they stay empty (2147483647 / -2147483647) without a placement.
void PlacedBoxLimits(const TPoint3D& emin, const TPoint3D& emax, const std::optional<Matrix>& placement,
                     TCAD_ViewDimensions& limits) {
    limits.Init(EmptyMax, EmptyMax, EmptyMax, EmptyMin, EmptyMin, EmptyMin);
    if (!placement) return;
    // Every corner has to be placed, since after a turn the extremes may lie on corners other than
    // emin and emax. A square from (0,0) to (10,10) turned by 45 degrees about z spans x from
    // -7.07 to 7.07, while those two corners both land on x = 0.
    for (const TPoint3D& corner : GetBoxPointsFromCorners(emax, emin)) {
        const TPoint3D p = TransformPoint(corner, *placement);
        auto widen = [](TCAD_ViewDimension& d, double v) {
            d.SetMin(std::min<long double>(d.Min(), v));
            d.SetMax(std::max<long double>(d.Max(), v));
        };
        widen(limits.X(), p.x);
        widen(limits.Y(), p.y);
        widen(limits.Z(), p.z);
    }
}

// 1000 less the thousandths of the projected extent beyond the centre, in single precision and truncated;
// the bar stays where it is when that is not finite.
void PlaceBar(TCADViewScrollBar& bar, float extent, float beyondCentre) {
    // Keeps the division below away from zero; a negative extent, as an empty range gives, is also
    // replaced by 1.
    if (extent < 1e-10f) extent = 1.0f;
    // With an extent of 400 and 100 of it beyond the centre, the share is 250 and the bar goes to
    // 750. A picture centred in the viewer gives 500.
    const float share = 1000.0f / extent * beyondCentre;
    // Converting a float outside the range of int is undefined. The limit of 2e9 also leaves room
    // for the 1000 in the subtraction below.
    if (!std::isfinite(share) || std::fabs(share) > 2e9f) return;
    bar.SetPosition(1000 - int(std::trunc(share)));
}

} // namespace

// --- orientation

Matrix TCAD_View::GetCurrentOCS() {
    // Reads the root object's matrix under the view's lock and returns a copy. FCurrentOCS is not
    // touched here; methods that change the orientation or the camera store the result there
    // themselves.
    Lock();
    const Matrix result = GLMatrixToCADMatrix(FRootGLObject->Matrix());
    UnLock();
    return result;
}

void TCAD_View::Reset_Matrix() {
    // The reset must come first, because the line below stores the matrix the root object has at
    // that moment.
    FRootGLObject->ResetMatrix();
    FCurrentOCS = GetCurrentOCS();
}

TMatrix4f TCAD_View::BaseProjectionMatrix() const {
    const TGLSceneBuffer* buffer = Buffer();
    return buffer ? buffer->BaseProjectionMatrix() : GLIdentityMatrix();
}

// --- camera fitting and zooming

void TCAD_View::ReSetCamera(bool aDepthOfViewOnly) {
    // Without the UpdateLimit callback there are no limits to fit to, and the camera stays as it
    // is.
    if (!UpdateLimit) return;
    TCAD_ViewDimensions limits;
    UpdateLimit(true, limits);
    FClientAreaCamera->ReSetCameraWithLimits(limits, aDepthOfViewOnly);
}

void TCAD_View::Zoom(double Faktor) {
    if (!Finitialized) return;
    // The view has to be remembered before the scale changes, or Zoom_Vorher would have nothing to
    // return to.
    RememberView();
    // Faktor is relative to the present scale: 2 doubles it, 0.5 halves it.
    FClientAreaCamera->SetSceneScale(float(double(FClientAreaCamera->SceneScale()) * Faktor));
    ReSet_ScrollParams();
}

void TCAD_View::Zoom_Groesser(TCAD_Space*) {
    CancelZoom();
    Zoom(FZoomSchrittweite);
}

void TCAD_View::Zoom_Kleiner(const void*) {
    CancelZoom();
    // The reciprocal makes this step undo one Zoom_Groesser, apart from rounding: a step of 1.25
    // is followed by 0.8. FZoomSchrittweite must not be zero.
    Zoom(1 / FZoomSchrittweite);
}

coord_convert TCAD_View::ToScreen() {
    // The function captures this, so it must not be called after the view is gone. A null OCS
    // makes CAD_to_Screen use the current one.
    return [this](const TPoint3D& P, const Matrix* OCS) { return CAD_to_Screen(P, OCS); };
}

double TCAD_View::ZoomFactorKeeping(double Faktor, const TPointList& Points) {
    const TGLSceneBuffer* buffer = ConversionBuffer();
    // With nothing to measure, or no usable projection, the requested factor is returned
    // unchanged.
    if (!buffer || IsZeroMatrix(buffer->ProjectionMatrix()) || Points.empty()) return Faktor;
    // A zoom scales the picture about the viewer's middle: the farthest point, in halves of the viewer's
    // width and height, decides.
    const double halfWidth = ViewerWidth() / 2.0, halfHeight = ViewerHeight() / 2.0;
    if (halfWidth <= 0 || halfHeight <= 0) return Faktor;
    const Matrix ocs = GetCurrentOCS();
    // The reach is 0 in the middle of the viewer and 1 at its edge. In a viewer 800 wide, a point
    // at x = 600 has a reach of (600 - 400) / 400 = 0.5, so the factor may be 2 at most. The
    // vertical direction of the screen axis does not matter, as the distance is taken without its
    // sign.
    double reach = 0;
    for (const TPoint3D& p : Points) {
        const TAffineVector s = buffer->WorldToScreen(Point3DToAffineVector(TransformPoint(p, ocs)));
        // Points that do not project to finite coordinates do not limit the zoom.
        if (!std::isfinite(s[0]) || !std::isfinite(s[1])) continue;
        reach = std::max(
            {reach, std::fabs(s[0] - halfWidth) / halfWidth, std::fabs(s[1] - halfHeight) / halfHeight});
    }
    // A point already outside has a reach above 1 and forces a factor below 1: a reach of 1.25
    // allows 0.8. If the points all lie in the middle, there is no limit.
    return reach > 0 ? std::min(Faktor, 1 / reach) : Faktor;
}

bool TCAD_View::IsPerspectiveWithViewport() const {
    // Styles other than csOrthogonal count as perspective. A true result also guarantees a buffer,
    // which Zoom_SelectedNew relies on when it reads the buffer's size.
    const TGLSceneBuffer* buffer = Buffer();
    return FClientAreaCamera->CameraStyle() != csOrthogonal && buffer && buffer->Width() >= 1 &&
           buffer->Height() >= 1;
}

// The frame shared by the zooms to a box: remember the view, cancel a zoom gesture, park the bars in the
// middle with their handlers detached, and run the body inside the view's and the scene buffer's update.
template <typename Body> void TCAD_View::ZoomBracket(Body body) {
    RememberView();
    CancelZoom();
    BeginUpdate();
    {
        // The inner scope sets the order at the end: first the buffer's update closes, then the
        // handlers return, and after that the view's own update ends.
        DetachedScrollHandlers detached(FScrollBar_unten, FScrollBar_rechts);
        for (TCADViewScrollBar* bar : {&FScrollBar_unten, &FScrollBar_rechts})
            bar->SetPosition(bar->Min() + (bar->Max() - bar->Min()) / 2);
        BufferUpdate update(Buffer());
        body();
    }
    EndUpdate();
}

void TCAD_View::Zoom_Alles(TCAD_Space*) {
    ZoomBracket([this] {
        // Without the callback the camera is left alone, but ZoomBracket has already remembered
        // the view and parked the bars.
        if (!UpdateLimit) return;
        TCADCamera& camera = *FClientAreaCamera;
        TCAD_ViewDimensions limits;
        FRootGLObject->TransformationChanged();
        FCurrentOCS = GetCurrentOCS();
        UpdateLimit(true, limits);
        // Centring and the focal length come before the scale, because the perspective fit
        // measures the picture as the camera projects it at that moment.
        camera.CenterCameraWithLimits(limits);
        if (IsPerspectiveWithViewport()) {
            camera.SetFocalLength(FCameraFocallength);
            // Limits fetched with false are still to be transformed by the OCS, which is why
            // FCurrentOCS goes along with them; those fetched with true are used directly.
            UpdateLimit(false, limits);
            const double s = limits.CalculateScaleFromLimitsPerspective(ViewerWidth(), ViewerHeight(),
                                                                        ToScreen(), FCurrentOCS);
            // In perspective, s corrects the scale already set and is multiplied with it. In the
            // orthogonal branch, s replaces the scale.
            camera.SetSceneScale(float(ZoomMargin * camera.SceneScale() * s));
        } else {
            camera.SetFocalLength(1);
            const double s = limits.CalculateScaleFromLimits(ViewerWidth(), ViewerHeight());
            camera.SetSceneScale(float(ZoomMargin * s * camera.NearPlaneBias()));
        }
        FCurrentOCS = GetCurrentOCS();
    });
}

void TCAD_View::Zoom_Selected(TCAD_Space* CurrentSpace, const TPoint3D& Myemin, const TPoint3D& Myemax) {
    ZoomBracket([&] {
        TCADCamera& camera = *FClientAreaCamera;
        TCAD_ViewDimensions limits;
        PlacedBoxLimits(Myemin, Myemax, BoxPlacement(CurrentSpace, GetCurrentOCS()), limits);
        FRootGLObject->TransformationChanged();
        FCurrentOCS = GetCurrentOCS();
        camera.CenterCameraWithLimits(limits);
        if (IsPerspectiveWithViewport()) {
            camera.SetFocalLength(FCameraFocallength);
            PlacedBoxLimits(Myemin, Myemax, BoxPlacement(CurrentSpace, GetCurrentOCS()), limits);
            const double s = limits.CalculateScaleFromLimitsPerspective(ViewerWidth(), ViewerHeight(),
                                                                        ToScreen(), FCurrentOCS);
            camera.SetSceneScale(float(camera.SceneScale() * s));
        } else {
            camera.SetFocalLength(1);
            // Neither the margin nor the near plane bias of Zoom_Alles is applied, so the scale is
            // the fitted one as it stands.
            camera.SetSceneScale(float(limits.CalculateScaleFromLimits(ViewerWidth(), ViewerHeight())));
        }
        FCurrentOCS = GetCurrentOCS();
    });
}

void TCAD_View::Zoom_SelectedNew(TCAD_Space* CurrentSpace, const TPoint3D& Myemin, const TPoint3D& Myemax) {
    ZoomBracket([&] {
        TCADCamera& camera = *FClientAreaCamera;
        TCubePoints box;
        box.Initialize(Myemin, Myemax);
        FRootGLObject->TransformationChanged();
        FCurrentOCS = GetCurrentOCS();
        if (const std::optional<Matrix> placement = BoxPlacement(CurrentSpace, GetCurrentOCS()))
            box.Transform(*placement);
        camera.CenterCameraWithCubePoints(box);
        if (IsPerspectiveWithViewport()) {
            // Goes back to the untransformed corners, because the perspective fit receives the
            // orientation separately as FCurrentOCS.
            box.Initialize(Myemin, Myemax);
            camera.SetFocalLength(FCameraFocallength);
            const TGLSceneBuffer* buffer = Buffer();
            const double s = box.CalculateScaleFromCubePointsPerspective(buffer->Width(), buffer->Height(),
                                                                         ToScreen(), FCurrentOCS);
            camera.SetSceneScale(float(camera.SceneScale() * s));
        } else {
            camera.SetFocalLength(1);
            camera.SetSceneScale(float(box.CalculateScaleFromCubePoints(ViewerWidth(), ViewerHeight())));
        }
        FCurrentOCS = GetCurrentOCS();
    });
}

void TCAD_View::Zoom_Vorher() {
    TViewMemory& memory = FClientAreaCamera->Viewmemory();
    // One entry stays in the memory, so a call with a single remembered view does nothing.
    if (memory.Count() < 2) return;
    // Popping removes the entry, so repeated calls go further back. The view being left is not
    // remembered here.
    const std::unique_ptr<TViewMemoryItem> item = memory.Pop();
    TCADCamera& camera = *FClientAreaCamera;
    camera.SetPosition(TVector4f{item->PositionX, item->PositionY, item->PositionZ, item->PositionW});
    camera.SetUp({item->UpX, item->UpY, item->UpZ, item->UpW});
    camera.SetDirection({item->DirectionX, item->DirectionY, item->DirectionZ, item->DirectionW});
    camera.SetFocalLength(item->Focallength);
    camera.SetDepthOfView(item->DepthOfView);
    camera.SetSceneScale(item->Scenescale);
    camera.SetCameraStyle(item->CameraStyle);
    FRootGLObject->SetUp(
        {item->RootGLaobjectUpX, item->RootGLaobjectUpY, item->RootGLaobjectUpZ, item->RootGLaobjectUpW});
    FRootGLObject->SetDirection(
        {item->RootGLaobjectDirX, item->RootGLaobjectDirY, item->RootGLaobjectDirZ, item->RootGLaobjectDirW});
    // The camera is fitted to the limits only after the restored values are in place, and the bars
    // follow because they are computed from its projection.
    ReSetCamera(false);
    ReSet_ScrollParams();
    Invalidate();
}

void TCAD_View::CenterPicture() {
    // 500 is the middle of the 1000 steps PlaceBar works with. The scroll handlers stay attached
    // here, unlike in ZoomBracket.
    FScrollBar_rechts.SetPosition(500);
    FScrollBar_unten.SetPosition(500);
}

// --- moving and turning

void TCAD_View::Move(double Ax, double Ay, double Az) {
    FClientAreaCamera->Translate({float(Ax), float(Ay), float(Az)});
    // Refitting follows the shift, so that the camera's limits match its new position. Move does
    // not update the bars; callers that need this use ReSet_ScrollParams.
    ReSetCamera(false);
    FCurrentOCS = GetCurrentOCS();
}

void TCAD_View::Pan(int X, int Y) {
    try {
        if (TGLSceneBuffer* buffer = ConversionBuffer()) {
            const QPoint start = FAktPanStartpunkt;
            TAffineVector delta{};
            if (FClientAreaCamera->CameraStyle() == csOrthogonal) {
                const TAffineVector w0 = buffer->ScreenToWorld(start.x(), start.y());
                const TAffineVector w1 = buffer->ScreenToWorld(X, Y);
                // Start minus current, so the camera moves against the mouse and the picture
                // follows it: from world x 10 to 12 the camera shifts by -2.
                delta = {w0[0] - w1[0], w0[1] - w1[1], w0[2] - w1[2]};
            } else {
                // In perspective the world distance of a pixel depends on depth, so both mouse
                // points are taken on the plane z = 0. GL counts rows from the bottom, hence the
                // flip: at a height of 600, y = 100 becomes 500.
                const float h = float(ViewerHeight());
                TVector4f q0{}, q1{};
                buffer->ScreenVectorIntersectWithPlaneXY({float(start.x()), h - float(start.y()), 0, 0}, 0,
                                                         q0);
                buffer->ScreenVectorIntersectWithPlaneXY({float(X), h - float(Y), 0, 0}, 0, q1);
                delta = {q0[0] - q1[0], q0[1] - q1[1], q0[2] - q1[2]};
            }
            FClientAreaCamera->Translate(delta);
            ReSet_ScrollParams();
            Invalidate();
        }
    } catch (...) {
        // a pan step never fails
    }
    // Also set after a failed step, so the next one measures from the latest mouse position and
    // does not jump.
    FAktPanStartpunkt = QPoint(X, Y);
}

void TCAD_View::RotateAxis(TArtRotation ArtRotation, double ArtAngle) {
    {
        // The scope ends before ReSet_ScrollParams, so the buffer's update is closed when the
        // corners are projected for the bars.
        BufferUpdate update(Buffer());
        switch (ArtRotation) {
        case rotX:
            FRootGLObject->Pitch(float(ArtAngle));
            break;
        case rotY:
            FRootGLObject->Turn(float(ArtAngle));
            break;
        case rotZ:
            FRootGLObject->Roll(float(ArtAngle));
            break;
        // Turns nothing, yet the camera and the bars are still refreshed below.
        case rotO:
            break;
        }
        ReSetCamera(false);
        FCurrentOCS = GetCurrentOCS();
    }
    ReSet_ScrollParams();
}

void TCAD_View::RotateAxis(const TPoint3D& Vector, double Angle) {
    {
        BufferUpdate update(Buffer());
        // Turns about a free axis, where the other overload uses the root object's pitch, turn and
        // roll.
        FRootGLObject->RotateAbsolute(Point3DToAffineVector(Vector), float(Angle));
        ReSetCamera(false);
        FCurrentOCS = GetCurrentOCS();
    }
    ReSet_ScrollParams();
}

void TCAD_View::Ansicht(TViewDirection ViewDirection) {
    RememberView();
    {
        BufferUpdate update(Buffer());
        TGLKVBBaseRootClass& root = *FRootGLObject;
        // Starting from no rotation makes the angles below absolute, whatever the view was before.
        // Pitch comes before roll in each case, and the order matters because rotations do not
        // commute.
        root.ResetRotations();
        switch (ViewDirection) {
        case vdFront:
            root.Pitch(90);
            break;
        case vdBack:
            root.Pitch(90);
            root.Roll(180);
            break;
        case vdLeft:
            root.Pitch(90);
            root.Roll(-90);
            break;
        case vdRight:
            root.Pitch(90);
            root.Roll(90);
            break;
        // The unrotated state is already the view from above.
        case vdTop:
            break;
        case vdBottom:
            root.Pitch(180);
            root.Roll(180);
            break;
        }
        ReSetCamera(false);
        FCurrentOCS = GetCurrentOCS();
    }
    // Called after the buffer's update has closed; the handler gets no sender.
    if (OnZoomAllesBtnClick) OnZoomAllesBtnClick(nullptr);
}

// --- scroll bars

void TCAD_View::ScrollBars_Scroll(TCADViewScrollBar* Sender, TScrollCode ScrollCode, int& ScrollPos) {
    try {
        // ScrollPos is the requested position and the bar still holds the old one, so d is the
        // step in bar units.
        const int d = ScrollPos - Sender->Position();
        double dx = 0, dy = 0;
        if (d != 0 && UpdateLimit) {
            TCAD_ViewDimensions limits;
            UpdateLimit(true, limits);
            // The 1000 steps stand for the whole extent: with limits 200 wide, a step of 50 moves
            // the camera by 10. The vertical bar counts downwards while y grows upwards, so its
            // sign is reversed.
            if (Sender == &FScrollBar_unten)
                dx = double(d * (limits.X().Max() - limits.X().Min()) / 1000);
            else if (Sender == &FScrollBar_rechts)
                dy = double(-d * (limits.Y().Max() - limits.Y().Min()) / 1000);
        }
        if (ScrollCode == scEndScroll) ReSet_ScrollParams();
        if (d != 0) {
            Move(dx, dy, 0);
            Render();
        }
    } catch (...) {
        // scrolling never fails
    }
}

void TCAD_View::ReSet_ScrollParams() {
    const TGLSceneBuffer* buffer = Buffer();
    // The corners are projected below, which needs a rendering context; before there is one, the
    // bars stay untouched.
    if (!buffer || !buffer->HasRenderingContext()) return;
    // Otherwise placing the bars would call their scroll handlers and could move the camera again.
    DetachedScrollHandlers detached(FScrollBar_unten, FScrollBar_rechts);
    const Matrix ocs = GetCurrentOCS();
    const int width = ViewerWidth(), height = ViewerHeight();
    const QPoint c(width / 2, height / 2);
    TPointList corners;
    if (UpdateLimit) {
        TCAD_ViewDimensions limits;
        UpdateLimit(false, limits);
        corners = limits.GetCubePoints();
    }
    // If the bars are switched off, these stay empty. PlaceBar then sees an extent of 1 and a
    // share far beyond 2e9 in size, and leaves a bar where it is.
    double xmin = EmptyMin, ymin = EmptyMin, xmax = EmptyMax, ymax = EmptyMax;
    if (FScrollsVisible) {
        auto take = [&](double x, double y) {
            xmin = std::min(xmin, x), xmax = std::max(xmax, x);
            ymin = std::min(ymin, y), ymax = std::max(ymax, y);
        };
        for (const TPoint3D& corner : corners) {
            // Passing the matrix saves reading it again under the lock for each corner.
            const TPoint p = CAD_to_Screen(corner, &ocs);
            take(p.X, p.Y);
        }
        // Including the viewer's centre keeps the part beyond it between 0 and the whole extent,
        // so the bar positions fall between 0 and 1000.
        take(c.x(), c.y());
        // A bar is hidden while the picture lies within the middle 80 percent of the viewer, from
        // 80 to 720 at a width of 800.
        auto inside = [](double lo, double hi, int extent) {
            return lo >= 0.1 * extent && lo <= 0.9 * extent && hi >= 0.1 * extent && hi <= 0.9 * extent;
        };
        FScrollBar_unten.SetVisible(!inside(xmin, xmax, width));
        if (FScrollBar_unten.Visible() != Fscrollpanel_unten.Visible())
            SetVisibleZoomButtons(VisibleZoomButtons());
        FScrollBar_rechts.SetVisible(!inside(ymin, ymax, height));
        Fscrollpanel_rechts.SetVisible(FScrollBar_rechts.Visible());
    }
    // Each bar has its own try block, so a failure with one does not keep the other from being
    // placed.
    try {
        if (FScrollBar_unten.Visible()) PlaceBar(FScrollBar_unten, float(xmax - xmin), float(xmax - c.x()));
    } catch (...) {
    }
    try {
        if (FScrollBar_rechts.Visible()) PlaceBar(FScrollBar_rechts, float(ymax - ymin), float(ymax - c.y()));
    } catch (...) {
    }
}

// --- conversions

TGLSceneBuffer* TCAD_View::ConversionBuffer() const {
    TGLSceneBuffer* buffer = Buffer();
    // The matrices are prepared before each conversion, so projections use the camera's present
    // state. Callers must handle a null result.
    if (buffer) buffer->PrepareRenderingMatrices();
    return buffer;
}

TPoint TCAD_View::CAD_to_Screen(const TPoint3D& P, const Matrix* OCS) {
    try {
        const Matrix m = OCS ? *OCS : GetCurrentOCS();
        const TAffineVector p = Point3DToAffineVector(TransformPoint(P, m));
        const TGLSceneBuffer* buffer = ConversionBuffer();
        if (!buffer || (IsZeroMatrix(buffer->ProjectionMatrix()) && IsZeroMatrix(buffer->ViewMatrix())))
            return {0, 0};
        const TAffineVector s = buffer->WorldToScreen(p);
        // NaN has to be caught before ToPixel. The exception goes to the handler below, which also
        // takes failures from the calls above.
        if (std::isnan(p[0]) || std::isnan(p[1]) || std::isnan(p[2]) || std::isnan(s[0]) || std::isnan(s[1]))
            throw std::domain_error("the point cannot be projected");
        // The rows are flipped because GL counts from the bottom: at a height of 600, 149.6 rounds
        // to 150 and gives 450.
        return {ToPixel(s[0]), ToPixel(ViewerHeight() - std::nearbyint(double(s[1])))};
    } catch (...) {
        // A point that cannot be projected takes the view back one step. Zoom_Vorher can lead here
        // again through ReSet_ScrollParams, but each round removes a remembered view, so it ends
        // when fewer than two are left.
        Zoom_Vorher();
        return {0, 0};
    }
}

TPoint3D TCAD_View::Screen_to_CAD3D(const TPoint& P1, const Matrix*) {
    const TGLSceneBuffer* buffer = ConversionBuffer();
    if (!buffer) return {0, 0, 0};
    // The result is in the scene's world coordinates, without the inverse OCS step that the
    // overload with a plane takes.
    return AffineVectorToPoint3D(buffer->ScreenToWorld(P1.X, P1.Y));
}

TPoint3D TCAD_View::Screen_to_CAD3D(const TPoint& P1, const TPoint3D& PlanePoint,
                                    const TPoint3D& PlaneNormal) {
    const TGLSceneBuffer* buffer = ConversionBuffer();
    if (!buffer) return {0, 0, 0};
    const Matrix ocs = GetCurrentOCS();
    // The plane is given in CAD coordinates and the viewing ray is in world coordinates, so the
    // plane is brought over first.
    const TPoint3D point = TransformPointHomogeneous(PlanePoint, ocs);
    const TPoint3D normal = TransformPointHomogeneous(PlaneNormal, ocs);
    TVector4f intersection{0, 0, 0, 0};
    // The fourth component is 1 for a position and 0 for a direction.
    buffer->ScreenVectorIntersectWithPlane(
        {float(P1.X), float(P1.Y), 0, 0}, {float(point.x), float(point.y), float(point.z), 1},
        {float(normal.x), float(normal.y), float(normal.z), 0}, intersection);
    // The inverse takes the intersection from world coordinates back to CAD coordinates. It works
    // on a copy, since CADInvert changes the matrix in place.
    Matrix inverse = ocs;
    inverse.CADInvert(1e-40f);
    return TransformPointHomogeneous(VectorToPoint3D(intersection), inverse);
}
