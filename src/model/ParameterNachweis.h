#pragma once
// TNachweis, the design-check value record: performed flag and utilisation, and the generator of the many
// record classes. Each record class is declared by one field table (NWF_<Class>(F): F(type, name) in
// declaration order) and one class-list entry C(Class, Parent[, extra member declarations]); from these the
// class, its Assign (parent first, then the own fields in order) and its registry declaration are generated,
// so the three cannot drift apart. Fields are public and read by their names; the names are the document
// keys.
#include "foundation/CustomUnitsRecords.h"

#include <cstdint>
#include <memory>

namespace persistence {
template <class T> class TypeBuilder;
}

class TNachweis {
public:
    TNachweis() = default;
    TNachweis(const TNachweis&) = delete;
    TNachweis& operator=(const TNachweis&) = delete;
    virtual ~TNachweis();
    // Copies every field that this record and Source have in common (by class); Source of another record
    // class copies only the shared ancestors' fields.
    virtual void Assign(const TNachweis& Source);

    bool NachweisGefuehrt() const { return FNWGefuehrt; }
    double Eta() const { return FEta; }

    bool FNWGefuehrt = false; // the check was performed
    double FEta = 0;          // utilisation in percent; may be +Infinity
};
void declarePersistType(persistence::TypeBuilder<TNachweis>& t);

#define FASTRION_NACHWEIS_MEMBER(Type, Name) Type Name{};
#define FASTRION_NACHWEIS_DECLARE(Class, Parent, ...)                                                        \
    class Class : public Parent {                                                                            \
    public:                                                                                                  \
        void Assign(const TNachweis& Source) override;                                                       \
        __VA_ARGS__                                                                                          \
        NWF_##Class(FASTRION_NACHWEIS_MEMBER)                                                                \
    };                                                                                                       \
    void declarePersistType(persistence::TypeBuilder<Class>& t);

// The owned check records of a load are declared by a table too (CF_<Class>(F): F(record class, name));
// the owner creates them in its constructor, copies them one by one in Assign and declares them as fields.
#define FASTRION_CHECK_MEMBER(Type, Name) std::unique_ptr<Type> Name;

// Makes every check record class findable by its qualified name; called by the model's type registration.
void registerNachweisTypes();
