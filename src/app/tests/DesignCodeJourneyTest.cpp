// The main road of every design code, as a new user takes it through the running program: switch the code in
// the ribbon, type a load, calculate and step through the result overview, print the full and the short
// report to PDF, save, start anew and open the file again, export the spreadsheet; and, with the code stored
// in the user settings, choose every bracket kind in the ribbon.
#include "Journey.h"
#include "JourneySteps.h"
#include "QStringPrinter.h"

#include "foundation/GetResources.h"
#include "foundation/ZeltorTypeDefs.h"
#include "shell/FastriMain.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

struct DesignCodeCase {
    const char* Name;
    TProductMode Mode;
    // N, Vy and Vx as typed: kN, but pounds in US imperial, whose reports write them without decimals.
    const char* Loads[3] = {"23.4", "11.6", "4.2"};
};

const DesignCodeCase kDesignCodes[] = {
    {"EN1992_4_2018", pmEN1992_4_2018},
    {"EN1992_4_2018_D", pmEN1992_4_2018_D},
    {"EN1992_4_2018_CH", pmEN1992_4_2018_CH},
    {"EN1992_4_2018_UK", pmEN1992_4_2018_UK},
    {"Europe", pmEurope},
    {"HongKong", pmHongKong},
    {"Australia", pmAustralia},
    {"USA_imperial", pmUSA_imperial, {"2700", "1350", "675"}},
    {"USA_metric", pmUSA_metric},
    {"Canada", pmCanada},
};

// The entries of the workbook's parts, one text.
QString workbookText(const QString& aPath) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), aPath});
    if (!unzip.waitForFinished(30000)) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

bool isWorkbook(const QString& aPath) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), aPath});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return false;
    return QString::fromUtf8(unzip.readAllStandardOutput()).contains(QStringLiteral("xl/workbook.xml"));
}

class JourneyDesignCode : public ::testing::TestWithParam<DesignCodeCase> {};

TEST_P(JourneyDesignCode, MainRoad) {
    const DesignCodeCase& code = GetParam();
    Journey j;
    journey::Steps steps(j);

    // 1. The design code from the ribbon, with the question answered Yes.
    steps.SwitchDesignCode(code.Mode);
    ASSERT_EQ(steps.DesignCodeShown(), journey::DesignCodeCaption(code.Mode));

    // 2. A single load typed into the load grid.
    const journey::TypedLoad typed = steps.TypeSingleLoad(
        {QLatin1String(code.Loads[0]), QLatin1String(code.Loads[1]), QLatin1String(code.Loads[2])});

    // 3. Calculate; channel step, Videre, bolt step, Videre.
    const journey::OverviewSeen overview = steps.CalculateAndStepThroughOverview();
    ASSERT_TRUE(overview.Shown);

    // 4. The result panel names the chosen channel and bolt.
    const journey::ResultPanelSeen panel = steps.ResultPanel();
    EXPECT_FALSE(panel.Channel.isEmpty());
    EXPECT_NE(panel.Channel, QStringLiteral("-"));
    EXPECT_FALSE(panel.Bolt.isEmpty());
    EXPECT_NE(panel.Bolt, QStringLiteral("-"));
    // The overview's bolt display and the result panel name the same bolt (the report too, below).
    EXPECT_EQ(panel.Bolt, overview.Bolt);

    // 5. Full and short report saved as PDF: both hold the designation and the N and Vy typed.
    const QString designation = steps.PositionDesignation();
    for (const bool full : {true, false}) {
        const QString report = steps.SaveReportAsPdf(full, j.ScratchFile(full ? QStringLiteral("full.pdf") : QStringLiteral("short.pdf")));
        const std::string kind = full ? "full report" : "short report";
        ASSERT_FALSE(report.isEmpty()) << kind;
        EXPECT_TRUE(report.contains(designation)) << kind << " names " << designation.toStdString();
        EXPECT_TRUE(journey::HoldsNumber(report, typed.Texts[0])) << kind << " N " << typed.Texts[0].toStdString();
        EXPECT_TRUE(journey::HoldsNumber(report, typed.Texts[1])) << kind << " Vy " << typed.Texts[1].toStdString();
        if (full) {
            // The panel and the report write the bolt each in its own form ("M16x60 fv 8.8", "M16 x 60,
            // fv 8.8"; US imperial adds the length in inches: "M16 x 60 (2.400 in), fv 8.8").
            static const QRegularExpression spacing(QStringLiteral("[\\s,]|\\([\\d.]+ in\\)"));
            EXPECT_TRUE(QString(report).remove(spacing).contains(QString(panel.Bolt).remove(spacing)))
                << "the full report names " << panel.Bolt.toStdString();
        }
    }
    steps.LeaveBackstage();

    // 6. Save as, new project, open again: the typed load is back.
    const QString project = j.ScratchFile(QStringLiteral("journey.tqm"));
    steps.SaveProjectAs(project);
    ASSERT_TRUE(QFileInfo::exists(project));
    steps.NewProject();
    EXPECT_NE(steps.LoadCells(), typed.Shown) << "a new project starts without the load";
    steps.OpenProject(project);
    EXPECT_EQ(steps.LoadCells(), typed.Shown);

    // 7. The spreadsheet export opens as a workbook and holds the position's row.
    const QString workbook = j.ScratchFile(QStringLiteral("journey.xlsx"));
    steps.ExportSpreadsheet(workbook);
    ASSERT_TRUE(isWorkbook(workbook));
    EXPECT_TRUE(workbookText(workbook).contains(designation));

    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("main-road-%1").arg(QLatin1String(code.Name))));
}

TEST_P(JourneyDesignCode, EveryBracketKindWithTheCodeStored) {
    const DesignCodeCase& code = GetParam();
    Journey::Options options;
    options.StoredDesignCode = int(code.Mode);
    Journey j(options);
    journey::Steps steps(j);
    ASSERT_EQ(steps.DesignCodeShown(), journey::DesignCodeCaption(code.Mode));
    for (const TChannelPosition kind :
         {cpTopOfSlabBracket, cpFrontFaceBracket, cpGeneralBracket, cpTwoRailsBracket, cpWand}) {
        steps.ChooseChannelPosition(kind);
        const std::string name = journey::ChannelPositionCaption(kind).toStdString();
        EXPECT_EQ(steps.ChannelPositionShown(), journey::ChannelPositionCaption(kind)) << name;
        EXPECT_EQ(steps.BracketPageShown(), IsBracketPosition(kind)) << name;
        EXPECT_TRUE(steps.DrawingShown()) << name;
    }
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("brackets-%1").arg(QLatin1String(code.Name))));
}

INSTANTIATE_TEST_SUITE_P(AllCodes, JourneyDesignCode, ::testing::ValuesIn(kDesignCodes), journey::CaseName());

} // namespace
