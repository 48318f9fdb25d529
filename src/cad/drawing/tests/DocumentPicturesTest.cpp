// The document's pictures through an off-screen view: fitted and live-framed bitmaps, the live view's
// frame, single and tiled metafiles, the host's overlays kept out, and the view services of the document.
#include "TreeTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MetafilePrint.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/scene/GLRenderContext.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <GL/gl.h>

namespace {

// Limits instead of exact values leave room for blended edges. White is tested exactly, so that
// even a faint trace of drawing counts as drawn.
bool isRedPixel(QRgb p) {
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}
bool isWhite(QRgb p) {
    return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

// The smallest rectangle holding every pixel that is not white.
QRect drawnArea(const QImage& image) {
    // Starts as a null rectangle, which adds nothing to a union. An all-white image therefore
    // returns it invalid, which the tile test uses to detect a blank picture.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isWhite(image.pixel(x, y))) area |= QRect(x, y, 1, 1);
    return area;
}

QImage played(const QPicture& picture, QSize size) {
    // A metafile has no background of its own; filling with white first makes it comparable with
    // the bitmaps.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    return image;
}

// Keeps the picture for looking at; no test reads it back, and a failed write goes unnoticed.
void save(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/w70"));
    image.save(QStringLiteral("/tmp/shots/w70/") + name + QStringLiteral(".png"));
}

// A document with an off-screen live view of 400 x 300 and a red frame of 100 x 50 around a blue square.
class PicturesTest : public TreeTest {
protected:
    static void SetUpTestSuite() {
        // This static function hides the one of the base class, so that one has to be called by
        // hand before the entity kinds are registered.
        TreeTest::SetUpTestSuite();
        TLine_::RegisterEntityKind();
        TLWPolyline_::RegisterEntityKind();
    }
    void SetUp() override {
        TreeTest::SetUp();
        doc.Initialize(nullptr);
        view = doc.CurrentView();
        // Without bars and buttons no strip takes space, so the client area is the full 400 x 300
        // that the tests calculate with.
        view->SetScrollsVisible(false);
        view->SetVisibleZoomButtons(0);
        view->SetSize(400, 300);
        TCAD_EntityList* list = construction()->Entities();
        const TPoint3D corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
        // The remainder leads the fourth line from corner 3 back to corner 0 and closes the frame.
        for (int i = 0; i < 4; ++i)
            list->AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, corners[i],
                                                     corners[(i + 1) % 4], 1, 0, 0, list, 2, QString()));
        // A square of 20 x 20 around (50, 25), the centre of the frame, so it covers the middle
        // pixel of a fitted picture.
        auto square = std::make_unique<TLWPolyline_>(
            1, 1.0, true, ZAxis3D, 0, TPointList{{40, 15, 0}, {60, 15, 0}, {60, 35, 0}, {40, 35, 0}},
            TBulgeList(), 0, 0, 1, 5, 0, 0, list, 12, QString());
        square->SetPXFlag(1); // filled
        list->AddEntity(std::move(square));
    }
    // Checks the pointer first, so a missing view counts as having no GL.
    bool HasGL() const { return view && view->HasGL(); }

    TCAD_View* view = nullptr;
};

// Has to stand in the test body itself: GTEST_FAIL returns from the function it is in. A missing
// context is a failure here and not a skipped test.
#define REQUIRE_GL()                                                                                         \
    if (!HasGL()) GTEST_FAIL() << "no GL context (run under xvfb-run)"

TEST_F(PicturesTest, ScaledBitmapShowsTheWholeDrawingFillingThePicture) {
    REQUIRE_GL();
    // Widgets an earlier test left for deferred deletion are not this test's concern.
    const QWidgetList widgetsBefore = QApplication::allWidgets();
    for (TGLCameraStyle style : {csOrthogonal, csPerspective}) {
        view->ClientAreaCamera().SetCameraStyle(style);
        // Far off the drawing, so the picture can only come out right if it is framed on its own,
        // apart from the live camera.
        view->ClientAreaCamera().SetPosition(5000, 5000, 1000); // the live view shows nothing of it
        const int remembered = view->ClientAreaCamera().Viewmemory().Count();
        QImage picture(400, 300, QImage::Format_RGB888);
        doc.DrawBitmap2(picture, 1.0, true);
        save(picture, style == csOrthogonal ? "bitmap2-scaled" : "bitmap2-scaled-perspective");
        EXPECT_EQ(picture.format(), QImage::Format_RGB888) << "the format is the caller's";
        EXPECT_EQ(picture.size(), QSize(400, 300));
        // 300 / 0.0254 = 11811 dots per metre.
        EXPECT_EQ(picture.dotsPerMeterX(), 11811) << "300 dots per inch";
        const QRect area = drawnArea(picture);
        // The frame is 2:1 and the picture 4:3, so the width governs. Orthogonal gives 0.95 * 400
        // = 380 pixels, perspective applies the margin twice and gives 361.
        const double fit = style == csOrthogonal ? 0.95 : 0.95 * 0.95;
        EXPECT_NEAR(area.width(), fit * 400, 4) << enumName(style);
        EXPECT_NEAR(area.center().x(), 200, 2);
        EXPECT_NEAR(area.center().y(), 150, 2);
        EXPECT_TRUE(isWhite(picture.pixel(2, 2)));
        // The leftmost drawn pixel at half height must belong to the red frame.
        EXPECT_TRUE(isRedPixel(picture.pixel(area.left(), area.center().y())))
            << std::hex << picture.pixel(area.left(), 150);
        const QRgb inside = picture.pixel(200, 150);
        EXPECT_TRUE(qBlue(inside) > 200 && qRed(inside) < 60) << "the filled square" << std::hex << inside;
        // The live view keeps its camera.
        EXPECT_EQ(view->ClientAreaCamera().Position()[0], 5000);
        // Taking a picture must not leave an entry in the memory of earlier views either.
        EXPECT_EQ(view->ClientAreaCamera().Viewmemory().Count(), remembered);
    }
    for (QWidget* widget : QApplication::allWidgets())
        EXPECT_TRUE(widgetsBefore.contains(widget)) << "pictures need no widget";
}

TEST_F(PicturesTest, UnscaledBitmapShowsTheLiveFramingAtAnyAspect) {
    REQUIRE_GL();
    view->Render();
    view->Zoom_Alles(doc.CurrentSpace());
    // Moves the live framing away from the fitted one; otherwise a picture that was wrongly fitted
    // could pass.
    view->Zoom(0.5);
    const TPoint left = view->CAD_to_Screen({0, 0, 0}, nullptr);
    const TPoint right = view->CAD_to_Screen({100, 0, 0}, nullptr);
    // The longer side spans the same part of the drawing in both.
    QImage wide(200, 60, QImage::Format_RGB32);
    doc.DrawBitmap2(wide, 3.0, false);
    save(wide, "bitmap2-unscaled");
    const QRect area = drawnArea(wide);
    // The live view is 400 wide and the bitmap 200, both with the width as longer side, so
    // positions across are halved. The middle of its 60 rows is 30.
    EXPECT_NEAR(area.left(), left.X / 2.0, 2);
    EXPECT_NEAR(area.right(), right.X / 2.0, 2);
    EXPECT_NEAR(area.center().y(), 30, 2);

    // A null image is accepted and ignored.
    doc.DrawBitmap(nullptr, 96); // nothing
    QImage frame(400, 300, QImage::Format_RGB32);
    doc.DrawBitmap(&frame, 96);
    EXPECT_NEAR(drawnArea(frame).left(), left.X, 1) << "the live view's own frame";
}

TEST_F(PicturesTest, MetafileTakesTheFittedPictureAtItsLogicalSize) {
    REQUIRE_GL();
    QPicture metafile;
    // The bounding rectangle set beforehand is how the caller states the wanted size; it must
    // still be the same afterwards.
    metafile.setBoundingRect(QRect(0, 0, 400, 300));
    doc.DrawMetafile(metafile, 1.0);
    EXPECT_EQ(metafile.boundingRect(), QRect(0, 0, 400, 300));
    const QImage image = played(metafile, QSize(400, 300));
    save(image, "metafile");
    // Same margin as in the bitmap: 0.95 * 400 = 380.
    EXPECT_NEAR(drawnArea(image).width(), 380, 4);

    QPicture sizeless;
    // Without a size there is nothing to fit into, and the metafile stays empty.
    doc.DrawMetafile(sizeless, 1.0);
    EXPECT_TRUE(sizeless.isNull());
}

TEST_F(PicturesTest, TiledMetafilesCutOnePictureRowByRow) {
    REQUIRE_GL();
    // Two tiles of 800 x 600 side by side make one picture of 1600 x 600, and each tile must equal
    // its part of that picture.
    TMetafilePrint tiles;
    tiles.mcols = 2;
    tiles.mrows = 1;
    tiles.mfiles.resize(2);
    for (QPicture& tile : tiles.mfiles)
        tile.setBoundingRect(QRect(0, 0, 800, 600));
    doc.DrawMetafile(tiles, 1.0);

    QImage whole(1600, 600, QImage::Format_RGB888);
    doc.DrawBitmap2(whole, 1.0, true);
    // At full width the 2:1 frame would need 760 rows, so the height governs: 570 high and 1140
    // wide, which runs across the seam at 800.
    EXPECT_NEAR(drawnArea(whole).height(), 0.95 * 600, 4) << "the height governs";
    for (int i = 0; i < 2; ++i) {
        const QPicture& tile = tiles.mfiles[size_t(i)];
        EXPECT_EQ(tile.boundingRect(), QRect(0, 0, 800, 600));
        const QImage image = played(tile, QSize(800, 600));
        save(image, QStringLiteral("tile-%1").arg(i));
        const QImage half = whole.copy(800 * i, 0, 800, 600).convertToFormat(QImage::Format_RGB32);
        // Counted and compared once, so a bad tile gives one message instead of up to 480000.
        int differing = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                differing += image.pixel(x, y) != half.pixel(x, y);
        EXPECT_EQ(differing, 0) << "tile " << i;
        // Two blank images would match as well, so each tile must also show something.
        EXPECT_TRUE(drawnArea(image).isValid()) << "tile " << i << " is blank";
    }

    // Nothing to cut: no metafiles, no columns or no rows.
    for (auto [count, cols, rows] : {std::tuple{0, 1, 1}, std::tuple{1, 0, 1}, std::tuple{1, 1, 0}}) {
        TMetafilePrint none;
        none.mcols = std::uint8_t(cols);
        none.mrows = std::uint8_t(rows);
        none.mfiles.resize(size_t(count));
        for (QPicture& tile : none.mfiles)
            tile.setBoundingRect(QRect(0, 0, 80, 60));
        doc.DrawMetafile(none, 1.0);
        // Size 0 means that nothing at all was recorded. In the row without metafiles this loop
        // has nothing to visit, and the call only has to return.
        for (const QPicture& tile : none.mfiles)
            EXPECT_EQ(tile.size(), 0u);
    }
}

TEST_F(PicturesTest, HostOverlaysAndHooksStayOutOfPictures) {
    REQUIRE_GL();
    int before = 0, after = 0;
    doc.OnBeforeRender = [&](TRenderContextInfo&, bool, bool) { ++before; };
    doc.OnAfterRender = [&](TRenderContextInfo& rci, bool, bool) {
        ++after;
        // With lighting on, OpenGL takes the colour from the material and glColor3f would have no
        // effect. The huge rectangle then covers the whole picture in green.
        rci.GLStates.Disable(stLighting);
        glColor3f(0, 1, 0);
        glRectf(-1e5f, -1e5f, 1e5f, 1e5f);
    };
    view->Render();
    view->Zoom_Alles(doc.CurrentSpace());
    QImage live(400, 300, QImage::Format_RGB32);
    doc.DrawBitmap(&live, 96);
    // Shows first that the overlay does reach this corner; without that, the white corners below
    // would prove nothing.
    EXPECT_EQ(qGreen(live.pixel(2, 2)), 255) << "the overlay shows in the live view";
    EXPECT_EQ(qRed(live.pixel(2, 2)), 0);
    // Taken after the live frame, so any further call during the two pictures would show up as a
    // difference.
    const int beforeLive = before, afterLive = after;
    EXPECT_GT(afterLive, 0);

    QImage picture(400, 300, QImage::Format_RGB888);
    doc.DrawBitmap2(picture, 1.0, true);
    QPicture metafile;
    metafile.setBoundingRect(QRect(0, 0, 200, 150));
    doc.DrawMetafile(metafile, 1.0);
    EXPECT_TRUE(isWhite(picture.pixel(2, 2)));
    EXPECT_TRUE(isWhite(played(metafile, QSize(200, 150)).pixel(2, 2)));
    EXPECT_EQ(before, beforeLive);
    EXPECT_EQ(after, afterLive);
}

TEST_F(PicturesTest, DocumentServesTheViewsOrientationAndPixels) {
    // Never initialised, so it has no view: the services answer with null or (0, 0), and the image
    // keeps its colour. These checks come before REQUIRE_GL because they need no context.
    TCAD_Document bare;
    EXPECT_EQ(bare.GetCurrentOCS(), nullptr);
    EXPECT_EQ(bare.CAD_to_Screen({1, 2, 3}, nullptr), (TPoint{0, 0}));
    QImage untouched(20, 20, QImage::Format_RGB32);
    untouched.fill(Qt::blue);
    bare.DrawBitmap2(untouched, 1, true);
    EXPECT_EQ(untouched.pixel(5, 5), QColor(Qt::blue).rgb()) << "no view, no picture";

    REQUIRE_GL();
    view->RotateAxis(rotZ, 90);
    const DocumentServices& services = doc;
    const Matrix* ocs = services.GetCurrentOCS();
    ASSERT_NE(ocs, nullptr);
    // Only the size is checked, so a turn in either direction passes.
    EXPECT_NEAR(std::fabs(ocs->val[0][1]), 1, 1e-6) << "+X turned onto the Y axis";
    view->Render();
    view->Zoom_Alles(doc.CurrentSpace());
    EXPECT_EQ(services.CAD_to_Screen({30, 10, 0}, nullptr), view->CAD_to_Screen({30, 10, 0}, nullptr));
    // (0, 0) is also the answer of a document without a view, so the match above counts only if
    // the point lies elsewhere.
    EXPECT_NE(services.CAD_to_Screen({30, 10, 0}, nullptr), (TPoint{0, 0}));
}

} // namespace

#undef REQUIRE_GL
