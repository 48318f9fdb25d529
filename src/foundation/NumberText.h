#pragma once
// The rounding of a number text with fixed decimals, shared by the quantity texts and the quantities of the
// report lines ("%.2f kN"), so that one value prints as one figure: aValue moved away from zero by
// min(|aValue · 1e-12|, 1e-12) (which makes up for a decimal half held slightly below it as a double, 3.065
// or 1.005), then rounded to aDecimals places, ties to even, in extended precision. Exact halves thus go
// away from zero: 3.065 gives 3.07.
double RoundForNumberText(double aValue, int aDecimals);
