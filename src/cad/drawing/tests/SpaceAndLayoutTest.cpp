/*
 * Checks the document's tables of model spaces, paper spaces and layouts: how entries are found,
 * added, replaced and copied, and which of these steps fire a change event. TableEvents hooks a
 * table's OnChange, and the tests compare its running count after each step, so the expected
 * numbers build on one another and a new call in the middle shifts all that follow. The remaining
 * tests look at ownership: a space's entities and matrix, and the document's reference to its
 * current space.
 */
#include "TableTestSupport.h"

#include "cad/drawing/CADLayout.h"
#include "cad/drawing/CADPaperSpace.h"

namespace {

// Counts a table's events and remembers the last sender.
struct TableEvents {
    // The handler captures this, so a copied TableEvents would stay at the values it was copied
    // with. Hooking the same table again replaces the earlier handler.
    template <class Table> explicit TableEvents(Table& table) {
        table.OnChange = [this](const void* sender) {
            ++count;
            last = sender;
        };
    }
    int count = 0;
    const void* last = nullptr;
};

using SpaceTest = DocumentTest;

TEST_F(SpaceTest, TheModelSpaceTableAlwaysHoldsTheStandardSpace) {
    TCAD_ModelSpaceList& spaces = *doc.ModelSpaces;
    ASSERT_EQ(spaces.Count(), 1);
    EXPECT_EQ(spaces.Get(0)->Name(), QStringLiteral("Modellbereich"));
    EXPECT_EQ(spaces.Get(0)->ModelSpaceHandle(), QStringLiteral("Modellbereich"));
    EXPECT_EQ(spaces.UniObjectID(), -8);

    TCAD_ModelSpace* standard = spaces.Get(0);
    // Written before the events are hooked, so it does not enter the count below.
    standard->SetBasePoint({1, 2, 3});
    TableEvents events(spaces);
    // The name asked for is ignored: the one space comes back under its old name, and the call
    // still fires once.
    EXPECT_EQ(spaces.GetOrAddModelSpace("Other"), standard);
    EXPECT_EQ(standard->Name(), QStringLiteral("Modellbereich"));
    EXPECT_EQ(events.count, 1);

    // Clear frees the old space and leaves a new standard one, so the checks fetch it again
    // instead of using the standard pointer.
    spaces.Clear();
    ASSERT_EQ(spaces.Count(), 1);
    EXPECT_EQ(spaces.Get(0)->ModelSpaceHandle(), QStringLiteral("Modellbereich"));
    // The lookup by name ignores letter case, the lookup by handle does not.
    EXPECT_EQ(spaces.GetModelSpace("MODELLBEREICH"), spaces.Get(0));
    EXPECT_EQ(spaces.GetModelSpace_ByHandle("modellbereich"), nullptr);
}

// A model space table cannot come to hold a second space (GetOrAddModelSpace returns the one there is,
// Put replaces it), so the source here holds one.
TEST_F(SpaceTest, AssigningModelSpacesCopiesAllButTheBasePoint) {
    TCAD_ModelSpaceList source(&doc);
    TCAD_ModelSpace* from = source.Get(0);
    from->SetName("One");
    from->SetDescription("first");
    from->SetBasePoint({1, 1, 1});
    source.SetStatus_Deleted(true);
    TCAD_ModelSpaceList target(&doc);
    // Three base points tell the outcomes apart: 1,1,1 would mean it was copied and 7,8,9 that the
    // target's old space survived. The 0,0,0 expected below belongs to a space newly made by
    // Assign.
    target.Get(0)->SetBasePoint({7, 8, 9});
    TableEvents events(target);

    target.Assign(source);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.Get(0)->Name(), QStringLiteral("One"));
    EXPECT_EQ(target.Get(0)->Description(), QStringLiteral("first"));
    EXPECT_EQ(target.Get(0)->ModelSpaceHandle(), QStringLiteral("Modellbereich"));
    EXPECT_EQ(target.Get(0)->BasePoint(), (TPoint3D{0, 0, 0})) << "the new standard space keeps its own";
    EXPECT_TRUE(target.Status_Deleted());
    EXPECT_GE(events.count, 1);
}

TEST_F(SpaceTest, PaperSpacesFindNamesInAnyCaseAndRelayChanges) {
    TCAD_PaperSpaceList& spaces = *doc.PaperSpaces;
    EXPECT_EQ(spaces.UniObjectID(), -6);
    EXPECT_EQ(spaces.SecurityValue, 2147483647);
    EXPECT_EQ(spaces.Serverinfo, siNone);
    TableEvents events(spaces);
    // NewPaperSpace fires nothing, while Create_Or_Find_PaperSpace returns an index and fires when
    // it has to add: "SHEET" finds entry 0, "Detail" becomes entry 1, and the two calls together
    // give one event.
    TCAD_PaperSpace* sheet = spaces.NewPaperSpace("Sheet");
    EXPECT_EQ(events.count, 0);
    EXPECT_EQ(spaces.Create_Or_Find_PaperSpace("SHEET"), 0);
    EXPECT_EQ(spaces.Count(), 1);
    EXPECT_EQ(spaces.Create_Or_Find_PaperSpace("Detail"), 1);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.last, &spaces);

    // A change inside a space reaches the table's handler with the space as sender, not the table.
    sheet->SetDescription("Plan");
    EXPECT_EQ(events.count, 2);
    EXPECT_EQ(events.last, sheet);
    // The description is compared without regard to letter case, so "PLAN" counts as unchanged: it
    // is neither stored nor reported.
    sheet->SetDescription("PLAN");
    EXPECT_EQ(sheet->Description(), QStringLiteral("Plan"));
    EXPECT_EQ(events.count, 2);
    // This setter does not compare: writing back the present handle still fires.
    sheet->SetLayoutObjHandle(sheet->LayoutObjHandle());
    EXPECT_EQ(events.count, 3);
    sheet->SetBasePoint({0, 0, 0});
    sheet->SetName("Sheet");
    sheet->SetXRefPath("/x");
    EXPECT_EQ(events.count, 3);

    EXPECT_EQ(spaces.Delete(1), 0);
    EXPECT_EQ(spaces.Count(), 1);
    EXPECT_EQ(events.count, 3) << "Delete fires nothing";
    // A name that is not found gives -1 and no event; the step from 3 to 4 comes from Clear.
    EXPECT_EQ(spaces.Remove("missing"), -1);
    spaces.Clear();
    EXPECT_EQ(spaces.Count(), 0);
    EXPECT_EQ(events.count, 4);
}

TEST_F(SpaceTest, PaperSpacesOwnEntitiesAndTheirMatrix) {
    TCAD_PaperSpaceList& spaces = *doc.PaperSpaces;
    TCAD_PaperSpace* sheet = spaces.NewPaperSpace("Sheet");
    // The matrix a new paper space starts with keeps x and reverses y and z, so (1, 2, 3) becomes
    // (1, -2, -3).
    const Matrix reversed{{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(sheet->OCS().val[r][c], reversed.val[r][c]) << r << c;

    // The translation lies in row 3, so val[3][0] is 1. Overwriting it with 99 and then freeing
    // the caller's matrix shows that the space holds neither a pointer nor a reference to it.
    auto caller = std::make_unique<Matrix>(TMatrixUtils::TranslateMatrix({1, 2, 3}));
    sheet->SetOCS(*caller);
    caller->val[3][0] = 99;
    EXPECT_EQ(sheet->OCS().val[3][0], 1) << "the space keeps its own copy";
    caller.reset();

    TCAD_EntityList* list = sheet->EntityList();
    EXPECT_EQ(list->Document(), &doc);
    list->AddEntity(std::make_unique<UsageEntity>(list));
    const QString handle = list->GetItem(0)->Entityhandle();
    spaces.NewPaperSpace("Empty");
    EXPECT_EQ(spaces.GetEntityByHandle(handle), list->GetItem(0));
    EXPECT_EQ(spaces.GetEntityByHandle("none"), nullptr);
    doc.Layers->Clear(true);
    // The limits start the wrong way round, the maximum far below the minimum, so that the first
    // point replaces both.
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    EXPECT_TRUE(sheet->max_min_extents(emax, emin));

    TCAD_PaperSpaceList copy(&doc);
    copy.Assign(spaces);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Get(0)->EntityList()->Count(), 1);
    // The source holds a translation by now, whose val[1][1] is 1; the -1 is that of the starting
    // matrix.
    EXPECT_EQ(copy.Get(0)->OCS().val[1][1], -1) << "assign leaves the matrix";
}

TEST_F(SpaceTest, FreeingTheCurrentSpaceClearsTheDocumentsReference) {
    TCAD_PaperSpace* sheet = doc.PaperSpaces->NewPaperSpace("Sheet");
    doc.SetCurrentSpace(sheet);
    // Put frees the space it replaces. The document's reference is cleared and does not move on to
    // the new entry, and the same holds for Clear below, although that leaves a standard space in
    // the table.
    doc.PaperSpaces->Put(0, std::make_unique<TCAD_PaperSpace>(&doc));
    EXPECT_EQ(doc.CurrentSpace(), nullptr);
    doc.SetCurrentSpace(doc.ModelSpaces->Get(0));
    doc.ModelSpaces->Clear();
    EXPECT_EQ(doc.CurrentSpace(), nullptr);
}

using LayoutTest = DocumentTest;

TEST_F(LayoutTest, EveryWriteFiresAndSaveSizeCountsTheTexts) {
    TCAD_Layout layout(&doc);
    int fired = 0;
    layout.OnChange = [&](const void* sender) {
        EXPECT_EQ(sender, &layout);
        ++fired;
    };
    // The setters do not compare with the stored value, so three writes give three events.
    layout.SetElev(0);
    layout.SetName("");
    layout.SetInsPt({0, 0, 0});
    EXPECT_EQ(fired, 3);
    layout.SetName("Plan");
    EXPECT_EQ(layout.GetSaveSize(), 194);
    // The two characters of the handle raise the size from 194 to 196, one for each character.
    layout.SetLayoutHandle("1F");
    EXPECT_EQ(layout.GetSaveSize(), 196);
}

TEST_F(LayoutTest, TheTableRelaysAddedLayoutsButNotStoredOnes) {
    TCAD_LayoutList& layouts = *doc.Layouts;
    EXPECT_EQ(layouts.UniObjectID(), -7);
    TableEvents events(layouts);
    EXPECT_EQ(layouts.Create_Or_Find_Layout("Plan"), 0);
    EXPECT_EQ(layouts.Create_Or_Find_Layout("PLAN"), 0);
    EXPECT_EQ(layouts.Count(), 1);
    EXPECT_EQ(events.count, 0);
    layouts.Get(0)->SetTabOrder(2);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.last, layouts.Get(0));

    // Put itself fires once, which takes the count from 1 to 2. The new layout does not get the
    // handler that Create_Or_Find_Layout gives, so its own changes stay unheard.
    layouts.Put(0, std::make_unique<TCAD_Layout>(&doc));
    EXPECT_EQ(events.count, 2);
    layouts.Get(0)->SetTabOrder(3);
    EXPECT_EQ(events.count, 2) << "a layout stored through Put is not hooked";
    EXPECT_EQ(layouts.Add(nullptr), -1);
}

TEST_F(LayoutTest, ALayoutIsUsedWhileAPaperSpaceNamesItsHandle) {
    TCAD_Layout* layout = doc.Layouts->NewItem("Plan");
    layout->SetLayoutHandle("2a");
    EXPECT_FALSE(layout->IsLayoutUsed());
    // The usage check matches "2A" with "2a", while GetLayout_ByHandle below wants the exact
    // letters.
    doc.PaperSpaces->NewPaperSpace("Sheet")->SetLayoutObjHandle("2A");
    EXPECT_TRUE(layout->IsLayoutUsed());
    // Without a document there are no paper spaces to ask, and the answer is false.
    EXPECT_FALSE(TCAD_Layout(nullptr).IsLayoutUsed());
    EXPECT_EQ(doc.Layouts->GetLayout_ByHandle("2a"), layout);
    EXPECT_EQ(doc.Layouts->GetLayout_ByHandle("2A"), nullptr);
}

} // namespace
