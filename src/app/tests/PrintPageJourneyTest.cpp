// Journeys around the result panel and the backstage print page as a user sees them: the page after a new
// project, the bolt name in the result panel, the page tools of the report viewer.
#include "Journey.h"
#include "JourneySteps.h"
#include "QStringPrinter.h"

#include "foundation/GetResources.h"
#include "shell/FastriMain.h"
#include "shell/ZRBPrintPreviewForm.h"
#include "shell/ZRBResultForm.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

const QStringList kPanelLoads{QStringLiteral("23.4"), QStringLiteral("11.6"), QStringLiteral("4.2")};

shell::TfrmZRBPrintPreview* printPage(const Journey& aJourney) {
    return dynamic_cast<shell::TfrmZRBPrintPreview*>(aJourney.MainWindow().FFormPrintPreview.get());
}

// Opens the print page with the short report and waits until the report is shown.
void showShortReport(Journey& aJourney) {
    shell::TfrmZRBPrintPreview* page = printPage(aJourney);
    ASSERT_NE(page, nullptr);
    Journey::ChooseFromMenu(aJourney.RibbonButtonOf(QStringLiteral("bsiQatPrint")), {GetResText(1443)});
    ASSERT_TRUE(Journey::WaitFor(
        [&] {
            return page->isVisible() && page->Document() && page->Document()->pageCount() > 0 &&
                   aJourney.MainWindow().isEnabled();
        },
        120000))
        << "the report is shown";
    Journey::Settle(100);
}

// The width a line edit needs to show aText whole: the text, the edit's text margins and its frame.
int widthToShow(const QLineEdit& aEdit, const QString& aText) {
    const QMargins margins = aEdit.textMargins();
    QStyleOptionFrame option;
    option.initFrom(&aEdit);
    option.lineWidth =
        aEdit.hasFrame() ? aEdit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &aEdit) : 0;
    const int text = aEdit.fontMetrics().horizontalAdvance(aText) + margins.left() + margins.right() + 4;
    return aEdit.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, aEdit.fontMetrics().height()), &aEdit)
        .width();
}

TEST(JourneyPrintPage, ANewProjectLeavesNoOldReportOnThePrintPage) {
    Journey j;
    journey::Steps steps(j);
    steps.TypeSingleLoad(kPanelLoads);
    ASSERT_TRUE(steps.CalculateAndStepThroughOverview().Shown);
    showShortReport(j);
    shell::TfrmZRBPrintPreview* page = printPage(j);
    kit::BackstageView* backstage = j.MainWindow().rbvMain;
    ASSERT_EQ(backstage->activeTab(), j.MainWindow().tsPrintPreview);

    // "Ny" in the backstage's menu, not saving the changed project.
    j.Dialogs().answerNext(platform::dbNo);
    j.ClickButton(GetResText(20000663), backstage);
    Journey::Settle(200);

    EXPECT_FALSE(j.MainWindow().tsPrintPreview->button()->isEnabled()) << "the new project has no result";
    EXPECT_FALSE(page->isVisible() && page->Document()->pageCount() > 0)
        << "the print page still shows the last project's report";
    if (backstage->isVisible()) EXPECT_NE(backstage->activeTab(), j.MainWindow().tsPrintPreview);
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("print-page-after-new-project")));
    steps.LeaveBackstage();
}

TEST(JourneyPrintPage, TheResultPanelShowsTheWholeUsBoltName) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(pmUSA_metric);
    steps.TypeSingleLoad(kPanelLoads);
    ASSERT_TRUE(steps.CalculateAndStepThroughOverview().Shown);
    auto* panel = dynamic_cast<shell::TfrmZRBResult*>(j.MainWindow().FFormResult.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    for (QLabel* label : {panel->lblChannelValue, panel->lblBoltValue}) {
        const QString name = label->text();
        ASSERT_NE(name, QStringLiteral("-"));
        const int room = label->contentsRect().width() - 2 * label->indent();
        const bool fits = label->fontMetrics().horizontalAdvance(name) <= room;
        if (fits) continue;
        // Resting the pointer on the label shows the whole name.
        QHelpEvent hover(QEvent::ToolTip, label->rect().center(), label->mapToGlobal(label->rect().center()));
        QApplication::sendEvent(label, &hover);
        Journey::Settle(100);
        EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text() == name)
            << name.toStdString() << ": cut off, and no tooltip names it whole";
        QToolTip::hideText();
    }
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("result-panel-us-metric")));
}

TEST(JourneyPrintPage, ThePageToolsShowThePageNumberAndTellFirstFromPrevious) {
    Journey j;
    journey::Steps steps(j);
    // The smallest main window the program allows.
    j.MainWindow().resize(j.MainWindow().minimumSize());
    steps.TypeSingleLoad(kPanelLoads);
    ASSERT_TRUE(steps.CalculateAndStepThroughOverview().Shown);
    showShortReport(j);
    shell::TfrmZRBPrintPreview* page = printPage(j);
    EXPECT_EQ(page->edtPage->text(), QStringLiteral("1"));
    EXPECT_GE(page->edtPage->width(), widthToShow(*page->edtPage, QStringLiteral("999")))
        << "the page number box is too narrow for its font";
    // No tool of the row is squeezed below the size it needs.
    for (QWidget* tool : page->lgTools->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!tool->isVisible()) continue;
        EXPECT_GE(tool->width(), tool->minimumSizeHint().width()) << tool->objectName().toStdString();
    }
    // Nor is the backstage menu beside the page: each of its captions shows whole.
    QWidget* menu = j.MainWindow().rbvMain->findChild<QWidget*>(QStringLiteral("BackstageMenu"));
    ASSERT_NE(menu, nullptr);
    for (QToolButton* button : menu->findChildren<QToolButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            EXPECT_GE(button->width(), button->sizeHint().width())
                << button->text().toStdString() << " is cut";
    // Each of the four page buttons looks different from the others.
    QToolButton* buttons[] = {page->btnFirstPage, page->btnPreviousPage, page->btnNextPage, page->btnLastPage};
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b)
            EXPECT_NE(buttons[a]->grab().toImage(), buttons[b]->grab().toImage()) << a << " and " << b;
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("print-page-tools")));
    steps.LeaveBackstage();
}

} // namespace
