#pragma once
// For the sources of the check-record units only: the generated Assign and registry declaration of a record
// class from its field table (see ParameterNachweis.h).
#include "model/ParameterNachweis.h"
#include "persistence/FoundationRecords.h"
#include "persistence/TypeRegistry.h"

#define FASTRION_NACHWEIS_COPY(Type, Name) Name = s->Name;
#define FASTRION_NACHWEIS_FIELD(Type, Name) PERSIST_FIELD(t, Name);
#define FASTRION_NACHWEIS_DEFINE(Unit, Class, Parent)                                                         \
    void Class::Assign(const TNachweis& Source) {                                                              \
        Parent::Assign(Source);                                                                                \
        const Class* s = dynamic_cast<const Class*>(&Source);                                                  \
        if (!s) return;                                                                                        \
        NWF_##Class(FASTRION_NACHWEIS_COPY)                                                                    \
    }                                                                                                          \
    void declarePersistType(persistence::TypeBuilder<Class>& t) {                                              \
        t.name(QStringLiteral(Unit "." #Class)).template parent<Parent>();                                     \
        NWF_##Class(FASTRION_NACHWEIS_FIELD)                                                                   \
    }
#define FASTRION_NACHWEIS_REGISTER(Class, ...) persistence::classInfo<Class>();

// Registration of each unit's record classes (called by registerNachweisTypes).
void registerCustomEUNachweise();
void registerCENNachweise();
void registerEN1992_4Nachweise();
void registerUSNachweise();
