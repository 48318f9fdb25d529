#pragma once
// The value records of the stored quantities and the small routines on numbers and records.
#include "foundation/CustomUnits.h"
#include "foundation/CustomValue.h"

using LengthRecord = CustomValue<TLengthUnit, double, TLengthValue>;
using DensityRecord = CustomValue<TDensityUnit, double, TDensityValue>;
using ForceRecord = CustomValue<TForceUnit, double, TForceValue>;
using MomentRecord = CustomValue<TMomentUnit, double, TMomentValue>;
using StressRecord = CustomValue<TStressUnit, double, TStressValue>;

inline long double AbsFloat(long double aValue) {
    return aValue < 0 ? -aValue : aValue;
}
// The magnitude; -2147483648 has none in 32 bits and stays as it is, as the two's complement gives it.
inline int32_t AbsInt(int32_t aValue) {
    return aValue < 0 ? int32_t(0u - uint32_t(aValue)) : aValue;
}

inline LengthRecord MaxLengthValue(const LengthRecord& a, const LengthRecord& b) {
    return MaxInLeftUnit(a, b);
}
inline StressRecord MaxStressValue(const StressRecord& a, const StressRecord& b) {
    return MaxInLeftUnit(a, b);
}
inline StressRecord AbsStressValue(const StressRecord& a) {
    return StressRecord::Abs(a);
}
