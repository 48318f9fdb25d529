#pragma once
// The value record: a number held with the unit it was entered or computed in, plus an optional change
// callback. TQuantity (TLengthValue, TForceValue, ...) supplies the unit table, the display unit and the
// operations. Which unit an operation works in is the point of this record and it is not uniform:
//   - display unit: Value(), AsString, the conversions to text and to a number, and ==, !=, <, <=;
//   - left operand's unit: >, >=, +, binary -, record / record (and Max... of CustomUnitsRecords.h);
//   - own unit: unary -, * and / by a number, Abs, RoundTo.
// + and binary - return records without a callback; unary -, * and / by a number, Abs and RoundTo keep the
// operand's callback. Only SetValueAndUnit, SetValueInGlobalUnit (unless silent) and CreateFromCustomUnit
// call a callback.
#include "foundation/Quantity.h"

#include <memory>

template <typename TUnit, typename TValue, typename TQuantity> struct CustomValue {
    using Quantity = TQuantity;
    using UnitType = TUnit;

    TValue FValue{};
    TUnit FUnit{};
    TNotifyCallback FOnChange;

    CustomValue() = default;
    CustomValue(TValue aValue, TUnit aUnit, TNotifyCallback aOnChange = {})
        : FValue(aValue), FUnit(aUnit), FOnChange(std::move(aOnChange)) {}
    // From a quantity object (implicit, as the stored form converts): CreateFromCustomUnit.
    CustomValue(const TQuantity* aCustomUnit) { CreateFromCustomUnit(aCustomUnit); }

    // Sets only the callback; value and unit stay.
    void Create(TNotifyCallback aOnChange) { FOnChange = std::move(aOnChange); }
    // Sets all three; the callback is not called.
    void Create(TValue aValue, TUnit aUnit, TNotifyCallback aOnChange) {
        FValue = aValue;
        FUnit = aUnit;
        FOnChange = std::move(aOnChange);
    }
    // Takes the object's value and unit through SetValueAndUnit (calling the callback held so far), then the
    // object's callback. An absent object leaves the record unchanged.
    void CreateFromCustomUnit(const TQuantity* aCustomUnit) {
        if (!aCustomUnit) return;
        SetValueAndUnit(aCustomUnit->RawValue(), aCustomUnit->InternalUnit(), false);
        FOnChange = aCustomUnit->OnChange();
    }
    // A new quantity object holding value and unit (without the record's callback); the caller owns it.
    std::unique_ptr<TQuantity> GetAsCustomUnitValue() const {
        auto q = std::make_unique<TQuantity>();
        q->SetValueAndUnit(FValue, FUnit, false);
        return q;
    }

    static TUnit GetGlobalUnit() { return TQuantity::GlobalUnit; }
    // The number in the current display unit.
    TValue GetValue() const { return TQuantity::ConvertValue(FValue, FUnit, GetGlobalUnit()); }
    TValue GetValueIn(TUnit aUnit) const { return TQuantity::ConvertValue(FValue, FUnit, aUnit); }

    void SetValueAndUnit(TValue aValue, TUnit aUnit, bool aSilent) {
        FValue = aValue;
        FUnit = aUnit;
        if (!aSilent && FOnChange) FOnChange();
    }
    void SetValueInGlobalUnit(TValue aValue, bool aSilent) {
        SetValueAndUnit(aValue, GetGlobalUnit(), aSilent);
    }
    void Assign(const CustomValue& aSource) { *this = aSource; }

    QString AsString(bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                     int32_t aAdditionalDecimalPlaces = 0) const {
        return TQuantity::AsString(GetValue(), aWithUnit, aShortest, aAbsoluteValue,
                                   aAdditionalDecimalPlaces);
    }
    QString AsString(const TCustomUnitFormatSettings& aFormatOptions,
                     int32_t aAdditionalDecimalPlaces = 0) const {
        return TQuantity::AsString(GetValue(), aFormatOptions, aAdditionalDecimalPlaces);
    }
    QString ConvertedValueAsString(TUnit aToUnit, bool aWithUnit, bool aShortest,
                                   int32_t aAdditionalDecimalPlaces = 0) const {
        return TQuantity::ConvertedValueAsString(FValue, FUnit, aToUnit, aWithUnit, aShortest,
                                                 aAdditionalDecimalPlaces);
    }
    QString ConvertedValueAsString(TUnit aToUnit, const TCustomUnitFormatSettings& aFormatOptions,
                                   int32_t aAdditionalDecimalPlaces = 0) const {
        return TQuantity::ConvertedValueAsString(FValue, FUnit, aToUnit, aFormatOptions,
                                                 aAdditionalDecimalPlaces);
    }
    CustomValue Abs() const { return Abs(*this); }
    CustomValue RoundTo(int aDigit) const { return RoundTo(*this, aDigit); }

    // ---- class operations ----
    static CustomValue Empty() { return CustomValue(TValue{}, GetGlobalUnit()); }
    static CustomValue Abs(const CustomValue& aValue) {
        return CustomValue(TQuantity::Abs(aValue.FValue), aValue.FUnit, aValue.FOnChange);
    }
    // Rounded in the record's own unit.
    static CustomValue RoundTo(const CustomValue& aValue, int aDigit) {
        return CustomValue(TQuantity::RoundTo(aValue.FValue, aDigit), aValue.FUnit, aValue.FOnChange);
    }
    static bool IsMetric(TUnit aUnit) { return TQuantity::IsMetric(aUnit); }
    static QString AsString(TValue aValue, bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                            int32_t aAdditionalDecimalPlaces = 0) {
        return TQuantity::AsString(aValue, aWithUnit, aShortest, aAbsoluteValue, aAdditionalDecimalPlaces);
    }
    static QString AsString(TValue aValue, const TCustomUnitFormatSettings& aFormatOptions,
                            int32_t aAdditionalDecimalPlaces = 0) {
        return TQuantity::AsString(aValue, aFormatOptions, aAdditionalDecimalPlaces);
    }
    static QString ConvertedValueAsString(TValue aValue, TUnit aFromUnit, TUnit aToUnit, bool aWithUnit,
                                          bool aShortest, int32_t aAdditionalDecimalPlaces = 0) {
        return TQuantity::ConvertedValueAsString(aValue, aFromUnit, aToUnit, aWithUnit, aShortest,
                                                 aAdditionalDecimalPlaces);
    }
    static QString ConvertedValueAsString(TValue aValue, TUnit aFromUnit, TUnit aToUnit,
                                          const TCustomUnitFormatSettings& aFormatOptions,
                                          int32_t aAdditionalDecimalPlaces = 0) {
        return TQuantity::ConvertedValueAsString(aValue, aFromUnit, aToUnit, aFormatOptions,
                                                 aAdditionalDecimalPlaces);
    }
    static QString ConvertedValueAsString(TValue aValue, TUnit aFromUnit, bool aWithUnit, bool aShortest,
                                          int32_t aAdditionalDecimalPlaces = 0) {
        return TQuantity::ConvertedValueAsString(aValue, aFromUnit, aWithUnit, aShortest,
                                                 aAdditionalDecimalPlaces);
    }
    static QString ConvertedValueAsString(TValue aValue, TUnit aFromUnit,
                                          const TCustomUnitFormatSettings& aFormatOptions,
                                          int32_t aAdditionalDecimalPlaces = 0) {
        return TQuantity::ConvertedValueAsString(aValue, aFromUnit, aFormatOptions, aAdditionalDecimalPlaces);
    }
    // ConvertedValueAsString with its arguments in another order.
    static QString ToStr(TValue aValue, TUnit aFromUnit, int32_t aAdditionalDecimalPlaces, bool aWithUnit,
                         bool aShortest) {
        return ConvertedValueAsString(aValue, aFromUnit, aWithUnit, aShortest, aAdditionalDecimalPlaces);
    }
    static TValue ConvertValue(TValue aValue, TUnit aFromUnit, TUnit aToUnit) {
        return TQuantity::ConvertValue(aValue, aFromUnit, aToUnit);
    }
    static TValue ConvertedValue(TValue aValue, TUnit aFromUnit) {
        return TQuantity::ConvertedValue(aValue, aFromUnit);
    }
    static TValue GetValueIn(TValue aValue, TUnit aUnit) { return TQuantity::GetValueIn(aValue, aUnit); }
    static QString GetFormatString(bool aWithSeparator) { return TQuantity::GetFormatString(aWithSeparator); }
    static QString GetUnitSuffix() { return TQuantity::GetUnitSuffix(); }
    static QString GetUnitSuffix(TUnit aUnit) { return TQuantity::GetUnitSuffix(aUnit); }
    static int32_t GetDecimalPlaces() { return TQuantity::GetDecimalPlaces(); }
    static int32_t GetDecimalPlaces(TUnit aUnit) { return TQuantity::GetDecimalPlaces(aUnit); }
    static void SetDecimalPlaces(TUnit aUnit, int32_t aValue) { TQuantity::SetDecimalPlaces(aUnit, aValue); }

    // ---- conversions ----
    // To text: AsString(true, true, false, 0).
    operator QString() const { return AsString(true, true, false, 0); }
    // To a number: the value in the display unit, not FValue.
    explicit operator TValue() const { return GetValue(); }

    // ---- operators ----
    friend bool operator==(const CustomValue& l, const CustomValue& r) {
        return TQuantity::Equal(l.GetValue(), r.GetValue());
    }
    friend bool operator!=(const CustomValue& l, const CustomValue& r) {
        return !TQuantity::Equal(l.GetValue(), r.GetValue());
    }
    friend bool operator<(const CustomValue& l, const CustomValue& r) {
        return TQuantity::LessThan(l.GetValue(), r.GetValue());
    }
    friend bool operator<=(const CustomValue& l, const CustomValue& r) {
        return TQuantity::LessThanOrEqual(l.GetValue(), r.GetValue());
    }
    friend bool operator>(const CustomValue& l, const CustomValue& r) {
        return TQuantity::GreaterThan(l.FValue, r.GetValueIn(l.FUnit));
    }
    friend bool operator>=(const CustomValue& l, const CustomValue& r) {
        return TQuantity::GreaterThanOrEqual(l.FValue, r.GetValueIn(l.FUnit));
    }
    friend CustomValue operator+(const CustomValue& l, const CustomValue& r) {
        return CustomValue(TQuantity::Add(l.FValue, r.GetValueIn(l.FUnit)), l.FUnit);
    }
    friend CustomValue operator-(const CustomValue& l, const CustomValue& r) {
        return CustomValue(TQuantity::Subtract(l.FValue, r.GetValueIn(l.FUnit)), l.FUnit);
    }
    friend CustomValue operator-(const CustomValue& v) {
        return CustomValue(TQuantity::Negative(v.FValue), v.FUnit, v.FOnChange);
    }
    friend CustomValue operator*(const CustomValue& v, double n) {
        return CustomValue(TQuantity::Scale(v.FValue, n), v.FUnit, v.FOnChange);
    }
    friend CustomValue operator*(double n, const CustomValue& v) {
        return CustomValue(TQuantity::Scale(v.GetValueIn(v.FUnit), n), v.FUnit, v.FOnChange);
    }
    friend CustomValue operator/(const CustomValue& v, double n) {
        return CustomValue(TQuantity::Scale(v.FValue, 1 / n), v.FUnit, v.FOnChange);
    }
    friend double operator/(const CustomValue& l, const CustomValue& r) {
        return TQuantity::Divide(l.FValue, r.GetValueIn(l.FUnit));
    }
};

// The larger (smaller) of two records, the right one converted into the left one's unit for the test; the
// winner is returned whole (value, unit, callback), the left one on a tie within the tolerance.
template <typename TUnit, typename TValue, typename TQuantity>
CustomValue<TUnit, TValue, TQuantity> MaxInLeftUnit(const CustomValue<TUnit, TValue, TQuantity>& aLeft,
                                                    const CustomValue<TUnit, TValue, TQuantity>& aRight) {
    return TQuantity::GreaterThanOrEqual(aLeft.FValue, aRight.GetValueIn(aLeft.FUnit)) ? aLeft : aRight;
}
template <typename TUnit, typename TValue, typename TQuantity>
CustomValue<TUnit, TValue, TQuantity> MinInLeftUnit(const CustomValue<TUnit, TValue, TQuantity>& aLeft,
                                                    const CustomValue<TUnit, TValue, TQuantity>& aRight) {
    return TQuantity::LessThanOrEqual(aLeft.FValue, aRight.GetValueIn(aLeft.FUnit)) ? aLeft : aRight;
}
