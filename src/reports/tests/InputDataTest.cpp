// The input data of the AS 5216 and EN 1992-4 modules.
#include "FamilyFillRig.h"

#include "model/ParameterGeometry.h"

namespace {

// Checks the input-data rows that the AS 5216 and EN 1992-4 report modules write for the same
// project. A test changes the shared channel, position, candidate or governing load position, then
// calls as or en, which switch the design method, fill a fresh module and return the rows as
// "label | value". The rows are picked by the start of their label and compared with the expected
// text. Changes stay in place for the later calls of a test, so the order of its steps matters.
class InputDataTest : public FamilyFillTest {
protected:
    void SetUp() override {
        FamilyFillTest::SetUp();
        candidate->FAnkeranzahl = 0; // the count the toolbox gives without standard lengths
        // longitudinalLoad casts the load list to TLoadSingle without a check, so the load type
        // has to be the single one before it is called.
        position->Loads().SetLoadType(ltSingle);
    }
    // Sets the design method itself, as does en, so tests may call the two in either order. The
    // method stays switched afterwards.
    QStringList as() {
        use(pmAustralia);
        return rowsOf<ASRig>();
    }
    QStringList en() {
        use(pmEN1992_4_2018);
        return rowsOf<ENRig>();
    }
    // Cuts at the first separator, so a value that holds another " | " does not disturb the label.
    static QStringList labels(const QStringList& aRows) {
        QStringList out;
        for (const QString& r : aRows)
            out << r.section(QStringLiteral(" | "), 0, 0);
        return out;
    }
    // Works just with the load type ltSingle. The force is entered as a design value, which is why
    // the design-load flag goes with it.
    void longitudinalLoad() {
        position->Loads().FBemessungslasten = true;
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load().FVxdesign = kN(2);
    }
    // A user depth of 80 mm below the catalog's 100 mm.
    void shortAnchors() {
        // The 80 mm lie inside the allowed 60 to 100 mm and still below the catalog depth. The
        // catalog values stay on the channel afterwards; clearing FIsUserhef is what switches the
        // short depth off again.
        rail->EN1992_4()->Sethef(100);
        rail->EN1992_4()->Setminhef(60);
        rail->EN1992_4()->Setmaxhef(100);
        position->Einstellungen().FIsUserhef = true;
        position->Einstellungen().FUserhef = mm(80);
    }
};

} // namespace

// Compares the complete label lists, so a row that is missing, added or moved fails the test. The
// first nine labels are common to both modules; EN 1992-4 ends with one reinforcement row, AS 5216
// with five.
TEST_F(InputDataTest, RowsStandInTheirOrder) {
    EXPECT_EQ(labels(en()), (QStringList{"«1305»", "«1209»:", "«20000200»:", "«20000201»:", "«1306»",
                                         "«1307»", "«1309»", "«1310»", "«1311»", "«1312»"}));
    EXPECT_EQ(labels(as()), (QStringList{"«1305»", "«1209»:", "«20000200»:", "«20000201»:", "«1306»",
                                         "«1307»", "«1309»", "«1310»", "«1311»", "«1113» X:", "«1113» Y:",
                                         "«20017062» X:", "«20017062» Y:", "«1113»"}));
}

TEST_F(InputDataTest, DesignBasisFollowsFatigueBeforeFire) {
    struct Case {
        bool fatigue;
        TFeuerwiderstandsdauer fire;
        const char *en, *as;
    };
    // The first case sets fatigue and R30 together and expects the fatigue text, which fixes the
    // precedence; the second shows that the same R30 counts once fatigue is off.
    const Case cases[] = {
        {true, fwdR30, "«20001222»", "«20016673»"},
        {false, fwdR30, "«20001221»", "«20016672»"},
        {false, fwdNone, "«20001220»", "«20016671»"},
    };
    for (const Case& c : cases) {
        position->Loads().FDynamischeBelastung = c.fatigue;
        position->Loads().FFeuerwiderstandsdauer = c.fire;
        // Comparing with a list of one element also fails when the row appears twice or not at
        // all.
        EXPECT_EQ(labelled(en(), "«20000201»"), QStringList{utf8("«20000201»: | ") + utf8(c.en)});
        EXPECT_EQ(labelled(as(), "«20000201»"), QStringList{utf8("«20000201»: | ") + utf8(c.as)});
    }
}

// The approval row is either there or missing as a whole, while the method row is always expected
// and changes its text. The two follow different conditions, so a case states both for each code.
TEST_F(InputDataTest, ApprovalAndMethodFollowTheRulesOfEachCode) {
    const QString approval = utf8("«20000200»: | ETA-ZRB-01");
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool asApproval;
        const char* asMethod;
        bool enApproval;
        const char* enMethod;
    };
    // The codes part ways in several cases: rebar tails, rebar anchors and two rails add
    // «20000191» in AS 5216 alone, a longitudinal load adds it in EN 1992-4 alone, and the QEV
    // bracket adds it in both. Short anchors change the approval but not the method.
    const Case cases[] = {
        {"plain", [] {}, true, "«20016671»", true, "«20001220»"},
        {"rebar tails", [&] { rail->SetIsGeeignetFuerRebarTails(true); }, false, "«20016671», «20000191»",
         false, "«20001220»"},
        {"rebar tails, longitudinal, TR 17080",
         [&] {
             // The TR 17080 setting gives the approval back for a longitudinal load alone, but not
             // on a channel with rebar tails; the method text names CEN/TR 17080 in both cases.
             rail->SetIsGeeignetFuerRebarTails(true);
             longitudinalLoad();
             position->Laengszug().FIsTR17080 = true;
         },
         false, "«20016671», «20000191»", false, "«20001220», CEN/TR 17080"},
        {"longitudinal", [&] { longitudinalLoad(); }, true, "«20016671»", false, "«20001220», «20000191»"},
        {"longitudinal, TR 17080",
         [&] {
             // With the setting on, EN 1992-4 prints CEN/TR 17080 in place of «20000191» and keeps
             // its approval row. AS 5216 prints the same as without it.
             longitudinalLoad();
             position->Laengszug().FIsTR17080 = true;
         },
         true, "«20016671»", true, "«20001220», CEN/TR 17080"},
        {"rebar anchors", [&] { rail->SetAnkertyp(atRT); }, false, "«20016671», «20000191»", false,
         "«20001220»"},
        {"two rails", [&] { at(cpTwoRailsEqualLoads); }, false, "«20016671», «20000191»", false,
         "«20001220»"},
        {"QEV bracket", [&] { at(cpGeneralBracket_QEV); }, false, "«20016671», «20000191»", false,
         "«20001220», «20000191»"},
        {"short anchors, not covered", [&] { shortAnchors(); }, false, "«20016671»", false, "«20001220»"},
        {"short anchors, covered",
         [&] {
             shortAnchors();
             rail->SetETAZulassungKurzeAnker(true);
         },
         true, "«20016671»", true, "«20001220»"},
        {"short anchors, lightweight: its own flag",
         [&] {
             shortAnchors();
             rail->SetETAZulassungKurzeAnker(true);
             // The same flag as in the case before is set, and the approval is still missing for
             // LC25/28, so the flag for normal concrete must not be taken for lightweight grades.
             position->Material().FBetonguete = bgLC25_28;
         },
         false, "«20016671»", false, "«20001220»"},
    };
    for (const Case& c : cases) {
        // The cases share one channel and one position, so what an earlier case switched on is put
        // back first. A new setting used in a case needs its reset here, or it leaks into the
        // cases after it.
        rail->SetIsGeeignetFuerRebarTails(false);
        rail->SetAnkertyp(atR);
        rail->SetETAZulassungKurzeAnker(false);
        // Later cases rely on the longitudinal load being gone after this: "rebar anchors" follows
        // a case with such a load and expects the EN 1992-4 method without «20000191».
        position->Loads().SetLoadType(ltSingle);
        position->Laengszug().FIsTR17080 = false;
        position->Einstellungen().FIsUserhef = false;
        position->Material().FBetonguete = bgC25_30;
        at(cpDecke);
        // Runs after the resets, which would otherwise undo the setup of the case.
        c.setUp();
        const QStringList asRows = as();
        EXPECT_EQ(labelled(asRows, "«20000200»").size(), c.asApproval ? 1 : 0) << c.name;
        // The size check above does not stop the test, so the guard keeps a case that expects no
        // row from reading element 0 of an empty list.
        if (c.asApproval) {
            EXPECT_EQ(labelled(asRows, "«20000200»")[0], approval) << c.name;
        }
        EXPECT_EQ(labelled(asRows, "«20000201»"), QStringList{utf8("«20000201»: | ") + utf8(c.asMethod)})
            << c.name;
        const QStringList enRows = en();
        EXPECT_EQ(labelled(enRows, "«20000200»").size(), c.enApproval ? 1 : 0) << c.name;
        EXPECT_EQ(labelled(enRows, "«20000201»"), QStringList{utf8("«20000201»: | ") + utf8(c.enMethod)})
            << c.name;
    }
}

TEST_F(InputDataTest, ChannelRowNotesADifferentAnchorCountAndTheBoltRowNeedsABolt) {
    const QStringList plain = labelled(en(), "«1305»");
    // An assertion and not an expectation, because the next lines read element 0.
    ASSERT_EQ(plain.size(), 1);
    EXPECT_FALSE(plain[0].contains(utf8("«1415»")));
    EXPECT_TRUE(plain[0].endsWith(utf8(", 0 «20000037»"))) << plain[0].toStdString();
    // The count of 0 from SetUp brought no note; with 3 the note «1415» follows on a line of its
    // own.
    candidate->FAnkeranzahl = 3;
    EXPECT_TRUE(labelled(en(), "«1305»")[0].endsWith(utf8("«20000037»\n«1415»")));

    // Built by hand instead of through en, because the bolt has to be taken away between prepare,
    // which sets it, and the fill that reads it.
    ENRig rig;
    rig.prepare();
    rig.bolt() = nullptr;
    rig.FillEingabedaten();
    EXPECT_TRUE(labelled(ENRig::rows(rig.eingabe()), "«1209»").isEmpty());
}

// The row is one cell with several lines, so the test splits it and checks them by index: grade
// and crack state, strength, cover, the edges in two directions and the closing «1440» line.
TEST_F(InputDataTest, ConcreteRowShowsDensityEdgesAndReducedCover) {
    TParameterGeometry& g = position->Geometry();
    g.FBetonDicke = mm(300);
    g.FBetondeckung = mm(30);
    g.FHasC1_1 = true;
    g.FC1_1Schiene = mm(100);
    // A 300 mm slab less 150 mm leaves 150 mm, more than the 30 mm cover, and no note appears. The
    // 160 mm slab further down leaves 10 mm, and the cover line then carries «1627».
    rail->EN1992_4()->Sethinst(150);
    position->Material().FGerissen = false;
    const QString grade = position->Material().BetongueteAsString();

    QStringList lines = labelled(en(), "«1309»")[0].split(u'\n');
    // Stops the test when lines are missing, as the checks below read up to index 5.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], utf8("«1309» | ") + grade + utf8(", «1091», "));
    EXPECT_FALSE(lines[2].contains(utf8("«1627»")));
    EXPECT_EQ(lines[3], utf8("c1,1 = 100 mm, c1,2 «1313», "));
    // Compares the first 21 characters, up to the name of the second edge, and leaves its value
    // open.
    EXPECT_EQ(lines[4].left(21), utf8("c2,1-x «1313», c2,2-x"));
    EXPECT_EQ(lines[5], utf8("«1440» = 0 mm"));

    position->Material().FBetonguete = bgLC25_28;
    // The first pass expects no density after the grade; here the lightweight grade prints its
    // 1800 kg/m3. The crack state changes at the same time, from «1091» to «1090».
    position->Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
    position->Material().FGerissen = true;
    g.FBetonDicke = mm(160);
    lines = labelled(en(), "«1309»")[0].split(u'\n');
    // The cell raises the "³" of the unit.
    EXPECT_EQ(lines[0], utf8("«1309» | LC25/28, ρ = 1800 kg/m3, «1090», "));
    EXPECT_TRUE(lines[1].startsWith(utf8("fck = "))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], utf8("c = 30 mm, cs = 30 mm «1627» (< 30 mm), "));
    // The strength has its own symbol in each code, fc in AS 5216 and fck in EN 1992-4.
    EXPECT_TRUE(labelled(as(), "«1309»")[0].split(u'\n')[1].startsWith(utf8("fc = ")));
}

TEST_F(InputDataTest, TensionReinforcementNotesTheAnchorageLengthWithTheShareOnlyInAS) {
    TParameterReinforcementTension& t = position->ReinforcementTension();
    t.FEnabled = true;
    t.FAnzahlProBolzen = 2;
    ls1->FBewehrungMassgebendN = true;
    // The share is the first length over the second: 100 mm of 200 mm gives the 50 % in the AS
    // 5216 row. EN 1992-4 prints the 100 mm without it.
    ls1->Flb_Zug = mm(100);
    ls1->FLsytb_Zug = mm(200);
    const QString asRow = labelled(as(), "«1311»")[0];
    EXPECT_TRUE(asRow.startsWith(utf8("«1311» | 2 «1314», "))) << asRow.toStdString();
    EXPECT_TRUE(asRow.endsWith(utf8("\n«1031» = 100 mm (50 % «20017066» «20017060»)")))
        << asRow.toStdString();
    // The separators differ: AS 5216 breaks the line without a comma before it, whereas EN 1992-4
    // is expected to end that line with ", ".
    EXPECT_FALSE(asRow.contains(utf8(", \n")));
    EXPECT_TRUE(labelled(en(), "«1311»")[0].endsWith(utf8(", \n«1031» = 100 mm")));
    // The lengths on the load position stay set, so this shows that switching the reinforcement
    // off is enough to get «1313».
    t.FEnabled = false;
    EXPECT_EQ(labelled(en(), "«1311»"), QStringList{utf8("«1311» | «1313»")});
}

TEST_F(InputDataTest, ShearReinforcementRowsOfEachCode) {
    // The prefix «1113» finds the X and Y rows as well as the row without a direction. The two
    // searches are joined one after the other, so this list is not in the order of the report.
    EXPECT_EQ(labelled(as(), "«1113»") + labelled(as(), "«20017062»"),
              (QStringList{"«1113» X: | «1318»", "«1113» Y: | «1318»", "«1113» | «1313»",
                           "«20017062» X: | «1422»", "«20017062» Y: | «1422»"}));
    EXPECT_EQ(labelled(en(), "«1312»"), QStringList{utf8("«1312» | «1313»")});

    // A QEV bracket: the note in both modules, AS adds the row for no shear reinforcement.
    at(cpTopOfSlabBracket_QEV);
    const QStringList asRows = as();
    EXPECT_TRUE(
        labelled(asRows, "«1312»")[0].startsWith(utf8("«1312» | «20007800»\nZRB-EC: «20007805», «1024» = ")));
    // Comparing the full list makes sure that the X and Y rows are gone here and just the plain
    // row is left.
    EXPECT_EQ(labelled(asRows, "«1113»"), QStringList{utf8("«1113» | «1313»")});
    EXPECT_TRUE(labelled(asRows, "«20017062»").isEmpty());
    EXPECT_TRUE(labelled(en(), "«1312»")[0].startsWith(utf8("«1312» | «20007800»")));

    // Edge reinforcement across the channel with an edge bar.
    at(cpDecke);
    TRegularY& y = position->ReinforcementShear().RegularY();
    y.FEnabled = true;
    y.FHasBuegel = true;
    y.FHasRandstab = true;
    const QStringList withEdge = as();
    // The label is searched without its colon, because the row with reinforcement reads "Y |"
    // while the one without reads "Y:". A search with the colon would miss it.
    EXPECT_EQ(labelled(withEdge, "«20017062» Y").size(), 1);
    EXPECT_TRUE(labelled(withEdge, "«20017062» Y")[0].startsWith(utf8("«20017062» Y | fsy = ")));
    EXPECT_TRUE(labelled(withEdge, "«1113»").filter(utf8("«1313»")).isEmpty());
    const QString enRow = labelled(en(), "«1312»")[0];
    EXPECT_TRUE(enRow.startsWith(utf8("«1312» | fyk = "))) << enRow.toStdString();
    EXPECT_TRUE(enRow.contains(utf8("«1315»: ø = "))) << enRow.toStdString();
    // A rebar-tail channel has no shear reinforcement row of its own in EN 1992-4.
    rail->SetIsGeeignetFuerRebarTails(true);
    // The reinforcement set above is still enabled, so it is the channel alone that turns the row
    // back to «1313».
    EXPECT_EQ(labelled(en(), "«1312»"), QStringList{utf8("«1312» | «1313»")});
}

TEST_F(InputDataTest, FireRowOnlyWithAFireResistanceDuration) {
    // Relies on the fixture starting without a fire resistance duration, as SetUp does not set one
    // here.
    EXPECT_TRUE(labelled(en(), "«20000018»").isEmpty());
    position->Loads().FFeuerwiderstandsdauer = fwdR60;
    EXPECT_EQ(labelled(en(), "«20000018»"),
              QStringList{utf8("«20000018»: | «20000019» = R60, «20000020» = «20000016»")});
    EXPECT_EQ(labelled(as(), "«20000018»").size(), 1);
}

// Stand-off, plate thickness and αM keep their values through the cases, and just the position and
// the stand-off flag change. The rows therefore show which values each combination takes up.
TEST_F(InputDataTest, InstallationRowByPositionKindAndStandOff) {
    TParameterGeometry& g = position->Geometry();
    g.FAnbauteildicke = xmm(10);
    g.FAbstand = xmm(5);
    g.FAlphaM = 2;
    struct Case {
        TChannelPosition where;
        bool standOff;
        const char* row;
    };
    // Without stand-off the slab position prints 0 mm although 5 mm are stored. With it the 5 mm
    // and αM appear, whereas the bracket prints the 5 mm with its own labels and no αM.
    const Case cases[] = {
        {cpDecke, false, "«1307» | «1139» = 0 mm («1308»), «1138» = 10 mm"},
        {cpDecke, true, "«1307» | «1139» = 5 mm, αM = 2.0, «1138» = 10 mm"},
        {cpGeneralBracket, false, "«1307» | «1621», «1619» = 10 mm"},
        {cpGeneralBracket, true, "«1307» | «1620», «1619» = 10 mm, «1622» = 5 mm"},
    };
    for (const Case& c : cases) {
        at(c.where);
        g.FAbstandsmontage = c.standOff;
        EXPECT_EQ(labelled(en(), "«1307»"), QStringList{utf8(c.row)}) << int(c.where) << c.standOff;
    }
    // The slotted hole of two rails, front or back; none without a layout.
    at(cpTwoRailsBracket);
    const std::pair<TLanglochType, const char*> slotted[] = {
        {lltnone, ""}, {llt4a, "«20000804»: | «20000807»"}, {llt4b, "«20000804»: | «20000806»"}};
    for (const auto& [layout, row] : slotted) {
        position->Bracket().FLayoutSlotted = layout;
        // An empty text in the table stands for no row, and the expected list is then empty, not a
        // list with one empty string.
        EXPECT_EQ(labelled(as(), "«20000804»"), *row ? QStringList{utf8(row)} : QStringList()) << int(layout);
    }
}

TEST_F(InputDataTest, RebarAnchorsReadTheDataSetOfTheirCode) {
    rail->SetAnkertyp(atRT);
    // The two data sets hold different lengths and diameters, so a module that reads the set of
    // the other code prints a wrong number and fails.
    rail->CEN()->SetRebarAnchor_lb(250);
    rail->CEN()->SetRebarAnchor_ds(12);
    rail->EN1992_4()->SetRebarAnchor_lb(300.5);
    rail->EN1992_4()->SetRebarAnchor_ds(14);
    // The first prefix leaves out the last digit of the label, so it would also catch neighbouring
    // labels that start the same way, and an unexpected one would fail the comparison.
    EXPECT_EQ(labelled(as(), "«2000033") + labelled(as(), "«20000355»"),
              (QStringList{"«20000331» | lb = 250", "«20000355» | ds = 12 mm"}));
    EXPECT_EQ(labelled(en(), "«2000033") + labelled(en(), "«20000355»"),
              (QStringList{"«20000331» | lb = 300.5", "«20000355» | ds = 14 mm"}));
    EXPECT_TRUE(labelled(en(), "«1306»").isEmpty());

    rail->SetAnkertyp(atR);
    rail->SetIsGeeignetFuerRebarTails(true);
    // The length of the rebar tail is set in the CEN data alone, and the EN 1992-4 module is
    // expected to print it, unlike the rebar anchors above. The row «1306», missing for those
    // anchors, is there again.
    rail->CEN()->SetRebartail_l_12(420);
    EXPECT_EQ(labelled(en(), "«20000461»"), QStringList{utf8("«20000461» | lb = 420")});
    EXPECT_EQ(labelled(en(), "«1306»").size(), 1);
}

// X and Y get different counts, types and lengths, so that a row filled from the other direction
// is noticed. The shares are 50 of 200 mm, 25 %, for X and 150 of 200 mm, 75 %, for Y.
TEST_F(InputDataTest, ShearAnchorageNotesOfAS) {
    TParameterReinforcementShear& shear = position->ReinforcementShear();
    shear.ZulageX().FEnabled = true;
    shear.ZulageX().FAnzahlProBolzen = 2;
    shear.ZulageX().FTypStabHaken = rtsStab;
    shear.ZulageY().FEnabled = true;
    shear.ZulageY().FAnzahlProBolzen = 3;
    shear.ZulageY().FTypStabHaken = rtsHaken;
    ls1->FBewehrungMassgebendQuerX = true;
    ls1->FBewehrungMassgebendQuerY = true;
    ls1->Flb_Quer_ZulageX = mm(50);
    ls1->FLsytb_Quer_ZulageX = mm(200);
    ls1->Flb_Quer_ZulageY = mm(150);
    ls1->FLsytb_Quer_ZulageY = mm(200);
    const QStringList rows = as();
    const QString x = labelled(rows, "«1113» X")[0];
    const QString y = labelled(rows, "«1113» Y")[0];
    EXPECT_TRUE(x.contains(utf8(", 2 «1319» «1317», ø = "))) << x.toStdString();
    // X and Y end differently before the line break, with " , " for the bar and a single space for
    // the hook, and the test holds both to the character.
    EXPECT_TRUE(x.endsWith(utf8(" , \n«1031» = 50 mm (25 % «20017066» «20017060»)"))) << x.toStdString();
    EXPECT_TRUE(y.contains(utf8(", 3 «1173» «1317», ø = "))) << y.toStdString();
    EXPECT_TRUE(y.endsWith(utf8(" \n«1031» = 150 mm (75 % «20017066» «20017060»)"))) << y.toStdString();
    // With both directions reinforced, no row of this label may still carry the text for no
    // reinforcement.
    EXPECT_TRUE(labelled(rows, "«1113»").filter(utf8("«1313»")).isEmpty());
}
