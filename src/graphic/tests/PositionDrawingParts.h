#pragma once
// What the load-label and channel/bolt tests of the position drawing share: a catalog of one European channel
// 40 x 25 (lips t = 3, head depth f = 6, with a profile and a round anchor contour) and one M12 bolt, a wall
// position of 1000 mm with a single load on it, and the drawing through the model-free harness.
#include "GraphicTestHelpers.h"
#include "PositionDrawingHarness.h"

#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace drawingparts {

inline const QString kRail = QStringLiteral("{00000000-0000-0000-0000-0000000000a1}");
inline const QString kScrew = QStringLiteral("{00000000-0000-0000-0000-000000000112}");

using graphictest::ExpectNear;
using graphictest::kN;
using graphictest::L;
using graphictest::X;

// x, y and the bulge (z) of each point.
inline void FillContour(TKonturlist& aList, const std::vector<TPoint3D>& aPoints) {
    for (const TPoint3D& p : aPoints) {
        TKonturpunkt* k = aList.NewItem();
        k->Setx(p.x);
        k->Sety(p.y);
        k->SetBulge(p.z);
    }
}

// A wall position of 1000 mm on the channel aRail, 200 mm thick with a cover of 30 mm and a 10 mm fixture,
// with a single load.
inline std::unique_ptr<TZRBPosition> WallPosition(const QString& aRail) {
    auto position = std::make_unique<TZRBPosition>();
    position->Channel().FTyp = aRail;
    position->Channel().FLaenge = X(1000);
    TParameterGeometry& g = position->Geometry();
    g.FChannelPosition = cpWand;
    g.FBetonDicke = L(200);
    g.FBetondeckung = L(30);
    g.FAnbauteildicke = X(10);
    position->Loads().SetLoadType(ltSingle);
    return position;
}

inline std::unique_ptr<TCatalogLists> PartsCatalog(bool aWithScrew = true, bool aWithProfile = true) {
    auto lists = std::make_unique<TCatalogListsAdapter>();
    for (TCatalogKind kind : {ckRailsLength, ckRails, ckScrews, ckScrewConnections})
        lists->Recreate(kind);
    TDBRail* rail = lists->Rails()->NewItem();
    rail->SetID(1);
    rail->SetGUID(kRail);
    rail->SetProductMode(pmEurope);
    rail->SetAnkerbreite(20);
    TCustomDBRailData_EU& eu = *rail->CustomEU();
    eu.SetProfilbreite(40);
    eu.SetProfilHoehe(25);
    eu.SetSchienenueberstand(25);
    eu.Sett(3);
    eu.Setf(6);
    // the profile seen along the channel and a round anchor 100 deep
    if (aWithProfile)
        FillContour(*rail->RailKonturlist(), {{-20, 0, 0}, {20, 0, 0}, {20, -25, 0}, {-20, -25, 0}});
    FillContour(*rail->AnchorKonturlist(),
                {{0, 25, 0}, {10, 25, 0}, {4, 30, 0}, {4, 115, 0}, {12, 118, 0}, {12, 125, 0}, {0, 125, 0}});
    // the standard length of 1000 mm with three anchors
    TDBRailsLength* row = lists->RailsLengths()->NewItem();
    row->SetIDRail(1);
    row->SetLaenge(1000);
    row->SetAnzahlAnker(3);
    if (aWithScrew) {
        TDBScrew* screw = lists->Screws()->NewItem();
        screw->SetGUID(kScrew);
        screw->SetProductMode(pmEurope);
        screw->SetDurchmesser(QStringLiteral("M12"));
        // no stand-off plate for M12, so a stand-off stack takes DIN 125 washers (2.5 mm)
        screw->SetScrewType(stB6);
    }
    return lists;
}

class PositionDrawingPartsTest : public testing::Test {
protected:
    void SetUp() override {
        savedFormat = platform::FormatSettings::current();
        platform::FormatSettings::setCurrent({u'.', u','});
        UseCatalog(PartsCatalog());
    }
    void TearDown() override {
        drawing.reset();
        dmZRB.reset();
        platform::FormatSettings::setCurrent(savedFormat);
    }
    void UseCatalog(std::unique_ptr<TCatalogLists> aCatalog) {
        drawing.reset();
        dmZRB = std::make_unique<TdmZRB>(std::move(aCatalog));
        position = WallPosition(kRail);
        position->Channel().FScrew = kScrew;
        dmZRB->SetCurrentPosition(position.get());
        drawing = std::make_unique<PositionDrawingHarness>(QStringLiteral("/tmp/shots/w89b"));
        drawing->SetPosition(position.get());
    }
    TParameterGeometry& g() { return position->Geometry(); }
    TParameterChannelLoad& loads() { return position->Loads(); }
    TDBRail& rail() { return *dynamic_cast<TCatalogListsAdapter&>(*dmZRB->Catalog()).Rails()->GetItem(0); }
    // The non-regular loads at these x (mm).
    void NonRegular(const std::vector<double>& aX) {
        loads().SetLoadType(ltNonregular);
        TLoadList& list = *loads().LoadList();
        list.FItems.clear();
        for (double x : aX)
            list.Add().Fx = X(x);
    }

    platform::FormatSettings savedFormat;
    std::unique_ptr<TZRBPosition> position;
    std::unique_ptr<PositionDrawingHarness> drawing;
};

} // namespace drawingparts
