// The summary of the AS 5216 report: the verdict memo and the notes with their conditions and order.
#include "FamilyFillRig.h"
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

namespace {

// Gives access to FillZusammenfassung and reads its two results back: the note rows in their order
// and the text of the verdict memo.
class Summary : public ASRig {
public:
    using TDataModulReport_AS5216::FillZusammenfassung;
    // Returned by reference so that a test can set the verdict which the checks would have left
    // before the summary is filled.
    bool& allOK() { return FAllOK; }
    QStringList notes() const {
        QStringList out;
        for (const auto& r : FZusFassungArray)
            out << r->s1;
        return out;
    }
    QString memo() const {
        return ppReportMain().find<report::Memo>(QStringLiteral("ppMemoZusammenfassung")).text;
    }
};

class SummaryAS5216Test : public FamilyFillTest {
protected:
    // The base fixture is set up first, then the product mode is switched to Australia. The value
    // 80 stays below the limit; cases that need another one overwrite it.
    void SetUp() override {
        FamilyFillTest::SetUp();
        use(pmAustralia);
        ls.u = 80;
    }
    // The notes of the summary over the fixed load position, with FAllOK as the checks left it.
    QStringList notes(bool aAllOK = true, QString* aMemo = nullptr, bool aOption105 = false) {
        Summary m;
        // prepare() comes first and the state the summary reads is set after it: the option, the
        // load position, the governing anchor and the verdict. FillZusammenfassung must run last.
        m.prepare();
        m.registry().Auslastung105 = aOption105;
        m.result().LS = &ls;
        // -1 stands for no governing anchor, so notes that depend on one cannot appear in this
        // fixture.
        m.result().MassgebendeAL = -1;
        m.allOK() = aAllOK;
        m.FillZusammenfassung();
        if (aMemo) *aMemo = m.memo();
        return m.notes();
    }
    FixedLaststellung ls;
};

// Expected with either verdict and in this order. «20014450» is kept out because it closes the
// list and other notes can stand between.
const QStringList kAlways{"«1360»", "«1361»"};

} // namespace

TEST_F(SummaryAS5216Test, WithoutALoadPositionOnlyTheNoCalculationText) {
    Summary m;
    m.prepare();
    // Without a load position the summary must stop after writing «1358» and add no notes.
    m.result().LS = nullptr;
    m.FillZusammenfassung();
    EXPECT_EQ(m.memo(), QStringLiteral("«1358»"));
    EXPECT_TRUE(m.notes().isEmpty());
}

TEST_F(SummaryAS5216Test, VerdictAndTheNotesEveryPositionGets) {
    QString memo;
    // A positive verdict puts «1359» in front of the common notes; the rest of the list is the
    // same as for a negative one.
    EXPECT_EQ(notes(true, &memo), QStringList{"«1359»"} + kAlways + QStringList{"«20014450»"});
    EXPECT_TRUE(memo.startsWith(QStringLiteral("«1356» «1586»"))) << memo.toStdString();
    // Not all fulfilled: text 1357 alone and no note 1359.
    EXPECT_EQ(notes(false, &memo), kAlways + QStringList{"«20014450»"});
    EXPECT_EQ(memo, QStringLiteral("«1357»"));
}

TEST_F(SummaryAS5216Test, ApprovalNotes) {
    struct Case {
        const char* name;
        TChannelPosition at;
        bool rebarTails;
        QStringList approval;
    };
    // The two-rail bracket calls for «20001175» alone, while the rebar-tail channel puts
    // «20001174» before it.
    const Case cases[] = {
        {"plain", cpDecke, false, {}},
        {"two-rail bracket: the own method only", cpTwoRailsBracket, false, {"«20001175»"}},
        {"rebar-tail channel: not covered and the own method", cpDecke, true, {"«20001174»", "«20001175»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.at);
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        // Run with a negative verdict so that «1359» is left out and the approval notes stand at
        // the very start of the list.
        const QStringList n = notes(false);
        EXPECT_EQ(n.mid(0, c.approval.size()), c.approval);
        // Checking «1360» directly behind the expected notes proves that no further approval note
        // slipped in. For the plain case this means index 0.
        EXPECT_EQ(n.value(c.approval.size()), QStringLiteral("«1360»"));
        EXPECT_EQ(n.contains(QStringLiteral("«20000192»")), c.rebarTails);
    }
}

TEST_F(SummaryAS5216Test, FireNoteOnlyWithAFireResistanceDuration) {
    // The catalogue value is present for both durations, so only the duration can switch the note
    // on or off.
    rail->EN1992_4()->SetBranda_fi90(35);
    for (TFeuerwiderstandsdauer fire : {fwdNone, fwdR90}) {
        position->Loads().FFeuerwiderstandsdauer = fire;
        const QStringList n = notes(false);
        EXPECT_EQ(n.filter(QStringLiteral("«20000023»")).size(), fire == fwdR90 ? 1 : 0);
    }
}

TEST_F(SummaryAS5216Test, MemoAndTheForcesNoteFollowTheVerdict) {
    struct Case {
        const char* name;
        double maximum, pressure;
        bool option;
        const char* memo;
        bool forcesNote;
    };
    // The checks count as fulfilled in all four cases, so «1357» comes from the maximum alone. 103
    // % passes only with the option, and NaN does not pass even then. Pressure of 101 appends
    // «1628» but keeps the positive verdict and its note.
    const Case cases[] = {
        {"103 % accepted by the option", 103, 0, true, "«1356» «1626» 103.00%", true},
        {"103 % without the option", 103, 0, false, "«1357»", false},
        {"NaN maximum", qQNaN(), 0, true, "«1357»", false},
        {"bracket pressure over the limit", 80, 101, false, "«1356» «1586» 80.00% «1628»", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ls.u = c.maximum;
        ls.FBetonDruckSpannung->FEta = c.pressure;
        QString memo;
        const QStringList n = notes(true, &memo, c.option);
        EXPECT_EQ(memo, utf8(c.memo));
        EXPECT_EQ(n.contains(QStringLiteral("«1359»")), c.forcesNote);
    }
}

TEST_F(SummaryAS5216Test, ShortenedAnchorsOfARebarTailChannelAreNotCoveredOnce) {
    rail->SetIsGeeignetFuerRebarTails(true);
    // The user's depth of 80 mm lies between the minimum 60 and the full depth 100, which makes
    // the anchors shortened.
    rail->EN1992_4()->Sethef(100);
    rail->EN1992_4()->Setminhef(60);
    rail->EN1992_4()->Setmaxhef(100);
    position->Einstellungen().FIsUserhef = true;
    position->Einstellungen().FUserhef = mm(80);
    const QStringList n = notes(false);
    EXPECT_EQ(n.mid(0, 3), (QStringList{"«20001174»", "«20001175»", "«1360»"}));
    // The channel and the shortened anchors both call for this text, but it may stand in the list
    // only once.
    EXPECT_EQ(n.count(QStringLiteral("«20001174»")), 1);
    EXPECT_TRUE(n.contains(QStringLiteral("«20000466»")));
}

TEST_F(SummaryAS5216Test, FireNoteNamesTheCatalogValue) {
    rail->EN1992_4()->SetBranda_fi90(35);
    position->Loads().FFeuerwiderstandsdauer = fwdR90;
    const QStringList fire = notes(false).filter(QStringLiteral("«20000023»"));
    // Stops the test when the note is missing, because fire[0] below needs an element.
    ASSERT_EQ(fire.size(), 1);
    EXPECT_EQ(fire[0], QStringLiteral("«20000023» 35"));
}

TEST_F(SummaryAS5216Test, RebarTailGradationNotesByTheLowerEdgeDistance) {
    rail->SetProductMode(pmAustralia);
    rail->SetIsGeeignetFuerRebarTails(true);
    // These values set the borders for the cases: 50 lies below the tail length 100, 150 between
    // 100 and 200, and 250 beyond the largest distance 200. The step of 25 is what note «20000445»
    // prints.
    rail->EN1992_4()->SetRebartail_l_11(100);
    rail->EN1992_4()->SetRebartail_DeltaC1(25);
    rail->EN1992_4()->SetRebartail_Cmax(200);
    struct Case {
        double c1;
        QStringList gradation; // the notes 20000445 and 20000444 given
    };
    const Case cases[] = {
        {50, {}},                       // below the tail length: out of range
        {150, {"«20000445» 25.00 mm"}}, // within the gradation
        {250, {"«20000444»"}},          // beyond the largest gradation
    };
    for (const Case& c : cases) {
        position->Geometry().FC1_1Schiene = mm(c.c1);
        const QStringList n = notes(false);
        // The cut-off number matches «20000444» as well as «20000445», so a case also fails when
        // the wrong one of the two appears or both do.
        EXPECT_EQ(n.filter(QStringLiteral("«2000044")), c.gradation) << c.c1;
    }
}
