/*
 * Checks the drawing's object tree, where the lists under doc.Floors hold floors, floors hold
 * groups, groups hold constructions, and entities hang mostly on the constructions. The tests make
 * or change objects at one level and look at the effect on the others: status marks that climb,
 * searches, limits and removals that descend, and copies that take a subtree along. A copy shares
 * the ID of its source, so the tests compare pointers where identity matters and IDs where the
 * list itself goes by ID. The last group runs a render pass and reads back the draw style it left
 * on the entity lists.
 */
#include "TreeTestSupport.h"

#include "cad/scene/GLKVBObjects.h"
#include "platform/RuntimeErrors.h"

// One call builds three levels: the floor asked for, plus a group and a construction below it.
// Only the two extras carry the standard flag, and the whole new chain becomes current.
TEST_F(TreeTest, NewFloorMakesStandardGroupAndConstructionCurrent) {
    TUniversalCADObject* made = doc.Floors->NewFloor("Upper");
    ASSERT_EQ(made->ChildList()->Count(), 1);
    TUniversalCADObject* standardGroup = made->ChildList()->Get(0);
    TUniversalCADObject* standardConstruction = standardGroup->ChildList()->Get(0);
    EXPECT_FALSE(made->Status_StandardObject());
    EXPECT_TRUE(standardGroup->Status_StandardObject());
    EXPECT_TRUE(standardConstruction->Status_StandardObject());
    EXPECT_EQ(standardGroup->Name(), "Standard");
    EXPECT_EQ(standardConstruction->Name(), "Standard");
    EXPECT_EQ(standardConstruction->TypIDValue(), TypID_Construction);
    EXPECT_NE(standardConstruction->Entities(), nullptr);
    EXPECT_EQ(doc.CurrentFloor(), made);
    EXPECT_EQ(doc.CurrentGroup(), standardGroup);
    EXPECT_EQ(doc.CurrentConstruction(), standardConstruction);
    // The standard floor of New is a standard object.
    EXPECT_TRUE(floor()->Status_StandardObject());

    // A group made by hand gets its standard construction in the same way, and its ParentID is
    // taken from the object that owns the list.
    TUniversalCADObject* second = floor()->ChildList()->NewGroup("Second");
    EXPECT_FALSE(second->Status_StandardObject());
    EXPECT_TRUE(second->ChildList()->Get(0)->Status_StandardObject());
    EXPECT_EQ(second->ParentID(), floor()->ID());
    EXPECT_EQ(doc.CurrentGroup(), second);
}

TEST_F(TreeTest, ChangedClimbsToTheFloorAndEntityChangesMarkOnlyTheOwner) {
    // The marks are cleared from top to bottom first, so that what is seen afterwards can only
    // come from the renaming.
    floor()->ResetStatus();
    group()->ResetStatus();
    construction()->ResetStatus();
    construction()->SetName("Renamed");
    EXPECT_TRUE(group()->Status_Changed());
    EXPECT_TRUE(floor()->Status_Changed());

    // Clearing a mark does not descend: the construction below keeps its own.
    group()->SetStatus_Changed(false);
    EXPECT_FALSE(group()->Status_Changed());
    EXPECT_TRUE(construction()->Status_Changed());

    // This flag is separate from the status above. Adding an entity sets it on the owner and does
    // not climb to the group.
    construction()->SetChangedFlag(false);
    group()->SetChangedFlag(false);
    AddPoint(construction(), {1, 2, 3});
    EXPECT_TRUE(construction()->Changed());
    EXPECT_FALSE(group()->Changed());

    floor()->ResetStatus();
    floor()->SetVisible(true); // unchanged value: no mark
    EXPECT_FALSE(floor()->Status_Changed());
}

TEST_F(TreeTest, NamesAreMadeUniqueCaseSensitively) {
    TUniversalCADList* groups = floor()->ChildList();
    groups->NewGroup("Wall");
    groups->NewGroup("Wall1");
    // Wall and Wall1 are both taken, so the number goes on to 2. WALL differs in case from both
    // and comes back as it is, as does an empty name.
    EXPECT_EQ(groups->FindName_AlsEindeutig("Wall"), "Wall2");
    EXPECT_EQ(groups->FindName_AlsEindeutig("WALL"), "WALL");
    EXPECT_EQ(groups->FindName_AlsEindeutig(""), "");
    // Constructions below count too.
    EXPECT_EQ(doc.Floors->FindName_AlsEindeutig("Standard"), "Standard1");

    // The second argument keeps the search to the list's own level, the third ignores case. Index
    // 2 is Wall1, because the standard group holds index 0 and Wall index 1.
    EXPECT_EQ(doc.Floors->SearchObjectByName("wall1", false, false), nullptr);
    EXPECT_EQ(doc.Floors->SearchObjectByName("wall1", false, true), groups->Get(2));
    EXPECT_EQ(doc.Floors->SearchObjectByName("wall1", true, true), nullptr);
    EXPECT_EQ(groups->IndexOfName("wall1"), -1);
}

TEST_F(TreeTest, SearchesWalkTheTreeInOrder) {
    TUniversalCADObject* c = construction();
    c->SetSortOrder(7);
    TPoint_* point = AddPoint(c, {0, 0, 0});
    EXPECT_EQ(doc.Floors->SearchObjectByID(c->ID(), false), c);
    // With true only the floors themselves are looked at, and the construction lies two levels
    // deeper.
    EXPECT_EQ(doc.Floors->SearchObjectByID(c->ID(), true), nullptr);
    EXPECT_EQ(doc.Floors->SearchObjectBySortOrder(7, false), c);
    EXPECT_EQ(doc.Floors->SearchObjectByEntityList(c->Entities(), false), c);
    EXPECT_EQ(doc.Floors->GetEntityByHandle(point->Entityhandle(), false), point);
    EXPECT_EQ(doc.Floors->GetEntityByHandle(point->Entityhandle(), true), nullptr);
    EXPECT_EQ(doc.EntityByHandle(point->Entityhandle()), point) << "the document looks at every level";
    EXPECT_EQ(doc.EntityByHandle(QStringLiteral("none")), nullptr);
    EXPECT_EQ(c->NameWithParent("/"), "Standard/Standard/Standard");
    EXPECT_EQ(c->TopObject(), floor());
}

TEST_F(TreeTest, LevelsAndEntityPresence) {
    EXPECT_EQ(doc.Floors->Level(), 1);
    EXPECT_EQ(floor()->ChildList()->Level(), 2);
    EXPECT_EQ(group()->ChildList()->Level(), 3);
    EXPECT_EQ(group()->ChildList()->TopList(), doc.Floors.get());

    EXPECT_FALSE(floor()->HasObjectEntities(false));
    AddPoint(construction(), {0, 0, 0});
    // With false the question descends to the construction's point; with true it concerns only the
    // floor, which has no entities itself.
    EXPECT_TRUE(floor()->HasObjectEntities(false));
    EXPECT_FALSE(floor()->HasObjectEntities(true));
    // One floor, one group and one construction; the point is no tree object and is not counted.
    EXPECT_EQ(doc.Floors->CountOfAllObjects(), 3);
}

TEST_F(TreeTest, DeletedObjectsCountOnlyInTheListLevelLimits) {
    AddPoint(construction(), {50, 60, 0});
    construction()->SetStatus_Deleted(true);
    // The limits start inverted, so the first point replaces both ends, and a maximum still at
    // -1e9 shows that nothing contributed.
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    construction()->UpdateLimits(emax, emin, true);
    EXPECT_EQ(emax.x, -1e9);

    // Asked directly, the deleted construction added nothing, yet the walk from the list takes its
    // point in.
    doc.Floors->UpdateLimits(emax, emin, true);
    EXPECT_EQ(emax.x, 50);
    EXPECT_EQ(emin.y, 60);

    // Invisible objects drop out with the flag only.
    emax = {-1e9, -1e9, -1e9};
    // Hiding the group is enough to leave out the construction below it, which is itself still
    // visible.
    group()->SetVisible(false);
    doc.Floors->UpdateLimits(emax, emin, true);
    EXPECT_EQ(emax.x, -1e9);
    doc.Floors->UpdateLimits(emax, emin, false);
    EXPECT_EQ(emax.x, 50);
}

TEST_F(TreeTest, RemovalActsOnTheFirstObjectWithTheID) {
    TUniversalCADList* list = group()->ChildList();
    TUniversalCADObject* copy = list->CopyItem(construction(), true, false, true);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(copy->ID(), construction()->ID());
    // The lookup goes by ID, so asking for the copy finds the original at index 0, although the
    // copy stands behind it.
    EXPECT_EQ(list->IndexOfObject(copy), 0);

    // For the same reason Remove takes out the original, not the object passed in. The returned
    // vector owns it, which keeps it alive for the pointer comparison and the Insert below.
    auto removed = list->Remove(copy, false, true);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_NE(removed[0].get(), copy);
    EXPECT_EQ(list->Get(0), copy);

    EXPECT_THROW(list->Get(3), EListIndexOutOfRange);
    EXPECT_THROW(list->Delete(3, true, true), EListIndexOutOfRange);
    // One object is left, so index 5 is past the end. Insert reports that with false, where Get
    // and Delete throw.
    EXPECT_FALSE(list->Insert(5, std::move(removed[0])));
}

TEST_F(TreeTest, RemoveDescendsByIDWhenAskedTo) {
    TUniversalCADObject* c = construction();
    // The probe is not part of the tree and shares only the ID, which is all Remove compares. The
    // first call stays on the level of the floors and finds nothing, the second descends and
    // removes the construction.
    const TUniversalCADObject probe(c->ID(), 0, 0, QString(), nullptr);
    doc.Floors->Remove(&probe, true, true);
    EXPECT_EQ(group()->ChildList()->Count(), 1);
    doc.Floors->Remove(&probe, true, false);
    EXPECT_EQ(group()->ChildList()->Count(), 0);
}

TEST_F(TreeTest, AssignCopiesEntitiesAndWholeSubtrees) {
    AddPoint(construction(), {4, 5, 6});
    construction()->SetSortOrder(9);
    TUniversalCADObject* floorCopy = doc.Floors->CopyItem(floor(), true, false, true);
    ASSERT_TRUE(floorCopy->HasObjectChilds());
    TUniversalCADObject* constructionCopy = floorCopy->ChildList()->Get(0)->ChildList()->Get(0);
    EXPECT_EQ(constructionCopy->ID(), construction()->ID());
    // The ID is copied but the sort order is not: 9 at the source is 0 in the copy.
    EXPECT_EQ(constructionCopy->SortOrder(), 0);
    ASSERT_NE(constructionCopy->Entities(), nullptr);
    EXPECT_EQ(constructionCopy->Entities()->Count(), 1);
    EXPECT_NE(constructionCopy->Entities()->GetItem(0), construction()->Entities()->GetItem(0));
    // The copy must hang in the copied group's list; a link to the source's list would lead any
    // climb into the original tree.
    EXPECT_EQ(constructionCopy->ParentList(), floorCopy->ChildList()->Get(0)->ChildList());
}

TEST_F(TreeTest, FindAndReplaceParentIDReportsAnyReplacement) {
    TUniversalCADList* constructions = group()->ChildList();
    constructions->NewConstruction("B");
    const std::int32_t groupID = group()->ID();
    // Reset so that the mark checked below comes from the replacement.
    construction()->ResetStatus();
    EXPECT_TRUE(doc.Floors->FindAndReplace_ParentID(groupID, 42, true, false));
    EXPECT_EQ(constructions->Get(0)->ParentID(), 42);
    EXPECT_EQ(constructions->Get(1)->ParentID(), 42);
    EXPECT_TRUE(construction()->Status_Changed());

    // With true, false both constructions went from the group's ID to 42. With false, true only
    // the first goes on to 43 and the second stays at 42.
    EXPECT_TRUE(doc.Floors->FindAndReplace_ParentID(42, 43, false, true));
    EXPECT_EQ(constructions->Get(0)->ParentID(), 43);
    EXPECT_EQ(constructions->Get(1)->ParentID(), 42);
    EXPECT_FALSE(doc.Floors->FindAndReplace_ParentID(-999, 1, false, false));
}

// Records the draw style every list renders with.
class RenderStyleTest : public TreeTest {
protected:
    std::map<const TUniversalCADObject*, TSelectDrawStyle> Render() {
        TRenderContextInfo rci{};
        doc.Floors->Render(rci, TParentDrawStates{});
        std::map<const TUniversalCADObject*, TSelectDrawStyle> styles;
        // The braces are evaluated before the loop variable exists, so the c inside them is the
        // member and not the variable being declared.
        for (auto* c : {a, b, c})
            styles[c] = c->Entities()->DrawStyle();
        return styles;
    }
    void SetUp() override {
        TreeTest::SetUp();
        a = construction();
        b = group()->ChildList()->NewConstruction("B");
        c = group()->ChildList()->NewConstruction("C");
        // Hidden points: the pass chooses the styles without drawing.
        for (auto* o : {a, b, c})
            AddPoint(o, {0, 0, 0}, 0, 256, false);
    }
    TUniversalCADObject *a = nullptr, *b = nullptr, *c = nullptr;
};

// While anything is selected, highlighting is suppressed: b is drawn as a plain layer although it
// is in the highlighted list. That list is left alone, so b shows as highlighted once the
// selection is cleared.
TEST_F(RenderStyleTest, SelectionOutranksHighlighting) {
    doc.Fang->SelectedConstr.NewItem(a->ID());
    doc.Fang->HighlightedConstr.NewItem(b->ID());
    auto styles = Render();
    EXPECT_EQ(styles[a], sdSelected);
    EXPECT_EQ(styles[b], sdLayer);
    EXPECT_EQ(styles[c], sdLayer);

    doc.Fang->SelectedConstr.Clear();
    styles = Render();
    EXPECT_EQ(styles[b], sdHighlighted);
    EXPECT_EQ(styles[a], sdLayer);
}

TEST_F(RenderStyleTest, AnObjectWithEntitiesRendersNoChildren) {
    // The group gets entities of its own; its constructions are then not rendered.
    AddPoint(group(), {0, 0, 0}, 0, 256, false);
    doc.Fang->SelectedConstr.NewItem(b->ID());
    // A style the pass would overwrite if it came here: a is not selected and would turn to
    // sdLayer, b is selected and would turn to sdSelected.
    a->Entities()->SetDrawStyle(sdHighlighted);
    b->Entities()->SetDrawStyle(sdHighlighted);
    Render();
    EXPECT_EQ(a->Entities()->DrawStyle(), sdHighlighted);
    EXPECT_EQ(b->Entities()->DrawStyle(), sdHighlighted);
    EXPECT_EQ(group()->Entities()->DrawStyle(), sdLayer);
}
