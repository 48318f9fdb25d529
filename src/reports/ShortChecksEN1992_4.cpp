// The short list of the governing checks of the EN 1992-4 report (FillNachweiseKurz): the anchor group and
// the design-load group of the governing load position, each followed by its interaction rows.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/BoltShearChecks.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/GoverningChecks.h"
#include "reports/SharedRows.h"
#include "reports/TensionSteelChecks.h"

// Prints the governing anchor and load out of FResult as two optional groups that share one
// interaction result. Headline, check rows and interaction rows follow one another in each; for
// the anchor the interaction rows are written at the end of KurzAnkerZeilen, for the load in
// KurzLastGruppe itself. The rebar-tail side is chosen once for both, so those rows come out in
// one group at most.
void TDataModulReport_EN1992_4::FillNachweiseKurz() {
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    const auto* anchor = dynamic_cast<const TAnchorLoadEN1992_4*>(governing.anchor);
    // The load is cast as well, because KurzLastGruppe reads the rebar-tail checks as members of
    // TDesignLoadEN1992_4. A load of another type becomes null and its group is left out.
    const auto* load = dynamic_cast<const TDesignLoadEN1992_4*>(governing.load);
    SetCaption(QStringLiteral("pplblMassgebendeNachweise"), GetNummerierteUeberschrift(1, GetResText(1439)));
    Element(QStringLiteral("pplblMassgebendeNachweise")).font.bold = true;
    const RebarTailSide tails = KurzRebarTailSide(anchor, load);
    if (anchor) KurzAnkerGruppe(*anchor, governing.interaction, tails == RebarTailSide::Anchor);
    if (load) KurzLastGruppe(*load, governing.interaction, tails == RebarTailSide::Load);
}

void TDataModulReport_EN1992_4::KurzAnkerGruppe(const TAnchorLoadEN1992_4& a,
                                                const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    AddKurzAnkerHeadline(a);
    KurzAnkerZeilen(a, aIR, aRebarTails);
}

void TDataModulReport_EN1992_4::KurzAnkerZeilen(const TAnchorLoadEN1992_4& a,
                                                const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    const bool listed = ShowNichtMassgebendeNachweise();
    KurzAnkerZugZeilen(a);
    // Printed whether or not reinforcement governs in tension; this method does not consult
    // FBewehrungMassgebendN.
    KurzZeile(GetResText(20000800), *a.FZugSpalten, "N^{a}_{Ed}", "N_{Rd,sp}", ukKN, a.FZugSpalten->FNEda,
              a.FZugSpalten->FNRdsp);
    KurzBetonZugZeilen(a);

    KurzAnkerQuerZeilen(a, aIR);
    // Only the first flag depends on reinforcement, since this method has reinforcement rows for Y
    // alone; the second is fixed to true.
    KurzKantenZeilen(a, a.FQuerbetonkantenbruch1_1_QEV.get(), a.FQuerbetonkantenbruch1_1_QEV->FVRd_a,
                     !a.FBewehrungMassgebendQuerY || listed, true);
    if (aRebarTails) KurzRebarTailZeilen(*a.FQuerRebarTailsStahl, *a.FQuerRebarTailsVerbund);
    // The counterpart of the first edge flag above. If FBewehrungMassgebendQuerY is true and
    // listed is false, the edge flag is false and these rows appear; if both are false it is the
    // other way round; with listed true both sets are printed.
    if (a.FBewehrungMassgebendQuerY || listed) {
        KurzZeile(GetResText(1232), *a.FQuerZulagebewehrung, "V_{Ed,re}", "N^{a}_{Rd,re}", ukKN,
                  a.FQuerZulagebewehrung->FVeda, a.FQuerZulagebewehrung->FNrdrea);
        KurzZeile(GetResText(1233), *a.FQuerVerbundversagen, "V_{Ed,re}", "N^{a}_{Rd,re}", ukKN,
                  a.FQuerVerbundversagen->FVeda, a.FQuerVerbundversagen->FNrdrea);
        // Both results carry the same text and symbols, so only the order, FQuerDozizo_Veda first,
        // tells the two rows apart. The action is read from FVed in both.
        for (const TQuerDozizoEN1992_4* r : {a.FQuerDozizo_Veda.get(), a.FQuerDozizo_Ved.get()})
            KurzZeile(GetResText(20000829), *r, "V^{a}_{Ed}", "V_{Rd,re}", ukKN, r->FVed, r->FVrdRe);
    }

    KurzBetonInteraktion(BetonGroup(aIR), IsQEVBracketPosition(Context()));
    KurzDreiTermInteraktion(1378, aIR.NachweisFormatStahl, aIR.betaNAnchorStahl, aIR.betaVyAnchorStahl,
                            aIR.betaVxAnchorStahl, aIR.alphaAnchorStahl, aIR.ValueAnchorStahl);
}

void TDataModulReport_EN1992_4::KurzLastGruppe(const TDesignLoadEN1992_4& d,
                                               const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    AddKurzLastHeadline(d);
    KurzLastZeilen(d, aIR, "M^{y}_{Rd,flex}");
    // The flag is true only if the side chosen in FillNachweiseKurz is the load, and both checks
    // are then dereferenced without a further test.
    if (aRebarTails) KurzRebarTailZeilen(*d.FQuerRebarTailsStahl, *d.FQuerRebarTailsVerbund);

    KurzDreiTermInteraktion(1376, aIR.NachweisFormatRail, aIR.betaNLoadRail, aIR.betaVyLoadRail,
                            aIR.betaVxLoadRail, aIR.alphaLoadRail, aIR.ValueLoadRail);
    // The format nfOhneInteraktion suppresses the screw row altogether. The rail row above is
    // requested in any case and gets its format as an argument.
    if (aIR.NachweisFormatScrew != nfOhneInteraktion)
        AddInteraktionPotenzKurz(1377, aIR.betaNLoadScrew, aIR.betaVLoadScrew, aIR.alphaLoadScrew,
                                 aIR.ValueLoadScrew);
}
