/*
 * Checks a single TCAD_Entity: stored values, events, colour references, the matrix and box
 * derived from its data, material lookup, copying and destruction. Most tests use a TestEntity
 * whose parent is the fixture's list but which that list does not hold, so its events reach the
 * fixture's two counters. Setters mark derived data as out of date, and reading the matrix or the
 * extents rebuilds it. The fake document supplies colours, layers, materials and the chosen list
 * that an entity must leave when it dies.
 */
#include "FakeDocument.h"

#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class EntityTest : public testing::Test {
protected:
    // An entity of the list that is not held by it (the list would bind OnChange to itself).
    std::unique_ptr<TestEntity> make(std::uint8_t kind = 2, std::int16_t colIndex = 0) {
        // The parent list gives the entity its way to the document, while ownership stays with the
        // returned pointer, so a test can end the entity's life whenever it wants.
        auto entity = std::make_unique<TestEntity>(&list, kind, colIndex);
        entity->OnChange = [this](TGLPersistent*) { ++changes; };
        entity->OnDataChange = [this](TGLPersistent*) { ++dataChanges; };
        return entity;
    }
    // BeginUse adds a use of its own, so 1 is taken off to get the count from before the call: an
    // entry held by two entities reads 3 and is reported as 2. EndUse then restores it, so
    // measuring leaves no trace.
    int refCount(int index) {
        TKVBCADColor* entry = doc.Colors->BeginUse(index);
        const int count = entry->RefCount() - 1;
        doc.Colors->EndUse(entry);
        return count;
    }
    // The use taken to fetch the entry is given back at once, so the result serves for comparing
    // addresses and does not keep the entry in use.
    TKVBCADColor* entryOf(int index) {
        TKVBCADColor* entry = doc.Colors->BeginUse(index);
        doc.Colors->EndUse(entry);
        return entry;
    }
    void expectPoint(const TPoint3D& actual, const TPoint3D& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-12);
        EXPECT_NEAR(actual.y, expected.y, 1e-12);
        EXPECT_NEAR(actual.z, expected.z, 1e-12);
    }
    // Compares exactly, without the tolerance of expectPoint, so a matrix that is merely close to
    // identity does not pass.
    static bool isIdentity(const Matrix& m) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (m.val[r][c] != IdentityMatrix.val[r][c]) return false;
        return true;
    }

    // Declared first and so destroyed last; the list after it still refers to the document.
    FakeDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
    int changes = 0;
    int dataChanges = 0;
};

TEST_F(EntityTest, ConstructorStoresItsArgumentsAndTurnsALineTypeScaleOfZeroIntoOne) {
    // Only a scale of exactly 0 is replaced. A negative scale such as -2 is stored as it is.
    const struct {
        double scale;
        double stored;
    } cases[] = {{0.0, 1.0}, {-2.0, -2.0}, {0.5, 0.5}};
    for (const auto& c : cases) {
        TCAD_Entity base(3, c.scale, false, {0, 0, 2}, 0, 7, 8, 1.5, &list, 5, QStringLiteral("2A"));
        EXPECT_EQ(base.LineTypeScale(), c.stored) << c.scale;
        EXPECT_EQ(base.LineWidth(), 3);
        EXPECT_FALSE(base.Visibility());
        expectPoint(base.Extrusion(), {0, 0, 2}); // stored unnormalised
        EXPECT_EQ(base.LayerID(), 7);
        EXPECT_EQ(base.LineTypeID(), 8);
        EXPECT_EQ(base.Thickness(), 1.5);
        EXPECT_EQ(base.EntityKind(), 5);
        EXPECT_EQ(base.Entityhandle(), QStringLiteral("2A"));
        EXPECT_EQ(base.Stacks(), 1);
        EXPECT_EQ(base.PXFlag(), 0);
        EXPECT_TRUE(base.ObjectStyle().contains(osDirectDraw));
        // Matrix and box both start out of date, so the first request for either has to build it.
        EXPECT_EQ(base.EntityOptions(), (TEntityOptions{eoExtentsDirty, eoOCSWCSDirty}));
    }
}

TEST_F(EntityTest, AbstractSlotsRaiseNotImplemented) {
    // Uses the base class itself, not TestEntity, because TestEntity overrides slots that are
    // meant to raise here.
    TCAD_Entity base(1, 1, true, {0, 0, 1}, 0, 0, 0, 0, &list, 2, {});
    TFangContextInfo context;
    TFangResult result;
    EXPECT_THROW(base.SortOrder(), ENotImplemented);
    EXPECT_THROW(base.RebuildExtents(), ENotImplemented);
    EXPECT_THROW(base.ClosestVertex({0, 0}, context, result), ENotImplemented);
    EXPECT_THROW(base.IsTouchRect3D(context, {0, 0}, {1, 1}), ENotImplemented);
    EXPECT_THROW(base.IsInsideRect3D(context, {0, 0}, {1, 1}), ENotImplemented);
    // The one query in this group with a default answer: it reports no hit instead of raising.
    EXPECT_FALSE(base.IsIntersection({0, 0}, 0, context, result));
    TPoint3D emax{0, 0, 0}, emin{0, 0, 0};
    // The entity is visible and on layer 0, so the call is not turned away with false as it would
    // be for a hidden one, and the unimplemented rebuild comes through as an exception.
    EXPECT_THROW(base.Max_Min_Extents(emax, emin), ENotImplemented);
}

TEST_F(EntityTest, ColourIndexExchangesItsRegistryEntryAndGivesItBackOnDestruction) {
    // Read before any entity exists, as the entries may already have users. All later checks are
    // relative to these numbers.
    const int before0 = refCount(0), before5 = refCount(5), before7 = refCount(7);
    {
        auto e = make(2, 0);
        EXPECT_EQ(e->EntityGLColor(), nullptr); // index 0 from the start: no colour object
        e->SetColIndex(5);
        EXPECT_EQ(e->EntityGLColor(), entryOf(5));
        EXPECT_EQ(refCount(5), before5 + 1);
        e->SetColIndex(0);
        // Index 0 set later does take registry entry 0, unlike index 0 given to the constructor.
        // The entity therefore owes that entry a release too.
        EXPECT_EQ(e->EntityGLColor(), entryOf(0));
        EXPECT_EQ(refCount(5), before5);
        EXPECT_EQ(refCount(0), before0 + 1);
        // A nonzero index in the constructor takes its entry at once, with no setter call.
        auto other = make(2, 7);
        EXPECT_EQ(other->EntityGLColor(), entryOf(7));
        EXPECT_EQ(refCount(7), before7 + 1);
    }
    // Both entities died at the end of the block, so each count must be back where it began; a
    // higher one means a use was never returned.
    EXPECT_EQ(refCount(0), before0);
    EXPECT_EQ(refCount(5), before5);
    EXPECT_EQ(refCount(7), before7);
}

TEST_F(EntityTest, SettersRaiseTheStructureAndDataEventsAsTheyShould) {
    // Setters differ in what they raise. Most skip an equal value, but SetChoosed raises both
    // events even when the flag already has that value. Stacks of 0 becomes 1, which a new entity
    // already has, so nothing is raised. Colour, line width and brush raise the data event alone,
    // while lighting and moving raise the change event alone.
    const struct {
        const char* name;
        std::function<void(TCAD_Entity&)> change;
        int changes;
        int dataChanges;
    } cases[] = {
        {"LayerID", [](TCAD_Entity& e) { e.SetLayerID(4); }, 1, 1},
        {"LayerID same", [](TCAD_Entity& e) { e.SetLayerID(0); }, 0, 0},
        {"LineTypeID", [](TCAD_Entity& e) { e.SetLineTypeID(4); }, 1, 1},
        {"LineTypeScale", [](TCAD_Entity& e) { e.SetLineTypeScale(2); }, 1, 1},
        {"Visibility", [](TCAD_Entity& e) { e.SetVisibility(false); }, 1, 1},
        {"PXFlag", [](TCAD_Entity& e) { e.SetPXFlag(4); }, 1, 1},
        {"Thickness", [](TCAD_Entity& e) { e.SetThickness(3); }, 1, 1},
        {"Thickness same", [](TCAD_Entity& e) { e.SetThickness(0); }, 0, 0},
        {"Entityhandle", [](TCAD_Entity& e) { e.SetEntityhandle(QStringLiteral("1F")); }, 1, 1},
        {"Choosed again", [](TCAD_Entity& e) { e.SetChoosed(false); }, 1, 1},
        {"Stacks", [](TCAD_Entity& e) { e.SetStacks(3); }, 1, 1},
        {"Stacks below one", [](TCAD_Entity& e) { e.SetStacks(0); }, 0, 0},
        {"Extrusion",
         [](TCAD_Entity& e) {
             e.SetExtrusion({1, 0, 0});
         },
         1, 1},
        {"Extrusion within 1e-10",
         [](TCAD_Entity& e) {
             // Off from the stored axis by 1e-11, below the 1e-10 tolerance, so it counts as the
             // same direction.
             e.SetExtrusion({0, 0, 1.00000000001});
         },
         0, 0},
        {"ColIndex", [](TCAD_Entity& e) { e.SetColIndex(5); }, 0, 1},
        {"LineWidth", [](TCAD_Entity& e) { e.SetLineWidth(4); }, 0, 1},
        {"PrivateBrush", [](TCAD_Entity& e) { e.SetPrivateBrush(QStringLiteral("x")); }, 0, 1},
        {"Tag", [](TCAD_Entity& e) { e.SetTag(9); }, 0, 0},
        {"EnableLightning", [](TCAD_Entity& e) { e.EnableLightning(false); }, 1, 0},
        {"Move_",
         [](TCAD_Entity& e) {
             e.Move_({1, 1, 1});
         },
         1, 0},
    };
    for (const auto& c : cases) {
        auto e = make();
        // The counters belong to the fixture and would otherwise carry over from the row before.
        changes = dataChanges = 0;
        c.change(*e);
        EXPECT_EQ(changes, c.changes) << c.name;
        EXPECT_EQ(dataChanges, c.dataChanges) << c.name;
    }
}

TEST_F(EntityTest, ChoosedAndStacksStoreWhatTheirRulesSay) {
    auto e = make();
    // The chosen state is bit 0x200 of this flag word. Setting it turns 0x4 into 0x204 and
    // clearing it gives 0x4 back, so the other bits must survive both ways.
    e->SetPXFlag(0x4);
    e->SetChoosed(true);
    EXPECT_EQ(e->PXFlag(), 0x204);
    EXPECT_TRUE(e->Choosed());
    e->SetChoosed(false);
    EXPECT_EQ(e->PXFlag(), 0x4);
    for (int stacks : {0, -5}) {
        // Set to 7 first, because 1 is also the starting value: only then does reading 1 prove
        // that 0 and -5 were raised to the minimum.
        e->SetStacks(7);
        e->SetStacks(stacks);
        EXPECT_EQ(e->Stacks(), 1) << stacks;
    }
}

TEST_F(EntityTest, NotifyChangeFromAMaterialOrFaceColourMarksDirtyButRaisesNoStructureEvent) {
    auto e = make();
    // An inside-out box, with the maximum far below the minimum, so the first point replaces every
    // coordinate.
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    // Building the box clears its out-of-date flag. Without this step the flag would still be set
    // from construction and the check after NotifyChange would prove nothing.
    ASSERT_TRUE(e->Max_Min_Extents(emax, emin));
    ASSERT_FALSE(e->EntityOptions().contains(eoExtentsDirty));
    TGLMaterial material;
    TGLKVBFaceProperties face;
    for (TGLPersistent* sender :
         {static_cast<TGLPersistent*>(&material), static_cast<TGLPersistent*>(&face)}) {
        changes = 0;
        e->NotifyChange(sender);
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(e->EntityOptions().contains(eoExtentsDirty));
        EXPECT_TRUE(e->EntityOptions().contains(eoOCSWCSDirty));
    }
}

TEST_F(EntityTest, ExtrusionIsNormalisedAndBuildsTheArbitraryAxisMatrix) {
    auto e = make(3);
    // The setter scales the vector to length 1, whereas the constructor stores it as given.
    e->SetExtrusion({0, 0, 2});
    expectPoint(e->Extrusion(), {0, 0, 1});
    ASSERT_NE(e->OCS_WCS(), nullptr);
    EXPECT_TRUE(isIdentity(*e->OCS_WCS()));

    // World Z crossed with the extrusion (1, 0, 0) gives the x axis (0, 1, 0), and the extrusion
    // crossed with that gives the y axis (0, 0, 1). The extrusion itself is the z axis.
    e->SetExtrusion({1, 0, 0});
    const Matrix& m = *e->OCS_WCS();
    expectPoint(TransformPoint({1, 0, 0}, m), {0, 1, 0});
    expectPoint(TransformPoint({0, 1, 0}, m), {0, 0, 1});
    expectPoint(TransformPoint({0, 0, 1}, m), {1, 0, 0});

    // Close to the world Z axis the world Y axis gives the OCS x axis.
    e->SetExtrusion({0.01, 0, 1});
    const TPoint3D n = TPoint3D{0.01, 0, 1}.Normalize();
    // World Y crossed with n gives about (0.99995, 0, -0.01). Crossing world Z with n would have
    // given (0, 1, 0), so the two choices cannot be confused.
    const TPoint3D ax = TPoint3D{0, 1, 0}.Cross(n).Normalize();
    // Asks the entity for its matrix again, since it is the read after a change that brings it up
    // to date.
    expectPoint(TransformPoint({1, 0, 0}, *e->OCS_WCS()), ax);
}

TEST_F(EntityTest, KindDecidesTheAxisTheMatrixIsBuiltFrom) {
    // Three outcomes for the same extrusion (0, 1, 0). Kind 2 gets the identity but keeps its
    // vector. Kinds 1, 19 and 31 get the identity and have the vector put back to (0, 0, 1). Kind
    // 3 builds its matrix from the vector.
    const struct {
        std::uint8_t kind;
        bool identity;
        TPoint3D extrusionAfterRebuild;
    } cases[] = {
        {2, true, {0, 1, 0}},  {1, true, {0, 0, 1}},  {19, true, {0, 0, 1}},
        {31, true, {0, 0, 1}}, {3, false, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        auto e = make(c.kind);
        e->SetExtrusion({0, 1, 0});
        const Matrix* m = e->OCS_WCS(); // read after the change: rebuilt
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(isIdentity(*m), c.identity) << int(c.kind);
        expectPoint(e->Extrusion(), c.extrusionAfterRebuild);
        // Reading the matrix settles only the matrix flag; the box stays out of date until the
        // extents are asked for.
        EXPECT_TRUE(e->EntityOptions().contains(eoExtentsDirty));
        EXPECT_FALSE(e->EntityOptions().contains(eoOCSWCSDirty));
    }
}

TEST_F(EntityTest, ExtentsAreBuiltLazilyThroughTheMatrixAndSkipHiddenEntities) {
    doc.Layers.push_back(std::make_unique<FakeLayer>(1, QStringLiteral("hidden"), false));
    const struct {
        const char* name;
        std::int32_t layer;
        bool visible;
        bool grows;
    } cases[] = {
        {"visible", 0, true, true},
        {"invisible", 0, false, false},
        {"hidden layer", 1, true, false},
        {"missing layer", 5, true, false},
    };
    for (const auto& c : cases) {
        auto e = make();
        e->SetLayerID(c.layer);
        e->SetVisibility(c.visible);
        e->Points = {{1, 2, 3}, {-1, 0, 5}};
        TPoint3D emax{0, 0, 0}, emin{0, 0, 0};
        EXPECT_EQ(e->Max_Min_Extents(emax, emin), c.grows) << c.name;
        if (c.grows) {
            // The box starts at zero and only grows: z runs from 0 to 5 although the points lie at
            // 3 and 5, because the starting corner still counts.
            expectPoint(emax, {1, 2, 5});
            expectPoint(emin, {-1, 0, 0});
        } else {
            // A hidden entity returns false and leaves the caller's box untouched, so a loop over
            // many entities can pass the same box on.
            expectPoint(emax, {0, 0, 0});
            expectPoint(emin, {0, 0, 0});
        }
    }

    // A change marks the box out of date; the next request rebuilds it through the OCS, with thickness.
    auto e = make(3);
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    // Builds the box once with the old extrusion, so the next request can only be right if the
    // changes below made that box out of date.
    ASSERT_TRUE(e->Max_Min_Extents(emax, emin));
    e->SetExtrusion({1, 0, 0});
    e->SetThickness(2);
    // Emptied again because the call widens what it gets; corners from the first request would
    // otherwise remain.
    emax = {-1e9, -1e9, -1e9};
    emin = {1e9, 1e9, 1e9};
    ASSERT_TRUE(e->Max_Min_Extents(emax, emin));
    // OCS (1, 2, 3) is world (3, 1, 2); shifted by 2 along the extrusion, OCS (3, 2, 3) is world (3, 3, 2).
    expectPoint(emax, {3, 3, 2});
    expectPoint(emin, {3, 1, 2});
}

TEST_F(EntityTest, LayerVisibilityNeedsAnExistingVisibleLayerOnlyWhenThereIsADocument) {
    doc.Layers.push_back(std::make_unique<FakeLayer>(1, QStringLiteral("hidden"), false));
    // With no list there is no document to ask, so even layer 5, which does not exist, counts as
    // visible. The same missing-layer case with a document gives false at the end of this test.
    TestEntity orphan(nullptr, 2);
    orphan.SetLayerID(5);
    EXPECT_TRUE(orphan.IsLayerVisible());
    TCAD_EntityList noDocument(nullptr, eltStandard);
    TestEntity detached(&noDocument, 2);
    EXPECT_TRUE(detached.IsLayerVisible());
    auto e = make();
    EXPECT_TRUE(e->IsLayerVisible());
    e->SetLayerID(1);
    EXPECT_FALSE(e->IsLayerVisible());
    e->SetLayerID(9);
    EXPECT_FALSE(e->IsLayerVisible());
}

TEST_F(EntityTest, AssignCopiesEntityDataButKeepsHandleKindAndOwnState) {
    doc.Library->Add(QStringLiteral("Steel"));
    auto source = make(3, 5);
    source->SetLineTypeScale(2.5);
    source->SetVisibility(false);
    source->SetLayerID(4);
    source->SetLineTypeID(6);
    source->SetExtrusion({0, 1, 0});
    source->SetPrivateBrush(QStringLiteral("Steel"));
    source->SetThickness(1.25);
    source->SetPXFlag(0x204);
    source->SetLineWidth(5);
    source->SetTag(11);
    source->SetStacks(4);
    source->SetEntityhandle(QStringLiteral("A1"));

    auto target = make(2, 0);
    // The starting values of the target differ from the source in handle, kind and colour, so both
    // what is copied and what is kept can be seen.
    target->SetEntityhandle(QStringLiteral("B2"));
    changes = 0;
    target->Assign(source.get());
    EXPECT_EQ(target->LineTypeScale(), 2.5);
    EXPECT_FALSE(target->Visibility());
    EXPECT_EQ(target->ColIndex(), 5);
    EXPECT_EQ(target->EntityGLColor(), entryOf(5));
    EXPECT_EQ(target->LayerID(), 4);
    EXPECT_EQ(target->LineTypeID(), 6);
    expectPoint(target->Extrusion(), {0, 1, 0});
    EXPECT_EQ(target->PrivateBrush(), QStringLiteral("Steel"));
    // The copied brush name is also resolved: the target ends up bound to the library material and
    // not just holding the text.
    EXPECT_EQ(target->MaterialInfo().LibMaterial, doc.Library->LibMaterialByName(QStringLiteral("Steel")));
    EXPECT_EQ(target->Thickness(), 1.25);
    // The whole flag word is copied, including bit 0x200, so a copy of a chosen entity reports
    // itself as chosen.
    EXPECT_EQ(target->PXFlag(), 0x204);
    EXPECT_GE(changes, 1);
    // Not copied:
    EXPECT_EQ(target->EntityKind(), 2);
    EXPECT_EQ(target->Entityhandle(), QStringLiteral("B2"));
    // Width 1, tag 0 and one stack are what a fresh entity has, while the source held 5, 11 and 4.
    EXPECT_EQ(target->LineWidth(), 1);
    EXPECT_EQ(target->Tag(), 0);
    EXPECT_EQ(target->Stacks(), 1);

    // A scene object that is no entity copies nothing of the entity data.
    TKVBCADColor sceneObject(nullptr, false);
    auto plain = make(2, 0);
    // A layer other than the default 0, so an Assign that reset the entity data would be noticed.
    plain->SetLayerID(3);
    plain->Assign(&sceneObject);
    EXPECT_EQ(plain->LayerID(), 3);
    EXPECT_EQ(plain->ColIndex(), 0);
}

TEST_F(EntityTest, PrivateBrushBindsTheLibraryMaterialOfThatName) {
    TGLLibMaterial* steel = doc.Library->Add(QStringLiteral("Steel"));
    auto e = make();
    e->SetPrivateBrush(QStringLiteral("Steel"));
    EXPECT_EQ(e->MaterialInfo().MaterialLibrary, doc.Library.get());
    EXPECT_EQ(e->MaterialInfo().LibMaterial, steel);
    EXPECT_EQ(e->GetLibMaterial(), steel);
    e->SetPrivateBrush(QStringLiteral("steel")); // exact names only
    // A name that is not found still binds the library and clears the material, so the earlier
    // match does not linger.
    EXPECT_EQ(e->MaterialInfo().MaterialLibrary, doc.Library.get());
    EXPECT_EQ(e->MaterialInfo().LibMaterial, nullptr);

    // Without a library the binding stays.
    e->SetPrivateBrush(QStringLiteral("Steel"));
    doc.Library.reset();
    e->SetPrivateBrush(QStringLiteral("Other"));
    EXPECT_EQ(e->PrivateBrush(), QStringLiteral("Other"));
    // Only the address is compared; the library that supplied the material has been destroyed, so
    // steel must not be read any more.
    EXPECT_EQ(e->MaterialInfo().LibMaterial, steel);
    // Drops the pointers into the destroyed library before the entity itself goes away.
    e->SetMaterialInfo({});
}

TEST_F(EntityTest, BlockListMaterialWinsOverTheEntitysOwn) {
    TGLLibMaterial* steel = doc.Library->Add(QStringLiteral("Steel"));
    TGLLibMaterial* glass = doc.Library->Add(QStringLiteral("Glass"));
    TCAD_EntityList block(&doc, eltBlock);
    TestEntity e(&block, 2);
    e.SetPrivateBrush(QStringLiteral("Steel"));
    EXPECT_EQ(e.GetLibMaterial(), steel);
    // The entity's own brush remains set; the material of the block list it belongs to simply
    // takes precedence in GetLibMaterial.
    block.SetBlockMaterialInfo({doc.Library.get(), glass});
    EXPECT_EQ(e.GetLibMaterial(), glass);
}

TEST_F(EntityTest, DestroyedEntityLeavesTheChosenListAndTellsSubscribersFirst) {
    auto chosen = make();
    auto drawn = make();
    chosen->SetEntityhandle(QStringLiteral("C1"));
    doc.ChosenList->push_back(chosen.get());
    doc.ChosenList->push_back(drawn.get());
    // Entered twice, on both sides of the other entity, so removing just the first match would
    // leave a dangling pointer.
    doc.ChosenList->push_back(chosen.get());
    doc.DrawEntity = chosen.get();

    QStringList heard;
    const int id = doc.Notice.Subscribe([&heard](const void* object) {
        // The notice passes the TGLPersistent address without its type, so it is cast back to that
        // type first and only then down to the entity. Reading the handle works because
        // subscribers are told before the entity's data is gone.
        heard << static_cast<const TCAD_Entity*>(static_cast<const TGLPersistent*>(object))->Entityhandle();
    });
    chosen.reset();
    EXPECT_EQ(heard, QStringList{QStringLiteral("C1")});
    EXPECT_EQ(*doc.ChosenList, std::vector<TCAD_Entity*>{drawn.get()});
    EXPECT_EQ(doc.DrawEntity, nullptr);

    // The listener refers to the local heard, while the document outlives this test body. After
    // this the second destruction must leave the list at one entry.
    doc.Notice.Unsubscribe(id);
    drawn.reset();
    EXPECT_EQ(heard.size(), 1);
}

TEST_F(EntityTest, EntitiesDestroyedAfterTheToolsAreGoneRaiseNothing) {
    // Holds a colour entry and a place in the chosen list, the two things its destructor would
    // normally hand back through the document.
    auto e = make(2, 5);
    doc.ChosenList->push_back(e.get());
    // Takes the document's tools away while the entity still lives, as can happen when a document
    // shuts down before its entities.
    doc.ReleaseTools();
    EXPECT_NO_THROW(e.reset());
    EXPECT_EQ(doc.DestroyedCount, 1);
}

TEST_F(EntityTest, FreeNoticeListenerMayUnsubscribeAnotherWhileBeingTold) {
    int first = 0, second = 0;
    // Captured by reference, because the first listener is subscribed before the second one's id
    // is known.
    int secondId = 0;
    doc.Notice.Subscribe([&](const void*) {
        ++first;
        doc.Notice.Unsubscribe(secondId);
    });
    secondId = doc.Notice.Subscribe([&](const void*) { ++second; });
    // The first listener removes the second before its turn, so the second must be skipped even in
    // the round already running. In the next round the same id is removed again, which must do no
    // harm.
    make().reset();
    make().reset();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST_F(EntityTest, NormalizeAngleFoldsIntoZeroToTwoPi) {
    constexpr double pi = std::numbers::pi;
    const struct {
        // The range includes 0 but not a full turn, so 2 pi becomes 0. Several turns are folded as
        // well: 5 pi less two turns is pi, and -pi / 2 plus one turn is 1.5 pi.
        double in, out;
    } cases[] = {{-pi / 2, 1.5 * pi}, {2 * pi, 0}, {5 * pi, pi}, {0, 0}, {-4 * pi, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(TCAD_Entity::NormalizeAngle(c.in), c.out, 1e-12) << c.in;
}

TEST_F(EntityTest, PolygonModeFollowsTheFillModeHeaderValue) {
    auto e = make();
    doc.FillmodeValue = true;
    EXPECT_EQ(e->GetPolygonMode(), 0x1B02u); // GL_FILL
    // The same entity is asked again after the header changed, so the mode must be read from the
    // document on each call and not kept in the entity.
    doc.FillmodeValue = false;
    EXPECT_EQ(e->GetPolygonMode(), 0x1B01u); // GL_LINE
}

} // namespace
