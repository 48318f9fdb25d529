/*
 * Reduces check records to percentages and combines those percentages into interaction values. The
 * record functions accept null, so callers can pass checks that do not exist for a position. Both
 * interaction formulas build on RatioPower, and they deliver a format together with the value, so
 * that the two always match.
 */
#include "model/Utilisation.h"

#include "foundation/Quantity.h"
#include "model/ParameterNachweis.h"
#include "platform/DelphiFormat.h"

#include <cmath>
#include <limits>

double CheckUtilisation(const TNachweis* aCheck) {
    // Written as !(FEta < 0) so that a NaN passes through; FEta >= 0 would turn it into 0 and hide
    // it.
    return aCheck && aCheck->FNWGefuehrt && !(aCheck->FEta < 0) ? aCheck->FEta : 0.0;
}

double RawUtilisation(const TNachweis* aCheck) {
    return aCheck ? aCheck->FEta : 0.0;
}

bool IsPerformed(const TNachweis* aCheck) {
    return aCheck && aCheck->FNWGefuehrt;
}

double GroupUtilisation(std::initializer_list<const TNachweis*> aChecks) {
    double result = 0;
    bool first = true;
    for (const TNachweis* check : aChecks) {
        if (!check) continue;
        // The first present member sets the start value, 0 if it was not performed; later ones
        // count only when performed. For 60 performed, 90 not performed and 75 performed the
        // result is 75.
        if (first)
            result = CheckUtilisation(check);
        else if (check->FNWGefuehrt)
            result = LargerOf(result, check->FEta);
        first = false;
    }
    return result;
}

bool IsNonZero(double aValue) {
    return std::fabs(aValue) > 1e-12;
}

int CountNonZero(std::initializer_list<double> aValues) {
    int count = 0;
    for (double v : aValues)
        count += IsNonZero(v) ? 1 : 0;
    return count;
}

bool GreaterWithTolerance(double a, double b) {
    return quantity_detail::compare(a, b) > 0;
}
bool LessWithTolerance(double a, double b) {
    return quantity_detail::compare(a, b) < 0;
}
bool EqualWithTolerance(double a, double b) {
    return quantity_detail::equal(a, b);
}

double RatioPower(double aBeta, double aAlpha) {
    return std::pow(aBeta / 100.0, aAlpha);
}

TVariantInteraction NorthAmericanInteraction(double aBetaN, double aBetaVx, double aBetaVy1, double aBetaVy2,
                                             double aAlpha1, double aAlpha2, bool aSecondAllowed) {
    // Example with exponents 1 and 2, betaN 50, betaVx 0, betaVy1 50 and betaVy2 60: s1 is 1.0 and
    // s2 is 0.25 + 0.36 = 0.61. If allowed, variant 2 governs with 61 percent.
    const double s1 = RatioPower(aBetaN, aAlpha1) + RatioPower(aBetaVy1, aAlpha1) + RatioPower(aBetaVx, 2);
    const double s2 = RatioPower(aBetaN, aAlpha2) + RatioPower(aBetaVy2, aAlpha2) + RatioPower(aBetaVx, 2);
    TVariantInteraction r;
    r.second = s1 > s2 && aSecondAllowed;
    r.betaVy = r.second ? aBetaVy2 : aBetaVy1;
    r.alpha = r.second ? aAlpha2 : aAlpha1;
    if (CountNonZero({aBetaN, aBetaVx, r.betaVy}) >= 2) {
        r.format = nfLaengs;
        r.value =
            100 * (RatioPower(aBetaN, r.alpha) + RatioPower(r.betaVy, r.alpha) + RatioPower(aBetaVx, 2));
    } else {
        r.format = nfOhneInteraktion;
        r.value = LargerOf(LargerOf(aBetaN, aBetaVx), r.betaVy);
    }
    return r;
}

void ShearAlongInteraction(double aBetaN, double aBetaVx, double aBetaVy, double aAlpha, double& aValue,
                           TNachweisFormat& aFormat) {
    // Keeps the divisor above zero, which it would reach at betaVx 100. With alpha 1, betaN 30,
    // betaVy 20 and betaVx 50 the value is 100 * 0.5 / 0.5 = 100.
    if (LessWithTolerance(aBetaVx, 100)) {
        aFormat = nfLaengsTR17080;
        aValue = 100 * (RatioPower(aBetaN, aAlpha) + RatioPower(aBetaVy, aAlpha)) /
                 std::pow(1 - aBetaVx / 100, aAlpha);
    } else {
        aFormat = nfLaengsTR17080Infinite;
        aValue = std::numeric_limits<double>::infinity();
    }
}

QString UtilisationText(double aUtilisation) {
    if (std::isinf(aUtilisation)) return QStringLiteral("\u221E %");
    return platform::Format(QStringLiteral("%.2f %%"), {aUtilisation});
}
