// The bracket input, its short form and the bracket load section of the North-American modules.
#include "NorthAmericanFillRig.h"

#include "model/ParameterGeometry.h"

namespace {

// Feeds one bracket, given in inches and pounds, to the three North-American modules and checks
// the texts they print. full() and kurz() run the long and the short input and return one row list
// per code, the first in inches and pounds, the other two in metric units. lasten() fills the load
// section for US imperial alone. The expected numbers come from the values in the set-up, so a
// change there moves the expected texts too. Tests change position, loads or options first and
// fill afterwards.
class NorthAmericanBracketTest : public NorthAmericanFillTest {
protected:
    void SetUp() override {
        NorthAmericanFillTest::SetUp();
        TParameterBracket& b = position->Bracket();
        b.FUe = inch(2);
        b.Fd = inch(8);
        b.Fh = inch(4);
        // Fb reads 7.000 in but 175 mm, not 7 × 25.4 = 177.8, so values made with xinch do not
        // follow the plain conversion that inch values do: inch(4) prints as 102 mm.
        b.Fb = xinch(7);
        b.Fbp = inch(3);
        b.Fcp = inch(1);
        b.FN = ForceRecord{1000, fu_lbf};
        // The field names differ from the printed ones: FVz appears as Vyua (500 lbs) and FVy as
        // Vxua (250 lbs).
        b.FVz = ForceRecord{500, fu_lbf};
        b.FVy = ForceRecord{250, fu_lbf};
        position->Channel().FAbstand = inch(1.5);
        bolts(2);
        position->Bracket().ScrewPositions().Items(1).Fx = xinch(6);
        at(cpTopOfSlabBracket);
    }
    std::array<QStringList, 3> full() {
        return each([](auto& r) { r.FillBracketEingabe(); }, [](auto& r) { return r.rows(r.bracket()); });
    }
    std::array<QStringList, 3> kurz() {
        return each([](auto& r) { r.FillBracketEingabeKurz(); }, [](auto& r) { return r.rows(r.eingabe()); });
    }
    // The bracket load section of a US imperial module over the candidate's load positions.
    std::unique_ptr<USiRig> lasten(int aGoverningLoad = -1) {
        code(pmUSA_imperial);
        auto r = std::make_unique<USiRig>();
        r->prepare();
        // Set after prepare(), so nothing that call does can replace it. The default -1 stands for
        // no governing design load.
        r->result().MassgebendeDL = aGoverningLoad;
        r->FillBracketLasten();
        return r;
    }
};

} // namespace

TEST_F(NorthAmericanBracketTest, TopOfSlabBracketInEachCode) {
    auto all = full();
    ASSERT_EQ(all[0].size(), 3);
    // «1483» is Fd less FUe, 8 - 2 = 6 in.
    EXPECT_EQ(all[0][0], utf8("«1492»: | «1482» = 2.000 in\n«1483» = 6.000 in\n«1486» = 4.000 in\n«1487» = "
                              "7.000 in\n"));
    EXPECT_EQ(all[0][1], utf8("«1494»: | «1480» = 6.000 in\n«1481» = 2\n«1488» = ± 0.000 in"));
    EXPECT_EQ(all[0][2], utf8("«1493»: | «1484» = 0.000 in\n«1485» = 0.000 in\n«1017» Nua = 1000 lbs\n«1053» "
                              "Vyua = 500 lbs\n«1053» Vxua = 250 lbs"));
    // Metric lengths are rounded to whole millimetres: 2 in = 50.8 gives 51, 6 in = 152.4 gives
    // 152.
    EXPECT_EQ(all[1][0],
              utf8("«1492»: | «1482» = 51 mm\n«1483» = 152 mm\n«1486» = 102 mm\n«1487» = 175 mm\n"));
    // 250 lbf × 4.448 = 1112 N, printed in kN with two decimals.
    EXPECT_TRUE(all[1][2].endsWith(utf8("«1053» Vxua = 1.11 kN"))) << all[1][2].toStdString();
    EXPECT_EQ(all[2], all[1]);
    // With the pressure plate six lines, without a break at the end.
    position->Loads().FDruckleiste = true;
    all = full();
    EXPECT_TRUE(all[0][0].endsWith(utf8("«1487» = 7.000 in\n«1496» = 3.000 in\n«1497» = 1.000 in")));
    // The short form joins the values of the long rows into one comma-separated row and leaves the
    // loads out.
    EXPECT_EQ(kurz()[0],
              QStringList{utf8("«1472»: | «1482» = 2.000 in, «1483» = 6.000 in, «1486» = 4.000 in, "
                               "«1487» = 7.000 in, «1496» = 3.000 in, «1497» = 1.000 in, «1480» = "
                               "6.000 in, «1481» = 2, «1488» = ± 0.000 in, «1484» = 0.000 in, «1485» "
                               "= 0.000 in")});
    // The QEV kind prints like its base kind.
    const auto plain = full();
    at(cpTopOfSlabBracket_QEV);
    EXPECT_EQ(full(), plain);
}

TEST_F(NorthAmericanBracketTest, GeneralAndTwoRailBrackets) {
    at(cpGeneralBracket);
    const auto general = full();
    ASSERT_EQ(general[0].size(), 3);
    EXPECT_TRUE(general[0][0].contains(utf8("«1525» = 6.000 in"))) << general[0][0].toStdString();
    EXPECT_EQ(general[0][1],
              utf8("«1538»: | «1526» = 0.000 in\n«1528» = 0.000 in\n«1017» Nua = 1000 lbs\n«1053» "
                   "Vyua = 500 lbs\n«1053» Vxua = 250 lbs\n«1534» Mzua = 0 lb-in\n«1743» Mxua = 0 "
                   "lb-in\n«1743» Myua = 0 lb-in"));
    EXPECT_EQ(general[0][2], utf8("«1517»: | «1530» = ± 0.000 in"));
    EXPECT_TRUE(general[1][1].endsWith(utf8("«1743» Myua = 0.00 kNm"))) << general[1][1].toStdString();
    at(cpGeneralBracket_QEV);
    EXPECT_EQ(full(), general);

    // Two rails: the front overhang less the channel spacing in both inputs.
    at(cpTwoRailsBracket);
    // 8 - 2 = 6 in, as the general bracket prints, less the 1.5 in of FAbstand gives 4.5 in.
    EXPECT_TRUE(full()[0][0].contains(utf8("«1525» = 4.500 in")));
    const auto shortRows = kurz();
    ASSERT_EQ(shortRows[0].size(), 2);
    EXPECT_TRUE(shortRows[0][0].contains(utf8("«1525» = 4.500 in"))) << shortRows[0][0].toStdString();
    EXPECT_EQ(shortRows[0][1], utf8("«1517»: | «1530» = ± 0.000 in"));
    EXPECT_EQ(shortRows[1][1], utf8("«1517»: | «1530» = ± 0 mm"));
}

TEST_F(NorthAmericanBracketTest, LoadLinesBySeismicCategory) {
    at(cpGeneralBracket);
    position->Loads().FSeismicKategorieType = seikAB;
    const auto ab = full();
    position->Loads().FSeismicKategorieType = seikNone;
    // seikAB and no category share the labels Nua, Vyua and Vxua; seikCDEF below switches to NuE,
    // VyuE and VxuE, with the values unchanged.
    EXPECT_EQ(full(), ab);
    position->Loads().FSeismicKategorieType = seikCDEF;
    const QString loads = full()[0][1];
    EXPECT_EQ(loads,
              utf8("«1538»: | «1526» = 0.000 in\n«1528» = 0.000 in\nNuE = 1000 lbs\nVyuE = 500 lbs\nVxuE "
                   "= 250 lbs\nMzuE = 0 lb-in\nMxuE = 0 lb-in\nMyuE = 0 lb-in"));
}

TEST_F(NorthAmericanBracketTest, PositionsWithoutBracketGiveNoRows) {
    for (TChannelPosition where : {cpDecke, cpTwoRailsEqualLoads, cpStirnseitig}) {
        at(where);
        for (const QStringList& rows : full())
            EXPECT_TRUE(rows.isEmpty()) << int(where);
        for (const QStringList& rows : kurz())
            EXPECT_TRUE(rows.isEmpty()) << int(where);
    }
}

TEST_F(NorthAmericanBracketTest, LoadSectionOfASingleChannel) {
    auto r = lasten();
    EXPECT_EQ(r->caption("SubBracketLasten_Headline"), utf8("1. «1320»"));
    EXPECT_EQ(r->rich("rtBracketLasten"), utf8("1.1 «1616»"));
    EXPECT_EQ(r->rich("rtBracketLastpunkte1_H1"), utf8("«1219»"));
    EXPECT_EQ(r->rich("rtBracketLastpunkte1_H2"), utf8("x [in]"));
    EXPECT_EQ(r->rich("rtBracketLastpunkte1_H3"), utf8("Nua [lbs]"));
    EXPECT_EQ(r->rich("rtBracketLastpunkte1_H4"), utf8("Vyua [lbs]"));
    EXPECT_EQ(r->rich("rtBracketLastpunkte1_H5"), utf8("Vxua [lbs]"));
    // With one channel the tables carry no channel heading, and the second pipe stays at 0
    // records.
    EXPECT_EQ(r->rtf("rtBracketLasten1"), QString());
    EXPECT_EQ(r->rtf("rtBracketLasten2"), QString());
    EXPECT_TRUE(r->component("SubBracketLasten2").visible);
    EXPECT_EQ(r->count("ppJITPipeBracketLasten1"), 3);
    EXPECT_EQ(r->count("ppJITPipeBracketLasten2"), 0);
    // No governing design load: text 1726 alone, then the conversion note.
    const QString note = r->rich("rtBracketLastenSummary");
    EXPECT_TRUE(note.startsWith(utf8("«1726» "))) << note.toStdString();
    EXPECT_TRUE(note.endsWith(utf8(" «1686»"))) << note.toStdString();
    // US metric: millimetres, kilonewtons and no conversion note.
    code(pmUSA_metric);
    USmRig m;
    m.prepare();
    m.FillBracketLasten();
    EXPECT_EQ(m.rich("rtBracketLastpunkte1_H2"), utf8("x [mm]"));
    EXPECT_EQ(m.rich("rtBracketLastpunkte1_H5"), utf8("Vxua [kN]"));
    EXPECT_FALSE(m.rich("rtBracketLastenSummary").contains(utf8("«1686»")));
}

TEST_F(NorthAmericanBracketTest, TwoRailsMarkTheGoverningChannelAndLoadPoint) {
    at(cpTwoRailsBracket);
    // Has to be added before lasten(), because the governing channel is worked out in there from
    // the load positions.
    addLoadPosition(*candidate->FLaststellungList2, 50); // channel 2 governs
    auto r = lasten(1);
    // The channel number counts from 1, and the bold heading and the note below both depend on it.
    // The (1) after channel 2 in the heading is the marker that the note repeats.
    ASSERT_EQ(r->result().MassgebendeSchiene, 2);
    EXPECT_EQ(r->rtf("rtBracketLasten2"),
              r->Rich(QStringLiteral("{\\b ") + utf8("«1092» 2 ") + r->super("(1)") + u'}'));
    EXPECT_EQ(r->rich("rtBracketLasten1"), utf8("«1092» 1 "));
    EXPECT_EQ(r->rtf("rtBracketLastpunkte2_H4"), r->rtf("rtBracketLastpunkte1_H4"));
    const QString note = r->rich("rtBracketLastenSummary");
    EXPECT_TRUE(note.startsWith(utf8("«20000798» (1) 2\n«1326» {x} (2)\n\n«1726» "))) << note.toStdString();
    EXPECT_EQ(r->count("ppJITPipeBracketLasten2"), 3);
}

TEST_F(NorthAmericanBracketTest, SubHeadlineBySeismicCategoryAndOption) {
    struct Case {
        TSeismicKategorieType category;
        TSeismicType option;
        const char* headline;
    };
    // Ω0 needs both seikCDEF and seiOptionD: option B drops it, and option D under another
    // category keeps the plain headline «1616».
    const Case cases[] = {
        {seikCDEF, seiOptionD, "1.1 «20000839» *  Ω0"},
        {seikCDEF, seiOptionB, "1.1 «20000839»"},
        {seikAB, seiOptionD, "1.1 «1616»"},
        {seikNone, seiOptionD, "1.1 «1616»"},
    };
    for (const Case& c : cases) {
        position->Loads().FSeismicKategorieType = c.category;
        position->Loads().FSeismicType = c.option;
        EXPECT_EQ(lasten()->rich("rtBracketLasten"), utf8(c.headline));
    }
}

TEST_F(NorthAmericanBracketTest, PressureOverTheLimitAddsItsNoteUnlessThe105PercentOptionAcceptsIt) {
    // 103 lies over 100 but under 105, so the note «1628» hangs on the option alone. The cast is
    // unchecked and needs ls1 to be a TLaststellungEU.
    static_cast<TLaststellungEU*>(ls1)->FBetonDruckSpannung->FEta = 103;
    for (bool option : {false, true}) {
        code(pmUSA_imperial);
        USiRig r;
        // Set before prepare() and the fill; lasten() builds its own module and leaves no place
        // for this.
        r.registry().Auslastung105 = option;
        r.prepare();
        r.FillBracketLasten();
        EXPECT_EQ(r.rich("rtBracketLastenSummary").contains(utf8("«1628»")), !option) << option;
    }
}
