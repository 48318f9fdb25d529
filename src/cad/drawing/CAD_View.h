#pragma once
// The window in which a CAD document is shown: its own scene, camera and root object, a row of speed
// buttons and two scroll bars. It comes in two forms over the same state:
// - shown (made with a parent widget): a panel holding the viewer widget, the right and bottom strips with
//   the buttons and the bars;
// - off-screen (made without a parent): it renders on an off-screen scene buffer, creates no widget and
//   needs no widget application (pictures, documents that are only rendered, tests).
// When the GL parts cannot be made, HasGL() is false and rendering and pictures do nothing.
#include "cad/drawing/CADViewControls.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point.h"
#include "cad/geometry/Point3D.h"
#include "cad/geometry/PointArrays.h"
#include "cad/scene/GLColor.h"
#include "cad/scene/GLKVBObjects.h"
#include "foundation/EnumNames.h"

#include <QImage>
#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QWidget;
namespace platform {
class MessageReceiver;
}
class TCADCamera;
class TCAD_Space;
class TCAD_ViewDimensions;
class TGLLightSource;
class TGLOffscreenSceneBuffer;
class TGLScene;
class TGLSceneBuffer;
class TGLSceneViewer;

#define FASTRION_TCADViewStatus_VALUES(X) X(vsNothing) X(vsPan)
FASTRION_ENUM(TCADViewStatus, uint8_t, "CAD_View", FASTRION_TCADViewStatus_VALUES)
// The axis RotateAxis turns the drawing about; rotO turns nothing.
#define FASTRION_TArtRotation_VALUES(X) X(rotX) X(rotY) X(rotZ) X(rotO)
FASTRION_ENUM(TArtRotation, uint8_t, "CAD_View", FASTRION_TArtRotation_VALUES)
// The standard views of Ansicht.
#define FASTRION_TViewDirection_VALUES(X) X(vdFront) X(vdBack) X(vdLeft) X(vdRight) X(vdTop) X(vdBottom)
FASTRION_ENUM(TViewDirection, uint8_t, "CAD_View", FASTRION_TViewDirection_VALUES)

// The keys and mouse buttons held during a mouse event.
struct TShiftState {
    Qt::KeyboardModifiers Keys;
    Qt::MouseButtons Buttons;
};
// Sender is the object that raised the event: the view, one of its buttons or its viewer.
using TCADNotifyEvent = std::function<void(const void* Sender)>;
using TCADMouseEvent =
    std::function<void(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TCADMouseMoveEvent = std::function<void(const void* Sender, TShiftState Shift, int X, int Y)>;
// The host fills the drawing limits.
using TUpdateLimit = std::function<void(bool ATransformed, TCAD_ViewDimensions& ACADLimits)>;

class TCAD_View {
public:
    // Width of a speed button and the step of their Left.
    static constexpr int ButtonWidth = 15;
    // Width of a strip (and height of the bottom one) in the off-screen form.
    static constexpr int OffscreenStripExtent = 16;

    // With a parent widget the shown form, without one the off-screen form.
    explicit TCAD_View(QWidget* Parent = nullptr);
    virtual ~TCAD_View();
    TCAD_View(const TCAD_View&) = delete;
    TCAD_View& operator=(const TCAD_View&) = delete;

    bool IsShown() const { return FShown != nullptr; }
    // The panel of the shown form; null off-screen.
    QWidget* Panel() const;
    // The viewer widget of the shown form; null off-screen or without GL.
    TGLSceneViewer* ClientAreaGL() const;
    // The buffer frames are rendered in; null without GL.
    TGLSceneBuffer* Buffer() const;
    bool HasGL() const { return FHasGL; }
    bool Initialized() const { return Finitialized; }

    TGLScene& ClientAreaScene() { return *FClientAreaScene; }
    TCADCamera& ClientAreaCamera() { return *FClientAreaCamera; }
    TGLKVBBaseRootClass& RootGLObject() { return *FRootGLObject; }

    // Panel size; the off-screen form renders at the viewer's part of it.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int width, int height);
    // The layout after a size change (the strips and the viewer are aligned first).
    virtual void Resize();

    TCADViewButton ZoomAllesSBtn, ZoomVorherSBtn, ZoomFensterSBtn, ZoomGroesserSBtn, ZoomKleinerSBtn, PanSBtn,
        RotateSBtn, OriginSBtn, SpecialSBtn;
    TCADViewControl& ScrollPanelRechts() { return Fscrollpanel_rechts; }
    TCADViewControl& ScrollPanelUnten() { return Fscrollpanel_unten; }
    TCADViewScrollBar& ScrollBarRechts() { return FScrollBar_rechts; }
    TCADViewScrollBar& ScrollBarUnten() { return FScrollBar_unten; }
    // The viewer's bounds in the panel.
    const TCADViewControl& ClientArea() const { return FClientArea; }
    int ScrollPosRechts() const { return FScrollBar_rechts.Position(); }
    int ScrollPosUnten() const { return FScrollBar_unten.Position(); }

    // Bits 1, 2, 4, ... 256 of the buttons in the order of the fields above.
    int VisibleZoomButtons() const;
    void SetVisibleZoomButtons(int value);
    bool ScrollsVisible() const { return FScrollsVisible; }
    void SetScrollsVisible(bool value);
    TCADViewStatus ViewStatus() const { return FSollViewStatus; }
    void SetViewStatus(TCADViewStatus value);
    float CameraFocallength() const { return FCameraFocallength; }
    void SetCameraFocallength(float value);
    TColor ClientAreaColor() const;
    void SetClientAreaColor(TColor color);
    bool DrawFramebufferToPanel() const { return FDrawFramebufferToPanel; }
    void SetDrawFramebufferToPanel(bool value) { FDrawFramebufferToPanel = value; }
    bool ForceMouseMoveEvent() const { return FForceMouseMoveEvent; }
    void SetForceMouseMoveEvent(bool value) { FForceMouseMoveEvent = value; }
    double ZoomSchrittweite() const { return FZoomSchrittweite; }
    bool PanActive() const { return FPanActive; }
    QPoint AktPanStartpunkt() const { return FAktPanStartpunkt; }
    void SetAktPanStartpunkt(QPoint value) { FAktPanStartpunkt = value; }

    // Cursor ids of the program (0 default, -7, -9, -21, -22, 1, 2): the viewer resolves them.
    void SetCursorId(std::int16_t cursorId);
    std::int16_t CursorId() const { return FCursorId; }
    void SetMouseCapture(bool capture);

    // Light sources turn with the drawing: they are children of the root object.
    void AddLightSource(std::unique_ptr<TGLLightSource> Item);
    // A light its caller keeps (it leaves the view when freed).
    void AddLightSource(TGLLightSource* Item);
    void RemoveAllLightSources();

    // The update bracket: the view is invalidated when the outermost one closes.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FPaintLock > 0; }
    // Asks for a paint.
    virtual void Invalidate();
    // The paint handler: unless updating or already painting, the viewer is asked for a frame.
    void Paint();
    // Renders a frame now (the off-screen form) or asks the viewer for one.
    void Render();
    QImage CreateSnapShotBitmap();
    void RenderToImage(QImage& image, int dpi);
    // The frame RenderToImage would render at that size, not read back.
    void RenderPictureFrame(QSize size);

    // The view lock around reading the drawing's orientation. TryLock fails at once while any thread holds
    // or waits for the lock, the holder included.
    void Lock();
    void UnLock();
    bool TryLock();

    // The window messages of the view: the engine's stop-drawing message sets the stop-drawing flag and is
    // handled; every other message is not.
    bool WndProc(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);
    // The handle messages to this view are posted to.
    std::uint64_t Handle() const;

    // Mouse forwarding from the viewer (callable directly in both forms).
    void Mouse_Down(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void Mouse_Move(const void* Sender, TShiftState Shift, int X, int Y);
    void Mouse_Up(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void Dbl_Click(const void* Sender);
    // The position (viewer pixels) and buttons of the last mouse event reported to the view.
    QPoint LastMousePos() const { return FLastMousePos; }
    Qt::MouseButtons LastMouseButtons() const { return FLastMouseButtons; }

    // The root object's OnRender: before-render, render, then the overlays without depth test and lighting.
    void RenderRoot(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    // The viewer shows its frames itself; nothing to copy.
    void CopyFramebufferToPanel() {}

    // --- navigation and conversions (CAD_ViewNavigation.cpp)
    // The drawing's orientation: the root object's matrix, read under the view lock.
    Matrix GetCurrentOCS();
    Matrix CurrentOCS() { return GetCurrentOCS(); }
    // The orientation stored after the last navigation step.
    const Matrix& StoredCurrentOCS() const { return FCurrentOCS; }
    void Reset_Matrix();
    TMatrix4f BaseProjectionMatrix() const;
    // Refits the camera's depth (and with aDepthOfViewOnly false its height) to the host's limits.
    void ReSetCamera(bool aDepthOfViewOnly);
    // Every zoom remembers the view first. Zoom does nothing before the view is initialised.
    void Zoom(double Faktor);
    // Faktor, or the smaller zoom factor at which the points (placed by the current orientation) still lie
    // inside the viewer; Faktor before the first frame or without points.
    double ZoomFactorKeeping(double Faktor, const TPointList& Points);
    void Zoom_Groesser(TCAD_Space* CurrentSpace);
    void Zoom_Kleiner(const void* Sender);
    // To the extents the host's UpdateLimit gives (CurrentSpace takes no part), with a margin of 5 %.
    void Zoom_Alles(TCAD_Space* CurrentSpace);
    // To the box, placed by the current orientation in a model space and by the space's OCS in a paper
    // space; any other space gives the empty box.
    void Zoom_Selected(TCAD_Space* CurrentSpace, const TPoint3D& Myemin, const TPoint3D& Myemax);
    void Zoom_SelectedNew(TCAD_Space* CurrentSpace, const TPoint3D& Myemin, const TPoint3D& Myemax);
    // Back to the last remembered view; nothing while fewer than two are remembered.
    void Zoom_Vorher();
    void CenterPicture();
    void Move(double Ax, double Ay, double Az);
    // A pan step to the mouse position (X, Y): the drawing follows the mouse.
    virtual void Pan(int X, int Y);
    void RotateAxis(TArtRotation ArtRotation, double ArtAngle);
    void RotateAxis(const TPoint3D& Vector, double Angle);
    void Ansicht(TViewDirection ViewDirection);
    // Shows or hides the bars and sets their positions from the camera.
    virtual void ReSet_ScrollParams();
    virtual void ScrollBars_Scroll(TCADViewScrollBar* Sender, TScrollCode ScrollCode, int& ScrollPos);
    // The pixel of P (Y from the top), placed by OCS or by the current orientation when OCS is null;
    // (0, 0) before the first frame. Far or infinite pixels are clamped to +-2147483647; a point that
    // cannot be projected (NaN) gives (0, 0) and restores the previous view.
    TPoint CAD_to_Screen(const TPoint3D& P, const Matrix* OCS);
    // The point under the mouse pixel P1 (Y from the top) on the near plane; OCS takes no part.
    TPoint3D Screen_to_CAD3D(const TPoint& P1, const Matrix* OCS);
    // Where the view ray through P1 (Y from the bottom) meets the plane, both given in the drawing's
    // coordinates.
    TPoint3D Screen_to_CAD3D(const TPoint& P1, const TPoint3D& PlanePoint, const TPoint3D& PlaneNormal);

    TCADNotifyEvent OnCancelZoom, OnPanClick, OnRotateClick, OnZoomAllesBtnClick, OnZoomFensterClick,
        OnZoomGroesserBtnClick, OnZoomKleinerBtnClick, OnZoomOriginBtnClick, OnZoomSpecialBtnClick,
        OnZoomVorherBtnClick, OnDblClick;
    TCADMouseEvent OnMouseDown, OnMouseUp;
    TCADMouseMoveEvent OnMouseMove;
    TGLOnBaseRootRender OnRender, OnAfterRender, OnBeforeRender;
    TUpdateLimit UpdateLimit;

    // Test seam: while set, the GL parts of new views fail as if they could not be made.
    static void SetGLCreationFailureForTesting(bool fail);

private:
    struct ShownParts;
    class PanelWidget;
    friend class PanelWidget;

    std::array<TCADViewButton*, 9> Buttons();
    void CreateControls();
    bool CreateGLClientArea(QWidget* Parent);
    void CreateWidgets(QWidget* Parent);
    void ButtonClicked(TCADViewButton* button);
    void CancelZoom();
    void RememberView();
    void AlignControls();
    void SizeChanged(int width, int height);
    int StripExtent() const;
    // The viewer's size (the client area).
    int ViewerWidth() const { return FClientArea.Width(); }
    int ViewerHeight() const { return FClientArea.Height(); }
    // The scene buffer with its conversions brought up to date; null without GL.
    TGLSceneBuffer* ConversionBuffer() const;
    bool IsPerspectiveWithViewport() const;
    // CAD_to_Screen as the limits' scale rules take it.
    coord_convert ToScreen();
    template <typename Body> void ZoomBracket(Body body);

    bool FPanActive = false;
    bool FCADViewPainting = false;
    Matrix FCurrentOCS = IdentityMatrix;
    std::recursive_mutex FLock;
    std::int32_t FLockCount = 0;
    bool FDrawFramebufferToPanel = false;
    std::int32_t FPaintLock = 0;
    bool FScrollsVisible = true;
    TCADViewStatus FSollViewStatus = vsNothing;
    double FZoomSchrittweite = 1.25;
    bool FForceMouseMoveEvent = false;
    TCADViewScrollBar FScrollBar_rechts{Qt::Vertical};
    TCADViewScrollBar FScrollBar_unten{Qt::Horizontal};
    TCADViewControl Fscrollpanel_rechts, Fscrollpanel_unten;
    TCADViewControl FClientArea;
    float FCameraFocallength = 100;
    std::unique_ptr<TGLScene> FClientAreaScene;
    TGLKVBBaseRootClass* FRootGLObject = nullptr; // owned by the scene
    TCADCamera* FClientAreaCamera = nullptr;      // owned by the scene
    QPoint FAktPanStartpunkt;
    QPoint FLastMousePos;
    Qt::MouseButtons FLastMouseButtons;
    bool Finitialized = false;
    bool FHasGL = false;
    TColor FClientAreaColor = clWhite; // kept without GL
    std::int16_t FCursorId = 0;
    int FWidth = 185;
    int FHeight = 41;

    std::unique_ptr<ShownParts> FShown;
    std::unique_ptr<TGLOffscreenSceneBuffer> FOffscreen;
    std::unique_ptr<platform::MessageReceiver> FReceiver;
};
