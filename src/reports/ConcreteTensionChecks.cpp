/*
 * Builds the printed formula lines of the concrete checks under tension: pull-out, cone failure
 * and splitting. Each check pairs format strings with functions that pull the numbers out of the
 * calculation record, so resistances are shown as recorded and not calculated again. The values
 * have to follow the placeholders from left to right, including those in the symbolic half of a
 * line. Fire, lightweight concrete, the ϕ or γ notation and two-rail brackets change the text, and
 * with it the list of values. Cone failure and splitting share the line for the characteristic
 * cone resistance and the ψ factors.
 */
#include "reports/ConcreteTensionChecks.h"

#include "model/AnchorLoad.h"
#include "reports/ReportProfile.h"

namespace {

// The fire factor of pull-out: 0.25 for R30 to R90, 0.2 for R120.
double PullOutFireFactor(const CheckContext& aContext) {
    // The factor is needed for the printed text only; the recorded resistance is passed on
    // unchanged.
    return aContext.LongFire() ? 0.2 : 0.25;
}

bool TwoRails(const CheckContext& aContext) {
    return aContext.channelPosition == cpTwoRailsBracket;
}

} // namespace

// Builds the line for N⁰ of the cone, for the cone check and, with aSplitting, for the splitting
// check. aBasics reads the values from whichever record type the check uses, which keeps this
// function free of both.
FormulaLine ConeCharacteristicLine(const CheckContext& aContext, bool aSplitting, ConeBasicsOf aBasics) {
    const QString f = Phi(aContext) ? QStringLiteral("c") : QStringLiteral("ck");
    // The exponents are placeholders in the symbols too, so 0.5 and 1.5 come first in each list of
    // values and appear again among the numbers.
    const QString symbols = QStringLiteral("k_{1} · f_{") + f + QStringLiteral("}^{%.1f} · h_{ef}^{%.1f}");
    // Six values: with k_1 8.9, strength 25, h_ef 100 and a recorded 44.5 kN it reads 8.9 ·
    // 25^{0.5} · 100^{1.5} = 44.50 kN. Strength and depth are rounded to whole numbers, so a depth
    // of 94.6 shows as 95.
    const QString numbers = QStringLiteral("%.1f · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN");
    // aHead, then h_ef when aDepth, then the record's k_1, f_c, h_ef and N⁰ with their exponents.
    const auto with = [aBasics](ReportValues aHead, bool aDepth) {
        // Captured by value, because the returned function is run after this call has ended and
        // aHead would be gone by then.
        return std::function<ReportValues(const TNachweis&)>([aHead, aDepth, aBasics](const TNachweis& n) {
            const ConeBasics b = aBasics(n);
            ReportValues values = aHead;
            // A fresh copy for each call, so the function can be run more than once without the
            // list growing.
            if (aDepth) values.push_back(b.hef);
            for (const ReportValue& v : ReportValues{b.k1, b.fck, 0.5, b.hef, 1.5, b.nrkc0})
                values.push_back(v);
            return values;
        });
    };
    // Tested before fire, so lightweight concrete gets the line with λ and no depth factor,
    // whatever the fire duration.
    if (!aContext.normalConcrete)
        return ValueLine(QStringLiteral("N^{0}_{Rk,c}"),
                         QStringLiteral("= λ · ") + symbols + QStringLiteral(" = %.1f · ") + numbers,
                         with({0.5, 1.5, aContext.lambda}, false));
    if (!aContext.Fire())
        return ValueLine(QStringLiteral("N^{0}_{Rk,c}"),
                         QStringLiteral("= ") + symbols + QStringLiteral(" = ") + numbers,
                         with({0.5, 1.5}, false));
    const QString symbol = QStringLiteral("N^{0}_{Rk,c,fi}");
    // The reduction by depth: h_ef 100 gives 100 / 200, half the value. The numeric half needs the
    // depth once more, which is what the true passed to with() adds between the head and k_1.
    const QString depth = QStringLiteral("h_{ef} / 200 · ") + symbols;
    // Nine placeholders: two exponents in the symbols, the depth, then the six of numbers. The
    // head {0.5, 1.5}, the depth and the six record values fill them in this order.
    if (!aContext.LongFire())
        return ValueLine(symbol, QStringLiteral("= ") + depth + QStringLiteral(" = %.2f / 200 · ") + numbers,
                         with({0.5, 1.5}, true));
    if (aSplitting)
        return ValueLine(symbol,
                         QStringLiteral("= %.1f · ") + depth + QStringLiteral(" = %.2f / 200 · ") + numbers,
                         with({0.8, 0.5, 1.5}, true));
    // The factor 0.8 stands at both ends of the head, since it is printed once before the symbols
    // and once before the numbers, with the two exponents between them.
    return ValueLine(
        symbol, QStringLiteral("= %.1f · ") + depth + QStringLiteral(" = %.1f · %.2f / 200 · ") + numbers,
        with({0.8, 0.5, 1.5, 0.8}, true));
}

namespace {

// The ψ factors of the design resistance: " · ψ_{ch,A,N}" at two-channel brackets, then s, e, c and re.
QString PsiSymbols(const CheckContext& aContext) {
    // The symbols, the placeholders of PsiNumbers and the values of AppendPsi have to agree in
    // number and order. A factor added to one of them has to be added to all three.
    return (TwoRails(aContext) ? QStringLiteral(" · ψ_{ch,A,N}") : QString()) +
           QStringLiteral(" · ψ_{ch,s,N} · ψ_{ch,e,N} · ψ_{ch,c,N} · ψ_{re,N}");
}
QString PsiNumbers(const CheckContext& aContext) {
    // Five placeholders for two rails, four otherwise, under the same condition as the symbols.
    return TwoRails(aContext) ? QStringLiteral(" · %.2f · %.2f · %.2f · %.2f · %.2f")
                              : QStringLiteral(" · %.2f · %.2f · %.2f · %.2f");
}
// A template, because the cone and splitting records are separate types that share these member
// names. It appends at the end, so callers push what is printed before the ψ factors first and the
// rest afterwards.
template <class C> void AppendPsi(const CheckContext& aContext, const C& aCheck, ReportValues& aValues) {
    if (TwoRails(aContext)) aValues.push_back(aCheck.FPsiAN);
    for (double v : {aCheck.FPsi_ch_sN, aCheck.FPsi_ch_eN, aCheck.FPsi_ch_cN, aCheck.FPsi_ren})
        aValues.push_back(v);
}

} // namespace

// Describes the pull-out check in three lines: action, resistance and utilisation. Just the
// resistance line differs under fire.
CheckSpec PullOutCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor) {
    using C = TZugHerausziehenEN1992_4;
    const bool fire = aContext.Fire();
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    const QString rd = QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,p"), fire) + u'}';
    const QString numbers = QStringLiteral("%.1f · %.2f mm² · %.2f N/mm² = %.2f kN");
    FormulaLine resistance;
    if (!fire) {
        resistance = ValueLine(rd, QStringLiteral("= ϕ_{Mp} · k_{2} · A_{h} · f_{c} = %g · ") + numbers,
                               FormulaValues<C>([](const C& c) {
                                   // Five values for %g and the four placeholders of numbers; the
                                   // recorded strength is printed under the symbol f_c.
                                   return ReportValues{PhiOfGamma(c.FGammaMp), c.Fk2, c.FAh, c.Ffck, c.FNrdp};
                               }));
    } else {
        // The strength index reads "ck" for R30 to R90 and "c" for R120, as printed.
        const double factor = PullOutFireFactor(aContext);
        const QString f = aContext.LongFire() ? QStringLiteral("c") : QStringLiteral("ck");
        resistance = ValueLine(rd,
                               QStringLiteral("= ϕ_{Mc,fi} · %.2f · k_{2} · A_{h} · f_{") + f +
                                   QStringLiteral("} = %g · %.2f · ") + numbers,
                               FormulaValues<C>([factor](const C& c) {
                                   // The factor comes twice, first for the symbols and then after
                                   // the partial factor for the numbers. With 0.25 the line reads
                                   // ϕ_{Mc,fi} · 0.25 · k_{2} and so on, then the partial factor,
                                   // 0.25 and the rest.
                                   return ReportValues{
                                       factor, PhiOfGamma(c.FGammaMp), factor, c.Fk2, c.FAh, c.Ffck, c.FNrdp};
                               }));
    }
    // The record is passed as a raw pointer; the anchor load goes on owning it.
    return RecordCheck(1342, aAnchor.FZugHerausziehen.get(),
                       {ValueLine(action, QStringLiteral("= %.2f kN"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; })),
                        std::move(resistance), UtilisationLine(QStringLiteral("N"), action, rd)});
}

// Describes the cone check: the action, N⁰, the design resistance first in symbols and then in
// numbers, and the utilisation.
CheckSpec ConeTensionCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor) {
    using C = TZugBetonausbruchEN1992_4;
    const bool fire = aContext.Fire();
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    const QString rd = QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,c"), fire) + u'}';
    const QString rk = QStringLiteral("N^{0}_{") + FireIndex(QStringLiteral("Rk,c"), fire) + u'}';
    const QString mc = FireIndex(QStringLiteral("Mc"), fire);
    // A copy for the functions below, which are stored in the returned check and may run after
    // aContext is gone; AppendPsi needs it for the number of factors.
    const CheckContext context = aContext;
    FormulaLine symbolic, numeric;
    // The partial factor is a leading factor in the ϕ notation and a divisor at the end in the γ
    // notation. Text and order of values differ, so the two branches must be kept in step by hand.
    if (Phi(aContext)) {
        symbolic =
            ValueLine(rd, QStringLiteral("= ϕ_{") + mc + QStringLiteral("} · ") + rk + PsiSymbols(aContext));
        // The empty symbol leaves the left side blank, as this line continues the one above it
        // with numbers.
        numeric = ValueLine(
            QString(), QStringLiteral("= %g · %.2f kN") + PsiNumbers(aContext) + QStringLiteral(" = %.2f kN"),
            FormulaValues<C>([context](const C& c) {
                ReportValues values{PhiOfGamma(c.FGammamc), c.FNrkc0};
                AppendPsi(context, c, values);
                values.push_back(c.FNRdc);
                return values;
            }));
    } else {
        symbolic = ValueLine(rd, QStringLiteral("= ") + rk + PsiSymbols(aContext) + QStringLiteral(" / γ_{") +
                                     mc + u'}');
        numeric = ValueLine(QString(),
                            QStringLiteral("= %.2f kN") + PsiNumbers(aContext) +
                                QStringLiteral(" / %.2f = %.2f kN"),
                            FormulaValues<C>([context](const C& c) {
                                // N⁰, the ψ factors, γ and the result: 44.5 kN with four factors
                                // of 1 and γ 1.5 reads 44.50 kN · 1.00 · 1.00 · 1.00 · 1.00 / 1.50
                                // = 29.67 kN.
                                ReportValues values{c.FNrkc0};
                                AppendPsi(context, c, values);
                                values.push_back(c.FGammamc);
                                values.push_back(c.FNRdc);
                                return values;
                            }));
    }
    return RecordCheck(1343, aAnchor.FZugBetonausbruch.get(),
                       {ValueLine(action, QStringLiteral("= %.2f kN"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; })),
                        ConeCharacteristicLine(aContext, false, ConeBasicsFrom<C>()), std::move(symbolic),
                        std::move(numeric), UtilisationLine(QStringLiteral("N"), action, rd)});
}

// Splitting starts from the smaller of the pull-out and cone resistances, so both are printed
// before the minimum and the design resistance built on it.
CheckSpec SplittingCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor) {
    using C = TZugSpaltenEN1992_4;
    const bool fire = aContext.Fire();
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    const QString rd = QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,sp"), fire) + u'}';
    const QString pullOutSymbols = QStringLiteral("k_{2} · A_{h} · f_{c}");
    const QString pullOutNumbers = QStringLiteral("%.1f · %.2f mm² · %.2f N/mm² = %.2f kN");
    FormulaLine pullOut;
    // As in the cone line, lightweight concrete is tested before fire, so the two lines of one
    // check take the same branch.
    if (!aContext.normalConcrete) {
        // λ stands first among the numbers although the symbols do not name it.
        const double lambda = aContext.lambda;
        pullOut =
            ValueLine(QStringLiteral("N_{Rk,p}"),
                      QStringLiteral("= ") + pullOutSymbols + QStringLiteral(" = %.1f · ") + pullOutNumbers,
                      FormulaValues<C>([lambda](const C& c) {
                          return ReportValues{lambda, c.Fk2, c.FAh, c.Ffck, c.FNrkp};
                      }));
    } else if (!fire) {
        pullOut = ValueLine(QStringLiteral("N_{Rk,p}"),
                            QStringLiteral("= ") + pullOutSymbols + QStringLiteral(" = ") + pullOutNumbers,
                            FormulaValues<C>([](const C& c) {
                                // No partial factor here, unlike in the pull-out check: this is
                                // the characteristic value, and the factor is applied to the
                                // minimum further down.
                                return ReportValues{c.Fk2, c.FAh, c.Ffck, c.FNrkp};
                            }));
    } else {
        const double factor = PullOutFireFactor(aContext);
        pullOut = ValueLine(QStringLiteral("N_{Rk,p,fi}"),
                            QStringLiteral("= %.2f · ") + pullOutSymbols + QStringLiteral(" = %.2f · ") +
                                pullOutNumbers,
                            FormulaValues<C>([factor](const C& c) {
                                // The factor fills one placeholder in the symbols and one in the
                                // numbers, hence twice at the head.
                                return ReportValues{factor, factor, c.Fk2, c.FAh, c.Ffck, c.FNrkp};
                            }));
    }
    const CheckContext context = aContext;
    // The cone check has no ψ_{h,sp}; it is added here and not in PsiSymbols, which both checks
    // use.
    const QString psi = PsiSymbols(aContext) + QStringLiteral(" · ψ_{h,sp}");
    return RecordCheck(
        20000801, aAnchor.FZugSpalten.get(),
        {ValueLine(action, QStringLiteral("= %.2f kN"),
                   FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; })),
         ConeCharacteristicLine(aContext, true, ConeBasicsFrom<C>()), std::move(pullOut),
         ValueLine(QStringLiteral("N^{0}_{Rk}"), QStringLiteral("min(N_{Rk,p}; N^{0}_{Rk,c})")),
         ValueLine(QString(), QStringLiteral("min(%.2f kN; %.2f kN) = %.2f kN"),
                   FormulaValues<C>([](const C& c) {
                       // The minimum is read from the record and not formed here: 30 and 44.5 with
                       // a recorded 30 read min(30.00 kN; 44.50 kN) = 30.00 kN.
                       return ReportValues{c.FNrkp, c.FNrkc0, c.FNrk0};
                   })),
         ValueLine(rd, QStringLiteral("= ϕ_{") + FireIndex(QStringLiteral("Msp"), fire) +
                           QStringLiteral("} · N^{0}_{") + FireIndex(QStringLiteral("Rk"), fire) + u'}' +
                           psi),
         ValueLine(QString(),
                   QStringLiteral("= %g · %.2f kN") + PsiNumbers(aContext) +
                       QStringLiteral(" · %.2f = %.2f kN"),
                   FormulaValues<C>([context](const C& c) {
                       ReportValues values{PhiOfGamma(c.FGammamsp), c.FNrk0};
                       AppendPsi(context, c, values);
                       // Pushed after AppendPsi, because ψ_{h,sp} stands behind the shared factors
                       // in both the symbols and the format.
                       values.push_back(c.FPsi_hsp);
                       values.push_back(c.FNRdsp);
                       return values;
                   })),
         UtilisationLine(QStringLiteral("N"), action, rd)});
}
