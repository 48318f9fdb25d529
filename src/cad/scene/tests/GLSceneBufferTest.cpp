/*
 * Renders a small scene into an offscreen buffer and checks the pixels, the conversions between
 * world and screen, and what happens when drawing throws, the camera goes away or a picture of
 * another size is made. Conversions work with the matrices of the last frame, so most tests render
 * first and convert afterwards. The fixture's square is 50 units wide in a 200 x 100 buffer, and
 * in the orthogonal view one unit takes two pixels, which is where most expected numbers come
 * from.
 */
#include "SceneTestSupport.h"

#include "cad/scene/GLOffscreenSceneBuffer.h"

namespace {

class SceneBufferTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a context.
        ASSERT_TRUE(buffer.HasRenderingContext()) << "no GL context (run under xvfb-run)";
        buffer.SetBackgroundColor(RGBToColor(240, 240, 240));
        buffer.SetCamera(world.camera);
    }
    // Declared before the buffer so that it is destroyed after it, because the buffer refers to
    // the camera in this scene.
    SquareScene world;
    TGLOffscreenSceneBuffer buffer{QSize(200, 100)};
};

} // namespace

TEST_F(SceneBufferTest, OrthogonalSquareCoversItsPixelBox) {
    const QImage frame = buffer.CreateSnapShotBitmap();
    ASSERT_EQ(frame.size(), QSize(200, 100));
    // The larger side (200 px) spans 100 units: the square covers x 50..150 and the full height.
    const struct {
        int x, y;
        // The probes sit on both sides of the edges: 50 and 149 are the outermost red columns, 49
        // and 150 the first outside.
        bool red;
    } probes[] = {{50, 0, true},    {149, 99, true}, {100, 50, true}, {49, 50, false},
                  {150, 50, false}, {10, 10, false}, {190, 90, false}};
    for (const auto& probe : probes)
        EXPECT_EQ(isRed(frame.pixel(probe.x, probe.y)), probe.red) << probe.x << "," << probe.y;
    EXPECT_EQ(rgbOf(frame.pixel(10, 10)), QColor(240, 240, 240));
}

TEST_F(SceneBufferTest, PerspectiveConversionsMeetThePlaneWhereThePointWas) {
    world.camera->SetCameraStyle(csPerspective);
    world.camera->SetFocalLength(100);
    // Without a frame the matrices are still zero and the conversions return nothing useful.
    buffer.Render();
    for (TAffineVector p : {TAffineVector{0, 0, 0}, TAffineVector{-20, 10, 0}, TAffineVector{30, -15, 0}}) {
        // The y of WorldToScreen counts from the bottom edge, which the plane query also expects.
        // ScreenToWorld counts from the top, hence 100 - y further down.
        const TAffineVector s = buffer.WorldToScreen(p);
        TVector4f hit{};
        ASSERT_TRUE(buffer.ScreenVectorIntersectWithPlaneXY({s[0], s[1], 0, 0}, 0, hit));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(hit[i], p[i], 1e-2);
        // The near-plane point lies on the view ray: it projects onto the same pixel.
        const TAffineVector nearPoint = buffer.ScreenToWorld(s[0], 100 - s[1]);
        const TAffineVector back = buffer.WorldToScreen(nearPoint);
        EXPECT_NEAR(back[0], s[0], 1e-2);
        EXPECT_NEAR(back[1], s[1], 1e-2);
        EXPECT_NEAR(back[2], 0, 1e-4);
    }
    // 36 mm film through a 100 mm lens: at 1000 units the 200 pixels span 360 units.
    EXPECT_NEAR(buffer.WorldToScreen({90, 0, 0})[0], 150, 1e-2);
    EXPECT_NEAR(buffer.PixelToDistance(100, 50), 1000, 0.5);
}

TEST_F(SceneBufferTest, ConversionsRoundTrip) {
    buffer.Render();
    for (TAffineVector p : {TAffineVector{0, 0, 0}, TAffineVector{-20, 10, 0}, TAffineVector{24, -24, 0}}) {
        const TAffineVector s = buffer.WorldToScreen(p);
        const TAffineVector w = buffer.ScreenToWorld(s[0], 100 - s[1]);
        // Only x and y are compared: the result lies elsewhere along the view ray, and in an
        // orthogonal view that changes nothing but the depth.
        EXPECT_NEAR(w[0], p[0], 1e-3);
        EXPECT_NEAR(w[1], p[1], 1e-3);
        TVector4f hit{};
        ASSERT_TRUE(buffer.ScreenVectorIntersectWithPlaneXY({s[0], s[1], 0, 0}, 0, hit));
        EXPECT_NEAR(hit[0], p[0], 1e-3);
        EXPECT_NEAR(hit[1], p[1], 1e-3);
        EXPECT_NEAR(hit[2], 0, 1e-3);
        // The same plane z = 0 again, this time given by a point and a normal.
        ASSERT_TRUE(
            buffer.ScreenVectorIntersectWithPlane({s[0], s[1], 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}, hit));
        EXPECT_NEAR(hit[0], p[0], 1e-3);
    }
    EXPECT_NEAR(buffer.WorldToScreen({25, 0, 0})[0], 150, 1e-3);
    // All three pixels lie on the square, and parallel rays make its distance the same everywhere.
    for (auto [x, y] : {std::pair{100, 50}, {60, 10}, {140, 90}})
        EXPECT_NEAR(buffer.PixelToDistance(x, y), 1000, 0.05);
    EXPECT_NEAR(buffer.PixelToDistance(10, 10), 2000, 0.05); // background: the far plane
    TVector4f hit{};
    EXPECT_FALSE(buffer.ScreenVectorIntersectWithPlane({100, 50, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, hit))
        << "a view ray parallel to the plane";
}

TEST_F(SceneBufferTest, MatricesAreZeroBeforeTheFirstRenderAndTheViewStackRestores) {
    EXPECT_TRUE(IsZeroMatrix(buffer.ProjectionMatrix()));
    EXPECT_TRUE(IsZeroMatrix(buffer.ViewMatrix()));
    // Before the first frame a conversion gives the zero vector instead of failing.
    EXPECT_EQ(buffer.WorldToScreen({10, 10, 0}), (TAffineVector{0, 0, 0}));
    EXPECT_EQ(buffer.BaseProjectionMatrix(), GLIdentityMatrix());
    buffer.Render();
    const TMatrix4f view = buffer.ViewMatrix();
    EXPECT_EQ(view, world.camera->ViewMatrix());
    buffer.PushViewMatrix(GLIdentityMatrix());
    EXPECT_EQ(buffer.ViewMatrix(), GLIdentityMatrix());
    buffer.PopViewMatrix();
    EXPECT_EQ(buffer.ViewMatrix(), view);
    buffer.PopViewMatrix(); // the frame's own view matrix stays
    EXPECT_EQ(buffer.ViewMatrix(), view);
}

TEST_F(SceneBufferTest, PitchedRootShowsZAboveTheCentre) {
    world.root->Pitch(90);
    buffer.Render();
    const TMatrix4f m = world.root->AbsoluteMatrix();
    const TAffineVector up = buffer.WorldToScreen(Affine(VectorTransform(TVector4f{0, 0, 10, 1}, m)));
    // The buffer's centre is at y = 50, so anything clearly above that proves the direction.
    EXPECT_GT(up[1], 50.5f);
    EXPECT_NEAR(up[0], 100, 1e-3);
    const TAffineVector centre = buffer.WorldToScreen(Affine(VectorTransform(TVector4f{0, 0, 0, 1}, m)));
    const TAffineVector away = buffer.WorldToScreen(Affine(VectorTransform(TVector4f{0, 10, 0, 1}, m)));
    // Screen depth grows away from the viewer.
    EXPECT_GT(away[2], centre[2]) << "+Y does not point away from the viewer";
}

TEST_F(SceneBufferTest, RenderToImageKeepsItsSizeAndGetsTheResolution) {
    // With the root hidden, every pixel of the picture must be background.
    world.root->SetVisible(false);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    buffer.RenderToImage(image, 300);
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // QImage stores whole dots per metre: 300 dpi becomes 11811, which is 299.9994 when turned
    // back, hence the tolerance.
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 0.01);
    EXPECT_NEAR(image.dotsPerMeterY() * 0.0254, 300, 0.01);
    int others = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            others += rgbOf(image.pixel(x, y)) != QColor(240, 240, 240);
    EXPECT_EQ(others, 0);

    QImage none;
    // An image without a size is left null.
    buffer.RenderToImage(none, 300);
    EXPECT_TRUE(none.isNull());
}

TEST_F(SceneBufferTest, FreshBufferConvertsAfterOneRenderToImage) {
    TGLOffscreenSceneBuffer fresh(QSize(200, 100));
    fresh.SetCamera(world.camera);
    EXPECT_EQ(fresh.WorldToScreen({25, 0, 0}), (TAffineVector{0, 0, 0}));
    QImage image(200, 100, QImage::Format_RGB32);
    // No Render comes before this, so the picture alone has to provide the matrices for the
    // conversion below.
    fresh.RenderToImage(image, 96);
    EXPECT_NEAR(fresh.WorldToScreen({25, 0, 0})[0], 150, 1e-3);
    EXPECT_TRUE(isRed(image.pixel(100, 50)));
}

TEST_F(SceneBufferTest, ThrowingDrawCodeEndsOnlyItsFrame) {
    GLint start[3] = {}, before[3] = {}, after[3] = {};
    auto readDepths = [](GLint* d) {
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d[0]);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &d[1]);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &d[2]);
    };
    buffer.Render();
    readDepths(start); // a pooled context keeps its defaults on the attribute stack
    auto* thrower = world.root->AddNewChild<ThrowingObject>();
    // Remove hands the square back and AddChild puts it last. It is drawn after the thrower, so
    // its absence shows that the frame stopped at the error.
    world.root->AddChild(world.root->Remove(world.square)); // draw the square after the thrower
    buffer.Render();

    readDepths(before);
    // A matrix stack at rest has depth 1. Anything higher would mean that pushes were left over
    // when the exception cut the drawing short, and they would pile up frame by frame.
    EXPECT_EQ(before[0], 1);
    EXPECT_EQ(before[1], 1);
    EXPECT_EQ(before[2], start[2]);
    EXPECT_FALSE(isRed(buffer.CreateSnapShotBitmap().pixel(100, 50))) << "the frame went on after the error";
    EXPECT_EQ(buffer.ViewMatrix(), world.camera->ViewMatrix());

    // The same buffer has to draw a complete frame again, with equal stack depths and no GL error
    // pending.
    thrower->armed = false;
    buffer.Render();
    readDepths(after);
    EXPECT_EQ(std::vector<GLint>(before, before + 3), std::vector<GLint>(after, after + 3));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(isRed(buffer.CreateSnapShotBitmap().pixel(100, 50)));
}

TEST_F(SceneBufferTest, LightsOfTheRootTurnWithIt) {
    auto* light = world.root->AddNewChild<TGLLightSource>();
    light->SetLightStyle(lsOmni);
    light->SetPosition(0, 0, 10);
    world.root->Pitch(90);
    buffer.Render();
    TVector4f position{};
    // GL hands back the position as it was transformed when set, which is in eye coordinates.
    glGetLightfv(GL_LIGHT0, GL_POSITION, position.data());
    // Eye coordinates: the root turns the light's +Z onto world +Y, which is the camera's up.
    EXPECT_NEAR(position[0], 0, 1e-4);
    EXPECT_NEAR(position[1], 10, 1e-4);
    // The camera stands 1000 units away and eye space looks along -Z.
    EXPECT_NEAR(position[2], -1000, 1e-3);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    GLboolean twoSided = GL_FALSE;
    glGetBooleanv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_TRUE(twoSided);
}

// Samples have to be resolved before pixels can be read, so colour and depth are both checked, as
// is a picture whose size differs from the buffer's.
TEST_F(SceneBufferTest, MultisampledBufferRendersAndReadsDepth) {
    buffer.SetAntiAliasing(aa4x);
    const QImage frame = buffer.CreateSnapShotBitmap();
    ASSERT_EQ(frame.size(), QSize(200, 100));
    EXPECT_TRUE(isRed(frame.pixel(100, 50)));
    EXPECT_EQ(rgbOf(frame.pixel(10, 10)), QColor(240, 240, 240));
    EXPECT_NEAR(buffer.PixelToDistance(100, 50), 1000, 0.05);
    QImage image(40, 30, QImage::Format_ARGB32);
    buffer.RenderToImage(image, 150);
    EXPECT_EQ(image.size(), QSize(40, 30));
}

TEST_F(SceneBufferTest, DrawingCodeThatChangesTheSceneAsksForNoFurtherFrame) {
    struct Restless : SquareObject {
        void BuildList(TRenderContextInfo& rci) override {
            SquareObject::BuildList(rci);
            // Reports a change in the middle of drawing. If that marked the frame as out of date,
            // every frame would ask for the next one and redrawing would never end.
            StructureChanged();
        }
    };
    world.root->AddNewChild<Restless>();
    buffer.Render();
    EXPECT_FALSE(buffer.FrameOutOfDate());
}

TEST_F(SceneBufferTest, CameraThatEntersItsSceneLaterStillShowsIt) {
    auto camera = std::make_unique<TGLCamera>();
    camera->Assign(world.camera);
    TGLOffscreenSceneBuffer late(QSize(200, 100));
    late.SetCamera(camera.get());
    // The camera was given to the buffer while it belonged to no scene. Moving the pointer keeps
    // the same object, so the buffer's reference still holds, but it now has to follow the scene
    // the camera has joined.
    world.scene.Objects()->AddChild(std::move(camera));
    EXPECT_TRUE(isRed(late.CreateSnapShotBitmap().pixel(100, 50)));
    world.square->SetVisible(false);
    EXPECT_TRUE(late.FrameOutOfDate()) << "changes of the scene do not reach the buffer";
}

TEST_F(SceneBufferTest, BufferLosesACameraThatIsFreed) {
    auto* camera = world.scene.Objects()->AddNewChild<TGLCamera>();
    camera->Assign(world.camera);
    buffer.SetCamera(camera);
    // Remove returns the ownership and reset destroys the camera at once. The buffer must have let
    // go of it by then, and its next snapshot is plain background.
    world.scene.Objects()->Remove(camera).reset();
    EXPECT_EQ(buffer.Camera(), nullptr);
    EXPECT_EQ(rgbOf(buffer.CreateSnapShotBitmap().pixel(100, 50)), QColor(240, 240, 240));
}

TEST_F(SceneBufferTest, PreparedMatricesFollowTheCameraOnceThereIsAFrame) {
    // Has no effect while there has been no frame.
    buffer.PrepareRenderingMatrices();
    EXPECT_TRUE(IsZeroMatrix(buffer.ProjectionMatrix())) << "nothing before the first frame";
    buffer.Render();
    const float before = buffer.WorldToScreen({25, 0, 0})[0];
    // Moves the camera onto the tested point. The conversion still gives the old 150 until the
    // matrices are prepared again, and then the point lies at the centre, 100.
    world.camera->Translate({25, 0, 0});
    EXPECT_EQ(buffer.WorldToScreen({25, 0, 0})[0], before) << "the last frame's conversions";
    buffer.PrepareRenderingMatrices();
    EXPECT_NEAR(buffer.WorldToScreen({25, 0, 0})[0], 100, 1e-3) << "the moved camera's";
    EXPECT_EQ(buffer.ViewMatrix(), world.camera->ViewMatrix());
}

TEST_F(SceneBufferTest, APictureShowsTranslucentFacesAsTheFrameBlendsThem) {
    world.square->SetVisible(false);
    world.root->AddNewChild<TranslucentSquare>();
    buffer.SetBackgroundColor(RGBToColor(255, 255, 255));
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        QImage image(200, 100, format);
        buffer.RenderToImage(image, 96);
        // 0.4 · 0.5 + 0.6 · 1 = 0.8 of white, opaque, not divided by the blended alpha
        const QRgb p = image.pixel(100, 50);
        EXPECT_NEAR(qRed(p), 204, 2) << int(format);
        EXPECT_NEAR(qBlue(p), 204, 2) << int(format);
        // RGB32 pixels always read as opaque, so ARGB32 is the format in which this check can
        // fail.
        EXPECT_EQ(qAlpha(p), 255) << int(format);
        EXPECT_EQ(rgbOf(image.pixel(10, 10)), QColor(255, 255, 255));
    }
}

namespace {

// Notes for every frame whether rasterising was off while it drew; reads a depth from its own frame while
// it is asked to.
class RasterProbe : public TGLSceneObject {
public:
    // Direct drawing makes BuildList run anew for each frame, which the notes depend on.
    RasterProbe() { SetObjectStyle({osDirectDraw}); }
    void BuildList(TRenderContextInfo& rci) override {
        discarded.push_back(glIsEnabled(0x8C89 /* GL_RASTERIZER_DISCARD */) == GL_TRUE);
        if (readsDepth) rci.buffer->PixelToDistance(100, 50);
    }
    std::vector<bool> discarded;
    bool readsDepth = false;
};

} // namespace

TEST_F(SceneBufferTest, APictureFrameRasterisesNothingUnlessItsDrawingReadsPixels) {
    world.camera->SetCameraStyle(csPerspective);
    world.camera->SetFocalLength(100);
    auto* probe = world.root->AddNewChild<RasterProbe>();
    // The reference picture, taken without a picture frame before it. Both rounds below must
    // reproduce it exactly.
    QImage plain(200, 100, QImage::Format_RGB32);
    buffer.RenderToImage(plain, 96);

    for (bool readsDepth : {false, true}) {
        probe->readsDepth = readsDepth;
        // Drops the notes of earlier frames, so that front and back belong to this round.
        probe->discarded.clear();
        // A new buffer has no frame yet, so the conversions checked below can only come from the
        // picture frame.
        TGLOffscreenSceneBuffer fresh{QSize(200, 100)};
        fresh.SetBackgroundColor(RGBToColor(240, 240, 240));
        fresh.SetCamera(world.camera);
        const int frames = fresh.FrameCount();
        fresh.RenderPictureFrame(QSize(200, 100));
        // The conversions are those of the frame, as a following zoom needs them.
        EXPECT_NEAR(fresh.WorldToScreen({90, 0, 0})[0], 150, 1e-2) << readsDepth;
        // A frame whose drawing read its pixels is drawn again with them (the depth read may render the
        // buffer's own frame on the way).
        ASSERT_FALSE(probe->discarded.empty());
        EXPECT_TRUE(probe->discarded.front()) << readsDepth;
        // Without a depth read the last frame still discards. With one, it is the repeat that
        // rasterises.
        EXPECT_EQ(probe->discarded.back(), !readsDepth);
        // The count is fixed only for the round that reads nothing, because a depth read may add
        // frames.
        if (!readsDepth) EXPECT_EQ(fresh.FrameCount() - frames, 1);
        QImage picture(200, 100, QImage::Format_RGB32);
        fresh.RenderToImage(picture, 96);
        // An actual picture needs its pixels, so discarding must be off again.
        EXPECT_FALSE(probe->discarded.back());
        EXPECT_EQ(picture, plain) << readsDepth;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}
