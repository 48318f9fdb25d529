// The short list of the governing checks of the European and Hong Kong reports (FillNachweiseKurz): the
// anchor group and the design-load group of the governing load position, each followed by its interaction
// rows; the load symbols in the index of the profile.
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReport_EU.h"
#include "reports/ReportProfile.h"

// Passes the governing set on to a method that takes it as a parameter, so the printing does not
// depend on where the set came from. Anchor rows come first, then load rows, and each row method
// closes with its own interaction rows. Units and action symbols are taken from the report
// profile, which lets the same rows serve reports with different notation. The rebar-tail side is
// settled once before either group is printed.
void TDataModulReport_CustomEU::FillNachweiseKurz() {
    FillNachweiseKurzFor(GetMassgebendeNachweise());
}

// The heading is written before anchor and load are tested, so a set with neither still leaves the
// numbered caption in the report.
void TDataModulReport_CustomEU::FillNachweiseKurzFor(const TGoverningChecksEU& aGoverning) {
    SetCaption(QStringLiteral("pplblMassgebendeNachweise"), GetNummerierteUeberschrift(1, GetResText(1439)));
    Element(QStringLiteral("pplblMassgebendeNachweise")).font.bold = true;
    const TAnchorLoadEU* anchor = aGoverning.anchor;
    const TDesignLoadEU* load = aGoverning.load;
    const TInteraktionResultEU& ir = aGoverning.interaction;
    // Both partners must be known here, before the first group is printed: the single result is
    // compared with Anchor and with Load, so the rebar-tail rows cannot come out twice.
    const RebarTailSide tails = KurzRebarTailSide(anchor, load);
    if (anchor) {
        AddKurzAnkerHeadline(*anchor);
        KurzAnkerZeilen(*anchor, ir, tails == RebarTailSide::Anchor);
    }
    if (load) {
        AddKurzLastHeadline(*load);
        KurzLastZeilen(*load, ir, tails == RebarTailSide::Load);
    }
}

namespace {

// Adds the direction mark to a resource text, so that the X and Y rows of a check can share one
// text id: 1229 serves both with " Y " and " X ".
QString titled(int32_t aId, const char* aMark) {
    return GetResText(aId) + QLatin1String(aMark);
}
// The load symbol aBase^{aIndex} in the design index of the profile.
QString actionOf(const ReportProfile& aProfile, const char* aBase, const char* aIndex = "") {
    // Without aIndex an empty index is passed on, as for the N and M symbols of the load rows.
    return aProfile.ActionSymbol(QLatin1String(aBase), QLatin1String(aIndex));
}

} // namespace

void TDataModulReport_CustomEU::KurzAnkerZeilen(const TAnchorLoadEU& a, const TInteraktionResultEU& ir,
                                                bool aRebarTails) {
    const ReportProfile& p = Profile();
    // The kind of force comes from the profile and is passed to each row written directly here; a
    // fixed ukKN would tie the rows to one unit.
    const uint8_t kN = p.forceKind;
    const bool listed = ShowNichtMassgebendeNachweise();
    KurzAnkerZugZeilen(a);
    KurzBetonZugZeilen(a);
    // The two symbols are built once and used for three pairs of rows: anchor, connection and
    // pryout.
    const QString ay = actionOf(p, "V", "ay"), ax = actionOf(p, "V", "ax");
    KurzZeile(titled(1229, " Y "), *a.FQuerAnkerY, ay, "V^{y}_{Rd,s,a}", kN, a.FQuerAnkerY->FVEda,
              a.FQuerAnkerY->FVrdsa);
    KurzZeile(titled(1229, " X "), *a.FQuerAnkerX, ax, "V^{x}_{Rd,s,a}", kN, a.FQuerAnkerX->FVEda,
              a.FQuerAnkerX->FVrdsa);
    KurzZeile(titled(1668, " Y "), *a.FQuerYAnkerSchiene, ay, "V^{y}_{Rd,s,c}", kN,
              a.FQuerYAnkerSchiene->FVEda, a.FQuerYAnkerSchiene->FVrdsc);
    KurzZeile(titled(1668, " X "), *a.FQuerXAnkerSchiene, ax, "V^{x}_{Rd,s,c}", kN,
              a.FQuerXAnkerSchiene->FVEda, a.FQuerXAnkerSchiene->FVrdsc);
    // The pryout results hold their action in differently named fields, FVeday for Y and FVedax
    // for X. Both rows show the same resistance symbol, but each reads FVRdcp from its own result.
    KurzZeile(titled(1230, " Y "), *a.FQuerYPryout, ay, "V_{Rd,cp}", kN, a.FQuerYPryout->FVeday,
              a.FQuerYPryout->FVRdcp);
    KurzZeile(titled(1230, " X "), *a.FQuerXPryout, ax, "V_{Rd,cp}", kN, a.FQuerXPryout->FVedax,
              a.FQuerXPryout->FVRdcp);
    // There is no 1.1 QEV result to pass here, hence the null pointer and the resistance 0. The
    // first flag closes the Y edge rows when reinforcement governs and listed is off; the last one
    // is fixed to true.
    KurzKantenZeilen(a, nullptr, 0, !a.FBewehrungMassgebendQuerY || listed, true);
    if (aRebarTails) KurzRebarTailZeilen(*a.FQuerRebarTailsStahl, *a.FQuerRebarTailsVerbund);
    // With FBewehrungMassgebendQuerY false and listed false, none of the four rows below appear
    // and the edge flag above is true; with listed true both sets are printed.
    if (a.FBewehrungMassgebendQuerY || listed) {
        // The "re" belongs in the subscript together with the index of the profile. actionOf would
        // set it as a superscript, so the symbol is put together by hand.
        const QString re = QStringLiteral("V_{") + p.ActionIndex(QStringLiteral(",re")) + u'}';
        KurzZeile(GetResText(1232), *a.FQuerZulagebewehrung, re, "N_{Rd,re}", kN,
                  a.FQuerZulagebewehrung->FVeda, a.FQuerZulagebewehrung->FNrdre);
        KurzZeile(GetResText(1233), *a.FQuerVerbundversagen, re, "N_{Rd,a}", kN,
                  a.FQuerVerbundversagen->FVeda, a.FQuerVerbundversagen->FNrdre);
        // The two rows share their symbols and differ in the text, 1234 against 1290, and in the
        // result they read.
        KurzZeile(GetResText(1234), *a.FQuerDozizo_Veda, actionOf(p, "V", "a"), "V_{Rd,re}", kN,
                  a.FQuerDozizo_Veda->FVed, a.FQuerDozizo_Veda->FVrdRe);
        KurzZeile(GetResText(1290), *a.FQuerDozizo_Ved, actionOf(p, "V", "a"), "V_{Rd,re}", kN,
                  a.FQuerDozizo_Ved->FVed, a.FQuerDozizo_Ved->FVrdRe);
    }
    // No 44.2 row and no longitudinal forms.
    KurzBetonInteraktion(BetonGroup(ir), false);
    // Only the power form gets a steel row; for any other format nothing is requested.
    if (ir.NachweisFormatStahl == nfFormel3ThermePowerAlpha) KurzPotenzInteraktion(1378, StahlGroup(ir));
}

// Apart from the rebar-tail rows, no row here depends on a flag: the check rows are requested for
// each load whether they govern or not. The load values stand in the same symbols as in the anchor
// part, built from the profile.
void TDataModulReport_CustomEU::KurzLastZeilen(const TDesignLoadEU& d, const TInteraktionResultEU& ir,
                                               bool aRebarTails) {
    const ReportProfile& p = Profile();
    const uint8_t kN = p.forceKind;
    KurzZeile(GetResText(1226), *d.FZugProfilschenkel, actionOf(p, "N"), "N_{Rd,s,l}", kN,
              d.FZugProfilschenkel->FNEd, d.FZugProfilschenkel->FNRds_l);
    KurzZeile(GetResText(1227), *d.FZugSchraube, actionOf(p, "N"), "N_{Rd,s,s}", kN, d.FZugSchraube->FNEd,
              d.FZugSchraube->FNRdss);
    // The one row here that compares moments, so it takes momentKind; with kN the value would be
    // shown as a force.
    KurzZeile(GetResText(1228), *d.FZugBiegungSchiene, actionOf(p, "M"), "M_{Rd,s,flex}", p.momentKind,
              d.FZugBiegungSchiene->FMEd, d.FZugBiegungSchiene->FMRds_flex);
    KurzZeile(titled(1236, " Y "), *d.FQuerYAufbiegungSchiene, actionOf(p, "V", "y"), "V^{y}_{Rd,s,l}", kN,
              d.FQuerYAufbiegungSchiene->FVEd, d.FQuerYAufbiegungSchiene->FVrds);
    KurzZeile(titled(1236, " X "), *d.FQuerXAufbiegungSchiene, actionOf(p, "V", "x"), "V^{x}_{Rd,s,l}", kN,
              d.FQuerXAufbiegungSchiene->FVEd, d.FQuerXAufbiegungSchiene->FVrds);
    KurzZeile(GetResText(1235), *d.FQuerSchraube, actionOf(p, "V"), "V_{Rd,s}", kN, d.FQuerSchraube->FVEd,
              d.FQuerSchraube->FVrds);
    // Has the same symbols as the screw shear row above; only the text tells the check with lever
    // arm from the one without.
    KurzZeile(GetResText(1237), *d.FQuerMitHebelarm, actionOf(p, "V"), "V_{Rd,s}", kN,
              d.FQuerMitHebelarm->FVEd, d.FQuerMitHebelarm->FVrds);
    if (aRebarTails) KurzRebarTailZeilen(*d.FQuerRebarTailsStahl, *d.FQuerRebarTailsVerbund);
    // Requested for every design load; each prints nothing for a zero value.
    KurzPotenzInteraktion(1376, SchieneGroup(ir));
    AddInteraktionPotenzKurz(1377, ir.betaNLoadScrew, ir.betaVLoadScrew, ir.alphaLoadScrew,
                             ir.ValueLoadScrew);
}
