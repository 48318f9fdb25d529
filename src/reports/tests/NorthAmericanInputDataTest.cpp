// The input data of the North-American modules: the rows, their order and what each code writes
// differently.
#include "NorthAmericanFillRig.h"

#include "model/ParameterGeometry.h"

namespace {

// Checks the input-data section of the three modules as text rows of label and value. A test
// changes the shared position, channel, bolt, candidate or governing load position, then calls
// rows(), which fills a new module for each code and returns what it wrote. Single rows are picked
// by label and compared whole or by a telling fragment. The returned lists are snapshots, so
// rows() or usi() has to be called again after every change of state.
class NorthAmericanInputDataTest : public NorthAmericanFillTest {
protected:
    // rig() hands the candidate to each module as its result, so the anchor count set here is the
    // one the channel row is compared with.
    void SetUp() override {
        NorthAmericanFillTest::SetUp();
        candidate->FAnkeranzahl = 0; // the count the toolbox gives without standard lengths
        position->Loads().SetLoadType(ltSingle);
    }
    // Index 0 is imperial, 1 metric and 2 Canada, the order in which each() fills them.
    std::array<QStringList, 3> rows() {
        return each([](auto& r) { r.FillEingabedaten(); }, [](auto& r) { return r.rows(r.eingabe()); });
    }
    // Fills all three codes and keeps the imperial rows, so the other two modules must also cope
    // with the state the test has set.
    QStringList usi() { return rows()[0]; }
    // The row whose label is aLabel (empty when there is none).
    static QString row(const QStringList& aRows, const char* aLabel) {
        // Only the first " | " separates label and value; the value is everything after it, even
        // if it contains the separator again. With equal labels the first row wins.
        for (const QString& r : aRows)
            if (r.section(QStringLiteral(" | "), 0, 0) == utf8(aLabel))
                return r.section(QStringLiteral(" | "), 1);
        // A missing row and a row with an empty value look the same to the caller, so tests for
        // absence go through labels().
        return QString();
    }
    static QStringList labels(const QStringList& aRows) {
        QStringList out;
        for (const QString& r : aRows)
            out << r.section(QStringLiteral(" | "), 0, 0);
        return out;
    }
};

} // namespace

TEST_F(NorthAmericanInputDataTest, RowsStandInTheirOrderInEveryCode) {
    // The whole list is compared, so an added, missing or moved row fails. SeismicRows relies on
    // these being nine rows when it skips to the tenth.
    const QStringList order{"«1305»", "«1209»:", "«20000200»:", "«20000201»:", "«1306»",
                            "«1307»", "«1309»",  "«1311»",      "«1312»"};
    const auto all = rows();
    for (const QStringList& r : all)
        EXPECT_EQ(labels(r), order);
    EXPECT_EQ(row(all[0], "«20000200»:"), QStringLiteral("ER-ZRB-01"));
    EXPECT_EQ(row(all[0], "«20000201»:"), QStringLiteral("«20000474»"));
    EXPECT_EQ(row(all[1], "«20000201»:"), QStringLiteral("«20000474»"));
    EXPECT_EQ(row(all[2], "«20000201»:"), QStringLiteral("«20000269»"));
    // The bolt's availability; without a bolt no bolt row.
    EXPECT_TRUE(row(all[0], "«1209»:").endsWith(QStringLiteral(", «1063»")));
    screw->SetVerfuegbarkeit(svAnfrage);
    EXPECT_TRUE(row(usi(), "«1209»:").endsWith(QStringLiteral(", «1064»")));
    // Built by hand because the bolt must be removed between preparing and filling; usi() would
    // make new modules that have their bolt again.
    auto noBolt = rig<USiRig>(pmUSA_imperial);
    noBolt->bolt() = nullptr;
    noBolt->FillEingabedaten();
    EXPECT_FALSE(labels(USiRig::rows(noBolt->eingabe())).contains(QStringLiteral("«1209»:")));
}

TEST_F(NorthAmericanInputDataTest, ChannelLineNamesLengthAnchorsAndADifferingAnchorCount) {
    // 12 in is exactly 304.8 mm, yet the metric row expects 300 mm, so that length is not a
    // conversion rounded to the millimetre.
    position->Channel().FLaenge = xinch(12);
    auto all = rows();
    EXPECT_TRUE(row(all[0], "«1305»").endsWith(QStringLiteral(", l = 12 in*, 0 «20000037»")));
    EXPECT_TRUE(row(all[1], "«1305»").endsWith(QStringLiteral(", l = 300 mm, 0 «20000037»")));
    rail->SetAnkertyp(atS);
    EXPECT_TRUE(row(usi(), "«1305»").endsWith(QStringLiteral(" «20000489»")));
    // The calculation used another count than the channel line names.
    rail->SetAnkertyp(atR);
    // The channel line still names 0 anchors, so a calculated count of 3 differs and adds «1415»;
    // with 0 on both sides, as above, the note is left out.
    candidate->FAnkeranzahl = 3;
    all = rows();
    for (const QStringList& r : all)
        EXPECT_TRUE(row(r, "«1305»").endsWith(QStringLiteral("«20000037»\n«1415»")));
}

TEST_F(NorthAmericanInputDataTest, DesignBasisDropsTheEvaluationReportForTheManufacturersMethod) {
    struct Case {
        const char* name;
        std::function<void()> set;
        // False means two things for that code: the «20000200» row is gone and the «20000201» row
        // ends with «20000191».
        std::array<bool, 3> keeps; // USi, USm, CA
    };
    const Case cases[] = {
        {"plain", [] {}, {true, true, true}},
        {"rebar-tail channel", [&] { rail->SetIsGeeignetFuerRebarTails(true); }, {false, false, false}},
        {"rebar anchors", [&] { rail->SetAnkertyp(atRT); }, {false, false, false}},
        {"two-rail bracket", [&] { at(cpTwoRailsBracket); }, {false, false, false}},
        {"two rails, equal loads", [&] { at(cpTwoRailsEqualLoads); }, {false, false, false}},
        {"QEV bracket", [&] { at(cpTopOfSlabBracket_QEV); }, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same channel and position. Without this reset the rebar-tail
        // flag of the second case would drop the row in all later ones, whatever they set
        // themselves.
        rail->SetIsGeeignetFuerRebarTails(false);
        rail->SetAnkertyp(atR);
        at(cpDecke);
        c.set();
        const auto all = rows();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(labels(all[i]).contains(QStringLiteral("«20000200»:")), c.keeps[i]);
            EXPECT_EQ(row(all[i], "«20000201»:").endsWith(QStringLiteral(", «20000191»")), !c.keeps[i]);
        }
    }
}

TEST_F(NorthAmericanInputDataTest, RebarAnchorsReplaceTheEmbedmentDepthByLengthAndDiameter) {
    auto all = rows();
    EXPECT_TRUE(row(all[0], "«1306»").startsWith(QStringLiteral("hef = ")));
    EXPECT_TRUE(row(all[1], "«1306»").endsWith(QStringLiteral(" mm")));
    rail->SetAnkertyp(atRT);
    // Each code reads its own block of channel data. The diameters differ on purpose of checking:
    // 0.625 in is 15.875 mm, so neither 16 nor 15 could come from converting the imperial value.
    rail->US_imperial()->SetRebarAnchor_lb(12);
    rail->US_imperial()->SetRebarAnchor_ds(0.625);
    rail->US_metrisch()->SetRebarAnchor_ds(16);
    rail->CA()->SetRebarAnchor_ds(15);
    all = rows();
    EXPECT_FALSE(labels(all[0]).contains(QStringLiteral("«1306»")));
    EXPECT_EQ(row(all[0], "«20000331»"), QStringLiteral("lb = 12 in"));
    EXPECT_EQ(row(all[0], "«20000355»"), QStringLiteral("ds = 0.625 in"));
    EXPECT_EQ(row(all[1], "«20000355»"), QStringLiteral("ds = 16 mm"));
    EXPECT_EQ(row(all[2], "«20000355»"), QStringLiteral("dcs = 15 mm"));
    // A channel suited for rebar tails adds their anchorage length.
    rail->SetIsGeeignetFuerRebarTails(true);
    // This length is printed with three fixed decimals, 9.500, while the anchor length above
    // prints 12 without any.
    rail->US_imperial()->SetRebartail_l_12(9.5);
    EXPECT_EQ(row(usi(), "«20000461»"), QStringLiteral("lb = 9.500 in"));
}

TEST_F(NorthAmericanInputDataTest, InstallationLine) {
    TParameterGeometry& g = position->Geometry();
    g.FAnbauteildicke = xinch(0.5);
    // Without a stand-off the row shows 0 with the addition «1308» and leaves out αM.
    EXPECT_EQ(row(usi(), "«1307»"), QStringLiteral("«1139» = 0 in («1308»), «1138» = 0.5 in"));
    g.FAbstandsmontage = true;
    g.FAbstand = xinch(1);
    g.FAlphaM = 2;
    // The metric row rounds to whole millimetres: 1 in = 25.4 gives 25, and 0.5 in = 12.7 gives
    // 13.
    const auto all = rows();
    EXPECT_EQ(row(all[0], "«1307»"), QStringLiteral("«1139» = 1 in, αM = 2.0, «1138» = 0.5 in"));
    EXPECT_EQ(row(all[1], "«1307»"), QStringLiteral("«1139» = 25 mm, αM = 2.0, «1138» = 13 mm"));
    // The stand-off stays set, but for this position the row uses other texts and drops αM; the
    // same 0.5 in and 1 in return under new labels.
    at(cpTopOfSlabBracket);
    EXPECT_EQ(row(usi(), "«1307»"), QStringLiteral("«1620», «1619» = 0.5 in, «1622» = 1 in"));
}

TEST_F(NorthAmericanInputDataTest, ConcreteLine) {
    TParameterGeometry& g = position->Geometry();
    g.FBetonDicke = inch(20);
    g.FBetondeckung = inch(1.5);
    // Only this one edge distance gets a value, so the other three have to print «1313».
    g.FHasC1_1 = true;
    g.FC1_1Schiene = inch(6);
    rail->US_imperial()->SetSchienenueberstand(1);
    const QString concrete = row(usi(), "«1309»");
    // c and c_s both show the cover; an edge distance without value prints «1313».
    EXPECT_TRUE(concrete.contains(QStringLiteral("c = 1.5 in, cs = 1.5 in, \n"))) << concrete.toStdString();
    EXPECT_TRUE(
        concrete.contains(QStringLiteral("ca1,1 = 6 in, ca1,2 «1313», \nca2,1 «1313», ca2,2 «1313»\n")));
    EXPECT_TRUE(concrete.endsWith(QStringLiteral("\n«1440» = 1.000 in*")));
    EXPECT_FALSE(concrete.contains(QStringLiteral("«1627»")));
    // Either text will do, as this test does not set what decides between them.
    EXPECT_TRUE(concrete.contains(QStringLiteral(" psi, «1090»")) ||
                concrete.contains(QStringLiteral(" psi, «1091»")));

    // A member thinner than the installation height and the cover.
    g.FBetonDicke = inch(1);
    // The 1 in member is below the printed limit of 1.5 in and gets the «1627» note; the 20 in
    // member above had none.
    EXPECT_TRUE(row(usi(), "«1309»").contains(QStringLiteral("cs = 1.5 in «1627» (< 1.5 in),")));
    // Lightweight concrete names its kind in each code.
    position->Material().FBetonguete = bgLPsi4000;
    position->Material().FLightweightConcreteType = ctAllLightweight;
    const auto all = rows();
    EXPECT_TRUE(row(all[0], "«1309»").contains(QStringLiteral(" psi, «20000822», ")));
    EXPECT_TRUE(row(all[2], "«1309»").contains(QStringLiteral(", «20000823», ")));
    EXPECT_FALSE(row(all[2], "«1309»").contains(QStringLiteral("psi")));
    // The cover of 1.5 in is 38.1 mm and prints as 38 mm.
    EXPECT_TRUE(row(all[1], "«1309»").contains(QStringLiteral("c = 38 mm, cs = 38 mm")));
}

TEST_F(NorthAmericanInputDataTest, TensionReinforcementAndTheSplittingNote) {
    EXPECT_EQ(row(usi(), "«1311»"), QStringLiteral("«1313» ,«20000475»"));
    // Enabling this changes two rows at once: the tension row loses «20000475» and the concrete
    // row gains «20000470».
    position->ReinforcementSplitting().FEnabled = true;
    const QStringList split = usi();
    EXPECT_EQ(row(split, "«1311»"), QStringLiteral("«1313»"));
    EXPECT_TRUE(row(split, "«1309»").endsWith(QStringLiteral(", \n«20000470»")));

    TParameterReinforcementTension& t = position->ReinforcementTension();
    t.FEnabled = true;
    t.FAnzahlProBolzen = 2;
    t.Ffyk = {60000, su_psi};
    // Imperial bars are named by eighths of an inch: 0.5 in × 8 gives # 4.
    t.Setds(inch(0.5));
    // The «1031» length comes from the governing load position, not from the reinforcement; rig()
    // points each module at usLS, so the flag and length set here reach the row.
    usLS.FBewehrungMassgebendN = true;
    usLS.Flb_Zug = inch(10);
    EXPECT_EQ(row(usi(), "«1311»"), QStringLiteral("2 «1314», fy = 60000 psi, # 4, \n«1031» = 10 in"));
    position->ReinforcementTension().Setds(LengthRecord{15.9, lu_mm});
    const auto all = rows();
    EXPECT_TRUE(row(all[2], "«1311»").contains(QStringLiteral(", 15M,")))
        << row(all[2], "«1311»").toStdString();
}

TEST_F(NorthAmericanInputDataTest, ShearReinforcement) {
    TParameterReinforcementShear& s = position->ReinforcementShear();
    EXPECT_EQ(row(usi(), "«1312»"), QStringLiteral("«1313»"));
    // Only the supplementary reinforcement: f_y, kind and bar size still come from the regular one.
    s.ZulageY().FEnabled = true;
    s.ZulageY().FAnzahlProBolzen = 2;
    // A value of 1 psi that must not show up: the row has to print the 60000 psi of the regular
    // reinforcement, although that one is not enabled.
    s.ZulageY().Ffyk = {1, su_psi};
    s.RegularY().Ffyk = {60000, su_psi};
    s.RegularY().FTypStabHaken = rtsHaken;
    s.RegularY().Setds(inch(0.5));
    EXPECT_EQ(row(usi(), "«1312»"), QStringLiteral("fy = 60000 psi, «1316», \n2 «1173» «1317», # 4"));
    // The regular reinforcement with an edge bar, governing across.
    s.ZulageY().FEnabled = false;
    s.RegularY().FEnabled = true;
    s.RegularY().FHasRandstab = true;
    // Gives # 5 (0.625 in × 8), while the 0.5 in passed to Setds earlier still stands and gives #
    // 4, so the row shows whether the two diameters are kept apart.
    s.RegularY().Setdsl(inch(0.625));
    s.RegularY().Fa = xinch(6);
    s.RegularY().FTypStabHaken = rtsStab;
    usLS.FBewehrungMassgebendQuerY = true;
    usLS.Flb_Quer_RegularY = inch(8);
    EXPECT_EQ(row(usi(), "«1312»"),
              QStringLiteral("fy = 60000 psi, «1315»: # 5, \n«1319»: a = 6 in, # 4, \n«1031» = 8 in"));
    // A rebar-tail channel: none.
    rail->SetIsGeeignetFuerRebarTails(true);
    // The regular reinforcement is still enabled here, so the channel's flag alone must suppress
    // it.
    EXPECT_EQ(row(usi(), "«1312»"), QStringLiteral("«1313»"));
}

TEST_F(NorthAmericanInputDataTest, QEVNoteAndItsBar) {
    at(cpGeneralBracket_QEV);
    position->Channel().FQEVStabtyp = QEV_USStab;
    rail->US_imperial()->SetStabLaenge_QEV(20);
    rail->US_imperial()->SetStabDurchmesser_QEV(0.5);
    // The imperial row prints this diameter with one decimal, 0.6; had it used the 0.5 set just
    // before, it would read 0.5.
    rail->US_imperial()->SetStabDurchmesser_QEV_Supervisor(0.625);
    rail->CA()->SetStabLaenge_QEV(500);
    rail->CA()->SetStabDurchmesser_QEV(12);
    // No metric bar sizes are set in this test, so only the start of the metric row is compared.
    const auto all = rows();
    EXPECT_EQ(row(all[0], "«1312»"),
              QStringLiteral("«20007801» 0.0\nZRB-EC: «20007807», «1024» = 20.0 in, «1212» = 0.6 in"));
    EXPECT_TRUE(row(all[1], "«1312»").startsWith(QStringLiteral("«20007800»\nZRB-EC: «20007807»")));
    // Canada: always the Canadian bar.
    EXPECT_EQ(row(all[2], "«1312»"),
              QStringLiteral("«20007800»\nZRB-EC: «20007806», «1024» = 500.0 mm, «1212» = 12.0 mm"));
    // With this bar type the imperial row keeps its first line and loses the one describing the
    // bar.
    position->Channel().FQEVStabtyp = QEV_EUStab;
    EXPECT_EQ(row(usi(), "«1312»"), QStringLiteral("«20007801» 0.0"));
}

TEST_F(NorthAmericanInputDataTest, SeismicRows) {
    struct Case {
        TSeismicKategorieType category;
        TSeismicType option;
        QStringList tail;
    };
    // The category row has a label, the option row an empty one. The option's text also depends on
    // the category: seiOptionD gives «1751» with seikAB but «1733» without a category.
    const Case cases[] = {
        {seikAB, seiOptionD, {"«1734»: | «1735»", " | «1751»"}},
        {seikCDEF, seiOptionC, {"«1734»: | «1736»", " | «1732»"}},
        {seikCDEF, seiNone, {"«1734»: | «1736»"}},
        {seikNone, seiOptionB, {" | «1731»"}},
        {seikNone, seiOptionD, {" | «1733»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.category));
        position->Loads().FSeismicKategorieType = c.category;
        position->Loads().FSeismicType = c.option;
        // Skips the nine fixed rows and compares all that follows, so a surplus row fails too;
        // seikCDEF with seiNone must add just the category row.
        EXPECT_EQ(usi().mid(9), c.tail);
    }
}
