/*
 * Checks the bolt hardware sizes, the bolt spacing and fire checks, and the services class that
 * forwards to the toolbox. The size tests are plain tables of expected values and need no
 * position. The spacing and fire tests use the rail, screw, loads and position of the fixture and
 * change them step by step, so their expectations depend on the order of the statements.
 */
#include "PreCalculationFixture.h"

#include "calculation/PreCalculationServices.h"
#include "catalog/DBScrewConnection.h"

namespace {
struct Dimensions {
    double h, r1, r2;
};
// Gathers the three output parameters in one value, converted to mm, so a table row can be
// compared directly.
Dimensions washer(TScrewType aType, bool aStandOff, TGewindeDurchmesserType aThread) {
    XLengthRecord h, r1, r2;
    TPreCalculation::GetAbmessungULScheibe(aType, aStandOff, aThread, h, r1, r2);
    return {h.GetValueIn(OwnCustomUnits::lu_mm), r1.GetValueIn(OwnCustomUnits::lu_mm),
            r2.GetValueIn(OwnCustomUnits::lu_mm)};
}
} // namespace

// The expected radii are half the table diameters, such as e2 = 26.75 / 2 = 13.375 for M16. The
// gdtNone row fixes the fallback: nut and washer as for M10, but a protrusion of 0.
TEST(BoltHardware, NutAndWasherTables) {
    struct Case {
        TGewindeDurchmesserType thread;
        double m, e2, h, r1, r2, protrusion;
    };
    const Case cases[] = {
        {gdtM6, 5, 5.525, 1.6, 3.2, 6, 2},    {gdtM8, 6.5, 7.19, 1.6, 4.2, 8, 2.9},
        {gdtM10, 8, 9.45, 2, 5.25, 10, 3.5},  {gdtM12, 10, 10.55, 2.5, 6.5, 12, 3.5},
        {gdtM16, 13, 13.375, 3, 8.5, 15, 4},  {gdtM20, 16, 16.475, 3, 10.5, 18.5, 6},
        {gdtM24, 19, 19.775, 4, 12.5, 22, 6}, {gdtM27, 22, 22.6, 4, 14, 25, 6},
        {gdtM30, 24, 25.425, 4, 15.5, 29, 7}, {gdtNone, 8, 9.45, 2, 5.25, 10, 0},
    };
    for (const Case& c : cases) {
        XLengthRecord h, r;
        TPreCalculation::GetAbmessungMutterDIN934(c.thread, h, r);
        // The unit is checked first because the following comparisons read the raw FValue.
        EXPECT_EQ(h.FUnit, OwnCustomUnits::lu_mm);
        EXPECT_DOUBLE_EQ(h.FValue, c.m) << int(c.thread);
        EXPECT_DOUBLE_EQ(r.FValue, c.e2) << int(c.thread);
        XLengthRecord wh, w1, w2;
        TPreCalculation::GetAbmessungULScheibe_DIN125(c.thread, wh, w1, w2);
        EXPECT_DOUBLE_EQ(wh.FValue, c.h) << int(c.thread);
        EXPECT_DOUBLE_EQ(w1.FValue, c.r1) << int(c.thread);
        EXPECT_DOUBLE_EQ(w2.FValue, c.r2) << int(c.thread);
        EXPECT_DOUBLE_EQ(TPreCalculation::GetSchraubenUeberhang(c.thread).GetValueIn(OwnCustomUnits::lu_mm),
                         c.protrusion)
            << int(c.thread);
    }
}

TEST(BoltHardware, StandOffPlates) {
    struct Case {
        TScrewType type;
        TGewindeDurchmesserType thread;
        double h, r1, r2;
    };
    // Covers plates that always replace the washer, those tied to one thread, and types without a
    // plate, where height and outer radius are 0. In each row r1 remains the inner radius of the
    // DIN 125 washer.
    const Case cases[] = {
        {stB1, gdtM20, 8, 10.5, 37}, {stB2, gdtM16, 6, 8.5, 27},   {stB10, gdtM16, 6, 8.5, 27},
        {stB3, gdtM12, 5, 6.5, 20},  {stB8, gdtM12, 5, 6.5, 20},   {stB4, gdtM12, 3, 6.5, 18.5},
        {stB4, gdtM16, 3, 8.5, 15}, // only with M12: the DIN 125 washer of M16 stays
        {stB6, gdtM10, 5, 5.25, 20}, {stB9, gdtM12, 2.5, 6.5, 12}, // only with M10
        {stB11, gdtM16, 0, 8.5, 0},  {stNone, gdtM12, 0, 6.5, 0},
    };
    for (const Case& c : cases) {
        const Dimensions d = washer(c.type, true, c.thread);
        EXPECT_DOUBLE_EQ(d.h, c.h) << int(c.type);
        EXPECT_DOUBLE_EQ(d.r1, c.r1) << int(c.type);
        EXPECT_DOUBLE_EQ(d.r2, c.r2) << int(c.type);
    }
    const Dimensions plain = washer(stB1, false, gdtM20); // without stand-off mounting: DIN 125
    EXPECT_DOUBLE_EQ(plain.h, 3);
    EXPECT_DOUBLE_EQ(plain.r2, 18.5);
}

TEST_F(PreCalculationTest, BoltSpacingCheckByLoadType) {
    // Passes with the load type the fixture starts with, before any second bolt is set up.
    screw.CEN()->Setcmin_smin(15);
    EXPECT_TRUE(TPreCalculation::CheckAchsabstaendeSchrauben(&rail, &screw, position));

    loads.SetLoadType(ltPair);
    // 14 mm is just below the minimum of 15 mm; the next step shows that exactly 15 mm is allowed.
    static_cast<TLoadPair*>(loads.LoadList())->FDistanceLoads = mm(14);
    EXPECT_FALSE(TPreCalculation::CheckAchsabstaendeSchrauben(&rail, &screw, position));
    static_cast<TLoadPair*>(loads.LoadList())->FDistanceLoads = mm(15);
    EXPECT_TRUE(TPreCalculation::CheckAchsabstaendeSchrauben(&rail, &screw, position));

    loads.SetLoadType(ltNonregular);
    TLoadList* list = loads.LoadList(); // starts with one load at 0
    list->Add().Fx = mm(100);
    list->Add().Fx = mm(300);
    // The close neighbour is added after the load at 300, so comparing only consecutive entries
    // would miss it.
    list->Add().Fx = mm(110); // 10 mm from the first
    EXPECT_FALSE(TPreCalculation::CheckAchsabstaendeSchrauben(&rail, &screw, position));
    // Index 3 is the load at 110, because the list already held one load at 0. Moving it to 115
    // leaves exactly 15 mm to the load at 100.
    list->Items(3).Fx = mm(115);
    EXPECT_TRUE(TPreCalculation::CheckAchsabstaendeSchrauben(&rail, &screw, position));

    // Brackets: the distance in the plane counts.
    loads.SetLoadType(ltBracket);
    // The list is fetched again after the change of load type, since its class can depend on the
    // type, as the TLoadPair cast above shows.
    list = loads.LoadList();
    TLoad& a = list->Add();
    a.Fx = mm(100);
    TLoad& b = list->Add();
    b.Fx = mm(109);
    // 9 mm along x and 12 mm along y give sqrt(81 + 144) = 15 mm. With 11 mm along y it is about
    // 14.2 mm and the check fails, although neither state reaches 15 mm on one axis.
    b.Fy = LengthRecord(12, lu_mm); // 15 mm apart
    EXPECT_TRUE(TPreCalculation::CheckAchsabstaendeSchrauben(&rail, &screw, position));
    b.Fy = LengthRecord(11, lu_mm);
    EXPECT_FALSE(TPreCalculation::CheckAchsabstaendeSchrauben(&rail, &screw, position));
}

TEST_F(PreCalculationTest, FireDesignOfTheBolt) {
    // A resistance of 0 counts as no fire resistance: it passes while no fire duration is asked
    // for and fails from R30 on.
    screw.CEN()->SetNrks_fi90(0);
    EXPECT_TRUE(TPreCalculation::CheckBrandbeanspruchung(pmEurope, nullptr, fwdNone, &rail, &screw));
    EXPECT_FALSE(TPreCalculation::CheckBrandbeanspruchung(pmEurope, nullptr, fwdR30, &rail, &screw));
    screw.CEN()->SetNrks_fi90(2.5);
    // For pmEurope the one value on the screw also satisfies R120, and no connection list is
    // needed.
    EXPECT_TRUE(TPreCalculation::CheckBrandbeanspruchung(pmEurope, nullptr, fwdR120, &rail, &screw));
    // The screw still has its value of 2.5 here, so the refusals come from the mode and not from
    // missing data.
    EXPECT_FALSE(TPreCalculation::CheckBrandbeanspruchung(pmHongKong, nullptr, fwdR30, &rail, &screw));
    EXPECT_FALSE(TPreCalculation::CheckBrandbeanspruchung(pmUSA_metric, nullptr, fwdR30, &rail, &screw));
    EXPECT_TRUE(TPreCalculation::CheckBrandbeanspruchung(pmAustralia, nullptr, fwdNone, &rail, &screw));
    // pmEN1992_4 is refused even without a fire requirement, unlike Australia in the line before.
    EXPECT_FALSE(TPreCalculation::CheckBrandbeanspruchung(pmEN1992_4, nullptr, fwdNone, &rail, &screw));

    TUniversalList connectionStore;
    TUniversalObject* uo = connectionStore.NewItem(1, 0, 0, QStringLiteral("connection"));
    // Properties 1 and 2 hold the rail and screw ids, by which GetConnection finds the pair below.
    uo->SetShortPropertyLongInt(1, rail.ID());
    uo->SetShortPropertyLongInt(2, screw.ID());
    TDBScrewConnectionlist connections;
    ASSERT_TRUE(connections.InitializeFromList(&connectionStore));
    TDBScrewConnectionData_EU* data = connections.GetConnection(rail.ID(), screw.ID())->EN1992_4();
    data->SetNrks90(3);
    // Tension alone is not enough: with a shear value of 0 the check fails, and it passes once
    // both are above 0.
    data->SetVrks90(0);
    EXPECT_FALSE(
        TPreCalculation::CheckBrandbeanspruchung(pmEN1992_4_2018, &connections, fwdR90, &rail, &screw));
    data->SetVrks90(1);
    EXPECT_TRUE(
        TPreCalculation::CheckBrandbeanspruchung(pmEN1992_4_2018_D, &connections, fwdR90, &rail, &screw));
    // Only the R90 values were set. They do not stand in for R60, so in the 2018 modes the
    // requested duration needs its own values.
    EXPECT_FALSE(
        TPreCalculation::CheckBrandbeanspruchung(pmEN1992_4_2018, &connections, fwdR60, &rail, &screw));
    EXPECT_TRUE(
        TPreCalculation::CheckBrandbeanspruchung(pmEN1992_4_2018, &connections, fwdNone, &rail, &screw));
    // A pair without a connection has no fire resistance to rely on.
    TDBScrewConnectionlist none;
    EXPECT_FALSE(TPreCalculation::CheckBrandbeanspruchung(pmEN1992_4_2018, &none, fwdR90, &rail, &screw));
}

// M16 and M30 are spot checks that the forwarding returns heights, not radii: 13 mm for the nut
// and 3 mm for the washer.
TEST(BoltHardware, DataModuleServicesAnswerWithTheToolbox) {
    const TPreCalculationBoltLengthServices services;
    EXPECT_DOUBLE_EQ(services.GetAbmessungMutterDIN934(gdtM16).GetValueIn(OwnCustomUnits::lu_mm), 13);
    EXPECT_DOUBLE_EQ(services.GetAbmessungULScheibe_DIN125(gdtM16).GetValueIn(OwnCustomUnits::lu_mm), 3);
    EXPECT_DOUBLE_EQ(services.GetSchraubenUeberhang(gdtM30).GetValueIn(OwnCustomUnits::lu_mm), 7);
    // A null rail is allowed and yields the value 0.
    EXPECT_EQ(services.GetRailF(pmEurope, nullptr).FValue, 0);
}
