/*
 * Expands the EU class list twice: into each class's Assign and registry declaration, then into
 * registration calls inside registerCustomEUNachweise.
 */
#include "model/ParameterNachweisCustomEU.h"
#include "model/ParameterNachweisImpl.h"

#define FASTRION_DEFINE_IN_UNIT(Class, Parent, ...)                                                          \
    FASTRION_NACHWEIS_DEFINE("ParameterNachweisCustomEU", Class, Parent)
FASTRION_PARAMETERNACHWEISCUSTOMEU_CLASSES(FASTRION_DEFINE_IN_UNIT)

void registerCustomEUNachweise() {
    FASTRION_PARAMETERNACHWEISCUSTOMEU_CLASSES(FASTRION_NACHWEIS_REGISTER)
}
