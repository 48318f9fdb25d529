// The pull-out, pry-out and splitting checks of the EN 1992-4 module.
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/ReportChecksEN1992_4_Common.h"

using namespace en1992_4_checks;

namespace {

// Resource number of the splitting title. It is local because the splitting check is the one user
// here, while kPullOutTitle and kPryoutTitle come from the shared header.
constexpr int32_t kSplittingTitle = 20000801;

// The basic cone resistance of one anchor, by concrete first, then by fire class; aFck reads f_ck.
template <class C, class F> FormulaLine coneLine(F aFck) {
    // The formula is assembled from two pieces, and both hold placeholders: powers takes the
    // exponents 0.5 and 1.5, numbers takes six values. A list of values must follow the final text
    // from left to right, so anything inserted between the pieces needs its value inserted at the
    // same place.
    const QString powers = QStringLiteral("k_{1} · f_{ck}^{%.1f} · h_{ef}^{%.1f} = ");
    const QString numbers = QStringLiteral("%.1f · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN");
    // This test comes before the fire test, so the two fire variants below are reached with normal
    // concrete only. The factor λ stands once as a symbol and once as a number, which makes nine
    // values.
    if (!isNormalConcrete()) {
        const double lam = lambda();
        return {QStringLiteral("N^{0}_{Rk,c}"),
                QStringLiteral("= λ · ") + powers + QStringLiteral("%.1f · ") + numbers,
                FormulaValues<C>([lam, aFck](const C& c) {
                    // The result is read from the record as FNrkc0 and not calculated here. The
                    // lambda holds copies of lam and aFck, so it does not depend on locals of this
                    // function.
                    return ReportValues{0.5, 1.5, lam, c.Fk1, aFck(c), 0.5, c.Fhef, 1.5, c.FNrkc0};
                }),
                false,
                {}};
    }
    // Example with k_1 = 8.9, f_ck = 25 and h_ef = 100: the numeric part reads 8.9 · 25^{0.5} ·
    // 100^{1.5} = 44.50 kN, since 8.9 · 5 · 1000 = 44500 N.
    if (!isFire())
        return {QStringLiteral("N^{0}_{Rk,c}"),
                QStringLiteral("= ") + powers + numbers,
                FormulaValues<C>([aFck](const C& c) {
                    // aFck is passed in because the records spell the member differently: FFck in
                    // the pry-out record, Ffck in the splitting record.
                    return ReportValues{0.5, 1.5, c.Fk1, aFck(c), 0.5, c.Fhef, 1.5, c.FNrkc0};
                }),
                false,
                {}};
    // Fire classes other than R120 scale the cold value by h_ef / 200. With h_ef = 100 the 44.50
    // kN of the cold example become 22.25 kN.
    if (fireClass() != fwdR120)
        return {QStringLiteral("N^{0}_{Rk,c,fi}"),
                QStringLiteral("= h_{ef} / 200 · ") + powers + QStringLiteral("%.2f / 200 · ") + numbers,
                FormulaValues<C>([aFck](const C& c) {
                    // Fhef is listed twice on purpose: first for the h_ef / 200 factor, then as
                    // the base of the power 1.5.
                    return ReportValues{0.5, 1.5, c.Fhef, c.Fk1, aFck(c), 0.5, c.Fhef, 1.5, c.FNrkc0};
                }),
                false,
                {}};
    // R120 takes a further factor 0.8 on top of h_ef / 200, so the 22.25 kN of the other classes
    // become 17.80 kN.
    return {QStringLiteral("N^{0}_{Rk,c,fi}"),
            QStringLiteral("= %.1f · h_{ef} / 200 · ") + powers + QStringLiteral("%.1f · %.2f / 200 · ") +
                numbers,
            FormulaValues<C>([aFck](const C& c) {
                // The 0.8 appears twice, in front of the symbols and in front of the numbers. With
                // the two exponents between them this gives eleven values for eleven placeholders.
                return ReportValues{0.8, 0.5, 1.5, 0.8, c.Fhef, c.Fk1, aFck(c), 0.5, c.Fhef, 1.5, c.FNrkc0};
            }),
            false,
            {}};
}

// Lines 2 to 6 of a pry-out check on its value record (line 1, the load, differs by direction).
std::vector<FormulaLine> pryoutLines(bool aSupplementary) {
    using C = TCustomQuerPryOutEN1992_4;
    // The suffix goes inside the braces of each symbol, and the closing brace is added afterwards.
    // An empty suffix gives N_{Rk,c}.
    const QString f = fi();
    const bool twoRails = isTwoRails();
    std::vector<FormulaLine> lines;

    // The lines are written against the common base record, so the same list serves the X and the
    // Y check. Only the load line needs the derived type.
    lines.push_back(coneLine<C>([](const C& c) { return c.FFck; }));

    // This line has symbols and no values. The numbers follow in a line of their own with an empty
    // symbol, so the two read as one formula.
    lines.push_back({QStringLiteral("N_{Rk,c") + f + u'}',
                     QStringLiteral("= N^{0}_{Rk,c") + f + u'}' +
                         (twoRails ? QStringLiteral(" · ψ_{A,N}") : QString()) +
                         QStringLiteral(" · ψ_{ch,s,N} · ψ_{ch,e,N} · ψ_{ch,c,N} · ψ_{re,N}"),
                     {},
                     false,
                     {}});
    // This branch must agree with the ψ_{A,N} term in the symbolic line above. With two rails
    // there are five factors, otherwise four, and text and values have to change together.
    if (twoRails)
        lines.push_back({QString(),
                         QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f  = %.2f kN"),
                         FormulaValues<C>([](const C& c) {
                             // Seven values: the basic resistance, five factors and the product.
                             return ReportValues{c.FNrkc0,     c.FPsi_AN,  c.FPsi_ch_sN, c.FPsi_ch_eN,
                                                 c.FPsi_ch_cN, c.FPsi_reN, c.FNrkc};
                         }),
                         false,
                         {}});
    else
        lines.push_back({QString(),
                         QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f  = %.2f kN"),
                         FormulaValues<C>([](const C& c) {
                             // The same sequence without FPsi_AN, so six values.
                             return ReportValues{c.FNrkc0,     c.FPsi_ch_sN, c.FPsi_ch_eN,
                                                 c.FPsi_ch_cN, c.FPsi_reN,   c.FNrkc};
                         }),
                         false,
                         {}});

    // Shared tail of both variants below. It starts without "= " so that the 0.75 can be put in
    // front of it.
    const QString resistance = QStringLiteral("k_{8} · N_{Rk,c") + f + QStringLiteral("} / γ_{Mc") + f + u'}';
    if (aSupplementary)
        lines.push_back({QStringLiteral("V_{Rd,cp") + f + u'}',
                         QStringLiteral("= %.2f · ") + resistance +
                             QStringLiteral(" = %.2f · %.2f · %.2f kN / %.2f = %.2f kN"),
                         FormulaValues<C>([](const C& c) {
                             // The reduction 0.75 is a literal shown twice, as symbol and as
                             // number, while FVRdcp is taken from the record as it is. Example:
                             // 0.75 · 2.00 · 40.00 kN / 1.50 = 40.00 kN.
                             return ReportValues{0.75, 0.75, c.Fk8, c.FNrkc, c.FGammaMc, c.FVRdcp};
                         }),
                         false,
                         {}});
    else
        lines.push_back(
            {QStringLiteral("V_{Rd,cp") + f + u'}',
             QStringLiteral("= ") + resistance + QStringLiteral(" = %.2f · %.2f kN / %.2f = %.2f kN"),
             FormulaValues<C>([](const C& c) {
                 // Without the reduction the same figures read 2.00 · 40.00 kN / 1.50 = 53.33 kN.
                 return ReportValues{c.Fk8, c.FNrkc, c.FGammaMc, c.FVRdcp};
             }),
             false,
             {}});
    // The ratio closes the list, after the resistance it divides by. V^{a}_{Ed} is written without
    // a direction because X and Y share this line.
    lines.push_back(betaLine(QStringLiteral("β_{V}"),
                             QStringLiteral("= V^{a}_{Ed} / V_{Rd,cp") + f + QStringLiteral("} = %.2f")));
    return lines;
}

} // namespace

// Prints the pull-out check of one anchor: load, resistance, ratio. The resistance line has three
// variants, chosen by concrete first and then by fire, in the same order as in coneLine. A null
// anchor prints nothing.
void TDataModulReport_EN1992_4::NachweisHerausziehen(const QString& aSuffix,
                                                     const TCustomAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    using C = TZugHerausziehenEN1992_4;
    const QString f = fi();
    CheckSpec spec{kPullOutTitle, QString(), recordOf(aAnchor->FZugHerausziehen.get()), true, {}};
    spec.lines.push_back({QStringLiteral("N^{a}_{Ed}"),
                          QStringLiteral("= %.2f kN"),
                          FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; }),
                          false,
                          {}});
    // Numeric tail shared by the three variants; each puts its own factor in front or none.
    // Example: 7.5 · 400.00 mm² · 25.00 N/mm² / 1.50 = 50.00 kN, as 75000 N / 1.5 is 50000 N.
    const QString numbers = QStringLiteral("%.1f · %.2f mm² · %.2f N/mm² / %.2f = %.2f kN");
    if (!isNormalConcrete()) {
        const double lam = lambda();
        spec.lines.push_back({QStringLiteral("N_{Rd,p}"),
                              QStringLiteral("= λ · k_{2} · A_{h} · f_{ck} / γ_{Mp} = %.2f · ") + numbers,
                              FormulaValues<C>([lam](const C& c) {
                                  // λ has a single placeholder, because the symbolic part spells
                                  // it as a letter.
                                  return ReportValues{lam, c.Fk2, c.FAh, c.Ffck, c.FGammaMp, c.FNrdp};
                              }),
                              false,
                              {}});
    } else if (isFire()) {
        const double factor = pullOutFireFactor();
        spec.lines.push_back(
            {QStringLiteral("N_{Rd,p,fi}"),
             QStringLiteral("= %.2f · k_{2} · A_{h} · f_{ck} / γ_{Mc,fi} = %.2f · ") + numbers,
             FormulaValues<C>([factor](const C& c) {
                 // The fire factor is printed as a number on both sides of the equals sign, hence
                 // the repeated first value.
                 return ReportValues{factor, factor, c.Fk2, c.FAh, c.Ffck, c.FGammaMp, c.FNrdp};
             }),
             false,
             {}});
    } else {
        spec.lines.push_back({QStringLiteral("N_{Rd,p}"),
                              QStringLiteral("= k_{2} · A_{h} · f_{ck} / γ_{Mp} = ") + numbers,
                              FormulaValues<C>([](const C& c) {
                                  return ReportValues{c.Fk2, c.FAh, c.Ffck, c.FGammaMp, c.FNrdp};
                              }),
                              false,
                              {}});
    }
    spec.lines.push_back(betaLine(QStringLiteral("β_{N}"),
                                  QStringLiteral("= N^{a}_{Ed} / N_{Rd,p") + f + QStringLiteral("} = %.2f")));
    AddCheck(spec, aSuffix);
}

// Prints the pry-out check in Y. Title row and lines use the same record, unlike the X check, so
// the whole of it can go through one CheckSpec.
void TDataModulReport_EN1992_4::NachweisPryoutY(const QString& aSuffix,
                                                const TCustomAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    using C = TQuerYPryOutEN1992_4;
    // When reinforcement governs, the record calculated with reinforcement replaces the plain one,
    // for the title and for all lines.
    const C* value = aAnchor->FBewehrungMassgebendQuerY ? aAnchor->FQuerYPryoutWithReinforcement.get()
                                                        : aAnchor->FQuerYPryout.get();
    CheckSpec spec{kPryoutTitle, QStringLiteral(" Y "), recordOf(value), true, {}};
    spec.lines.push_back({QStringLiteral("V^{ay}_{Ed}"),
                          QStringLiteral("= %.2f kN"),
                          FormulaValues<C>([](const C& c) { return ReportValues{c.FVeday}; }),
                          false,
                          {}});
    // The null test is needed because the chosen record may be absent; the plain form without 0.75
    // is then built. The vector is a temporary that lives until the loop ends, so its lines can be
    // moved out.
    for (FormulaLine& line : pryoutLines(value && value->FHasSupplementaryReinforcement))
        spec.lines.push_back(std::move(line));
    AddCheck(spec, aSuffix);
}

// Prints the pry-out check in X. As title and lines may come from two records, it writes the title
// row and the lines in separate steps instead of filling a CheckSpec.
void TDataModulReport_EN1992_4::NachweisPryoutX(const QString& aSuffix,
                                                const TCustomAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    using C = TQuerXPryOutEN1992_4;
    // The title row shows the plain record; the lines show the record with reinforcement when that governs.
    const C* title = aAnchor->FQuerXPryout.get();
    // The flag tested here is the one for Y; it also selects the record for X.
    const C* value =
        aAnchor->FBewehrungMassgebendQuerY ? aAnchor->FQuerXPryoutWithReinforcement.get() : title;
    // Written before the tests below, so the title row is issued even when the lines are left out.
    AddNachweisErgebnis(GetResText(kPryoutTitle) + QStringLiteral(" X "), aSuffix, title, true);
    // The plain record decides whether lines appear at all, through FNWGefuehrt. The test of value
    // protects the dereference at the end, since the record with reinforcement can be absent while
    // the plain one exists.
    if (!title || !title->FNWGefuehrt || !value) return;
    std::vector<FormulaLine> lines{{QStringLiteral("V^{ax}_{Ed}"),
                                    QStringLiteral("= %.2f kN"),
                                    FormulaValues<C>([](const C& c) { return ReportValues{c.FVedax}; }),
                                    false,
                                    {}}};
    for (FormulaLine& line : pryoutLines(false))
        lines.push_back(std::move(line));
    AddCheckLines(lines, *value);
}

// Prints the splitting check in the order of the calculation: cone resistance, pull-out
// resistance, the smaller of the two, then that value times the ψ factors over the partial factor,
// and last the ratio.
void TDataModulReport_EN1992_4::NachweisSpaltenN(const QString& aSuffix,
                                                 const TCustomAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    using C = TZugSpaltenEN1992_4;
    const QString f = fi();
    const bool twoRails = isTwoRails();
    CheckSpec spec{kSplittingTitle, QString(), recordOf(aAnchor->FZugSpalten.get()), true, {}};
    spec.lines.push_back({QStringLiteral("N^{a}_{Ed}"),
                          QStringLiteral("= %.2f kN"),
                          FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; }),
                          false,
                          {}});
    spec.lines.push_back(coneLine<C>([](const C& c) { return c.Ffck; }));
    // Ends with "= ", so each variant can put its factor before the symbols and again before the
    // numbers. Unlike the pull-out check, no partial factor is applied here, because it enters
    // once in the last resistance line.
    const QString pullOut = QStringLiteral("k_{2} · A_{h} · f_{ck} = ");
    const QString numbers = QStringLiteral("%.1f · %.2f mm² · %.2f N/mm² = %.2f kN");
    if (!isNormalConcrete()) {
        const double lam = lambda();
        spec.lines.push_back({QStringLiteral("N_{Rk,p}"),
                              QStringLiteral("= λ · ") + pullOut + QStringLiteral("%.1f · ") + numbers,
                              FormulaValues<C>([lam](const C& c) {
                                  // Five values: λ and three factors, then the characteristic
                                  // resistance FNrkp.
                                  return ReportValues{lam, c.Fk2, c.FAh, c.Ffck, c.FNrkp};
                              }),
                              false,
                              {}});
    } else if (isFire()) {
        const double factor = pullOutFireFactor();
        spec.lines.push_back({QStringLiteral("N_{Rk,p,fi}"),
                              QStringLiteral("= %.2f · ") + pullOut + QStringLiteral("%.2f · ") + numbers,
                              FormulaValues<C>([factor](const C& c) {
                                  return ReportValues{factor, factor, c.Fk2, c.FAh, c.Ffck, c.FNrkp};
                              }),
                              false,
                              {}});
    } else {
        spec.lines.push_back({QStringLiteral("N_{Rk,p}"),
                              QStringLiteral("= ") + pullOut + numbers,
                              FormulaValues<C>([](const C& c) {
                                  return ReportValues{c.Fk2, c.FAh, c.Ffck, c.FNrkp};
                              }),
                              false,
                              {}});
    }
    spec.lines.push_back(
        {QStringLiteral("N^{0}_{Rk}"), QStringLiteral("min(N_{Rk,p}; N^{0}_{Rk,c})"), {}, false, {}});
    // Example: min(60.00 kN; 44.50 kN) = 44.50 kN. The minimum is FNrk0 from the record, and the
    // two operands keep the order of the symbolic line above.
    spec.lines.push_back({QString(),
                          QStringLiteral("min(%.2f kN; %.2f kN) = %.2f kN"),
                          FormulaValues<C>([](const C& c) {
                              return ReportValues{c.FNrkp, c.FNrkc0, c.FNrk0};
                          }),
                          false,
                          {}});
    spec.lines.push_back(
        {QStringLiteral("N_{Rd,sp") + f + u'}',
         QStringLiteral("= N^{0}_{Rk") + f + u'}' + (twoRails ? QStringLiteral(" · ψ_{ch,A,N}") : QString()) +
             QStringLiteral(" · ψ_{ch,s,N} · ψ_{ch,e,N} · ψ_{ch,c,N} · ψ_{re,N} · ψ_{h,sp} / γ_{Msp") + f +
             u'}',
         {},
         false,
         {}});
    // As in the pry-out lines, the numeric line has to follow the optional rail factor of the
    // symbolic line.
    if (twoRails)
        spec.lines.push_back(
            {QString(),
             QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f · %.2f / %.2f = %.2f kN"),
             FormulaValues<C>([](const C& c) {
                 // Nine values: FNrk0, six factors, the partial factor and the result. The
                 // single-rail list below drops FPsiAN and has eight.
                 return ReportValues{c.FNrk0,    c.FPsiAN,   c.FPsi_ch_sN, c.FPsi_ch_eN, c.FPsi_ch_cN,
                                     c.FPsi_ren, c.FPsi_hsp, c.FGammamsp,  c.FNRdsp};
             }),
             false,
             {}});
    else
        spec.lines.push_back({QString(),
                              QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f / %.2f = %.2f kN"),
                              FormulaValues<C>([](const C& c) {
                                  return ReportValues{c.FNrk0,    c.FPsi_ch_sN, c.FPsi_ch_eN, c.FPsi_ch_cN,
                                                      c.FPsi_ren, c.FPsi_hsp,   c.FGammamsp,  c.FNRdsp};
                              }),
                              false,
                              {}});
    spec.lines.push_back(betaLine(QStringLiteral("β_{N}"), QStringLiteral("= N^{a}_{Ed} / N_{Rd,sp") + f +
                                                               QStringLiteral("} = %.2f")));
    AddCheck(spec, aSuffix);
}
