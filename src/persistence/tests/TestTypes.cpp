#include "TestTypes.h"

namespace testtypes {

void declarePersistType(persistence::TypeBuilder<TLengthValue>& t) {
    t.name("Units.TLengthValue");
    PERSIST_FIELD(t, FValue);
    PERSIST_FIELD(t, FUnit);
    PERSIST_FIELD(t, FOnChange);
}

void declarePersistType(persistence::TypeBuilder<TBase>& t) {
    t.name("TestUnit.TBase");
    PERSIST_FIELD(t, FBaseInt);
    PERSIST_FIELD(t, FName);
}

void declarePersistType(persistence::TypeBuilder<TDerived>& t) {
    t.name("TestUnit.TDerived").parent<TBase>();
    PERSIST_FIELD(t, FDouble);
    PERSIST_FIELD(t, FLength);
}

void declarePersistType(persistence::TypeBuilder<TLoad>& t) {
    t.name("ParameterLoads.TLoad");
    PERSIST_FIELD(t, FNg);
}

void declarePersistType(persistence::TypeBuilder<TLoadList>& t) {
    t.name("ParameterLoads.TLoadList").listItems<&TLoadList::FItems>();
}

void declarePersistType(persistence::TypeBuilder<TLoadRegular>& t) {
    t.name("ParameterLoads.TLoadRegular").parent<TLoadList>();
    PERSIST_FIELD(t, FNumberOfLoads).persist();
    PERSIST_FIELD(t, FDistanceLoads).persist();
    PERSIST_FIELD(t, FNotPersisted);
}

void declarePersistType(persistence::TypeBuilder<TIntList>& t) {
    t.name("TestUnit.TIntList").listItems<&TIntList::FItems>();
}

void declarePersistType(persistence::TypeBuilder<TNoDefault>& t) {
    t.name("TestUnit.TNoDefault");
    PERSIST_FIELD(t, FValue);
}

void declarePersistType(persistence::TypeBuilder<THolder>& t) {
    t.name("TestUnit.THolder");
    PERSIST_FIELD(t, FText);
    PERSIST_FIELD(t, FInt);
    PERSIST_FIELD(t, FByte);
    PERSIST_FIELD(t, FCardinal);
    PERSIST_FIELD(t, FInt64);
    PERSIST_FIELD(t, FDouble);
    PERSIST_FIELD(t, FBool);
    PERSIST_FIELD(t, FFruit);
    PERSIST_FIELD(t, FFruits);
    PERSIST_FIELD(t, FChar);
    PERSIST_FIELD(t, FGuid);
    PERSIST_FIELD(t, FDate);
    PERSIST_FIELD(t, FDateTime);
    PERSIST_FIELD(t, FColor);
    PERSIST_FIELD(t, FLength);
    PERSIST_FIELD(t, FDoubles);
    PERSIST_FIELD(t, FBase);
    PERSIST_FIELD(t, FLoads).instanceOptions(0x01010101);
    PERSIST_FIELD(t, FNoDefault);
    PERSIST_FIELD(t, FSkipped).doNotPersist();
}

void registerTestTypes() {
    persistence::registerPersistTypes<TLengthValue, TBase, TDerived, TLoad, TLoadList, TLoadRegular, TIntList,
                                      TNoDefault, THolder>();
}

} // namespace testtypes
