#include "ViewTestWorld.h"

#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"

namespace {
const QString kRail = QStringLiteral("{00000000-0000-0000-0000-0000000000a1}");
const QString kScrew = QStringLiteral("{00000000-0000-0000-0000-000000000112}");

std::unique_ptr<TCatalogLists> Catalog() {
    auto lists = std::make_unique<TCatalogListsAdapter>();
    for (TCatalogKind kind : {ckRailsLength, ckRails, ckScrews, ckScrewConnections})
        lists->Recreate(kind);
    TDBRail* rail = lists->Rails()->NewItem();
    rail->SetID(1);
    rail->SetGUID(kRail);
    rail->SetProductMode(pmEurope);
    rail->CustomEU()->SetProfilbreite(40);
    rail->CustomEU()->SetProfilHoehe(25);
    rail->CustomEU()->SetSchienenueberstand(25);
    TDBScrew* screw = lists->Screws()->NewItem();
    screw->SetGUID(kScrew);
    screw->SetProductMode(pmEurope);
    screw->SetDurchmesser(QStringLiteral("M12"));
    screw->SetScrewType(stB2);
    return lists;
}
} // namespace

struct ViewTestWorld::Impl {
    TZRBPosition position;
};

ViewTestWorld::ViewTestWorld() : FImpl(std::make_unique<Impl>()) {
    dmZRB = std::make_unique<TdmZRB>(Catalog());
    TZRBPosition& p = FImpl->position;
    p.Channel().FTyp = kRail;
    p.Channel().FScrew = kScrew;
    p.Channel().FUserAnkeranzahl = true;
    p.Channel().FAnkeranzahl = 2;
    TParameterGeometry& g = p.Geometry();
    g.FChannelPosition = cpWand;
    g.FBetonDicke = LengthRecord(200, lu_mm);
    g.FBetondeckung = LengthRecord(30, lu_mm);
    g.FAnbauteildicke = XLengthRecord(10, OwnCustomUnits::lu_mm);
    g.FHasC1_1 = g.FHasC1_2 = g.FHasC2_1 = g.FHasC2_2 = true;
    g.FC1_1Schiene = g.FC1_2Schiene = LengthRecord(150, lu_mm);
    SetChannelLength(1000);
    p.Loads().SetLoadType(ltSingle);
    p.Loads().FBemessungslasten = true;
    TLoad& load = dynamic_cast<TLoadSingle&>(*p.Loads().LoadList()).Load();
    load.FNdesign = ForceRecord(10, fu_kN);
    load.FVydesign = ForceRecord(5, fu_kN);
    dmZRB->SetCurrentPosition(&p);
}

ViewTestWorld::~ViewTestWorld() {
    dmZRB.reset();
}

const TZRBPosition* ViewTestWorld::Position() const {
    return &FImpl->position;
}

void ViewTestWorld::SetChannelPosition(TChannelPosition aValue) {
    FImpl->position.Geometry().FChannelPosition = aValue;
}

void ViewTestWorld::SetChannelLength(double aMillimetres) {
    FImpl->position.Channel().FLaenge = XLengthRecord(aMillimetres, OwnCustomUnits::lu_mm);
}
