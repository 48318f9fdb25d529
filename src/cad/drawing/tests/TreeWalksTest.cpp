/*
 * Drives the walks over a document's object tree, from floors through groups to constructions, and
 * checks which objects and entities each one reaches: picking, snapping, window selection, usage
 * queries, clean-up and change notices. Scripted entities answer the hit tests as told, so the
 * outcome shows the rules of the walk rather than geometry. Real points serve where position
 * matters, with model units mapped straight to pixels. The fixture starts each test with one
 * floor, one group and one construction, and the tests add their own objects beside these.
 */
#include "TableTestSupport.h"

#include "cad/drawing/CADLType.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Point_.h"
#include "objectstore/NumberLists.h"

#include <array>
#include <limits>
#include <map>

namespace {

// Pixels are the model's x and y, rounded.
TPoint PixelOf(const TPoint3D& P, const Matrix* OCS) {
    // Without a matrix the point is taken as it is. Rounding goes to the nearest pixel, halves
    // away from zero: 2.5 gives 3 and -2.5 gives -3.
    const TPoint3D q = OCS ? TransformPoint(P, *OCS) : P;
    return {std::int32_t(std::lround(q.x)), std::int32_t(std::lround(q.y))};
}

TFangContextInfo PixelContext() {
    TFangContextInfo context;
    context.Fangrectwidth = 9;
    context.map_fn = PixelOf;
    return context;
}

TFangResult FreshResult() {
    TFangResult result;
    // Starts at the largest double, so that the first pixel offered is nearer than the initial
    // state.
    result.SquareDistance = std::numeric_limits<double>::max();
    return result;
}

// An entity whose window and point tests answer as told; it offers one snap pixel and counts its
// structure changes.
class WalkEntity : public TCAD_Entity {
public:
    // Kind 24 is registered for UsageEntity, so an entity that the factory makes from this kind
    // has none of the scripted answers.
    WalkEntity(TCAD_EntityList* list, std::int32_t layerID, QString handle)
        : TCAD_Entity(1, 1.0, true, {0, 0, 1}, 0, layerID, 0, 0, list, 24, std::move(handle)) {}
    void RebuildExtents() override {
        GrowExtents({0, 0, 0});
        MarkExtentsBuilt();
    }
    std::int32_t SortOrder() const override { return 0; }
    bool IsInsideRect3D(const TFangContextInfo&, TPoint, TPoint) override { return Inside; }
    bool IsTouchRect3D(const TFangContextInfo&, TPoint, TPoint) override { return Touch; }
    bool Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) override { return PointInside; }
    void ClosestVertex(TPoint P_, const TFangContextInfo&, TFangResult& Fangresult) override {
        // Entity is set only when the check accepts the pixel, so it stays in step with the
        // distance in the result.
        if (Check_closest_vertex(SnapPixel, P_, Fangresult, 8, {0, 0, 0})) Fangresult.Entity = this;
    }
    void StructureChanged() override {
        ++StructureChanges;
        // The base still has to run: the notification test expects events from the entity lists as
        // well as this count.
        TCAD_Entity::StructureChanged();
    }
    const QString* UsedTextStyleName() const override { return Style.isEmpty() ? nullptr : &Style; }
    const QString* UsedDimStyleHandle() const override { return DimStyle.isEmpty() ? nullptr : &DimStyle; }

    // By default an entity is a hit for any window, wherever the window lies, and for no point.
    bool Inside = true, Touch = true, PointInside = false;
    TPoint SnapPixel{0, 0};
    int StructureChanges = 0;
    QString Style, DimStyle;
};

class TreeWalkTest : public DocumentTest {
protected:
    // Hides the static function of the same name in DocumentTest, so that one has to be called
    // here or kind 24 would not be registered.
    static void SetUpTestSuite() {
        DocumentTest::SetUpTestSuite();
        TPoint_::RegisterEntityKind();
    }
    void SetUp() override {
        // Installs the scripted dialogs before the document is filled.
        DocumentTest::SetUp();
        doc.New(true);
    }
    TUniversalCADObject* floor() { return doc.Floors->Get(0); }
    TUniversalCADObject* group() { return floor()->ChildList()->Get(0); }
    TUniversalCADObject* standard() { return group()->ChildList()->Get(0); }
    // Without a parent the construction goes into the first group, after the standard one.
    TUniversalCADObject* construction(const QString& name, TUniversalCADObject* parent = nullptr) {
        return (parent ? parent : group())->ChildList()->NewConstruction(name);
    }
    WalkEntity* add(TUniversalCADObject* object, std::int32_t layerID = 0, const QString& handle = {}) {
        // The list has to be prepared first, since the entity is built with a pointer to it. The
        // list then owns the entity, and the raw pointer lasts only as long as the entity stays
        // there.
        object->PrepareEntityList();
        auto entity = std::make_unique<WalkEntity>(object->Entities(), layerID, handle);
        WalkEntity* raw = entity.get();
        object->Entities()->AddEntity(std::move(entity));
        return raw;
    }
    TPoint_* addPoint(TUniversalCADObject* object, const TPoint3D& p) {
        object->PrepareEntityList();
        auto point = std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0, 0, p, 256, 0, 0, object->Entities(),
                                               1, QString());
        TPoint_* raw = point.get();
        object->Entities()->AddEntity(std::move(point));
        return raw;
    }
    std::int32_t hiddenLayer() {
        TCAD_Layer* layer = doc.Layers->NewLayer("Hidden");
        layer->SetVisible(false);
        return layer->ID();
    }
    static std::vector<std::int32_t> ids(const TIntegerList& list) {
        std::vector<std::int32_t> result;
        for (int i = 0; i < list.Count(); ++i)
            result.push_back(list.Get(i));
        return result;
    }

    const TFangContextInfo context = PixelContext();
};

TEST_F(TreeWalkTest, PickingListsLiveVisiblePickableConstructionsOnceInTreeOrder) {
    TUniversalCADObject* live = construction("Live");
    addPoint(live, {10, 10, 0});
    TUniversalCADObject* deleted = construction("Deleted");
    addPoint(deleted, {10, 10, 0});
    deleted->SetStatus_Deleted(true);
    TUniversalCADObject* unpickable = construction("Unpickable");
    addPoint(unpickable, {10, 10, 0});
    unpickable->SetShellFang(false);
    TUniversalCADObject* several = construction("Several");
    // Three hits in one construction must still list its id once.
    for (int i = 0; i < 3; ++i)
        addPoint(several, {10, 10, 0});
    TUniversalCADObject* hiddenOnly = construction("HiddenLayer");
    add(hiddenOnly, hiddenLayer());
    TUniversalCADObject* byPoint = construction("ByPoint");
    WalkEntity* inside = add(byPoint);
    // With the window test off, only the point test can make this construction a hit.
    inside->Touch = false;
    inside->PointInside = true;
    // An own entity list on a group does not make the group a hit; type id 3 is accepted.
    TUniversalCADObject* otherType = group()->ChildList()->NewItem(-500, 3, "Three");
    add(otherType);
    add(group());
    TUniversalCADObject* secondGroup = floor()->ChildList()->NewGroup("Invisible");
    // The entity and its construction are visible themselves; hiding the group above them is
    // enough to keep them out.
    add(secondGroup->ChildList()->Get(0));
    secondGroup->SetVisible(false);

    TIntegerList picked;
    picked.NewItem(7); // the caller's entries stay
    // The window reaches from 5 to 15 in x and y around the clicked pixel, so the points at 10,10
    // lie inside. The ids follow the order in which the objects were added, after the 7 that was
    // there before.
    doc.Floors->SearchConstruction_FromCAD3D({10, 10}, context, {5, 15}, {15, 5}, picked);
    EXPECT_EQ(ids(picked), (std::vector<std::int32_t>{7, live->ID(), several->ID(), byPoint->ID(), -500}));

    // Far from the points only the entities that answer a hit whatever the window are left.
    TIntegerList far;
    // The points at 10,10 are now outside, which drops live and several. byPoint still answers
    // through its point test and -500 through its default Touch.
    doc.Floors->SearchConstruction_FromCAD3D({90, 90}, context, {85, 95}, {95, 85}, far);
    EXPECT_EQ(ids(far), (std::vector<std::int32_t>{byPoint->ID(), -500}));
}

TEST_F(TreeWalkTest, SnappingSkipsDeletedAndInvisibleObjectsButNotUnpickableOnes) {
    doc.Globals->OSMode = 8; // node snap
    TUniversalCADObject* deleted = construction("Deleted");
    // The excluded points lie nearer than the one expected: this one at squared distance 0, the
    // invisible one at 1. The unpickable point at 22,20 gives 2 * 2 = 4, so a result of 0 or 1
    // would show that a skipped object had been examined.
    addPoint(deleted, {20, 20, 0});
    deleted->SetStatus_Deleted(true);
    TUniversalCADObject* invisible = construction("Invisible");
    addPoint(invisible, {20, 21, 0});
    invisible->SetVisible(false);
    TUniversalCADObject* unpickable = construction("Unpickable");
    TPoint_* offered = addPoint(unpickable, {22, 20, 0});
    unpickable->SetShellFang(false);

    TFangResult result = FreshResult();
    doc.Floors->PunktFang({20, 20}, context, result, false);
    EXPECT_EQ(result.Entity, offered);
    EXPECT_EQ(result.SquareDistance, 4);
}

TEST_F(TreeWalkTest, SnappingStopsAfterTheFirstSuccessOnlyWhenAsked) {
    TUniversalCADObject* first = construction("First");
    WalkEntity* far = add(first);
    // The first construction offers the worse pixel, at squared distance 30 * 30 + 30 * 30 = 1800
    // against 2 for the second. Stopping early therefore keeps far, and a full walk ends with
    // near.
    far->SnapPixel = {30, 30};
    TUniversalCADObject* second = construction("Second");
    WalkEntity* near = add(second);
    near->SnapPixel = {1, 1};

    TFangResult stopped = FreshResult();
    doc.Floors->PunktFang({0, 0}, context, stopped, true);
    EXPECT_EQ(stopped.Entity, far);
    TFangResult all = FreshResult();
    doc.Floors->PunktFang({0, 0}, context, all, false);
    EXPECT_EQ(all.Entity, near);
}

TEST_F(TreeWalkTest, WindowWalksFollowTheirFlagRulesAtBothLevels) {
    enum Setup { Plain, Flagged, Deleted, Invisible, HiddenLayer, TouchOnly };
    struct Case {
        const char* name;
        Setup setup;
        // FindEntities inside/touched at list and object level, then Entities inside/touched the same way.
        std::array<bool, 8> expected;
    };
    // The values come in pairs, list level before object level. The PXFlag row differs only at
    // positions 4 and 6, counted from 0: the yes/no queries of the list pass over the flagged
    // entity, while those of the object and all four Find walks see it. The deleted status changes
    // nothing in any column, and invisibility or a hidden layer turns all eight off.
    const Case cases[] = {
        {"plain", Plain, {true, true, true, true, true, true, true, true}},
        {"PXFlag 0x40", Flagged, {true, true, true, true, false, true, false, true}},
        {"deleted", Deleted, {true, true, true, true, true, true, true, true}},
        {"invisible", Invisible, {false, false, false, false, false, false, false, false}},
        {"hidden layer", HiddenLayer, {false, false, false, false, false, false, false, false}},
        {"touch only", TouchOnly, {false, false, true, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        // Each row gets a new tree, so nothing set for one row reaches the next; object and entity
        // have to be made again.
        doc.New(true);
        TUniversalCADObject* object = construction("Window");
        WalkEntity* entity = add(object, c.setup == HiddenLayer ? hiddenLayer() : 0);
        if (c.setup == Flagged) entity->SetPXFlag(0x40);
        if (c.setup == Deleted) object->SetStatus_Deleted(true);
        if (c.setup == Invisible) object->SetVisible(false);
        if (c.setup == TouchOnly) entity->Inside = false;

        // The walks write into the document's one selection, so it is emptied first. A walk passes
        // only if it chose this entity and nothing else.
        const auto found = [&](auto walk) {
            TCAD_ChooseList& chosen = doc.Choose->ChooseSelection();
            chosen.Clear();
            walk();
            return chosen.Count() == 1 && chosen.GetItem(0) == entity;
        };
        TUniversalCADList& tree = *doc.Floors;
        const TPoint a{0, 10}, b{10, 0};
        // A braced list is evaluated from left to right, so each found call has read the shared
        // selection before the next one clears it.
        const std::array<bool, 8> actual{
            found([&] { tree.FindEntities_InsideRect(context, a, b, doc.Choose->ChooseSelection()); }),
            found([&] { object->FindEntities_InsideRect(context, a, b, doc.Choose->ChooseSelection()); }),
            found([&] { tree.FindEntities_TouchedRect(context, a, b, doc.Choose->ChooseSelection()); }),
            found([&] { object->FindEntities_TouchedRect(context, a, b, doc.Choose->ChooseSelection()); }),
            tree.Entities_InsideRect(context, a, b),
            object->Entities_InsideRect(context, a, b),
            tree.Entities_TouchedRect(context, a, b),
            object->Entities_TouchedRect(context, a, b),
        };
        EXPECT_EQ(actual, c.expected) << c.name;
    }
}

TEST_F(TreeWalkTest, ObjectLevelWindowPassesOverFlaggedEntitiesBelowIt) {
    TUniversalCADObject* object = construction("Window");
    add(object)->SetPXFlag(0x40);
    // Asked directly, the construction counts its flagged entity. Asked through the group, it is
    // reached as a member of a child list, and there the flag excludes the entity.
    EXPECT_TRUE(object->Entities_InsideRect(context, {0, 10}, {10, 0}));
    EXPECT_FALSE(group()->Entities_InsideRect(context, {0, 10}, {10, 0}))
        << "the group's constructions are examined by the list level";
}

TEST_F(TreeWalkTest, UsageGuardsSeeEveryTreeEntityButNoBlockEntity) {
    TCAD_LayerList& layers = *doc.Layers;
    const std::int32_t inTree = layers.NewLayer("InTree")->ID();
    TCAD_Layer* inBlock = layers.NewLayer("InBlock");
    TCAD_LType* dashed = doc.LTypes->NewLType("Dashed");
    dashed->SetHandle("5");
    TCAD_LType* unusedType = doc.LTypes->NewLType("Dotted");
    unusedType->SetHandle("6");
    TUniversalCADObject* hidden = construction("Hidden");
    WalkEntity* entity = add(hidden, inTree);
    entity->SetLineTypeID(dashed->ID());
    entity->Style = "Notes";
    entity->DimStyle = "2B";
    // Neither invisible nor deleted objects are left out of the usage queries, so whatever they
    // refer to still counts as used.
    hidden->SetVisible(false);
    hidden->SetStatus_Deleted(true);
    // The block entity uses a layer, style and dimension style that no tree entity has, so a hit
    // on one of them could only come from the blocks.
    AddBlockEntity(inBlock->ID(), "BlockNotes", "3C");

    const TUniversalCADList& tree = *doc.Floors;
    EXPECT_TRUE(tree.IsLayerUsed(inTree));
    EXPECT_FALSE(tree.IsLayerUsed(inBlock->ID()));
    // The layer's own query covers more than the tree's: for the same layer the tree answers false
    // and the layer true.
    EXPECT_TRUE(inBlock->IsLayerUsed()) << "the layer asks the block table as well";
    EXPECT_TRUE(layers.GetLayer_ByName("InTree")->IsLayerUsed());
    EXPECT_TRUE(tree.IsLTypeUsed(dashed->ID()));
    EXPECT_FALSE(tree.IsLTypeUsed(unusedType->ID()));
    EXPECT_TRUE(tree.IsStyleUsed("Notes"));
    EXPECT_FALSE(tree.IsStyleUsed("notes")) << "style names compare exactly";
    EXPECT_FALSE(tree.IsStyleUsed("BlockNotes"));
    EXPECT_TRUE(tree.IsDimStyleUsed("2B"));
    EXPECT_FALSE(tree.IsDimStyleUsed("2b"));
    EXPECT_FALSE(tree.IsDimStyleUsed("3C"));

    // The tables reach the tree through the document.
    EXPECT_TRUE(doc.Styles->NewStyle("Notes")->IsStyleUsed());
    EXPECT_FALSE(doc.Styles->NewStyle("Unused")->IsStyleUsed());
    EXPECT_TRUE(dashed->IsLTypeUsed());
    EXPECT_FALSE(unusedType->IsLTypeUsed());
}

TEST_F(TreeWalkTest, RemoveEmptyLayersAsksForAdjacentUnusedLayersAlsoAfterARemoval) {
    TCAD_LayerList& layers = *doc.Layers;
    for (const char* name : {"A", "B", "InTree"})
        layers.NewLayer(name);
    TUniversalCADObject* hidden = construction("Hidden");
    add(hidden, layers.GetLayer_ByName("InTree")->ID());
    hidden->SetVisible(false);

    // Answers are taken in the order of the questions: yes removes A, no keeps B. Once A is gone B
    // moves into its place, so a walk that simply went on to the next index would pass over B
    // without asking. InTree is not asked about, because an entity in the invisible construction
    // uses it.
    dialogs->answerNext(platform::dbYes);
    dialogs->answerNext(platform::dbNo);
    // The result is 0 although a layer was removed, so it is no count of removals.
    EXPECT_EQ(layers.Remove_Empty_Layers(), 0);
    EXPECT_EQ(AskedTexts(), (QStringList{"Soll der Layer A wirklich gelöscht werden ?",
                                         "Soll der Layer B wirklich gelöscht werden ?"}));
    QStringList left;
    for (int i = 0; i < layers.Count(); ++i)
        left << layers.GetLayer(i)->Name();
    EXPECT_EQ(left, (QStringList{"0", "B", "InTree"}));
}

TEST_F(TreeWalkTest, LineTypeScalesDiscardThePatternsOfTreeAndBlockEntities) {
    WalkEntity* inTree = add(construction("Lines"));
    UsageEntity* inBlock = AddBlockEntity(0);
    const auto givePatterns = [&] {
        // The element type has to be spelled out, because the two pointers have different classes
        // and share only the base.
        for (TCAD_Entity* e : std::initializer_list<TCAD_Entity*>{inTree, inBlock})
            e->SetLTypeElist(std::make_unique<TCAD_EntityList>(&doc, eltLinetype));
    };
    // kept and dropped are not opposites: if only one of the two entities lost its pattern, both
    // would be false and either check would fail.
    const auto kept = [&] { return inTree->LTypeElist() && inBlock->LTypeElist(); };
    const auto dropped = [&] { return !inTree->LTypeElist() && !inBlock->LTypeElist(); };

    givePatterns();
    // Writing back the present value counts as no change and leaves the patterns alone.
    doc.Globals->SetLTScale(doc.Globals->LTScale());
    EXPECT_TRUE(kept());
    doc.Globals->SetPSLTScale(doc.Globals->PSLTScale());
    EXPECT_TRUE(kept());
    // Discards the patterns only because 0 differs from the present value.
    doc.Globals->SetPSLTScale(0);
    EXPECT_TRUE(dropped());
    // The patterns are gone by now, and without new ones the next check would pass whatever
    // SetLTScale does.
    givePatterns();
    doc.Globals->SetLTScale(2.5);
    EXPECT_TRUE(dropped());
    EXPECT_EQ(doc.Globals->LTScale(), 2.5);
}

TEST_F(TreeWalkTest, DeleteNotUsedEntitiesKeepsListedHandlesUnderTheListsLetterCase) {
    struct Case {
        Qt::CaseSensitivity letterCase;
        bool keptLowerCase;
    };
    for (const Case c : {Case{Qt::CaseInsensitive, true}, Case{Qt::CaseSensitive, false}}) {
        doc.New(true);
        TUniversalCADObject* first = construction("First");
        // Differs from the listed "1A" only in letter case, so it survives just in the first
        // round. The "1A" in untouched matches exactly and survives both.
        add(first, 0, "1a");
        add(first, 0, "2B");
        TUniversalCADObject* second = construction("Second");
        add(second, 0, "3C");
        TUniversalCADObject* untouched = construction("Untouched");
        add(untouched, 0, "1A");
        // Building the tree may leave change marks, so they are reset here; a mark found later
        // comes from the deletion.
        for (TUniversalCADObject* o : {floor(), group(), first, second, untouched})
            o->ResetStatus();

        // The argument pairs the handles to keep with the letter case to compare them by.
        doc.Floors->DeleteNotUsedEntities({{"1A"}, c.letterCase});
        ASSERT_EQ(first->Entities()->Count(), c.keptLowerCase ? 1 : 0);
        if (c.keptLowerCase) {
            EXPECT_EQ(first->Entities()->GetItem(0)->Entityhandle(), "1a");
        }
        EXPECT_EQ(second->Entities()->Count(), 0);
        EXPECT_EQ(untouched->Entities()->Count(), 1);
        EXPECT_TRUE(first->Status_Changed());
        EXPECT_TRUE(second->Status_Changed());
        EXPECT_FALSE(untouched->Status_Changed());
        EXPECT_TRUE(group()->Status_Changed()) << "the mark climbs to the ancestors";
    }
}

TEST_F(TreeWalkTest, DeleteEmptyObjectsFreesOnlyEmptyConstructionsWithNegativeIDs) {
    TUniversalCADObject* negative = construction("Negative");
    TUniversalCADObject* positive = construction("Positive");
    // With a positive id an empty construction is marked deleted but stays in the tree, where the
    // search for 5 still finds it.
    positive->SetID(5);
    TUniversalCADObject* filled = construction("Filled");
    add(filled);
    TUniversalCADObject* emptyGroup = floor()->ChildList()->NewGroup("EmptyGroup");
    // An empty construction named "Standard" is kept, as standard() shows below, so it needs
    // another name to be removed.
    emptyGroup->ChildList()->Get(0)->SetName("Renamed"); // its construction goes, the group stays
    doc.Floors->NewFloor("EmptyFloor");
    doc.SetCurrentConstruction(negative);
    int freed = 0;
    // Read now, because negative is freed by the call below and only its address may be compared
    // after that.
    const std::int32_t negativeID = negative->ID();
    const int subscription =
        doc.FreeNotice().Subscribe([&](const void* object) { freed += object == negative ? 1 : 0; });

    doc.Floors->DeleteEmptyObjects();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(doc.Floors->SearchObjectByID(negativeID, false), nullptr);
    EXPECT_EQ(doc.CurrentConstruction(), nullptr);
    EXPECT_TRUE(positive->Status_Deleted());
    EXPECT_EQ(doc.Floors->SearchObjectByID(5, false), positive);
    EXPECT_FALSE(standard()->Status_Deleted());
    EXPECT_FALSE(filled->Status_Deleted());
    EXPECT_EQ(emptyGroup->ChildList()->Count(), 0);
    EXPECT_EQ(floor()->ChildList()->Count(), 2);
    EXPECT_EQ(doc.Floors->Count(), 2);
    EXPECT_EQ(doc.Floors->Get(1)->ChildList()->Get(0)->ChildList()->Get(0)->Name(), "Standard");
    // The handler refers to locals of this test while doc lives on in the fixture, so it has to go
    // before they do.
    doc.FreeNotice().Unsubscribe(subscription);
}

TEST_F(TreeWalkTest, DeleteEmptyObjectsFreesTheEmptyCopyNotTheOriginalWithItsID) {
    TUniversalCADObject* original = construction("Original");
    add(original);
    // The copy is empty and has the id of the original, so removing by id could hit the wrong one
    // of the two. The removal has to go by the object itself.
    TUniversalCADObject* copy = group()->ChildList()->CopyItem(original, false, false, false);
    ASSERT_EQ(copy->ID(), original->ID());

    doc.Floors->DeleteEmptyObjects();
    // The standard construction and the original are left; copy no longer points to anything.
    ASSERT_EQ(group()->ChildList()->Count(), 2);
    EXPECT_EQ(group()->ChildList()->Get(1), original);
    EXPECT_EQ(original->Entities()->Count(), 1);
}

TEST_F(TreeWalkTest, NotifyingAGroupRebuildsEveryEntityBelowIt) {
    TUniversalCADObject* first = construction("First");
    WalkEntity* a = add(first);
    WalkEntity* b = add(first);
    // A construction without entities between the filled ones must not stop the walk.
    construction("Empty");
    TUniversalCADObject* deep = construction("Deep");
    WalkEntity* c = add(deep);
    TUniversalCADObject* otherGroup = floor()->ChildList()->NewGroup("Other");
    WalkEntity* outside = add(otherGroup->ChildList()->Get(0));
    std::map<const void*, std::vector<const void*>> senders;
    // Each handler keeps its own list as the key, so the senders are recorded per list and in the
    // order they arrive.
    for (TUniversalCADObject* o : {first, deep, otherGroup->ChildList()->Get(0)})
        o->Entities()->OnChange = [&senders, list = o->Entities()](const void* s) {
            senders[list].push_back(s);
        };
    // Adding the entities may have counted already, so the counts start again from 0.
    for (WalkEntity* e : {a, b, c, outside})
        e->StructureChanges = 0;

    NotifyObjectEntityLists(group());
    EXPECT_EQ(senders[first->Entities()], (std::vector<const void*>{a, b}));
    EXPECT_EQ(senders[deep->Entities()], (std::vector<const void*>{c}));
    EXPECT_TRUE(senders[otherGroup->ChildList()->Get(0)->Entities()].empty());
    for (WalkEntity* e : {a, b, c})
        EXPECT_EQ(e->StructureChanges, 1);
    EXPECT_EQ(outside->StructureChanges, 0);

    // A null object is accepted and reaches no entity: the single count on outside comes from the
    // walk over all floors in the next call.
    NotifyObjectEntityLists(nullptr);
    doc.Floors->NotifyEntityLists();
    EXPECT_EQ(outside->StructureChanges, 1);
    // The handlers refer to the local senders map, but the lists live on in doc, so they are
    // unhooked before the map is destroyed.
    for (TUniversalCADObject* o : {first, deep, otherGroup->ChildList()->Get(0)})
        o->Entities()->OnChange = {};
}

} // namespace
