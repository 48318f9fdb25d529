/*
 * Builds the printed steel and bond checks of rebar tails from records that are already
 * calculated. Phi(aContext) selects the notation: a ϕ factor for AS 5216, or γ and the lightweight
 * concrete variant for EN 1992-4. Each line pairs a format with a function that reads its values
 * from the record, so the two must agree in number and order. Utilisations are stored in percent
 * and printed as ratios against 1. The bond check does not look up the bar diameter but takes it
 * from its caller.
 */
#include "reports/RebarTailChecks.h"

#include "catalog/DBRailData.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "reports/ReportProfile.h"

#include <cmath>
#include <limits>

QString RebarTailMark(bool aWithin) {
    return aWithin ? QStringLiteral(" ≤ ") : QStringLiteral(" > ");
}
// Judges the unrounded value: 100 gives " ≤ ", while 100.4 prints as "1.00 > 1". NaN fails the
// comparison and gives " > ".
QString RebarTailEtaMark(double aEta) {
    return RebarTailMark(aEta / 100 <= 1);
}

// Missing channel data gives NaN rather than 0, so an unknown diameter cannot pass for a real one.
double RebarTailDiameter(const CheckContext& aContext) {
    const TDBRailData_EN1992_4* data = aContext.profile.ChannelData(aContext.rail);
    return data ? double(data->GetRebartail_ds()) : std::numeric_limits<double>::quiet_NaN();
}

// The first and the last two lines read through the common base C. The two in between need the
// derived type S, which must match the record that belongs to the chosen notation.
CheckSpec RebarTailSteelCheck(const CheckContext& aContext, const TNachweis* aSteel) {
    using C = TCustomNachweisQuerRebarTailsStahlEU;
    const QString shear = QStringLiteral("max ") + aContext.profile.ActionSymbol(QStringLiteral("V"));
    FormulaLine symbols, numbers;
    if (Phi(aContext)) {
        using S = TQuerRebarTailsStahlAs5216;
        symbols = ValueLine(QStringLiteral("V_{Rd,re}"), QStringLiteral("= ϕ_{Ms,re} · A_{s} · f_{yk} / x"));
        numbers = ValueLine(QString(), QStringLiteral("= %g · %.2f kN / %.2f  = %.2f kN"),
                            FormulaValues<S>([](const S& c) {
                                // %g would print further decimals of ϕ, hence the rounding: 0.8696
                                // appears as 0.87. V_Rd,re comes from the record, so multiplying
                                // the printed numbers may differ slightly in the last digits.
                                return ReportValues{RoundTwoDecimals(c.FPhi), c.FAs_Fyk, c.Fx, c.FV_Rdre};
                            }));
    } else {
        using S = TQuerRebarTailsStahlEN1992_4;
        symbols = ValueLine(QStringLiteral("V_{Rd,re}"), QStringLiteral("= A_{s} · f_{yk} / γ_{Ms,re} / x"));
        numbers = ValueLine(QString(), QStringLiteral("= %.2f kN / %.2f / %.2f  = %.2f kN"),
                            FormulaValues<S>([](const S& c) {
                                // Here γ divides: 100 kN / 1.15 / 2 gives 43.48 kN.
                                return ReportValues{c.FAs_Fyk, c.FGammaMsre, c.Fx, c.FV_Rdre};
                            }));
    }
    return RecordCheck(
        20000442, aSteel,
        {ValueLine(QStringLiteral("A_{s} · f_{yk}"), QStringLiteral("= %.2f kN"),
                   FormulaValues<C>([](const C& c) { return ReportValues{c.FAs_Fyk}; })),
         std::move(symbols), std::move(numbers),
         ValueLine(shear, QStringLiteral("= %.2f kN"),
                   FormulaValues<C>([](const C& c) { return ReportValues{c.FVed}; })),
         ValueLine(QStringLiteral("β_{V}"),
                   QStringLiteral("= ") + shear +
                       QStringLiteral(" / V_{Rd,re} = %.2f kN / %.2f kN = %.2f%s1"),
                   FormulaValues<C>([](const C& c) {
                       // The ratio and its mark both derive from FEta, not from the two printed
                       // forces.
                       return ReportValues{c.FVed, c.FV_Rdre, c.FEta / 100, RebarTailEtaMark(c.FEta)};
                   }))});
}

CheckSpec RebarTailBondCheck(const CheckContext& aContext, const TNachweis* aBond, double aDb) {
    using C = TCustomQuerRebarTailsVerbundEN1992_4;
    const bool phi = Phi(aContext);
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    const QString shear = QStringLiteral("max ") + aContext.profile.ActionSymbol(QStringLiteral("V"));
    const double db = aDb;
    std::vector<FormulaLine> lines{
        ValueLine(action, QStringLiteral("= ") + shear + QStringLiteral(" · x  = %.2f kN · %.2f = %.2f kN"),
                  FormulaValues<C>([](const C& c) {
                      // The shear force is scaled by x to the tension in the bar: 10 kN · 1.5 = 15
                      // kN.
                      return ReportValues{c.FVed, c.Fx, c.FNa_Ed};
                  }))};
    // aStrength brings the closing brace of the index with it, because the spacing after it
    // differs between callers. With both η at 1.0 and a strength of 1.20 the line ends in 2.70
    // N/mm².
    const auto bondStrength = [](const QString& aStrength, bool aLightweight) {
        return ValueLine(QStringLiteral("f_{bd}"),
                         QStringLiteral("= %.2f · η_{1} · η_{2} · f_{") + aStrength +
                             QStringLiteral("= %.2f · %.1f · %.1f · %.2f N/mm² = %.2f N/mm²"),
                         FormulaValues<C>([aLightweight](const C& c) {
                             return ReportValues{
                                 2.25, 2.25, c.FEta1, c.FEta2, aLightweight ? c.Ff_lctd : c.Ffctd, c.Ffbd};
                         }));
    };
    if (phi) {
        // AS 5216 always writes f ctd.
        lines.push_back(bondStrength(QStringLiteral("ctd}"), false));
    } else {
        // EN 1992-4 writes f lctd in lightweight concrete.
        lines.push_back(bondStrength(QStringLiteral("ctd} "), false));
        // Must come directly after its push_back, since it addresses the last line. Together with
        // the opposite condition below, one of the two strength lines applies to a given record.
        lines.back().condition = [](const TNachweis& c) { return static_cast<const C&>(c).FIsNormalBeton; };
        lines.push_back(bondStrength(QStringLiteral("lctd}"), true));
        lines.back().condition = [](const TNachweis& c) { return !static_cast<const C&>(c).FIsNormalBeton; };
    }
    // The force is printed in kN and the stress in N/mm²: 15 kN on a 12 mm bar, with an area of
    // 113.10 mm², gives 132.63 N/mm².
    lines.push_back(
        ValueLine(QStringLiteral("σ_{sd}"),
                  QStringLiteral("= ") + action +
                      QStringLiteral(" / ( π / 4 · (d_{b} )^{2}) = %.2f kN / ( π / 4 · ( %.2f mm )^{2}") +
                      (phi ? QStringLiteral(")") : QString()) + QStringLiteral("= %.2f N/mm²%s%.2f N/mm²"),
                  FormulaValues<C>([db](const C& c) {
                      // The NaN tests are needed because !(a > b) alone is true for NaN and would
                      // report a missing stress as within the limit. Equal stresses count as
                      // within.
                      const bool within =
                          !std::isnan(c.FSigma_sd) && !std::isnan(c.FSigmaRd) && !(c.FSigma_sd > c.FSigmaRd);
                      return ReportValues{c.FNa_Ed, db, c.FSigma_sd, RebarTailMark(within), c.FSigmaRd};
                  })));
    lines.push_back(ValueLine(
        QStringLiteral("l_{b,rqd}"),
        QStringLiteral("= d_{b}/ 4 · σ_{sd} / f_{bd} = %.2f mm / 4 · %.2f N/mm² / %.2f N/mm² = %.2f mm"),
        FormulaValues<C>([db](const C& c) {
            // Continuing the numbers above: 12 / 4 · 132.63 / 2.70 = 147.37 mm.
            return ReportValues{db, c.FSigma_sd, c.Ffbd, c.Fl_b_rqd};
        })));
    lines.push_back(ValueLine(QStringLiteral("c_{d}"), QStringLiteral("= %.2f mm"),
                              FormulaValues<C>([](const C& c) { return ReportValues{c.Fc_d}; })));
    // The bounds of α 2 stand in the symbol cell.
    lines.push_back(ValueLine(FormatNumber(QStringLiteral("%.2f"), 0.7) + QStringLiteral(" ≤ α_{2}≤ ") +
                                  FormatNumber(QStringLiteral("%.1f"), 1.0),
                              QString()));
    // Only the constant 0.15 is filled in, so the record is not read. With c_d 28 and d_b 12 the
    // formula gives 1 - 0.15 · 16 / 12 = 0.80; the value on the next line is the record's own.
    lines.push_back(ValueLine(QStringLiteral("α_{2}"),
                              QStringLiteral("= 1 - %.2f · ( c_{d} - d_{b}) / d_{b}"),
                              [](const TNachweis&) { return ReportValues{0.15}; }));
    lines.push_back(ValueLine(QString(), QStringLiteral("= %.2f"),
                              FormulaValues<C>([](const C& c) { return ReportValues{c.FAlpha2}; })));
    lines.push_back(ValueLine(QStringLiteral("l_{bd}"),
                              QStringLiteral("= α_{1} · α_{2} · α_{3} · α_{4} · α_{5} · l_{b,rqd}")));
    // Only α2 varies; the other four factors are fixed at 1.0. l_bd is read from the record, not
    // multiplied from the printed factors.
    lines.push_back(ValueLine(QString(),
                              QStringLiteral(" = %.1f · %.1f · %.1f · %.1f · %.1f · %.2f mm = %.2f mm"),
                              FormulaValues<C>([](const C& c) {
                                  return ReportValues{1.0, c.FAlpha2, 1.0, 1.0, 1.0, c.Fl_b_rqd, c.Fl_bd};
                              })));
    // The constants appear twice, once for the symbols and once for the numbers, and 10 and 100
    // are integers to go with %d. For 147.37 mm and a 12 mm bar the candidates are 44.21, 120 and
    // 100 mm, so 120 mm is the largest.
    lines.push_back(ValueLine(
        QStringLiteral("l_{b,min}"),
        QStringLiteral(
            "= max( %.1f · l_{b,rqd}; %d · d_{b}; %d mm) = max( %.1f · %.2f mm; %d · %.2f mm; %d mm)"),
        FormulaValues<C>(
            [db](const C& c) { return ReportValues{0.3, 10, 100, 0.3, c.Fl_b_rqd, 10, db, 100}; })));
    lines.push_back(ValueLine(QString(), QStringLiteral("= %.2f mm"),
                              FormulaValues<C>([](const C& c) { return ReportValues{c.Fl_bMin}; })));
    // The larger of the stress ratio and the length ratio governs: 132.63 / 435 = 0.30 against 120
    // / 200 = 0.60 gives 0.60. The printed result and its mark come from FEta.
    lines.push_back(ValueLine(
        QStringLiteral("β_{V}"),
        QStringLiteral(
            "= max( σ_{sd} / σ_{Rd}; l_{bd} / l_{b})= max( %.2f N/mm² / %.2f N/mm² ; %.2f mm / %.2f mm ) "
            "= %.2f%s1"),
        FormulaValues<C>([](const C& c) {
            return ReportValues{c.FSigma_sd, c.FSigmaRd,   c.Fl_bd,
                                c.Flb,       c.FEta / 100, RebarTailEtaMark(c.FEta)};
        })));
    return RecordCheck(20000443, aBond, std::move(lines));
}
