#pragma once
// The value filler of the report rows: a pattern ("%d", "%s", "%.2f", "%g", "%%", ...) filled left to right
// from a list of mixed values, number by number through platform::Format, except that a non-finite number
// reads "∞", "-∞" or "–" in every number slot and that a quantity, a fixed form the pattern follows with a
// unit ("%.2f kN", "%.0f mm"), first rounds as the quantity texts do (RoundForNumberText: halves away from
// zero, 3.065 kN gives 3.07 kN); a plain number ("β = %.2f") keeps the platform's rounding. The program's own
// patterns raise platform::FormatError on a mismatch; language patterns (FillLanguagePattern) are logged and
// come back unformatted.
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

class ReportValue {
public:
    ReportValue(int aValue) : FValue(int64_t(aValue)) {}
    ReportValue(int64_t aValue) : FValue(aValue) {}
    ReportValue(double aValue) : FValue(aValue) {}
    ReportValue(const QString& aValue) : FValue(aValue) {}
    ReportValue(bool) = delete;
    ReportValue(const char*) = delete; // pass a QString

    const std::variant<int64_t, double, QString>& value() const { return FValue; }

private:
    std::variant<int64_t, double, QString> FValue;
};
using ReportValues = std::vector<ReportValue>;

// The program's own pattern filled with the values (raises platform::FormatError on a mismatch).
QString FillPattern(const QString& aPattern, const ReportValues& aValues);
// A pattern from the language library: a mismatch is logged and the pattern comes back unformatted.
QString FillLanguagePattern(const QString& aPattern, const ReportValues& aValues);
// One number in a slot of the pattern ("%.2f", "%g", "%.2f kN", ...), with the non-finite texts of the
// filler.
QString FormatNumber(const QString& aSpec, double aValue);

// The model's utilisation text ("∞ %", "12.50 %"), with "– %" for NaN.
QString ReportUtilisationText(double aUtilisation);

// The value rounded to two decimals with halves away from zero.
double RoundTwoDecimals(double aValue);
// 1/gamma rounded to two decimals with halves away from zero; NaN (printed "–") for a gamma of zero.
double PhiOfGamma(double aGamma);
