/*
 * Checks the plausibility rules by changing a known good position and comparing the messages that
 * follow. After a baseline test, a table gives each case a fresh scene, a function that changes
 * its position or catalog data, and the complete ordered list of messages expected from check().
 * Two further tests cover what the table would show poorly: which catalog object supplies the
 * sand-lightweight value in each design code, and the exact limits of the tension stirrup. Scenes
 * must be fully changed before they are checked, and no state passes from one scene to the next.
 */
#include "PlausibilityFixture.h"

#include "catalog/DBRailData.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Change = std::function<void(PlausibilityScene&)>;

// One row of the rule table. The function edits a scene of its own, so rows can be added, removed
// or reordered without affecting one another.
struct Case {
    const char* name;
    Change change; // the position and the catalog, starting from the plausible European position
    // The whole result in the order it is reported, not a selection: a side effect of the change
    // on another rule has to be listed too, and an empty list means that nothing may be reported.
    std::vector<Message> expected;
};

} // namespace

// The table relies on this baseline: a case there can blame its messages on its own change only
// because the untouched position gives none.
TEST_F(PlausibilityTest, TheFixturePositionIsPlausible) {
    EXPECT_EQ(check(), std::vector<Message>{});
    // The modes are set one after the other on the same position. pmEN1992_4 is not among them
    // because the fixture has no lengths and bolt data for it; a table case below expects 519 and
    // 518 there.
    for (TProductMode m : {pmHongKong, pmEN1992_4_2018, pmAustralia, pmUSA_metric, pmCanada}) {
        mode(m);
        EXPECT_EQ(check(), std::vector<Message>{}) << enumName(m);
    }
}

// Every rule that is no bracket test, each with the message (code, kind, postfix) its finding gives.
TEST(PlausibilityRules, Table) {
    // Numbers that recur in the cases: the channel is 1050 mm long with u = 25 mm at both ends, so
    // the anchors span 1000 mm and stand 250 mm apart; the catalog depth is 150 mm and cmin is 100
    // mm. The numbers in the group comments are those of the rules.
    const Case cases[] = {
        // 1: negative loads, unless they are design loads
        {"negative Nq", [](PlausibilityScene& t) { t.load().FNq = kN(-1); }, {{532, ptGlobalError}}},
        {"negative design load",
         [](PlausibilityScene& t) {
             // A negative Vxq gives 532 and 552 in the next case; marked as a design load it is
             // expected to give neither.
             t.load().FVxq = kN(-1);
             t.position.Loads().FBemessungslasten = true;
         },
         {}},
        {"negative Vxq on the third irregular load",
         [](PlausibilityScene& t) {
             // load(2) counts from zero and is the third load. Placing the fault on the last one
             // shows that the rule looks beyond the first load.
             t.loadsAt({100, 500, 900});
             t.load(2).FVxq = kN(-0.5);
         },
         {{532, ptGlobalError}, {552, ptLokalError}}}, // the longitudinal load finds no toothed bolt
        // 2: catalog length
        {"standard length of another channel",
         [](PlausibilityScene& t) { t.length->SetIDRail(9); },
         {{519, ptLokalError}, {507, ptLokalError, "0 mm < 100 mm"}}}, // no anchors without the row
        {"user length matching no row",
         [](PlausibilityScene& t) {
             // With clUser the length is not looked up among the standard lengths, so 1100 mm
             // gives no 519 although no row has it.
             t.position.Channel().FChannelLength = clUser;
             t.position.Channel().FLaenge = xmm(1100);
         },
         {}},
        // 3: tolerance of irregular loads
        {"tolerance too large on both sides",
         [](PlausibilityScene& t) {
             // Both ends leave 40 mm: 65 - 25 on the left and 1050 - 25 - 985 on the right. The
             // tolerance of 50 mm exceeds both, whereas in the next case the right end has 60 mm
             // and the finding disappears.
             t.loadsAt({65, 985});
             t.position.Loads().FVerschiebebereich = true;
             // The cast is unchecked, so the load list has to be the irregular one that loadsAt()
             // fills before this line.
             static_cast<TLoadNonRegular*>(t.position.Loads().LoadList())->FToleranz = xmm(50);
         },
         {{520, ptLokalError}}},
        {"tolerance too large on one side only",
         [](PlausibilityScene& t) {
             t.loadsAt({65, 965}); // xmin - u = 40, L - u - xmax = 60
             t.position.Loads().FVerschiebebereich = true;
             static_cast<TLoadNonRegular*>(t.position.Loads().LoadList())->FToleranz = xmm(50);
         },
         {}},
        // 4: member thickness for installation
        {"thickness below hinst",
         [](PlausibilityScene& t) { t.position.Geometry().FBetonDicke = mm(90); },
         {{505, ptLokalError, "90 mm < 100 mm"}}},
        {"user depth: thickness below hef + delta h",
         [](PlausibilityScene& t) {
             t.position.Einstellungen().FIsUserhef = true;
             t.position.Einstellungen().FUserhef = mm(80);
             // The value goes into every object that europeanData() returns, so the case does not
             // depend on which of them the design code reads. The limit becomes 80 + 30 = 110 mm.
             for (TCustomDBRailData_EU* d : PlausibilityScene::europeanData(t.rail))
                 d->Setdeltahmin(30);
             t.position.Geometry().FBetonDicke = mm(100);
         },
         {{505, ptLokalError, "100 mm ≤ 110 mm"}}},
        {"user depth: hef + delta h within the thickness although hinst is not",
         [](PlausibilityScene& t) {
             t.position.Einstellungen().FIsUserhef = true;
             t.position.Einstellungen().FUserhef = mm(150); // the catalog depth: hmin is hinst
             for (TCustomDBRailData_EU* d : PlausibilityScene::europeanData(t.rail)) {
                 d->Setdeltahmin(10);
                 d->Sethinst(190);
             }
             // 170 mm lies between the two candidates: above 150 + 10 = 160 mm and below the hinst
             // of 190 mm. The empty result shows that the depth plus delta h decides here, not
             // hinst.
             t.position.Geometry().FBetonDicke = mm(170);
         },
         {}},
        // 5, 6: anchor spacing (s = 250 mm)
        {"spacing below smin",
         [](PlausibilityScene& t) { t.rail->CEN()->Setsmin(260); },
         {{507, ptLokalError, "250 mm < 260 mm"}}},
        {"spacing above smax",
         [](PlausibilityScene& t) { t.rail->CEN()->Setsmax(200); },
         {{508, ptLokalError, "250 mm > 200 mm"}}},
        {"fatigue limits the spacing to 250 mm",
         [](PlausibilityScene& t) {
             // The catalog row and the position get the same length, so the standard length still
             // matches. The four gaps between the anchors become (1070 - 2 * 25) / 4 = 255 mm,
             // just above the fatigue limit.
             t.length->SetLaenge(1070); // s = 255 mm
             t.position.Channel().FLaenge = xmm(1070);
             t.position.Loads().FDynamischeBelastung = true;
             // Marks the bolt as usable under fatigue loads, so that the spacing stays the one
             // finding and no 518 for a missing bolt joins it.
             t.bolt->SetIsDynamic(true);
         },
         {{508, ptLokalError, "255 mm > 250 mm"}}},
        // 7: edge distances
        {"c1,1 one millimetre below cmin",
         [](PlausibilityScene& t) { t.position.Geometry().FC1_1Schiene = mm(99); },
         {{509, ptLokalError, "99 mm < 100 mm"}}},
        {"c1,2 below cmin",
         [](PlausibilityScene& t) {
             t.position.Geometry().FHasC1_2 = true;
             t.position.Geometry().FC1_2Schiene = mm(80);
         },
         {{510, ptLokalError, "80 mm < 100 mm"}}},
        {"c2 below cmin - u, c2,2 equal to it",
         [](PlausibilityScene& t) {
             TParameterGeometry& g = t.position.Geometry();
             g.FHasC2_1 = g.FHasC2_2 = true;
             // The limit is cmin - u = 100 - 25 = 75 mm because c2 is measured from the channel
             // end and the anchor sits u further in. 74 mm fails and 75 mm passes, so equality is
             // allowed.
             g.FC2_1Schiene = xmm(74);
             g.FC2_2Schiene = xmm(75);
         },
         {{511, ptLokalError, "74 mm < 75 mm"}}},
        {"user depth takes the weld value",
         [](PlausibilityScene& t) {
             // 95 mm would fail against the usual 100 mm. It passes here because a user depth
             // switches to another minimum, which shows that the flag alone selects the limit.
             t.position.Einstellungen().FIsUserhef = true;
             t.position.Geometry().FC1_1Schiene = mm(95);
         },
         {}},
        // 8, 9: edge-reinforced channel (see also QEV cases below)
        // 12: tension reinforcement
        {"tension reinforcement with fire design",
         [](PlausibilityScene& t) {
             // Without fire design the same reinforcement gives 504 in this 200 mm member (see the
             // stirrup cases below); with R60 no such message is expected. c1,1 is set to 150 mm
             // to stay above the 120 mm that one-sided R60 asks for, which would otherwise add
             // 569.
             t.position.ReinforcementTension().FEnabled = true;
             t.position.Loads().FFeuerwiderstandsdauer = fwdR60;
             t.position.Geometry().FC1_1Schiene = mm(150);
         },
         {}},
        // 13: shear reinforcement
        {"shear reinforcement without a c1 edge",
         [](PlausibilityScene& t) {
             t.position.ReinforcementShear().ZulageY().FEnabled = true;
             t.position.ReinforcementShear().ZulageY().Setds(mm(10));
             t.position.Geometry().FHasC1_1 = false;
         },
         {{506, ptLokalError}}},
        {"member too thin for the shear bars",
         [](PlausibilityScene& t) {
             t.position.ReinforcementShear().ZulageY().FEnabled = true;
             t.position.ReinforcementShear().ZulageY().Setds(mm(20)); // 2*30 + 6*20 = 180 > 170
             t.position.Geometry().FBetonDicke = mm(170);
         },
         {{574, ptGlobalError}}},
        // 16: loads on the channel (L - 2u = 1000 mm)
        {"three loads at 500 mm",
         [](PlausibilityScene& t) {
             // The type must be switched before the list is fetched, since the cast to
             // TLoadRegular is unchecked.
             t.position.Loads().SetLoadType(ltRegular);
             auto* row = static_cast<TLoadRegular*>(t.position.Loads().LoadList());
             row->FNumberOfLoads = 3;
             // Three loads have two gaps: 2 * 501 = 1002 mm, which is 2 mm more than the 1000 mm
             // between the end anchors. At 500 mm they would just fit.
             row->FDistanceLoads = xmm(501);
         },
         {{528, ptLokalError}}},
        {"loads exactly at u and L - u",
         [](PlausibilityScene& t) {
             t.loadsAt({25, 1025});
         },
         {}},
        {"a load beyond L - u",
         [](PlausibilityScene& t) {
             // L - u = 1050 - 25 = 1025 mm. The case above puts a load exactly there and passes;
             // one millimetre more is reported, and so the limit itself belongs to the allowed
             // range.
             t.loadsAt({25, 1026});
         },
         {{528, ptLokalError}}},
        // 17: a suitable bolt
        {"only a bolt not in stock",
         [](PlausibilityScene& t) { t.bolt->SetVerfuegbarkeit(svAnfrage); },
         {{518, ptLokalError}}},
        {"bolt too short", [](PlausibilityScene& t) { t.bolt->CEN()->SetLaenge(20); }, {{518, ptLokalError}}},
        {"longitudinal load, bolt not toothed",
         [](PlausibilityScene& t) { t.load().FVxg = kN(1); },
         {{552, ptLokalError}}},
        {"longitudinal load, toothed bolt",
         [](PlausibilityScene& t) {
             t.load().FVxg = kN(1);
             t.bolt->SetIsZahnSchraube(true);
             // The longitudinal resistance belongs to the pair of channel and bolt, not to the
             // bolt alone. The case therefore supplies Vrkslx and its partial factor besides the
             // toothed flag.
             TDBScrewConnection* pair = t.connections.GetConnection(7, 8);
             pair->EU()->SetVrkslx(10);
             pair->EU()->SetGamma_Mslx(1.5);
         },
         {}},
        // 20: user length
        {"user length below the minimum",
         [](PlausibilityScene& t) {
             t.position.Channel().FChannelLength = clUser;
             // Only the catalog minimum moves. The position keeps its 1050 mm, which now counts as
             // a user length and falls below 1100 mm.
             t.rail->CEN()->SetMinl(1100);
         },
         {{559, ptLokalError, "1050 mm < 1100 mm"}}},
        // 21: fire design
        {"fire R90, C55/67 and a longitudinal load",
         [](PlausibilityScene& t) {
             t.position.Loads().FFeuerwiderstandsdauer = fwdR90;
             t.position.Material().FBetonguete = bgC55_67;
             // Without fire design this load gives 552 for the bolt that is not toothed. With R90
             // the expected finding is 564 instead, next to 562 for the concrete grade.
             t.load().FVxg = kN(1);
         },
         {{562, ptGlobalError}, {564, ptGlobalError}}},
        {"fire: stand-off installation, no surface reinforcement",
         [](PlausibilityScene& t) {
             t.position.Loads().FFeuerwiderstandsdauer = fwdR30;
             t.position.Geometry().FAbstandsmontage = true;
             t.position.ReinforcementArea().FEnabled = false;
         },
         {{560, ptGlobalError}, {565, ptGlobalError}}},
        // 22: lightweight concrete density
        {"lightweight concrete at 1600 kg/m3",
         [](PlausibilityScene& t) {
             t.position.Material().FBetonguete = bgLC25_28;
             // Together with the next case this fixes the lower limit as inclusive: 1600 passes,
             // 1599 does not.
             t.position.Material().FBetonRohdichte = DensityRecord(1600, du_kg_m3);
         },
         {}},
        {"lightweight concrete at 1599 kg/m3",
         [](PlausibilityScene& t) {
             t.position.Material().FBetonguete = bgLC25_28;
             t.position.Material().FBetonRohdichte = DensityRecord(1599, du_kg_m3);
         },
         {{566, ptGlobalError}}},
        // 26: user depth range
        {"user depth equal to maxhef",
         [](PlausibilityScene& t) {
             t.position.Einstellungen().FIsUserhef = true;
             // The upper end of the range is allowed as well; the next case goes 1 mm past it and
             // gets both ends of the range as its postfix.
             t.position.Einstellungen().FUserhef = mm(150);
         },
         {}},
        {"user depth above maxhef",
         [](PlausibilityScene& t) {
             t.position.Einstellungen().FIsUserhef = true;
             t.position.Einstellungen().FUserhef = mm(151);
         },
         {{580, ptLokalError, "60 mm ≤ hef ≤ 150 mm"}}},
        // 30: sand-lightweight values
        {"sand-lightweight concrete without the value",
         [](PlausibilityScene& t) {
             t.position.Material().FBetonguete = bgLC25_28;
             t.position.Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
             // A zero stands for a value that the catalog does not give. The rule reports the gap
             // itself, whatever the edge distances are.
             t.rail->CEN()->SetCmin_slwc(0);
         },
         {{593, ptLokalError}}},
        {"all-lightweight concrete is not tested",
         [](PlausibilityScene& t) {
             t.position.Material().FBetonguete = bgLC25_28;
             t.position.Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
             // Concrete, density and missing value are those of the case above; the lightweight
             // type is the one difference and removes the finding.
             t.position.Material().FLightweightConcreteType = ctAllLightweight;
             t.rail->CEN()->SetCmin_slwc(0);
         },
         {}},
        // 7 with fire design: European variant (one-sided: fi_1, else fi_n of pmEurope)
        {"European fire R60 one-sided",
         [](PlausibilityScene& t) {
             t.position.Loads().FFeuerwiderstandsdauer = fwdR60;
             // 110 mm would satisfy the 100 mm that holds without fire, so the finding can only
             // come from the stricter fire limit of 120 mm.
             t.position.Geometry().FC1_1Schiene = mm(110);
         },
         {{569, ptLokalError, "110 mm < 120 mm"}}},
        {"European fire three-sided, c2 edges",
         [](PlausibilityScene& t) {
             t.position.Loads().FFeuerwiderstandsdauer = fwdR90;
             t.position.Loads().FBrandbeanspruchungTyp = brDreiseitig;
             TParameterGeometry& g = t.position.Geometry();
             g.FC1_1Schiene = mm(130);
             g.FHasC2_1 = g.FHasC2_2 = true;
             // The end edges follow from the same limit less u: 140 - 25 = 115 mm. c2,1 at 100 mm
             // fails, while c2,2 at exactly 115 mm passes and adds no 572.
             g.FC2_1Schiene = xmm(100);
             g.FC2_2Schiene = xmm(115);
         },
         {{569, ptLokalError, "130 mm < 140 mm"}, {571, ptLokalError, "100 mm < 115 mm"}}},
        // 7, EN 1992-4:2018 variant: one-sided exposure changes only the code
        {"EN 1992-4:2018 fire one-sided",
         [](PlausibilityScene& t) {
             t.mode(pmEN1992_4_2018);
             t.position.Loads().FFeuerwiderstandsdauer = fwdR60;
             t.position.Geometry().FC1_1Schiene = mm(99);
         },
         {{569, ptLokalError, "99 mm < 100 mm"}}},
        {"EN 1992-4:2018 fire four-sided",
         [](PlausibilityScene& t) {
             t.mode(pmEN1992_4_2018_D);
             t.position.Loads().FFeuerwiderstandsdauer = fwdR120;
             t.position.Loads().FBrandbeanspruchungTyp = brVierseitig;
             // Uses the edges that the European case left out or let pass, so that 570 and 572 are
             // covered too. c2,2 is 1 mm below 140 - 25 = 115 mm.
             t.position.Geometry().FHasC1_2 = true;
             t.position.Geometry().FC1_2Schiene = mm(130);
             t.position.Geometry().FHasC2_2 = true;
             t.position.Geometry().FC2_2Schiene = xmm(114);
         },
         {{570, ptLokalError, "130 mm < 140 mm"}, {572, ptLokalError, "114 mm < 115 mm"}}},
        {"pmEN1992_4 has no edge-distance rule",
         [](PlausibilityScene& t) {
             t.mode(pmEN1992_4);
             t.position.Geometry().FC1_1Schiene = mm(10);
         },
         {{519, ptLokalError}, {518, ptLokalError}}}, // no lengths and no bolt data for that code
        // 21 with fire design in the other codes
        {"Australia fire: concrete grade",
         [](PlausibilityScene& t) {
             t.mode(pmAustralia);
             t.position.Loads().FFeuerwiderstandsdauer = fwdR60;
             t.position.Material().FBetonguete = bgC12_15;
         },
         {{518, ptLokalError}, {562, ptGlobalError}}}, // no bolt has a fire resistance there
        {"North America has no fire preconditions",
         [](PlausibilityScene& t) {
             t.mode(pmUSA_metric);
             t.position.Loads().FFeuerwiderstandsdauer = fwdR60;
             // Missing surface reinforcement is part of a European fire case above that expects
             // findings; here it is expected to add none.
             t.position.ReinforcementArea().FEnabled = false;
         },
         {{518, ptLokalError}}},
        // 7, North-American variants
        {"US metric: camin",
         [](PlausibilityScene& t) {
             t.mode(pmUSA_metric);
             t.position.Geometry().FC1_1Schiene = mm(95);
             t.position.Geometry().FHasC2_1 = true;
             // 70 mm is compared with camin less u, 100 - 25 = 75 mm, as in the European rule.
             t.position.Geometry().FC2_1Schiene = xmm(70);
         },
         {{509, ptLokalError, "95 mm < 100 mm"}, {511, ptLokalError, "70 mm < 75 mm"}}},
        {"US metric: single channel with user depth takes camin_T",
         [](PlausibilityScene& t) {
             t.mode(pmUSA_metric);
             t.position.Channel().FEinzelSchiene = true;
             t.position.Einstellungen().FIsUserhef = true;
             // 85 mm lies below both camin (100 mm) and camin_T (90 mm), so the code 509 alone
             // would not show which was taken. The postfix with 90 mm does.
             t.position.Geometry().FC1_1Schiene = mm(85);
         },
         {{509, ptLokalError, "85 mm < 90 mm"}}},
        {"Canada: camin_slwc_T for c1,1 only",
         [](PlausibilityScene& t) {
             t.mode(pmCanada);
             t.position.Channel().FEinzelSchiene = true;
             t.position.Einstellungen().FIsUserhef = true;
             t.position.Geometry().FC1_1Schiene = mm(85);
             t.position.Geometry().FHasC1_2 = true;
             // Both edges get the same 85 mm, so only different limits can tell them apart: c1,2
             // is held to 90 mm and reported, while c1,1 is held to a limit that 85 mm meets.
             t.position.Geometry().FC1_2Schiene = mm(85);
         },
         {{510, ptLokalError, "85 mm < 90 mm"}}},
        // 12: tension reinforcement (ds 12: l1 = 99 mm, hook b = 120 mm, l + c + max(c, hch) = 99 + 435 + 30
        // + 30 mm)
        {"tension stirrup needs a thicker member",
         [](PlausibilityScene& t) { t.position.ReinforcementTension().FEnabled = true; },
         {{504, ptLokalError, "200 mm < 594 mm"}}},
        {"tension stirrup hook beyond c1,1",
         [](PlausibilityScene& t) {
             t.position.ReinforcementTension().FEnabled = true;
             // 700 mm is more than the 594 mm the stirrup needs. That removes 504 and leaves the
             // hook against the edge as the one finding; the straight stirrup in the next case has
             // no hook and passes with the same numbers.
             t.position.Geometry().FBetonDicke = mm(700);
             t.position.Geometry().FC1_1Schiene = mm(140);
         },
         {{551, ptLokalError}}},
        {"straight tension stirrup",
         [](PlausibilityScene& t) {
             t.position.ReinforcementTension().FEnabled = true;
             t.position.ReinforcementTension().FBuegelForm = zbfGeraderBuegel;
             t.position.Geometry().FBetonDicke = mm(700);
             t.position.Geometry().FC1_1Schiene = mm(140);
         },
         {}},
        {"tension stirrup anchorage too short",
         [](PlausibilityScene& t) {
             t.position.ReinforcementTension().FEnabled = true;
             t.position.Geometry().FBetonDicke = mm(700);
             // The depth drops from 150 to 90 mm and the leg with it by 60 mm, from 99 to 39 mm.
             // The minimum is four bar diameters, 4 * 12 = 48 mm.
             t.rail->CEN()->Sethef(90); // l1 = 39 mm < 48 mm
         },
         {{503, ptLokalError, "39 mm < 48 mm"}}},
        // 13
        {"Australia: shear reinforcement without any edge",
         [](PlausibilityScene& t) {
             // The missing c1 edge gives 506 in the European case above. Here the two bar
             // directions have findings of their own, and the comparison also fixes their order,
             // 595 before 594.
             t.mode(pmAustralia);
             TParameterReinforcementShear& shear = t.position.ReinforcementShear();
             shear.ZulageY().FEnabled = true;
             shear.ZulageY().Setds(mm(12));
             shear.ZulageX().FEnabled = true;
             t.position.Geometry().FHasC1_1 = false;
         },
         {{595, ptLokalError}, {594, ptLokalError}}},
        {"European edge bar thinner than the stirrups",
         [](PlausibilityScene& t) {
             TRegularY& y = t.position.ReinforcementShear().RegularY();
             y.FEnabled = y.FHasBuegel = y.FHasRandstab = true;
             // The stirrups (ds = 12 mm) are thicker than the edge bar (dsl = 10 mm). This is
             // expected as a hint, ptLokalHinweis, not as an error.
             y.Setds(mm(12));
             y.Setdsl(mm(10));
         },
         {{531, ptLokalHinweis}}},
        {"North America: edge bar without a c1 edge",
         [](PlausibilityScene& t) {
             t.mode(pmUSA_metric);
             TRegularY& y = t.position.ReinforcementShear().RegularY();
             y.FEnabled = y.FHasRandstab = true;
             y.Setds(mm(12.7));
             y.Setdsl(mm(9.5));
             // Two independent causes in one case: the missing edge gives the error 506, and 9.5
             // mm against 12.7 mm gives the hint 531. One must not suppress the other.
             t.position.Geometry().FHasC1_1 = false;
         },
         {{506, ptLokalError}, {531, ptLokalHinweis}}},
        // 14: rebar tails
        {"rebar tail longer than c1,1",
         [](PlausibilityScene& t) {
             t.rail->SetIsGeeignetFuerRebarTails(true);
             t.rail->CEN()->SetRebartail_l_11(210);
         },
         {{568, ptLokalError}}},
        // 15: fatigue in unreinforced concrete (North America)
        {"US metric fatigue without reinforcement",
         [](PlausibilityScene& t) {
             t.mode(pmUSA_metric);
             t.position.Loads().FDynamischeBelastung = true;
             // As in the spacing case, the bolt is made suitable for fatigue, so that the hint
             // about the unreinforced concrete stands alone.
             t.bolt->SetIsDynamic(true);
         },
         {{556, ptGlobalHinweis}}},
        // 19: seismic approval
        {"Canada seismic CDEF, channel not approved",
         [](PlausibilityScene& t) {
             t.mode(pmCanada);
             t.position.Loads().FSeismicKategorieType = seikCDEF;
             t.rail->CA()->SetSeismicLoads(false);
             // Channel, bolt and their pair get what the seismic category asks for, so that the
             // missing approval remains the one finding. The next case needs none of this: with
             // category AB the same missing approval is accepted.
             t.rail->SetIsZahnSchiene(true);
             t.bolt->SetIsKerbzahnSchraube(true); // seismic CDEF takes a serrated bolt
             TDBScrewConnectionData_CA* pair = t.connections.GetConnection(7, 8)->CA();
             pair->SetVss_seismic(1);
             pair->SetNss_seismic(1);
         },
         {{557, ptLokalError}}},
        {"Canada seismic AB",
         [](PlausibilityScene& t) {
             t.mode(pmCanada);
             t.position.Loads().FSeismicKategorieType = seikAB;
             t.rail->CA()->SetSeismicLoads(false);
         },
         {}},
        // 24: two channels of a bracket
        {"two channels too close",
         [](PlausibilityScene& t) {
             t.bracket(cpTwoRailsBracket);
             t.position.Bracket().Fd = mm(300);
             t.position.Channel().FAbstand = mm(150);
         },
         {{577, ptLokalError, "150 mm < 200 mm"}}},
        {"a stand-off distance is not the distance between the channels",
         [](PlausibilityScene& t) {
             t.bracket(cpTwoRailsBracket);
             t.position.Bracket().Fd = mm(300);
             // 200 mm is exactly the minimum from the case above and passes. The stand-off
             // distance of 20 mm is kept in a field of the same name under Geometry(); if the rule
             // read that one, it would report 20 mm against 200 mm.
             t.position.Channel().FAbstand = mm(200);
             t.position.Geometry().FAbstandsmontage = true;
             t.position.Geometry().FAbstand = xmm(20);
         },
         {}},
        // 25: channel proportions; 578 keeps its first postfix
        {"US metric hch/hef 0.6 and bch/hef 0.8",
         [](PlausibilityScene& t) {
             t.mode(pmUSA_metric);
             // 90 / 150 = 0.6 exceeds 0.5 and 120 / 150 = 0.8 exceeds 0.7. Both proportions fail,
             // but one message is expected, with the text for hch; the next case keeps hch in
             // range to reach the text for bch.
             t.rail->US_metrisch()->SetProfilHoehe(90);
             t.rail->US_metrisch()->SetProfilbreite(120);
         },
         {{578, ptLokalError, "hch / hef > 0.5"}}},
        {"US metric bch/hef 0.8 alone",
         [](PlausibilityScene& t) {
             t.mode(pmUSA_metric);
             t.rail->US_metrisch()->SetProfilbreite(120);
         },
         {{578, ptLokalError, "bch / hef > 0.7"}}},
        {"EN 1992-4:2018 hch/hef 0.45 with a shear load",
         [](PlausibilityScene& t) {
             t.mode(pmEN1992_4_2018);
             // 67.5 / 150 = 0.45 would pass the North-American limit of 0.5, so this code has a
             // lower one. It applies with a shear load: the next case has the same channel without
             // Vyg and expects nothing.
             t.rail->EN1992_4()->SetProfilHoehe(67.5);
             t.load().FVyg = kN(1);
         },
         {{579, ptLokalError}}},
        {"EN 1992-4:2018 hch/hef 0.45 with tension only",
         [](PlausibilityScene& t) {
             t.mode(pmEN1992_4_2018);
             t.rail->EN1992_4()->SetProfilHoehe(67.5);
         },
         {}},
        // 27: North-American lightweight values
        {"US metric lightweight concrete without slc values",
         [](PlausibilityScene& t) {
             t.mode(pmUSA_metric);
             t.position.Material().FBetonguete = bgLPsi4000;
         },
         {{589, ptLokalError}}},
    };
    // A new scene for every case keeps the changes apart. EXPECT_EQ lets the loop go on after a
    // mismatch, and the name printed with it identifies the row, since all rows share one line of
    // code.
    for (const Case& c : cases) {
        PlausibilityScene scene;
        c.change(scene);
        EXPECT_EQ(scene.check(), c.expected) << c.name;
    }
}

// 30: the sand-lightweight value comes from the data object of the design code (pmEN1992_4: the EN 1992-4
// data), cmin_slwc_T with a user depth; a zero in any other data object is not seen.
TEST(PlausibilityRules, SandLightweightValueOfTheDesignCode) {
    using Zero = std::function<void(TDBRail&, double)>;
    // Builds the two setters for one European data object: first for the catalog depth, second for
    // the user depth. The accessor is captured by value because the setters are kept after this
    // lambda has returned.
    auto eu = [](TCustomDBRailData_EU* (*of)(TDBRail&)) {
        return std::pair{Zero([of](TDBRail& r, double v) { of(r)->SetCmin_slwc(v); }),
                         Zero([of](TDBRail& r, double v) { of(r)->SetCmin_slwc_T(v); })};
    };
    // The same pair for the North-American objects, which have their own base type and setter
    // names; the order of the two setters must match the European one.
    auto us = [](TDBRailData_US* (*of)(TDBRail&)) {
        return std::pair{Zero([of](TDBRail& r, double v) { of(r)->Setcamin_slwc(v); }),
                         Zero([of](TDBRail& r, double v) { of(r)->Setcamin_slwc_T(v); })};
    };
    // The return type is written out because a function pointer needs it to match exactly: a
    // lambda returning a pointer to a derived class would not convert to the parameter type of eu.
    const auto cen = eu([](TDBRail& r) -> TCustomDBRailData_EU* { return r.CEN(); });
    const auto hk = eu([](TDBRail& r) -> TCustomDBRailData_EU* { return r.HK(); });
    const auto en = eu([](TDBRail& r) -> TCustomDBRailData_EU* { return r.EN1992_4(); });
    const auto usm = us([](TDBRail& r) { return r.US_metrisch(); });
    const auto ca = us([](TDBRail& r) { return r.CA(); });
    const std::pair<Zero, Zero> all[] = {cen, hk, en, usm, ca};
    // Maps each design code to the object it must read. Several codes share one object: both EN
    // 1992-4 modes and Australia use the EN 1992-4 data.
    const struct {
        TProductMode mode;
        std::pair<Zero, Zero> own;
    } codes[] = {{pmEurope, cen},   {pmHongKong, hk},    {pmEN1992_4, en}, {pmEN1992_4_2018, en},
                 {pmAustralia, en}, {pmUSA_metric, usm}, {pmCanada, ca}};
    for (const auto& code : codes)
        for (bool userDepth : {false, true}) {
            PlausibilityScene t;
            t.mode(code.mode);
            t.position.Material().FBetonguete = bgLC25_28;
            t.position.Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
            t.position.Material().FLightweightConcreteType = ctSandLightweight;
            t.position.Einstellungen().FIsUserhef = userDepth;
            t.position.Einstellungen().FUserhef = mm(100);
            // Looks for 593 alone, because some of these modes have other findings with the
            // fixture, such as 519 and 518 for pmEN1992_4. Each call evaluates the scene anew, so
            // it sees the latest catalog change.
            auto has593 = [&t] {
                const std::vector<int32_t> found = t.codes();
                return std::find(found.begin(), found.end(), 593) != found.end();
            };
            // Every data object but the code's own one without the value (both variants), then the own one's
            // other variant: no finding.
            for (const auto& other : all) {
                other.first(*t.rail, 0);
                other.second(*t.rail, 0);
            }
            // The loop above has also cleared the code's own object, so its values must be
            // restored after the loop, not before. 100 merely has to differ from zero.
            code.own.first(*t.rail, 100);
            code.own.second(*t.rail, 100);
            (userDepth ? code.own.first : code.own.second)(*t.rail, 0);
            // For Canada with a user depth, for example, camin_slwc_T is now the one remaining
            // value of the ten. Reading any other would find a zero and report 593.
            EXPECT_FALSE(has593()) << enumName(code.mode) << " user depth " << userDepth;
            (userDepth ? code.own.second : code.own.first)(*t.rail, 0);
            // The last step cleared just the variant that should be read, so the change from no
            // finding to a finding is due to that value.
            EXPECT_TRUE(has593()) << enumName(code.mode) << " user depth " << userDepth;
        }
}

// The wall position of a new user: a densely reinforced surface, a straight tension stirrup ø12 with two legs
// per anchor and regular edge reinforcement ø10 at 200 mm, c1,1 = 500 mm, on a channel with hef = 106 mm and
// hch = 30 mm. Rule 12 at its two limits: the stirrup leg l1 against 4·ds (503) and the member thickness
// against l + c + max(c, hch) (504). At a limit, and within the tolerance of equal values, there is no
// message; below it the postfix tells the two lengths apart, with decimals where whole millimetres read alike.
TEST(PlausibilityRules, TensionStirrupLimitsOfAWallPosition) {
    struct Row {
        const char* name;
        double hef;                                           // mm
        // A function rather than a number, because the thickness at the limit is known only once
        // the scene is set up. Rows about the leg ignore the argument and use 400 mm, enough to
        // keep 504 out.
        std::function<double(double aNeed)> thickness;        // mm, from the thickness the stirrup needs
        std::vector<Message> expected;
    };
    // The leg is hef less 30 mm and 21.006 mm. For hef = 91 that gives 39.994 mm, shown as 40 mm;
    // the last row solves the same sum for 48 mm and takes off 0.1 mm, giving 47.9 mm. In the
    // first row 245 mm against 245.43 mm would read "245 mm < 245 mm" without the decimal.
    const Row rows[] = {
        {"a member thinner than the stirrup by a fraction of a millimetre (it needs 245.43 mm)", 106,
         [](double need) { return std::floor(need); }, {{504, ptLokalError, "245 mm < 245.4 mm"}}},
        {"a member exactly as thick as the stirrup needs", 106, [](double need) { return need; }, {}},
        {"a member thinner within the tolerance of equal values", 106,
         [](double need) { return need * (1 - 5e-13); }, {}},
        {"a member a millimetre thicker", 106, [](double need) { return std::ceil(need); }, {}},
        {"a stirrup leg below four bar diameters", 91, [](double) { return 400.0; },
         {{503, ptLokalError, "40 mm < 48 mm"}}},
        {"a stirrup leg a tenth below four bar diameters", 48 + 30 + 21.006 - 0.1, [](double) { return 400.0; },
         {{503, ptLokalError, "47.9 mm < 48 mm"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlausibilityScene t;
        t.mode(pmEN1992_4_2018);
        t.position.Geometry().FChannelPosition = cpWand;
        t.position.Geometry().FC1_1Schiene = mm(500);
        t.position.ReinforcementArea().FEnabled = true;
        t.position.ReinforcementArea().Fs = mm(50); // densely reinforced
        TParameterReinforcementTension& tension = t.position.ReinforcementTension();
        tension.FEnabled = true;
        tension.Setds(mm(12));
        tension.FAnzahlProBolzen = 2;
        tension.FBuegelForm = zbfGeraderBuegel;
        TRegularY& edge = t.position.ReinforcementShear().RegularY();
        edge.FEnabled = true;
        edge.FHasBuegel = true;
        edge.Setds(mm(10));
        edge.Fa = xmm(200);
        // Depth and profile height must be in the catalog data before the required thickness is
        // computed below, since the stirrup length depends on them.
        for (TCustomDBRailData_EU* d : PlausibilityScene::europeanData(t.rail)) {
            d->Sethef(row.hef);
            d->SetProfilHoehe(30);
        }
        TUserHefInfo hef;
        hef.Rail = t.rail;
        // Takes the stirrup length from the calculation itself, so that the rows can sit exactly
        // on the limit. A wrong length would therefore shift both sides alike; the fixed postfix
        // of 245.4 mm in the first row is what ties it to a number. The added terms are the cover
        // c = 30 mm and the larger of c and hch, both 30 mm here.
        const double need = TPreCalculation::GetBuegelLaengeBewehrungZug_l(0, t.position, hef).GetValue() +
                            30 + std::max(30.0, 30.0);
        t.position.Geometry().FBetonDicke = mm(row.thickness(need));
        std::vector<Message> found;
        // Keeps just the two messages of rule 12, in their order, so that findings of other rules
        // for this position do not affect the comparison.
        for (const Message& m : t.check())
            if (m.code == 503 || m.code == 504) found.push_back(m);
        EXPECT_EQ(found, row.expected) << "the stirrup needs " << need << " mm";
    }
}
