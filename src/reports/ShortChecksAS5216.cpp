// The short list of the governing checks of the AS 5216 report (FillNachweiseKurz): the anchor group and the
// design-load group of the governing load position, each followed by its interaction rows.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/BoltShearChecks.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/GoverningChecks.h"
#include "reports/SharedRows.h"
#include "reports/TensionSteelChecks.h"

#include <algorithm>

// Prints the short list from one governing set: the anchor and load picked out of FResult, each
// optional, share the interaction result that came with them. Each group writes its headline, then
// its check rows, then its interaction rows. The side for the rebar-tail rows is chosen once from
// both partners and handed down as a flag, so at most one group prints them. In the anchor group,
// governing reinforcement and the plain concrete checks replace one another, unless the checks
// that do not govern are to be listed too.
RebarTailSide TDataModulReport_AS5216::KurzRebarTailSide(const TAnchorLoadAS5216* aAnchor,
                                                         const TCustomDesignLoadEN1992_4* aLoad) const {
    if (!FRail || !FRail->GetIsGeeignetFuerRebarTails()) return RebarTailSide::None;
    const LoadRebarTails load = LoadRebarTailsOf(aLoad);
    return ChooseRebarTailSide(aAnchor ? aAnchor->FQuerRebarTailsStahl.get() : nullptr,
                               aAnchor ? aAnchor->FQuerRebarTailsVerbund.get() : nullptr, load.steel,
                               load.bond);
}

void TDataModulReport_AS5216::FillNachweiseKurz() {
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    // The cast yields null both for a missing anchor and for one of another type; in either case
    // the anchor group is left out and KurzRebarTailSide sees no anchor.
    const auto* anchor = dynamic_cast<const TAnchorLoadAS5216*>(governing.anchor);
    const TCustomDesignLoadEN1992_4* load = governing.load;
    SetCaption(QStringLiteral("pplblMassgebendeNachweise"), GetNummerierteUeberschrift(1, GetResText(1439)));
    Element(QStringLiteral("pplblMassgebendeNachweise")).font.bold = true;
    const RebarTailSide tails = KurzRebarTailSide(anchor, load);
    if (anchor) KurzAnkerGruppe(*anchor, governing.interaction, tails == RebarTailSide::Anchor);
    if (load) KurzLastGruppe(*load, governing.interaction, tails == RebarTailSide::Load);
}

void TDataModulReport_AS5216::KurzAnkerGruppe(const TAnchorLoadAS5216& a,
                                              const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    AddKurzAnkerHeadline(a);
    KurzAnkerZeilen(a, aIR, aRebarTails);
    KurzAnkerInteraktion(aIR);
}

void TDataModulReport_AS5216::KurzAnkerZeilen(const TAnchorLoadAS5216& a,
                                              const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    // Opens both sides of each either-or choice below. With FBewehrungMassgebendN true and listed
    // false, only texts 1224 and 1225 are printed in the tension part; with listed true, 1223 and
    // 20000800 follow them.
    const bool listed = ShowNichtMassgebendeNachweise();
    // For anchor type atRT a single row function replaces the four reinforcement and concrete
    // tension rows, whatever listed says. A missing rail counts as another type.
    const bool rebarAnchor = FRail && FRail->GetAnkertyp() == atRT;
    KurzAnkerZugZeilen(a);
    if (!rebarAnchor) {
        if (a.FBewehrungMassgebendN || listed) {
            KurzZeile(GetResText(1224), *a.FZugZulagebewehrung, "N_{re}^{⁕}", "N_{Rd,re}", ukKN,
                      a.FZugZulagebewehrung->FNEdrea, a.FZugZulagebewehrung->FNRdre);
            KurzZeile(GetResText(1225), *a.FZugVerbundversagen, "N_{re}^{⁕}", "N_{Rd,a}", ukKN,
                      a.FZugVerbundversagen->FNEdrea, a.FZugVerbundversagen->FNrda);
        }
        if (!a.FBewehrungMassgebendN || listed) {
            KurzZeile(GetResText(1223), *a.FZugBetonausbruch, "N^{a,⁕}", "N_{Rd,c}", ukKN,
                      a.FZugBetonausbruch->FNEda, a.FZugBetonausbruch->FNRdc);
            KurzZeile(GetResText(20000800), *a.FZugSpalten, "N^{a,⁕}", "N_{Rd,sp}", ukKN,
                      a.FZugSpalten->FNEda, a.FZugSpalten->FNRdsp);
        }
    } else {
        KurzRebarAnchorZeile(a);
    }

    KurzAnkerQuerZeilen(a, aIR);
    // The two flags drop the edge rows of a direction once its reinforcement governs, Y first and
    // then X. They mirror the conditions of the reinforcement blocks below and must be changed
    // together with them.
    KurzKantenZeilen(a, a.FQuerbetonkantenbruch1_1_QEV.get(), a.FQuerbetonkantenbruch1_1_QEV->FVRd_a,
                     !a.FBewehrungMassgebendQuerY || listed, !a.FBewehrungMassgebendQuerX || listed);
    if (aRebarTails) KurzRebarTailZeilen(*a.FQuerRebarTailsStahl, *a.FQuerRebarTailsVerbund);

    // Prints one direction in the order steel, bond, edge steel, edge bond. aDirection only goes
    // into the symbol: "x" gives V_{x,re}^{⁕}. Steel and bond rows share their text ids with the
    // edge rows, so this order is what tells them apart.
    const auto reinforcement = [&](const char* aDirection, const auto& aSteel, const auto& aBond,
                                   const auto& aEdgeSteel, const auto& aEdgeBond, bool aBondNeedsEta) {
        const QString action = QStringLiteral("V_{%1,re}^{⁕}").arg(QLatin1String(aDirection));
        const auto one = [&](int32_t aText, const auto& r, bool aShown) {
            if (aShown)
                AddKurzVergleichNachweis(GetResText(aText), &r, Notation(action),
                                         Notation(QStringLiteral("N^{a}_{Rd,re}")), ukKN, r.FVeda, r.FNrdrea);
        };
        one(1232, aSteel, true);
        // With aBondNeedsEta set, a bond row appears only for a positive utilisation: FEta = 0
        // drops it, FEta = 0.4 keeps it. The X call sets the flag; the Y call does not, so its
        // bond rows appear even at 0.
        one(1233, aBond, !aBondNeedsEta || aBond.FEta > 0);
        one(1232, aEdgeSteel, true);
        one(1233, aEdgeBond, !aBondNeedsEta || aEdgeBond.FEta > 0);
    };
    if (a.FBewehrungMassgebendQuerX || listed)
        reinforcement("x", *a.FQuerZulageBewehrungStahlX, *a.FQuerZulageBewehrungVerbundX,
                      *a.FQuerRandBewehrungStahlX, *a.FQuerRandBewehrungVerbundX, true);
    if (a.FBewehrungMassgebendQuerY || listed)
        reinforcement("y", *a.FQuerZulageBewehrungStahlY, *a.FQuerZulageBewehrungVerbundY,
                      *a.FQuerRandBewehrungStahlY, *a.FQuerRandBewehrungVerbundY, false);
}

// The concrete row comes before the steel row. For the steel row only the format is replaced; the
// betas, the exponent and the value are passed on as they stand in aIR.
void TDataModulReport_AS5216::KurzAnkerInteraktion(const TInteraktionResultEN1992_4& aIR) {
    KurzBetonInteraktion(BetonGroup(aIR), IsQEVBracketPosition(Context()));
    // Without interaction the steel row is the power form as well.
    KurzDreiTermInteraktion(1378,
                            aIR.NachweisFormatStahl == nfOhneInteraktion ? nfFormel3ThermePowerAlpha
                                                                         : aIR.NachweisFormatStahl,
                            aIR.betaNAnchorStahl, aIR.betaVyAnchorStahl, aIR.betaVxAnchorStahl,
                            aIR.alphaAnchorStahl, aIR.ValueAnchorStahl);
}

void TDataModulReport_AS5216::KurzLastGruppe(const TCustomDesignLoadEN1992_4& d,
                                             const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    AddKurzLastHeadline(d);
    KurzLastZeilen(d, aIR, "M^{y}_{Rd,s,flex}");
    // The load arrives here as the common base type, so its rebar-tail checks are fetched through
    // LoadRebarTailsOf. The steel pointer is tested for the pair, so LoadRebarTailsOf has to
    // deliver the bond check whenever it delivers the steel check.
    if (const LoadRebarTails tails = LoadRebarTailsOf(&d); aRebarTails && tails.steel)
        KurzRebarTailZeilen(*tails.steel, *tails.bond);

    KurzDreiTermInteraktion(1376, aIR.NachweisFormatRail, aIR.betaNLoadRail, aIR.betaVyLoadRail,
                            aIR.betaVxLoadRail, aIR.alphaLoadRail, aIR.ValueLoadRail);
    // This row takes no format and is requested for every load, whereas the rail row above follows
    // NachweisFormatRail.
    AddInteraktionPotenzKurz(1377, aIR.betaNLoadScrew, aIR.betaVLoadScrew, aIR.alphaLoadScrew,
                             aIR.ValueLoadScrew);
}
