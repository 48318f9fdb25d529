/*
 * Turns the flat call log of a BuilderHarness into checkable pieces and compares them with
 * expectation tables. A test draws through the harness, Opened splits the log at each NewCon,
 * OpenedNamed picks one piece, and ExpectChains or ExpectTexts compare its calls with the table
 * rows. Colours are not in the log, so ExpectTexts also reads a scene dump. The log keeps growing
 * until the harness is cleared, and lookups return the oldest match, so a second drawing in the
 * same test needs a Clear first.
 */
#pragma once
// What the bracket builder tests share: point checks on recorded provider calls and a fixture with a
// European channel 40 x 25 (overhang 25, 300 long) and a bracket position.
#include "BuilderHarness.h"
#include "GraphicTestHelpers.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/BracketAnbauteil.h"
#include "model/BracketResult.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace brackettest {

using graphictest::ExpectNear;
using graphictest::L;
using graphictest::X;

// The points of a recorded polyline in builder coordinates.
inline std::vector<TPoint3D> PolyPoints(const ProviderCall& aPoly) {
    std::vector<TPoint3D> points;
    // Index 0 holds the extrusion that the AddPoly recorder puts in front, so the vertices start
    // at 1. An empty call, as First returns after a failure, gives an empty list.
    for (std::size_t i = 1; i < aPoly.points.size(); ++i)
        points.push_back(aPoly.points[i].FromOcsToWcs(aPoly.points[0]));
    return points;
}

// The corners of a recorded SOLID in builder coordinates.
inline std::vector<TPoint3D> SolidCorners(const ProviderCall& aSolid) {
    // Needs a recorded AddSolid call: four corners at 0 to 3 and the extrusion at 4, read without
    // a size check.
    std::vector<TPoint3D> corners;
    for (int i = 0; i < 4; ++i)
        corners.push_back(aSolid.points[i].FromOcsToWcs(aSolid.points[4]));
    return corners;
}

// The calls of one construction a builder opened, in order.
struct OpenedConstruction {
    QString name;
    int sortOrder = 0;
    std::vector<ProviderCall> calls;
    // The first call of aProvider; fails the test when there is none.
    ProviderCall First(const QString& aProvider) const {
        for (const ProviderCall& c : calls)
            if (c.provider == aProvider) return c;
        // ADD_FAILURE does not stop the test, so callers go on with an empty call and must check
        // its points before indexing them.
        ADD_FAILURE() << "no " << aProvider.toStdString() << " in " << name.toStdString();
        return {};
    }
};
// Each NewCon starts an entry and later calls go to the newest one: NewCon A, AddLine,
// AddMassText, NewCon B gives A with two calls and B with none. Calls before the first NewCon are
// dropped. Constructions the harness opens itself bypass the recorder, so what is drawn into them
// is counted to the last recorded NewCon.
inline std::vector<OpenedConstruction> Opened(const BuilderHarness& aHarness) {
    std::vector<OpenedConstruction> result;
    for (const ProviderCall& c : aHarness.calls)
        if (c.provider == "NewCon")
            result.push_back({c.text, int(c.numbers[0]), {}});
        else if (!result.empty())
            result.back().calls.push_back(c);
    return result;
}
// The names of the opened constructions without the concrete chains of the builder base.
inline std::vector<QString> BracketChainNames(const BuilderHarness& aHarness) {
    std::vector<QString> names;
    // Filters by name prefix alone, so load texts and other constructions that are not chains stay
    // in the list.
    for (const OpenedConstruction& c : Opened(aHarness))
        if (!c.name.startsWith(QLatin1String("Massketten_Beton"))) names.push_back(c.name);
    return names;
}
// The opened construction aName with aSortOrder; fails the test when there is none.
inline OpenedConstruction OpenedNamed(const BuilderHarness& aHarness, const QString& aName, int aSortOrder) {
    // Name and sort order together form the key, because one name can be opened with several sort
    // orders. A construction opened with a group is logged as "group/name" and must be asked for
    // that way.
    for (const OpenedConstruction& c : Opened(aHarness))
        if (c.name == aName && c.sortOrder == aSortOrder) return c;
    ADD_FAILURE() << "no construction " << aName.toStdString() << " " << aSortOrder;
    return {};
}

// One expected chain: P1, P2 and direction match the three points of AddMassKette, attachment the
// number of AddMassText, and offset both chain offsets.
struct ChainCase {
    const char* name;
    int sortOrder;
    TPoint3D P1, P2, direction;
    int attachment;
    double offset = 125;
};
// One expected load text that stands without a chain. The name also selects the load whose value
// the text must show.
struct TextCase {
    const char* name;
    int sortOrder;
    TPoint3D at;
    int attachment, color;
};

// Checks the chains and load texts of a drawing against the tables, the texts' colours in the scene.
inline void ExpectChains(const BuilderHarness& aHarness, const std::vector<ChainCase>& aChains) {
    for (const ChainCase& c : aChains) {
        const OpenedConstruction con = OpenedNamed(aHarness, QString::fromLatin1(c.name), c.sortOrder);
        const ProviderCall chain = con.First("AddMassKette");
        // First has already reported the missing chain; skipping the row avoids reading points
        // that are not there.
        if (chain.points.size() < 3) continue;
        const std::string what = std::string(c.name) + " " + std::to_string(c.sortOrder);
        ExpectNear(chain.points[0], c.P1, what + " P1");
        ExpectNear(chain.points[1], c.P2, what + " P2");
        ExpectNear(chain.points[2], c.direction, what + " direction");
        // Compared exactly, without the tolerance that the points get.
        EXPECT_EQ(chain.numbers, (std::vector<double>{c.offset, c.offset})) << what;
        EXPECT_EQ(con.First("AddMassText").numbers, (std::vector<double>{double(c.attachment)})) << what;
    }
}
inline void ExpectTexts(BuilderHarness& aHarness, const TPositionGrafik& aPosition,
                        const std::vector<TextCase>& aTexts, const TParameterBracket& b) {
    // One dump serves all rows, so everything must be drawn before this function is called.
    const SceneDump dump = aHarness.Dump();
    for (const TextCase& t : aTexts) {
        const OpenedConstruction con = OpenedNamed(aHarness, QString::fromLatin1(t.name), t.sortOrder);
        const ProviderCall text = con.First("AddMassText");
        if (text.points.empty()) continue;
        EXPECT_TRUE(std::none_of(con.calls.begin(), con.calls.end(),
                                 [](const ProviderCall& c) { return c.provider == "AddMassKette"; }))
            << t.name << " has no chain";
        ExpectNear(text.points[0], t.at, t.name);
        EXPECT_EQ(text.numbers[0], t.attachment) << t.name;
        // Any name other than N and Vy is checked against FVz.
        const ForceRecord& load = QLatin1String(t.name) == QLatin1String("N")    ? b.FN
                                  : QLatin1String(t.name) == QLatin1String("Vy") ? b.FVy
                                                                                 : b.FVz;
        EXPECT_EQ(text.text, TBracketAnbauteil::ForceText(aPosition, load.GetValue())) << t.name;
        const auto it = std::find_if(dump.begin(), dump.end(), [&](const DumpConstruction& c) {
            return c.name == QLatin1String(t.name) && c.sortOrder == t.sortOrder;
        });
        // The iterator is dereferenced next, so this must be fatal. ASSERT returns from this
        // function, which therefore has to be void, and the remaining rows are not checked.
        ASSERT_NE(it, dump.end()) << t.name;
        ASSERT_FALSE(it->entities.empty());
        EXPECT_EQ(it->entities.front().kind, "MTEXT");
        EXPECT_EQ(it->entities.front().color, t.color) << t.name;
    }
}

// A bracket result with bolt results at aBolts and the design pressure points (x, y, sigma in N/mm²).
inline std::unique_ptr<TBracketResult> MakeBracketResult(const std::vector<double>& aBolts,
                                                         const std::vector<std::array<double, 3>>& aPoints) {
    auto r = std::make_unique<TBracketResult>();
    for (double x : aBolts) {
        auto bolt = std::make_unique<TBracketScrewPositionResult>();
        // Just the x position is set; the other bolt values keep their defaults.
        bolt->Fx = X(x);
        r->BracketScrewPositionResultList().FItems.push_back(std::move(bolt));
    }
    auto list = std::make_unique<TPressurePointList>();
    for (const auto& p : aPoints) {
        TPressurePoint* item = list->NewItem();
        item->Fx = L(p[0]);
        item->Fy = L(p[1]);
        item->FSigma = StressRecord(p[2], su_N_mm2);
    }
    // The list moves into the result, so it has to be filled before this call.
    r->SetPressurePointList(etDesign, std::move(list));
    return r;
}

inline void SavePicture(const QImage& aImage, const char* aName) {
    // QImage::save does not create directories, so the path is made first. The result of saving is
    // not checked and does not affect the test.
    QDir().mkpath(QStringLiteral("/tmp/shots/w87"));
    aImage.save(QStringLiteral("/tmp/shots/w87/%1.png").arg(QLatin1String(aName)));
}

class BracketFixture : public testing::Test {
protected:
    void SetUp() override {
        // The registry is a singleton shared by all tests of the process; without clearing, the
        // point DrawLasten registers under key 5 would reach the next test.
        TVeryImportantPoints::Instance().Clear();
        rail.Initialize(store.NewItem(1, 0, 0, QStringLiteral("channel")));
        rail.SetProductMode(pmEurope);
        // The setters below dereference this pointer. A fatal failure in SetUp also keeps the test
        // body from running.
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
    // A small member with every edge, the bracket, its loads and aChains in 3D, saved under aName.
    QImage Picture3D(TCustomAnbauteil& aBuilder, const TGenericDoubleList& aLoads, const char* aName,
                     TShowMassketten aChains = {}) {
        // These edge settings and the view stay changed after the call, so later drawings in the
        // same test use them too.
        g().FHasC1_1 = g().FHasC1_2 = g().FHasC2_1 = g().FHasC2_2 = true;
        g().FC1_1Schiene = g().FC1_2Schiene = L(150);
        g().FC2_1Schiene = g().FC2_2Schiene = X(50);
        harness.view = BuilderView::Raum;
        // Taken after the edges are set, since the area depends on the geometry. The same object
        // then goes by reference through the concrete and the chains.
        TArea a = view.AreaBeton(false);
        harness.DrawBeton(aBuilder, view, rail, a);
        harness.DrawAnbauteile(aBuilder, view, rail, aLoads);
        harness.DrawLasten(aBuilder, view, rail, aLoads);
        if (!aChains.isEmpty()) harness.DrawMassketten(aBuilder, view, rail, aChains, aLoads, a);
        // Turned before Render, whose zoom then fits the rotated scene.
        harness.Rotate(-60, 200);
        const QImage picture = harness.Render(800, 600);
        SavePicture(picture, aName);
        return picture;
    }

    // Declaration order matters: view is bound to position, so position must be built before it
    // and destroyed after it.
    TUniversalList store;
    TDBRail rail;
    TZRBPosition position;
    TPositionGrafik view{position};
    BuilderHarness harness;
};

} // namespace brackettest
