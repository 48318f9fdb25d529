// The design-check tree of the AS 5216 full report: the sections by the interaction record, the concrete
// checks under tension of both modules, the combined section by format, and FillNachweise end to end.
#include "CheckRecords.h"
#include "CheckRows.h"
#include "model/Laststellung.h"
#include "model/ZRBProject.h"
#include "report/render/Renderer.h"

namespace {

class TreeAS : public AS {
public:
    using TDataModulReport_AS5216::BuildNachweiseInteraktion;
    using TDataModulReport_AS5216::BuildNachweiseQuer;
    using TDataModulReport_AS5216::BuildNachweiseZug;
    using TDataModulReport_AS5216::NachweiseBetonZug;
    const TCalculationResult& result() const { return FResult; }
    // Headlines of level 1 and 2 as they are numbered, then the rows of level 3 in order.
    QStringList headlines() const {
        QStringList out;
        for (const auto& h : FNachweis1Array)
            out << h->s1;
        for (const auto& h : FNachweis2Array)
            out << h->s1;
        return out;
    }
    template <class T> T& element(const QString& aName) const { return ppReportMain().find<T>(aName); }
    QString cell(const QString& aName) const { return element<report::RichTextLabel>(aName).richText; }
};
class ENCheckTree : public EN {
public:
    using TDataModulReport_EN1992_4::NachweiseBetonZug;
};

class CheckTreeAS5216Test : public ReportTest {
protected:
    void listed(bool aListed) { project.FNotDecisiveProofChecked = aListed; }
    TAnchorLoadAS5216 anchor;
    TDesignLoadAS5216 load;
    TAnchorLoadEN1992_4 enAnchor;
    const QString anchorSuffix = QStringLiteral(" (A1)");
    const QString loadSuffix = QStringLiteral(" (L2)");
};

} // namespace

TEST_F(CheckTreeAS5216Test, ConcreteChecksUnderTensionOfBothModules) {
    // Not performed records are listed (pull-out, cone, splitting); the reinforcement only when performed.
    anchor.FZugZulagebewehrung->FNWGefuehrt = enAnchor.FZugZulagebewehrung->FNWGefuehrt = true;
    anchor.FZugVerbundversagen->FNWGefuehrt = enAnchor.FZugVerbundversagen->FNWGefuehrt = true;
    struct Case {
        const char* name;
        bool reinforcement, listed;
        QStringList as, en;
    };
    const QStringList pullOut{"«1342» (A1)"}, reinforcement{"«1344» (A1)", "«1345» (A1)"};
    const Case cases[] = {
        {"cone", false, false, pullOut + QStringList{"«1343» (A1)", "«20000801» (A1)"},
         pullOut + QStringList{"«20000801» (A1)", "«1343» (A1)"}},
        {"reinforcement", true, false, pullOut + reinforcement,
         pullOut + QStringList{"«20000801» (A1)"} + reinforcement},
        {"reinforcement listed", true, true,
         pullOut + reinforcement + QStringList{"«1343» (A1)", "«20000801» (A1)"},
         pullOut + QStringList{"«20000801» (A1)"} + reinforcement + QStringList{"«1343» (A1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor.FBewehrungMassgebendN = enAnchor.FBewehrungMassgebendN = c.reinforcement;
        listed(c.listed);
        TreeAS as;
        as.NachweiseBetonZug(anchorSuffix, &anchor);
        EXPECT_EQ(titles(as.rows()), c.as);
        ENCheckTree en;
        en.NachweiseBetonZug(anchorSuffix, &enAnchor);
        EXPECT_EQ(titles(en.rows()), c.en);
    }
    // A performed rebar anchorage: that check alone.
    anchor.FZugBetonversagenRebar->FNWGefuehrt = true;
    TreeAS as;
    as.NachweiseBetonZug(anchorSuffix, &anchor);
    as.NachweiseBetonZug(anchorSuffix, nullptr);
    EXPECT_EQ(titles(as.rows()), QStringList{"«20000334» (A1)"});
}

TEST_F(CheckTreeAS5216Test, SectionsAndTheirHeadlines) {
    rail->SetAnkertyp(atRT);
    {
        TreeAS m;
        m.setRail(rail);
        m.BuildNachweiseZug(anchorSuffix, loadSuffix, &anchor, &load);
        const QStringList h = m.headlines();
        ASSERT_EQ(h.size(), 3);
        EXPECT_TRUE(h[0].endsWith(QStringLiteral(". «20016677»"))) << h[0].toStdString();
        EXPECT_TRUE(h[1].endsWith(QStringLiteral(".1 «1330»")));
        EXPECT_TRUE(h[2].endsWith(QStringLiteral(".2 «1331»")));
        EXPECT_EQ(titles(m.rows()).mid(0, 2), (QStringList{"«1337» (A1)", "«1338» (A1)"}));
    }
    // Shear across the channel only, no bolt shear: the y steel checks, no x check, no bolt, then the
    // concrete block (pry-out y when performed).
    anchor.FQuerYPryout->FNWGefuehrt = true;
    TInteraktionResultEN1992_4 ir;
    ir.betaVyAnchorStahl = 0.3;
    ir.NachweisAnchorStahl = tna1;
    ir.NachweisLoadRail = tna1;
    position->Geometry().FChannelPosition = cpTopOfSlabBracket_QEV;
    TreeAS m;
    m.setRail(rail);
    m.BuildNachweiseQuer(anchorSuffix, loadSuffix, &anchor, &load, ir);
    EXPECT_TRUE(m.headlines().value(0).endsWith(QStringLiteral(". «20016678»")));
    EXPECT_EQ(titles(m.rows()), (QStringList{"«1337» Y  (A1)", "«1338» Y  (A1)", "«1346» Y  (L2)",
                                             "«20010685» (L2), «20000191»", "«20000034» Y  (A1)"}));
    // With bolt shear the bolt pair follows the lips (listed only when performed).
    load.FQuerSchraube->FNWGefuehrt = true;
    ir.betaVLoadScrew = 0.2;
    position->Geometry().FChannelPosition = cpDecke;
    TreeAS b;
    b.setRail(rail);
    b.BuildNachweiseQuer(anchorSuffix, loadSuffix, &anchor, &load, ir);
    EXPECT_TRUE(b.headlines().value(0).endsWith(QStringLiteral(". «20016675»")));
    EXPECT_EQ(titles(b.rows()).mid(2, 2), (QStringList{"«1346» Y  (L2)", "«1340» (L2)"}));
}

TEST_F(CheckTreeAS5216Test, CombinedSectionByFormat) {
    TInteraktionResultEN1992_4 ir;
    ir.NachweisFormatBeton = nfFormel44_2; // outside the QEV positions: no row
    ir.NachweisFormatStahl = nfLaengsTR17080Infinite;
    ir.NachweisFormatRail = nfFormel3ThermePowerAlpha;
    ir.NachweisFormatScrew = nfOhneInteraktion;
    ir.betaNAnchorStahl = 0.5;
    ir.alphaLoadRail = 1.5;
    TreeAS m;
    m.BuildNachweiseInteraktion(anchorSuffix, loadSuffix, &anchor, &load, ir);
    const QStringList h = m.headlines();
    ASSERT_EQ(h.size(), 2);
    EXPECT_TRUE(h[0].endsWith(QStringLiteral(". «20016674»")));
    EXPECT_TRUE(h[1].isEmpty());
    EXPECT_EQ(titles(m.rows()), (QStringList{"«1352» (A1)", "«1092» (L2)", "«1209» (L2)"}));
    // The bolt without interaction: its line reads "not applicable".
    EXPECT_EQ(CheckRows<TDataModulReport_AS5216>::plain(m.level4().back()->s1), QStringLiteral("«1336»"));
    // Without the design load only the anchor groups.
    TreeAS a;
    a.BuildNachweiseInteraktion(anchorSuffix, loadSuffix, &anchor, nullptr, ir);
    EXPECT_EQ(titles(a.rows()), (QStringList{"«1352» (A1)"}));
}

TEST_F(CheckTreeAS5216Test, FillNachweiseEndToEnd) {
    position->SetProductMode(pmAustralia);
    candidate->FLaststellungList->Clear();
    TCustomLaststellung* ls = candidate->FLaststellungList->NewLaststellung(pmAustralia, bvCEN, false, 100);
    ASSERT_NE(dynamic_cast<TLaststellungEN1992_4*>(ls), nullptr);
    for (int i = 0; i < 2; ++i) {
        auto* a =
            static_cast<TCustomAnchorLoadEN1992_4*>(ls->Ankerlasten().NewAnchorload(pmAustralia, atR, false));
        a->Fx = xmm(50.0 + 100.0 * i);
        a->FZugAnker->FNWGefuehrt = true;
        a->FZugAnker->FEta = 20.0 + 40 * i;
        auto* d =
            static_cast<TCustomDesignLoadEN1992_4*>(ls->Bemessungslasten().NewDesignload(pmAustralia, false));
        d->Fx = xmm(100.0 * (i + 1));
        d->FZugProfilschenkel->FNWGefuehrt = true;
        d->FZugProfilschenkel->FEta = 10;
    }
    ASSERT_NE(dynamic_cast<TAnchorLoadAS5216*>(ls->Ankerlasten()[1]), nullptr);
    TreeAS module;
    module.UpdateReport(nullptr);
    module.SetReportType(rtLang);
    report::render::renderDisplayList(module.ppReportMain());
    // Tension only: the tension section with its two sub-sections, the governing anchor 2 on its rows.
    ASSERT_EQ(module.result().MassgebendeAL, 1);
    const QStringList h = module.headlines();
    ASSERT_EQ(h.size(), 3);
    EXPECT_TRUE(h[0].endsWith(QStringLiteral("«20016676»")));
    EXPECT_EQ(module.rows().value(0), QStringLiteral("«1337» («1333»)|«300002»"));
    EXPECT_EQ(module.ppReportMain().pipeline("ppJITPipeNachweis3")->recordCount(),
              int(module.level3().size()));
    // The anchor note names anchor 2 with the raised "(4)".
    const QString note =
        CheckRows<TDataModulReport_AS5216>::plain(module.cell(QStringLiteral("rtAnkerlastenSummary")));
    EXPECT_TRUE(note.startsWith(QStringLiteral("«1325»"))) << note.toStdString();
    EXPECT_TRUE(module.element<report::RichTextLabel>(QStringLiteral("rtAnkerlastenSummary")).visible);
    // The load-point note: its sentence, the remark, the shift and the pair-load sentence in this order.
    ASSERT_GE(module.result().MassgebendeDL, 0);
    const QString loads =
        CheckRows<TDataModulReport_AS5216>::plain(module.cell(QStringLiteral("rtLastenSummary")));
    const qsizetype sentence = loads.indexOf(QStringLiteral("«1326»")),
                    remark = loads.indexOf(QStringLiteral("«1321»")),
                    shift = loads.indexOf(QStringLiteral("«1322»")),
                    pairs = loads.indexOf(QStringLiteral("«1323»"));
    EXPECT_TRUE(sentence == 0 && sentence < remark && remark < shift && shift < pairs) << loads.toStdString();
    // Under fatigue loading the anchor note is hidden.
    position->Loads().FDynamischeBelastung = true;
    module.UpdateReport(nullptr);
    module.SetReportType(rtLang);
    report::render::renderDisplayList(module.ppReportMain());
    EXPECT_FALSE(module.element<report::RichTextLabel>(QStringLiteral("rtAnkerlastenSummary")).visible);
    EXPECT_TRUE(module.element<report::RichTextLabel>(QStringLiteral("rtLastenSummary")).visible);
}
