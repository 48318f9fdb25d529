// The short check list of the North-American modules: headline, the two groups, their comparison rows under
// their conditions, the unit kinds and symbols of each code and the interaction rows.
#include "NorthAmericanReportFixture.h"
#include "model/ParameterGeometry.h"

#include <limits>

namespace {

// Fixture for the short check list. A test first sets the records, rail, project and interaction,
// then calls shortList, which builds a fresh module and fills it at once. A change made after that
// call does not reach the list already built, so the tests below build a new one after each
// change.
class NorthAmericanShortChecksTest : public NorthAmericanReportTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the format chosen below is applied on top of whatever it
        // prepares in interaction.
        NorthAmericanReportTest::SetUp();
        // A concrete interaction format without a short row, so that only the rows of a test show.
        interaction.NachweisFormatBeton = nfLaengs;
    }
    // Marks a check as performed and gives its utilisation in percent: 50 shows as "50.00 %",
    // infinity as "∞". The action and resistance values stay untouched, so a test that compares
    // whole rows sets them itself.
    static void perform(TNachweis& aRecord, double aEta) {
        aRecord.FNWGefuehrt = true;
        aRecord.FEta = aEta;
    }
    // The anchor's flags follow its records when the group headline asks for its utilisation: the
    // reinforcement governs when the checks with it are less utilised than the cone and the edge.
    void reinforcementGoverns(bool aGoverns) {
        // The two sides are kept well apart so that there is never a tie: 10 against 90 when the
        // reinforcement governs, 95 against 10 when the concrete does.
        const double reinforcement = aGoverns ? 10 : 95, concrete = aGoverns ? 90 : 10;
        for (TNachweis* r : std::initializer_list<TNachweis*>{
                 anchor.FZugZulagebewehrung.get(), anchor.FZugVerbundversagen.get(),
                 anchor.FQuerDozizo_Veda.get(), anchor.FQuerDozizo_Ved.get()})
            perform(*r, reinforcement);
        // Only the cone and the c1 edge records take the concrete value. The c2 edge records keep
        // the utilisation the test gave them, because they take no part in the choice.
        for (TNachweis* r : std::initializer_list<TNachweis*>{anchor.FZugBetonausbruch.get(),
                                                              anchor.FQuerBetonkantenbruch1_1.get(),
                                                              anchor.FQuerBetonkantenbruch1_2.get()})
            perform(*r, concrete);
    }
    // The two flags go to governing and select the sides that take part: anchor, load, both or
    // neither. The caller owns the returned module and can read captions, groups and details from
    // it.
    template <class Report>
    std::unique_ptr<Report> shortList(TProductMode aMode, bool aAnchor = true, bool aLoad = true) {
        auto m = report<Report>(aMode);
        m->FillNachweiseKurzFor(governing(*m, aAnchor, aLoad));
        return m;
    }
    // Every detail row's text.
    template <class Report> static QStringList texts(const Report& aReport) {
        // Takes just the first column, s1, in list order. A comparison with it pins which rows
        // appear and in what sequence, without their values and utilisations.
        QStringList out;
        for (const auto& r : aReport.detailRecords())
            out << r->s1;
        return out;
    }
};

TEST_F(NorthAmericanShortChecksTest, WithoutGoverningRecordsOnlyTheNumberedHeadline) {
    auto m = shortList<USiReport>(pmUSA_imperial, false, false);
    EXPECT_EQ(m->caption("pplblMassgebendeNachweise"), QStringLiteral("1. «1439»"));
    EXPECT_TRUE(m->bold("pplblMassgebendeNachweise"));
    EXPECT_TRUE(m->groups().isEmpty());
    EXPECT_TRUE(m->details().isEmpty());
    // The headline has used number 1, so the next section has to start at 2 even though the list
    // below it is empty.
    EXPECT_EQ(m->nextSection(), 2);
}

TEST_F(NorthAmericanShortChecksTest, GroupsHoldTheirPerformedRowsInTheUnitsOfEachCode) {
    // Action, resistance and utilisation are set separately. The relation sign follows the two
    // values and the percentage follows FEta: the bolt below has 500 against 400, which would be
    // 125 %, yet its row ends in "∞".
    anchor.FZugAnker->FNuaa = 1000;
    anchor.FZugAnker->FNsa_phi = 2000;
    perform(*anchor.FZugAnker, 50);
    load.FZugBiegungSchiene->FMUa = 300;
    load.FZugBiegungSchiene->FMsflex_phi = 300;
    perform(*load.FZugBiegungSchiene, 100);
    load.FQuerSchraube->FVua = 500;
    load.FQuerSchraube->FVss_phi = 400;
    perform(*load.FQuerSchraube, std::numeric_limits<double>::infinity());
    const auto usi = shortList<USiReport>(pmUSA_imperial);
    // The utilisation text of the first group is copied from the result itself, so this line pins
    // the caption «1333» and the number of groups, but not that percentage. The second group is
    // pinned completely, with the infinite bolt utilisation as its value.
    EXPECT_EQ(usi->groups(), QStringList({"«1333»|" + usi->groups().value(0).section(u'|', 1), "«1332»|∞"}));
    // Equal values read "≤"; a greater action ">"; an infinite utilisation "∞". The bolt interaction is
    // always attempted and adds nothing for a zero total.
    EXPECT_EQ(usi->details(), Lines({"«1220» | Naua = 1000 lbs ≤ Φ · Nsa = 2000 lbs | 50.00 %",
                                     "«1228» | Mmua = 300.00 lb-in ≤ Φ · Ms,flex = 300.00 lb-in | 100.00 %",
                                     "«1235» | Vua = 500 lbs > Φ · Vyss = 400 lbs | ∞"}));
    // Master ties a detail row to its group, counted from 1: the anchor row belongs to «1333», the
    // bolt row to «1332».
    EXPECT_EQ(usi->detailRecords()[0]->Master, 1);
    EXPECT_EQ(usi->detailRecords()[2]->Master, 2);
    // The stored numbers are formatted for the code and not converted: 1000 reads "1000 lbs" in
    // the imperial list and "1000.00 kN" here, and 300 reads "300.00" with lb-in or Nm.
    EXPECT_EQ(shortList<USmReport>(pmUSA_metric)->details(),
              Lines({"«1220» | Naua = 1000.00 kN ≤ Φ · Nsa = 2000.00 kN | 50.00 %",
                     "«1228» | Mmua = 300.00 Nm ≤ Φ · Ms,flex = 300.00 Nm | 100.00 %",
                     "«1235» | Vua = 500.00 kN > Φ · Vyss = 400.00 kN | ∞"}));
    // The Canadian list writes Rϕ where the US lists write Φ, and its bolt resistance is Vss
    // instead of Vyss.
    EXPECT_EQ(shortList<CAReport>(pmCanada)->details(),
              Lines({"«1220» | Naua = 1000.00 kN ≤ Rϕ · Nsa = 2000.00 kN | 50.00 %",
                     "«1228» | Mmua = 300.00 Nm ≤ Rϕ · Ms,flex = 300.00 Nm | 100.00 %",
                     "«1235» | Vua = 500.00 kN > Rϕ · Vss = 400.00 kN | ∞"}));
    // A group may be its headline alone.
    load.FZugBiegungSchiene->FNWGefuehrt = false;
    // With the bending and the bolt check both switched off and the anchor side not requested, the
    // load group has no row left to show.
    load.FQuerSchraube->FNWGefuehrt = false;
    const auto empty = shortList<USiReport>(pmUSA_imperial, false, true);
    EXPECT_EQ(empty->groups().size(), 1);
    EXPECT_TRUE(empty->details().isEmpty());
}

TEST_F(NorthAmericanShortChecksTest, RowsOfTheAnchorGroupByTheirConditions) {
    // All the records the cases depend on are performed from the start. A row missing from a case
    // is then due to the condition under test and not to a check that was never carried out.
    for (TNachweis* r : std::initializer_list<TNachweis*>{
             anchor.FZugZulagebewehrung.get(), anchor.FZugVerbundversagen.get(),
             anchor.FZugBetonausbruch.get(), anchor.FZugBetonversagenRebar.get(), anchor.FQuerYAnker1.get(),
             anchor.FQuerYAnker2.get(), anchor.FQuerYAnkerSchiene1.get(), anchor.FQuerXAnker.get(),
             anchor.FQuerBetonkantenbruch1_1.get(), anchor.FQuerBetonkantenbruch1_2.get(),
             anchor.FQuerBetonkantenbruch2_1.get(), anchor.FQuerBetonkantenbruch2_2.get(),
             anchor.FQuerDozizo_Veda.get(), anchor.FQuerDozizo_Ved.get()})
        perform(*r, 10);
    // One situation: set changes the defaults that the loop restores, and texts holds the expected
    // row labels in their order. The name goes into the trace, so a failure tells which case it
    // belongs to.
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList texts;
    };
    // The lambdas capture by reference and run inside the loop, after the reset, so they act on
    // the fixture's current state. In the first case the variant tnaNone removes the Y rows, while
    // the X row of the anchor stays.
    const Case cases[] = {
        {"cone governs, tnaNone: no Y rows",
         [] {},
         {"«1223»", "«1337» X ", "«1231» perp,c11", "«1231» perp,c12", "«1231» perp,c21", "«1231» perp,c22"}},
        {"reinforcement governs in tension and in shear, variant 2",
         [&] {
             // With the reinforcement governing, «1224» and «1225» take the place of the cone row
             // «1223», and «1767» and «1768» that of the c11 and c12 edge rows. The c21 and c22
             // rows do not depend on this choice and remain.
             reinforcementGoverns(true);
             interaction.NachweisAnchorStahl = tna2;
         },
         {"«1224»", "«1225»", "«1337» Y ", "«1337» X ", "«1231» perp,c21", "«1231» perp,c22", "«1767»",
          "«1768»"}},
        {"rebar anchors: the anchorage row only, variant 1",
         [&] {
             // For this anchor type «20000335» is the one tension row left, although the cone
             // record is performed too. Variant 1 also brings in «1229» Y, which variant 2 in the
             // case above does not show.
             rail->SetAnkertyp(atRT);
             interaction.NachweisAnchorStahl = tna1;
         },
         {"«20000335»", "«1337» Y ", "«1337» X ", "«1229» Y ", "«1231» perp,c11", "«1231» perp,c12",
          "«1231» perp,c21", "«1231» perp,c22"}},
        {"checks that do not govern listed",
         [&] {
             // The reinforcement governs here as in the second case, but the flag keeps the other
             // side in the list: «1223» and the c11 and c12 rows now stand beside the
             // reinforcement rows.
             project.FNotDecisiveProofChecked = true;
             reinforcementGoverns(true);
         },
         {"«1224»", "«1225»", "«1223»", "«1337» X ", "«1231» perp,c11", "«1231» perp,c12", "«1231» perp,c21",
          "«1231» perp,c22", "«1767»", "«1768»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's objects, so each round starts from the same defaults.
        // Without this the anchor type atRT of the third case would carry over into the fourth and
        // change its tension rows.
        reinforcementGoverns(false);
        interaction.NachweisAnchorStahl = tnaNone;
        rail->SetAnkertyp(atR);
        project.FNotDecisiveProofChecked = false;
        c.set();
        const auto m = shortList<USiReport>(pmUSA_imperial, true, false);
        EXPECT_EQ(texts(*m), c.texts);
    }
    // The rebar anchorage row takes the length utilisation; comparison rows never clear FAllOK.
    rail->SetAnkertyp(atRT);
    // 12 over 10 gives the 120 % stored below. FEta of this record is still the 10 set at the top
    // of the test, so "120.00 %" in the row can only come from FAuslastungLaenge.
    anchor.FZugBetonversagenRebar->Fld = 12;
    anchor.FZugBetonversagenRebar->Flbx = 10;
    anchor.FZugBetonversagenRebar->FAuslastungLaenge = 120;
    anchor.FQuerXAnker->FEta = 300;
    const auto m = shortList<USiReport>(pmUSA_imperial, true, false);
    EXPECT_EQ(m->details().first(),
              Lines({"«20000335» | ld = 12.000 in > lb = 10.000 in | 120.00 %"}).first());
    EXPECT_TRUE(m->allOK());
}

TEST_F(NorthAmericanShortChecksTest, TheQEVRowAndTheCanadianSymbols) {
    // The US and the Canadian record are both performed and hold different numbers, 10 and 20
    // against 11 and 22. Each list must show one row, and its numbers tell which of the two
    // records was read.
    auto& us = *anchor.FQuerBetonkantenbruch1_1_USA_QEV;
    us.FVuaa = 10, us.FVRd_a = 20;
    perform(us, 50);
    auto& ca = *anchor.FQuerBetonkantenbruch1_1_CAN_QEV;
    ca.FVuaa = 11, ca.FVRd_a = 22;
    perform(ca, 50);
    EXPECT_EQ(shortList<USiReport>(pmUSA_imperial, true, false)->details(),
              Lines({"«1231» perp,c11 | Vayua = 10 lbs ≤ Φ · Vcb,m = 20 lbs | 50.00 %"}));
    EXPECT_EQ(shortList<CAReport>(pmCanada, true, false)->details(),
              Lines({"«1231» perp,c11 | Vayua = 11.00 kN ≤ R · Vcb,m = 22.00 kN | 50.00 %"}));
}

TEST_F(NorthAmericanShortChecksTest, RebarTailRowsGoToTheSideOfTheLargerUtilisation) {
    rail->SetIsGeeignetFuerRebarTails(true);
    // Sets the steel utilisation of both sides. The anchor's bond check gets half its steel value,
    // so steel is the larger of the two there; the load side's bond check is switched off and
    // cannot add a row.
    const auto set = [&](double aAnchor, double aLoad) {
        perform(*anchor.FQuerRebarTailsStahl, aAnchor);
        perform(*anchor.FQuerRebarTailsVerbund, aAnchor / 2);
        perform(*load.FQuerRebarTailsStahl, aLoad);
        load.FQuerRebarTailsVerbund->FNWGefuehrt = false;
    };
    // The US resistance 10 and the Canadian 9 differ so that the row reveals which field it reads.
    load.FQuerRebarTailsStahl->FV_ua = 5, load.FQuerRebarTailsStahl->FPhiV_ca = 10,
    load.FQuerRebarTailsStahl->FRV_ca = 9;
    set(60, 40);
    // 60 on the anchor side exceeds 40 on the load side, so both rebar-tail rows, steel and bond,
    // go to group 1 and none is repeated under the load.
    EXPECT_EQ(texts(*shortList<USiReport>(pmUSA_imperial)), QStringList({"«20000446» ", "«20000447» "}));
    EXPECT_EQ(shortList<USiReport>(pmUSA_imperial)->detailRecords()[0]->Master, 1);
    // Equal utilisations: the design-load group, each row by its own record.
    set(40, 40);
    const auto tie = shortList<USiReport>(pmUSA_imperial);
    // The load side has its steel check alone, so a single row remains; the anchor's performed
    // bond check does not fill the gap. The 40.00 % is the utilisation set above, not 5 over 10.
    EXPECT_EQ(tie->details(), Lines({"«20000446»  | Vaua = 5 lbs ≤ ϕVca = 10 lbs | 40.00 %"}));
    EXPECT_EQ(tie->detailRecords()[0]->Master, 2);
    EXPECT_EQ(shortList<CAReport>(pmCanada)->details(),
              Lines({"«20000446»  | Vaua = 5.00 kN ≤ RVca = 9.00 kN | 40.00 %"}));
    // Not suited for rebar tails: nowhere.
    rail->SetIsGeeignetFuerRebarTails(false);
    // The records are still performed with 40 % on both sides, so it is the rail's suitability
    // alone that removes the rows.
    EXPECT_TRUE(shortList<USiReport>(pmUSA_imperial)->details().isEmpty());
}

TEST_F(NorthAmericanShortChecksTest, TheLoadGroupsYRowFollowsItsVariant) {
    for (TNachweis* r : std::initializer_list<TNachweis*>{load.FQuerYAufbiegungSchiene1.get(),
                                                          load.FQuerYAufbiegungSchiene2.get(),
                                                          load.FQuerXAufbiegungSchiene.get()})
        perform(*r, 10);
    // Only the second record gets this action, so "Vyua = 7 lbs" further down proves that variant
    // tna2 reads record 2.
    load.FQuerYAufbiegungSchiene2->FVua = 7;
    // Both Y records are performed, yet no Y row appears until a variant is chosen for the load
    // rail. The X row needs no variant.
    EXPECT_EQ(texts(*shortList<USiReport>(pmUSA_imperial, false, true)), QStringList({"«1236» X "}));
    interaction.NachweisLoadRail = tna2;
    const auto m = shortList<USiReport>(pmUSA_imperial, false, true);
    EXPECT_EQ(texts(*m), QStringList({"«1236» Y ", "«1236» X "}));
    EXPECT_TRUE(m->details().first().contains("Vyua = 7 lbs")) << m->details().first().toStdString();
}

TEST_F(NorthAmericanShortChecksTest, InteractionRowsByFormat) {
    interaction.betaNAnchorBeton = 40;
    interaction.betaVyAnchorBeton = 30;
    interaction.betaVxAnchorBeton = 20;
    interaction.alphaAnchorBeton = 1.5;
    interaction.ValueAnchorBeton = 120;
    // The concrete row of each format (USi); nfFormel44_2 only at the QEV bracket positions.
    struct Case {
        TNachweisFormat format;
        TChannelPosition position;
        bool row;
    };
    // nfFormel44_2 stands here twice, at cpDecke and at a QEV bracket, with opposite results. The
    // other formats are tried at cpDecke only. The position is set anew in each round, so the
    // bracket does not leak into the next format.
    for (const Case& c :
         {Case{nfOhneInteraktion, cpDecke, true}, Case{nfOhneInteraktionV0_2, cpDecke, true},
          Case{nfFormel44_2, cpDecke, false}, Case{nfFormel44_2, cpTopOfSlabBracket_QEV, true},
          Case{nfFormel3ThermeDiv1_2, cpDecke, true}, Case{nfFormel3ThermePowerAlpha, cpDecke, true},
          Case{nfFormel3ThermePowerAlphaDiv0_9, cpDecke, true}, Case{nfInteraktionOhneN0_2, cpDecke, true},
          Case{nfLaengs, cpDecke, false}}) {
        SCOPED_TRACE(int(c.format));
        interaction.NachweisFormatBeton = c.format;
        position->Geometry().FChannelPosition = c.position;
        const auto m = shortList<USiReport>(pmUSA_imperial, true, false);
        EXPECT_EQ(texts(*m).count(QStringLiteral("«1379»")) > 0, c.row);
    }
    // The power form: α on every term in the US, the Vx term squared in CA.
    position->Geometry().FChannelPosition = cpDecke;
    interaction.NachweisFormatBeton = nfFormel3ThermePowerAlpha;
    const QString us = shortList<USiReport>(pmUSA_imperial, true, false)->details().last();
    const QString ca = shortList<CAReport>(pmCanada, true, false)->details().last();
    // The exponents are told apart by α = 1.5: the US row carries 1.5 on the Vx term, whereas the
    // Canadian row shows 2.0 there, whatever α holds.
    EXPECT_TRUE(us.contains("βxV1.5")) << us.toStdString();
    EXPECT_TRUE(ca.contains("βxV2.0")) << ca.toStdString();
    EXPECT_NE(us, ca);

    // Channel flexure: the Vx exponent is α for a QEV channel's record, else 2; the first term is β_M.
    interaction = {};
    // The reset above also drops the concrete values and the format from SetUp. The lists below
    // ask for the load side only and read their last row, where the channel flexure interaction
    // stands.
    interaction.betaMFlextureRail = 50;
    interaction.betaVxFlextureRail = 20;
    interaction.alphaFlextureRail = 1.5;
    interaction.ValueFlextureRail = 60;
    // The same nfLaengs that yields no concrete row in the loop above does yield a row for channel
    // flexure.
    interaction.NachweisFormatFlextureRail = nfLaengs;
    const QString plain = shortList<USiReport>(pmUSA_imperial, false, true)->details().last();
    // The switch sits on the flexure record, not on the channel position, which stays at cpDecke
    // here. Nothing else changes between the two lists, so the exponent of the Vx term depends on
    // this flag.
    load.FQuerYBiegungQEV->FIsQEV = true;
    const QString qev = shortList<USiReport>(pmUSA_imperial, false, true)->details().last();
    EXPECT_TRUE(plain.startsWith("«1376» | βM1.5")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("βxV2.0")) << plain.toStdString();
    EXPECT_TRUE(qev.contains("βxV1.5")) << qev.toStdString();
}

} // namespace
