// The member walk, create-if-nil, lists, interceptors and the diagnostics that can be switched on.
#include "TestTypes.h"

#include "persistence/JsonText.h"
#include "persistence/PersistInterceptors.h"
#include "persistence/PersistJson.h"

#include <gtest/gtest.h>

using namespace testtypes;

namespace {

constexpr uint32_t kPositionDocument = 0x02010101; // fields, nested, create if nil, types in object lists
// Differs from kPositionDocument in the top byte alone. With 01 there, "@Type" is written first in
// each object, the root included; with 02 only list items get it, as their last key.
constexpr uint32_t kAlwaysType = 0x01010101;

// Gives each test its own engine together with short save and load calls. GoogleTest builds a new
// fixture for every test, so engine options and registrations do not carry over, but global
// registrations do.
class PersistEngine : public ::testing::Test {
protected:
    // Runs before every test, so registerTestTypes is called many times in one process and has to
    // put up with repetition. Names in "@Type" can be resolved only for registered classes.
    void SetUp() override { registerTestTypes(); }

    // Walks the object into a new root on the fixture's engine. Callers use the returned tree
    // while the fixture lives and do not delete it.
    template <class T> TPersistValue_Object* save(T& object, uint32_t options = kPositionDocument) {
        TPersistValue_Object* root = persist.CreateRootObject();
        persist.Object_SaveToPersistObject(persistObjectRef(object), root,
                                           TPersistInstanceOptions::fromInt(options));
        return root;
    }
    // The false asks for compact text, which is why the expected strings in the tests contain no
    // blanks or line breaks.
    template <class T> QString json(T& object, uint32_t options = kPositionDocument) {
        return QString::fromUtf8(JsonText::Print(*save(object, options), false));
    }
    // Goes through the static reader, not through the persist member, so options or interceptors
    // set on that member have no effect here. Tests needing them parse with an engine of their own
    // and call Object_LoadFromPersistObject.
    template <class T> bool load(const QString& text, T& object, uint32_t options = kPositionDocument) {
        return TPersist_Json::Object_LoadFromJsonString(text, object,
                                                        TPersistInstanceOptions::fromInt(options));
    }

    TPersist persist;
};

} // namespace

TEST_F(PersistEngine, AToyHierarchyRoundTrips) {
    THolder source = filledHolder();
    const QString text = json(source, kAlwaysType); // with type names, so the base member keeps its class
    // A new THolder has nil in FBase and FLoads, so both objects below must have been created by
    // the load.
    THolder target;
    ASSERT_TRUE(load(text, target, kAlwaysType));
    EXPECT_EQ(target.FText, source.FText);
    EXPECT_EQ(target.FInt, -42);
    // 200 does not fit a signed byte, 4000000000 is above the signed 32-bit limit of 2147483647,
    // and 1234567890123 needs more than 32 bits, so a step through a narrower type would show.
    EXPECT_EQ(target.FByte, 200);
    EXPECT_EQ(target.FCardinal, 4000000000u);
    EXPECT_EQ(target.FInt64, 1234567890123);
    // Compared exactly: the text must carry enough digits to give back the same double.
    EXPECT_EQ(target.FDouble, 0.1);
    EXPECT_TRUE(target.FBool);
    EXPECT_EQ(target.FFruit, frPlum);
    EXPECT_EQ(target.FFruits, source.FFruits);
    EXPECT_EQ(target.FChar, QChar(u'Z'));
    EXPECT_EQ(target.FGuid, source.FGuid);
    EXPECT_EQ(target.FDate, source.FDate);
    EXPECT_EQ(target.FDateTime, source.FDateTime);
    EXPECT_EQ(target.FColor, source.FColor);
    EXPECT_EQ(target.FLength.FUnit, testtypes::lu_in);
    EXPECT_EQ(target.FDoubles, source.FDoubles);
    // FSkipped is not written, so this is the target's own starting value, not one that was
    // loaded.
    EXPECT_EQ(target.FSkipped, 5);
    auto* derived = dynamic_cast<TDerived*>(target.FBase.get());
    ASSERT_NE(derived, nullptr); // the derived class came back through the base-typed member
    EXPECT_EQ(derived->FName, "derived");
    EXPECT_EQ(derived->FDouble, 2.5);
    auto* loads = dynamic_cast<TLoadRegular*>(target.FLoads.get());
    ASSERT_NE(loads, nullptr);
    EXPECT_EQ(loads->FNumberOfLoads, 2);
    ASSERT_EQ(loads->FItems.size(), 2u);
    EXPECT_EQ(loads->FItems[1]->FNg.FValue, 2.0);
    // Saving the copy again must give the identical text, which also covers order, units and
    // fields not compared one by one above.
    EXPECT_EQ(json(target, kAlwaysType), text);
}

// The walk starts at the actual class and goes up: FDouble and FLength belong to TDerived,
// FBaseInt and FName to its parent. "@Type" comes ahead of both groups.
TEST_F(PersistEngine, OwnFieldsComeBeforeTheAncestors) {
    TDerived d;
    EXPECT_EQ(save(d)->Keys(), QStringList({"FDouble", "FLength", "FBaseInt", "FName"}));
    EXPECT_EQ(save(d, kAlwaysType)->Keys(),
              QStringList({"@Type", "FDouble", "FLength", "FBaseInt", "FName"}));
}

// FBase is declared as TBase but holds a TDerived. The walk follows the object, so the derived
// fields are written, and the type name is what lets a reader create the right class again.
TEST_F(PersistEngine, BaseTypedMemberIsWrittenWithItsActualClass) {
    THolder h = filledHolder();
    TPersistValue_Object* base = save(h, kAlwaysType)->Get_Object("FBase");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Keys(), QStringList({"@Type", "FDouble", "FLength", "FBaseInt", "FName"}));
    EXPECT_EQ(base->Get_String("@Type")->Value, "TestUnit.TDerived");
}

// When a nil member meets an object in the text, the class named by "@Type" is created if it is
// known and descends from the declared class. With no key, an unrelated class or an unknown name,
// the declared class is created instead, without an error.
TEST_F(PersistEngine, CreateIfNilFollowsTheTypeKeyWithinTheDeclaredClass) {
    struct Case {
        const char* typeKey;
        const ClassInfo* expected;
    } cases[] = {{"\"@Type\":\"ParameterLoads.TLoadRegular\",", &persistence::classInfo<TLoadRegular>()},
                 {"", &persistence::classInfo<TLoadList>()},
                 {"\"@Type\":\"TestUnit.TBase\",", &persistence::classInfo<TLoadList>()}, // not a TLoadList
                 {"\"@Type\":\"Nowhere.TNothing\",", &persistence::classInfo<TLoadList>()}};
    for (const Case& c : cases) {
        // A new holder per case, since creation happens only while the member is nil.
        THolder h;
        ASSERT_TRUE(load(QStringLiteral("{\"FLoads\":{%1\"@Items\":[]}}").arg(QLatin1String(c.typeKey)), h));
        ASSERT_NE(h.FLoads, nullptr) << c.typeKey;
        // Each class has one ClassInfo, so comparing addresses is enough to compare classes.
        EXPECT_EQ(persistObjectRef(*h.FLoads).type, c.expected) << c.typeKey;
    }
    THolder never;
    // The same options with create if nil switched off: the member stays nil, the data for it is
    // passed over, and the load still reports success.
    ASSERT_TRUE(load("{\"FLoads\":{\"@Items\":[]}}", never, 0x02000101));
    EXPECT_EQ(never.FLoads, nullptr);
    THolder noDefault;
    // Here create if nil is on, yet the member stays nil, and that is not treated as an error
    // either.
    ASSERT_TRUE(load("{\"FNoDefault\":{\"FValue\":1}}", noDefault));
    EXPECT_EQ(noDefault.FNoDefault, nullptr);
}

TEST_F(PersistEngine, RootTypeKeyAndNilMembers) {
    THolder h;
    TPersistValue_Object* root = save(h);
    EXPECT_FALSE(root->HasKey("@Type"));
    // A nil object member is written as null, so its key is present.
    EXPECT_NE(root->Get_Null("FBase"), nullptr);
    EXPECT_FALSE(root->HasKey("FSkipped"));
    EXPECT_EQ(save(h, kAlwaysType)->GetPairByIndex(0).Key, "@Type");
    TPersist other;
    TPersistValue_Object* excluded = other.CreateRootObject();
    // With the nested byte at zero, object members are left out altogether, not even written as
    // null, while simple fields such as FText remain.
    other.Object_SaveToPersistObject(persistObjectRef(h), excluded,
                                     TPersistInstanceOptions::fromInt(0x02010001));
    EXPECT_FALSE(excluded->HasKey("FBase"));
    EXPECT_TRUE(excluded->HasKey("FText"));
}

TEST_F(PersistEngine, GuidsAreTexts) {
    THolder h = filledHolder();
    EXPECT_EQ(save(h)->Get_String("FGuid")->Value, "{0BAC8D5A-690D-4D39-B218-6786034FD1EE}");
    THolder zero;
    TPersist p2;
    TPersistValue_Object* root = p2.CreateRootObject();
    p2.Object_SaveToPersistObject(persistObjectRef(zero), root,
                                  TPersistInstanceOptions::fromInt(kPositionDocument));
    EXPECT_EQ(root->Get_String("FGuid")->Value, "{00000000-0000-0000-0000-000000000000}");
    // h held a real GUID before, so this shows that null resets the field and does not merely
    // leave it alone.
    ASSERT_TRUE(load("{\"FGuid\":null}", h));
    EXPECT_TRUE(h.FGuid.isNull());
    try {
        load("{\"FGuid\":\"{not-a-guid}\"}", h);
        FAIL() << "a malformed GUID must raise";
    } catch (const EConvertError& e) {
        // The error names class and field ahead of the reason, so a bad value can be found in a
        // large file.
        EXPECT_TRUE(e.message().startsWith("TestUnit.THolder.FGuid: ")) << e.message().toStdString();
    }
}

TEST_F(PersistEngine, ObjectListsWriteItemsThenTheirPersistedFields) {
    THolder h = filledHolder();
    // The options declared on the member replace those passed by the caller for this list and its
    // items. That is why "@Type" stands first here although kPositionDocument was asked for.
    TPersistValue_Object* always =
        save(h, kPositionDocument)->Get_Object("FLoads"); // member carries 0x01010101
    ASSERT_NE(always, nullptr);
    EXPECT_EQ(always->Keys(), QStringList({"@Type", "@Items", "FNumberOfLoads", "FDistanceLoads"}));
    EXPECT_EQ(always->Get_Array("@Items")->Get_Object(0)->GetPairByIndex(0).Key, "@Type");

    TLoadRegular list;
    list.FItems.push_back(std::make_unique<TLoad>());
    // Saved as the root, the list has no member to take options from, so the caller's apply: no
    // type on the list itself, and the item's type at its end.
    TPersistValue_Object* plain = save(list);
    EXPECT_EQ(plain->Keys(), QStringList({"@Items", "FNumberOfLoads", "FDistanceLoads"}));
    TPersistValue_Object* item = plain->Get_Array("@Items")->Get_Object(0);
    EXPECT_EQ(item->Keys(), QStringList({"FNg", "@Type"})); // type name last under 0x02010101
    EXPECT_EQ(item->Get_String("@Type")->Value, "ParameterLoads.TLoad");

    TLoadRegular empty;
    EXPECT_EQ(json(empty),
              "{\"@Items\":[],\"FNumberOfLoads\":0,\"FDistanceLoads\":{\"FValue\":0,\"FUnit\":\"lu_mm\"}}");
}

TEST_F(PersistEngine, ReadingObjectLists) {
    TLoadRegular list;
    // An item is put in first so that the emptying by the load can be seen.
    list.FItems.push_back(std::make_unique<TLoad>());
    ASSERT_TRUE(load("{\"FNumberOfLoads\":3}", list)); // no "@Items": the list ends up empty
    EXPECT_TRUE(list.FItems.empty());
    EXPECT_EQ(list.FNumberOfLoads, 3);
    // Four entries leave two items: the object without a type becomes a TLoad with 4, and
    // TestUnit.TBase, which is no load, becomes a TLoad as well.
    ASSERT_TRUE(load("{\"@Items\":[1,\"x\",{\"FNg\":{\"FValue\":4}},{\"@Type\":\"TestUnit.TBase\"}]}", list));
    ASSERT_EQ(list.FItems.size(), 2u); // the number and the string are skipped; a foreign type falls back
    EXPECT_EQ(list.FItems[0]->FNg.FValue, 4);

    THolder h = filledHolder();
    ASSERT_TRUE(load("{}", h)); // the parent lacks the key: the list stays
    EXPECT_EQ(h.FLoads->FItems.size(), 2u);
}

TEST_F(PersistEngine, ValueListsPlainCompactAndKeyed) {
    TIntList ints;
    ints.FItems = {3, 1, 2};
    EXPECT_EQ(json(ints), "{\"@Items\":[3,1,2]}");
    // Unlike an object list, a value list keeps the place of an entry it cannot read: "x" becomes
    // 0, so 9 stays third.
    ASSERT_TRUE(load("{\"@Items\":[7,\"x\",9]}", ints));
    EXPECT_EQ(ints.FItems, (std::vector<int32_t>{7, 0, 9}));

    TPersist untyped;
    // Lets an object with numbered keys stand in for the array.
    untyped.Options().AllowLoadFromUntyped = true;
    TPersistValue_Object* root = nullptr;
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromJsonString(
        "{\"@Items\":{\"10\":4,\"2\":2,\"0\":0,\"1\":1}}", &untyped, root));
    untyped.Object_LoadFromPersistObject(root, persistObjectRef(ints),
                                         TPersistInstanceOptions::fromInt(kPositionDocument));
    // Items follow the numeric value of the keys, 0, 1, 2, 10, which gives 0, 1, 2, 4. Sorted as
    // text, "10" would come before "2" and the result would be 0, 1, 4, 2.
    EXPECT_EQ(ints.FItems, (std::vector<int32_t>{0, 1, 2, 4}));
}

namespace {

// Keeps the bytes as they are, so image members can be tested without decoding a picture.
class TPicture : public TPersistGraphic {
public:
    QByteArray FBytes;
    QByteArray SaveToBytes() const override { return FBytes; }
    void LoadFromBytes(const QByteArray& b) override { FBytes = b; }
};
void declarePersistType(persistence::TypeBuilder<TPicture>& t) {
    t.name("TestUnit.TPicture").parent<TPersistGraphic>();
}

struct TWithPicture {
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
    QString FName;
};
void declarePersistType(persistence::TypeBuilder<TWithPicture>& t) {
    t.name("TestUnit.TWithPicture");
    PERSIST_FIELD(t, FPicture);
    PERSIST_FIELD(t, FName);
}

// Writes a base member as the fixed text "mine".
class TMarker final : public TInstanceInterceptor {
public:
    using TInstanceInterceptor::TInstanceInterceptor;
    // Puts a plain text where the object would go, so the object's own fields are not walked.
    // Loading does nothing, as this class serves the saving tests.
    void Persist_InstanceValues(TPersistValue_Object* p, const QString& n, ObjectRef, const FieldInfo*,
                                TPersistInstanceOptions) override {
        p->Add_String(n, "mine");
    }
    void Load_InstanceValues(TPersistValue_Object*, const QString&, ObjectRef, const FieldInfo*,
                             TPersistInstanceOptions) override {}
};
// Same shape as TMarker with a different text, so the output tells which of the two was chosen.
class TOther final : public TInstanceInterceptor {
public:
    using TInstanceInterceptor::TInstanceInterceptor;
    void Persist_InstanceValues(TPersistValue_Object* p, const QString& n, ObjectRef, const FieldInfo*,
                                TPersistInstanceOptions) override {
        p->Add_String(n, "other");
    }
    void Load_InstanceValues(TPersistValue_Object*, const QString&, ObjectRef, const FieldInfo*,
                             TPersistInstanceOptions) override {}
};

// Both members hold a TDerived behind a TBase pointer, so a registration for either class can
// apply. Only FMarked names an interceptor in its declaration.
struct TIntercepted {
    std::unique_ptr<TBase> FMarked = std::make_unique<TDerived>();
    std::unique_ptr<TBase> FPlain = std::make_unique<TDerived>();
};
void declarePersistType(persistence::TypeBuilder<TIntercepted>& t) {
    t.name("TestUnit.TIntercepted");
    PERSIST_FIELD(t, FMarked).interceptor(&makeInstanceInterceptor<TMarker>);
    PERSIST_FIELD(t, FPlain);
}

} // namespace

TEST_F(PersistEngine, ImagesAreWrittenAsImageData) {
    // TPicture is local to this test program part and is registered here, before the first save or
    // load that meets it.
    persistence::registerPersistTypes<TPicture>();
    TWithPicture w;
    // The length is passed explicitly: four bytes, 89 50 4E 47. The first three encode to iVBO,
    // the last one alone to Rw==.
    w.FPicture->FBytes = QByteArray("\x89PNG", 4);
    const QString text = json(w);
    EXPECT_EQ(text, "{\"FPicture\":{\"ImageData\":\"data:;base64,iVBORw==\"},\"FName\":\"\"}");
    TWithPicture back;
    ASSERT_TRUE(load(text, back));
    EXPECT_EQ(back.FPicture->FBytes, w.FPicture->FBytes);
}

TEST_F(PersistEngine, InterceptorLookupOrder) {
    TIntercepted t;
    // A global registration outlasts this test and has to be taken back below. The checks in
    // between are EXPECTs, so a failure does not return early and skip that.
    TPersist::Register_Global_InstanceInterceptor("TestUnit.TDerived", &makeInstanceInterceptor<TOther>);
    TPersistValue_Object* root = save(t);
    EXPECT_EQ(root->Get_String("FMarked")->Value, "mine"); // the member's attribute wins
    EXPECT_EQ(root->Get_String("FPlain")->Value, "other");

    TPersist engine;
    // This engine knows an interceptor for the parent class only. The lookup starts at the
    // object's actual class, so the global entry for TDerived is met first.
    engine.Register_InstanceInterceptor("TestUnit.TBase", &makeInstanceInterceptor<TMarker>);
    TPersistValue_Object* r2 = engine.CreateRootObject();
    engine.Object_SaveToPersistObject(persistObjectRef(t), r2,
                                      TPersistInstanceOptions::fromInt(kPositionDocument));
    EXPECT_EQ(r2->Get_String("FPlain")->Value,
              "other"); // the nearer (global) registration beats the parent's
    TPersist::Unregister_Global_InstanceInterceptor("TestUnit.TDerived");
    TPersistValue_Object* r3 = engine.CreateRootObject();
    engine.Object_SaveToPersistObject(persistObjectRef(t), r3,
                                      TPersistInstanceOptions::fromInt(kPositionDocument));
    // With the entry for TDerived gone, the search goes up to TBase and finds the engine's own.
    EXPECT_EQ(r3->Get_String("FPlain")->Value, "mine");
}

// Reading is lenient unless told otherwise: an unknown key, a text for a number, an unknown type
// name and missing fields all pass, and FInt and FText keep their earlier values.
TEST_F(PersistEngine, DefaultOptionsRaiseNothingForMissingOrExtraData) {
    THolder h = filledHolder();
    ASSERT_TRUE(load("{\"FUnknown\":1,\"FInt\":\"text\",\"FBase\":{\"@Type\":\"No.Such\"}}", h));
    EXPECT_EQ(h.FInt, -42);
    EXPECT_EQ(h.FText, filledHolder().FText);
}

// Each block uses its own engine with its own switches, so no exception can come from a setting
// made for another block. The texts are parsed by that same engine, since the options belong to
// it.
TEST_F(PersistEngine, ValidationAndDiagnosticsWhenSwitchedOn) {
    THolder h;
    TPersist strict;
    strict.Options().Validation_AllFieldsOrPropsRequired = true;
    TPersistValue_Object* root = nullptr;
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromJsonString("{\"FText\":\"x\"}", &strict, root));
    try {
        strict.Object_LoadFromPersistObject(root, persistObjectRef(h),
                                            TPersistInstanceOptions::fromInt(kPositionDocument));
        FAIL();
    } catch (const EMissingDataForFieldOrProp& e) {
        EXPECT_TRUE(e.message().contains("Class: TestUnit.THolder")) << e.message().toStdString();
        // FText is present, so FInt is the first field found missing, and the walk stops there.
        EXPECT_TRUE(e.message().contains("Field or property: FInt")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Current path: TestUnit.THolder: FInt"))
            << e.message().toStdString();
    }

    TPersist unused;
    // The reverse check: FName has a field to go to, FExtra has none, and that leftover raises.
    unused.Options().Validation_NoUnusedData = true;
    ASSERT_TRUE(
        TPersist_Json::PersistObject_LoadFromJsonString("{\"FName\":\"x\",\"FExtra\":1}", &unused, root));
    TBase base;
    EXPECT_THROW(unused.Object_LoadFromPersistObject(root, persistObjectRef(base),
                                                     TPersistInstanceOptions::fromInt(kPositionDocument)),
                 EUnusedData);

    TPersist typeCheck;
    // The same unknown type name passes silently in the test above; this switch turns it into an
    // exception.
    typeCheck.Options().Diag_TypeNotFound = true;
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromJsonString("{\"FBase\":{\"@Type\":\"No.Such\"}}",
                                                                &typeCheck, root));
    EXPECT_THROW(typeCheck.Object_LoadFromPersistObject(root, persistObjectRef(h),
                                                        TPersistInstanceOptions::fromInt(kPositionDocument)),
                 ETypeNotFound);

    TPersist listCheck;
    listCheck.Options().Diag_ListTypeError = true;
    // TIntList is normally written without any list attribute. Requiring one makes the save fail,
    // and Diag_ListTypeError is switched on for the fault to be reported.
    listCheck.Options().AutoList_RequireAttributes = true;
    TIntList ints;
    EXPECT_THROW(listCheck.Object_SaveToPersistObject(persistObjectRef(ints), listCheck.CreateRootObject(),
                                                      TPersistInstanceOptions::fromInt(kPositionDocument)),
                 EListTypeError);
}

namespace {
struct TNode {
    TNode* FNext = nullptr;
};
void declarePersistType(persistence::TypeBuilder<TNode>& t) {
    t.name("TestUnit.TNode");
    PERSIST_FIELD(t, FNext);
}
} // namespace

TEST_F(PersistEngine, TheLoopDiagnosticStopsACycle) {
    // The node is its own successor, so following FNext comes back to the same object without end,
    // and the diagnostic has to break off the walk. The plain pointer owns nothing, so the cycle
    // causes no double delete.
    TNode node;
    node.FNext = &node;
    TPersist looping;
    looping.Options().Diag_InfiniteLoop = true;
    try {
        looping.Object_SaveToPersistObject(persistObjectRef(node), looping.CreateRootObject(),
                                           TPersistInstanceOptions::fromInt(kPositionDocument));
        FAIL();
    } catch (const EInfiniteLoop& e) {
        EXPECT_TRUE(e.message().startsWith("vAvodedoruzi: Infinite loop"));
    }
}

namespace {
struct TWrongList {
    std::unique_ptr<TBase> FNotAList = std::make_unique<TBase>();
};
void declarePersistType(persistence::TypeBuilder<TWrongList>& t) {
    t.name("TestUnit.TWrongList");
    // Declares a member as a list although TBase has no items. The declaration itself is accepted;
    // the fault appears only when a save reaches the member.
    PERSIST_FIELD(t, FNotAList).persistList(true, false);
}
} // namespace

TEST_F(PersistEngine, AListAttributeOnAClassWithoutItemsIsADeclarationFault) {
    TWrongList w;
    try {
        save(w);
        FAIL();
    } catch (const EPersistAssertion& e) {
        // The message names the class that fails to be a list, not the holder or the field.
        EXPECT_EQ(e.message(), "ListInfo invalid: TestUnit.TBase");
    }
}
