#pragma once
// What the views read of the drawn position, on the design model (this header includes no model header, so
// the views' units, which include the scene headers, can use it).
#include "foundation/ZeltorTypeDefs.h"

#include <optional>

class TPositionGrafik;

namespace positionview {

// The channel position of the drawn position; none without a position.
std::optional<TChannelPosition> ChannelPositionOf(const TPositionGrafik* aPosition);
// The channel length in mm.
double ChannelLength(const TPositionGrafik& aPosition);

} // namespace positionview
