#pragma once
// NorthAmericanProfile: what the three North-American report modules (US imperial, US metric, Canada) write
// differently: the unit words and number patterns, Φ against R·ϕ, and which catalog data object a value
// comes from. Patterns are written once in the US imperial form and converted by Pattern().
#include "reports/ReportProfile.h"

#include <QString>

#include <limits>

class TDBRail;
class TDBRailData_US;
class TDBScrew;

// A value the North-American reports print as "–".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class NorthAmericanCode { USImperial, USMetric, Canada };

struct NorthAmericanProfile {
    ReportProfile report; // class name and short-list unit kinds
    NorthAmericanCode code = NorthAmericanCode::USImperial;

    bool Metric() const { return code != NorthAmericanCode::USImperial; }
    bool Canada() const { return code == NorthAmericanCode::Canada; }

    // A pattern or symbol written in the US imperial form (row notation, "·" U+00B7 standing for the report's
    // middle dot U+0387) in this module's units and factor notation: metric units and numbers for USm and CA,
    // "Φ · X" as "R_{ϕ} · X" and any other "Φ" as "R" in CA.
    QString Pattern(const char* aImperial) const;
    // The channel data of the module's own code (US imperial, US metric or Canadian object) and the common
    // North-American data (the current US object; the Canadian one in CA). Null without channel or data.
    const TDBRailData_US* OwnData(const TDBRail* aRail) const;
    const TDBRailData_US* CommonData(const TDBRail* aRail) const;
    // The bolt factors: φ for tension and shear (R for CA), the nominal shear strength and the bending
    // strength M⁰ of the bolt's current US data (Canadian data in CA); NaN without bolt or data.
    double BoltTensionFactor(const TDBScrew* aScrew) const;
    double BoltShearFactor(const TDBScrew* aScrew) const;
    double BoltShearStrength(const TDBScrew* aScrew) const;
    double BoltBendingStrength(const TDBScrew* aScrew) const;
};

const NorthAmericanProfile& ProfileUSi();
const NorthAmericanProfile& ProfileUSm();
const NorthAmericanProfile& ProfileCA();

// A text of the source (UTF-8) with "·" U+00B7 as the report's middle dot U+0387.
QString NADots(const char* aText);
// aValue / aDivisor; NaN (printed "–") for a zero divisor.
double NAQuotient(double aValue, double aDivisor);
