/*
 * Checks the names and tender texts that TPreCalculation builds for channels and bolts under the
 * different design codes. The fixture gives one rail its material, anchor type and anchorage
 * depths, and each test changes only what its text depends on. Short names are compared as whole
 * strings, while tender texts are split at their line breaks and judged by number of lines and
 * single values. Two tests also watch the position passed in, because the long form writes the
 * anchor count into it and the short form does not.
 */
#include "PreCalculationFixture.h"

#include "catalog/DBRailData.h"
#include "model/ZRBPosition.h"

class DesignationTest : public PreCalculationTest {
protected:
    DesignationTest() {
        rail.SetMaterial(rmA4); // finish text "A4" without a language library
        rail.SetAnkertyp(atR);  // certification "CE"
        // Each design code reads its own data block, so the depth is set for each block a test
        // relies on; the imperial one is in inches.
        rail.CEN()->Sethef(120);
        rail.HK()->Sethef(120);
        rail.US_imperial()->Sethef(5);
    }
    // The length is in the unit of the design code: 950 for mm, 40 for inches. The channel
    // position comes before the depth data here, the reverse of GetRailNameShort, so tests with
    // depth data of their own have to name cpDecke as well.
    QString shortName(double L, int n, TProductMode m, bool rebarTail = false, double c11 = 0,
                      TChannelPosition cp = cpDecke, TUserHefInfo info = {}) {
        // Depth data without a rail is replaced by the fixture's, so this helper cannot be used to
        // test a missing rail.
        if (!info.Rail) info = hefInfo();
        return TPreCalculation::GetRailNameShort(L, n, m, rebarTail, c11, info, cp);
    }
};

TEST_F(DesignationTest, ShortDesignationPerDesignCode) {
    // The length is filled up to four digits, so 950 becomes 0950, while 12000 keeps its five.
    EXPECT_EQ(shortName(950, 4, pmEurope), "ZRB 38/17-0950-4A-A4 CE");
    EXPECT_EQ(shortName(12000, 41, pmEN1992_4_2018), "ZRB 38/17-12000-41A-A4 CE");
    EXPECT_EQ(shortName(950.5, 4, pmEurope), "ZRB 38/17-0950-4A-A4 CE"); // halves to even
    EXPECT_EQ(shortName(40, 4, pmUSA_imperial), "ZRB 38/17-1000-4A-A4"); // 40 in x 25
    EXPECT_EQ(shortName(950, 4, pmHongKong), "ZRB 38/17-0950-4A-A4 CE");
    // This design code has no designation and gives an empty text, unlike pmEN1992_4_2018 above.
    EXPECT_EQ(shortName(950, 4, pmEN1992_4), QString());
    // Called directly, because shortName would put in the missing rail. Without one the name is
    // empty.
    EXPECT_EQ(TPreCalculation::GetRailNameShort(950, 4, pmEurope, false, 0, TUserHefInfo{}, cpDecke),
              QString());
}

TEST_F(DesignationTest, PrefixesForRebarTailsAndTheEdgeReinforcedChannel) {
    EXPECT_EQ(shortName(950, 4, pmEurope, true), "ZRB-RT 38/17-0950-4A-A4 CE");
    // The leading letters are recognised in lower case too, and the prefix replaces them in
    // capitals.
    rail.SetBezeichnung(QStringLiteral("zrb 38/17"));
    EXPECT_EQ(shortName(950, 4, pmEurope, true), "ZRB-RT 38/17-0950-4A-A4 CE");
    rail.SetIsQEVSchiene(true);
    // The other prefix needs both the rail's flag and this channel position, and it drops the "CE"
    // but keeps the blank before it. With cpDecke the same rail keeps its plain name.
    EXPECT_EQ(shortName(950, 4, pmEurope, false, 0, cpGeneralBracket_QEV), "ZRB-EC 38/17-0950-4A-A4 ");
    EXPECT_EQ(shortName(950, 4, pmEurope, false, 0, cpDecke), "zrb 38/17-0950-4A-A4 CE");
}

TEST_F(DesignationTest, ShortAnchorsAddTheMarkerAndTheDepth) {
    rail.CEN()->Setminhef(60);
    rail.CEN()->Setmaxhef(100);
    // The depth of 75 lies between the limits 60 and 100 and appears with three digits after the
    // length.
    EXPECT_EQ(shortName(950, 4, pmEurope, false, 0, cpDecke, hefInfo(true, 75)),
              "ZRB 38/17 KV-0950-075-4A-A4 ");

    rail.US_imperial()->Setminhef(2);
    rail.US_imperial()->Setmaxhef(4);
    mode(pmUSA_imperial);
    TUserHefInfo info = hefInfo(true);
    info.hef = LengthRecord(3, lu_in);
    // Two inch factors meet in one name: the length is 40 x 25 = 1000, but the depth is 3 x 25.4 =
    // 76.2, written as 076.
    EXPECT_EQ(shortName(40, 4, pmUSA_imperial, false, 0, cpDecke, info), "ZRB 38/17 KV-1000-076-4A-A4");
    rail.SetIsGeeignetFuerRebarTails(true);
    // Only the beginning is compared, as the rail's suitability for rebar tails and the anchor
    // type change just the marker here.
    EXPECT_EQ(shortName(40, 4, pmUSA_imperial, false, 0, cpDecke, info).left(16), "ZRB 38/17 US KV-");
    rail.SetAnkertyp(atS);
    EXPECT_EQ(shortName(40, 4, pmUSA_imperial, false, 0, cpDecke, info).left(15), "ZRB 38/17 US S-");
}

TEST_F(DesignationTest, RebarTailStepCount) {
    // The rebar tail argument stays false in these calls: the step comes from the rail's
    // suitability and the edge distance. It stands with two digits after the length, and the "CE"
    // is dropped.
    rail.SetIsGeeignetFuerRebarTails(true);
    rail.CEN()->SetRebartail_l_11(100);
    rail.CEN()->SetRebartail_DeltaC1(25);
    rail.CEN()->SetRebartail_Cmax(1000);
    rail.HK()->SetRebartail_l_11(100);
    rail.HK()->SetRebartail_DeltaC1(25);
    rail.HK()->SetRebartail_Cmax(1000);
    // (c1,1 - 100) / 25 + 1 steps: 175 gives 4, 250 gives 7, 375 gives 12.
    EXPECT_EQ(shortName(950, 4, pmEurope, false, 250), "ZRB 38/17-0950-07-4A-A4");
    EXPECT_EQ(shortName(950, 4, pmEurope, false, 375), "ZRB 38/17-0950-12-4A-A4");
    EXPECT_EQ(shortName(950, 4, pmHongKong, false, 175), "ZRB 38/17-0950-04-4A-A4");
    // The formula would give (50 - 100) / 25 + 1 = -1, so the name falls back to its form without
    // a step.
    EXPECT_EQ(shortName(950, 4, pmEurope, false, 50),
              "ZRB 38/17-0950-4A-A4 CE"); // below the tail length: no step
}

TEST_F(DesignationTest, PositionFormAndTenderText) {
    rail.CEN()->SetSchienenueberstand(25);
    rail.CEN()->Setstypical(250);
    rail.HK()->SetSchienenueberstand(25);
    rail.HK()->Setstypical(250);
    rail.HK()->Setminhef(60);
    rail.HK()->Setmaxhef(100);
    channel.FChannelLength = clUser;
    channel.FLaenge = mm(1050);
    channel.FRailMaterial = rmNone;
    // No count is given, so it follows from the length: (1050 - 2 x 25) / 250 + 1 = 5 anchors.
    // With no material in the channel the name shows that of the rail.
    channel.FAnkeranzahl = 0;
    EXPECT_EQ(TPreCalculation::GetRailNameShort(&lengths, position, hefInfo()), "ZRB 38/17-1050-5A-A4 CE");
    // The short form uses the calculated count for the name only and leaves the position as it
    // was.
    EXPECT_EQ(channel.FAnkeranzahl, 0);

    // Hong Kong, user depth in force, no rebar tails: five values (the depth text second).
    mode(pmHongKong);
    const QString text = TPreCalculation::GetRailNameLong(&lengths, position, hefInfo(true, 80));
    EXPECT_EQ(channel.FAnkeranzahl, 5); // written into the position
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << text.toStdString();
    EXPECT_EQ(lines[0], "ZRB 38/17 KV-1050-5A-A4 "); // Hong Kong names carry no depth part
    EXPECT_TRUE(lines[1].startsWith("hef = 80"));
    EXPECT_EQ(lines[3], "1050 mm");
    EXPECT_EQ(lines[4], "5");

    mode(pmEN1992_4);
    EXPECT_EQ(TPreCalculation::GetRailNameLong(&lengths, position, hefInfo()), QString());
}

TEST_F(DesignationTest, BoltDesignations) {
    screw.CEN()->SetLaenge(60);
    // The imperial length is in inches; the name shows 3 x 25 = 75 mm first and the inches in
    // brackets with three decimals.
    screw.US_imperial()->SetLaenge(3);
    EXPECT_EQ(TPreCalculation::GetScrewName(pmEurope, nullptr), QString());
    EXPECT_EQ(TPreCalculation::GetScrewName(pmEN1992_4, &screw), QString());
    EXPECT_TRUE(TPreCalculation::GetScrewName(pmEurope, &screw).startsWith("ZRS M12 x 60, "));
    mode(pmUSA_imperial);
    EXPECT_TRUE(
        TPreCalculation::GetScrewName(pmUSA_imperial, &screw).startsWith("ZRS M12 x 75 (3.000 in), "));

    mode(pmEurope);
    const QStringList lines = TPreCalculation::GetScrewNameLong(pmEurope, &screw, QStringLiteral("channel"))
                                  .split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("ZRS M12 x 60"));
    // The channel's name is passed in by the caller and appears unchanged as the second line.
    EXPECT_EQ(lines[1], "channel");
    EXPECT_EQ(lines[2], " L=60mm");
    EXPECT_EQ(TPreCalculation::GetScrewNameLong(pmEurope, nullptr, QStringLiteral("channel")), QString());
}

TEST_F(DesignationTest, TenderTemplateTakesTheDepthWhereTheCodeAsksForIt) {
    // Without language texts the values stand one per line: five lines when the depth is among them.
    rail.EN1992_4()->Sethef(120);
    rail.US_metrisch()->Sethef(120);
    rail.CA()->Sethef(120);
    struct Case {
        TProductMode mode;
        bool rebarTails, userDepth, sAnchor;
        const char* name;
        int lines;
    };
    const Case cases[] = {
        {pmEurope, false, false, false, "ZRB 38/17", 4},
        {pmEurope, true, false, true, "ZRB 38/17", 5},
        {pmAustralia, false, true, false, "ZRB 38/17", 5},
        {pmUSA_metric, false, false, false, "ZRB 38/17", 4},
        {pmUSA_metric, false, false, false, "ZRB 40+", 5}, // "0+" in the designation
        {pmCanada, false, true, false, "ZRB 38/17", 4},
        {pmCanada, true, false, false, "ZRB 40+", 5},
        {pmEN1992_4_2018_D, false, false, false, "ZRB 38/17", 4},
    };
    for (const Case& c : cases) {
        // The rail is shared by the cases, so each one sets the mode, name, suitability and anchor
        // type again.
        mode(c.mode);
        rail.SetBezeichnung(QString::fromLatin1(c.name));
        rail.SetIsGeeignetFuerRebarTails(c.rebarTails);
        rail.SetAnkertyp(c.sAnchor ? atS : atR);
        // The depth of 80 is passed in each case; the flag alone says whether it is in force. For
        // Canada even that does not add the line, while "0+" in the name does.
        TUserHefInfo info = hefInfo(c.userDepth, 80);
        const QString text = TPreCalculation::GetRailNameLong(&lengths, position, info);
        EXPECT_EQ(text.split(QStringLiteral("\r\n")).size(), c.lines)
            << std::string(enumName(c.mode)) << " " << c.name;
    }
}

TEST_F(DesignationTest, WholePositionStandsForItsParts) {
    rail.CEN()->SetSchienenueberstand(25);
    rail.CEN()->Setstypical(250);
    TZRBPosition whole;
    whole.Einstellungen().SetBemessungsverfahren(pmEurope);
    whole.Channel().FChannelLength = clUser;
    whole.Channel().FLaenge = mm(1050);
    // A wrong count on purpose: the short name must show the calculated 5 and still leave the 2 in
    // place.
    whole.Channel().FAnkeranzahl = 2;
    whole.Loads().SetLoadType(ltSingle);
    EXPECT_EQ(TPreCalculation::GetRailNameShort(&lengths, whole, hefInfo()), "ZRB 38/17-1050-5A-A4 CE");
    EXPECT_EQ(whole.Channel().FAnkeranzahl, 2);
    // The text is not looked at; the call is made for its effect on the anchor count.
    TPreCalculation::GetRailNameLong(&lengths, whole, hefInfo());
    EXPECT_EQ(whole.Channel().FAnkeranzahl, 5); // the caller sees the count afterwards
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetToleranz(&rail, whole)), 500);
}
