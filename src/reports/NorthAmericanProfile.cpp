/*
 * Turns report rows written once in US imperial form into the wording of three report modules, and
 * picks the catalog object behind each number. A module is one shared constant profile, whose code
 * decides units, factor notation and data source. Pattern texts get their middle dots unified
 * first, then metric units, then the Canadian symbols, and the later steps rely on the earlier
 * ones. A missing catalog object ends as a null pointer or as NaN.
 */
#include "reports/NorthAmericanProfile.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"

#include <limits>
#include <utility>

namespace {

// The US imperial pieces and their metric form, longest first (the lever-arm check in kNcm and cm, the rebar
// anchor's bar in mm with its steel in N/mm²).
const std::pair<const char*, const char*> kMetricPieces[] = {
    {"(%.3f in)^{2} · %.0f psi = %.0f lbs", "%.1f^{2} · %.2f N/mm² = %.2f kN"},
    {"%.2f lb-in · (1 - %.2f / %.2f) = %.2f lb-in", "%.2f kNcm · (1 - %.2f / %.2f) = %.2f kNcm"},
    {"%.2f lb-in / (%.1f + %.1f / 2) in = %.2f lbs", "%.2f kNcm / (%.1f + %.1f / 2) cm = %.2f kN"},
    {"%.0f lb-in", "%.2f Nm"},
    {"%.2f lb-in", "%.2f Nm"},
    {"%.0f lbs", "%.2f kN"},
    {"%.2f lbs", "%.2f kN"},
    {"= 0 lbs", "= 0 kN"},
};

} // namespace

QString NADots(const char* aText) {
    return QString::fromUtf8(aText).replace(QChar(0x00B7), QChar(0x0387));
}

double NAQuotient(double aValue, double aDivisor) {
    // Plain division would give infinity for 5 / 0; the test turns both 5 / 0 and 0 / 0 into NaN.
    return aDivisor == 0 ? kNaN : aValue / aDivisor;
}

QString NorthAmericanProfile::Pattern(const char* aImperial) const {
    QString text = NADots(aImperial);
    if (!Metric()) return text;
    // The pieces pass through NADots too, because text already holds U+0387 and a search for
    // U+00B7 would find nothing. The long entries have to go first: "%.0f lbs" is also part of the
    // psi row and replacing it early would spoil that match.
    for (const auto& [imperial, metric] : kMetricPieces)
        text.replace(NADots(imperial), NADots(metric));
    // The factor with its dot has to go before the bare symbol: "ΦV_{cb} = Φ · V_{b}" becomes
    // "RV_{cb} = R_{ϕ} · V_{b}". In the reverse order both would end as "R". The inserted ϕ is a
    // different character from Φ, so the second replace leaves it alone.
    if (Canada())
        text.replace(QStringLiteral("Φ \u0387 "), QStringLiteral("R_{ϕ} \u0387 ")).replace(u'Φ', u'R');
    return text;
}

const TDBRailData_US* NorthAmericanProfile::OwnData(const TDBRail* aRail) const {
    if (!aRail) return nullptr;
    switch (code) {
    case NorthAmericanCode::USImperial:
        return aRail->US_imperial();
    case NorthAmericanCode::USMetric:
        return aRail->US_metrisch();
    case NorthAmericanCode::Canada:
        return aRail->CA();
    }
    return nullptr;
}

const TDBRailData_US* NorthAmericanProfile::CommonData(const TDBRail* aRail) const {
    if (!aRail) return nullptr;
    return Canada() ? aRail->CA() : aRail->US();
}

double NorthAmericanProfile::BoltTensionFactor(const TDBScrew* aScrew) const {
    // There is no fallback between the two data sets: a screw with US data alone gives NaN in CA.
    // The three functions below follow the same rule.
    if (Canada()) return aScrew && aScrew->CA() ? aScrew->CA()->GetRNss() : kNaN;
    return aScrew && aScrew->US() ? aScrew->US()->GetphiNss() : kNaN;
}

double NorthAmericanProfile::BoltShearFactor(const TDBScrew* aScrew) const {
    if (Canada()) return aScrew && aScrew->CA() ? aScrew->CA()->GetRVss() : kNaN;
    return aScrew && aScrew->US() ? aScrew->US()->GetphiVss() : kNaN;
}

double NorthAmericanProfile::BoltShearStrength(const TDBScrew* aScrew) const {
    if (Canada()) return aScrew && aScrew->CA() ? aScrew->CA()->GetVss() : kNaN;
    return aScrew && aScrew->US() ? aScrew->US()->GetVss() : kNaN;
}

double NorthAmericanProfile::BoltBendingStrength(const TDBScrew* aScrew) const {
    if (Canada()) return aScrew && aScrew->CA() ? aScrew->CA()->GetMss0() : kNaN;
    return aScrew && aScrew->US() ? aScrew->US()->GetMss0() : kNaN;
}

// Short-list unit kinds: in, lbs, lb-in (USi); mm, kN, Nm (USm and CA).
const NorthAmericanProfile& ProfileUSi() {
    // Built on the first call and kept until the program ends, so callers can hold the returned
    // reference.
    static const NorthAmericanProfile profile{{QStringLiteral("TDataModulReport_USi"),
                                               ReportProfile::Action::Raised, ReportProfile::Resistance::Phi,
                                               1, 3, 5},
                                              NorthAmericanCode::USImperial};
    return profile;
}

const NorthAmericanProfile& ProfileUSm() {
    static const NorthAmericanProfile profile{{QStringLiteral("TDataModulReport_USm"),
                                               ReportProfile::Action::Raised, ReportProfile::Resistance::Phi,
                                               0, 2, 4},
                                              NorthAmericanCode::USMetric};
    return profile;
}

const NorthAmericanProfile& ProfileCA() {
    static const NorthAmericanProfile profile{{QStringLiteral("TDataModulReport_CA"),
                                               ReportProfile::Action::Raised, ReportProfile::Resistance::Phi,
                                               0, 2, 4},
                                              NorthAmericanCode::Canada};
    return profile;
}
