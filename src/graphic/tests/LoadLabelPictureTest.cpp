// The load labels in rendered pictures and in the scene: their texts lie in front of their white background.
#include "ImageChecks.h"
#include "ViewTestWorld.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntity.h"
#include "cad/entities/CADEntityList.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBGraphic2D.h"
#include "graphic/ZRBGraphic3D.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Pixels of a clear green: in these drawings only the labels of the longitudinal shear have it (the world's
// load has none, so there is no green arrow).
int GreenPixels(const QImage& image) {
    return CountPixels(image, [](QRgb p) { return qGreen(p) - std::max(qRed(p), qBlue(p)) > 50; });
}

template <typename View> QImage LabelPicture(const ViewTestWorld& aWorld, const char* aName) {
    const auto view = createGrafik<View>(nullptr, &GraphicMaterialLibrary());
    TCAD_View& cadView = *view->Document()->CurrentView();
    if (!cadView.HasGL()) return {};
    view->SetPosition(aWorld.Position());
    view->SetShowMassketten({smLasten});
    view->ReBuildAll();
    cadView.SetSize(640, 480);
    view->DoRotateOrigin(nullptr);
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::white);
    view->Document()->DrawBitmap2(picture, 1.0, true);
    QDir().mkpath(QStringLiteral("/tmp/shots/labels"));
    picture.save(QStringLiteral("/tmp/shots/labels/%1.png").arg(QLatin1String(aName)));
    return picture;
}

TEST(LoadLabelPicture, TheTextsOfAWallPositionShowInTheFrontAndThreeDViews) {
    ViewTestWorld world;
    world.SetChannelPosition(cpWand);
    const QImage front = LabelPicture<TBrakvikGrafik_2D_Oben>(world, "wall-front");
    if (front.isNull()) GTEST_SKIP() << "no GL context (run under xvfb-run)";
    const QImage perspective = LabelPicture<TBrakvikGrafik_3D>(world, "wall-3d");
    EXPECT_GT(GreenPixels(front), 40) << "the front view's label of the longitudinal shear";
    EXPECT_GT(GreenPixels(perspective), 40) << "the 3D view's";
}

// The largest and smallest z of the entities of the constructions with sort orders in [aFrom, aTo].
std::pair<double, double> DepthRange(TBrakvikCustomGrafik& aView, int aFrom, int aTo) {
    double high = -1e300, low = 1e300;
    for (int order = aFrom; order <= aTo; ++order) {
        TCustomGrafik::TConstructionRecords found;
        aView.CollectConstructions(order, aView.Document()->CurrentFloor()->ChildList(), &found, 1, true);
        for (const auto& record : found) {
            const TCAD_EntityList* entities = record.Construction->Entities();
            for (int i = 0; entities && i < entities->Count(); ++i) {
                TPoint3D emax{-1e300, -1e300, -1e300}, emin{1e300, 1e300, 1e300};
                if (!entities->GetItem(i)->Max_Min_Extents(emax, emin)) continue;
                high = std::max(high, emax.z);
                low = std::min(low, emin.z);
            }
        }
    }
    return {high, low};
}

// The texts and their background face +Z in these views: coplanar, the background hid the texts wherever
// the depth test let it win (a white box without texts in the front view).
TEST(LoadLabelPicture, TheBackgroundLiesBehindTheTextsOfAWallPosition) {
    ViewTestWorld world;
    world.SetChannelPosition(cpWand);
    const auto front = createGrafik<TBrakvikGrafik_2D_Oben>(nullptr, &GraphicMaterialLibrary());
    const auto perspective = createGrafik<TBrakvikGrafik_3D>(nullptr, &GraphicMaterialLibrary());
    for (TBrakvikCustomGrafik* view : {static_cast<TBrakvikCustomGrafik*>(front.get()),
                                       static_cast<TBrakvikCustomGrafik*>(perspective.get())}) {
        view->SetPosition(world.Position());
        view->SetShowMassketten({smLasten});
        view->ReBuildAll();
        const auto [textHigh, textLow] = DepthRange(*view, TBrakvikCustomGrafik::soLastMassStart,
                                                    TBrakvikCustomGrafik::soLastMassStart + 5);
        const auto [backHigh, backLow] = DepthRange(*view, TBrakvikCustomGrafik::soLastMassHintergrund,
                                                    TBrakvikCustomGrafik::soLastMassHintergrund);
        ASSERT_GT(textHigh, -1e299) << "the labels are drawn";
        ASSERT_GT(backHigh, -1e299) << "with a background";
        EXPECT_LT(backHigh, textLow - 0.05) << "behind the texts, not in their plane";
    }
}

} // namespace
