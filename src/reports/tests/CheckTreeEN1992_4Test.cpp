// The design-check statement of the EN 1992-4 full report: the sections by the interaction record, their
// titles, the shear section's builders, the combined section by format, and FillNachweise end to end.
#include "CheckRecords.h"
#include "CheckRows.h"
#include "model/Laststellung.h"
#include "model/ParameterLaengszug.h"
#include "model/ZRBProject.h"
#include "report/render/Renderer.h"

namespace {

// Opens the section builders to the tests through using-declarations, so one section can be built
// on a module without running the whole report. The helpers read back what a builder has left in
// the headline arrays and in the labels of the main report.
class TreeEN : public EN {
public:
    using TDataModulReport_EN1992_4::BuildNachweiseInteraktion;
    using TDataModulReport_EN1992_4::BuildNachweiseQuer;
    using TDataModulReport_EN1992_4::BuildNachweiseZug;
    using TDataModulReportEN1992_4Family::SectionsOf;
    const TCalculationResult& result() const { return FResult; }
    // The headlines of level 1 and 2 as they are numbered.
    QStringList headlines() const {
        // Grouped by level, not in reading order: every level 1 headline comes before the first of
        // level 2. With a single section, index 0 is therefore the section and the following
        // indexes are its sub-sections, which the tests below rely on.
        QStringList out;
        for (const auto& h : FNachweis1Array)
            out << h->s1;
        for (const auto& h : FNachweis2Array)
            out << h->s1;
        return out;
    }
    // Yields a null string when no headline was written, so a builder that writes nothing fails
    // the comparison in the test instead of reading past the end of the array.
    QString title() const { return FNachweis1Array.empty() ? QString() : FNachweis1Array[0]->s1; }
    QString note(const char* aName) const {
        return plain(ppReportMain().find<report::RichTextLabel>(QLatin1String(aName)).richText);
    }
    bool noteVisible(const char* aName) const {
        return ppReportMain().find<report::RichTextLabel>(QLatin1String(aName)).visible;
    }
};

// Holds one set of records built anew for each test, so a test may reset or overwrite them without
// affecting the next one. Position, rail and candidate come from the base fixture.
class CheckTreeEN1992_4Test : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        position->SetProductMode(pmEN1992_4_2018);
    }
    void longitudinalLoads() {
        position->Loads().FBemessungslasten = true;
        position->Loads().LoadList()->Items(0).FVxdesign = kN(2);
    }
    TAnchorLoadEN1992_4 anchor;
    TDesignLoadEN1992_4 load;
    TInteraktionResultEN1992_4 ir;
    // The suffixes begin with a blank. Direction titles end with one of their own, which explains
    // the two blanks in expected titles such as "«1337» Y  (A1)".
    const QString anchorSuffix = QStringLiteral(" (A1)");
    const QString loadSuffix = QStringLiteral(" (L2)");
};

} // namespace

TEST_F(CheckTreeEN1992_4Test, SectionsByTheInteractionRecord) {
    struct Case {
        const char* name;
        // Each number goes into one field of the record: n to the channel under the load, vy to
        // the anchor's concrete, vx to the anchor's steel, bolt to the screw. A single non-zero
        // utilisation there has to be enough to bring in its section.
        double n, vy, vx, bolt;
        bool tension, shear, combined;
    };
    // The combined section does not need tension: vy 20 with vx 10 is enough, while vy 20 alone
    // gives shear only. Bolt shear counts as shear too, so n 40 with bolt 5 brings in all three
    // sections.
    const Case cases[] = {
        {"pure tension", 40, 0, 0, 0, true, false, false},
        {"shear in both directions", 0, 20, 10, 0, false, true, true},
        {"tension and shear along", 40, 0, 10, 0, true, true, true},
        {"tension and bolt shear", 40, 0, 0, 5, true, true, true},
        {"shear across alone", 0, 20, 0, 0, false, true, false},
        {"nothing", 0, 0, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record per case, so that no utilisation of the case before remains set.
        TInteraktionResultEN1992_4 r;
        r.betaNLoadRail = c.n;
        r.betaVyAnchorBeton = c.vy;
        r.betaVxAnchorStahl = c.vx;
        r.betaVLoadScrew = c.bolt;
        // Called on the class with nothing but the record: the choice of sections depends on
        // neither rail nor position.
        const auto s = TreeEN::SectionsOf(r);
        EXPECT_EQ(s.tension, c.tension);
        EXPECT_EQ(s.shear, c.shear);
        EXPECT_EQ(s.combined, c.combined);
    }
}

TEST_F(CheckTreeEN1992_4Test, SectionTitlesByFireRebarAnchorsQEVAndLongitudinalLoads) {
    struct Case {
        const char* name;
        TFeuerwiderstandsdauer fire;
        TAnkertyp anchorType;
        TChannelPosition at;
        bool longitudinal, tr17080;
        const char *tension, *shear, *combined;
    };
    // Read by column, the tension title follows fire and anchor type only. The TR 17080 flag has
    // an effect on the other two only together with longitudinal loads: "rebar anchors" sets it
    // without such loads and keeps «20000791» and «20000793». The QEV bracket replaces the shear
    // title alone; its combined title equals that of TR 17080 under fire.
    const Case cases[] = {
        {"plain", fwdNone, atR, cpDecke, false, false, "«20000789»", "«20000791»", "«20000793»"},
        {"rebar anchors", fwdNone, atRT, cpDecke, false, true, "«20000795»", "«20000791»", "«20000793»"},
        {"fire", fwdR90, atR, cpDecke, false, false, "«20001209»", "«20001213»", "«20001215»"},
        {"rebar anchors under fire", fwdR90, atRT, cpDecke, false, false, "«20001212»", "«20001213»",
         "«20001215»"},
        {"longitudinal loads", fwdNone, atR, cpDecke, true, false, "«20000789»", "«20000792»", "«20000794»"},
        {"longitudinal loads under fire", fwdR60, atR, cpDecke, true, false, "«20001209»", "«20001214»",
         "«20001216»"},
        {"TR 17080", fwdNone, atR, cpDecke, true, true, "«20000789»", "«20012561»", "«20012563»"},
        {"TR 17080 under fire", fwdR30, atR, cpDecke, true, true, "«20001209»", "«20012562»", "«20012564»"},
        {"QEV bracket", fwdR90, atR, cpGeneralBracket_QEV, true, true, "«20001209»", "«20011133»",
         "«20012564»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Position and rail are shared by all cases, so each case sets every input again. Leaving
        // one out would carry the value of the previous row into the next.
        position->Loads().FFeuerwiderstandsdauer = c.fire;
        rail->SetAnkertyp(c.anchorType);
        position->Geometry().FChannelPosition = c.at;
        position->Laengszug().FIsTR17080 = c.tr17080;
        position->Loads().FBemessungslasten = c.longitudinal;
        // The load is written in both directions, 2 kN or 0, because a row without longitudinal
        // loads may follow one that had them.
        position->Loads().LoadList()->Items(0).FVxdesign = kN(c.longitudinal ? 2 : 0);
        // One module per section, since title() reads only the first level 1 headline. In a shared
        // module the second and third title would never be looked at.
        TreeEN z, q, i;
        for (TreeEN* m : {&z, &q, &i})
            m->setRail(rail);
        z.BuildNachweiseZug(anchorSuffix, loadSuffix, &anchor, &load);
        // The interaction record is passed as constructed: a builder called directly writes its
        // title without a result having been entered.
        q.BuildNachweiseQuer(anchorSuffix, loadSuffix, &anchor, &load, ir);
        i.BuildNachweiseInteraktion(anchorSuffix, loadSuffix, &anchor, &load, ir);
        // Only the part after the section number is compared. The expected text goes through
        // fromUtf8 because the guillemets are not ASCII and would be misread as Latin-1.
        EXPECT_TRUE(z.title().endsWith(QLatin1String(". ") + QString::fromUtf8(c.tension)))
            << z.title().toStdString();
        EXPECT_TRUE(q.title().endsWith(QLatin1String(". ") + QString::fromUtf8(c.shear)))
            << q.title().toStdString();
        EXPECT_TRUE(i.title().endsWith(QLatin1String(". ") + QString::fromUtf8(c.combined)))
            << i.title().toStdString();
    }
}

TEST_F(CheckTreeEN1992_4Test, TensionSectionHasItsTwoSubSections) {
    TreeEN m;
    m.setRail(rail);
    m.BuildNachweiseZug(anchorSuffix, loadSuffix, &anchor, &load);
    const QStringList h = m.headlines();
    // One headline of level 1 plus two of level 2. This is an assertion that stops the test, as
    // the indexes below need all three.
    ASSERT_EQ(h.size(), 3);
    // Takes the text before the first dot, so the test does not fix the section number itself. A
    // headline starting with "3. " gives "3", and the sub-sections must then start with "3.1" and
    // "3.2".
    const QString number = h[0].section(u'.', 0, 0);
    EXPECT_EQ(h[1], number + QStringLiteral(".1 «1330»"));
    EXPECT_EQ(h[2], number + QStringLiteral(".2 «1331»"));
    const QStringList t = titles(m.rows());
    // The anchor's two rows have to come first and in this order.
    EXPECT_EQ(t.mid(0, 2), (QStringList{"«1337» (A1)", "«1338» (A1)"}));
    // The anchor's checks carry the anchor suffix, the load point's the load suffix.
    for (const QString& row : t)
        EXPECT_TRUE(row.contains(anchorSuffix) || row.contains(loadSuffix)) << row.toStdString();
}

TEST_F(CheckTreeEN1992_4Test, ShearSectionBuildersByDirectionAndBoltShear) {
    // Both records are marked as performed for all cases. A missing bolt row is thus due to a bolt
    // utilisation of 0, not to an unperformed check, whereas the pry-out row across appears even
    // in the case where vy is 0.
    anchor.FQuerYPryout->FNWGefuehrt = true;
    load.FQuerSchraube->FNWGefuehrt = true;
    struct Case {
        const char* name;
        double vy, vx, bolt;
        bool yRows, xRows, boltRows;
    };
    const Case cases[] = {
        {"along the channel only", 0, 10, 0, false, true, false},
        {"across with bolt shear", 20, 0, 5, true, false, true},
        {"both directions, no bolt shear", 20, 10, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TInteraktionResultEN1992_4 r;
        // Only steel utilisations of the anchor and the one of the screw are filled. They decide
        // which direction's rows are listed: vx 10 with vy 0 gives the X row and no Y row.
        r.betaVyAnchorStahl = c.vy;
        r.betaVxAnchorStahl = c.vx;
        r.betaVLoadScrew = c.bolt;
        // The same selection in every case, so that the rows differ through the utilisations
        // alone.
        r.NachweisAnchorStahl = tna1;
        r.NachweisLoadRail = tna1;
        TreeEN m;
        m.setRail(rail);
        m.BuildNachweiseQuer(anchorSuffix, loadSuffix, &anchor, &load, r);
        const QStringList t = titles(m.rows());
        EXPECT_EQ(t.contains(QStringLiteral("«1337» Y  (A1)")), c.yRows);
        EXPECT_EQ(t.contains(QStringLiteral("«1337» X  (A1)")), c.xRows);
        // filter() keeps the titles containing the mark, so this holds for the bolt row whatever
        // suffix it carries.
        EXPECT_EQ(t.filter(QStringLiteral("«1340»")).isEmpty(), !c.boltRows);
        // Pry-out across, performed, in the concrete block.
        EXPECT_TRUE(t.contains(QStringLiteral("«20000034» Y  (A1)")));
    }
}

TEST_F(CheckTreeEN1992_4Test, AnAnchorWithoutItsPryoutRecordsListsTheOtherChecks) {
    // Leaves null pointers, which is different from a record that exists but is not performed: the
    // builder has to test the pointer before reading the flag.
    anchor.FQuerYPryout.reset();
    anchor.FQuerYPryoutWithReinforcement.reset();
    anchor.FQuerXPryout.reset();
    // Shear across is present, so the Y rows are requested and only the pry-out row may drop out.
    ir.betaVyAnchorStahl = 20;
    ir.NachweisAnchorStahl = tna1;
    TreeEN m;
    m.setRail(rail);
    m.BuildNachweiseQuer(anchorSuffix, loadSuffix, &anchor, &load, ir);
    const QStringList t = titles(m.rows());
    EXPECT_TRUE(t.contains(QStringLiteral("«1337» Y  (A1)")));
    EXPECT_TRUE(t.filter(QStringLiteral("«20000034»")).isEmpty());
}

TEST_F(CheckTreeEN1992_4Test, CombinedSectionByFormat) {
    struct Case {
        const char* name;
        TChannelPosition at;
        TNachweisFormat concrete, steel;
        QStringList rows; // of the anchor
        bool allOK;
    };
    // A format can suppress the row altogether: nfFormel44_2 gives none at cpDecke and one at the
    // QEV bracket, and a missing row leaves the verdict fulfilled. The infinite steel format does
    // the opposite, giving its own row and clearing the verdict.
    const Case cases[] = {
        {"the QEV form outside the QEV positions", cpDecke, nfFormel44_2, nfFormel46_2, {}, true},
        {"the QEV form at a QEV bracket",
         cpTopOfSlabBracket_QEV,
         nfFormel44_2,
         nfFormel46_2,
         {"«1087» (A1)"},
         true},
        {"no interaction: the power form", cpDecke, nfOhneInteraktion, nfFormel46_2, {"«1087» (A1)"}, true},
        {"infinite longitudinal steel",
         cpDecke,
         nfFormel46_2,
         nfLaengsTR17080Infinite,
         {"«1352» (A1)"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        position->Geometry().FChannelPosition = c.at;
        TInteraktionResultEN1992_4 r;
        r.NachweisFormatBeton = c.concrete;
        r.NachweisFormatStahl = c.steel;
        // Utilisations and result stay the same in all cases, so row and verdict change only with
        // format and channel position. They are percentages: 50 stands for 0.50 and fulfils the
        // check.
        r.betaNAnchorBeton = 40;
        r.betaVyAnchorBeton = 30;
        r.betaVxAnchorBeton = 20;
        r.alphaAnchorBeton = 1.5;
        r.ValueAnchorBeton = 50;
        r.alphaAnchorStahl = 2;
        TreeEN m;
        // A null load leaves out the load point's part. That is why exactly one sub-headline
        // follows the section headline below, and why the row list can be compared as a whole.
        m.BuildNachweiseInteraktion(anchorSuffix, loadSuffix, &anchor, nullptr, r);
        const QStringList h = m.headlines();
        ASSERT_EQ(h.size(), 2);
        // The sub-headline exists as a record but has no text.
        EXPECT_TRUE(h[1].isEmpty());
        EXPECT_EQ(titles(m.rows()), c.rows);
        EXPECT_EQ(m.allOK(), c.allOK);
        if (!c.allOK) {
            EXPECT_TRUE(m.lines().value(0).contains(QString::fromUtf8("∞")))
                << m.lines().value(0).toStdString();
        }
    }
    // The load point: the channel line, then the bolt's line ("not applicable" without interaction).
    TInteraktionResultEN1992_4 r;
    // The loop has left the channel position at cpDecke, the value of its last case.
    r.NachweisFormatRail = nfFormel3ThermePowerAlpha;
    r.NachweisFormatScrew = nfOhneInteraktion;
    r.betaNLoadRail = 40;
    r.betaVyLoadRail = 80;
    r.alphaLoadRail = 1.5;
    // Both utilisations lie below 100, so the expected " > 1" has to come from this stored result:
    // 110 is shown as a ratio and exceeds 1.
    r.ValueLoadRail = 110;
    TreeEN m;
    // The mirror case of the loop, with a null anchor, so only the rows of the load point remain.
    m.BuildNachweiseInteraktion(anchorSuffix, loadSuffix, nullptr, &load, r);
    EXPECT_EQ(titles(m.rows()), (QStringList{"«1092» (L2)", "«1209» (L2)"}));
    EXPECT_TRUE(m.lines().value(0).endsWith(QStringLiteral(" > 1"))) << m.lines().value(0).toStdString();
    EXPECT_FALSE(m.allOK());
}

TEST_F(CheckTreeEN1992_4Test, FillNachweiseEndToEnd) {
    // Removes the load positions the base fixture may have entered, so that the governing records
    // can only come from the ones built here.
    candidate->FLaststellungList->Clear();
    TCustomLaststellung* ls =
        candidate->FLaststellungList->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100);
    // The records below are cast without a check, so the test first makes sure that the product
    // mode has produced the EN 1992-4 type.
    ASSERT_NE(dynamic_cast<TLaststellungEN1992_4*>(ls), nullptr);
    // The maxima are put at different indexes: the anchors get 20, 60, 20 and the loads 10, 20,
    // 30. Anchor 1 and load 2 must govern, so mixing up the two searches would show.
    for (int i = 0; i < 3; ++i) {
        auto* a =
            static_cast<TAnchorLoadEN1992_4*>(ls->Ankerlasten().NewAnchorload(pmEN1992_4_2018, atR, false));
        a->Fx = xmm(50.0 + 100.0 * i);
        a->FZugAnker->FNWGefuehrt = true;
        a->FZugAnker->FEta = i == 1 ? 60 : 20;
        auto* d =
            static_cast<TDesignLoadEN1992_4*>(ls->Bemessungslasten().NewDesignload(pmEN1992_4_2018, false));
        d->Fx = xmm(100.0 * (i + 1));
        d->FZugProfilschenkel->FNWGefuehrt = true;
        d->FZugProfilschenkel->FEta = 10.0 * (i + 1);
    }
    // The order matters: the report data is updated and the type set before rendering, and the
    // tests read labels and pipelines only afterwards.
    const auto render = [this](TreeEN& m) {
        m.UpdateReport(nullptr);
        m.SetReportType(rtLang);
        report::render::renderDisplayList(m.ppReportMain());
    };
    TreeEN m;
    render(m);
    // These indexes count from 0, while the note below counts from 1: index 1 appears as "2" in
    // "«1325» (4) 2".
    ASSERT_EQ(m.result().MassgebendeAL, 1);
    ASSERT_EQ(m.result().MassgebendeDL, 2);
    // Tension only: one section with its two sub-sections.
    const QStringList h = m.headlines();
    ASSERT_EQ(h.size(), 3) << h.join(u'\n').toStdString();
    EXPECT_TRUE(h[0].endsWith(QStringLiteral(". «20000789»")));
    // In the full run the row carries «1333» in brackets where the direct builder calls pass "A1".
    // The utilisation of 60 gives the verdict «300002».
    EXPECT_EQ(m.rows().value(0), QStringLiteral("«1337» («1333»)|«300002»"));
    EXPECT_TRUE(m.allOK());
    // Each pipeline has to deliver exactly as many records as the module holds at its level, or
    // rows would be lost or repeated in the report.
    EXPECT_EQ(m.ppReportMain().pipeline("ppJITPipeNachweis3")->recordCount(), int(m.level3().size()));
    EXPECT_EQ(m.ppReportMain().pipeline("ppJITPipeNachweis4")->recordCount(), int(m.level4().size()));
    EXPECT_EQ(m.note("rtAnkerlastenSummary"), QStringLiteral("«1325» (4) 2\n\n"));
    EXPECT_TRUE(m.note("rtLastenSummary").startsWith(QStringLiteral("«1326»")));
    EXPECT_TRUE(m.noteVisible("rtAnkerlastenSummary"));

    // Two rails: the governing rail's line first; under fatigue the anchor note is hidden.
    position->Geometry().FChannelPosition = cpTwoRailsBracket;
    position->Loads().FDynamischeBelastung = true;
    // A new module, so nothing of the first run is left in the headlines or notes.
    TreeEN two;
    render(two);
    const QString rails = two.note("rtAnkerlastenSummary");
    // The rail number is taken from the result and not fixed here; the test is about the order of
    // the two lines.
    EXPECT_TRUE(rails.startsWith(QStringLiteral("«20000798» (3) ") +
                                 QString::number(two.result().MassgebendeSchiene) + u'\n'))
        << rails.toStdString();
    EXPECT_TRUE(rails.endsWith(QStringLiteral("«1325» (4) 2\n\n"))) << rails.toStdString();
    // The note is still composed in full, as the two checks above show; only its visibility is
    // switched off.
    EXPECT_FALSE(two.noteVisible("rtAnkerlastenSummary"));

    // No decisive record (a load position without anchors and loads): an empty statement, all fulfilled.
    position->Geometry().FChannelPosition = cpDecke;
    // The new load position stays empty on purpose: it exists, but there is no anchor or load to
    // govern. The fatigue flag remains set from the step before.
    candidate->FLaststellungList->Clear();
    candidate->FLaststellungList->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100);
    TreeEN none;
    render(none);
    EXPECT_TRUE(none.headlines().isEmpty());
    EXPECT_TRUE(none.level3().empty());
    EXPECT_TRUE(none.allOK());
}
