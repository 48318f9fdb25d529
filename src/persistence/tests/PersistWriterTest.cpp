// The text written straight from the objects is the text of the value tree, for every kind of member, list
// form, option and interceptor, and where keys repeat (the tree keeps the later value at the later place).
#include "TestTypes.h"

#include "persistence/JsonText.h"
#include "persistence/PersistContainer.h"
#include "persistence/PersistJson.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>

using namespace testtypes;

namespace {

// A derived class whose field shadows one of its parent's: both are written under the one key.
class TShadowBase {
public:
    // Objects of the derived class are owned through pointers to this base, so the destructor has
    // to be virtual.
    virtual ~TShadowBase() = default;
    int32_t FValue = 1;
    QString FName = QStringLiteral("base");
};
class TShadowing : public TShadowBase {
public:
    // The type and the value differ from the parent's field, so the text reveals which of the two
    // was written.
    double FValue = 2.5;
};
void declarePersistType(persistence::TypeBuilder<TShadowBase>& t) {
    t.name("TestWriter.TShadowBase");
    PERSIST_FIELD(t, FValue);
    PERSIST_FIELD(t, FName);
}
void declarePersistType(persistence::TypeBuilder<TShadowing>& t) {
    // The own fields are walked before the parent's, so the parent's FValue comes later and
    // replaces this one in the tree.
    t.name("TestWriter.TShadowing").parent<TShadowBase>();
    PERSIST_FIELD(t, FValue);
}

// A record whose two fields share a key.
struct TTwoKeys {
    double FA = 1;
    // FB is declared after FA under the same key, so the object ends up with X holding 2.
    double FB = 2;
    std::function<void()> FCallback; // converts to nothing
};
void declarePersistType(persistence::TypeBuilder<TTwoKeys>& t) {
    t.name("TestWriter.TTwoKeys");
    PERSIST_FIELD(t, FA).persist("X");
    PERSIST_FIELD(t, FB).persist("X");
    PERSIST_FIELD(t, FCallback);
}

// An object list whose own field takes the items key.
class TClashingList {
public:
    std::vector<std::unique_ptr<TShadowBase>> FItems;
    int32_t FCount = 3;
};
void declarePersistType(persistence::TypeBuilder<TClashingList>& t) {
    t.name("TestWriter.TClashingList").listItems<&TClashingList::FItems>();
    // This key equals the default items key, so the list's items and the count compete for one
    // place. Under another items key, as in the camel case setting, they do not clash.
    PERSIST_FIELD(t, FCount).persist("@Items");
}

// Writes an intercepted member as an object of its own; an intercepted root (or list item) gets a type key
// of its own, which a type key written after it replaces.
class TStamp final : public TInstanceInterceptor {
public:
    using TInstanceInterceptor::TInstanceInterceptor;
    void Persist_InstanceValues(TPersistValue_Object* p, const QString& n, ObjectRef, const FieldInfo*,
                                TPersistInstanceOptions) override {
        if (n.isEmpty()) {
            // The key is taken from the options and not spelled out, so it follows a changed type
            // key, even one that clashes with a field.
            p->Add_String(fPersist.Options().NameTypeString, "stamped");
            p->Add_Number("stamp", 7);
        } else {
            // The object goes under the member's name into the parent object p, so the member
            // becomes {"stamp":7} and its real fields do not appear.
            p->Add_Object(n)->Add_Number("stamp", 7);
        }
    }
    // Nothing in these tests reads through the interceptor, but the override is needed to have a
    // complete class.
    void Load_InstanceValues(TPersistValue_Object*, const QString&, ObjectRef, const FieldInfo*,
                             TPersistInstanceOptions) override {}
};

class TWriterHolder {
public:
    TTwoKeys FRecord;
    // The declared type is the base and the object is the derived class, so the writer has to go
    // by the real type to reach both FValue fields.
    std::unique_ptr<TShadowBase> FShadow = std::make_unique<TShadowing>();
    std::unique_ptr<TClashingList> FClashing = std::make_unique<TClashingList>();
    std::unique_ptr<TBase> FStamped = std::make_unique<TDerived>();
    std::vector<TFruit> FFruitList{frPear, frPlum};
    std::vector<testtypes::TLengthValue> FLengths{testtypes::TLengthValue{1, testtypes::lu_m, {}},
                                                  testtypes::TLengthValue{2, testtypes::lu_in, {}}};
    double FNan = std::numeric_limits<double>::quiet_NaN();
    double FInfinity = -std::numeric_limits<double>::infinity();
    // The text mixes characters that JSON must escape, the tab, quotes, backslash and control
    // character, with a two-byte letter and an emoji, which takes two UTF-16 units in a QString.
    // The space after \x01 ends the hexadecimal escape.
    QString FText = QString::fromUtf8("tab\t \"q\" \\ \x01 é 😀");
};
void declarePersistType(persistence::TypeBuilder<TWriterHolder>& t) {
    t.name("TestWriter.TWriterHolder");
    PERSIST_FIELD(t, FRecord);
    PERSIST_FIELD(t, FShadow);
    PERSIST_FIELD(t, FClashing);
    // This interceptor hangs on the member itself, so it works in every setting, unlike those
    // registered by type name further down.
    PERSIST_FIELD(t, FStamped).interceptor(&makeInstanceInterceptor<TStamp>);
    PERSIST_FIELD(t, FFruitList);
    PERSIST_FIELD(t, FLengths);
    PERSIST_FIELD(t, FNan);
    PERSIST_FIELD(t, FInfinity);
    PERSIST_FIELD(t, FText);
}

// The shared holder with a few more cases for the text: a line break, a large number, a nil list item.
THolder richHolder() {
    THolder h = filledHolder();
    h.FText += "\r\n";
    h.FDoubles.push_back(1e300);
    // The null pointer stands after the real loads, so the writer also has to handle an item
    // without an object.
    h.FLoads->FItems.push_back(nullptr);
    return h;
}

// The struct owns every source object, and the references from all() point into it, so it has to
// outlive them.
struct Roots {
    THolder holder = richHolder();
    THolder empty;
    TWriterHolder writerHolder;
    TShadowing shadowing;
    TLoadRegular loads;
    TIntList ints;
    TClashingList clashing;
    TDerived derived;

    Roots() {
        loads.FItems.push_back(std::make_unique<TLoad>());
        loads.FItems.push_back(std::make_unique<TLoad>());
        ints.FItems = {3, 1, 2};
        // Both clashing lists get the same three items: a derived object, a null and a base
        // object. That covers repeated keys inside list items as well as on the list itself.
        for (TClashingList* list : {&clashing, writerHolder.FClashing.get()}) {
            list->FItems.push_back(std::make_unique<TShadowing>());
            list->FItems.push_back(nullptr);
            list->FItems.push_back(std::make_unique<TShadowBase>());
        }
    }
    std::vector<std::pair<const char*, ObjectRef>> all() {
        return {{"holder", persistObjectRef(holder)},
                {"empty holder", persistObjectRef(empty)},
                {"writer holder", persistObjectRef(writerHolder)},
                {"shadowing", persistObjectRef(shadowing)},
                {"object list", persistObjectRef(loads)},
                {"value list", persistObjectRef(ints)},
                {"clashing list", persistObjectRef(clashing)},
                {"derived", persistObjectRef(derived)},
                {"nothing", ObjectRef{}}};
    }
};

// This is the reference result: the object is first turned into a value tree, where repeated keys
// are settled, and the tree is then printed.
QByteArray treeText(TPersist& persist, ObjectRef aSource, uint32_t aOptions, bool aPretty) {
    TPersistValue_Object* root = persist.CreateRootObject();
    persist.Object_SaveToPersistObject(aSource, root, TPersistInstanceOptions::fromInt(aOptions));
    return JsonText::Print(*root, aPretty);
}

// Here no tree is built by the caller. The writer hands its text to the sink in pieces, and
// Collect joins them into one array.
QByteArray writtenText(TPersist& persist, ObjectRef aSource, uint32_t aOptions, bool aPretty) {
    return JsonText::Collect([&](const JsonText::ChunkSink& sink) {
        JsonText::Writer writer(aPretty, sink);
        persist.Object_SaveToWriter(aSource, writer, TPersistInstanceOptions::fromInt(aOptions));
        // Finish comes after the whole object is written and inside the callback, while the sink
        // can still take text.
        writer.Finish();
    });
}

class PersistWriter : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        persistence::registerPersistTypes<TShadowBase, TShadowing, TClashingList, TWriterHolder>();
    }
};

} // namespace

TEST_F(PersistWriter, WritesTheTextOfTheTree) {
    // Each entry is a name for the failure message and a function that configures a new engine.
    struct Engine {
        const char* what;
        std::function<void(TPersist&)> setUp;
    };
    const Engine engines[] = {
        {"defaults", [](TPersist&) {}},
        {"compact lists", [](TPersist& p) { p.Options().AutoList_Compact = true; }},
        {"sets as arrays, enumerations as numbers",
         [](TPersist& p) {
             p.Options().PersistSetAsArray = true;
             p.Options().PersistEnumAsString = false;
         }},
        {"non-finite numbers as texts",
         [](TPersist& p) {
             p.Options().PersistNanAsString = true;
             p.Options().PersistInfinityAsString = true;
         }},
        {"camel case, own key names",
         [](TPersist& p) {
             p.Options().NameConversion = pncPascalCase_CamelCase;
             // The type key and a real field now share a name, so a repeated key arises wherever a
             // type name is written for an object with an FName field.
             p.Options().NameTypeString = "FName"; // clashes with a field
             p.Options().NameItemsArray = "items";
         }},
        {"interceptors for roots, list items and members",
         [](TPersist& p) {
             // These two are registered by type name, so they also reach roots and list items,
             // which have no member declaration to carry an interceptor.
             p.Register_InstanceInterceptor("TestUnit.TBase", &makeInstanceInterceptor<TStamp>);
             p.Register_InstanceInterceptor("TestWriter.TShadowBase", &makeInstanceInterceptor<TStamp>);
         }},
    };
    // Fields with nested objects and type names in lists; always type names; never create; declared fields
    // only; nested objects left out; no data.
    const uint32_t instanceOptions[] = {0x02010101, 0x01010101, 0x02000101,
                                        0x02010102, 0x02010001, 0x02010100};
    // The sources are built once and shared by every combination: 6 settings, 9 roots, 6 option
    // values and 2 layouts make 648 comparisons.
    Roots roots;
    for (const Engine& engine : engines)
        for (const auto& [what, root] : roots.all())
            for (uint32_t options : instanceOptions)
                for (bool pretty : {false, true}) {
                    // With this many combinations in one test, the trace is what tells which of
                    // them failed.
                    SCOPED_TRACE(testing::Message()
                                 << engine.what << ", " << what << ", options 0x" << std::hex << options
                                 << (pretty ? ", pretty" : ", compact"));
                    // Each way gets an engine of its own with the same settings, so nothing that
                    // one save leaves behind can influence the other.
                    TPersist forTree;
                    TPersist forText;
                    engine.setUp(forTree);
                    engine.setUp(forText);
                    const QByteArray expected = treeText(forTree, root, options, pretty);
                    EXPECT_EQ(writtenText(forText, root, options, pretty).toStdString(),
                              expected.toStdString());
                }
}

TEST_F(PersistWriter, RepeatedKeysKeepTheLaterValueAtTheLaterPlace) {
    TShadowing shadowing;
    // The walk meets FValue with 2.5, then FValue with 1, then FName. Keeping the first value
    // would give 2.5 in the text.
    const auto text = TPersist_Json::Object_SaveToJsonString(
        shadowing, TPersistInstanceOptions::fromInt(0x02010101), TPersistSaveOptions::fromInt(0x0001));
    EXPECT_EQ(text.toStdString(),
              "{\"FValue\":1,\"FName\":\"base\"}"); // the own field first, replaced by the parent's
}

TEST_F(PersistWriter, TheEntryPointsWriteTheBytesOfTheTree) {
    Roots roots;
    const ObjectRef holder = persistObjectRef(roots.holder);
    const auto options = TPersistInstanceOptions::fromInt(0x02010101);
    TPersist persist;
    // The tree is built once and only printed in the loop, while the other side starts from the
    // object in each pass.
    TPersistValue_Object* tree = persist.CreateRootObject();
    persist.Object_SaveToPersistObject(holder, tree, options);
    QTemporaryDir folder;
    // The low byte selects the compression and the high byte the layout, so the list varies both,
    // together and separately.
    for (uint16_t saveOptions : {0x0000, 0x0001, 0x0100, 0x0101, 0x0200, 0x0201, 0x0002}) {
        SCOPED_TRACE(saveOptions);
        const auto o = TPersistSaveOptions::fromInt(saveOptions);
        EXPECT_EQ(TPersist_Json::Object_SaveToJsonString(holder, options, o).toStdString(),
                  TPersist_Json::PersistObject_SaveToJsonString(tree, o).toStdString());
        // The two names are used again in each pass, so every save has to replace the content from
        // the pass before.
        const QString written = folder.filePath("written"), printed = folder.filePath("printed");
        TPersist_Json::Object_SaveToFile(holder, written, options, o);
        TPersist_Json::PersistObject_SaveToFile(tree, printed, o);
        // The files are opened again from disk and compared as raw bytes, so a difference in the
        // container would show as well as one in the text.
        QFile a(written), b(printed);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
    }
}
