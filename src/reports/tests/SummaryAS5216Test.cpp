// The summary of the AS 5216 report: the verdict memo and the notes with their conditions and order.
#include "FamilyFillRig.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

namespace {

class Summary : public ASRig {
public:
    using TDataModulReport_AS5216::FillZusammenfassung;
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
    void SetUp() override {
        FamilyFillTest::SetUp();
        use(pmAustralia);
        ls.u = 80;
    }
    // The notes of the summary over the fixed load position, with FAllOK as the checks left it.
    QStringList notes(bool aAllOK = true, QString* aMemo = nullptr) {
        Summary m;
        m.prepare();
        m.result().LS = &ls;
        m.result().MassgebendeAL = -1;
        m.allOK() = aAllOK;
        m.FillZusammenfassung();
        if (aMemo) *aMemo = m.memo();
        return m.notes();
    }
    FixedLaststellung ls;
};

const QStringList kAlways{"«1360»", "«1361»"};

} // namespace

TEST_F(SummaryAS5216Test, WithoutALoadPositionOnlyTheNoCalculationText) {
    Summary m;
    m.prepare();
    m.result().LS = nullptr;
    m.FillZusammenfassung();
    EXPECT_EQ(m.memo(), QStringLiteral("«1358»"));
    EXPECT_TRUE(m.notes().isEmpty());
}

TEST_F(SummaryAS5216Test, VerdictAndTheNotesEveryPositionGets) {
    QString memo;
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
    const Case cases[] = {
        {"plain", cpDecke, false, {}},
        {"two-rail bracket: the own method only", cpTwoRailsBracket, false, {"«20001175»"}},
        {"rebar-tail channel: not covered and the own method", cpDecke, true, {"«20001174»", "«20001175»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.at);
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        const QStringList n = notes(false);
        EXPECT_EQ(n.mid(0, c.approval.size()), c.approval);
        EXPECT_EQ(n.value(c.approval.size()), QStringLiteral("«1360»"));
        EXPECT_EQ(n.contains(QStringLiteral("«20000192»")), c.rebarTails);
    }
}

TEST_F(SummaryAS5216Test, FireNoteOnlyWithAFireResistanceDuration) {
    rail->EN1992_4()->SetBranda_fi90(35);
    for (TFeuerwiderstandsdauer fire : {fwdNone, fwdR90}) {
        position->Loads().FFeuerwiderstandsdauer = fire;
        const QStringList n = notes(false);
        EXPECT_EQ(n.filter(QStringLiteral("«20000023»")).size(), fire == fwdR90 ? 1 : 0);
    }
}
