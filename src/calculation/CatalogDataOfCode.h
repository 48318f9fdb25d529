#pragma once
// The data object of a catalog entry that a design code selects, and the unit of its lengths. Internal to the
// toolbox; the catalog entries' own Data()/US() follow the entry's design code, these follow the caller's.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnits.h"
#include "foundation/OwnCustomUnits.h"

class TDBRail;
class TDBScrew;
class TCustomDBRailData_EU;
class TDBRailData_US;
class TDBScrewData_Custom;

namespace precalc {

// Exactly one of the two is set, or neither (no channel, pmEN1992_4, a code outside the enumeration).
struct RailData {
    const TCustomDBRailData_EU* eu = nullptr;
    const TDBRailData_US* us = nullptr;
    bool any() const { return eu || us; }
};
RailData railData(TProductMode aProductMode, const TDBRail* aRail);
// Null for no bolt, pmEN1992_4 and codes outside the enumeration.
const TDBScrewData_Custom* screwData(TProductMode aProductMode, const TDBScrew* aScrew);

// Catalog lengths are inches for pmUSA_imperial and millimetres otherwise.
inline TLengthUnit lengthUnit(TProductMode aProductMode) {
    return aProductMode == pmUSA_imperial ? lu_in : lu_mm;
}
inline TXLengthUnit xLengthUnit(TProductMode aProductMode) {
    return aProductMode == pmUSA_imperial ? OwnCustomUnits::lu_in : OwnCustomUnits::lu_mm;
}
// Stresses inside the bar formulas: psi for pmUSA_imperial, N/mm² otherwise.
inline TStressUnit stressUnit(TProductMode aProductMode) {
    return aProductMode == pmUSA_imperial ? su_psi : su_N_mm2;
}

} // namespace precalc
