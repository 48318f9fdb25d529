/*
 * Both functions map a product mode to a data set through DirectDataSet and hand back the data
 * object that a channel or bolt holds for that set. A null entry or an unlisted data set gives the
 * empty result; an accessor's own result is passed on unchecked.
 */
#include "calculation/CatalogDataOfCode.h"

#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"

namespace precalc {

RailData railData(TProductMode aProductMode, const TDBRail* aRail) {
    if (!aRail) return {};
    // The first three sets fill eu and the other three us, so a caller has to test which pointer
    // is set before it reads a length.
    switch (DirectDataSet(aProductMode)) {
    case cdsEuMetrisch:
        return {aRail->CEN(), nullptr};
    case cdsHKMetrisch:
        return {aRail->HK(), nullptr};
    case cdsEN1992_4Metrisch:
        return {aRail->EN1992_4(), nullptr};
    case cdsUsImperial:
        return {nullptr, aRail->US_imperial()};
    case cdsUsMetrisch:
        return {nullptr, aRail->US_metrisch()};
    case cdsCaMetrisch:
        return {nullptr, aRail->CA()};
    default:
        return {};
    }
}

const TDBScrewData_Custom* screwData(TProductMode aProductMode, const TDBScrew* aScrew) {
    if (!aScrew) return nullptr;
    switch (DirectDataSet(aProductMode)) {
    case cdsEuMetrisch:
        return aScrew->CEN();
    case cdsHKMetrisch:
        return aScrew->HK();
    case cdsEN1992_4Metrisch:
        return aScrew->EN1992_4();
    case cdsUsImperial:
        return aScrew->US_imperial();
    case cdsUsMetrisch:
        return aScrew->US_metrisch();
    case cdsCaMetrisch:
        return aScrew->CA();
    default:
        return nullptr;
    }
}

} // namespace precalc
