// The concrete edge checks of the European modules: the dispatch over the four edges (load perpendicular and
// parallel to each), the rebar-anchorage form at c_{1,1}, and the hand-over to the reinforcement checks.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "reports/DataModulReport_EU.h"
#include "reports/EdgeShearChecks.h"
#include "reports/EuropeanChecks.h"
#include "reports/ReportChecksEN1992_4_Common.h"
#include "reports/ReportProfile.h"

using en1992_4_checks::pullOutFireFactor;

namespace {

// The cube strength of the fire forms (N/mm²).
constexpr double kFireCube = 25;

// The form fixes the record class that the lines cast to: Perpendicular and RebarTail read a
// TQuerBetonkantenbruchEU, Parallel a TQuerBetonkantenbruchParallelEU. The casts are unchecked, so
// a form paired with the wrong record is undefined behaviour.
enum class EdgeForm { Perpendicular, RebarTail, Parallel };

// Line 2 of the perpendicular check.
FormulaLine perpendicularBasic(const CheckContext& aContext, double aFck) {
    using C = TQuerBetonkantenbruchEU;
    // These two exponents are the first placeholders after any leading factor, which is why 0.5
    // and 1.5 open the value lists and return later beside their bases.
    const QString powers = QStringLiteral("f^{%.1f}_{ck,cube} · c^{%.1f}_{1} = ");
    if (!aContext.normalConcrete)
        return ValueLine(QStringLiteral("V^{0}_{Rk,c}"),
                         QStringLiteral("= (α_{p} · ψ_{re,V}) · λ · ") + powers +
                             QStringLiteral("%.2f  · %.2f · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN"),
                         [aFck, lambda = aContext.lambda](const TNachweis& n) {
                             // One stored number, FAlpha_P, stands for the whole bracket α_p ·
                             // ψ_re,V. λ follows it in the numbers, as in the symbols.
                             const C& c = as<C>(n);
                             return ReportValues{0.5, 1.5,   c.FAlpha_P, lambda,  aFck,
                                                 0.5, c.FC1, 1.5,        c.FVrkc0};
                         });
    // Example: FAlpha_P = 4.00, f_ck,cube = 25 and c_1 = 100 give 4.00 · 25^0.5 · 100^1.5 = 20000
    // N = 20.00 kN. The row prints the record's FVrkc0 and does not multiply.
    if (!aContext.Fire())
        return ValueLine(QStringLiteral("V^{0}_{Rk,c}"),
                         QStringLiteral("= (α_{p} · ψ_{re,V}) · ") + powers +
                             QStringLiteral("%.2f  · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN"),
                         [aFck](const TNachweis& n) {
                             const C& c = as<C>(n);
                             return ReportValues{0.5, 1.5, c.FAlpha_P, aFck, 0.5, c.FC1, 1.5, c.FVrkc0};
                         });
    // Under fire aFck is ignored and kFireCube is printed. The factor k comes first in both
    // halves, so it is listed twice.
    const double k = pullOutFireFactor();
    return ValueLine(QStringLiteral("V^{0}_{Rk,c,fi}"),
                     QStringLiteral("= %.2f · (α_{p} · ψ_{re,V}) · ") + powers +
                         QStringLiteral("%.2f  · %.2f  · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN"),
                     [k](const TNachweis& n) {
                         const C& c = as<C>(n);
                         return ReportValues{k,         0.5, 1.5,   k,   c.FAlpha_P,
                                             kFireCube, 0.5, c.FC1, 1.5, c.FVrkc0};
                     });
}

// Line 2 of the rebar-anchorage form: the symbol keeps V^{0}_{Rk,c} under fire.
FormulaLine rebarTailBasic(const CheckContext& aContext, double aFck) {
    using C = TQuerBetonkantenbruchEU;
    // V_{0,c} takes the place of the bracket and of the power of c_1, so the edge distance does
    // not appear in this form.
    const QString symbol = QStringLiteral("V^{0}_{Rk,c}");
    if (!aContext.normalConcrete)
        return ValueLine(
            symbol,
            QStringLiteral("= λ  · f_{ck,cube}^{%.1f} · V_{0,c} = %.2f  · %.2f^{%.1f} · %.2f = %.2f kN"),
            [aFck, lambda = aContext.lambda](const TNachweis& n) {
                // λ precedes the strength here, and the strength has two decimals, unlike the form
                // without λ.
                const C& c = as<C>(n);
                return ReportValues{0.5, lambda, aFck, 0.5, c.FV0_C, c.FVrkc0};
            });
    // Example: f_ck,cube = 25 and V_{0,c} = 4.00 give 25^0.5 · 4.00 = 20.00 kN.
    if (!aContext.Fire())
        return ValueLine(symbol,
                         QStringLiteral("= f_{ck,cube}^{%.1f} · V_{0,c} = %.0f^{%.1f} · %.2f = %.2f kN"),
                         [aFck](const TNachweis& n) {
                             const C& c = as<C>(n);
                             return ReportValues{0.5, aFck, 0.5, c.FV0_C, c.FVrkc0};
                         });
    const double k = pullOutFireFactor();
    // R120 prints the cube strength with two decimals.
    const QString cube = aContext.LongFire() ? QStringLiteral("%.2f") : QStringLiteral("%.0f");
    // Only the format of the base changes with the fire class, 25 or 25.00; the number and order
    // of the values stay the same, so one reader serves both.
    return ValueLine(symbol,
                     QStringLiteral("= %.2f · f_{ck,cube}^{%.1f} · V_{0,c} = %.2f · ") + cube +
                         QStringLiteral("^{%.1f} · %.2f = %.2f kN"),
                     [k](const TNachweis& n) {
                         const C& c = as<C>(n);
                         return ReportValues{k, 0.5, k, kFireCube, 0.5, c.FV0_C, c.FVrkc0};
                     });
}

// Line 2 of the parallel check.
FormulaLine parallelBasic(const CheckContext& aContext, double aFck) {
    using C = TQuerBetonkantenbruchParallelEU;
    // The row is assembled from four fragments shared by the three forms. Their placeholders are
    // filled strictly in order, so moving a fragment means moving its values too: two for powers,
    // four for numbers, five for tail.
    const QString factors = QStringLiteral("k_{1} · d_{nom}^{α} · l_{f}^{β} · ");
    const QString powers = QStringLiteral("f^{%.1f}_{ck,cube} · c^{%.1f}_{1} = ");
    const QString numbers = QStringLiteral("%.1f^{%.1f} · %.1f^{%.1f} · ");
    const QString tail = QStringLiteral("%.0f^{%.1f} · %.0f^{%.1f} = %.2f kN");
    if (!aContext.normalConcrete)
        return ValueLine(QStringLiteral("V^{0}_{Rk,c}"),
                         QStringLiteral("= ") + factors + QStringLiteral("λ · ") + powers +
                             QStringLiteral("%.2f  · ") + numbers + QStringLiteral("%.2f · ") + tail,
                         [aFck, lambda = aContext.lambda](const TNachweis& n) {
                             // Thirteen values: the two exponents, k_1, the four of numbers, λ,
                             // then the five of tail. λ sits directly before the concrete
                             // strength, as in the symbols.
                             const C& c = as<C>(n);
                             return ReportValues{0.5,    1.5,  c.Fk1, c.Fdnom, c.FAlpha, c.Flf,   c.Fbeta,
                                                 lambda, aFck, 0.5,   c.FC1,   1.5,      c.FVrkc0};
                         });
    // Without λ twelve values remain. The exponents α and β come from the record, while 0.5 and
    // 1.5 are fixed.
    if (!aContext.Fire())
        return ValueLine(QStringLiteral("V^{0}_{Rk,c}"),
                         QStringLiteral("= ") + factors + powers + QStringLiteral("%.2f  · ") + numbers +
                             tail,
                         [aFck](const TNachweis& n) {
                             const C& c = as<C>(n);
                             return ReportValues{0.5,     1.5,  c.Fk1, c.Fdnom, c.FAlpha, c.Flf,
                                                 c.Fbeta, aFck, 0.5,   c.FC1,   1.5,      c.FVrkc0};
                         });
    // The fire factor adds two values, one ahead of the symbols and one ahead of k_1, which makes
    // fourteen; the strength is kFireCube instead of aFck.
    const double k = pullOutFireFactor();
    return ValueLine(QStringLiteral("V^{0}_{Rk,c,fi}"),
                     QStringLiteral("= %.2f · ") + factors + powers + QStringLiteral("%.2f  · %.2f  · ") +
                         numbers + tail,
                     [k](const TNachweis& n) {
                         const C& c = as<C>(n);
                         return ReportValues{k,     0.5,     1.5,       k,   c.Fk1, c.Fdnom, c.FAlpha,
                                             c.Flf, c.Fbeta, kFireCube, 0.5, c.FC1, 1.5,     c.FVrkc0};
                     });
}

// The rows of one edge check: nothing unless performed.
CheckSpec edgeCheck(const CheckContext& aContext, EdgeForm aEdge, const QString& aMark,
                    const TNachweis* aRecord) {
    // Besides the index, this flag picks the direction letter, the record class and the resistance
    // rows. RebarTail counts as perpendicular and differs only in its basic line.
    const bool parallel = aEdge == EdgeForm::Parallel;
    const QString f = aContext.Fire() ? QStringLiteral(",fi") : QString();
    // The Hong Kong parallel check keeps the index Ed.
    const QString index = parallel ? QStringLiteral("Ed") : aContext.profile.ActionIndex();
    // The resistance symbol is built once because the utilisation row at the end divides by the
    // same symbol.
    const QString rd = QStringLiteral("V_{Rd,c") + f + u'}';
    const QString basic = QStringLiteral("V^{0}_{Rk,c") + f + u'}';
    const QString gamma = QStringLiteral(" / γ_{Mc") + f + u'}';
    // Read once for whichever basic line follows. In normal concrete under fire the value goes
    // unused, since those forms print their own cube strength.
    const double fck = EuropeanCubeStrength();
    // The load is read through TCustomNachweisQuerBetonkantenbruchEU, so this row works for both
    // record classes. The index is x along the edge and y across it.
    std::vector<FormulaLine> lines{ValueLine(
        QStringLiteral("V^{a") + (parallel ? u'x' : u'y') + QStringLiteral("}_{") + index + u'}',
        QStringLiteral("= %.2f kN"),
        [](const TNachweis& c) { return ReportValues{as<TCustomNachweisQuerBetonkantenbruchEU>(c).FVEda}; })};
    if (parallel) {
        using C = TQuerBetonkantenbruchParallelEU;
        // Along the edge the resistance is scaled by the area ratio A_{c,V} / A^{0}_{c,V} and four
        // ψ factors, which the perpendicular form does not use.
        lines.push_back(parallelBasic(aContext, fck));
        lines.push_back(ValueLine(
            rd, QStringLiteral("= ") + basic +
                    QStringLiteral(" · A_{c,V} / A^{0}_{c,V} · ψ_{s,V} · ψ_{h,V} · ψ_{α,V} · ψ_{re,V}") +
                    gamma));
        // Example: V^{0} = 20.00 kN, areas 300 and 400, all ψ = 1.00 and γ = 1.50 give 20.00 · 300
        // / 400 / 1.50 = 10.00 kN. The nine values keep the order of the symbols in the row above.
        lines.push_back(
            ValueLine(QString(),
                      QStringLiteral("= %.2f kN · %.2f /  %.2f · %.2f · %.2f · %.2f · %.2f / %.2f = %.2f kN"),
                      [](const TNachweis& n) {
                          const C& c = as<C>(n);
                          return ReportValues{c.FVrkc0,      c.FAcv,     c.FAcv0,    c.FPsi_sv, c.FPsi_hv,
                                              c.FPsi_Alphav, c.FPsi_rev, c.FGammaMc, c.FVRdc};
                      }));
    } else {
        using C = TQuerBetonkantenbruchEU;
        // Both basic lines read the same record class, so the remaining rows can be shared by the
        // two forms.
        lines.push_back(aEdge == EdgeForm::RebarTail ? rebarTailBasic(aContext, fck)
                                                     : perpendicularBasic(aContext, fck));
        lines.push_back(ValueLine(rd, QStringLiteral("= ") + basic +
                                          QStringLiteral(" · α_{s,V} · α_{c,V} · α_{h,V} · α_{90,V}") +
                                          gamma));
        // Example: 20.00 kN · 0.90 · 1.00 · 1.00 · 1.00 / 1.50 = 12.00 kN. The empty symbol marks
        // the row as the continuation of the symbolic one.
        lines.push_back(ValueLine(QString(),
                                  QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f / %.2f = %.2f kN"),
                                  [](const TNachweis& n) {
                                      const C& c = as<C>(n);
                                      return ReportValues{c.FVrkc0,     c.FAlpha_sv, c.FAlpha_cv, c.FAlpha_hv,
                                                          c.FAlpha_90v, c.FGammaMc,  c.FVRdc};
                                  }));
    }
    lines.push_back(BetaLine(QStringLiteral("β_{V}"), QStringLiteral("V^{a}_{") + index + u'}', rd));
    // The mark is set afterwards because RecordCheck is given only title, record and lines;
    // without it the checks of the different edges would share one title.
    CheckSpec spec = RecordCheck(kEdgeTitle, aRecord, std::move(lines));
    spec.mark = aMark;
    return spec;
}

} // namespace

// Adds the checks edge by edge, c11, c12, c21, c22, the perpendicular one before the parallel one,
// and then the reinforcement checks. The order of the calls is the order in which the checks are
// added, so rearranging them rearranges the report.
void TDataModulReport_EU::NachweiseBetonQuer(const QString& aSuffix, const QString& aLoadSuffix,
                                             const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad) {
    if (!aAnchor) return;
    const CheckContext context = Context();
    // When set, this opens both the concrete and the reinforcement branch below, whichever of them
    // governs.
    const bool all = ShowNichtMassgebendeNachweise();
    // Without a rail the standard form is used and the closing edge reinforcement step is skipped.
    const bool rebarTails = FRail && FRail->GetIsGeeignetFuerRebarTails();
    // Captures by reference are sound because the lambda is used only inside this function. It
    // takes the base class TNachweis, so the compiler cannot check that form and record belong
    // together; each call below must pair them correctly.
    const auto edge = [&](EdgeForm aEdge, const char* aMark, const TNachweis* aRecord) {
        // A missing record and one not marked as performed are treated alike: no check is added.
        if (!aRecord || !aRecord->FNWGefuehrt) return;
        const QString suffix = aEdge == EdgeForm::RebarTail ? aSuffix + u' ' + GetResText(20000191) : aSuffix;
        AddCheck(edgeCheck(context, aEdge, QLatin1String(aMark), aRecord), suffix);
    };
    // If reinforcement governs in y, the perpendicular checks at c11 and c12 give way to the
    // reinforcement checks below. The parallel checks and those at c21 and c22 do not depend on
    // this flag.
    const bool perpendicularY = !aAnchor->FBewehrungMassgebendQuerY || all;
    if (perpendicularY)
        edge(rebarTails ? EdgeForm::RebarTail : EdgeForm::Perpendicular, " perp,c11",
             aAnchor->FQuerBetonkantenbruch1_1.get());
    edge(EdgeForm::Parallel, " par,c11", aAnchor->FQuerBetonkantenbruchPar1_1.get());
    // c12 keeps the standard form even for a rail suited to rebar tails; only c11 changes its
    // form.
    if (perpendicularY) edge(EdgeForm::Perpendicular, " perp,c12", aAnchor->FQuerBetonkantenbruch1_2.get());
    edge(EdgeForm::Parallel, " par,c12", aAnchor->FQuerBetonkantenbruchPar1_2.get());
    edge(EdgeForm::Perpendicular, " perp,c21", aAnchor->FQuerBetonkantenbruch2_1.get());
    edge(EdgeForm::Parallel, " par,c21", aAnchor->FQuerBetonkantenbruchPar2_1.get());
    edge(EdgeForm::Perpendicular, " perp,c22", aAnchor->FQuerBetonkantenbruch2_2.get());
    edge(EdgeForm::Parallel, " par,c22", aAnchor->FQuerBetonkantenbruchPar2_2.get());
    // Complement of perpendicularY: if reinforcement does not govern, only the concrete checks are
    // shown, if it does, only these three, and with all set both. At least one of the two
    // conditions is always true.
    if (aAnchor->FBewehrungMassgebendQuerY || all) {
        NachweisZusatzbewehrungV(aSuffix, aAnchor);
        NachweisVerankerungV(aSuffix, aAnchor);
        NachweisRueckhangbewehrungV(aSuffix, aAnchor);
    }
    // Depends on the rail alone, not on which branch governed above. aLoadSuffix and aLoad are
    // needed only for this call.
    if (rebarTails) NachweiseKantenbewehrung(aSuffix, aLoadSuffix, aAnchor, aLoad);
}
