// Scene dumps of two default brackets, written by hand from the drawing rules (scale 0.1, object
// coordinates of the extrusion, every edge of the member present so that no break line is random; a SOLID
// keeps the face flags 1 and 2 of its construction).
#include "BracketTestSupport.h"

#include "QStringPrinter.h"
#include "foundation/DoubleList.h"
#include "graphic/FrontFaceBracket.h"
#include "graphic/TopOfSlabBracket.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace brackettest;

class BracketGoldenTest : public BracketFixture {
protected:
    void SetUp() override {
        BracketFixture::SetUp();
        g().FHasC1_1 = g().FHasC1_2 = g().FHasC2_1 = g().FHasC2_2 = true;
        g().FC2_1Schiene = g().FC2_2Schiene = X(50);
        b().FPhase = L(20);
        b().ScrewPositions().NewItem()->Fx = X(50);
        b().ScrewPositions().NewItem()->Fx = X(150);
    }
    QString draw(TCustomAnbauteil& aBuilder, BuilderView aView) {
        harness.view = aView;
        TArea a = view.AreaBeton(false);
        harness.DrawBeton(aBuilder, view, rail, a);
        harness.DrawAnbauteile(aBuilder, view, rail, TGenericDoubleList{-50, 50});
        return DumpText(harness.Dump());
    }
    std::mt19937 generator{87};
};

// The member -200 ... 200 by -100 ... 150 with the chamfer lines at -100 and -80; the angle from x0 = -100,
// its profile (y, z) in the plane of +X with (y, z, x) as object coordinates.
TEST_F(BracketGoldenTest, DefaultMetricTopOfSlabBracketInTheFrontView) {
    g().FChannelPosition = cpTopOfSlabBracket;
    g().FC1_1Schiene = L(100);
    g().FC1_2Schiene = L(150);
    b().Fb = X(200);
    b().Fd = L(175);
    b().FUe = L(35);
    b().Fh = L(40);
    b().Fbp = L(20);
    b().Fcp = L(10);
    TTopOfSlabBracket builder{generator};
    const QString expected = QStringLiteral(
        "Beton/Beton1 507 snap=0 visible=1\n"
        "  LWPOLYLINE col=7 flag=7 mat=Beton thick=0 elev=0 extr=(0 0 1) (-20 -10 0) (20 -10 0) (20 15 0) "
        "(-20 15 0)\n"
        "  LINE col=7 flag=0 mat= thick=0 elev=0 extr=(0 0 1) (-20 -10 0) (20 -10 0)\n"
        "  LINE col=7 flag=0 mat= thick=0 elev=0 extr=(0 0 1) (-20 -8 0) (20 -8 0)\n"
        "Anbauteile/Anbauteil1 511 snap=1 visible=1\n"
        "  LWPOLYLINE col=3 flag=7 mat=Anbauteil thick=20 elev=-10 extr=(1 0 0) (3.5 0 0) (-14 0 0) (-14 4 "
        "0) "
        "(-13 4 0) (-13 1.3 0) (-12.4 1 0) (3.5 1 0)\n"
        "  LWPOLYLINE col=7 flag=0 mat= thick=20.01 elev=-10.005 extr=(1 0 0) (3.505 -0.005 0) "
        "(-14.005 -0.005 0) (-14.005 4.005 0) (-12.995 4.005 0) (-12.995 1.305 0) (-12.395 1.005 0) "
        "(3.505 1.005 0)\n");
    EXPECT_EQ(draw(builder, BuilderView::Oben), expected);
}

// The member -200 ... 200 by -150 ... 150, 200 deep, without chamfer; the channel opening 40 wide and 25
// deep; the plate from x0 = -100 in the plane y = -80 of +Y with (-x, z, y) as object coordinates; the pins
// in the planes of +X.
TEST_F(BracketGoldenTest, DefaultFrontFaceBracketIn3D) {
    g().FChannelPosition = cpFrontFaceBracket;
    g().FC1_1Schiene = g().FC1_2Schiene = L(150);
    b().Fb = X(200);
    b().Fd = L(130);
    b().FUe = L(50);
    b().Fh = L(70);
    b().Fa = X(65);
    b().Fy1 = L(80);
    b().Fz1 = L(50);
    TFrontFaceBracket builder{generator};
    const QString expected = QStringLiteral(
        "Beton/BetonkanteC11 501 snap=1 visible=1\n"
        "  SOLID col=7 flag=3 mat=Betonkante thick=0 elev=0 extr=(0 1 0) (20 0 -15) (-20 0 -15) (-20 -20 "
        "-15) "
        "(20 -20 -15)\n"
        "Beton/BetonkanteC22 504 snap=1 visible=1\n"
        "  SOLID col=7 flag=3 mat=Betonkante thick=0 elev=0 extr=(-1 0 0) (15 0 -20) (-15 0 -20) (-15 -20 "
        "-20) "
        "(15 -20 -20)\n"
        "Beton/BetonkanteC12 502 snap=1 visible=1\n"
        "  SOLID col=7 flag=3 mat=Betonkante thick=0 elev=0 extr=(0 -1 0) (20 0 -15) (-20 0 -15) (-20 -20 "
        "-15) "
        "(20 -20 -15)\n"
        "Beton/BetonkanteC21 503 snap=1 visible=1\n"
        "  SOLID col=7 flag=3 mat=Betonkante thick=0 elev=0 extr=(1 0 0) (15 0 -20) (-15 0 -20) (-15 -20 "
        "-20) "
        "(15 -20 -20)\n"
        "Beton/Beton1 507 snap=0 visible=1\n"
        "  LWPOLYLINE col=7 flag=1 mat=Beton thick=0 elev=-20 extr=(0 0 1) (-20 15 0) (-20 -15 0) (20 -15 0) "
        "(20 15 0)\n"
        "  LWPOLYLINE col=3 flag=2 mat=Beton thick=0 elev=0 extr=(0 0 1) (-20 15 0) (-20 -15 0) (20 -15 0) "
        "(20 15 0) (-20 15 0) (-15 2 0) (15 2 0) (15 -2 0) (-15 -2 0) (-15 2 0) (-20 15 0)\n"
        "  LWPOLYLINE col=3 flag=5 mat=Beton thick=-2.5 elev=0 extr=(0 0 1) (-15 -2 0) (15 -2 0) (15 2 0) "
        "(-15 2 0) (-15 -2 0)\n"
        "Anbauteile/Anbauteil1 511 snap=1 visible=1\n"
        "  LWPOLYLINE col=3 flag=7 mat=Anbauteil thick=13 elev=-8 extr=(0 1 0) (10 0 0) (10 1 0) (4.25 1 0) "
        "(3.75 1.5 0) (3.75 7 0) (2.75 7 0) (2.75 1.5 0) (2.25 1 0) (-2.25 1 0) (-2.75 1.5 0) (-2.75 7 0) "
        "(-3.75 7 0) (-3.75 1.5 0) (-4.25 1 0) (-10 1 0) (-10 0 0)\n"
        "  LWPOLYLINE col=7 flag=0 mat= thick=13.01 elev=-8.005 extr=(0 1 0) (10.005 -0.005 0) "
        "(10.005 1.005 0) (4.255 1.005 0) (3.755 1.505 0) (3.755 7.005 0) (2.745 7.005 0) (2.745 1.505 0) "
        "(2.245 1.005 0) (-2.245 1.005 0) (-2.745 1.505 0) (-2.745 7.005 0) (-3.755 7.005 0) "
        "(-3.755 1.505 0) (-4.255 1.005 0) (-10.005 1.005 0) (-10.005 -0.005 0)\n"
        "  CIRCLE col=251 flag=3 mat= thick=2 elev=0 extr=(1 0 0) (-3 5 -4.25)\n"
        "  CIRCLE col=251 flag=3 mat= thick=2 elev=0 extr=(1 0 0) (-3 5 2.25)\n");
    EXPECT_EQ(draw(builder, BuilderView::Raum), expected);
}

} // namespace
