// Pictures of drawings that are never shown: the document's bitmap output and the metafile.
#include "GrafikTestSupport.h"
#include "ImageChecks.h"

#include "cad/drawing/CAD_View.h"
#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <QPainter>
#include <QPicture>

#include <cmath>

namespace {

// Renders drawings into images without showing a window and counts the drawn pixels, so a blank
// picture fails. The tests open a construction, add entities to it, fit the view with ZoomAll and
// only then draw. Without a GL context SetUp skips the test; with one it sets the view's size and
// shaded filling. One drawing also goes through a QPicture and is played back.
class RenderTest : public GrafikTest {
protected:
    void SetUp() override {
        GrafikTest::SetUp();
        view = doc().CurrentView();
        if (!view->HasGL()) GTEST_SKIP() << "no GL context (run under xvfb-run)";
        view->SetSize(400, 300);
        grafik->SetFillmode(fmShaded);
    }
    TCAD_View* view = nullptr;
};

TEST_F(RenderTest, LinePolylineAndDimensionTextGiveAPicture) {
    grafik->AddConstruction("Beton", "Kante", 1, false);
    grafik->AddLine({-500, -200, 0}, {500, -200, 0}, 1, 2);
    TPoint3DList outline;
    for (TPoint3D p :
         {TPoint3D{-400, 0, 0}, TPoint3D{400, 0, 0}, TPoint3D{400, 150, 0}, TPoint3D{-400, 150, 0}})
        outline.Add(p);
    grafik->AddPoly(5, {0, 0, 1}, outline, {}, 0, 1);
    grafik->AddConstruction("Massketten", "Kette", 402, false);
    const TPoint3D text = grafik->AddMassKette({-400, 0, 0}, {400, 0, 0}, {0, -1, 0}, amMiddle, 60, 60);
    grafik->AddMassText(text, "800", 5);
    grafik->ZoomAll();

    QImage picture(400, 300, QImage::Format_RGB32);
    doc().DrawBitmap2(picture, 1.0, true);
    SaveShot(picture, "line-polyline-dimension");
    EXPECT_GT(DrawnPixels(picture), 400) << "not blank";

    QPicture metafile;
    metafile.setBoundingRect(QRect(0, 0, 400, 300));
    grafik->DrawToMetafile(metafile);
    QImage played(400, 300, QImage::Format_RGB32);
    played.fill(Qt::white);
    // The temporary painter ends with this statement, so the replay is finished before the pixels
    // are counted. The white fill makes sure that they come from the recorded commands.
    QPainter(&played).drawPicture(0, 0, metafile);
    EXPECT_GT(DrawnPixels(played), 400) << "the metafile holds the picture";
}

// A channel of 600 mm with two round anchors and its length dimensioned, seen from above at an angle.
TEST_F(RenderTest, ChannelWithAnchorsAndDimensionChain) {
    // The rail wraps an item that the store holds, so the store is declared first and outlives the
    // rail.
    TUniversalList store;
    TDBRail rail;
    rail.Initialize(store.NewItem(1, 0, 0, QStringLiteral("channel")));
    rail.SetAnkertyp(atR);
    auto fill = [](TKonturlist& list, std::initializer_list<std::pair<double, double>> points) {
        for (auto [x, y] : points) {
            TKonturpunkt* k = list.NewItem();
            k->Setx(x);
            k->Sety(y);
        }
    };
    // The contour runs once around the channel's section: 28 wide, 15 high, walls 2 thick, with an
    // opening from -6 to 6 at y = 0.
    fill(*rail.RailKonturlist(), {{-14, 0},
                                  {-14, 15},
                                  {14, 15},
                                  {14, 0},
                                  {6, 0},
                                  {6, 2},
                                  {12, 2},
                                  {12, 13},
                                  {-12, 13},
                                  {-12, 2},
                                  {-6, 2},
                                  {-6, 0}});
    // Half of the anchor's profile, from the axis at x = 0 back to it: it starts at 13, the inner
    // face of the channel's back, has a shaft of radius 4 and a head of radius 9 up to 90.
    fill(*rail.AnchorKonturlist(), {{0, 13}, {4, 13}, {4, 80}, {9, 85}, {9, 90}, {0, 90}});

    grafik->AddConstruction("Schiene", "Schiene", 100, true);
    ASSERT_NE(grafik->AddSchienenKontur(rail, {-300, 0, 0}, {1, 0, 0}, 600, M_PI), nullptr);
    for (double x : {-200.0, 200.0}) {
        ASSERT_NE(grafik->AddAnkerKontur(rail, {x, 0, 0}, {0, 0, -1}, 1, 0.2, 0, false), nullptr);
    }
    grafik->AddConstruction("Massketten", "Laenge", 402, false);
    const TPoint3D text = grafik->AddMassKette({-300, -14, 0}, {300, -14, 0}, {0, -1, 0}, amMiddle, 40, 40);
    grafik->AddMassText(text, "600", 5);
    view->RotateAxis(rotX, 55);
    view->RotateAxis(rotZ, 20);
    // Fitting comes after the rotations, which change the extents seen in the view.
    grafik->ZoomAll();

    QImage picture(800, 600, QImage::Format_RGB32);
    doc().DrawBitmap2(picture, 1.0, true);
    SaveShot(picture, "channel-with-anchors");
    EXPECT_GT(DrawnPixels(picture), 5000);
}

} // namespace
