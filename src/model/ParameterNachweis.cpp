/*
 * Supplies the base record's copy and registry declaration and the single entry point that
 * registers the check classes, the base first and then the families one after another.
 */
#include "model/ParameterNachweis.h"
#include "model/ParameterNachweisImpl.h"

TNachweis::~TNachweis() = default;

void TNachweis::Assign(const TNachweis& Source) {
    FNWGefuehrt = Source.FNWGefuehrt;
    FEta = Source.FEta;
}

void declarePersistType(persistence::TypeBuilder<TNachweis>& t) {
    t.name(QStringLiteral("ParameterNachweis.TNachweis"));
    PERSIST_FIELD(t, FNWGefuehrt);
    PERSIST_FIELD(t, FEta);
}

void registerNachweisTypes() {
    persistence::classInfo<TNachweis>();
    registerCustomEUNachweise();
    registerCENNachweise();
    registerEN1992_4Nachweise();
    registerUSNachweise();
}
