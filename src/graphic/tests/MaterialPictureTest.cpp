// The drawing's materials in a rendered picture: the concrete of a wall position shows grey on the white
// background.
#include "ImageChecks.h"
#include "ViewTestWorld.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/scene/GLMaterial.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBGraphic3D.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Pixels of a neutral grey clearly darker than the white background (text and lines are coloured or thin).
int GreyPixels(const QImage& image) {
    return CountPixels(image, [](QRgb p) {
        const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
        const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
        return high < 225 && low > 60 && high - low < 24;
    });
}

QImage Render(const TGLMaterialLibrary& aLibrary, const ViewTestWorld& aWorld) {
    const auto view = createGrafik<TBrakvikGrafik_3D>(nullptr, &aLibrary);
    TCAD_View& cadView = *view->Document()->CurrentView();
    if (!cadView.HasGL()) return {};
    view->SetPosition(aWorld.Position());
    view->ReBuildAll();
    cadView.SetSize(640, 480);
    view->DoRotateOrigin(nullptr);
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::white);
    view->Document()->DrawBitmap2(picture, 1.0, true);
    return picture;
}

TEST(MaterialPicture, TheConcreteOfAWallPositionIsGreyNotWhite) {
    ViewTestWorld world;
    world.SetChannelPosition(cpWand);
    const QImage textured = Render(GraphicMaterialLibrary(), world);
    if (textured.isNull()) GTEST_SKIP() << "no GL context (run under xvfb-run)";
    // the same materials without their pictures
    TGLMaterialLibrary plain;
    plain.Assign(&GraphicMaterialLibrary());
    for (int i = 0; i < plain.Count(); ++i)
        plain.Items(i)->Material().Texture().SetEnabled(false);
    const QImage untextured = Render(plain, world);

    QDir().mkpath(QStringLiteral("/tmp/shots/wtex"));
    textured.save(QStringLiteral("/tmp/shots/wtex/wall-3d-textured.png"));
    untextured.save(QStringLiteral("/tmp/shots/wtex/wall-3d-untextured.png"));

    EXPECT_GT(DrawnPixels(textured), 5000);
    const int area = textured.width() * textured.height();
    const int grey = GreyPixels(textured);
    // the member covers a good part of the picture, in grey
    EXPECT_GT(grey, area / 10) << "untextured: " << GreyPixels(untextured);
    EXPECT_GT(grey, 2 * GreyPixels(untextured));
}

TEST(MaterialPicture, TheAttachedPartOfAGeneralBracketShows) {
    ViewTestWorld world;
    world.SetPlateBracket();
    const QImage withPlate = Render(GraphicMaterialLibrary(), world);
    if (withPlate.isNull()) GTEST_SKIP() << "no GL context (run under xvfb-run)";
    QDir().mkpath(QStringLiteral("/tmp/shots/wtex"));
    withPlate.save(QStringLiteral("/tmp/shots/wtex/general-bracket-3d.png"));
    EXPECT_GT(DrawnPixels(withPlate), 5000);
    // the plate is drawn only for a bracket with bolt positions: without them the picture loses it
    world.ClearBracketBolts();
    const QImage withoutPlate = Render(GraphicMaterialLibrary(), world);
    int differing = 0;
    for (int y = 0; y < withPlate.height(); ++y)
        for (int x = 0; x < withPlate.width(); ++x)
            if (withPlate.pixel(x, y) != withoutPlate.pixel(x, y)) ++differing;
    EXPECT_GT(differing, 500);
}

} // namespace
