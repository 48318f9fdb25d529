#include "reports/ReinforcementTensionChecks.h"

#include "model/AnchorLoad.h"
#include "reports/ReportProfile.h"

CheckSpec SupplementaryReinforcementCheck(const CheckContext& aContext, const TAnchorLoadAS5216& aAnchor) {
    using C = TZugZulageBewehrungAs5216;
    const bool fire = aContext.Fire();
    const QString action = QStringLiteral("N_{Ed,re}^{⁕}");
    const QString rd = QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,re"), fire) + u'}';
    CheckSpec spec =
        RecordCheck(1344, aAnchor.FZugZulagebewehrung.get(),
                    {ValueLine(action, QStringLiteral("= %.2f kN"),
                               FormulaValues<C>([](const C& c) { return ReportValues{c.FNEdrea}; })),
                     // The record holds ϕ st itself.
                     ValueLine(rd,
                               QStringLiteral("= ϕ_{") + FireIndex(QStringLiteral("st"), fire) +
                                   QStringLiteral("} · N_{") + FireIndex(QStringLiteral("Rk,re"), fire) +
                                   QStringLiteral("} = %g · %.2f kN = %.2f kN"),
                               FormulaValues<C>([](const C& c) {
                                   return ReportValues{RoundTwoDecimals(c.FPhist), c.FNRkre, c.FNRdre};
                               })),
                     UtilisationLine(QStringLiteral("N"), action, rd)});
    spec.listWhenNotPerformed = false;
    return spec;
}

CheckSpec ReinforcementAnchorageCheck(const CheckContext& aContext, const TAnchorLoadAS5216& aAnchor) {
    using C = TZugVerbundversagenAs5216;
    const QString action = QStringLiteral("N_{re}^{⁕}");
    const QString rd = QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,a"), aContext.Fire()) + u'}';
    CheckSpec spec =
        RecordCheck(1345, aAnchor.FZugVerbundversagen.get(),
                    {ValueLine(action, QStringLiteral("= %.2f kN"),
                               FormulaValues<C>([](const C& c) { return ReportValues{c.FNEdrea}; })),
                     ValueLine(rd, QStringLiteral("= %.2f kN"),
                               FormulaValues<C>([](const C& c) { return ReportValues{c.FNrda}; })),
                     UtilisationLine(QStringLiteral("N"), action, rd)});
    spec.listWhenNotPerformed = false;
    return spec;
}

CheckSpec RebarAnchorageCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor) {
    using C = TZugBetonversagenRebarEN1992_4;
    const bool phi = aContext.profile.resistance == ReportProfile::Resistance::Phi;
    const double ds = RebarAnchorDiameter(aContext);
    // AS 5216 always writes the f ctd form; EN 1992-4 the f lctd form in lightweight concrete.
    const auto bond = [](const QString& aStrength, bool aLightweight) {
        FormulaLine line = ValueLine(
            QStringLiteral("f_{bd}"),
            QStringLiteral("= %.2f · η_{1} · η_{2} · f_{") + aStrength +
                QStringLiteral("} =  %.2f · %.1f · %.1f · %.2f N/mm² = %.2f N/mm²"),
            FormulaValues<C>([aLightweight](const C& c) {
                return ReportValues{2.25, 2.25, 1.0, 1.0, aLightweight ? c.Ff_lctd : c.Ffctd, c.Ffbd};
            }));
        return line;
    };
    std::vector<FormulaLine> lines{ValueLine(
        phi ? QStringLiteral("N^{a,⁕}_{re}") : QStringLiteral("N^{a}_{Ed,re}"), QStringLiteral("= %.2f kN"),
        FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; }))};
    if (phi) {
        lines.push_back(bond(QStringLiteral("ctd"), false));
    } else {
        lines.push_back(bond(QStringLiteral("ctd"), false));
        lines.back().condition = [](const TNachweis& c) { return static_cast<const C&>(c).FIsNormalBeton; };
        lines.push_back(bond(QStringLiteral("lctd"), true));
        lines.back().condition = [](const TNachweis& c) { return !static_cast<const C&>(c).FIsNormalBeton; };
    }
    // The stress line ends with its comparison with the design steel strength.
    const QString stress =
        QStringLiteral("= ") + (phi ? QStringLiteral("N^{a}_{re}^{⁕}") : QStringLiteral("N^{a}_{Ed,re}")) +
        QStringLiteral(" / (π / 4 · d_{s}^{2}) = %.2f kN / (π / 4 · (%.1f mm)^{2}) = %.2f N/mm²");
    for (const bool over : {false, true}) {
        lines.push_back(
            ValueLine(QStringLiteral("σ_{sd}"),
                      stress + (over ? QStringLiteral(" > %.0f N/mm²") : QStringLiteral(" ≤ %.0f N/mm²")),
                      FormulaValues<C>([ds](const C& c) {
                          return ReportValues{c.FNEda, ds, c.FSigmasd, c.FSigmaRd};
                      })));
        lines.back().condition = [over](const TNachweis& c) {
            return (static_cast<const C&>(c).FAuslastungStahl > 100) == over;
        };
    }
    lines.push_back(ValueLine(
        QStringLiteral("l_{b,rqd}"),
        QStringLiteral("= d_{s} / 4 · σ_{sd} / f_{bd} = %.1f mm / 4 · %.2f N/mm² / %.2f N/mm² = %.1f mm"),
        FormulaValues<C>([ds](const C& c) {
            return ReportValues{ds, c.FSigmasd, c.Ffbd, c.Flbrqd};
        })));
    if (aContext.hasEdge)
        lines.push_back(ValueLine(QStringLiteral("c_{d}"), QStringLiteral("= %.0f mm"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.Fc_min}; })));
    else
        lines.push_back(
            ValueLine(QStringLiteral("c_{d}"), QStringLiteral("= %s"),
                      FormulaValues<C>([](const C&) { return ReportValues{QStringLiteral("∞")}; })));
    lines.push_back(ValueLine(QString(),
                              QStringLiteral("%.1f ≤ α_{2}= 1 - %.2f · (c_{d} - d_{s}) / d_{s} ≤ %.1f"),
                              FormulaValues<C>([](const C&) {
                                  return ReportValues{0.7, 0.15, 1.0};
                              })));
    lines.push_back(ValueLine(QStringLiteral("α_{2}"), QStringLiteral("= %.1f"),
                              FormulaValues<C>([](const C& c) { return ReportValues{c.Falpha2}; })));
    lines.push_back(
        ValueLine(QStringLiteral("l_{bd}"),
                  QStringLiteral("= α_{1} · α_{2} · α_{3} · α_{4} · α_{5} · l_{b,rqd} = %.1f · %.1f · %.1f · "
                                 "%.1f · %.1f · %.1f mm = %.1f mm"),
                  FormulaValues<C>([](const C& c) {
                      return ReportValues{1.0, c.Falpha2, 1.0, 1.0, 1.0, c.Flbrqd, c.Flb_};
                  })));
    lines.push_back(
        ValueLine(QStringLiteral("l_{b,min}"),
                  QStringLiteral("= max(%.1f · l_{b,rqd}; 10 · d_{s}, 100 mm)= max(%.1f · %.2f mm; 10 · "
                                 "%.1f mm, 100 mm) = %.2f mm"),
                  FormulaValues<C>([ds](const C& c) {
                      return ReportValues{0.3, 0.3, c.Flbrqd_max, ds, c.Flbmin};
                  })));
    lines.push_back(
        {QStringLiteral("β_{N}"),
         QStringLiteral("= max(σ_{sd} / σ_{Rd}; l_{bd} / l_{b}) = max(%.2f N/mm² / %.2f N/mm²; %.0f mm / "
                        "%.0f mm) = %.2f"),
         FormulaValues<C>([](const C& c) {
             return ReportValues{c.FSigmasd, c.FSigmaRd, c.Flb_, c.Flb, c.FEta / 100};
         }),
         true,
         {}});
    return RecordCheck(20000334, aAnchor.FZugBetonversagenRebar.get(), std::move(lines));
}
