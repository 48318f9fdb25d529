#pragma once
// The shared rules by which the result classes reduce check records to utilisations (percent, 100.0 = fully
// utilised): the utilisation of one record and of a group, the "larger of" step of every maximum, the
// tolerant comparisons, the powers of ratios and the text of a utilisation.
#include <QString>

#include <initializer_list>

class TNachweis;

// Keeps a when a > b, otherwise b: a NaN in b is taken, a NaN in a is replaced.
inline double LargerOf(double a, double b) { return a > b ? a : b; }
// Keeps a when a < b, otherwise b.
inline double SmallerOf(double a, double b) { return a < b ? a : b; }

// FEta when the check was performed and FEta is not negative, else 0 (also for an absent record).
double CheckUtilisation(const TNachweis* aCheck);
// FEta unchanged, whether performed or not; 0 for an absent record.
double RawUtilisation(const TNachweis* aCheck);
bool IsPerformed(const TNachweis* aCheck);
// The first member's utilisation, then for each further performed member the larger of the value so far and
// its FEta; 0 when none was performed. Absent members are skipped.
double GroupUtilisation(std::initializer_list<const TNachweis*> aChecks);

// |x| > 1e-12 (the default tolerance of a floating-point zero test).
bool IsNonZero(double aValue);
int CountNonZero(std::initializer_list<double> aValues);
// The comparisons with the default relative tolerance (1e-12, at least 1e-12 absolute); infinities compare
// by sign.
bool GreaterWithTolerance(double a, double b);
bool LessWithTolerance(double a, double b);
bool EqualWithTolerance(double a, double b);
// (beta / 100)^alpha: a beta in percent as a ratio, raised to the exponent.
double RatioPower(double aBeta, double aAlpha);

// "∞ %" for an infinite utilisation, otherwise "%.2f %%" in the current number format.
QString UtilisationText(double aUtilisation);
