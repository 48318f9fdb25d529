// Tender texts, part list and overall result of the AS 5216 and EN 1992-4 modules.
#include "FamilyFillRig.h"

#include "calculation/PreCalculation.h"
#include "catalog/DBScrewConnection.h"

#include <cmath>
#include <limits>

namespace {

// Master and Detail of one row as a comparable pair. The defaulted equality lets whole vectors be
// compared, and the stream operator makes a failed comparison print 2/8 in place of raw bytes.
struct Counts {
    int master, detail;
    bool operator==(const Counts&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << c.master << "/" << c.detail;
}
std::vector<Counts> counts(const TPipeArray& aRows) {
    std::vector<Counts> out;
    for (const auto& r : aRows)
        out.push_back({r->Master, r->Detail});
    return out;
}

class ProjectRowsTest : public FamilyFillTest {
protected:
    TZRBPosition* addPosition(const char* aNumber, int aAnzahl, TLoadType aType) {
        TZRBPosition* p = project.Positions().NewPosition(pmEN1992_4_2018);
        p->FNumber = QLatin1String(aNumber);
        p->FAnzahl = aAnzahl;
        // Rail and screw are referenced by GUID, not by pointer; a test can therefore name a bolt
        // for which the catalog has no entry.
        p->Channel().FTyp = rail->GUID();
        p->Channel().FScrew = screw->GUID();
        p->Loads().SetLoadType(aType);
        return p;
    }
    // The position of the fixture as a two-rail bracket of aAnzahl installations with four bolts.
    void twoRailBracket(int aAnzahl) {
        position->FAnzahl = aAnzahl;
        at(cpTwoRailsBracket);
        bolts(4);
    }
    ENRig m;
};

} // namespace

// Bolts are installations times loads: 1 · 1 for the single load, 2 · 2 for the pair, 2 · 4 for
// the regular row. The tender texts put channel and bolt on separate rows with Detail 0, while the
// part list joins them as Master and Detail, so 2/0 and 8/0 become 2/8.
TEST_F(ProjectRowsTest, EveryPositionGivesAChannelAndABoltRowWithItsBoltCount) {
    position->Loads().SetLoadType(ltSingle);
    addPosition("P-13", 2, ltPair);
    TZRBPosition* row = addPosition("P-14", 2, ltRegular);
    // The unchecked cast is valid only because addPosition has just set ltRegular.
    static_cast<TLoadRegular*>(row->Loads().LoadList())->FNumberOfLoads = 4;

    m.FillAusschreibungstexte();
    EXPECT_EQ(counts(m.stueckliste()), (std::vector<Counts>{{1, 0}, {1, 0}, {2, 0}, {4, 0}, {2, 0}, {8, 0}}));
    EXPECT_EQ(m.count("ppJITPipeStueckliste"), 6);
    EXPECT_EQ(m.caption("pplblMatPos"), utf8("«1270»"));
    EXPECT_EQ(m.caption("pplblAnzahl"), utf8("«1271»"));
    EXPECT_EQ(m.caption("pplblBezeichnung"), utf8("«1272»"));
    EXPECT_EQ(m.rich("pplblAusschreibungstext"), utf8("«1269»"));

    // Filling the same rig again must replace the six tender rows: both fills write to the list
    // that stueckliste() returns, and an appending fill would leave nine rows.
    m.FillStueckliste();
    EXPECT_EQ(counts(m.stueckliste()), (std::vector<Counts>{{1, 1}, {2, 4}, {2, 8}}));
    QStringList numbers;
    for (const auto& r : m.stueckliste())
        numbers << r->s3;
    EXPECT_EQ(numbers, (QStringList{"P-12", "P-13", "P-14"}));
    EXPECT_EQ(m.count("ppJITPipeStueckliste"), 3);
    EXPECT_EQ(m.rich("pplblStueckliste"), utf8("«1374»"));
    EXPECT_EQ(m.caption("pplblStkSchraube"), utf8("«1009»"));
    EXPECT_EQ(m.caption("pplblStkPosition"), utf8("«1654»"));
}

// Three installations of two rails give 6 channels, and with four bolts per channel 24 bolts. With
// rebar tails the tender texts stay at 3 and 12, but the part list keeps the doubled 6 and 24.
TEST_F(ProjectRowsTest, TwoRailBracketsDoubleTheChannelsUnlessTheTenderChannelTakesRebarTails) {
    struct Case {
        bool rebarTails;
        std::vector<Counts> tender, parts;
    };
    const Case cases[] = {
        {false, {{6, 0}, {24, 0}}, {{6, 24}}},
        {true, {{3, 0}, {12, 0}}, {{6, 24}}},
    };
    twoRailBracket(3);
    for (const Case& c : cases) {
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        m.FillAusschreibungstexte();
        EXPECT_EQ(counts(m.stueckliste()), c.tender) << c.rebarTails;
        m.FillStueckliste();
        EXPECT_EQ(counts(m.stueckliste()), c.parts) << c.rebarTails;
    }
    // Two rails with equal loads are no bracket of two rails.
    at(cpTwoRailsEqualLoads);
    // The rail still has its rebar tail flag from the last case. The counts are not doubled: 3
    // channels and 3 · 4 = 12 bolts.
    m.FillStueckliste();
    EXPECT_EQ(counts(m.stueckliste()), (std::vector<Counts>{{3, 12}}));
}

TEST_F(ProjectRowsTest, APairWithoutConnectionOrCatalogEntryPrintsAQuestionMarkAndKeepsItsCounts) {
    position->Loads().SetLoadType(ltPair);
    position->FAnzahl = 2;
    auto* catalog = dynamic_cast<TCatalogListsAdapter*>(dmZRB->Catalog());
    // Rail and screw both stay in the catalog; just the link between them goes, which is enough to
    // turn the text into a question mark.
    catalog->Connections()->DeleteConnection(rail->ID(), screw->ID());
    m.FillAusschreibungstexte();
    ASSERT_EQ(m.stueckliste().size(), 2u);
    EXPECT_EQ(m.stueckliste()[1]->s1, utf8("?"));
    // 2 installations · 2 loads = 4 bolts, a count that comes from the position and does not need
    // the connection.
    EXPECT_EQ(m.stueckliste()[1]->Master, 4);
    m.FillStueckliste();
    EXPECT_EQ(m.stueckliste()[0]->s2, utf8("?"));
    EXPECT_EQ(counts(m.stueckliste()), (std::vector<Counts>{{2, 4}}));

    // A bolt the catalog does not hold: no connection can be looked up either.
    catalog->Connections()->AddConnection(rail->ID(), screw->ID());
    position->Channel().FScrew = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    m.FillStueckliste();
    EXPECT_EQ(m.stueckliste()[0]->s2, utf8("?"));
    EXPECT_EQ(counts(m.stueckliste()), (std::vector<Counts>{{2, 4}}));
}

TEST_F(ProjectRowsTest, APartListChannelWithItsOwnEmbedmentDepthHasASecondLine) {
    rail->EN1992_4()->Sethef(100);
    rail->EN1992_4()->Setminhef(60);
    rail->EN1992_4()->Setmaxhef(100);
    TUserHefInfo info;
    info.Rail = rail;
    struct Case {
        bool userHef;
        double hef;
        TAnkertyp anchor;
        bool secondLine;
    };
    const Case cases[] = {
        {false, 80, atR, false}, // the setting is off
        {true, 80, atR, true},   // below the catalog depth
        {true, 100, atR, false}, // the catalog depth itself
        {false, 0, atS, true},   // stud anchors always
    };
    for (const Case& c : cases) {
        position->Einstellungen().FIsUserhef = c.userHef;
        position->Einstellungen().FUserhef = mm(c.hef);
        rail->SetAnkertyp(c.anchor);
        info.IsChecked = c.userHef;
        // Taken from the setting and not from the case, so that the expected text is built from
        // the value already converted by mm(). The wording itself comes from TPreCalculation; the
        // test fixes when the line appears and which depth it gets.
        info.hef = position->Einstellungen().FUserhef;
        m.FillStueckliste();
        const QStringList lines = m.stueckliste()[0]->s1.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), c.secondLine ? 2 : 1) << c.hef << " " << int(c.anchor);
        if (c.secondLine) {
            EXPECT_EQ(lines[1], TPreCalculation::GetProfilHefAsString(pmEN1992_4_2018, info));
        }
    }
}

TEST_F(ProjectRowsTest, TheTenderBoltTextNamesARebarTailChannelZrbRt) {
    struct Case {
        const char* designation;
        bool rebarTails;
        const char* named;
    };
    const Case cases[] = {
        {"ZRB 40/22", false, "ZRB 40/22"},
        {"ZRB 40/22", true, "ZRB-RT 40/22"},
        {"zrb 40/22 ZRB x", true, "ZRB-RT 40/22 ZRB x"}, // the first one, in any case
        {"XR 40/22", true, "XR 40/22"},
        {"ZRB {40}\\22", false, "ZRB {40}\\22"}, // braces and backslashes stay text
    };
    for (const Case& c : cases) {
        rail->SetBezeichnung(QLatin1String(c.designation));
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        m.FillAusschreibungstexte();
        // Row 1 is the bolt row, and its second line names the channel. plain() comes before the
        // split because the cell holds RTF, in which braces and line ends are still control text.
        const QStringList lines = ENRig::plain(m.stueckliste()[1]->s1).split(u'\n');
        ASSERT_GE(lines.size(), 2) << c.designation;
        EXPECT_EQ(lines[1], QLatin1String(c.named)) << c.designation;
    }
}

TEST_F(ProjectRowsTest, TrademarkSignsAreRaised) {
    rail->SetBezeichnung(utf8("ZRB® 40/22"));
    m.FillAusschreibungstexte();
    const QString raised = QStringLiteral("{\\super\\up3 \\uc1\\u174?}");
    EXPECT_TRUE(m.stueckliste()[1]->s1.contains(raised)) << m.stueckliste()[1]->s1.toStdString();
}

// ---- overall result

TEST_F(ProjectRowsTest, OverallResultRowFollowsTheUtilisationAndThe105PercentOption) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double u;
        bool option105;
        const char* row;
    };
    // Exactly 100 still passes. 103 passes only with the 105 percent option and then has its own
    // text «1626»; 106 fails in spite of it. Infinity and NaN fail too, printed as ∞ and as a dash
    // instead of a number.
    const Case cases[] = {
        {80, false, "«1441»: «300002» («1205» 80.00 %)"}, {100, false, "«1441»: «300002» («1205» 100.00 %)"},
        {103, true, "«1441»: «300002» («1626» 103.00%)"}, {103, false, "«1441»: «1334» («1205» 103.00 %)"},
        {106, true, "«1441»: «1334» («1205» 106.00 %)"},  {inf, false, "«1441»: «1334» («1205» ∞ %)"},
        {nan, true, "«1441»: «1334» («1205» – %)"},
    };
    // The results get the address of this local, so it is declared outside the loop and outlives
    // each rig.
    FixedLaststellung ls;
    for (const Case& c : cases) {
        ENRig rig;
        rig.registry().Auslastung105 = c.option105;
        rig.result().LS = &ls;
        ls.u = c.u;
        rig.FillGesamtergebnis();
        EXPECT_EQ(ENRig::rows(rig.gesamt()), QStringList{utf8(c.row) + QStringLiteral(" | ")}) << c.u;
    }
}

TEST_F(ProjectRowsTest, AFailingConcretePressureAddsItsRowWhateverTheVerdict) {
    FixedLaststellung ls;
    // 50 and 120 give a passing and a failing verdict; the pressure row must follow as the second
    // row in both.
    for (double u : {50.0, 120.0}) {
        ASRig rig;
        rig.result().LS = &ls;
        ls.u = u;
        ls.FBetonDruckSpannung->FEta = 101;
        rig.FillGesamtergebnis();
        ASSERT_EQ(rig.gesamt().size(), 2u) << u;
        EXPECT_EQ(ASRig::text(rig.gesamt()[1]->s1), utf8("«1628»"));
    }
}
