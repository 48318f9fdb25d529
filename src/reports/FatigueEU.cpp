// The fatigue checks of the European and Hong Kong reports: the steel checks of the governing anchor and load
// point as in the EN 1992-4 report, the concrete cone and pull-out with their efficiency factor and the
// static partial factor in both places; the action index of the profile.
#include "reports/DataModulReport_EU.h"

std::vector<TDataModulReport_CustomEU::FatigueRow> TDataModulReport_CustomEU::FatigueChecks(bool& aAny) {
    const TGoverningChecksEU governing = GetMassgebendeNachweise();
    return GammaFatigueChecks(governing.anchor, governing.load, aAny);
}
