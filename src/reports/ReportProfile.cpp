/*
 * Builds the symbols and formula patterns in which report families differ, and picks the rail data
 * set a family reads. The choices follow the action, resistance and hongKong fields of a profile,
 * which the Profile functions set in shared constant instances. Symbols and patterns leave here in
 * row notation, so they still have to be translated and filled.
 */
#include "reports/ReportProfile.h"

#include "catalog/DBRail.h"

QString ReportProfile::ActionSymbol(const QString& aBase, const QString& aIndex) const {
    if (action == Action::Raised)
        return aBase + QStringLiteral("^{") + (aIndex.isEmpty() ? QString() : aIndex + u',') +
               QStringLiteral("⁕}");
    // The raised group comes first, which makes TranslateNotation stack the two as SuperSub. An
    // empty index drops the raised group and leaves N_{Ed}.
    return aBase + (aIndex.isEmpty() ? QString() : QStringLiteral("^{") + aIndex + u'}') +
           QStringLiteral("_{") + ActionIndex() + u'}';
}

ReportProfile::Formula ReportProfile::ResistanceFormula(const QString& aRkSymbol, const QString& aGammaIndex,
                                                        const QString& aUnit, double aRk, double aGamma,
                                                        double aRd) const {
    const QString unit = u' ' + aUnit;
    // The values follow the placeholders: ϕ for %g, then R_k and R_d. aRd is printed as passed,
    // not recomputed from the other two.
    if (resistance == Resistance::Phi)
        return {QStringLiteral("= ϕ_{") + aGammaIndex + QStringLiteral("} \u0387 ") + aRkSymbol +
                    QStringLiteral(" = %g \u0387 %.2f") + unit + QStringLiteral(" = %.2f") + unit,
                {PhiOfGamma(aGamma), aRk, aRd}};
    return {QStringLiteral("= ") + aRkSymbol + QStringLiteral(" / γ_{") + aGammaIndex +
                QStringLiteral("} = %.2f") + unit + QStringLiteral(" / %.2f = %.2f") + unit,
            {aRk, aGamma, aRd}};
}

const TDBRailData_EN1992_4* ReportProfile::ChannelData(const TDBRail* aRail) const {
    return aRail ? aRail->EN1992_4() : nullptr;
}

QString ReportProfile::ActionIndex(const QString& aTail) const {
    // Only Ch is tested, so a Raised profile gets "Ed" here too.
    return (action == Action::Ch ? QStringLiteral("ch") : QStringLiteral("Ed")) + aTail;
}

const TDBRailData_EU* ReportProfile::EuropeanData(const TDBRail* aRail) const {
    if (!aRail) return nullptr;
    return hongKong ? aRail->HK() : aRail->CEN();
}

const ReportProfile& ProfileAS5216() {
    static const ReportProfile profile{QStringLiteral("TDataModulReport_AS5216"),
                                       ReportProfile::Action::Raised, ReportProfile::Resistance::Phi};
    return profile;
}

const ReportProfile& ProfileEN1992_4() {
    static const ReportProfile profile{QStringLiteral("TDataModulReport_EN1992_4"), ReportProfile::Action::Ed,
                                       ReportProfile::Resistance::Gamma};
    return profile;
}

const ReportProfile& ProfileEU() {
    static const ReportProfile profile{QStringLiteral("TDataModulReport_EU"), ReportProfile::Action::Ed,
                                       ReportProfile::Resistance::Gamma};
    return profile;
}

const ReportProfile& ProfileHK() {
    // The lambda sets hongKong before the profile becomes const. Action::Ch and hongKong belong
    // together: one gives the "ch" index, the other makes EuropeanData read the HK data.
    static const ReportProfile profile = [] {
        ReportProfile hk{QStringLiteral("TDataModulReport_HK"), ReportProfile::Action::Ch,
                         ReportProfile::Resistance::Gamma};
        hk.hongKong = true;
        return hk;
    }();
    return profile;
}
