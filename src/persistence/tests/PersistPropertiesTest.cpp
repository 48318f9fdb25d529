// Published properties: the property walk takes the class's own properties first, then each ancestor's,
// under the property names; the declared-only walk stops at the class itself; fields stay as they were.
#include "persistence/PersistJson.h"
#include "persistence/TypeRegistry.h"

#include <gtest/gtest.h>

namespace proptest {

class TEnvelopeBase {
public:
    virtual ~TEnvelopeBase() = default;
    QString FKind;
    int32_t FHidden = 0; // a field without a property
};

class TEnvelope : public TEnvelopeBase {
public:
    QString FJson;
    bool FIsEvent = false;
};

// FKind is declared twice, as a field and as a property, since the two walks use separate lists.
// The property name drops the leading F.
void declarePersistType(persistence::TypeBuilder<TEnvelopeBase>& t) {
    t.name("PropTest.TEnvelopeBase");
    PERSIST_FIELD(t, FKind);
    PERSIST_FIELD(t, FHidden);
    PERSIST_PROPERTY(t, FKind);
}

void declarePersistType(persistence::TypeBuilder<TEnvelope>& t) {
    // Naming the parent is what lets the walks go on to the inherited members.
    t.name("PropTest.TEnvelope").parent<TEnvelopeBase>();
    PERSIST_FIELD(t, FJson);
    PERSIST_FIELD(t, FIsEvent);
    PERSIST_PROPERTY(t, FJson);
    // The name is given by hand here, because dropping the F would leave IsEvent and not Event.
    t.property<&TEnvelope::FIsEvent>(QStringLiteral("Event"));
}

} // namespace proptest

using proptest::TEnvelope;

namespace {

// Type names are switched off and the layout is compact, so the text holds just the members in the
// order of the walk.
QString save(TEnvelope& e, TPersistInstanceData aData) {
    return TPersist_Json::Object_SaveToJsonString(
        e, TPersistInstanceOptions(aData, pinIncludedNestedInstances, picCreateIfNil, pitNeverSaveType),
        TPersistSaveOptions(pscUncompressed, psoCompact));
}

} // namespace

TEST(PersistProperties, OwnPropertiesFirstThenTheAncestorsUnderTheirNames) {
    persistence::registerPersistTypes<TEnvelope>();
    TEnvelope e;
    e.FKind = QStringLiteral("data");
    e.FHidden = 7;
    e.FJson = QStringLiteral("{}");
    e.FIsEvent = true;
    EXPECT_EQ(save(e, pidProperties), R"({"Json":"{}","Event":true,"Kind":"data"})");
    // The declared-only walk leaves out Kind, which belongs to the ancestor.
    EXPECT_EQ(save(e, pidDeclaredProperties), R"({"Json":"{}","Event":true})");
    // The field walk shows FHidden and uses the field names, so FIsEvent appears under its own
    // name here.
    EXPECT_EQ(save(e, pidFields), R"({"FJson":"{}","FIsEvent":true,"FKind":"data","FHidden":7})");

    TEnvelope back;
    const TPersistInstanceOptions options(pidProperties, pinIncludedNestedInstances, picCreateIfNil,
                                          pitNeverSaveType);
    // The keys come in another order than they are written, which makes no difference. FHidden and
    // Hidden match no property, and the load ignores both and still succeeds.
    ASSERT_TRUE(TPersist_Json::Object_LoadFromJsonString(
        QStringLiteral(R"({"Kind":"event","Json":"x","Event":true,"FHidden":3,"Hidden":4})"), back, options));
    EXPECT_EQ(back.FKind, "event");
    EXPECT_EQ(back.FJson, "x");
    EXPECT_TRUE(back.FIsEvent);
    EXPECT_EQ(back.FHidden, 0) << "a field without a property is not read by the property walk";
}
