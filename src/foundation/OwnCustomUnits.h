#pragma once
// The extended length: the length quantity of lengths along the channel (channel length, load positions,
// edge distances c2 and others). Same units, suffixes and decimals as TLengthValue, but its inch is 0.025 m,
// so 12 in of this quantity are 300 mm. The enumeration has the value names of TLengthUnit (stored names),
// hence its own namespace: OwnCustomUnits::lu_in.
#include "foundation/CustomUnits.h"

namespace OwnCustomUnits {

FASTRION_ENUM(TXLengthUnit, uint8_t, "OwnCustomUnits", FASTRION_TLengthUnit)

class TXLengthValue : public DoubleQuantity<TXLengthValue, TXLengthUnit> {
public:
    using DoubleQuantity::DoubleQuantity;
    static constexpr TXLengthUnit StartupUnit = lu_mm;
    static TUnitTable<TXLengthUnit>& table();
    // Nothing asks this quantity; it answers as the length quantity does.
    static bool IsMetric(TXLengthUnit aUnit) { return TLengthValue::IsMetric(TLengthUnit(aUnit)); }
};

} // namespace OwnCustomUnits

using OwnCustomUnits::TXLengthUnit;
using OwnCustomUnits::TXLengthValue;

#include "foundation/CustomValue.h"

using XLengthRecord = CustomValue<TXLengthUnit, double, TXLengthValue>;

inline XLengthRecord AbsXLengthValue(const XLengthRecord& aValue) {
    return XLengthRecord::Abs(aValue);
}
inline XLengthRecord MaxXLengthValue(const XLengthRecord& aLeft, const XLengthRecord& aRight) {
    return MaxInLeftUnit(aLeft, aRight);
}
inline XLengthRecord MinXLengthValue(const XLengthRecord& aLeft, const XLengthRecord& aRight) {
    return MinInLeftUnit(aLeft, aRight);
}
