#pragma once
// The steel checks under shear of the full check tree of the AS 5216 and EN 1992-4 families as CheckSpecs
// for AddCheck: anchor, connection anchor/channel and channel lips, along the channel (x) or across it (y).
// The y checks take the record the interaction selects (tna1 the first, tna2 the second, tnaNone none).
#include "reports/TensionSteelChecks.h"

enum class ShearDirection { X, Y };

// aSpec marked " X " or " Y ".
CheckSpec Marked(CheckSpec aSpec, ShearDirection aDirection);

// Titles 1337, 1338 and 1346 marked " X " or " Y "; aSelection is read by the y checks only.
CheckSpec AnchorShearCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor,
                           ShearDirection aDirection, TNachweisAuswahl aSelection);
// On channels suitable for rebar tails the y check writes the action times the rebar-tail factor η.
CheckSpec ConnectionShearCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor,
                               ShearDirection aDirection, TNachweisAuswahl aSelection);
CheckSpec LipShearCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad,
                        ShearDirection aDirection, TNachweisAuswahl aSelection);
