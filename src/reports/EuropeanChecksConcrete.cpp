// The pull-out and pry-out checks of the European modules: the pull-out resistance from N_Rk,p, the pry-out
// from the cone resistance with the cube strength and the factors α, k5 and, with shear reinforcement, 0.75.
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterReinforcement.h"
#include "reports/DataModulReport_EU.h"
#include "reports/EuropeanChecks.h"
#include "reports/ReportChecksEN1992_4_Common.h"
#include "reports/ReportProfile.h"
#include "reports/TensionSteelChecks.h"

using namespace en1992_4_checks;

namespace {

// The cube strength of the fire forms of the cone line (N/mm²).
constexpr double kFireCubeStrength = 25;

// Supplementary y bars, or regular y reinforcement with stirrups, at the position.
bool hasShearReinforcementY() {
    // Without a current position the answer is false, so the pry-out rows take the form without
    // 0.75 and no null pointer is followed.
    const TZRBPosition* p = ReportedPosition();
    return p && p->ReinforcementShear().HasEnabledAndZulageOrRegularY();
}

// Lines 2 to 6 of a pry-out check (line 1, the load, differs by direction).
std::vector<FormulaLine> pryoutLines(const CheckContext& aContext) {
    using C = TCustomQuerPryOutEU;
    // The index and the rail count come from shared helpers without an argument, while the cone
    // line reads the fire class from aContext. Both must therefore describe the same position when
    // the lines are built.
    const QString f = fi();
    const bool twoRails = isTwoRails();
    // The reader runs on the check record handed to the finished line and casts it unchecked to C.
    // The spec that takes these lines must therefore carry a record derived from
    // TCustomQuerPryOutEU.
    std::vector<FormulaLine> lines{EuropeanConeLine(aContext, [](const TNachweis& n) {
        const C& c = as<C>(n);
        return ConeValues{c.FAlpha_ch, c.Fhef, c.FNrkc0};
    })};
    // Symbols and numbers are two rows: this one has no placeholders and so no reader, the next
    // has an empty symbol and continues it. A factor added here must be added at the same place in
    // both numeric forms below.
    lines.push_back(ValueLine(QStringLiteral("N_{Rk,c") + f + u'}',
                              QStringLiteral("= N^{0}_{Rk,c") + f + u'}' +
                                  (twoRails ? QStringLiteral(" · ψ_{A,N}") : QString()) +
                                  QStringLiteral(" · α_{s,N} · α_{c,N} · α_{e,N} · ψ_{re,N} · ψ_{ucr,N}")));
    // ψ_{A,N} appears only with two rails. The format then has eight placeholders and the reader
    // eight values, otherwise seven and seven. Text and values are matched by position alone, so
    // both must change together.
    if (twoRails)
        lines.push_back(ValueLine(
            QString(), QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f · %.2f = %.2f kN"),
            [](const TNachweis& n) {
                const C& c = as<C>(n);
                return ReportValues{c.FNrkc0,    c.FPsi_AN,  c.FAlpha_sn, c.FAlpha_cn,
                                    c.FAlpha_en, c.FPsi_reN, c.FPsi_ucrn, c.FNrkc};
            }));
    else
        lines.push_back(ValueLine(QString(),
                                  QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f = %.2f kN"),
                                  [](const TNachweis& n) {
                                      const C& c = as<C>(n);
                                      return ReportValues{c.FNrkc0,   c.FAlpha_sn, c.FAlpha_cn, c.FAlpha_en,
                                                          c.FPsi_reN, c.FPsi_ucrn, c.FNrkc};
                                  }));
    // The fraction is kept without placeholders so that both forms below can place it ahead of
    // their own numbers.
    const QString resistance = QStringLiteral("k_{5} · N_{Rk,c") + f + QStringLiteral("} / γ_{Mc") + f + u'}';
    // The y reinforcement decides for both load directions, because this function is not told the
    // direction. With k5 = 2.00, N_{Rk,c} = 30.00 kN and γ = 1.50 the row reads 0.75 · 2.00 ·
    // 30.00 / 1.50 = 30.00 kN; without bars it would be 40.00 kN.
    if (hasShearReinforcementY())
        lines.push_back(ValueLine(QStringLiteral("V_{Rd,cp") + f + u'}',
                                  QStringLiteral("= %.2f · ") + resistance +
                                      QStringLiteral(" = %.2f · %.2f · %.2f kN / %.2f = %.2f kN"),
                                  [](const TNachweis& n) {
                                      // 0.75 stands twice because the format prints it once before
                                      // the symbols and once before the numbers. The result is the
                                      // stored FVRdcp, not a product formed here, so the printed
                                      // equation holds only if the record already contains the
                                      // factor.
                                      const C& c = as<C>(n);
                                      return ReportValues{0.75, 0.75, c.Fk5, c.FNrkc, c.FGammaMc, c.FVRdcp};
                                  }));
    else
        lines.push_back(ValueLine(QStringLiteral("V_{Rd,cp") + f + u'}',
                                  QStringLiteral("= ") + resistance +
                                      QStringLiteral(" = %.2f · %.2f kN / %.2f = %.2f kN"),
                                  [](const TNachweis& n) {
                                      const C& c = as<C>(n);
                                      return ReportValues{c.Fk5, c.FNrkc, c.FGammaMc, c.FVRdcp};
                                  }));
    lines.push_back(betaLine(QStringLiteral("β_{V}"),
                             QStringLiteral("= V^{a}_{") + aContext.profile.ActionIndex() +
                                 QStringLiteral("} / V_{Rd,cp") + f + QStringLiteral("} = %.2f")));
    return lines;
}

template <class C, class F>
CheckSpec pryoutCheck(const CheckContext& aContext, const C* aRecord, const QString& aMark,
                      const QString& aAction, F aLoad) {
    CheckSpec spec{kPryoutTitle, aMark, recordOf(aRecord), true, {}};
    spec.lines.push_back(ValueLine(aContext.profile.ActionSymbol(QStringLiteral("V"), aAction),
                                   QStringLiteral("= %.2f kN"),
                                   [aLoad](const TNachweis& n) { return ReportValues{aLoad(as<C>(n))}; }));
    // The temporary vector lives until the loop ends, so its lines can be moved out instead of
    // copied.
    for (FormulaLine& line : pryoutLines(aContext))
        spec.lines.push_back(std::move(line));
    return spec;
}

} // namespace

// The strength depends on the position's product mode as well as on its material. Callers read it
// while building a line, so the printed value belongs to the position current at that moment, not
// at output time.
double EuropeanCubeStrength() {
    const TZRBPosition* p = ReportedPosition();
    return p ? p->Material().Getfck_cube(p->GetProductMode()).GetValue() : 0;
}

// Formats one row in symbols and numbers; nothing is calculated here, the result is the n0 that
// aValues reads from the record. For α_ch = 1.00, f_ck,cube = 25 and h_ef = 100 a matching record
// holds 8.5 · 1.00 · 25^0.5 · 100^1.5 = 42500 N = 42.50 kN. The exponents are placeholders too, so
// 0.5 and 1.5 occur twice in each value list.
FormulaLine EuropeanConeLine(const CheckContext& aContext,
                             std::function<ConeValues(const TNachweis&)> aValues) {
    const QString powers = QStringLiteral("α_{ch} · f^{%.1f}_{ck,cube} · h^{%.1f}_{ef} = ");
    const QString numbers = QStringLiteral("%.2f · %.0f^{%.1f} · %.0f^{%.1f} = %.2f kN");
    if (!aContext.normalConcrete) {
        // λ and the strength are captured by value because the returned line outlives these
        // locals. Eleven values fill the row; with λ = 0.80 the 42.50 kN of the example above
        // become 34.00 kN.
        const double lam = aContext.lambda, fck = EuropeanCubeStrength();
        return ValueLine(
            QStringLiteral("N^{0}_{Rk,c}"),
            QStringLiteral("= %.1f · λ · ") + powers + QStringLiteral("%.1f · %.2f · ") + numbers,
            [aValues, lam, fck](const TNachweis& n) {
                const ConeValues c = aValues(n);
                return ReportValues{8.5, 0.5, 1.5, 8.5, lam, c.alpha, fck, 0.5, c.hef, 1.5, c.n0};
            });
    }
    // Same row without λ, hence ten values. The strength is the position's own, in contrast to the
    // two fire forms below.
    if (!aContext.Fire()) {
        const double fck = EuropeanCubeStrength();
        return ValueLine(QStringLiteral("N^{0}_{Rk,c}"),
                         QStringLiteral("= %.1f · ") + powers + QStringLiteral("%.1f · ") + numbers,
                         [aValues, fck](const TNachweis& n) {
                             const ConeValues c = aValues(n);
                             return ReportValues{8.5, 0.5, 1.5, 8.5, c.alpha, fck, 0.5, c.hef, 1.5, c.n0};
                         });
    }
    // h_ef is printed twice, with two decimals in the quotient and rounded to a whole number in
    // the power. With h_ef = 100 the quotient is 0.5, so 42.50 kN drop to 21.25 kN.
    if (!aContext.LongFire())
        return ValueLine(QStringLiteral("N^{0}_{Rk,c,fi}"),
                         QStringLiteral("= h_{ef} / 200 · %.1f · ") + powers +
                             QStringLiteral("%.2f / 200 · %.1f · ") + numbers,
                         [aValues](const TNachweis& n) {
                             const ConeValues c = aValues(n);
                             return ReportValues{8.5, 0.5,   1.5, c.hef, 8.5, c.alpha, kFireCubeStrength,
                                                 0.5, c.hef, 1.5, c.n0};
                         });
    // The extra 0.8 leads both halves of the row, which brings the list to thirteen values. The
    // example then ends at 0.8 · 21.25 = 17.00 kN.
    return ValueLine(QStringLiteral("N^{0}_{Rk,c,fi}"),
                     QStringLiteral("= %.1f · h_{ef} / 200 · %.1f · ") + powers +
                         QStringLiteral("%.1f · %.2f / 200 · %.1f · ") + numbers,
                     [aValues](const TNachweis& n) {
                         const ConeValues c = aValues(n);
                         return ReportValues{
                             0.8, 8.5,   0.5, 1.5, 0.8, c.hef, 8.5, c.alpha, kFireCubeStrength,
                             0.5, c.hef, 1.5, c.n0};
                     });
}

// Builds three rows, load, resistance and utilisation, and hands them to AddCheck; a null anchor
// adds nothing. Only the resistance row varies, and its three forms all take their result from
// FNrdp.
void TDataModulReport_EU::NachweisHerausziehen(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    using C = TZugHerausziehenEU;
    const CheckContext context = Context();
    const ReportProfile& profile = context.profile;
    const QString action = profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    CheckSpec spec{kPullOutTitle, QString(), recordOf(aAnchor->FZugHerausziehen.get()), true, {}};
    spec.lines.push_back(ValueLine(action, QStringLiteral("= %.2f kN"),
                                   [](const TNachweis& n) { return ReportValues{as<C>(n).FNEda}; }));
    // The Hong Kong module has no lightweight form: it reads the fire class alone.
    if (!context.normalConcrete && !profile.hongKong) {
        // λ is tested before fire, so lightweight concrete outside the Hong Kong module gets this
        // form in every fire class. Hong Kong lightweight concrete falls through to the two
        // branches below.
        const double lam = context.lambda;
        spec.lines.push_back(ValueLine(QStringLiteral("N_{Rd,p}"),
                                       QStringLiteral("= N_{Rk,p} · λ · ψ_{c} · ψ_{ucr,N} / γ_{Mp} = %.2f kN "
                                                      "· %.2f · %.2f · %.1f / %.2f = %.2f kN"),
                                       [lam](const TNachweis& n) {
                                           const C& c = as<C>(n);
                                           return ReportValues{c.FNrkp,     lam,        c.FPsi_c,
                                                               c.FPsi_ucrn, c.FGammaMp, c.FNrdp};
                                       }));
    } else if (context.Fire()) {
        // The factor is read once and printed twice, in the symbolic and in the numeric half, so
        // the two cannot differ.
        const double factor = pullOutFireFactor();
        spec.lines.push_back(ValueLine(QStringLiteral("N_{Rd,p,fi}"),
                                       QStringLiteral("= %.2f · N_{Rk,p} · ψ_{c} · ψ_{ucr,N} / γ_{Mc,fi} = "
                                                      "%.2f · %.2f kN · %.2f · %.1f / %.2f = %.2f kN"),
                                       [factor](const TNachweis& n) {
                                           const C& c = as<C>(n);
                                           return ReportValues{factor,      factor,     c.FNrkp, c.FPsi_c,
                                                               c.FPsi_ucrn, c.FGammaMp, c.FNrdp};
                                       }));
    } else {
        // Example: 30.00 kN · 1.20 · 1.0 / 1.50 = 24.00 kN. The five values follow the order of
        // the symbols.
        spec.lines.push_back(
            ValueLine(QStringLiteral("N_{Rd,p}"),
                      QStringLiteral(
                          "= N_{Rk,p} · ψ_{c} · ψ_{ucr,N} / γ_{Mp} = %.2f kN · %.2f · %.1f / %.2f = %.2f kN"),
                      [](const TNachweis& n) {
                          const C& c = as<C>(n);
                          return ReportValues{c.FNrkp, c.FPsi_c, c.FPsi_ucrn, c.FGammaMp, c.FNrdp};
                      }));
    }
    // The numerator reuses the symbol of the first row, so the Hong Kong notation carries through
    // to the utilisation.
    spec.lines.push_back(betaLine(QStringLiteral("β_{N}"), QStringLiteral("= ") + action +
                                                               QStringLiteral(" / N_{Rd,p") + fi() +
                                                               QStringLiteral("} = %.2f")));
    AddCheck(spec, aSuffix);
}

// The anchor is tested before its record is read, since the arguments dereference it. FVeday feeds
// the first row; the other five are built exactly as for X.
void TDataModulReport_EU::NachweisPryoutY(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (aAnchor)
        AddCheck(pryoutCheck(Context(), aAnchor->FQuerYPryout.get(), QStringLiteral(" Y "),
                             QStringLiteral("ay"), [](const TQuerYPryOutEU& c) { return c.FVeday; }),
                 aSuffix);
}

// Counterpart of the Y check with FVedax; the 0.75 form here too depends on the y reinforcement.
void TDataModulReport_EU::NachweisPryoutX(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (aAnchor)
        AddCheck(pryoutCheck(Context(), aAnchor->FQuerXPryout.get(), QStringLiteral(" X "),
                             QStringLiteral("ax"), [](const TQuerXPryOutEU& c) { return c.FVedax; }),
                 aSuffix);
}
