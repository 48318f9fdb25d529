// The document's view: both forms of Initialize, the render event drawing the tree, unbinding on a second
// Initialize and freeing the view exactly once.
#include "TreeTestSupport.h"
#include "ViewTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADLimits.h"
#include "cad/entities/Light_.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLScene.h"
#include "platform/Exception.h"

#include <QApplication>
#include <QDir>

#include <GL/gl.h>

namespace {
// An entity that draws a filled red square of side 40 around the origin, unlit.
class SquareEntity : public TCAD_Entity {
public:
    explicit SquareEntity(TCAD_EntityList* list)
        : TCAD_Entity(1, 1.0, true, {0, 0, 1}, 0, 0, 0, 0, list, 24, {}) {}
    // Two opposite corners are enough to span the box; marking it built comes last, once both are
    // in.
    void RebuildExtents() override {
        GrowExtents({-20, -20, 0});
        GrowExtents({20, 20, 0});
        MarkExtentsBuilt();
    }
    std::int32_t SortOrder() const override { return 0; }
    void DoRender(TRenderContextInfo& rci, bool, bool, TParentDrawStates) override {
        // With lighting on, the material and not glColor3f would normally decide the colour, so it
        // is switched off for the square and back on for whatever is drawn next.
        rci.GLStates.Disable(stLighting);
        glColor3f(1, 0, 0);
        glRectf(-20, -20, 20, 20);
        rci.GLStates.Enable(stLighting);
        ++renders;
    }
    // Counts the DoRender calls, so a test can tell whether and how often the tree was drawn.
    int renders = 0;
};

SquareEntity* AddSquare(TUniversalCADObject* construction) {
    auto square = std::make_unique<SquareEntity>(construction->Entities());
    // The raw pointer is taken before the move, because the list owns the square afterwards. It
    // stays valid only while the list keeps the entity.
    SquareEntity* raw = square.get();
    construction->Entities()->AddEntity(std::move(square));
    return raw;
}
} // namespace

TEST_F(TreeTest, BeforeInitializeTheViewIsSkipped) {
    EXPECT_FALSE(doc.HasView());
    EXPECT_NO_THROW(doc.New(true));
    EXPECT_NO_THROW(doc.SetCurPosition(0, 0, 0));
}

TEST_F(TreeTest, OffscreenViewRendersTheTreeIntoAPicture) {
    // A null parent gives the off-screen form: the view has a GL context but is not shown.
    doc.Initialize(nullptr);
    TCAD_View* view = doc.CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsShown());
    ASSERT_TRUE(view->HasGL()) << "no GL context (run under xvfb-run)";
    SquareEntity* square = AddSquare(construction());
    view->SetVisibleZoomButtons(0);
    view->SetSize(120, 90);
    // A green background against the red square keeps the centre pixel test from passing on an
    // empty picture, since it wants red above 200 and green below 60.
    view->SetClientAreaColor(0x0000FF00);
    view->Render();
    // Once in the opaque pass; the transparent pass skips it.
    EXPECT_EQ(square->renders, 1);
    const QImage frame = view->CreateSnapShotBitmap();
    const QRgb centre = frame.pixel(frame.width() / 2, frame.height() / 2);
    EXPECT_TRUE(qRed(centre) > 200 && qGreen(centre) < 60) << std::hex << centre;
    QDir().mkpath("/tmp/shots/i67");
    frame.save("/tmp/shots/i67/offscreen-document.png");
}

TEST_F(TreeTest, LimitsFollowTheVisibleConstructionsOnceThereIsAView) {
    doc.Initialize(nullptr);
    TCAD_ViewDimensions limits;
    doc.UpdateTLimit(false, &limits);
    // With a view but no entities, the limits are the default box from -200 to 200.
    EXPECT_EQ(limits.X().Min(), -200);
    EXPECT_EQ(limits.Y().Max(), 200);

    AddPoint(construction(), {10, 20, 30});
    AddPoint(construction(), {-5, 4, 3});
    doc.UpdateTLimit(false, &limits);
    // The box now fits the two points exactly and no longer includes the default one: X runs from
    // -5 to 10, and Z ends at 30.
    EXPECT_EQ(limits.X().Min(), -5);
    EXPECT_EQ(limits.X().Max(), 10);
    EXPECT_EQ(limits.Z().Max(), 30);

    // Hiding the only construction that has entities leaves nothing to measure, so the default box
    // returns.
    construction()->SetVisible(false);
    doc.UpdateTLimit(false, &limits);
    EXPECT_EQ(limits.X().Max(), 200);
}

TEST_F(TreeTest, ShownViewIsTheParentsChildAndFillsIt) {
    auto parent = std::make_unique<QWidget>();
    parent->resize(320, 240);
    doc.Initialize(parent.get());
    TCAD_View* view = doc.CurrentView();
    ASSERT_TRUE(view->IsShown());
    EXPECT_EQ(view->Panel()->parentWidget(), parent.get());
    EXPECT_EQ(view->Width(), 320);
    EXPECT_EQ(view->Height(), 240);
    EXPECT_FALSE(view->ScrollsVisible());
    // The viewer's part: the full width, the height less the button row.
    EXPECT_EQ(doc.ControlSize().width(), 320);
    EXPECT_EQ(doc.ControlSize().height(), view->ClientArea().Height());
    // Of the parent's 240 pixels the button row may take fewer than 40.
    EXPECT_GT(doc.ControlSize().height(), 200);

    AddSquare(construction());
    parent->show();
    QApplication::processEvents();
    parent->resize(400, 300); // a shown widget hears of its new size at once
    EXPECT_EQ(view->Width(), 400);
    EXPECT_EQ(view->Panel()->size(), QSize(400, 300));
    const QImage shot = parent->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save("/tmp/shots/i67/shown-document.png");
}

TEST_F(TreeTest, AnEarlierViewReachesTheDocumentNoMore) {
    int downs = 0;
    doc.OnMouseDown = [&](const void*, Qt::MouseButton, TShiftState, int, int) { ++downs; };
    auto parent = std::make_unique<QWidget>();
    doc.Initialize(parent.get());
    TCAD_View* first = doc.CurrentView();
    // The handler is called directly, so no window or Qt event is needed to see whether the view
    // still reaches the document.
    first->Mouse_Down(first, Qt::LeftButton, {}, 1, 1);
    EXPECT_EQ(downs, 1);

    SquareEntity* square = AddSquare(construction());
    // The second Initialize unbinds the shown view but does not free it, because it remains a
    // child of the parent widget. That is why first may still be used below.
    doc.Initialize(nullptr);
    EXPECT_NE(doc.CurrentView(), first);
    first->Mouse_Down(first, Qt::LeftButton, {}, 1, 1);
    EXPECT_EQ(downs, 1);
    TRenderContextInfo rci{};
    // The handler may have been emptied, hence the guard. If one is still set, calling it must not
    // draw the document's square.
    if (first->RootGLObject().OnRender) first->RootGLObject().OnRender(rci, true, true);
    EXPECT_EQ(square->renders, 0);
    EXPECT_EQ(first->Panel()->parentWidget(), parent.get());
}

TEST(DocumentViewLife, ShownViewFreedOnceWhoeverGoesFirst) {
    {
        auto parent = std::make_unique<QWidget>();
        auto doc = std::make_unique<TCAD_Document>();
        doc->Initialize(parent.get());
        // A QPointer turns null when its widget is destroyed, so the test can see the freeing
        // without touching a dangling pointer.
        QPointer<QWidget> panel = doc->CurrentView()->Panel();
        parent.reset(); // the parent frees the panel first
        EXPECT_TRUE(panel.isNull());
        // The panel is already gone with its parent, so the document must not delete it a second
        // time.
        EXPECT_NO_THROW(doc.reset());
    }
    {
        auto parent = std::make_unique<QWidget>();
        auto doc = std::make_unique<TCAD_Document>();
        doc->Initialize(parent.get());
        doc->Initialize(parent.get()); // the earlier view stays with the parent until the document goes
        QPointer<QWidget> panel = doc->CurrentView()->Panel();
        doc.reset();
        EXPECT_TRUE(panel.isNull());
        // Both views leave with the document, the current one and the one replaced by the second
        // Initialize, so the parent has no child widgets left.
        EXPECT_TRUE(parent->findChildren<QWidget*>().isEmpty());
    }
}

TEST_F(TreeTest, NewResetsTheViewStatusAndItsMemory) {
    doc.Initialize(nullptr);
    TCAD_View& view = *doc.CurrentView();
    view.SetViewStatus(vsPan);
    // One stored entry gives New something to clear. The view object itself survives New, so the
    // reference taken above stays valid.
    view.ClientAreaCamera().Viewmemory().Add(view.ClientAreaCamera(), view.RootGLObject());
    doc.New(true);
    EXPECT_EQ(view.ViewStatus(), vsNothing);
    EXPECT_EQ(view.ClientAreaCamera().Viewmemory().Count(), 0);
}

TEST_F(TreeTest, LightsJoinEitherFormOfTheViewAndOutliveIt) {
    TGLLightSource loose;
    // Without a view there is no root object to join: adding a light source reports false, and
    // constructing a light entity throws.
    EXPECT_FALSE(doc.AddLightSource(&loose));
    const auto makeLight = [&] {
        return std::make_unique<TLight_>(1, 1.0, true, TPoint3D{0, 0, 1}, TPoint3D{1, 2, 3}, true, 0, 0, 180,
                                         0, 1, clWhite, clWhite, clBlack, lsOmni, TPoint3D{0, 0, -1}, 7, 0, 0,
                                         construction()->Entities(), 26, QString());
    };
    EXPECT_THROW(makeLight(), Exception);

    doc.Initialize(nullptr);
    auto offscreen = makeLight();
    EXPECT_EQ(offscreen->LightSource().Parent(), &doc.CurrentView()->RootGLObject());

    auto parent = std::make_unique<QWidget>();
    doc.Initialize(parent.get()); // frees the off-screen view
    // Freeing the off-screen view detaches the light source but does not delete it, because the
    // light entity still owns it.
    EXPECT_EQ(offscreen->LightSource().Parent(), nullptr);
    auto shown = makeLight();
    TGLKVBBaseRootClass& root = doc.CurrentView()->RootGLObject();
    EXPECT_EQ(shown->LightSource().Parent(), &root);
    // Only the light made after the switch counts; the detached one does not move over to the new
    // view.
    EXPECT_EQ(doc.CurrentView()->ClientAreaScene().Lights().size(), 1u);
    // Destroying the entity must take its light source out of the root, or the root would keep a
    // pointer to a freed child.
    shown.reset();
    EXPECT_TRUE(root.ChildrenOfType<TGLLightSource>().empty());
}
