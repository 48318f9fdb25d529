// Bracket input and the captions and notes of the load tables of the AS 5216 and EN 1992-4 modules (the
// load-point table also of the European and Hong Kong modules).
#include "FamilyFillRig.h"

#include "model/ParameterGeometry.h"
#include "reports/DataModulReport_EU.h"

namespace {

class BracketTest : public FamilyFillTest {
protected:
    void SetUp() override {
        FamilyFillTest::SetUp();
        // Runs after the base set-up, so each test of this fixture starts from a bracket and
        // changes only what it checks.
        bracket();
    }
    template <class Rig> QStringList full() { return bracketRows<Rig>(); }
    template <class Rig> QStringList kurz() { return bracketRowsKurz<Rig>(); }
};

// Starts without the bracket of BracketTest; a test that needs a bracket position chooses it
// itself.
class LoadTablesTest : public FamilyFillTest {};

} // namespace

// The first row ends with a line break after «1487» when there is no pressure plate. With the
// plate, «1496» and «1497» follow and the row ends without a break, so both endings are compared
// exactly.
TEST_F(BracketTest, TopOfSlabBracketEndsItsDimensionsAfterTheWidthOrWithThePlate) {
    QStringList rows = full<ENRig>();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], utf8("«1492»: | «1482» = 50 mm\n«1483» = 150 mm\n«1486» = 100 mm\n«1487» = 180 mm\n"));
    EXPECT_EQ(rows[1], utf8("«1494»: | «1480» = 150 mm\n«1481» = 2\n«1488» = ± 0 mm"));
    EXPECT_TRUE(rows[2].startsWith(utf8("«1493»: | «1484» = "))) << rows[2].toStdString();
    // Stays set for the rest of the test, which is why the short report below lists the plate too.
    position->Loads().FDruckleiste = true;
    rows = full<ENRig>();
    EXPECT_TRUE(rows[0].endsWith(utf8("«1487» = 180 mm\n«1496» = 80 mm\n«1497» = 20 mm")))
        << rows[0].toStdString();

    // The short report joins dimensions, bolts and offsets into a single row, with commas where
    // the full report has line breaks.
    EXPECT_EQ(
        kurz<ASRig>(),
        QStringList{utf8("«1472»: | «1482» = 50 mm, «1483» = 150 mm, «1486» = 100 mm, «1487» = 180 mm, "
                         "«1496» = 80 mm, «1497» = 20 mm, «1480» = 150 mm, «1481» = 2, «1488» = ± 0 mm, "
                         "«1484» = 0 mm, «1485» = 0 mm")});
}

// Both reports read the same position, but only the full one takes the rail spacing off the
// overhang: 150 mm less 40 mm gives 110 mm, while the short one keeps 150 mm.
TEST_F(BracketTest, TwoRailsReduceTheFrontOverhangByTheSpacingInTheFullReportOnly) {
    at(cpTwoRailsBracket);
    const QStringList rows = full<ENRig>();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].contains(utf8("«1525» = 110 mm"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(utf8("«1538»: | «1526» = ")));
    EXPECT_EQ(rows[2], utf8("«1517»: | «1530» = ± 0 mm"));
    const QStringList shortRows = kurz<ENRig>();
    // The short report has one row fewer than the full one, so the row «1517» moves from index 2
    // to index 1.
    ASSERT_EQ(shortRows.size(), 2);
    EXPECT_TRUE(shortRows[0].contains(utf8("«1525» = 150 mm"))) << shortRows[0].toStdString();
    EXPECT_EQ(shortRows[1], utf8("«1517»: | «1530» = ± 0 mm"));
}

TEST_F(BracketTest, LoadsInTheNotationOfEachCode) {
    at(cpGeneralBracket);
    ENRig en;
    en.prepare();
    en.FillBracketEingabe();
    const QString enLoads = en.bracket()[1]->s2;
    // Searched in the raw text, so the raising and lowering of each index is checked as well;
    // plain() strips that markup and leaves only the reading order, as in MyEd.
    EXPECT_TRUE(enLoads.contains(utf8(" N") + en.sub("Ed") + utf8(" = 4 kN"))) << enLoads.toStdString();
    EXPECT_TRUE(enLoads.contains(utf8(" V") + en.super("y") + en.sub("Ed") + utf8(" = 3 kN")));
    EXPECT_TRUE(enLoads.contains(utf8(" M") + en.super("z") + en.sub("Ed") + utf8(" = ")));
    EXPECT_TRUE(ENRig::plain(enLoads).contains(utf8("«1536» MyEd = 0 kNm")));
    // The mode is changed before the second rig is made, so that its module meets a position of
    // its own code. The text of the first rig is already held in enLoads.
    use(pmAustralia);
    ASRig as;
    as.prepare();
    as.FillBracketEingabe();
    const QString asLoads = as.bracket()[1]->s2;
    // "⁕" is U+2055 in the document.
    EXPECT_TRUE(asLoads.contains(QStringLiteral(" N{\\super\\up3 \\uc1\\u8277?} = 4 kN")))
        << asLoads.toStdString();
    EXPECT_TRUE(ASRig::plain(asLoads).contains(utf8("«1533» Vx,⁕ = 2 kN")));
    EXPECT_TRUE(ASRig::plain(asLoads).contains(utf8("«1534» Mz,⁕ = 0 kNm")));
    // Checked in both directions: neither text may contain the index of the other notation.
    EXPECT_FALSE(ASRig::plain(asLoads).contains(utf8("Ed")));
    EXPECT_FALSE(ENRig::plain(enLoads).contains(utf8("⁕")));
}

TEST_F(BracketTest, NonBracketPositionsGiveNoRowsAndOneBoltHasNoSpacing) {
    // The second position has two rails but is no bracket, so the number of rails must not be what
    // brings up the rows.
    for (TChannelPosition where : {cpDecke, cpTwoRailsEqualLoads}) {
        at(where);
        EXPECT_TRUE(full<ENRig>().isEmpty()) << int(where);
        EXPECT_TRUE(kurz<ASRig>().isEmpty()) << int(where);
    }
    at(cpFrontFaceBracket);
    // With a single bolt there is no distance to print: «1480» shows the text «1313» in place of a
    // length, while the count «1481» is still given as 1.
    bolts(1);
    const QStringList rows = full<ENRig>();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].endsWith(utf8("«1508» = 0 mm\n"))) << rows[0].toStdString();
    EXPECT_EQ(rows[1], utf8("«1517»: | «1480» = «1313»\n«1481» = 1\n«1512» = ± 0 mm"));
}

// ---- load tables

TEST_F(LoadTablesTest, AnchorHeadlineByCodeLongitudinalLoadsAndTR17080) {
    // The load type has to be set before the list is fetched, because the static_cast to
    // TLoadSingle below is unchecked and relies on it.
    position->Loads().SetLoadType(ltSingle);
    position->Loads().FBemessungslasten = true;
    TLoad& load = static_cast<TLoadSingle*>(position->Loads().LoadList())->Load();
    struct Case {
        double vx;
        bool tr17080;
        const char* headline;
    };
    // Without a longitudinal load the headline is «20000787». With 2 kN it depends on the TR 17080
    // flag: «20000788» when set, «20012560» when not. The Australian headline has to stay the same
    // through all three cases.
    const Case cases[] = {
        {0, true, "1. «20000787»"}, {2, true, "1. «20000788»"}, {2, false, "1. «20012560»"}};
    for (const Case& c : cases) {
        load.FVxdesign = kN(c.vx);
        position->Laengszug().FIsTR17080 = c.tr17080;
        ENRig en;
        en.prepare().FillAnkerlasten();
        EXPECT_EQ(en.rich("AnkerLasten_Headline"), utf8(c.headline)) << c.vx;
        ASRig as;
        as.prepare().FillAnkerlasten();
        EXPECT_EQ(as.rich("AnkerLasten_Headline"), utf8("1. «20016670»"));
    }
}

// rtf() compares the markup and rich() the readable text, so a caption can fail on its raised or
// lowered parts even when its letters are right.
TEST_F(LoadTablesTest, CaptionsInTheNotationOfEachCode) {
    ENRig en;
    en.prepare().FillAnkerlasten();
    const QString kn = QStringLiteral(" [kN]");
    EXPECT_EQ(en.rich("rtAnkerlasten1_H1"), utf8("«1217»"));
    EXPECT_EQ(en.rich("rtAnkerlasten1_H2"), utf8("x [mm]"));
    EXPECT_EQ(en.rtf("rtAnkerlasten1_H3"),
              en.Rich(QStringLiteral("\\qr{N") + en.super("a") + en.sub("Ed") + kn + u'}'));
    EXPECT_EQ(en.rich("rtAnkerlasten1_H3"), utf8("NaEd [kN]"));
    EXPECT_EQ(en.rich("rtAnkerlasten1_H4"), utf8("VayEd [kN]"));
    EXPECT_EQ(en.rich("rtAnkerlasten1_H5"), utf8("VaxEd [kN]"));
    ASRig as;
    as.prepare().FillAnkerlasten();
    EXPECT_EQ(as.rich("rtAnkerlasten1_H3"), utf8("Na,⁕ [kN]"));
    EXPECT_EQ(as.rich("rtAnkerlasten1_H4"), utf8("Vay,⁕ [kN]"));

    // The rigs are used again without another prepare(); the dynamic tables have components of
    // their own and do not touch the anchor captions checked above.
    en.FillDynamischeBeanspruchungAnker();
    as.FillDynamischeBeanspruchungAnker();
    en.FillDynamischeBeanspruchungLasten();
    as.FillDynamischeBeanspruchungLasten();
    EXPECT_EQ(en.rich("DynamischeBeanspruchungAnker_H3"), utf8("ΔNaEd [kN]"));
    EXPECT_EQ(en.rich("DynamischeBeanspruchungAnker_H4"), utf8("NaEd,min [kN]"));
    // The order differs between the two Australian tables: the anchor caption puts min after the
    // star, the load caption puts it before.
    EXPECT_EQ(as.rich("DynamischeBeanspruchungAnker_H4"), utf8("Na,⁕min [kN]"));
    EXPECT_EQ(en.rich("DynamischeBeanspruchungLasten_H4"), utf8("NEd,min [kN]"));
    EXPECT_EQ(as.rich("DynamischeBeanspruchungLasten_H4"), utf8("Nmin⁕ [kN]"));
    EXPECT_EQ(as.rich("DynamischeBeanspruchungLasten_H2"), utf8("x [mm]"));
    // Raised and lowered as the notation says.
    EXPECT_TRUE(as.rtf("DynamischeBeanspruchungAnker_H4").contains(QStringLiteral("{\\super\\up3 a,")));
    EXPECT_TRUE(as.rtf("DynamischeBeanspruchungLasten_H4")
                    .contains(QStringLiteral("{\\sub\\dn5 min}{\\super\\up3 ")));
    // Here min shares one lowered group with Ed, where the other notation lowers min and raises
    // the star in separate groups.
    EXPECT_TRUE(
        en.rtf("DynamischeBeanspruchungLasten_H4").contains(QStringLiteral("{\\sub\\dn5 Ed,min}") + kn));
}

TEST_F(LoadTablesTest, LoadPointHeadlineByFatigueAndSeismicCategory) {
    struct Case {
        bool fatigue;
        TSeismicKategorieType seismic;
        const char* headline; // empty: hidden, captions moved up
    };
    // Fatigue decides first: with it the headline is «20000096» whatever the seismic category.
    // Without fatigue only the category CDEF brings a headline; AB and none hide it.
    const Case cases[] = {{true, seikCDEF, "«20000096»"},
                          {true, seikNone, "«20000096»"},
                          {false, seikCDEF, "«1739»"},
                          {false, seikAB, ""},
                          {false, seikNone, ""}};
    // The EN 1992-4, European and Hong Kong modules, each with its normal force caption.
    const auto check = [&]<class Rig>(const Case& c, const char* aNormalForce) {
        Rig m;
        m.prepare().FillLasten();
        // An empty headline begins with the terminating zero, so its first character tells whether
        // the headline is expected to show.
        const bool shown = *c.headline != 0;
        EXPECT_EQ(m.component("rtLastpunkteHeadline").visible, shown) << c.headline;
        if (shown) {
            EXPECT_EQ(m.rich("rtLastpunkteHeadline"), utf8("0.1 ") + utf8(c.headline));
        }
        // A hidden headline must leave no gap: the captions then sit at top 0, and with a visible
        // headline they must sit elsewhere.
        for (const char* caption : {"SubLastpunkte_H1", "SubLastpunkte_H3", "SubLastpunkte_H5"})
            EXPECT_EQ(m.component(caption).top == 0, !shown) << c.headline << caption;
        EXPECT_EQ(m.count("ppJITPipeLasten"), 3);
        EXPECT_EQ(m.rich("SubLastpunkte_H1"), utf8("«1219»"));
        EXPECT_EQ(m.rich("SubLastpunkte_H3"), utf8(aNormalForce)) << c.headline;
    };
    for (const Case& c : cases) {
        position->Loads().FDynamischeBelastung = c.fatigue;
        position->Loads().FSeismicKategorieType = c.seismic;
        // The rig type appears in none of the lambda's parameters and cannot be deduced, so the
        // call operator is named with its template argument.
        check.template operator()<ENRig>(c, "NEd [kN]");
        use(pmEurope);
        check.template operator()<FillRig<TDataModulReport_EU>>(c, "NEd [kN]");
        use(pmHongKong);
        check.template operator()<FillRig<TDataModulReport_HK>>(c, "Nch [kN]");
        // Back to the first mode, because the next round begins with the EN 1992-4 module again.
        use(pmEN1992_4_2018);
    }
}

// A new rig is filled for each setting, so the visibility seen in the second round cannot be left
// over from the first.
TEST_F(LoadTablesTest, SimplifiedFatigueHidesTheMinimumColumn) {
    for (bool simplified : {false, true}) {
        position->Loads().FIsVereinfachterNachweis = simplified;
        ENRig en;
        en.prepare().FillDynamischeBeanspruchungLasten();
        EXPECT_EQ(en.component("DynamischeBeanspruchungLasten_H4").visible, !simplified);
    }
}

// The marker (1) belongs to the governing channel and (2) to the governing load point. Each
// appears at its place in the tables and again in the note that explains it.
TEST_F(LoadTablesTest, TwoRailBracketMarksTheGoverningChannelAndLoadPoint) {
    at(cpTwoRailsBracket);
    addLoadPosition(*candidate->FLaststellungList2, 50); // channel 2 governs
    ENRig en;
    en.prepare();
    // Stops the test here if the added load does not make channel 2 govern, since the expected
    // captions and the note depend on it.
    ASSERT_EQ(en.result().MassgebendeSchiene, 2);
    // Set by hand after prepare() and before the fill, which takes the governing load point from
    // the result.
    en.result().MassgebendeDL = 2;
    en.FillBracketLasten();
    // Only the governing channel is bold and marked; the caption of channel 1 stays plain.
    EXPECT_EQ(en.rtf("rtBracketLasten2"),
              en.Rich(QStringLiteral("{\\b ") + utf8("«1092» 2 ") + en.super("(1)") + u'}'));
    EXPECT_EQ(en.rich("rtBracketLasten1"), utf8("«1092» 1 "));
    EXPECT_EQ(en.rtf("rtBracketLastpunkte2_H3"), en.rtf("rtBracketLastpunkte1_H3"));
    EXPECT_EQ(en.rich("rtBracketLastpunkte1_H3"), utf8("NcbEd [kN]"));
    // The fake text 1326 has one slot: it shows the raised marker only.
    const QString note = en.rtf("rtBracketLastenSummary");
    EXPECT_TRUE(note.contains(en.super("(1)") + utf8(" 2\\par "))) << note.toStdString();
    EXPECT_TRUE(note.contains(en.super("(2)") + utf8("\\par \\par "))) << note.toStdString();
    // The note in order: the channel marker with channel number 2, the load point marker, an empty
    // line, then the shift note with 0 mm and 150 mm.
    EXPECT_TRUE(
        ENRig::plain(note).startsWith(utf8("«20000798» (1) 2\n«1326» {x} (2)\n\n«1726» 0 mm 150 mm ")))
        << ENRig::plain(note).toStdString();
    EXPECT_EQ(en.count("ppJITPipeBracketLasten1"), 3);
    EXPECT_EQ(en.count("ppJITPipeBracketLasten2"), 3);
    EXPECT_EQ(en.caption("SubBracketLasten_Headline"), utf8("1. «1320»"));
    EXPECT_EQ(en.rich("rtBracketLasten"), utf8("1.1 «1616»"));
}

// With one channel there is nothing to tell apart, so both channel captions stay empty and the
// note begins with the load point text «1326» instead of the channel text «20000798».
TEST_F(LoadTablesTest, SingleChannelBracketNoteAndNoGoverningLoad) {
    at(cpGeneralBracket);
    ENRig en;
    en.prepare();
    en.result().MassgebendeDL = 1;
    en.FillBracketLasten();
    EXPECT_EQ(en.rtf("rtBracketLasten1"), QString());
    EXPECT_EQ(en.rtf("rtBracketLasten2"), QString());
    // The second table gets no rows, yet its component stays visible; an empty table is not the
    // same as a hidden one here.
    EXPECT_EQ(en.count("ppJITPipeBracketLasten2"), 0);
    EXPECT_TRUE(en.component("SubBracketLasten2").visible);
    QString note = ENRig::plain(en.rtf("rtBracketLastenSummary"));
    EXPECT_FALSE(note.contains(utf8("«20000798»")));
    EXPECT_TRUE(note.startsWith(utf8("«1326»"))) << note.toStdString();

    // No governing design load: the shift note alone, with the pressure warning when it fails.
    ENRig none;
    // MassgebendeDL is not set on this rig, unlike on the one above, and so the «1326» part drops
    // out of the note.
    none.prepare();
    // FEta is in percent, so 120 means 1.2 times the allowed pressure. It has to be set before the
    // fill for the warning «1628» to end the note.
    static_cast<TLaststellungEU*>(ls1)->FBetonDruckSpannung->FEta = 120;
    none.FillBracketLasten();
    note = ENRig::plain(none.rtf("rtBracketLastenSummary"));
    EXPECT_TRUE(note.startsWith(utf8("«1726» "))) << note.toStdString();
    EXPECT_TRUE(note.endsWith(utf8(" «1628»"))) << note.toStdString();
}

// ---- whole reports through the engine

namespace {

// Renders a whole report without a picture source and returns only its text. The line break after
// each page keeps the last words of one page from running into the first of the next, which could
// make a searched text appear by chance.
template <class Module> QString renderedText(TReportType aType) {
    Module module;
    module.UpdateReport(nullptr);
    module.SetReportType(aType);
    QString all;
    for (const auto& page : report::render::renderDisplayList(module.ppReportMain()).pages)
        all += page.plainText() + u'\n';
    return all;
}

} // namespace

TEST_F(LoadTablesTest, ReportsOfEachCodeKeepToTheirActionNotation) {
    at(cpGeneralBracket);
    bolts(2);
    // Switches on the dynamic load tables, whose captions with Δ and min are looked for in the
    // European and Hong Kong reports below.
    position->Loads().FDynamischeBelastung = true;
    const QString en = renderedText<TDataModulReport_EN1992_4>(rtLang);
    EXPECT_TRUE(en.contains(utf8("Ed"))) << en.toStdString();
    // Looking through the whole text finds a wrong symbol in any table or check, not only in the
    // captions tested one by one above.
    EXPECT_FALSE(en.contains(utf8("⁕")));
    EXPECT_TRUE(en.contains(utf8("«20000787»")));
    use(pmAustralia);
    const QString as = renderedText<TDataModulReport_AS5216>(rtLang);
    EXPECT_TRUE(as.contains(utf8("⁕"))) << as.toStdString();
    EXPECT_FALSE(as.contains(utf8("Ed")));
    EXPECT_TRUE(as.contains(utf8("«20016670»")));
    EXPECT_TRUE(renderedText<TDataModulReport_AS5216>(rtKurz).contains(utf8("«1474»:")));
    use(pmEurope);
    const QString eu = renderedText<TDataModulReport_EU>(rtLang);
    for (const char* part :
         {"«1537»:", "«1324»", "«1616»", "NEd [kN]", "ΔNaEd [kN]", "NaEd,min [kN]", "«1675»"})
        EXPECT_TRUE(eu.contains(utf8(part))) << part << "\n" << eu.toStdString();
    EXPECT_FALSE(eu.contains(utf8("⁕")));
    use(pmHongKong);
    const QString hk = renderedText<TDataModulReport_HK>(rtLang);
    for (const char* part : {"«1537»:", "«1324»", "Nch [kN]", "ΔNach [kN]", "Nach,min [kN]", "«20000617»"})
        EXPECT_TRUE(hk.contains(utf8(part))) << part << "\n" << hk.toStdString();
    // NaEd is not covered by NEd, since the a stands in between, so each symbol is looked for by
    // itself.
    for (const char* european : {"NEd", "VyEd", "NaEd", "ΔNaEd", "«1675»"})
        EXPECT_FALSE(hk.contains(utf8(european))) << european;
    EXPECT_TRUE(renderedText<TDataModulReport_HK>(rtKurz).contains(utf8("«1474»:")));
}

// Covers two report types that the other tests leave out, each with a country variant of the
// module. P-12 has no «» around it, so it shows that data, and not just captions from the text
// library, reaches the part list.
TEST_F(LoadTablesTest, TenderTextsAndPartListPrint) {
    const QString tender = renderedText<TDataModulReport_EN1992_4_D>(rtAuschreibungstexte);
    EXPECT_TRUE(tender.contains(utf8("«1269»")));
    EXPECT_TRUE(tender.contains(utf8("«1466»")));
    const QString parts = renderedText<TDataModulReport_EN1992_4_UK>(rtStueckliste);
    EXPECT_TRUE(parts.contains(utf8("«1374»")));
    EXPECT_TRUE(parts.contains(utf8("P-12")));
}
