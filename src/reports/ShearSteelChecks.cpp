/*
 * Builds the steel checks under shear for the anchor, its connection to the channel and the
 * channel lips. Each public check first picks its record, directly for x and through the
 * interaction's selection for y, then writes an action line, a resistance line and a utilisation
 * line, and finally marks the result with its direction. Anchor and connection share
 * SteelShearLines, while the lips need their own resistance forms. The profile in the context
 * supplies action symbols and notation, and the fire flag changes the indices.
 */
#include "reports/ShearSteelChecks.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"

namespace {

// Yields null for a selection other than tna1 or tna2, so a y check can end up without a record.
// The pointer is not owning: the record still belongs to the load. Returning the base type lets
// the callers combine it with the x record, which is a different member.
template <class C>
const TNachweis* Selected(TNachweisAuswahl aSelection, const std::unique_ptr<C>& aFirst,
                          const std::unique_ptr<C>& aSecond) {
    if (aSelection == tna1) return aFirst.get();
    if (aSelection == tna2) return aSecond.get();
    return nullptr;
}

QString Axis(ShearDirection aDirection) {
    return aDirection == ShearDirection::X ? QStringLiteral("x") : QStringLiteral("y");
}
// The blanks on both sides belong to the mark; the reinforcement checks use a mark without the
// trailing one.
QString Mark(ShearDirection aDirection) {
    return aDirection == ShearDirection::X ? QStringLiteral(" X ") : QStringLiteral(" Y ");
}

// The steel check of anchor or connection: V^{a·}, V^{·}_{Rd,s,i} = ϕ · R_k or R_k / γ, β^{·}_{V}.
template <class C, class F>
std::vector<FormulaLine> SteelShearLines(const CheckContext& aContext, ShearDirection aDirection,
                                         const QString& aPart, FormulaLine aAction,
                                         const QString& aActionSymbol, F aNumbers) {
    const bool fire = aContext.Fire();
    const QString axis = Axis(aDirection);
    const QString rd = QStringLiteral("V^{") + axis + QStringLiteral("}_{") +
                       FireIndex(QStringLiteral("Rd,s,") + aPart, fire) + u'}';
    const QString rk = QStringLiteral("V^{") + axis + QStringLiteral("}_{") +
                       FireIndex(QStringLiteral("Rk,s,") + aPart, fire) + u'}';
    // The action symbol arrives separately from the action line because the β line repeats it; the
    // caller must keep the two the same. aNumbers returns a tuple in the order characteristic
    // resistance, partial factor, design resistance.
    return {std::move(aAction),
            ProfileResistanceLine<C>(aContext.profile, rd, rk, FirePartialFactor(QStringLiteral("Ms"), fire),
                                     QStringLiteral("kN"), aNumbers),
            BetaLine(QStringLiteral("β^{") + axis + QStringLiteral("}_{V}"), aActionSymbol, rd)};
}

} // namespace

// Works on its own copy of the description and replaces a mark that was already set.
CheckSpec Marked(CheckSpec aSpec, ShearDirection aDirection) {
    aSpec.mark = Mark(aDirection);
    return aSpec;
}

CheckSpec AnchorShearCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor,
                           ShearDirection aDirection, TNachweisAuswahl aSelection) {
    using C = TCustomNachweisQuerAnkerEU;
    // The x direction has a single record and ignores aSelection; the y direction has two, one of
    // which the interaction has chosen.
    const TNachweis* check = aDirection == ShearDirection::X
                                 ? aAnchor.FQuerAnkerX.get()
                                 : Selected(aSelection, aAnchor.FQuerAnkerY1, aAnchor.FQuerAnkerY2);
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("V"), u'a' + Axis(aDirection));
    return Marked(RecordCheck(1337, check,
                              SteelShearLines<C>(aContext, aDirection, QStringLiteral("a"),
                                                 ValueLine(action, QStringLiteral("= %.2f kN"),
                                                           FormulaValues<C>([](const C& c) {
                                                               return ReportValues{c.FVEda};
                                                           })),
                                                 action,
                                                 [](const C& c) {
                                                     return std::tuple{c.FVRksa, c.FGammaMsav, c.FVrdsa};
                                                 })),
                  aDirection);
}

CheckSpec ConnectionShearCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor,
                               ShearDirection aDirection, TNachweisAuswahl aSelection) {
    using C = TCustomNachweisQuerAnkerSchieneEU;
    const TNachweis* check =
        aDirection == ShearDirection::X
            ? aAnchor.FQuerXAnkerSchiene.get()
            : Selected(aSelection, aAnchor.FQuerYAnkerSchiene1, aAnchor.FQuerYAnkerSchiene2);
    QString action = aContext.profile.ActionSymbol(QStringLiteral("V"), u'a' + Axis(aDirection));
    FormulaLine first = ValueLine(action, QStringLiteral("= %.2f kN"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.FVEda}; }));
    // The factor applies across the channel only; without a channel in the context the plain
    // action line stays.
    const bool rebarTails =
        aDirection == ShearDirection::Y && aContext.rail && aContext.rail->GetIsGeeignetFuerRebarTails();
    if (rebarTails) {
        const TDBRailData_EN1992_4* data = aContext.profile.ChannelData(aContext.rail);
        // Without channel data the factor becomes NaN, so no made-up value enters the line; FVEdac
        // still comes from the record.
        const double eta = data ? data->GetRebartail_Eta() : std::numeric_limits<double>::quiet_NaN();
        // Symbol and line are replaced together, so that the β line below refers to the action
        // after the factor and not to V^{ay}.
        action = Phi(aContext) ? QStringLiteral("V^{ay,⁕}_{c}") : QStringLiteral("V^{ay}_{Ed,c}");
        first = ValueLine(action, QStringLiteral("= %.2f kN · %.2f = %.2f kN"),
                          FormulaValues<C>([eta](const C& c) {
                              // With an action of 20 kN, a factor of 0.8 and a stored FVEdac of 16
                              // the line reads 20.00 kN · 0.80 = 16.00 kN. The factor is captured
                              // by value, so the lambda does not depend on this function's locals.
                              return ReportValues{c.FVEda, eta, c.FVEdac};
                          }));
    }
    return Marked(
        RecordCheck(1338, check,
                    SteelShearLines<C>(aContext, aDirection, QStringLiteral("c"), std::move(first), action,
                                       [](const C& c) {
                                           return std::tuple{c.FVRksc, c.FGammaMscav, c.FVrdsc};
                                       })),
        aDirection);
}

CheckSpec LipShearCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad,
                        ShearDirection aDirection, TNachweisAuswahl aSelection) {
    using C = TCustomQuerAufbiegungSchieneEN1992_4;
    const bool fire = aContext.Fire();
    const bool x = aDirection == ShearDirection::X;
    const QString axis = Axis(aDirection);
    const TNachweis* check =
        x ? aLoad.FQuerXAufbiegungSchiene.get()
          : Selected(aSelection, aLoad.FQuerYAufbiegungSchiene1, aLoad.FQuerYAufbiegungSchiene2);
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("V"), QStringLiteral("cb,") + axis);
    const QString head = QStringLiteral("V^{") + axis + QStringLiteral("}_{");
    const QString rd = head + FireIndex(QStringLiteral("Rd,s,l"), fire) + u'}';
    // The symbol already includes the factor ψ_{l,V}, so the resistance forms below must print two
    // numbers for it, the basic resistance and FPsilV.
    const QString rk = QStringLiteral("V^{0,") + axis + QStringLiteral("}_{") +
                       FireIndex(QStringLiteral("Rk,s,l"), fire) + QStringLiteral("} · ψ_{l,V}");
    const QString ms = FirePartialFactor(QStringLiteral("Ms,l"), fire);
    FormulaLine resistance;
    // The ϕ notation is tested first and covers both directions, with and without fire. The
    // remaining cases divide by partial factors.
    if (Phi(aContext)) {
        resistance =
            ValueLine(rd,
                      QStringLiteral("= ϕ_{") + ms + QStringLiteral("} · ") + rk +
                          QStringLiteral(" = %g · %.2f kN · %.2f = %.2f kN"),
                      FormulaValues<C>([](const C& c) {
                          return ReportValues{PhiOfGamma(c.FGammaMs_l), c.FVrks_l, c.FPsilV, c.FVrds};
                      }));
    } else if (x && !fire) {
        // Only this form shows the installation factor.
        resistance = ValueLine(
            rd,
            QStringLiteral("= ") + rk +
                QStringLiteral(" / (γ_{Ms,l} · γ_{inst}) = %.2f kN · %.2f / (%.2f · %.2f) = %.2f kN"),
            FormulaValues<C>([](const C& c) {
                // For example 20.00 kN · 0.90 / (1.80 · 1.00) = 10.00 kN; FVrds is read from the
                // record and not computed from the printed values.
                return ReportValues{c.FVrks_l, c.FPsilV, c.FGammaMs_l, c.FGammaInst, c.FVrds};
            }));
    } else {
        resistance =
            ValueLine(rd,
                      QStringLiteral("= ") + rk + QStringLiteral(" / γ_{") + ms +
                          QStringLiteral("} = %.2f kN · %.2f / %.2f = %.2f kN"),
                      FormulaValues<C>([x](const C& c) {
                          // This form serves both y and the x check under fire, and the two
                          // records keep the basic resistance in different fields: FVRks_l_0 for
                          // y, FVrks_l for x.
                          return ReportValues{x ? c.FVrks_l : c.FVRks_l_0, c.FPsilV, c.FGammaMs_l, c.FVrds};
                      }));
    }
    // The y checks write "Rd,s,l, fi" in their utilisation line, as printed.
    const QString betaRd = fire && !x ? head + QStringLiteral("Rd,s,l, fi}") : rd;
    return Marked(
        RecordCheck(1346, check,
                    {ValueLine(action, QStringLiteral("= %.2f kN"),
                               FormulaValues<C>([](const C& c) { return ReportValues{c.FVEd_cb}; })),
                     std::move(resistance),
                     BetaLine(QStringLiteral("β^{") + axis + QStringLiteral("}_{V}"), action, betaRd)}),
        aDirection);
}
