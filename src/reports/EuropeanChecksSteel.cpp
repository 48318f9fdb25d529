// The steel checks of the European modules: anchor, connection anchor/channel, channel lips (tension and
// shear in x and y) and channel flexure, three lines each: the action, R_d = R_k / γ and the utilisation.
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "reports/DataModulReport_EU.h"
#include "reports/EuropeanChecks.h"
#include "reports/ReportProfile.h"
#include "reports/TensionSteelChecks.h"

#include <limits>
#include <tuple>

namespace {

using Numbers = std::function<std::tuple<double, double, double>(const TNachweis&)>;

// One steel check: aAction and its value aLoad in line 1 (pattern "= %.2f <unit>"), the design resistance
// aBase_{Rd,<aTail>} = aBase_{Rk,<aTail>} / γ_{aGamma} with R_k, γ, R_d from aNumbers, and the utilisation
// aBeta = aAction / R_d. Fire appends ",fi" to the resistance indices and writes Ms,fi.
CheckSpec steelCheck(const CheckContext& aContext, int32_t aTitle, const QString& aMark,
                     const TNachweis* aRecord, const QString& aAction,
                     std::function<double(const TNachweis&)> aLoad, const QString& aBase,
                     const QString& aTail, const QString& aGamma, const QString& aUnit, Numbers aNumbers,
                     const QString& aBeta) {
    // The flag affects texts only. The functions aLoad and aNumbers are not told about fire and
    // read the same fields either way.
    const bool fire = aContext.Fire();
    // This text serves as the symbol of the resistance line and as the divisor in the utilisation
    // line. The base "V^{x}" with the tail "s,a" gives V^{x}_{Rd,s,a}, and under fire
    // V^{x}_{Rd,s,a,fi}.
    const QString rd = aBase + QStringLiteral("_{") + FireIndex(QStringLiteral("Rd,") + aTail, fire) + u'}';
    const QString rk = aBase + QStringLiteral("_{") + FireIndex(QStringLiteral("Rk,") + aTail, fire) + u'}';
    // The order action, resistance, utilisation is relied on further down: connectionShear
    // replaces the first line, NachweisAnkerN the line at index 1 and lipShear the last. A line
    // inserted here would shift those replacements.
    CheckSpec spec =
        RecordCheck(aTitle, aRecord,
                    {ValueLine(aAction, QStringLiteral("= %.2f ") + aUnit,
                               [aLoad](const TNachweis& c) { return ReportValues{aLoad(c)}; }),
                     ProfileResistanceLine<TNachweis>(aContext.profile, rd, rk,
                                                      FirePartialFactor(aGamma, fire), aUnit, aNumbers),
                     BetaLine(aBeta, aAction, rd)});
    // Tension and flexure pass an empty mark; the shear checks pass the direction.
    spec.mark = aMark;
    return spec;
}

// The x and y checks of a pair share one title number, so this mark is what tells their headings
// apart.
QString mark(bool aX) {
    return aX ? QStringLiteral(" X ") : QStringLiteral(" Y ");
}
// The lower-case letter goes into the superscripts of action, resistance and utilisation, so one
// flag keeps the three symbols of a shear check in the same direction.
QString axis(bool aX) {
    return aX ? QStringLiteral("x") : QStringLiteral("y");
}
// Gives β^{x}_{V} or β^{y}_{V}, used by the anchor, connection and lip checks alike.
QString shearBeta(bool aX) {
    return QStringLiteral("β^{") + axis(aX) + QStringLiteral("}_{V}");
}

// Used for a catalog value when the channel has no European data. It reaches just the printed
// factors; the result beside them still comes from the record.
double nan() {
    return std::numeric_limits<double>::quiet_NaN();
}

// The anchor steel under shear (aPart "a") or the connection (aPart "c") of one direction.
CheckSpec anchorShear(const CheckContext& aContext, const TCustomNachweisQuerAnkerEU* aRecord, bool aX) {
    using C = TCustomNachweisQuerAnkerEU;
    // The flag selects the mark and the symbols but not the record, so the caller has to pass the
    // record of the same direction.
    return steelCheck(
        aContext, 1337, mark(aX), aRecord,
        aContext.profile.ActionSymbol(QStringLiteral("V"), u'a' + axis(aX)),
        [](const TNachweis& c) { return as<C>(c).FVEda; }, QStringLiteral("V^{") + axis(aX) + u'}',
        QStringLiteral("s,a"), QStringLiteral("Ms"), QStringLiteral("kN"),
        [](const TNachweis& n) {
            const C& c = as<C>(n);
            // The tuple order is R_k, γ, R_d, as steelCheck expects; 30 kN / 1.50 gives 20 kN.
            // Swapping entries would still compile, since all three are doubles.
            return std::tuple{c.FVRksa, c.FGammaMsav, c.FVrdsa};
        },
        shearBeta(aX));
}

// Builds the ordinary three-line check first and then, for a channel with rebar tails loaded in y,
// exchanges the action line for one that shows the reduction by η. Resistance and utilisation stay
// as built.
CheckSpec connectionShear(const CheckContext& aContext, const TCustomNachweisQuerAnkerSchieneEU* aRecord,
                          bool aX) {
    using C = TCustomNachweisQuerAnkerSchieneEU;
    const ReportProfile& profile = aContext.profile;
    // The x direction never takes this path, and the rail pointer is tested before it is used.
    const bool rebarTails = !aX && aContext.rail && aContext.rail->GetIsGeeignetFuerRebarTails();
    // With rebar tails the action gets the extra index ",c", which separates the shear on the
    // connection from the shear on the anchor. The utilisation line receives the same symbol
    // through steelCheck.
    const QString action = rebarTails
                               ? QStringLiteral("V^{ay}_{") + profile.ActionIndex(QStringLiteral(",c")) + u'}'
                               : profile.ActionSymbol(QStringLiteral("V"), u'a' + axis(aX));
    CheckSpec spec = steelCheck(
        aContext, 1338, mark(aX), aRecord, action, [](const TNachweis& c) { return as<C>(c).FVEda; },
        QStringLiteral("V^{") + axis(aX) + u'}', QStringLiteral("s,c"), QStringLiteral("Ms"),
        QStringLiteral("kN"),
        [](const TNachweis& n) {
            const C& c = as<C>(n);
            return std::tuple{c.FVRksc, c.FGammaMscav, c.FVrdsc};
        },
        shearBeta(aX));
    if (rebarTails) {
        // The shear on the connection times the rebar-tail factor η of the channel.
        const TDBRailData_EU* data = profile.EuropeanData(aContext.rail);
        // The rail is known to exist here, but its European data may still be absent, hence the
        // second test.
        const double eta = data ? data->GetRebartail_Eta() : nan();
        // Shows FVEda · η = FVEdac, for example 20 kN · 0.40 = 8 kN. The product is read from the
        // record, so η here must be the factor the record was calculated with.
        spec.lines.front() =
            ValueLine(action, QStringLiteral("= %.2f kN") + kFormulaDot + QStringLiteral("%.2f = %.2f kN"),
                      [eta](const TNachweis& n) {
                          const C& c = as<C>(n);
                          return ReportValues{c.FVEda, eta, c.FVEdac};
                      });
    }
    return spec;
}

// The acting shear comes in as a function because the callers read it through
// TQuerAufbiegungSchieneEU, while the resistance fields are read through the type C.
CheckSpec lipShear(const CheckContext& aContext, const TCustomNachweisQuerAufbiegungSchieneEU* aRecord,
                   bool aX, std::function<double(const TNachweis&)> aLoad) {
    using C = TCustomNachweisQuerAufbiegungSchieneEU;
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("V"), axis(aX));
    CheckSpec spec = steelCheck(
        aContext, 1346, mark(aX), aRecord, action, std::move(aLoad), QStringLiteral("V^{") + axis(aX) + u'}',
        QStringLiteral("s,l"), QStringLiteral("Ms,l"), QStringLiteral("kN"),
        [](const TNachweis& n) {
            const C& c = as<C>(n);
            return std::tuple{c.FVrks_l, c.FGammaMs_l, c.FVrds};
        },
        shearBeta(aX));
    // The y check writes "Rd,s,l, fi" in its utilisation line under fire, as printed.
    if (!aX && aContext.Fire())
        spec.lines.back() = BetaLine(shearBeta(aX), action, QStringLiteral("V^{y}_{Rd,s,l, fi}"));
    return spec;
}

} // namespace

// Starts from the common steel check and, for a rebar anchor outside fire, replaces the resistance
// line with one that derives the value from the bar's cross-section.
void TDataModulReport_CustomEU::NachweisAnkerN(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    using C = TCustomNachweisZugAnkerEU;
    const CheckContext context = Context();
    const QString action = context.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    CheckSpec spec = steelCheck(
        context, 1337, QString(), aAnchor->FZugAnker.get(), action,
        [](const TNachweis& c) { return as<C>(c).FNEda; }, QStringLiteral("N"), QStringLiteral("s,a"),
        QStringLiteral("Ms,sa"), QStringLiteral("kN"),
        [](const TNachweis& n) {
            const C& c = as<C>(n);
            return std::tuple{c.FNrks_a, c.FGammaMs, c.FNRds_a};
        },
        QStringLiteral("β_{N}"));
    // Under fire a rebar anchor keeps the general line R_k / γ. That also lets the replacement use
    // a fixed symbol without ",fi" that still matches the utilisation line.
    if (!context.Fire() && context.rail && context.rail->GetAnkertyp() == atRT) {
        // A rebar anchor: the resistance of the bar, d_s from the catalog and f_yk = 500 N/mm².
        const TDBRailData_EU* data = context.profile.EuropeanData(context.rail);
        const double ds = data ? data->GetRebarAnchor_ds() : nan();
        spec.lines[1] = ValueLine(QStringLiteral("N_{Rd,s,a}"),
                                  QStringLiteral("= N_{Rk,s,a} / γ_{Ms,R} = π / 4") + kFormulaDot +
                                      QStringLiteral("%.1f^{2}") + kFormulaDot +
                                      QStringLiteral("%.2f N/mm² / %.2f = %.2f kN"),
                                  [ds](const TNachweis& n) {
                                      const C& c = as<C>(n);
                                      // For d_s = 16 mm and γ = 1.15, π / 4 · 16² · 500 is about
                                      // 100531 N, and dividing by γ gives 87.42 kN. The strength
                                      // 500 is a constant of this line, while γ and the result
                                      // come from the record.
                                      return ReportValues{ds, 500.0, c.FGammaMs, c.FNRds_a};
                                  });
    }
    AddCheck(spec, aSuffix);
}

// The record and the flag have to name the same direction, here X with true and in the next method
// Y with false.
void TDataModulReport_CustomEU::NachweisAnkerVx(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (aAnchor) AddCheck(anchorShear(Context(), aAnchor->FQuerAnkerX.get(), true), aSuffix);
}
void TDataModulReport_CustomEU::NachweisAnkerVy(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (aAnchor) AddCheck(anchorShear(Context(), aAnchor->FQuerAnkerY.get(), false), aSuffix);
}

// The action has the same symbol as in the anchor steel check, but its value is read from the
// connection's own record, along with the partial factor of the connection.
void TDataModulReport_CustomEU::NachweisVerbindungN(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (!aAnchor) return;
    using C = TCustomNachweisZugAnkerSchieneEU;
    const CheckContext context = Context();
    AddCheck(steelCheck(
                 context, 1338, QString(), aAnchor->FZugAnkerSchiene.get(),
                 context.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a")),
                 [](const TNachweis& c) { return as<C>(c).FNEda; }, QStringLiteral("N"),
                 QStringLiteral("s,c"), QStringLiteral("Ms,ca"), QStringLiteral("kN"),
                 [](const TNachweis& n) {
                     const C& c = as<C>(n);
                     return std::tuple{c.FNRks_c, c.FGammaMsc, c.FNRds_c};
                 },
                 QStringLiteral("β_{N}")),
             aSuffix);
}

void TDataModulReport_CustomEU::NachweisVerbindungVx(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (aAnchor) AddCheck(connectionShear(Context(), aAnchor->FQuerXAnkerSchiene.get(), true), aSuffix);
}
// This is the direction in which the rebar-tail factor may enter the action line.
void TDataModulReport_CustomEU::NachweisVerbindungVy(const QString& aSuffix, const TAnchorLoadEU* aAnchor) {
    if (aAnchor) AddCheck(connectionShear(Context(), aAnchor->FQuerYAnkerSchiene.get(), false), aSuffix);
}

// The lip is checked per design load and not per anchor, so the action symbol has no "a" index and
// the value is FNEd.
void TDataModulReport_CustomEU::NachweisLippeN(const QString& aSuffix, const TDesignLoadEU* aLoad) {
    if (!aLoad) return;
    using C = TZugProfilschenkelEU;
    const CheckContext context = Context();
    AddCheck(steelCheck(
                 context, 1339, QString(), aLoad->FZugProfilschenkel.get(),
                 context.profile.ActionSymbol(QStringLiteral("N")),
                 [](const TNachweis& c) { return as<C>(c).FNEd; }, QStringLiteral("N"), QStringLiteral("s,l"),
                 QStringLiteral("Ms,l"), QStringLiteral("kN"),
                 [](const TNachweis& n) {
                     const C& c = as<C>(n);
                     return std::tuple{c.FNrks_l, c.FGammaMsl, c.FNRds_l};
                 },
                 QStringLiteral("β_{N}")),
             aSuffix);
}

// A null load adds no check, as in the other lip and flexure methods.
void TDataModulReport_CustomEU::NachweisLippeVx(const QString& aSuffix, const TDesignLoadEU* aLoad) {
    if (aLoad)
        AddCheck(lipShear(Context(), aLoad->FQuerXAufbiegungSchiene.get(), true,
                          [](const TNachweis& c) { return as<TQuerAufbiegungSchieneEU>(c).FVEd; }),
                 aSuffix);
}
// For this direction lipShear writes its own utilisation symbol under fire.
void TDataModulReport_CustomEU::NachweisLippeVy(const QString& aSuffix, const TDesignLoadEU* aLoad) {
    if (aLoad)
        AddCheck(lipShear(Context(), aLoad->FQuerYAufbiegungSchiene.get(), false,
                          [](const TNachweis& c) { return as<TQuerAufbiegungSchieneEU>(c).FVEd; }),
                 aSuffix);
}

// The only check of this group in Nm. The unit is passed once and used for both action and
// resistance, for example 1200 Nm / 1.15 = 1043.48 Nm, and the utilisation is shown as β_{N} like
// that of the tension checks.
void TDataModulReport_CustomEU::NachweisSchienenbiegung(const QString& aSuffix, const TDesignLoadEU* aLoad) {
    if (!aLoad) return;
    using C = TZugBiegungSchieneEU;
    const CheckContext context = Context();
    AddCheck(steelCheck(
                 context, 1341, QString(), aLoad->FZugBiegungSchiene.get(),
                 context.profile.ActionSymbol(QStringLiteral("M")),
                 [](const TNachweis& c) { return as<C>(c).FMEd; }, QStringLiteral("M"),
                 QStringLiteral("s,flex"), QStringLiteral("Ms,flex"), QStringLiteral("Nm"),
                 [](const TNachweis& n) {
                     const C& c = as<C>(n);
                     return std::tuple{c.FMRks_flex, c.FGammaMs_flex, c.FMRds_flex};
                 },
                 QStringLiteral("β_{N}")),
             aSuffix);
}
