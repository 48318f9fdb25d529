// Rendering of the view: the render chain in the off-screen form, a view without GL, and the shown form
// with its widgets.
#include "ViewTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/GLSceneViewer.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <GL/gl.h>

namespace {

// A filled red square of side 2 x half around the origin, drawn unlit.
void drawSquare(TRenderContextInfo& rci, float half) {
    // With lighting on, glColor3f would not set the visible colour directly. Lighting is enabled
    // again afterwards so the square leaves that state on for whatever is drawn next.
    rci.GLStates.Disable(stLighting);
    glColor3f(1, 0, 0);
    glRectf(-half, -half, half, half);
    rci.GLStates.Enable(stLighting);
}

bool isRed(QRgb p) {
    // The limits leave some room around pure red for small differences in how a colour reaches the
    // image.
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

TEST(CADViewOffscreen, CreatesNoWidget) {
    // The check covers the whole process, so a widget left alive by an earlier test would stop
    // this one here and not be blamed on the view.
    ASSERT_TRUE(QApplication::allWidgets().isEmpty());
    TCAD_View view;
    view.SetSize(120, 90);
    view.SetScrollsVisible(false);
    // A click on a control without a widget must work and must not create one on demand.
    view.PanSBtn.Click();
    EXPECT_EQ(view.Panel(), nullptr);
    EXPECT_EQ(view.ClientAreaGL(), nullptr);
    EXPECT_EQ(view.PanSBtn.Widget(), nullptr);
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

TEST(CADViewOffscreen, RendersTheRootsRenderEventIntoItsBuffer) {
    TCAD_View view;
    ASSERT_TRUE(view.HasGL()) << "no GL context (run under xvfb-run)";
    view.SetScrollsVisible(false);
    view.SetVisibleZoomButtons(0);
    view.SetSize(120, 90);
    view.SetClientAreaColor(0x0000FF00); // green
    std::vector<std::string> log;
    view.OnBeforeRender = [&](TRenderContextInfo&, bool, bool) { log.push_back("before"); };
    // The depth test is read inside the event, because its state there is part of what is checked:
    // on while the drawing is rendered, off again in the event after it.
    view.OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        log.push_back(glIsEnabled(GL_DEPTH_TEST) ? "render, depth test" : "render");
        drawSquare(rci, 20);
    };
    view.OnAfterRender = [&](TRenderContextInfo&, bool, bool) {
        log.push_back(glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_LIGHTING) ? "after, depth or light"
                                                                             : "after");
    };
    view.Render();
    // One Render raises the three events once each and in this order.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "render, depth test", "after"}));

    const QImage frame = view.CreateSnapShotBitmap();
    ASSERT_EQ(frame.size(), QSize(120, 90));
    // The drawing's origin falls on the centre of the 120 x 90 frame, and the square around it
    // does not reach the corner looked at next.
    EXPECT_TRUE(isRed(frame.pixel(60, 45))) << std::hex << frame.pixel(60, 45);
    EXPECT_EQ(qGreen(frame.pixel(2, 2)), 255) << "the background colour was not used";
    EXPECT_EQ(qRed(frame.pixel(2, 2)), 0);

    QImage picture(60, 40, QImage::Format_RGB32);
    // Filled with a colour the scene does not use, so a red centre can only come from the
    // rendering. The picture also differs in size from the view.
    picture.fill(Qt::blue);
    view.RenderToImage(picture, 300);
    EXPECT_TRUE(isRed(picture.pixel(30, 20)));
}

// A view whose GL parts failed keeps its state and ignores everything that needs them.
struct GLCreationFails {
    // Tying the static switch to an object's lifetime turns it off even when an assertion leaves
    // the test early, so later tests get their GL parts.
    GLCreationFails() { TCAD_View::SetGLCreationFailureForTesting(true); }
    ~GLCreationFails() { TCAD_View::SetGLCreationFailureForTesting(false); }
};

class CADViewWithoutGL : public testing::TestWithParam<ViewForm> {
protected:
    // Members are built in the order of declaration and destroyed in reverse, so the switch is on
    // while the form makes its view and stays on until the form is gone.
    GLCreationFails failing; // before the view is made
    ViewInForm form{GetParam()};
};

TEST_P(CADViewWithoutGL, DoesNothingThatNeedsGL) {
    RecordingView& view = *form.view;
    EXPECT_FALSE(view.HasGL());
    // The view counts as initialized although its GL parts are absent, so callers need HasGL to
    // tell the two apart.
    EXPECT_TRUE(view.Initialized());
    EXPECT_EQ(view.Buffer(), nullptr);
    EXPECT_EQ(view.ClientAreaGL(), nullptr);
    int renders = 0;
    view.OnRender = [&](TRenderContextInfo&, bool, bool) { ++renders; };
    view.SetSize(200, 100);
    view.SetClientAreaColor(0x00F0F0F0);
    EXPECT_EQ(view.ClientAreaColor(), 0x00F0F0F0);
    view.BeginUpdate();
    view.EndUpdate();
    view.Render();
    EXPECT_TRUE(view.CreateSnapShotBitmap().isNull());
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    view.RenderToImage(picture, 96);
    // The picture keeps its blue: without GL, RenderToImage leaves the image it was given
    // untouched.
    EXPECT_EQ(picture.pixel(10, 10), QColor(Qt::blue).rgb());
    view.SetCursorId(-22);
    view.SetMouseCapture(true);
    view.SetViewStatus(vsPan);
    // The first move in pan mode records the start and the second one pans, so both paths run
    // without a buffer to convert with.
    view.Mouse_Move(&view, {}, 1, 1);
    view.Mouse_Move(&view, {}, 2, 2);
    view.PanSBtn.Click();
    // State that needs no GL is still kept: the steps above leave one remembered view.
    EXPECT_EQ(view.ClientAreaCamera().Viewmemory().Count(), 1);
    EXPECT_EQ(renders, 0);
}

INSTANTIATE_TEST_SUITE_P(BothForms, CADViewWithoutGL, testing::Values(ViewForm::Shown, ViewForm::Offscreen),
                         formName);

// --- the shown form

class CADViewShown : public testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        view.SetSize(400, 300);
        view.SetClientAreaColor(0x00F0F0F0);
        view.OnRender = [](TRenderContextInfo& rci, bool, bool) { drawSquare(rci, 20); };
    }
    // Declared before the view, which is built with its address and is therefore destroyed first.
    QWidget window;
    RecordingView view{&window};
};

TEST_F(CADViewShown, LaysOutRealWidgetsInItsParent) {
    // The value is a bit mask with one bit for each button, so this sum shows three of them.
    view.SetVisibleZoomButtons(1 + 32 + 64);
    view.SetSize(400, 300); // the bar's width follows at the next resize
    QWidget* panel = view.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_EQ(panel->size(), QSize(400, 300));
    TGLSceneViewer* viewer = view.ClientAreaGL();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->parentWidget(), panel);

    // The bar thickness comes from the widget style, so the layout is checked relative to it and
    // holds under any style.
    const int extent = panel->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(view.ScrollPanelRechts().Width(), extent);
    EXPECT_EQ(viewer->geometry(), QRect(0, 0, 400 - extent, 300 - extent));
    // The bottom panel spans the full width including the corner, while the right panel ends above
    // it.
    EXPECT_EQ(view.ScrollPanelUnten().Widget()->geometry(), QRect(0, 300 - extent, 400, extent));
    EXPECT_EQ(view.ScrollPanelRechts().Widget()->geometry(), QRect(400 - extent, 0, extent, 300 - extent));
    EXPECT_EQ(view.ScrollBarRechts().Widget()->geometry(), QRect(0, 0, extent, 300 - extent));
    // The bar starts at 76, to the right of the buttons, and its right end is 76 + (400 - extent -
    // 76) = 400 - extent, level with the viewer's edge.
    EXPECT_EQ(view.ScrollBarUnten().Widget()->geometry(), QRect(76, 0, 400 - extent - 76, extent));
    EXPECT_EQ(view.RotateSBtn.Widget()->geometry(), QRect(30, 0, 15, extent));
    EXPECT_EQ(view.RotateSBtn.Widget()->parentWidget(), view.ScrollPanelUnten().Widget());

    auto* button = qobject_cast<QToolButton*>(view.PanSBtn.Widget());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->autoRaise());
    EXPECT_TRUE(button->isCheckable());
    EXPECT_EQ(button->toolTip(), "Pan");
    EXPECT_FALSE(button->icon().isNull()) << "the glyph resource did not load";
    auto* bar = qobject_cast<QScrollBar*>(view.ScrollBarUnten().Widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);

    window.show();
    panel->resize(500, 260); // a resize of the panel itself reaches the view
    EXPECT_EQ(view.Width(), 500);
    EXPECT_EQ(viewer->geometry(), QRect(0, 0, 500 - extent, 260 - extent));
}

TEST_F(CADViewShown, DraggingTheBarTracksAndEndsOnRelease) {
    auto* bar = qobject_cast<QScrollBar*>(view.ScrollBarRechts().Widget());
    ASSERT_NE(bar, nullptr);
    // Qt reports a changed slider position as a drag only while the slider is down. The change
    // then gives a track and a position event, and letting go gives the end of the scroll.
    bar->setSliderDown(true);
    bar->setSliderPosition(800);
    bar->setSliderDown(false);
    EXPECT_EQ(view.log, (std::vector<std::string>{"right scTrack 800", "right scPosition 800",
                                                  "right scEndScroll 800"}));
    EXPECT_EQ(view.ScrollPosRechts(), 800);
}

TEST_F(CADViewShown, ViewerEventsAndCursorsGoThroughTheView) {
    TGLSceneViewer* viewer = view.ClientAreaGL();
    ASSERT_NE(viewer, nullptr);
    view.SetCursorId(-21);
    EXPECT_EQ(viewer->CursorId(), -21);
    EXPECT_EQ(viewer->cursor().shape(), Qt::PointingHandCursor);

    std::vector<std::string> log;
    // The events are passed on with the viewer as the sender, not the view.
    view.OnMouseDown = [&](const void* sender, Qt::MouseButton button, TShiftState, int X, int Y) {
        EXPECT_EQ(sender, viewer);
        log.push_back("down " + std::to_string(int(button)) + " " + std::to_string(X) + "," +
                      std::to_string(Y));
    };
    view.OnMouseMove = [&](const void* sender, TShiftState shift, int X, int Y) {
        EXPECT_EQ(sender, viewer);
        EXPECT_TRUE(shift.Buttons & Qt::LeftButton);
        log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A move event names no button of its own. The held one is in the set of pressed buttons, from
    // which the shift state is filled.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 24), QPointF(12, 24), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so the log is complete without running the event loop.
    QCoreApplication::sendEvent(viewer, &press);
    QCoreApplication::sendEvent(viewer, &move);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 10,20", "move 12,24"}));
}

TEST_F(CADViewShown, ShowsTheRenderedDrawing) {
    // 511 is 2^9 - 1, which sets the nine lowest bits of the button mask.
    view.SetVisibleZoomButtons(511);
    window.show();
    TGLSceneBuffer* buffer = view.Buffer();
    ASSERT_NE(buffer, nullptr);
    // Painting happens in the event loop, so the test has to let it run before it can grab a
    // frame.
    ASSERT_TRUE(waitFor([&] { return buffer->FrameCount() > 0; })) << "the viewer never painted";
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = QDir::temp().filePath(QStringLiteral("shots/i66"));
    QDir().mkpath(folder);
    // The picture is for looking at only. The result of saving is not checked, so a folder that
    // cannot be written does not fail the test.
    shot.save(folder + QStringLiteral("/cad-view.png"));

    const QRect client = view.ClientAreaGL()->geometry();
    EXPECT_TRUE(isRed(shot.pixel(client.center()))) << std::hex << shot.pixel(client.center());
    EXPECT_EQ(QColor(shot.pixel(3, 3)), QColor(240, 240, 240))
        << "the background is not the client-area colour";

    // The drawing is no scene object: closing the update bracket must reach the viewer through the panel.
    QElapsedTimer settle;
    // Repaints still pending from showing the window are let through first. Otherwise one of them
    // could raise the frame count and pass for the effect of the closed bracket.
    settle.start();
    while (settle.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const int frames = buffer->FrameCount();
    view.BeginUpdate();
    view.EndUpdate();
    EXPECT_TRUE(waitFor([&] { return buffer->FrameCount() > frames; }))
        << "the closed bracket showed nothing";
}

} // namespace

namespace {

TEST(CADViewShownParent, ViewOutlivesItsParentWidget) {
    auto parent = std::make_unique<QWidget>();
    // The view is no widget and is not owned by the parent, so it lives until the end of the test
    // while its widgets go with the parent.
    TCAD_View view(parent.get());
    ASSERT_NE(view.Panel(), nullptr);
    parent.reset(); // takes the panel, the viewer and the controls' widgets with it
    EXPECT_EQ(view.Panel(), nullptr);
    EXPECT_EQ(view.Buffer(), nullptr);
    EXPECT_EQ(view.PanSBtn.Widget(), nullptr);
    // From here on a pointer kept to a deleted widget would be used, so the calls cover layout,
    // buttons, rendering and a click.
    view.SetSize(100, 80);
    view.SetVisibleZoomButtons(3);
    view.Render();
    view.Invalidate();
    view.PanSBtn.Click();
    // The mask belongs to the view and is still stored when there are no widgets to show or hide.
    EXPECT_EQ(view.VisibleZoomButtons(), 3);
}

} // namespace
