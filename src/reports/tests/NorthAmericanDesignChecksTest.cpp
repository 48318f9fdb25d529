// The full design-check section of the North-American modules: which sections are built, their subtitles
// with the code references, the interaction lines and the notes under the load tables.
#include "NorthAmericanReportFixture.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

namespace {

// Fills the design-check section of the US and Canadian modules and checks the sections, their
// subtitles, the check titles, the interaction lines and the notes. The tests set utilisations in
// the shared interaction record, and the channel, bolt and position properties, then build a
// module and hand it the governing anchor and load records; only the last test lets the module
// find these itself. The output forms a tree of sections, headlines, titles and formula lines,
// which the tests read back level by level. State must be complete before the fill, since a built
// text does not follow later changes.
class NorthAmericanDesignChecksTest : public NorthAmericanReportTest {
protected:
    // Non-zero tension and shear utilisations bring up the tension and the shear section and, with
    // both present, the interaction section, so tests that need the full tree start here.
    void tensionAndShear() {
        interaction.betaNAnchorStahl = 50;
        interaction.betaVyAnchorStahl = 30;
    }
    void longitudinalLoad() {
        TParameterChannelLoad& loads = position->Loads();
        // In a helper a failed ASSERT leaves only the helper: the test goes on, without the load.
        ASSERT_TRUE(loads.LoadList());
        loads.LoadList()->Add().FVxdesign = kN(1);
        loads.FBemessungslasten = true;
    }
    void channelPosition(TChannelPosition aPosition) { position->Geometry().FChannelPosition = aPosition; }
    // The level-1 headlines of a fresh module of the code after the fill.
    template <class Report> QStringList sectionsOf(TProductMode aMode) {
        auto m = report<Report>(aMode);
        m->FillNachweiseFor(governing(*m));
        return m->sections();
    }
};

TEST_F(NorthAmericanDesignChecksTest, SectionsFollowWhatThePositionCarries) {
    struct Case {
        const char* name;
        std::function<void(TInteraktionResultUS&)> set;
        QStringList sections;
    };
    const Case cases[] = {
        {"pure tension", [](TInteraktionResultUS& r) { r.betaNLoadScrew = 20; }, {"1. «1677» («20000471»)"}},
        {"pure shear, the flexure group ignored",
         [](TInteraktionResultUS& r) {
             r.betaVxLoadRail = 30;
             // The flexure group holds a moment of 40, yet no tension section is expected: the
             // shear section comes from betaVxLoadRail.
             r.betaMFlextureRail = 40;
             r.betaVyFlextureRail = 10;
         },
         {"1. «1678» («20000472»)"}},
        {"both",
         [](TInteraktionResultUS& r) {
             // One tension and one shear value, even from different parts (concrete and bolt), are
             // enough for the interaction section. The numbers run on without gaps, so shear is 2
             // here but 1 when it stands alone.
             r.betaNAnchorBeton = 20;
             r.betaVLoadScrew = 10;
         },
         {"1. «1677» («20000471»)", "2. «1678» («20000472»)", "3. «1680» («20000473»)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interaction = {};
        c.set(interaction);
        EXPECT_EQ(sectionsOf<USiReport>(pmUSA_imperial), c.sections);
    }
}

TEST_F(NorthAmericanDesignChecksTest, TreeOfTheSectionsAndItsCounts) {
    tensionAndShear();
    interaction.betaVLoadScrew = 5;
    auto m = report<USiReport>(pmUSA_imperial);
    m->FillNachweiseFor(governing(*m));
    EXPECT_TRUE(m->bold("ppDBMemoNachweis2"));
    // The interaction section has one headline with empty text, which still counts as a record,
    // hence the 5 below.
    EXPECT_EQ(m->headlines(), QStringList({"1.1 «1330»", "1.2 «1331»", "2.1 «1330»", "2.2 «1331»", ""}));
    // Tension: anchor, connection, lips, bolt, flexure; pull-out and cone (no reinforcement, no rebar).
    // Shear: y steel checks of the anchor (tnaNone: none), the x checks need an x utilisation; the bolt
    // checks are listed only when performed; the edge checks print nothing when not performed.
    EXPECT_EQ(m->titles(),
              QStringList({"«1337» («1333»)", "«1338» («1333»)", "«1339» («1332»)", "«1340» («1332»)",
                           "«1341» («1332»)", "«1342» («1333»)", "«1343» («1333»)", "«1087» («1333»)",
                           "«1725» («1333»)", "«1092» («1332»)", "«1092» («1332»)", "«1209» («1332»)"}));
    EXPECT_EQ(m->recordCount("ppJITPipeNachweis1"), 3);
    EXPECT_EQ(m->recordCount("ppJITPipeNachweis2"), 5);
    // Of the twelve titles the first seven belong to tension and the last five to the interaction:
    // two from the anchor record («1333») and three from the load record («1332»).
    EXPECT_EQ(m->recordCount("ppJITPipeNachweis3"), m->titles().size());
    EXPECT_EQ(m->recordCount("ppJITPipeNachweis4"), m->lines().size());
}

TEST_F(NorthAmericanDesignChecksTest, AnAnchorWithoutItsPryoutRecordsListsTheOtherChecks) {
    tensionAndShear();
    // Resetting leaves null records, so the fill has to skip these checks instead of reading them.
    anchor.FQuerYPryout.reset();
    anchor.FQuerYPryoutWithReinforcement.reset();
    anchor.FQuerXPryout.reset();
    auto m = report<USiReport>(pmUSA_imperial);
    m->FillNachweiseFor(governing(*m));
    // «1338» shows that the rest of the list was still built; an empty list would satisfy the next
    // line alone.
    EXPECT_FALSE(m->titles().filter(QStringLiteral("«1338»")).isEmpty());
    EXPECT_TRUE(m->titles().filter(QStringLiteral("«20000034»")).isEmpty());
}

TEST_F(NorthAmericanDesignChecksTest, NoGoverningRecordLeavesTheSectionEmpty) {
    tensionAndShear();
    auto m = report<USiReport>(pmUSA_imperial);
    // Both records are withheld while the utilisations stay set, so the empty section comes from
    // the missing records and not from zero values.
    m->FillNachweiseFor(governing(*m, false, false));
    EXPECT_TRUE(m->sections().isEmpty());
    EXPECT_TRUE(m->titles().isEmpty());
    EXPECT_EQ(m->recordCount("ppJITPipeNachweis1"), 0);
    EXPECT_TRUE(m->rich("rtAnkerlastenSummary").isEmpty());
    EXPECT_TRUE(m->rich("rtLastenSummary").isEmpty());
}

TEST_F(NorthAmericanDesignChecksTest, SubtitlesByChannelAndPosition) {
    tensionAndShear();
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList usi, ca;
    };
    const Case cases[] = {
        {"plain channel",
         [] {},
         {"1. «1677» («20000471»)", "2. «1678» («20000472»)", "3. «1680» («20000473»)"},
         {"1. «1677» («20000266»)", "2. «1678» («20000267»)", "3. «1680»"}},
        {"rebar anchors",
         [&] { rail->SetAnkertyp(atRT); },
         {"1. «1677» («20000356»)", "2. «1678» («20000357»)", "3. «1680» («20000191»)"},
         {"1. «1677» («20000333»)", "2. «1678» («20000267»)", "3. «1680»"}},
        {"rebar-tail channel",
         [&] { rail->SetIsGeeignetFuerRebarTails(true); },
         {"1. «1677» («20000471»)", "2. «1678» («20000450»)", "3. «1680» («20000473»)"},
         {"1. «1677» («20000266»)", "2. «1678» («20000449»)", "3. «1680»"}},
        {"rebar-tail channel at a QEV bracket",
         [&] {
             rail->SetIsGeeignetFuerRebarTails(true);
             // The US subtitle joins both references with a semicolon, while CA falls back to
             // «20000267», the text of the plain channel.
             channelPosition(cpGeneralBracket_QEV);
         },
         {"1. «1677» («20000471»)", "2. «1678» («20000450»; «20000191»)", "3. «1680» («20000473»)"},
         {"1. «1677» («20000266»)", "2. «1678» («20000267»)", "3. «1680»"}},
        {"QEV bracket",
         [&] { channelPosition(cpTopOfSlabBracket_QEV); },
         {"1. «1677» («20000471»)", "2. «1678» («20000472»; «20000191»)", "3. «1680» («20000473»)"},
         {"1. «1677» («20000266»)", "2. «1678» («20000267»)", "3. «1680»"}},
        // The tension subtitle of USi takes text 1758 only with a longitudinal load in the load list.
        {"toothed channel without approval",
         [&] { rail->SetIsZahnSchiene(true); },
         {"1. «1677» («20000471»)", "2. «1678» («20000472»; «1758»)", "3. «1680» («20000473»; «1758»)"},
         {"1. «1677» («20000266»; «1758»)", "2. «1678» («20000267»; «1758»)", "3. «1680» («20000191»)"}},
        {"toothed channel without approval, longitudinal load",
         [&] {
             rail->SetIsZahnSchiene(true);
             // Compared with the case before, the load changes only the US tension subtitle; CA
             // shows «1758» there with or without it.
             longitudinalLoad();
         },
         {"1. «1677» («20000471»; «1758»)", "2. «1678» («20000472»; «1758»)",
          "3. «1680» («20000473»; «1758»)"},
         {"1. «1677» («20000266»; «1758»)", "2. «1678» («20000267»; «1758»)", "3. «1680» («20000191»)"}},
        {"toothed channel with approval, longitudinal load",
         [&] {
             rail->SetIsZahnSchiene(true);
             // The approval removes «1758» from all subtitles although the teeth and the
             // longitudinal load remain, and CA loses the reference of its interaction section.
             rail->SetUSZulassungZahnschiene(true);
             longitudinalLoad();
         },
         {"1. «1677» («20000471»)", "2. «1678» («20000472»)", "3. «1680» («20000473»)"},
         {"1. «1677» («20000266»)", "2. «1678» («20000267»)", "3. «1680»"}},
        {"toothed rebar anchors on a rebar-tail channel",
         [&] {
             // Three properties act at once: rebar anchors and rebar tails decide the US texts,
             // with no «1758» left, whereas CA keeps it for tension.
             rail->SetIsZahnSchiene(true);
             rail->SetAnkertyp(atRT);
             rail->SetIsGeeignetFuerRebarTails(true);
         },
         {"1. «1677» («20000356»)", "2. «1678» («20000450»)", "3. «1680» («20000191»)"},
         {"1. «1677» («20000333»; «1758»)", "2. «1678» («20000449»)", "3. «1680» («20000191»)"}},
        {"serrated bolt with a longitudinal load",
         [&] {
             // A serrated bolt on a plain channel gives the same texts as a toothed channel
             // without approval, both under a longitudinal load.
             screw->SetIsKerbzahnSchraube(true);
             longitudinalLoad();
         },
         {"1. «1677» («20000471»; «1758»)", "2. «1678» («20000472»; «1758»)",
          "3. «1680» («20000473»; «1758»)"},
         {"1. «1677» («20000266»; «1758»)", "2. «1678» («20000267»; «1758»)", "3. «1680» («20000191»)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so these lines restore channel, bolt, position and load list
        // first. A new case that changes another property needs its own line here.
        rail->SetAnkertyp(atR);
        rail->SetIsGeeignetFuerRebarTails(false);
        rail->SetIsZahnSchiene(false);
        rail->SetUSZulassungZahnschiene(false);
        screw->SetIsKerbzahnSchraube(false);
        channelPosition(cpDecke);
        position->Loads().LoadList()->FItems.clear();
        c.set();
        EXPECT_EQ(sectionsOf<USiReport>(pmUSA_imperial), c.usi);
        EXPECT_EQ(sectionsOf<USmReport>(pmUSA_metric), c.usi);
        EXPECT_EQ(sectionsOf<CAReport>(pmCanada), c.ca);
    }
}

TEST_F(NorthAmericanDesignChecksTest, InteractionLinesByFormat) {
    tensionAndShear();
    interaction.betaNAnchorBeton = 40;
    interaction.betaVyAnchorBeton = 30;
    interaction.betaVxAnchorBeton = 20;
    interaction.alphaAnchorBeton = 1.5;
    // The printed total is this stored value divided by 100, not the sum of the terms: 0.40, 0.30
    // and 0.20, each to the power 1.5, add up to about 0.51, yet the line ends in 0.60.
    interaction.ValueAnchorBeton = 60;
    interaction.betaVxAnchorStahl = 10;
    interaction.alphaAnchorStahl = 1;
    interaction.ValueAnchorStahl = 81;
    // This format gives the Vx term the exponent 2 while the others use alpha: 0.50 + 0.30 + 0.10
    // squared = 0.81, which matches the 81 above.
    interaction.NachweisFormatStahl = nfLaengs;
    interaction.betaMFlextureRail = 50;
    interaction.betaVyFlextureRail = 20;
    interaction.alphaFlextureRail = 1;
    interaction.ValueFlextureRail = 70;
    interaction.NachweisFormatFlextureRail = nfLaengs;
    interaction.NachweisFormatRail = nfFormel3ThermeDiv1_2; // no channel line for this format
    interaction.betaNLoadScrew = 30;
    interaction.betaVLoadScrew = 40;
    interaction.alphaLoadScrew = 2;
    interaction.ValueLoadScrew = 25;
    // The two-term form is printed for the bolt at each position tried below, 0.30 squared + 0.40
    // squared = 0.25; for concrete it depends on the position.
    interaction.NachweisFormatScrew = nfFormel44_2;
    const auto combined = [&](TNachweisFormat aConcrete, TChannelPosition aPosition) {
        interaction.NachweisFormatBeton = aConcrete;
        channelPosition(aPosition);
        auto m = report<USiReport>(pmUSA_imperial);
        m->FillNachweiseFor(governing(*m));
        return m->lastGroup();
    };
    // The steel and the flexure lines square their Vx term; the flexure line begins with β_M.
    const QStringList tail =
        Lines({"η | = βN1.00 + βyV1.00 + βxV2.00 = 0.501.00 + 0.301.00 + 0.102.00 = 0.81 ≤ 1",
               "η | = βM1.00 + βyV1.00 = 0.501.00 + 0.201.00 = 0.70 ≤ 1",
               "η | = βN2.0 + βV2.0 = 0.302.0 + 0.402.0 = 0.25 ≤ 1"});
    auto [titles, lines] = combined(nfFormel3ThermePowerAlpha, cpDecke);
    // «1092» appears once, not twice as in the tree test, since the channel format set above gives
    // no line.
    EXPECT_EQ(titles,
              QStringList({"«1087» («1333»)", "«1725» («1333»)", "«1092» («1332»)", "«1209» («1332»)"}));
    EXPECT_EQ(lines.mid(1), tail);
    EXPECT_EQ(
        lines.first(),
        Lines({"η | = βN1.50 + βyV1.50 + βxV1.50 = 0.401.50 + 0.301.50 + 0.201.50 = 0.60 ≤ 1"}).first());
    // The two-term concrete form only at the QEV bracket positions; not applicable: «1336».
    std::tie(titles, lines) = combined(nfFormel44_2, cpDecke);
    EXPECT_EQ(titles.first(), QStringLiteral("«1725» («1333»)"));
    EXPECT_EQ(lines, tail);
    std::tie(titles, lines) = combined(nfFormel44_2, cpGeneralBracket_QEV);
    EXPECT_EQ(titles.first(), QStringLiteral("«1087» («1333»)"));
    // The single shear term is betaVyAnchorBeton, 0.30; betaVxAnchorBeton with 0.20 does not
    // appear. The total stays at the stored 60.
    EXPECT_EQ(lines.first(), Lines({"η | = βN1.5 + βV1.5 = 0.401.5 + 0.301.5 = 0.60 ≤ 1"}).first());
    std::tie(titles, lines) = combined(nfOhneInteraktionV0_2, cpDecke);
    EXPECT_EQ(titles.first(), QStringLiteral("«1087» («1333»)"));
    EXPECT_EQ(lines.first(), QStringLiteral("«1336» | "));
}

TEST_F(NorthAmericanDesignChecksTest, CombinedLinesNeedTheirRecord) {
    tensionAndShear();
    interaction.NachweisFormatBeton = nfOhneInteraktion;
    interaction.NachweisFormatStahl = nfOhneInteraktion;
    interaction.NachweisFormatRail = nfOhneInteraktion;
    interaction.NachweisFormatFlextureRail = nfOhneInteraktion;
    interaction.NachweisFormatScrew = nfOhneInteraktion;
    const auto lastTitles = [&](bool aAnchor, bool aLoad) {
        auto m = report<USiReport>(pmUSA_imperial);
        m->FillNachweiseFor(governing(*m, aAnchor, aLoad));
        // The combined titles stand at the end, two for an anchor record and three for a load
        // record, so both together take the last 5 and a lone anchor record the last 2.
        return m->titles().mid(m->titles().size() - (aAnchor ? 2 : 0) - (aLoad ? 3 : 0));
    };
    EXPECT_EQ(lastTitles(true, true), QStringList({"«1087» («1333»)", "«1725» («1333»)", "«1092» («1332»)",
                                                   "«1092» («1332»)", "«1209» («1332»)"}));
    EXPECT_EQ(lastTitles(true, false), QStringList({"«1087» («1333»)", "«1725» («1333»)"}));
    EXPECT_EQ(lastTitles(false, true),
              QStringList({"«1092» («1332»)", "«1092» («1332»)", "«1209» («1332»)"}));
}

TEST_F(NorthAmericanDesignChecksTest, GoverningRecordsAndTheNotes) {
    // Two anchors and two design loads of the same highest utilisation: the first ones govern.
    for (int i = 0; i < 2; ++i) {
        auto* a = static_cast<TAnchorLoadUS*>(usLS.Ankerlasten().NewAnchorload(pmUSA_imperial, atR, false));
        a->FZugAnker->FNWGefuehrt = true;
        // Anchor 0 has 30, anchors 1 and 2 have 80: the tie goes to the earlier one, index 1. Both
        // design loads have 80, so index 0 wins there.
        a->FZugAnker->FEta = i == 0 ? 30 : 80;
        auto* d = static_cast<TDesignLoadUS*>(usLS.Bemessungslasten().NewDesignload(pmUSA_imperial, false));
        d->FZugSchraube->FNWGefuehrt = true;
        d->FZugSchraube->FEta = 80;
    }
    auto* third = static_cast<TAnchorLoadUS*>(usLS.Ankerlasten().NewAnchorload(pmUSA_imperial, atR, false));
    third->FZugAnker->FNWGefuehrt = true;
    third->FZugAnker->FEta = 80;
    auto m = report<USiReport>(pmUSA_imperial);
    // Unlike FillNachweiseFor(), this finds the governing records itself and leaves their indices
    // in the result.
    m->FillNachweise();
    EXPECT_EQ(m->result().MassgebendeAL, 1);
    EXPECT_EQ(m->result().MassgebendeDL, 0);
    // The index counts from 0 and the printed number from 1, so anchor 1 appears as 2.
    EXPECT_EQ(m->rich("rtAnkerlastenSummary"), QStringLiteral("«1325» (4) 2\n\n"));
    EXPECT_TRUE(m->visible("rtAnkerlastenSummary"));
    // USi ends the load note with the conversion text after a blank; USm and CA do not.
    const QString note = m->rich("rtLastenSummary");
    EXPECT_TRUE(note.startsWith("«1326»")) << note.toStdString();
    EXPECT_TRUE(note.contains("«1321»\n«1322» «1323» «1686»")) << note.toStdString();
    auto metric = report<USmReport>(pmUSA_metric);
    metric->FillNachweise();
    EXPECT_TRUE(metric->rich("rtLastenSummary").endsWith("«1323»"))
        << metric->rich("rtLastenSummary").toStdString();

    // Two channels: the governing channel's line first; fatigue loading hides the note.
    position->Geometry().FChannelPosition = cpTwoRailsBracket;
    position->Loads().FDynamischeBelastung = true;
    // Set by hand before the same module is filled a second time. The new text must replace the
    // old one, because an appended text would still begin with «1325».
    m->result().MassgebendeSchiene = 2;
    m->FillNachweise();
    EXPECT_TRUE(m->rich("rtAnkerlastenSummary").startsWith("«20000798» (3) 2\n«1325» (4) 2"))
        << m->rich("rtAnkerlastenSummary").toStdString();
    // Hidden by visibility alone: the text checked above is still written.
    EXPECT_FALSE(m->visible("rtAnkerlastenSummary"));
}

} // namespace
