/*
 * Hosts a CAD scene, its camera and its root object, and keeps the layout of buttons, scroll bars
 * and drawing area the same with or without widgets. The constructor builds the control states
 * first, then the widgets if there is a parent, and last the scene and its buffer. Sizes flow from
 * SizeChanged through AlignControls to Resize, and user input flows from the Qt signals to the
 * host's handlers. Frames come back through the root object, whose OnRender calls RenderRoot.
 * Buffer() is the one switch between the two forms and is null without GL, so callers test it.
 */
#include "cad/drawing/CAD_View.h"

#include "cad/drawing/CADCamera.h"
#include "cad/scene/CADEngineGlobals.h"
#include "cad/scene/GLLightSource.h"
#include "cad/scene/GLOffscreenSceneBuffer.h"
#include "cad/scene/GLScene.h"
#include "cad/scene/GLSceneViewer.h"
#include "platform/PostedMessages.h"

#include <QIcon>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <GL/gl.h>

#include <atomic>

namespace {

// One flag for the whole process. CreateGLClientArea reads it while a view is being made, so
// changing it later leaves existing views as they are.
std::atomic<bool>& glCreationFailure() {
    static std::atomic<bool> fail{false};
    return fail;
}

// Keeps the text before the first '|': "Zoom Alles|Komplette Zeichnung anzeigen" gives "Zoom
// Alles". A hint without '|', such as "Zoom Original", comes back whole.
QString shortHint(const QString& hint) {
    return hint.section(QLatin1Char('|'), 0, 0);
}

TScrollCode scrollCodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return scLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return scLineDown;
    case QAbstractSlider::SliderPageStepSub:
        return scPageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return scPageDown;
    case QAbstractSlider::SliderToMinimum:
        return scTop;
    case QAbstractSlider::SliderToMaximum:
        return scBottom;
    // SliderMove, the dragging of the handle, ends up here. The end of a drag is not an action;
    // CreateWidgets reports it from sliderReleased as scPosition.
    default:
        return scTrack;
    }
}

} // namespace

// Resources of a static library are registered by hand; outside every namespace, as Qt requires.
static void initIcons() {
    // Without the registration the glyph pixmaps would be null and CreateWidgets would leave the
    // buttons without icons.
    Q_INIT_RESOURCE(CADViewIcons);
}

// The panel of the shown form: its size and paints reach the view.
class TCAD_View::PanelWidget : public QWidget {
public:
    PanelWidget(TCAD_View* view, QWidget* parent) : QWidget(parent), FView(view) {
        setAttribute(Qt::WA_OpaquePaintEvent); // the background is not erased
    }

protected:
    // Qt calls this for size changes made by the parent's layout too, so FWidth and FHeight follow
    // the panel even when SetSize is not used.
    void resizeEvent(QResizeEvent*) override { FView->SizeChanged(width(), height()); }
    void paintEvent(QPaintEvent*) override { FView->Paint(); }

private:
    TCAD_View* FView;
};

// Qt parents own these widgets. The guarded pointers turn null when a parent deletes them first,
// so Panel() and ClientAreaGL() then give null instead of a dangling pointer.
struct TCAD_View::ShownParts {
    QPointer<PanelWidget> panel;
    QPointer<TGLSceneViewer> viewer;
};

void TCAD_View::SetGLCreationFailureForTesting(bool fail) {
    glCreationFailure() = fail;
}

TCAD_View::TCAD_View(QWidget* Parent)
    : ZoomAllesSBtn(1, 0, QStringLiteral("ZoomAlles"),
                    QStringLiteral("Zoom Alles|Komplette Zeichnung anzeigen")),
      ZoomVorherSBtn(2, 0, QStringLiteral("ZoomVorher"),
                     QStringLiteral("Zoom Vorher|Wiederherstellung des letzten Zoomfaktors")),
      ZoomFensterSBtn(4, 1, QStringLiteral("ZoomFenster"),
                      QStringLiteral("Zoom Fenster|Darstellung eines wählbaren Bereiches")),
      ZoomGroesserSBtn(8, 0, QStringLiteral("ZoomGroesser"),
                       QStringLiteral("Zoom größer|Vergrößerung der Ansicht")),
      ZoomKleinerSBtn(16, 0, QStringLiteral("ZoomKleiner"),
                      QStringLiteral("Zoom kleiner|Verkleinerung der Ansicht")),
      PanSBtn(32, 2, QStringLiteral("Pan"), QStringLiteral("Pan|Verschiebung des Anzeigebereiches")),
      RotateSBtn(64, 3, QStringLiteral("ZOOMROTATENEU"),
                 QStringLiteral("Rotation|Rotation um X-,Y- und Z-Achse")),
      OriginSBtn(128, 0, QStringLiteral("ZOOMORIGIN"), QStringLiteral("Zoom Original")),
      SpecialSBtn(256, 0, QStringLiteral("ZoomSpecial"), QStringLiteral("Zoom Ankerplatte")) {
    // The receiver gives Handle() its value and passes posted messages on to WndProc, whose result
    // is dropped here.
    FReceiver = std::make_unique<platform::MessageReceiver>(
        [this](std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
            WndProc(msg, wParam, lParam);
        });
    // The order matters: CreateWidgets attaches widgets to the states set up by CreateControls,
    // and CreateGLClientArea parents the viewer to the panel made by CreateWidgets.
    CreateControls();
    if (Parent) CreateWidgets(Parent);
    FHasGL = CreateGLClientArea(Parent);
    AlignControls();
    // Until this is set, Paint asks for no frame and Mouse_Move only records the position and
    // buttons.
    Finitialized = true;
    FCameraFocallength = 100;
}

TCAD_View::~TCAD_View() {
    // The handlers go first, so that nothing during the teardown below calls back into a host that
    // may itself be half destroyed.
    OnCancelZoom = OnPanClick = OnRotateClick = OnZoomAllesBtnClick = OnZoomFensterClick = nullptr;
    OnZoomGroesserBtnClick = OnZoomKleinerBtnClick = OnZoomOriginBtnClick = OnZoomSpecialBtnClick = nullptr;
    OnZoomVorherBtnClick = OnDblClick = nullptr;
    OnMouseDown = OnMouseUp = nullptr;
    OnMouseMove = nullptr;
    OnRender = OnAfterRender = OnBeforeRender = nullptr;
    UpdateLimit = nullptr;
    // Lights added by plain pointer belong to their caller, so they leave the root before the
    // scene is freed.
    RemoveAllLightSources();
    // The buffer must let go of the camera before the scene that owns it is destroyed.
    if (TGLSceneBuffer* buffer = Buffer()) buffer->SetCamera(nullptr);
    if (FRootGLObject) FRootGLObject->OnRender = nullptr;
    // If the parent widget has already deleted the panel, the pointer is null and the delete does
    // nothing.
    if (FShown) delete FShown->panel.data(); // the viewer, strips, bars and buttons with it
    FShown.reset();
    FOffscreen.reset();
    FClientAreaScene.reset(); // the root and the camera with it
    std::lock_guard guard(LockCountGuard());
    FLockCount = 0;
}

// The order fixes the left-to-right order on the strip and matches the rising bits 1 to 256.
std::array<TCADViewButton*, 9> TCAD_View::Buttons() {
    return {&ZoomAllesSBtn, &ZoomVorherSBtn, &ZoomFensterSBtn, &ZoomGroesserSBtn, &ZoomKleinerSBtn,
            &PanSBtn,       &RotateSBtn,     &OriginSBtn,      &SpecialSBtn};
}

// Runs before any widget exists, so StripExtent gives the off-screen value here. CreateWidgets
// sets the extents again from the style for the shown form.
void TCAD_View::CreateControls() {
    const int extent = StripExtent();
    Fscrollpanel_rechts.SetWidth(extent);
    Fscrollpanel_unten.SetHeight(extent);
    // Hiding or showing a strip changes the space left for the client area, so both strips trigger
    // a new alignment.
    Fscrollpanel_rechts.OnVisibleChanged = [this] { AlignControls(); };
    Fscrollpanel_unten.OnVisibleChanged = [this] { AlignControls(); };
    int left = 0;
    for (TCADViewButton* button : Buttons()) {
        button->SetBounds(left, 0, ButtonWidth, extent);
        left += ButtonWidth;
        button->OnClick = [this](TCADViewButton* sender) { ButtonClicked(sender); };
    }
    for (TCADViewScrollBar* bar : {&FScrollBar_rechts, &FScrollBar_unten}) {
        bar->SetVisible(FScrollsVisible);
        bar->SetParams(500, 0, 1000);
        bar->SetLargeChange(917);
        bar->OnScroll = [this](TCADViewScrollBar* sender, TScrollCode code, int& position) {
            ScrollBars_Scroll(sender, code, position);
        };
    }
    FScrollBar_unten.SetHeight(extent);
}

// In the shown form the panel must already be stored in FShown, because its style is asked for the
// scroll bar thickness.
int TCAD_View::StripExtent() const {
    if (!FShown) return OffscreenStripExtent;
    return FShown->panel->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FShown->panel);
}

void TCAD_View::CreateWidgets(QWidget* Parent) {
    initIcons();
    FShown = std::make_unique<ShownParts>();
    auto* panel = new PanelWidget(this, Parent);
    FShown->panel = panel;
    panel->resize(FWidth, FHeight);
    const int extent = StripExtent();
    Fscrollpanel_rechts.SetWidth(extent);
    Fscrollpanel_unten.SetHeight(extent);
    FScrollBar_unten.SetHeight(extent);

    auto* right = new QWidget(panel);
    auto* bottom = new QWidget(panel);
    right->setAutoFillBackground(true);
    bottom->setAutoFillBackground(true);
    Fscrollpanel_rechts.Attach(right);
    Fscrollpanel_unten.Attach(bottom);
    for (TCADViewButton* button : Buttons()) {
        button->SetHeight(extent);
        auto* widget = new QToolButton(bottom);
        widget->setAutoRaise(true);
        widget->setCheckable(true);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setToolTip(shortHint(button->Hint()));
        // The glyph name completes the resource path, for example ":/cad/drawing/ZoomAlles". A
        // missing picture leaves the button without an icon but still usable.
        const QPixmap glyph(QStringLiteral(":/cad/drawing/") + button->GlyphName());
        if (!glyph.isNull()) widget->setIcon(QIcon(glyph));
        widget->setIconSize(QSize(ButtonWidth - 2, ButtonWidth - 2));
        QObject::connect(widget, &QToolButton::clicked, widget, [button] { button->Click(); });
        button->Attach(widget);
    }
    for (auto [bar, parent] : {std::pair{&FScrollBar_rechts, right}, std::pair{&FScrollBar_unten, bottom}}) {
        auto* widget = new QScrollBar(bar->Kind(), parent);
        widget->setFocusPolicy(Qt::NoFocus);
        TCADViewScrollBar* state = bar;
        // Qt emits actionTriggered after adjusting sliderPosition but before value follows, so the
        // handlers read sliderPosition; value would still be the old one.
        QObject::connect(widget, &QAbstractSlider::actionTriggered, widget, [state, widget](int action) {
            if (action == QAbstractSlider::SliderNoAction) return;
            state->Scroll(scrollCodeOf(action), widget->sliderPosition());
            // A step, page or jump is complete at once and ends the scroll here. A drag sends many
            // moves and is ended by the sliderReleased handler below.
            if (action != QAbstractSlider::SliderMove) state->EndScroll();
        });
        QObject::connect(widget, &QAbstractSlider::sliderReleased, widget, [state, widget] {
            state->Scroll(scPosition, widget->sliderPosition());
            state->EndScroll();
        });
        bar->Attach(widget);
    }
    // The panel is shown only after its strips, buttons and bars are attached.
    panel->setVisible(true);
}

// The scene, root and camera are made before the try block, so they exist even when this returns
// false. RootGLObject() and ClientAreaCamera() therefore stay usable without GL.
bool TCAD_View::CreateGLClientArea(QWidget* Parent) {
    FClientAreaScene = std::make_unique<TGLScene>();
    FRootGLObject = FClientAreaScene->Objects()->AddNewChild<TGLKVBBaseRootClass>();
    FRootGLObject->OnRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        RenderRoot(rci, renderSelf, renderChildren);
    };
    FClientAreaCamera = FClientAreaScene->Objects()->AddNewChild<TCADCamera>();
    FClientAreaCamera->Initialize();
    try {
        if (glCreationFailure()) return false;
        if (Parent) {
            auto* viewer = new TGLSceneViewer(FShown->panel);
            FShown->viewer = viewer;
            FClientArea.Attach(viewer);
            // The viewer itself is passed on as Sender. The lambdas hold the view's raw pointer,
            // which holds because the destructor deletes the panel, and the viewer with it.
            viewer->OnMouseDown = [this, viewer](const TGLMouseEvent& e) {
                Mouse_Down(viewer, e.button, {e.modifiers, e.buttons}, e.x, e.y);
            };
            viewer->OnMouseMove = [this, viewer](const TGLMouseEvent& e) {
                Mouse_Move(viewer, {e.modifiers, e.buttons}, e.x, e.y);
            };
            viewer->OnMouseUp = [this, viewer](const TGLMouseEvent& e) {
                Mouse_Up(viewer, e.button, {e.modifiers, e.buttons}, e.x, e.y);
            };
            viewer->OnDblClick = [this, viewer](const TGLMouseEvent&) { Dbl_Click(viewer); };
            viewer->SetCursorId(FCursorId);
        } else {
            FOffscreen =
                std::make_unique<TGLOffscreenSceneBuffer>(QSize(std::max(1, FWidth), std::max(1, FHeight)));
            // A buffer without a context is dropped, so Buffer() gives null and the rendering
            // methods do nothing.
            if (!FOffscreen->HasRenderingContext()) {
                FOffscreen.reset();
                return false;
            }
        }
        TGLSceneBuffer* buffer = Buffer();
        // The camera and the colour go through Buffer(), so these lines serve both forms.
        buffer->SetCamera(FClientAreaCamera);
        buffer->SetBackgroundColor(FClientAreaColor);
        return true;
    } catch (...) {
        // A failure halfway must not leave a partly built buffer behind: both possible sources of
        // Buffer() are removed, which makes it null and HasGL() false.
        FOffscreen.reset();
        if (FShown) delete FShown->viewer.data();
        return false;
    }
}

QWidget* TCAD_View::Panel() const {
    return FShown ? FShown->panel.data() : nullptr;
}

TGLSceneViewer* TCAD_View::ClientAreaGL() const {
    return FShown ? FShown->viewer.data() : nullptr;
}

TGLSceneBuffer* TCAD_View::Buffer() const {
    if (FOffscreen) return FOffscreen.get();
    if (TGLSceneViewer* viewer = ClientAreaGL()) return viewer->Buffer();
    return nullptr;
}

// --- layout

void TCAD_View::SetSize(int width, int height) {
    // A hidden panel gets its resize event only later, and an unchanged size causes none. The
    // direct SizeChanged call brings the layout up to date in both cases; for a visible panel it
    // may run twice, with the same result.
    if (QWidget* panel = Panel()) panel->resize(width, height);
    SizeChanged(width, height);
}

void TCAD_View::SizeChanged(int width, int height) {
    FWidth = width;
    FHeight = height;
    AlignControls();
    Resize();
}

// The strips take the bottom and then the right edge, the viewer the rest; the vertical bar fills its strip.
void TCAD_View::AlignControls() {
    // A hidden strip takes no space. With both strips visible and 16 thick, the initial 185 x 41
    // panel puts the bottom strip at y = 25 and the right strip at x = 169, 25 high, and leaves
    // the client area 169 x 25.
    const int bottomHeight = Fscrollpanel_unten.Visible() ? Fscrollpanel_unten.Height() : 0;
    const int rightWidth = Fscrollpanel_rechts.Visible() ? Fscrollpanel_rechts.Width() : 0;
    Fscrollpanel_unten.SetBounds(0, FHeight - Fscrollpanel_unten.Height(), FWidth,
                                 Fscrollpanel_unten.Height());
    Fscrollpanel_rechts.SetBounds(FWidth - Fscrollpanel_rechts.Width(), 0, Fscrollpanel_rechts.Width(),
                                  FHeight - bottomHeight);
    FScrollBar_rechts.SetBounds(0, 0, Fscrollpanel_rechts.Width(), Fscrollpanel_rechts.Height());
    FClientArea.SetBounds(0, 0, FWidth - rightWidth, FHeight - bottomHeight);
    // A panel smaller than its strips leaves a width or height of zero or less; the off-screen
    // buffer is kept at 1 pixel or more.
    if (FOffscreen) FOffscreen->Resize(std::max(1, FClientArea.Width()), std::max(1, FClientArea.Height()));
}

void TCAD_View::Resize() {
    FClientArea.SetWidth(FWidth - (Fscrollpanel_rechts.Visible() ? Fscrollpanel_rechts.Width() : 0));
    FClientArea.SetHeight(FHeight - (Fscrollpanel_unten.Visible() ? Fscrollpanel_unten.Height() : 0));
    if (FOffscreen) FOffscreen->Resize(std::max(1, FClientArea.Width()), std::max(1, FClientArea.Height()));
    // Passing the current mask back in changes no button's visibility but places the buttons and
    // the bottom bar's Left again. It must come before the bar's width, which is computed from
    // that Left.
    SetVisibleZoomButtons(VisibleZoomButtons());
    FScrollBar_unten.SetHeight(Fscrollpanel_unten.Height());
    // The bar runs from its Left to the corner below the right strip. With a strip 400 wide, a
    // right strip of 16 and all nine buttons, Left is 190 and the width 400 - 16 - 190 = 194.
    FScrollBar_unten.SetWidth(Fscrollpanel_unten.Width() - Fscrollpanel_rechts.Width() -
                              FScrollBar_unten.Left());
    ReSet_ScrollParams();
}

int TCAD_View::VisibleZoomButtons() const {
    int result = 0;
    // Each button has its own bit, so the sum equals a bitwise or; all nine give 511. The
    // const_cast is needed only because Buttons() is not const, and nothing is changed here.
    for (const TCADViewButton* button : const_cast<TCAD_View*>(this)->Buttons())
        if (button->Visible()) result += button->Bit();
    return result;
}

// Visible buttons are packed from the left without gaps. The value 5 (bits 1 and 4) puts
// ZoomAllesSBtn at 0 and ZoomFensterSBtn at 15, and the bottom bar starts at 19 * 3 = 57. Hidden
// buttons keep their old Left.
void TCAD_View::SetVisibleZoomButtons(int value) {
    int shown = 0;
    for (TCADViewButton* button : Buttons()) {
        const bool visible = (value & button->Bit()) != 0;
        if (visible) button->SetLeft(ButtonWidth * shown++);
        button->SetVisible(visible);
    }
    // The bottom strip carries both the buttons and a bar, so it stays as long as either is
    // wanted.
    Fscrollpanel_unten.SetVisible(FScrollsVisible || value > 0);
    FScrollBar_unten.SetLeft(19 * (shown + 1));
}

void TCAD_View::SetScrollsVisible(bool value) {
    FScrollsVisible = value;
    FScrollBar_rechts.SetVisible(value);
    FScrollBar_unten.SetVisible(value);
    Fscrollpanel_rechts.SetVisible(FScrollBar_rechts.Visible());
    Fscrollpanel_unten.SetVisible(FScrollBar_unten.Visible());
    // The line above ties the bottom strip to its bar alone. This call brings the strip back when
    // buttons are still shown, and it reads FScrollsVisible, which must already hold the new
    // value.
    SetVisibleZoomButtons(VisibleZoomButtons());
}

void TCAD_View::SetViewStatus(TCADViewStatus value) {
    FSollViewStatus = value;
    // A new status starts without a pan in progress, so the next mouse move in vsPan sets a fresh
    // start point instead of panning from an old one.
    FPanActive = false;
    ReSet_ScrollParams();
}

void TCAD_View::SetCameraFocallength(float value) {
    FCameraFocallength = value;
    FClientAreaCamera->SetFocalLength(value);
}

TColor TCAD_View::ClientAreaColor() const {
    const TGLSceneBuffer* buffer = Buffer();
    return buffer ? buffer->BackgroundColor() : FClientAreaColor;
}

void TCAD_View::SetClientAreaColor(TColor color) {
    // The colour is stored as well, so that ClientAreaColor() can answer without a buffer.
    FClientAreaColor = color;
    if (TGLSceneBuffer* buffer = Buffer()) buffer->SetBackgroundColor(color);
}

void TCAD_View::SetCursorId(std::int16_t cursorId) {
    FCursorId = cursorId;
    if (TGLSceneViewer* viewer = ClientAreaGL()) viewer->SetCursorId(cursorId);
}

void TCAD_View::SetMouseCapture(bool capture) {
    if (TGLSceneViewer* viewer = ClientAreaGL()) viewer->SetMouseCapture(capture);
}

// --- buttons

void TCAD_View::ButtonClicked(TCADViewButton* button) {
    auto raise = [](const TCADNotifyEvent& event, const void* sender) {
        if (event) event(sender);
    };
    if (button == &ZoomAllesSBtn)
        raise(OnZoomAllesBtnClick, button);
    else if (button == &ZoomVorherSBtn)
        raise(OnZoomVorherBtnClick, button);
    else if (button == &ZoomGroesserSBtn)
        raise(OnZoomGroesserBtnClick, button);
    else if (button == &ZoomKleinerSBtn)
        raise(OnZoomKleinerBtnClick, button);
    else if (button == &SpecialSBtn)
        raise(OnZoomSpecialBtnClick, button);
    else if (button == &OriginSBtn) {
        RememberView();
        raise(OnZoomOriginBtnClick, button);
    } else {
        RememberView();
        CancelZoom();
        if (button == &ZoomFensterSBtn)
            raise(OnZoomFensterClick, this);
        else if (button == &PanSBtn)
            raise(OnPanClick, this);
        else
            raise(OnRotateClick, this);
    }
}

void TCAD_View::CancelZoom() {
    if (OnCancelZoom) OnCancelZoom(this);
}

// The drawing's orientation is the root object's matrix, not part of the camera, so the root is
// handed over along with it.
void TCAD_View::RememberView() {
    FClientAreaCamera->AddViewMemoryItem(*FRootGLObject);
}

// --- lights

void TCAD_View::AddLightSource(std::unique_ptr<TGLLightSource> Item) {
    // Ownership moves to the root object; a null light is ignored.
    if (Item) FRootGLObject->AddChild(std::move(Item));
}

void TCAD_View::AddLightSource(TGLLightSource* Item) {
    if (Item) FRootGLObject->AddChild(Item);
}

void TCAD_View::RemoveAllLightSources() {
    if (!FRootGLObject) return;
    // Runs backwards because removing a child shifts the ones after it; a forward loop would skip
    // the neighbour of each removed light. Other children of the root stay.
    for (int i = FRootGLObject->Count() - 1; i >= 0; --i)
        if (auto* light = dynamic_cast<TGLLightSource*>(FRootGLObject->Children(i)))
            FRootGLObject->Remove(light);
}

// --- painting and rendering

void TCAD_View::BeginUpdate() {
    // Brackets may nest, and only the EndUpdate that brings the count back to 0 invalidates. Calls
    // must be paired: after one EndUpdate too many the count is -1, and the next bracket raises it
    // only to 0, which does not hold back paints.
    ++FPaintLock;
    if (TGLSceneBuffer* buffer = Buffer()) buffer->BeginUpdate();
}

void TCAD_View::EndUpdate() {
    // The count drops before Invalidate, because off-screen Invalidate runs Paint at once and
    // Paint returns while the count is above 0.
    --FPaintLock;
    if (FPaintLock == 0) Invalidate();
    if (TGLSceneBuffer* buffer = Buffer()) buffer->EndUpdate();
}

// Shown: the panel's paint runs the paint handler; off-screen it runs at once.
void TCAD_View::Invalidate() {
    if (QWidget* panel = Panel())
        panel->update();
    else
        Paint();
}

void TCAD_View::Paint() {
    // A request during an update is dropped, not queued; the outermost EndUpdate asks again. The
    // second flag stops a paint request that arrives from within Paint from recursing.
    if (IsUpdating() || FCADViewPainting) return;
    FCADViewPainting = true;
    if (Finitialized) {
        if (TGLSceneViewer* viewer = ClientAreaGL())
            viewer->update();
        else if (FOffscreen)
            FOffscreen->NotifyChange();
    }
    FCADViewPainting = false;
}

// Unlike Paint, this looks at neither the update bracket nor the painting flag.
void TCAD_View::Render() {
    if (FOffscreen)
        FOffscreen->Render();
    else if (TGLSceneViewer* viewer = ClientAreaGL())
        viewer->update();
}

QImage TCAD_View::CreateSnapShotBitmap() {
    TGLSceneBuffer* buffer = Buffer();
    // Without GL the result is a null image, so callers should test isNull().
    return buffer ? buffer->CreateSnapShotBitmap() : QImage();
}

void TCAD_View::RenderToImage(QImage& image, int dpi) {
    if (TGLSceneBuffer* buffer = Buffer()) buffer->RenderToImage(image, dpi);
}

void TCAD_View::RenderPictureFrame(QSize size) {
    if (TGLSceneBuffer* buffer = Buffer()) buffer->RenderPictureFrame(size);
}

void TCAD_View::RenderRoot(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    // A transformation set by OnBeforeRender stays in force for OnRender and OnAfterRender and is
    // undone by the closing pop. OnBeforeRender and OnRender must leave the matrix mode and stack
    // depth as they found them, or that pop hits the wrong matrix.
    glPushMatrix();
    if (OnBeforeRender) OnBeforeRender(rci, renderSelf, renderChildren);
    if (OnRender) OnRender(rci, renderSelf, renderChildren);
    // Saves the state only around the overlays. glPopAttrib restores the depth test and lighting
    // to what they were before, whatever the two enables set just ahead of it.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    if (OnAfterRender) OnAfterRender(rci, renderSelf, renderChildren);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glPopAttrib();
    glPopMatrix();
    if (FDrawFramebufferToPanel) CopyFramebufferToPanel();
}

// --- lock

void TCAD_View::Lock() {
    {
        // Counted before waiting, so that TryLock also fails while a thread is still queued for
        // the lock. The guard is released before FLock is taken; otherwise a waiting thread would
        // keep UnLock from lowering the count.
        std::lock_guard guard(LockCountGuard());
        ++FLockCount;
    }
    FLock.lock();
}

void TCAD_View::UnLock() {
    // Unlocks first and counts down afterwards, so a count of 0 means that FLock is really free.
    // In between, TryLock may fail although the lock is already open, which is the harmless
    // direction.
    FLock.unlock();
    std::lock_guard guard(LockCountGuard());
    --FLockCount;
}

bool TCAD_View::TryLock() {
    // Holding the guard keeps other threads from counting up between the test and Lock(), so with
    // a count of 0 the lock is taken without waiting. Lock() takes the same guard again on this
    // thread, which requires a recursive mutex.
    std::lock_guard guard(LockCountGuard());
    if (FLockCount != 0) return false;
    Lock();
    return true;
}

// --- messages and mouse

bool TCAD_View::WndProc(std::uint32_t msg, std::intptr_t, std::intptr_t) {
    // Only the message number counts; both parameters are ignored. The flag is not a member of the
    // view.
    if (msg != CADEngineMessages().StopDrawingMessage) return false;
    StopDrawingFlag() = true;
    return true;
}

std::uint64_t TCAD_View::Handle() const {
    return FReceiver->handle();
}

void TCAD_View::Mouse_Down(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
    // Recorded before the handler runs, so LastMousePos() and LastMouseButtons() already describe
    // this event inside it.
    FLastMousePos = {X, Y};
    FLastMouseButtons = Shift.Buttons;
    if (OnMouseDown) OnMouseDown(Sender, Button, Shift, X, Y);
}

void TCAD_View::Mouse_Up(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
    FLastMousePos = {X, Y};
    FLastMouseButtons = Shift.Buttons;
    if (OnMouseUp) OnMouseUp(Sender, Button, Shift, X, Y);
}

void TCAD_View::Mouse_Move(const void* Sender, TShiftState Shift, int X, int Y) {
    FLastMousePos = {X, Y};
    FLastMouseButtons = Shift.Buttons;
    if (!Finitialized) return;
    // With the force flag the host sees the move before any panning. The result is kept so that
    // the last branch does not raise the same event twice.
    const bool raisedFirst = FForceMouseMoveEvent && OnMouseMove;
    if (raisedFirst) OnMouseMove(Sender, Shift, X, Y);
    // The status is read after the forced event, so a handler that calls SetViewStatus affects
    // this very move. In vsPan the first move only sets the start point and the following ones
    // call Pan; without the force flag the host gets no OnMouseMove meanwhile.
    if (FSollViewStatus == vsPan) {
        if (FPanActive) {
            Pan(X, Y);
        } else {
            FAktPanStartpunkt = QPoint(X, Y);
            FPanActive = true;
        }
    } else if (!raisedFirst && OnMouseMove) {
        OnMouseMove(Sender, Shift, X, Y);
    }
}

void TCAD_View::Dbl_Click(const void* Sender) {
    if (OnDblClick) OnDblClick(Sender);
}
