/*
 * Copies the loads of a position into plain blocks for the drawing's labels. LastMassBloecke
 * decides by load type how many blocks there are and which position value they carry, and
 * GetLastWerte fills in the forces. The values are a snapshot in the display units, so they must
 * be read again when a unit changes.
 */
#include "graphic/PositionDrawingLabels.h"

#include "graphic/ReinforcementLayout.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "platform/RuntimeErrors.h"

namespace positiondrawing {

TLastWerte GetLastWerte(const TLoad& aLoad) {
    TLastWerte v;
    v.Nd = aLoad.FNdesign.GetValue();
    v.Vxd = aLoad.FVxdesign.GetValue();
    v.Vyd = aLoad.FVydesign.GetValue();
    v.Ng = aLoad.FNg.GetValue();
    v.Vxg = aLoad.FVxg.GetValue();
    v.Vyg = aLoad.FVyg.GetValue();
    v.Nq = aLoad.FNq.GetValue();
    v.Vxq = aLoad.FVxq.GetValue();
    v.Vyq = aLoad.FVyq.GetValue();
    v.DeltaNEd = aLoad.FDeltaNEdesign.GetValue();
    v.DeltaNEk = aLoad.FDeltaNek.GetValue();
    return v;
}

namespace {
// The first load of a single, pair or row; none when an older file holds the list without it.
const TLoad* FirstLoad(const TLoadList* aList) {
    // A list of another class, or an empty one, gives null, which add in LastMassBloecke drops:
    // that load then has no block.
    const auto* single = dynamic_cast<const TLoadSingle*>(aList);
    return single && single->Count() > 0 ? &single->Load() : nullptr;
}

TSymbolFamily SymbolFamilyOf(TProductMode aMode) {
    // The first match decides, and a mode matched by none of the tests ends as sfNone.
    if (IsAmericaMode(aMode)) return sfNorthAmerica;
    if (aMode == pmHongKong) return sfHongKong;
    // the European codes, the EN 1992-4:2018 codes and pmAustralia
    if (IsReinforcementEuFamily(aMode)) return sfEurope;
    return sfNone;
}
} // namespace

TLastMassBloecke LastMassBloecke(const TZRBPosition& aPosition) {
    const TParameterChannelLoad& loads = aPosition.Loads();
    const TLoadList* list = loads.LoadList();
    TLastMassBloecke result;
    result.ProductMode = aPosition.GetProductMode();
    result.SymbolFamily = SymbolFamilyOf(result.ProductMode);
    result.LoadType = loads.LoadType();
    result.Bemessungslasten = loads.FBemessungslasten;
    result.DynamischeBelastung = loads.FDynamischeBelastung;
    auto add = [&result](const TLoad* aLoad, bool aMitPosition, double aPosition) {
        if (aLoad) result.Bloecke.push_back({GetLastWerte(*aLoad), aMitPosition, aPosition});
    };
    switch (loads.LoadType()) {
    case ltSingle:
        add(FirstLoad(list), false, 0);
        break;
    case ltPair:
        add(FirstLoad(list), false, 0);
        // Both blocks of a pair show the same load, as its two loads share one set of values.
        add(FirstLoad(list), false, 0);
        break;
    case ltRegular: {
        const auto* row = dynamic_cast<const TLoadRegular*>(list);
        const int count = row ? row->FNumberOfLoads : 0;
        // Every block carries the spacing, not its own x: 3 loads 250 apart give three equal
        // blocks with Position 250. A list that is no row counts as 0 loads.
        for (int i = 0; i < count; ++i)
            add(FirstLoad(list), true, row->FDistanceLoads.GetValue());
        break;
    }
    case ltNonregular:
        for (int i = 0; list && i < list->Count(); ++i)
            add(&list->Items(i), true, list->Items(i).Fx.GetValue());
        break;
    case ltBracket:
        break;
    // A load type without a case raises instead of returning no blocks, so a new one needs its
    // case here; bracket loads return an empty list on purpose.
    default:
        throw EAssertionFailed(QStringLiteral("Lasttyp nicht behandelt (Massketten)"));
    }
    return result;
}

} // namespace positiondrawing
