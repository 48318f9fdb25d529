/*
 * Builds the document's nested tree of floors, groups and constructions and checks how the
 * document keeps its tables, current objects, limits, free IDs and tools in step with it. Most
 * cases start from a document that already holds one object of each level, change the tree or the
 * tools, and then read back the current pointers and counts. Those pointers are the shared state:
 * New, SetCurPosition and the freeing of objects all move or clear them. Freed objects are
 * followed through the document's freeing notice, which hands subscribers the object's address.
 */
#include "TreeTestSupport.h"

#include "cad/drawing/CADDimStyle.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/CADLType.h"
#include "cad/drawing/CADLayer.h"
#include "cad/drawing/CADLayout.h"
#include "cad/drawing/CADLimits.h"
#include "cad/drawing/CADPaperSpace.h"
#include "cad/drawing/CADStyle.h"
#include "cad/entities/CADBlock.h"
#include "cad/scene/GLMaterial.h"

#include <map>

TEST_F(TreeTest, NewWithStandardContents) {
    ASSERT_EQ(doc.Floors->Count(), 1);
    // Count sees the floors alone, while CountOfAllObjects goes down the tree: one floor, one
    // group and one construction make 3.
    EXPECT_EQ(doc.Floors->CountOfAllObjects(), 3);
    for (auto* o : {floor(), group(), construction()})
        EXPECT_EQ(o->Name(), "Standard");
    EXPECT_EQ(doc.CurrentFloor(), floor());
    EXPECT_EQ(doc.CurrentGroup(), group());
    EXPECT_EQ(doc.CurrentConstruction(), construction());
    ASSERT_NE(doc.CurrentLayer(), nullptr);
    EXPECT_EQ(doc.CurrentLayer()->Name(), "0");
    EXPECT_EQ(doc.CurrentLType(), doc.LTypes->Find(0));
    EXPECT_EQ(doc.CurrentColIndexValue(), 256);
    EXPECT_EQ(doc.CurrentSpace(), doc.ModelSpaces->Get(0));
    EXPECT_EQ(doc.ModelSpaces->Get(0)->Name(), "Modellbereich");
    EXPECT_EQ(doc.DrawingLimits().X().Min(), -200);
    EXPECT_EQ(doc.DrawingLimits().Z().Max(), 200);
    EXPECT_EQ(doc.GetCurrentLayerIndex(), 0);
    EXPECT_EQ(doc.GetCurrentLTypeIndex(), 0);
}

TEST_F(TreeTest, NewWithoutStandardContentsEmptiesTablesAndKeepsTheHeader) {
    // The extra block means that the count of 0 further down has to come from clearing the list.
    doc.Blockliste->NewItem();
    doc.Globals->PDMode = 3;
    doc.New(false);
    EXPECT_EQ(doc.Floors->Count(), 0);
    EXPECT_EQ(doc.Layers->Count(), 0);
    EXPECT_EQ(doc.LTypes->Count(), 0);
    EXPECT_EQ(doc.Styles->Count(), 0);
    EXPECT_EQ(doc.DimStyles->Count(), 0);
    EXPECT_EQ(doc.Blockliste->Count(), 0);
    EXPECT_EQ(doc.PaperSpaces->Count(), 0);
    EXPECT_EQ(doc.Layouts->Count(), 0);
    // One model space is left even without standard contents, so the current space still has
    // something to point at while the current floor, group and construction become null.
    ASSERT_EQ(doc.ModelSpaces->Count(), 1);
    EXPECT_EQ(doc.CurrentSpace(), doc.ModelSpaces->Get(0));
    EXPECT_EQ(doc.CurrentFloor(), nullptr);
    EXPECT_EQ(doc.CurrentGroup(), nullptr);
    EXPECT_EQ(doc.CurrentConstruction(), nullptr);
    EXPECT_EQ(doc.Globals->PDMode, 3);
}

TEST(DocumentIDs, FreeIDsCountDownAndRestartAfterNew) {
    TCAD_Document doc;
    EXPECT_EQ(doc.FindNextFreeID(), -100);
    EXPECT_EQ(doc.FindNextFreeID(), -101);
    EXPECT_EQ(doc.FindNextFreeID(), -102);
    doc.New(false);
    EXPECT_EQ(doc.FindNextFreeID(), -100);
    // IDs taken by tree objects and table lists are skipped.
    doc.New(true); // -100..-102
    // New(true) has used -100 to -102 for the floor, group and construction, so -103 would come
    // next. The floor now takes -103 and the document's own call takes -104, and the search has to
    // step over both to reach -105.
    doc.Floors->Get(0)->SetID(-103);
    doc.SetUniObjectID(-104);
    EXPECT_EQ(doc.FindNextFreeID(), -105);
}

TEST_F(TreeTest, SetCurPositionFallsBackToTheFirstObjects) {
    TUniversalCADObject* second = group()->ChildList()->NewConstruction("B");
    // The planted selection shows whether SetCurPosition empties the list: a position that exists
    // does, and the count drops to 0.
    doc.Fang->SelectedConstr.NewItem(second->ID());
    doc.SetCurPosition(0, 0, 1);
    EXPECT_EQ(doc.CurrentConstruction(), second);
    EXPECT_EQ(doc.Fang->SelectedConstr.Count(), 0);

    doc.Fang->SelectedConstr.NewItem(second->ID());
    // There is no floor 5, so the first floor, group and construction become current. Unlike the
    // call above, this fallback leaves the selected constructions alone, and the count stays 1.
    doc.SetCurPosition(5, 0, 0);
    EXPECT_EQ(doc.CurrentFloor(), floor());
    EXPECT_EQ(doc.CurrentGroup(), group());
    EXPECT_EQ(doc.CurrentConstruction(), construction());
    EXPECT_EQ(doc.Fang->SelectedConstr.Count(), 1);
}

TEST_F(TreeTest, OnlyIndexedFloorVisible) {
    TUniversalCADObject* upper = doc.Floors->NewFloor("Upper");
    // Hiding the child first shows that making a floor visible also reaches down to its children.
    upper->ChildList()->Get(0)->SetVisible(false);
    doc.OnlyIndexedFloorVisible(1);
    EXPECT_FALSE(floor()->IsVisible());
    EXPECT_TRUE(upper->IsVisible());
    EXPECT_TRUE(upper->ChildList()->Get(0)->IsVisible());
    // An index without a floor hides all floors; it does not fall back to the first one.
    doc.OnlyIndexedFloorVisible(7);
    EXPECT_FALSE(upper->IsVisible());
    EXPECT_FALSE(floor()->IsVisible());
}

TEST_F(TreeTest, AVisibleLayerIsOneThatExistsWhateverItsVisibility) {
    EXPECT_FALSE(doc.IsThereAVisibleLayer(construction()));
    TCAD_Layer* layer = doc.Layers->GetLayer(0);
    layer->SetVisible(false);
    // The entity's layer is in the table but hidden, and the answer is still true. The empty
    // construction above gives false, as does an entity whose layer ID 4711 is not in the table.
    AddPoint(construction(), {0, 0, 0}, layer->ID());
    EXPECT_TRUE(doc.IsThereAVisibleLayer(construction()));

    TUniversalCADObject* other = group()->ChildList()->NewConstruction("B");
    AddPoint(other, {0, 0, 0}, 4711);
    EXPECT_FALSE(doc.IsThereAVisibleLayer(other));
}

TEST_F(TreeTest, WithoutAViewTheLimitsStay) {
    AddPoint(construction(), {500, 500, 0});
    TCAD_ViewDimensions limits;
    limits.Init(1, 1, 1, 0, 0, 0);
    // The point at 500 lies far outside both boxes, yet neither the passed box (maximum 1) nor the
    // document's limits (maximum 200) may move as long as no view exists.
    doc.UpdateTLimit(false, &limits);
    EXPECT_EQ(limits.X().Max(), 1);
    EXPECT_EQ(doc.DrawingLimits().X().Max(), 200);
}

TEST_F(TreeTest, FreeingTheCurrentConstructionClearsItAndTellsSubscribersFirst) {
    TUniversalCADObject* current = construction();
    bool wasStillCurrent = false;
    doc.FreeNotice().Subscribe([&](const void* freed) {
        // Subscribers hear of the object before the current pointer is cleared, so they can still
        // tell that it was the current one. Only addresses are compared here.
        if (freed == current) wasStillCurrent = doc.CurrentConstruction() == current;
    });
    group()->ChildList()->Delete(0, true, true);
    EXPECT_TRUE(wasStillCurrent);
    EXPECT_EQ(doc.CurrentConstruction(), nullptr);
    // Only the pointer to the freed construction is cleared; its parent group stays current until
    // the floors themselves are cleared below.
    EXPECT_EQ(doc.CurrentGroup(), group());

    doc.Floors->Clear();
    EXPECT_EQ(doc.CurrentFloor(), nullptr);
    EXPECT_EQ(doc.CurrentGroup(), nullptr);
}

TEST_F(TreeTest, ChosenEntitiesAreReleasedOnceByNewAndByTheDocument) {
    // Every entity freed, counted by the document's freeing notice.
    std::map<const void*, int> freed;
    const int listener = doc.FreeNotice().Subscribe([&](const void* object) { ++freed[object]; });
    TPoint_* point = AddPoint(construction(), {0, 0, 0});
    TCAD_ChooseList& chosen = doc.Choose->ChooseSelection();
    chosen.Add(point);
    // The same entity is entered twice on purpose: a release that went entry by entry would free
    // it twice.
    chosen.Add(point);
    doc.Fang->CurrentDrawEntity = point;
    EXPECT_TRUE(point->Choosed());
    doc.New(true);
    EXPECT_EQ(chosen.Count(), 0);
    // The entity is gone by now, so its address serves only as a key into the map and must not be
    // dereferenced.
    EXPECT_EQ(freed[point], 1);
    EXPECT_EQ(doc.Fang->CurrentDrawEntity, nullptr);

    // An entity freed by the tree leaves the chosen list with every entry.
    TPoint_* second = AddPoint(construction(), {0, 0, 0});
    TPoint_* kept = AddPoint(construction(), {1, 0, 0});
    chosen.Add(second);
    chosen.Add(kept);
    // The list is now second, kept, second. Removing the entity has to take out both of its
    // entries and leave one.
    chosen.Add(second);
    construction()->Entities()->RemoveEntity(second, true);
    ASSERT_EQ(chosen.Count(), 1);
    EXPECT_EQ(chosen.GetItem(0), kept);

    // The document goes with chosen entities: the tools go first, each entity is freed once.
    auto other = std::make_unique<TCAD_Document>();
    other->New(true);
    std::map<const void*, int> otherFreed;
    other->FreeNotice().Subscribe([&](const void* object) { ++otherFreed[object]; });
    TUniversalCADObject* otherConstruction = other->Floors->Get(0)->ChildList()->Get(0)->ChildList()->Get(0);
    TPoint_* a = AddPoint(otherConstruction, {0, 0, 0});
    TPoint_* b = AddPoint(otherConstruction, {1, 0, 0});
    other->Choose->ChooseSelection().Add(a);
    other->Choose->ChooseSelection().Add(b);
    other->Choose->ChooseSelection().Add(a);
    // Destroying the document here, and not at the end of the scope, keeps the counting map alive
    // while the notices arrive.
    EXPECT_NO_THROW(other.reset());
    EXPECT_EQ(otherFreed[a], 1);
    EXPECT_EQ(otherFreed[b], 1);
    // The listener writes into a local map, and the fixture's document outlives this body, so it
    // has to be unsubscribed before the map goes.
    doc.FreeNotice().Unsubscribe(listener);
}

TEST_F(TreeTest, SnapOptionsRoundTrip) {
    doc.SetShowAttribs(true);
    doc.Zoom->SetBrennweite(50);
    // Saving pushes the current options onto a stack. The values changed afterwards are
    // overwritten by the restore, which takes the saved entry off again.
    doc.SaveFangOptions();
    doc.SetShowAttribs(false);
    doc.Zoom->SetBrennweite(10);
    doc.RestoreFangOptions();
    EXPECT_TRUE(doc.ShowAttribs());
    EXPECT_EQ(doc.Zoom->Brennweite(), 50);
    doc.RestoreFangOptions(); // empty stack: nothing changes
    EXPECT_EQ(doc.Zoom->Brennweite(), 50);
}

TEST_F(TreeTest, MaterialLibraryIsCopiedNotReferenced) {
    // This entry must vanish below, which shows that the setter replaces the contents and does not
    // merge them.
    doc.MaterialLibrary()->Add("old");
    auto source = std::make_unique<TGLMaterialLibrary>();
    source->Add("steel");
    source->Add("concrete");
    doc.SetMaterialLibrary(source.get());
    // The source is destroyed before anything is read back, so the document has to own its copies.
    source.reset();
    ASSERT_EQ(doc.MaterialLibrary()->Count(), 2);
    EXPECT_NE(doc.MaterialLibrary()->LibMaterialByName("concrete"), nullptr);
    EXPECT_EQ(doc.MaterialLibrary()->LibMaterialByName("old"), nullptr);
    // Passing null is ignored: the two copied materials stay.
    doc.SetMaterialLibrary(nullptr);
    EXPECT_EQ(doc.MaterialLibrary()->Count(), 2);
    EXPECT_NE(doc.FontManager(), nullptr);
}
