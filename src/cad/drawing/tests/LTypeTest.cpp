/*
 * Checks the document's line type table and its entries: the standard set built by a clear,
 * lookups, guarded deletion, deep copies and the comparison of complex elements. The fixture gives
 * each test its own document, so changes to the table, the handle seed or the current line type
 * stay inside one test. The pattern generator is the exception: it is installed on the class
 * itself, so the test that sets it also has to take it out again.
 */
#include "TableTestSupport.h"

#include "cad/drawing/CADLType.h"
#include "platform/RuntimeErrors.h"

#include <cmath>

namespace {

using LTypeTest = DocumentTest;

// Gathers the pattern into a vector so that one comparison covers length, order and values; a
// solid line gives an empty vector.
std::vector<double> Dashes(const TCAD_LType& ltype) {
    std::vector<double> dashes;
    for (int i = 0; i < ltype.Linestyle().dashlength().Count(); ++i)
        dashes.push_back(ltype.Linestyle().dashlength().Get(i));
    return dashes;
}

TEST_F(LTypeTest, ClearGivesTheFiveStandardLineTypes) {
    TCAD_LTypeList& ltypes = *doc.LTypes;
    ltypes.Clear(false);
    EXPECT_EQ(ltypes.Count(), 0);
    EXPECT_EQ(doc.CurrentLType(), nullptr);
    EXPECT_EQ(ltypes.UniObjectID(), -3);

    // Set before the clear because the entries draw their handles from this hexadecimal seed: 1E,
    // 1F, then 20 to 22.
    doc.Globals->Handseed = "1E";
    ltypes.Clear(true);
    struct Row {
        const char* name;
        const char* description;
        double patternLength;
        std::vector<double> dashes;
        const char* handle;
    };
    // The pattern length is the sum of the absolute dash lengths: 5 + 5 + 0 + 5 = 15 for the
    // dash-dotted row. Negative values are gaps and zero is a dot.
    const Row rows[] = {
        {"Continuous", "Solid __________", 0, {}, "1E"},
        {"Dashed line", "Dashed line - - - - - ", 10, {5, -5}, "1F"},
        {"Dotted line", "Dotted line . . . . . . .", 5, {-5, 0}, "20"},
        {"Dash-dotted line", "Dash-dotted line - . - . - . - ", 15, {5, -5, 0, -5}, "21"},
        {"Dash-dot-dotted line", "Dash-dot-dotted line - . . - . .", 20, {5, -5, 0, -5, 0, -5}, "22"},
    };
    ASSERT_EQ(ltypes.Count(), 5);
    for (int id = 0; id < 5; ++id) {
        const Row& row = rows[id];
        const TCAD_LType& ltype = *ltypes.GetItem(id);
        EXPECT_EQ(ltype.ID(), id);
        EXPECT_EQ(ltype.Name(), QLatin1String(row.name));
        EXPECT_EQ(ltype.Description(), QLatin1String(row.description)) << row.name;
        EXPECT_EQ(ltype.Linestyle().PatternLength, row.patternLength) << row.name;
        // The element count is kept in several places; Flag73, DashCount and the complex elements
        // must all agree with the dash list.
        EXPECT_EQ(ltype.Linestyle().Flag73, row.dashes.size()) << row.name;
        EXPECT_EQ(ltype.DashCount(), int(row.dashes.size())) << row.name;
        EXPECT_EQ(Dashes(ltype), row.dashes) << row.name;
        EXPECT_EQ(ltype.Linestyle().complexelement().Count(), int(row.dashes.size())) << row.name;
        EXPECT_EQ(ltype.Handle(), QLatin1String(row.handle)) << row.name;
        EXPECT_EQ(ltype.Flag70(), 0);
    }
    EXPECT_EQ(doc.CurrentLType(), ltypes.GetItem(0));
    EXPECT_EQ(doc.CurrentLineTypeID(), 0);
    EXPECT_EQ(doc.LineTypeByID(1), ltypes.GetItem(1));
    EXPECT_EQ(doc.FirstLineType(), ltypes.GetItem(0));
}

TEST_F(LTypeTest, LookupsTakeTheLastMatchAndFreeIDsTheSmallestGap) {
    TCAD_LTypeList& ltypes = *doc.LTypes;
    TCAD_LType* first = ltypes.NewLType("Same");
    TCAD_LType* second = ltypes.NewLType("Same");
    // Names need not be unique; of two equal ones the higher index wins, and case matters.
    EXPECT_EQ(ltypes.IndexOfName("Same"), 1);
    EXPECT_EQ(ltypes.IndexOfName("same"), -1);
    first->SetHandle("A");
    second->SetHandle("A");
    EXPECT_EQ(ltypes.GetLType_ByHandle("A"), second);
    EXPECT_EQ(ltypes.GetLType_ByID(7), nullptr);
    // An unknown ID gives null, but an index past the end throws; only 0 and 1 exist here.
    EXPECT_THROW(ltypes.GetItem(2), EListIndexOutOfRange);

    struct Case {
        std::vector<int> ids;
        int expected;
    };
    const Case cases[] = {{{}, 0}, {{1, 0}, 2}, {{0, 2}, 1}, {{2, 1, 0}, 3}};
    for (const Case& c : cases) {
        // A table of its own for each case keeps earlier IDs from filling the gaps; {0, 2} leaves
        // 1 free, while {2, 1, 0} has no gap and gives 3.
        TCAD_LTypeList table(&doc);
        for (int id : c.ids)
            table.NewLType("x")->SetID(id);
        EXPECT_EQ(table.GetLocalFree_LTypeID(), c.expected) << c.ids.size();
    }
}

TEST_F(LTypeTest, DeletionGuardsAndUsage) {
    TCAD_LTypeList& ltypes = *doc.LTypes;
    ltypes.Clear(true);
    EXPECT_FALSE(ltypes.Delete(0));
    doc.SetCurrentLType(ltypes.GetItem(2));
    EXPECT_FALSE(ltypes.Delete(2));
    EXPECT_EQ(AskedTexts(), (QStringList{"Can not delete LType", "Can not delete LType"}));
    EXPECT_EQ(dialogs->asked()[0].kind, platform::MessageKind::Warning);
    // Moves the later entries down by one, so the current line type goes from index 2 to index 1.
    EXPECT_TRUE(ltypes.Delete(1));
    EXPECT_EQ(ltypes.Count(), 4);

    TCAD_LType* bare = ltypes.NewLType("Bare");
    // Without a handle, an ID below 5 alone counts as used; once a handle is set, the tree walk
    // decides.
    bare->SetID(3);
    EXPECT_TRUE(bare->IsLTypeUsed()) << "no handle and an ID below 5";
    bare->SetHandle("99");
    EXPECT_FALSE(bare->IsLTypeUsed());
    doc.TreeWalks.IsLTypeUsed = [](std::int32_t id) { return id == 3; };
    EXPECT_TRUE(bare->IsLTypeUsed());

    // Index 1 holds the current line type since the deletion above, so replacing it must clear the
    // document's reference.
    ltypes.SetItem(1, std::make_unique<TCAD_LType>("Other", &ltypes));
    EXPECT_EQ(doc.CurrentLType(), nullptr);
    // Asking for the ID makes the first entry current, so the null check has to come before it.
    EXPECT_EQ(doc.CurrentLineTypeID(), 0) << "the first line type becomes current";
    EXPECT_EQ(doc.CurrentLType(), ltypes.GetItem(0));
}

TEST_F(LTypeTest, AssignCopiesThePatternDeeply) {
    TCAD_LTypeList& ltypes = *doc.LTypes;
    ltypes.Clear(true);
    TCAD_LType copy("Copy", &ltypes);
    // Assign leaves this index alone, and NextDash steps before it reads: from 1 it gives element
    // 2 (0), element 3 (-5), then element 0 (5).
    copy.SetCurDashIndex(1);
    copy.Assign(*ltypes.GetItem(3));
    EXPECT_EQ(copy.Name(), QStringLiteral("Dash-dotted line"));
    EXPECT_EQ(copy.Parentlist(), &ltypes);
    EXPECT_EQ(copy.CurDashIndex(), 1);
    EXPECT_EQ(Dashes(copy), (std::vector<double>{5, -5, 0, -5}));
    ltypes.GetItem(3)->Linestyle().dashlength().Put(0, 9);
    EXPECT_EQ(copy.Linestyle().dashlength().Get(0), 5);
    EXPECT_EQ(copy.NextDash(), 0);
    EXPECT_EQ(copy.NextDash(), -5);
    EXPECT_EQ(copy.NextDash(), 5) << "the walk wraps to the first element";
}

TEST_F(LTypeTest, ComplexElementsCompareByOffsetDistance) {
    TComplexLineTypeList list;
    TComplexLineType a;
    a.Flag44 = 3;
    a.Flag45 = 4;
    a.Flag9 = "first";
    list.Add(a);
    TComplexLineType b = a;
    // (0, 5) is as long as (3, 4), so both elements compare equal although their texts differ; the
    // probe (-5, 0) matches both and the first one wins.
    b.Flag44 = 0;
    b.Flag45 = 5;
    b.Flag9 = "second";
    list.Add(b);
    TComplexLineType probe;
    probe.Flag44 = -5;
    EXPECT_EQ(list.IndexOf(probe), 0);
    // Removal uses the same comparison, so a probe that was never added takes out the first
    // element of length 5.
    EXPECT_EQ(list.Remove(probe), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0).Flag9, QStringLiteral("second"));
    probe.Flag44 = 1;
    EXPECT_EQ(list.IndexOf(probe), -1);
    EXPECT_THROW(list.GetItem(1), EListIndexOutOfRange);
    EXPECT_LT(TComplexLineTypeComparer().Compare(probe, b), 0);
}

TEST_F(LTypeTest, AnInstalledGeneratorTakesThePlaceOfTheWalks) {
    doc.LTypes->Clear(true);
    TCAD_LType& dashed = *doc.LTypes->GetItem(1);
    TCAD_EntityList pattern(&doc, eltLinetype);
    TCAD_EntityList entities(&doc, eltStandard);
    UsageEntity entity(&entities);
    EXPECT_TRUE(dashed.MakesPatterns());
    dashed.GetLTypePoints(&entity, &pattern);
    EXPECT_EQ(pattern.Count(), 0) << "no walk for the kind";

    const TCAD_LType* seenLType = nullptr;
    TCAD_Entity* seenEntity = nullptr;
    TCAD_EntityList* seenList = nullptr;
    TCAD_LType::InstallPatternGenerator([&](const TCAD_LType& l, TCAD_Entity* e, TCAD_EntityList* list) {
        seenLType = &l;
        seenEntity = e;
        seenList = list;
    });
    // The call through the base interface must reach the same generator with the same arguments.
    const TCAD_LTypeView& view = dashed;
    EXPECT_TRUE(view.MakesPatterns());
    view.GetLTypePoints(&entity, &pattern);
    // An empty function uninstalls the generator; left in place, it would refer to this test's
    // locals after they are gone.
    TCAD_LType::InstallPatternGenerator({});
    EXPECT_EQ(seenLType, &dashed);
    EXPECT_EQ(seenEntity, &entity);
    EXPECT_EQ(seenList, &pattern);
    EXPECT_TRUE(dashed.MakesPatterns());
}

} // namespace
