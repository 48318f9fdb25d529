/*
 * Reads the drawn position's channel position, where a null pointer means no position, and its
 * channel length, converted to mm whatever the display unit.
 */
#include "graphic/PositionViewData.h"

#include "graphic/ZeltorGrafikTypes.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"

namespace positionview {

std::optional<TChannelPosition> ChannelPositionOf(const TPositionGrafik* aPosition) {
    if (!aPosition) return std::nullopt;
    return aPosition->Geometry().FChannelPosition;
}

double ChannelLength(const TPositionGrafik& aPosition) {
    return aPosition.Channel().FLaenge.GetValueIn(OwnCustomUnits::lu_mm);
}

} // namespace positionview
