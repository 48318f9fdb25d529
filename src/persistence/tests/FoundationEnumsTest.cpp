// The shared enumerations of the foundation take part through their name tables without any adapter.
#include "foundation/CommonTypeDefs.h"
#include "persistence/Persist.h"

#include <gtest/gtest.h>

TEST(FoundationEnums, NameTablesAndSetsPlugIn) {
    const TypeInfo& mode = persistence::typeInfo<TProductMode>();
    EXPECT_EQ(mode.kind(), persistence::TypeKind::Enumeration);
    EXPECT_EQ(mode.qualifiedName(), "CommonTypeDefs.TProductMode");
    EXPECT_EQ(mode.enumCount(), 11);
    TPersist persist;
    // An enumerator is stored as its name and not as its number, so renaming one changes what
    // files contain.
    const TProductMode value = pmEN1992_4_2018;
    auto node = persist.FromValue(mode, &value, nullptr);
    EXPECT_EQ(node->as<TPersistValue_String>()->Value, "pmEN1992_4_2018");
    // Starts from another enumerator, so the comparison below shows that the read really wrote the
    // value.
    TProductMode back = pmEurope;
    ASSERT_TRUE(persist.TryToValue(node.get(), mode, &back, nullptr));
    EXPECT_EQ(back, pmEN1992_4_2018);

    // A set becomes one string, the names in brackets with a comma and no space between them, not
    // a JSON array.
    const TShowMassketten groups{smSchiene, smBracket};
    auto set = persist.FromValue(persistence::typeInfo<TShowMassketten>(), &groups, nullptr);
    EXPECT_EQ(set->as<TPersistValue_String>()->Value, "[smSchiene,smBracket]");
}

#include "foundation/CustomUnitsRecords.h"
#include "persistence/FoundationRecords.h"

TEST(FoundationEnums, QuantityRecordsAreValueAndUnit) {
    EXPECT_EQ(persistence::checkDeclaredFields<LengthRecord>({"FValue", "FUnit", "FOnChange"}), "");
    TPersist persist;
    const ForceRecord force(12.5, fu_kN);
    auto node = persist.FromValue(persistence::typeInfo<ForceRecord>(), &force, nullptr);
    auto* object = node->as<TPersistValue_Object>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Keys(), QStringList({"FValue", "FUnit"}));
    EXPECT_EQ(object->Get_String("FUnit")->Value, "fu_kN");
    // Without its unit the force object can be read as a length, since both records use the key
    // FValue: 12.5 replaces the 3.
    object->Remove("FUnit");
    // The callback is set on purpose: finding it empty afterwards shows that reading resets the
    // field that is not stored.
    LengthRecord length(3, lu_m, [] {});
    ASSERT_TRUE(persist.TryToValue(object, persistence::typeInfo<LengthRecord>(), &length, nullptr));
    EXPECT_EQ(length.FValue, 12.5);
    EXPECT_EQ(int(length.FUnit), 0); // a missing unit reads as the first unit
    EXPECT_FALSE(length.FOnChange);
}
