#pragma once
// For the sources of the check-record units only: the generated Assign and registry declaration of a record
// class from its field table (see ParameterNachweis.h).
#include "model/ParameterNachweis.h"
#include "model/Utilisation.h"
#include "persistence/FoundationRecords.h"
#include "persistence/TypeRegistry.h"

#define FASTRION_NACHWEIS_COPY(Type, Name) Name = s->Name;
#define FASTRION_NACHWEIS_FIELD(Type, Name) PERSIST_FIELD(t, Name);
#define FASTRION_NACHWEIS_DEFINE(Unit, Class, Parent)                                                        \
    void Class::Assign(const TNachweis& Source) {                                                            \
        Parent::Assign(Source);                                                                              \
        const Class* s = dynamic_cast<const Class*>(&Source);                                                \
        if (!s) return;                                                                                      \
        NWF_##Class(FASTRION_NACHWEIS_COPY)                                                                  \
    }                                                                                                        \
    void declarePersistType(persistence::TypeBuilder<Class>& t) {                                            \
        t.name(QStringLiteral(Unit "." #Class)).template parent<Parent>();                                   \
        NWF_##Class(FASTRION_NACHWEIS_FIELD)                                                                 \
    }
#define FASTRION_CHECK_CREATE(Type, Name) Name = std::make_unique<Type>();
#define FASTRION_CHECK_ASSIGN(Type, Name) AssignCheck(Name, s->Name);
#define FASTRION_CHECK_FIELD(Type, Name) PERSIST_FIELD(t, Name);
// Copies Source into Target; an absent source leaves Target as it is, an absent target is created.
template <class T> void AssignCheck(std::unique_ptr<T>& aTarget, const std::unique_ptr<T>& aSource) {
    if (!aSource) return;
    if (!aTarget) aTarget = std::make_unique<T>();
    aTarget->Assign(*aSource);
}
#define FASTRION_NACHWEIS_REGISTER(Class, ...) persistence::classInfo<Class>();

// The utilisation rules of Utilisation.h for a record a result class owns; brought into its source with
// using-declarations.
namespace ownedcheck {
template <class T> double u(const std::unique_ptr<T>& aCheck) {
    return CheckUtilisation(aCheck.get());
}
template <class T> double raw(const std::unique_ptr<T>& aCheck) {
    return RawUtilisation(aCheck.get());
}
template <class T> bool performed(const std::unique_ptr<T>& aCheck) {
    return IsPerformed(aCheck.get());
}
} // namespace ownedcheck

// Registration of each unit's record classes (called by registerNachweisTypes).
void registerCustomEUNachweise();
void registerCENNachweise();
void registerEN1992_4Nachweise();
void registerUSNachweise();

// Constructor (creating the owned records), destructor, Assign (parent first, then the records one by one)
// and registry declaration of a class that owns the check records of its table CF_<Class>.
#define FASTRION_CHECK_OWNER_DEFINE(Unit, Class, Parent, AssignSource)                                       \
    Class::Class(){CF_##Class(FASTRION_CHECK_CREATE)} Class::~Class() = default;                             \
    void Class::Assign(const AssignSource& Source) {                                                         \
        Parent::Assign(Source);                                                                              \
        const Class* s = dynamic_cast<const Class*>(&Source);                                                \
        if (!s) return;                                                                                      \
        CF_##Class(FASTRION_CHECK_ASSIGN)                                                                    \
    }                                                                                                        \
    void declarePersistType(persistence::TypeBuilder<Class>& t) {                                            \
        t.name(QStringLiteral(Unit "." #Class)).template parent<Parent>();                                   \
        CF_##Class(FASTRION_CHECK_FIELD)                                                                     \
    }
