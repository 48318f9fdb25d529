/*
 * Builds the steel tension checks of a report as data: each builder returns a CheckSpec with a
 * title id, a selector for one check record and the formula lines. Symbols and format patterns are
 * put together at once from the profile's notation and the fire state in the CheckContext, while
 * the numbers are left to lambdas that read the record later. The lines come in the order action,
 * resistance, utilisation. The specs hold raw pointers to the records, and some lines a reference
 * to the profile, so the load objects and the profile must outlive them.
 */
#include "reports/TensionSteelChecks.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "reports/ReportProfile.h"

#include <limits>
#include <tuple>

// The extern declaration in the header gives this constant external linkage; a plain const at
// namespace scope would be local to this file.
const QString kFormulaDot = QStringLiteral(" \u0387 ");

QString FireIndex(const QString& aIndex, bool aFire) {
    return aFire ? aIndex + QStringLiteral(",fi") : aIndex;
}
// With fire the given index is replaced, not extended: "Ms,sa", "Ms,ca" and "Ms,flex" become
// "Ms,fi". Without fire it comes back unchanged.
QString FirePartialFactor(const QString& aIndex, bool aFire) {
    return aFire ? QStringLiteral("Ms,fi") : aIndex;
}

// The fourth member, false here, is what leaves the line without a verdict; BetaLine sets it to
// true.
FormulaLine ValueLine(const QString& aSymbol, const QString& aPattern,
                      std::function<ReportValues(const TNachweis&)> aValues) {
    return {aSymbol, aPattern, std::move(aValues), false, {}};
}

// The selector captures the pointer itself, so the object behind it has to stay alive and in place
// for as long as the spec is used.
CheckSpec RecordCheck(int32_t aTitleId, const TNachweis* aCheck, std::vector<FormulaLine> aLines) {
    return {aTitleId, QString(), [aCheck] { return aCheck; }, true, std::move(aLines)};
}

namespace {

QString Fi(const QString& aIndex, bool aFire) {
    return FireIndex(aIndex, aFire);
}
QString Ms(const QString& aIndex, bool aFire) {
    return FirePartialFactor(aIndex, aFire);
}
template <class C>
CheckSpec Spec(int32_t aTitleId, const std::unique_ptr<C>& aCheck, std::vector<FormulaLine> aLines) {
    // Only borrows the record: ownership stays with the load's unique_ptr. An empty unique_ptr
    // gives a selector that returns null.
    return RecordCheck(aTitleId, aCheck.get(), std::move(aLines));
}

} // namespace

double ReciprocalOfGamma(double aGamma) {
    // A plain division would give infinity for a γ of 0. A γ of 1.25 gives 0.8; rounding is left
    // to the format of the line.
    return aGamma == 0 ? std::numeric_limits<double>::quiet_NaN() : 1 / aGamma;
}

double RebarAnchorDiameter(const CheckContext& aContext) {
    const TDBRailData_EN1992_4* data = aContext.profile.ChannelData(aContext.rail);
    // A missing data set turns into NaN here, so the caller needs no null check of its own.
    return data ? data->GetRebarAnchor_ds() : std::numeric_limits<double>::quiet_NaN();
}

CheckContext CurrentCheckContext(const ReportProfile& aProfile, const TDBRail* aRail) {
    // The members not set here keep the defaults of the struct, which are the result when there is
    // no data module or no current position. The profile is held by reference and must outlive the
    // context.
    CheckContext context{aProfile, fwdNone, aRail};
    if (const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr) {
        context.fire = position->Loads().FFeuerwiderstandsdauer;
        context.normalConcrete = position->Material().IsNormalBeton();
        // λ depends on the product mode of the position as well as on its material.
        context.lambda = position->Material().Lambda(position->GetProductMode());
        context.channelPosition = position->Geometry().FChannelPosition;
        context.hasEdge = position->Geometry().HasEdge();
    }
    return context;
}

FormulaLine UtilisationLine(const QString& aIndex, const QString& aAction, const QString& aResistance) {
    return BetaLine(QStringLiteral("β_{") + aIndex + u'}', aAction, aResistance);
}

// FEta is a percentage: 85 prints as 0.85. Action and resistance become part of the format
// pattern, so neither may hold a percent sign.
FormulaLine BetaLine(const QString& aSymbol, const QString& aAction, const QString& aResistance) {
    return {aSymbol,
            QStringLiteral("= ") + aAction + QStringLiteral(" / ") + aResistance + QStringLiteral(" = %.2f"),
            FormulaValues<TNachweis>([](const TNachweis& c) { return ReportValues{c.FEta / 100}; }),
            true,
            {}};
}

// Picks one of three resistance lines: a rebar anchor without fire has its characteristic value
// spelled out from the diameter, in ϕ or in γ form, and the other cases use the profile's own
// formula.
CheckSpec AnchorSteelTensionCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor) {
    using C = TZugAnkerEN1992_4;
    const ReportProfile& profile = aContext.profile;
    const QString action = profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    const QString rd = QStringLiteral("N_{") + Fi(QStringLiteral("Rd,s,a"), aContext.Fire()) + u'}';
    std::vector<FormulaLine> lines{
        ValueLine(action, QStringLiteral("= %.2f kN"),
                  FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; }))};
    // A rebar anchor in a fire check takes the general line with its ",fi" indices. The null test
    // on rail must stay ahead of GetAnkertyp.
    const bool rebar = !aContext.Fire() && aContext.rail && aContext.rail->GetAnkertyp() == atRT;
    if (rebar) {
        // Read once while the spec is built and copied into the lambdas, whereas γ and the
        // resistance are read from the record when the line is evaluated.
        const double ds = RebarAnchorDiameter(aContext);
        // Shared by both forms, so d_s and the 500.0 must stay side by side and in this order in
        // both value lists. With d_s = 12 the text reads π / 4 · 12.0^{2} · 500.00 N/mm².
        const QString area = QStringLiteral("π / 4") + kFormulaDot + QStringLiteral("%.1f^{2}") +
                             kFormulaDot + QStringLiteral("%.2f N/mm²");
        if (Phi(aContext))
            lines.push_back(ValueLine(rd,
                                      QStringLiteral("= ϕ_{Ms,R}") + kFormulaDot +
                                          QStringLiteral("N_{Rk,s,a} = %g") + kFormulaDot + area +
                                          QStringLiteral(" = %.2f kN"),
                                      FormulaValues<C>([ds](const C& c) {
                                          // One value for each specifier, in the order of the
                                          // pattern. The result comes from the record and is not
                                          // calculated from the printed factors.
                                          return ReportValues{PhiOfGamma(c.FGammaMs), ds, 500.0, c.FNRds_a};
                                      })));
        else
            lines.push_back(ValueLine(
                rd, QStringLiteral("= N_{Rk,s,a} / γ_{Ms,R} = ") + area + QStringLiteral(" / %.2f = %.2f kN"),
                FormulaValues<C>([ds](const C& c) {
                    // Here γ divides the product, so it stands third, behind the two numbers of
                    // the area.
                    return ReportValues{ds, 500.0, c.FGammaMs, c.FNRds_a};
                })));
    } else {
        lines.push_back(ProfileResistanceLine<C>(
            profile, rd, QStringLiteral("N_{") + Fi(QStringLiteral("Rk,s,a"), aContext.Fire()) + u'}',
            Ms(QStringLiteral("Ms,sa"), aContext.Fire()), QStringLiteral("kN"), [](const C& c) {
                // ProfileResistanceLine unpacks the tuple by position as R_k, γ and R_d, so this
                // order must hold in each builder that uses it.
                return std::tuple{c.FNrks_a, c.FGammaMs, c.FNRds_a};
            }));
    }
    lines.push_back(UtilisationLine(QStringLiteral("N"), action, rd));
    return Spec(1337, aAnchor.FZugAnker, std::move(lines));
}

// Has no special case for rebar anchors: the resistance line takes the profile's form in each
// case.
CheckSpec ConnectionTensionCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor) {
    using C = TZugAnkerSchieneEN1992_4;
    const ReportProfile& profile = aContext.profile;
    const QString action = profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    const QString rd = QStringLiteral("N_{") + Fi(QStringLiteral("Rd,s,c"), aContext.Fire()) + u'}';
    return Spec(
        1338, aAnchor.FZugAnkerSchiene,
        {ValueLine(action, QStringLiteral("= %.2f kN"),
                   FormulaValues<C>([](const C& c) { return ReportValues{c.FNEda}; })),
         ProfileResistanceLine<C>(
             profile, rd, QStringLiteral("N_{") + Fi(QStringLiteral("Rk,s,c"), aContext.Fire()) + u'}',
             Ms(QStringLiteral("Ms,ca"), aContext.Fire()), QStringLiteral("kN"),
             [](const C& c) {
                 return std::tuple{c.FNRks_c, c.FGammaMsc, c.FNRds_c};
             }),
         UtilisationLine(QStringLiteral("N"), action, rd)});
}

// The resistance carries the extra factor ψ_{l,N}, for which ProfileResistanceLine has no place,
// so the ϕ form and the γ form are both written out here.
CheckSpec LipTensionCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad) {
    using C = TZugProfilschenkelEN1992_4;
    const ReportProfile& profile = aContext.profile;
    const bool fire = aContext.Fire();
    const QString action = profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("cb"));
    const QString rd = QStringLiteral("N_{") + Fi(QStringLiteral("Rd,s,l"), fire) + u'}';
    const QString rk = QStringLiteral("N^{0}_{") + Fi(QStringLiteral("Rk,s,l"), fire) + u'}';
    const QString psi = kFormulaDot + QStringLiteral("ψ_{l,N}");
    FormulaLine resistance;
    if (Phi(aContext)) {
        // The unit stands after the characteristic value with fire and after ψ without, as printed.
        const QString numbers = fire ? QStringLiteral(" = %g") + kFormulaDot + QStringLiteral("%.2f kN") +
                                           kFormulaDot + QStringLiteral("%.2f = %.2f kN")
                                     : QStringLiteral(" = %g") + kFormulaDot + QStringLiteral("%.2f") +
                                           kFormulaDot + QStringLiteral("%.2f kN = %.2f kN");
        // Both versions of the numbers text have their four specifiers in the same order, ϕ, R_k,
        // ψ and R_d, so one value list fits both.
        resistance =
            ValueLine(rd,
                      QStringLiteral("= ϕ_{") + Ms(QStringLiteral("Ms,l"), fire) + u'}' + kFormulaDot + rk +
                          psi + numbers,
                      FormulaValues<C>([](const C& c) {
                          return ReportValues{PhiOfGamma(c.FGammaMsl), c.FNrks_l, c.FPsilN, c.FNRds_l};
                      }));
    } else {
        // In this form γ is a divisor and comes third, after ψ, instead of first as ϕ does above.
        resistance = ValueLine(rd,
                               QStringLiteral("= ") + rk + psi + QStringLiteral(" / γ_{") +
                                   Ms(QStringLiteral("Ms,l"), fire) + QStringLiteral("} = %.2f kN") +
                                   kFormulaDot + QStringLiteral("%.2f / %.2f = %.2f kN"),
                               FormulaValues<C>([](const C& c) {
                                   return ReportValues{c.FNrks_l_0, c.FPsilN, c.FGammaMsl, c.FNRds_l};
                               }));
    }
    return Spec(1339, aLoad.FZugProfilschenkel,
                {ValueLine(action, QStringLiteral("= %.2f kN"),
                           FormulaValues<C>([](const C& c) { return ReportValues{c.FNEd_cb}; })),
                 std::move(resistance), UtilisationLine(QStringLiteral("N"), action, rd)});
}

// Uses the ϕ form whatever resistance form the profile has; the profile supplies only the symbol
// of the action.
CheckSpec BoltTensionCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad) {
    using C = TZugSchraubeEN1992_4;
    const bool fire = aContext.Fire();
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("N"), QStringLiteral("cb"));
    const QString rd = QStringLiteral("N_{") + Fi(QStringLiteral("Rd,s"), fire) + u'}';
    // Two blanks after "=" in the fire form, as printed.
    const QString pattern = (fire ? QStringLiteral("=  ϕ_{Ms,fi}") : QStringLiteral("= ϕ_{Ms}")) +
                            kFormulaDot + QStringLiteral("N_{") + Fi(QStringLiteral("Rk,s"), fire) +
                            QStringLiteral("} = %.2f") + kFormulaDot + QStringLiteral("%.2f kN = %.2f kN");
    return Spec(1340, aLoad.FZugSchraube,
                {ValueLine(action, QStringLiteral("= %.2f kN"),
                           FormulaValues<C>([](const C& c) { return ReportValues{c.FNEd_cb}; })),
                 ValueLine(rd, pattern, FormulaValues<C>([](const C& c) {
                               // A γ of 1.5 gives 0.666… and prints as 0.67 through the %.2f; a γ
                               // of 0 gives NaN.
                               return ReportValues{ReciprocalOfGamma(c.FGammaMs), c.FNrks, c.FNRds};
                           })),
                 UtilisationLine(QStringLiteral("N"), action, rd)});
}

// Works with moments: action and resistance are M values in Nm, where the other checks compare N
// values in kN.
CheckSpec ChannelFlexureCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad) {
    using C = TZugBiegungSchieneEN1992_4;
    const bool fire = aContext.Fire();
    const QString action = aContext.profile.ActionSymbol(QStringLiteral("M"), QStringLiteral("ch"));
    const QString rd = QStringLiteral("M_{") + Fi(QStringLiteral("Rd,s,flex"), fire) + u'}';
    return Spec(
        1341, aLoad.FZugBiegungSchiene,
        {ValueLine(action, QStringLiteral("= %.2f Nm"),
                   FormulaValues<C>([](const C& c) { return ReportValues{c.FMEd_ch}; })),
         ProfileResistanceLine<C>(aContext.profile, rd,
                                  QStringLiteral("M_{") + Fi(QStringLiteral("Rk,s,flex"), fire) + u'}',
                                  Ms(QStringLiteral("Ms,flex"), fire), QStringLiteral("Nm"),
                                  [](const C& c) {
                                      return std::tuple{c.FMRks_flex, c.FGammaMs_flex, c.FMRds_flex};
                                  }),
         UtilisationLine(QStringLiteral("N"), action, rd)});
}
