// The position geometry: edge distances with the drawing defaults, channel ends, design loads by index,
// the load-arrow factors, bolt-head widths and outlines.
#include "QStringPrinter.h"
#include "cad/geometry/Point3DList.h"
#include "graphic/PositionDrawingLabels.h"
#include "graphic/ZeltorGrafikTypes.h"
#include "model/ModelErrors.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Checks the drawing values that TPositionGrafik derives from a TZRBPosition. The fixture builds
// the view once on its own position; the tests then change the geometry, channel or loads and ask
// the view, so its getters have to read the position at call time. The load helpers write design
// values in kN. The screw widths and bolt outlines need no position: they come from static
// functions and are compared with tables listed here.
class PositionGeometryTest : public testing::Test {
protected:
    TZRBPosition position;
    TPositionGrafik view{position};
    TParameterGeometry& geometry() { return position.Geometry(); }
    // Appends a row, so the order of the calls gives the load index. Only the design values are
    // set, so FBemessungslasten has to be on for the view to use them.
    TLoad& addLoad(double nd, double vyd, double vxd) {
        TLoad& load = position.Loads().LoadList()->Add();
        load.FNdesign = ForceRecord(nd, fu_kN);
        load.FVydesign = ForceRecord(vyd, fu_kN);
        load.FVxdesign = ForceRecord(vxd, fu_kN);
        return load;
    }
    // Writes into row 0 without adding one, so it relies on SetLoadType(ltSingle) leaving a row in
    // the list. It also switches to design loads; a test that wants the partial factors has to
    // turn FBemessungslasten off after this call, not before.
    void singleLoad(double nd, double vyd, double vxd) {
        position.Loads().SetLoadType(ltSingle);
        position.Loads().FBemessungslasten = true;
        TLoad& load = position.Loads().LoadList()->Items(0);
        load.FNdesign = ForceRecord(nd, fu_kN);
        load.FVydesign = ForceRecord(vyd, fu_kN);
        load.FVxdesign = ForceRecord(vxd, fu_kN);
    }
};

TEST_F(PositionGeometryTest, EdgeDistancesDefaultWhereTheMemberHasNoEdge) {
    // No edge flag has been set yet, so the getters answer with the drawing defaults, 500 mm for
    // both C1 sides and 750 mm for both C2 sides.
    EXPECT_DOUBLE_EQ(view.BetonC11().GetValueIn(lu_mm), 500);
    EXPECT_DOUBLE_EQ(view.BetonC12().GetValueIn(lu_mm), 500);
    EXPECT_DOUBLE_EQ(view.BetonC21().GetValueIn(OwnCustomUnits::lu_mm), 750);
    EXPECT_DOUBLE_EQ(view.BetonC22().GetValueIn(OwnCustomUnits::lu_mm), 750);

    geometry().FHasC1_1 = geometry().FHasC1_2 = geometry().FHasC2_1 = geometry().FHasC2_2 = true;
    // Four different values in mixed units show a swapped getter or a missing conversion: 12 cm
    // must come back as 120 mm and 0.3 m as 300 mm.
    geometry().FC1_1Schiene = LengthRecord(12, lu_cm);
    geometry().FC1_2Schiene = LengthRecord(80, lu_mm);
    geometry().FC2_1Schiene = XLengthRecord(0.3, OwnCustomUnits::lu_m);
    geometry().FC2_2Schiene = XLengthRecord(90, OwnCustomUnits::lu_mm);
    EXPECT_DOUBLE_EQ(view.BetonC11().GetValueIn(lu_mm), 120);
    EXPECT_DOUBLE_EQ(view.BetonC12().GetValueIn(lu_mm), 80);
    EXPECT_DOUBLE_EQ(view.BetonC21().GetValueIn(OwnCustomUnits::lu_mm), 300);
    EXPECT_DOUBLE_EQ(view.BetonC22().GetValueIn(OwnCustomUnits::lu_mm), 90);
}

TEST_F(PositionGeometryTest, TwoRailBracketAddsTheChannelSpacingToC11) {
    position.Channel().FAbstand = LengthRecord(150, lu_mm);
    // The spacing is added to whichever distance applies, the entered one or the default: 200 +
    // 150 = 350 with an edge and 500 + 150 = 650 without. With cpGeneralBracket the same spacing
    // is still stored but has to be left out.
    for (bool hasEdge : {false, true}) {
        geometry().FHasC1_1 = hasEdge;
        geometry().FC1_1Schiene = LengthRecord(200, lu_mm);
        geometry().FChannelPosition = cpTwoRailsBracket;
        EXPECT_DOUBLE_EQ(view.BetonC11().GetValueIn(lu_mm), (hasEdge ? 200 : 500) + 150);
        geometry().FChannelPosition = cpGeneralBracket;
        EXPECT_DOUBLE_EQ(view.BetonC11().GetValueIn(lu_mm), hasEdge ? 200 : 500);
    }
}

TEST_F(PositionGeometryTest, ChannelEndsAndSpacer) {
    position.Channel().FLaenge = XLengthRecord(1.2, OwnCustomUnits::lu_m);
    // The channel is centred on x = 0, so its ends lie at half the length to either side: 1200 mm
    // gives -600 and 600.
    EXPECT_DOUBLE_EQ(view.SchieneLinks().GetValueIn(OwnCustomUnits::lu_mm), -600);
    EXPECT_DOUBLE_EQ(view.SchieneRechts().GetValueIn(OwnCustomUnits::lu_mm), 600);
    geometry().FAbstand = XLengthRecord(30, OwnCustomUnits::lu_mm);
    EXPECT_DOUBLE_EQ(view.AbstandWhenAbstandsmontage().GetValueIn(OwnCustomUnits::lu_mm), 0);
    geometry().FAbstandsmontage = true;
    EXPECT_DOUBLE_EQ(view.AbstandWhenAbstandsmontage().GetValueIn(OwnCustomUnits::lu_mm), 30);
    EXPECT_EQ(view.MaxAmp(), 20);
}

TEST_F(PositionGeometryTest, ResultsDoNotCarryThePositionsChangeCallback) {
    int changes = 0;
    geometry().FHasC1_1 = true;
    geometry().FC1_1Schiene = LengthRecord(200, lu_mm, [&] { ++changes; });
    // The stored length carries a callback that counts changes. The returned record must be a copy
    // without it, otherwise changing a drawing value would report a change of the position.
    LengthRecord c = view.BetonC11();
    c.SetValueInGlobalUnit(5, false);
    EXPECT_EQ(changes, 0);
}

TEST_F(PositionGeometryTest, ArrowFactorsScaleTheLargestLoadTo300) {
    // The factor is 300 divided by the largest magnitude, and all arrows share it: 300 / 40 = 7.5,
    // 300 / 60 = 5. For 10, 20, 100 the form without Vx gives 300 / 20 = 15 and the form with Vx
    // gives 300 / 100 = 3.
    struct Case {
        double nd, vyd, vxd, two, three;
    } cases[] = {
        {10, 40, 0, 7.5, 7.5}, // the largest of N and V
        {-60, 20, 0, 5, 5},    // by magnitude
        {10, 20, 100, 15, 3},  // Vx only counts in the three-value form
        {0, 0, 0, 0, 0},       // all 0 leave 0
    };
    for (const Case& c : cases) {
        singleLoad(c.nd, c.vyd, c.vxd);
        // Starting at -1 shows that the all-zero case really writes 0 instead of leaving the
        // arguments alone.
        double n = -1, v = -1, vx = -1;
        view.InitLastPfeillaengen(n, v);
        EXPECT_DOUBLE_EQ(n, c.two);
        EXPECT_DOUBLE_EQ(v, c.two);
        view.InitLastPfeillaengen(n, v, vx);
        EXPECT_DOUBLE_EQ(n, c.three);
        EXPECT_DOUBLE_EQ(v, c.three);
        EXPECT_DOUBLE_EQ(vx, c.three);
    }
}

TEST_F(PositionGeometryTest, CombinedLoadsUseThePartialFactors) {
    // The design value of N stays 0 here, so a result taken from it could not pass. With design
    // loads off, the expected N is 1.35 * 10 + 1.5 * 4 = 13.5 + 6 = 19.5.
    singleLoad(0, 0, 0);
    position.Loads().FBemessungslasten = false;
    position.Loads().FGammag = 1.35;
    position.Loads().FGammaq = 1.5;
    TLoad& load = position.Loads().LoadList()->Items(0);
    load.FNg = ForceRecord(10, fu_kN);
    load.FNq = ForceRecord(4, fu_kN);
    EXPECT_DOUBLE_EQ(view.GetLastZug(7).GetValueIn(fu_kN), 19.5) << "the index is ignored";
}

TEST_F(PositionGeometryTest, NonRegularLoadsByIndexWithTheRangeCheck) {
    position.Loads().SetLoadType(ltNonregular);
    position.Loads().FBemessungslasten = true;
    position.Loads().LoadList()->FItems.clear();
    addLoad(10, -80, 5);
    addLoad(-120, 20, -30);
    EXPECT_DOUBLE_EQ(view.GetLastZug(1).GetValueIn(fu_kN), -120);
    EXPECT_DOUBLE_EQ(view.GetLastQuer(0).GetValueIn(fu_kN), -80);
    EXPECT_DOUBLE_EQ(view.GetLastQuerX(1).GetValueIn(fu_kN), -30);
    for (int index : {-1, 2})
        EXPECT_THROW(view.GetLastZug(index), EArgumentOutOfRangeException) << index;
    double n = 0, v = 0, vx = 0;
    // The factor looks at all rows and ignores the sign: the largest magnitude is the N of the
    // second row, so 300 / 120 = 2.5.
    view.InitLastPfeillaengen(n, v, vx);
    EXPECT_DOUBLE_EQ(n, 2.5);

    // For ltBracket the view supplies no load: index 5 gives 0 instead of an exception, and the
    // arrow factors become 0.
    position.Loads().SetLoadType(ltBracket);
    EXPECT_DOUBLE_EQ(view.GetLastZug(5).GetValueIn(fu_kN), 0);
    view.InitLastPfeillaengen(n, v);
    EXPECT_DOUBLE_EQ(n, 0);
}

// An older file may hold a single load, a pair or a row without its load: the drawing shows no load.
TEST_F(PositionGeometryTest, AListWithoutItsLoadDrawsNoLoad) {
    for (TLoadType type : {ltSingle, ltPair, ltRegular}) {
        // Setting the type comes first because it can put a row into the list; clearing afterwards
        // gives the list without its load.
        position.Loads().SetLoadType(type);
        position.Loads().LoadList()->FItems.clear();
        EXPECT_DOUBLE_EQ(view.GetLastZug(0).GetValueIn(fu_kN), 0) << type;
        double n = -1, v = -1, vx = -1;
        view.InitLastPfeillaengen(n, v, vx);
        EXPECT_DOUBLE_EQ(n, 0) << type;
        EXPECT_TRUE(positiondrawing::LastMassBloecke(position).Bloecke.empty()) << type;
    }
}

TEST(ScrewWidth, ByModelAndRoundedDiameter) {
    // Some rows pin the choice of diameter. For stB2, 18.5 rounds to the even 18 and gives 17,
    // while 19 already gives 20.5, so rounding a half upwards would fail. For stB1, 26 is nearer
    // to 27 than to 24 and gives 28.
    struct Case {
        TScrewType type;
        double d, width;
    } cases[] = {
        {stNone, 12, 0},
        {stB1, 20, 25},
        {stB1, 24, 25},
        {stB1, 27, 28},
        {stB1, 30, 31},
        {stB2, 10, 17},
        {stB7, 16, 17},
        {stB10, 20, 20.5},
        {stB3, 12.4, 14.8},
        {stB8, 12, 14.8},
        {stB3, 20, 16.8},
        {stB4, 99, 11.2},
        {stB5, 1, 24.5},
        {stB6, 12, 16.5},
        {stB6, 36, 16.5},
        {stB9, 8, 16.5},
        {stB11, 30, 25},
        {stB12, 6, 13},
        // Unlisted diameters: the nearest listed one, the smaller on a tie; d rounds half to even.
        {stB1, 22, 25},
        {stB1, 26, 28},
        {stB1, 40, 31},
        {stB1, 12, 25},
        {stB2, 18, 17},
        {stB2, 18.5, 17},
        {stB2, 19, 20.5},
        {stB3, 8, 14.8},
        {stB3, 24, 16.8},
        {stB2, 19.5, 20.5},
    };
    for (const Case& c : cases) {
        const LengthRecord width = TPositionGrafik::GetScrewWidth(c.type, c.d);
        EXPECT_DOUBLE_EQ(width.GetValueIn(lu_mm), c.width) << enumName(c.type) << " d " << c.d;
        EXPECT_EQ(width.FUnit, lu_mm);
    }
}

// The head outlines as listed for each model: points "(x, y)" in order, non-zero bulges "index: value".
struct BoltRow {
    TScrewType type;
    const char* points;
    // The index counts the points from 0; a point that is not listed has the bulge 0.
    const char* bulges;
};
// Both outline tests run over this table. stB7 repeats the outline of stB2 and stB8 that of stB3,
// each in its own row.
const BoltRow BoltRows[] = {
    {stB1,
     "(-19.49, 0) (-15.99, 0) (-15.34, 3.6) (15.3, 3.6) (16.01, 0) (19.51, 0) (25.25, 3.31) (29, 1.15) (29, "
     "-1.43) (28.66, -3.34) (18, -14) (-18, -14) (-28.66, -3.34) (-29, -1.42) (-29, 1.16) (-25.25, 3.33) "
     "(-19.49, 0)",
     "6: 0.577350269189689; 14: 0.577350269189689"},
    {stB2,
     "(-20.8, -4.41) (-20.8, 2) (-19.8, 3) (-17.96, 3) (-17.46, 2.87) (-12.5, 0) (-10.5, 0) (-10, 1.5) (10, "
     "1.5) (10.5, 0) (12.5, 0) (17.46, 2.87) (17.96, 3) (19.8, 3) (20.8, 2) (20.8, -4.41) (13.75, -9) "
     "(-13.75, -9)",
     "1: 0.41421356237309; 3: 0.1316524975874; 11: 0.131652497587405; 13: 0.414213562373099"},
    {stB3,
     "(-16.25, -4.85) (-16.25, 2.75) (-16, 3) (-15.71, 3) (-15.21, 2.87) (-10.25, 0) (-8, 0) (-8, 2.5) (8, "
     "2.5) (8, 0) (10.25, 0) (15.21, 2.87) (15.71, 3) (16, 3) (16.25, 2.75) (16.25, -4.85) (12.5, -8) "
     "(-12.5, -8)",
     "1: 0.41421356237309; 3: 0.1316524975874; 11: 0.131652497587405; 13: 0.414213562373099"},
    {stB4, "(-11.2, -5) (-11.2, 0) (-5.5, 0) (-5.5, 1.7) (5.5, 1.7) (5.5, 0) (11.2, 0) (11.2, -5)", ""},
    {stB5,
     "(-19.68, -10.07) (-20.75, -4) (-20.75, 2) (-19.75, 3) (-19.46, 3) (-18.96, 2.87) (-14, 0) (14, 0) "
     "(18.96, 2.87) (19.46, 3) (19.75, 3) (20.75, 2) (20.75, -4) (19.68, -10.07) (13.75, -16) (-13.75, -16)",
     "2: 0.414213562373103; 4: 0.1316524975874; 8: 0.131652497587375; 10: 0.414213562373093"},
    {stB6, "(-15.25, -7) (-15.25, 0) (-8.5, 0) (-8.5, 2) (8.5, 2) (8.5, 0) (15.25, 0) (15.25, -7)", ""},
    {stB7,
     "(-20.8, -4.41) (-20.8, 2) (-19.8, 3) (-17.96, 3) (-17.46, 2.87) (-12.5, 0) (-10.5, 0) (-10, 1.5) (10, "
     "1.5) (10.5, 0) (12.5, 0) (17.46, 2.87) (17.96, 3) (19.8, 3) (20.8, 2) (20.8, -4.41) (13.75, -9) "
     "(-13.75, -9)",
     "1: 0.41421356237309; 3: 0.1316524975874; 11: 0.131652497587405; 13: 0.414213562373099"},
    {stB8,
     "(-16.25, -4.85) (-16.25, 2.75) (-16, 3) (-15.71, 3) (-15.21, 2.87) (-10.25, 0) (-8, 0) (-8, 2.5) (8, "
     "2.5) (8, 0) (10.25, 0) (15.21, 2.87) (15.71, 3) (16, 3) (16.25, 2.75) (16.25, -4.85) (12.5, -8) "
     "(-12.5, -8)",
     "1: 0.41421356237309; 3: 0.1316524975874; 11: 0.131652497587405; 13: 0.414213562373099"},
    {stB9,
     "(-12.17, -6.3) (-15.17, -4.3) (-15.17, 2.3) (-14.3, 3.8) (-8.5, 3.8) (-8.5, 6.2) (8.5, 6.2) (8.5, 3.8) "
     "(14.3, 3.8) (15.17, 2.3) (15.17, -4.3) (12.17, -6.3)",
     ""},
    {stB10,
     "(-15.8, -7.9) (-20.8, -4.9) (-20.8, 3.9) (-20.3, 3.9) (-19.43, 4.4) (-10.75, 4.4) (-10.75, 5.9) "
     "(10.75, 5.9) (10.75, 4.4) (19.43, 4.4) (20.3, 3.9) (20.8, 3.9) (20.8, -4.9) (15.8, -7.9)",
     ""},
    {stB11, "(-20.5, -20) (-25.5, -16) (-25.5, -4) (-21.5, 0) (21.5, 0) (25.5, -4) (25.5, -16) (20.5, -20)",
     ""},
    {stB12, "(-8, -11) (-11, -7) (-11, -3) (-9.5, 0) (9.5, 0) (11, -3) (11, -7) (8, -11)", ""},
};

TEST(BoltOutline, EveryModelHasItsListedOutline) {
    const QRegularExpression point(QStringLiteral("\\(([-0-9.]+), ([-0-9.]+)\\)"));
    const QRegularExpression bulge(QStringLiteral("(\\d+): ([0-9.]+)"));
    for (const BoltRow& row : BoltRows) {
        SCOPED_TRACE(enumName(row.type));
        TPoint3DList points;
        // The lists start with leftover entries: the call has to replace the contents, not append
        // to them.
        TBulgeList bulges{9, 9};
        points.Add(1, 1, 1);
        TPositionGrafik::GetCADPointsBolt(row.type, points, bulges);
        std::vector<TPoint3D> expected;
        for (const auto& m : point.globalMatch(QString::fromLatin1(row.points)))
            expected.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), 0});
        ASSERT_EQ(points.Count(), int(expected.size()));
        for (int i = 0; i < points.Count(); ++i) {
            EXPECT_EQ(points.Items(i).x, expected[size_t(i)].x) << i;
            EXPECT_EQ(points.Items(i).y, expected[size_t(i)].y) << i;
            EXPECT_EQ(points.Items(i).z, 0) << i;
        }
        // One bulge per point, all 0 until the listed ones are filled in. An index in the table
        // must therefore be smaller than the number of points of its row.
        TBulgeList expectedBulges(expected.size(), 0.0);
        for (const auto& m : bulge.globalMatch(QString::fromLatin1(row.bulges)))
            expectedBulges[size_t(m.captured(1).toInt())] = m.captured(2).toDouble();
        EXPECT_EQ(bulges, expectedBulges);
    }
}

TEST(BoltOutline, OnlyB1RepeatsItsFirstPointAndNoneIsEmpty) {
    TPoint3DList points;
    TBulgeList bulges;
    for (const BoltRow& row : BoltRows) {
        TPositionGrafik::GetCADPointsBolt(row.type, points, bulges);
        EXPECT_EQ(points.First() == points.Last(), row.type == stB1) << enumName(row.type);
    }
    points.Add(1, 2, 3);
    bulges.push_back(1);
    // stNone has no outline, so both lists must come back empty although they still hold the last
    // model's entries and one more.
    TPositionGrafik::GetCADPointsBolt(stNone, points, bulges);
    EXPECT_EQ(points.Count(), 0);
    EXPECT_TRUE(bulges.empty());
}

} // namespace
