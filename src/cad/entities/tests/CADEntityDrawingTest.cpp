/*
 * Tests how an entity resolves its colour, applies materials, frames its drawing and answers
 * picking. The entity's colour index, its layer, the document's highlight style and the list's
 * draw style or blend settings are turned into one index. ApplyMaterial then sends colour and
 * material to OpenGL, and Render wraps BuildList, repeating it when the material asks for another
 * pass. Results are read back from the OpenGL state, from captured primitives or from probe
 * entities that record their own drawing. The colour and picking tests use plain documents and
 * lists, the drawing tests the shared GL fixture.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/Point_.h"

#include <cfloat>
#include <cmath>

namespace {

// A line-like entity: from (0, 0, 0) to (10, 0, 0) through its line type, or its own outline, plus the
// side face when it has a thickness. Records the GL line width of each build.
class LineProbe : public TestEntity {
public:
    using TestEntity::TestEntity;
    // Reads the width while drawing, because Render puts the old width back afterwards. A true
    // result from RenderEffectiveLineType means the line type has already drawn the entity, so the
    // outline must not follow.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates states) override {
        ++RenderCount;
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        Widths.push_back(width);
        if (RenderEffectiveLineType(rci, states)) return;
        glBegin(GL_LINES);
        glVertex3d(0, 0, 0);
        glVertex3d(10, 0, 0);
        glEnd();
    }
    std::vector<GLfloat> Widths;
};

// A library material that asks for a second pass once per rendering.
class TwoPassMaterial : public TGLLibMaterial {
public:
    using TGLLibMaterial::TGLLibMaterial;
    // The flag flips on each call: true after the first pass, false after the second. It ends
    // where it began, so the next rendering gets two passes as well.
    bool UnApply(TRenderContextInfo& rci) override {
        TGLLibMaterial::UnApply(rci);
        return FSecondPass = !FSecondPass;
    }

private:
    bool FSecondPass = false;
};

TVector4f FrontDiffuse() {
    TVector4f c{};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, c.data());
    return c;
}

TColor FrontEmission() {
    TVector4f c{};
    glGetMaterialfv(GL_FRONT, GL_EMISSION, c.data());
    return ConvertColorVector(c);
}

// The colour of a registry entry is read from its emission. It is copied out before EndUse gives
// the entry back, and each BeginUse needs its EndUse.
TColor PaletteColor(TKVBCADColors& registry, std::int32_t index) {
    TKVBCADColor* entry = registry.BeginUse(index);
    const TColor color = entry->FrontProperties().Emission().AsWinColor();
    registry.EndUse(entry);
    return color;
}

class EntityColorTest : public testing::Test {
protected:
    TestEntity& AddEntity(std::int16_t colIndex, TCAD_EntityList& target) {
        auto entity = std::make_unique<TestEntity>(&target, 20, colIndex);
        TestEntity& ref = *entity;
        target.AddEntity(std::move(entity));
        return ref;
    }
    std::int32_t Resolve(TCAD_Entity& entity, bool* lit = nullptr) {
        // Starts as true, so a false handed back in lit can only come from ResolveColorIndex.
        bool lighting = true;
        const std::int32_t index = entity.ResolveColorIndex(lighting);
        if (lit) *lit = lighting;
        return index;
    }
    FakeDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
};

} // namespace

TEST_F(EntityColorTest, ByLayerEntityInANormalListTakesTheLayerColourUnderEveryStyleButBlinking) {
    doc.Layers[0]->SetColIndex(3);
    // Index 256 takes the colour of the layer, here 3. Under blinking the result is -2, which
    // stands for the entity's own colour.
    TestEntity& entity = AddEntity(256, list);
    const struct {
        TCADFang_Style style;
        std::int32_t expected;
    } cases[] = {{fsFangBold, 3},       {fsRed_and_Bold, 3},
                 {fsBlendedAndBold, 3}, {fsBlendedAndBold_OnlyBlendTextures, 3},
                 {fsRedAndGrey, 3},     {fsBlinking, -2}};
    for (const auto& c : cases) {
        doc.Style = c.style;
        EXPECT_EQ(Resolve(entity), c.expected) << enumName(c.style);
    }
}

TEST_F(EntityColorTest, RedAndGreyGreysOtherConstructionsUnlitAndShowsByBlockOutsideBlocksIn7) {
    doc.Style = fsRedAndGrey;
    // Index 5 is an own colour and gives -2 without a selection; index 0 follows the enclosing
    // block and, outside of one, gives 7.
    TestEntity& coloured = AddEntity(5, list);
    TestEntity& byBlock = AddEntity(0, list);
    bool lit = true;
    EXPECT_EQ(Resolve(byBlock, &lit), 7);
    EXPECT_TRUE(lit);
    EXPECT_EQ(Resolve(coloured, &lit), -2);

    // With a selection active, the unselected list turns to the not-selected colour; once the list
    // itself is drawn as selected, it takes the selection colour. Both are unlit, so shading does
    // not alter them.
    doc.SelectionActiveValue = true;
    EXPECT_EQ(Resolve(coloured, &lit), doc.NotSelectionColor());
    EXPECT_FALSE(lit);
    list.SetDrawStyle(sdSelected);
    EXPECT_EQ(Resolve(coloured, &lit), doc.SelectionColor());
    EXPECT_FALSE(lit);

    // Inside a block ByBlock takes the block's colour.
    doc.SelectionActiveValue = false;
    TCAD_EntityList block(&doc, eltBlock);
    block.SetBlockColInx(4);
    EXPECT_EQ(Resolve(AddEntity(0, block)), 4);
}

TEST_F(EntityColorTest, ListBlendNeedsIntensityAndAColourAndAtFullIntensityGivesTheBlendColour) {
    TestEntity& entity = AddEntity(5, list);
    constexpr TColor blend = 0x123456;
    list.SetBlendColor(blend);
    // Either half missing turns blending off: a colour with intensity 0, or intensity 255 with no
    // colour.
    list.SetBlendIntensity(0);
    EXPECT_EQ(Resolve(entity), -2);
    list.SetBlendColor(NoBlendColor);
    list.SetBlendIntensity(255);
    EXPECT_EQ(Resolve(entity), -2);

    list.SetBlendColor(blend);
    const std::int32_t index = Resolve(entity);
    EXPECT_EQ(PaletteColor(*doc.Colors, index), blend);
    // Repeated frames reuse the registry entry.
    const std::int32_t count = doc.Colors->Count();
    EXPECT_EQ(Resolve(entity), index);
    EXPECT_EQ(doc.Colors->Count(), count);
}

TEST_F(EntityColorTest, BlendedSelectionMixesTheOwnColourWithTheSelectionColour) {
    doc.Style = fsBlendedAndBold;
    doc.BlendIntensity = 255;
    TestEntity& entity = AddEntity(5, list);
    list.SetDrawStyle(sdSelected);
    // At intensity 255 the mix is the selection colour itself. Colours are compared rather than
    // indices, since the mix may sit in an entry of its own.
    EXPECT_EQ(PaletteColor(*doc.Colors, Resolve(entity)), PaletteColor(*doc.Colors, doc.SelectionColor()));
    // Blending only textured materials: an entity without material gets the selection colour as it is.
    doc.Style = fsBlendedAndBold_OnlyBlendTextures;
    EXPECT_EQ(Resolve(entity), doc.SelectionColor());
}

TEST_F(EntityColorTest, BlendedMaterialCountsAsBlendedOnlyBelowFullDiffuseAlpha) {
    TGLLibMaterial* glass = doc.Library->Add(QStringLiteral("glass"));
    glass->Material().SetBlendingMode(bmTransparency);
    TestEntity& entity = AddEntity(5, list);
    entity.SetPrivateBrush(QStringLiteral("glass"));
    // The qualified call bypasses any override in TestEntity, so the base rule is tested.
    // Transparency mode alone is not enough while alpha is 1; at 0.5 the entity counts as blended,
    // and opaque mode cancels that again.
    EXPECT_FALSE(entity.TCAD_Entity::IsBlended());
    glass->Material().FrontProperties().Diffuse().SetAlpha(0.5f);
    EXPECT_TRUE(entity.TCAD_Entity::IsBlended());
    glass->Material().SetBlendingMode(bmOpaque);
    EXPECT_FALSE(entity.TCAD_Entity::IsBlended());
}

class EntityDrawTest : public EntityGLTest {
protected:
    LineProbe& AddProbe(std::int16_t colIndex = 5) {
        auto entity = std::make_unique<LineProbe>(&list, 20, colIndex);
        LineProbe& ref = *entity;
        list.AddEntity(std::move(entity));
        return ref;
    }
};

TEST_F(EntityDrawTest, RedAndGreyWithASelectionDrawsOtherConstructionsInTheirEmissionOnly) {
    doc.Style = fsRedAndGrey;
    doc.SelectionActiveValue = true;
    LineProbe& entity = AddProbe(5);
    entity.ApplyMaterial(rci);
    EXPECT_EQ(FrontEmission(), PaletteColor(*doc.Colors, doc.NotSelectionColor()));
    EXPECT_EQ(FrontDiffuse()[0], 0.0f);
    EXPECT_EQ(FrontDiffuse()[1], 0.0f);
    EXPECT_EQ(FrontDiffuse()[2], 0.0f);
}

TEST_F(EntityDrawTest, WireFrameDrawsLinesAndAppliesMaterialsOnlyToOwnColours) {
    TGLLibMaterial* red = doc.Library->Add(QStringLiteral("red"));
    red->Material().FrontProperties().Diffuse().SetColor({1, 0, 0, 1});
    doc.Layers[0]->SetColIndex(3);
    LineProbe& entity = AddProbe(256);
    entity.SetPrivateBrush(QStringLiteral("red"));
    doc.FillmodeValue = false;
    EXPECT_EQ(entity.GetPolygonMode(), std::uint32_t(GL_LINE));

    // Colour index 256 resolves to the layer's 3, so in wire frame the red material is passed
    // over; with an own colour it is applied.
    entity.ApplyMaterial(rci);
    EXPECT_NE(FrontDiffuse(), (TVector4f{1, 0, 0, 1})) << "layer colour 3, not the material";
    doc.Style = fsBlinking; // resolves to the own colour
    entity.ApplyMaterial(rci);
    EXPECT_EQ(FrontDiffuse(), (TVector4f{1, 0, 0, 1}));
    doc.FillmodeValue = true;
    EXPECT_EQ(entity.GetPolygonMode(), std::uint32_t(GL_FILL));
}

// A translucent material on an entity drawn in a registry colour leaves that shared colour opaque for the
// next entity of the same colour.
TEST_F(EntityDrawTest, AMaterialsAlphaStaysWithItsEntity) {
    TGLLibMaterial* glass = doc.Library->Add(QStringLiteral("glass"));
    glass->Material().SetBlendingMode(bmTransparency);
    glass->Material().FrontProperties().Diffuse().SetAlpha(0.3f);
    doc.Layers[0]->SetColIndex(3);
    LineProbe& translucent = AddProbe(256);
    translucent.SetPrivateBrush(QStringLiteral("glass"));
    LineProbe& plain = AddProbe(256);
    // The translucent entity goes first: had its alpha been written into the shared entry of
    // colour 3, the second entity would read 0.3.
    translucent.ApplyMaterial(rci);
    EXPECT_FLOAT_EQ(FrontDiffuse()[3], 0.3f);
    plain.ApplyMaterial(rci);
    EXPECT_FLOAT_EQ(FrontDiffuse()[3], 1.0f) << "the second entity of colour 3 is opaque";
}

TEST_F(EntityDrawTest, RenderFrameRunsEveryPassAndRestoresLineAndBlendState) {
    auto material = std::make_unique<TwoPassMaterial>(doc.Library.get(), QStringLiteral("twice"));
    material->Material().SetBlendingMode(bmTransparency);
    doc.Library->Add(std::move(material));
    LineProbe& entity = AddProbe(5);
    entity.SetPrivateBrush(QStringLiteral("twice"));
    entity.SetLineWidth(3);
    doc.Style = fsBlinking;
    // UnApply asks once for another pass, so BuildList runs twice. The width 3 must be set while
    // drawing and be back at 1 afterwards, with blending off for whatever is drawn next.
    entity.Render(rci, {});
    EXPECT_EQ(entity.RenderCount, 2);
    ASSERT_EQ(entity.Widths.size(), 2u);
    EXPECT_EQ(entity.Widths[0], 3.0f);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// Changes every part of the line state in its drawing.
class StipplingProbe : public TestEntity {
public:
    using TestEntity::TestEntity;
    // Sets values and switches without undoing them, so whatever is restored must come from
    // Render.
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {
        glLineWidth(5);
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(3, 0x0F0F);
    }
};

struct LineState {
    GLfloat width = 0;
    GLboolean smooth = GL_FALSE, stipple = GL_FALSE;
    GLint pattern = 0, repeat = 0;
    static LineState Current() {
        LineState state;
        glGetFloatv(GL_LINE_WIDTH, &state.width);
        state.smooth = glIsEnabled(GL_LINE_SMOOTH);
        state.stipple = glIsEnabled(GL_LINE_STIPPLE);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &state.pattern);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &state.repeat);
        return state;
    }
    bool operator==(const LineState&) const = default;
};

TEST_F(EntityDrawTest, RenderGivesBackTheWholeLineStateAlsoWhenRecordedIntoAList) {
    auto owned = std::make_unique<StipplingProbe>(&list, 20, 5);
    StipplingProbe& entity = *owned;
    list.AddEntity(std::move(owned));
    // These are neither the OpenGL defaults nor the values of the probe, so a reset to defaults
    // would be noticed as well.
    glLineWidth(2);
    glLineStipple(2, 0x00FF);
    const LineState before = LineState::Current();
    entity.Render(rci, {});
    EXPECT_TRUE(LineState::Current() == before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Recorded, the list restores the state current when it is replayed.
    const GLuint name = glGenLists(1);
    // State queries run at once while a list is recorded and are not stored in it. Restoring a
    // queried width would therefore fix the 2 of the recording in the list, whereas the replay
    // starts from 4 with stippling on.
    glNewList(name, GL_COMPILE);
    entity.Render(rci, {});
    glEndList();
    glLineWidth(4);
    glEnable(GL_LINE_STIPPLE);
    const LineState replayed = LineState::Current();
    glCallList(name);
    EXPECT_TRUE(LineState::Current() == replayed);
    glDeleteLists(name, 1);
    glDisable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xFFFF);
    glLineWidth(1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EntityDrawTest, ExtrudedSegmentRunsFromBottomToTopWithTheNormalOnOneSide) {
    // Seen from the front: world z shows as window y.
    glRotated(-90, 1, 0, 0);
    // A negative thickness extrudes downwards: 5 covers z from 0 to 5, and -5 covers z from -5 to
    // 0.
    const struct {
        double thickness;
        double zLow, zHigh;
    } cases[] = {{5, 0, 5}, {-5, -5, 0}};
    for (const auto& c : cases) {
        LineProbe& entity = AddProbe();
        entity.SetThickness(c.thickness);
        const auto primitives = Capture([&] { entity.RenderExtrudedSegment({0, 0, 0}, {10, 0, 0}, false); });
        ASSERT_EQ(primitives.size(), 2u) << "one strip of two triangles";
        float low = FLT_MAX, high = -FLT_MAX;
        for (const auto& p : primitives)
            for (const auto& v : p.vertices) {
                low = std::min(low, v.y);
                high = std::max(high, v.y);
            }
        EXPECT_FLOAT_EQ(low, WindowY(c.zLow)) << c.thickness;
        EXPECT_FLOAT_EQ(high, WindowY(c.zHigh)) << c.thickness;
        // The segment direction (1, 0, 0) crossed with the extrusion (0, 0, 1) gives (0, -1, 0),
        // whatever the sign of the thickness. The current normal is stored untransformed, so the
        // rotation above does not show in it.
        GLdouble normal[3];
        glGetDoublev(GL_CURRENT_NORMAL, normal);
        EXPECT_NEAR(normal[0], 0, 1e-12);
        EXPECT_NEAR(normal[1], -1, 1e-12);
        EXPECT_NEAR(normal[2], 0, 1e-12);
    }
}

TEST_F(EntityDrawTest, ExtrudedSegmentWithoutLengthOrAlongTheExtrusionDrawsNothing) {
    LineProbe& entity = AddProbe();
    entity.SetThickness(5);
    // Zero length and a segment parallel to the extrusion both span no area and have no normal;
    // zero thickness leaves nothing to extrude.
    EXPECT_TRUE(Capture([&] { entity.RenderExtrudedSegment({1, 1, 0}, {1, 1, 0}, true); }).empty());
    EXPECT_TRUE(Capture([&] { entity.RenderExtrudedSegment({0, 0, 0}, {0, 0, 10}, true); }).empty());
    entity.SetThickness(0);
    EXPECT_TRUE(Capture([&] { entity.RenderExtrudedSegment({0, 0, 0}, {10, 0, 0}, true); }).empty());
}

TEST_F(EntityDrawTest, StackedBandHasTwoVerticesPerRowPlusTwo) {
    LineProbe& entity = AddProbe();
    entity.SetThickness(6);
    // Stacks + 1 rows of two vertices: 3 stacks give 8 vertices, and a strip of 8 vertices is 6
    // triangles.
    for (const auto& [stacks, vertices] : {std::pair{1, 4}, std::pair{3, 8}}) {
        entity.SetStacks(stacks);
        const auto primitives = Capture([&] { entity.RenderStackedBand({0, 0, 0}, {10, 0, 0}, false); });
        EXPECT_EQ(int(primitives.size()), vertices - 2) << "triangles of the strip, Stacks " << stacks;
    }
}

TEST_F(EntityDrawTest, LineTypedEntityDrawsItsOutlineUntilPatternsAreMadeThenTheCachedPattern) {
    auto dashed = std::make_unique<DashedLineType>(7, QStringLiteral("Dashed line"));
    DashedLineType& ltype = *dashed;
    doc.LineTypes.push_back(std::move(dashed));
    LineProbe& entity = AddProbe();

    const auto continuous = Capture(entity);
    entity.SetLineTypeID(7);
    const auto withoutPatterns = Capture(entity);
    EXPECT_EQ(CountOf(continuous, GLPrimitiveKind::Line), 1);
    EXPECT_EQ(CountOf(withoutPatterns, GLPrimitiveKind::Line), 1);
    EXPECT_EQ(entity.LTypeElist(), nullptr);

    // The pattern is a single point at x = 3, so a drawn pattern cannot be confused with the line
    // of the outline.
    ltype.MakePattern = [](TCAD_Entity*, TCAD_EntityList* pattern) {
        pattern->AddEntity(std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{3, 0, 0}, 0, 0, 0,
                                                     pattern, 1, QString()));
    };
    const auto patterned = Capture(entity);
    EXPECT_EQ(CountOf(patterned, GLPrimitiveKind::Line), 0);
    ASSERT_EQ(CountOf(patterned, GLPrimitiveKind::Point), 1);
    EXPECT_FLOAT_EQ(patterned[0].vertices[0].x, WindowX(3));
    Capture(entity);
    EXPECT_EQ(ltype.Calls, 1) << "the pattern is kept between frames";
    ASSERT_NE(entity.LTypeElist(), nullptr);

    // Changing the thickness drops the kept pattern, so LTypeElist is null until the next drawing
    // makes it again and Calls goes to 2.
    entity.SetThickness(1);
    EXPECT_EQ(entity.LTypeElist(), nullptr);
    Capture(entity);
    EXPECT_EQ(ltype.Calls, 2);
}

TEST(EntityPicking, NearestCandidateWinsStrictlyAndFarCandidatesNeverWrapAround) {
    TFangResult result;
    result.SquareDistance = DBL_MAX;
    const TPoint mouse{100, 100};
    EXPECT_TRUE(TCAD_Entity::Check_closest_vertex({110, 100}, mouse, result, 1, {1, 0, 0}));
    EXPECT_EQ(result.SquareDistance, 100.0);
    // The first loser is also at squared distance 100 and must not replace an equal one. The far
    // ones guard the arithmetic: 50 000 squared is 2 500 000 000, which as a signed 32-bit number
    // wraps to -1 794 967 296 and would look nearer than 100.
    const struct {
        TPoint candidate;
        const char* what;
    } losers[] = {{{100, 90}, "equally far"},
                  {{100 + 50000, 100}, "50 000 pixels"},
                  {{100 + 70000, 100}, "70 000 pixels"},
                  {{100 - 70000, 100 + 70000}, "70 000 pixels diagonally"}};
    for (const auto& c : losers) {
        EXPECT_FALSE(TCAD_Entity::Check_closest_vertex(c.candidate, mouse, result, 2, {2, 0, 0})) << c.what;
        EXPECT_EQ(result.OsModeFlag, 1) << c.what;
        EXPECT_EQ(result.closest_vertex, (TPoint3D{1, 0, 0})) << c.what;
    }
    EXPECT_TRUE(TCAD_Entity::Check_closest_vertex({103, 100}, mouse, result, 2, {2, 0, 0}));
    EXPECT_EQ(result.OsModeFlag, 2);
}

TEST(EntityPicking, SnapSquareOfWidth9SpansFourPixelsEachSide) {
    TPoint a, b;
    // Half of 9 rounds down to 4: x runs from 46 to 54, and y from 64 in the first corner down to
    // 56 in the second.
    TCAD_Entity::FangSquare({50, 60}, 9, a, b);
    EXPECT_EQ(a, (TPoint{46, 64}));
    EXPECT_EQ(b, (TPoint{54, 56}));
}

TEST(EntityPicking, BaseInsideTestOfAFlatExtentsBoxHitsOnlyItsLine) {
    FakeDocument doc;
    TCAD_EntityList list(&doc, eltStandard);
    auto owned = std::make_unique<TestEntity>(&list, 20, 5);
    TestEntity& entity = *owned;
    list.AddEntity(std::move(owned));
    // Both points have y = 5, so the box has no height. Its ends at x = 0 and 10 count as inside;
    // one pixel above, below or beyond does not.
    entity.Points = {{0, 5, 0}, {10, 5, 0}};
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(entity.Max_Min_Extents(eMax, eMin));
    const TFangContextInfo context = IdentityContext();
    const struct {
        TPoint pixel;
        bool inside;
    } cases[] = {{{0, 5}, true},  {{5, 5}, true},  {{10, 5}, true},
                 {{5, 4}, false}, {{5, 6}, false}, {{11, 5}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(entity.Is_Point_Inside_Object3D(c.pixel, context), c.inside)
            << c.pixel.X << "," << c.pixel.Y;

    TFangResult result;
    // Filled with marker values, so that a write by IsIntersection would show; it must report no
    // hit and leave the result as it was.
    result.SquareDistance = 42;
    result.EntityList = {&entity};
    EXPECT_FALSE(entity.IsIntersection({5, 5}, 0, context, result));
    EXPECT_EQ(result.SquareDistance, 42);
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_EQ(result.EntityList.size(), 1u);
}
