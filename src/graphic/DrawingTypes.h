#pragma once
// Small types shared by the drawing base and the construction-part builders.
#include "cad/geometry/Point3D.h"
#include "foundation/EnumNames.h"

#include <array>
#include <cstdint>

// Where a dimension text sits on its dimension line.
#define FASTRION_TMassTextAnchorMode_VALUES(X) X(amP1) X(amP2) X(amMiddle)
FASTRION_ENUM(TMassTextAnchorMode, uint8_t, "CustomGrafik", FASTRION_TMassTextAnchorMode_VALUES)

// The corners of a SOLID in the DXF order.
using TFourPoints = std::array<TPoint3D, 4>;

// The start value of an extent search: beyond every coordinate of a drawing.
inline constexpr double NoExtent = 2147483647;
