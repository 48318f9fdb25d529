/*
 * Describes the test classes to the persistence layer and builds one holder with sample values.
 * Each declarePersistType overload gives its class a qualified name and lists its fields, parent
 * or item list; registerTestTypes then passes the classes on for lookup by name. The tests rely on
 * these exact names and on the field order.
 */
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
    // Lists just the fields TDerived adds; FBaseInt and FName come from TBase through the parent
    // link.
    t.name("TestUnit.TDerived").parent<TBase>();
    PERSIST_FIELD(t, FDouble);
    PERSIST_FIELD(t, FLength);
}

void declarePersistType(persistence::TypeBuilder<TLoad>& t) {
    t.name("ParameterLoads.TLoad");
    PERSIST_FIELD(t, FNg);
}

void declarePersistType(persistence::TypeBuilder<TLoadList>& t) {
    // The items are owned pointers to objects, which makes this an object list; TIntList, with
    // plain integers, is an ordinary list.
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

// The fields stand in the member order of the class, so a new member belongs at the same place in
// both.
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

// FNoDefault stays null and FSkipped keeps its 5.
THolder filledHolder() {
    THolder h;
    h.FText = QString::fromUtf8("Grüße \"quoted\"");
    h.FInt = -42;
    h.FByte = 200;
    // Above 2147483647, so it fits an unsigned 32-bit integer but not a signed one.
    h.FCardinal = 4000000000u;
    h.FInt64 = 1234567890123;
    h.FDouble = 0.1;
    h.FBool = true;
    h.FFruit = frPlum;
    // 5 is binary 101: bit 0 for frApple and bit 2 for frPlum, without frPear.
    h.FFruits = TFruits::fromBits(5);
    h.FChar = QChar(u'Z');
    h.FGuid = QUuid::fromString(QStringLiteral("{0BAC8D5A-690D-4D39-B218-6786034FD1EE}"));
    h.FDate = TDate{45000};
    h.FDateTime = TDateTime{45000.25};
    h.FColor = persistence::TColor{0x00FF8000};
    h.FLength = TLengthValue{12.5, lu_in, {}};
    h.FDoubles = {1.5, -2};
    // A derived object behind the TBase pointer, so the actual class differs from the declared
    // one.
    auto derived = std::make_unique<TDerived>();
    derived->FBaseInt = 3;
    derived->FName = "derived";
    derived->FDouble = 2.5;
    h.FBase = std::move(derived);
    auto loads = std::make_unique<TLoadRegular>();
    // Set by hand to match the two loads appended below; nothing ties it to the size of FItems.
    loads->FNumberOfLoads = 2;
    loads->FDistanceLoads = {100, lu_mm, {}};
    for (double ng : {1.0, 2.0}) {
        auto load = std::make_unique<TLoad>();
        load->FNg = {ng, lu_m, {}};
        loads->FItems.push_back(std::move(load));
    }
    h.FLoads = std::move(loads);
    return h;
}

void registerTestTypes() {
    persistence::registerPersistTypes<TLengthValue, TBase, TDerived, TLoad, TLoadList, TLoadRegular, TIntList,
                                      TNoDefault, THolder>();
}

} // namespace testtypes
