// The fatigue checks of the European and Hong Kong reports: the steel checks of the governing anchor and load
// point as in the EN 1992-4 report, the concrete cone and pull-out with their efficiency factor and the
// static partial factor in both places; the action index of the profile.
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "reports/DataModulReport_EU.h"

std::vector<TDataModulReport_CustomEU::FatigueRow> TDataModulReport_CustomEU::FatigueChecks(bool& aAny) {
    std::vector<FatigueRow> out;
    const TGoverningChecksEU governing = GetMassgebendeNachweise();
    const TAnchorLoadEU* anchor = governing.anchor;
    const TDesignLoadEU* load = governing.load;
    aAny = anchor || load;
    if (!aAny) return out;
    AddGammaSteelFatigueRows(out, anchor ? anchor->FDynamicStahlversagen.get() : nullptr,
                             load ? load->FDynamicStahlversagen.get() : nullptr);
    if (anchor && anchor->FDynamicBetonausbruch->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicBetonausbruch;
        out.push_back(GammaConcreteFatigueRow(r, 20000080, 20000036,
                                              {"c", "cd,fat", "Mc", r.FDeltaNEda, r.FDeltaNRdc, r.FEtacdfat,
                                               r.FNRkc, r.FGammaMc, r.FNedmin, r.FGammaMc}));
    }
    if (anchor && anchor->FDynamicHerausziehen->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicHerausziehen;
        out.push_back(GammaConcreteFatigueRow(r, 1342, 20000081,
                                              {"p", "pd,fat", "Mp", r.FDeltaNEda, r.FDeltaRdp, r.FEtapdfat,
                                               r.FNRkp, r.FGammaMp, r.FNedmin, r.FGammaMp}));
    }
    return out;
}
