/*
 * Checks hatches from boundary to screen: how path entities become point lists, how pattern
 * families become generated lines and points, and what a solid or patterned hatch draws.
 * HatchMaker builds the input in a fixture's document and list, and the tests then change a hatch
 * through its setters and read the derived data back. The drawing tests capture GL primitives and
 * turn window areas and depths back into drawing units, while the other fixtures work on the data
 * alone. Expected counts follow from rectangles whose edges mostly lie between pattern lines.
 */
#include "EntityDrawTestSupport.h"
#include "LineSegments.h"

#include "cad/entities/Arc_.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/Hatch_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/geometry/PointUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const TPoint3D Up{0, 0, 1};

// Builds hatches with closed rectangular boundary paths in a document's list.
struct HatchMaker {
    DocumentServices& Doc;
    TCAD_EntityList& List;

    // Makes an empty path of the hatch list type. The list flag is what the tests use to mark an
    // outer path (1) apart from an inner one (0).
    std::unique_ptr<TCAD_EntityList> Path(std::int32_t listFlag = 0) const {
        auto path = std::make_unique<TCAD_EntityList>(&Doc, eltHatchlist);
        path->SetListFlag(listFlag);
        return path;
    }
    std::unique_ptr<TCAD_EntityList> Rectangle(double x0, double y0, double x1, double y1,
                                               std::int32_t listFlag = 0) const {
        auto path = Path(listFlag);
        // The 1 after the empty list closes the polyline, so four corners give four edges; the 0
        // after it is the elevation.
        path->AddLWPolyLine(1, 1, 0, Up, 0, {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, {}, 1, 0,
                            0);
        return path;
    }
    // The returned reference is good only while List keeps the hatch. The paths are moved in, so
    // the caller reaches them afterwards through PathListArray.
    THatch_& Hatch(bool solid, std::vector<std::unique_ptr<TCAD_EntityList>> paths) const {
        THatch_* hatch = List.AddHatch(1, 1, 0, Up, QStringLiteral("USER"), 0, {0, 0, 0}, solid ? 1 : 0);
        hatch->SetPathListArray(std::move(paths));
        return *hatch;
    }
};

// Builds the array by push_back because the unique pointers cannot be copied out of an initializer
// list. The fold keeps the argument order, so the first argument becomes path 0.
template <typename... Paths> TCAD_EntityListArray PathsOf(Paths... paths) {
    TCAD_EntityListArray array;
    (array.push_back(std::move(paths)), ...);
    return array;
}

// The filled faces of a drawing: depth and signed window area of every polygon that covers an area.
struct Face {
    float depth;
    double area;
};

// Polygons with next to no area are dropped, so slivers do not count as faces. The depth is that
// of the first vertex, which stands for the whole face as long as the face is parallel to the
// window.
std::vector<Face> Faces(const std::vector<GLCapturedPrimitive>& primitives) {
    std::vector<Face> faces;
    for (const auto& p : primitives)
        if (p.kind == GLPrimitiveKind::Polygon && std::fabs(p.SignedArea()) > 1e-3)
            faces.push_back({p.vertices[0].z, p.SignedArea()});
    return faces;
}

// The front (counter-clockwise) and back area at one depth, in drawing units.
std::pair<double, double> AreasAt(const std::vector<Face>& faces, float depth, float ppu) {
    double front = 0, back = 0;
    // Window areas are in square pixels, hence the division by ppu squared. Back faces keep their
    // negative sign, so a 10 by 10 square filled on both sides gives 100 and -100.
    for (const Face& f : faces)
        if (std::fabs(f.depth - depth) < 1e-5f) (f.area > 0 ? front : back) += f.area / (ppu * ppu);
    return {front, back};
}

class HatchDrawTest : public EntityGLTest {
protected:
    void SetUp() override {
        RegisterEntityKinds();
        EntityGLTest::SetUp();
    }
    // Finds the window depth of a drawing height by drawing a short line at that height and
    // reading its first vertex. This spares the tests from repeating the projection. The probe
    // leaves the list again, and the captured values no longer need it.
    float DepthOf(double z) {
        TLine_& probe = *list.AddLine(1, 1, 0, Up, 0, {0, 0, z}, {1, 0, z});
        const auto drawn = Capture(probe);
        list.RemoveEntity(&probe, true);
        return drawn.at(0).vertices.at(0).z;
    }
    HatchMaker make{doc, list};
};

// A fake document with one standard list to build hatches in.
class HatchListTest : public testing::Test {
protected:
    void SetUp() override { RegisterEntityKinds(); }
    FakeDocument doc;
    // The list points at doc, so doc must be declared first: it is then built before the list and
    // destroyed after it.
    TCAD_EntityList list{&doc, eltStandard};
    HatchMaker make{doc, list};
};
using HatchBoundaryTest = HatchListTest;
using HatchEntityTest = HatchListTest;

} // namespace

TEST_F(HatchDrawTest, ASolidRectangleFillsFrontAndBackAndDrawsItsOutline) {
    THatch_& hatch = make.Hatch(true, PathsOf(make.Rectangle(0, 0, 10, 10)));
    EXPECT_EQ(hatch.SortOrder(), 80);
    const auto drawn = Capture(hatch);
    EXPECT_GE(CountOf(drawn, GLPrimitiveKind::Line), 4) << "the outline";
    const auto [front, back] = AreasAt(Faces(drawn), DepthOf(0), Ppu);
    EXPECT_NEAR(front, 100, 1e-3);
    EXPECT_NEAR(back, -100, 1e-3);
    // The GL current normal survives the capture, so it tells which pass set it last.
    GLfloat normal[4] = {};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_EQ(normal[2], -1) << "the back pass comes last with normal (0, 0, -1)";
}

TEST_F(HatchDrawTest, AThickSolidFillsAgainAtItsThicknessAndExtrudesTheOutline) {
    THatch_& hatch = make.Hatch(true, PathsOf(make.Rectangle(0, 0, 10, 10)));
    hatch.SetThickness(5);
    // The thickness set on the hatch must reach the entities of its paths, because the outline is
    // drawn from them.
    const TCAD_Entity* outline = hatch.PathListArray()[0]->GetItem(0);
    EXPECT_EQ(outline->Thickness(), 5);
    EXPECT_EQ(outline->PXFlag() & 4, 4);
    const auto faces = Faces(Capture(hatch));
    // The filled area must appear once at the base and once at the top, and each of the two has a
    // front and a back.
    for (double z : {0.0, 5.0}) {
        const auto [front, back] = AreasAt(faces, DepthOf(z), Ppu);
        EXPECT_NEAR(front, 100, 1e-3) << z;
        EXPECT_NEAR(back, -100, 1e-3) << z;
    }
}

TEST_F(HatchDrawTest, TheHatchStyleChoosesTheContoursOfTheFill) {
    const struct {
        std::uint8_t style;
        // The outer square covers 100 and the inner one 4 by 4, or 16. Style 0 cuts the inner one
        // out and leaves 84, styles 1 and 2 fill the outer square whole, and style 3 fills
        // nothing.
        double area;
    } cases[] = {{0, 100 - 16}, {1, 100}, {2, 100}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        THatch_& hatch =
            make.Hatch(true, PathsOf(make.Rectangle(0, 0, 10, 10, 1), make.Rectangle(3, 3, 7, 7, 0)));
        hatch.SetFlag75(c.style);
        const auto [front, back] = AreasAt(Faces(Capture(hatch)), DepthOf(0), Ppu);
        EXPECT_NEAR(front, c.area, 1e-3);
        EXPECT_NEAR(back, -c.area, 1e-3);
    }
}

TEST_F(HatchDrawTest, WithAMaterialTheFillsTextureCoordinatesAreTheVertexXAndY) {
    // The rectangle lies off the origin and has unequal sides, so swapped or shifted coordinates
    // would show: s runs from 1 to 6 and t from 2 to 9.
    THatch_& hatch = make.Hatch(true, PathsOf(make.Rectangle(1, 2, 6, 9)));
    hatch.SetPrivateBrush(QStringLiteral("Steel"));
    int checked = 0;
    for (const auto& p : Capture(hatch)) {
        if (p.kind != GLPrimitiveKind::Polygon) continue;
        for (const auto& v : p.vertices) {
            // The drawing origin sits at the window centre, so half the width is taken off before
            // the pixels are scaled back to units.
            EXPECT_NEAR(v.s, (v.x - Width / 2.0f) / Ppu, 1e-3);
            EXPECT_NEAR(v.t, (v.y - Height / 2.0f) / Ppu, 1e-3);
            ++checked;
        }
    }
    // Without this count the test would pass when no polygon was drawn at all.
    EXPECT_GT(checked, 0);
}

TEST_F(HatchDrawTest, ASolidFillWithoutPointsDrawsNothingAndAPatternDrawsItsEntities) {
    THatch_& empty = make.Hatch(true, PathsOf(make.Path()));
    EXPECT_TRUE(Capture(empty).empty());

    THatch_& pattern = make.Hatch(false, PathsOf(make.Rectangle(0, 0.5, 10, 3.5)));
    // Between y 0.5 and 3.5 the first family gives lines at 1, 2 and 3. The second gives dotted
    // rows at 1.25, 2.25 and 3.25, with dots at x 2.5, 5 and 7.5, since those at 0 and 10 would
    // fall on the boundary.
    pattern.SetPatternLineData({{0, {0, 0}, {0, 1}, 0, {}}, {0, {0, 0.25}, {0, 1}, 2, {0, -2.5}}});
    const TCAD_EntityList& generated = pattern.HatchEntities();
    ASSERT_EQ(generated.Count(), 3 + 3 * 3);
    const auto drawn = Capture(pattern);
    EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Point), 9);
    EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Line), 4 + 3) << "the outline and one strip per LINE";
}

TEST_F(HatchBoundaryTest, ArcsAndEllipsesFollowTheForwardBit) {
    const double pi = std::numbers::pi;
    for (std::int32_t flag : {0, 0x80}) {
        SCOPED_TRACE(flag);
        auto path = make.Path();
        path->AddArc(1, 1, 0, Up, 0, 0, pi / 2, {5, 0, 0}, 2)->SetPXFlag(flag);
        THatch_& hatch = make.Hatch(false, PathsOf(std::move(path)));
        // With the bit the arc runs from (7, 0) up to (5, 2). Without it the angles are mirrored,
        // to 3/2 pi up to 2 pi, and the points reversed, so the edge starts at (7, 0) as well but
        // ends at (5, -2).
        TPointList expected = flag ? TPointUtils::GetArcPoints({5, 0, 0}, 2, 0, pi / 2, 32, false)
                                   : TPointUtils::GetArcPoints({5, 0, 0}, 2, 3 * pi / 2, 2 * pi, 32, false);
        if (!flag) std::reverse(expected.begin(), expected.end());
        ASSERT_EQ(hatch.PointListArray().size(), 1u);
        EXPECT_EQ(hatch.PointListArray()[0], expected);
    }
    // A full ellipse whose parameters coincide runs once around.
    auto path = make.Path();
    // Start and end are both 1, which must be read as 1 to 1 + 2 pi and not as an empty arc.
    path->AddEllipse(1, 1, 0, Up, 0, 1, 1, {0, 0, 0}, {4, 0, 0}, 0.5)->SetPXFlag(0x80);
    THatch_& hatch = make.Hatch(false, PathsOf(std::move(path)));
    EXPECT_EQ(hatch.PointListArray()[0], GetEllipseArcPointsAt({0, 0, 0}, {4, 0, 0}, 0.5, 1, 1 + 2 * pi));
}

TEST_F(HatchBoundaryTest, LightWeightPolylinesSitAtTheirElevationAndLinesGiveTheirEnds) {
    auto path = make.Path();
    path->AddLine(1, 1, 0, Up, 0, {0, 0, 0}, {4, 0, 0});
    path->AddLWPolyLine(1, 1, 0, Up, 0, {{4, 0, 0}, {4, 3, 0}}, {}, 0, 2.5, 0);
    THatch_& hatch = make.Hatch(false, PathsOf(std::move(path)));
    // The line ends at height 0 and the polyline starts at 2.5, so the shared corner shows up
    // twice, once at each height.
    EXPECT_EQ(hatch.PointListArray()[0], (TPointList{{0, 0, 0}, {4, 0, 0}, {4, 0, 2.5}, {4, 3, 2.5}}));
}

TEST_F(HatchEntityTest, AnEmptyPathHasNoExtentsAndIsInsideEveryWindow) {
    THatch_& hatch = make.Hatch(true, PathsOf(make.Path()));
    // The box starts inside out, with its maximum below its minimum, so any growth would show; a
    // hatch without points must return false and leave it alone.
    TPoint3D emax{-1, -1, -1}, emin{1, 1, 1};
    EXPECT_FALSE(hatch.Max_Min_Extents(emax, emin));
    EXPECT_EQ(emax, (TPoint3D{-1, -1, -1}));
    const TFangContextInfo context = IdentityContext();
    // With no point to lie outside, every window contains the hatch, even one far away. A crossing
    // window and a point hit need something to meet, so both fail.
    EXPECT_TRUE(hatch.IsInsideRect3D(context, {500, 500}, {501, 501}));
    EXPECT_FALSE(hatch.IsTouchRect3D(context, {-1000, -1000}, {1000, 1000}));
    EXPECT_FALSE(hatch.Is_Point_Inside_Object3D({0, 0}, context));
}

TEST_F(HatchEntityTest, ExtentsAndHitTestsCoverTheExtrudedArea) {
    THatch_& hatch = make.Hatch(true, PathsOf(make.Rectangle(0, 0, 10, 10)));
    // The elevation point lifts the area to z 2 and the thickness of 5 carries it up to 7, which
    // gives the height range checked below.
    hatch.SetP1({0, 0, 2});
    hatch.SetThickness(5);
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    ASSERT_TRUE(hatch.Max_Min_Extents(emax, emin));
    EXPECT_EQ(emin, (TPoint3D{0, 0, 2}));
    EXPECT_EQ(emax, (TPoint3D{10, 10, 7}));

    const TFangContextInfo context = IdentityContext();
    EXPECT_TRUE(hatch.Is_Point_Inside_Object3D({5, 5}, context));
    EXPECT_FALSE(hatch.Is_Point_Inside_Object3D({15, 5}, context));
    EXPECT_TRUE(hatch.IsTouchRect3D(context, {9, 4}, {12, 6}));
    EXPECT_FALSE(hatch.IsTouchRect3D(context, {3, 3}, {6, 6})) << "the area inside touches no edge";
    EXPECT_TRUE(hatch.IsInsideRect3D(context, {-1, -1}, {11, 11}));
    EXPECT_FALSE(hatch.IsInsideRect3D(context, {-1, -1}, {9, 11}));

    TFangResult result;
    // The point lies on the right edge. The hatch is reported as an entity under the cursor, but
    // it offers no point to snap to.
    hatch.ClosestVertex({10, 5}, context, result);
    EXPECT_EQ(result.EntityList, std::vector<TCAD_Entity*>{&hatch});
    EXPECT_EQ(result.OsModeFlag, 0) << "no snap point";
    EXPECT_FALSE(hatch.IsIntersection({10, 5}, 0, context, result));
}

TEST_F(HatchEntityTest, MoveShiftsTheElevationPointAndThePatternBasePoints) {
    THatch_& hatch = make.Hatch(false, PathsOf(make.Rectangle(0, 0, 10, 10)));
    hatch.SetPatternLineData({{0, {1, 2}, {0, 1}, 0, {}}});
    // The elevation point starts at the origin and takes the whole move, (3, 4, 5). The base point
    // is two-dimensional and takes only x and y, from (1, 2) to (4, 6).
    hatch.Move_({3, 4, 5});
    EXPECT_EQ(hatch.P1(), (TPoint3D{3, 4, 5}));
    EXPECT_EQ(hatch.PatternLineData()[0].PatternLineBasePoint.x, 4);
    EXPECT_EQ(hatch.PatternLineData()[0].PatternLineBasePoint.y, 6);
}

TEST_F(HatchEntityTest, AssignCopiesPathsAndPatternDeeplyAndTheFactoryMakesAnEmptyHatch) {
    THatch_& source = make.Hatch(false, PathsOf(make.Rectangle(0, 0.5, 10, 10.5, 1)));
    source.SetSourceBoundaries(std::make_unique<QStringList>(QStringList{QStringLiteral("A1")}));
    source.SetPatternLineData({{0, {0, 0}, {0, 1}, 0, {}}});
    // The rectangle spans y 0.5 to 10.5, so the lines at 1 to 10 fall inside.
    ASSERT_EQ(source.HatchEntities().Count(), 10);

    auto* copy = dynamic_cast<THatch_*>(list.NewItem(20));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->PathListArray().empty());
    EXPECT_TRUE(copy->PatternLineData().empty());
    EXPECT_EQ(copy->HatchEntities().Count(), 0);
    // Two hatches must not share one generated list, or a rebuild of one would change the other.
    EXPECT_NE(&copy->HatchEntities(), &source.HatchEntities());
    EXPECT_EQ(copy->SourceBoundaries(), nullptr);

    copy->Assign(&source);
    ASSERT_EQ(copy->PathListArray().size(), 1u);
    // Different addresses with equal contents show a deep copy: the copy has to survive changes to
    // its source.
    EXPECT_NE(copy->PathListArray()[0].get(), source.PathListArray()[0].get());
    EXPECT_EQ(copy->PathListArray()[0]->ListFlag(), 1);
    EXPECT_EQ(copy->PointListArray(), source.PointListArray());
    ASSERT_NE(copy->SourceBoundaries(), nullptr);
    EXPECT_NE(copy->SourceBoundaries(), source.SourceBoundaries());
    EXPECT_EQ(copy->HatchEntities().Count(), 10) << "the copy generates its own pattern";
}

namespace {

// A pattern hatch over one rectangle in a document whose current colour is 5.
class HatchPatternTest : public HatchListTest {
protected:
    void SetUp() override {
        HatchListTest::SetUp();
        // The value differs from the 0 that generated entities carry, so a colour left behind by
        // the generator would be noticed.
        doc.CurrentColIndexValue = 5;
    }
    const TCAD_EntityList& Generate(const THatchPatternDataArray& families, double x0, double y0, double x1,
                                    double y1, std::uint8_t style = 0) {
        // Builds a one-path hatch and returns the list inside it, which stays tied to that hatch.
        // The style is set ahead of the families, so the pattern read at the end reflects both.
        THatch_& hatch = make.Hatch(false, PathsOf(make.Rectangle(x0, y0, x1, y1)));
        hatch.SetFlag75(style);
        hatch.SetPatternLineData(families);
        return hatch.HatchEntities();
    }
    static THatchpatterndata Family(double angle, TPoint2D base, TPoint2D offset, TDoubleArray dashes = {}) {
        // Braces evaluate from left to right, so the dash count is read before the dashes are
        // moved away.
        return {angle, base, offset, std::int16_t(dashes.size()), std::move(dashes)};
    }
};

// Raises from the handle seed once armed.
class FailingSeedDocument : public FakeDocument {
public:
    QString IncHandseed() override {
        if (Armed) throw EInvalidArgument(QStringLiteral("no handle"));
        return FakeDocument::IncHandseed();
    }
    // Starts off so that the hatch and its boundary can be built with working handles; only the
    // pattern generation is meant to fail.
    bool Armed = false;
};

} // namespace

TEST_F(HatchPatternTest, ContinuousLinesRunAcrossTheBoundaryOnePerOffset) {
    const auto lines = LineSegments(Generate({Family(0, {0, 0}, {0, 1})}, 0, 0.5, 10, 10.5));
    ASSERT_EQ(lines.size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        const auto [a, b] = lines[std::size_t(i - 1)];
        EXPECT_EQ(a, (TPoint3D{0, double(i), 0})) << i;
        EXPECT_EQ(b, (TPoint3D{10, double(i), 0})) << i;
    }
}

TEST_F(HatchPatternTest, DashesAreCutAtTheSegmentEnd) {
    // Only the line at y 0 fits the rectangle. A dash of 1 and a gap of 1 give 0 to 1 and 2 to 3,
    // and the second dash is cut at the edge, 2.5.
    const auto lines = LineSegments(Generate({Family(0, {0, 0}, {0, 1}, {1, -1})}, 0, -0.5, 2.5, 0.5));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}));
    EXPECT_EQ(lines[1], std::make_pair(TPoint3D{2, 0, 0}, TPoint3D{2.5, 0, 0}));
}

TEST_F(HatchPatternTest, ADotPatternGivesPointsInsideTheBoundary) {
    // A dash of length 0 is a dot, here repeated every 0.5. Dots at 0 and 10 lie on the boundary
    // and are left out, so 19 remain, from 0.5 to 9.5.
    const TCAD_EntityList& generated = Generate({Family(0, {0, 0}, {0, 1}, {0, -0.5})}, 0, -0.5, 10, 0.5);
    ASSERT_EQ(generated.Count(), 19);
    for (int i = 0; i < generated.Count(); ++i) {
        const auto* point = dynamic_cast<const TPoint_*>(generated.GetItem(i));
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->EntityKind(), 1);
        EXPECT_NEAR(point->P1().x, 0.5 * (i + 1), 1e-12);
        EXPECT_EQ(point->P1().y, 0);
    }
}

// An offset along the line direction never reaches a new line, and a lone zero dash has no length
// to step by. Generation must end with an empty list in both cases instead of looping.
TEST_F(HatchPatternTest, FamiliesThatCannotAdvanceAndStylesWithoutPatternGiveNothing) {
    const struct {
        const char* name;
        THatchpatterndata family;
        std::uint8_t style;
    } cases[] = {
        {"offset along the direction", Family(0, {0, 0}, {1, 0}), 0},
        {"style 3", Family(0, {0, 0}, {0, 1}), 3},
        {"dots only", Family(0, {0, 0}, {0, 1}, {0}), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Generate({c.family}, 0, 0.5, 10, 10.5, c.style).Count(), 0) << c.name;
}

TEST_F(HatchPatternTest, AnInnerPathCutsTheLinesOfTheOuterOne) {
    THatch_& hatch =
        make.Hatch(false, PathsOf(make.Rectangle(0, 0.5, 10, 1.5, 1), make.Rectangle(3, 0.75, 7, 1.25)));
    // Only the line at y 1 crosses the outer path. The inner path covers x 3 to 7 there, so the
    // line is left as 0 to 3 and 7 to 10.
    hatch.SetPatternLineData({Family(0, {0, 0}, {0, 1})});
    const auto lines = LineSegments(hatch.HatchEntities());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(TPoint3D{0, 1, 0}, TPoint3D{3, 1, 0}));
    EXPECT_EQ(lines[1], std::make_pair(TPoint3D{7, 1, 0}, TPoint3D{10, 1, 0}));
}

TEST_F(HatchPatternTest, GeneratedEntitiesAreByBlockAndTheCurrentColourIsKept) {
    // The dashes hold both a stroke and a dot, so lines and points are checked in the same loop.
    const TCAD_EntityList& generated = Generate({Family(0, {0, 0}, {0, 1}, {1, -1, 0, -1})}, 0, 0.5, 10, 2.5);
    ASSERT_GT(generated.Count(), 0);
    for (int i = 0; i < generated.Count(); ++i) {
        const TCAD_Entity* e = generated.GetItem(i);
        EXPECT_EQ(e->ColIndex(), 0);
        EXPECT_TRUE(e->Visibility());
        EXPECT_EQ(e->Extrusion(), Up);
        EXPECT_EQ(e->Thickness(), 0);
        EXPECT_EQ(e->ParentEntityList(), &generated);
    }
    EXPECT_EQ(doc.CurrentColIndexValue, 5);

    FailingSeedDocument failing;
    failing.CurrentColIndexValue = 5;
    TCAD_EntityList failingList{&failing, eltStandard};
    const HatchMaker maker{failing, failingList};
    THatch_& hatch = maker.Hatch(false, PathsOf(maker.Rectangle(0, 0.5, 10, 2.5)));
    failing.Armed = true;
    // An exception halfway through generation must not leave the document with the generator's
    // colour as its current one.
    EXPECT_THROW(hatch.SetPatternLineData({Family(0, {0, 0}, {0, 1})}), EInvalidArgument);
    EXPECT_EQ(failing.CurrentColIndexValue, 5);
}

TEST_F(HatchBoundaryTest, AThicknessAddsTheWallBitAndKeepsAnArcEdgesForwardBit) {
    auto path = make.Path();
    TArc_& arc = *path->AddArc(1, 1, 0, Up, 0, 0, 1, {0, 0, 0}, 2);
    arc.SetPXFlag(0x80);
    THatch_& hatch = make.Hatch(false, PathsOf(std::move(path)));
    // This is a copy on purpose, since the hatch rebuilds its own list below.
    const TPointList before = hatch.PointListArray()[0];
    hatch.SetThickness(5);
    // The wall bit is added to the flags and does not replace them. Losing 0x80 would turn the
    // walk along the arc around at the next rebuild.
    EXPECT_EQ(arc.PXFlag(), 0x80 | 4);
    EXPECT_EQ(arc.Thickness(), 5);
    hatch.SetFlag52(1); // any further change rebuilds the boundary
    EXPECT_EQ(hatch.PointListArray()[0], before) << "the edge is still walked forward";
}
