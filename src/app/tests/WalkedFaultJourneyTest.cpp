// Journeys through faults a user met walking the running program by hand: a calculation without loads after
// a switch of the design code; printing and the result panel's buttons after an overview left in its channel
// step; a load typed with the other decimal separator than the program's; the backstage's exit command; the
// shear reinforcement's grade in US imperial; a field the display rounds, passed through with Tab; the
// standard lengths of a channel picked on its page; the main window's shortcuts; the seismic reduction in the
// Canadian report; the anchors in the drawings of each channel position; a fatigue check left without
// resistance; the arbitrary load a switch of the design-code family starts again; the seismic load pages in
// the smallest window; the bolt grid of a bracket when its group first opens, and a bolt's x typed into it;
// the anchor count shown after another channel was picked; the load group's caption after a change of
// position; grabs of the plan view with edge reinforcement; loads typed into the load grid without a pause;
// the European pry-out with edge reinforcement; the edge reinforcement page first opened; the channel page's
// captions after a bracket and "Ny".
#include "BracketJourneySteps.h"
#include "DrawingSteps.h"
#include "Journey.h"
#include "JourneySteps.h"
#include "QStringPrinter.h"
#include "QtWarnings.h"

#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "graphic/PositionDrawingData.h"
#include "input/EingabeBewehrungQuer.h"
#include "input/EingabeBracket.h"
#include "input/EingabeSchieneDirekt.h"
#include "input/EingabeSchieneSchraube.h"
#include "input/InputServices.h"
#include "input/LoadBracket.h"
#include "input/ZRBGeneralBracketSchrauben.h"
#include "input/ZRBSchieneDirektLastenForm.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterPlausibility.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "shell/FastriMain.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/TreeList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItem>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

// The page shows whole where it stands: no scroll bar of its own, its content inside its view, and every
// caption of a button at the size it asks for (a wrapping one as tall as its lines).
void expectShownWhole(const input::TfrmCustomEingabe& aPage) {
    SCOPED_TRACE(aPage.objectName().toStdString());
    const QScrollArea& box = *aPage.ScrollBox();
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible()) << "the page scrolls sideways";
    EXPECT_FALSE(box.verticalScrollBar()->isVisible()) << "the page scrolls up and down";
    const QSize view = box.viewport()->size();
    EXPECT_LE(aPage.Content()->width(), view.width());
    EXPECT_LE(aPage.Content()->height(), view.height());
    for (const QAbstractButton* button : aPage.Content()->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        SCOPED_TRACE(button->text().toStdString());
        if (button->hasHeightForWidth())
            EXPECT_GE(button->height(), button->heightForWidth(button->width()));
        else
            EXPECT_GE(button->width(), button->sizeHint().width());
    }
}

using journey::CodeCase;

class JourneyNoLoads : public ::testing::TestWithParam<CodeCase> {};

// The design code switched, nothing typed, Beregn: the overview focuses a channel that has a result, and
// Videre, Videre leave that channel and a bolt in the result panel.
TEST_P(JourneyNoLoads, TheOverviewFocusesACalculatedChannelAndThePanelNamesIt) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(GetParam().Mode);
    const journey::OverviewSeen overview = steps.CalculateAndStepThroughOverview();
    ASSERT_TRUE(overview.Shown);
    ASSERT_FALSE(overview.Rows.empty());
    ASSERT_TRUE(std::any_of(overview.Rows.begin(), overview.Rows.end(), [](const journey::OverviewRow& aRow) {
        return journey::Passes(aRow.Utilisation);
    })) << "some channel has a result";
    EXPECT_FALSE(overview.Focused.Channel.isEmpty()) << "a row is focused";
    EXPECT_TRUE(journey::Passes(overview.Focused.Utilisation))
        << overview.Focused.Channel.toStdString() << ": " << overview.Focused.Utilisation.toStdString()
        << " of " << ::testing::PrintToString(overview.Rows);
    const journey::ResultPanelSeen panel = steps.ResultPanel();
    EXPECT_NE(panel.Channel, QStringLiteral("-"));
    EXPECT_NE(panel.Bolt, QStringLiteral("-"));
    EXPECT_TRUE(overview.Focused.Channel.startsWith(panel.Channel) ||
                panel.Channel.startsWith(overview.Focused.Channel))
        << "the panel names the focused channel: " << panel.Channel.toStdString() << " / "
        << overview.Focused.Channel.toStdString();
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("no-loads-%1").arg(QLatin1String(GetParam().Name))));
}

const CodeCase kNoLoadsCodes[] = {
    {"Australia", pmAustralia}, {"EN1992_4_2018", pmEN1992_4_2018},
    {"Europe", pmEurope},       {"USA_imperial", pmUSA_imperial},
    {"Canada", pmCanada},
};

INSTANTIATE_TEST_SUITE_P(Codes, JourneyNoLoads, ::testing::ValuesIn(kNoLoadsCodes), journey::CaseName());

// Beregn, the overview left with Esc in its channel step: the result panel names the chosen channel, and what
// was disabled before the first result works: the full report from the print menu, the panel's two buttons.
TEST(JourneyWalkedFaults, PrintAndTheResultPanelsButtonsWorkAfterTheOverviewWasLeftAtOnce) {
    Journey j;
    journey::Steps steps(j);
    steps.TypeSingleLoad({QStringLiteral("23.4"), QStringLiteral("11.6"), QStringLiteral("4.2")});
    ASSERT_FALSE(steps.CalculateAndLeaveOverview().empty());
    const journey::ResultPanelSeen panel = steps.ResultPanel();
    EXPECT_NE(panel.Channel, QStringLiteral("-"));
    const QString report = steps.SaveReportAsPdf(true, j.ScratchFile(QStringLiteral("left-at-once.pdf")));
    EXPECT_TRUE(report.contains(QStringLiteral("23.4")) || report.contains(QStringLiteral("23,4")))
        << "the full report holds the typed N";
    steps.LeaveBackstage();
    QWidget* resultPanel = j.MainWindow().FFormResult.get();
    ASSERT_NE(resultPanel, nullptr);
    for (const char* name : {"btnShowChannel", "btnShowBolt"}) {
        SCOPED_TRACE(name);
        auto* button = resultPanel->findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled()) << "the panel shows a result";
        const int shown = j.TimesShown(QStringLiteral("frmResultOverview"));
        j.OnModal(QStringLiteral("frmResultOverview"), [](QWidget& aOverview) {
            // The bolt step calculates first; Esc closes once it is done.
            Journey::WaitFor(
                [&] { return aOverview.isEnabled() && QApplication::activeModalWidget() == &aOverview; },
                30000);
            Journey::Settle(300);
            QTest::keyClick(&aOverview, Qt::Key_Escape);
            Journey::WaitFor([&] { return !aOverview.isVisible(); }, 30000);
        });
        Journey::Click(button);
        EXPECT_TRUE(Journey::WaitFor(
            [&] {
                return j.TimesShown(QStringLiteral("frmResultOverview")) > shown &&
                       j.MainWindow().isEnabled();
            },
            90000))
            << "the button opens the result overview";
        j.ForgetModal(QStringLiteral("frmResultOverview"));
        Journey::Settle(100);
    }
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("result-panel-buttons")));
}

// A load typed with the other separator than the program's decimal one ("12,5" where the point is it, as
// a Danish user types it): the load is 12.5 kN, not 125.
TEST(JourneyWalkedFaults, ALoadTypedWithTheOtherDecimalSeparatorIsNotTenTimesLarger) {
    Journey j;
    journey::Steps steps(j);
    const QChar decimal = platform::FormatSettings::current().DecimalSeparator;
    const QString other = decimal == u'.' ? QStringLiteral(",") : QStringLiteral(".");
    const journey::TypedLoad typed = steps.TypeSingleLoad(
        {QStringLiteral("12") + other + u'5', QStringLiteral("3") + other + u'2', QStringLiteral("0")}, true);
    const QString point = QString(decimal);
    EXPECT_EQ(typed.Shown, QStringList({QStringLiteral("12") + point + QStringLiteral("50"),
                                        QStringLiteral("3") + point + QStringLiteral("20"),
                                        QStringLiteral("0") + point + QStringLiteral("00")}));
}

// Filer, Afslut with a changed project: the program asks whether to save it and ends (the command only
// closed the backstage).
TEST(JourneyWalkedFaults, TheBackstagesExitCommandEndsTheProgram) {
    Journey j;
    journey::Steps steps(j);
    steps.TypeSingleLoad({QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")});
    const std::size_t askedBefore = j.Dialogs().asked().size();
    j.Dialogs().answerNext(platform::dbNo);
    j.OpenBackstage();
    j.ClickButton(GetResText(20000667), j.MainWindow().rbvMain);
    Journey::Settle(200);
    ASSERT_EQ(j.Dialogs().asked().size(), askedBefore + 1) << "the save question";
    EXPECT_FALSE(j.MainWindow().isVisible()) << "the main window closed";
}

// Switched to US imperial, the shear reinforcement is of the code's grade (60000 psi), as the tension bars
// (it was 500 N/mm², printed as 72519 psi).
TEST(JourneyWalkedFaults, TheShearReinforcementIsOfTheUSGradeInUSImperial) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(pmUSA_imperial);
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    for (const auto* fyk : {&shear.RegularY().Ffyk, &shear.ZulageY().Ffyk, &shear.RegularX().Ffyk}) {
        EXPECT_DOUBLE_EQ(fyk->GetValueIn(su_psi), 60000);
        EXPECT_DOUBLE_EQ(fyk->GetValueIn(su_psi), position.ReinforcementTension().Ffyk.GetValueIn(su_psi));
    }
}

// t = 0.5 in, then US metric: the field shows "13 mm" for 12.5 mm. Clicked and left with Tab, untouched, it
// keeps 12.5 mm (it became 13 mm).
TEST(JourneyWalkedFaults, AFieldTheDisplayRoundsKeepsItsValueWhenPassedThroughUntouched) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(pmUSA_imperial);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgSchieneSchraube).CaptionId));
    auto* page = dynamic_cast<input::TfrmEingabeSchieneSchraube*>(j.MainWindow().FFormSchieneSchraube.get());
    ASSERT_NE(page, nullptr);
    journey::TypeIntoEdit(page->edtAnbauteildicke, QStringLiteral("0.5"));
    const TParameterGeometry& geometry = dmZRB->CurrentPosition()->Geometry();
    ASSERT_DOUBLE_EQ(geometry.FAnbauteildicke.GetValueIn(OwnCustomUnits::lu_mm), 12.5);

    steps.SwitchDesignCode(pmUSA_metric);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgSchieneSchraube).CaptionId));
    kit::NumericEdit* edit = page->edtAnbauteildicke;
    EXPECT_TRUE(edit->text().startsWith(QStringLiteral("13"))) << edit->text().toStdString();
    Journey::Click(edit);
    QTest::keyClick(edit, Qt::Key_Tab);
    Journey::Settle(50);
    EXPECT_DOUBLE_EQ(dmZRB->CurrentPosition()->Geometry().FAnbauteildicke.GetValueIn(OwnCustomUnits::lu_mm),
                     12.5);
}

// The commands' shortcuts in the main window, the focus in the drawing: Ctrl+S saves the new project (its
// save-as dialog answered), F3 shows the full print-out on the print page (they did nothing).
TEST(JourneyWalkedFaults, TheMainWindowsShortcutsRunTheirCommands) {
    Journey j;
    journey::Steps steps(j);
    steps.TypeSingleLoad({QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("1")});
    ASSERT_TRUE(steps.CalculateAndStepThroughOverview().Shown);
    shell::TFastriMainForm& main = j.MainWindow();
    QWidget* drawing = main.FFormGraphic.Widget.get();
    ASSERT_NE(drawing, nullptr);
    drawing->setFocus();
    const QString path = j.ScratchFile(QStringLiteral("by-shortcut.tqm"));
    j.Dialogs().answerNextFile(path);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Journey::Settle(200);
    EXPECT_TRUE(QFileInfo::exists(path)) << "Ctrl+S saved the project";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    Journey::Settle(500);
    EXPECT_TRUE(main.rbvMain->isVisible());
    EXPECT_EQ(main.rbvMain->activeTab(), main.tsPrintPreview) << "F3 shows the print page";
    steps.LeaveBackstage();
}

// CSA A23.3-04, the seismic category C to F from the ribbon, N and V: in the full report the pull-out and
// the cone print the reduction 0.75 before the design strength, and the factors of each line multiply to
// what it prints after the reduction ("0.75 · 0.70 · 137.07 kN · 1.00 = 0.75 · 127.93 kN" left the
// reduction out of the strength, which the result overview showed unreduced).
TEST(JourneyWalkedFaults, TheCanadianReportsSeismicReductionMultipliesToTheStrengthItPrints) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(pmCanada);
    // The loads first: the category renames the load group.
    steps.TypeSingleLoad({QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("0")});
    steps.ClickSeismicCategory();
    ASSERT_EQ(dmZRB->CurrentPosition()->Loads().FSeismicKategorieType, seikCDEF);
    ASSERT_EQ(dmZRB->CurrentPosition()->Loads().FSeismicType, seiOptionB);
    ASSERT_TRUE(steps.CalculateAndStepThroughOverview().Shown);
    const QString report = steps.SaveReportAsPdf(true, j.ScratchFile(QStringLiteral("seismic-csa.pdf")));
    // "= 0.75 · φ · R_n · ψ … = 0.75 · φR_n" (the dot U+0387), the numbers with either decimal separator.
    static const QRegularExpression line(
        QStringLiteral("= 0[.,]75 \u0387 ((?:\\d+[.,]\\d+(?: kN)? \u0387 )*"
                       "\\d+[.,]\\d+(?: kN)?) = 0[.,]75 \u0387 ?(\\d+[.,]\\d+) kN"));
    const auto number = [](QString aText) {
        return aText.remove(QStringLiteral(" kN")).replace(u',', u'.').toDouble();
    };
    int lines = 0;
    for (auto it = line.globalMatch(report); it.hasNext(); ++lines) {
        const QRegularExpressionMatch m = it.next();
        double product = 1;
        for (const QString& factor : m.captured(1).split(QStringLiteral(" \u0387 ")))
            product *= number(factor);
        EXPECT_NEAR(product, number(m.captured(2)), 0.01 * number(m.captured(2)))
            << m.captured().toStdString();
    }
    EXPECT_EQ(lines, 2) << "the pull-out and the cone: " << report.toStdString();
}

// The European method with edge reinforcement: the report's pry-out line "V_Rd,cp = 0.75 · k5 · N_Rk,c / γ_Mc
// = 0.75 · 2.00 · … kN / 1.50 = … kN" multiplies to the resistance it prints (the 0.75 was printed but not
// applied).
TEST(JourneyWalkedFaults, TheEuropeanPryOutWithEdgeReinforcementIsTheResistanceItPrints) {
    Journey j;
    journey::Steps steps(j);
    journey::WallSteps wall(j);
    steps.SwitchDesignCode(pmEurope);
    wall.TypeEdgeDistance(QStringLiteral("150"));
    wall.ChooseEdgeReinforcement(QStringLiteral("12 mm"), QStringLiteral("75"));
    ASSERT_TRUE(dmZRB->CurrentPosition()->ReinforcementShear().HasEnabledAndZulageOrRegularY());
    steps.TypeSingleLoad({QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("2")});
    ASSERT_TRUE(steps.CalculateAndStepThroughOverview().Shown);
    const QString report = steps.SaveReportAsPdf(true, j.ScratchFile(QStringLiteral("pryout-cen.pdf")));
    static const QRegularExpression line(QStringLiteral(
        "= 0[.,]75 [\u00B7\u0387] (\\d+[.,]\\d+) [\u00B7\u0387] (\\d+[.,]\\d+) kN / (\\d+[.,]\\d+) = "
        "(\\d+[.,]\\d+) kN"));
    const auto number = [&](const QRegularExpressionMatch& aMatch, int aIndex) {
        return aMatch.captured(aIndex).replace(u',', u'.').toDouble();
    };
    int lines = 0;
    for (auto it = line.globalMatch(report); it.hasNext(); ++lines) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_NEAR(0.75 * number(m, 1) * number(m, 2) / number(m, 3), number(m, 4), 0.01 * number(m, 4))
            << m.captured().toStdString();
    }
    EXPECT_GE(lines, 1) << report.toStdString();
}

// EN 1992-4 and "Vilkårlig last" chosen, then AS 5216: the new code's defaults start the loads again with one
// load, which lies on the channel at its middle as when the load type is chosen, and the message line does
// not read that the loads are off the channel (the load stood at x = 0).
TEST(JourneyWalkedFaults, TheArbitraryLoadASwitchOfTheCodeFamilyStartsAgainLiesOnTheChannel) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(pmEN1992_4_2018);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBelastung).CaptionId));
    auto* page = dynamic_cast<input::TfrmEingabeSchieneDirekt*>(j.MainWindow().Page(shell::mgBelastung));
    ASSERT_NE(page, nullptr);
    journey::ChooseInList(page->cbLasttyp, GetResText(1098));
    Journey::Settle(100);
    const QString offChannel = GetResText(TPlausibility::TextNumber(528));
    ASSERT_FALSE(j.MainWindow().redtHinweise->toPlainText().contains(offChannel));

    steps.SwitchDesignCode(pmAustralia);
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    ASSERT_EQ(position.Loads().LoadType(), ltNonregular);
    const TLoadList* loads = position.Loads().LoadList();
    ASSERT_TRUE(loads && loads->Count() == 1);
    EXPECT_DOUBLE_EQ(loads->Items(0).Fx.GetValueIn(OwnCustomUnits::lu_mm),
                     position.Channel().FLaenge.GetValueIn(OwnCustomUnits::lu_mm) / 2);
    const QString line = j.MainWindow().redtHinweise->toPlainText();
    EXPECT_FALSE(line.contains(offChannel)) << line.toStdString();
}

class JourneyStandardLengths : public ::testing::TestWithParam<CodeCase> {};

// The channel picked on its page, then each of its standard lengths: the anchor count a standard length fixes
// (the user cannot change it) gives a spacing the channel allows, so the message line never reads that the
// anchor spacing is too large (350 mm with 2 anchors read "300 mm > 250 mm").
TEST_P(JourneyStandardLengths, NoStandardLengthOfTheChannelHasTooLargeAnAnchorSpacing) {
    Journey::Options options;
    options.StoredDesignCode = int(GetParam().Mode);
    Journey j(options);
    journey::ChannelSteps channel(j);
    channel.ChooseChannel(QStringLiteral("ZRB W 50/30-fv"));
    const QStringList lengths = channel.LengthsOffered();
    ASSERT_TRUE(lengths.contains(QStringLiteral("350 mm")))
        << lengths.join(QStringLiteral(" | ")).toStdString();
    const QString tooLarge = GetResText(TPlausibility::TextNumber(508));
    for (const QString& length : lengths) {
        SCOPED_TRACE(length.toStdString());
        channel.ChooseLength(length);
        Journey::Settle(100);
        EXPECT_FALSE(channel.AnchorCountEditable()) << "a standard length fixes the anchor count";
        const QString line = j.MainWindow().redtHinweise->toPlainText();
        EXPECT_FALSE(line.contains(tooLarge)) << line.toStdString();
    }
    channel.ChooseLength(QStringLiteral("350 mm"));
    EXPECT_EQ(channel.AnchorCountShown(), QStringLiteral("3"));
}

const CodeCase kStandardLengthCodes[] = {{"Australia", pmAustralia}, {"EN1992_4_2018", pmEN1992_4_2018}};

INSTANTIATE_TEST_SUITE_P(Codes, JourneyStandardLengths, ::testing::ValuesIn(kStandardLengthCodes),
                         journey::CaseName());

class JourneyChannelInTheMember : public ::testing::TestWithParam<CodeCase> {};

// Each channel position the ribbon offers, chosen with "Ja" to its question, in each drawing tab: the channel
// with its anchors (and the QEV bars and plates) lies inside the concrete member as the 3D view draws it. The
// anchors stood out of the member's face by their length (on top of a slab they rose above it), and the QEV
// plates floated in front of the slab edge.
TEST_P(JourneyChannelInTheMember, TheAnchorsLieInsideTheMemberInEveryDrawing) {
    Journey::Options options;
    options.StoredDesignCode = int(GetParam().Mode);
    Journey j(options);
    journey::Steps steps(j);
    journey::DrawingSteps drawing(j);
    ASSERT_EQ(drawing.TabCount(), 3);
    const std::vector<TChannelPosition> offered = journey::BracketSteps(j).PositionsOffered();
    ASSERT_FALSE(offered.empty());
    for (TChannelPosition position : offered) {
        if (dmZRB->CurrentPosition()->Geometry().FChannelPosition != position)
            steps.ChooseChannelPosition(position);
        const QString caption = steps.ChannelPositionShown();
        SCOPED_TRACE(caption.toStdString());
        drawing.ShowTab(0);
        const std::optional<journey::Box> member = drawing.Member();
        ASSERT_TRUE(member.has_value()) << "the 3D view draws the member";
        for (int tab = 0; tab < drawing.TabCount(); ++tab) {
            drawing.ShowTab(tab);
            const std::optional<journey::Box> channel = drawing.Channel();
            ASSERT_TRUE(channel.has_value()) << drawing.TabShown().toStdString();
            // 0.5 mm: the anchor outline stands 0.2 mm off its body.
            EXPECT_TRUE(member->Holds(*channel, 0.5))
                << drawing.TabShown().toStdString() << ": the channel " << channel->Text().toStdString()
                << " in the member " << member->Text().toStdString();
        }
        EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("channel-in-member-%1-%2")
                                         .arg(QLatin1String(GetParam().Name))
                                         .arg(int(position))));
    }
}

const CodeCase kChannelPositionCodes[] = {{"HongKong", pmHongKong}, {"EN1992_4_2018", pmEN1992_4_2018}};

INSTANTIATE_TEST_SUITE_P(Codes, JourneyChannelInTheMember, ::testing::ValuesIn(kChannelPositionCodes),
                         journey::CaseName());

class JourneyAnchorCountOfAnotherChannel : public ::testing::TestWithParam<CodeCase> {};

// Channel 28/15 at its 300 mm (12 in) standard length has 3 anchors; channel 40/22 picked next keeps the
// length, at which it has 2: the page shows 2, as the drawing does (the page kept showing 3 until a
// calculation).
TEST_P(JourneyAnchorCountOfAnotherChannel, IsTheCountTheDrawingShows) {
    Journey::Options options;
    options.StoredDesignCode = int(GetParam().Mode);
    Journey j(options);
    journey::ChannelSteps channel(j);
    channel.ChooseChannel(QStringLiteral("ZRB W 28/15-fv"));
    const QString length =
        GetParam().Mode == pmUSA_imperial ? QStringLiteral("12 in") : QStringLiteral("300 mm");
    ASSERT_TRUE(channel.LengthsOffered().contains(length))
        << channel.LengthsOffered().join(QStringLiteral(" | ")).toStdString();
    channel.ChooseLength(length);
    ASSERT_EQ(channel.AnchorCountShown(), QStringLiteral("3"));
    channel.ChooseChannel(QStringLiteral("ZRB W 40/22-fv"));
    Journey::Settle(50);
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const TDBRail* rail = input::CatalogLists()->Rails()->GetRailByGUID(position.Channel().FTyp);
    ASSERT_TRUE(rail);
    EXPECT_EQ(channel.AnchorCountShown(), QStringLiteral("2"));
    EXPECT_EQ(positiondrawing::AnchorPositions(*rail, position).size(), 2u);
}

const CodeCase kAnchorCountCodes[] = {{"EN1992_4_2018", pmEN1992_4_2018}, {"USA_imperial", pmUSA_imperial}};

INSTANTIATE_TEST_SUITE_P(Codes, JourneyAnchorCountOfAnotherChannel, ::testing::ValuesIn(kAnchorCountCodes),
                         journey::CaseName());

// CSA with the seismic category, in a main window of 1024 x 768: the load page of a user-defined bracket
// shows whole, the seismic options' long texts on more lines (the first was cut, the fields behind a sideways
// scroll showed "1" for 100 mm).
TEST(JourneyWalkedFaults, TheSeismicLoadPageOfABracketShowsWholeInTheSmallestWindow) {
    Journey::Options options;
    options.StoredDesignCode = int(pmCanada);
    Journey j(options);
    j.MainWindow().resize(1024, 768);
    Journey::Settle(100);
    journey::Steps steps(j);
    steps.ChooseChannelPosition(cpGeneralBracket);
    steps.ClickSeismicCategory();
    j.OpenGroup(GetResText(20000805)); // the load group's caption with the seismic category
    Journey::Settle(100);
    auto* page = dynamic_cast<input::TfrmCustomLoadBracket*>(j.MainWindow().Page(shell::mgBelastung));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->rbOptionB->isVisible()) << "the seismic options show";
    expectShownWhole(*page);
    EXPECT_TRUE(journey::HoldsNumber(page->edtLastabstandLinks->text(), QStringLiteral("100")));
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("seismic-bracket-loads-small-window")));
}

// EN 1992-4 NA(CH) in a main window of 1024 x 768, the edge reinforcement group opened for the first time and
// "Kantarmering" chosen: the
// page grew below the part shown, and its last fields (bond conditions, design rule) could not be scrolled
// to.
TEST(JourneyWalkedFaults, TheEdgeReinforcementPageScrollsToItsLastFieldWhenFirstOpened) {
    Journey::Options options;
    options.StoredDesignCode = int(pmEN1992_4_2018_CH);
    Journey j(options);
    j.MainWindow().resize(1024, 768);
    Journey::Settle(100);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBewehrungQuer).CaptionId));
    auto* page = dynamic_cast<input::TfrmEingabeBewehrungQuer*>(j.MainWindow().Page(shell::mgBewehrungQuer));
    ASSERT_NE(page, nullptr);
    journey::ChooseInList(page->cbRandbewehrungQuerzug, GetResText(1423));
    Journey::Settle(200);
    for (QWidget* field : {static_cast<QWidget*>(page->cbVerbundbereichQuer),
                           static_cast<QWidget*>(page->cbBerechnungsvorschrift)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        ASSERT_TRUE(field->isVisible());
        page->ScrollBox()->ensureWidgetVisible(field);
        Journey::Settle(50);
        EXPECT_EQ(field->visibleRegion().boundingRect(), field->rect()) << "the field is cut or out of view";
    }
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("edge-reinforcement-first-opened")));
}

// CSA, a bracket on the slab edge chosen, then "Ny": the channel page of the new wall position names the
// fixture's thickness and the channel position as for a wall (it kept the bracket's captions).
TEST(JourneyWalkedFaults, TheChannelPageNamesTheNewProjectsPositionAfterABracket) {
    Journey::Options options;
    options.StoredDesignCode = int(pmCanada);
    Journey j(options);
    journey::Steps steps(j);
    auto* page =
        dynamic_cast<input::TfrmEingabeSchieneSchraube*>(j.MainWindow().Page(shell::mgSchieneSchraube));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->liAnbauteildicke1->caption(), GetResText(1138));
    steps.ChooseChannelPosition(cpFrontFaceBracket);
    ASSERT_TRUE(dmZRB->CurrentPosition()->Geometry().IsKonsole());
    EXPECT_EQ(page->liAnbauteildicke1->caption(), GetResText(1619));
    j.Dialogs().answerNext(platform::dbNo); // the changes are not saved
    steps.NewProject();
    Journey::Settle(100);
    ASSERT_FALSE(dmZRB->CurrentPosition()->Geometry().IsKonsole());
    EXPECT_EQ(page->liAnbauteildicke1->caption(), GetResText(1138));
    EXPECT_EQ(page->liSchienenPosition1->caption(), GetResText(1657));
    EXPECT_EQ(page->chkAbstandsmontage->text(), GetResText(1136));
}

struct BoltGridCase {
    const char* Name;
    TChannelPosition Position;
};

class JourneyBoltGridFirstOpened : public ::testing::TestWithParam<BoltGridCase> {};

// The bracket group opened for the first time: the bolt grid shows both bolts without a scroll bar, and the
// bracket page and the grid's page show whole (the grid showed one row and a half, with a scroll bar of its
// page, until "+" was pressed).
TEST_P(JourneyBoltGridFirstOpened, ShowsEveryBoltRow) {
    Journey::Options options;
    options.StoredDesignCode = int(pmHongKong);
    Journey j(options);
    journey::Steps steps(j);
    steps.ChooseChannelPosition(GetParam().Position);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBracket).CaptionId));
    Journey::Settle(100);
    auto* page = dynamic_cast<input::TfrmCustomEingabeBracket*>(j.MainWindow().Page(shell::mgBracket));
    ASSERT_TRUE(page && page->FormScrews());
    expectShownWhole(*page);
    expectShownWhole(*page->FormScrews());
    kit::Grid& grid = *page->FormScrews()->grdScrews;
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    kit::GridView* view = grid.activeView();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->rowCount(), 2);
    for (int r = 0; r < view->rowCount(); ++r)
        EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(view->index(r, 1)))) << "row " << r + 1;
    EXPECT_TRUE(
        j.GrabMainWindow(QStringLiteral("bolt-grid-first-opened-%1").arg(QLatin1String(GetParam().Name))));
}

const BoltGridCase kBoltGridCases[] = {{"General", cpGeneralBracket}, {"TwoChannels", cpTwoRailsBracket}};

INSTANTIATE_TEST_SUITE_P(Brackets, JourneyBoltGridFirstOpened, ::testing::ValuesIn(kBoltGridCases),
                         journey::CaseName());

// A bolt's x typed into the bracket's grid lands in the bracket, the grid shows it, and Qt logs no warning
// (the page fills the grid anew, which took the editor from the grid while the grid was closing it).
TEST(JourneyWalkedFaults, ABoltsXTypedIntoTheGridLandsWithoutAWarning) {
    Journey::Options options;
    options.StoredDesignCode = int(pmHongKong);
    Journey j(options);
    journey::Steps steps(j);
    steps.ChooseChannelPosition(cpGeneralBracket);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBracket).CaptionId));
    auto* page = dynamic_cast<input::TfrmCustomEingabeBracket*>(j.MainWindow().Page(shell::mgBracket));
    ASSERT_TRUE(page && page->FormScrews());
    kit::Grid& grid = *page->FormScrews()->grdScrews;
    const QtWarnings warnings;
    Journey::TypeIntoCell(grid, 1, QStringLiteral("gcScrewX"), QStringLiteral("150"));
    Journey::Settle(50);
    EXPECT_EQ(warnings.seen(), QStringList());
    EXPECT_TRUE(
        journey::HoldsNumber(Journey::CellText(grid, 1, QStringLiteral("gcScrewX")), QStringLiteral("150")));
    const TBracketScrewPositionList& bolts = dmZRB->CurrentPosition()->Bracket().ScrewPositions();
    ASSERT_EQ(bolts.Count(), 2);
    EXPECT_DOUBLE_EQ(bolts.Items(1).Fx.GetValue(), 150);
}

struct TypeAheadCase {
    const char* Name;
    int32_t LoadType; // the text of the entry in "Lasttype"
    int Loads;        // the rows made with "+" and "–" before typing
    const char* Keys; // typed from the first row's first value cell on ("\t" Tab, "\n" Return)
    std::vector<std::vector<double>> Typed; // each load's N, V_y, V_x (and x) as typed, in list order
};

class JourneyLoadsTypedAhead : public ::testing::TestWithParam<TypeAheadCase> {};

// The loads typed into the load grid without a pause, cell to cell with Tab (EN 1992-4:2018, NA(DE)): every
// value lands in its load and the grid shows it. Tab out of an arbitrary load's x, which re-sorts the loads,
// went back to the load edited (or on to the next row's number, which takes no value), so what was typed
// next was written into the load edited or lost.
TEST_P(JourneyLoadsTypedAhead, EveryValueLandsInItsLoad) {
    Journey::Options options;
    options.StoredDesignCode = int(pmEN1992_4_2018_D);
    Journey j(options);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBelastung).CaptionId));
    auto* page = dynamic_cast<input::TfrmEingabeSchieneDirekt*>(j.MainWindow().Page(shell::mgBelastung));
    ASSERT_TRUE(page && page->FormLoads());
    journey::ChooseInList(page->cbLasttyp, GetResText(GetParam().LoadType));
    Journey::Settle(100);
    input::TfrmZRBSchieneDirektLasten& form = *page->FormLoads();
    kit::Grid& grid = *form.grdLoads;
    ASSERT_NE(grid.activeView(), nullptr);
    ASSERT_TRUE(dmZRB->CurrentPosition()->Loads().FBemessungslasten);
    const kit::GridView& view = *grid.activeView();
    const QString columns = view.name().mid(3);
    if (GetParam().Loads > 1) {
        // "+" twice, the second row, "–", Ja.
        Journey::Click(journey::toolButtonOf(form, form.btnAddLoad));
        Journey::Click(journey::toolButtonOf(form, form.btnAddLoad));
        ASSERT_EQ(view.recordCount(), 3);
        const QRect second =
            grid.visualRect(view.index(1, view.columnOfName(QStringLiteral("gcDesignLoadsUserID"))));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, second.center());
        j.Dialogs().answerNext(platform::dbYes);
        Journey::Click(journey::toolButtonOf(form, form.btnDeleteLoad));
        Journey::Settle(100);
    }
    const TLoadList& list = *dmZRB->CurrentPosition()->Loads().LoadList();
    ASSERT_EQ(list.Count(), GetParam().Loads);
    if (list.Count() > 1)
        ASSERT_LT(list.Items(1).Fx.GetValue(), GetParam().Typed[0][3])
            << "the first x typed re-sorts the loads";
    ASSERT_EQ(view.recordCount(), GetParam().Loads);

    Journey::OpenCellEditor(grid, 0, QStringLiteral("gc") + columns + QStringLiteral("Nd"));
    Journey::TypeAhead(QString::fromLatin1(GetParam().Keys));
    Journey::Settle(300);

    const char* const keys[] = {"Nd", "Vyd", "Vxd", "X"};
    for (int i = 0; i < GetParam().Loads; ++i) {
        SCOPED_TRACE(i);
        const std::vector<double>& typed = GetParam().Typed[size_t(i)];
        TLoad& load = list.Items(i);
        const std::vector<double> stored = {load.FNdesign.GetValue(), load.FVydesign.GetValue(),
                                            load.FVxdesign.GetValue(), load.Fx.GetValue()};
        for (size_t c = 0; c < typed.size(); ++c) {
            SCOPED_TRACE(keys[c]);
            EXPECT_DOUBLE_EQ(stored[c], typed[c]);
            const QString shown =
                Journey::CellText(grid, i, QStringLiteral("gc") + columns + QLatin1String(keys[c]));
            EXPECT_TRUE(journey::HoldsNumber(shown, QString::number(typed[c]))) << shown.toStdString();
        }
    }
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == &grid || grid.isAncestorOf(focus))) << "the focus stays in the grid";
}

const TypeAheadCase kTypeAheadCases[] = {
    {"PointLoad", 1095, 1, "20\t8\t3\n", {{20, 8, 3}}},
    {"ArbitraryLoads", 1098, 2, "15\t6\t2\t300\t10\t4\t1\t800\n", {{15, 6, 2, 300}, {10, 4, 1, 800}}},
};

INSTANTIATE_TEST_SUITE_P(LoadTypes, JourneyLoadsTypedAhead, ::testing::ValuesIn(kTypeAheadCases),
                         journey::CaseName());

} // namespace

// EN 1992-4, N_k = 100 kN with the fatigue range 1 kN: the smallest tension of the cycle takes the whole
// static cone resistance, so the cone's fatigue check has no resistance left. The overview shows that
// infinite utilisation as "∞" in the check's row, in every row above it and in the channel's row, which fails
// (it showed "NAN %", and rows above it 0.00 %).
TEST(JourneyWalkedFaults, AFatigueCheckWithoutResistanceShowsInfinityUpToTheChannel) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(pmEN1992_4_2018);
    steps.TypeSingleLoad({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")});
    auto* page = dynamic_cast<input::TfrmEingabeSchieneDirekt*>(j.MainWindow().Page(shell::mgBelastung));
    ASSERT_NE(page, nullptr);
    // Fatigue loading takes characteristic loads: the range, then N (permanent part), V_y and V_x.
    Journey::Click(page->chkDynamischeBelastung);
    Journey::Settle(50);
    journey::TypeIntoEdit(page->edtLastschwingbreite, QStringLiteral("1"));
    auto* grid = page->findChild<kit::Grid*>(QStringLiteral("grdLoads"));
    ASSERT_TRUE(grid && grid->activeView());
    for (int c = 0; c < grid->activeView()->columnCount(); ++c) {
        const QString name = grid->activeView()->column(c).name;
        if (name.endsWith(QLatin1String("Ng"))) Journey::TypeIntoCell(*grid, 0, name, QStringLiteral("100"));
        if (name.endsWith(QLatin1String("Vyg"))) Journey::TypeIntoCell(*grid, 0, name, QStringLiteral("2"));
    }
    const TParameterChannelLoad& loads = dmZRB->CurrentPosition()->Loads();
    ASSERT_TRUE(loads.FDynamischeBelastung);
    const TLoad& load = loads.LoadList()->Items(0);
    ASSERT_FALSE(loads.FBemessungslasten);
    ASSERT_DOUBLE_EQ(load.FDeltaNek.GetValueIn(fu_kN), 1);
    ASSERT_DOUBLE_EQ(load.FNg.GetValueIn(fu_kN), 100);

    const QString infinite = QString::fromUtf8("∞");
    QStringList odd; // rows that read NaN or pass above an infinite row
    int infiniteRows = 0;
    const journey::OverviewRows rows = steps.CalculateAndLeaveOverview([&](QWidget& aOverview) {
        auto* tree = aOverview.findChild<kit::TreeList*>(QStringLiteral("tlResults"));
        ASSERT_NE(tree, nullptr);
        // Whether the row or one below it reads "∞"; such a row's ancestors read it too.
        std::function<bool(const kit::TreeNode*)> walk = [&](const kit::TreeNode* aNode) {
            bool below = false;
            for (int r = 0; r < aNode->rowCount(); ++r)
                below = walk(aNode->child(r)) || below;
            const QString shown = tree->cellText(aNode, 1);
            if (shown.contains(QStringLiteral("nan"), Qt::CaseInsensitive) || (below && shown != infinite))
                odd << tree->cellText(aNode, 0) + QStringLiteral(": ") + shown;
            if (shown == infinite) ++infiniteRows;
            return below || shown == infinite;
        };
        for (int i = 0; i < tree->rootCount(); ++i) {
            tree->expandNode(tree->root(i), true);
            walk(tree->root(i));
        }
    });
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(odd.isEmpty()) << odd.join(u'\n').toStdString();
    EXPECT_GT(infiniteRows, 0);
    for (const journey::OverviewRow& row : rows) {
        EXPECT_EQ(row.Utilisation, infinite) << row.Channel.toStdString();
        EXPECT_FALSE(journey::Passes(row.Utilisation)) << row.Channel.toStdString();
    }
}

// ACI 318 imperial, the seismic category C to F from the ribbon, then a position added: the load group's
// caption follows the position in use ("Laster inklusive seismiske laster" stayed on the new position, which
// is not seismic); the new position to ACI 318 metric and the seismic one selected again: the caption is the
// seismic one again (it stayed "Belastning").
TEST(JourneyWalkedFaults, TheLoadGroupCaptionFollowsTheSeismicCategoryOfThePositionInUse) {
    Journey j;
    journey::Steps steps(j);
    shell::TFastriMainForm& main = j.MainWindow();
    const QString seismic = GetResText(20000805);
    const QString plain = GetResText(1093);
    steps.SwitchDesignCode(pmUSA_imperial);
    steps.ClickSeismicCategory();
    TZRBPosition* first = dmZRB->CurrentPosition();
    ASSERT_EQ(first->Loads().FSeismicKategorieType, seikCDEF);
    EXPECT_EQ(main.nbgBelastung->caption(), seismic);

    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgProjektverwaltung).CaptionId));
    j.OnModal(QStringLiteral("FormAddPosition"), [](QWidget& aDialog) {
        Journey::Click(aDialog.findChild<QAbstractButton*>(QStringLiteral("btnOK")));
    });
    j.ClickButton(GetResText(20000675), &main);
    Journey::Settle(100);
    ASSERT_NE(dmZRB->CurrentPosition(), first) << "the added position is in use";
    ASSERT_NE(dmZRB->CurrentPosition()->Loads().FSeismicKategorieType, seikCDEF);
    EXPECT_EQ(main.nbgBelastung->caption(), plain) << "the added position";

    steps.SwitchDesignCode(pmUSA_metric);
    EXPECT_EQ(main.nbgBelastung->caption(), plain) << "the added position under ACI 318 metric";
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgProjektverwaltung).CaptionId));
    auto* grid = main.findChild<kit::Grid*>(QStringLiteral("grdPositions"));
    ASSERT_NE(grid, nullptr);
    const int row = grid->activeView()->rowOfObject(first);
    ASSERT_GE(row, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->activeView()->index(row, 1)).center());
    Journey::Settle(100);
    ASSERT_EQ(dmZRB->CurrentPosition(), first) << "the seismic position selected again";
    EXPECT_EQ(main.nbgBelastung->caption(), seismic) << "the seismic position";
    steps.ExpectNoMissingTexts();
}

// The plan view, c11 from the ribbon, then "Kantarmering" chosen on the edge reinforcement page: grabs of
// the main window show the concrete as the view draws it. Its translucent faces left the frame's alpha
// below 1, so a grab composed it over what the grab's picture held before (black patches with ghosts of
// widgets, bands of random colours).
TEST(JourneyWalkedFaults, GrabsOfTheMainWindowShowThePlanViewWithEdgeReinforcementAsDrawn) {
    Journey j;
    journey::DrawingSteps drawing(j);
    drawing.ShowTab(1);
    Journey::Click(j.RibbonButtonOf(QStringLiteral("btnEdgeYNegative")));
    Journey::Settle(300);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBewehrungQuer).CaptionId));
    auto* page =
        dynamic_cast<input::TfrmCustomEingabeBewehrungQuer*>(j.MainWindow().Page(shell::mgBewehrungQuer));
    ASSERT_NE(page, nullptr);
    journey::ChooseInList(page->cbRandbewehrungQuerzug, GetResText(1423));
    for (int grab = 0; grab < 3; ++grab) {
        SCOPED_TRACE(grab);
        const journey::DrawingSteps::Shown shown = drawing.GrabDrawing();
        ASSERT_FALSE(shown.Rendered.isNull()) << "the plan view is shown";
        ASSERT_EQ(shown.Grabbed.size(), shown.Rendered.size());
        int translucent = 0, unlike = 0;
        for (int y = 0; y < shown.Rendered.height(); ++y)
            for (int x = 0; x < shown.Rendered.width(); ++x) {
                const QRgb r = shown.Rendered.pixel(x, y), g = shown.Grabbed.pixel(x, y);
                translucent += qAlpha(r) != 255;
                unlike += std::abs(qRed(r) - qRed(g)) > 2 || std::abs(qGreen(r) - qGreen(g)) > 2 ||
                          std::abs(qBlue(r) - qBlue(g)) > 2;
            }
        EXPECT_EQ(translucent, 0);
        EXPECT_EQ(unlike, 0) << "pixels of the grab unlike the drawing";
    }
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("plan-view-edge-reinforcement")));
}
