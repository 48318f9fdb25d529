/*
 * Bundles pointers to the parts of a position for the calculation and answers questions about
 * design mode and channel position.
 */
#include "calculation/PreCalculation.h"

#include "model/ParameterEinstellungen.h"
#include "model/ZRBPosition.h"

// Passes on addresses, so the position has to outlive this object.
TPreCalcPosition::TPreCalcPosition(const TZRBPosition& aPosition)
    : TPreCalcPosition(&aPosition.Einstellungen(), &aPosition.Channel(), &aPosition.Geometry(),
                       &aPosition.Material(), &aPosition.Loads(), &aPosition.ReinforcementTension(),
                       &aPosition.ReinforcementShear()) {}

// Read from the settings on every call, so a later change shows.
TProductMode TPreCalcPosition::ProductMode() const {
    return Einstellungen->Bemessungsverfahren();
}

bool IsQEVPosition(TChannelPosition aPosition) {
    return aPosition == cpTopOfSlabBracket_QEV || aPosition == cpGeneralBracket_QEV;
}
