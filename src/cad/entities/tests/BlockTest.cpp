/*
 * Tests the block table and its blocks: naming, lookup, ownership, change flags, the generation
 * counter, copying and usage queries. The table owns its blocks; Remove, Delete, SetItem and
 * ClearListOnly pass ownership to the caller as unique pointers, and a removed block no longer
 * reports to the table. Blocks hold entity lists that are filled through a factory, so the shape
 * kinds are registered before the first test. Since a new table already counts as changed, tests
 * reset that flag before checking what sets it.
 */
#include "FakeDocument.h"

#include "cad/entities/CADBlock.h"
#include "cad/entities/Text_.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Kinds the block tests make through the factory (two arrow kinds, whose classes are not part of these
// tests).
constexpr std::uint8_t kShape = 24, kOther = 25;

// A test entity that copies its points with the entity data, so that a copy has the same geometry.
class ShapeEntity : public TestEntity {
public:
    using TestEntity::TestEntity;
    // Points are copied when the source is a TestEntity; for another class the cast gives null and
    // the step is skipped. The AddRange test relies on this to compare geometry.
    void AssignEntity(const TGLPersistent* Source) override {
        TestEntity::AssignEntity(Source);
        if (const auto* source = dynamic_cast<const TestEntity*>(Source)) Points = source->Points;
    }
};

// The registry is shared by all lists, so a registration lasts beyond this suite. Each factory
// captures its kind by value, because the loop variable is gone when NewItem calls it.
void RegisterShapeKinds() {
    for (std::uint8_t kind : {kShape, kOther})
        TCAD_EntityList::RegisterEntityKind(
            kind, [kind](TCAD_EntityList* list) { return std::make_unique<ShapeEntity>(list, kind); });
}

class BlockTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterShapeKinds(); }

    TCAD_Block* block(const QString& name, const QString& handle = {}) {
        TCAD_Block* b = table.NewItem();
        b->SetBlockName(name);
        b->SetHandle(handle);
        return b;
    }

    // Declared before the table, so the document is built first and outlives the table that was
    // given its address.
    FakeDocument doc;
    TCAD_BlockList table{&doc};
};

TEST_F(BlockTest, NewTableAndBlockStartWithTheirDefaults) {
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.Changed());
    EXPECT_FALSE(table.Status_Changed());
    EXPECT_FALSE(table.Status_Deleted());
    EXPECT_EQ(table.UniObjectID(), -4);
    TCAD_Block* b = table.NewItem();
    EXPECT_EQ(b->ParentBlockList(), &table);
    EXPECT_TRUE(b->Handle().isEmpty());
    EXPECT_EQ(b->EntityList()->ListType(), eltBlock);
    EXPECT_EQ(b->EntityList()->Document(), &doc);
    EXPECT_EQ(TransformPoint({4, 5, 6}, b->TranslationMatrix()), (TPoint3D{4, 5, 6}));
}

TEST_F(BlockTest, UniqueNamesSkipTakenNamesCaseSensitively) {
    struct Case {
        std::vector<QString> names;
        QString expected;
    };
    // With D1 and D3 taken the first gap D2 is chosen, not D4; a lower-case d1 does not block D1.
    const Case cases[] = {{{}, "D1"}, {{"D1", "D3"}, "D2"}, {{"d1"}, "D1"}, {{"D1", "D2"}, "D3"}};
    for (const Case& c : cases) {
        TCAD_BlockList t(&doc);
        for (const QString& name : c.names)
            t.NewItem()->SetBlockName(name);
        EXPECT_EQ(t.GetUniqueName(), c.expected) << c.names.size();
    }
}

TEST_F(BlockTest, LookupsByNameAndHandle) {
    TCAD_Block* first = block("Anchor", "1a");
    block("anchor", "2B");
    EXPECT_EQ(table.GetBlockByName("Anchor"), first);
    EXPECT_EQ(table.GetBlockByName("ANCHOR"), nullptr);
    // Finding a block by handle ignores case, while finding a name by handle is exact: the stored
    // handle is 1a, so 1A finds the block but gives no name.
    EXPECT_EQ(table.GetBlockByHandle("1A"), first);
    EXPECT_EQ(table.GetBlockByHandle("2b"), table.GetItem(1));
    EXPECT_TRUE(table.GetBlockNameByHandle("1A").isEmpty());
    EXPECT_EQ(table.GetBlockNameByHandle("1a"), QStringLiteral("Anchor"));
    EXPECT_EQ(table.GetItem(-1), nullptr);
    EXPECT_EQ(table.GetItem(2), nullptr);
}

TEST_F(BlockTest, BasePointSetsTheTranslationByItsNegative) {
    TCAD_Block* b = block("B");
    // The base point becomes the block's origin: (1, 2, 3) is translated by (-1, -2, -3) to (0, 0,
    // 0).
    b->SetBasePoint({1, 2, 3});
    EXPECT_EQ(b->BasePoint(), (TPoint3D{1, 2, 3}));
    const Matrix expected = TMatrixUtils::TranslateMatrix({-1, -2, -3});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(b->TranslationMatrix().val[r][c], expected.val[r][c]) << r << c;
    EXPECT_EQ(TransformPoint({1, 2, 3}, b->TranslationMatrix()), (TPoint3D{0, 0, 0}));
}

TEST_F(BlockTest, ChangesOfBlocksAndTheirEntityListsMarkTheTable) {
    TCAD_Block* b = block("B");
    table.SetChanged(false);
    // The change is made on the block's entity list and not on the table, so the mark has to
    // travel up to the table.
    TCAD_Entity* entity = b->EntityList()->NewItem(kShape);
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(table.Changed());
    table.SetChanged(false);
    b->EntityList()->RemoveEntity(entity, true);
    EXPECT_TRUE(table.Changed());
    table.SetChanged(false);
    b->SetDescription("same");
    EXPECT_TRUE(table.Changed());
    // Adding or removing entities and editing a description leave Status_Changed alone; taking a
    // block out of the table raises it.
    EXPECT_FALSE(table.Status_Changed());
}

TEST_F(BlockTest, RemoveAndDeleteHandTheBlockBack) {
    block("A");
    TCAD_Block* b = block("B");
    block("C");
    table.SetChanged(false);
    // An index outside the table returns null and leaves both flags alone.
    EXPECT_EQ(table.Delete(5), nullptr);
    EXPECT_EQ(table.Delete(-1), nullptr);
    EXPECT_FALSE(table.Changed());
    EXPECT_FALSE(table.Status_Changed());

    std::unique_ptr<TCAD_Block> removed = table.Remove(b);
    ASSERT_EQ(removed.get(), b);
    EXPECT_EQ(removed->ParentBlockList(), nullptr);
    EXPECT_EQ(table.Count(), 2);
    EXPECT_TRUE(table.Changed());
    EXPECT_TRUE(table.Status_Changed());
    // The block is still alive here, owned by removed; the table no longer knows it and answers
    // null.
    EXPECT_EQ(table.Remove(b), nullptr);

    // A block handed back no longer marks the table.
    table.SetChanged(false);
    removed->SetBlockName("elsewhere");
    EXPECT_FALSE(table.Changed());

    std::unique_ptr<TCAD_Block> deleted = table.Delete(0);
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->BlockName(), QStringLiteral("A"));
    EXPECT_EQ(table.GetItem(0)->BlockName(), QStringLiteral("C"));

    // With A and B gone, C is at index 0, so the block added again lands at index 1 and gets its
    // parent back.
    table.AddBlock(std::move(removed));
    EXPECT_EQ(table.GetItem(1), b);
    EXPECT_EQ(b->ParentBlockList(), &table);
}

TEST_F(BlockTest, SetItemReplacesOnlyAValidEntryAndReturnsTheOldBlock) {
    TCAD_Block* old = block("Old");
    auto replacement = std::make_unique<TCAD_Block>(&table);
    TCAD_Block* raw = replacement.get();
    std::unique_ptr<TCAD_Block> back = table.SetItem(0, std::move(replacement));
    EXPECT_EQ(back.get(), old);
    EXPECT_EQ(back->ParentBlockList(), nullptr);
    EXPECT_EQ(table.GetItem(0), raw);

    auto outside = std::make_unique<TCAD_Block>(&table);
    TCAD_Block* outsideRaw = outside.get();
    // Index 1 is one past the end. The block passed in comes back instead of being lost, and the
    // table stays as it was.
    std::unique_ptr<TCAD_Block> unchanged = table.SetItem(1, std::move(outside));
    EXPECT_EQ(unchanged.get(), outsideRaw);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.GetItem(0), raw);
    // back and unchanged are freed here by their owner, the caller.
}

TEST_F(BlockTest, ClearListOnlyHandsEveryBlockBack) {
    block("A");
    block("B");
    table.SetChanged(false);
    std::vector<std::unique_ptr<TCAD_Block>> blocks = table.ClearListOnly();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1]->BlockName(), QStringLiteral("B"));
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.Changed());
}

TEST_F(BlockTest, AddRangeCopiesNamesAndEntitiesWithNewHandles) {
    TCAD_BlockList source(&doc);
    TCAD_Block* b = source.NewItem();
    b->SetBlockName("Channel");
    b->SetHandle("AB");
    b->SetBasePoint({1, 1, 1});
    b->SetDescription("text");
    for (int i = 0; i < 2; ++i) {
        auto* entity = static_cast<ShapeEntity*>(b->EntityList()->NewItem(kShape));
        entity->SetColIndex(5);
        entity->SetLayerID(2);
        entity->SetLineTypeID(1);
        entity->Points = {{double(i), 2, 3}, {4, 5, 6}};
    }
    // Names and entities are carried over, while handle, description and base point of the copied
    // block keep their defaults. The copied entities get handles of their own, different from
    // those of the originals.
    table.AddRange(&source);

    ASSERT_EQ(table.Count(), 1);
    const TCAD_Block* copy = table.GetItem(0);
    EXPECT_EQ(copy->BlockName(), QStringLiteral("Channel"));
    EXPECT_TRUE(copy->Handle().isEmpty());
    EXPECT_TRUE(copy->Description().isEmpty());
    EXPECT_EQ(copy->BasePoint(), (TPoint3D{0, 0, 0}));
    ASSERT_EQ(copy->EntityList()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto* original = static_cast<const ShapeEntity*>(b->EntityList()->GetItem(i));
        const auto* entity = dynamic_cast<const ShapeEntity*>(copy->EntityList()->GetItem(i));
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->EntityKind(), kShape);
        EXPECT_EQ(entity->ColIndex(), 5);
        EXPECT_EQ(entity->LayerID(), 2);
        EXPECT_EQ(entity->LineTypeID(), 1);
        EXPECT_EQ(entity->Points, original->Points);
        EXPECT_FALSE(entity->Entityhandle().isEmpty());
        EXPECT_NE(entity->Entityhandle(), original->Entityhandle());
    }
}

// Entities that answer the usage queries as a text and a dimension do.
class StyledEntity : public TestEntity {
public:
    StyledEntity(TCAD_EntityList* list, QString style, QString dimStyle)
        : TestEntity(list, kShape), FStyle(std::move(style)), FDimStyle(std::move(dimStyle)) {}
    // Null means that the entity uses no text style. The pointer leads to a member, so it is valid
    // only while the entity lives.
    const QString* UsedTextStyleName() const override { return FStyle.isEmpty() ? nullptr : &FStyle; }
    const QString* UsedDimStyleHandle() const override { return FDimStyle.isEmpty() ? nullptr : &FDimStyle; }

private:
    QString FStyle, FDimStyle;
};

TEST_F(BlockTest, EveryChangeOfMembershipOrNameAdvancesTheGeneration) {
    TCAD_Block* kept = block(QStringLiteral("kept"));
    // The order matters: the renaming and describing steps use kept before the replacing step
    // frees it, and it is set again once the table is empty.
    const struct {
        const char* name;
        std::function<void()> change;
        bool advances;
    } cases[] = {
        {"new block", [&] { table.NewItem(); }, true},
        {"added block", [&] { table.AddBlock(std::make_unique<TCAD_Block>(&table)); }, true},
        {"renamed", [&] { kept->SetBlockName(QStringLiteral("other")); }, true},
        {"described", [&] { kept->SetDescription(QStringLiteral("text")); }, false},
        {"deleted", [&] { table.Delete(table.Count() - 1).reset(); }, true},
        {"replaced", [&] { table.SetItem(0, std::make_unique<TCAD_Block>(&table)).reset(); }, true},
        {"taken out", [&] { table.ClearListOnly().clear(); }, true},
        {"cleared", [&] { table.Clear(); }, true},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = table.Generation();
        c.change();
        // Only a difference counts, not its size, so one change may advance the counter more than
        // once.
        EXPECT_EQ(table.Generation() != before, c.advances) << c.name;
        if (table.Count() == 0) kept = block(QStringLiteral("kept"));
    }
    // A block released to the caller no longer counts for the table.
    std::unique_ptr<TCAD_Block> released = table.Remove(kept);
    // Read after Remove, because taking the block out counts as a change itself.
    const std::uint64_t before = table.Generation();
    released->SetBlockName(QStringLiteral("gone"));
    released.reset();
    EXPECT_EQ(table.Generation(), before);
    // A second table on the same document has another value, so comparing generations also tells
    // these two tables apart.
    EXPECT_NE(TCAD_BlockList(&doc).Generation(), table.Generation());
}

TEST_F(BlockTest, UsageQueriesLookIntoEveryBlock) {
    block("Empty");
    // The first block has no entities, so the queries must go on to the second.
    TCAD_EntityList* list = block("Used")->EntityList();
    auto text = std::make_unique<StyledEntity>(list, "Standard", "");
    text->SetLayerID(7);
    list->AddEntity(std::move(text));
    list->AddEntity(std::make_unique<StyledEntity>(list, "", "1F"));

    EXPECT_TRUE(table.IsLayerUsed(7));
    EXPECT_TRUE(table.IsLayerUsed(0));
    EXPECT_FALSE(table.IsLayerUsed(3));
    EXPECT_TRUE(table.IsStyleUsed("Standard"));
    EXPECT_FALSE(table.IsStyleUsed("STANDARD"));
    EXPECT_FALSE(table.IsStyleUsed("Notes"));
    // Notes was unused until here; now the real text class must answer the same query as the test
    // entity above.
    list->AddEntity(std::make_unique<TText_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0},
                                             TPoint3D{0, 0, 0}, "text", "Notes", 2.5, 1, 0, 0, 0, 0, 0, 0, 0,
                                             list, 5, QString()));
    EXPECT_TRUE(table.IsStyleUsed("Notes")) << "a TEXT entity answers its style";
    EXPECT_TRUE(table.IsDimStyleUsed("1F"));
    EXPECT_FALSE(table.IsDimStyleUsed("1f"));
    EXPECT_FALSE(table.IsDimStyleUsed(""));
}

} // namespace
