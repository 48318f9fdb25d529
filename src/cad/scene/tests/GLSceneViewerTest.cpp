/*
 * Runs a real viewer widget under the Qt event loop and checks when it paints, what it paints and
 * how it reports input. Painting happens only while events are processed, so the tests change the
 * scene, pump events and then read the buffer's frame count or pixels. The frame count tells them
 * that a new picture exists. Several tests render the same scene off-screen as well and compare
 * the two results.
 */
#include "SceneTestSupport.h"

#include "cad/scene/GLOffscreenSceneBuffer.h"
#include "cad/scene/GLSceneViewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

namespace {

// Pumps events until the condition holds or the time is up. The condition is evaluated once more
// at the end, so one that becomes true during the last pass still counts.
template <typename Condition> bool waitFor(Condition condition, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Pumps events for the whole time whatever happens, so that surplus repaints still pending show up
// in the frame count before a test reads it.
void settle(int milliseconds = 150) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class SceneViewerTest : public testing::Test {
protected:
    void SetUp() override {
        viewer.resize(200, 100);
        viewer.SetCamera(world.camera);
        viewer.Buffer()->SetBackgroundColor(RGBToColor(240, 240, 240));
        viewer.show();
        // Without a first frame there is no context or picture to test, so the assertion ends the
        // set-up here and the test body is skipped.
        ASSERT_TRUE(waitFor([&] { return viewer.Buffer()->FrameCount() > 0; })) << "the viewer never painted";
        settle();
    }
    // Declared before the viewer and so destroyed after it: the viewer never outlives the camera
    // it was given.
    SquareScene world;
    TGLSceneViewer viewer;
};

} // namespace

TEST_F(SceneViewerTest, UpdateBracketRendersOnceAtTheEnd) {
    TGLSceneBuffer* buffer = viewer.Buffer();
    const int frames = buffer->FrameCount();
    buffer->BeginUpdate();
    buffer->SetBackgroundColor(clWhite);
    // Each change gets its own time in the event loop, so a repaint that slips through the bracket
    // is really carried out and counted.
    settle(30);
    world.camera->SetSceneScale(2);
    settle(30);
    world.camera->Translate({1, 0, 0});
    settle(30);
    world.root->Pitch(10);
    settle(30);
    world.square->SetVisible(false);
    settle(30);
    EXPECT_EQ(buffer->FrameCount(), frames) << "a frame was rendered inside the update bracket";
    buffer->EndUpdate();
    ASSERT_TRUE(waitFor([&] { return buffer->FrameCount() > frames; }));
    // The wait above stops at the first new frame; a second one would appear only during this
    // pause.
    settle();
    EXPECT_EQ(buffer->FrameCount(), frames + 1);
}

TEST(SceneViewer, BufferKnowsItsSizeBeforeTheFirstShow) {
    TGLSceneViewer hidden;
    hidden.resize(120, 80);
    EXPECT_EQ(hidden.Buffer()->Width(), 120);
    EXPECT_EQ(hidden.Buffer()->Height(), 80);
    EXPECT_FALSE(hidden.Buffer()->HasRenderingContext());
    // Sizes pass both ways: the widget's resize reached the buffer above, and here the buffer's
    // resize has to reach the widget.
    hidden.Buffer()->Resize(60, 40);
    EXPECT_EQ(hidden.width(), 60);
    EXPECT_EQ(hidden.Buffer()->Height(), 40);
}

TEST_F(SceneViewerTest, SnapshotShowsTheFrameAsRendered) {
    TGLSceneBuffer* buffer = viewer.Buffer();
    EXPECT_TRUE(buffer->HasRenderingContext());
    const QImage snapshot = buffer->CreateSnapShotBitmap().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(snapshot.size(), QSize(200, 100));
    QImage rendered(200, 100, QImage::Format_RGB32);
    buffer->RenderToImage(rendered, 96);
    EXPECT_EQ(snapshot, rendered);
    EXPECT_TRUE(isRed(snapshot.pixel(100, 50)));
    // The camera shows 100 units across 200 pixels, so x = 25 lies 50 pixels right of the centre
    // at 100.
    EXPECT_NEAR(buffer->WorldToScreen({25, 0, 0})[0], 150, 1e-3);
    // The camera stands at z 1000 and the square lies at z 0.
    EXPECT_NEAR(buffer->PixelToDistance(100, 50), 1000, 0.05);
}

// A window grab composes the viewer's frame by its alpha (over whatever the grab's picture held), and so may
// a compositing desktop: the frame is opaque where translucent faces lie, in the viewer and off-screen.
TEST_F(SceneViewerTest, TranslucentFacesLeaveTheFrameOpaque) {
    world.square->SetVisible(false);
    world.root->AddNewChild<TranslucentSquare>();
    TGLSceneBuffer* buffer = viewer.Buffer();
    const int frames = buffer->FrameCount();
    viewer.update();
    ASSERT_TRUE(waitFor([&] { return buffer->FrameCount() > frames; }));
    QImage shown = viewer.grabFramebuffer(); // RGB32 that keeps the framebuffer's alpha bytes
    // Only the format label changes here. Converting from RGB32 would fill the alpha with 255, and
    // the check below could not fail.
    shown.reinterpretAsFormat(QImage::Format_ARGB32);

    TGLOffscreenSceneBuffer offscreen(QSize(200, 100));
    offscreen.SetBackgroundColor(RGBToColor(240, 240, 240));
    offscreen.SetCamera(world.camera);
    const QImage snapshot = offscreen.CreateSnapShotBitmap().convertToFormat(QImage::Format_ARGB32);

    const QImage* const pictures[] = {&shown, &snapshot};
    for (const QImage* frame : pictures) {
        SCOPED_TRACE(frame == &shown ? "viewer" : "off-screen");
        const QRgb p = frame->pixel(100, 50);
        // Blending alpha by the same factors as the colour would leave 0.4 x 0.4 + 0.6 x 1 = 0.76
        // over an opaque background, about 194 instead of 255.
        EXPECT_EQ(qAlpha(p), 255);
        EXPECT_NEAR(qRed(p), 195, 2) << "0.4 of grey 127.5 over 0.6 of the background 240";
        EXPECT_EQ(qAlpha(frame->pixel(10, 10)), 255);
    }
}

TEST_F(SceneViewerTest, MouseEventsCountYFromTheTopAndCursorsComeFromTheirIds) {
    std::vector<TGLMouseEvent> downs;
    viewer.OnMouseDown = [&](const TGLMouseEvent& e) { downs.push_back(e); };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 10), QPointF(20, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&viewer, &press);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].x, 20);
    // Counted from the bottom of the 100 pixel high view, this would be near 90.
    EXPECT_EQ(downs[0].y, 10);
    EXPECT_EQ(downs[0].button, Qt::LeftButton);
    EXPECT_EQ(downs[0].modifiers, Qt::ShiftModifier);

    viewer.SetCursorId(-22);
    EXPECT_EQ(viewer.cursor().shape(), Qt::SizeAllCursor);
    SetGLViewerCursorResolver(
        [](std::int16_t id) { return QCursor(id == 1 ? Qt::OpenHandCursor : Qt::ArrowCursor); });
    viewer.SetCursorId(1);
    EXPECT_EQ(viewer.cursor().shape(), Qt::OpenHandCursor);
    // The resolver is set through a free function and not on this viewer, so it is cleared before
    // the test ends; the built-in ids must work without it.
    SetGLViewerCursorResolver({});
    viewer.SetCursorId(-7);
    EXPECT_EQ(viewer.cursor().shape(), Qt::SizeVerCursor);
}

TEST_F(SceneViewerTest, DisplayListsOfTheLiveViewServeOffscreenPictures) {
    // A square drawn through a display list: compiled once, in the viewer's context.
    struct ListedSquare : SquareObject {
        // Clears the direct-draw style set by the base constructor. With it, BuildList would run
        // for each frame and the count would say nothing about lists.
        ListedSquare() { SetObjectStyle({}); }
        void BuildList(TRenderContextInfo& rci) override {
            ++compiled;
            SquareObject::BuildList(rci);
        }
        int compiled = 0;
    };
    world.square->SetVisible(false);
    auto* listed = world.root->AddNewChild<ListedSquare>();
    viewer.update();
    ASSERT_TRUE(waitFor([&] { return listed->compiled > 0; }));
    settle();
    // Still 1 after settling: later frames replay the list instead of building it again.
    ASSERT_EQ(listed->compiled, 1);

    TGLOffscreenSceneBuffer picture(QSize(200, 100));
    picture.SetCamera(world.camera);
    QImage image(200, 100, QImage::Format_RGB32);
    picture.RenderToImage(image, 300);
    EXPECT_TRUE(isRed(image.pixel(100, 50)));
    EXPECT_EQ(listed->compiled, 1) << "the picture compiled its own list instead of sharing the live one";
}
