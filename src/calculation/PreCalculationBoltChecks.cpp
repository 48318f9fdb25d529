// Whether a bolt suits the position's bolt spacing and fire design.
#include "calculation/PreCalculation.h"

#include "calculation/CatalogDataOfCode.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterLoads.h"

#include <cmath>

bool TPreCalculation::CheckAchsabstaendeSchrauben(const TDBRail* /*aRail*/, const TDBScrew* aScrew,
                                                  const TPreCalcPosition& aPosition) {
    // The minimum spacing depends only on the bolt and the code. The branches below compare it
    // with the distances between loads; a spacing equal to it passes.
    const XLengthRecord smin = GetScrewCMinSMin(aPosition.ProductMode(), aScrew);
    const TParameterChannelLoad& loads = *aPosition.Loads;
    const TLoadList* list = loads.LoadList();
    switch (loads.LoadType()) {
    case ltSingle:
        return true;
    case ltPair:
    case ltRegular: {
        // One distance describes the whole group, so a single comparison is enough. A list that
        // does not cast to TLoadPair passes unchecked.
        const auto* pair = dynamic_cast<const TLoadPair*>(list);
        return !pair || !(pair->FDistanceLoads < smin);
    }
    case ltNonregular:
        if (!list) return true;
        // Every load is compared with every other one, not just its neighbour, so the result does
        // not depend on the order of the list. Two loads at the same place have distance 0 and
        // fail for any positive minimum.
        for (int i = 0; i < list->Count(); ++i)
            for (int j = 0; j < list->Count(); ++j)
                if (i != j && XLengthRecord::Abs(list->Items(i).Fx - list->Items(j).Fx) < smin) return false;
        return true;
    case ltBracket: {
        if (!list) return true;
        // Bracket bolts also differ in Fy, so the straight-line distance counts: offsets of 30 and
        // 40 give 50, which meets a minimum of 48 although neither offset does alone.
        const double limit = smin.GetValue();
        for (int i = 0; i < list->Count(); ++i)
            for (int j = 0; j < list->Count(); ++j) {
                if (i == j) continue;
                const double dx = list->Items(i).Fx.GetValue() - list->Items(j).Fx.GetValue();
                const double dy = list->Items(i).Fy.GetValue() - list->Items(j).Fy.GetValue();
                if (TXLengthValue::LessThan(std::sqrt(dx * dx + dy * dy), limit)) return false;
            }
        return true;
    }
    }
    return true;
}

bool TPreCalculation::CheckBrandbeanspruchung(TProductMode aProductMode,
                                              const TDBScrewConnectionlist* aConnectionList,
                                              TFeuerwiderstandsdauer aFeuerwiderstandsdauer,
                                              const TDBRail* aRail, const TDBScrew* aScrew) {
    // Stands before the test for fwdNone, so this code gives false even when no fire resistance is
    // asked for.
    if (aProductMode == pmEN1992_4) return false;
    // Without a fire requirement the bolt passes before any catalog data are looked up.
    if (aFeuerwiderstandsdauer == fwdNone) return true;
    switch (aProductMode) {
    case pmEurope:
    case pmHongKong: {
        const auto* data =
            dynamic_cast<const TCustomDBScrewData_EU*>(precalc::screwData(aProductMode, aScrew));
        // These codes rest on one catalog value, whatever duration is asked for. Missing or
        // non-European bolt data fail.
        return data && data->GetNrks_fi90() != 0;
    }
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK: {
        // Without a connection of the pair there is no fire resistance to rely on.
        if (!aConnectionList || !aRail || !aScrew) return false;
        // The fire values belong to the combination of channel and bolt, so they are looked up
        // with both IDs and not from the bolt alone.
        const TDBScrewConnection* connection = aConnectionList->GetConnection(aRail->ID(), aScrew->ID());
        const TDBScrewConnectionData_EU* data = connection ? connection->EN1992_4() : nullptr;
        if (!data) return false;
        // Each duration has its own pair of values, and both must be positive: a bolt with only
        // one of them does not pass. A duration not listed gives false.
        switch (aFeuerwiderstandsdauer) {
        case fwdR30:
            return data->GetNrks30() > 0 && data->GetVrks30() > 0;
        case fwdR60:
            return data->GetNrks60() > 0 && data->GetVrks60() > 0;
        case fwdR90:
            return data->GetNrks90() > 0 && data->GetVrks90() > 0;
        case fwdR120:
            return data->GetNrks120() > 0 && data->GetVrks120() > 0;
        default:
            return false;
        }
    }
    default:
        return false; // North America and Australia have no fire design of bolts
    }
}
