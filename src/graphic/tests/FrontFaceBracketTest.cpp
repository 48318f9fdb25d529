// The front-face bracket driven through the harness: the plate with its lugs and pins, and the loads at the
// pin with their sliding ranges.
#include "BracketTestSupport.h"
#include "ImageChecks.h"

#include "QStringPrinter.h"
#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/FrontFaceBracket.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <gtest/gtest.h>

#include <QDir>

#include <vector>

namespace {

using namespace brackettest;

class FrontFaceTest : public BracketFixture {
protected:
    void SetUp() override {
        BracketFixture::SetUp();
        TParameterGeometry& g = position.Geometry();
        g.FChannelPosition = cpFrontFaceBracket;
        // The default input.
        TParameterBracket& b = position.Bracket();
        b.Fb = X(200);
        b.Fd = L(130);
        b.FUe = L(50);
        b.Fh = L(70);
        b.Fa = X(65);
        b.Fy1 = L(80);
        b.Fz1 = L(50);
        b.ScrewPositions().NewItem()->Fx = X(50);
        b.ScrewPositions().NewItem()->Fx = X(150);
    }

    std::mt19937 generator{87};
    TFrontFaceBracket builder{generator};
    const TGenericDoubleList loads{-50, 50}; // x0 = -100
};

TEST_F(FrontFaceTest, PlateLugsAndPins) {
    harness.DrawAnbauteile(builder, view, rail, loads);
    const auto polys = harness.CallsOf("AddPoly");
    ASSERT_EQ(polys.size(), 2u) << "body and outline";
    ExpectNear(polys[0].points[0], {0, 1, 0});
    EXPECT_EQ(polys[0].numbers, (std::vector<double>{3, 130, 1}));
    std::vector<TPoint3D> pts;
    for (std::size_t i = 1; i < polys[0].points.size(); ++i)
        pts.push_back(polys[0].points[i].FromOcsToWcs({0, 1, 0}));
    ASSERT_EQ(pts.size(), 16u);
    // The plate from y -80 and x -100 ... 100, 10 thick; lugs in the planes -32.5 and 32.5, 70 high.
    const double xs[] = {-100, -100, -42.5, -37.5, -37.5, -27.5, -27.5, -22.5,
                         22.5, 27.5, 27.5,  37.5,  37.5,  42.5,  100,   100};
    const double zs[] = {0, 10, 10, 15, 70, 70, 15, 10, 10, 15, 70, 70, 15, 10, 10, 0};
    for (int i = 0; i < 16; ++i)
        ExpectNear(pts[i], {xs[i], -80, zs[i]}, "point " + std::to_string(i + 1));
    const auto outline = polys[1];
    EXPECT_EQ(outline.numbers, (std::vector<double>{7, 130.1, 1}));
    ExpectNear(outline.points[1].FromOcsToWcs({0, 1, 0}), {-100.05, -80.05, -0.05});
    // Two pins of radius 6 through the lugs at y -30, z 50.
    const auto pins = harness.CallsOf("AddCircle");
    ASSERT_EQ(pins.size(), 2u);
    const double lugs[] = {-32.5, 32.5};
    for (int i = 0; i < 2; ++i) {
        ExpectNear(pins[i].points[0], {1, 0, 0});
        ExpectNear(pins[i].points[1].FromOcsToWcs({1, 0, 0}), {lugs[i] - 10, -30, 50});
        EXPECT_EQ(pins[i].numbers, (std::vector<double>{20, 0, 6}));
    }
    for (const DumpConstruction& con : harness.Dump())
        for (const DumpEntity& e : con.entities)
            if (e.kind.contains(QLatin1String("CIRCLE"))) {
                EXPECT_EQ(e.color, 251);
                EXPECT_EQ(e.pxFlag, 3);
            }
}

TEST_F(FrontFaceTest, NoBoltPositionDrawsNoPlate) {
    b().ScrewPositions().Clear();
    harness.DrawAnbauteile(builder, view, rail, loads);
    EXPECT_TRUE(harness.calls.empty());
}

TEST_F(FrontFaceTest, LoadsAtThePin) {
    b().FN = ForceRecord(-5, fu_kN);
    position.Loads().FVerschiebebereich = true;
    dynamic_cast<TLoadBracket&>(*position.Loads().LoadList()).FToleranz = X(20);
    position.Geometry().FAbstand = X(15);
    harness.DrawLasten(builder, view, rail, loads);
    const auto arrows = harness.CallsOf("AddPfeil");
    ASSERT_EQ(arrows.size(), 3u);
    // The load point (0, -30, 50): tension 30 above along +Z, shears -Y and +X.
    ExpectNear(arrows[0].points[0], {0, -30, 80});
    ExpectNear(arrows[0].points[1], {0, 0, 1});
    EXPECT_EQ(arrows[0].numbers, (std::vector<double>{-100, 20}));
    ExpectNear(arrows[1].points[0], {0, -60, 50});
    ExpectNear(arrows[1].points[1], {0, -1, 0});
    ExpectNear(arrows[2].points[0], {30, -30, 50});
    ExpectNear(arrows[2].points[1], {1, 0, 0});
    EXPECT_TRUE(harness.CallsOf("AddRoundArrow").empty());
    const auto ranges = harness.CallsOf("AddLastToleranz");
    ASSERT_EQ(ranges.size(), 4u);
    // Tension range at z = spacer + 60, shear range at y = +60, L = -70, R = 70.
    ExpectNear(ranges[0].points[0], {-50, 0, 75});
    ExpectNear(ranges[0].points[1], {-70, 0, 75});
    ExpectNear(ranges[1].points[1], {70, 0, 75});
    ExpectNear(ranges[2].points[0], {-50, 60, 65});
    ExpectNear(ranges[3].points[1], {70, 60, 65});
    const auto lines = harness.CallsOf("AddLine");
    ASSERT_EQ(lines.size(), 3u);
    ExpectNear(lines[2].points[0], {0, -30, 50.05 - 75});
}

TEST_F(FrontFaceTest, PictureOfTheBracket) {
    EXPECT_GT(DrawnPixels(Picture3D(builder, TGenericDoubleList{-50, 50}, "front-face-bracket-3d")), 20000);
}

} // namespace
