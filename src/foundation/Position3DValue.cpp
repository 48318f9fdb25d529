/*
 * Converts, prints, compares and rounds 3D points that carry a length unit. Conversion takes its
 * factors from this kind's own unit table, while text and rounding go coordinate by coordinate
 * through TLengthValue. Ordering looks only at the size of a point, whereas equality looks at the
 * points themselves.
 */
#include "foundation/Position3DValue.h"

#include "cad/geometry/FloatCompare.h"
#include "platform/RuntimeErrors.h"

#include <cmath>

TPoint3D TPosition3DValue::ConvertValue(const TPoint3D& aValue, TLengthUnit aFromUnit, TLengthUnit aToUnit) {
    // Both units need a factor in this kind's table: a target factor left at 0 makes the ratio
    // infinite or NaN.
    const double ratio = GetUnitSIValue(aFromUnit) / GetUnitSIValue(aToUnit);
    return aValue.Scale(ratio);
}

QString TPosition3DValue::FormatValue(TLengthUnit aUnit, const TCustomUnitFormatSettings& aFormatOptions,
                                      int32_t aAdditionalDecimalPlaces, const TPoint3D& aValue) {
    auto coordinate = [&](double v) {
        // Source and target unit are the same, so the factors cancel and TLengthValue adds just
        // its decimals and suffix.
        return TLengthValue::ConvertedValueAsString(v, aUnit, aUnit, aFormatOptions,
                                                    aAdditionalDecimalPlaces);
    };
    return QStringLiteral("x = ") + coordinate(aValue.x) + QStringLiteral(" ;y = ") + coordinate(aValue.y) +
           QStringLiteral(" ;z = ") + coordinate(aValue.z) + QStringLiteral(" ;");
}

bool TPosition3DValue::Equal(const TPoint3D& aLeft, const TPoint3D& aRight) {
    return aLeft.Equals(aRight, 0);
}

bool TPosition3DValue::LessThan(const TPoint3D& aLeft, const TPoint3D& aRight) {
    // (3, 4, 0) and (0, 0, 5) are equally long, so neither is less than the other although Equal
    // tells them apart.
    return geometry::CompareRelative(aLeft.Norm(), aRight.Norm()) < 0;
}
bool TPosition3DValue::LessThanOrEqual(const TPoint3D& aLeft, const TPoint3D& aRight) {
    return geometry::CompareRelative(aLeft.Norm(), aRight.Norm()) <= 0;
}
bool TPosition3DValue::GreaterThan(const TPoint3D& aLeft, const TPoint3D& aRight) {
    return geometry::CompareRelative(aLeft.Norm(), aRight.Norm()) > 0;
}
bool TPosition3DValue::GreaterThanOrEqual(const TPoint3D& aLeft, const TPoint3D& aRight) {
    return geometry::CompareRelative(aLeft.Norm(), aRight.Norm()) >= 0;
}

TPoint3D TPosition3DValue::Abs(const TPoint3D& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

TPoint3D TPosition3DValue::RoundTo(const TPoint3D& v, int aDigit) {
    return {TLengthValue::RoundTo(v.x, aDigit), TLengthValue::RoundTo(v.y, aDigit),
            TLengthValue::RoundTo(v.z, aDigit)};
}

TPoint3D TPosition3DValue::Divide(const TPoint3D&, const TPoint3D&) {
    throw ENotImplemented(QStringLiteral("TPosition3DValue.Divide not implemented for some reasons"));
}
