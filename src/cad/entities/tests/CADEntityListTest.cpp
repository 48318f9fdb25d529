/*
 * Drives a TCAD_EntityList against a FakeDocument and checks who owns the entities, which handles
 * they get, which events are raised, and how line style, visibility, extents and render passes are
 * worked out. The fixture holds one document and one standard list; add() moves a new TestEntity
 * into a list and returns a raw pointer that is good as long as the list or a later owner keeps
 * the entity. ListEvents counts the two kinds of list event, and doc.DestroyedCount shows how many
 * entities were freed. The render test builds on the same fixture but first needs a current GL
 * context.
 */
#include "FakeDocument.h"

#include "cad/scene/GLContext.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

namespace {

// Kinds the tests make through the factory: a line, a circle and an insert.
constexpr std::uint8_t kLine = 2, kCircle = 3, kInsert = 9;

class EntityListTest : public testing::Test {
protected:
    // Runs once before the first test of a suite, and again for EntityListRenderTest, which
    // inherits it, so registering the same kinds twice must be accepted. Without it NewItem,
    // CopyItem and assign would have no maker for these kinds.
    static void SetUpTestSuite() { RegisterTestEntityKinds({kLine, kCircle, kInsert}); }

    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. With
    // an empty handle the list numbers the entity from the document's seed; a handle passed in is
    // kept.
    TestEntity* add(TCAD_EntityList& target, std::uint8_t kind = kLine, QString handle = {}) {
        auto entity = std::make_unique<TestEntity>(&target, kind, 0, std::move(handle));
        TestEntity* raw = entity.get();
        target.AddEntity(std::move(entity));
        return raw;
    }

    // Declared before the list, so it is destroyed after it: entities freed with the list still
    // report to a living document.
    FakeDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
};

TEST_F(EntityListTest, NewListStartsWithTheDocumentsDefaults) {
    EXPECT_EQ(list.Document(), &doc);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.DrawStyle(), sdLayer);
    EXPECT_EQ(list.BlockColInx(), 0);
    EXPECT_EQ(list.BlendColor(), NoBlendColor);
    EXPECT_EQ(list.BlendIntensity(), 0);
    EXPECT_EQ(list.ParentObject(), nullptr);
    EXPECT_EQ(list.accessflag(), 0);
}

TEST_F(EntityListTest, NewItemMakesRegisteredKindsOnlyAndAlwaysRaisesTheChange) {
    for (std::uint8_t kind : {0, 26, 37, 10}) {
        // A new counter in each turn, so every refused kind is measured from zero: one change, no
        // data change.
        ListEvents events(list);
        EXPECT_EQ(list.NewItem(kind), nullptr) << int(kind);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(events.Changes, 1);
        EXPECT_EQ(events.DataChanges, 0);
    }
    ListEvents events(list);
    TCAD_Entity* line = list.NewItem(kLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->EntityKind(), kLine);
    EXPECT_EQ(list.GetItem(0), line);
    EXPECT_EQ(line->ParentEntityList(), &list);
    // Handles are the seed written in hexadecimal. Getting 1 here means that the four refused
    // calls above used up no handle.
    EXPECT_EQ(line->Entityhandle(), QStringLiteral("1"));
    EXPECT_EQ(events.DataChanges, 1);
    // Only a lower bound: a successful call may raise more change events than the one a refused
    // call raises, while the data event is fixed at exactly one.
    EXPECT_GE(events.Changes, 2);
    EXPECT_EQ(list.accessflag(), 0);
}

TEST_F(EntityListTest, OnlyTheFactorysKindsCanBeRegistered) {
    for (std::uint8_t kind : {0, 10, 26, 33, 36, 37, 38, 39, 40, 42})
        EXPECT_THROW(TCAD_EntityList::RegisterEntityKind(kind, {}), EInvalidArgument) << int(kind);
    // These kinds are only asked about, not registered, because the registrations belong to the
    // class and an empty maker would be seen by the other tests.
    for (std::uint8_t kind : {1, 9, 12, 21, 24, 25, 27, 29, 31, 34, 35, 41})
        EXPECT_TRUE(TCAD_EntityList::IsFactoryKind(kind)) << int(kind);
}

TEST_F(EntityListTest, AddedEntitiesGetConsecutiveHandlesAndOwnHandlesStay) {
    // Starting at F makes the next handle need a second digit: F, 10, 11, 12. A decimal counter or
    // a fixed width would show up at once.
    doc.Handseed = 0xF;
    EXPECT_EQ(add(list)->Entityhandle(), QStringLiteral("F"));
    EXPECT_EQ(add(list)->Entityhandle(), QStringLiteral("10"));
    EXPECT_EQ(add(list)->Entityhandle(), QStringLiteral("11"));
    // NewItem draws from the same seed as AddEntity, so the two ways of adding never give the same
    // number.
    EXPECT_EQ(list.NewItem(kCircle)->Entityhandle(), QStringLiteral("12"));

    TestEntity* own = add(list, kLine, QStringLiteral("AB"));
    EXPECT_EQ(own->Entityhandle(), QStringLiteral("AB"));
    // Four numbered entities move the seed from 0xF to 0x13. The entity that brought its own
    // handle AB took no number.
    EXPECT_EQ(doc.Handseed, 0x13);
    EXPECT_EQ(list.GetEntityByHandle(QStringLiteral("AB")), own);
    // The lookup compares text, not the number behind it, so neither another letter case nor a
    // leading zero finds the entity.
    EXPECT_EQ(list.GetEntityByHandle(QStringLiteral("ab")), nullptr);
    EXPECT_EQ(list.GetEntityByHandle(QStringLiteral("0AB")), nullptr);
}

TEST_F(EntityListTest, IndexOutsideTheListGivesNoneAndTheSetterChangesNothing) {
    TestEntity* first = add(list);
    // The list holds one entity, so -1 and 1 are the nearest invalid indexes on either side of the
    // only valid one, 0.
    for (int index : {-1, 1}) {
        EXPECT_EQ(list.GetItem(index), nullptr) << index;
        ListEvents events(list);
        auto replacement = std::make_unique<TestEntity>(&list, kLine);
        TestEntity* raw = replacement.get();
        auto back = list.SetItem(index, std::move(replacement));
        EXPECT_EQ(back.get(), raw); // handed back, nothing lost
        EXPECT_EQ(events.Changes + events.DataChanges, 0);
        EXPECT_EQ(list.GetItem(0), first);
    }
    ListEvents events(list);
    // At a valid index the old entity comes out as a unique_ptr, so it is still alive when its
    // address is compared with first.
    auto released = list.SetItem(0, std::make_unique<TestEntity>(&list, kCircle));
    EXPECT_EQ(released.get(), first);
    EXPECT_EQ(list.GetItem(0)->EntityKind(), kCircle);
    EXPECT_EQ(events.Changes, 1);
    EXPECT_EQ(events.DataChanges, 1);
}

TEST_F(EntityListTest, ReleasedEntitiesBelongToTheCallerAndStayAlive) {
    TestEntity* a = add(list, kLine, QStringLiteral("A"));
    TestEntity* b = add(list, kLine, QStringLiteral("B"));
    TestEntity* c = add(list, kLine, QStringLiteral("C"));

    ListEvents events(list);
    // With false the entity leaves the list and ownership passes to the caller. With true, as used
    // further down, the list frees it and returns null.
    std::unique_ptr<TCAD_Entity> removed = list.RemoveEntity(b, false);
    EXPECT_EQ(removed.get(), b);
    EXPECT_EQ(doc.DestroyedCount, 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(events.Changes, 1);
    EXPECT_EQ(events.DataChanges, 1);

    // Not held: nothing freed or returned, still notified.
    EXPECT_EQ(list.RemoveEntity(removed.get(), true), nullptr);
    // removed still owns B at this point; if the list freed it here, the unique_ptr would delete
    // it a second time at the end of the test.
    EXPECT_EQ(doc.DestroyedCount, 0);
    EXPECT_EQ(events.Changes, 2);

    EXPECT_EQ(list.RemoveEntity(a, true), nullptr);
    // The count rises by one, for a alone. From here on a points to a freed entity and must not be
    // used.
    EXPECT_EQ(doc.DestroyedCount, 1);

    ListEvents clearEvents(list);
    // Empties the list without freeing anything: the entities come back in a vector that now owns
    // them. It raises the data event only, whereas Clear raises both.
    std::vector<std::unique_ptr<TCAD_Entity>> rest = list.ClearListOnly();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].get(), c);
    EXPECT_EQ(rest[0]->Entityhandle(), QStringLiteral("C"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(clearEvents.Changes, 0);
    EXPECT_EQ(clearEvents.DataChanges, 1);
    // Still 1: b lives in removed and c in rest, so a is the one entity that was freed.
    EXPECT_EQ(doc.DestroyedCount, 1);
}

TEST_F(EntityListTest, ClearFreesEveryEntityAndAnEmptyListRaisesNothing) {
    {
        // The inner block ends this counter before any entity is added, so it sees nothing but the
        // Clear of the empty list.
        ListEvents events(list);
        list.Clear();
        EXPECT_EQ(events.Changes + events.DataChanges, 0);
    }
    add(list);
    add(list);
    ListEvents events(list);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(doc.DestroyedCount, 2);
    // One event of each sort for the whole Clear, not one per entity, although two entities were
    // freed.
    EXPECT_EQ(events.Changes, 1);
    EXPECT_EQ(events.DataChanges, 1);
}

TEST_F(EntityListTest, DataChangesMarkTheOwnerChangedAndEntityChangesReachTheList) {
    FakeOwner owner(102);
    // The owner is attached before the add, so the single data event of that add is what sets
    // ChangedCount to 1.
    list.SetParentObject(&owner);
    TestEntity* e = add(list);
    EXPECT_EQ(owner.ChangedCount, 1);

    std::vector<const void*> senders;
    list.OnChange = [&senders](const void* sender) { senders.push_back(sender); };
    e->SetLayerID(3);
    // Senders travel as untyped pointers, so the expected address must be that of the
    // TGLPersistent base. An entity pointer turned straight into void could hold another address
    // if that base does not come first.
    EXPECT_EQ(senders, std::vector<const void*>{static_cast<const TGLPersistent*>(e)});
    list.Clear();
    EXPECT_EQ(senders.back(), &list);
}

TEST_F(EntityListTest, AddEntityWithParentAdoptsTheEntity) {
    // Built with no list, so it starts without document and without handle. Adoption has to supply
    // the parent, through it the document, then a handle, and route the entity's changes to the
    // list.
    auto entity = std::make_unique<TestEntity>(nullptr, kLine, 5);
    TestEntity* raw = entity.get();
    ListEvents events(list);
    EXPECT_TRUE(list.AddEntityWithParent(std::move(entity)));
    EXPECT_EQ(raw->ParentEntityList(), &list);
    EXPECT_EQ(raw->Document(), &doc);
    EXPECT_FALSE(raw->Entityhandle().isEmpty());
    // The number of events raised by the adoption itself is left open, so it is read here and only
    // the step of one after it is checked.
    const int changes = events.Changes;
    raw->SetLayerID(2);
    EXPECT_EQ(events.Changes, changes + 1);
}

TEST_F(EntityListTest, AssignFreesTheOldEntriesAndCopiesTheSource) {
    // A block list is copied into a standard list on purpose: the type check below then proves
    // that assign leaves the target's list type alone.
    TCAD_EntityList source(&doc, eltBlock);
    TestEntity* line = add(source, kLine);
    line->SetLayerID(4);
    line->SetColIndex(5);
    add(source, kCircle);
    // The draw style and block colour differ from the defaults of a new list, sdLayer and 0, so a
    // value that was not copied would be noticed.
    source.SetDrawStyle(sdHighlighted);
    source.SetBlockColInx(7);
    source.SetListFlag(16);
    add(list);
    add(list);
    const int destroyedBefore = doc.DestroyedCount;

    ListEvents events(list);
    list.assign(&source);
    // Exactly the two old entries of the target are freed; the entities of the source stay with
    // the source.
    EXPECT_EQ(doc.DestroyedCount, destroyedBefore + 2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->EntityKind(), kLine);
    EXPECT_EQ(list.GetItem(0)->LayerID(), 4);
    EXPECT_EQ(list.GetItem(0)->ColIndex(), 5);
    // Both lists belong to one document, so a copy that kept the source's handle would leave two
    // entities with the same handle.
    EXPECT_NE(list.GetItem(0)->Entityhandle(), line->Entityhandle());
    EXPECT_EQ(list.GetItem(0)->ParentEntityList(), &list);
    EXPECT_EQ(list.GetItem(1)->EntityKind(), kCircle);
    EXPECT_EQ(list.DrawStyle(), sdHighlighted);
    EXPECT_EQ(list.BlockColInx(), 7);
    EXPECT_EQ(list.ListFlag(), 16);
    EXPECT_EQ(list.ListType(), eltStandard);
    EXPECT_GE(events.Changes, 1);
    EXPECT_GE(events.DataChanges, 1);

    // Assigning null empties the list instead of being ignored.
    list.assign(nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(EntityListTest, CopyItemOfAKindTheFactoryDoesNotMakeAddsNothing) {
    // Naming the list as parent does not add the entity to it; it lives on the stack and is only
    // the thing to be copied.
    TestEntity light(&list, 26);
    EXPECT_EQ(list.CopyItem(&light), nullptr);
    EXPECT_EQ(list.Count(), 0);

    TCAD_EntityList other(&doc, eltStandard);
    TestEntity* circle = add(other, kCircle);
    circle->SetThickness(2);
    TCAD_Entity* copy = list.CopyItem(circle);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Thickness(), 2);
    EXPECT_EQ(list.GetItem(0), copy);

    // Appends rather than replaces: the circle copied before stays and a second copy joins it,
    // giving 2. assign would have freed the first.
    list.CopyEntityList(&other);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(EntityListTest, LineWidthFollowsSelectionParentAndSnapStyle) {
    // A chosen entity adds 1, and a bold style adds 1 when the list is drawn selected or
    // highlighted. First row: 1 + 1 + 1 = 3. Drawn with sdLayer the style adds nothing, so the
    // same entity gives 2. The last row wraps: 255 + 1 + 1 = 257, which is 1 modulo 256.
    const struct {
        TEntityListType listType;
        TSelectDrawStyle drawStyle;
        TCADFang_Style fang;
        bool choosed;
        bool parentChoosed;
        int width;
        int expected;
    } cases[] = {
        {eltStandard, sdSelected, fsFangBold, true, false, 1, 3},
        {eltStandard, sdSelected, fsBlinking, true, false, 1, 2},
        {eltStandard, sdHighlighted, fsRed_and_Bold, false, false, 1, 2},
        {eltStandard, sdHighlighted, fsRedAndGrey, false, false, 1, 1},
        {eltStandard, sdLayer, fsFangBold, true, false, 1, 2},
        {eltStandard, sdLayer, fsFangBold, false, true, 1, 1}, // parent state counts in blocks only
        {eltBlock, sdLayer, fsFangBold, false, true, 1, 2},    // parent chosen
        {eltLinetype, sdLayer, fsFangBold, true, true, 1, 2},  // not twice
        {eltBlock, sdSelected, fsBlendedAndBold, true, false, 1, 3},
        {eltStandard, sdSelected, fsBlendedAndBold_OnlyBlendTextures, true, false, 255, 1}, // modulo 256
    };
    for (const auto& c : cases) {
        TCAD_EntityList target(&doc, c.listType);
        TestEntity* e = add(target);
        e->SetLineWidth(std::uint8_t(c.width));
        e->SetChoosed(c.choosed);
        // The style belongs to the document shared by all rows, so it has to be set again in every
        // turn before the width is asked for.
        doc.Style = c.fang;
        target.SetDrawStyle(c.drawStyle);
        EXPECT_EQ(target.GetEntityLineWidth(e, {c.parentChoosed, rmAll}), c.expected)
            << int(c.listType) << " " << int(c.drawStyle) << " " << int(c.fang);
    }
}

TEST_F(EntityListTest, LineTypeResolvesByLayerByBlockAndMissingIds) {
    // Ids and positions differ by one here: Dashed has id 4 at position 3, Dotted has id 5 at
    // position 4. Entities refer to a line type by id, while layers and the current line type use
    // the position.
    doc.LineTypes.push_back(std::make_unique<FakeLineType>(4, QStringLiteral("Dashed")));
    doc.LineTypes.push_back(std::make_unique<FakeLineType>(5, QStringLiteral("Dotted")));
    doc.Layers.push_back(std::make_unique<FakeLayer>(1, QStringLiteral("dashed"), true, 3));
    doc.Layers.push_back(std::make_unique<FakeLayer>(2, QStringLiteral("byblock"), true, 2));
    doc.CurrentLineTypeIndex = 4; // "Dotted"
    // In the ByLayer row, type 2 on layer 1 leads to that layer's position 3 and so to Dashed. On
    // layer 2 the position is 2, which is ByBlock, so the block rule applies next: the current
    // line type in a block, the first one elsewhere.
    const struct {
        TEntityListType listType;
        std::int32_t lineType;
        std::int32_t layer;
        const char* expected;
    } cases[] = {
        {eltStandard, 4, 0, "Dashed"},     {eltStandard, 99, 0, "Continuous"}, // missing id: the first
        {eltStandard, 2, 1, "Dashed"},     // ByLayer: the layer's line type index
        {eltStandard, 3, 0, "Continuous"}, // ByBlock outside a block: the first
        {eltBlock, 3, 0, "Dotted"},        // ByBlock in a block: the current
        {eltBlock, 2, 2, "Dotted"},        // ByLayer to a layer whose line type is ByBlock
        {eltStandard, 2, 2, "Continuous"},
    };
    for (const auto& c : cases) {
        TCAD_EntityList target(&doc, c.listType);
        TestEntity* e = add(target);
        e->SetLineTypeID(c.lineType);
        e->SetLayerID(c.layer);
        const TCAD_LTypeView* ltype = target.GetEntityLType(e);
        ASSERT_NE(ltype, nullptr);
        EXPECT_EQ(ltype->Name(), QLatin1String(c.expected)) << c.lineType << " " << c.layer;
    }
    // Without a document there is no line type table to search, so the answer is null and not a
    // default line type.
    TCAD_EntityList noDocument(nullptr, eltStandard);
    TestEntity orphan(&noDocument, kLine);
    EXPECT_EQ(noDocument.GetEntityLType(&orphan), nullptr);
}

TEST_F(EntityListTest, VisibilityNeedsTheOwnersAboveAStandardListAndAVisibleLayer) {
    doc.Layers.push_back(std::make_unique<FakeLayer>(1, QStringLiteral("hidden"), false));
    // construction sits in group, and group on floor. For owners made with 102 and 101 the check
    // climbs the chain, so a hidden floor hides what is below. For 55 it looks at the owner itself
    // and no further, though that owner also has floor as parent.
    FakeOwner floor(7), group(101, &floor), construction(102, &group), other(55, &floor);
    const struct {
        const char* name;
        FakeOwner* parent;
        FakeOwner* hidden;
        TEntityListType listType;
        std::int32_t layer;
        bool expected;
    } cases[] = {
        {"all visible", &construction, nullptr, eltStandard, 0, true},
        {"group hidden", &construction, &group, eltStandard, 0, false},
        {"floor hidden", &construction, &floor, eltStandard, 0, false},
        {"floor above a group hidden", &group, &floor, eltStandard, 0, false},
        {"unknown owner ignores the floor", &other, &floor, eltStandard, 0, true},
        {"owner hidden", &other, &other, eltStandard, 0, false},
        {"block list", &construction, nullptr, eltBlock, 0, false},
        {"hidden layer", &construction, nullptr, eltStandard, 1, false},
        {"missing layer", &construction, nullptr, eltStandard, 9, false},
    };
    for (const auto& c : cases) {
        // Makes every owner visible again except the one the row hides; a row with null hides
        // none. Without this a hidden owner would carry over into the next rows.
        for (FakeOwner* owner : {&floor, &group, &construction, &other})
            owner->VisibleValue = owner != c.hidden;
        TCAD_EntityList target(&doc, c.listType);
        target.SetParentObject(c.parent);
        TestEntity* e = add(target);
        e->SetLayerID(c.layer);
        EXPECT_EQ(target.GetEntityVisible(e), c.expected) << c.name;
    }
    TestEntity* unowned = add(list);
    // GetEntityVisible does not look at the entity's own flag, and a list with no owner has nobody
    // above to hide it. Extents and rendering do leave such an entity out.
    unowned->SetVisibility(false);
    EXPECT_TRUE(list.GetEntityVisible(unowned));
}

TEST_F(EntityListTest, LoopsVisitEveryEntity) {
    TestEntity* a = add(list);
    TestEntity* b = add(list);
    a->Points = {{1, 1, 1}};
    b->Points = {{-2, 5, 0}};
    // The call only widens the box it is given. Starting from zero, (1, 1, 1) and (-2, 5, 0) give
    // a maximum of (1, 5, 1) and a minimum of (-2, 0, 0), where the zero in y comes from the
    // starting box.
    TPoint3D emax{0, 0, 0}, emin{0, 0, 0};
    EXPECT_TRUE(list.max_min_extents(emax, emin));
    EXPECT_EQ(emax, (TPoint3D{1, 5, 1}));
    EXPECT_EQ(emin, (TPoint3D{-2, 0, 0}));
    b->SetVisibility(false);
    a->SetVisibility(false);
    EXPECT_FALSE(list.max_min_extents(emax, emin));

    list.ChooseAll(true);
    EXPECT_TRUE(a->Choosed() && b->Choosed());
    list.ChooseAll(false);
    EXPECT_FALSE(a->Choosed() || b->Choosed());

    // Attached before the counter exists, so the check below sees only what ClearAllLtypeELists
    // raises, which is nothing.
    a->SetLTypeElist(std::make_unique<TCAD_EntityList>(&doc, eltLinetype));
    ListEvents events(list);
    list.ClearAllLtypeELists();
    EXPECT_EQ(a->LTypeElist(), nullptr);
    EXPECT_EQ(events.Changes + events.DataChanges, 0);
}

TEST_F(EntityListTest, CapacityGrowsByTheReservedCountAndTrimsToTheCount) {
    EXPECT_FALSE(list.ReserveCapacity(0));
    const std::size_t before = list.Capacity();
    EXPECT_TRUE(list.ReserveCapacity(20));
    // The argument is the room to add on top of the present capacity, not a new total, hence
    // before + 20 and not 20.
    EXPECT_GE(list.Capacity(), before + 20);
    add(list);
    list.ResetCapacity();
    EXPECT_EQ(list.Capacity(), 1u);
}

TEST_F(EntityListTest, ComparerOrdersBySortOrder) {
    // Only the sign of the order counts: 1 against 11 gives -1, not -10. Equal values give 0.
    const struct {
        std::int32_t left, right;
        int expected;
    } cases[] = {{1, 11, -1}, {11, 20, -1}, {20, 80, -1}, {80, 1, 1}, {20, 20, 0}};
    TCADEntityComparer comparer;
    for (const auto& c : cases) {
        TestEntity left(&list, kLine), right(&list, kLine);
        left.SortOrderValue = c.left;
        right.SortOrderValue = c.right;
        EXPECT_EQ(comparer.Compare(&left, &right), c.expected) << c.left << " " << c.right;
    }
}

TEST_F(EntityListTest, DestroyingTheListFreesItsEntitiesAndTheyLeaveTheChosenList) {
    auto owned = std::make_unique<TCAD_EntityList>(&doc, eltStandard);
    TestEntity* e = add(*owned);
    // The chosen list holds plain pointers, so an entity freed along with its list has to take
    // itself out, or a dangling pointer would stay behind.
    doc.ChosenList->push_back(e);
    owned.reset();
    EXPECT_TRUE(doc.ChosenList->empty());
    EXPECT_EQ(doc.DestroyedCount, 1);
}

// Rendering needs a current context: Render pushes and pops the model-view matrix.
class EntityListRenderTest : public EntityListTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing is
        // drawn without a context. TearDown still runs.
        ASSERT_TRUE(target.IsValid()) << "no GL context (run under xvfb-run)";
        ASSERT_TRUE(target.MakeCurrent());
    }
    void TearDown() override { target.DoneCurrent(); }
    GLOffscreenTarget target{QSize(16, 16)};
};

TEST_F(EntityListRenderTest, EachPassDrawsItsEntitiesAndInsertsAlwaysOnVisibleLayersOnly) {
    doc.Layers.push_back(std::make_unique<FakeLayer>(1, QStringLiteral("hidden"), false));
    TestEntity* blended = add(list);
    blended->Blended = true;
    TestEntity* opaque = add(list);
    TestEntity* insert = add(list, kInsert);
    TestEntity* onHidden = add(list);
    onHidden->SetLayerID(1);
    TestEntity* onMissing = add(list);
    onMissing->SetLayerID(8);
    TestEntity* invisible = add(list);
    invisible->SetVisibility(false);

    // Blended entities belong to the transparent pass and the others to the solid pass, and rmAll
    // draws both. An insert is drawn whatever the mode, so two separate passes reach it twice.
    const struct {
        TRenderMode mode;
        int blended, opaque, insert;
    } cases[] = {{rmSolidOnly, 0, 1, 1}, {rmTransparentOnly, 1, 0, 1}, {rmAll, 1, 1, 1}};
    for (const auto& c : cases) {
        // RenderCount keeps adding up over calls, so it goes back to zero before each mode;
        // otherwise the second row would include the first.
        for (TestEntity* e : {blended, opaque, insert, onHidden, onMissing, invisible})
            e->RenderCount = 0;
        TRenderContextInfo rci;
        list.Render_Primitives(rci, sdSelected, {false, c.mode});
        EXPECT_EQ(blended->RenderCount, c.blended) << int(c.mode);
        EXPECT_EQ(opaque->RenderCount, c.opaque) << int(c.mode);
        EXPECT_EQ(insert->RenderCount, c.insert) << int(c.mode);
        EXPECT_EQ(onHidden->RenderCount + onMissing->RenderCount + invisible->RenderCount, 0);
        // The draw style handed to the render call stays stored in the list afterwards.
        EXPECT_EQ(list.DrawStyle(), sdSelected);
    }
}

} // namespace
