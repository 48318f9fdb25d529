/*
 * Turns finished results of reinforcement checks under tension into report lines, pairing symbols
 * and text patterns with functions that read the values from a check record. The AS 5216 functions
 * take the record from the anchor load, while the supplementary checks of the other families
 * receive the record and the action symbol from the caller. For the rebar anchor, one overload
 * picks the notation and the bond-strength lines and passes them to a general overload that lays
 * out the whole calculation. Fire changes the indices in the symbols, not the record fields that
 * are read.
 */
#include "reports/ReinforcementTensionChecks.h"

#include "model/AnchorLoad.h"
#include "reports/ReportProfile.h"

// The action and resistance symbols are built once and used again in the utilisation line, so the
// three lines cannot drift apart. The action symbol has no fire form.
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
                                   // The factor is rounded for display and %g drops trailing
                                   // zeros, so 0.8 stays "0.8". The resistance comes unrounded
                                   // from the record: a factor of 0.8696 with 100 kN prints 0.87 ·
                                   // 100.00 kN = 86.96 kN.
                                   return ReportValues{RoundTwoDecimals(c.FPhist), c.FNRkre, c.FNRdre};
                               })),
                     UtilisationLine(QStringLiteral("N"), action, rd)});
    spec.listWhenNotPerformed = false;
    return spec;
}

// The resistance is printed as a bare value without its derivation, unlike the steel check above.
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

namespace {

// The bond strength f_bd from the tensile strength f_{aStrength} (aValue reads it from the record).
template <class C, class F> FormulaLine bondLine(const QString& aStrength, F aValue) {
    // aStrength is only the index in the text, so aValue must read the matching strength. The
    // factor 2.25 is passed twice, once for the symbolic and once for the numeric half; both η are
    // fixed at 1.0. A strength of 1.2 N/mm² gives 2.25 · 1.0 · 1.0 · 1.2 = 2.70 N/mm².
    return ValueLine(QStringLiteral("f_{bd}"),
                     QStringLiteral("= %.2f · η_{1} · η_{2} · f_{") + aStrength +
                         QStringLiteral("} =  %.2f · %.1f · %.1f · %.2f N/mm² = %.2f N/mm²"),
                     FormulaValues<C>([aValue](const C& c) {
                         return ReportValues{2.25, 2.25, 1.0, 1.0, aValue(c), c.Ffbd};
                     }));
}

} // namespace

FormulaLine RebarBondLine() {
    using C = TCustomNachweisZugBetonversagenRebarEU;
    return bondLine<C>(QStringLiteral("ctd"), [](const C& c) { return c.Ffctd; });
}

CheckSpec RebarAnchorageCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor) {
    using C = TZugBetonversagenRebarEN1992_4;
    const bool phi = aContext.profile.resistance == ReportProfile::Resistance::Phi;
    // AS 5216 always writes the f ctd form; EN 1992-4 the f lctd form in lightweight concrete.
    std::vector<FormulaLine> bond{RebarBondLine()};
    if (!phi) {
        // The two conditions test the same flag in opposite senses, so exactly one bond line
        // applies to a record. This one must be set before the push_back, after which back() is
        // the new line.
        bond.back().condition = [](const TNachweis& c) { return static_cast<const C&>(c).FIsNormalBeton; };
        bond.push_back(bondLine<C>(QStringLiteral("lctd"), [](const C& c) { return c.Ff_lctd; }));
        bond.back().condition = [](const TNachweis& c) { return !static_cast<const C&>(c).FIsNormalBeton; };
    }
    // AS 5216 writes the action differently in the first line and in the stress line, hence two
    // symbols; EN 1992-4 passes the same one twice.
    return RebarAnchorageCheck(aContext, aAnchor.FZugBetonversagenRebar.get(),
                               phi ? QStringLiteral("N^{a,⁕}_{re}") : QStringLiteral("N^{a}_{Ed,re}"),
                               phi ? QStringLiteral("N^{a}_{re}^{⁕}") : QStringLiteral("N^{a}_{Ed,re}"),
                               RebarAnchorDiameter(aContext), std::move(bond));
}

// aRecord must really be a TCustomNachweisZugBetonversagenRebarEU, because the casts on it are
// unchecked. aBond is taken by value and its lines are moved in right after the action, ahead of
// the length that needs f_{bd}.
CheckSpec RebarAnchorageCheck(const CheckContext& aContext, const TNachweis* aRecord, const QString& aAction,
                              const QString& aStressAction, double aDs, std::vector<FormulaLine> aBond) {
    using C = TCustomNachweisZugBetonversagenRebarEU;
    const double ds = aDs;
    std::vector<FormulaLine> lines{
        ValueLine(aAction, QStringLiteral("= %.2f kN"),
                  FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; }))};
    for (FormulaLine& line : aBond)
        lines.push_back(std::move(line));
    // The stress line ends with its comparison with the design steel strength.
    const QString stress =
        QStringLiteral("= ") + aStressAction +
        QStringLiteral(" / (π / 4 · d_{s}^{2}) = %.2f kN / (π / 4 · (%.1f mm)^{2}) = %.2f N/mm²");
    // Both variants are added and the condition picks one per record. The choice follows the steel
    // utilisation in percent, not the printed stresses, of which the limit is shown without
    // decimals: 100 still gives " ≤ ", 104 gives " > ".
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
    // A 16 mm bar at 300 N/mm² with f_{bd} = 2.70 N/mm² needs 16 / 4 · 300 / 2.70 = 444.4 mm.
    lines.push_back(ValueLine(
        QStringLiteral("l_{b,rqd}"),
        QStringLiteral("= d_{s} / 4 · σ_{sd} / f_{bd} = %.1f mm / 4 · %.2f N/mm² / %.2f N/mm² = %.1f mm"),
        FormulaValues<C>([ds](const C& c) {
            return ReportValues{ds, c.FSigmasd, c.Ffbd, c.Flbrqd};
        })));
    // Without an edge there is no finite distance to print, so the record's Fc_min is left unread
    // and the sign for infinity stands in its place.
    if (aContext.hasEdge)
        lines.push_back(ValueLine(QStringLiteral("c_{d}"), QStringLiteral("= %.0f mm"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.Fc_min}; })));
    else
        lines.push_back(
            ValueLine(QStringLiteral("c_{d}"), QStringLiteral("= %s"),
                      FormulaValues<C>([](const C&) { return ReportValues{QStringLiteral("∞")}; })));
    // The limits belong to the formula: with d_{s} = 16 mm, c_{d} = 32 mm gives 0.85, while c_{d}
    // = 80 mm gives 0.4 and is raised to 0.7. An infinite distance also ends at 0.7.
    lines.push_back(ValueLine(QString(),
                              QStringLiteral("%.1f ≤ α_{2}= 1 - %.2f · (c_{d} - d_{s}) / d_{s} ≤ %.1f"),
                              FormulaValues<C>([](const C&) {
                                  return ReportValues{0.7, 0.15, 1.0};
                              })));
    lines.push_back(ValueLine(QStringLiteral("α_{2}"), QStringLiteral("= %.1f"),
                              FormulaValues<C>([](const C& c) { return ReportValues{c.Falpha2}; })));
    // α_{2} is shown with one decimal, so the printed factors need not reproduce the printed
    // length: 0.74 · 444.4 mm is 328.9 mm, but the line shows 0.7.
    lines.push_back(
        ValueLine(QStringLiteral("l_{bd}"),
                  QStringLiteral("= α_{1} · α_{2} · α_{3} · α_{4} · α_{5} · l_{b,rqd} = %.1f · %.1f · %.1f · "
                                 "%.1f · %.1f · %.1f mm = %.1f mm"),
                  FormulaValues<C>([](const C& c) {
                      return ReportValues{1.0, c.Falpha2, 1.0, 1.0, 1.0, c.Flbrqd, c.Flb_};
                  })));
    // The length here is Flbrqd_max, a different field from the Flbrqd printed above, so the two
    // can differ. With 600 mm and a 16 mm bar the candidates are 180, 160 and 100 mm, and 180 mm
    // governs.
    lines.push_back(
        ValueLine(QStringLiteral("l_{b,min}"),
                  QStringLiteral("= max(%.1f · l_{b,rqd}; 10 · d_{s}, 100 mm)= max(%.1f · %.2f mm; 10 · "
                                 "%.1f mm, 100 mm) = %.2f mm"),
                  FormulaValues<C>([ds](const C& c) {
                      return ReportValues{0.3, 0.3, c.Flbrqd_max, ds, c.Flbmin};
                  })));
    // This line alone is written out as a FormulaLine, as it needs several values together with
    // the verdict flag. FEta is in percent, so 75.6 prints as 0.76.
    lines.push_back(
        {QStringLiteral("β_{N}"),
         QStringLiteral("= max(σ_{sd} / σ_{Rd}; l_{bd} / l_{b}) = max(%.2f N/mm² / %.2f N/mm²; %.0f mm / "
                        "%.0f mm) = %.2f"),
         FormulaValues<C>([](const C& c) {
             return ReportValues{c.FSigmasd, c.FSigmaRd, c.Flb_, c.Flb, c.FEta / 100};
         }),
         true,
         {}});
    return RecordCheck(20000334, aRecord, std::move(lines));
}

CheckSpec SupplementaryTensionCheck(const QString& aAction, bool aFire,
                                    const TCustomNachweisZugZulageBewehrungEU* aRecord,
                                    std::function<double(const TNachweis&)> aGamma) {
    using C = TCustomNachweisZugZulageBewehrungEU;
    // Outside fire the suffix is empty. In the partial factor it replaces ",re" instead of
    // following it: γ_{Ms,re} becomes γ_{Ms,fi}, whereas N_{Rd,re} becomes N_{Rd,re,fi}.
    const QString f = aFire ? QStringLiteral(",fi") : QString();
    CheckSpec spec = RecordCheck(
        1344, aRecord,
        {ValueLine(aAction, QStringLiteral("= %.2f kN"),
                   FormulaValues<C>([](const C& c) { return ReportValues{c.FNEdrea}; })),
         ValueLine(QStringLiteral("N_{Rd,re") + f + u'}',
                   QStringLiteral("= N_{Rk,re") + f + QStringLiteral("} / γ_{Ms") +
                       (aFire ? f : QStringLiteral(",re")) + QStringLiteral("} = %.2f kN / %.2f = %.2f kN"),
                   FormulaValues<C>([aGamma](const C& c) {
                       // aGamma is held by copy and called when the values are read, so whatever
                       // it refers to must still exist then. For 100 kN and 1.15 the line ends
                       // with 86.96 kN.
                       return ReportValues{c.FNRkre, aGamma(c), c.FNRdre};
                   })),
         BetaLine(QStringLiteral("β_{N}"), aAction, QStringLiteral("N_{Rd,re") + f + u'}')});
    spec.listWhenNotPerformed = false;
    return spec;
}

// aFire touches only the resistance symbol; aAction is printed as given, so a caller wanting a
// fire form of it must pass one.
CheckSpec AnchorageTensionCheck(const QString& aAction, bool aFire,
                                const TCustomNachweisZugVerbundversagenEU* aRecord) {
    using C = TCustomNachweisZugVerbundversagenEU;
    const QString rda = QStringLiteral("N_{Rd,a") + (aFire ? QStringLiteral(",fi") : QString()) + u'}';
    CheckSpec spec =
        RecordCheck(1345, aRecord,
                    {ValueLine(aAction, QStringLiteral("= %.2f kN"),
                               FormulaValues<C>([](const C& c) { return ReportValues{c.FNEdrea}; })),
                     ValueLine(rda, QStringLiteral("= %.2f kN"),
                               FormulaValues<C>([](const C& c) { return ReportValues{c.FNrda}; })),
                     BetaLine(QStringLiteral("β_{N}"), aAction, rda)});
    spec.listWhenNotPerformed = false;
    return spec;
}
