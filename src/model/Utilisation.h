#pragma once
// The shared rules by which the result classes reduce check records to utilisations (percent, 100.0 = fully
// utilised): the utilisation of one record and of a group, the "larger of" step of every maximum, the
// tolerant comparisons, the powers of ratios and the text of a utilisation.
#include "foundation/ZeltorTypeDefs.h"

#include <QString>

#include <initializer_list>

class TNachweis;

// Keeps a when a > b, otherwise b: a NaN in b is taken, a NaN in a is replaced.
inline double LargerOf(double a, double b) {
    return a > b ? a : b;
}
// LargerOf(LargerOf(a, b), c).
inline double Largest3(double a, double b, double c) {
    return LargerOf(LargerOf(a, b), c);
}
// Keeps a when a < b, otherwise b.
inline double SmallerOf(double a, double b) {
    return a < b ? a : b;
}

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

// The North-American interaction of a tension beta with two shear variants (exponents alpha1, alpha2) and a
// shear along with exponent 2: the variant with the smaller sum governs (variant 1 on ties and unless
// aSecondAllowed); with at least two non-zero betas the value is that sum in percent (nfLaengs), otherwise
// the largest beta (nfOhneInteraktion).
struct TVariantInteraction {
    double betaVy = 0, alpha = 0, value = 0;
    bool second = false;
    TNachweisFormat format = nfOhneInteraktion;
};
TVariantInteraction NorthAmericanInteraction(double aBetaN, double aBetaVx, double aBetaVy1, double aBetaVy2,
                                             double aAlpha1, double aAlpha2, bool aSecondAllowed);

// The TR 17080 interaction of three betas with a shear along the channel: 100 ((betaN/100)^alpha +
// (betaVy/100)^alpha) / (1 - betaVx/100)^alpha (nfLaengsTR17080) while betaVx is below 100 (tolerant), else
// +Infinity (nfLaengsTR17080Infinite).
void ShearAlongInteraction(double aBetaN, double aBetaVx, double aBetaVy, double aAlpha, double& aValue,
                           TNachweisFormat& aFormat);

// "∞ %" for an infinite utilisation, otherwise "%.2f %%" in the current number format.
QString UtilisationText(double aUtilisation);
