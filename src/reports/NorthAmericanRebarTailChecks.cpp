// Steel and bond of the rebar tails of a channel suited for rebar tails (North-American report modules). The
// printed texts keep their double blanks and CA's " * " as they stand.
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "model/ParameterNachweisUS.h"
#include "reports/NorthAmericanChecks.h"
#include "reports/RebarTailChecks.h"

#include <limits>

namespace {

// Builds a row whose numbers are read from the record once the row is evaluated. The pattern gets
// its dots converted but not its units, so callers pass the finished imperial or metric text.
// aValues has to return one value per placeholder, in the pattern's order.
template <class C, class F> FormulaLine NALine(const QString& aSymbol, const char* aPattern, F aValues) {
    return ValueLine(aSymbol, NADots(aPattern), FormulaValues<C>(aValues));
}
// A row of symbols without placeholders, so it carries no value function.
FormulaLine NAText(const QString& aSymbol, const char* aPattern) {
    return ValueLine(aSymbol, NADots(aPattern));
}
// " ≤ " when aValue is at most aLimit, else (NaN too) " > ".
QString Mark(double aValue, double aLimit) {
    return RebarTailMark(aValue <= aLimit);
}
// Sets no mark and leaves the settings of RecordCheck as they are.
CheckSpec Listed(int32_t aTitleId, const TNachweis* aRecord, std::vector<FormulaLine> aLines) {
    return RecordCheck(aTitleId, aRecord, std::move(aLines));
}

} // namespace

// Sets the steel resistance A_s · f_y · factor / x against max V_ua. Results come from the record
// and are not recalculated: 20 kN · 0.75 / 1.25 goes with a recorded 12.00 kN, and an action of 9
// kN with a utilisation of 0.75.
CheckSpec USRebarTailSteelCheck(const NorthAmericanContext& aContext, const TQuerRebarTailsStahlUS* aRecord) {
    using C = TQuerRebarTailsStahlUS;
    // Metric() is true for Canada as well, so the two flags exclude each other and "not imperial"
    // covers USm and CA.
    const bool imperial = !aContext.profile.Metric(), canada = aContext.profile.Canada();
    const auto capacity = [](const C& c) { return ReportValues{c.FA_s_f_y}; };
    // CA and the US modules keep the resistance in different record fields. This one selector
    // feeds the result row and the β_V row, so both print the same number. It is captured by copy
    // because the rows outlive this function.
    const auto design = [canada](const C& c) { return canada ? c.FRV_ca : c.FPhiV_ca; };
    std::vector<FormulaLine> lines{
        imperial ? NALine<C>(QStringLiteral("A_{s} \u0387 f_{yk}"), "=  %.0f lbs", capacity)
                 : NALine<C>(QStringLiteral("A_{s} \u0387 f_{y}"), "= %.2f kN", capacity)};
    const auto numbers = [design](const C& c) { return ReportValues{c.FA_s_f_y, c.FR_phi, c.Fx, design(c)}; };
    // CA puts symbols and numbers on one row, the US modules on two; the four values and their
    // order are the same in either layout.
    if (canada) {
        lines.push_back(NALine<C>(QStringLiteral("RV_{ca}"),
                                  "= ( A_{s} · f_{y}) · R_{ϕ} / x= %.2f kN · %.2f / %.2f = %.2f kN",
                                  numbers));
    } else {
        lines.push_back(NAText(QStringLiteral("ϕV_{ca}"), "= A_{s} · f_{y} · ϕ /  x"));
        lines.push_back(
            NALine<C>(QString(),
                      imperial ? "= %.0f  lbs · %.2f / %.2f = %.0f lbs" : "= %.2f kN · %.2f / %.2f = %.2f kN",
                      numbers));
    }
    lines.push_back(NALine<C>(QStringLiteral("max V_{ua}"), imperial ? "= %.2f lbs" : "= %.2f kN",
                              [](const C& c) { return ReportValues{c.FV_ua}; }));
    // "%s" takes the text from Mark and the 1 after it is the literal limit. FEta is in percent,
    // hence the division by 100 below: FEta = 85 prints "= 0.85 ≤ 1".
    const char* beta = imperial ? "=  max V_{ua} / ϕV_{ca} = %.2f lbs / %.2f lbs = %.2f%s1"
                       : canada ? "= max V_{ua} / RV_{ca} = %.2f kN / %.2f kN = %.2f%s1"
                                : "= max V_{ua} / ϕV_{ca} = %.2f kN / %.2f kN = %.2f%s1";
    lines.push_back(NALine<C>(QStringLiteral("β_{V}"), beta, [design](const C& c) {
        return ReportValues{c.FV_ua, design(c), c.FEta / 100, Mark(c.FEta / 100, 1)};
    }));
    return Listed(20000442, aRecord, std::move(lines));
}

namespace {

using Bond = TQuerRebarTailsVerbundUS;

// The US development-length lines (USi: 3 / 40; USm: 9 / 10), lines 5 to 10 of the bond check.
std::vector<FormulaLine> USBondDevelopmentLines(bool aMetric) {
    // The lead factor a / b is 3 / 40 = 0.075 in USi and 9 / 10 = 0.9 in USm.
    const double a = aMetric ? 9 : 3, b = aMetric ? 10 : 40;
    // Fills either development length with numbers: aYield picks f_y for l_d(fy), otherwise σ_d is
    // used for l_d. d_b is listed twice because the pattern divides the bracket by it and then
    // multiplies by it, which makes 13 values for 13 placeholders. The captures are copies, since
    // the rows are evaluated after this function has returned.
    const auto evaluated = [a, b](const char* aPattern, bool aYield) {
        return NALine<Bond>(QString(), aPattern, [a, b, aYield](const Bond& c) {
            return ReportValues{a,         b,        aYield ? c.Ff_y : c.FSigma_d,
                                c.FLambda, c.Ff_c,   0.5,
                                c.FPsi_t,  c.FPsi_e, c.FPsi_s,
                                c.Fc_b,    c.Fk_tr,  c.Fd_b,
                                c.Fd_b};
        });
    };
    const auto constants = [a, b](const Bond&) { return ReportValues{a, b, 0.5}; };
    const char* rest = " · Ψ_{t} · Ψ_{e} · Ψ_{s} / (( c_{b} + k_{tr} ) / d_{b} ) · d_{b}";
    // The first part already ends with a dot, so mid(2) drops the leading blank and dot of rest.
    // This has to happen on the QString, where the dot is one character; in the UTF-8 source it
    // takes two bytes.
    const QString stress = NADots("= %.1f / %.1f · σ_{d} /  ( λ · f'_{c}^{%.1f} )  ·") + NADots(rest).mid(2);
    // USm writes line 8 as line 5; USi without the blank after the bracket.
    const QString yield = NADots(aMetric ? "= %.1f / %.1f · f_{y} /  ( λ · f'_{c}^{%.1f} )  ·"
                                         : "= %.1f / %.1f · f_{y} /  ( λ · f'_{c}^{%.1f} ) ·") +
                          NADots(rest).mid(2);
    return {
        ValueLine(QStringLiteral("l_{d}"), stress, FormulaValues<Bond>(constants)),
        aMetric ? evaluated(
                      "= %.1f / %.1f · %.2f / ( %.2f · %.2f^{%.1f} ) · %.2f · %.2f · %.2f / ((%.2f + %.2f) / "
                      "%.2f mm ) · %.2f mm",
                      false)
                : evaluated(
                      "= %.1f / %.1f · %.0f / ( %.2f · %.0f^{%.1f} ) · %.1f · %.1f · %.1f / ((%.3f + %.1f) / "
                      "%.3f in ) · %.3f in",
                      false),
        NALine<Bond>(QString(), aMetric ? "= %.2f mm" : "= %.3f in",
                     [](const Bond& c) { return ReportValues{c.Fl_d}; }),
        ValueLine(QStringLiteral("l_{d(fy)}"), yield, FormulaValues<Bond>(constants)),
        aMetric ? evaluated(
                      "= %.1f / %.1f · %.2f / ( %.2f · %.2f^{%.1f}) · %.2f · %.2f · %.2f / ((%.2f + %.2f) / "
                      "%.2f mm) · %.2f mm",
                      true)
                : evaluated(
                      "= %.1f / %.1f · %.0f / ( %.2f · %.0f^{%.1f}) · %.1f · %.1f · %.1f / ((%.3f + %.1f) / "
                      "%.3f in ) · %.3f in",
                      true),
        NALine<Bond>(QString(), aMetric ? "= %.2f mm" : "= %.3f in",
                     [](const Bond& c) { return ReportValues{c.Fl_d_fy}; })};
}

// Assembles the bond rows of USi and USm. USm spreads σ_d over two rows, so its development rows
// start at row 6, those of USi at row 5.
std::vector<FormulaLine> USBondLines(bool aMetric) {
    const auto sigmaMark = [](const Bond& c) { return Mark(c.FSigma_d, c.Ff_y); };
    std::vector<FormulaLine> lines{
        NALine<Bond>(QStringLiteral("N_{ua,re}"),
                     aMetric ? "= max V_{ua} · x = %.2f kN · %.2f = %.2f kN"
                             : "= max V_{ua} · x = %.0f lbs · %.2f = %.2f lbs",
                     [](const Bond& c) {
                         return ReportValues{c.FV_ua, c.Fx, c.FN_a_ua};
                     }),
        NALine<Bond>(QStringLiteral("k_{tr}"), "= %.1f", [](const Bond& c) { return ReportValues{c.Fk_tr}; }),
        NALine<Bond>(QStringLiteral("c_{b}"), aMetric ? "= %.2f mm" : "= %.3f in",
                     [](const Bond& c) { return ReportValues{c.Fc_b}; })};
    if (aMetric) {
        lines.push_back(
            NALine<Bond>(QStringLiteral("σ_{d}"),
                         "= N_{ua,re} / ( π / 4 · (d_{b} )^{2}) = %.2f kN / ( π / 4 · ( %.2f mm)^{2} )",
                         [](const Bond& c) {
                             return ReportValues{c.FN_a_ua, c.Fd_b};
                         }));
        // The mark stands between the two stresses: 300 and 500 print as "= 300.00 N/mm² ≤ 500.00
        // N/mm²".
        lines.push_back(NALine<Bond>(QString(), "= %.2f N/mm²%s%.2f N/mm²", [sigmaMark](const Bond& c) {
            return ReportValues{c.FSigma_d, sigmaMark(c), c.Ff_y};
        }));
    } else {
        lines.push_back(NALine<Bond>(
            QStringLiteral("σ_{d}"),
            "= N_{ua,re} / ( π / 4 · (d_{b} )^{2}) = %.0f lbs / ( π / 4 · ( %.3f in)^{2} ) = %.0f "
            "psi%s%.0f psi",
            [sigmaMark](const Bond& c) {
                return ReportValues{c.FN_a_ua, c.Fd_b, c.FSigma_d, sigmaMark(c), c.Ff_y};
            }));
    }
    // The returned vector lives until the loop ends, so its rows can be moved instead of copied.
    for (FormulaLine& line : USBondDevelopmentLines(aMetric))
        lines.push_back(std::move(line));
    // The limit 2.5 is a printed constant; no value of the record enters this row.
    lines.push_back(NALine<Bond>(aMetric ? QStringLiteral("(( c_{b} + k_{tr} ) / d_{b})")
                                         : QStringLiteral("(( c_{b} + k_{tr}) / d_{b} )"),
                                 "≤ %.1f", [](const Bond&) { return ReportValues{2.5}; }));
    // Fl_bx is printed as the smaller of l_b and l_d(fy): 300 mm and 250 mm go with 250 mm. The
    // β_V row below divides l_d by this Fl_bx, not by Fl_b.
    lines.push_back(NALine<Bond>(QStringLiteral("l_{b}"),
                                 aMetric ? "= min( l_{b}; l_{d(fy)} ) = min( %.2f mm ; %.2f mm ) = %.2f mm"
                                         : "= min( l_{b}; l_{d(fy)} ) = min( %.3f in; %.3f in ) = %.3f in",
                                 [](const Bond& c) {
                                     return ReportValues{c.Fl_b, c.Fl_d_fy, c.Fl_bx};
                                 }));
    lines.push_back(NALine<Bond>(
        QStringLiteral("β_{V}"),
        aMetric
            ? "= max( σ_{d} / f_{y}; l_{d} / l_{b}) = max( %.2f kN/mm² / %.2f kN/mm²  ; %.2f mm / %.2f mm )"
            : "= max( σ_{d} / f_{y}; l_{d} / l_{b}) = max( %.0f psi / %.0f psi; %.3f in / %.3f in )",
        [](const Bond& c) {
            return ReportValues{c.FSigma_d, c.Ff_y, c.Fl_d, c.Fl_bx};
        }));
    // The utilisation is taken from the record, not derived from the max(...) row above. Ratios of
    // 0.60 and 0.80 there belong to FEta = 80, which prints as 0.80.
    lines.push_back(NALine<Bond>(QString(), "= %.2f%s1", [](const Bond& c) {
        return ReportValues{c.FEta / 100, Mark(c.FEta / 100, 1)};
    }));
    return lines;
}

// aDs is the catalog value printed as d_b in the σ_d row, whereas the US rows take Fd_b from the
// record.
std::vector<FormulaLine> CABondLines(double aDs) {
    // Like its US counterpart, fills a development length with either f_y or σ_d. Twelve values
    // serve both patterns in the same order, so a placeholder added to or moved in one pattern has
    // to be changed in the other as well.
    const auto developed = [](bool aYield) {
        return NALine<Bond>(
            QString(),
            aYield
                ? "= %.2f · %.2f · %.2f · %.2f · %.2f / (%.2f + %.2f) · %.2f / (%.2f · %.2f)^{%.1f} · %.2f"
                : "= %.2f · %.2f · %.2f · %.2f · %.2f / (%.2f + %.2f) · %.2f / (%.2f · %.2f^{%.1f}) · %.2f",
            [aYield](const Bond& c) {
                return ReportValues{c.Fa,      c.Fk1,   c.Fk2,   c.Fk3,
                                    c.Fk4,     c.Fd_cs, c.Fk_tr, aYield ? c.Ff_y : c.FSigma_d,
                                    c.FLambda, c.Ff_c,  0.5,     c.FA_b};
            });
    };
    // Both symbolic rows need just the lead factor Fa from the record and the exponent 0.5.
    const auto constants = [](const Bond& c) { return ReportValues{c.Fa, 0.5}; };
    return {
        NALine<Bond>(QStringLiteral("N_{ua,re}"), "= max V_{ua} · x = %.2f kN · %.2f = %.2f kN",
                     [](const Bond& c) {
                         return ReportValues{c.FV_ua, c.Fx, c.FN_a_ua};
                     }),
        NALine<Bond>(QStringLiteral("k_{tr}"), "= %.1f", [](const Bond& c) { return ReportValues{c.Fk_tr}; }),
        NALine<Bond>(QStringLiteral("d_{cs}"), "= %.2f mm",
                     [](const Bond& c) { return ReportValues{c.Fd_cs}; }),
        NALine<Bond>(QStringLiteral("σ_{d}"),
                     "= N^{a}_{ua} / ( π / 4 · (d_{b} )^{2}) = %.2f / ( π / 4 · ( %.2f mm)^{2} )",
                     [aDs](const Bond& c) {
                         return ReportValues{c.FN_a_ua, aDs};
                     }),
        NALine<Bond>(QString(), "= %.2f N/mm²%s%.2f N/mm²",
                     [](const Bond& c) {
                         return ReportValues{c.FSigma_d, Mark(c.FSigma_d, c.Ff_y), c.Ff_y};
                     }),
        NALine<Bond>(QStringLiteral("A_{b}"), "= %.2f mm²",
                     [](const Bond& c) { return ReportValues{c.FA_b}; }),
        NALine<Bond>(QStringLiteral("l_{d}"),
                     "= %.2f · k_{1} · k_{2} * k_{3} · k_{4} / ( d_{cs} + k_{tr} ) · σ_{d} / ( λ · "
                     "f_{c}^{%.1f} ) · A_{b}",
                     constants),
        developed(false),
        NALine<Bond>(QString(), "= %.2f mm", [](const Bond& c) { return ReportValues{c.Fl_d}; }),
        NALine<Bond>(QStringLiteral("(d_{cs} + k_{tr} )"), " ≤ %.1f · d_{b}",
                     [](const Bond&) { return ReportValues{2.5}; }),
        NALine<Bond>(QStringLiteral("l_{d(fy)}"),
                     "= %.2f · k_{1} · k_{2} · k_{3} · k_{4} / ( d_{cs} + k_{tr} ) · f_{y} / ( λ · "
                     "f_{c}^{%.1f}) · A_{b}",
                     constants),
        developed(true),
        NALine<Bond>(QString(), "= %.2f mm", [](const Bond& c) { return ReportValues{c.Fl_d_fy}; }),
        NALine<Bond>(QStringLiteral("l_{b}"), "= min( l_{b}; l_{d(fy)} ) = min( %.2f; %.2f ) = %.2f mm",
                     [](const Bond& c) {
                         return ReportValues{c.Fl_b, c.Fl_d_fy, c.Fl_bx};
                     }),
        NALine<Bond>(QStringLiteral("β_{V}"),
                     "= max( σ_{d} / f_{y}; l_{d} / l_{b}) = max(%.2f / %.2f; %.2f / %.2f ) = %.2f%s1",
                     [](const Bond& c) {
                         // CA prints the two ratios and the utilisation in a single row, where the
                         // US modules use two.
                         return ReportValues{c.FSigma_d, c.Ff_y,       c.Fl_d,
                                             c.Fl_bx,    c.FEta / 100, Mark(c.FEta / 100, 1)};
                     })};
}

} // namespace

CheckSpec USRebarTailBondCheck(const NorthAmericanContext& aContext,
                               const TQuerRebarTailsVerbundUS* aRecord) {
    // Canada has to be tested before Metric() is used: that is true for CA as well and would
    // select the USm rows.
    if (aContext.profile.Canada()) {
        const TDBRailData_US* data = aContext.profile.CommonData(aContext.Rail());
        // Neither a missing channel nor missing data stops the check. CommonData returns null for
        // both, and the diameter becomes NaN, which prints as "–".
        const double ds = data ? data->GetRebartail_ds() : std::numeric_limits<double>::quiet_NaN();
        return Listed(20000443, aRecord, CABondLines(ds));
    }
    return Listed(20000443, aRecord, USBondLines(aContext.profile.Metric()));
}
