// The supplementary reinforcement under shear of the European modules: its steel and anchorage, and the
// anchor reinforcement verified by the channel's approval with the anchor's share and with a substitute load.
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "reports/DataModulReport_EU.h"
#include "reports/EuropeanChecks.h"
#include "reports/RebarTailChecks.h"
#include "reports/ReportProfile.h"
#include "reports/SharedRows.h"

namespace {

// Turns stored shear verifications into report tables. Each member function takes an anchor,
// builds the symbol texts from the profile's action index and the fire suffix, and passes checks
// made of formula lines to AddCheck. A line with numbers pairs a text pattern with a function that
// reads the record, so the printed resistances are stored results, and the values must follow the
// order of the placeholders. The supplementary checks clear listWhenNotPerformed through one
// shared helper, while the edge reinforcement first picks the anchor or the load as the source of
// both its checks.
CheckSpec unlisted(int32_t aTitle, const TNachweis* aRecord, std::vector<FormulaLine> aLines) {
    CheckSpec spec = RecordCheck(aTitle, aRecord, std::move(aLines));
    spec.listWhenNotPerformed = false;
    return spec;
}

// The variant of bond and hook with the smaller sum, the first on a tie, and that sum.
ReportValues bondAndHook(const TQuerDozizoEU& c) {
    // With 20 + 15 = 35 kN for variant 1 and 18 + 16 = 34 kN for variant 2, the test 34 >= 35
    // fails and the pair 18, 16 is returned. The total comes from the record's getter, not from
    // this pair, so the printed sum adds up only while both pick the same variant.
    const bool first = c.FVrkcBond2 + c.FVrkcHook2 >= c.FVrkcBond1 + c.FVrkcHook1;
    return {first ? c.FVrkcBond1 : c.FVrkcBond2, first ? c.FVrkcHook1 : c.FVrkcHook2, c.GetVrkCBondHook()};
}

// The suffix lands inside the index, so ",fi" gives V_{Rk,c,re,fi}. Parts A and B of the channel
// approval check share this line, each with its own record.
FormulaLine bondHookLine(const QString& aFi) {
    return ValueLine(QStringLiteral("V_{Rk,c,re") + aFi + u'}',
                     QStringLiteral("= V_{Rk,c,bond} + V_{Rk,c,hook} = %.2f kN + %.2f kN = %.2f kN"),
                     [](const TNachweis& c) { return bondAndHook(as<TQuerDozizoEU>(c)); });
}
FormulaLine steelCapacityLine() {
    return ValueLine(QStringLiteral("Σ(A_{s} · f_{yk})"), QStringLiteral("= %.2f kN"),
                     [](const TNachweis& c) { return ReportValues{as<TQuerDozizoEU>(c).GetVrkCAsFyk()}; });
}

} // namespace

// The acting shear is set against a resistance written as N, the characteristic value divided by γ
// and then by the eccentricity factor x. For example, 50 kN / 1.15 / 1.100 gives 39.53 kN.
void TDataModulReport_EU::NachweisZusatzbewehrungV(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    using C = TQuerZulageBewehrungEU;
    // Fire changes the index texts and the symbol of γ, but the same record fields are read in
    // both cases, so the record has to hold the values for the case being printed.
    const bool fire = Context().Fire();
    const QString f = fire ? QStringLiteral(",fi") : QString();
    const QString action = QStringLiteral("V_{") + Profile().ActionIndex(QStringLiteral(",re")) + u'}';
    const QString rd = QStringLiteral("N_{Rd,re") + f + u'}';
    AddCheck(unlisted(1344, aAnchor->FQuerZulagebewehrung.get(),
                      {ValueLine(action, QStringLiteral("= %.2f kN"),
                                 [](const TNachweis& c) { return ReportValues{as<C>(c).FVeda}; }),
                       ValueLine(rd,
                                 QStringLiteral("= N_{Rk,re") + f + QStringLiteral("} / γ_{") +
                                     (fire ? QStringLiteral("Ms,fi") : QStringLiteral("Ms,re")) +
                                     QStringLiteral("} / x = %.2f kN / %.2f / %.3f = %.2f kN"),
                                 [](const TNachweis& n) {
                                     const C& c = as<C>(n);
                                     // The order R_k, γ, x, R_d matches the pattern, which prints
                                     // x with three decimals and the rest with two.
                                     return ReportValues{c.FVrkre, c.FGammaMsre, c.FExzentrizitaet, c.FNrdre};
                                 }),
                       BetaLine(QStringLiteral("β_{V}"), action, rd)}),
             aSuffix);
}

// The anchorage resistance is printed as one finished value without its derivation, because the
// line reads just FNrdre. The utilisation line reuses the same two symbol texts, so the three
// lines stay consistent.
void TDataModulReport_EU::NachweisVerankerungV(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    using C = TQuerVerbundversagenEU;
    const QString action = QStringLiteral("V_{") + Profile().ActionIndex(QStringLiteral(",re")) + u'}';
    const QString rd =
        QStringLiteral("N_{Rd,a") + (Context().Fire() ? QStringLiteral(",fi") : QString()) + u'}';
    AddCheck(unlisted(1345, aAnchor->FQuerVerbundversagen.get(),
                      {ValueLine(action, QStringLiteral("= %.2f kN"),
                                 [](const TNachweis& c) { return ReportValues{as<C>(c).FVeda}; }),
                       ValueLine(rd, QStringLiteral("= %.2f kN"),
                                 [](const TNachweis& c) { return ReportValues{as<C>(c).FNrdre}; }),
                       BetaLine(QStringLiteral("β_{V}"), action, rd)}),
             aSuffix);
}

// Prints two checks from two records of the same type. Part A takes FQuerDozizo_Veda and has the
// extra limit V_{Rk,c,re,max}, which needs the basic concrete resistance first; part B takes
// FQuerDozizo_Ved and compares bond plus hook with the steel alone.
void TDataModulReport_EU::NachweisRueckhangbewehrungV(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    using C = TQuerDozizoEU;
    const CheckContext context = Context();
    const ReportProfile& profile = context.profile;
    const bool fire = context.Fire();
    const QString f = fire ? QStringLiteral(",fi") : QString();
    const QString mc = fire ? QStringLiteral("Mc,fi") : QStringLiteral("Mc");
    const QString msre = fire ? QStringLiteral("Ms,fi") : QStringLiteral("Ms,re");
    const QString rd = QStringLiteral("V_{Rd,re") + f + u'}';
    // The cube strength belongs to the report and not to the record, so the formula functions
    // below capture it by value, as they do with λ.
    const double fck = EuropeanCubeStrength();

    // Part A: the anchor's share of the shear.
    const QString anchorAction = profile.ActionSymbol(QStringLiteral("V"), QStringLiteral("a"));
    const QString basic = QStringLiteral("V^{0}_{Rk,c") + f + u'}';
    // The exponents are placeholders too, so the value lists below start with 0.5 and 1.5 for this
    // symbolic part and repeat both in the numeric part.
    const QString powers = QStringLiteral("= (α_{p} · ψ_{re,V}) · f^{%.1f}_{ck,cube} · c'^{%.1f}_{1}");
    FormulaLine concrete;
    // The branches differ by the factor λ, which adds one placeholder to the pattern and one entry
    // to the values; both have to change together. Exactly one branch fills the line.
    if (context.normalConcrete)
        concrete =
            ValueLine(basic, powers + QStringLiteral(" = %.2f · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN"),
                      [fck](const TNachweis& n) {
                          const C& c = as<C>(n);
                          // With α_p = 2.5, a cube strength of 36 and c'_1 = 100, the numeric part
                          // reads 2.50 · 36^{0.5} · 100^{1.5}, followed by the stored FVrkc0.
                          return ReportValues{0.5, 1.5, c.FAlpha_p, fck, 0.5, c.FC1Strich, 1.5, c.FVrkc0};
                      });
    else
        concrete = ValueLine(
            basic, powers + QStringLiteral(" · λ = %.2f · %.0f^{%.1f} · %.0f^{%.1f} · %.2f = %.2f kN"),
            [fck, lambda = context.lambda](const TNachweis& n) {
                const C& c = as<C>(n);
                return ReportValues{0.5, 1.5, c.FAlpha_p, fck, 0.5, c.FC1Strich, 1.5, lambda, c.FVrkc0};
            });
    // The line built above is moved into this list, so it must not be used again afterwards.
    AddCheck(
        unlisted(
            1349, aAnchor->FQuerDozizo_Veda.get(),
            {ValueLine(anchorAction, QStringLiteral("= %.2f kN"),
                       [](const TNachweis& c) { return ReportValues{as<C>(c).FVed}; }),
             bondHookLine(f), std::move(concrete),
             ValueLine(QStringLiteral("V_{Rk,c,re,max") + f + u'}',
                       QStringLiteral("= %.1f · c^{%.2f}_{%d} · ") + basic +
                           QStringLiteral(" · α_{s,V} α_{c,V} · α_{h,V}"),
                       [](const TNachweis&) {
                           // These constants fill the symbolic formula, and the next line repeats
                           // 4.2 and -0.12 with the numbers, so a change has to reach both places.
                           // The index 1 is an integer because its placeholder is %d.
                           return ReportValues{4.2, -0.12, 1};
                       }),
             ValueLine(QString(),
                       QStringLiteral("= %.1f · %.0f^{%.2f} · %.2f kN · %.2f · %.2f · %.2f = %.2f kN"),
                       [](const TNachweis& n) {
                           const C& c = as<C>(n);
                           // The limit uses the edge distance FC1, whereas the basic resistance
                           // above uses FC1Strich. With c_1 = 100, a basic resistance of 20 kN and
                           // three factors of 1.00, 4.2 · 100^{-0.12} · 20 gives 48.34 kN.
                           return ReportValues{4.2,         c.FC1,       -0.12,       c.FVrkc0,
                                               c.FAlpha_sv, c.FAlpha_cv, c.FAlpha_hv, c.FVrkcReMax};
                       }),
             steelCapacityLine(),
             ValueLine(rd, QStringLiteral("= Min (V_{Rk,c,re,max} / γ_{") + mc +
                               QStringLiteral("} , V_{Rk,c,re} / γ_{") + mc +
                               QStringLiteral("} / x , Σ(A_{s} · f_{yk}) /  γ_{") + msre +
                               QStringLiteral("} / x)")),
             ValueLine(QString(),
                       QStringLiteral("= Min (%.2f / %.2f , %.2f / %.2f / %.3f , %.2f / %.2f / %.3f) kN = "
                                      "%.2f kN"),
                       [](const TNachweis& n) {
                           const C& c = as<C>(n);
                           // The upper limit is divided by γ alone, the other two terms also by x.
                           // With 60 / 1.5 = 40, 45 / 1.5 / 1.2 = 25 and 50 / 1.15 / 1.2 = 36.23,
                           // the smallest, 25 kN, is the resistance.
                           return ReportValues{c.FVrkcReMax, c.FGammaMc,        c.GetVrkCBondHook(),
                                               c.FGammaMc,   c.FExzentrizitaet, c.GetVrkCAsFyk(),
                                               c.FGammaMsre, c.FExzentrizitaet, c.FVrdRe};
                       }),
             BetaLine(QStringLiteral("β_{V}"), anchorAction, rd)}),
        aSuffix);

    // Part B: the substitute load.
    const QString action = profile.ActionSymbol(QStringLiteral("V"));
    // The title, the record and the action symbol differ from part A, and the minimum has two
    // terms instead of three, so no concrete line is needed here.
    AddCheck(
        unlisted(
            1350, aAnchor->FQuerDozizo_Ved.get(),
            {ValueLine(action, QStringLiteral("= %.2f kN"),
                       [](const TNachweis& c) { return ReportValues{as<C>(c).FVed}; }),
             bondHookLine(f), steelCapacityLine(),
             ValueLine(rd, QStringLiteral("= Min (V_{Rk,c,re} / γ_{") + mc +
                               QStringLiteral("} / x , Σ(A_{s} · f_{yk}) / γ_{") + msre +
                               QStringLiteral("} / x)")),
             ValueLine(QString(),
                       QStringLiteral("= Min (%.2f /%.2f / %.3f , %.2f / %.2f / %.3f) kN = %.2f kN"),
                       [](const TNachweis& n) {
                           const C& c = as<C>(n);
                           return ReportValues{
                               c.GetVrkCBondHook(), c.FGammaMc,        c.FExzentrizitaet, c.GetVrkCAsFyk(),
                               c.FGammaMsre,        c.FExzentrizitaet, c.FVrdRe};
                       }),
             BetaLine(QStringLiteral("β_{V}"), action, rd)}),
        aSuffix);
}

// Steel and bond are taken from the same side, so the two checks never mix an anchor record with a
// load record.
void TDataModulReport_EU::NachweiseKantenbewehrung(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                   const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad) {
    // The load may be null, in which case its two records count as null for the choice below; the
    // anchor and a suitable rail are required.
    if (!aAnchor || !FRail || !FRail->GetIsGeeignetFuerRebarTails()) return;
    const TQuerRebarTailsStahlEU* anchorSteel = aAnchor->FQuerRebarTailsStahl.get();
    const TQuerRebarTailsVerbundEU* anchorBond = aAnchor->FQuerRebarTailsVerbund.get();
    const TQuerRebarTailsStahlEU* loadSteel = aLoad ? aLoad->FQuerRebarTailsStahl.get() : nullptr;
    const TQuerRebarTailsVerbundEU* loadBond = aLoad ? aLoad->FQuerRebarTailsVerbund.get() : nullptr;
    const RebarTailSide side = ChooseRebarTailSide(anchorSteel, anchorBond, loadSteel, loadBond);
    // Leaving here, before the first headline, keeps a headline from standing without a check.
    if (side == RebarTailSide::None) return;
    const bool anchor = side == RebarTailSide::Anchor;
    // The suffix has to follow the chosen side, since it goes out with both checks.
    const QString& suffix = anchor ? aAnchorSuffix : aLoadSuffix;
    const ReportProfile& profile = Profile();
    // The symbol cell of the governing shear keeps Ed in both modules.
    const RebarTailNotation notation{QStringLiteral("max V_{Ed}"),
                                     QStringLiteral("max V_{") + profile.ActionIndex() + u'}',
                                     profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"))};
    AddNachweisHeadline2(GetResText(20000440));
    AddCheck(RebarTailSteelCheck(notation, anchor ? anchorSteel : loadSteel,
                                 [](const TNachweis& c) { return as<TQuerRebarTailsStahlEU>(c).FGammaMsre; }),
             suffix);
    const TDBRailData_EU* data = profile.EuropeanData(FRail);
    // Without European catalog data the bar diameter passed to the bond check is 0.
    const double db = data ? double(data->GetRebartail_ds()) : 0.0;
    // The tensile strength f_ctd whatever the concrete.
    FormulaLine strength = ValueLine(QStringLiteral("f_{bd}"),
                                     QStringLiteral("= %.2f \u0387 η_{1} \u0387 η_{2} \u0387 f_{ctd}= %.2f "
                                                    "\u0387 %.1f \u0387 %.1f \u0387 %.2f N/mm² = %.2f N/mm²"),
                                     [](const TNachweis& n) {
                                         const auto& c = as<TCustomNachweisQuerRebarTailsVerbundEU>(n);
                                         // The constant 2.25 appears twice because the pattern
                                         // shows it in the symbolic and in the numeric part. With
                                         // both η at 1.0 and f_ctd = 1.20, the bond strength is
                                         // 2.70 N/mm².
                                         return ReportValues{2.25, 2.25, c.FEta1, c.FEta2, c.Ffctd, c.Ffbd};
                                     });
    AddNachweisHeadline2(GetResText(20000441));
    AddCheck(RebarTailBondCheck(notation, anchor ? anchorBond : loadBond, db, std::move(strength)), suffix);
}
