// The bracket positions and the wall position's reinforcement, as a user takes them through the running
// program. For each design code with a bracket menu and each bracket kind it offers: choose the kind, type
// the width, type N and Vy on the bracket (Vz across the channel for the QEV kinds, which take no load along
// it), calculate, raise the load and calculate again, save the full report as PDF; the utilisation grows with
// the load, the report's load tables share the bracket's loads and its summary names the governing
// utilisation. The wall position calculates with each reinforcement and with all of them (the tension
// reinforcement once the member is as thick as its refusals ask), and no message compares numbers that read
// alike.
#include "BracketJourneySteps.h"
#include "Journey.h"
#include "JourneySteps.h"
#include "QStringPrinter.h"

#include "foundation/GetResources.h"
#include "model/ParameterBracket.h"
#include "model/ParameterPlausibility.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "shell/FastriMain.h"

#include <QDir>
#include <QFile>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

using journey::BracketSteps;
using journey::Journey;

namespace {

using journey::CodeCase;

const CodeCase kCodes[] = {{"EN1992_4_2018", pmEN1992_4_2018},
                           {"Europe", pmEurope},
                           {"Australia", pmAustralia},
                           {"USA_metric", pmUSA_metric},
                           {"Canada", pmCanada}};

struct KindCase {
    const char* Name;
    TChannelPosition Position;
    bool QEV;
};

const KindCase kKinds[] = {
    {"TopOfSlab", cpTopOfSlabBracket, false},       {"FrontFace", cpFrontFaceBracket, false},
    {"General", cpGeneralBracket, false},           {"TwoChannels", cpTwoRailsBracket, false},
    {"TopOfSlabQEV", cpTopOfSlabBracket_QEV, true}, {"GeneralQEV", cpGeneralBracket_QEV, true}};

// A returning user's start: the design code stored in the user settings.
Journey::Options storedCode(TProductMode aMode) {
    Journey::Options options;
    options.StoredDesignCode = int(aMode);
    return options;
}

bool offersQEV(TProductMode aMode) {
    return aMode != pmEurope && aMode != pmHongKong;
}

struct BracketCase {
    CodeCase Code;
    KindCase Kind;
};

std::vector<BracketCase> bracketCases() {
    std::vector<BracketCase> cases;
    for (const CodeCase& code : kCodes)
        for (const KindCase& kind : kKinds)
            if (!kind.QEV || offersQEV(code.Mode)) cases.push_back({code, kind});
    return cases;
}

// Texts of ours that once showed in German or English on these pages and in the bracket menu.
const char* const kForeignTexts[] = {"Es ist kein Randabstand c1 angegeben!", "Bracket", "Slotted hole",
                                     "The distance between the two channels is too small!", "Konsole"};

void expectNoForeignTexts(const Journey& aJourney) {
    for (const QString& shown : aJourney.TextsSeen())
        for (const char* foreign : kForeignTexts)
            EXPECT_FALSE(shown.contains(QLatin1String(foreign))) << "shown: " << shown.toStdString();
}

double utilisationOf(const QString& aText) {
    const std::vector<double> numbers = journey::NumbersIn(aText);
    return numbers.empty() ? -1 : numbers.front();
}

// The sum of column aColumn over the rows.
double columnSum(const std::vector<std::vector<double>>& aRows, size_t aColumn) {
    double sum = 0;
    for (const auto& row : aRows)
        if (aColumn < row.size()) sum += row[aColumn];
    return sum;
}

// Keeps the saved report beside the journey's pictures (in the run's folder aRunFolder).
void keepReport(const QString& aRunFolder, const QString& aPdf, const QString& aName) {
    const QString folder = aRunFolder + QStringLiteral("/shots");
    QDir().mkpath(folder);
    QFile::remove(folder + u'/' + aName + QStringLiteral(".pdf"));
    QFile::copy(aPdf, folder + u'/' + aName + QStringLiteral(".pdf"));
}

class JourneyBracket : public ::testing::TestWithParam<BracketCase> {};

TEST_P(JourneyBracket, LoadsReachTheChannelAndTheReport) {
    const BracketCase& c = GetParam();
    const QString runFolder = qEnvironmentVariable("FASTRION_USER_ROOT");
    Journey j(storedCode(c.Code.Mode));
    journey::Steps steps(j);
    BracketSteps bracket(j);
    ASSERT_EQ(steps.DesignCodeShown(), journey::DesignCodeCaption(c.Code.Mode));

    // The ribbon offers the QEV kinds only where the code has them.
    const std::vector<TChannelPosition> offered = bracket.PositionsOffered();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), cpTopOfSlabBracket_QEV),
              offersQEV(c.Code.Mode) ? 1 : 0);
    ASSERT_NE(std::find(offered.begin(), offered.end(), c.Kind.Position), offered.end());

    steps.ChooseChannelPosition(c.Kind.Position);
    ASSERT_EQ(steps.ChannelPositionShown(), journey::ChannelPositionCaption(c.Kind.Position));
    ASSERT_TRUE(steps.BracketPageShown());
    EXPECT_TRUE(journey::HoldsNumber(bracket.TypeWidth(QStringLiteral("200")), QStringLiteral("200")));
    if (c.Kind.Position == cpGeneralBracket || c.Kind.Position == cpTwoRailsBracket ||
        c.Kind.Position == cpGeneralBracket_QEV) {
        EXPECT_EQ(bracket.BoltPositionsShown().size(), 2) << "both bolts of the new bracket show";
    }
    // A new bracket passes plausibility: the message line names no fault of the defaults.
    const QString distanceTooSmall = GetResText(TPlausibility::TextNumber(577));
    EXPECT_FALSE(j.MainWindow().redtHinweise->toPlainText().contains(distanceTooSmall));

    // A QEV channel takes no load along it and wants a thicker member and a bracket reaching over half its
    // width: the user gives it a shear across the channel, a member of 250 mm and an overhang of 40 mm.
    const BracketSteps::Shear shear = c.Kind.QEV ? BracketSteps::Shear::Across : BracketSteps::Shear::Along;
    if (c.Kind.QEV) {
        EXPECT_TRUE(journey::HoldsNumber(journey::TypeMemberThickness(j, QStringLiteral("250")),
                                         QStringLiteral("250")));
        EXPECT_TRUE(journey::HoldsNumber(bracket.TypeOverhang(QStringLiteral("40")), QStringLiteral("40")));
    }
    bracket.TypeLoads(QStringLiteral("4"), QStringLiteral("2"), shear);
    const journey::CalculationSeen first = journey::Calculate(j);
    const std::string shot = std::string(c.Code.Name) + "-" + c.Kind.Name;

    if (c.Kind.Position == cpTwoRailsBracket) {
        // The loads are shared between the two channels: the overview shows the result.
        ASSERT_TRUE(first.Calculated) << first.Errors.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(first.Errors.isEmpty()) << first.Errors.join(QStringLiteral(" | ")).toStdString();
        EXPECT_GT(utilisationOf(first.Utilisation), 0) << first.Utilisation.toStdString();
        expectNoForeignTexts(j);
        steps.ExpectNoMissingTexts();
        EXPECT_TRUE(j.GrabMainWindow(QString::fromStdString("bracket-" + shot)));
        return;
    }
    ASSERT_TRUE(first.Calculated) << first.Errors.join(QStringLiteral(" | ")).toStdString() << " "
                                  << first.OverviewTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(first.Errors.isEmpty()) << first.Errors.join(QStringLiteral(" | ")).toStdString();
    const double u1 = utilisationOf(first.Utilisation);
    EXPECT_GT(u1, 0) << "the utilisation of " << first.Channel.toStdString() << ": "
                     << first.Utilisation.toStdString();

    // A larger load, calculated again: the utilisation grows.
    bracket.TypeLoads(QStringLiteral("8"), QStringLiteral("4"), shear);
    const journey::CalculationSeen second = journey::Calculate(j);
    ASSERT_TRUE(second.Calculated);
    const double u2 = utilisationOf(second.Utilisation);
    EXPECT_GT(u2, u1) << first.Utilisation.toStdString() << " then " << second.Utilisation.toStdString();

    const QString pdf = j.ScratchFile(QStringLiteral("bracket.pdf"));
    const QString report = steps.SaveReportAsPdf(true, pdf);
    ASSERT_FALSE(report.isEmpty());
    keepReport(runFolder, pdf, QString::fromStdString("bracket-report-" + shot));
    steps.LeaveBackstage();

    // The summary names the utilisation the overview showed.
    const std::optional<double> governing = journey::GoverningUtilisation(report);
    ASSERT_TRUE(governing.has_value()) << report.toStdString();
    EXPECT_NEAR(*governing, u2, 0.006);

    // The load-point and the anchor table: non-zero loads that add up to the bracket's N = 8 and its shear of
    // 4 (Vy is along the channel, the tables' Vx; Vz across it, the tables' Vy).
    const journey::ReportLoads tables = journey::LoadTablesOf(pdf);
    ASSERT_FALSE(tables.LoadPoints.empty()) << tables.LaidOut.toStdString();
    ASSERT_FALSE(tables.Anchors.empty()) << tables.LaidOut.toStdString();
    const size_t shearColumn = shear == BracketSteps::Shear::Along ? 2 : 1;
    for (const auto* rows : {&tables.LoadPoints, &tables.Anchors}) {
        const char* table = rows == &tables.LoadPoints ? "load points" : "anchors";
        EXPECT_NEAR(columnSum(*rows, 0), 8, 0.05 * rows->size()) << table << " N";
        EXPECT_NEAR(columnSum(*rows, shearColumn), 4, 0.05 * rows->size()) << table << " shear";
        EXPECT_NEAR(columnSum(*rows, 3 - shearColumn), 0, 0.05 * rows->size()) << table << " other shear";
    }
    for (const std::vector<double>& load : tables.LoadPoints)
        EXPECT_GT(load[0], 0) << "each bolt's load point carries its share of N";
    expectNoForeignTexts(j);
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QString::fromStdString("bracket-" + shot)));
}

INSTANTIATE_TEST_SUITE_P(CodesAndKinds, JourneyBracket, ::testing::ValuesIn(bracketCases()),
                         [](const ::testing::TestParamInfo<BracketCase>& aInfo) {
                             return std::string(aInfo.param.Code.Name) + "_" + aInfo.param.Kind.Name;
                         });

// Bolts all at one x leave the bracket's loads to no bolt group: typed as a bolt spacing of 0, the overview
// shows the bracket's own refusal, and no calculation error is asked.
TEST(JourneyBracketBolts, BoltsAtOneXAreRefusedOnTheBracket) {
    Journey j(storedCode(pmEurope));
    journey::Steps steps(j);
    BracketSteps bracket(j);
    steps.ChooseChannelPosition(cpTopOfSlabBracket);
    ASSERT_TRUE(steps.BracketPageShown());
    EXPECT_TRUE(journey::HoldsNumber(bracket.TypeBoltSpacing(QStringLiteral("0")), QStringLiteral("0")));
    bracket.TypeLoads(QStringLiteral("4"), QStringLiteral("2"), BracketSteps::Shear::Across);
    const journey::CalculationSeen seen = journey::Calculate(j);
    EXPECT_TRUE(seen.OverviewShown);
    EXPECT_FALSE(seen.Calculated);
    EXPECT_TRUE(seen.Errors.isEmpty()) << seen.Errors.join(QStringLiteral(" | ")).toStdString();
    const QString noRoom = GetResText(TPlausibility::TextNumber(543));
    EXPECT_TRUE(seen.OverviewTexts.join(u'\n').contains(noRoom))
        << seen.OverviewTexts.join(QStringLiteral(" | ")).toStdString();
}

// In a main window of 1024 x 768 the groups need more room than the navigation bar has (the two-channel
// bracket's page is tall): the bar scrolls, and the user reaches the bracket's bolt rows.
TEST(JourneyBracketBolts, TheTwoChannelBracketsBoltRowsShowInASmallWindow) {
    Journey j(storedCode(pmEN1992_4_2018));
    j.MainWindow().resize(1024, 768);
    Journey::Settle(100);
    journey::Steps steps(j);
    BracketSteps bracket(j);
    steps.ChooseChannelPosition(cpTwoRailsBracket);
    ASSERT_TRUE(steps.BracketPageShown());
    const QStringList shown = bracket.BoltPositionsShown();
    EXPECT_EQ(shown.size(), 2) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("two-channel-bracket-small-window")));
}

// The general bracket's "+": with bolts at 25 and 175 mm a new bolt goes half way to the first, and all three
// rows show (the grid grows with its rows).
TEST(JourneyBracketBolts, PlusAddsABoltBeforeTheFirstAndItsRowShows) {
    Journey j(storedCode(pmEN1992_4_2018));
    journey::Steps steps(j);
    BracketSteps bracket(j);
    steps.ChooseChannelPosition(cpGeneralBracket);
    const QStringList before = bracket.BoltPositionsShown();
    ASSERT_EQ(before.size(), 2) << before.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(journey::HoldsNumber(before[0], QStringLiteral("25"))) << before[0].toStdString();
    EXPECT_TRUE(journey::HoldsNumber(before[1], QStringLiteral("175"))) << before[1].toStdString();
    bracket.AddBolt();
    // The new bolt sits half way to the first (12.5 mm, shown in whole millimetres), the others keep theirs.
    const QStringList shown = bracket.BoltPositionsShown();
    ASSERT_EQ(shown.size(), 3) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(journey::HoldsNumber(shown[0], QStringLiteral("12.5")) ||
                journey::HoldsNumber(shown[0], QStringLiteral("13")))
        << shown[0].toStdString();
    EXPECT_TRUE(journey::HoldsNumber(shown[1], QStringLiteral("25"))) << shown[1].toStdString();
    EXPECT_TRUE(journey::HoldsNumber(shown[2], QStringLiteral("175"))) << shown[2].toStdString();
    const TBracketScrewPositionList& bolts = dmZRB->CurrentPosition()->Bracket().ScrewPositions();
    ASSERT_EQ(bolts.Count(), 3);
    EXPECT_DOUBLE_EQ(bolts.Items(0).Fx.GetValue(), 12.5);
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("bracket-bolt-added")));
}

// ---- the wall position's reinforcement ----

struct ReinforcementCase {
    const char* Name;
    bool Surface, Tension, Edge;
};

const ReinforcementCase kReinforcements[] = {{"Surface", true, false, false},
                                             {"Tension", false, true, false},
                                             {"Edge", false, false, true},
                                             {"All", true, true, true}};

class JourneyWallReinforcement : public ::testing::TestWithParam<ReinforcementCase> {};

TEST_P(JourneyWallReinforcement, CalculatesWithNoComparisonOfEqualNumbers) {
    const ReinforcementCase& c = GetParam();
    Journey j(storedCode(pmEN1992_4_2018));
    journey::Steps steps(j);
    journey::WallSteps wall(j);
    if (steps.ChannelPositionShown() != journey::ChannelPositionCaption(cpWand))
        steps.ChooseChannelPosition(cpWand);
    wall.TypeEdgeDistance(QStringLiteral("500"));
    wall.TypeNonRegularLoads({{QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("50")},
                              {QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("150")},
                              {QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("250")}});
    if (c.Surface) wall.ChooseDenseSurfaceReinforcement();
    if (c.Tension)
        wall.ChooseTensionReinforcement(QStringLiteral("12 mm"), QStringLiteral("2"), GetResText(1609));
    if (c.Edge) wall.ChooseEdgeReinforcement(QStringLiteral("10 mm"), QStringLiteral("200"));

    journey::CalculationSeen seen = journey::Calculate(j);
    EXPECT_TRUE(seen.OverviewShown) << "the result overview; the message line: "
                                    << wall.MessageLine().toStdString();
    EXPECT_TRUE(seen.Errors.isEmpty()) << seen.Errors.join(QStringLiteral(" | ")).toStdString();
    QStringList texts = seen.OverviewTexts;
    if (c.Tension) {
        // The stirrups' legs and their anchorage need more than the 240 mm member: the refusals say so with
        // both lengths, and the user gives the member 300 mm.
        const QString tooThin = GetResText(1175) + QStringLiteral(" 240 mm < ");
        EXPECT_TRUE(seen.OverviewTexts.join(u'|').contains(tooThin))
            << seen.OverviewTexts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(journey::HoldsNumber(journey::TypeMemberThickness(j, QStringLiteral("300")),
                                         QStringLiteral("300")));
        seen = journey::Calculate(j);
        texts << seen.OverviewTexts;
    }
    // Some channel calculates.
    EXPECT_TRUE(seen.Calculated) << seen.OverviewTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen.Errors.isEmpty()) << seen.Errors.join(QStringLiteral(" | ")).toStdString();
    texts << wall.MessageLine() << j.TextsSeen();
    EXPECT_EQ(journey::ComparisonsOfEqualNumbers(texts), QStringList{});
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("wall-reinforcement-%1").arg(QLatin1String(c.Name))));
}

INSTANTIATE_TEST_SUITE_P(OneByOneAndTogether, JourneyWallReinforcement, ::testing::ValuesIn(kReinforcements),
                         journey::CaseName());

} // namespace
