/*
 * Generates Assign and registry declarations for the EN 1992-4 and AS 5216 records, and registers
 * those classes when registerEN1992_4Nachweise is called.
 */
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterNachweisImpl.h"

#define FASTRION_DEFINE_IN_UNIT(Class, Parent, ...)                                                          \
    FASTRION_NACHWEIS_DEFINE("ParameterNachweisEN1992_4", Class, Parent)
FASTRION_PARAMETERNACHWEISEN1992_4_CLASSES(FASTRION_DEFINE_IN_UNIT)

void registerEN1992_4Nachweise() {
    FASTRION_PARAMETERNACHWEISEN1992_4_CLASSES(FASTRION_NACHWEIS_REGISTER)
}
