// The channel with its anchors and QEV parts, and the bolts with their nuts, washers and stand-off stack.
#include "ImageChecks.h"
#include "PositionDrawingParts.h"
#include "QStringPrinter.h"

#include "model/ParameterBracket.h"
#include "model/ParameterEinstellungen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using namespace drawingparts;

// One washer or nut of a bolt: its lower face and thickness, mm.
struct StackPart {
    char kind; // 'W' washer, 'N' nut
    double z;
    double thickness;
    double y = 0;
    // Leaves y out, so the expected stacks can be written without it; the two-rail test reads y by
    // itself. The tolerance absorbs rounding from the conversion of the drawing's centimetres to
    // millimetres.
    bool operator==(const StackPart& o) const {
        return kind == o.kind && std::abs(z - o.z) < 1e-6 && std::abs(thickness - o.thickness) < 1e-6;
    }
};
std::ostream& operator<<(std::ostream& os, const StackPart& p) {
    return os << p.kind << '@' << p.z << '/' << p.thickness;
}

// Each test changes the position's data, calls ReBuildAll() and then reads the scene back through
// the drawing's dump. The helpers that set data do not rebuild, and EntitiesOf and Stack see the
// scene as last built, so a change needs a rebuild before it is read.
class ChannelAndBolts : public PositionDrawingPartsTest {
protected:
    // Joins the entities of all constructions with this name, in dump order, and returns an empty
    // list when there is none. Tests that index into the result check its size first or loop over
    // it.
    std::vector<DumpEntity> EntitiesOf(const char* aConstruction) const {
        std::vector<DumpEntity> result;
        for (const DumpConstruction& c : drawing->Dump())
            if (c.name == QLatin1String(aConstruction))
                result.insert(result.end(), c.entities.begin(), c.entities.end());
        return result;
    }
    // The washer and nut bodies of the bolts in drawing order (mm); the washer bodies are 0.05 thinner.
    std::vector<StackPart> Stack() const {
        // The dump is in centimetres, hence the factor 10. A 2.5 washer has a body of 0.245 there:
        // 0.245 * 10 + 0.05 gives 2.5 again. For a nut only the polyline extruded along +z counts;
        // with that extrusion its own coordinates equal the world's, so elevation is the lower
        // face and y can be read directly.
        std::vector<StackPart> parts;
        for (const DumpEntity& e : EntitiesOf("Schrauben1")) {
            if (e.kind == QLatin1String("CIRCLE") && e.material == QLatin1String("Scheibe"))
                parts.push_back({'W', e.points[0].z * 10, e.thickness * 10 + 0.05, e.points[0].y * 10});
            else if (e.kind == QLatin1String("LWPOLYLINE") && e.material == QLatin1String("Mutter") &&
                     e.extrusion == TPoint3D{0, 0, 1})
                parts.push_back({'N', e.elevation * 10, e.thickness * 10, e.points[0].y * 10});
        }
        return parts;
    }
    // Sets all three values at once, so a loop over cases carries nothing over from the case
    // before. The stand-off flag is on even for a distance of 0.
    void StandOff(TChannelPosition aPosition, double aDistance) {
        g().FChannelPosition = aPosition;
        g().FAbstandsmontage = true;
        g().FAbstand = X(aDistance);
    }
    // Leaves the channel position to the caller, who must set it before the rebuild.
    void BracketWithOneBolt() {
        loads().SetLoadType(ltBracket);
        position->Bracket().ScrewPositions().NewItem()->Fx = X(0);
        position->Bracket().FstartX = X(500);
    }
};

// The stand-off A is filled from the concrete up, and H = A + 10 is the outer face of the fixture.
// For A = 40 the upper washer starts at 40 - 2.5 = 37.5 and the nut under it at 37.5 - 10 = 27.5.
// For A = 15 washer and nut reach 12.5, and a washer of 2.5 fills the rest. For A = 6 there is no
// room for a nut, so the second washer takes 6 - 2.5 = 3.5; for A = 4 a single washer is 4 thick.
TEST_F(ChannelAndBolts, StandOffStacksByChannelPosition) {
    // M12: nut m = 10; DIN 125 washers 2.5 thick; fixture 10 mm; washer 2 and the top nut always at H.
    const StackPart top[] = {{'W', 0, 2.5}, {'N', 2.5, 10}};
    // The vectors are compared element by element, so the top washer and nut must be appended
    // after the stack, the order in which they are drawn. H is the height of the fixture's outer
    // face, 50 for A = 40.
    auto withTop = [&top](std::vector<StackPart> parts, double H) {
        parts.push_back({'W', H + top[0].z, top[0].thickness});
        parts.push_back({'N', H + top[1].z, top[1].thickness});
        return parts;
    };
    // H is passed to withTop as a worked number and not computed from A, so each row has to keep H
    // = A + 10 when A is changed.
    struct Case {
        const char* name;
        TChannelPosition position;
        double A;
        std::vector<StackPart> expected;
    } cases[] = {
        {"two nuts fit", cpWand, 40,
         withTop({{'W', 0, 2.5}, {'N', 2.5, 10}, {'N', 27.5, 10}, {'W', 37.5, 2.5}}, 50)},
        {"one nut and a filler", cpWand, 15, withTop({{'W', 0, 2.5}, {'N', 2.5, 10}, {'W', 12.5, 2.5}}, 25)},
        {"two washers", cpDecke, 6, withTop({{'W', 0, 2.5}, {'W', 2.5, 3.5}}, 16)},
        {"one washer", cpStirnseitig, 4, withTop({{'W', 0, 4}}, 14)},
        {"equal loads on two rails: no stack", cpTwoRailsEqualLoads, 40, withTop({}, 50)},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the rows share one EXPECT.
        SCOPED_TRACE(c.name);
        StandOff(c.position, c.A);
        drawing->ReBuildAll();
        EXPECT_EQ(Stack(), c.expected);
    }
}

// With a bracket the spacer runs through the fixture as well: for A = 20 it is 20 + 10 = 30 thick,
// the washer lies on it at 30 and the nut at 32.5. For A = 0 there is no spacer, and the washer
// lies on the fixture at 10.
TEST_F(ChannelAndBolts, ABracketTakesOneSpacerWasherOverTheStandOffAndTheFixture) {
    BracketWithOneBolt();
    struct Case {
        double A;
        std::vector<StackPart> expected;
    } cases[] = {
        {0, {{'W', 10, 2.5}, {'N', 12.5, 10}}},
        {20, {{'W', 0, 30}, {'W', 30, 2.5}, {'N', 32.5, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.A);
        StandOff(cpTopOfSlabBracket, c.A);
        drawing->ReBuildAll();
        EXPECT_EQ(Stack(), c.expected);
    }
}

TEST_F(ChannelAndBolts, TheBoltsRodAndHeadAtEveryLoadPosition) {
    loads().SetLoadType(ltPair);
    // The cast to a reference throws if the load list is not a pair, so the load type has to be
    // set first.
    dynamic_cast<TLoadPair&>(*loads().LoadList()).FDistanceLoads = X(200);
    drawing->ReBuildAll();
    std::vector<double> rods, discs;
    for (const DumpEntity& e : EntitiesOf("Schrauben1")) {
        if (e.kind != QLatin1String("CIRCLE")) continue;
        if (e.material == QLatin1String("Gewindestab")) {
            rods.push_back(e.points[0].x * 10);
            EXPECT_NEAR(e.points[0].z * 10, -6, 1e-9) << "the rod starts at the head, f below the face";
        } else if (e.thickness == 0 && e.pxFlag == 0 && e.color == 7) {
            discs.push_back(e.points[0].z * 10);
        }
    }
    // Two loads 200 apart lie at -100 and 100 about the middle. The comparison covers the order
    // too: the bolt at the smaller x is drawn first.
    EXPECT_EQ(rods, (std::vector<double>{-100, 100}));
}

// The washer lies on the fixture at 10 and the nut at 10 + 2 = 12. No stand-off is set, so nothing
// is stacked below the fixture.
TEST_F(ChannelAndBolts, WithoutABoltTheDefaultDiameterAndM10HardwareAreDrawn) {
    UseCatalog(PartsCatalog(false));
    drawing->ReBuildAll();
    // M10: nut m = 8; washers 2 thick; the rod m + 6 + H + t1 + f = 8 + 6 + 10 + 2 + 6 long from z = -6
    EXPECT_EQ(Stack(), (std::vector<StackPart>{{'W', 10, 2}, {'N', 12, 8}}));
    // The length is checked inside the loop, which would pass without a single rod; the flag makes
    // sure that one was found.
    bool rod = false;
    for (const DumpEntity& e : EntitiesOf("Schrauben1"))
        if (e.material == QLatin1String("Gewindestab")) {
            rod = true;
            EXPECT_NEAR(e.thickness * 10, 32, 1e-9);
        }
    EXPECT_TRUE(rod);
}

// Anchors and profile share one construction and are told apart by entity kind: polylines belong
// to the profile, the other kinds to the anchors. Within each, colour 7 marks the outline and the
// material Steel the body, so each anchor counts once in both sums.
TEST_F(ChannelAndBolts, TheChannelHasTwoProfileEndsABodyAndEachAnchorTwice) {
    drawing->ReBuildAll();
    const std::vector<DumpEntity> entities = EntitiesOf("Schiene1");
    int ends = 0, bodies = 0, anchorOutlines = 0, anchorBodies = 0;
    for (const DumpEntity& e : entities) {
        if (e.kind == QLatin1String("LWPOLYLINE") && e.thickness == 0 && e.color == 7) ++ends;
        if (e.kind == QLatin1String("LWPOLYLINE") && e.material == QLatin1String("Steel")) {
            ++bodies;
            // The body is 0.1 mm shorter than the channel of 1000 mm.
            EXPECT_NEAR(e.thickness * 10, 999.9, 1e-9);
        }
        if (e.kind != QLatin1String("LWPOLYLINE") && e.color == 7) ++anchorOutlines;
        if (e.kind != QLatin1String("LWPOLYLINE") && e.material == QLatin1String("Steel")) ++anchorBodies;
    }
    const int anchors = int(drawing->AnkerList().size());
    // Without anchors the comparisons below would hold as 0 == 0 and prove nothing.
    ASSERT_GT(anchors, 0);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(anchorOutlines, anchors);
    EXPECT_EQ(anchorBodies, anchors);

    // The flag changes the material of the profile body, and one entity carries it after the
    // rebuild.
    rail().SetIsZahnSchiene(true);
    drawing->ReBuildAll();
    int toothed = 0;
    for (const DumpEntity& e : EntitiesOf("Schiene1"))
        if (e.material == QLatin1String("ZahnSchiene")) ++toothed;
    EXPECT_EQ(toothed, 1);
}

// The profile gives the polylines, so none may be left, while the anchors keep their number. Steel
// can be counted here without looking at the kind, because the check on the profiles rules out a
// steel channel body.
TEST_F(ChannelAndBolts, AChannelWithoutProfilePointsDrawsItsAnchorsAllTheSame) {
    UseCatalog(PartsCatalog(true, false));
    drawing->ReBuildAll();
    int profiles = 0, anchors = 0;
    for (const DumpEntity& e : EntitiesOf("Schiene1")) {
        if (e.kind == QLatin1String("LWPOLYLINE")) ++profiles;
        if (e.material == QLatin1String("Steel")) ++anchors;
    }
    EXPECT_EQ(profiles, 0);
    EXPECT_EQ(anchors, int(drawing->AnkerList().size()));
}

// The parts need three things together: a QEV channel, a QEV bracket position and the edge flag.
// The last three cases each take one of them away and expect no bar and no plate. The sizes set
// here are the source of the worked coordinates below.
TEST_F(ChannelAndBolts, QEVPartsBelongToTheQEVBracketPositionsWithTheEdgeC11) {
    TDBRailData_EU& cen = *rail().CEN();
    cen.SetPlatteBreite_QEV(60);
    cen.SetPlatteHoehe_QEV(80);
    cen.SetPlatteDicke_QEV(8);
    cen.SetStabDurchmesser_QEV(10);
    cen.SetStabLaenge_QEV(200);
    cen.SetStabAbstand_QEV(100);
    struct Case {
        const char* name;
        bool qevRail;
        TChannelPosition position;
        bool c11;
        bool parts;
    } cases[] = {
        {"top of slab QEV", true, cpTopOfSlabBracket_QEV, true, true},
        {"general bracket QEV", true, cpGeneralBracket_QEV, true, true},
        {"without the edge c1,1", true, cpTopOfSlabBracket_QEV, false, false},
        {"a channel of another line", false, cpTopOfSlabBracket_QEV, true, false},
        {"the bracket without QEV", true, cpTopOfSlabBracket, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rail().SetIsQEVSchiene(c.qevRail);
        g().FChannelPosition = c.position;
        g().FHasC1_1 = c.c11;
        g().FC1_1Schiene = L(100);
        drawing->ReBuildAll();
        const int anchors = int(drawing->AnkerList().size());
        ASSERT_GT(anchors, 0);
        std::vector<DumpEntity> bars, longitudinal, plates;
        // The bars share one material and are told apart by their extrusion: those along +y are
        // the pairs at the anchors, the rest run along the channel.
        for (const DumpEntity& e : EntitiesOf("Schiene1")) {
            if (e.material == QLatin1String("Bewehrung"))
                (e.extrusion == TPoint3D{0, 1, 0} ? bars : longitudinal).push_back(e);
            if (e.kind == QLatin1String("KIND20")) plates.push_back(e); // the hatch
        }
        if (!c.parts) {
            EXPECT_TRUE(bars.empty() && longitudinal.empty() && plates.empty());
            continue;
        }
        // Stops the test before bars[0] and bars[1] are read if the pairs are incomplete.
        ASSERT_EQ(bars.size(), 2u * anchors);
        EXPECT_EQ(longitudinal.size(), std::size_t(anchors)) << "one longitudinal bar per anchor";
        EXPECT_EQ(plates.size(), std::size_t(anchors));
        // The points are stored in the object coordinates of each extrusion and must be turned to
        // world coordinates before they can be compared. With a spacing of 100 the pair lies at xa
        // - 50 and xa + 50; y is -100 + 8 = -92 and z is -25 - 10 / 2 = -30.
        const double xa = drawing->AnkerList()[0];
        // u = -c1,1 = -100; the bars start at the plate's inner face, below the profile (25) by d/2
        ExpectNear(bars[0].points[0].FromOcsToWcs(bars[0].extrusion), TPoint3D{xa - 50, -92, -30}.Scale(0.1),
                   {}, 1e-6);
        ExpectNear(bars[1].points[0].FromOcsToWcs(bars[1].extrusion), TPoint3D{xa + 50, -92, -30}.Scale(0.1),
                   {}, 1e-6);
        // The bar's length of 200 mm in the drawing's centimetres.
        EXPECT_NEAR(bars[0].thickness, 20, 1e-9);
        // from -L/2 - 750 to L/2 + 750 at y = u + c + 6, z = -h - d - 6
        ExpectNear(longitudinal[0].points[0].FromOcsToWcs(longitudinal[0].extrusion),
                   TPoint3D{-1250, -64, -41}.Scale(0.1), {}, 1e-6);
        EXPECT_NEAR(longitudinal[0].thickness, 250, 1e-9);
        EXPECT_NEAR(plates[0].thickness, 0.8, 1e-9);
        // at the edge's face y = 1.0001 u, T = 8 thick into the member, 60 wide and 80 high about the bars
        ExpectNear(plates[0].low, TPoint3D{xa - 30, -100.01, -70}.Scale(0.1), {}, 1e-6);
        // The upper corner follows from the plate's size: y = -100.01 + 8 = -92.01, and z = -30 +
        // 80 / 2 = 10 with the bars at half height.
        ExpectNear(plates[0].high, TPoint3D{xa + 30, -92.01, 10}.Scale(0.1), {}, 1e-6);
    }
}

// The channel is a QEV one and has the edge, yet the two-rail position must keep the reinforcement
// away. The distance of 150 mm between the channels shows up as -15 in the drawing's centimetres.
TEST_F(ChannelAndBolts, ATwoRailBracketDrawsBothChannelsAndBoltRowsWithoutQEVParts) {
    rail().SetIsQEVSchiene(true);
    g().FHasC1_1 = true;
    g().FC1_1Schiene = L(100);
    position->Channel().FAbstand = L(150);
    BracketWithOneBolt();
    g().FChannelPosition = cpTwoRailsBracket;
    drawing->ReBuildAll();
    std::vector<DumpEntity> bodies;
    for (const DumpEntity& e : EntitiesOf("Schiene1")) {
        EXPECT_NE(e.material, QStringLiteral("Bewehrung"));
        if (e.kind == QLatin1String("LWPOLYLINE") && e.material == QLatin1String("Steel"))
            bodies.push_back(e);
    }
    ASSERT_EQ(bodies.size(), 2u);
    // the profile's plane is across the channel: its first axis is y
    EXPECT_NEAR(bodies[1].points[0].x - bodies[0].points[0].x, -15, 1e-9);
    // No stand-off is set, so each bolt row gives two entries, washer and nut: first the row at y
    // = 0, then the one at -150.
    std::vector<double> rows;
    for (const StackPart& p : Stack())
        rows.push_back(p.y);
    EXPECT_EQ(rows, (std::vector<double>{0, 0, -150, -150}));
}

TEST_F(ChannelAndBolts, AUserEmbedmentDepthShortensTheAnchorsOnlyWithASecondContour) {
    position->Einstellungen().FIsUserhef = true;
    position->Einstellungen().FUserhef = L(80);
    // Rebuilds and returns the text of the channel's construction alone, so that differences
    // elsewhere in the drawing do not enter the comparison.
    auto channel = [this] {
        drawing->ReBuildAll();
        SceneDump dump;
        for (const DumpConstruction& c : drawing->Dump())
            if (c.name == QLatin1String("Schiene1")) dump.push_back(c);
        return DumpText(dump);
    };
    const QString withUserhef = channel();
    position->Einstellungen().FIsUserhef = false;
    EXPECT_EQ(channel(), withUserhef) << "one contour: the user's depth changes nothing";

    // a flat second contour 125 deep: the shortening is 125 - hef
    FillContour(*rail().AnchorKonturlist2(), {{-10, 25, 0},
                                              {10, 25, 0},
                                              {4, 30, 0},
                                              {4, 115, 0},
                                              {12, 118, 0},
                                              {12, 125, 0},
                                              {-12, 125, 0},
                                              {-12, 118, 0},
                                              {-4, 115, 0},
                                              {-4, 30, 0}});
    position->Einstellungen().FIsUserhef = true;
    // The lowest world z of the anchors' polylines in mm. Polylines extruded along +x are the
    // channel profile and are left out. A polyline stores plane points, so its elevation has to be
    // supplied as the third coordinate before the change to world coordinates.
    auto depth = [this](double hef) {
        position->Einstellungen().FUserhef = L(hef);
        drawing->ReBuildAll();
        double lowest = std::numeric_limits<double>::infinity();
        for (const DumpEntity& e : EntitiesOf("Schiene1"))
            if (e.kind == QLatin1String("LWPOLYLINE") && e.extrusion != TPoint3D{1, 0, 0})
                for (const TPoint3D& p : e.points)
                    lowest =
                        std::min(lowest, TPoint3D{p.x, p.y, e.elevation}.FromOcsToWcs(e.extrusion).z * 10);
        return lowest;
    };
    const double at100 = depth(100);
    const double at80 = depth(80);
    // The search starts at infinity, so a finite value proves that an anchor polyline was found at
    // all.
    ASSERT_TRUE(std::isfinite(at100));
    // A depth of 100 shortens by 125 - 100 = 25 and one of 80 by 125 - 80 = 45. The tip therefore
    // lies 20 higher at 80, and the difference is positive.
    EXPECT_NEAR(at80 - at100, 20, 1e-6) << "20 mm more shortening";
}

// ---- the picture

TEST_F(ChannelAndBolts, ADefaultWallPositionRendersItsChannelBoltsAndLabels) {
    // A drawing without a position, rendered at the same size, serves as the reference for the
    // last check.
    PositionDrawingHarness empty(QStringLiteral("/tmp/shots/w89b"));
    empty.ReBuildAll();
    const QImage blank = empty.Render(800, 600);
    empty.SaveShot(blank, QStringLiteral("empty-document"));

    loads().SetLoadType(ltPair);
    dynamic_cast<TLoadPair&>(*loads().LoadList()).FDistanceLoads = X(300);
    loads().LoadList()->Items(0).FNg = kN(10);
    loads().LoadList()->Items(0).FVyg = kN(4);
    StandOff(cpWand, 40);
    drawing->SetShowMassketten({smLasten, smBeton, smRest});
    drawing->ReBuildAll();
    const QImage picture = drawing->Render(800, 600);
    drawing->SaveShot(picture, QStringLiteral("wall-position"));
    EXPECT_GT(DrawnPixels(picture), 10000);
    // DrawnPixels only compares with the corner's colour; the empty document shows that the
    // position itself changes the picture.
    EXPECT_NE(picture, blank);
}

} // namespace
