// The European and Hong Kong reports: input data, tender texts and part list, the anchor-load and fatigue
// captions and the overall result, the bracket input (full and short) and the bracket load section (the
// load-point table is tested with the EN 1992-4 one, BracketAndLoadTablesTest.cpp).
#include "FamilyFillRig.h"

#include "calculation/PreCalculation.h"
#include "model/ParameterGeometry.h"
#include "reports/DataModulReport_EU.h"
#include "reports/ProjectRows.h"

#include <limits>
#include <type_traits>

namespace {

using EURig = FillRig<TDataModulReport_EU>;
using HKRig = FillRig<TDataModulReport_HK>;
using DRig = FillRig<TDataModulReport_EN1992_4_D>;

// Common ground for the tests below: European mode and a single load, over the objects the base
// fixture makes. A test changes position, rail or candidate, then reads the rows of the European
// and the Hong Kong module through forBoth, and calls fresh() where one variation must not leak
// into the next.
class EuropeanFillTest : public FamilyFillTest {
protected:
    // The base SetUp goes first: the lines after it work on the candidate and position it
    // provides.
    void SetUp() override {
        FamilyFillTest::SetUp();
        use(pmEurope);
        candidate->FAnkeranzahl = 0;
        position->Loads().SetLoadType(ltSingle);
    }
    // aCheck(rig type, Hong Kong) for the European and then the Hong Kong module, each on its product mode.
    template <class F> void forBoth(F&& aCheck) {
        // The mode is set before aCheck runs because the checks build their rigs inside.
        // std::type_identity hands over the rig type without constructing a rig, so the templated
        // lambda deduces Rig from it. No mode is put back afterwards: once forBoth returns, the
        // fixture is in pmHongKong.
        use(pmEurope);
        aCheck(std::type_identity<EURig>{}, false);
        use(pmHongKong);
        aCheck(std::type_identity<HKRig>{}, true);
    }
    // Rebuilds the whole fixture in the middle of a test. SetUp is virtual, so a derived fixture's
    // own SetUp runs too. The mode is pmEurope again afterwards, so a caller inside forBoth has to
    // call use() once more.
    void fresh() {
        TearDown();
        SetUp();
    }
    // The expected method row, label before the bar and value after it. The two modules differ in
    // the first text of the value: «20000617» for Hong Kong, «1675» for Europe.
    static QString method(bool aHongKong) {
        return utf8(aHongKong ? "«20000201»: | «20000617», «20000191»" : "«20000201»: | «1675», «20000191»");
    }
};

} // namespace

// ---- input data

TEST_F(EuropeanFillTest, InputDataIsTheNationalRowsWithTheFixedMethodAndTheCubeStrength) {
    // The national EN 1992-4 module writes the rows of the same position; the European ones differ in the
    // approval row (never), the method row (fixed) and the concrete strength (cube strength added).
    struct Case {
        const char* name;
        // Runs after fresh(). The lambdas capture this, not the pointers, so they reach rail and
        // position as they are after the rebuild.
        std::function<void()> setUp;
        // The cube strength expected in the concrete row. The lightweight case replaces it because
        // it changes the strength class: LC25/28 gives 28.
        const char* cube = "37 N/mm2"; // of the fixture's C30/37
    };
    const Case cases[] = {
        {"plain", [] {}},
        {"longitudinal", [&] { longitudinalLoad(); }},
        {"fatigue", [&] { position->Loads().FDynamischeBelastung = true; }},
        {"rebar tails, fire",
         [&] {
             rail->SetIsGeeignetFuerRebarTails(true);
             rail->CEN()->SetRebartail_l_12(240);
             position->Loads().FFeuerwiderstandsdauer = fwdR90;
         }},
        {"two rails, slotted at back",
         [&] {
             at(cpTwoRailsBracket);
             position->Bracket().FLayoutSlotted = llt4b;
         }},
        {"lightweight concrete",
         [&] {
             position->Material().FBetonguete = bgLC25_28;
             position->Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
         },
         "28 N/mm2"},
        {"reinforcement", [&] { reinforcement(); }},
    };
    for (const Case& c : cases) {
        forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
            // fresh() discards the previous case's changes but also the mode forBoth has just set,
            // hence the second use() before the case is applied.
            fresh();
            use(hongKong ? pmHongKong : pmEurope);
            c.setUp();
            QStringList expected;
            // The expectation is computed, not written out: the EN 1992-4 module reads the same
            // position, and its rows are carried over in their order with the three known
            // differences applied. A row added to that module is therefore expected of the
            // European ones too.
            for (QString row : rowsOf<DRig>()) {
                if (row.startsWith(utf8("«20000200»"))) continue;
                if (row.startsWith(utf8("«20000201»"))) row = method(hongKong);
                // The cube strength goes in front of the thickness, so ", h = " becomes ",
                // fck,cube = 37 N/mm2, h = ". If the national row lost that piece of text, nothing
                // would be inserted and the comparison below would fail.
                if (row.startsWith(utf8("«1309»")))
                    row.replace(utf8(", h = "), utf8(", fck,cube = ") + utf8(c.cube) + utf8(", h = "));
                expected << row;
            }
            const QStringList rows = rowsOf<Rig>();
            EXPECT_EQ(rows, expected) << c.name << " HK " << hongKong;
            // Checked apart from the list comparison, since the expected list comes from another
            // module: if that module stopped writing a method row, both lists could agree without
            // one. Here exactly one method row and no approval row are required.
            EXPECT_TRUE(labelled(rows, "«20000200»").isEmpty());
            EXPECT_EQ(labelled(rows, "«20000201»"), QStringList{method(hongKong)}) << c.name;
        });
    }
}

// Pins the literal text of the concrete row, independent of the EN 1992-4 module. C20/25 at 200 mm
// must give the cylinder strength 20, the cube strength 25 and then the thickness, on a line of
// their own within the value.
TEST_F(EuropeanFillTest, ConcreteRowStatesCylinderAndCubeStrengthBeforeTheThickness) {
    position->Material().FBetonguete = bgC20_25;
    position->Geometry().FBetonDicke = mm(200);
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        const QStringList concrete = labelled(rowsOf<Rig>(), "«1309»");
        ASSERT_EQ(concrete.size(), 1);
        EXPECT_TRUE(concrete[0].contains(utf8("\nfck = 20 N/mm2, fck,cube = 25 N/mm2, h = 200 mm, \n")))
            << concrete[0].toStdString();
    });
}

TEST_F(EuropeanFillTest, RebarAnchorsShowTheEuropeanLengthAndInHongKongTheDiameter) {
    // Both modules are expected to print the values set through CEN(), 350 and 12; HK() is not
    // written here. The 999 and 99 in the other data set are there to show up in a row if the
    // wrong set were read.
    rail->SetAnkertyp(atRT);
    rail->CEN()->SetRebarAnchor_lb(350);
    rail->CEN()->SetRebarAnchor_ds(12);
    // The EN 1992-4 data set is not read.
    rail->EN1992_4()->SetRebarAnchor_lb(999);
    rail->EN1992_4()->SetRebarAnchor_ds(99);
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
        const QStringList rows = rowsOf<Rig>();
        EXPECT_EQ(labelled(rows, "«20000331»"), QStringList{utf8("«20000331» | lb = 350")});
        EXPECT_EQ(labelled(rows, "«20000355»"),
                  hongKong ? QStringList{utf8("«20000355» | ds = 12 mm")} : QStringList{});
        EXPECT_TRUE(labelled(rows, "«1306»").isEmpty());
        // The diameter row must follow the length row directly. value(0) yields an empty string
        // when a row is missing, so the comparison fails instead of reading past the end of the
        // list.
        if (hongKong) {
            EXPECT_EQ(rows.indexOf(labelled(rows, "«20000355»").value(0)),
                      rows.indexOf(labelled(rows, "«20000331»").value(0)) + 1);
        }
    });
    // The rebar length and diameter stay set, so the change of rows comes from the anchor type
    // alone: «1306» takes the place of «20000331».
    rail->SetAnkertyp(atR);
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        const QStringList rows = rowsOf<Rig>();
        EXPECT_EQ(labelled(rows, "«1306»").size(), 1);
        EXPECT_TRUE(labelled(rows, "«20000331»").isEmpty());
    });
}

TEST_F(EuropeanFillTest, TheMethodRowIgnoresFatigueFireLongitudinalLoadsAndTheChannel) {
    const std::function<void()> setups[] = {
        [&] { position->Loads().FDynamischeBelastung = true; },
        [&] { position->Loads().FFeuerwiderstandsdauer = fwdR60; },
        [&] { longitudinalLoad(); },
        [&] { rail->SetIsGeeignetFuerRebarTails(true); },
        [&] { at(cpGeneralBracket_QEV); },
        [&] { at(cpTwoRailsEqualLoads); },
    };
    // Each setup starts from a rebuilt fixture, so the influences are tested one at a time and do
    // not add up.
    for (size_t i = 0; i < std::size(setups); ++i) {
        forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
            fresh();
            use(hongKong ? pmHongKong : pmEurope);
            setups[i]();
            const QStringList rows = rowsOf<Rig>();
            EXPECT_EQ(labelled(rows, "«20000201»"), QStringList{method(hongKong)}) << i;
            EXPECT_TRUE(labelled(rows, "«20000200»").isEmpty()) << i;
            // Row «20000018» belongs to the fire duration, which is the entry at index 1. The
            // check depends on the order of setups: an entry inserted before it means changing
            // this index.
            EXPECT_EQ(labelled(rows, "«20000018»").size(), i == 1 ? 1 : 0) << i;
        });
    }
}

// At the QEV brackets too the shear reinforcement is the across-channel row; the QEV note is the EN 1992-4
// module's.
TEST_F(EuropeanFillTest, TheShearReinforcementRowAtTheQEVBracketsIsTheAcrossChannelRow) {
    for (TChannelPosition qev : {cpTopOfSlabBracket_QEV, cpGeneralBracket_QEV}) {
        forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
            fresh();
            use(hongKong ? pmHongKong : pmEurope);
            at(qev);
            // With the fixture's reinforcement the value is «1313», the same text that stands for
            // a missing bolt spacing or pressure further down.
            EXPECT_EQ(labelled(rowsOf<Rig>(), "«1312»"), QStringList{utf8("«1312» | «1313»")}) << int(qev);
            // Both flags are set together before the row is read again; the value then has to
            // begin with the steel strength. What one flag does alone is not covered.
            position->ReinforcementShear().RegularY().FEnabled = true;
            position->ReinforcementShear().RegularY().FHasBuegel = true;
            const QStringList row = labelled(rowsOf<Rig>(), "«1312»");
            ASSERT_EQ(row.size(), 1);
            EXPECT_TRUE(row[0].startsWith(utf8("«1312» | fyk = "))) << row[0].toStdString();
        });
    }
}

// ---- tender texts, part list, anchor loads

TEST_F(EuropeanFillTest, ProjectListsOfBothModules) {
    // A second position, so that the lists must keep the rows of two positions apart. It is
    // created in pmEurope, yet both modules are expected to list it.
    TZRBPosition* row = project.Positions().NewPosition(pmEurope);
    row->FNumber = QStringLiteral("P-13");
    row->FAnzahl = 2;
    row->Channel().FTyp = rail->GUID();
    row->Channel().FScrew = screw->GUID();
    row->Loads().SetLoadType(ltRegular);
    // SetLoadType(ltRegular) has to come first, as the load list is cast to TLoadRegular without a
    // check. Two pieces with four loads each give the 2 x 4 = 8 bolts expected in both lists.
    static_cast<TLoadRegular*>(row->Loads().LoadList())->FNumberOfLoads = 4;
    // The fixture's position: a two-rail bracket of three installations with four bolts, on a rebar-tail
    // channel.
    position->FAnzahl = 3;
    at(cpTwoRailsBracket);
    bolts(4);
    rail->SetIsGeeignetFuerRebarTails(true);
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        Rig m;
        m.FillAusschreibungstexte();
        ASSERT_EQ(m.stueckliste().size(), 4u);
        // The tender list counts the fixture's position by installation: 3, and 3 x 4 = 12 bolts.
        // The part list below counts both rails of the bracket: 3 x 2 = 6 rails and 6 x 4 = 24
        // bolts.
        EXPECT_EQ(m.stueckliste()[0]->Master, 3);
        EXPECT_EQ(m.stueckliste()[1]->Master, 12);
        EXPECT_EQ(m.stueckliste()[3]->Master, 8);
        EXPECT_EQ(Rig::plain(m.stueckliste()[1]->s1).split(u'\n').value(1), utf8("ZRB-RT 40/22"));
        EXPECT_EQ(m.rich("pplblAusschreibungstext"), utf8("«1269»"));
        EXPECT_EQ(m.caption("pplblAnzahl"), utf8("«1271»"));
        EXPECT_EQ(m.count("ppJITPipeStueckliste"), 4);

        // Filled on the same rig on purpose: the part list must replace the tender rows. Two rows
        // are expected, one for each position, not 4 + 2 = 6.
        m.FillStueckliste();
        ASSERT_EQ(m.stueckliste().size(), 2u);
        EXPECT_EQ(m.stueckliste()[0]->Master, 6);
        EXPECT_EQ(m.stueckliste()[0]->Detail, 24);
        EXPECT_EQ(m.stueckliste()[1]->Master, 2);
        EXPECT_EQ(m.stueckliste()[1]->Detail, 8);
        EXPECT_EQ(m.stueckliste()[1]->s3, utf8("P-13"));
        EXPECT_EQ(m.rich("pplblStueckliste"), utf8("«1374»"));
        EXPECT_EQ(m.caption("pplblStkMengenbedarf"), utf8("«1375»"));
        EXPECT_EQ(m.caption("pplblStkMatpos"), utf8("«1453»"));
        EXPECT_EQ(m.caption("pplblStkSchiene"), utf8("«1455»"));
    });
}

TEST_F(EuropeanFillTest, PartListDepthLineUnknownBoltAndEmptyProject) {
    // Both data sets get the same range of 60 to 100 mm, so the user's depth of 80 mm lies inside
    // it for either module.
    for (TDBRailData_EU* data : {rail->CEN(), rail->HK()}) {
        data->Sethef(100);
        data->Setminhef(60);
        data->Setmaxhef(100);
    }
    position->Einstellungen().FIsUserhef = true;
    position->Einstellungen().FUserhef = mm(80);
    position->Loads().SetLoadType(ltPair);
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        // The expected depth line comes from the calculation's own formatter in the current
        // product mode, so what is tested is that the part list adds it as the second line of the
        // rail text, not how it is worded.
        TUserHefInfo info = PositionHefInfo(*position, rail);
        Rig m;
        m.FillStueckliste();
        const QStringList lines = m.stueckliste()[0]->s1.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[1], TPreCalculation::GetProfilHefAsString(position->ProductMode(), info));
    });

    // Without the connection between rail and screw the bolt can no longer be named and "?" is
    // expected, while its count stays: one piece with a load pair is still 2 bolts. The connection
    // remains deleted for the rest of the test.
    auto* catalog = dynamic_cast<TCatalogListsAdapter*>(dmZRB->Catalog());
    catalog->Connections()->DeleteConnection(rail->ID(), screw->ID());
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        Rig m;
        m.FillAusschreibungstexte();
        ASSERT_EQ(m.stueckliste().size(), 2u);
        EXPECT_EQ(m.stueckliste()[1]->s1, utf8("?"));
        EXPECT_EQ(m.stueckliste()[1]->Master, 2);
        m.FillStueckliste();
        EXPECT_EQ(m.stueckliste()[0]->s2, utf8("?"));
        EXPECT_EQ(m.stueckliste()[0]->Detail, 2);
    });

    // With no positions the lists must be empty, but the captions are still expected to be filled.
    TProject empty;
    dmZRB->SetProject(&empty);
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        Rig m;
        m.FillAusschreibungstexte();
        EXPECT_TRUE(m.stueckliste().empty());
        EXPECT_EQ(m.count("ppJITPipeStueckliste"), 0);
        EXPECT_EQ(m.caption("pplblBezeichnung"), utf8("«1272»"));
        m.FillStueckliste();
        EXPECT_TRUE(m.stueckliste().empty());
        EXPECT_EQ(m.caption("pplblStkSchraube"), utf8("«1009»"));
    });
    // The empty project is a local that ends with this test, so the fixture's project is put back
    // before that.
    dmZRB->SetProject(&project);
}

TEST_F(EuropeanFillTest, AnchorLoadHeadlineByLongitudinalLoadsAndCaptionsByIndex) {
    for (bool longitudinal : {false, true}) {
        // The order false, true matters: longitudinalLoad() is not undone and there is no fresh()
        // in this loop, so the case without longitudinal loads has to run first.
        if (longitudinal) longitudinalLoad();
        forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
            Rig m;
            m.prepare().FillAnkerlasten();
            EXPECT_EQ(m.rich("AnkerLasten_Headline"), utf8(longitudinal ? "1. «1747»" : "1. «1324»"));
            EXPECT_EQ(m.rich("rtAnkerlasten1_H1"), utf8("«1217»"));
            EXPECT_EQ(m.rich("rtAnkerlasten1_H2"), utf8("x [mm]"));
            const QString index = utf8(hongKong ? "ch" : "Ed");
            EXPECT_EQ(m.rich("rtAnkerlasten1_H3"), utf8("Na") + index + utf8(" [kN]"));
            EXPECT_EQ(m.rich("rtAnkerlasten1_H4"), utf8("Vay") + index + utf8(" [kN]"));
            EXPECT_EQ(m.rich("rtAnkerlasten1_H5"), utf8("Vax") + index + utf8(" [kN]"));
            // The plain text "NaEd" does not show which letters are raised or lowered. The RTF
            // comparison pins the a as superscript, the index as subscript and the right
            // alignment.
            EXPECT_EQ(m.rtf("rtAnkerlasten1_H3"), m.Rich(QStringLiteral("\\qr{N") + m.super("a") +
                                                         m.sub(hongKong ? "ch" : "Ed") + utf8(" [kN]}")));
        });
    }
}

// ---- load tables and overall result

TEST_F(EuropeanFillTest, FatigueCaptionsByIndexAndTheSimplifiedCheck) {
    // The simplified check hides the column of minimum loads but does not empty it: the caption is
    // compared in both passes, and only its visibility changes.
    for (bool simplified : {false, true}) {
        position->Loads().FIsVereinfachterNachweis = simplified;
        forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
            Rig m;
            m.prepare();
            m.FillDynamischeBeanspruchungAnker();
            m.FillDynamischeBeanspruchungLasten();
            const char* index = hongKong ? "ch" : "Ed";
            EXPECT_EQ(m.rich("DynamischeBeanspruchungAnker_H2"), utf8("x [mm]"));
            EXPECT_EQ(m.rich("DynamischeBeanspruchungAnker_H3"), utf8("ΔNa") + utf8(index) + utf8(" [kN]"));
            EXPECT_EQ(m.rich("DynamischeBeanspruchungAnker_H4"),
                      utf8("Na") + utf8(index) + utf8(",min [kN]"));
            EXPECT_EQ(m.rich("DynamischeBeanspruchungLasten_H3"), utf8("ΔN") + utf8(index) + utf8(" [kN]"));
            // Here ",min" has to be part of the subscript, which the plain text could not tell
            // from a comma written behind it.
            EXPECT_EQ(
                m.rtf("DynamischeBeanspruchungLasten_H4"),
                m.Rich(QStringLiteral("\\qr{N") + m.sub(hongKong ? "ch,min" : "Ed,min") + utf8(" [kN]}")));
            EXPECT_EQ(m.component("DynamischeBeanspruchungLasten_H4").visible, !simplified);
        });
    }
}

TEST_F(EuropeanFillTest, OverallResultByUtilisationOptionAndHongKongFireDuration) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double u;
        bool option105;
        const char* row;
    };
    // 103 % passes with the 105 % option and fails without it, 106 % fails even with the option,
    // and an infinite utilisation is printed as ∞. The accepted row has no space before the
    // percent sign, the failing ones have one.
    const Case cases[] = {
        {103, true, "«1441»: «300002» («1626» 103.00%)"},
        {103, false, "«1441»: «1334» («1205» 103.00 %)"},
        {106, true, "«1441»: «1334» («1205» 106.00 %)"},
        {inf, false, "«1441»: «1334» («1205» ∞ %)"},
    };
    FixedMaximum<TLaststellungEU> ls;
    for (const Case& c : cases) {
        for (TFeuerwiderstandsdauer fire : {fwdNone, fwdR30}) {
            position->Loads().FFeuerwiderstandsdauer = fire;
            forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
                Rig m;
                m.registry().Auslastung105 = c.option105;
                // The governing result is put in by hand in place of prepare(), so the rows depend
                // on the values set here.
                m.result().LS = &ls;
                ls.u = c.u;
                m.FillGesamtergebnis();
                QStringList expected{utf8(c.row) + QStringLiteral(" | ")};
                // The extra Hong Kong row appears only without a fire duration; with R30 both
                // modules write the same single row.
                if (hongKong && fire == fwdNone) expected << utf8("«20000619» | ");
                EXPECT_EQ(Rig::rows(m.gesamt()), expected) << c.u << " HK " << hongKong << int(fire);
            });
        }
    }
    // A failing concrete pressure under the bracket closes the rows.
    ls.u = 50;
    ls.FBetonDruckSpannung->FEta = 101;
    // The loop above ends with R30, which would suppress the extra Hong Kong row. With it the rows
    // number 3 for Hong Kong and 2 for Europe, the pressure text last in both. The utilisation of
    // 50 % shows that the pressure alone brings that text.
    position->Loads().FFeuerwiderstandsdauer = fwdNone;
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
        Rig m;
        m.result().LS = &ls;
        m.FillGesamtergebnis();
        ASSERT_EQ(m.gesamt().size(), hongKong ? 3u : 2u);
        EXPECT_EQ(Rig::text(m.gesamt().back()->s1), utf8("«1628»"));
    });
}

// ---- bracket input

namespace {

// Adds a bracket whose dimensions and loads have distinct values, so that a mixed-up field shows
// in the expected text. The report names the axes differently from the fields: the 2.5 kN of FVy
// is printed as Vx, and the 1.25 kNm of FMx as Mz.
class EuropeanBracketTest : public EuropeanFillTest {
protected:
    void SetUp() override {
        EuropeanFillTest::SetUp();
        bracket();
        TParameterBracket& b = position->Bracket();
        b.FstartX = xmm(30);
        b.Fx1 = xmm(90);
        b.Fy1 = mm(60);
        b.Fz1 = mm(40);
        b.FVy = kN(2.5);
        b.FMx = MomentRecord(1.25, mu_kNm);
    }
    template <class Rig> QStringList full() { return bracketRows<Rig>(); }
    // The short input leaves out the loads and joins its entries with commas, where the full input
    // writes groups with one entry per line.
    template <class Rig> QStringList kurz() { return bracketRowsKurz<Rig>(); }
};

} // namespace

TEST_F(EuropeanBracketTest, TopOfSlabBracketInThreeGroups) {
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
        const QString ix = utf8(hongKong ? "ch" : "Ed");
        const QStringList rows = full<Rig>();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0],
                  utf8("«1492»: | «1482» = 50 mm\n«1483» = 150 mm\n«1486» = 100 mm\n«1487» = 180 mm\n"));
        EXPECT_EQ(rows[1], utf8("«1494»: | «1480» = 150 mm\n«1481» = 2\n«1488» = ± 0 mm"));
        EXPECT_EQ(rows[2], utf8("«1493»: | «1484» = 90 mm\n«1485» = 40 mm\n«1490» N") + ix +
                               utf8(" = 4.00 kN\n«1491» Vy") + ix + utf8(" = 3.00 kN\n«1641» Vx") + ix +
                               utf8(" = 2.50 kN"));
    });
    // Without the pressure plate the first group ends in a line break after «1487»; with it the
    // two plate dimensions follow there and the group ends without one.
    position->Loads().FDruckleiste = true;
    const QStringList rows = full<EURig>();
    EXPECT_TRUE(rows[0].endsWith(utf8("«1487» = 180 mm\n«1496» = 80 mm\n«1497» = 20 mm")))
        << rows[0].toStdString();
}

TEST_F(EuropeanBracketTest, GeneralBracketWithPlateLoadsWithMomentsAndTheToleranceAlone) {
    at(cpGeneralBracket);
    position->Loads().FDruckleiste = true;
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
        const QString ix = utf8(hongKong ? "ch" : "Ed");
        const QStringList rows = full<Rig>();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0], utf8("«1537»: | «1529» = 30 mm\n«1524» = 50 mm\n«1525» = 150 mm\n«1527» = 180 mm\n"
                                "«1541» = 80 mm\n«1542» = 20 mm"));
        // All six components are expected at the general bracket. Moments of zero are written as
        // 0.00 kNm, not left out.
        EXPECT_EQ(rows[1], utf8("«1538»: | «1526» = 90 mm\n«1528» = 60 mm\n«1531» N") + ix +
                               utf8(" = 4.00 kN\n«1532» Vy") + ix + utf8(" = 3.00 kN\n«1533» Vx") + ix +
                               utf8(" = 2.50 kN\n«1534» Mz") + ix + utf8(" = 1.25 kNm\n«1535» Mx") + ix +
                               utf8(" = 0.00 kNm\n«1536» My") + ix + utf8(" = 0.00 kNm"));
        // The tolerance has a group to itself here, while at the top-of-slab bracket it closes the
        // bolt group.
        EXPECT_EQ(rows[2], utf8("«1517»: | «1530» = ± 0 mm"));
    });
    // The symbols are raised and lowered: M^{z}_{ch}.
    HKRig hk;
    use(pmHongKong);
    hk.prepare().FillBracketEingabe();
    EXPECT_TRUE(
        hk.bracket()[1]->s2.contains(utf8(" M") + hk.super("z") + hk.sub("ch") + utf8(" = 1.25 kNm")));
}

TEST_F(EuropeanBracketTest, TwoRailsFrontOverhangLessTheSpacingInTheFullInputOnly) {
    // The front overhang is 300 - 50 = 250 mm. In the full input the two-rail bracket also takes
    // off the rail spacing: 250 - 100 = 150 mm. The general bracket has the same spacing set but
    // must ignore it, and the short input states 250 mm for both.
    TParameterBracket& b = position->Bracket();
    b.Fd = mm(300);
    b.FUe = mm(50);
    position->Channel().FAbstand = mm(100);
    for (TChannelPosition where : {cpTwoRailsBracket, cpGeneralBracket}) {
        at(where);
        const char* front = where == cpTwoRailsBracket ? "«1525» = 150 mm" : "«1525» = 250 mm";
        forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
            EXPECT_TRUE(full<Rig>().value(0).contains(utf8(front))) << int(where);
            EXPECT_TRUE(kurz<Rig>().value(0).contains(utf8("«1525» = 250 mm"))) << int(where);
        });
    }
}

TEST_F(EuropeanBracketTest, ShortInputOneRowOrTwoWithoutATrailingComma) {
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        EXPECT_EQ(
            kurz<Rig>(),
            QStringList{utf8("«1472»: | «1482» = 50 mm, «1483» = 150 mm, «1486» = 100 mm, «1487» = 180 mm, "
                             "«1480» = 150 mm, «1481» = 2, «1488» = ± 0 mm, «1484» = 90 mm, "
                             "«1485» = 40 mm")});
    });
    position->Loads().FDruckleiste = true;
    EXPECT_TRUE(
        kurz<EURig>().value(0).contains(utf8("«1487» = 180 mm, «1496» = 80 mm, «1497» = 20 mm, «1480»")));

    // The plate is still switched on, yet the front-face row is expected without plate dimensions.
    // The load distance comes from Fy1 here, 60 mm, where the top-of-slab row takes the 90 mm of
    // Fx1.
    at(cpFrontFaceBracket);
    EXPECT_EQ(kurz<EURig>(),
              QStringList{utf8("«1473»: | «1504» = 50 mm, «1505» = 150 mm, «1506» = 100 mm, «1507» = 180 mm, "
                               "«1508» = 0 mm, «1480» = 150 mm, «1481» = 2, «1512» = ± 0 mm, «1509» = 60 mm, "
                               "«1510» = 40 mm")});

    // The general bracket: its front load distance is the one the bracket input edits (Fy1).
    at(cpGeneralBracket);
    // Switched off again so that the general bracket's row has no plate entries. Its tolerance
    // stays a second row even in the short input.
    position->Loads().FDruckleiste = false;
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        EXPECT_EQ(
            kurz<Rig>(),
            (QStringList{utf8("«1474»: | «1529» = 30 mm, «1524» = 50 mm, «1525» = 150 mm, «1527» = 180 mm, "
                              "«1526» = 90 mm, «1528» = 60 mm"),
                         utf8("«1517»: | «1530» = ± 0 mm")}));
    });
}

TEST_F(EuropeanBracketTest, OneBoltPositionHasNoSpacing) {
    // A single bolt has no neighbour to measure to, so the text «1313» replaces the spacing while
    // the count of 1 is still written.
    bolts(1);
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        EXPECT_EQ(full<Rig>().value(1), utf8("«1494»: | «1480» = «1313»\n«1481» = 1\n«1488» = ± 0 mm"));
        EXPECT_TRUE(kurz<Rig>().value(0).contains(utf8("«1480» = «1313», «1481» = 1, ")));
    });
}

// ---- bracket loads

TEST_F(EuropeanBracketTest, TwoRailsGovernedByTheSecondChannel) {
    at(cpTwoRailsBracket);
    addLoadPosition(*candidate->FLaststellungList2, 50); // channel 2 governs
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool hongKong) {
        Rig m;
        m.prepare();
        // Stops here if prepare() has not picked the second channel, since the captions and the
        // note checked below depend on it. The governing load point is then overwritten by hand,
        // which has to happen after prepare() and before the fill.
        ASSERT_EQ(m.result().MassgebendeSchiene, 2);
        m.result().MassgebendeDL = 1;
        m.FillBracketLasten();
        EXPECT_EQ(m.caption("SubBracketLasten_Headline"), utf8("1. «1320»"));
        EXPECT_TRUE(m.component("SubBracketLasten_Headline").font.bold);
        EXPECT_EQ(m.rich("rtBracketLasten"), utf8("1.1 «1616»"));
        // The channel that does not govern has a plain caption. The governing one is bold and
        // carries the raised (1) that the note below the tables refers to.
        EXPECT_EQ(m.rtf("rtBracketLasten1"), m.Rich(utf8("«1092» 1 ")));
        EXPECT_EQ(m.rtf("rtBracketLasten2"),
                  m.Rich(QStringLiteral("{\\b ") + utf8("«1092» 2 ") + m.super("(1)") + u'}'));
        EXPECT_EQ(m.rich("rtBracketLastpunkte1_H1"), utf8("«1219»"));
        EXPECT_EQ(m.rich("rtBracketLastpunkte1_H2"), utf8("x [mm]"));
        EXPECT_EQ(m.rich("rtBracketLastpunkte1_H3"), utf8(hongKong ? "Nch [kN]" : "NEd [kN]"));
        EXPECT_EQ(m.rich("rtBracketLastpunkte1_H4"), utf8(hongKong ? "Vych [kN]" : "VyEd [kN]"));
        EXPECT_EQ(m.rich("rtBracketLastpunkte1_H5"), utf8(hongKong ? "Vxch [kN]" : "VxEd [kN]"));
        // The second channel's table must repeat the headings of the first, markup included. The
        // names are kept in variables because constData() points into them.
        for (int i = 1; i <= 5; ++i) {
            const QByteArray h1 = QStringLiteral("rtBracketLastpunkte1_H%1").arg(i).toLatin1();
            const QByteArray h2 = QStringLiteral("rtBracketLastpunkte2_H%1").arg(i).toLatin1();
            EXPECT_EQ(m.rtf(h2.constData()), m.rtf(h1.constData())) << i;
        }
        EXPECT_TRUE(m.component("SubBracketLastpunkte").visible);
        EXPECT_TRUE(m.component("SubBracketLasten2").visible);
        // The fake texts 20000798 and 1326 fill their slots in order; 1726 names the shift, the tolerance and
        // the largest pressure.
        const QString note = m.rtf("rtBracketLastenSummary");
        EXPECT_TRUE(note.contains(m.super("(1)") + utf8(" 2\\par "))) << note.toStdString();
        EXPECT_TRUE(Rig::plain(note).startsWith(utf8("«20000798» (1) 2\n«1326» {x} (2)\n\n«1726» ")))
            << Rig::plain(note).toStdString();
        EXPECT_EQ(m.count("ppJITPipeBracketLasten1"), 3);
        EXPECT_EQ(m.count("ppJITPipeBracketLasten2"), 3);
    });
}

TEST_F(EuropeanBracketTest, OneChannelAndNoGoverningLoadPoint) {
    at(cpGeneralBracket);
    forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
        Rig m;
        m.prepare();
        // 0 is a valid load point: the note still begins with «1326». Only the line about the
        // governing channel is missing, as there is a single channel.
        m.result().MassgebendeDL = 0;
        m.FillBracketLasten();
        EXPECT_EQ(m.rtf("rtBracketLasten1"), QString());
        EXPECT_EQ(m.rtf("rtBracketLasten2"), QString());
        // The second table is not hidden with one channel; it stays visible with no rows and an
        // empty caption.
        EXPECT_TRUE(m.component("SubBracketLasten2").visible);
        EXPECT_EQ(m.count("ppJITPipeBracketLasten1"), 3);
        EXPECT_EQ(m.count("ppJITPipeBracketLasten2"), 0);
        const QString note = Rig::plain(m.rtf("rtBracketLastenSummary"));
        EXPECT_FALSE(note.contains(utf8("«20000798»")));
        EXPECT_TRUE(note.startsWith(utf8("«1326»"))) << note.toStdString();

        Rig none;
        none.prepare();
        // -1 stands for no governing load point. The note then shrinks to the line with shift,
        // tolerance and largest pressure.
        none.result().MassgebendeDL = -1;
        none.FillBracketLasten();
        EXPECT_EQ(Rig::plain(none.rtf("rtBracketLastenSummary")), utf8("«1726» 0 mm 0 mm 0 N/mm2"));

        // Without a bracket result the largest pressure is not known.
        auto kept = std::move(ls1->FBracketResult);
        Rig unknown;
        unknown.prepare().FillBracketLasten();
        EXPECT_EQ(Rig::plain(unknown.rtf("rtBracketLastenSummary")), utf8("«1726» 0 mm 0 mm «1313»"));
        // Put back before the next pass: forBoth does not rebuild the fixture, and the Hong Kong
        // check above expects 0 N/mm2, not «1313».
        ls1->FBracketResult = std::move(kept);
    });
}

TEST_F(EuropeanBracketTest, ConcretePressureNoteWithAndWithoutThe105PercentOption) {
    at(cpGeneralBracket);
    // 104 % lies between the limits of 100 and 105, so the option alone decides whether the
    // warning «1628» closes the note. The cast relies on the fixture's result being a
    // TLaststellungEU.
    static_cast<TLaststellungEU*>(ls1)->FBetonDruckSpannung->FEta = 104;
    for (bool option105 : {true, false}) {
        forBoth([&]<class Rig>(std::type_identity<Rig>, bool) {
            Rig m;
            m.registry().Auslastung105 = option105;
            m.prepare();
            // Without a load point the note starts directly with «1726», which leaves the warning
            // at its end as the one thing that varies.
            m.result().MassgebendeDL = -1;
            m.FillBracketLasten();
            const QString note = Rig::plain(m.rtf("rtBracketLastenSummary"));
            EXPECT_EQ(note.endsWith(utf8(" «1628»")), !option105) << note.toStdString();
            EXPECT_TRUE(note.startsWith(utf8("«1726» "))) << note.toStdString();
        });
    }
}
