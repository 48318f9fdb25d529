/*
 * Draws a TLensFlare_ into a small GL target under a fixed camera and checks the captured
 * primitives or the resulting pixels. Draw and Frame both go through BuildList, which takes the
 * buffer, and through it the camera and viewport size, from rci. Visibility is decided first: a
 * flare that is behind the camera, outside the viewport or covered yields nothing. Rays are drawn
 * as lines until a pre-render step has made their texture, so the order of those calls matters.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/LensFlare_.h"
#include "cad/scene/CADEngineGlobals.h"
#include "cad/scene/GLCamera.h"
#include "cad/scene/GLScene.h"
#include "cad/scene/GLSceneBuffer.h"

#include <GL/gl.h>
#include <QDir>
#include <cmath>
#include <numbers>

namespace {

// A scene buffer of the flare's viewport size that renders nothing itself; its depth reads fail (distance 0).
class FlareBuffer : public TGLSceneBuffer {
public:
    FlareBuffer(int width, int height) { SetViewportSize(QSize(width, height)); }
    void Resize(int width, int height) override { SetViewportSize(QSize(width, height)); }
    bool HasRenderingContext() const override { return true; }
    QImage CreateSnapShotBitmap() override { return {}; }
    bool MakeCurrent() override { return false; }
    unsigned FramebufferId() override { return 0; }
    int FramebufferSamples() const override { return 0; }
    void RequestFrame() override {}
};

// A 200 x 100 viewport seen by a camera at (0, 0, 1000) looking down -Z; the fake document puts drawing
// point (x, y) on pixel (x, y) counted from the top.
class LensFlareTest : public EntityGLTest {
protected:
    LensFlareTest() {
        Width = 200;
        Height = 100;
        camera.SetPosition(0, 0, 1000);
        camera.SetDirection({0, 0, -1, 0});
        buffer.SetCamera(&camera);
        rci.buffer = &buffer;
    }
    // glViewport acts on the current GL context, so the base SetUp has to run first.
    void SetUp() override {
        EntityGLTest::SetUp();
        glViewport(0, 0, Width, Height);
    }
    TLensFlare_& Add(const TPoint3D& p) {
        auto flare = std::make_unique<TLensFlare_>(true, p, 7, 0, 0, &list, 33, QString());
        TLensFlare_& ref = *flare;
        list.AddEntity(std::move(flare));
        // The depth test is switched off because this buffer's failing depth reads would hide the
        // flare. Tests that want the test turn it on again.
        ref.SetAutoZTest(false);
        return ref;
    }
    std::vector<GLCapturedPrimitive> Draw(TLensFlare_& flare) {
        return Capture([&] { flare.BuildList(rci, {}); });
    }
    // The frame after one draw on black.
    QImage Frame(TLensFlare_& flare) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        flare.BuildList(rci, {});
        glFinish();
        return target.ToImage();
    }

    // Declared before buffer, which refers to it, so it is destroyed after it.
    TGLCamera camera;
    FlareBuffer buffer{200, 100};
};

} // namespace

TEST_F(LensFlareTest, BehindTheCameraDrawsNothingEvenWithItsPixelInTheViewport) {
    TLensFlare_& front = Add({50, 30, 0});
    EXPECT_FALSE(Draw(front).empty());
    EXPECT_EQ(front.FlareInstantaneousSize(), 50);

    // z = 2000 lies behind the camera at z = 1000, yet the fake document still maps the point to
    // pixel (50, 30). The pixel test alone would let it through, so the camera direction has to be
    // checked as well.
    TLensFlare_& behind = Add({50, 30, 2000});
    EXPECT_TRUE(Draw(behind).empty());
    EXPECT_EQ(behind.FlareInstantaneousSize(), 0);

    // x = 250 is beyond the 200-pixel width.
    TLensFlare_& outside = Add({250, 30, 0});
    EXPECT_TRUE(Draw(outside).empty());

    // The same flare drew something above, so the missing view alone accounts for the empty
    // result.
    doc.ViewPresent = false;
    EXPECT_TRUE(Draw(front).empty());
}

TEST_F(LensFlareTest, CoveredOrUnreadableDepthHidesTheFlare) {
    TLensFlare_& flare = Add({50, 30, 0});
    // A failed depth read gives distance 0, nearer than the flare, and so counts as covered.
    flare.SetAutoZTest(true);
    EXPECT_TRUE(Draw(flare).empty());
    EXPECT_FALSE(flare.FlareIsNotOccluded());
}

TEST_F(LensFlareTest, SecondariesAloneAreDiscsAlongTheLineThroughTheCentre) {
    TLensFlare_& flare = Add({50, 30, 0});
    // Other elements are left out so that the polygons counted below all belong to the
    // secondaries.
    flare.SetElements({feSecondaries});
    const auto primitives = Draw(flare);
    EXPECT_EQ(CountOf(primitives, GLPrimitiveKind::Line), 0);
    // Eight fans of 63 triangles over the 64-entry table.
    ASSERT_EQ(CountOf(primitives, GLPrimitiveKind::Polygon), 8 * 63);
    // v = (50 - 100, 50 - 30) in window pixels (y up); every fan's centre lies at t v, -1 <= t < 0.8.
    const float vx = -50, vy = 20, cx = 100, cy = 50;
    for (const auto& p : primitives) {
        bool onLine = false;
        // Each triangle of a fan contains the fan's centre, so one vertex on the line is enough.
        for (const auto& v : p.vertices) {
            const float dx = v.x - cx, dy = v.y - cy;
            const float t = (dx * vx + dy * vy) / (vx * vx + vy * vy);
            // The cross product divided by the length of v is the distance from the line, so the
            // first condition allows 0.05 pixels. The small margins on t absorb float rounding.
            if (std::fabs(dx * vy - dy * vx) < 0.05f * std::hypot(vx, vy) && t >= -1.001f && t < 0.801f)
                onLine = true;
        }
        EXPECT_TRUE(onLine);
    }
}

TEST_F(LensFlareTest, DrawsAreRepeatableAndKeepTheEngineGenerator) {
    TLensFlare_& flare = Add({50, 30, 0});
    // A known seed makes use of the shared generator visible: a draw that advanced it without
    // restoring it would leave another value here and disturb other users of it.
    EngineRandSeed() = 12345;
    const QImage first = Frame(flare);
    EXPECT_EQ(EngineRandSeed(), 12345u);
    const QImage second = Frame(flare);
    EXPECT_EQ(EngineRandSeed(), 12345u);
    EXPECT_TRUE(first == second);
    // The glow brightens the flare's pixel; a far corner stays black.
    const QRgb centre = first.pixel(50, 30);
    EXPECT_GT(qRed(centre), 40);
    EXPECT_GT(qGreen(centre), 40);
    EXPECT_EQ(first.pixel(199, 99), qRgb(0, 0, 0));
    QDir().mkpath("/tmp/shots/w75");
    first.save("/tmp/shots/w75/lens-flare.png");
}

TEST_F(LensFlareTest, ResolutionRebuildsTheTablesOnlyWhenItChanges) {
    TLensFlare_& flare = Add({0, 0, 0});
    ASSERT_EQ(flare.SinRes().size(), 64u);
    const std::vector<float> before = flare.SinRes();
    // Setting the current value leaves the tables as they were.
    flare.SetResolution(64);
    EXPECT_EQ(flare.SinRes(), before);
    // The second table has 20 entries for each one of the first: 20 * 64 = 1280, and 20 * 32 = 640
    // after the change.
    EXPECT_EQ(flare.Sin20Res().size(), 1280u);
    flare.SetResolution(32);
    ASSERT_EQ(flare.SinRes().size(), 32u);
    EXPECT_EQ(flare.Sin20Res().size(), 640u);
    EXPECT_EQ(flare.SinRes().front(), 0);
    EXPECT_NEAR(flare.SinRes().back(), 0, 1e-6);
    // The full turn is spread over 31 steps, not 32, so the first and last entries meet at 0 and a
    // fan closes. Entry 8 is at 8 / 31 of a turn, about 92.9 degrees, with a sine near 0.9987.
    EXPECT_NEAR(flare.SinRes()[8], std::sin(2 * std::numbers::pi * 8 / 31), 1e-6);
}

TEST_F(LensFlareTest, DefaultsAndGradientAssignment) {
    TLensFlare_& flare = Add({0, 0, 0});
    EXPECT_EQ(flare.Size(), 50);
    EXPECT_EQ(flare.Seed(), 1465);
    EXPECT_EQ(flare.NumSecs(), 8);
    EXPECT_TRUE(flare.ObjectStyle().contains(osDirectDraw));
    EXPECT_TRUE(flare.ObjectStyle().contains(osNoVisibilityCulling));
    EXPECT_EQ(flare.RingGradient().FromColor().Color(), (TVector4f{0.5f, 0.2f, 0, 0.1f}));

    TGLFlareGradient gradient(nullptr, {0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f});
    TGLFlareGradient copy;
    EXPECT_NO_THROW(copy.Assign(&gradient));
    EXPECT_EQ(copy.FromColor().Color(), gradient.FromColor().Color());
    EXPECT_EQ(copy.ToColor().Color(), gradient.ToColor().Color());
    flare.SetGlowGradient(gradient);
    EXPECT_EQ(flare.GlowGradient().ToColor().Color(), (TVector4f{0.5f, 0.6f, 0.7f, 0.8f}));
}

TEST_F(LensFlareTest, FactoryMakesNoFlare) {
    // The list does not create flares from their type code; they are constructed directly, as Add
    // does.
    EXPECT_EQ(list.NewItem(33), nullptr);
}

TEST_F(LensFlareTest, RaysAreLinesUntilPreRenderMadeTheirTexture) {
    TLensFlare_& flare = Add({50, 30, 0});
    flare.SetElements({feRays});
    const auto lines = Draw(flare);
    // One line for each of the 20 * 64 entries of the finer table.
    EXPECT_EQ(CountOf(lines, GLPrimitiveKind::Line), 1280);
    EXPECT_EQ(CountOf(lines, GLPrimitiveKind::Polygon), 0);
    // Once the texture exists, the lines give way to textured polygons.
    flare.PreRender(buffer);
    const auto textured = Draw(flare);
    EXPECT_EQ(CountOf(textured, GLPrimitiveKind::Line), 0);
    EXPECT_GE(CountOf(textured, GLPrimitiveKind::Polygon), 1);
    EXPECT_NO_THROW(flare.PreRender(buffer)); // made once
}

TEST_F(LensFlareTest, RayTextureIsMadeAtTheRenderPointOfAFrameThatRasterises) {
    TLensFlare_& flare = Add({50, 30, 0});
    flare.SetElements({feRays});
    TGLRenderPoint point;
    flare.SetPreRenderPoint(&point);
    // The render point is run twice. The first run must not make the texture, so the rays are
    // still lines; the second, with the flag cleared, makes it.
    rci.rasterisesNothing = true; // a picture's preparing frame: the copied pixels would be the background
    point.BuildList(rci);
    rci.rasterisesNothing = false;
    EXPECT_EQ(CountOf(Draw(flare), GLPrimitiveKind::Line), 1280);
    point.BuildList(rci);
    EXPECT_EQ(CountOf(Draw(flare), GLPrimitiveKind::Line), 0);
    // The render point is local and dies before the flare, which the fixture's list owns, so the
    // flare must let go of it first.
    flare.SetPreRenderPoint(nullptr);
}

TEST_F(LensFlareTest, DynamicFlareTestsByQueryAndGrowsOnlyWithElapsedTime) {
    TLensFlare_& flare = Add({50, 30, 0});
    flare.SetDynamic(true);
    flare.SetAutoZTest(true);
    // Two frames, so that the second one also runs with the state the first left behind. No time
    // elapses between them, so the size stays 0 and the pixel black.
    for (int frame = 0; frame < 2; ++frame) {
        const QImage image = Frame(flare);
        EXPECT_EQ(flare.FlareInstantaneousSize(), 0);
        EXPECT_EQ(image.pixel(50, 30), qRgb(0, 0, 0));
    }
    // GL keeps an error until it is read, so this one call covers both frames.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
