// The concrete and reinforcement checks under tension of the European modules: the dispatch, the concrete
// cone, the rebar anchor's anchorage and the supplementary reinforcement (steel and anchorage).
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "reports/DataModulReport_EU.h"
#include "reports/EuropeanChecks.h"
#include "reports/ReinforcementTensionChecks.h"
#include "reports/ReportProfile.h"

#include <limits>

// Decides which tension checks an anchor gets and writes them from its stored records. A performed
// rebar anchorage check replaces everything else; otherwise pull-out comes first, followed by the
// supplementary reinforcement, the concrete cone or both, depending on which governs and on
// whether non-governing checks are shown. The single checks build their symbols from the report
// context and pass the result to AddCheck, several of them through shared builders that also
// receive the fire flag.
void TDataModulReport_EU::NachweiseBetonZug(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    // The record may exist without its check having been performed, so the flag is tested as well;
    // in that case the normal sequence below runs.
    if (aAnchor->FZugBetonversagenRebar && aAnchor->FZugBetonversagenRebar->FNWGefuehrt) {
        NachweisRebarTailN(aSuffix, aAnchor);
        return;
    }
    NachweisHerausziehen(aSuffix, aAnchor);
    const bool all = ShowNichtMassgebendeNachweise();
    // If the reinforcement governs, its steel and anchorage are printed, otherwise the cone. With
    // all checks shown both conditions hold, so at least one group is always printed.
    if (aAnchor->FBewehrungMassgebendN || all) {
        NachweisZusatzbewehrungN(aSuffix, aAnchor);
        NachweisVerankerungN(aSuffix, aAnchor);
    }
    if (!aAnchor->FBewehrungMassgebendN || all) NachweisBetonausbruchN(aSuffix, aAnchor);
}

// Prints the action, the basic cone resistance, the factored resistance in symbols and then in
// numbers, and the utilisation.
void TDataModulReport_CustomEU::NachweisBetonausbruchN(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    using C = TZugBetonausbruchEU;
    const CheckContext context = Context();
    const QString f = context.Fire() ? QStringLiteral(",fi") : QString();
    // This position adds the factor ψ_{A,N}. The flag steers the symbolic line and the numeric
    // line, which have to show the same number of factors.
    const bool twoRails = context.channelPosition == cpTwoRailsBracket;
    const QString action = context.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    const QString rd = QStringLiteral("N_{Rd,c") + f + u'}';
    std::vector<FormulaLine> lines{
        ValueLine(action, QStringLiteral("= %.2f kN"),
                  [](const TNachweis& c) { return ReportValues{as<C>(c).FNEda}; }),
        EuropeanConeLine(context,
                         [](const TNachweis& n) {
                             const C& c = as<C>(n);
                             return ConeValues{c.Falpha_ch, c.Fhef, c.FNrkc0};
                         }),
        ValueLine(rd, QStringLiteral("= N^{0}_{Rk,c") + f + u'}' +
                          (twoRails ? QStringLiteral(" · ψ_{A,N}") : QString()) +
                          QStringLiteral(" · α_{s,N} · α_{c,N} · α_{e,N} · ψ_{re,N} · ψ_{ucr,N} / γ_{Mc") +
                          f + u'}')};
    // With a basic resistance of 40 kN, α_s = 0.80, α_c = 0.90, the other factors 1.00 and γ =
    // 1.50, the result is 19.20 kN; a ψ_{A,N} of 0.50 halves it to 9.60 kN.
    if (twoRails)
        lines.push_back(ValueLine(
            QString(), QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f · %.2f / %.2f = %.2f kN"),
            [](const TNachweis& n) {
                const C& c = as<C>(n);
                return ReportValues{c.FNrkc0,   c.FPsiAN,    c.FAlpha_sn, c.FAlpha_cn, c.FAlpha_en,
                                    c.FPsi_ren, c.FPsi_ucrn, c.FGammamc,  c.FNRdc};
            }));
    else
        lines.push_back(ValueLine(
            QString(), QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f / %.2f = %.2f kN"),
            [](const TNachweis& n) {
                const C& c = as<C>(n);
                return ReportValues{c.FNrkc0,   c.FAlpha_sn, c.FAlpha_cn, c.FAlpha_en,
                                    c.FPsi_ren, c.FPsi_ucrn, c.FGammamc,  c.FNRdc};
            }));
    lines.push_back(BetaLine(QStringLiteral("β_{N}"), action, rd));
    AddCheck(RecordCheck(1343, aAnchor->FZugBetonausbruch.get(), std::move(lines)), aSuffix);
}

// Relies on the caller for the test that the check was performed; it guards against a null anchor
// only.
void TDataModulReport_CustomEU::NachweisRebarTailN(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    const CheckContext context = Context();
    const TDBRailData_EU* data = context.profile.EuropeanData(context.rail);
    // Without catalog data the diameter is NaN, not 0.
    const double ds = data ? data->GetRebarAnchor_ds() : std::numeric_limits<double>::quiet_NaN();
    const QString action = context.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    AddCheck(RebarAnchorageCheck(context, aAnchor->FZugBetonversagenRebar.get(), action, action, ds,
                                 {RebarBondLine()}),
             aSuffix);
}

// The index ",re" marks the action as the force on the reinforcement. The partial factor is passed
// as a function that reads it from the record.
void TDataModulReport_EU::NachweisZusatzbewehrungN(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    AddCheck(
        SupplementaryTensionCheck(QStringLiteral("N_{") + Profile().ActionIndex(QStringLiteral(",re")) + u'}',
                                  Context().Fire(), aAnchor->FZugZulagebewehrung.get(),
                                  [](const TNachweis& c) { return as<TZugZulageBewehrungEU>(c).FGammaMsre; }),
        aSuffix);
}

// Uses the same action symbol as the steel check of the reinforcement but the bond failure record,
// and passes no partial factor.
void TDataModulReport_EU::NachweisVerankerungN(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    AddCheck(
        AnchorageTensionCheck(QStringLiteral("N_{") + Profile().ActionIndex(QStringLiteral(",re")) + u'}',
                              Context().Fire(), aAnchor->FZugVerbundversagen.get()),
        aSuffix);
}
