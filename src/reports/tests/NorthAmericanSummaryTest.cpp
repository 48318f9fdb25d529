// The overall result, the summary and the project lists of the North-American modules.
#include "NorthAmericanFillRig.h"

#include "model/ParameterReinforcement.h"

#include <limits>

namespace {

// Fixture for the tests below. It works on the objects of NorthAmericanFillTest (usLS, position,
// rail, screw), which a test changes before it fills the US imperial, US metric and Canadian
// modules, read back as elements 0, 1 and 2. A row reads back as "left | right", so a note without
// a second column ends in " | ". The texts are ids in « », and a test therefore pins which notes
// appear and in what order, not their wording.
class NorthAmericanSummaryTest : public NorthAmericanFillTest {
protected:
    void SetUp() override {
        NorthAmericanFillTest::SetUp();
        candidate->FAnkeranzahl = 0; // the count the toolbox gives without standard lengths
        position->Loads().SetLoadType(ltSingle);
        // The list needs this entry: notes() makes index 0 decisive by default, and decisive()
        // reads element 0 without a check.
        usLS.Ankerlasten().NewAnchorload(pmUSA_imperial, atR, false);
        rail->SetUSZulassungKurzeAnker(true);
    }
    // The cast is unchecked and relies on SetUp having put a US anchor load first in the list. The
    // reference is to the stored object, so a change made through it shows in the next notes()
    // call.
    TAnchorLoadUS& decisive() { return static_cast<TAnchorLoadUS&>(*usLS.Ankerlasten()[0]); }
    // The notes of a module of each code, with all checks fulfilled and the first anchor decisive.
    std::array<QStringList, 3> notes(int aDecisive = 0) {
        // The first function fills each module and the second reads its rows; the results come
        // back in the order USi, USm, CA.
        return each(
            [aDecisive](auto& r) {
                r.setAllOK(true);
                // Index into the anchor loads of the result; -1 stands for no decisive anchor.
                r.result().MassgebendeAL = aDecisive;
                r.FillZusammenfassung();
            },
            [](auto& r) { return r.rows(r.summary()); });
    }
    QStringList usi(int aDecisive = 0) { return notes(aDecisive)[0]; }
    // Reduces the notes to the four approval ids and drops the others. The ids come out in the
    // order of the notes, not of the list below, and a repeated note would be repeated here, so an
    // expected list also checks order and duplicates. It compares only the start, because text may
    // follow the id.
    static QStringList approval(const QStringList& aNotes) {
        QStringList out;
        for (const QString& n : aNotes)
            for (const char* id : {"«20001174»", "«20001175»", "«20011798»", "«20001176»"})
                if (n.startsWith(utf8(id))) out << utf8(id);
        return out;
    }
    // Matches a whole row with an empty second column. A note that carries further text, such as
    // «20000445» with its value, is not found this way.
    static bool has(const QStringList& aNotes, const char* aText) {
        return aNotes.contains(utf8(aText) + QStringLiteral(" | "));
    }
    // Needs the load type ltSingle from SetUp, since the cast of the load list is unchecked. The
    // flag switches the position to design loads, the kind of value that is set here.
    void longitudinalLoad() {
        position->Loads().FBemessungslasten = true;
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load().FVxdesign = kN(2);
    }
};

} // namespace

TEST_F(NorthAmericanSummaryTest, OverallResultEndsWithTheConversionNoteInUSImperial) {
    usLS.u = 102;
    // 106 lies above both 100 and 105, so the row «1628» is expected whichever of the two limits
    // the pressure is held against.
    usLS.FBetonDruckSpannung->FEta = 106;
    const auto all = each(
        [](auto& r) {
            r.registry().Auslastung105 = true;
            r.FillGesamtergebnis();
        },
        [](auto& r) { return r.rows(r.gesamt()); });
    // The conversion note closes the list and has its own "* " mark. Only the imperial module
    // writes it, so the other two lists end with «1628».
    EXPECT_EQ(all[0], QStringList({utf8("«1441»: «300002» («1626» 102.00%) | "), utf8("«1628» | "),
                                   utf8("* «1686» | ")}));
    EXPECT_EQ(all[1], QStringList({utf8("«1441»: «300002» («1626» 102.00%) | "), utf8("«1628» | ")}));
    EXPECT_EQ(all[2], all[1]);
    // An infinite utilisation must print as "∞ %" with a blank, unlike "102.00%", and turns
    // «300002» into «1334». The pressure of 10 makes the row «1628» disappear.
    usLS.u = std::numeric_limits<double>::infinity();
    usLS.FBetonDruckSpannung->FEta = 10;
    auto usi = rig<USiRig>(pmUSA_imperial);
    usi->FillGesamtergebnis();
    EXPECT_EQ(USiRig::rows(usi->gesamt()),
              QStringList({utf8("«1441»: «1334» («1205» ∞ %) | "), utf8("* «1686» | ")}));
}

// The memo is either «1356» with the utilisation or «1357» alone. A pressure above 100 adds «1628»
// to the first form only: at u = 50 and pressure 101 it is appended if the checks passed and left
// out if they did not.
TEST_F(NorthAmericanSummaryTest, MemoVerdict) {
    struct Case {
        bool allOK;
        double u, pressure;
        const char* memo;
    };
    const Case cases[] = {
        {true, 50, 10, "«1356» «1586» 50.00%"},
        {true, 50, 101, "«1356» «1586» 50.00% «1628»"},
        {false, 50, 101, "«1357»"},
        {true, 101, 10, "«1357»"}, // all passed, the governing maximum over the limit
    };
    for (const Case& c : cases) {
        // usLS outlives the loop pass, so both values are written for every case before its module
        // is filled.
        usLS.u = c.u;
        usLS.FBetonDruckSpannung->FEta = c.pressure;
        auto r = rig<USiRig>(pmUSA_imperial);
        r->setAllOK(c.allOK);
        r->FillZusammenfassung();
        EXPECT_EQ(r->memo(), utf8(c.memo)) << c.u;
    }
}

TEST_F(NorthAmericanSummaryTest, NoResultShowsNoCalculation) {
    const auto all = each(
        [](auto& r) {
            // A null load step means that there is no result. The summary must then stop early
            // instead of reading anchors, and the memo becomes «1358».
            r.result().LS = nullptr;
            r.FillZusammenfassung();
        },
        [](auto& r) { return r.rows(r.summary()) << r.memo(); });
    // The design basis stands before in the US modules. (Our layout hides the pictures of a report without
    // result by itself.)
    EXPECT_EQ(all[0], QStringList({utf8("«20000483» | "), utf8("«1358»")}));
    EXPECT_EQ(all[1], all[0]);
    // Canada has no design basis row, so the memo, appended by the reading function without " | ",
    // is the only entry.
    EXPECT_EQ(all[2], QStringList{utf8("«1358»")});
}

// The full list is compared, so a further note, a missing one or a changed order fails here. Most
// tests below look only for single notes and would not notice.
TEST_F(NorthAmericanSummaryTest, NotesInTheirOrder) {
    EXPECT_EQ(usi(), QStringList({utf8("«20000483» | "), utf8("«1359» | "), utf8("«1360» | "),
                                  utf8("«1361» | "), utf8("«20014450» | ")}));
}

// Each case changes the shared fixture, fills the three modules and compares the approval ids.
// Both US modules share the expectation usi. Canada differs in one case: a channel for rebar tails
// gives «20001175» in the US modules only.
TEST_F(NorthAmericanSummaryTest, ApprovalCoverage) {
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList usi, ca;
    };
    const Case cases[] = {
        {"plain", [] {}, {}, {}},
        {"rebar-tail channel",
         [&] { rail->SetIsGeeignetFuerRebarTails(true); },
         {"«20001174»", "«20001175»"},
         {"«20001174»"}},
        {"rebar anchors",
         [&] { rail->SetAnkertyp(atRT); },
         {"«20001174»", "«20001176»"},
         {"«20001174»", "«20001176»"}},
        {"serrated bolt with a longitudinal load: partly own method clears own method",
         [&] {
             // The three conditions act together. The expected pair has «20001176» but not
             // «20001175», which is the clearing that the case name speaks of.
             screw->SetIsKerbzahnSchraube(true);
             longitudinalLoad();
             at(cpTwoRailsEqualLoads);
         },
         {"«20001174»", "«20001176»"},
         {"«20001174»", "«20001176»"}},
        {"two-rail bracket", [&] { at(cpTwoRailsBracket); }, {"«20001175»"}, {"«20001175»"}},
        {"designation with 0+",
         [&] { rail->SetBezeichnung(QStringLiteral("ZRB 0+ 40/22")); },
         {"«20001174»"},
         {"«20001174»"}},
        {"toothed channel without approval",
         [&] { rail->SetIsZahnSchiene(true); },
         {"«20001174»", "«20001175»"},
         {"«20001174»", "«20001175»"}},
        {"toothed channel with approval",
         [&] {
             // Same channel as in the case before, now with the approval flag, which removes both
             // notes.
             rail->SetIsZahnSchiene(true);
             rail->SetUSZulassungZahnschiene(true);
         },
         {},
         {}},
        {"QEV edge check performed",
         [&] {
             // One case runs through the three modules, so the US and the Canadian record are both
             // marked as performed.
             decisive().FQuerBetonkantenbruch1_1_USA_QEV->FNWGefuehrt = true;
             decisive().FQuerBetonkantenbruch1_1_CAN_QEV->FNWGefuehrt = true;
         },
         {"«20001174»", "«20011798»"},
         {"«20001174»", "«20011798»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const auto all = notes();
        EXPECT_EQ(approval(all[0]), c.usi);
        EXPECT_EQ(approval(all[1]), c.usi);
        EXPECT_EQ(approval(all[2]), c.ca);
        // Takes back whatever a case can change, because the fixture lives on through the whole
        // table. A new case that touches another field needs its reset here, or the cases after it
        // inherit the change; a rebar-tail flag left on, for instance, would carry its notes into
        // the next row.
        rail->SetIsGeeignetFuerRebarTails(false);
        rail->SetAnkertyp(atR);
        rail->SetIsZahnSchiene(false);
        rail->SetUSZulassungZahnschiene(false);
        rail->SetBezeichnung(QStringLiteral("ZRB 40/22"));
        screw->SetIsKerbzahnSchraube(false);
        position->Loads().FBemessungslasten = false;
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load().FVxdesign = kN(0);
        decisive().FQuerBetonkantenbruch1_1_USA_QEV->FNWGefuehrt = false;
        decisive().FQuerBetonkantenbruch1_1_CAN_QEV->FNWGefuehrt = false;
        at(cpDecke);
    }
}

TEST_F(NorthAmericanSummaryTest, SeismicCategoryCToFLeavesOutOnlyTheTwoNamedChannels) {
    position->Loads().FSeismicKategorieType = seikCDEF;
    for (const char* name : {"WDN W 53/34", "WDN W 38/23 HS", "wdn w 53/34", "ZRB 40/22"}) {
        rail->SetBezeichnung(QLatin1String(name));
        // The comparison is case-sensitive on purpose: "wdn w 53/34" does not count as named and
        // must keep «20001174», just as "ZRB 40/22" does.
        const bool named = QLatin1String(name).startsWith(QLatin1String("WDN"));
        EXPECT_EQ(approval(usi()).contains(QStringLiteral("«20001174»")), !named) << name;
    }
}

TEST_F(NorthAmericanSummaryTest, LongitudinalLoadsWithASerratedBolt) {
    screw->SetIsKerbzahnSchraube(true);
    longitudinalLoad();
    QStringList n = usi();
    EXPECT_TRUE(has(n, "«1643»"));
    EXPECT_TRUE(has(n, "«1769»"));
    // Both flags are needed for an approved toothed channel. It removes «1643», while «1769»
    // depends on the bolt and load and stays.
    rail->SetIsZahnSchiene(true);
    rail->SetUSZulassungZahnschiene(true);
    n = usi();
    EXPECT_FALSE(has(n, "«1643»"));
    EXPECT_TRUE(has(n, "«1769»"));
}

TEST_F(NorthAmericanSummaryTest, ReinforcementNotesReadTheDecisiveAnchor) {
    TParameterReinforcementShear& shear = position->ReinforcementShear();
    // Starts without an edge bar, so that the Canadian expectations further down depend on the
    // stirrups alone.
    shear.RegularY().FHasRandstab = false;
    position->ReinforcementTension().FEnabled = true;
    shear.ZulageY().FEnabled = true;
    // Only the shear flag is set, so «1427» appears while its counterpart for tension, «1458»,
    // must not.
    decisive().FBewehrungMassgebendQuerY = true;
    QStringList n = usi();
    EXPECT_TRUE(has(n, "«1427»"));
    EXPECT_TRUE(has(n, "«1437»"));
    EXPECT_FALSE(has(n, "«1458»"));
    // No decisive anchor: none of the notes that read it.
    n = usi(-1);
    for (const char* note : {"«1427»", "«1458»", "«1437»", "«1456»", "«1426»"})
        EXPECT_FALSE(has(n, note)) << note;
    // The edge reinforcement not governing: 1456 without anchorage, else 1426; in CA only with an edge bar or
    // stirrups.
    decisive().FBewehrungMassgebendQuerY = false;
    // With tension governing instead of shear, «1458» appears and the edge reinforcement gets
    // «1456» in the US module.
    decisive().FBewehrungMassgebendN = true;
    auto all = notes();
    EXPECT_TRUE(has(all[0], "«1458»"));
    EXPECT_TRUE(has(all[0], "«1456»"));
    EXPECT_FALSE(has(all[2], "«1456»"));
    // A utilisation in the anchorage record switches «1456» to «1426». The stirrups set next are
    // what makes Canada print the note too.
    decisive().FQuerDozizo_Veda->FEta = 20;
    shear.RegularY().FHasBuegel = true;
    all = notes();
    EXPECT_TRUE(has(all[0], "«1426»"));
    EXPECT_TRUE(has(all[2], "«1426»"));
}

TEST_F(NorthAmericanSummaryTest, RebarTailNotesAndGradation) {
    rail->SetIsGeeignetFuerRebarTails(true);
    // The bounds are the same bare numbers in each record, read in that code's display unit: 4 and
    // 10 are inches for USi and millimetres for USm and CA.
    for (TDBRailData_US* d : {rail->US_imperial(), rail->US_metrisch(), rail->CA()}) {
        d->SetRebartail_l_11(4);
        d->SetRebartail_Cmax(10);
    }
    // Three different values show that each module reads its own record, and in its own format:
    // 0.750 in, but 19.00 mm.
    rail->US_imperial()->SetRebartail_DeltaC1(0.75);
    rail->US_metrisch()->SetRebartail_DeltaC1(19);
    rail->CA()->SetRebartail_DeltaC1(20);
    struct Case {
        double c1;
        std::array<const char*, 3> gradation; // USi, USm, CA; empty: none
    };
    // With bounds 4 and 10, an edge distance of 4 or 6 prints the gradation value, 12 exceeds 10
    // and prints «20000444», and 2 is below 4 and prints none.
    const Case cases[] = {
        {4, {"«20000445» 0.750 in", "«20000445» 19.00 mm", "«20000445» 20.00 mm"}}, // the minimum
        {6, {"«20000445» 0.750 in", "«20000445» 19.00 mm", "«20000445» 20.00 mm"}}, // graded
        {12, {"«20000444»", "«20000444»", "«20000444»"}},                           // the maximum
        {2, {"", "", ""}},                                                          // below the tail length
    };
    for (const Case& c : cases) {
        position->Geometry().FC1_1Schiene = inch(c.c1);
        const auto all = each(
            [&](auto& r) {
                // The lower edge distance in the display unit of the code.
                position->Geometry().FC1_1Schiene = LengthRecord{c.c1, r.Profile().Metric() ? lu_mm : lu_in};
                r.setAllOK(true);
                r.result().MassgebendeAL = 0;
                r.FillZusammenfassung();
            },
            [](auto& r) { return r.rows(r.summary()); });
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.c1).arg(i).toStdString());
            EXPECT_TRUE(has(all[i], "«20000192»"));
            EXPECT_FALSE(has(all[i], "«20000483»"));
            // The gradation stands before the last note.
            const QString before = all[i][all[i].size() - 2];
            // An empty expected text means no gradation; then the last but one note is «20000192»
            // itself.
            if (*c.gradation[i])
                EXPECT_EQ(before, utf8(c.gradation[i]) + QStringLiteral(" | "));
            else
                EXPECT_EQ(before, QStringLiteral("«20000192» | "));
        }
    }
}

TEST_F(NorthAmericanSummaryTest, ProjectListsUnderTheirOwnTitles) {
    // Three positions with two channels each give 6, and four bolts per channel give 24.
    position->FAnzahl = 3;
    at(cpTwoRailsBracket);
    bolts(4);
    // The counts are the shared rows' (ProjectRowsTest); here the titles and one two-rail bracket.
    auto r = rig<CARig>(pmCanada);
    r->FillAusschreibungstexte();
    EXPECT_EQ(r->rich("pplblAusschreibungstext"), utf8("«1723»"));
    // A hard stop, because the next lines index the list.
    ASSERT_EQ(r->stueckliste().size(), 2u);
    EXPECT_EQ(r->stueckliste()[0]->Master, 6);
    EXPECT_EQ(r->stueckliste()[1]->Master, 24);
    // Filling on the same module replaces the earlier list: one entry remains, with the 24 bolts
    // as Detail of the 6 channels instead of an entry of their own.
    r->FillStueckliste();
    EXPECT_EQ(r->rich("pplblStueckliste"), utf8("«1724»"));
    ASSERT_EQ(r->stueckliste().size(), 1u);
    EXPECT_EQ(r->stueckliste()[0]->Master, 6);
    EXPECT_EQ(r->stueckliste()[0]->Detail, 24);
}

// The steps build on each other: settings stay in force until a later line changes them, so their
// order matters.
TEST_F(NorthAmericanSummaryTest, InstallationNotes) {
    at(cpTopOfSlabBracket);
    QStringList n = usi();
    EXPECT_TRUE(has(n, "«1633»"));
    EXPECT_FALSE(has(n, "«20001230»"));
    position->Bracket().FLayoutSlotted = llt4a;
    EXPECT_TRUE(has(usi(), "«20001230»"));
    // A stainless bolt in a galvanised channel.
    rail->SetMaterial(rmst);
    screw->SetGuete(sgA4_70);
    EXPECT_TRUE(has(usi(), "«1634»"));
    // Stand-off mounting below two nuts and two plates asks for shims; a bracket never does.
    at(cpDecke);
    position->Geometry().FAbstandsmontage = true;
    position->Geometry().FAbstand = xinch(0.1);
    n = usi();
    EXPECT_TRUE(has(n, "«1635»"));
    EXPECT_FALSE(has(n, "«1633»"));
    // Only the distance changes from 0.1 in to 10 in, which shows that the shim note depends on
    // the gap and not on stand-off mounting alone.
    position->Geometry().FAbstand = xinch(10);
    EXPECT_FALSE(has(usi(), "«1635»"));
}
