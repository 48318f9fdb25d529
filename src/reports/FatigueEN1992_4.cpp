// The fatigue checks of the EN 1992-4 report: the derivation of each fatigue resistance of the governing
// anchor and design load, which the family writes into the fatigue section and its short table.
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/GoverningChecks.h"

std::vector<TDataModulReport_EN1992_4::FatigueRow> TDataModulReport_EN1992_4::FatigueChecks(bool& aAny) {
    std::vector<FatigueRow> out;
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    const TCustomAnchorLoadEN1992_4* anchor = governing.anchor;
    const TCustomDesignLoadEN1992_4* load = governing.load;
    aAny = anchor || load;
    if (!aAny) return out;
    AddGammaSteelFatigueRows(out, anchor ? anchor->FDynamicStahlversagen.get() : nullptr,
                             load ? load->FDynamicStahlversagen.get() : nullptr);
    if (anchor && anchor->FDynamicBetonausbruch->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicBetonausbruch;
        out.push_back(GammaConcreteFatigueRow(r, 20000080, 20000036,
                                              {"c", "ck,fat", "Mc,fat,n", r.FDeltaNEda, r.FDeltaNRdc,
                                               r.FEtackfat, r.FNRkc, r.FGammaMcfatn, r.FNedmin, r.FGammaMc}));
    }
    if (anchor && anchor->FDynamicHerausziehen->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicHerausziehen;
        out.push_back(GammaConcreteFatigueRow(r, 1342, 20000081,
                                              {"p", "pk,fat", "Mp,fat,n", r.FDeltaNEda, r.FDeltaRdp,
                                               r.FEtapkfat, r.FNRkp, r.FGammaMpfatn, r.FNedmin, r.FGammaMp}));
    }
    return out;
}
