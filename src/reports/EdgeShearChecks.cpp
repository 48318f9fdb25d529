#include "reports/EdgeShearChecks.h"

#include "model/ParameterNachweisEN1992_4.h"
#include "reports/ReportProfile.h"

#include <optional>

namespace {

constexpr double kEdgeExponent = 4.0 / 3.0; // of c1 across the channel, printed "1.3"

// The strength index of the basic resistance: "c" in AS 5216, "ck" in EN 1992-4.
QString Strength(const CheckContext& aContext) {
    return Phi(aContext) ? QStringLiteral("c") : QStringLiteral("ck");
}
// The fire factor of the basic resistance: 0.25 for R30 to R90, 0.20 for R120.
double FireFactor(const CheckContext& aContext) {
    return aContext.LongFire() ? 0.2 : 0.25;
}
ReportValues Join(ReportValues aHead, const ReportValues& aTail) {
    for (const ReportValue& v : aTail)
        aHead.push_back(v);
    return aHead;
}

using Edge = TQuerBetonkantenbruchEN1992_4;

// The action V^{ay,⁕} / V^{ay}_{Ed} (x: ax) and the action of the β line (EN 1992-4: V^{a}_{Ed}).
QString Action(const CheckContext& aContext, const QString& aIndex) {
    return aContext.profile.ActionSymbol(QStringLiteral("V"), aIndex);
}
QString BetaAction(const CheckContext& aContext, const QString& aIndex) {
    return Phi(aContext) ? Action(aContext, aIndex) : QStringLiteral("V^{a}_{Ed}");
}
FormulaLine ActionLine(const QString& aSymbol) {
    return ValueLine(aSymbol, QStringLiteral("= %.2f kN"), [](const TNachweis& aCheck) {
        return ReportValues{static_cast<const TCustomNachweisQuerBetonkantenbruchEU&>(aCheck).FVEda};
    });
}

// L2 of the form across the channel: V⁰ = k12 · f^0.5 · c1^4/3 (fire: f · ...; EN lightweight: λ · ...).
// aStrength is the strength index, aFire and aLightweight the forms to take.
FormulaLine PerpendicularBasicLine(const QString& aStrength, bool aFire, double aFactor, bool aLightweight,
                                   double aLambda) {
    const QString symbols =
        QStringLiteral("k_{12} · f^{%.1f}_{") + aStrength + QStringLiteral("} · c^{%.1f}_{1}");
    const QString numbers = QStringLiteral(" · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN");
    const auto tail = [](const Edge& c) {
        return ReportValues{c.Fk12, c.FFck, 0.5, c.FC1, kEdgeExponent, c.FVrkc0};
    };
    if (aLightweight)
        return ValueLine(QStringLiteral("V^{0}_{Rk,c}"),
                         QStringLiteral("= λ · ") + symbols + QStringLiteral(" = %.2f · %.2f") + numbers,
                         FormulaValues<Edge>([aLambda, tail](const Edge& c) {
                             return Join({0.5, kEdgeExponent, aLambda}, tail(c));
                         }));
    if (aFire)
        return ValueLine(QStringLiteral("V^{0}_{Rk,c,fi}"),
                         QStringLiteral("= %.2f · ") + symbols + QStringLiteral(" = %.2f  · %.2f ") + numbers,
                         FormulaValues<Edge>([aFactor, tail](const Edge& c) {
                             return Join({aFactor, 0.5, kEdgeExponent, aFactor}, tail(c));
                         }));
    return ValueLine(QStringLiteral("V^{0}_{Rk,c}"),
                     QStringLiteral("= ") + symbols + QStringLiteral(" = %.2f ") + numbers,
                     FormulaValues<Edge>([tail](const Edge& c) {
                         return Join({0.5, kEdgeExponent}, tail(c));
                     }));
}

// L3 and L4 across the channel: the design resistance from V⁰ and the five factors ψ in aPsi order (the
// standard form lists ψ ch,90°,V before ψ re,V, the rebar-tail form after it).
std::vector<FormulaLine> PerpendicularResistanceLines(const CheckContext& aContext, bool aFire,
                                                      bool aRebarTails) {
    const QString rd = QStringLiteral("V_{") + FireIndex(QStringLiteral("Rd,c"), aFire) + u'}';
    const QString rk = QStringLiteral("V^{0}_{") + FireIndex(QStringLiteral("Rk,c"), aFire) + u'}';
    const QString mc = FireIndex(QStringLiteral("Mc"), aFire);
    const QString psi =
        aRebarTails ? QStringLiteral(" · ψ_{ch,s,V} · ψ_{ch,c,V} · ψ_{ch,h,V} · ψ_{re,V} · ψ_{ch,90°,V}")
                    : QStringLiteral(" · ψ_{ch,s,V} · ψ_{ch,c,V} · ψ_{ch,h,V} · ψ_{ch,90°,V} · ψ_{re,V}");
    const auto factors = [aRebarTails](const Edge& c) {
        return aRebarTails
                   ? ReportValues{c.FPsi_ch_sv, c.FPsi_ch_cv, c.FPsi_ch_hv, c.FPsi_rev, c.FPsi_ch_90v}
                   : ReportValues{c.FPsi_ch_sv, c.FPsi_ch_cv, c.FPsi_ch_hv, c.FPsi_ch_90v, c.FPsi_rev};
    };
    if (Phi(aContext))
        return {ValueLine(rd, QStringLiteral("= ϕ_{") + mc + QStringLiteral("} · ") + rk + psi),
                ValueLine(QString(),
                          QStringLiteral("= %g · %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f = %.2f kN"),
                          FormulaValues<Edge>([factors](const Edge& c) {
                              return Join(Join({PhiOfGamma(c.FGammaMc), c.FVrkc0}, factors(c)), {c.FVRdc});
                          }))};
    return {ValueLine(rd, QStringLiteral("= ") + rk + psi + QStringLiteral(" / γ_{") + mc + u'}'),
            ValueLine(QString(),
                      QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f / %.2f = %.2f kN"),
                      FormulaValues<Edge>([factors](const Edge& c) {
                          return Join(Join({c.FVrkc0}, factors(c)), {c.FGammaMc, c.FVRdc});
                      }))};
}

FormulaLine EdgeBetaLine(const QString& aAction, const QString& aResistance) {
    return UtilisationLine(QStringLiteral("V"), aAction, aResistance);
}

CheckSpec EdgeSpec(const QString& aMark, const TNachweis* aRecord, std::vector<FormulaLine> aLines) {
    CheckSpec spec = RecordCheck(kEdgeTitle, aRecord, std::move(aLines));
    spec.mark = aMark;
    return spec;
}

// A check across the channel: L1, the basic-resistance line (if any), L3, L4 and L5.
CheckSpec PerpendicularSpec(const CheckContext& aContext, const QString& aMark, const TNachweis* aRecord,
                            std::optional<FormulaLine> aBasic, bool aRebarTails) {
    const bool fire = aContext.Fire();
    std::vector<FormulaLine> lines{ActionLine(Action(aContext, QStringLiteral("ay")))};
    if (aBasic) lines.push_back(std::move(*aBasic));
    for (FormulaLine& line : PerpendicularResistanceLines(aContext, fire, aRebarTails))
        lines.push_back(std::move(line));
    lines.push_back(EdgeBetaLine(BetaAction(aContext, QStringLiteral("ay")),
                                 QStringLiteral("V_{") + FireIndex(QStringLiteral("Rd,c"), fire) + u'}'));
    return EdgeSpec(aMark, aRecord, std::move(lines));
}

} // namespace

CheckSpec EdgePerpendicularCheck(const CheckContext& aContext, const QString& aMark,
                                 const TQuerBetonkantenbruchEN1992_4* aRecord) {
    // AS 5216 writes no basic-resistance line in lightweight concrete.
    std::optional<FormulaLine> basic;
    if (aContext.normalConcrete || !Phi(aContext))
        basic = PerpendicularBasicLine(Strength(aContext), aContext.Fire(), FireFactor(aContext),
                                       !aContext.normalConcrete, aContext.lambda);
    return PerpendicularSpec(aContext, aMark, aRecord, std::move(basic), false);
}

CheckSpec EdgeRebarTailsCheck(const CheckContext& aContext, const QString& aMark,
                              const TQuerBetonkantenbruchEN1992_4* aRecord) {
    const bool fire = aContext.Fire();
    const QString symbols = QStringLiteral("f_{") + Strength(aContext) + QStringLiteral("}^{%.1f} · V_{0,c}");
    // The symbol keeps "Rk,c" under fire.
    const QString symbol = QStringLiteral("V^{0}_{Rk,c}");
    FormulaLine basic;
    if (!aContext.normalConcrete) {
        const double lambda = aContext.lambda;
        basic = ValueLine(symbol,
                          QStringLiteral("= λ  · ") + symbols +
                              QStringLiteral(" = %.2f  · %.2f^{%.1f} · %.2f = %.2f kN"),
                          FormulaValues<Edge>([lambda](const Edge& c) {
                              return ReportValues{0.5, lambda, c.FFck, 0.5, c.FV0_C, c.FVrkc0};
                          }));
    } else if (fire) {
        const double factor = FireFactor(aContext);
        // R120 prints the strength with two decimals.
        const QString strength = aContext.LongFire() ? QStringLiteral("%.2f") : QStringLiteral("%.0f");
        basic = ValueLine(symbol,
                          QStringLiteral("= %.2f · ") + symbols + QStringLiteral(" = %.2f · ") + strength +
                              QStringLiteral("^{%.1f} · %.2f = %.2f kN"),
                          FormulaValues<Edge>([factor](const Edge& c) {
                              return ReportValues{factor, 0.5, factor, c.FFck, 0.5, c.FV0_C, c.FVrkc0};
                          }));
    } else {
        basic = ValueLine(symbol,
                          QStringLiteral("= ") + symbols + QStringLiteral(" = %.0f^{%.1f} · %.2f = %.2f kN"),
                          FormulaValues<Edge>([](const Edge& c) {
                              return ReportValues{0.5, c.FFck, 0.5, c.FV0_C, c.FVrkc0};
                          }));
    }
    return PerpendicularSpec(aContext, aMark, aRecord, std::move(basic), true);
}

CheckSpec EdgeParallelCheck(const CheckContext& aContext, const QString& aMark,
                            const TQuerBetonkantenbruchParallelEN1992_4* aRecord) {
    using C = TQuerBetonkantenbruchParallelEN1992_4;
    const bool fire = aContext.Fire();
    const bool phi = Phi(aContext);
    const QString diameter = QStringLiteral("k_{9} · d_{nom}^{α} · l_{f}^{β}");
    const QString strength =
        QStringLiteral(" · f^{%.1f}_{") + Strength(aContext) + QStringLiteral("} · c^{%.1f}_{1}");
    const QString numbers = QStringLiteral(" · %.1f^{%.1f} · %.1f^{%.1f}");
    const QString rest = QStringLiteral(" · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN");
    const auto head = [](const C& c) { return ReportValues{c.Fk9, c.Fdnom, c.FAlpha, c.Flf, c.FBeta}; };
    const auto tail = [](const C& c) { return ReportValues{c.FFck, 0.5, c.FC1, 1.5, c.FVrkc0}; };
    FormulaLine basic;
    if (!aContext.normalConcrete) {
        const double lambda = aContext.lambda;
        basic = ValueLine(QStringLiteral("V^{0}_{Rk,c}"),
                          QStringLiteral("= ") + diameter + QStringLiteral(" · λ") + strength +
                              QStringLiteral(" = %.2f ") + numbers + QStringLiteral(" · %.2f") + rest,
                          FormulaValues<C>([lambda, head, tail](const C& c) {
                              return Join(Join(Join({0.5, 1.5}, head(c)), {lambda}), tail(c));
                          }));
    } else if (fire) {
        const double factor = FireFactor(aContext);
        basic = ValueLine(QStringLiteral("V^{0}_{Rk,c,fi}"),
                          QStringLiteral("= %.2f · ") + diameter + strength +
                              QStringLiteral(" = %.2f  · %.2f ") + numbers + rest,
                          FormulaValues<C>([factor, head, tail](const C& c) {
                              return Join(Join({factor, 0.5, 1.5, factor}, head(c)), tail(c));
                          }));
    } else {
        basic = ValueLine(QStringLiteral("V^{0}_{Rk,c}"),
                          QStringLiteral("= ") + diameter + strength + QStringLiteral(" = %.2f ") + numbers +
                              rest,
                          FormulaValues<C>([head, tail](const C& c) {
                              return Join(Join({0.5, 1.5}, head(c)), tail(c));
                          }));
    }

    const QString rd = QStringLiteral("V_{") + FireIndex(QStringLiteral("Rd,c"), fire) + u'}';
    const QString rk = QStringLiteral("V^{0}_{") + FireIndex(QStringLiteral("Rk,c"), fire) + u'}';
    const QString mc = FireIndex(QStringLiteral("Mc"), fire);
    const QString areas = QStringLiteral(" · A_{c,V} / A^{0}_{c,V}");
    const auto perpendicular = [](const TNachweis& c) { return static_cast<const C&>(c).FPerpendicular; };
    const auto along = [](const TNachweis& c) { return !static_cast<const C&>(c).FPerpendicular; };
    FormulaLine symbolsWith, numbersWith, symbolsWithout, numbersWithout;
    if (phi) {
        // AS 5216 names the factors of the fire case ψ h,V and ψ α,V.
        const QString psi = fire ? QStringLiteral(" · ψ_{s,V} · ψ_{h,V} · ψ_{re,V}")
                                 : QStringLiteral(" · ψ_{s,V} · ψ_{ch,h,V} · ψ_{re,V}");
        const QString phiMc = QStringLiteral("= ϕ_{") + mc + QStringLiteral("} · ");
        symbolsWith =
            ValueLine(rd, phiMc + rk + areas + psi +
                              (fire ? QStringLiteral(" · ψ_{α,V}") : QStringLiteral(" · ψ_{ch,90,V}")));
        numbersWith = ValueLine(
            QString(), QStringLiteral("= %g · %.2f kN · %.2f /  %.2f · %.2f · %.2f · %.2f · %.2f = %.2f kN"),
            FormulaValues<C>([](const C& c) {
                return ReportValues{
                    PhiOfGamma(c.FGammaMc), c.FVrkc0, c.FAcv, c.FAcv0, c.FPsi_sV, c.FPsi_hv, c.FPsi_reV,
                    c.FPsi_AlphaV,          c.FVRdc};
            }));
        symbolsWithout =
            ValueLine(rd, phiMc + QStringLiteral("2 · ") + rk + areas + psi + QStringLiteral(" · 1 / n_{a}"));
        numbersWithout = ValueLine(
            QString(),
            QStringLiteral("= %g · 2 · %.2f kN · %.2f /  %.2f · %.2f · %.2f · %.2f · 1 / %d = %.2f kN"),
            FormulaValues<C>([](const C& c) {
                return ReportValues{PhiOfGamma(c.FGammaMc),
                                    c.FVrkc0,
                                    c.FAcv,
                                    c.FAcv0,
                                    c.FPsi_sV,
                                    c.FPsi_hv,
                                    c.FPsi_reV,
                                    int(c.Fna),
                                    c.FVRdc};
            }));
    } else {
        const QString psi = QStringLiteral(" · ψ_{s,V} · ψ_{ch,h,V} · ψ_{re,V}");
        symbolsWith =
            ValueLine(rd, QStringLiteral("= ") + rk + areas + psi + QStringLiteral(" / γ_{") + mc + u'}');
        numbersWith = ValueLine(
            QString(), QStringLiteral("= %.2f kN · %.2f /  %.2f · %.2f · %.2f · %.2f / %.2f = %.2f kN"),
            FormulaValues<C>([](const C& c) {
                return ReportValues{c.FVrkc0,  c.FAcv,     c.FAcv0,    c.FPsi_sV,
                                    c.FPsi_hv, c.FPsi_reV, c.FGammaMc, c.FVRdc};
            }));
        symbolsWithout = ValueLine(rd, QStringLiteral("= 2 · ") + rk + areas + psi +
                                           QStringLiteral(" · 1 / n_{a} · 1 / γ_{") + mc + u'}');
        numbersWithout =
            ValueLine(QString(),
                      QStringLiteral(
                          "= 2 · %.2f kN · %.2f /  %.2f · %.2f · %.2f · %.2f · 1 / %d  · 1 / %.2f = %.2f kN"),
                      FormulaValues<C>([](const C& c) {
                          return ReportValues{c.FVrkc0,   c.FAcv,     c.FAcv0,    c.FPsi_sV, c.FPsi_hv,
                                              c.FPsi_reV, int(c.Fna), c.FGammaMc, c.FVRdc};
                      }));
    }
    symbolsWith.condition = numbersWith.condition = perpendicular;
    symbolsWithout.condition = numbersWithout.condition = along;
    return EdgeSpec(aMark, aRecord,
                    {ActionLine(Action(aContext, QStringLiteral("ax"))), std::move(basic),
                     std::move(symbolsWith), std::move(symbolsWithout), std::move(numbersWith),
                     std::move(numbersWithout),
                     EdgeBetaLine(BetaAction(aContext, QStringLiteral("ax")), rd)});
}

CheckSpec EdgeQEVCheck(const CheckContext& aContext, const TCustomQuerbetonkantenbruchQEVEN1992_4* aRecord) {
    const bool phi = Phi(aContext);
    const QString action = QStringLiteral("V^{ay}_{Ed}");
    // No fire form; the basic resistance names f ck in both families, EN 1992-4 writes λ in lightweight
    // concrete.
    std::vector<FormulaLine> lines{ActionLine(action),
                                   PerpendicularBasicLine(QStringLiteral("ck"), false, 0,
                                                          !phi && !aContext.normalConcrete, aContext.lambda)};
    for (FormulaLine& line : PerpendicularResistanceLines(aContext, false, false))
        lines.push_back(std::move(line));
    if (phi) {
        using C = TQuerbetonkantenbruchQEVAS5216;
        lines.push_back(ValueLine(
            QStringLiteral("N_{Rk,1}"),
            QStringLiteral("= L_{sy,tb} · π · d_{b} · k_{2} · √f^{'}_{c} / ( 2 · k_{1} · k_{3}) ")));
        lines.push_back(ValueLine(
            QString(), QStringLiteral("= %.2f · π · %.2f · %.2f · %.2f / (2 · %.2f · %.2f) = %.2f kN"),
            FormulaValues<C>([](const C& c) {
                return ReportValues{c.FLsytb, c.Fdb, c.Fk2, c.Ffc_sqrt, c.Fk1, c.Fk3, c.FNRk1};
            })));
        // 0.232 stands in the symbolic formula as a number too.
        lines.push_back(ValueLine(QStringLiteral("N_{Rk,2}"),
                                  QStringLiteral("= L_{sy,tb} · π · d_{b} / ( %.3f · k_{1}) "),
                                  [](const TNachweis&) { return ReportValues{0.232}; }));
        lines.push_back(ValueLine(QString(), QStringLiteral(" = %.2f · π · %.2f / ( %.3f · %.2f ) = %.2f kN"),
                                  FormulaValues<C>([](const C& c) {
                                      return ReportValues{c.FLsytb, c.Fdb, 0.232, c.Fk1, c.FNRk2};
                                  })));
        lines.push_back(ValueLine(QStringLiteral("N_{Rk}"),
                                  QStringLiteral("= min(N_{Rk,1}; N_{Rk,2}) = %.2f kN"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.FNRk}; })));
        lines.push_back(
            ValueLine(QStringLiteral("V_{Rd,re}"),
                      QStringLiteral("= min(Φ · N_{Rk}; Φ_{Ms,re} · A_{s} · f_{yk} · 2) / x = min(%.2f · "
                                     "%.2f; %.2f · %.2f · %.2f · 2) / %.2f = %.2f kN"),
                      FormulaValues<C>([](const C& c) {
                          return ReportValues{0.75, c.FNRk, 0.75, c.FAs_re, c.Ffys, c.Fexz, c.FVRd_re};
                      })));
        lines.push_back(
            ValueLine(QStringLiteral("V_{Rd,st}"),
                      QStringLiteral("= ψ_{st,V} · V_{Rk,c} · Φ_{Mc} = %.2f · %.2f · %.2f = %.2f kN"),
                      FormulaValues<C>([](const C& c) {
                          return ReportValues{c.FPsi_stv, c.FVrkc, c.FPhi_Mc, c.FVRdst};
                      })));
        lines.push_back(ValueLine(QStringLiteral("V_{Rd,a}"), QStringLiteral("= %.2f kN"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.FVRd_a}; })));
    } else {
        using C = TQuerbetonkantenbruchQEVEN1992_4;
        lines.push_back(ValueLine(
            QStringLiteral("V_{Rd,re}"),
            QStringLiteral("= min(π · d_{s,re} · l_{1} · f_{bd} / α_{2,b}; A_{s,re} · f_{yd,re} · 2) / x")));
        lines.push_back(ValueLine(
            QString(),
            QStringLiteral("= min(π · %.2f · %.2f · %.2f / %.2f; %.2f · %.2f · 2) / %.2f = %.2f kN"),
            FormulaValues<C>([](const C& c) {
                return ReportValues{c.Fds_re, c.Fl1_re,  c.Ffbd, c.FAlpha2b,
                                    c.FAs_re, c.Ffyd_re, c.Fexz, c.FVRd_re};
            })));
        lines.push_back(
            ValueLine(QStringLiteral("V_{Rd,st}"),
                      QStringLiteral("= ψ_{st,V} · V_{Rk,c} / γ_{Mc} = %.2f · %.2f / %.2f = %.2f kN"),
                      FormulaValues<C>([](const C& c) {
                          return ReportValues{c.FPsi_stv, c.FVrkc, c.FGammaMc, c.FVRdst};
                      })));
        lines.push_back(ValueLine(QStringLiteral("V_{Rd,a}"), QStringLiteral("= %.2f kN"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.FVRd_a}; })));
    }
    lines.push_back(EdgeBetaLine(action, QStringLiteral("max(V_{Rd,a} ; V_{Rd,c})")));
    return EdgeSpec(QStringLiteral(" perp,c11"), aRecord, std::move(lines));
}
