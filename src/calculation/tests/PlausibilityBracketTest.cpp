/*
 * Runs the plausibility checker on bracket positions and compares its findings with the expected
 * ones. A case starts from a bracket that passes, changes a few values through a lambda and states
 * the complete list of messages, so an extra, missing or reordered message fails it too. The
 * table-driven tests go through run(), which builds a new scene for a case, sets the product mode,
 * then the bracket, and applies the change last. Some tests bypass run() to look at what it does
 * not compare: message parameters, one code among others, or codes without their texts. Scenes
 * share process-wide state such as dmZRB, so only one may be alive at a time.
 */
#include "PlausibilityFixture.h"

#include "catalog/DBRailData.h"

#include <functional>

namespace {

// One row of a test table. The change sees a complete bracket scene and needs to touch only what
// the case is about.
struct BracketCase {
    const char* name;
    std::function<void(PlausibilityScene&)> change; // starting from a fitting bracket
    // The whole list in the order the checker reports it; an empty list means the changed bracket
    // must still pass.
    std::vector<Message> expected;
};

// Builds the scene inside the loop, so no change leaks from one case into the next. The change has
// to come after bracket(), which would otherwise overwrite the dimensions and bolts it sets.
// EXPECT_EQ lets the remaining cases run after a mismatch, and the case name tells which row
// failed.
void run(TChannelPosition aPosition, TProductMode aMode, const std::vector<BracketCase>& cases) {
    for (const BracketCase& c : cases) {
        PlausibilityScene scene;
        scene.mode(aMode);
        scene.bracket(aPosition);
        c.change(scene);
        EXPECT_EQ(scene.check(), c.expected) << c.name;
    }
}

// Gives access to the bracket-only load fields such as the tolerance. The cast is unchecked, so
// the load type must already be ltBracket, which bracket() sets; with another list type the
// behaviour would be undefined.
TLoadBracket& bracketLoads(PlausibilityScene& t) {
    return *static_cast<TLoadBracket*>(t.position.Loads().LoadList());
}

} // namespace

TEST(PlausibilityBracket, FittingBracketsArePlausible) {
    for (TChannelPosition p : {cpTopOfSlabBracket, cpFrontFaceBracket, cpGeneralBracket, cpTwoRailsBracket}) {
        PlausibilityScene scene;
        scene.bracket(p);
        // With two channels the channel distance is taken off the bracket depth as well. 400 - 50
        // (Ue) - 200 leaves 150 mm on the far side, well above the 20 mm needed; the scene's usual
        // depth of 150 mm would not even reach the second channel.
        if (p == cpTwoRailsBracket)
            scene.position.Bracket().Fd = mm(400), scene.position.Channel().FAbstand = mm(200);
        EXPECT_EQ(scene.check(), std::vector<Message>{}) << enumName(p);
    }
    // Built after the loop, when its last scene is gone: a scene's destructor resets dmZRB and
    // would take it away from a second scene still in use.
    PlausibilityScene qev;
    qev.mode(pmEN1992_4_2018);
    qev.bracket(cpGeneralBracket_QEV);
    EXPECT_EQ(qev.check(), std::vector<Message>{});
}

// The ten bracket tests in their order, each with its message.
TEST(PlausibilityBracket, TenTests) {
    run(cpGeneralBracket, pmEurope,
        {
            // 1: tolerance range of the bolts (along the channel 25 .. 1025 mm, u = 25 mm)
            {"tolerance beyond both ends",
             [](PlausibilityScene& t) {
                 // The wider end distances leave 20 mm of play at both ends of the permitted
                 // range, which this case and the next one use up.
                 t.bracketBolts({40, 1000}); // 45 .. 1005 along the channel
                 t.position.Loads().FVerschiebebereich = true;
                 // 45 - 21 = 24 mm lies below 25 mm and 1005 + 21 = 1026 mm above 1025 mm, so the
                 // tolerance leaves the range at both ends.
                 bracketLoads(t).FToleranz = xmm(21);
             },
             {{536, ptLokalError}}},
            {"tolerance beyond one end only",
             [](PlausibilityScene& t) {
                 t.bracketBolts({40, 1000});
                 t.position.Loads().FVerschiebebereich = true;
                 // 45 - 20 = 25 mm and 1005 + 20 = 1025 mm land exactly on the limits, and that is
                 // accepted.
                 bracketLoads(t).FToleranz = xmm(20);
             },
             {}},
            // 2, 3: compression plate (c1,1 200, bch/2 20)
            {"compression plate wider than the edge",
             [](PlausibilityScene& t) {
                 t.position.Loads().FDruckleiste = true;
                 // 200 - (20 + 150 + 20) leaves 10 mm between plate and edge, less than the 15 mm
                 // chamfer. The plate overhang of 20 mm is larger than the chamfer, so 538 stays
                 // out of the list.
                 t.position.Bracket().Fbp = mm(150);
                 t.position.Bracket().Fcp = mm(20);
                 t.position.Bracket().FPhase = mm(15);
                 t.position.Bracket().Fd = mm(400);
             },
             {{537, ptLokalError}}},
            {"chamfer larger than the plate overhang",
             [](PlausibilityScene& t) {
                 t.position.Loads().FDruckleiste = true;
                 t.position.Bracket().Fcp = mm(10);
                 t.position.Bracket().FPhase = mm(12);
                 t.position.Bracket().Fd = mm(400);
             },
             {{538, ptGlobalError, "(10 mm < 12 mm)"}}},
            {"no chamfer: tests 2 and 3 ignore it",
             [](PlausibilityScene& t) {
                 t.position.Loads().FDruckleiste = true;
                 t.position.Bracket().Fbp = mm(170);
                 t.position.Bracket().Fcp = mm(10); // 200 - (20 + 170 + 10) = 0: fits exactly
                 t.position.Bracket().Fd = mm(400);
             },
             {}},
            // 4, 5: overhang over the channel and on the other side
            {"overhang below half the profile width",
             [](PlausibilityScene& t) { t.position.Bracket().FUe = mm(15); },
             {{539, ptLokalError, "(15 mm < 20 mm)"}}},
            {"too little bracket on the other side",
             [](PlausibilityScene& t) { t.position.Bracket().Fd = mm(60); },
             {{540, ptLokalError, "(10 mm < 20 mm)"}}},
            // 6, 7: bolts before the start and after the end of the channel
            {"first bolt before the channel start",
             [](PlausibilityScene& t) { t.position.Bracket().FstartX = xmm(-30); },
             {{541, ptLokalError, "(10 mm < 25 mm)"}}},
            {"bolt after the channel end",
             [](PlausibilityScene& t) { t.position.Bracket().FstartX = xmm(10); },
             {{542, ptLokalError, "(1030 mm > 1025 mm)"}}},
            // 8: bolts for the outer bracket positions
            {"outer bolt closer to the edge than 1.2 d",
             [](PlausibilityScene& t) {
                 // For the M12 bolt 1.2 d is 14.4 mm, and the first bolt sits only 14 mm from the
                 // bracket edge. The last one keeps 1040 - 1014 = 26 mm.
                 t.bracketBolts({14, 270, 520, 770, 1014});
                 // Compensates for the shifted bolts: 11 + 14 = 25 and 11 + 1014 = 1025 mm are
                 // exactly the channel limits, so neither 541 nor 542 joins the list.
                 t.position.Bracket().FstartX = xmm(11);
             },
             {{543, ptLokalError}}},
            {"bolts closer than smin",
             [](PlausibilityScene& t) {
                 // The first gap is 69 - 20 = 49 mm, one below the 50 mm the fixture stores as the
                 // bolt's cmin_smin.
                 t.bracketBolts({20, 69, 1020});
             },
             {{543, ptLokalError}}},
            {"bolts closer than smin with a longitudinal load",
             [](PlausibilityScene& t) {
                 t.bracketBolts({20, 69, 1020});
                 // Same bolts as in the case before, but the longitudinal load turns the finding
                 // into 552 alone; 543 is not reported beside it.
                 t.position.Bracket().FVy = kN(1);
             },
             {{552, ptLokalError}}},
            {"longitudinal load needs a toothed bolt",
             [](PlausibilityScene& t) { t.position.Bracket().FVy = kN(1); },
             {{552, ptLokalError}}},
            {"unsorted bolts are sorted first",
             [](PlausibilityScene& t) {
                 // Taken in list order, the step from 1020 to 20 would be negative. Sorted, the
                 // gaps are 500 mm each and the bolts pass.
                 t.bracketBolts({1020, 20, 520});
             },
             {}},
            // 9: loads outside the bracket
            {"Nd and Vzd outside the bracket",
             [](PlausibilityScene& t) {
                 // The limits come from the bracket itself: x1 is held against its width b = 1040
                 // mm and z1 against its height h = 100 mm. Both violations share one message,
                 // whose postfix lists them in a fixed order.
                 t.position.Bracket().Fx1 = xmm(1100);
                 t.position.Bracket().Fz1 = mm(120);
             },
             {{547, ptGlobalError, "(Nd: 1100 mm > 1040 mm, Vzd: 120 mm > 100 mm)"}}},
            {"all three loads outside the bracket",
             [](PlausibilityScene& t) {
                 t.position.Bracket().Fx1 = xmm(1100);
                 // One millimetre beyond the depth d = 150 mm. Its part of the postfix stands
                 // between those for Nd and Vzd.
                 t.position.Bracket().Fy1 = mm(151);
                 t.position.Bracket().Fz1 = mm(120);
             },
             {{547, ptGlobalError, "(Nd: 1100 mm > 1040 mm, Vyd: 151 mm > 150 mm, Vzd: 120 mm > 100 mm)"}}},
        });
    // 10: lug distance, front-face brackets only
    run(cpFrontFaceBracket, pmEurope,
        {
            {"lugs wider than the bracket",
             [](PlausibilityScene& t) {
                 t.position.Bracket().Fa = xmm(1000);
                 // Lug distance plus the thickness of the attached part is 1000 + 45 = 1045 mm, 5
                 // mm more than the bracket width.
                 t.position.Geometry().FAnbauteildicke = xmm(45);
                 // Keeps the bolts away from the webs, which reach inwards to 42.5 and 997.5 mm
                 // here; bolts at 20 and 1020 mm would sit inside them and add a 543.
                 t.bracketBolts({100, 900});
             },
             {{548, ptLokalError, "(1045 mm > 1040 mm)"}}},
            {"a web of the attached part in the clearance of a bolt",
             [](PlausibilityScene& t) {
                 t.position.Bracket().Fa = xmm(1000); // webs centred at 20 and 1020 mm, 10 mm thick
                 t.bracketBolts({20, 1020});
             },
             {{543, ptLokalError}}},
            {"a web just touching the clearance",
             [](PlausibilityScene& t) {
                 // The webs are centred at (1040 - 929.2) / 2 = 55.4 mm and, mirrored, at 984.6
                 // mm. The clearance is 1.2 d = 14.4 mm, so the second bolt reaches down to 1004 -
                 // 14.4 = 989.6 mm, where the other web ends. Touching counts as free on both
                 // sides.
                 t.position.Bracket().Fa =
                     xmm(929.2); // web 50.4 .. 60.4 mm, clearance of the bolt at 36 up to 50.4
                 t.bracketBolts({36, 1004});
             },
             {}},
        });
}

TEST(PlausibilityBracket, TwoChannelOverhangCountsTheChannelDistance) {
    run(cpTwoRailsBracket, pmEurope,
        {{"d - Ue - Abstand below bch/2",
          [](PlausibilityScene& t) {
              // 260 - 50 - 200 leaves 10 mm behind the second channel; without the channel
              // distance it would be 210 mm and the bracket would pass.
              t.position.Bracket().Fd = mm(260);
              t.position.Channel().FAbstand = mm(200);
          },
          {{540, ptLokalError, "(10 mm < 20 mm)"}}}});
}

TEST(PlausibilityBracket, CompressionPlateUnderTheBracket) {
    run(cpTopOfSlabBracket, pmEurope,
        {
            {"plate beyond the bracket",
             [](PlausibilityScene& t) {
                 t.position.Loads().FDruckleiste = true;
                 t.position.Bracket().Fcp = mm(10);
                 // The plate's outer end lies at 50 + 200 - 10 = 240 mm, so a depth of 239 mm
                 // misses it by one millimetre.
                 t.position.Bracket().Fd = mm(239); // Ue + c1,1 - cp = 240
             },
             {{567, ptGlobalError}}},
            {"plate without a c1,1 edge",
             [](PlausibilityScene& t) {
                 t.position.Loads().FDruckleiste = true;
                 // Deep enough for a plate at the scene's c1,1 of 200 mm, which leaves the missing
                 // edge as the only reason for 567.
                 t.position.Bracket().Fd = mm(400);
                 t.position.Geometry().FHasC1_1 = false;
             },
             {{567, ptGlobalError}}},
        });
}

// The edge-reinforced channel: five anchors (s = 250 mm), cmin 100 mm.
TEST(PlausibilityBracket, EdgeReinforcedChannel) {
    run(cpGeneralBracket_QEV, pmEN1992_4_2018,
        {
            {"five evenly spaced bolts: cmin",
             [](PlausibilityScene& t) { t.position.Geometry().FC1_1Schiene = mm(120); },
             {}},
            {"three bolts: max(s/2, cmin) and the bolt count",
             [](PlausibilityScene& t) {
                 // Three bolts no longer match the five anchors, so the limit rises from cmin =
                 // 100 mm to max(250/2, 100) = 125 mm and 120 mm is too little. The case above
                 // passes with the same edge distance. The bolt count adds a hint, not an error.
                 t.bracketBolts({20, 520, 1020});
                 t.position.Geometry().FC1_1Schiene = mm(120);
             },
             {{896, ptLokalError}, {897, ptGlobalHinweis}}},
            {"five bolts unevenly spaced, with fire design",
             [](PlausibilityScene& t) {
                 // Moving the middle bolt from 520 to 500 mm makes the gaps 250, 230, 270 and 250
                 // mm. That is enough to apply the 125 mm limit, although the count still matches
                 // the anchors. With a fire rating the finding is 569 instead of 896.
                 t.bracketBolts({20, 270, 500, 770, 1020});
                 t.position.Geometry().FC1_1Schiene = mm(120);
                 t.position.Loads().FFeuerwiderstandsdauer = fwdR30;
             },
             {{569, ptLokalError, "120 mm < 125 mm"}}},
            {"c1,1 above 400 mm",
             [](PlausibilityScene& t) { t.position.Geometry().FC1_1Schiene = mm(410); },
             {{582, ptLokalError, "410 mm > 400 mm"}}},
            {"more bolts than anchors",
             [](PlausibilityScene& t) {
                 // Seven bolts on five anchors. The edge distance stays at the scene's 200 mm, so
                 // the raised limit for uneven bolts is met and adds no message.
                 t.bracketBolts({20, 180, 340, 500, 660, 820, 1020});
             },
             {{583, ptGlobalError}}},
            {"lateral edge distance",
             [](PlausibilityScene& t) {
                 t.position.Geometry().FHasC2_1 = true;
                 t.position.Geometry().FC2_1Schiene = xmm(300);
             },
             {{586, ptLokalError, "325 mm < 440 mm"}}},
            {"reinforcement longer than the member width",
             [](PlausibilityScene& t) {
                 t.position.Geometry().FHasC1_2 = true;
                 t.position.Geometry().FC1_2Schiene = mm(100);
                 t.rail->EN1992_4()->SetStabLaenge_QEV(270);
                 t.rail->EN1992_4()->SetPlatteDicke_QEV(10); // 270 + 10 + 30 > 200 + 100
             },
             {{584, ptGlobalError}}},
            {"longitudinal bracket load",
             [](PlausibilityScene& t) { t.position.Bracket().FVy = kN(1); },
             {{585, ptGlobalError}, {552, ptLokalError}}},
            {"thin member: at least 75 mm",
             [](PlausibilityScene& t) {
                 // The scene's hinst of 100 mm is above the 75 mm floor; lowering it to 60 mm lets
                 // the floor decide. The three European records are changed alike, so the case
                 // does not depend on which one the mode selects.
                 for (TCustomDBRailData_EU* d : PlausibilityScene::europeanData(t.rail))
                     d->Sethinst(60);
                 t.position.Geometry().FBetonDicke = mm(70);
             },
             {{505, ptLokalError, "70 mm < 75 mm"}}},
            {"lightweight concrete with a user depth",
             [](PlausibilityScene& t) {
                 t.position.Material().FBetonguete = bgLC25_28;
                 t.position.Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
                 t.position.Einstellungen().FIsUserhef = true;
             },
             {{590, ptGlobalError}, {591, ptGlobalError}}},
        });
    // Counterpart to the case before: under a US mode lightweight concrete gives no message for
    // this channel. The catalog values for it have to be filled in here, as the fixture does not
    // set them.
    run(cpGeneralBracket_QEV, pmUSA_metric,
        {{"lightweight concrete outside Europe",
          [](PlausibilityScene& t) {
              t.position.Material().FBetonguete = bgLPsi4000;
              for (TDBRailData_US* d : {t.rail->US_metrisch()}) {
                  d->SetVsay1_slc(1), d->SetVsay2_slc(1), d->SetVscy1_slc(1), d->SetVscy2_slc(1);
                  d->SetVsly1_slc(1), d->SetVsly2_slc(1);
              }
          },
          {}}});
}

TEST_F(PlausibilityTest, EdgeReinforcedEdgeDistanceQuotesBothValuesAsParameters) {
    mode(pmEN1992_4_2018);
    bracket(cpGeneralBracket_QEV, {20, 520, 1020});
    position.Geometry().FC1_1Schiene = mm(120);
    // Run for its effect on candidate. The returned messages carry only code, type and postfix, so
    // the parameters have to be read from the list itself.
    check();
    const TPlausibilityList& list = candidate->PlausibilityList();
    // Stops the test before Items(0) is read from an empty list.
    ASSERT_GE(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->Code(), 896);
    EXPECT_EQ(list.Items(0)->Parameter().FList,
              (QStringList{QStringLiteral("120 mm"), QStringLiteral("125 mm")}));
}

TEST_F(PlausibilityTest, TwoChannelDistanceOfARebarTailChannelInInches) {
    mode(pmUSA_imperial);
    bracket(cpTwoRailsBracket);
    rail->SetIsGeeignetFuerRebarTails(true);
    TDBRailData_US* d = rail->US_imperial();
    // The fixture fills the metric US and the Canadian record but not the imperial one, so the
    // tail values are set here.
    d->SetRebartail_l_11(4);
    d->SetRebartail_l_12(5);
    d->SetRebartail_Cmax(6);
    position.Geometry().FC1_1Schiene = LengthRecord(8, lu_in); // beyond Cmax: the tail distance is 4 in
    position.Channel().FAbstand = LengthRecord(9, lu_in);
    check(); // the rest of the imperial catalog is empty: only the distance between the channels matters here
    const TPlausibilityList& list = candidate->PlausibilityList();
    const TPlausibility* distance = nullptr;
    // Searches by code because other findings may stand before or after this one. The assertion
    // below guards the dereference when there is none.
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Code() == 577) distance = list.Items(i);
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->Postfix(), QStringLiteral("9 in < 10 in")); // 5 in + 4 in + 1 in
}

// A bracket whose loads cannot be shared among its bolts by a rigid bolt group is refused here, with a
// message on the bracket, before the calculation library is asked: bolts all at one x (the grid takes equal
// x, the bolt spacing 0), a moment about the channel's axis tipping the plate over an edge without overhang,
// two channels without a spacing.
TEST(PlausibilityBracket, BracketsWhoseLoadsTheBoltsCannotShareAreRefused) {
    // Holds one expected code instead of messages: a case must be refused with exactly this
    // finding, whatever its postfix says.
    struct Case {
        const char* name;
        TChannelPosition position;
        std::function<void(PlausibilityScene&)> change;
        int32_t code;
    };
    const Case cases[] = {
        {"general, both bolts at one x", cpGeneralBracket,
         [](PlausibilityScene& t) {
             t.bracketBolts({520, 520});
             t.position.Bracket().FMz = MomentRecord(0.5, mu_kNm);
         },
         543},
        {"top of slab, bolt spacing 0", cpTopOfSlabBracket,
         [](PlausibilityScene& t) {
             // Goes through the arranging of bolts with spacing 0 rather than fixed coordinates,
             // which puts them at one x just as in the case above.
             t.position.Bracket().ScrewPositions().Arrange(t.position.Bracket().Fb.GetValue(), 0);
             t.position.Bracket().Fx1 = xmm(100);
         },
         543},
        {"two channels, bolts at one x", cpTwoRailsBracket,
         [](PlausibilityScene& t) {
             // Gives the second channel enough bracket (150 mm beyond it), so the coinciding bolts
             // remain the only finding.
             t.position.Bracket().Fd = mm(400), t.position.Channel().FAbstand = mm(200);
             t.bracketBolts({300, 300});
             t.position.Bracket().FMz = MomentRecord(0.5, mu_kNm);
         },
         543},
        {"M_x, no overhang behind the channel", cpGeneralBracket,
         [](PlausibilityScene& t) {
             // The sign of the moment goes with the side that lacks the overhang: negative here
             // with Ue = 0, positive in the next case.
             t.position.Bracket().FUe = mm(0);
             t.position.Bracket().FMy = MomentRecord(-0.5, mu_kNm);
         },
         539},
        {"M_x, no overhang in front of the channel", cpGeneralBracket,
         [](PlausibilityScene& t) {
             // Makes d - Ue zero, so the bracket ends at the channel on the side that 540 covers.
             t.position.Bracket().FUe = t.position.Bracket().Fd;
             t.position.Bracket().FMy = MomentRecord(0.5, mu_kNm);
         },
         540},
        {"two channels without a spacing", cpTwoRailsBracket,
         [](PlausibilityScene& t) {
             // 400 - 50 - 0 leaves plenty of bracket, so the missing channel distance is reported
             // as 577 without a 540.
             t.position.Bracket().Fd = mm(400);
             t.position.Channel().FAbstand = mm(0);
         },
         577},
    };
    for (const Case& c : cases) {
        PlausibilityScene scene;
        scene.bracket(c.position);
        c.change(scene);
        std::vector<int32_t> codes;
        for (const Message& m : scene.check())
            codes.push_back(m.code);
        // Comparing the whole vector also fails when the expected code comes with a second one.
        EXPECT_EQ(codes, std::vector<int32_t>{c.code}) << c.name;
    }
}
