// The rebar-tail checks of the European family in its own notation.
#include "model/ParameterNachweisCEN.h"
#include "reports/RebarTailChecks.h"
#include "reports/ReportChecksEN1992_4_Common.h"

#include <cmath>

using namespace en1992_4_checks;

namespace {

constexpr int32_t kSteelTitle = 20000442;
constexpr int32_t kBondTitle = 20000443;

} // namespace

// The record's results are printed as they stand; nothing is designed here. recordOf keeps only
// the raw pointer, so the record must outlive the use of the returned spec, and aGamma is copied
// into its line so that it can still be called after this function has returned.
CheckSpec RebarTailSteelCheck(const RebarTailNotation& aNotation,
                              const TCustomNachweisQuerRebarTailsStahlEU* aSteel,
                              std::function<double(const TNachweis&)> aGamma) {
    using C = TCustomNachweisQuerRebarTailsStahlEU;
    CheckSpec spec{kSteelTitle, QString(), recordOf(aSteel), true, {}};
    spec.lines.push_back(valueLine<C>(QStringLiteral("A_{s} · f_{yk}"), QStringLiteral("= %.2f kN"),
                                      [](const C& c) { return ReportValues{c.FAs_Fyk}; }));
    spec.lines.push_back(
        textLine(QStringLiteral("V_{Rd,re}"), QStringLiteral("= A_{s} · f_{yk} / γ_{Ms,re} / x")));
    // The empty symbol makes this the numeric half of the V_{Rd,re} line above. With 230 kN, a
    // factor of 1.15 and x = 2 it reads 230.00 / 1.15 / 2.00 = 100.00 kN.
    spec.lines.push_back(
        valueLine<C>(QString(), QStringLiteral("= %.2f kN / %.2f / %.2f  = %.2f kN"), [aGamma](const C& c) {
            return ReportValues{c.FAs_Fyk, aGamma(c), c.Fx, c.FV_Rdre};
        }));
    spec.lines.push_back(valueLine<C>(aNotation.maxSymbol, QStringLiteral("= %.2f kN"),
                                      [](const C& c) { return ReportValues{c.FVed}; }));
    // FEta is a percentage: 85 prints as 0.85, while the mark is chosen from the undivided 85. The
    // pattern closes with "%s1", so the mark lands directly before the 1 and gives "0.85 ≤ 1".
    spec.lines.push_back(
        valueLine<C>(QStringLiteral("β_{V}"),
                     QStringLiteral("= ") + aNotation.maxAction +
                         QStringLiteral(" / V_{Rd,re} = %.2f kN / %.2f kN = %.2f%s1"),
                     [](const C& c) {
                         return ReportValues{c.FVed, c.FV_Rdre, c.FEta / 100, RebarTailEtaMark(c.FEta)};
                     }));
    return spec;
}

// The lines follow the calculation: bar tension, bond strength, stress, required length, α_{2},
// design length, minimum length and utilisation. aDb is copied into each line that prints it,
// because the record is not asked for the diameter.
CheckSpec RebarTailBondCheck(const RebarTailNotation& aNotation,
                             const TCustomNachweisQuerRebarTailsVerbundEU* aBond, double aDb,
                             FormulaLine aStrength) {
    using C = TCustomNachweisQuerRebarTailsVerbundEU;
    CheckSpec spec{kBondTitle, QString(), recordOf(aBond), true, {}};
    spec.lines.push_back(valueLine<C>(
        aNotation.bondSymbol, QStringLiteral("= max V_{Ed} · x  = %.2f kN · %.2f = %.2f kN"), [](const C& c) {
            return ReportValues{c.FVed, c.Fx, c.FNa_Ed};
        }));
    // The strength line comes ready-made from the caller. It has to stand before l_{b,rqd}, whose
    // formula uses f_{bd}.
    spec.lines.push_back(std::move(aStrength));
    spec.lines.push_back(valueLine<C>(
        QStringLiteral("σ_{sd}"),
        QStringLiteral("= ") + aNotation.bondSymbol +
            QStringLiteral(" / ( π / 4 · (d_{b} )^{2}) = %.2f kN / ( π / 4 · ( %.2f mm )^{2}= %.2f "
                           "N/mm²%s%.2f N/mm²"),
        [db = aDb](const C& c) {
            // Both NaN tests are needed: a comparison with NaN is false, so its negation alone
            // would report a NaN stress as within the limit. Equal values count as within.
            const bool within =
                !std::isnan(c.FSigma_sd) && !std::isnan(c.FSigmaRd) && !(c.FSigma_sd > c.FSigmaRd);
            return ReportValues{c.FNa_Ed, db, c.FSigma_sd, RebarTailMark(within), c.FSigmaRd};
        }));
    // For a 20 mm bar at 200 N/mm² and f_{bd} = 2.5 N/mm² this is 20 / 4 · 200 / 2.5 = 400 mm.
    spec.lines.push_back(valueLine<C>(
        QStringLiteral("l_{b,rqd}"),
        QStringLiteral("= d_{b}/ 4 · σ_{sd} / f_{bd} = %.2f mm / 4 · %.2f N/mm² / %.2f N/mm² = %.2f mm"),
        [db = aDb](const C& c) {
            return ReportValues{db, c.FSigma_sd, c.Ffbd, c.Fl_b_rqd};
        }));
    spec.lines.push_back(valueLine<C>(QStringLiteral("c_{d}"), QStringLiteral("= %.2f mm"),
                                      [](const C& c) { return ReportValues{c.Fc_d}; }));
    // The limits stand in the symbol cell and are formatted while the spec is built, as a text
    // line has no value function.
    spec.lines.push_back(textLine(FormatNumber(QStringLiteral("%.2f"), 0.7) + QStringLiteral(" ≤ α_{2}≤ ") +
                                      FormatNumber(QStringLiteral("%.1f"), 1.0),
                                  QString()));
    // Only the factor 0.15 is filled in. With c_{d} = 40 mm and d_{b} = 20 mm the formula gives 1
    // - 0.15 · 20 / 20 = 0.85; the next line prints the record's own result.
    spec.lines.push_back(valueLine<C>(QStringLiteral("α_{2}"),
                                      QStringLiteral("= 1 - %.2f · ( c_{d} - d_{b}) / d_{b}"),
                                      [](const C&) { return ReportValues{0.15}; }));
    spec.lines.push_back(valueLine<C>(QString(), QStringLiteral("= %.2f"),
                                      [](const C& c) { return ReportValues{c.FAlpha2}; }));
    spec.lines.push_back(textLine(QStringLiteral("l_{bd}"),
                                  QStringLiteral("= α_{1} · α_{2} · α_{3} · α_{4} · α_{5} · l_{b,rqd}")));
    // All factors except α_{2} are fixed at 1.0, so 0.85 and 400 mm give 340 mm.
    spec.lines.push_back(valueLine<C>(
        QString(), QStringLiteral(" = %.1f · %.1f · %.1f · %.1f · %.1f · %.2f mm = %.2f mm"),
        [](const C& c) { return ReportValues{1.0, c.FAlpha2, 1.0, 1.0, 1.0, c.Fl_b_rqd, c.Fl_bd}; }));
    // The values fill the symbolic half first and then the numeric half; 10 and 100 are integers
    // to match %d. With 400 mm and a 20 mm bar the candidates are 120, 200 and 100 mm, so 200 mm
    // governs.
    spec.lines.push_back(valueLine<C>(
        QStringLiteral("l_{b,min}"),
        QStringLiteral(
            "= max( %.1f · l_{b,rqd}; %d · d_{b}; %d mm) = max( %.1f · %.2f mm; %d · %.2f mm; %d mm)"),
        [db = aDb](const C& c) { return ReportValues{0.3, 10, 100, 0.3, c.Fl_b_rqd, 10, db, 100}; }));
    spec.lines.push_back(valueLine<C>(QString(), QStringLiteral("= %.2f mm"),
                                      [](const C& c) { return ReportValues{c.Fl_bMin}; }));
    // The larger ratio governs: 200 / 400 = 0.50 for steel and 340 / 400 = 0.85 for bond give
    // 0.85. The result is read from FEta, not formed here from the printed ratios.
    spec.lines.push_back(valueLine<C>(
        QStringLiteral("β_{V}"),
        QStringLiteral(
            "= max( σ_{sd} / σ_{Rd}; l_{bd} / l_{b})= max( %.2f N/mm² / %.2f N/mm² ; %.2f mm / %.2f mm ) "
            "= %.2f%s1"),
        [](const C& c) {
            return ReportValues{c.FSigma_sd, c.FSigmaRd,   c.Fl_bd,
                                c.Flb,       c.FEta / 100, RebarTailEtaMark(c.FEta)};
        }));
    return spec;
}
