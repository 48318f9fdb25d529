#pragma once
// The product-value toolbox behind the data module's interface for its bolt-length check.
#include "model/CatalogLists.h"

class TPreCalculationBoltLengthServices : public TPreCalculationServices {
public:
    XLengthRecord GetRailF(TProductMode aProductMode, const TDBRail* aRail) const override;
    XLengthRecord GetSchraubenUeberhang(TGewindeDurchmesserType aType) const override;
    XLengthRecord GetAbmessungMutterDIN934(TGewindeDurchmesserType aType) const override;
    XLengthRecord GetAbmessungULScheibe_DIN125(TGewindeDurchmesserType aType) const override;
};
