/*
 * Checks how an insert shows a block: its placement by base point, scale and angle, its array
 * cells, attributes, colours, snaps, window tests and the lookup of the block by name. InsertTest
 * hangs a block table on the fake document, fills blocks with BlockProbe entities and adds inserts
 * to the main list. An insert passes each question on to its block, and the probes record what
 * reaches them, so a test can compare the insert's answer with what the block saw. The later tests
 * cover missing, freed and self-inserting blocks.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Attrib_.h"
#include "cad/entities/CADBlock.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/Insert_.h"
#include "cad/entities/Spline_.h"
#include "cad/geometry/CADEntityUtils.h"

#include <cfloat>
#include <numbers>

namespace {

// A block entity at one point: draws it as a GL point, records the colour index it resolves to, the parent
// matrix its list holds while it is asked for snaps, and the intersection questions it gets.
class BlockProbe : public TestEntity {
public:
    // The default colour index of TestEntity, 0, is kept, so the probe takes its colour from the
    // insert that draws it.
    BlockProbe(TCAD_EntityList* list, const TPoint3D& p) : TestEntity(list, 24) { Points = {p}; }
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {
        ++RenderCount;
        bool lighting = true;
        // The colour is resolved while drawing because it depends on the insert being drawn; one
        // probe can give a different index at each rendering.
        Colors.push_back(ResolveColorIndex(lighting));
        glBegin(GL_POINTS);
        glVertex3d(Points[0].x, Points[0].y, Points[0].z);
        glEnd();
    }
    bool IsTouchRect3D(const TFangContextInfo& context, TPoint RectP1, TPoint RectP2) override {
        const Matrix m = ContextMatrix(context);
        return TCADEntityUtils::IsTouchRect_Point(context.map_fn(Points[0], &m), RectP1, RectP2);
    }
    // For a single point, lying inside a window and touching it are the same question.
    bool IsInsideRect3D(const TFangContextInfo& context, TPoint RectP1, TPoint RectP2) override {
        return IsTouchRect3D(context, RectP1, RectP2);
    }
    void ClosestVertex(TPoint, const TFangContextInfo&, TFangResult&) override {
        // The matrix has to be noted during the call, as the list gets its former one back once
        // the search ends.
        ParentMatrixSeen = ParentEntityList()->parentMatrix();
    }
    bool IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) override {
        ++IntersectionCalls;
        return false;
    }
    std::vector<std::int32_t> Colors;
    Matrix ParentMatrixSeen = IdentityMatrix;
    int IntersectionCalls = 0;
};

class InsertTest : public EntityGLTest {
protected:
    void SetUp() override {
        // At one pixel per unit with the origin in the centre, the window shows drawing
        // coordinates from -64 to 64.
        Width = Height = 128;
        Ppu = 1;
        EntityGLTest::SetUp();
        RegisterEntityKinds();
        doc.Blocks = &blocks;
    }
    void TearDown() override {
        // The table is a member of this fixture and is destroyed before the base's document, so
        // the document must let go of it first.
        doc.Blocks = nullptr;
        EntityGLTest::TearDown();
    }
    TCAD_Block& NewBlock(const QString& name, const TPoint3D& base = ZeroPoint3D) {
        TCAD_Block* block = blocks.NewItem();
        block->SetBlockName(name);
        block->SetBasePoint(base);
        return *block;
    }
    BlockProbe& AddProbe(TCAD_Block& block, const TPoint3D& p) {
        auto probe = std::make_unique<BlockProbe>(block.EntityList(), p);
        // The reference is taken before the move, because the unique pointer is empty afterwards.
        BlockProbe& ref = *probe;
        block.EntityList()->AddEntity(std::move(probe));
        return ref;
    }
    TInsert_& Add(const QString& name, const TPoint3D& p1 = ZeroPoint3D, const TPoint3D& scale = {1, 1, 1},
                  double angle = 0, std::uint8_t columns = 1, std::uint8_t rows = 1, double columnSpacing = 0,
                  double rowSpacing = 0, std::int16_t colIndex = 5) {
        // The constructor takes the two spacings before the column and row counts, the reverse of
        // this helper's parameters, so take care when changing either list.
        auto insert =
            std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0, p1, scale, angle, columnSpacing, rowSpacing,
                                       0, columns, rows, name, colIndex, 0, 0, &list, 9, QString());
        TInsert_& ref = *insert;
        list.AddEntity(std::move(insert));
        return ref;
    }
    // The window positions of the points an insert draws, in drawing units.
    std::vector<TPoint3D> DrawnPoints(TInsert_& insert) {
        std::vector<TPoint3D> points;
        for (const auto& primitive : Capture(insert))
            if (primitive.kind == GLPrimitiveKind::Point)
                for (const auto& v : primitive.vertices)
                    points.push_back({std::round((v.x - Width / 2.0) / Ppu * 1000) / 1000,
                                      std::round((v.y - Height / 2.0) / Ppu * 1000) / 1000, 0});
        return points;
    }
    std::unique_ptr<TCAD_EntityList>
    Attributes(const std::vector<std::pair<TPoint3D, std::int32_t>>& points) {
        // The points name the new list as their parent and are also owned by it. The number paired
        // with each position is a layer ID, which lets a test hide single attributes.
        auto attributes = std::make_unique<TCAD_EntityList>(&doc, eltBlock);
        for (const auto& [p, layer] : points)
            attributes->AddEntity(std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0, 0, p, 5, layer, 0,
                                                            attributes.get(), 1, QString()));
        return attributes;
    }

    // The table refers to the base fixture's document, which is built earlier and outlives it.
    TCAD_BlockList blocks{&doc};
};

} // namespace

// The expected point is the offset from the base point, scaled, turned and then added to the
// insertion point. In the third case 6 - 5 = 1 is doubled to 2, and in the fourth (1, 0) turned by
// a quarter becomes (0, 1).
TEST_F(InsertTest, TheMatrixPlacesTheBasePointAtTheInsertionPoint) {
    const double quarter = std::numbers::pi / 2;
    const struct {
        const char* name;
        TPoint3D base, p1, scale;
        double angle;
        TPoint3D blockPoint, expected;
    } cases[] = {
        {"base at the insertion point", {5, 0, 0}, {5, 0, 0}, {1, 1, 1}, 0, {5, 0, 0}, {5, 0, 0}},
        {"scaled about a zero base", {0, 0, 0}, {3, 4, 0}, {2, 2, 2}, 0, {1, 0, 0}, {5, 4, 0}},
        {"scaled about the base point", {5, 0, 0}, {0, 0, 0}, {2, 2, 2}, 0, {6, 0, 0}, {2, 0, 0}},
        {"turned about the base point", {5, 0, 0}, {0, 0, 0}, {1, 1, 1}, quarter, {6, 0, 0}, {0, 1, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a block name of its own, so no lookup can end at the block of an earlier
        // case.
        const QString name = QStringLiteral("B%1").arg(++n);
        AddProbe(NewBlock(name, c.base), c.blockPoint);
        TInsert_& insert = Add(name, c.p1, c.scale, c.angle);
        EXPECT_EQ(DrawnPoints(insert), std::vector<TPoint3D>{c.expected});
        // The box starts inside out, so the first point sets both corners. A single point must
        // give the same values for both.
        TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
        ASSERT_TRUE(insert.Max_Min_Extents(hi, lo));
        EXPECT_NEAR(hi.x, c.expected.x, 1e-9);
        EXPECT_NEAR(hi.y, c.expected.y, 1e-9);
        insert.SetVisibility(false);
    }
}

TEST_F(InsertTest, ArrayCellsDrawTheBlockAtTheirOffsets) {
    AddProbe(NewBlock(QStringLiteral("A")), ZeroPoint3D);
    TInsert_& array = Add(QStringLiteral("A"), ZeroPoint3D, {1, 1, 1}, 0, 3, 2, 10, 5);
    // Three columns 10 apart and two rows 5 apart give six cells. The order matters to the
    // comparison: all rows of one column come before the next column.
    const std::vector<TPoint3D> expected{{0, 0, 0},  {0, 5, 0},  {10, 0, 0},
                                         {10, 5, 0}, {20, 0, 0}, {20, 5, 0}};
    EXPECT_EQ(DrawnPoints(array), expected);
    // With this value at 0 there are no cells left, so the block is not drawn even once.
    array.SetFlag70(0);
    EXPECT_TRUE(DrawnPoints(array).empty());
}

TEST_F(InsertTest, ExtentsReachTheLastArrayCell) {
    TCAD_Block& block = NewBlock(QStringLiteral("A"));
    AddProbe(block, ZeroPoint3D);
    AddProbe(block, {1, 1, 0});
    TInsert_& array = Add(QStringLiteral("A"), ZeroPoint3D, {2, 2, 2}, 0, 3, 2, 10, 5);
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    ASSERT_TRUE(array.Max_Min_Extents(hi, lo));
    EXPECT_EQ(lo, (TPoint3D{0, 0, 0}));
    // The spacing is scaled along with the block. The block's far corner lies at 1 * 2 = 2 and the
    // last cell is two columns and one row away, so the corner ends up at (42, 12).
    EXPECT_EQ(hi, (TPoint3D{2 + 2 * 10 * 2, 2 + 1 * 5 * 2, 0}));
}

TEST_F(InsertTest, AMissingBlockDrawsOnlyTheVisibleAttributesHasNoExtentsAndIsInsideEveryWindow) {
    doc.Layers.push_back(std::make_unique<FakeLayer>(1, QStringLiteral("hidden"), false));
    TInsert_& insert = Add(QStringLiteral("missing"));
    // The second attribute lies on the hidden layer 1 and must not be drawn, although both belong
    // to the same insert.
    insert.SetAttribList(Attributes({{{7, 7, 0}, 0}, {{9, 9, 0}, 1}}));
    EXPECT_EQ(insert.Block(), nullptr);
    EXPECT_EQ(DrawnPoints(insert), (std::vector<TPoint3D>{{7, 7, 0}}));
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    // Extents come from the block alone; the attributes are drawn but do not count.
    EXPECT_FALSE(insert.Max_Min_Extents(hi, lo));
    const TFangContextInfo context = IdentityContext();
    EXPECT_TRUE(insert.IsInsideRect3D(context, {500, 500}, {501, 501}));
    // The window surrounds both attributes and still does not touch, so this test ignores them
    // too.
    EXPECT_FALSE(insert.IsTouchRect3D(context, {-100, 100}, {100, -100}));
}

TEST_F(InsertTest, AttributesAreDrawnWithTheInsertRotation) {
    TInsert_& insert = Add(QStringLiteral("missing"), ZeroPoint3D, {1, 1, 1}, 0.5);
    auto attributes = std::make_unique<TCAD_EntityList>(&doc, eltBlock);
    auto attribute = std::make_unique<TAttrib_>(
        1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0}, QStringLiteral("H"),
        QStringLiteral("TAG"), QString(), 2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, attributes.get(), 6, QString());
    TAttrib_& ref = *attribute;
    attributes->AddEntity(std::move(attribute));
    insert.SetAttribList(std::move(attributes));
    // The rotation is handed to the attribute while the insert draws, so the capture has to come
    // before the check.
    Capture(insert);
    EXPECT_EQ(ref.InsertRotation(), 0.5);
}

TEST_F(InsertTest, MoveTakesTheAttributesAlong) {
    TInsert_& insert = Add(QStringLiteral("missing"), {1, 1, 0});
    insert.SetAttribList(Attributes({{{7, 7, 0}, 0}}));
    // The insert goes from (1, 1, 0) to (2, 3, 3) and the attribute from (7, 7, 0) to (8, 9, 3),
    // both by the same vector.
    insert.Move_({1, 2, 3});
    EXPECT_EQ(insert.P1(), (TPoint3D{2, 3, 3}));
    EXPECT_EQ(dynamic_cast<TPoint_*>(insert.AttribList()->GetItem(0))->P1(), (TPoint3D{8, 9, 3}));
}

TEST_F(InsertTest, AByLayerInsertGivesItsByBlockEntitiesTheLayerColour) {
    doc.Layers[0]->SetColIndex(1);
    BlockProbe& probe = AddProbe(NewBlock(QStringLiteral("A")), ZeroPoint3D);
    // Index 256 stands for the layer's colour, which was set to 1 above. The probe must see that
    // resolved 1 and not 256, and then 5 from the second insert.
    TInsert_& byLayer = Add(QStringLiteral("A"), ZeroPoint3D, {1, 1, 1}, 0, 1, 1, 0, 0, 256);
    Capture(byLayer);
    TInsert_& blue = Add(QStringLiteral("A"), ZeroPoint3D, {1, 1, 1}, 0, 1, 1, 0, 0, 5);
    Capture(blue);
    EXPECT_EQ(probe.Colors, (std::vector<std::int32_t>{1, 5}));
    // The block draws in the draw style of the insert's list.
    list.SetDrawStyle(sdHighlighted);
    Capture(blue);
    EXPECT_EQ(probe.ParentEntityList()->DrawStyle(), sdHighlighted);
}

TEST_F(InsertTest, ANewNameOrAFreedBlockIsLookedUpAgain) {
    BlockProbe& a = AddProbe(NewBlock(QStringLiteral("A")), ZeroPoint3D);
    TCAD_Block* b = &NewBlock(QStringLiteral("B"));
    BlockProbe& inB = AddProbe(*b, {1, 0, 0});
    TInsert_& insert = Add(QStringLiteral("A"));
    Capture(insert);
    EXPECT_EQ(a.RenderCount, 1);
    // The insert has already found block A, so the new name must discard that result; otherwise A
    // would be drawn a second time.
    insert.SetBlockName(QStringLiteral("B"));
    EXPECT_EQ(insert.Block(), b);
    Capture(insert);
    EXPECT_EQ(a.RenderCount, 1);
    EXPECT_EQ(inB.RenderCount, 1);

    // Remove hands over ownership and reset frees the block at once. The insert must notice this
    // and not follow the pointer it found earlier.
    blocks.Remove(b).reset();
    EXPECT_EQ(insert.Block(), nullptr);
    EXPECT_TRUE(DrawnPoints(insert).empty());
    TCAD_Block& again = NewBlock(QStringLiteral("B"));
    AddProbe(again, {3, 0, 0});
    // A later block with the same name is picked up without touching the insert.
    EXPECT_EQ(insert.Block(), &again);
    EXPECT_EQ(DrawnPoints(insert), (std::vector<TPoint3D>{{3, 0, 0}}));

    // A rename in the table counts as well.
    again.SetBlockName(QStringLiteral("C"));
    EXPECT_EQ(insert.Block(), nullptr);
}

TEST_F(InsertTest, SnapsOfferTheInsertionPointAndSearchTheBlockUnderTheInsertMatrix) {
    BlockProbe& probe = AddProbe(NewBlock(QStringLiteral("A"), {5, 0, 0}), {5, 0, 0});
    TInsert_& insert = Add(QStringLiteral("A"), {20, 10, 0});
    doc.OSModeValue = SnapMode::Insertion;
    TFangResult result;
    // With the largest possible distance to beat, any snap point found is nearer.
    result.SquareDistance = DBL_MAX;
    insert.ClosestVertex({21, 10}, IdentityContext(), result);
    EXPECT_EQ(result.Entity, &insert);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{20, 10, 0}));
    EXPECT_EQ(result.OsModeFlag, SnapMode::Insertion);
    // During the search the block's base point (5, 0, 0) maps to the insertion point. Afterwards
    // the list has the identity back, so the same point maps to itself.
    EXPECT_EQ(TransformPoint({5, 0, 0}, probe.ParentMatrixSeen), (TPoint3D{20, 10, 0}));
    EXPECT_EQ(TransformPoint({5, 0, 0}, probe.ParentEntityList()->parentMatrix()), (TPoint3D{5, 0, 0}));
}

TEST_F(InsertTest, IntersectionSnapsRunOnlyAtScaleExactlyOne) {
    BlockProbe& probe = AddProbe(NewBlock(QStringLiteral("A")), ZeroPoint3D);
    const struct {
        TPoint3D scale;
        int calls;
    } cases[] = {{{1, 1, 1}, 1}, {{1, 1, 1.0000001}, 0}};
    for (const auto& c : cases) {
        probe.IntersectionCalls = 0;
        TInsert_& insert = Add(QStringLiteral("A"), ZeroPoint3D, c.scale);
        TFangResult result;
        result.SquareDistance = DBL_MAX;
        result.EntityList = {&insert};
        EXPECT_FALSE(insert.IsIntersection({0, 0}, 0, IdentityContext(), result));
        EXPECT_EQ(probe.IntersectionCalls, c.calls) << c.scale.z;
        EXPECT_EQ(probe.ParentEntityList()->parentMatrix().val[3][0], IdentityMatrix.val[3][0]);
    }
}

TEST_F(InsertTest, CrossingWindowsFindEveryArrayCell) {
    AddProbe(NewBlock(QStringLiteral("A")), ZeroPoint3D);
    // Two columns 10 apart put cells at x 100 and 110. A third at 120 would exist only if the
    // count ran one too far.
    TInsert_& array = Add(QStringLiteral("A"), {100, 0, 0}, {1, 1, 1}, 0, 2, 1, 10, 0);
    const TFangContextInfo context = IdentityContext();
    EXPECT_TRUE(array.IsTouchRect3D(context, {99, 1}, {101, -1}));
    EXPECT_TRUE(array.IsTouchRect3D(context, {109, 1}, {111, -1}));
    EXPECT_FALSE(array.IsTouchRect3D(context, {119, 1}, {121, -1}));
}

TEST_F(InsertTest, ABlockThatInsertsItselfEndsTheRecursion) {
    TCAD_Block& block = NewBlock(QStringLiteral("A"));
    AddProbe(block, ZeroPoint3D);
    // The block's own list now holds an insert of the same block, shifted by 10, which would nest
    // without end if followed blindly.
    block.EntityList()->AddEntity(
        std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{10, 0, 0}, TPoint3D{1, 1, 1}, 0, 0, 0,
                                   0, 1, 1, QStringLiteral("A"), 5, 0, 0, block.EntityList(), 9, QString()));
    TInsert_& insert = Add(QStringLiteral("A"));
    // The block itself and the block inserted inside it, once.
    EXPECT_EQ(DrawnPoints(insert), (std::vector<TPoint3D>{{0, 0, 0}, {10, 0, 0}}));
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    EXPECT_TRUE(insert.Max_Min_Extents(hi, lo));
    const TFangContextInfo context = IdentityContext();
    // The extents, window and snap searches descend into the block as well, so each has to stop by
    // itself. The points lie at 0 and 10: a window at 50 misses them and one from -1 to 11 holds
    // both.
    EXPECT_FALSE(insert.IsTouchRect3D(context, {50, 1}, {51, -1}));
    EXPECT_TRUE(insert.IsInsideRect3D(context, {-1, 1}, {11, -1}));
    // Sets the low eight mode bits together, so the search runs with several snap kinds switched
    // on.
    doc.OSModeValue = 0xFF;
    TFangResult result;
    result.SquareDistance = DBL_MAX;
    EXPECT_NO_THROW(insert.ClosestVertex({0, 0}, context, result));
}

TEST_F(InsertTest, NewItemMakesSplinesAndInserts) {
    auto* spline = dynamic_cast<TSpline_*>(list.NewItem(19));
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->SortOrder(), 23);
    EXPECT_TRUE(spline->SplinePoints().empty());
    auto* insert = dynamic_cast<TInsert_*>(list.NewItem(9));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->SortOrder(), 1);
    EXPECT_EQ(insert->Block(), nullptr);
    // A new insert has no block yet, and drawing it in that state must be harmless.
    EXPECT_NO_THROW(Capture(*insert));
}
