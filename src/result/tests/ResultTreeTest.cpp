// The result tree: cell texts, styles by status and limit, channel nodes and their groups, approval, focus.
#include "OverviewFixture.h"

#include "result/OverviewSupport.h"

#include "catalog/DBRailData.h"
#include "foundation/GetResources.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterPlausibility.h"
#include "model/Utilisation.h"

#include <QStandardItem>

#include <cmath>
#include <iomanip>
#include <limits>

namespace result {
namespace {

// Stands for a utilisation without a finite value; the cell shows the same sign for plus and minus
// infinity.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Puts 5 kN into the design, g and q parts of the x force alike, so that a longitudinal load is
// present whichever of the three a rule looks at.
void addLongitudinalLoad(TZRBPosition& p) {
    TLoad& load = p.Loads().LoadList()->Add();
    for (ForceRecord* f : {&load.FVxdesign, &load.FVxg, &load.FVxq})
        *f = ForceRecord(5, fu_kN);
}

// Writes each value twice into the same row, once per decimal separator, because the format
// settings are global and are read when the cell is written. The value -1 means that there is no
// utilisation and gives a dash, not "-1.00 %".
TEST_F(OverviewTest, UtilisationCellTextsWithPointAndComma) {
    open(pmEN1992_4_2018);
    struct Case {
        double value;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {{-1, "-", "-"},
                          {kInf, "∞", "∞"},
                          {-kInf, "∞", "∞"},
                          {100, "100.00 %", "100,00 %"},
                          {12.345, "12.35 %", "12,35 %"}};
    // Without a parent the node becomes a top-level row; its own value does not matter, since
    // SetAuslastungCell overwrites the cell in each round.
    QStandardItem* root = form->AddTreeNode(nullptr, QStringLiteral("root"), 0, QString(), 0);
    for (const Case& c : cases) {
        platform::FormatSettings::setCurrent({u'.', u','});
        form->SetAuslastungCell(root, c.value);
        EXPECT_EQ(form->tlResults->cellText(root, TfrmResultOverview::tlcAuslastung),
                  QString::fromUtf8(c.point));
        // The last round leaves the comma in force; the fixture's constructor sets the point again
        // for the next test.
        platform::FormatSettings::setCurrent({u',', u'.'});
        form->SetAuslastungCell(root, c.value);
        EXPECT_EQ(form->tlResults->cellText(root, TfrmResultOverview::tlcAuslastung),
                  QString::fromUtf8(c.comma));
    }
}

// The utilisation text writes most values itself; it must match Format's rounding everywhere, ties and
// values just beside them included.
TEST(UtilisationText, MatchesFormatAcrossValuesTiesAndSeparators) {
    // Picked by hand for the places where rounding goes wrong most easily: decimals at or beside
    // half a hundredth, negatives close to zero, negative zero, sizes around 1e7 and far above,
    // the smallest double and NaN.
    std::vector<double> values = {0.125,   1.005,  2.675,   0.004999, -0.004,      -0.005,
                                  -0.0051, 99.995, 100.005, 104.999,  1e7 - 0.005, 1e7 + 0.015,
                                  1e8,     1e15,   1e-300,  5e-324,   -0.0,        std::nan("")};
    // Each step adds a plain value, two that aim at half a hundredth and a neighbour just nearer
    // to zero. For i = -19993 these are -19.993, -99.965, -199.925 and the double next to -99.965.
    // The step of 7 alternates odd and even numbers, so i / 200.0 falls on a tie every second
    // time.
    for (int i = -20000; i <= 220000; i += 7)
        values.insert(values.end(),
                      {i / 1000.0, i / 200.0, i / 100.0 + 0.005, std::nextafter(i / 200.0, 0.0)});
    for (const platform::FormatSettings separators :
         {platform::FormatSettings{u'.', u','}, platform::FormatSettings{u',', u'.'}}) {
        platform::FormatSettings::setCurrent(separators);
        for (double v : values) {
            // -1 is shown as a dash, so it cannot agree with Format. The tolerance also leaves out
            // values that differ from -1 only by a rounding error.
            if (EqualWithTolerance(v, -1)) continue;
            // ASSERT stops at the first mismatch instead of flooding the log, and 17 digits are
            // enough to identify the exact double that failed.
            ASSERT_EQ(auslastungText(v), platform::Format(QStringLiteral("%.2f %%"), {v}))
                << std::setprecision(17) << v;
        }
    }
    // This is a plain TEST without the fixture, so no constructor or destructor puts the
    // separators back; the test has to do it.
    platform::FormatSettings::setCurrent({u'.', u','});
}

// Two rules meet here. The value's status depends on the limit: 103 is pending under a limit of
// 105 but an error under 100, and 106 is an error under 105 too. Bold marks the governing row,
// whose value equals its maximum: 80 of 80 is bold, 80 of 90 is not. A value of -1 has no style.
TEST_F(OverviewTest, UtilisationStylesFollowStatusLimitAndGoverning) {
    struct Case {
        int limit;
        double value, max;
        const char* utilisation;
        const char* designation;
    };
    const Case cases[] = {
        {105, 103, 110, "sPending", ""}, {100, 103, 110, "sError", ""},
        {105, 106, 110, "sError", ""},   {100, 80, 80, "sOKBold", "sBold"},
        {100, 80, 90, "sOK", ""},        {100, 0, 0, "sOK", ""}, // max 0: not bold
        {100, -1, 80, "", ""},
    };
    for (const Case& c : cases) {
        // The limit enters through Init, so each case needs a form of its own.
        open(pmEN1992_4_2018, {}, c.limit);
        // The third argument is the maximum the row is measured against and the last one its own
        // utilisation; the two together decide about bold.
        QStandardItem* node = form->AddTreeNode(nullptr, QStringLiteral("row"), c.max, QString(), c.value);
        EXPECT_EQ(form->ContentStyle(node, TfrmResultOverview::tlcAuslastung), QLatin1String(c.utilisation))
            << c.limit << " " << c.value;
        EXPECT_EQ(form->ContentStyle(node, TfrmResultOverview::tlcBezeichnung), QLatin1String(c.designation));
        EXPECT_EQ(form->ContentStyle(node, TfrmResultOverview::tlcZulassung), QString());
    }
}

// The fixture writes the 80 into the design load and leaves the anchor load at zero. The maximum
// therefore comes from the second group alone, and bold runs from the channel through that group
// to its load, while the first group stays at 0.00 %.
TEST_F(OverviewTest, ChannelNodeHoldsItsGoverningLoadPositionInTwoGroups) {
    open(pmEN1992_4_2018);
    TParameterResult& r = addResult(kGalvanised, 80);
    QStandardItem* node = form->AddRailNode(&r);
    ASSERT_NE(node, nullptr);
    const TTreeListResult* payload = form->GetNodeResult(node);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->Rail, kGalvanised);
    EXPECT_TRUE(payload->IsPlausibel);
    EXPECT_EQ(payload->Auslastung, 80);
    EXPECT_FALSE(payload->Bezeichnung.isEmpty());
    form->tlResults->expandAllNodes();
    const QString name = payload->Bezeichnung;
    // A dump line holds designation, utilisation, approval and notes, parted by bars, with the
    // style in brackets and two spaces of indent per level. The name is taken from the payload, so
    // the text does not depend on the catalog's wording.
    const QString expected =
        name + QStringLiteral(" [sBold] | 80.00 % [sOKBold] | ETA | \n") + QStringLiteral("  ") +
        GetResText(1217) + QStringLiteral(" | 0.00 % [sOK] |  | \n") + QStringLiteral("    ") +
        GetResText(1217) + QStringLiteral(" 1 | 0.00 % [sOK] |  | \n") + QStringLiteral("  ") +
        GetResText(1218) + QStringLiteral(" [sBold] | 80.00 % [sOKBold] |  | \n") + QStringLiteral("    ") +
        GetResText(1219) + QStringLiteral(" 1 [sBold] | 80.00 % [sOKBold] |  | \n");
    EXPECT_EQ(dump(), expected);
}

// The error outranks the calculated value: although the result holds 80, the cell shows a dash
// without a style, no groups are built below the node, and the message turns the notes column red
// through sError.
TEST_F(OverviewTest, AChannelWithAnErrorMessageShowsOnlyItsNodeAndCannotBeChosen) {
    open(pmEN1992_4_2018);
    TParameterResult& r = addResult(kGalvanised, 80);
    r.PlausibilityList().NewPlausibility(101, ptLokalError);
    QStringList chosen;
    form->OnSelectChannel = [&](const QString& aGuid) { chosen << aGuid; };
    QStandardItem* node = form->AddRailNode(&r);
    EXPECT_EQ(node->rowCount(), 0);
    EXPECT_EQ(form->tlResults->cellText(node, TfrmResultOverview::tlcAuslastung), QStringLiteral("-"));
    EXPECT_EQ(form->ContentStyle(node, TfrmResultOverview::tlcHinweise), QStringLiteral("sError"));
    EXPECT_EQ(form->ContentStyle(node, TfrmResultOverview::tlcAuslastung), QString());
    EXPECT_TRUE(form->GetNodeResult(node)->Hinweise.startsWith(QStringLiteral(" - ")));
    // Selecting the row is still possible, but it must not reach OnSelectChannel, or a rejected
    // channel would become the chosen one.
    form->SelectNode(node);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(OverviewTest, FocusingADeepRowSelectsItsChannelUnlessAnOptimisationRuns) {
    open(pmEN1992_4_2018);
    TParameterResult& first = addResult(kGalvanised, 80);
    TParameterResult& second = addResult(kStainless, 50);
    QStringList chosen;
    form->OnSelectChannel = [&](const QString& aGuid) { chosen << aGuid; };
    form->AddRailNode(&first);
    QStandardItem* node = form->AddRailNode(&second);
    // The row lies below the second channel, so the form has to climb to the channel node to find
    // the GUID. The list holds exactly one entry, which also shows that adding the nodes reports
    // nothing.
    form->SelectNode(node->child(1)); // the design-load group
    EXPECT_EQ(chosen, QStringList{kStainless});
}

// The two load-position lists get different values, 70 and 90, so that a mix-up of the rails would
// show. Rail 1 takes its groups from the first list and rail 2 from the second, and the rail level
// lies between the channel and the groups.
TEST_F(OverviewTest, TwoRailBracketShowsTwoRailNodesEachWithItsGroups) {
    open(pmEN1992_4_2018, [](TZRBPosition& p) { p.Geometry().FChannelPosition = cpTwoRailsBracket; });
    TParameterResult& r = addResult(kGalvanised, 70);
    setUtilisation(r, 90, true);
    QStandardItem* node = form->AddRailNode(&r);
    ASSERT_EQ(node->rowCount(), 2);
    const QString rail = GetResText(1004);
    for (int i = 0; i < 2; ++i) {
        QStandardItem* railNode = node->child(i);
        // The children count from 0, the captions from 1.
        EXPECT_EQ(railNode->text(), rail + QStringLiteral(" %1").arg(i + 1));
        EXPECT_EQ(railNode->rowCount(), 2);
        EXPECT_EQ(railNode->child(0)->text(), GetResText(1217));
        EXPECT_EQ(railNode->child(1)->text(), GetResText(1218));
    }
    EXPECT_EQ(form->tlResults->cellText(node->child(0), TfrmResultOverview::tlcAuslastung),
              QStringLiteral("70.00 %"));
    EXPECT_EQ(form->tlResults->cellText(node->child(1), TfrmResultOverview::tlcAuslastung),
              QStringLiteral("90.00 %"));
    EXPECT_EQ(form->GetNodeResult(node)->Zulassung, GetResText(20000476));
}

// Three cases without the rail level. Two rails with equal loads use one list and show its two
// groups directly under the channel; an empty list gives a bare channel node; and in pmEN1992_4 no
// load position can be created, so the node stays bare and its approval empty.
TEST_F(OverviewTest, GroupsDependOnTheLoadPositionsAndTheFamily) {
    open(pmEN1992_4_2018, [](TZRBPosition& p) { p.Geometry().FChannelPosition = cpTwoRailsEqualLoads; });
    QStandardItem* equal = form->AddRailNode(&addResult(kGalvanised, 60));
    EXPECT_EQ(equal->rowCount(), 2);
    EXPECT_EQ(form->GetNodeResult(equal)->Zulassung, GetResText(20000476));

    // open destroys the previous form and position, so the nodes and payloads obtained before must
    // not be used from here on.
    open(pmEN1992_4_2018);
    EXPECT_EQ(form->AddRailNode(&addResult(kGalvanised, -1))->rowCount(), 0); // empty load-position list

    open(pmEN1992_4);
    TParameterResult& retired = addResult(kGalvanised, -1);
    // The call is made on purpose although it yields no load position in this mode: AddRailNode
    // has to cope with what it leaves in the list.
    retired.LaststellungsList().NewLaststellung(pmEN1992_4, bvCEN, false, 100);
    QStandardItem* node = form->AddRailNode(&retired);
    EXPECT_EQ(node->rowCount(), 0);
    EXPECT_EQ(form->GetNodeResult(node)->Zulassung, QString());
}

// Each row combines a design code, a change to the position and a change to the catalog channel,
// and names the approval expected. Neighbouring rows mostly differ in one condition, so a failure
// points to the rule concerned: a longitudinal load on a plain channel loses the approval, and a
// toothed one keeps it only with the flag or setting its family asks for.
TEST_F(OverviewTest, ApprovalRulesPerModeInOrder) {
    struct Case {
        const char* name;
        TProductMode mode;
        std::function<void(TZRBPosition&)> setup;
        std::function<void(TDBRail&)> rail;
        QString expected;
    };
    // W is the text shown where no approval applies. It comes from the language library, which the
    // fixture's constructor has loaded by now, whereas the two approval names are fixed texts. An
    // empty expectation means that the mode shows neither.
    const QString W = GetResText(20000476), icc = QStringLiteral("ICC-ESR"), eta = QStringLiteral("ETA");
    const auto none = [](TZRBPosition&) {};
    const auto plain = [](TDBRail&) {};
    const auto toothed = [](TDBRail& r) { r.SetIsZahnSchiene(true); };
    // Sets an anchor depth of 60 mm by hand. Together with shortRail, which lowers the channel's
    // minimum to 40, the depth is allowed but counts as short, so the approval hangs on the
    // channel's flag for short anchors.
    const auto shortAnchors = [](TZRBPosition& p) {
        p.Einstellungen().FIsUserhef = true;
        p.Einstellungen().FUserhef = LengthRecord(60, lu_mm);
    };
    // The catalog depth stays; the channel allows less.
    const auto shortRail = [](TDBRail& r) {
        // A channel may lack the data of either family, so both parts are checked before use.
        if (r.US()) r.US()->Setminhef(40);
        if (r.CustomEU()) r.CustomEU()->Setminhef(40);
    };
    const auto qev = [](TZRBPosition& p) { p.Geometry().FChannelPosition = cpGeneralBracket_QEV; };
    const Case cases[] = {
        {"Europe", pmEurope, none, plain, W},
        {"Hong Kong", pmHongKong, none, plain, W},
        {"US metric", pmUSA_metric, none, plain, icc},
        {"Canada", pmCanada, none, plain, QString()},
        {"US longitudinal, plain channel, no bolt", pmUSA_imperial, addLongitudinalLoad, plain, W},
        {"US longitudinal, toothed channel approved", pmUSA_metric, addLongitudinalLoad,
         [](TDBRail& r) { r.SetIsZahnSchiene(true), r.SetUSZulassungZahnschiene(true); }, icc},
        {"US toothed channel not approved", pmUSA_metric, none, toothed, W},
        {"US short anchors not approved", pmUSA_metric, shortAnchors, shortRail, W},
        {"US short anchors approved", pmUSA_metric, shortAnchors,
         [&](TDBRail& r) { shortRail(r), r.SetUSZulassungKurzeAnker(true); }, icc},
        {"US QEV", pmUSA_metric, qev, plain, W},
        {"Australia", pmAustralia, none, plain, eta},
        {"Australia short anchors", pmAustralia, shortAnchors, shortRail, W},
        {"Australia QEV", pmAustralia, qev, plain, W},
        {"EN", pmEN1992_4_2018, none, plain, eta},
        {"EN longitudinal, plain channel", pmEN1992_4_2018_D, addLongitudinalLoad, plain, W},
        {"EN longitudinal, toothed, not TR 17080", pmEN1992_4_2018, addLongitudinalLoad, toothed, W},
        {"EN longitudinal, toothed, TR 17080", pmEN1992_4_2018,
         [](TZRBPosition& p) {
             // Both settings are needed: the row above has the same load and toothed channel
             // without TR 17080 and gets no approval.
             addLongitudinalLoad(p);
             p.Laengszug().FIsTR17080 = true;
         },
         toothed, eta},
        {"EN short anchors approved", pmEN1992_4_2018_UK, shortAnchors,
         [&](TDBRail& r) { shortRail(r), r.SetETAZulassungKurzeAnker(true); }, eta},
        {"EN short anchors not approved", pmEN1992_4_2018, shortAnchors, shortRail, W},
        {"EN rebar-tail channel", pmEN1992_4_2018, none,
         [](TDBRail& r) { r.SetIsGeeignetFuerRebarTails(true); }, W},
        {"EN 1992-4", pmEN1992_4, none, plain, QString()},
    };
    for (const Case& c : cases) {
        dmZRB->LoadDatabases(); // fresh catalog flags
        open(c.mode, c.setup);
        // The channel is looked up after the reload and changed before AddRailNode, because the
        // approval text is worked out while the node is built.
        TDBRail* rail = catalog().Rails()->GetRailByGUID(kGalvanised);
        ASSERT_NE(rail, nullptr);
        c.rail(*rail);
        QStandardItem* node = form->AddRailNode(&addResult(kGalvanised, 10));
        EXPECT_EQ(form->GetNodeResult(node)->Zulassung, c.expected) << c.name;
    }
}

// Two messages give two dashes but one line break: the break stands between the entries, not after
// the last one.
TEST_F(OverviewTest, NotesListTheMessagesAndTheRebarTailText) {
    open(pmEN1992_4_2018);
    TParameterResult& r = addResult(kGalvanised, 10);
    r.PlausibilityList().NewPlausibility(101, ptLokalHinweis);
    r.PlausibilityList().NewPlausibility(102, ptLokalHinweis);
    const QString notes = form->GetNodeResult(form->AddRailNode(&r))->Hinweise;
    EXPECT_EQ(notes.count(QStringLiteral("\r\n")), 1);
    EXPECT_EQ(notes.count(QStringLiteral(" - ")), 2);
    EXPECT_TRUE(notes.startsWith(QStringLiteral(" - ")));
}

// The sign is chosen by comparing the two values, and equality still counts as fulfilled: 20
// against 20 gives ≤, 21 against 20 gives >. The last argument of the US variant selects a
// precision and is not the number of decimals: 0 writes 1250, while 1 writes 7.250.
TEST_F(OverviewTest, ComparisonTextsPickTheirSignAndPrecision) {
    platform::FormatSettings::setCurrent({u'.', u','});
    const QString kN = QStringLiteral("kN"), lbs = QStringLiteral("lbs");
    EXPECT_EQ(TfrmResultOverview::GetNachweisText(QStringLiteral("NEd"), kN, 12.5, QStringLiteral("NRd,s,l"),
                                                  20, kN),
              QStringLiteral("NEd = 12.50 kN ≤ NRd,s,l = 20.00 kN"));
    EXPECT_EQ(TfrmResultOverview::GetNachweisText(QStringLiteral("a"), kN, 20, QStringLiteral("b"), 20, kN),
              QStringLiteral("a = 20.00 kN ≤ b = 20.00 kN"));
    EXPECT_EQ(TfrmResultOverview::GetNachweisText(QStringLiteral("a"), kN, 21, QStringLiteral("b"), 20, kN),
              QStringLiteral("a = 21.00 kN > b = 20.00 kN"));
    EXPECT_EQ(TfrmResultOverview::GetNachweisTextUS(QStringLiteral("Nua,a"), lbs, 1250,
                                                    QStringLiteral("φ * Nsa"), 2000, lbs, 0),
              QStringLiteral("Nua,a = 1250 lbs ≤ φ * Nsa = 2000 lbs"));
    EXPECT_EQ(TfrmResultOverview::GetNachweisTextUS(QStringLiteral("x"), QStringLiteral("in"), 7.25,
                                                    QStringLiteral("y"), 7, QStringLiteral("in"), 1),
              QStringLiteral("x = 7.250 in > y = 7.000 in"));
}

// Both texts are taken from the position at the moment of the call, so changing the loads is
// enough and no Init is needed. The dot is U+0387, not the similar U+00B7; QString compares code
// units, so the two would not match.
TEST_F(OverviewTest, FireSuffixAndSeismicPrefixFollowTheLoads) {
    open(pmUSA_metric);
    EXPECT_EQ(form->GetFireSuffix(), QString());
    EXPECT_EQ(form->GetSeismicPrefix(), QString());
    position->Loads().FFeuerwiderstandsdauer = fwdR90;
    position->Loads().FSeismicType = seiOptionB;
    EXPECT_EQ(form->GetFireSuffix(), QStringLiteral(",fi"));
    EXPECT_EQ(form->GetSeismicPrefix(), QStringLiteral("0.75 \u0387 "));
    platform::FormatSettings::setCurrent({u',', u'.'});
    // The factor is formatted with the current separator and not stored as a fixed text.
    EXPECT_EQ(form->GetSeismicPrefix(), QStringLiteral("0,75 \u0387 "));
}

// The first channel's utilisation of 80 is also its maximum, which makes it governing. The second
// has no load position and gets a foreign maximum of 90, so the expand action has to leave it
// closed.
TEST_F(OverviewTest, ExpandGoverningThenCollapseAll) {
    open(pmEN1992_4_2018);
    QStandardItem* governing = form->AddRailNode(&addResult(kGalvanised, 80));
    QStandardItem* other = form->AddRailNode(&addResult(kStainless, -1));
    form->GetNodeResult(other)->MaxAuslastung = 90; // not governing
    form->actExpandResults->execute();
    EXPECT_TRUE(form->tlResults->isNodeExpanded(governing));
    EXPECT_FALSE(form->tlResults->isNodeExpanded(other));
    form->actCollapseResults->execute();
    EXPECT_FALSE(form->tlResults->isNodeExpanded(governing));
}

TEST_F(OverviewTest, ChannelStepListsEveryCandidateAndSelectsTheChosenOne) {
    open(pmEN1992_4_2018);
    addResult(kGalvanised, 80);
    addResult(kStainless, 50);
    // The second candidate is the chosen one, so a tree that merely focused its first row would
    // fail. The selected row's sSelection replaces the style that its utilisation of 50 would
    // give.
    form->UpdateTree(&position->Result().ResultList(), kStainless);
    // The form is never shown here, so isVisible would be false for all its parts; isVisibleTo
    // asks whether the group would show together with the form.
    EXPECT_FALSE(form->lgSchraubenauswahl->isVisibleTo(form.get()));
    ASSERT_EQ(form->tlResults->rootCount(), 2);
    EXPECT_EQ(form->tlResults->focusedNode(), form->tlResults->root(1));
    EXPECT_FALSE(form->tlResults->isNodeExpanded(form->tlResults->root(0)));
    EXPECT_EQ(form->ContentStyle(form->tlResults->root(1), TfrmResultOverview::tlcAuslastung),
              QStringLiteral("sSelection"));
}

// A chosen channel that the new results reject gives way to the first candidate they accept, which becomes
// the position's channel; with none accepted the chosen one stays focused and nothing is chosen.
TEST_F(OverviewTest, ARejectedChannelGivesTheFocusToTheFirstPlausibleCandidate) {
    struct Case {
        const char* name;
        bool galvanisedFails, stainlessFails, profileFails;
        QString focused; // empty: the chosen channel stays focused
    };
    const Case cases[] = {
        {"chosen fails", true, false, false, kStainless},
        {"chosen and the next fail", true, true, false, kProfile40},
        {"all fail", true, true, true, QString()},
        {"chosen passes", false, false, false, kGalvanised},
    };
    for (const Case& c : cases) {
        open(pmEN1992_4_2018);
        // The order in which the results are added decides which candidate is the first plausible
        // one: galvanised, then stainless, then the other profile.
        for (const auto& [rail, fails] :
             {std::pair{kGalvanised, c.galvanisedFails}, std::pair{kStainless, c.stainlessFails},
              std::pair{kProfile40, c.profileFails}}) {
            TParameterResult& r = addResult(rail, fails ? 80 : 60);
            if (fails) r.PlausibilityList().NewPlausibility(101, ptLokalError);
        }
        QStringList chosen;
        // Connected after open, which builds a new form, and before UpdateTree, which reports the
        // choice while it fills the tree.
        form->OnSelectChannel = [&](const QString& aGuid) { chosen << aGuid; };
        form->UpdateTree(&position->Result().ResultList(), kGalvanised);
        const TTreeListResult* focused = form->GetNodeResult(form->tlResults->focusedNode());
        ASSERT_NE(focused, nullptr) << c.name;
        EXPECT_EQ(focused->Rail, c.focused.isEmpty() ? kGalvanised : c.focused) << c.name;
        // A plausible chosen channel is reported as well, although nothing changes; the list stays
        // empty only when all candidates fail.
        EXPECT_EQ(chosen, c.focused.isEmpty() ? QStringList() : QStringList{c.focused}) << c.name;
    }
}

} // namespace
} // namespace result
