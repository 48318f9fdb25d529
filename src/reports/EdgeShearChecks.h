#pragma once
// The concrete edge-failure checks under shear of the full check tree of the AS 5216 and EN 1992-4 families
// as CheckSpecs for AddCheck: across the channel (standard and rebar-tail form), along the channel, and at
// the QEV bracket positions. The title is text 1348 with the edge mark (" perp,c11", " par,c21", ...).
#include "reports/TensionSteelChecks.h"

// The title of every family's edge checks under shear.
constexpr int32_t kEdgeTitle = 1348;

class TQuerBetonkantenbruchEN1992_4;
class TQuerBetonkantenbruchParallelEN1992_4;
class TCustomQuerbetonkantenbruchQEVEN1992_4;

// The standard form; AS 5216 writes no basic-resistance line in lightweight concrete.
CheckSpec EdgePerpendicularCheck(const CheckContext& aContext, const QString& aMark,
                                 const TQuerBetonkantenbruchEN1992_4* aRecord);
// The form of channels suitable for rebar tails (basic value V0,c; ψ re,V before ψ ch,90°,V).
CheckSpec EdgeRebarTailsCheck(const CheckContext& aContext, const QString& aMark,
                              const TQuerBetonkantenbruchEN1992_4* aRecord);
// Shear along the channel; the record's FPerpendicular chooses the design-resistance lines.
CheckSpec EdgeParallelCheck(const CheckContext& aContext, const QString& aMark,
                            const TQuerBetonkantenbruchParallelEN1992_4* aRecord);
// The QEV form with the channel's reinforcement bars: a TQuerbetonkantenbruchQEVAS5216 for AS 5216, a
// TQuerbetonkantenbruchQEVEN1992_4 for EN 1992-4. No fire form. The caller adds ", " and text 20000191 to
// the suffix.
CheckSpec EdgeQEVCheck(const CheckContext& aContext, const TCustomQuerbetonkantenbruchQEVEN1992_4* aRecord);
