/*
 * Expands the class list of the header twice, to define the check records and to register them,
 * and adds the one hand-written getter.
 */
#include "model/ParameterNachweisUS.h"
#include "model/ParameterNachweisImpl.h"

#include <algorithm>

#define FASTRION_DEFINE_IN_UNIT(Class, Parent, ...)                                                          \
    FASTRION_NACHWEIS_DEFINE("ParameterNachweisUS", Class, Parent)
FASTRION_PARAMETERNACHWEISUS_CLASSES(FASTRION_DEFINE_IN_UNIT)

void registerUSNachweise() {
    FASTRION_PARAMETERNACHWEISUS_CLASSES(FASTRION_NACHWEIS_REGISTER)
}

double TQuerDozizoUS::GetVrkCAsFyk() const {
    return std::min(FVrkcAsFyk1, FVrkcAsFyk2);
}
