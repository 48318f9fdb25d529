#pragma once
// What the drawing builders share in their own units: the world axis directions and the length records'
// values in mm.
#include "cad/geometry/Point3D.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"

namespace builderunits {

inline const TPoint3D XPlus{1, 0, 0};
inline const TPoint3D XMinus{-1, 0, 0};
inline const TPoint3D YPlus{0, 1, 0};
inline const TPoint3D YMinus{0, -1, 0};
inline const TPoint3D ZPlus{0, 0, 1};
inline const TPoint3D ZMinus{0, 0, -1};

inline double mm(const LengthRecord& r) {
    return r.GetValueIn(lu_mm);
}
inline double mm(const XLengthRecord& r) {
    return r.GetValueIn(OwnCustomUnits::lu_mm);
}

} // namespace builderunits
