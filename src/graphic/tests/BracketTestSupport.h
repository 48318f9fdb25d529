#pragma once
// What the bracket builder tests share: point checks on recorded provider calls and a fixture with a
// European channel 40 x 25 (overhang 25, 300 long) and a bracket position.
#include "BuilderHarness.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <string>
#include <vector>

namespace brackettest {

inline void ExpectNear(const TPoint3D& actual, const TPoint3D& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// The points of a recorded polyline in builder coordinates.
inline std::vector<TPoint3D> PolyPoints(const ProviderCall& aPoly) {
    std::vector<TPoint3D> points;
    for (std::size_t i = 1; i < aPoly.points.size(); ++i)
        points.push_back(aPoly.points[i].FromOcsToWcs(aPoly.points[0]));
    return points;
}

// The corners of a recorded SOLID in builder coordinates.
inline std::vector<TPoint3D> SolidCorners(const ProviderCall& aSolid) {
    std::vector<TPoint3D> corners;
    for (int i = 0; i < 4; ++i)
        corners.push_back(aSolid.points[i].FromOcsToWcs(aSolid.points[4]));
    return corners;
}

inline XLengthRecord X(double v) {
    return XLengthRecord(v, OwnCustomUnits::lu_mm);
}
inline LengthRecord L(double v) {
    return LengthRecord(v, lu_mm);
}

inline void SavePicture(const QImage& aImage, const char* aName) {
    QDir().mkpath(QStringLiteral("/tmp/shots/w87"));
    aImage.save(QStringLiteral("/tmp/shots/w87/%1.png").arg(QLatin1String(aName)));
}

class BracketFixture : public testing::Test {
protected:
    void SetUp() override {
        TVeryImportantPoints::Instance().Clear();
        rail.Initialize(store.NewItem(1, 0, 0, QStringLiteral("channel")));
        rail.SetProductMode(pmEurope);
        ASSERT_NE(rail.CustomEU(), nullptr);
        rail.CustomEU()->SetProfilbreite(40);
        rail.CustomEU()->SetProfilHoehe(25);
        rail.CustomEU()->SetSchienenueberstand(25);
        position.Channel().FLaenge = X(300);
        position.Loads().SetLoadType(ltBracket);
        g().FBetonDicke = L(200);
        g().FAnbauteildicke = X(10);
    }
    TParameterGeometry& g() { return position.Geometry(); }
    TParameterBracket& b() { return position.Bracket(); }
    // A small member with every edge, the bracket and its loads in 3D, saved under aName.
    QImage Picture3D(TCustomAnbauteil& aBuilder, const TGenericDoubleList& aLoads, const char* aName) {
        g().FHasC1_1 = g().FHasC1_2 = g().FHasC2_1 = g().FHasC2_2 = true;
        g().FC1_1Schiene = g().FC1_2Schiene = L(150);
        g().FC2_1Schiene = g().FC2_2Schiene = X(50);
        harness.view = BuilderView::Raum;
        TArea a = view.AreaBeton(false);
        harness.DrawBeton(aBuilder, view, rail, a);
        harness.DrawAnbauteile(aBuilder, view, rail, aLoads);
        harness.DrawLasten(aBuilder, view, rail, aLoads);
        harness.Rotate(-60, 200);
        const QImage picture = harness.Render(800, 600);
        SavePicture(picture, aName);
        return picture;
    }

    TUniversalList store;
    TDBRail rail;
    TZRBPosition position;
    TPositionGrafik view{position};
    BuilderHarness harness;
};

} // namespace brackettest
