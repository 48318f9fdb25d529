#pragma once
// The generic quantity: a value held with its unit, the class-level unit table and display unit of each
// quantity kind, and the class-level operations (conversion, text, tolerant comparison, rounding,
// arithmetic). The concrete kinds are in CustomUnits.h and OwnCustomUnits.h.
//
// Delphi's class-level virtual methods become static members reached through the derived class (CRTP):
// a kind that overrides an operation (temperature conversion, 3D positions) declares a static member of
// the same name, and every generic operation calls Derived::Operation. Each kind has its own table,
// reached through Derived::table(), and its own public display unit Derived::GlobalUnit.
#include "foundation/EnumNames.h"
#include "platform/DelphiFormat.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

// A parameterless change callback; empty when none is attached.
using TNotifyCallback = std::function<void()>;

// How a number becomes text. A record whose FFormatSettings has no decimal separator (the zero character)
// uses the process's current number format at the moment the text is made.
struct TCustomUnitFormatSettings {
    bool WithUnit = false;
    bool Shortest = false;
    bool AbsoluteValue = false;
    bool WithSeparator = false;
    platform::FormatSettings FFormatSettings{QChar(0), QChar(0)};

    // Copies the process's current number format.
    static TCustomUnitFormatSettings Create(bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                                            bool aWithSeparator);
    static TCustomUnitFormatSettings Create(bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                                            bool aWithSeparator,
                                            const platform::FormatSettings& aFormatSettings);
    platform::FormatSettings effectiveFormatSettings() const;
};

// The per-unit table of one quantity kind: suffix, factor to the base unit, decimal places.
template <NamedEnum TUnit> struct TUnitTable {
    static constexpr int Count = enumCount<TUnit>();
    std::array<QString, Count> Suffix{};
    std::array<double, Count> Factor{};
    std::array<int32_t, Count> Decimals{};
};

namespace quantity_detail {
// |a - b| <= max(min(|a|, |b|) * 1e-12, 1e-12); infinite values are equal only to the same infinity.
bool equal(double aLeft, double aRight);
// -1 less, 0 equal (within the tolerance), 1 greater; two infinite values compare by their signs.
int compare(double aLeft, double aRight);
double convert(double aValue, double aFromFactor, double aToFactor);
// Round to nearest, ties to even, on aValue * 10^-aDigit in extended precision; aDigit in -20 .. 20.
double roundTo(double aValue, int aDigit);
// Steps 3 and 4 of the text of a number: decimals check, nudge, rounding and the number form.
QString formatNumber(double aValue, int aDecimals, const TCustomUnitFormatSettings& aOptions);
QString unknownUnitMessage(const char* className, std::string_view unitName, int ordinal);
[[noreturn]] void raiseUnknownUnit(const char* className, std::string_view unitName, int ordinal);
} // namespace quantity_detail

// The common base of all quantity classes.
class TCustomUnit {
public:
    virtual ~TCustomUnit() = default;
};

// A quantity of kind Derived with unit enumeration TUnit and value type TValue (double, or the 3D point).
// Derived provides: static TUnitTable<TUnit>& table(); static constexpr TUnit StartupUnit; static
// IsMetric(TUnit); and the value operations (DoubleQuantity supplies them for double values).
template <typename Derived, NamedEnum TUnit, typename TValue> class TCustomUnitOf : public TCustomUnit {
public:
    using UnitType = TUnit;
    using ValueType = TValue;

    // The current display unit of the kind, read and written directly by other parts of the program.
    static inline TUnit GlobalUnit = Derived::StartupUnit;

    explicit TCustomUnitOf(TNotifyCallback aOnChange = {})
        : FValue{}, FUnit(GlobalUnit), FOnChange(std::move(aOnChange)) {}
    TCustomUnitOf(TValue aValue, TUnit aUnit, TNotifyCallback aOnChange = {})
        : FValue(aValue), FUnit(aUnit), FOnChange(std::move(aOnChange)) {}

    // ---- unit table ----
    static QString GetUnitSuffix(TUnit aUnit) { return entry(Derived::table().Suffix, aUnit, QString()); }
    static QString GetUnitSuffix() { return GetUnitSuffix(GlobalUnit); }
    static void SetUnitSuffix(TUnit aUnit, const QString& aSuffix) {
        setEntry(Derived::table().Suffix, aUnit, aSuffix);
    }
    static double GetUnitSIValue(TUnit aUnit) { return entry(Derived::table().Factor, aUnit, 0.0); }
    static void SetUnitSIValue(TUnit aUnit, double aValue) {
        setEntry(Derived::table().Factor, aUnit, aValue);
    }
    static int32_t GetDecimalPlaces(TUnit aUnit) { return entry(Derived::table().Decimals, aUnit, 0); }
    static int32_t GetDecimalPlaces() { return GetDecimalPlaces(GlobalUnit); }
    static void SetDecimalPlaces(TUnit aUnit, int32_t aValue) {
        setEntry(Derived::table().Decimals, aUnit, aValue);
    }

    // "%." + decimals of the display unit + "n" (with thousands separators) or "f".
    static QString GetFormatString(bool aWithSeparator) {
        return QStringLiteral("%.") + QString::number(GetDecimalPlaces()) + (aWithSeparator ? u'n' : u'f');
    }

    // ---- class-level conversion ----
    static TValue ConvertedValue(TValue aValue, TUnit aFromUnit) {
        return Derived::ConvertValue(aValue, aFromUnit, GlobalUnit);
    }
    static TValue GetValueIn(TValue aValue, TUnit aUnit) {
        return Derived::ConvertValue(aValue, GlobalUnit, aUnit);
    }
    static TValue Subtract(TValue aLeft, TValue aRight) {
        return Derived::Add(aLeft, Derived::Negative(aRight));
    }

    // ---- class-level text ----
    static QString AsString(TValue aValue, const TCustomUnitFormatSettings& aFormatOptions,
                            int32_t aAdditionalDecimalPlaces = 0) {
        return Derived::FormatValue(GlobalUnit, aFormatOptions, aAdditionalDecimalPlaces, aValue);
    }
    static QString AsString(TValue aValue, bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                            int32_t aAdditionalDecimalPlaces = 0) {
        return AsString(aValue,
                        TCustomUnitFormatSettings::Create(aWithUnit, aShortest, aAbsoluteValue, false),
                        aAdditionalDecimalPlaces);
    }
    static QString ConvertedValueAsString(TValue aValue, TUnit aFromUnit, TUnit aToUnit,
                                          const TCustomUnitFormatSettings& aFormatOptions,
                                          int32_t aAdditionalDecimalPlaces = 0) {
        return Derived::FormatValue(aToUnit, aFormatOptions, aAdditionalDecimalPlaces,
                                    Derived::ConvertValue(aValue, aFromUnit, aToUnit));
    }
    static QString ConvertedValueAsString(TValue aValue, TUnit aFromUnit, TUnit aToUnit, bool aWithUnit,
                                          bool aShortest, int32_t aAdditionalDecimalPlaces = 0) {
        return ConvertedValueAsString(aValue, aFromUnit, aToUnit,
                                      TCustomUnitFormatSettings::Create(aWithUnit, aShortest, false, false),
                                      aAdditionalDecimalPlaces);
    }
    static QString ConvertedValueAsString(TValue aValue, TUnit aFromUnit,
                                          const TCustomUnitFormatSettings& aFormatOptions,
                                          int32_t aAdditionalDecimalPlaces = 0) {
        return ConvertedValueAsString(aValue, aFromUnit, GlobalUnit, aFormatOptions,
                                      aAdditionalDecimalPlaces);
    }
    static QString ConvertedValueAsString(TValue aValue, TUnit aFromUnit, bool aWithUnit, bool aShortest,
                                          int32_t aAdditionalDecimalPlaces = 0) {
        return ConvertedValueAsString(aValue, aFromUnit, GlobalUnit, aWithUnit, aShortest,
                                      aAdditionalDecimalPlaces);
    }

    // ---- instance ----
    TUnit InternalUnit() const { return FUnit; }
    const TValue& RawValue() const { return FValue; }
    TValue Value() const { return Derived::ConvertValue(FValue, FUnit, GlobalUnit); }
    TValue GetValueIn(TUnit aUnit) const { return Derived::ConvertValue(FValue, FUnit, aUnit); }
    const TNotifyCallback& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyCallback aOnChange) { FOnChange = std::move(aOnChange); }

    // Copies value and unit; an absent source gives value 0 (the empty value) and unit ordinal 0. The
    // callback is neither copied nor called.
    void Assign(const Derived* aSource) {
        if (aSource) {
            FValue = aSource->FValue;
            FUnit = aSource->FUnit;
        } else {
            FValue = TValue{};
            FUnit = TUnit(0);
        }
    }
    void SetValueAndUnit(TValue aValue, TUnit aUnit, bool aSilent) {
        FValue = aValue;
        FUnit = aUnit;
        if (!aSilent && FOnChange) FOnChange();
    }
    void SetValueInGlobalUnit(TValue aValue, bool aSilent) { SetValueAndUnit(aValue, GlobalUnit, aSilent); }

    bool Equal(const Derived& aValue) const { return Derived::Equal(Value(), aValue.Value()); }
    // The three arithmetic operations leave the quantity in the display unit and call the callback.
    void Add(const Derived& aValueToAdd) {
        SetValueInGlobalUnit(Derived::Add(Value(), aValueToAdd.Value()), false);
    }
    void Subtract(const Derived& aValueToSubtract) {
        SetValueInGlobalUnit(Derived::Subtract(Value(), aValueToSubtract.Value()), false);
    }
    void Negate() { SetValueInGlobalUnit(Derived::Negative(Value()), false); }

    QString AsString(const TCustomUnitFormatSettings& aFormatOptions,
                     int32_t aAdditionalDecimalPlaces = 0) const {
        return AsString(Value(), aFormatOptions, aAdditionalDecimalPlaces);
    }
    QString AsString(bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                     int32_t aAdditionalDecimalPlaces = 0) const {
        return AsString(Value(), aWithUnit, aShortest, aAbsoluteValue, aAdditionalDecimalPlaces);
    }
    QString ConvertedValueAsString(TUnit aToUnit, const TCustomUnitFormatSettings& aFormatOptions,
                                   int32_t aAdditionalDecimalPlaces = 0) const {
        return ConvertedValueAsString(FValue, FUnit, aToUnit, aFormatOptions, aAdditionalDecimalPlaces);
    }
    QString ConvertedValueAsString(TUnit aToUnit, bool aWithUnit, bool aShortest,
                                   int32_t aAdditionalDecimalPlaces = 0) const {
        return ConvertedValueAsString(FValue, FUnit, aToUnit, aWithUnit, aShortest, aAdditionalDecimalPlaces);
    }

protected:
    template <typename Array, typename Entry>
    static Entry entry(const Array& a, TUnit aUnit, Entry fallback) {
        const auto i = size_t(aUnit);
        return i < a.size() ? a[i] : fallback;
    }
    template <typename Array, typename Entry>
    static void setEntry(Array& a, TUnit aUnit, const Entry& value) {
        const auto i = size_t(aUnit);
        if (i < a.size()) a[i] = value;
    }

    TValue FValue;
    TUnit FUnit;
    TNotifyCallback FOnChange;
};

// The double-valued quantity (TCustomUnit<TUnit>): conversion by factors, the text of a number,
// the tolerant comparisons and the plain arithmetic.
template <typename Derived, NamedEnum TUnit>
class DoubleQuantity : public TCustomUnitOf<Derived, TUnit, double> {
    using Base = TCustomUnitOf<Derived, TUnit, double>;

public:
    using Base::Add;
    using Base::AsString;
    using Base::Base;
    using Base::ConvertedValueAsString;
    using Base::Equal;
    using Base::GetValueIn;
    using Base::Subtract;

    // Factor(from) * value / factor(to), computed in extended precision and rounded to double once.
    static double ConvertValue(double aValue, TUnit aFromUnit, TUnit aToUnit) {
        return quantity_detail::convert(aValue, Base::GetUnitSIValue(aFromUnit),
                                        Base::GetUnitSIValue(aToUnit));
    }

    // The text of aValue, a number in aUnit: "∞" for an infinite value; else rounded to the unit's decimals
    // plus aAdditionalDecimalPlaces (NaN shows as "NAN"); then " " and the suffix when WithUnit is set.
    static QString FormatValue(TUnit aUnit, const TCustomUnitFormatSettings& aFormatOptions,
                               int32_t aAdditionalDecimalPlaces, double aValue) {
        QString text;
        if (std::isinf(aValue)) {
            text = QStringLiteral("\u221E");
        } else {
            const double v = aFormatOptions.AbsoluteValue ? Derived::Abs(aValue) : aValue;
            text = quantity_detail::formatNumber(v, Base::GetDecimalPlaces(aUnit) + aAdditionalDecimalPlaces,
                                                 aFormatOptions);
        }
        if (aFormatOptions.WithUnit) text += u' ' + Base::GetUnitSuffix(aUnit);
        return text;
    }

    static bool Equal(double aLeft, double aRight) { return quantity_detail::equal(aLeft, aRight); }
    static bool LessThan(double aLeft, double aRight) { return quantity_detail::compare(aLeft, aRight) < 0; }
    static bool LessThanOrEqual(double aLeft, double aRight) {
        return quantity_detail::compare(aLeft, aRight) <= 0;
    }
    static bool GreaterThan(double aLeft, double aRight) {
        return quantity_detail::compare(aLeft, aRight) > 0;
    }
    static bool GreaterThanOrEqual(double aLeft, double aRight) {
        return quantity_detail::compare(aLeft, aRight) >= 0;
    }
    static double Abs(double aValue) { return std::fabs(aValue); }
    static double RoundTo(double aValue, int aDigit) { return quantity_detail::roundTo(aValue, aDigit); }
    static double Add(double aLeft, double aRight) { return aLeft + aRight; }
    static double Negative(double aValue) { return -aValue; }
    static double Scale(double aValue, double aScale) { return aValue * aScale; }
    static double Divide(double aDivident, double aDivisor) { return aDivident / aDivisor; }
};
