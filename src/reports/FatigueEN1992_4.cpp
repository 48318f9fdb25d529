// The fatigue checks of the EN 1992-4 report: the derivation of each fatigue resistance of the governing
// anchor and design load (the γ form with the fatigue partial factors), which the family writes into the
// fatigue section and its short table.
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/GoverningChecks.h"

std::vector<TDataModulReport_EN1992_4::FatigueRow> TDataModulReport_EN1992_4::FatigueChecks(bool& aAny) {
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    return GammaFatigueChecks(governing.anchor, governing.load, aAny);
}
