#pragma once
// The pry-out checks of the AS 5216 full check tree as CheckSpecs for AddCheck: along the channel (x) and
// across it (y), from the basic cone resistance to the utilisation.
#include "reports/ShearSteelChecks.h"

// Title 20000034 marked " X " or " Y ". x reads FQuerXPryout; y reads FQuerYPryoutWithReinforcement when the
// supplementary reinforcement governs in y (FBewehrungMassgebendQuerY), else FQuerYPryout, and takes the
// factor 0.75 when that record has supplementary reinforcement.
CheckSpec PryoutCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor,
                      ShearDirection aDirection);
