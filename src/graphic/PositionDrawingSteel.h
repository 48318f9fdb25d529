#pragma once
// What the position drawing reads of its position to draw the channel, its anchors and the bolts, in mm.
// Computed on the design model; the header includes no design-model header, so the drawing's units can use
// it.
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"

class TDBRail;
class TZRBPosition;

namespace positiondrawing {

struct TSteelInputs {
    TProductMode ProductMode = pmEurope;
    TChannelPosition ChannelPosition = cpDecke;
    bool Konsole = false; // a bracket position
    double Laenge = 0; // channel length
    // The second channel of a two-rail bracket lies at y = -RailSpacing.
    bool TwoRails = false;
    double RailSpacing = 0;
    // The user's effective embedment depth, when in force.
    bool IsUserhef = false;
    double Userhef = 0;
    // The QEV parts: a QEV channel position with the edge c1,1 (the channel's product line aside).
    bool QEVPosition = false;
    double Betondeckung = 0;
    bool HasC2_1 = false;
    bool HasC2_2 = false;
    // Stand-off mounting and the fixture.
    bool Abstandsmontage = false;
    double Abstand = 0;  // the stand-off distance as entered
    double StandOff = 0; // the stand-off distance when mounted on a spacer, else 0
    double Anbauteildicke = 0;
    double hp = 0; // bracket height
};

TSteelInputs SteelInputs(const TZRBPosition& aPosition);

} // namespace positiondrawing
