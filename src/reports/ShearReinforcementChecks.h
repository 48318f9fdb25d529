#pragma once
// The AS 5216 checks of the reinforcement that takes the shear of the governing anchor, along (x) or across
// (y) the channel: steel and anchorage of the supplementary reinforcement, steel and bond of the edge
// reinforcement. They are listed only when performed.
#include "reports/ShearSteelChecks.h"

class TQuerZulageBewehrungAS5216;
class TQuerVerbundversagenAS5216;

// Title 1344 marked " X" or " Y": FQuerZulageBewehrungStahlX/Y.
CheckSpec SupplementaryShearSteelCheck(const CheckContext& aContext,
                                       const TQuerZulageBewehrungAS5216* aRecord, ShearDirection aDirection);
// Title 1345: FQuerZulageBewehrungVerbundX/Y.
CheckSpec SupplementaryShearAnchorageCheck(const CheckContext& aContext,
                                           const TQuerVerbundversagenAS5216* aRecord,
                                           ShearDirection aDirection);
// Title 1344: FQuerRandBewehrungStahlX/Y.
CheckSpec EdgeReinforcementSteelCheck(const CheckContext& aContext, const TQuerZulageBewehrungAS5216* aRecord,
                                      ShearDirection aDirection);
// Title 1345: FQuerRandBewehrungVerbundX/Y.
CheckSpec EdgeReinforcementBondCheck(const CheckContext& aContext, const TQuerVerbundversagenAS5216* aRecord,
                                     ShearDirection aDirection);
