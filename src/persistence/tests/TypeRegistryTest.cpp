// The declarations themselves: names, parents, field order, list traits.
#include "TestTypes.h"

#include "persistence/Persist.h"

#include <gtest/gtest.h>

using namespace testtypes;

namespace {

// A class declared with two of its fields swapped.
struct TSwapped {
    int32_t FFirst = 0;
    int32_t FSecond = 0;
};
// Names the fields in the opposite order to the members, so the declared order and the memory
// layout disagree.
void declarePersistType(persistence::TypeBuilder<TSwapped>& t) {
    t.name("TestUnit.TSwapped");
    PERSIST_FIELD(t, FSecond);
    PERSIST_FIELD(t, FFirst);
}

class TPrivate {
    // FHidden is private and declarePersistType is a free function, so this macro has to open the
    // class to it.
    FASTRION_PERSISTENT(TPrivate)
    int32_t FHidden = 3;
};
void declarePersistType(persistence::TypeBuilder<TPrivate>& t) {
    t.name("TestUnit.TPrivate");
    PERSIST_FIELD(t, FHidden);
}

} // namespace

TEST(TypeRegistry, DeclarationsKeepNamesParentsAndOrder) {
    // Must come before the findClass calls below, which look classes up by name.
    registerTestTypes();
    const auto& derived = persistence::classInfo<TDerived>();
    EXPECT_EQ(derived.qualifiedName(), "TestUnit.TDerived");
    EXPECT_EQ(derived.shortName(), "TDerived");
    // Compared by address: a class has one ClassInfo object, so the parent pointer and classInfo
    // must give the same one.
    EXPECT_EQ(derived.parent(), &persistence::classInfo<TBase>());
    EXPECT_TRUE(derived.inheritsFrom(&persistence::classInfo<TBase>()));
    // An empty text means the list matches. Inherited fields are left out: FBaseInt and FName are
    // checked on TBase.
    EXPECT_EQ(persistence::checkDeclaredFields<TDerived>({"FDouble", "FLength"}), "");
    EXPECT_EQ(persistence::checkDeclaredFields<TBase>({"FBaseInt", "FName"}), "");
    EXPECT_EQ(persistence::findClass(QStringLiteral("ParameterLoads.TLoadRegular")),
              &persistence::classInfo<TLoadRegular>());
    // The lookup is case-sensitive: the same name in lower case finds nothing.
    EXPECT_EQ(persistence::findClass(QStringLiteral("parameterloads.tloadregular")), nullptr);
    EXPECT_EQ(persistence::checkDeclaredFields<TPrivate>({"FHidden"}), "");
}

// Neither order can satisfy TSwapped: one contradicts the layout, the other the declaration.
// TDerived is then checked with a list that is too short and one that is too long.
TEST(TypeRegistry, TheHelperCatchesAWrongOrMissingField) {
    EXPECT_NE(persistence::checkDeclaredFields<TSwapped>({"FSecond", "FFirst"}), ""); // layout order differs
    EXPECT_NE(persistence::checkDeclaredFields<TSwapped>({"FFirst", "FSecond"}),
              "");                                                          // declared order differs
    EXPECT_NE(persistence::checkDeclaredFields<TDerived>({"FDouble"}), ""); // one too many declared
    EXPECT_NE(persistence::checkDeclaredFields<TDerived>({"FDouble", "FLength", "FX"}), ""); // one forgotten
}

TEST(TypeRegistry, ListsAndObjectLists) {
    // TLoadRegular declares no items itself; it is an object list through its parent TLoadList.
    EXPECT_TRUE(persistence::classInfo<TLoadRegular>().isObjectList());
    EXPECT_FALSE(persistence::classInfo<TLoadRegular>().isList());
    EXPECT_TRUE(persistence::classInfo<TIntList>().isList());
    EXPECT_FALSE(persistence::classInfo<TDerived>().isList() ||
                 persistence::classInfo<TDerived>().isObjectList());
}

TEST(TypeRegistry, TypeKindsAreDeduced) {
    using persistence::TypeKind;
    EXPECT_EQ(persistence::typeInfo<uint8_t>().qualifiedName(), "System.Byte");
    EXPECT_EQ(persistence::typeInfo<TFruit>().kind(), TypeKind::Enumeration);
    // The name joins the unit and type names from the table that fastrionEnumInfo returns.
    EXPECT_EQ(persistence::typeInfo<TFruit>().qualifiedName(), "TestUnit.TFruit");
    EXPECT_EQ(persistence::typeInfo<TFruits>().kind(), TypeKind::Set);
    EXPECT_EQ(persistence::typeInfo<TLengthValue>().kind(), TypeKind::Record);
    EXPECT_EQ(persistence::typeInfo<std::unique_ptr<TBase>>().kind(), TypeKind::Class);
    EXPECT_EQ(persistence::typeInfo<QList<QString>>().kind(), TypeKind::DynArray);
    EXPECT_EQ(persistence::typeInfo<QUuid>().qualifiedName(), "System.TGUID");
    EXPECT_EQ(persistence::typeInfo<std::function<void()>>().kind(), TypeKind::Method);
}

TEST(TypeRegistry, ActualClassOfABaseTypedMember) {
    registerTestTypes();
    std::unique_ptr<TBase> member = std::make_unique<TDerived>();
    // Takes the address of the smart pointer, not of the object it owns.
    const auto ref = persistence::typeInfo<std::unique_ptr<TBase>>().object(&member);
    EXPECT_EQ(ref.type, &persistence::classInfo<TDerived>());
    // The address must be that of the TDerived object, since it goes with TDerived's class
    // information.
    EXPECT_EQ(ref.object, static_cast<void*>(static_cast<TDerived*>(member.get())));
}

namespace {
// Has no declarePersistType of its own, just the one of its base.
class TUndeclared : public TBase {};
} // namespace

// Falling back to the declaration of TBase would silently lose whatever the derived class adds, so
// asking for the object has to throw.
TEST(TypeRegistry, AnUndeclaredDerivedClassIsRefusedNotWrittenAsItsBase) {
    std::unique_ptr<TBase> member = std::make_unique<TUndeclared>();
    EXPECT_THROW(persistence::typeInfo<std::unique_ptr<TBase>>().object(&member), EPersistAssertion);
}

namespace {
struct TWithClassRef {
    const persistence::ClassInfo* FKind = nullptr;
    int32_t FValue = 1;
};
void declarePersistType(persistence::TypeBuilder<TWithClassRef>& t) {
    t.name("TestUnit.TWithClassRef");
    // Declared like an ordinary field; it is the kind of its type that keeps it out of the output.
    PERSIST_FIELD(t, FKind);
    PERSIST_FIELD(t, FValue);
}
} // namespace

TEST(TypeRegistry, ClassReferencesAreNeverWritten) {
    EXPECT_EQ(persistence::typeInfo<const persistence::ClassInfo*>().kind(), persistence::TypeKind::ClassRef);
    // FKind points to a real class, so its absence from the keys below cannot be put down to a
    // null value.
    TWithClassRef w{&persistence::classInfo<TBase>()};
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    persist.Object_SaveToPersistObject(persistObjectRef(w), root,
                                       TPersistInstanceOptions::fromInt(0x02010101));
    EXPECT_EQ(root->Keys(), QStringList({"FValue"}));
}
