#pragma once
// The 3D position quantity: a point of the geometry kernel held with a length unit. Its unit table is its
// own (only mm, cm, m, in and ft are set); the text of every coordinate follows the length quantity.
#include "cad/geometry/Point3D.h"
#include "foundation/CustomUnits.h"

class TPosition3DValue : public TCustomUnitOf<TPosition3DValue, TLengthUnit, TPoint3D> {
public:
    using TCustomUnitOf::TCustomUnitOf;
    static constexpr TLengthUnit StartupUnit = lu_mm;
    static TUnitTable<TLengthUnit>& table();
    static bool IsMetric(TLengthUnit aUnit) { return TLengthValue::IsMetric(aUnit); }

    // Every coordinate times factor(from) / factor(to), the ratio rounded to a double first.
    static TPoint3D ConvertValue(const TPoint3D& aValue, TLengthUnit aFromUnit, TLengthUnit aToUnit);
    // "x = X ;y = Y ;z = Z ;", each coordinate made into text by TLengthValue in aUnit.
    static QString FormatValue(TLengthUnit aUnit, const TCustomUnitFormatSettings& aFormatOptions,
                               int32_t aAdditionalDecimalPlaces, const TPoint3D& aValue);
    static bool Equal(const TPoint3D& aLeft, const TPoint3D& aRight);
    // The orderings compare the squared lengths x² + y² + z² within the tolerance; no special infinities.
    static bool LessThan(const TPoint3D& aLeft, const TPoint3D& aRight);
    static bool LessThanOrEqual(const TPoint3D& aLeft, const TPoint3D& aRight);
    static bool GreaterThan(const TPoint3D& aLeft, const TPoint3D& aRight);
    static bool GreaterThanOrEqual(const TPoint3D& aLeft, const TPoint3D& aRight);
    static TPoint3D Abs(const TPoint3D& aValue);
    static TPoint3D RoundTo(const TPoint3D& aValue, int aDigit);
    static TPoint3D Add(const TPoint3D& aLeft, const TPoint3D& aRight) { return aLeft.Add(aRight); }
    static TPoint3D Negative(const TPoint3D& aValue) { return aValue.Negate(); }
    static TPoint3D Scale(const TPoint3D& aValue, double aScale) { return aValue.Scale(aScale); }
    // Raises ENotImplemented.
    [[noreturn]] static TPoint3D Divide(const TPoint3D& aDivident, const TPoint3D& aDivisor);

    using TCustomUnitOf::Add;
    using TCustomUnitOf::Equal;
};
