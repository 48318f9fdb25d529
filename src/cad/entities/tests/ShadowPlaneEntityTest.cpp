/*
 * Renders a shadow-receiving plane with a ball above it and judges the result by frame pixels,
 * call counters and the stencil value left on the floor. The fixture's entity list is both what
 * the scene draws and, through the document, what casts the shadow while no caster object is set.
 * Tests set up the plane and light first and then call Frame(), which renders twice, so counters
 * kept per frame come out doubled. Pixel probes need a rendered frame before them. The last test
 * checks the projection matrix alone, without a scene.
 */
#include "EntityDrawTestSupport.h"
#include "EntitySceneTestSupport.h"

#include "cad/entities/Light_.h"
#include "cad/entities/ShadowCaster.h"
#include "cad/entities/ShadowPlane_.h"
#include "cad/entities/Sphere_.h"
#include "platform/Exception.h"

#include <GL/gl.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The document of a shadow scene: lights join a root of their own (the scene stays unlit), and the whole
// drawing is the list the test names.
class ShadowDocument : public ViewDocument {
public:
    bool AddLightSource(TGLLightSource* Light) override {
        LightRoot.AddChild(Light);
        return true;
    }
    void RenderFloors(TRenderContextInfo& rci, TParentDrawStates states) override {
        // Counted ahead of the null check, so a request for the whole drawing shows up even when
        // no list is set.
        ++FloorRenders;
        if (Drawing) Drawing->Render_Primitives(rci, sdLayer, states);
    }
    TGLBaseSceneObject LightRoot;
    TCAD_EntityList* Drawing = nullptr;
    int FloorRenders = 0;
};

// A drawing object with its own list of casters; it tells the document's freeing notice when it goes.
class FakeCaster : public TShadowCaster {
public:
    explicit FakeCaster(ShadowDocument& doc) : Doc(doc) {}
    // The plane resets its ShadowingObject() to null on this notice, so the document has to
    // outlive the caster.
    ~FakeCaster() override { Doc.FreeNotice().Notify(this); }
    void RenderChildObjects(TRenderContextInfo&, TParentDrawStates) override {
        ++ChildRenders;
        if (Throw) throw Exception(QStringLiteral("caster failed"));
    }
    void RenderOwnEntities(TRenderContextInfo& rci, TParentDrawStates states) override {
        Entities.Render_Primitives(rci, sdLayer, states);
    }
    // Must stay declared ahead of Entities, whose initializer takes &Doc: members are initialised
    // in declaration order.
    ShadowDocument& Doc;
    TCAD_EntityList Entities{&Doc, eltStandard};
    int ChildRenders = 0;
    bool Throw = false;
};

// Counts the plane's own drawings.
class CountingShadowPlane : public TShadowPlane_ {
public:
    using TShadowPlane_::TShadowPlane_;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates states) override {
        ++Builds;
        TShadowPlane_::BuildList(rci, states);
    }
    int Builds = 0;
};

struct StackDepths {
    GLint modelview = 0, attributes = 0;
    // Asks the current GL context, so call it where one is current, as inside DrawHook.
    static StackDepths Now() {
        StackDepths d;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d.modelview);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &d.attributes);
        return d;
    }
};

// A 100 x 100 unit green floor at z 0 under a red ball of radius 8 at height 30, seen obliquely from the
// -Y side so that the floor straight below the ball is visible; one pixel per unit.
class ShadowPlaneTest : public testing::Test {
protected:
    ShadowPlaneTest() {
        // The second vector is perpendicular to the line from the eye to the origin: -600 * 0.8 +
        // 800 * 0.6 = 0.
        world.LookFrom({0, -600, 800}, {0, 0.8f, 0.6f});
        auto plane = std::make_unique<CountingShadowPlane>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 3,
                                                           0, 0, &list, 35, QString());
        // The list takes ownership at the move below, so the raw pointer is saved first; it stays
        // good as long as the list keeps the entity.
        Plane = plane.get();
        list.AddEntity(std::move(plane));
        Plane->SetWidth(100);
        Plane->SetHeight(100);
        Plane->EnableLightning(false);
        // Black at alpha 0.5 takes the floor's green from 255 to about 128, inside the 100 to 160
        // that IsShadowedGreen accepts. Blending the same pixel twice would give about 64 and fail
        // the check.
        Plane->SetShadowColor({0, 0, 0, 0.5f});
        // Seen from this eye, a centre 30 units up appears about 30 * 0.6 = 18 pixels above the
        // middle of the floor, so a ball of radius 8 leaves the pixel of (0, 0) uncovered.
        auto ball = std::make_unique<TSphere_>(1, 1.0, true, ZAxis3D, TPoint3D{0, 0, 30}, 24, 8.0, 1, 0,
                                               &list, 36, QString());
        Ball = ball.get();
        list.AddEntity(std::move(ball));
        Ball->EnableLightning(false);
        doc.Drawing = &list;
        // The hook goes first and the stencil is read last, so StencilBelowBall holds what the
        // plane and its shadow pass left behind in the latest frame.
        world.object->Draw = [this](TRenderContextInfo& rci) {
            if (DrawHook) DrawHook(rci);
            list.Render_Primitives(rci, sdLayer, {});
            // glReadPixels counts rows from the bottom while Probe counts them from the top, hence
            // the second flip.
            glReadPixels(Probe(0, 0).x(), world.buffer.Height() - 1 - Probe(0, 0).y(), 1, 1, GL_STENCIL_INDEX,
                         GL_UNSIGNED_BYTE, &StencilBelowBall);
        };
    }
    // The list owns the light; the reference ends with RemoveEntity. For lsParallel the tests give
    // p as the direction towards the light: {0, 0, 1} shines straight down.
    TLight_& AddLight(const TPoint3D& p, TLightStyle style) {
        auto light =
            std::make_unique<TLight_>(1, 1.0, true, ZAxis3D, p, true, 0, 0, 180, 0, 1, clWhite, clWhite,
                                      clWhite, style, TPoint3D{0, 0, -1}, 7, 0, 0, &list, 26, QString());
        TLight_& ref = *light;
        list.AddEntity(std::move(light));
        return ref;
    }
    // The frame pixel of a floor point.
    QPoint Probe(double x, double y) const {
        const TAffineVector s = world.buffer.WorldToScreen({float(x), float(y), 0});
        return {int(std::lround(s[0])), world.buffer.Height() - 1 - int(std::lround(s[1]))};
    }
    QRgb At(const QImage& frame, double x, double y) const { return frame.pixel(Probe(x, y)); }
    QImage Frame() {
        world.Frame(); // the first frame sets the conversions the probes use
        return world.Frame();
    }

    // The list is built with the document's address, so the document is declared first and
    // destroyed after it.
    ShadowDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
    EntityScene world;
    CountingShadowPlane* Plane = nullptr;
    TSphere_* Ball = nullptr;
    std::function<void(TRenderContextInfo&)> DrawHook;
    GLubyte StencilBelowBall = 0;
};

bool IsGreen(QRgb p) {
    return qGreen(p) > 200 && qRed(p) < 50 && qBlue(p) < 50;
}
bool IsShadowedGreen(QRgb p) {
    return qGreen(p) > 100 && qGreen(p) < 160 && qRed(p) < 50 && qBlue(p) < 50;
}

} // namespace

TEST_F(ShadowPlaneTest, WithoutALightThePlaneIsDrawnAndMarkedButCastsNothing) {
    const QImage frame = Frame();
    EntityScene::Keep(frame, QStringLiteral("shadow-plane-no-light"));
    EXPECT_TRUE(IsGreen(At(frame, 0, 0))) << std::hex << At(frame, 0, 0);
    EXPECT_TRUE(IsGreen(At(frame, 30, -30)));
    // The plane marks its pixels with 1, and with no shadow pass to follow the mark is still there
    // at the end of the frame.
    EXPECT_EQ(StencilBelowBall, 1);
    EXPECT_EQ(doc.FloorRenders, 0);
    EXPECT_EQ(Plane->Builds, 2);
}

TEST_F(ShadowPlaneTest, SeenFromBehindItDrawsNothing) {
    // The eye is mirrored below the floor, and the up vector with it to stay perpendicular: -600 *
    // 0.8 + 800 * 0.6 = 0. The light is still set, so the missing shadow is due to the view alone.
    world.LookFrom({0, -600, -800}, {0, 0.8f, -0.6f});
    Plane->SetShadowedLight(&AddLight({0, 0, 1}, lsParallel));
    const QImage frame = Frame();
    EXPECT_EQ(qGreen(At(frame, 30, 30)), 0);
    EXPECT_EQ(Plane->Builds, 0);
    EXPECT_EQ(doc.FloorRenders, 0);
    EXPECT_EQ(StencilBelowBall, 0);
}

TEST_F(ShadowPlaneTest, ParallelLightFromAboveDarkensTheFloorStraightBelowTheCaster) {
    Plane->SetShadowedLight(&AddLight({0, 0, 1}, lsParallel));
    std::vector<std::string> events;
    Plane->OnBeginRenderingShadows = [&](TGLPersistent* sender) {
        events.push_back(sender == Plane && Plane->Rendering() ? "begin" : "?");
    };
    Plane->OnEndRenderingShadows = [&](TGLPersistent* sender) {
        events.push_back(sender == Plane ? "end" : "?");
    };
    const QImage frame = Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EntityScene::Keep(frame, QStringLiteral("shadow-plane-parallel-light"));
    // The shadow of a ball of radius 8 under a vertical light reaches 8 units from the origin, so
    // x = 6 lies inside it and x = 12 outside.
    EXPECT_TRUE(IsShadowedGreen(At(frame, 0, 0))) << std::hex << At(frame, 0, 0);
    EXPECT_TRUE(IsShadowedGreen(At(frame, 6, 0)));
    EXPECT_TRUE(IsGreen(At(frame, 12, 0)));
    EXPECT_TRUE(IsGreen(At(frame, 30, 30)));
    // The whole drawing cast, the plane itself skipped there; each shadowed pixel once.
    EXPECT_EQ(doc.FloorRenders, 2);
    // The list is run twice per frame, once to draw and once to cast; a plane that also drew
    // itself while casting would make this 4.
    EXPECT_EQ(Plane->Builds, 2);
    // The mark of 1 left by the plane is gone where the shadow fell, which keeps a second caster
    // surface over the same pixel from darkening it again.
    EXPECT_EQ(StencilBelowBall, 0);
}

TEST_F(ShadowPlaneTest, ScissorOrStencilKeepsTheShadowOnThePlane) {
    // A small plane above the viewport's centre; a light slanted towards +X throws the ball's shadow over
    // the plane's left edge: it covers x from about -17 to -1.
    Plane->SetWidth(20);
    Plane->SetHeight(20);
    Plane->SetP1({0, 20, 0});
    Ball->SetP1({0, 20, 30});
    Plane->SetShadowColor({0, 0, 1, 1});
    // From height 30 the slant moves the shadow by 30 * 0.3 = 9 towards -X. Its half width is 8 *
    // sqrt(1 + 0.09), about 8.35, which gives -17.35 to -0.65, while the plane spans only -10 to
    // 10.
    Plane->SetShadowedLight(&AddLight({0.3, 0, 1}, lsParallel));
    const auto isBlue = [](QRgb p) { return qBlue(p) > 200 && qGreen(p) < 50 && qRed(p) < 50; };
    struct Case {
        TShadowPlaneOptions options;
        bool offPlane;
        const char* name;
    };
    for (const Case& k : {Case{{spoUseStencil, spoScissor}, false, "stencil-and-scissor"},
                          Case{{spoScissor}, false, "scissor"}, Case{{spoUseStencil}, false, "stencil"},
                          Case{{}, true, "neither"}}) {
        Plane->SetShadowOptions(k.options);
        const QImage frame = Frame();
        EntityScene::Keep(frame, QStringLiteral("shadow-plane-%1").arg(QLatin1String(k.name)));
        // x = -5 is shadowed plane, x = 5 is plain plane, and x = -14 is in the shadow's reach but
        // off the plane, so only the last one depends on the options.
        EXPECT_TRUE(isBlue(At(frame, -5, 20))) << k.name << " " << std::hex << At(frame, -5, 20);
        EXPECT_TRUE(IsGreen(At(frame, 5, 20))) << k.name;
        EXPECT_EQ(isBlue(At(frame, -14, 20)), k.offPlane) << k.name;
    }
}

TEST_F(ShadowPlaneTest, AShadowingObjectCastsInsteadOfTheDrawing) {
    // Local to the test, so it dies before the fixture and its freeing notice still finds the
    // document and the plane alive.
    FakeCaster caster(doc);
    caster.Entities.AddEntity(std::make_unique<TSphere_>(1, 1.0, true, ZAxis3D, TPoint3D{20, 20, 30}, 24, 8.0,
                                                         1, 0, &caster.Entities, 36, QString()));
    Plane->SetShadowedLight(&AddLight({0, 0, 1}, lsParallel));
    // The caster is not in the drawn list, so its sphere shows up only as a shadow at (20, 20).
    Plane->SetShadowingObject(&caster);
    const QImage frame = Frame();
    EXPECT_EQ(doc.FloorRenders, 0);
    EXPECT_EQ(caster.ChildRenders, 2);
    EXPECT_TRUE(IsGreen(At(frame, 0, 0))) << "the ball is no caster now";
    EXPECT_TRUE(IsShadowedGreen(At(frame, 20, 20)));
}

TEST_F(ShadowPlaneTest, OptionsNotifyOnlyOnChangeAndColourNever) {
    int changes = 0;
    Plane->OnChange = [&](TGLPersistent*) { ++changes; };
    // These are the options the plane already has, so nothing changes and nothing is notified.
    Plane->SetShadowOptions({spoUseStencil, spoScissor});
    Plane->SetShadowColor({1, 0, 0, 1});
    EXPECT_EQ(changes, 0);
    Plane->SetShadowOptions({spoUseStencil});
    EXPECT_EQ(changes, 1);
}

TEST_F(ShadowPlaneTest, FreedLightOrCasterIsDroppedAndTheNextFrameDrawsNoShadow) {
    TLight_& light = AddLight({0, 0, 1}, lsParallel);
    Plane->SetShadowedLight(&light);
    auto caster = std::make_unique<FakeCaster>(doc);
    Plane->SetShadowingObject(caster.get());
    caster.reset();
    EXPECT_EQ(Plane->ShadowingObject(), nullptr);
    EXPECT_EQ(Plane->ShadowedLight(), &light);
    // The light is freed here, and the reference must not be used afterwards. The plane has to
    // forget it through the same notice as the caster.
    list.RemoveEntity(&light, true);
    EXPECT_EQ(Plane->ShadowedLight(), nullptr);
    const QImage frame = Frame();
    EXPECT_TRUE(IsGreen(At(frame, 0, 0)));
    EXPECT_EQ(doc.FloorRenders, 0);
}

TEST_F(ShadowPlaneTest, ACasterThatThrowsLeavesTheStacksBalancedAndTheGuardCleared) {
    FakeCaster caster(doc);
    caster.Throw = true;
    Plane->SetShadowedLight(&AddLight({0, 0, 1}, lsParallel));
    Plane->SetShadowingObject(&caster);
    // Otherwise the list would draw the plane as well, and the caster's exception would leave the
    // frame outside the try block.
    Plane->SetVisibility(false); // drawn by the hook only
    bool thrown = false;
    StackDepths before, after;
    TMatrix4f viewBefore{}, viewAfter{};
    DrawHook = [&](TRenderContextInfo& rci) {
        before = StackDepths::Now();
        // Kept by value, so that it can be compared with the buffer's matrix after the failed
        // pass.
        viewBefore = rci.buffer->ViewMatrix();
        try {
            Plane->DoRender(rci, true, false, {});
        } catch (const Exception&) {
            thrown = true;
        }
        after = StackDepths::Now();
        viewAfter = rci.buffer->ViewMatrix();
    };
    // The hook runs in both frames: the depths and matrices compared below are those of the second
    // one, drawn after a first failure.
    Frame();
    EXPECT_TRUE(thrown);
    EXPECT_EQ(after.modelview, before.modelview);
    EXPECT_EQ(after.attributes, before.attributes);
    EXPECT_EQ(viewAfter, viewBefore);
    EXPECT_FALSE(Plane->Rendering());
}

TEST_F(ShadowPlaneTest, ATransparentPlaneOnlyReceivesTheShadow) {
    Plane->SetShadowOptions({spoUseStencil, spoTransparent});
    Plane->SetShadowColor({0, 0, 1, 1});
    Plane->SetShadowedLight(&AddLight({0, 0, 1}, lsParallel));
    const QImage frame = Frame();
    EntityScene::Keep(frame, QStringLiteral("shadow-plane-transparent"));
    // The mask drops alpha. The plane leaves the background black, and the opaque shadow colour
    // arrives unmixed.
    EXPECT_EQ(At(frame, 30, 30) & 0xffffff, 0u);
    EXPECT_EQ(At(frame, 0, 0) & 0xffffff, 0x0000ffu);
}

TEST_F(ShadowPlaneTest, AssignCopiesTheShadowSettings) {
    TLight_& light = AddLight({0, 0, 1}, lsOmni);
    FakeCaster caster(doc);
    Plane->SetShadowedLight(&light);
    Plane->SetShadowingObject(&caster);
    Plane->SetShadowOptions({spoTransparent});
    int begun = 0;
    Plane->OnBeginRenderingShadows = [&](TGLPersistent*) { ++begun; };
    // Has the list as its owner argument but is never added to it, so it lives on the stack and
    // ends before the caster does.
    TShadowPlane_ copy(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 3, 0, 0, &list, 35, QString());
    copy.Assign(Plane);
    EXPECT_EQ(copy.Width(), 100);
    EXPECT_EQ(copy.ShadowedLight(), &light);
    EXPECT_EQ(copy.ShadowingObject(), &caster);
    EXPECT_EQ(copy.ShadowColor(), (TVector4f{0, 0, 0, 0.5f}));
    EXPECT_EQ(copy.ShadowOptions(), TShadowPlaneOptions{spoTransparent});
    ASSERT_TRUE(bool(copy.OnBeginRenderingShadows));
    // The copied handler still counts into the same variable, so it is the original's closure that
    // was taken over.
    copy.OnBeginRenderingShadows(&copy);
    EXPECT_EQ(begun, 1);
    // The copy watches the freeing notice too.
    list.RemoveEntity(&light, true);
    EXPECT_EQ(copy.ShadowedLight(), nullptr);
}

TEST(ShadowMatrix, ProjectsAlongTheLightOntoThePlane) {
    // A point light at (0, 0, 10) above the plane z = 2: (1, 1, 6) lands on (2, 2, 2).
    const TMatrix4d s = PlanarShadowMatrix({0, 0, 2}, {0, 0, 1}, {0, 0, 10, 1});
    // The projected point is homogeneous, and its coordinates count only after division by p[3].
    const TVector4d p = VectorTransform(TVector4d{1, 1, 6, 1}, s);
    EXPECT_NEAR(p[0] / p[3], 2, 1e-12);
    EXPECT_NEAR(p[1] / p[3], 2, 1e-12);
    EXPECT_NEAR(p[2] / p[3], 2, 1e-12);
}
