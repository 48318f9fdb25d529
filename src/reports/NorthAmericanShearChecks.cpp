// The concrete checks under shear of the North-American report modules: edge breakout (perpendicular, QEV,
// parallel, rebar tail), pry-out and the anchor reinforcement.
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/ParameterNachweisUS.h"
#include "reports/NorthAmericanChecks.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kFourThirds = 4.0 / 3.0;

FormulaLine BetaV(const QString& aAction, const QString& aResistance) {
    return BetaLine(QStringLiteral("β_{V}"), aAction, aResistance);
}
// Wraps RecordCheck for the edge and reinforcement checks: sets the mark and clears the flag that
// lists a check which was not performed. The pry-out check calls RecordCheck directly and so keeps
// that flag's initial value.
CheckSpec PerformedOnly(int32_t aTitleId, const TNachweis* aRecord, const QString& aMark,
                        std::vector<FormulaLine> aLines) {
    CheckSpec spec = RecordCheck(aTitleId, aRecord, std::move(aLines));
    spec.mark = aMark;
    spec.listWhenNotPerformed = false;
    return spec;
}
// Reads one number of the common catalog data through a pointer to its getter. A missing channel
// and missing data both end as NaN, because CommonData returns null for either.
double CommonValue(const NorthAmericanContext& aContext, double (TDBRailData_US::*aGetter)() const) {
    const TDBRailData_US* data = aContext.profile.CommonData(aContext.Rail());
    return data ? (data->*aGetter)() : kNaN;
}
// The position's f'c, shown as the cap when at or above it.
double CappedStrength(const NorthAmericanContext& aContext, double aImperial, double aMetric,
                      double aCanada) {
    // Canada is asked before Metric(), which is true for CA too. With a CA cap of 55, a strength
    // of 60 becomes 55 and one of 30 stays 30. A NaN strength stays NaN, since std::min returns
    // its first argument when the comparison is false. No conversion takes place, so fckCube has
    // to be in the module's units.
    const double cap = aContext.profile.Canada() ? aCanada : aContext.profile.Metric() ? aMetric : aImperial;
    return std::min(aContext.fckCube, cap);
}
// The cap of the perpendicular, QEV and parallel edge checks and of the anchor reinforcement.
double EdgeStrength(const NorthAmericanContext& aContext) {
    return CappedStrength(aContext, 8500, 58.61, 55);
}

// Lines 1 to 5 of the perpendicular edge breakout (the rebar-tail form with its own V_b line); aLast says
// whether the utilisation line closes them.
std::vector<FormulaLine> PerpendicularLines(const NorthAmericanContext& aContext, FormulaLine aBasic,
                                            bool aLast) {
    using C = TQuerBetonkantenbruchUS;
    const double phi = CommonValue(aContext, &TDBRailData_US::GetphiConcrete_V);
    // aBasic fills the second place, so both forms of V_b share the other rows. The symbol row and
    // the number row have to keep the same factor order; a metric example is 0.70 · 10.00 kN ·
    // 1.00 · 1.00 · 1.20 · 1.0 = 8.40 kN.
    std::vector<FormulaLine> lines{
        Line<C>(QStringLiteral("V^{ay}_{ua}"), aContext.P("= %.0f lbs"),
                [](const C& c) { return ReportValues{c.FVuaa}; }),
        std::move(aBasic),
        ValueLine(aContext.P("ΦV_{cb}"), aContext.P("= Φ · V_{b} · ψ_{s,V} · ψ_{co,V} · ψ_{h,V} · ψ_{α,V}")),
        Line<C>(QString(), aContext.P("= %.2f · %.0f lbs · %.2f · %.2f · %.2f · %.1f = %.0f lbs"),
                [phi](const C& c) {
                    return ReportValues{phi, c.FVb, c.FPsi_sv, c.FPsi_cov, c.FPsi_hv, c.FPsi_90v, c.FVcb_phi};
                })};
    // The QEV check passes false, because it goes on with its own rows and closes with a β_V row
    // against the larger of two resistances.
    if (aLast) lines.push_back(BetaV(QStringLiteral("V^{a}_{ua}"), aContext.P("ΦV_{cb}")));
    return lines;
}

// V_b = (α_ch,V · ψ_c,V) · f'c^0.5 · c_a1^(4/3) (· λ).
FormulaLine PerpendicularBasicLine(const NorthAmericanContext& aContext) {
    using C = TQuerBetonkantenbruchUS;
    // normalConcrete decides whether λ appears. Its symbol, its placeholder and its value hang on
    // the same flag and have to stay together, otherwise the numbers after it would shift by one
    // place.
    const bool metric = aContext.profile.Metric(), normal = aContext.check.normalConcrete;
    const double fc = EdgeStrength(aContext);
    const QString pattern = NADots("= (α_{ch,V} · ψ_{c,V}) · f'_{c}^{%.1f} · c_{a1}^{%.2f}") +
                            (normal ? QString() : NADots(" · λ")) +
                            (metric ? NADots(" = %.2f  ·  %.2f^{%.1f} ·  %.0f^{%.2f}")
                                    : NADots(" = %.2f  ·  %.0f^{%.1f} ·  %.3f^{%.2f}")) +
                            (normal ? QString() : NADots(" · %.2f")) +
                            (metric ? QStringLiteral(" = %.2f kN") : QStringLiteral(" = %.0f lbs"));
    return Line<C>(QStringLiteral("V_{b}"), pattern, [fc, normal](const C& c) {
        // The first two values fill the exponents of the symbolic half, the next five the numeric
        // half: FAlpha_p for the whole bracket, then f'c with 0.5 and c_a1 with 4/3. That makes
        // eight values with V_b, nine with λ.
        ReportValues values{0.5, kFourThirds, c.FAlpha_p, fc, 0.5, c.FC1, kFourThirds};
        if (!normal) values.push_back(c.FLambda);
        values.push_back(c.FVb);
        return values;
    });
}

// Lines 5 to 14 of the US QEV check (record TQuerBetonkantenbruchUS_QEV).
std::vector<FormulaLine> USQEVLines(const NorthAmericanContext& aContext) {
    using C = TQuerBetonkantenbruchUS_QEV;
    // USm prints its lead factor 1.1 from a value. USi has 40 / 3 as literal text, so its symbolic
    // row has no placeholder and gets an empty value function.
    const bool metric = aContext.profile.Metric();
    return {
        ValueLine(QStringLiteral("N_{ca,b}"),
                  NADots("= l_{1}") +
                      (metric ? QStringLiteral(" \u0387 %.1f") : QStringLiteral(" \u0387 40 / 3")) +
                      NADots(" · λ_{bond} · √f^{'}_{c} · β_{1} / β_{2} · A_{s} / d_{b}"),
                  metric ? FormulaValues<C>([](const C&) { return ReportValues{1.1}; })
                         : std::function<ReportValues(const TNachweis&)>{}),
        Line<C>(QStringLiteral("β_{1}"), QStringLiteral("= (c_{b} + K_{tr}) / d_{b} ≤ %.1f"),
                [](const C&) { return ReportValues{2.5}; }),
        Line<C>(QString(), QStringLiteral("= (%.2f + %.2f) / %.2f = %.2f ≤ %.2f"),
                [](const C& c) {
                    // NAQuotient keeps a zero d_b from printing infinity. The quotient is worked
                    // out here, (40 + 0) / 20 = 2.00 beside the limit 2.50, while the N_{ca,b} row
                    // reads FBeta_1 from the record.
                    return ReportValues{c.Fcb, c.FKtr, c.Fdb, NAQuotient(c.Fcb + c.FKtr, c.Fdb), 2.5};
                }),
        Line<C>(QStringLiteral("β_{2}"), NADots("= ψ_{t} · ψ_{e} · ψ_{s} ≤ %.1f · ψ_{s}"),
                [](const C&) { return ReportValues{1.7}; }),
        Line<C>(QString(), NADots("= %.2f · %.2f · %.2f = %.2f ≤ %.1f · %.2f = %.2f"),
                [](const C& c) {
                    // Both sides of the limit are formed here: 1.3 · 1.2 · 0.8 prints as 1.25 and
                    // 1.7 · 0.8 as 1.36. The N_{ca,b} row uses FBeta_2 of the record.
                    return ReportValues{c.FPsi_t, c.FPsi_e, c.FPsi_s,      c.FPsi_t * c.FPsi_e * c.FPsi_s,
                                        1.7,      c.FPsi_s, 1.7 * c.FPsi_s};
                }),
        metric ? Line<C>(QStringLiteral("N_{ca,b}"),
                         NADots("= %.2f · %.1f · %.2f · %.2f · %.2f / %.2f · %.2f / %.2f = %.2f kN"),
                         [](const C& c) {
                             // Nine values with 1.1 in second place; the USi variant has eight,
                             // since 40 / 3 is part of its pattern.
                             return ReportValues{c.Fl1_re,  1.1,      c.FLambda_bond, c.Ffc_sqrt, c.FBeta_1,
                                                 c.FBeta_2, c.FAs_re, c.Fdb,          c.FNbond_re};
                         })
               : Line<C>(QStringLiteral("N_{ca,b}"),
                         NADots("= %.2f · 40 / 3 · %.2f · %.2f · %.2f / %.2f · %.2f / %.2f = %.2f lbs"),
                         [](const C& c) {
                             return ReportValues{c.Fl1_re,  c.FLambda_bond, c.Ffc_sqrt, c.FBeta_1,
                                                 c.FBeta_2, c.FAs_re,       c.Fdb,      c.FNbond_re};
                         }),
        Line<C>(QStringLiteral("ΦV_{ca,re}"),
                aContext.P(
                    "= Φ · min(N_{ca,b}; A_{s} · f_{y} · 2)/x = %.2f · min(%.2f; %.2f · %.2f · 2) / %.2f  = "
                    "%.2f lbs"),
                [](const C& c) {
                    // Φ is the fixed 0.75 here, not the catalog factor. The formula takes the
                    // smaller of bond and steel force and divides it by x: 0.75 · min(40; 0.3 · 60
                    // · 2 = 36) / 1.2 = 22.50. The 2 is literal text in the pattern.
                    return ReportValues{0.75, c.FNbond_re, c.FAs_re, c.Ffy_re, c.Fexz, c.FVRd_re};
                }),
        Line<C>(QStringLiteral("ΦV_{ca,st}"),
                aContext.P("= ψ_{st,V} · V_{cb} · Φ = %.2f · %.2f · %.2f = %.2f lbs"),
                [](const C& c) {
                    return ReportValues{c.FPsi_stv, c.FVcb, c.FPhi_QEV, c.FPhiVst};
                }),
        Line<C>(QStringLiteral("ΦV_{ca}"), aContext.P("= %.2f lbs"),
                [](const C& c) { return ReportValues{c.FVRd_a}; }),
        BetaV(QStringLiteral("V^{a}_{ua}"), QStringLiteral("max(ΦV_{ca} ; ΦV_{cb})"))};
}

// Lines 5 to 14 of the Canadian QEV check (record TQuerBetonkantenbruchCAN_QEV).
std::vector<FormulaLine> CAQEVLines() {
    using C = TQuerBetonkantenbruchCAN_QEV;
    // The texts are already metric and in CA notation, so they go through NADots alone. Pattern()
    // would turn "Φ_{s}" into "R_{s}".
    return {
        Line<C>(QStringLiteral("N_{ca,b}"),
                QStringLiteral("= l_{d} \u0387 √f^{'}_{c} \u0387 β_{1} / β_{2} / %.2f"),
                [](const C&) { return ReportValues{1.15}; }),
        Line<C>(QStringLiteral("β_{1}"), NADots("= d_{cs} + K_{tr} ≤ %.1f · d_{b}"),
                [](const C&) { return ReportValues{2.5}; }),
        Line<C>(QString(), NADots("= %.2f + %.2f= %.2f mm ≤ %.1f · %.2f = %.2f mm"),
                [](const C& c) {
                    // The limit is a length here, not a ratio as in the US rows: d_cs = 40, K_tr =
                    // 0 and d_b = 20 print as 40.00 mm ≤ 50.00 mm.
                    return ReportValues{c.Fdcs, c.FKtr, c.Fdcs + c.FKtr, 2.5, c.Fdb, 2.5 * c.Fdb};
                }),
        Line<C>(QStringLiteral("β_{2}"), NADots("= k_{1} · k_{2} · k_{3} · k_{4} ≤ %.1f · k_{3} · k_{4}"),
                [](const C&) { return ReportValues{1.7}; }),
        Line<C>(QString(), NADots("= %.2f · %.2f · %.2f · %.2f= %.2f ≤ %.1f · %.2f · %.2f = %.2f"),
                [](const C& c) {
                    // k_3 and k_4 stand on both sides, so for positive factors the limit amounts
                    // to k_1 · k_2 ≤ 1.7. With 1.3, 1.2, 1.0 and 0.8 the row shows 1.25 beside
                    // 1.36.
                    return ReportValues{c.Fk1,
                                        c.Fk2,
                                        c.Fk3,
                                        c.Fk4,
                                        c.Fk1 * c.Fk2 * c.Fk3 * c.Fk4,
                                        1.7,
                                        c.Fk3,
                                        c.Fk4,
                                        c.Fk3 * 1.7 * c.Fk4};
                }),
        Line<C>(QStringLiteral("N_{ca,b}"), NADots("=  %.2f · %.2f · %.2f / %.2f / %.2f = %.2f kN"),
                [](const C& c) {
                    return ReportValues{c.Fld, c.Ffc_sqrt, c.FBeta_1, c.FBeta_2, 1.15, c.FNbond_re};
                }),
        Line<C>(
            QStringLiteral("RV_{ca,re}"),
            NADots(
                "= Φ_{s} · R · min(N_{ca,b}; A_{b} · f_{y} · 2) / x = %.2f · %.2f · min(%.2f; %.2f · %.2f · "
                "2) / %.2f = %.2f kN"),
            [](const C& c) {
                // The two equal values fill Φ_s and R, in that order; together they reduce the
                // force to 0.85 · 0.85 = 0.7225 of the minimum.
                return ReportValues{0.85, 0.85, c.FNbond_re, c.FAb_re, c.Ffy_re, c.Fexz, c.FVRd_re};
            }),
        Line<C>(QStringLiteral("RV_{ca,st}"),
                NADots("= ψ_{st,V} · V_{cb} · R_{Φ} = %.2f · %.2f · %.2f = %.2f kN"),
                [](const C& c) {
                    return ReportValues{c.FPsi_stv, c.FVcb, c.FRphi, c.FRVst};
                }),
        Line<C>(QStringLiteral("RV_{ca}"), QStringLiteral("= %.2f kN"),
                [](const C& c) { return ReportValues{c.FVRd_a}; }),
        BetaV(QStringLiteral("V^{a}_{ua}"), QStringLiteral("max(RV_{ca} ; RV_{cb})"))};
}

} // namespace

// The form whose V_b is written with c_a1. All four edge checks pass the title id 1348, so their
// rows and aMark are what tells them apart.
CheckSpec USEdgeBreakoutCheck(const NorthAmericanContext& aContext, const TQuerBetonkantenbruchUS* aRecord,
                              const QString& aMark) {
    return PerformedOnly(1348, aRecord, aMark,
                         PerpendicularLines(aContext, PerpendicularBasicLine(aContext), true));
}

// Joins rows 1 to 4 of the perpendicular breakout with the QEV rows 5 to 14. The first four read
// the record as TQuerBetonkantenbruchUS, so both QEV record types have to be usable as that type,
// while the later rows need the US or the Canadian type to match the record chosen here.
CheckSpec USEdgeBreakoutQEVCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor,
                                 const QString& aMark) {
    const bool canada = aContext.profile.Canada();
    // The two members differ in type, so one branch is cast to the common base. The raw pointer
    // leaves ownership with aAnchor and is null when the member holds no record.
    const TNachweis* record =
        canada ? static_cast<const TNachweis*>(aAnchor.FQuerBetonkantenbruch1_1_CAN_QEV.get())
               : aAnchor.FQuerBetonkantenbruch1_1_USA_QEV.get();
    std::vector<FormulaLine> lines = PerpendicularLines(aContext, PerpendicularBasicLine(aContext), false);
    for (FormulaLine& line : canada ? CAQEVLines() : USQEVLines(aContext))
        lines.push_back(std::move(line));
    return PerformedOnly(1348, record, aMark, std::move(lines));
}

CheckSpec USEdgeBreakoutParallelCheck(const NorthAmericanContext& aContext,
                                      const TQuerBetonkantenbruchParallelUS* aRecord, const QString& aMark) {
    using C = TQuerBetonkantenbruchParallelUS;
    const NorthAmericanProfile& profile = aContext.profile;
    const bool metric = profile.Metric(), normal = aContext.check.normalConcrete;
    const double fc = EdgeStrength(aContext);
    const double phi = CommonValue(aContext, &TDBRailData_US::GetphiConcrete_V);
    const QString lambda = normal ? QString() : NADots(" · λ");
    // The leading factor is the literal 7 in USi and the value 0.6 in USm and CA.
    QString basic;
    // Each pattern holds the formula in symbols and again in numbers, so the exponents appear
    // twice. The lambda further down has to push its values in exactly this order: 16 in metric,
    // 14 in USi, and one more with λ.
    if (metric)
        basic = NADots("= %.1f · (l_{c}/ d_{a})^{%.1f} · d_{a}^{%.1f}") + lambda +
                NADots(" · f'_{c}^{%.1f} · c_{a1}^{%.2f} = %.1f · (%.1f / %.1f)^{%.2f} · %.1f^{%.1f}") +
                (normal ? QString() : NADots(" · %.1f")) + NADots(" · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN");
    else
        basic = NADots("= 7 · (l_{c}/ d_{a})^{%.1f} · d_{a}^{%.1f}") + lambda +
                NADots(" · f'_{c}^{%.1f} · c_{a1}^{%.2f} = 7 · (%.3f / %.3f)^{%.2f} · %.3f^{%.1f}") +
                (normal ? QString() : NADots(" · %.1f")) + NADots(" · %.0f^{%.1f} · %.3f^{%.1f} = %.0f lbs");
    QString numbers;
    // Written out per module because the decimals differ: the areas have two in USi and none in
    // metric, and the CA result has none. The nine placeholders keep the same order, so one lambda
    // serves all three.
    switch (profile.code) {
    case NorthAmericanCode::USImperial:
        numbers = NADots("= %.2f · %.0f lbs · %.2f · %.2f · %.2f · %.2f · %.2f / %.2f= %.0f lbs");
        break;
    case NorthAmericanCode::USMetric:
        numbers = NADots("= %.2f · %.2f kN · %.2f · %.2f · %.2f · %.2f · %.0f / %.0f= %.2f kN");
        break;
    case NorthAmericanCode::Canada:
        numbers = NADots("= %.2f · %.2f kN · %.2f · %.2f · %.2f · %.2f · %.0f / %.0f= %.0f kN");
        break;
    }
    return PerformedOnly(
        1348, aRecord, aMark,
        {Line<C>(QStringLiteral("V^{ax}_{ua}"), aContext.P("= %.0f lbs"),
                 [](const C& c) { return ReportValues{c.FVuaa}; }),
         Line<C>(QStringLiteral("V_{b}"), basic,
                 [metric, normal, fc](const C& c) {
                     // Built step by step because 0.6 and λ are optional. 0.6 is pushed twice,
                     // before the symbolic exponents and again before the numbers, as USi has its
                     // literal 7 in both places.
                     ReportValues values;
                     if (metric) values.push_back(0.6);
                     for (const double v : {0.2, 0.5, 0.5, 1.5})
                         values.push_back(v);
                     if (metric) values.push_back(0.6);
                     for (const double v : {c.Fle, c.Fda, 0.2, c.Fda, 0.5})
                         values.push_back(v);
                     if (!normal) values.push_back(c.FLambda);
                     for (const double v : {fc, 0.5, c.FC1, 1.5, c.FVb})
                         values.push_back(v);
                     return values;
                 }),
         ValueLine(aContext.P("ΦV_{cb}"),
                   aContext.P("= Φ · V_{b} · ψ_{α,V} · ψ_{h,V} · ψ_{ed,V} · ψ_{c,V} · A_{V,c} / A_{V,c,0}")),
         Line<C>(QString(), numbers,
                 [phi](const C& c) {
                     return ReportValues{phi,       c.FVb,  c.FPsi_90v, c.FPsi_hv, c.FPsi_edv,
                                         c.FPsi_cv, c.FAcv, c.FAcv0,    c.FVcb_phi};
                 }),
         BetaV(QStringLiteral("V^{a}_{ua}"), aContext.P("ΦV_{cb}"))});
}

CheckSpec USEdgeBreakoutRebarTailCheck(const NorthAmericanContext& aContext,
                                       const TQuerBetonkantenbruchUS* aRecord, const QString& aMark) {
    using C = TQuerBetonkantenbruchUS;
    const bool metric = aContext.profile.Metric(), normal = aContext.check.normalConcrete;
    // The caps are lower than in the other edge checks: a strength of 55 in USm is shown as 50
    // here and as 55 there.
    const double fc = CappedStrength(aContext, 7000, 50, 50);
    const QString ending = metric ? QStringLiteral(" = %.2f kN") : QStringLiteral(" = %.0f lbs");
    const QString pattern =
        normal ? NADots("= f'_{c}^{%.1f} · V_{0,c} = %.0f^{%.1f}") +
                     (metric ? NADots(" · %.2f") : NADots(" · %.0f")) + ending
               : NADots("= f'_{c}^{%.1f} · V_{0,c} · λ = %.0f^{%.1f} · %.0f · %.2f") + ending;
    // V_b starts from V_{0,c} of the record, so c_a1 does not appear: a strength of 25 and V_{0,c}
    // = 2 give 25^0.5 · 2 = 10. This row replaces the basic one in PerpendicularLines; the
    // remaining rows are shared.
    FormulaLine basic = Line<C>(QStringLiteral("V_{b}"), pattern, [fc, normal](const C& c) {
        ReportValues values{0.5, fc, 0.5, c.FV0_C};
        if (!normal) values.push_back(c.FLambda);
        values.push_back(c.FVb);
        return values;
    });
    return PerformedOnly(1348, aRecord, aMark, PerpendicularLines(aContext, std::move(basic), true));
}

CheckSpec USPryOutCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor,
                        ShearDirection aDirection) {
    using C = TCustomQuerPryOutUS;
    const bool x = aDirection == ShearDirection::X;
    // Y has two possible records, and FBewehrungMassgebendQuerY selects the one with
    // reinforcement. The cast in the first branch gives the conditional a common pointer type.
    const TNachweis* record = x ? static_cast<const TNachweis*>(aAnchor.FQuerXPryout.get())
                              : aAnchor.FBewehrungMassgebendQuerY
                                  ? aAnchor.FQuerYPryoutWithReinforcement.get()
                                  : aAnchor.FQuerYPryout.get();
    // This factor belongs to the tension breakout record, not to the pry-out record. Without the
    // tension record it is NaN and prints as "–".
    const double alpha = aAnchor.FZugBetonausbruch ? aAnchor.FZugBetonausbruch->FPsi_chN : kNaN;
    // Unlike in the edge checks, no cap is applied here.
    const double fc = aContext.fckCube;
    const double phi = CommonValue(aContext, &TDBRailData_US::GetphiConcrete_V);
    // The X and Y records name their load differently, so the row is tied to the derived type and
    // has to follow the same flag as the choice of record above.
    FormulaLine load =
        x ? Line<TQuerXPryOutUS>(QStringLiteral("V^{ax}_{ua}"), aContext.P("= %.0f lbs"),
                                 [](const TQuerXPryOutUS& c) { return ReportValues{c.FVuaax}; })
          : Line<TQuerYPryOutUS>(QStringLiteral("V^{ay}_{ua}"), aContext.P("= %.0f lbs"),
                                 [](const TQuerYPryOutUS& c) { return ReportValues{c.FVuaay}; });
    FormulaLine plain =
        Line<C>(aContext.P("ΦV_{cp}"),
                aContext.P("= Φ · k_{cp} · N_{cb} = %.2f · %.2f · %.0f lbs = %.0f lbs"), [phi](const C& c) {
                    return ReportValues{phi, c.Fkcp, c.FNcb, c.FVcp_phi};
                });
    std::vector<FormulaLine> lines{
        std::move(load),
        BasicBreakoutLine(aContext,
                          [alpha, fc](const TNachweis& r) {
                              // The row hands over the record as TNachweis, so its type is
                              // restored here. alpha and fc come from outside the record and are
                              // therefore copied into the lambda.
                              const C& c = static_cast<const C&>(r);
                              return BasicBreakoutValues{alpha, fc, c.Fhef, c.FLambda, c.FNb};
                          }),
        ValueLine(QStringLiteral("N_{cb}"),
                  NADots("= N_{b} · ψ_{s,N} · ψ_{ed,N} · ψ_{co,N} · ψ_{c,N} · ψ_{cp,N}")),
        Line<C>(QString(), aContext.P("= %.0f lbs · %.2f · %.2f · %.2f · %.2f · %.2f = %.0f lbs"),
                [](const C& c) {
                    return ReportValues{c.FNb,     c.FPsi_sn,  c.FPsi_edn, c.FPsi_con,
                                        c.FPsi_cn, c.FPsi_cpN, c.FNcb};
                })};
    // The X check has one resistance row. The Y check gets two alternatives, because the
    // reinforcement flag is read from the record when a row's condition is tested, not while the
    // rows are built.
    if (x) {
        lines.push_back(std::move(plain));
    } else {
        // With supplementary reinforcement the factor 0.75 enters twice.
        FormulaLine reinforced =
            Line<C>(aContext.P("ΦV_{cp}"),
                    aContext.P("= Φ · %.2f · k_{cp} · N_{cb} = %.2f · %.2f · %.2f · %.0f lbs = %.0f lbs"),
                    [phi](const C& c) { return ReportValues{0.75, phi, 0.75, c.Fkcp, c.FNcb, c.FVcp_phi}; });
        // The two Y rows carry opposite conditions on the same flag, so exactly one applies to a
        // given record. Of the two 0.75 values, the first fills the symbolic formula and the
        // second the numbers, so the product holds it once: 0.70 · 0.75 · 2.00 · 50.00 kN = 52.50
        // kN.
        reinforced.condition = [](const TNachweis& c) {
            return static_cast<const TQuerYPryOutUS&>(c).FHasSupplementaryReinforcement;
        };
        plain.condition = [](const TNachweis& c) {
            return !static_cast<const TQuerYPryOutUS&>(c).FHasSupplementaryReinforcement;
        };
        lines.push_back(std::move(plain));
        lines.push_back(std::move(reinforced));
    }
    lines.push_back(BetaV(QStringLiteral("V^{a}_{ua}"), aContext.P("ΦV_{cp}")));
    CheckSpec spec = RecordCheck(20000034, record, std::move(lines));
    spec.mark = x ? QStringLiteral(" X ") : QStringLiteral(" Y ");
    return spec;
}

CheckSpec USAnchorReinforcementCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor) {
    using C = TQuerDozizoUS;
    const NorthAmericanProfile& profile = aContext.profile;
    const bool metric = profile.Metric(), canada = profile.Canada(), normal = aContext.check.normalConcrete;
    const double fc = EdgeStrength(aContext);
    const double phiV = CommonValue(aContext, &TDBRailData_US::GetphiConcrete_V);
    const double phiRe = CommonValue(aContext, &TDBRailData_US::GetphiRebar_V);
    // V_cb = (α_ch,V · ψ_c,V) · f_c^0.5 · c'_a1^(4/3) (· λ); CA writes the exponent of c'_a1 as 1.5 and 4/3
    // with one decimal.
    const QString exponent = canada ? QStringLiteral("%.1f") : QStringLiteral("%.2f");
    const QString basic = NADots("= (α_{ch,V} · ψ_{c,V}) · f_{c}^{%.1f} · c'_{a1}^{") + exponent + u'}' +
                          (normal ? QString() : NADots(" · λ ")) + NADots(" = %.2f · %.0f^{%.1f} · ") +
                          (metric ? QStringLiteral("%.0f^{") : QStringLiteral("%.3f^{")) + exponent + u'}' +
                          (normal ? QString() : NADots(" · %.2f")) +
                          (metric ? QStringLiteral(" = %.2f kN") : QStringLiteral(" = %.0f lbs"));
    const double symbolicExponent = canada ? 1.5 : kFourThirds;
    // Factor and format belong together: 4.2 is printed with one decimal, 2.85 needs two. With
    // c_a1 = 100 the metric factor comes to 4.2 · 100^-0.12, about 2.42, and it falls as c_a1
    // grows.
    const double factor = metric ? 4.2 : 2.85;
    const QString maxFactor = metric ? QStringLiteral("%.1f") : QStringLiteral("%.2f");
    // Written out per module because the symbols differ by more than Pattern() converts, such as
    // the index Mc that USi does not have.
    QString minimum, minimumNumbers;
    if (canada)
        minimum = NADots("= Min (V_{ca,max} · R_{ϕ}_{Mc}, Σ(A_{s} · f_{y}) · R_{ϕ} / x)");
    else if (metric)
        minimum = NADots("= Min (V_{ca,max} · Φ_{Mc}, Σ(A_{s} · f_{y}) · Φ / x)");
    else
        minimum = NADots("= Min (V_{ca,max} · Φ, Σ(A_{s} · f_{y}) · φ / x)");
    // Six values, with phiV on the concrete side and phiRe on the steel side: 30 kN · 0.70 = 21 kN
    // and 40 kN · 0.75 / 1.25 = 24 kN go with 21.00 kN.
    minimumNumbers = metric ? NADots("= Min (%.2f · %.2f , %.2f · %.2f / %.3f) kN = %.2f kN")
                            : NADots("= Min (%.0f · %.2f, %.0f  · %.2f / %.3f) lbs = %.0f lbs");
    const QString resistance = canada ? QStringLiteral("RV^{a}_{ca}") : QStringLiteral("ΦV^{a}_{ca}");
    // Reads FQuerDozizo_Veda, while the substitute check below reads FQuerDozizo_Ved, a record of
    // the same type under another title id. The mark is left empty in both.
    return PerformedOnly(1755, aAnchor.FQuerDozizo_Veda.get(), QString(),
                         {Line<C>(QStringLiteral("V^{a}_{ua}"), aContext.P("= %.0f lbs"),
                                  [](const C& c) { return ReportValues{c.FVed}; }),
                          Line<C>(QStringLiteral("V_{cb}"), basic,
                                  [=](const C& c) {
                                      // symbolicExponent fills the symbolic half and kFourThirds
                                      // the numeric one, so in CA they differ. FC1Strich stands
                                      // for c'_{a1}; the V_{ca,max} rows below use FC1 for c_{a1}
                                      // instead.
                                      ReportValues values{0.5, symbolicExponent, c.FAlpha_p, fc,
                                                          0.5, c.FC1Strich,      kFourThirds};
                                      if (!normal) values.push_back(c.FLambda);
                                      values.push_back(c.FVrkc0);
                                      return values;
                                  }),
                          Line<C>(QStringLiteral("V_{ca,max}"),
                                  QStringLiteral("= ") + maxFactor +
                                      NADots(" · c_{a1}^{%.2f} · V_{cb} · ψ_{s,V} · ψ_{c,V} · ψ_{h,V}"),
                                  [factor](const C&) {
                                      return ReportValues{factor, -0.12};
                                  }),
                          Line<C>(QString(),
                                  QStringLiteral("= ") + maxFactor +
                                      aContext.P(" · %.3f^{%.2f} · %.0f lbs · %.2f · %.2f · %.2f = %.0f lbs"),
                                  [factor](const C& c) {
                                      // FVrkc0 is the V_{cb} printed further up, and the three
                                      // factors after it follow the symbolic order s, c, h.
                                      return ReportValues{factor,      c.FC1,       -0.12,
                                                          c.FVrkc0,    c.FAlpha_sv, c.FAlpha_cv,
                                                          c.FAlpha_hv, c.FVrkcReMax};
                                  }),
                          Line<C>(QStringLiteral("Σ(A_{s} \u0387 f_{y})"), aContext.P("= %.0f lbs"),
                                  [](const C& c) { return ReportValues{c.GetVrkCAsFyk()}; }),
                          ValueLine(resistance, minimum),
                          Line<C>(QString(), minimumNumbers,
                                  [phiV, phiRe](const C& c) {
                                      return ReportValues{c.FVrkcReMax,      phiV,    c.GetVrkCAsFyk(), phiRe,
                                                          c.FExzentrizitaet, c.FVrdRe};
                                  }),
                          BetaV(QStringLiteral("V^{a}_{ua}"), resistance)});
}

// Shows the steel side alone, without V_{ca,max} and without a minimum, so the resistance is the
// steel force times the factor divided by x: 40 kN · 0.75 / 1.25 = 24.00 kN.
CheckSpec USAnchorReinforcementSubstituteCheck(const NorthAmericanContext& aContext,
                                               const TAnchorLoadUS& aAnchor) {
    using C = TQuerDozizoUS;
    const bool canada = aContext.profile.Canada();
    // Without catalog data this factor is NaN and prints as "–"; the resistance beside it still
    // comes from the record.
    const double phiRe = CommonValue(aContext, &TDBRailData_US::GetphiRebar_V);
    const QString resistance = canada ? QStringLiteral("RV_{ca}") : QStringLiteral("ΦV_{ca}");
    return PerformedOnly(
        1756, aAnchor.FQuerDozizo_Ved.get(), QString(),
        {Line<C>(QStringLiteral("V_{ua}"), aContext.P("= %.0f lbs"),
                 [](const C& c) { return ReportValues{c.FVed}; }),
         Line<C>(QStringLiteral("Σ(A_{s} \u0387 f_{y})"), aContext.P("= %.0f lbs"),
                 [](const C& c) { return ReportValues{c.GetVrkCAsFyk()}; }),
         ValueLine(resistance,
                   canada ? NADots("= Σ(A_{s} · f_{y}) · R_{ϕ} / x") : NADots("= Σ(A_{s} · f_{y}) · Φ / x")),
         Line<C>(QString(), aContext.P("= %.0f lbs · %.2f / %.3f = %.0f lbs"),
                 [phiRe](const C& c) {
                     return ReportValues{c.GetVrkCAsFyk(), phiRe, c.FExzentrizitaet, c.FVrdRe};
                 }),
         BetaV(QStringLiteral("V_{ua}"), resistance)});
}
