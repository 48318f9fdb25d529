// The summary of the EN 1992-4 report: the verdict memo, the notes on the maker's own design method and the
// further notes with their conditions and order.
#include "FamilyFillRig.h"
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

#include <QRegularExpression>

namespace {

// Opens FillZusammenfassung of the EN 1992-4 module to the tests and returns the notes in list
// order and the memo text.
class SummaryEN : public ENRig {
public:
    using TDataModulReport_EN1992_4::FillZusammenfassung;
    // A writable reference: the verdict is an input of the summary, and the fixture sets it in
    // place of running the checks.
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

// The method notes: not covered, own method (QEV), own method, partly own method.
const QStringList kMethodNotes{"«20001174»", "«20011798»", "«20001175»", "«20001176»"};

class SummaryEN1992_4Test : public FamilyFillTest {
protected:
    void SetUp() override {
        FamilyFillTest::SetUp();
        ls.u = 80;
    }
    // The notes over the fixed load position; aAnchor: it has one governing anchor.
    QStringList notes(bool aAllOK = true, QString* aMemo = nullptr, bool aOption105 = false,
                      bool aBolt = true) {
        SummaryEN m;
        m.prepare();
        m.registry().Auslastung105 = aOption105;
        m.result().LS = &ls;
        // The governing anchor is an index into the anchor list: 0 once governingAnchor() has
        // added a record, -1 while the list is empty.
        m.result().MassgebendeAL = ls.Ankerlasten().Count() > 0 ? 0 : -1;
        m.allOK() = aAllOK;
        // Cleared after prepare() and just before the fill, so that the summary itself meets the
        // missing bolt.
        if (!aBolt) m.bolt() = nullptr;
        m.FillZusammenfassung();
        if (aMemo) *aMemo = m.memo();
        return m.notes();
    }
    // Keeps order and repeats of the method notes, so a text that is written twice makes the
    // comparison fail. The default verdict is negative.
    QStringList methodNotes(bool aAllOK = false) {
        QStringList out;
        for (const QString& n : notes(aAllOK))
            if (kMethodNotes.contains(n)) out << n;
        return out;
    }
    // Adds a new record to the load position on each call, while notes() keeps using index 0. Call
    // it once for a setup and change the record through the returned reference.
    TAnchorLoadEN1992_4& governingAnchor() {
        return *static_cast<TAnchorLoadEN1992_4*>(
            ls.Ankerlasten().NewAnchorload(pmEN1992_4_2018, atR, false));
    }
    // A user depth of 80 mm between the minimum 60 and the full 100 counts as shortened.
    void shortAnchors() {
        rail->EN1992_4()->Sethef(100);
        rail->EN1992_4()->Setminhef(60);
        rail->EN1992_4()->Setmaxhef(100);
        position->Einstellungen().FIsUserhef = true;
        position->Einstellungen().FUserhef = mm(80);
    }
    FixedLaststellung ls;
};

} // namespace

TEST_F(SummaryEN1992_4Test, WithoutALoadPositionOnlyTheNoCalculationText) {
    SummaryEN m;
    m.prepare();
    m.result().LS = nullptr;
    m.FillZusammenfassung();
    EXPECT_EQ(m.memo(), QStringLiteral("«1358»"));
    EXPECT_TRUE(m.notes().isEmpty());
}

TEST_F(SummaryEN1992_4Test, MemoAndTheForcesNoteFollowTheVerdict) {
    struct Case {
        const char* name;
        bool allOK;
        double maximum, pressure;
        bool option;
        const char* memo;
    };
    // 103 % needs both the fulfilled flag and the option to pass; 80 % with the flag off still
    // gives «1357». Bracket pressure of 101 leaves the verdict positive and only appends «1628».
    const Case cases[] = {
        {"all fulfilled", true, 80, 0, false, "«1356» «1586» 80.00%"},
        {"103 % accepted by the option", true, 103, 0, true, "«1356» «1626» 103.00%"},
        {"103 % without the option: over the limit", true, 103, 0, false, "«1357»"},
        {"a check over its limit", false, 80, 0, false, "«1357»"},
        {"bracket pressure over the limit", true, 80, 101, false, "«1356» «1586» 80.00% «1628»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Maximum and pressure are both written for every case because the load position is shared
        // by the loop.
        ls.u = c.maximum;
        ls.FBetonDruckSpannung->FEta = c.pressure;
        QString memo;
        const QStringList n = notes(c.allOK, &memo, c.option);
        EXPECT_EQ(memo, utf8(c.memo));
        // N7 only when the memo reads all fulfilled; N8, N9 and N30 always, N30 last.
        EXPECT_EQ(n.contains(QStringLiteral("«1359»")),
                  QString(utf8(c.memo)).startsWith(QStringLiteral("«1356»")));
        EXPECT_TRUE(n.contains(QStringLiteral("«1360»")) && n.contains(QStringLiteral("«1361»")));
        // For an empty list the index is -1 and value() returns an empty string, so the check
        // fails cleanly.
        EXPECT_EQ(n.value(n.size() - 1), QStringLiteral("«20014450»"));
    }
}

TEST_F(SummaryEN1992_4Test, MethodNotesByTheirBits) {
    struct Case {
        const char* name;
        // A function and not a value, since the settings change the shared fixture and must take
        // effect when the case runs, not when the table is built.
        std::function<void()> setup;
        QStringList notes;
    };
    // The serrated bolt leads to the partly own method «20001176», the two-rail bracket to
    // «20001175». A performed QEV edge check replaces the latter with «20011798» and adds
    // «20001174» in front.
    const Case cases[] = {
        {"plain", [] {}, {}},
        {"rebar-tail channel",
         [this] { rail->SetIsGeeignetFuerRebarTails(true); },
         {"«20001174»", "«20001175»"}},
        {"rebar-tail channel with shortened anchors",
         [this] {
             rail->SetIsGeeignetFuerRebarTails(true);
             shortAnchors();
         },
         {"«20001174»", "«20001175»"}},
        {"serrated bolt", [this] { screw->SetIsKerbzahnSchraube(true); }, {"«20001174»", "«20001176»"}},
        {"two-rail bracket", [this] { at(cpTwoRailsBracket); }, {"«20001175»"}},
        {"two-rail bracket with a performed QEV edge check",
         [this] {
             at(cpTwoRailsBracket);
             // The performed flag alone is enough to change the notes; no utilisation is set.
             governingAnchor().FQuerbetonkantenbruch1_1_QEV->FNWGefuehrt = true;
         },
         {"«20001174»", "«20011798»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        EXPECT_EQ(methodNotes(), c.notes);
        // Undoes whatever a setup may have changed. Without it the settings would add up from case
        // to case and reach the checks after the loop.
        rail->SetIsGeeignetFuerRebarTails(false);
        screw->SetIsKerbzahnSchraube(false);
        position->Einstellungen().FIsUserhef = false;
        at(cpDecke);
        const TAnchorLoadList none;
        // Assigning an empty list removes the governing anchor, so notes() goes back to index -1.
        ls.Ankerlasten().Assign(none);
    }
    // With shortened anchors the not-covered text stands once, and the shortened-anchor note near the end.
    rail->SetIsGeeignetFuerRebarTails(true);
    shortAnchors();
    const QStringList n = notes(false);
    EXPECT_EQ(n.count(QStringLiteral("«20001174»")), 1);
    // The last place belongs to «20014450», so the shortened-anchor note is expected one before
    // it.
    EXPECT_EQ(n.value(n.size() - 2), QStringLiteral("«20000466»"));
}

TEST_F(SummaryEN1992_4Test, NotesOfTheGoverningAnchorAndTheBolt) {
    // Reinforcement is enabled in both directions from the start, which shows that enabling it
    // gives none of these notes while there is no governing anchor.
    position->ReinforcementTension().FEnabled = true;
    position->ReinforcementShear().ZulageY().FEnabled = true;
    // No governing anchor: none of its notes.
    for (const QString& n : notes(false))
        EXPECT_FALSE(QStringList({"«1427»", "«1458»", "«1437»", "«20017112»", "«1426»"}).contains(n))
            << n.toStdString();
    // The reference is kept because the following steps change this record between calls of
    // notes().
    TAnchorLoadEN1992_4& a = governingAnchor();
    // The pattern picks five note numbers and keeps their order. With neither reinforcement flag
    // set the anchor gives «1427» and «20017112».
    EXPECT_EQ(notes(false).filter(QRegularExpression(QStringLiteral("«(1427|1458|1437|20017112|1426)»"))),
              (QStringList{"«1427»", "«20017112»"}));
    // A utilisation above zero on this edge check brings «1426», without the check being marked as
    // performed here.
    a.FQuerBetonkantenbruchPar2_2->FEta = 5;
    EXPECT_TRUE(notes(false).contains(QStringLiteral("«1426»")));
    // Both flags on swap the pair for «1458» and «1437». «1426» goes too, although its utilisation
    // is still 5.
    a.FBewehrungMassgebendN = a.FBewehrungMassgebendQuerY = true;
    EXPECT_EQ(notes(false).filter(QRegularExpression(QStringLiteral("«(1427|1458|1437|20017112|1426)»"))),
              (QStringList{"«1458»", "«1437»"}));
    // Without a bolt its conditions are false: no serrated-bolt or shim note.
    screw->SetIsKerbzahnSchraube(true);
    // A stand-off of 1 mm sets up the condition for the shim note, which is then expected to be
    // absent without a bolt.
    position->Geometry().FAbstandsmontage = true;
    position->Geometry().FAbstand = xmm(1);
    EXPECT_TRUE(notes(false).contains(QStringLiteral("«20001176»")));
    // Same position and settings as the call before, only the bolt is taken away, so the missing
    // notes are due to that alone.
    const QStringList bare = notes(false, nullptr, false, false);
    EXPECT_FALSE(bare.contains(QStringLiteral("«20001176»")));
    EXPECT_FALSE(bare.contains(QStringLiteral("«1635»")));
}

TEST_F(SummaryEN1992_4Test, FireAndRebarTailGradationNotes) {
    rail->EN1992_4()->SetBranda_fi90(35);
    position->Loads().FFeuerwiderstandsdauer = fwdR90;
    // Comparing the filtered list checks the number of fire notes and the printed catalogue value
    // 35 together.
    EXPECT_EQ(notes(false).filter(QStringLiteral("«20000023»")), QStringList{"«20000023» 35"});
    rail->SetProductMode(pmEN1992_4_2018);
    rail->SetIsGeeignetFuerRebarTails(true);
    rail->EN1992_4()->SetRebartail_l_11(100);
    rail->EN1992_4()->SetRebartail_DeltaC1(25);
    rail->EN1992_4()->SetRebartail_Cmax(200);
    struct Case {
        double c1;
        QStringList gradation;
    };
    // With a tail length of 100 and a largest distance of 200, 50 gives no note, 150 the gradation
    // note with the step 25.00 mm, and 250 the note for distances beyond the range.
    const Case cases[] = {{50, {}}, {150, {"«20000445» 25.00 mm"}}, {250, {"«20000444»"}}};
    for (const Case& c : cases) {
        position->Geometry().FC1_1Schiene = mm(c.c1);
        EXPECT_EQ(notes(false).filter(QStringLiteral("«2000044")), c.gradation) << c.c1;
    }
}

TEST_F(SummaryEN1992_4Test, LongitudinalLoadsOutsideTR17080) {
    position->Loads().FBemessungslasten = true;
    // A longitudinal design load of 2 kN on the first load is what triggers both notes.
    position->Loads().LoadList()->Items(0).FVxdesign = kN(2);
    const QStringList own = notes(false);
    EXPECT_TRUE(own.contains(QStringLiteral("«1643»")));
    EXPECT_TRUE(own.contains(QStringLiteral("«20001176»")));
    // The load stays as it is; switching to TR 17080 alone must remove «1643» and the partly own
    // method note.
    position->Laengszug().FIsTR17080 = true;
    const QStringList tr = notes(false);
    EXPECT_FALSE(tr.contains(QStringLiteral("«1643»")));
    EXPECT_FALSE(tr.contains(QStringLiteral("«20001176»")));
}
