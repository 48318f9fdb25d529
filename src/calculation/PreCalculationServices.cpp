/*
 * Forwards the bolt-length interface to the static functions of TPreCalculation and holds no state
 * of its own. Nut and washer queries are cut down to the height.
 */
#include "calculation/PreCalculationServices.h"

#include "calculation/PreCalculation.h"

XLengthRecord TPreCalculationBoltLengthServices::GetRailF(TProductMode aProductMode,
                                                          const TDBRail* aRail) const {
    return TPreCalculation::GetRailF(aProductMode, aRail);
}

XLengthRecord TPreCalculationBoltLengthServices::GetSchraubenUeberhang(TGewindeDurchmesserType aType) const {
    return TPreCalculation::GetSchraubenUeberhang(aType);
}

XLengthRecord
TPreCalculationBoltLengthServices::GetAbmessungMutterDIN934(TGewindeDurchmesserType aType) const {
    // The toolbox fills both outputs; the radius is dropped here.
    XLengthRecord h, r;
    TPreCalculation::GetAbmessungMutterDIN934(aType, h, r);
    return h;
}

XLengthRecord
TPreCalculationBoltLengthServices::GetAbmessungULScheibe_DIN125(TGewindeDurchmesserType aType) const {
    // Both radii are needed for the call only.
    XLengthRecord h, r1, r2;
    TPreCalculation::GetAbmessungULScheibe_DIN125(aType, h, r1, r2);
    return h;
}
