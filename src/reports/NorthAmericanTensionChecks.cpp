// The concrete and reinforcement checks under tension of the North-American report modules: pull-out, the
// concrete cone, the anchorage of the anchor's rebar part and the supplementary reinforcement.
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/ParameterNachweisUS.h"
#include "reports/NorthAmericanChecks.h"

#include <cmath>
#include <limits>

namespace {

// A symbol or a pattern without values.
FormulaLine Text(const QString& aSymbol, const QString& aPattern) {
    return ValueLine(aSymbol, aPattern);
}
FormulaLine BetaN(const QString& aAction, const QString& aResistance) {
    return BetaLine(QStringLiteral("β_{N}"), aAction, aResistance);
}
// "Φ" in the US modules, "R" in CA.
QString Factor(const NorthAmericanContext& aContext) {
    return aContext.profile.Canada() ? QStringLiteral("R") : QStringLiteral("Φ");
}
// The first force line: N^{a}_{ua} = load, in lbs or kN, with a leading blank when aBlank.
template <class C, class F>
FormulaLine ForceLine(const NorthAmericanContext& aContext, F aLoad, bool aBlank = false) {
    // The accessor is captured by value, because the line evaluates it later, after this function
    // has returned. C must be the record type the check is built on.
    return Line<C>(QStringLiteral("N^{a}_{ua}"),
                   (aBlank ? QStringLiteral(" ") : QString()) + aContext.P("= %.0f lbs"),
                   [aLoad](const C& c) { return ReportValues{aLoad(c)}; });
}
const TDBRailData_US* Common(const NorthAmericanContext& aContext) {
    return aContext.profile.CommonData(aContext.Rail());
}
// Missing catalogue data turns into NaN, which travels on into the printed values, so callers need
// no null check of their own.
double DataValue(const TDBRailData_US* aData, double (TDBRailData_US::*aGetter)() const) {
    return aData ? (aData->*aGetter)() : kNaN;
}

} // namespace

// Formats N_b for any record type: the caller passes a function that picks the values out of its
// record. Both lambdas copy what they capture, since the line is evaluated later.
FormulaLine BasicBreakoutLine(const NorthAmericanContext& aContext,
                              std::function<BasicBreakoutValues(const TNachweis&)> aValues) {
    const bool metric = aContext.profile.Metric(), normal = aContext.check.normalConcrete;
    // Goes into the values twice, once for the symbolic half of the line and once for the half
    // with numbers.
    const int k = metric ? 10 : 24;
    const QString numbers = metric ? NADots(" = %d · %.2f · %.2f^{%.1f} · %.0f^{%.1f}")
                                   : NADots(" = %d · %.2f · %.0f^{%.1f} · %.3f^{%.1f}");
    // The placeholders must match the value list below one by one: ten for normal-weight concrete,
    // eleven with λ, which stands just before the result.
    const QString pattern = NADots("= %d · α_{ch,N} · f'_{c}^{%.1f} · h_{ef}^{%.1f}") +
                            (normal ? QString() : NADots(" · λ")) + numbers +
                            (normal ? QString() : NADots(" · %.2f")) +
                            (metric ? QStringLiteral(" = %.2f kN") : QStringLiteral(" = %.0f lbs"));
    return ValueLine(QStringLiteral("N_{b}"), pattern, [=](const TNachweis& aRecord) {
        const BasicBreakoutValues v = aValues(aRecord);
        // Nothing is recalculated here. In metric form, alpha 0.9, f'c 30 and h_ef 100 print as
        // 10, 0.90, 30.00^0.5 and 100^1.5, followed by the stored N_b.
        ReportValues values{k, 0.5, 1.5, k, v.alpha, v.fc, 0.5, v.hef, 1.5};
        if (!normal) values.push_back(v.lambda);
        values.push_back(v.nb);
        return values;
    });
}

// Three lines make up the check: the acting force, the factored resistance and the utilisation.
// The symbol rd names the resistance in the second line and again as the divisor in the third, so
// both stay in step.
CheckSpec USPullOutCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor) {
    using C = TZugHerausziehenUS;
    const QString s = aContext.seismic;
    const double seismic = aContext.seismicFactor;
    const double phi = DataValue(Common(aContext), &TDBRailData_US::GetphiPullOut);
    // Scales the stored FNp to the position's concrete grade, so that the printed N_pn already
    // includes the grade.
    const double fc = TDBRailData_US::GetFaktorBetonguete(aContext.grade);
    const QString rd = s + Factor(aContext) + QStringLiteral("N_{p}");
    QString pattern;
    // The cases differ in symbol, unit, decimals and blanks, but each keeps the same four
    // placeholders: factor, N_pn, ψ_cp and result. A change to this order must be made in all
    // three and in the value list.
    switch (aContext.profile.code) {
    case NorthAmericanCode::USImperial:
        pattern = QStringLiteral("= ") + s + NADots(" Φ · N_{pn} · ψ_{cp} = ") + s +
                  NADots("%.2f · %.0f lbs · %.2f = ") + s + QStringLiteral(" %.0f lbs");
        break;
    case NorthAmericanCode::USMetric:
        pattern = QStringLiteral("= ") + s + NADots("Φ · N_{pn} · ψ_{cp} = ") + s +
                  NADots("%.2f · %.2f kN · %.2f = ") + s + QStringLiteral(" %.2f kN");
        break;
    case NorthAmericanCode::Canada:
        pattern = QStringLiteral("= ") + s + NADots("R_{ϕ} · N_{pn} · ψ_{cp} = ") + s +
                  NADots("%.2f · %.2f kN · %.2f = ") + s + QStringLiteral("%.2f kN");
        break;
    }
    return RecordCheck(1342, aAnchor.FZugHerausziehen.get(),
                       {ForceLine<C>(aContext, [](const C& c) { return c.FNuaa; }),
                        Line<C>(rd, pattern,
                                [phi, fc, seismic](const C& c) {
                                    // The pattern already prints the seismic prefix in front of
                                    // the result, so the stored resistance is divided by the
                                    // seismic factor to avoid counting it twice. With a factor of
                                    // 0.75, a stored 30 prints as 40.
                                    return ReportValues{phi, fc * c.FNp, c.FPsicp, c.FNp_phi / seismic};
                                }),
                        BetaN(QStringLiteral("N^{a}_{ua}"), rd)});
}

// Prints the cone resistance in two steps: first the basic value N_b through BasicBreakoutLine,
// then its product with the strength factor and five ψ factors, once in symbols and once in
// numbers.
CheckSpec USConeTensionCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor) {
    using C = TZugBetonausbruchUS;
    const NorthAmericanProfile& profile = aContext.profile;
    const QString s = aContext.seismic;
    const double seismic = aContext.seismicFactor;
    const double phi = DataValue(Common(aContext), &TDBRailData_US::GetphiConcrete_N);
    // USm prints the position's specified strength, USi and CA the record's f'c.
    const bool positionStrength = profile.code == NorthAmericanCode::USMetric;
    const double fck = aContext.fckCube;

    // The downcast is unchecked, so this line may only be used with the cone record that is passed
    // to RecordCheck below. The ternary applies the choice of concrete strength.
    FormulaLine basic = BasicBreakoutLine(aContext, [=](const TNachweis& r) {
        const C& c = static_cast<const C&>(r);
        return BasicBreakoutValues{c.FPsi_chN, positionStrength ? fck : c.FFc, c.Fhef, c.FLambda, c.FNb};
    });

    // The order of these five symbols fixes the order of the FPsi values in the number line;
    // swapping one side alone would print a number under the wrong symbol.
    const QString psi = NADots(" · ψ_{s,N} · ψ_{ed,N} · ψ_{co,N} · ψ_{c,N} · ψ_{cp,N}");
    QString head, values;
    // Fills two patterns per code: head holds the formula in symbols, and values holds the same
    // formula with eight placeholders.
    switch (profile.code) {
    case NorthAmericanCode::USImperial:
        head = QStringLiteral("= ") + s + NADots("Φ · N_{b}") + psi;
        values = QStringLiteral("= ") + s + NADots("%.2f · %.0f lbs · %.2f · %.2f · %.2f · %.2f · %.2f = ") +
                 s + QStringLiteral(" %.0f lbs");
        break;
    case NorthAmericanCode::USMetric:
        head = QStringLiteral("= ") + s + NADots(" Φ · N_{b}") + psi;
        values = QStringLiteral("= ") + s + NADots("%.2f · %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f = ") +
                 s + QStringLiteral(" %.2f kN");
        break;
    case NorthAmericanCode::Canada:
        head = QStringLiteral("= ") + s + NADots(" R_{ϕ} · N_{b}") + psi;
        values = QStringLiteral("= ") + s + NADots("%.2f · %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f = ") +
                 s + QStringLiteral("%.2f kN");
        break;
    }
    const QString rd = s + Factor(aContext) + QStringLiteral("N_{cb}");
    // The line with numbers has an empty symbol, because it continues the line with symbols above
    // it.
    return RecordCheck(
        1343, aAnchor.FZugBetonausbruch.get(),
        {ForceLine<C>(aContext, [](const C& c) { return c.FNuaa; }), std::move(basic), Text(rd, head),
         Line<C>(QString(), values,
                 [phi, seismic](const C& c) {
                     // As in the pull-out check, the result is divided by the seismic factor
                     // because the prefix stands in front of it: a stored 45 with a factor of 0.75
                     // prints as 60.
                     return ReportValues{phi,        c.FNb,     c.FPsi_sn,  c.FPsi_en,
                                         c.FPsi_con, c.FPsi_cN, c.FPsi_cpN, c.FNcb_phi / seismic};
                 }),
         BetaN(QStringLiteral("N^{a}_{ua}"), rd)});
}

namespace {

// The steel-stress line of the rebar part, σ_d = N / (π / 4 · d_s²) against f_y, in both marks: " > " when
// the stored steel utilisation is above 100 (or NaN), else " ≤ "; one of the two prints.
std::vector<FormulaLine> RebarStressLines(const NorthAmericanContext& aContext, double aDs) {
    using C = TZugBetonversagenRebarUS;
    const bool metric = aContext.profile.Metric();
    // With 50 kN and a bar of 16 mm the formula gives 50000 / 201.06 = 248.7 N/mm². The number
    // printed is the stored FSigmad.
    const QString pattern = NADots("= N^{a}_{ua} / (π / 4 · d_{s}^{2})") +
                            (metric ? NADots(" = %.2f kN / (π / 4 · (%.1f mm)^{2}) = %.2f N/mm²")
                                    : NADots(" = %.0f lbs / (π / 4 · (%.3f in)^{2}) = %.0f psi"));
    const QString unit = metric ? QStringLiteral(" N/mm²") : QStringLiteral(" psi");
    const auto values = [aDs](const C& c) { return ReportValues{c.FNuaa, aDs, c.FSigmad, c.Ffy}; };
    const auto over = [](const TNachweis& c) {
        const double u = static_cast<const C&>(c).FAuslastungStahl;
        // NaN > 100 is false, so without the explicit test an undefined utilisation would print
        // with " ≤ ". Exactly 100 still counts as within the limit.
        return std::isnan(u) || u > 100;
    };
    FormulaLine above = Line<C>(QStringLiteral("σ_{d}"), pattern + QStringLiteral(" > %.0f") + unit, values);
    above.condition = over;
    FormulaLine within = Line<C>(QStringLiteral("σ_{d}"), pattern + QStringLiteral(" ≤ %.0f") + unit, values);
    // Built as the negation of the other condition, so the two lines can neither both print nor
    // both be missing.
    within.condition = [over](const TNachweis& c) { return !over(c); };
    return {std::move(above), std::move(within)};
}

// c_b (d_cs in CA) = the record's value, or ∞ without an edge.
FormulaLine CoverLine(const NorthAmericanContext& aContext, const QString& aSymbol) {
    using C = TZugBetonversagenRebarUS;
    // Only the printed cover changes to ∞ without an edge. The development-length lines go on
    // reading the stored Fcb.
    if (!aContext.check.hasEdge)
        return Line<C>(aSymbol, QStringLiteral("= %s"),
                       [](const C&) { return ReportValues{QStringLiteral("∞")}; });
    return Line<C>(aSymbol,
                   aContext.profile.Metric() ? QStringLiteral("= %.0f mm") : QStringLiteral("= %.3f in"),
                   [](const C& c) { return ReportValues{c.Fcb}; });
}

// The US development-length lines 5 to 9 (USi: 5, 6, 7, 8, 9; USm normal-weight: 5, 7, 6, 8, 9).
std::vector<FormulaLine> USDevelopmentLines(const NorthAmericanContext& aContext, double aDs) {
    using C = TZugBetonversagenRebarUS;
    const bool metric = aContext.profile.Metric();
    const bool normal = aContext.check.normalConcrete;
    // Mere text in the formula: the factor is not among the values, so it needs no placeholder.
    const QString factor = metric ? QStringLiteral("9/10") : QStringLiteral("3/40");
    const QString root = normal ? NADots(" / √(f'_{c})") : NADots(" / (λ · √(f'_{c}))");
    const QString rest = NADots(" · ψ_{t} · ψ_{e} · ψ_{s} / ((c_{b} + k_{tr}) / d_{s}) · d_{s}");
    QString numbers;
    // Normal-weight patterns take eight values. Lightweight ones take nine, with λ directly after
    // the stress, which is where the value list inserts it.
    if (normal)
        numbers = metric ? NADots(" · %.2f / √%.2f · %.1f · %.1f · %.1f / %.1f · %.1f = %.0f mm")
                         : NADots(" · %.0f / √%.0f · %.1f · %.1f · %.1f / %.1f · %.3f in = %.3f in");
    else
        numbers = metric ? NADots(" · %.2f / (%.2f · √%.2f) · %.1f · %.1f · %.1f / %.1f · %.1f = %.0f mm")
                         : NADots(" · %.2f / (%.2f · √%.2f) · %.1f · %.1f · %.1f / %.1f · %.3f in = %.3f in");
    const double ds = aDs;
    // K = (c_b + k_tr) / d_s, at most 2.5.
    const auto k = [ds](const C& c) {
        // Example with d_s = 16 and k_tr = 0: a cover of 30 gives 1.875 and is kept, while 50
        // gives 3.125 and is cut to 2.5. A NaN ratio fails the comparison and stays NaN.
        const double ratio = NAQuotient(c.Fcb + c.Fktr, ds);
        return ratio >= 2.5 ? 2.5 : ratio;
    };
    const auto evaluated = [=](bool aYield) {
        // One builder serves both lengths: false pairs σ_d with the stored Fld, true pairs f_y
        // with Fldfy. In metric form, σ_d = 200, f'c = 25, K = 2.5, d_s = 16 and all other factors
        // 1 give 9/10 · 200 / 5 / 2.5 · 16 = 230.4 mm.
        return Line<C>(QString(), QStringLiteral("= ") + factor + numbers, [=](const C& c) {
            ReportValues values{aYield ? c.Ffy : c.FSigmad};
            if (!normal) values.push_back(c.FLambda);
            for (const double v : {c.Ffc, c.FPsit, c.FPsie, c.FPsis, k(c), ds, aYield ? c.Fldfy : c.Fld})
                values.push_back(v);
            return values;
        });
    };
    FormulaLine limit = Line<C>(QStringLiteral("((c_{b} + k_{tr}) / d_{s})"), QStringLiteral(" ≤ %.1f"),
                                [](const C&) { return ReportValues{2.5}; });
    FormulaLine stress =
        Text(QStringLiteral("l_{d}"), QStringLiteral("= ") + factor + NADots(" · σ_{d}") + root + rest);
    FormulaLine yield =
        Text(QStringLiteral("l_{d(fy)}"), QStringLiteral("= ") + factor + NADots(" · f_{y}") + root + rest);
    // Only metric normal-weight output puts the evaluation ahead of the limit; metric lightweight
    // output follows the imperial order.
    if (metric && normal) return {stress, evaluated(false), limit, yield, evaluated(true)};
    return {stress, limit, evaluated(false), yield, evaluated(true)};
}

// The Canadian development-length lines 5 to 9 (A_b, the design formula, its limit, both evaluations).
std::vector<FormulaLine> CADevelopmentLines(double aDs) {
    using C = TZugBetonversagenRebarUS;
    // Bar area π/4 · d_s²; a bar of 16 mm gives 201.06 mm².
    const double ab = 0.78539816339744830963 * aDs * aDs;
    const double ds = aDs;
    const auto evaluated = [ab, ds](const QString& aSymbol, bool aYield) {
        return Line<C>(aSymbol,
                       NADots("= %.2f · %.1f · %.1f · %.2f · %.1f / %.1f · %.1f / √%.1f · %.1f = %.0f mm"),
                       [ab, ds, aYield](const C& c) {
                           // Here the sum is capped rather than the ratio, since this formula
                           // divides by a length. With d_s = 16 the cap is 40 mm: a sum of 50
                           // becomes 40, and a sum of 30 stays.
                           const double d = std::min(c.Fcb + c.Fktr, 2.5 * ds);
                           // The four k factors follow in the order of the formula. The third is
                           // the reciprocal of λ, because the formula multiplies by it: λ = 0.75
                           // prints as 1.33.
                           return ReportValues{c.Fa,
                                               c.FPsit,
                                               c.FPsie,
                                               NAQuotient(1, c.FLambda),
                                               c.FPsis,
                                               d,
                                               aYield ? c.Ffy : c.FSigmad,
                                               c.Ffc,
                                               ab,
                                               aYield ? c.Fldfy : c.Fld};
                       });
    };
    // One formula in symbols serves both evaluations, so each evaluation carries its own symbol,
    // unlike in the US lines.
    return {
        Line<C>(QStringLiteral("A_{b}"), QStringLiteral("= %.2f mm²"),
                [ab](const C&) { return ReportValues{ab}; }),
        Line<C>(
            QStringLiteral("l_{d}"),
            NADots("= %.2f · k_{1} · k_{2} · k_{3} · k_{4} / (d_{cs} + k_{tr}) · f_{y} / √f^{'}_{c} · A_{b}"),
            [](const C&) { return ReportValues{1.15}; }),
        Line<C>(QStringLiteral("(d_{cs} + k_{tr})"), NADots(" ≤ %.1f · d_{s}"),
                [](const C&) { return ReportValues{2.5}; }),
        evaluated(QStringLiteral("l_{d}"), false), evaluated(QStringLiteral("l_{d(fy)}"), true)};
}

} // namespace

// Collects the lines in print order: force, k_tr, cover, steel stress, five development-length
// lines, available length and utilisation. The stress contributes two entries of which one prints,
// so the development lines come out as the fifth to ninth.
CheckSpec USRebarAnchorageCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor) {
    using C = TZugBetonversagenRebarUS;
    const bool metric = aContext.profile.Metric();
    // The bar diameter comes from the rail's own data, whereas the strength factors of the other
    // checks come from the common data. If it is missing, NaN reaches each line that uses d_s.
    const double ds =
        DataValue(aContext.profile.OwnData(aContext.Rail()), &TDBRailData_US::GetRebarAnchor_ds);
    std::vector<FormulaLine> lines{
        ForceLine<C>(aContext, [](const C& c) { return c.FNuaa; }),
        Line<C>(QStringLiteral("k_{tr}"), QStringLiteral("= %.1f"),
                [](const C&) { return ReportValues{0.0}; }),
        CoverLine(aContext, aContext.profile.Canada() ? QStringLiteral("d_{cs}") : QStringLiteral("c_{b}"))};
    for (FormulaLine& line : RebarStressLines(aContext, ds))
        lines.push_back(std::move(line));
    for (FormulaLine& line :
         aContext.profile.Canada() ? CADevelopmentLines(ds) : USDevelopmentLines(aContext, ds))
        lines.push_back(std::move(line));
    // Printed for comparison only; no condition in this check tests the length against it.
    const double minimum = metric ? 300.0 : 12.0;
    // The stored minimum Flbx is printed as the result and becomes the divisor in the last line.
    // Lengths of 400 mm and 350 mm would show 350 mm ≥ 300 mm.
    lines.push_back(Line<C>(QStringLiteral("l_{b}"),
                            QStringLiteral("= min(l_{b}; l_{d(fy)})") +
                                (metric ? QStringLiteral(" = min(%.0f mm; %.0f mm) = %.0f mm ≥ %.0f mm")
                                        : QStringLiteral(" = min(%.3f in; %.3f in) = %.3f in ≥ %.0f in")),
                            [minimum](const C& c) {
                                return ReportValues{c.Flb, c.Fldfy, c.Flbx, minimum};
                            }));
    // The larger of the steel and the anchorage ratio governs. With 250 / 500 = 0.50 and 231 / 350
    // = 0.66 the result is 0.66.
    lines.push_back({QStringLiteral("β_{N}"),
                     QStringLiteral("= max(σ_{d} / f_{y}; l_{d} / l_{b}) ") +
                         (metric ? QStringLiteral("= max(%.2f N/mm² / %.2f N/mm²; %.0f mm / %.0f mm) ")
                                 : QStringLiteral("= max(%.0f psi / %.0f psi; %.3f in / %.3f in) ")) +
                         QStringLiteral("= %.2f"),
                     FormulaValues<C>([](const C& c) {
                         // FEta is stored in percent, so it is divided by 100 to match the two
                         // ratios: 66 prints as 0.66.
                         return ReportValues{c.FSigmad, c.Ffy, c.Fld, c.Flbx, c.FEta / 100};
                     }),
                     true,
                     {}});
    return RecordCheck(20000334, aAnchor.FZugBetonversagenRebar.get(), std::move(lines));
}

// Uses the force FNurea carried by the reinforcement record, not the FNuaa of the concrete checks.
CheckSpec USSupplementaryReinforcementCheck(const NorthAmericanContext& aContext,
                                            const TAnchorLoadUS& aAnchor) {
    using C = TZugZulageBewehrungUS;
    const double phi = DataValue(Common(aContext), &TDBRailData_US::GetphiRebar_N);
    CheckSpec spec =
        RecordCheck(1344, aAnchor.FZugZulagebewehrung.get(),
                    {ForceLine<C>(aContext, [](const C& c) { return c.FNurea; }),
                     Line<C>(aContext.P("ΦN_{b}"), aContext.P("= Φ · N_{b} = %.2f · %.0f lbs = %.0f lbs"),
                             [phi](const C& c) {
                                 // N_b is recovered from the factored resistance so that the
                                 // printed product works out: 75 with a factor of 0.75 gives 100.
                                 // If the factor is NaN, the stored resistance still prints.
                                 return ReportValues{phi, NAQuotient(c.FNrea_phi, phi), c.FNrea_phi};
                             }),
                     BetaN(QStringLiteral("N^{a}_{ua}"), aContext.P("ΦN_{b}"))});
    // Leaves the check out of the list when it was not performed. The checks above keep the
    // default of RecordCheck.
    spec.listWhenNotPerformed = false;
    return spec;
}

// Needs no strength factor from the catalogue, because the factored resistance is printed directly
// from the record without showing its derivation.
CheckSpec USReinforcementAnchorageCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor) {
    using C = TZugVerbundversagenUS;
    // Lightweight concrete: a leading blank in the first literal of each line.
    const bool blank = !aContext.check.normalConcrete;
    const QString lead = blank ? QStringLiteral(" ") : QString();
    FormulaLine beta = BetaN(QStringLiteral("N^{a}_{ua}"), aContext.P("ΦN_{b}"));
    // BetaN has no parameter for the blank, so it is put in front of the finished pattern. This
    // must happen before beta is moved into the list.
    beta.pattern = lead + beta.pattern;
    CheckSpec spec = RecordCheck(1345, aAnchor.FZugVerbundversagen.get(),
                                 {ForceLine<C>(
                                      aContext, [](const C& c) { return c.FNUaa; }, blank),
                                  Line<C>(aContext.P("ΦN_{b}"), lead + aContext.P("= %.0f lbs"),
                                          [](const C& c) { return ReportValues{c.FNrea_phi}; }),
                                  std::move(beta)});
    spec.listWhenNotPerformed = false;
    return spec;
}
