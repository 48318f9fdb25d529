// The report pictures over the drawing views: one picture of the asked size per view for dmZRB's current
// position, drawn off screen (no resize message), and the geometry picture in a rendered report.
#include "PictureWorld.h"

#include "graphic/CustomGrafik.h"
#include "graphic/tests/ImageChecks.h"
#include "platform/PostedMessages.h"
#include "reports/preview/DrawingPictureSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>

namespace {

bool HasGL() {
    QOpenGLContext context;
    return context.create();
}

struct View {
    const char* name;
    std::function<report::Picture(int32_t, int32_t)> create;
};

std::vector<View> Views(TReportPictureSource& source) {
    return {{"2DOben", [&](int32_t w, int32_t h) { return source.CreateBitmap2DOben(w, h); }},
            {"2DErgebnis", [&](int32_t w, int32_t h) { return source.CreateBitmap2DErgebnis(w, h); }},
            {"2DSeite", [&](int32_t w, int32_t h) { return source.CreateBitmap2DSeite(w, h); }},
            {"3D", [&](int32_t w, int32_t h) { return source.CreateBitmap3D(w, h); }}};
}

class DrawingPictureSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasGL()) GTEST_SKIP() << "no GL context";
        ASSERT_TRUE(world.Calculated());
    }

    PictureWorld world;
    TReportPictureSource* source = DrawingPictureSource();
};

TEST(DrawingPictureSource, IsOneSourceAtTheScreensResolution) {
    TReportPictureSource* source = DrawingPictureSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(DrawingPictureSource(), source);
    EXPECT_GT(source->PixelsPerInch(), 0.0);
}

TEST_F(DrawingPictureSourceTest, EachViewDrawsTheCurrentPositionAtTheAskedSize) {
    QDir().mkpath(QStringLiteral("/tmp/shots/w92"));
    // Posted resize messages would reach this receiver.
    int resizeMessages = 0;
    platform::MessageReceiver window([&](uint32_t msg, intptr_t, intptr_t) {
        if (msg == TCustomGrafik::WM_VIEW_RESIZED) ++resizeMessages;
    });
    TCustomGrafik::SetMainWindowHandle(window.handle());
    const std::pair<int, int> sizes[] = {{1200, 640}, {300, 500}};
    for (const View& view : Views(*source)) {
        for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(testing::Message() << view.name << " " << width << "x" << height);
            const report::Picture picture = view.create(width, height);
            ASSERT_FALSE(picture.isNull());
            EXPECT_FALSE(picture.isEncoded());
            EXPECT_EQ(picture.width(), width);
            EXPECT_EQ(picture.height(), height);
            const QImage image = report::render::decodePicture(picture);
            ASSERT_EQ(image.size(), QSize(width, height));
            bool opaque = true;
            for (int y = 0; y < image.height() && opaque; ++y)
                for (int x = 0; x < image.width() && opaque; ++x)
                    opaque = qAlpha(image.pixel(x, y)) == 255;
            EXPECT_TRUE(opaque);
            EXPECT_GT(DrawnPixels(image), 100);
            if (width == sizes[0].first)
                image.save(QStringLiteral("/tmp/shots/w92/picture-%1.png").arg(QLatin1String(view.name)));
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(resizeMessages, 0);
    TCustomGrafik::SetMainWindowHandle(0);
}

TEST_F(DrawingPictureSourceTest, NothingToDrawGivesANullPicture) {
    for (const View& view : Views(*source))
        for (const auto& [width, height] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-5, 20}})
            EXPECT_TRUE(view.create(width, height).isNull()) << view.name << " " << width << "x" << height;
    for (bool none : {false, true}) {
        world.DropCurrentPosition(none);
        for (const View& view : Views(*source))
            EXPECT_TRUE(view.create(60, 40).isNull()) << view.name << (none ? " without dmZRB" : "");
    }
}

// Every channel position, calculated (a bracket position with the loaded bracket of the tests), gives four
// pictures that are not blank. The result view draws the attached part as the bracket result holds it and,
// for a position without bracket, the load-value labels of the governing loads, whole. The two-rail bracket
// is the exception: the stand-in calculation cannot share a two-rail bracket's loads, so it is calculated
// without the bracket of the tests; with no bracket result and no bolt positions (which the bracket's labels
// are placed from) its result view has nothing to draw.
TEST(DrawingPictureSourceKinds, EveryChannelPositionGivesItsPictures) {
    if (!HasGL()) GTEST_SKIP() << "no GL context";
    for (int kind = 0; kind <= int(cpGeneralBracket_QEV); ++kind) {
        const auto position = TChannelPosition(kind);
        SCOPED_TRACE(testing::Message() << "channel position " << kind);
        PictureWorld world{position};
        ASSERT_TRUE(world.Calculated());
        for (const View& view : Views(*DrawingPictureSource())) {
            const QImage image = report::render::decodePicture(view.create(600, 400));
            const bool result = view.name == std::string_view("2DErgebnis");
            if (!result || position != cpTwoRailsBracket) {
                EXPECT_GT(DrawnPixels(image), 1000) << view.name;
            }
            // The zoom keeps every glyph of the load labels off the edge.
            if (result) EXPECT_EQ(DrawnPixelsAtTheEdge(image, 4), 0);
            image.save(
                QStringLiteral("/tmp/shots/w92/position-%1-%2.png").arg(kind).arg(QLatin1String(view.name)));
        }
    }
}

// The picture of each named image in the display list; a null picture where it is not printed.
std::map<QString, report::Picture> Printed(const report::render::DisplayList& aList,
                                           std::initializer_list<const char*> aNames) {
    std::map<QString, report::Picture> found;
    for (const char* name : aNames)
        found[QLatin1String(name)];
    for (const auto& page : aList.pages)
        for (const auto& image : page.images)
            if (found.contains(image.source)) found[image.source] = image.picture;
    return found;
}

TEST_F(DrawingPictureSourceTest, AReportRenderedWithItShowsTheGeometryPicture) {
    const report::Picture geometry =
        Printed(world.RenderFullReport(source), {"imgGeometrie"}).at(QStringLiteral("imgGeometrie"));
    ASSERT_FALSE(geometry.isNull());
    const QImage image = report::render::decodePicture(geometry);
    EXPECT_GT(DrawnPixels(image), 100);
    image.save(QStringLiteral("/tmp/shots/w92/report-geometry.png"));
}

// The bracket report's pictures, the result view of the calculated bracket included.
TEST(DrawingPictureSourceReport, ABracketReportShowsItsViewsBesideTheGeometry) {
    if (!HasGL()) GTEST_SKIP() << "no GL context";
    PictureWorld world(cpGeneralBracket);
    ASSERT_TRUE(world.Calculated());
    const auto pictures =
        Printed(world.RenderFullReport(DrawingPictureSource()),
                {"imgGeometrie", "ppBracket2DImageOben", "ppBracket2DImageSeite", "ppBracketLastpunkte"});
    for (const auto& [name, picture] : pictures) {
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        const QImage image = report::render::decodePicture(picture);
        EXPECT_GT(DrawnPixels(image), 100) << name.toStdString();
        image.save(QStringLiteral("/tmp/shots/w92/bracket-report-%1.png").arg(name));
    }
}

} // namespace
