/*
 * Carries out each user step on the main window held by the Journey and reads back what the window
 * then shows. The free helpers turn design codes and channel positions into the captions to look
 * for, and judge texts read from the screen. Steps that bring up a question or a file dialog queue
 * its answer in the scripted dialog service before the click. Both public calculation steps run
 * through Calculate, which hands the open overview to a callback that must close it. Failures are
 * reported through GoogleTest from inside the steps, so a step that returns a value still returns,
 * perhaps with empty fields.
 */
#include "JourneySteps.h"

#include "Journey.h"
#include "PdfText.h"

#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "shell/FastriMain.h"
#include "shell/StandInPage.h"
#include "shell/ZRBPrintPreviewForm.h"
#include "shell/ZRBResultForm.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/Grid.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/TreeList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace journey {

namespace {

QString text(int32_t aId) {
    return GetResText(aId);
}

// A caption id of 0 means the group has no caption, and the result is then an empty string.
QString groupCaption(shell::TMainGroup aGroup) {
    return shell::MainGroupInfo(aGroup).CaptionId ? text(shell::MainGroupInfo(aGroup).CaptionId) : QString();
}

// Gives the text extracted from the PDF, not its bytes; a file that cannot be opened gives an
// empty string.
QString readFile(const QString& aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return pdfToText(file.readAll());
}

// The load columns of a grid view: design values when the view has them, else the permanent parts.
const char* const kDesignColumns[] = {"Nd", "Vyd", "Vxd"};
const char* const kCharacteristicColumns[] = {"Ng", "Vyg", "Vxg"};

} // namespace

// The entries are matched by their shown text, so each one has to be put together just as the menu
// writes it. The EN 1992-4 codes lie one level deeper, under a common entry that is also the first
// part of their own captions.
QStringList DesignCodeMenuPath(TProductMode aMode) {
    const QString en = text(20001201);
    switch (aMode) {
    case pmEurope:
        return {text(20000785)};
    case pmEN1992_4_2018:
        return {en, QStringLiteral("%1 %2").arg(en, text(20001219))};
    case pmEN1992_4_2018_D:
        // The national variants join their parts with a slash and one space: common text "A" and
        // country text "B" give the path "A", "A/ B". The general variant above joins them with a
        // space only, "A B".
        return {en, en + QStringLiteral("/ ") + text(20001202)};
    case pmEN1992_4_2018_CH:
        return {en, en + QStringLiteral("/ ") + text(20001217)};
    case pmEN1992_4_2018_UK:
        return {en, en + QStringLiteral("/ ") + text(20001218)};
    case pmUSA_imperial:
        return {text(1665)};
    case pmUSA_metric:
        return {text(1666)};
    case pmCanada:
        return {text(20000261)};
    case pmHongKong:
        return {text(20000617)};
    case pmAustralia:
        return {text(20001153)};
    // This mode has no menu entry here, so it yields an empty path. The switch has no default,
    // which lets a compiler warn when a new mode is not handled.
    case pmEN1992_4:
        break;
    }
    return {};
}

QString DesignCodeCaption(TProductMode aMode) {
    const QStringList path = DesignCodeMenuPath(aMode);
    // QStringList::last() must not be called on an empty list, hence the check for a mode without
    // a path.
    return path.isEmpty() ? QString() : path.last();
}

QString ChannelPositionCaption(TChannelPosition aPosition) {
    switch (aPosition) {
    case cpWand:
        return text(1471);
    case cpTopOfSlabBracket:
        return text(1472);
    case cpFrontFaceBracket:
        return text(1473);
    case cpGeneralBracket:
        return text(1474);
    case cpTwoRailsBracket:
        return text(20000783);
    case cpTopOfSlabBracket_QEV:
        return text(20007796);
    case cpGeneralBracket_QEV:
        return text(20007797);
    default:
        return {};
    }
}

// Builds a pattern from the typed digits that accepts either separator, whichever one was typed.
// For "23.4" it becomes 23[.,]40* with guards at both ends: "23,40 kN" matches, while "123.4"
// fails on the digit before it and "23.45" on the digit after it.
bool HoldsNumber(const QString& aText, const QString& aTyped) {
    static const QRegularExpression separator(QStringLiteral("[.,]"));
    const QStringList parts = aTyped.split(separator);
    // The guard in front refuses digits and separators, so a typed "5" is not found in the tail of
    // "2.5" or "15".
    QString pattern = QStringLiteral(R"((?<![\d.,])%1)").arg(QRegularExpression::escape(parts[0]));
    if (parts.size() > 1)
        pattern += QStringLiteral("[.,]") + QRegularExpression::escape(parts[1]) + QStringLiteral("0*");
    else
        pattern += QStringLiteral("(?:[.,]0+)?");
    pattern += QStringLiteral(R"((?![\d]))");
    return QRegularExpression(pattern).match(aText).hasMatch();
}

// ---- the Start tab ----

QString Steps::DesignCodeShown() const {
    QToolButton* button = FJourney.RibbonButtonOf(QStringLiteral("bsiDesignMethod"));
    return button ? shownText(button->text()) : QString();
}

// Expects the program to ask its question, so the chosen code must differ from the current one;
// SwitchDesignCode sees to that.
void Steps::ChooseDesignCode(TProductMode aMode) {
    // The count taken before the choice is also the index of the first question asked afterwards,
    // which is the one checked below.
    const size_t asked = FJourney.Dialogs().asked().size();
    FJourney.Dialogs().answerNext(platform::dbYes);
    Journey::ChooseFromMenu(FJourney.RibbonButtonOf(QStringLiteral("bsiDesignMethod")), DesignCodeMenuPath(aMode));
    Journey::Settle(100);
    // The assertion leaves the method when nothing was asked, and so keeps the index in the next
    // line within the list.
    ASSERT_GT(FJourney.Dialogs().asked().size(), asked) << "the design code question";
    EXPECT_EQ(FJourney.Dialogs().asked()[asked].text, text(1737));
}

void Steps::SwitchDesignCode(TProductMode aMode) {
    // Choosing the code already shown would bring no question. The detour goes through pmEurope,
    // or through pmEN1992_4_2018 when pmEurope itself is wanted, so it never lands on the target.
    if (DesignCodeShown() == DesignCodeCaption(aMode))
        ChooseDesignCode(aMode == pmEurope ? pmEN1992_4_2018 : pmEurope);
    ChooseDesignCode(aMode);
}

QString Steps::ChannelPositionShown() const {
    QToolButton* button = FJourney.RibbonButtonOf(QStringLiteral("rgiLasteinleitung"));
    return button ? shownText(button->text()) : QString();
}

// Works like ChooseDesignCode but takes no detour: the step fails unless the choice brings up the
// question, so the caller has to pick a position for which the program asks.
void Steps::ChooseChannelPosition(TChannelPosition aPosition) {
    const size_t asked = FJourney.Dialogs().asked().size();
    FJourney.Dialogs().answerNext(platform::dbYes);
    Journey::ChooseFromMenu(FJourney.RibbonButtonOf(QStringLiteral("rgiLasteinleitung")),
                            {ChannelPositionCaption(aPosition)});
    Journey::Settle(100);
    ASSERT_GT(FJourney.Dialogs().asked().size(), asked) << "the channel position question";
    EXPECT_EQ(FJourney.Dialogs().asked()[asked].text, text(1729));
}

// One call is one click, so reaching a category further on takes several calls. No dialog answer
// is queued here.
void Steps::ClickSeismicCategory() {
    QToolButton* category = FJourney.RibbonButtonOf(QStringLiteral("btnCalcCategory"));
    ASSERT_NE(category, nullptr) << "the seismic category button";
    Journey::Click(category);
    Journey::Settle(100);
}

// ---- the load grid ----

QStringList Steps::LoadColumns() const {
    // Only looks the grid up and does not open its group; the callers do that first. Without a
    // page, grid or active view the list is empty.
    input::TfrmCustomEingabe* page = FJourney.MainWindow().Page(shell::mgBelastung);
    auto* grid = page ? page->findChild<kit::Grid*>(QStringLiteral("grdLoads")) : nullptr;
    if (!grid || !grid->activeView()) return {};
    const kit::GridView& view = *grid->activeView();
    // The outer loop runs over the keys, so the names come out in the order N, Vy, Vx however the
    // view arranges its columns. Only the end of a column name is compared, and the full name is
    // returned because the cell helpers need it.
    const auto named = [&](const char* const(&aKeys)[3]) {
        QStringList names;
        for (const char* key : aKeys)
            for (int c = 0; c < view.columnCount(); ++c)
                if (view.column(c).name.endsWith(QLatin1String(key))) names << view.column(c).name;
        return names;
    };
    const QStringList design = named(kDesignColumns);
    // Design columns count only as a complete set of three. The fallback may hold fewer than three
    // names, so TypeSingleLoad checks the size before it types.
    return design.size() == 3 ? design : named(kCharacteristicColumns);
}

// aValues must hold at least three texts in the order N, Vy, Vx, since they are indexed without a
// check.
TypedLoad Steps::TypeSingleLoad(const QStringList& aValues, bool aAsWritten) {
    TypedLoad typed;
    FJourney.OpenGroup(groupCaption(shell::mgBelastung));
    input::TfrmCustomEingabe* page = FJourney.MainWindow().Page(shell::mgBelastung);
    auto* grid = page ? page->findChild<kit::Grid*>(QStringLiteral("grdLoads")) : nullptr;
    // The fatal assertions of GoogleTest work only in functions returning void, so the checks here
    // are non-fatal and the early return below stops the work.
    EXPECT_NE(grid, nullptr) << "the load grid";
    const QStringList columns = LoadColumns();
    EXPECT_EQ(columns.size(), 3) << columns.join(QLatin1Char(' ')).toStdString();
    if (!grid || columns.size() != 3) return typed;
    const QChar separator = platform::FormatSettings::current().DecimalSeparator;
    for (int i = 0; i < 3; ++i) {
        QString value = aValues[i];
        // With a comma as the program's separator, "12.5" is typed as "12,5". With aAsWritten the
        // text stays "12.5", which lets a journey try the other separator.
        if (!aAsWritten) value.replace(QLatin1Char('.'), separator);
        typed.Texts << value;
        Journey::TypeIntoCell(*grid, 0, columns[i], value);
    }
    // Read only after all three values are posted, so the texts show the row in its final state.
    typed.Shown = LoadCells();
    return typed;
}

QStringList Steps::LoadCells() {
    FJourney.OpenGroup(groupCaption(shell::mgBelastung));
    input::TfrmCustomEingabe* page = FJourney.MainWindow().Page(shell::mgBelastung);
    auto* grid = page ? page->findChild<kit::Grid*>(QStringLiteral("grdLoads")) : nullptr;
    QStringList cells;
    if (!grid) return cells;
    for (const QString& column : LoadColumns())
        cells << Journey::CellText(*grid, 0, column);
    return cells;
}

// ---- calculation and overview ----

void PrintTo(const OverviewRow& aRow, std::ostream* aStream) {
    *aStream << aRow.Channel.toStdString() << ": " << aRow.Utilisation.toStdString();
}

// Accepts a comma or a point and an optional percent sign: "87,5 %" becomes "87.5" and passes,
// "100 %" still passes, "100,1 %" does not. The "-" of a candidate without a result is no number
// and fails.
bool Passes(const QString& aUtilisation) {
    QString number = aUtilisation;
    number.remove(QLatin1Char('%'));
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    return ok && value >= 0 && value <= 100;
}

// The result points into aRows, so the vector has to outlive it and stay unchanged.
const OverviewRow* RowOf(const OverviewRows& aRows, const QString& aChannel) {
    // The designation goes on with the channel length: "ZRB W 40/22-0300-2A-fv", "ZRB W 38/17 0+-0300-...".
    const QRegularExpression word(QStringLiteral(R"((^|\s)%1-\d)").arg(QRegularExpression::escape(aChannel)));
    // The pattern wants a hyphen and a digit straight after the name. "40/22" therefore finds "ZRB
    // W 40/22-0300-2A-fv" but not a designation where " S" or " 0+" follows; escaping keeps the
    // plus sign literal. The first match wins.
    for (const OverviewRow& row : aRows)
        if (word.match(row.Channel).hasMatch()) return &row;
    return nullptr;
}

// Registers the handler before the click, because the overview is modal and is served while this
// call is still waiting. The handler reads the channel step first and only then calls aInOverview,
// which may move on to other steps or close the form.
OverviewSeen Steps::Calculate(const std::function<void(QWidget&, OverviewSeen&)>& aInOverview) {
    OverviewSeen seen;
    // Earlier calculations in the same journey have raised this count already, so the wait below
    // looks for an increase over it.
    const int before = FJourney.TimesShown(QStringLiteral("frmResultOverview"));
    FJourney.OnModal(QStringLiteral("frmResultOverview"), [&](QWidget& aOverview) {
        seen.Shown = true;
        if (auto* tree = aOverview.findChild<kit::TreeList*>(QStringLiteral("tlResults"))) {
            // Column 0 holds the channel's designation, column 1 its utilisation.
            for (int i = 0; i < tree->rootCount(); ++i)
                seen.Rows.push_back({tree->cellText(tree->root(i), 0), tree->cellText(tree->root(i), 1)});
            if (const kit::TreeNode* focused = tree->focusedNode())
                seen.Focused = {tree->cellText(focused, 0), tree->cellText(focused, 1)};
        }
        // What the channel step offers can be continued: a candidate with a result is focused whenever one
        // has a result.
        const bool anyWithResult =
            std::any_of(seen.Rows.begin(), seen.Rows.end(),
                        [](const OverviewRow& aRow) { return aRow.Utilisation != QLatin1String("-"); });
        // When every candidate shows "-", a focused one without a result is acceptable, so the
        // check is left out.
        if (anyWithResult) {
            EXPECT_NE(seen.Focused.Utilisation, QStringLiteral("-"))
                << "a rejected candidate is focused: " << seen.Focused.Channel.toStdString();
        }
        aInOverview(aOverview, seen);
    });
    FJourney.ClickButton(text(20000633), &FJourney.MainWindow());
    EXPECT_TRUE(Journey::WaitFor(
        [&] {
            // Both conditions are needed: the overview must have been shown, and the main window
            // must accept input again before the next step clicks on it.
            return FJourney.TimesShown(QStringLiteral("frmResultOverview")) > before &&
                   FJourney.MainWindow().isEnabled();
        },
        90000))
        << "the calculation ends with the result overview";
    // If the overview did not appear in time, the handler is still waiting, and a later overview
    // would call it with references to locals that are gone.
    FJourney.ForgetModal(QStringLiteral("frmResultOverview")); // the handler refers to this call's state
    Journey::Settle(100);
    return seen;
}

// The callback runs while the overview is open. It clicks the same caption twice, first to leave
// the channel step and then the bolt step, and reads the two displays in between.
OverviewSeen Steps::CalculateAndStepThroughOverview() {
    return Calculate([this](QWidget& aOverview, OverviewSeen& aSeen) {
        const QString next = text(1457);
        FJourney.ClickButton(next, &aOverview); // channel step
        // The bolt step calculates with the bolt first; Videre is enabled again when it is done.
        Journey::Settle(50);
        // The button is looked up anew on each poll, and a missing one counts as not ready. The
        // pause before gives the step change time to begin, so that the wait does not simply see
        // the button as it was before the click.
        EXPECT_TRUE(Journey::WaitFor([&] {
            const QAbstractButton* button = FJourney.FindButton(next, &aOverview);
            return button && button->isEnabled();
        }, 60000));
        Journey::Settle(50);
        // The displays are read before the second click because that click closes the overview.
        if (auto* channel = aOverview.findChild<QLabel*>(QStringLiteral("lblErgebnisSchieneAnzeige")))
            aSeen.Channel = channel->text();
        if (auto* bolt = aOverview.findChild<QLabel*>(QStringLiteral("lblErgebnisSchraubeAnzeige")))
            aSeen.Bolt = bolt->text();
        FJourney.ClickButton(next, &aOverview); // bolt step
        EXPECT_TRUE(Journey::WaitFor([&] { return !aOverview.isVisible(); }, 60000)) << "the overview closes";
    });
}

OverviewRows Steps::CalculateAndLeaveOverview(const std::function<void(QWidget&)>& aLook) {
    return Calculate([&aLook](QWidget& aOverview, OverviewSeen&) {
               if (aLook) aLook(aOverview);
               QWidget* focus = QApplication::focusWidget();
               // Esc goes to the focused widget, as a real key press would, but only if it lies
               // inside the overview; otherwise the overview itself gets the key.
               QTest::keyClick(focus && aOverview.isAncestorOf(focus) ? focus : &aOverview, Qt::Key_Escape);
               EXPECT_TRUE(Journey::WaitFor([&] { return !aOverview.isVisible(); }, 10000))
                   << "Esc closes the overview";
           })
        .Rows;
}

// Both texts stay empty when the result form is not a TfrmZRBResult. A hidden panel is reported as
// a failure, yet its labels are still read.
ResultPanelSeen Steps::ResultPanel() const {
    ResultPanelSeen seen;
    auto* panel = dynamic_cast<shell::TfrmZRBResult*>(FJourney.MainWindow().FFormResult.get());
    if (!panel) return seen;
    EXPECT_TRUE(panel->isVisible()) << "the result group is open";
    seen.Channel = panel->lblChannelValue->text();
    seen.Bolt = panel->lblBoltValue->text();
    return seen;
}

QString Steps::PositionDesignation() const {
    // Empty when there is no data module or no current position.
    return dmZRB && dmZRB->CurrentPosition() ? dmZRB->CurrentPosition()->FNumber : QString();
}

// ---- print page, backstage, files ----

QString Steps::SaveReportAsPdf(bool aFull, const QString& aPath) {
    auto* preview = dynamic_cast<shell::TfrmZRBPrintPreview*>(FJourney.MainWindow().FFormPrintPreview.get());
    // The short report uses the button on the print page only while that page is visible;
    // otherwise it goes through the quick-access menu, as the full report does each time.
    if (aFull || !preview || !preview->isVisible())
        Journey::ChooseFromMenu(FJourney.RibbonButtonOf(QStringLiteral("bsiQatPrint")), {text(aFull ? 1444 : 1443)});
    else
        FJourney.ClickButton(text(400215), preview);
    // The page builds its report with the window disabled; on a loaded machine that takes a while.
    EXPECT_TRUE(Journey::WaitFor(
        [&] {
            return preview && preview->Document() && preview->Document()->pageCount() > 0 &&
                   FJourney.MainWindow().isEnabled();
        },
        120000))
        << "the report is shown";
    Journey::Settle(100);
    if (!preview) return {};
    // The file name is queued before the save button is clicked, since that click brings up the
    // file dialog.
    FJourney.Dialogs().answerNextFile(aPath);
    FJourney.ClickButton(text(20000652), preview);
    // The wait looks only at the file's size, so aPath should name a file that does not exist yet.
    EXPECT_TRUE(Journey::WaitFor([&] { return QFileInfo(aPath).size() > 0; }, 30000)) << "the PDF is saved";
    Journey::Settle(50);
    return readFile(aPath);
}

// Does nothing when the backstage is already hidden, so BackstageCommand can call it whether or
// not the command closed the view.
void Steps::LeaveBackstage() {
    kit::BackstageView* backstage = FJourney.MainWindow().rbvMain;
    if (!backstage || !backstage->isVisible()) return;
    QTest::keyClick(backstage, Qt::Key_Escape);
    Journey::Settle(50);
    EXPECT_FALSE(backstage->isVisible());
}

// The button is searched inside the backstage only, so an equal caption elsewhere in the window is
// not clicked. Answers to dialogs that the command opens must be queued by the caller beforehand.
void Steps::BackstageCommand(int32_t aCaption) {
    FJourney.OpenBackstage();
    FJourney.ClickButton(text(aCaption), FJourney.MainWindow().rbvMain);
    Journey::Settle(100);
    LeaveBackstage();
}

void Steps::SaveProjectAs(const QString& aPath) {
    FJourney.Dialogs().answerNextFile(aPath);
    BackstageCommand(20000666);
}

void Steps::NewProject() {
    BackstageCommand(20000663);
}

void Steps::OpenProject(const QString& aPath) {
    FJourney.Dialogs().answerNextFile(aPath);
    BackstageCommand(20000664);
}

void Steps::ExportSpreadsheet(const QString& aPath) {
    FJourney.Dialogs().answerNextFile(aPath);
    Journey::ChooseFromMenu(FJourney.RibbonButtonOf(QStringLiteral("bsiQatPrint")), {text(1299)});
    Journey::Settle(100);
}

// ---- brackets and drawing ----

bool Steps::BracketPageShown() {
    shell::TFastriMainForm& main = FJourney.MainWindow();
    if (!main.nbgBracket->isGroupVisible()) return false;
    FJourney.OpenGroup(groupCaption(shell::mgBracket));
    input::TfrmCustomEingabe* page = main.Page(shell::mgBracket);
    return page && !dynamic_cast<shell::TfrmStandInPage*>(page) && page->isVisible();
}

bool Steps::DrawingShown() const {
    const QWidget* drawing = FJourney.MainWindow().FFormGraphic.Widget.get();
    return drawing && drawing->isVisible();
}

// Covers only what has been seen up to the call, so it belongs at the end of a journey.
void Steps::ExpectNoMissingTexts() const {
    const QStringList missing = missingTexts(FJourney.TextsSeen());
    EXPECT_TRUE(missing.isEmpty()) << "texts the language library lacks: "
                                   << missing.join(QStringLiteral(" | ")).toStdString();
}

} // namespace journey
