/*
 * Does the arithmetic and text work behind the quantity templates, and holds the rules that differ
 * from kind to kind. A value to be shown is converted by the unit factors, rounded by
 * RoundForNumberText and then put into one of four number forms by formatNumber. Comparisons are
 * tolerant and treat infinities apart. Further down, each kind answers whether a unit is metric,
 * temperature replaces the factor conversion by one with an offset, and force and weight convert
 * into each other through newtons and kilograms.
 */
#include "foundation/Quantity.h"

#include "cad/geometry/FloatCompare.h"
#include "foundation/CustomUnits.h"
#include "foundation/NumberText.h"
#include "platform/RuntimeErrors.h"

#include <cmath>

using platform::Format;

TCustomUnitFormatSettings TCustomUnitFormatSettings::Create(bool aWithUnit, bool aShortest,
                                                            bool aAbsoluteValue, bool aWithSeparator) {
    return Create(aWithUnit, aShortest, aAbsoluteValue, aWithSeparator, platform::FormatSettings::current());
}

TCustomUnitFormatSettings TCustomUnitFormatSettings::Create(bool aWithUnit, bool aShortest,
                                                            bool aAbsoluteValue, bool aWithSeparator,
                                                            const platform::FormatSettings& aFormatSettings) {
    TCustomUnitFormatSettings s;
    s.WithUnit = aWithUnit;
    s.Shortest = aShortest;
    s.AbsoluteValue = aAbsoluteValue;
    s.WithSeparator = aWithSeparator;
    s.FFormatSettings = aFormatSettings;
    return s;
}

platform::FormatSettings TCustomUnitFormatSettings::effectiveFormatSettings() const {
    // Only the decimal separator decides, so settings passed in with a zero thousands separator
    // are still used as given.
    return FFormatSettings.DecimalSeparator.isNull() ? platform::FormatSettings::current() : FFormatSettings;
}

double RoundForNumberText(double aValue, int aDecimals) {
    const double scaled = aValue * 1e-12; // formed as a double
    // The shift is relative for values below 1 and capped at 1e-12 above, and copysign points it
    // away from zero. 3.065 becomes 3.065000000001, scaled 306.5000000001, which rounds to 307 and
    // gives 3.07.
    const double nudge = aValue == 0 ? 0.0 : std::copysign(std::fmin(std::fabs(scaled), 1e-12), aValue);
    // Added in extended precision because a double near 1e5 has steps of about 1.5e-11 and would
    // swallow the shift.
    const long double nudged = static_cast<long double>(aValue) + nudge;
    return double(std::nearbyint(nudged * std::pow(10.0L, aDecimals)) * std::pow(10.0L, -aDecimals));
}

namespace quantity_detail {

bool equal(double aLeft, double aRight) {
    // Infinities are settled first, since the difference of two equal ones is NaN and no tolerance
    // test would accept it.
    if (std::isinf(aLeft) || std::isinf(aRight))
        return std::isinf(aLeft) && std::isinf(aRight) && std::signbit(aLeft) == std::signbit(aRight);
    return geometry::RelativelyEqual(aLeft, aRight);
}

int compare(double aLeft, double aRight) {
    // Two infinities are reduced to their signs; a single one goes on to the ordinary comparison.
    if (std::isinf(aLeft) && std::isinf(aRight)) {
        const int left = aLeft < 0 ? -1 : 1, right = aRight < 0 ? -1 : 1;
        return left < right ? -1 : (left > right ? 1 : 0);
    }
    return geometry::CompareRelative(aLeft, aRight);
}

double convert(double aValue, double aFromFactor, double aToFactor) {
    // The cast on the first operand carries the product and the quotient in extended precision.
    // With factors 0.025 and 0.001, 12 becomes 300. GetUnitSIValue yields factor 0 for an ordinal
    // outside the table, and a target factor of 0 gives infinity or NaN.
    return double(static_cast<long double>(aFromFactor) * aValue / aToFactor);
}

namespace {
long double powerOfTen(int exponent) {
    return std::pow(10.0L, exponent);
}
} // namespace

// A positive aDigit rounds left of the decimal point, a negative one right of it: 1250 with 2
// gives 1200, 0.125 with -2 gives 0.12. There is no shift away from zero here, so
// RoundForNumberText turns the same 0.125 into 0.13.
double roundTo(double aValue, int aDigit) {
    if (aDigit < -20 || aDigit > 20)
        throw EInvalidArgument(Format(QStringLiteral("RoundTo: digit %d is outside -20 to 20"), {aDigit}));
    // Scaled by the exact power 10^|aDigit| (10^20 fits the extended mantissa), so exact ties stay exact.
    long double scale = 1;
    for (int i = 0; i < std::abs(aDigit); ++i)
        scale *= 10;
    const long double value = aValue;
    // Dividing by the whole power avoids multiplying by 10^-aDigit, which binary cannot hold
    // exactly.
    if (aDigit > 0) return double(std::nearbyint(value / scale) * scale);
    return double(std::nearbyint(value * scale) / scale);
}

namespace {

// Builds the text from two parts, because %n groups thousands but keeps trailing zeros while %g
// drops them but does not group. 1234.5 becomes "1,234" plus ".5" when the separators are comma
// and point.
QString shortestWithSeparators(double r, int decimals, const platform::FormatSettings& fs) {
    // This exit also keeps the cast to long long below within its range.
    if (std::fabs(r) >= 1e18) return Format(QStringLiteral("%.0n"), {r}, fs); // no fraction digits left
    const int sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
    long long integerPart = (long long)std::trunc(r);
    long double fraction = std::fabs(static_cast<long double>(r) - integerPart);
    // Subtracting the integer part exposes the binary error of r (1234.1 leaves 0.0999999999999),
    // so the fraction is rounded again before it is printed.
    fraction = std::nearbyint(fraction * powerOfTen(decimals)) * powerOfTen(-decimals);
    QString fractionText;
    if (fraction >= 1) {
        // A fraction that rounds up to a whole is carried away from zero, so -7 becomes -8, and no
        // fraction text remains.
        integerPart += sign;
    } else {
        const QString general = Format(QStringLiteral("%g"), {fraction}, fs);
        const qsizetype separator = general.indexOf(fs.DecimalSeparator);
        // Keeps the separator and the digits after it, dropping the leading "0"; a zero fraction
        // has no separator and adds nothing.
        if (separator >= 0) fractionText = general.mid(separator);
    }
    QString text = Format(QStringLiteral("%.0n"), {static_cast<long double>(integerPart)}, fs);
    // For -0.25 the integer part is 0 and prints without a sign, so the minus is put back here.
    // Without a fraction text the result stays "0" rather than "-0".
    if (integerPart == 0 && r < 0 && !fractionText.isEmpty()) text.prepend(u'-');
    return text + fractionText;
}

} // namespace

QString formatNumber(double aValue, int aDecimals, const TCustomUnitFormatSettings& aOptions) {
    // The count is the unit's decimals plus the caller's additional places, which may be negative
    // and pull the sum below 0.
    if (aDecimals < 0)
        throw EAssertionFailed(
            Format(QStringLiteral("Sum of decimal places must not be less than 0 (is %d)"), {aDecimals}));
    if (aDecimals > 20)
        throw EInvalidArgument(
            Format(QStringLiteral("Sum of decimal places must not exceed 20 (is %d)"), {aDecimals}));
    const platform::FormatSettings fs = aOptions.effectiveFormatSettings();
    // Rounding comes before the choice of form, so the %g forms also respect aDecimals: 2.504 at 2
    // decimals shows as 2.5.
    const double r = RoundForNumberText(aValue, aDecimals);
    // The combined case must be tested first; either single test below would otherwise catch it
    // and lose the other option.
    if (aOptions.WithSeparator && aOptions.Shortest) return shortestWithSeparators(r, aDecimals, fs);
    if (aOptions.WithSeparator) return Format(QStringLiteral("%.*n"), {aDecimals, r}, fs);
    if (aOptions.Shortest) return Format(QStringLiteral("%g"), {r}, fs);
    return Format(QStringLiteral("%.*f"), {aDecimals, r}, fs);
}

QString unknownUnitMessage(const char* className, std::string_view unitName, int ordinal) {
    // Without a name the ordinal stands in, as for the out-of-range values reported by
    // metricUnless.
    const QString name = unitName.empty() ? QString::number(ordinal)
                                          : QString::fromLatin1(unitName.data(), qsizetype(unitName.size()));
    return QString::fromLatin1(className) + QStringLiteral(".IsMetric: Unknown unit ") + name;
}

void raiseUnknownUnit(const char* className, std::string_view unitName, int ordinal) {
    throw EAssertionFailed(unknownUnitMessage(className, unitName, ordinal));
}

} // namespace quantity_detail

namespace {

// Metric unless listed; an ordinal outside the enumeration raises the class's assertion.
template <NamedEnum TUnit>
bool metricUnless(const char* className, TUnit aUnit, std::initializer_list<TUnit> nonMetric) {
    // Checked before the list, because an unknown ordinal would match nothing there and pass as
    // metric.
    if (int(aUnit) >= enumCount<TUnit>()) quantity_detail::raiseUnknownUnit(className, {}, int(aUnit));
    for (TUnit u : nonMetric)
        if (u == aUnit) return false;
    // A unit added to an enumeration counts as metric until it is entered in the list of its kind.
    return true;
}

} // namespace

bool TLengthValue::IsMetric(TLengthUnit u) {
    return metricUnless("TLengthValue", u, {lu_in, lu_ft, lu_mi});
}
bool TLengthValue_Large::IsMetric(TLengthUnit u) {
    // An unknown unit is therefore reported under the name TLengthValue.
    return TLengthValue::IsMetric(u);
}
bool TSurfaceValue::IsMetric(TSurfaceUnit u) {
    return metricUnless("TSurfaceValue", u, {su_in2, su_ft2});
}
bool TSectionModulusValue::IsMetric(TSectionModulusUnit u) {
    return metricUnless("TSectionModulusValue", u, {smu_in3});
}
bool TAreaMomentOfInertiaValue::IsMetric(TAreaMomentOfInertiaUnit u) {
    return metricUnless("TAreaMomentOfInertiaValue", u, {amu_in4});
}
bool TForceValue::IsMetric(TForceUnit u) {
    return metricUnless("TForceValue", u, {fu_lbf, fu_kipf});
}
bool TMomentValue::IsMetric(TMomentUnit u) {
    return metricUnless("TMomentValue", u, {mu_lbf_in, mu_lbf_ft, mu_kipfft});
}
bool TWeightValue::IsMetric(TWeightUnit u) {
    return metricUnless("TWeightValue", u, {wu_lb});
}
bool TLineLoadValue::IsMetric(TLineLoadUnit u) { // metric unless the force part is lbf or kipf
    return metricUnless("TLineLoadValue", u, {llu_lbf_m, llu_lbf_ft, llu_lbf_in, llu_kipf_m, llu_kipf_ft});
}
bool TLineMomentValue::IsMetric(TLineMomentUnit u) {
    // With an empty list every unit of the enumeration is metric, and only the range check can
    // fail.
    return metricUnless("TLineMomentValue", u, {});
}
bool TStressValue::IsMetric(TStressUnit u) {
    return metricUnless("TStressValue", u, {su_psi, su_ksi, su_psf});
}
bool TDensityValue::IsMetric(TDensityUnit u) {
    return metricUnless("TDensityValue", u, {});
}
bool TSpecificWeightValue::IsMetric(TSpecificWeightUnit u) {
    return metricUnless("TSpecificWeightValue", u, {});
}
bool TTemperatureValue::IsMetric(TTemperatureUnit u) {
    return metricUnless("TTemperatureValue", u, {tu_GradFahrenheit});
}
bool TSpeedValue::IsMetric(TSpeedUnit u) {
    return metricUnless("TSpeedValue", u, {su_mi_h});
}
bool TVolumeValue::IsMetric(TVolumeUnit u) {
    return metricUnless("TVolumeValue", u, {vu_in3, vu_ft3});
}

// The two scales differ by an offset as well as a factor, so the unit table cannot express this
// conversion: 100 °C gives 100 * 1.8 + 32 = 212 °F, and (212 - 32) * 5/9 leads back to 100.
double TTemperatureValue::ConvertValue(double aValue, TTemperatureUnit aFromUnit, TTemperatureUnit aToUnit) {
    // The range check stops two equal but unknown ordinals from passing as a valid conversion;
    // they reach the exception below.
    if (aFromUnit == aToUnit && int(aFromUnit) < enumCount<TTemperatureUnit>()) return aValue;
    if (aFromUnit == tu_GradCelsius && aToUnit == tu_GradFahrenheit)
        return double(static_cast<long double>(aValue) * 1.8L + 32);
    if (aFromUnit == tu_GradFahrenheit && aToUnit == tu_GradCelsius)
        return double((static_cast<long double>(aValue) - 32) * 0.5555555555555555556L);
    throw EAssertionFailed(QStringLiteral("Unknown TemperatureUnit"));
}

namespace {
constexpr long double StandardGravity = 9.80665L;
}

double TForceValue::ConvertValueToWeightValue(double aValue, TForceUnit aFromUnit, TWeightUnit aToUnit) {
    const double newtons = ConvertValue(aValue, aFromUnit, fu_N);
    const double kilograms = double(newtons / StandardGravity);
    return TWeightValue::ConvertValue(kilograms, wu_kg, aToUnit);
}

// The reverse path, multiplying by the same constant: 10 kg gives 98.0665 N. Because of the
// intermediate rounding, a round trip may differ in the last digits and should be compared with
// the tolerant Equal.
double TWeightValue::ConvertValueToForceValue(double aValue, TWeightUnit aFromUnit, TForceUnit aToUnit) {
    const double kilograms = ConvertValue(aValue, aFromUnit, wu_kg);
    const double newtons = double(kilograms * StandardGravity);
    return TForceValue::ConvertValue(newtons, fu_N, aToUnit);
}
