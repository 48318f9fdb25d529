/*
 * Checks how a viewport draws the document's model inside its frame, and how it answers extents,
 * picking, moving and copying. A test puts a callback in the document's Model and renders a
 * viewport made by NewViewport; RenderFloors counts the pass and then runs the callback. Results
 * are read in two ways: Capture returns primitives with window coordinates, while Draw returns
 * pixels, which also show the effect of the stencil mask. Boundary entities go into paper, where
 * the document looks them up by handle.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Circle_.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/Viewport_.h"

#include <GL/gl.h>
#include <QDir>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// A document whose floor tree is what the test draws, and whose entities by handle are those of Paper.
class ViewportDocument : public ViewDocument {
public:
    // The count goes up before Model runs, so a callback sees 1 during the first pass; FillModel
    // depends on this order. A pass counts even when Model is empty.
    void RenderFloors(TRenderContextInfo& rci, TParentDrawStates states) override {
        ++FloorRenders;
        if (Model) Model(rci, states);
    }
    // Without a Paper list no handle resolves and the result is null.
    TCAD_Entity* EntityByHandle(const QString& handle) const override {
        return Paper ? Paper->GetEntityByHandle(handle) : nullptr;
    }
    std::function<void(TRenderContextInfo&, TParentDrawStates)> Model;
    TCAD_EntityList* Paper = nullptr;
    int FloorRenders = 0;
};

constexpr int Size = 200;

class ViewportTest : public OffscreenGLTest {
protected:
    void SetUp() override {
        OffscreenGLTest::SetUp();
        RegisterEntityKinds();
        target.Resize(QSize(Size, Size));
        // The projection set next is GL state, so the target's context has to be current first. A
        // failed assertion here makes gtest skip the test body.
        ASSERT_TRUE(target.MakeCurrent());
        // One pixel per drawing unit with the origin in the middle: drawing point (16, 13) lands
        // at window (116, 113).
        ApplyGLTestProjection(Size, Size, 1);
        doc.Paper = &paper;
    }
    // A drawing viewport: ID 2, view along z, scale Height / ViewHeight.
    TViewport_& NewViewport(const TPoint3D& center, double w, double h, double viewHeight) {
        TViewport_* v = list.AddViewport(1, 0, ZAxis3D, QStringLiteral("VP"));
        v->SetID(2);
        v->SetCenter(center);
        v->SetWidth(w);
        v->SetHeight(h);
        v->SetViewHeight(viewHeight);
        v->SetViewDir(ZAxis3D);
        // Sent last, once the fields above have their values.
        v->NotifyChange(v);
        return *v;
    }
    // The vertices come back in window coordinates. Model points that fall outside the viewport's
    // frame are still in the result, so masking has to be checked with Draw.
    std::vector<GLCapturedPrimitive> Capture(TCAD_Entity& entity) {
        GLFeedbackCapture capture;
        capture.Begin();
        entity.Render(rci, {});
        return capture.End();
    }
    // Draws the viewports on black into the colour and stencil buffers and saves the frame.
    QImage Draw(std::initializer_list<TViewport_*> viewports, const QString& name) {
        glClearColor(0, 0, 0, 1);
        // Clearing the stencil too keeps a mask left by an earlier Draw out of this frame.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (TViewport_* v : viewports)
            v->Render(rci, {});
        glFinish();
        QImage image = target.ToImage();
        // QImage::save does not create directories, so the path is made first. The tests check the
        // returned image, not the saved file.
        QDir().mkpath(QStringLiteral("/tmp/shots/w84b"));
        image.save(QStringLiteral("/tmp/shots/w84b/") + name);
        return image;
    }
    // The colour at drawing point (x, y).
    static QRgb At(const QImage& image, int x, int y) { return image.pixel(Size / 2 + x, Size / 2 - 1 - y); }
    // The model: a filled square of +-1000 in the colour the pass count picks.
    void FillModel(std::vector<std::array<float, 3>> colours = {{1, 1, 1}}) {
        // The callback outlives this call, so colours is captured by value.
        doc.Model = [this, colours](TRenderContextInfo&, TParentDrawStates) {
            // RenderFloors has already counted the running pass, hence the minus 1: with two
            // colours, passes 1, 2 and 3 take entries 0, 1 and 0. The list must not be empty,
            // because its size is the divisor.
            const auto& c = colours[std::size_t(doc.FloorRenders - 1) % colours.size()];
            glColor3f(c[0], c[1], c[2]);
            glRectd(-1000, -1000, 1000, 1000);
        };
    }

    // Both lists take the address of doc, so it is declared first: it is built before them and
    // destroyed after them.
    ViewportDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
    TCAD_EntityList paper{&doc, eltStandard};
    TRenderContextInfo rci;
};

// With ID 1 neither the frame nor a floor pass may appear, although the size, scale and model
// would give both under ID 2.
TEST_F(ViewportTest, IdOneDrawsNothing) {
    TViewport_& v = NewViewport({0, 0, 0}, 40, 40, 40);
    v.SetID(1);
    FillModel();
    EXPECT_TRUE(Capture(v).empty());
    EXPECT_EQ(doc.FloorRenders, 0);
}

struct MappingCase {
    double twist;
    TPoint3D p;
};

TEST_F(ViewportTest, ModelPointsGoThroughTheViewScaleAndTwistAboutTheCentre) {
    const TPoint3D center{10, 5, 0};
    const double s = 2; // Height 40 / ViewHeight 20
    // The frame spans x -20 to 40 and y -15 to 25. The second point lands at (-30, 19) and the
    // third at (28, 29), both outside it, and the capture must still report them.
    const MappingCase cases[] = {
        {0, {3, 4, 0}}, {0, {-20, 7, 0}}, {std::numbers::pi / 2, {3, 4, 0}}, {0.3, {-6, 2, 0}}};
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "twist " << c.twist << " p " << c.p.x << "," << c.p.y);
        TViewport_& v = NewViewport(center, 60, 40, 20);
        v.SetViewTwist(c.twist);
        // The callback refers to this round's c, so it has to be rendered before the round ends.
        doc.Model = [&](TRenderContextInfo&, TParentDrawStates) {
            glBegin(GL_POINTS);
            glVertex3d(c.p.x, c.p.y, c.p.z);
            glEnd();
        };
        // (p - C) Rz(-t) + C, scaled, then placed at the centre.
        const double dx = c.p.x - center.x, dy = c.p.y - center.y;
        const double ct = std::cos(c.twist), st = std::sin(c.twist);
        // For twist 0 and p (3, 4), dx is -7 and x becomes (-7 + 10) * 2 + 10 = 16. After a
        // quarter turn dy = -1 takes its place and x becomes (-1 + 10) * 2 + 10 = 28.
        const double ex = (dx * ct + dy * st + center.x) * s + center.x;
        const double ey = (-dx * st + dy * ct + center.y) * s + center.y;
        int points = 0;
        for (const GLCapturedPrimitive& prim : Capture(v)) {
            if (prim.kind != GLPrimitiveKind::Point) continue;
            ++points;
            EXPECT_NEAR(prim.vertices[0].x, Size / 2.0 + ex, 1e-3);
            EXPECT_NEAR(prim.vertices[0].y, Size / 2.0 + ey, 1e-3);
        }
        // The frame's sides are captured as lines and skipped above, so just the one model point
        // may remain.
        EXPECT_EQ(points, 1);
    }
}

// Equal height and view height make the scale 1, so only the direction acts. Seen from below, (3,
// 4) becomes (3, -4); the length 2 of that direction must not change the result. A zero direction
// leaves the point where it is.
TEST_F(ViewportTest, ViewFromBelowMirrorsYAndNoDirectionIsFromAbove) {
    struct DirCase {
        TPoint3D dir;
        double ex, ey;
    };
    const TPoint3D p{3, 4, 0};
    for (const DirCase& c : {DirCase{{0, 0, -2}, 3, -4}, DirCase{{0, 0, 0}, 3, 4}}) {
        SCOPED_TRACE(testing::Message() << "dir z " << c.dir.z);
        TViewport_& v = NewViewport({0, 0, 0}, 60, 40, 40);
        v.SetViewDir(c.dir);
        doc.Model = [&](TRenderContextInfo&, TParentDrawStates) {
            glBegin(GL_POINTS);
            glVertex3d(p.x, p.y, p.z);
            glEnd();
        };
        for (const GLCapturedPrimitive& prim : Capture(v)) {
            if (prim.kind != GLPrimitiveKind::Point) continue;
            EXPECT_NEAR(prim.vertices[0].x, Size / 2.0 + c.ex, 1e-3);
            EXPECT_NEAR(prim.vertices[0].y, Size / 2.0 + c.ey, 1e-3);
        }
    }
}

// The frame reaches 50 to either side and 30 up and down, so (45, 25) is just inside a corner,
// while (60, 0) and (0, 40) are outside.
TEST_F(ViewportTest, RectangularFrameMasksTheModelAndIsOutlined) {
    TViewport_& v = NewViewport({0, 0, 0}, 100, 60, 60);
    FillModel({{1, 0, 0}});
    const std::vector<GLCapturedPrimitive> captured = Capture(v);
    EXPECT_EQ(std::count_if(captured.begin(), captured.end(),
                            [](const GLCapturedPrimitive& p) { return p.kind == GLPrimitiveKind::Line; }),
              4)
        << "four separate sides";
    // The capture above counted a pass; starting again from 0 makes the drawn pass take the first
    // colour.
    doc.FloorRenders = 0;
    const QImage image = Draw({&v}, QStringLiteral("viewport-rect.png"));
    EXPECT_EQ(qRed(At(image, 0, 0)), 255);
    EXPECT_EQ(qRed(At(image, 45, 25)), 255);
    EXPECT_EQ(qRed(At(image, 60, 0)), 0) << "outside the frame";
    EXPECT_EQ(qRed(At(image, 0, 40)), 0);
}

TEST_F(ViewportTest, CircleBoundaryClipsToItsPolygonWithoutFrame) {
    TCircle_* circle = paper.AddCircle(1, 1, 0, ZAxis3D, 0, 0, {0, 0, 0}, 30);
    // The clip needs outline points; an entity without them would leave the frame as the boundary,
    // as the next test expects.
    ASSERT_FALSE(circle->VirtualPoints().empty());
    TViewport_& v = NewViewport({0, 0, 0}, 100, 80, 80);
    v.SetClipboundobjecthandle(circle->Entityhandle());
    FillModel();
    const std::vector<GLCapturedPrimitive> captured = Capture(v);
    EXPECT_TRUE(std::none_of(captured.begin(), captured.end(), [](const GLCapturedPrimitive& p) {
        return p.kind == GLPrimitiveKind::Line;
    })) << "no rectangular frame";
    const QImage image = Draw({&v}, QStringLiteral("viewport-circle.png"));
    EXPECT_EQ(qGreen(At(image, 0, 0)), 255);
    EXPECT_EQ(qGreen(At(image, 20, 20)), 255);
    EXPECT_EQ(qGreen(At(image, 25, 25)), 0) << "outside the circle, inside the frame";
    EXPECT_EQ(qGreen(At(image, 45, 0)), 0);
    EXPECT_EQ(qGreen(At(image, 50, 0)), 0) << "no frame line";
}

// There are two ways to have no boundary polygon: the handle leads to a point entity, or it leads
// to nothing in paper. Both must mask to the plain frame.
TEST_F(ViewportTest, BoundaryOfAKindWithoutOutlineOrMissingIsTheFrame) {
    TCAD_Entity* point = paper.AddPoint(1, 0, ZAxis3D, 0, 0, {0, 0, 0});
    for (const QString& handle : {point->Entityhandle(), QStringLiteral("FFFF")}) {
        SCOPED_TRACE(handle.toStdString());
        // Each round adds one more viewport to list, but Draw renders only the one it is given.
        TViewport_& v = NewViewport({0, 0, 0}, 100, 60, 60);
        v.SetClipboundobjecthandle(handle);
        FillModel();
        const QImage image = Draw({&v}, QStringLiteral("viewport-noboundary.png"));
        EXPECT_EQ(qGreen(At(image, 45, 25)), 255);
        EXPECT_EQ(qGreen(At(image, 60, 0)), 0);
    }
}

// The model covers both frames, so only the mask keeps the passes apart. Pass 1 is red and pass 2
// green; if the first mask survived, green would replace red at (-50, 0). The gap from x -30 to 30
// stays black.
TEST_F(ViewportTest, TwoViewportsEachClearAndRebuildTheMask) {
    TViewport_& a = NewViewport({-50, 0, 0}, 40, 40, 40);
    TViewport_& b = NewViewport({50, 0, 0}, 40, 40, 40);
    FillModel({{1, 0, 0}, {0, 1, 0}});
    const QImage image = Draw({&a, &b}, QStringLiteral("viewport-two.png"));
    EXPECT_EQ(At(image, -50, 0), qRgb(255, 0, 0)) << "the second pass does not draw through the first mask";
    EXPECT_EQ(At(image, 50, 0), qRgb(0, 255, 0));
    EXPECT_EQ(At(image, 0, 0), qRgb(0, 0, 0));
}

// The scale would be 40 / 0, so the floors must not be rendered at all. The frame does not depend
// on the scale and keeps its four sides.
TEST_F(ViewportTest, ZeroViewHeightDrawsTheFrameButNoModel) {
    TViewport_& v = NewViewport({0, 0, 0}, 40, 40, 0);
    FillModel();
    const std::vector<GLCapturedPrimitive> captured = Capture(v);
    EXPECT_EQ(doc.FloorRenders, 0);
    EXPECT_EQ(std::count_if(captured.begin(), captured.end(),
                            [](const GLCapturedPrimitive& p) { return p.kind == GLPrimitiveKind::Line; }),
              4);
}

TEST_F(ViewportTest, ViewportInTheFloorTreeItDrawsRendersOnce) {
    TViewport_& v = NewViewport({0, 0, 0}, 40, 40, 40);
    // The callback renders the same viewport from inside its own floor pass. The nested call must
    // not start another pass, or the recursion would not end.
    doc.Model = [&](TRenderContextInfo& r, TParentDrawStates states) { v.Render(r, states); };
    Capture(v);
    EXPECT_EQ(doc.FloorRenders, 1);
    // Starting from true makes the check fail unless GL really reports the stencil test as off.
    // Left on, it would mask whatever is drawn next.
    GLboolean stencil = GL_TRUE;
    glGetBooleanv(GL_STENCIL_TEST, &stencil);
    EXPECT_FALSE(stencil);
}

TEST_F(ViewportTest, ExtentsAndSelectionUseTheFrameAroundTheCentre) {
    TViewport_& v = NewViewport({100, 50, 0}, 40, 20, 20);
    // hi starts low and lo starts high, so the result is the viewport's own box: half sizes 20 and
    // 10 around (100, 50).
    TPoint3D hi{-1e9, -1e9, -1e9}, lo{1e9, 1e9, 1e9};
    ASSERT_TRUE(v.Max_Min_Extents(hi, lo));
    EXPECT_EQ(hi, (TPoint3D{120, 60, 0}));
    EXPECT_EQ(lo, (TPoint3D{80, 40, 0}));

    const TFangContextInfo context = IdentityContext();
    EXPECT_TRUE(v.IsInsideRect3D(context, {70, 30}, {130, 70}));
    // A window starting at x 90 leaves out the left side at x 80. For touching, a side has to meet
    // the window: the first one below holds the corner (120, 60), the second lies in the empty
    // middle.
    EXPECT_FALSE(v.IsInsideRect3D(context, {90, 30}, {130, 70}));
    EXPECT_TRUE(v.IsTouchRect3D(context, {115, 55}, {125, 65}));
    EXPECT_FALSE(v.IsTouchRect3D(context, {95, 45}, {105, 55})) << "inside the frame, off its sides";
    TFangResult result;
    // This is the middle of the right side, not a corner.
    v.ClosestVertex({120, 50}, context, result);
    ASSERT_EQ(result.EntityList.size(), 1u);
    EXPECT_EQ(result.EntityList[0], &v);
}

TEST_F(ViewportTest, MoveKeepsTheCentreAndCopiesCarryEveryField) {
    TViewport_& v = NewViewport({1, 2, 3}, 40, 20, 10);
    v.Move_({5, 5, 5});
    EXPECT_EQ(v.Center(), (TPoint3D{1, 2, 3}));

    // FrozenLayers gives access to the viewport's own list, so names can be appended here.
    // Clearing it further down shows whether the copy holds a separate list.
    v.FrozenLayers() << QStringLiteral("walls") << QStringLiteral("doors");
    v.SetViewTwist(0.5);
    v.SetViewCenter({7, 8});
    v.SetClipboundobjecthandle(QStringLiteral("2F"));
    v.SetPlotstylesheetname(QStringLiteral("mono"));
    auto* copy = dynamic_cast<TViewport_*>(list.CopyItem(&v));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->EntityKind(), 29);
    EXPECT_EQ(copy->FrozenLayers(), (QStringList{QStringLiteral("walls"), QStringLiteral("doors")}));
    v.FrozenLayers().clear();
    EXPECT_EQ(copy->FrozenLayers().size(), 2) << "a copy of the names";
    EXPECT_EQ(copy->Center(), v.Center());
    EXPECT_EQ(copy->Width(), 40);
    EXPECT_EQ(copy->ID(), 2);
    EXPECT_EQ(copy->ViewTwist(), 0.5);
    EXPECT_EQ(copy->ViewCenter().x, 7);
    EXPECT_EQ(copy->Clipboundobjecthandle(), QStringLiteral("2F"));
    EXPECT_EQ(copy->Plotstylesheetname(), QStringLiteral("mono"));
    EXPECT_EQ(copy->Name(), QStringLiteral("VP"));
    EXPECT_EQ(copy->SortOrder(), 110);
}

} // namespace
