/*
 * Checks the patterns a line type generates for an entity: GetLTypePoints walks the entity's path
 * and fills a list with dashes as lines, gaps as nothing or a text, and dots as points. The first
 * group of tests reads that list directly and compares it with positions worked out by hand. The
 * drawing tests render the entity in a GL context instead and count the captured primitives. All
 * share one document, whose line type scale, current line type, layer and colour affect the
 * generation or must be handed back after it.
 */
#include "TableTestSupport.h"
#include "cad/entities/tests/LineSegments.h"

#include "cad/drawing/CADLType.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Point_.h"
#include "cad/entities/Polyline_.h"
#include "cad/entities/Text_.h"
#include "cad/geometry/Point3DList.h"
#include "cad/scene/GLTestCapture.h"
#include "cad/scene/tests/GLTestSupport.h"
#include "platform/RuntimeErrors.h"

#include <cmath>
#include <set>

namespace {

const TPoint3D Up{0, 0, 1};

// A document with the standard tables, a layer "walls", the current line type "Dashed line" and the current
// colour 7; the entities under test stand in one list of it.
class LTypePatternTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        RegisterEntityKinds();
        doc.New(true);
        // At scale 1 the element lengths equal drawing units, so the expected coordinates can be
        // read straight from the pattern.
        doc.Globals->SetLTScale(1);
        walls = doc.Layers->NewLayer(QStringLiteral("walls"));
        // Line type and colour are set to values that differ from those of the generated entities,
        // so a test can see whether generating changes them.
        doc.SetCurrentLType(LType("Dashed line"));
        doc.SetCurrentColIndex(7);
    }
    TCAD_LType* LType(const char* name) {
        return doc.LTypes->GetItem(doc.LTypes->IndexOfName(QLatin1String(name)));
    }
    TLine_* Line(const TPoint3D& a, const TPoint3D& b) { return entities.AddLine(2, 1, 0, Up, 0, a, b); }
    // The generated pattern of the entity.
    const TCAD_EntityList& Pattern(const char* ltype, TCAD_Entity& entity) {
        // Every call refills the one shared list, so a reference from an earlier call shows the
        // newest pattern, not the one it was taken for.
        LType(ltype)->GetLTypePoints(&entity, &pattern);
        return pattern;
    }
    static void ExpectNear(const TPoint3D& actual, const TPoint3D& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }

    TCAD_Layer* walls = nullptr;
    TCAD_EntityList entities{&doc, eltStandard};
    TCAD_EntityList pattern{&doc, eltStandard};
};

} // namespace

TEST_F(LTypePatternTest, ADashedLineGetsItsDashesAndTheLastOneCutAtItsEnd) {
    TLine_& line = *Line({0, 0, 0}, {100, 0, 0});
    const auto lines = LineSegments(Pattern("Dashed line", line));
    EXPECT_EQ(pattern.ListType(), eltLinetype);
    // A dash of 5 and a gap of 5 repeat every 10 units. On 100 units that gives ten full dashes,
    // and the eleventh starts exactly at the end and is cut to zero length.
    ASSERT_EQ(lines.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        ExpectNear(lines[std::size_t(i)].first, {10.0 * i, 0, 0});
        ExpectNear(lines[std::size_t(i)].second, {10.0 * i + 5, 0, 0});
    }
    EXPECT_EQ(lines[10].first, (TPoint3D{100, 0, 0}));
    EXPECT_EQ(lines[10].second, (TPoint3D{100, 0, 0}));

    // The period shrinks to 0.01 units, far too fine for a line of 100, so the line comes back as
    // one whole piece.
    doc.Globals->SetLTScale(0.001);
    const auto whole = LineSegments(Pattern("Dashed line", line));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0], std::make_pair(TPoint3D{0, 0, 0}, TPoint3D{100, 0, 0}));
}

TEST_F(LTypePatternTest, ADottedLineGetsPointsBetweenItsGaps) {
    const TCAD_EntityList& dots = Pattern("Dotted line", *Line({0, 0, 0}, {12, 0, 0}));
    ASSERT_EQ(dots.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto* point = dynamic_cast<const TPoint_*>(dots.GetItem(i));
        ASSERT_NE(point, nullptr);
        // The dots fall at 5 and 10; the next would be at 15, beyond the end at 12.
        ExpectNear(point->P1(), {5.0 * (i + 1), 0, 0});
        EXPECT_EQ(point->LineWidth(), 2) << "a LINE's dots take its width";
    }
}

TEST_F(LTypePatternTest, APolylineCarriesACutElementIntoItsNextSegment) {
    TLWPolyline_& polyline =
        *entities.AddLWPolyLine(1, 1, 0, Up, 0, {{0, 0, 0}, {7, 0, 0}, {7, 10, 0}}, {}, 0, 0, 0);
    // The first segment is 7 long: the dash takes 5 and the gap 2. The remaining 3 of the gap
    // carry over the corner, so the next dash runs from y 3 to 8, and the gap after it outlasts
    // the segment.
    const auto lines = LineSegments(Pattern("Dashed line", polyline));
    ASSERT_EQ(lines.size(), 2u);
    ExpectNear(lines[0].first, {0, 0, 0});
    ExpectNear(lines[0].second, {5, 0, 0});
    ExpectNear(lines[1].first, {7, 3, 0});
    ExpectNear(lines[1].second, {7, 8, 0});
}

TEST_F(LTypePatternTest, ZeroLengthLinesAndRaysGenerateNothingButTheListIsEmptied) {
    TLine_& line = *Line({3, 3, 3}, {3, 3, 3});
    // A ray of Length 0 (not yet drawn): its computed end is its base point.
    TRay_& ray = *entities.AddRay(1, 1, 0, Up, 0, {0, 0, 0}, {1, 0, 0});
    for (TCAD_Entity* entity : std::initializer_list<TCAD_Entity*>{&line, &ray}) {
        // The planted line shows that the list is emptied even when nothing is generated.
        pattern.AddLine(1, 1, 0, Up, 0, {0, 0, 0}, {1, 1, 1});
        EXPECT_EQ(Pattern("Dashed line", *entity).Count(), 0);
    }
}

TEST_F(LTypePatternTest, AGapWithATextPlacesItAtTheGapsEndPlusItsOffset) {
    TCAD_LType& texts = *doc.LTypes->NewLType(QStringLiteral("Texts"));
    texts.SetHandle(QStringLiteral("AA"));
    TLinestyle& style = texts.Linestyle();
    style.PatternLength = 10;
    // Flag73 is the number of elements and has to match the two entries added below.
    style.Flag73 = 2;
    // A positive length is a dash and a negative one a gap. Both lists grow together, because
    // element k of one belongs to element k of the other.
    for (double d : {5.0, -5.0}) {
        style.dashlength().NewItem(d);
        style.complexelement().NewItem()->Clear();
    }
    TComplexLineType& gap = style.complexelement().GetItem(1);
    // The gap gets the text AB, offset by 1 along and 2 across and turned by 30 degrees. The
    // handle "none" matches no text style, so the height comes from the scale alone.
    gap.Flag9 = QStringLiteral("AB");
    gap.Flag44 = 1;
    gap.Flag45 = 2;
    gap.Flag50 = 30;
    gap.Flag340 = QStringLiteral("none");
    // With Flag74 at 2 the text turns with the line, with 3 it keeps its own angle. On the upright
    // line, 2 therefore gives 90 + 30 = 120 degrees, while 3 stays at 30.
    const struct {
        std::uint8_t flag74;
        TPoint3D end;
        double rotation;
    } cases[] = {{2, {100, 0, 0}, 30}, {3, {0, 100, 0}, 30}, {2, {0, 100, 0}, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.flag74) << " " << c.rotation);
        gap.Flag74 = c.flag74;
        texts.GetLTypePoints(Line({0, 0, 0}, c.end), &pattern);
        const TText_* text = nullptr;
        for (int i = 0; i < pattern.Count() && !text; ++i)
            text = dynamic_cast<const TText_*>(pattern.GetItem(i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->TextStr(), QStringLiteral("AB"));
        EXPECT_NEAR(text->Angle(), c.rotation, 1e-9);
        // One period is 10 of the 100 units, so the first gap ends at a tenth of the way.
        const TPoint3D gapEnd = c.end.Scale(0.1);
        const double r = c.rotation * M_PI / 180;
        // The offset (1, 2) is turned by the text's final angle. On the level line with 30 degrees
        // that gives x = 10 + 0.866 - 1 = 9.866 and y = 0.5 + 1.732 = 2.232.
        ExpectNear(text->P1(),
                   {gapEnd.x + std::cos(r) - 2 * std::sin(r), gapEnd.y + std::sin(r) + 2 * std::cos(r), 0});
        EXPECT_EQ(text->TextHeight(), 1) << "no text style: the line type scale";
    }

    // The height from the text style named by handle: its fixed height times the scale, else the scale.
    TCAD_Style& standard = *doc.Styles->NewStyle(QStringLiteral("Pattern"));
    standard.Handle = QStringLiteral("S1");
    gap.Flag340 = standard.Handle;
    gap.Flag46 = 0.5;
    // With Flag46 as the scale of 0.5, a fixed height of 4 gives 2. A style height of 0 means no
    // fixed height, and the scale itself is used.
    for (auto [height, expected] : {std::pair{4.0, 2.0}, std::pair{0.0, 0.5}}) {
        standard.Height = height;
        texts.GetLTypePoints(Line({0, 0, 0}, {100, 0, 0}), &pattern);
        const TText_* text = nullptr;
        for (int i = 0; i < pattern.Count() && !text; ++i)
            text = dynamic_cast<const TText_*>(pattern.GetItem(i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->TextHeight(), expected) << height;
    }
}

TEST_F(LTypePatternTest, GeneratedEntitiesTakeTheEntitysValuesAndTheDocumentKeepsItsOwn) {
    TCAD_Layer* current = doc.CurrentLayer();
    TLine_& line = *Line({0, 0, 0}, {30, 0, 0});
    line.SetLayerID(walls->ID());
    line.SetColIndex(3);
    line.SetVisibility(false);
    // This handle is set aside for the next entity of the document, so no generated piece may take
    // it.
    doc.SetCurrentEntityhandle(QStringLiteral("PENDING"));
    const TCAD_EntityList& dashes = Pattern("Dashed line", line);
    ASSERT_EQ(dashes.Count(), 4) << "three dashes and one cut to nothing at the end";
    QStringList handles;
    for (int i = 0; i < dashes.Count(); ++i) {
        const TCAD_Entity* e = dashes.GetItem(i);
        EXPECT_EQ(e->ColIndex(), 3);
        EXPECT_EQ(e->LayerID(), walls->ID());
        // The pieces get the first line type of the table, neither the dashed one being generated
        // nor the current one.
        EXPECT_EQ(e->LineTypeID(), doc.LTypes->GetItem(0)->ID());
        EXPECT_FALSE(e->Visibility());
        EXPECT_EQ(e->LineTypeScale(), 1);
        handles << e->Entityhandle();
    }
    EXPECT_FALSE(handles.contains(QStringLiteral("PENDING")));
    // removeDuplicates returns how many strings it removed, so 0 means that each piece has a
    // handle of its own.
    EXPECT_EQ(handles.removeDuplicates(), 0);
    EXPECT_EQ(doc.CurrentLType(), LType("Dashed line"));
    EXPECT_EQ(doc.CurrentLayer(), current);
    // Line type and layer return to what they were, but the colour does not: it stays at the
    // entity's 3 and does not go back to 7.
    EXPECT_EQ(doc.CurrentColIndex(), 3);

    // A constructor that raises (a list without document) leaves the same values behind.
    doc.SetCurrentColIndex(7);
    // A list without a document makes the entity constructor throw halfway through the work, which
    // shows that the document's values are put back on that path too.
    TCAD_EntityList orphan(nullptr, eltStandard);
    EXPECT_THROW(LType("Dashed line")->GetLTypePoints(&line, &orphan), EInvalidArgument);
    EXPECT_EQ(doc.CurrentLType(), LType("Dashed line"));
    EXPECT_EQ(doc.CurrentLayer(), current);
    EXPECT_EQ(doc.CurrentColIndex(), 3);
}

TEST_F(LTypePatternTest, ZeroElementLengthsWithAPatternLengthDrawEachSegmentWhole) {
    TCAD_LType& flat = *doc.LTypes->NewLType(QStringLiteral("Flat"));
    flat.Linestyle().PatternLength = 10;
    flat.Linestyle().Flag73 = 2;
    for (int k = 0; k < 2; ++k) {
        // Both elements have length 0, so walking them would never advance along the path although
        // the pattern length is 10. Each segment is taken whole instead.
        flat.Linestyle().dashlength().NewItem(0);
        flat.Linestyle().complexelement().NewItem()->Clear();
    }
    TLWPolyline_& polyline =
        *entities.AddLWPolyLine(1, 1, 0, Up, 0, {{0, 0, 0}, {7, 0, 0}, {7, 10, 0}}, {}, 0, 0, 0);
    flat.GetLTypePoints(&polyline, &pattern);
    const auto lines = LineSegments(pattern);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::make_pair(TPoint3D{7, 0, 0}, TPoint3D{7, 10, 0}));
}

TEST_F(LTypePatternTest, AThickLightWeightPolylineGetsItsTopOutlineAndOneRiserPerDashEndAndWholeSegment) {
    TLWPolyline_& polyline =
        *entities.AddLWPolyLine(1, 1, 0, Up, 5, {{0, 0, 0}, {7, 0, 0}, {7, 6000, 0}}, {}, 0, 0, 0);
    const auto lines = LineSegments(Pattern("Dashed line", polyline));
    // Bottom: the dash 0-5 (the gap is cut at the vertex) and the long segment whole (0.002 x 6000 is above
    // the pattern length 10). Top: the same at z 5. Risers: both ends of the dash and of the whole segment.
    const auto at = [&](double z) {
        // Counts the lines that lie completely in one height; the risers between z 0 and z 5 fall
        // outside both counts.
        int n = 0;
        for (const auto& [a, b] : lines)
            n += a.z == z && b.z == z;
        return n;
    };
    EXPECT_EQ(at(0), 2);
    EXPECT_EQ(at(5), 2);
    int risers = 0;
    // A riser goes straight up from z 0 to z 5 without moving in x or y.
    for (const auto& [a, b] : lines)
        risers += a.z == 0 && b.z == 5 && a.x == b.x && a.y == b.y;
    EXPECT_EQ(risers, 4);
    // Two lines below, two above and four risers account for everything, so no other piece may
    // appear.
    EXPECT_EQ(lines.size(), 8u);
}

TEST_F(LTypePatternTest, ACircleWalksItsRingAndItsConesTopCirclesEachOnItsOwn) {
    // A top radius equal to the base radius of 10 makes a cylinder, and only its base is walked. A
    // different one makes a cone, which adds the top circle at z 5, and flag 2 adds the inner ring
    // of radius 4 at each walked height.
    const struct {
        const char* name;
        std::int32_t pxFlag;
        double topRadius;
        std::set<std::pair<long, long>> circles; // radius, z of the walked circles
    } cases[] = {
        {"plain cylinder", 0, 10, {{10, 0}}},
        {"ring cylinder", 2, 10, {{10, 0}, {4, 0}}},
        {"cone", 0, 6, {{10, 0}, {6, 5}}},
        {"ring cone", 2, 6, {{10, 0}, {4, 0}, {6, 5}, {4, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCircle_& circle = *entities.AddCircle(1, 0.1, 0, Up, 5, 4, {0, 0, 0}, 10);
        circle.SetTopRadius(c.topRadius);
        circle.SetPXFlag(c.pxFlag);
        std::set<std::pair<long, long>> walked;
        // Only dash ends are looked at, and rounding their distance from the axis reduces each
        // walked circle to a single pair of radius and height.
        for (const auto& [a, b] : LineSegments(Pattern("Dashed line", circle)))
            for (const TPoint3D& p : {a, b})
                walked.insert({std::lround(std::hypot(p.x, p.y)), std::lround(p.z)});
        EXPECT_EQ(walked, c.circles);
    }
}

TEST_F(LTypePatternTest, ATessellatedCircleWalksItsPolygonAndADiscAlsoItsInnerRing) {
    // Turned by 90 degrees about the centre (20, 5, 0): the walk starts at the first virtual point in the
    // world, (20, 15, 0). Dash ends lie on the polygon, within 0.5 of the radius.
    const TPoint3D centre{20, 5, 0};
    auto circle =
        std::make_unique<TLWCircle_>(1, 1.0, true, Up, 0, 90, centre, 10, 5, 0, 0, &entities, 38, QString());
    auto disc =
        std::make_unique<TDisc_>(1, 1.0, true, Up, 0, 90, centre, 10, 4, 5, 0, 0, &entities, 39, QString());
    // The table takes references to the objects before the pointers are moved into the list.
    // Moving a unique_ptr leaves the object where it is, so the references stay good, but they
    // could not be taken afterwards.
    const struct {
        const char* name;
        TCAD_Entity& entity;
        std::set<long> radii;
    } cases[] = {{"tessellated circle", *circle, {10}}, {"disc", *disc, {10, 4}}};
    entities.AddEntity(std::move(circle));
    entities.AddEntity(std::move(disc));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = LineSegments(Pattern("Dashed line", c.entity));
        ASSERT_FALSE(lines.empty());
        ExpectNear(lines.front().first, {20, 15, 0});
        std::set<long> radii;
        for (const auto& [a, b] : lines) {
            // A dash between two points of the polygon is at most its own length of 5; the small
            // allowance is for rounding.
            EXPECT_LT(a.Distance(b), 5 + 1e-9) << "a dash of the pattern, never a whole segment";
            for (const TPoint3D& p : {a, b})
                radii.insert(std::lround(p.Distance(centre)));
        }
        EXPECT_EQ(radii, c.radii);
        // About 62.8 / 10 dashes on the outer ring, 25.1 / 10 on the inner one (cut pieces add a few).
        EXPECT_GE(lines.size(), c.radii.size() == 1 ? 6u : 8u);
    }
}

namespace {

// The pattern tests with a current GL context and the test projection (one pixel per unit).
class LTypePatternDrawTest : public LTypePatternTest {
protected:
    void SetUp() override {
        LTypePatternTest::SetUp();
        // A failing ASSERT in SetUp keeps the test body from running, so no test draws without a
        // context.
        ASSERT_TRUE(target.IsValid()) << "no GL context (run under xvfb-run)";
        ASSERT_TRUE(target.MakeCurrent());
        ApplyGLTestProjection(64, 48, 1);
    }
    void TearDown() override {
        // The context is released before the base fixture is torn down, the reverse of the order
        // in SetUp.
        target.DoneCurrent();
        LTypePatternTest::TearDown();
    }
    std::vector<GLCapturedPrimitive> Capture(TCAD_Entity& entity) {
        // Feedback mode returns the primitives GL would have drawn, in window coordinates. At one
        // pixel per unit their lengths can be compared with drawing units.
        GLFeedbackCapture capture;
        capture.Begin();
        entity.Render(rci, {});
        return capture.End();
    }
    GLOffscreenTarget target{QSize(64, 48)};
    TRenderContextInfo rci;
};

} // namespace

TEST_F(LTypePatternDrawTest, AThickDashedLineDrawsStackedPatternCopiesJoinedAtEveryDashEndAndDot) {
    TLine_& line = *Line({-10, 0, 0}, {10, 0, 0});
    line.SetLineTypeID(LType("Dash-dotted line")->ID());
    line.SetExtrusion({0, 1, 0});
    line.SetThickness(5);
    const auto drawn = Capture(line);
    // The pattern: dash -10..-5, dot at 0, dash 5..10; two copies (Stacks 1) and a stroke at each dash end
    // and at the dot.
    int lines = 0, points = 0, strokes = 0;
    for (const auto& p : drawn) {
        if (p.kind == GLPrimitiveKind::Point) ++points;
        if (p.kind != GLPrimitiveKind::Line) continue;
        ++lines;
        // A joining stroke has both ends at the same x and 5 apart in y. The dashes run along x
        // and therefore never match.
        strokes += std::fabs(p.vertices[0].x - p.vertices[1].x) < 1e-3 &&
                   std::fabs(std::fabs(p.vertices[0].y - p.vertices[1].y) - 5) < 1e-3;
    }
    // One dot in each of the two copies.
    EXPECT_EQ(points, 2);
    // Two dashes have four ends, and the dot adds a fifth stroke.
    EXPECT_EQ(strokes, 5);
    // Two dashes in each of two copies make 4 lines, plus the 5 strokes.
    EXPECT_EQ(lines, 2 * 2 + 5);
}

TEST_F(LTypePatternDrawTest, AConeAndAPolylineDrawTheirPatternOnceWithoutStackedCopies) {
    TCircle_& cone = *entities.AddCircle(1, 0.5, 0, Up, 5, 0, {0, 0, 0}, 10);
    // A top radius of 6 on a base of 10 makes this a cone; equal radii would leave a cylinder.
    cone.SetTopRadius(6);
    TPolyline_& polyline = *entities.AddPolyLine(1, 1, 0, Up, {0, 0, 0}, 0, TPoint3DList(), 0, 0, 0);
    for (const TPoint3D& p : {TPoint3D{-20, -20, 0}, TPoint3D{20, -20, 0}, TPoint3D{20, 20, 0}})
        polyline.AddPoint(p);
    for (TCAD_Entity* entity : std::initializer_list<TCAD_Entity*>{&cone, &polyline}) {
        entity->SetLineTypeID(LType("Dashed line")->ID());
        const auto drawn = Capture(*entity);
        // Rendering creates the pattern and leaves it on the entity, where its length can be
        // compared with what was drawn.
        ASSERT_NE(entity->LTypeElist(), nullptr);
        const int generated = entity->LTypeElist()->Count();
        EXPECT_GT(generated, 3);
        int lines = 0;
        for (const auto& p : drawn)
            lines += p.kind == GLPrimitiveKind::Line;
        EXPECT_EQ(lines, generated) << "every dash once";
    }
}
