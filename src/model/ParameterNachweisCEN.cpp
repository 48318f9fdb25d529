/*
 * Expands the class list twice, once into definitions and once into registration calls, and adds
 * two calculated values of TQuerDozizoEU.
 */
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterNachweisImpl.h"

#include <algorithm>

#define FASTRION_DEFINE_IN_UNIT(Class, Parent, ...)                                                          \
    FASTRION_NACHWEIS_DEFINE("ParameterNachweisCEN", Class, Parent)
FASTRION_PARAMETERNACHWEISCEN_CLASSES(FASTRION_DEFINE_IN_UNIT)

void registerCENNachweise() {
    FASTRION_PARAMETERNACHWEISCEN_CLASSES(FASTRION_NACHWEIS_REGISTER)
}

double TQuerDozizoEU::GetVrkCAsFyk() const {
    return std::min(FVrkcAsFyk1, FVrkcAsFyk2);
}

double TQuerDozizoEU::GetVrkCBondHook() const {
    // Bond and hook are summed per pair first: 10 + 5 and 8 + 9 give 15.
    return std::min(FVrkcBond1 + FVrkcHook1, FVrkcBond2 + FVrkcHook2);
}
