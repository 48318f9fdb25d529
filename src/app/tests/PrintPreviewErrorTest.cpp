// A report build that fails on the print page ends in exactly one error box: the page's own restoring step
// runs first, then the failure reaches the program's application object.
#include "ProgramWorld.h"
#include "SanitizerBuild.h"
#include "app/FastrionApplication.h"

#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/Exception.h"
#include "reports/DataModulReportBase.h"
#include "reports/ReportModuleRegistry.h"
#include "shell/ZRBPrintPreviewForm.h"
#include "ui/CommonProgressForm.h"
#include "ui/kit/Buttons.h"

#include <QTest>

#include <gtest/gtest.h>

#if FASTRION_ASAN
#include <sanitizer/lsan_interface.h>
#endif

// The chain under test runs from the click through the page's report build to the factory below,
// whose exception has to end as a single recorded message.
TEST(PrintPreviewErrors, AModuleThatRaisesGivesOneErrorBoxAndLeavesThePageUsable) {
    ProgramWorld world(ProgramWorld::Services::PositionTypes);
    platform::ScriptedDialogService& asked = world.Dialogs();
    // Lives on the stack while dmZRB is given a pointer to it, so it has to be detached again
    // before the test returns: world, declared earlier, outlives it.
    TProject project;
    dmZRB->SetProject(&project);
    TZRBPosition* position = project.Positions().NewPosition();
    dmZRB->SetCurrentPosition(position);
    // The name is derived from the position's own design code, so the page's lookup for this
    // position arrives at the throwing factory.
    const QString name = shell::ReportModuleClassOf(position->ProductMode());
    RegisterReportModuleClass(name, []() -> std::unique_ptr<TDataModulReportBase> {
        throw Exception(QStringLiteral("The report could not be built."));
    });
    {
        std::unique_ptr<shell::TfrmZRBPrintPreview> page = ui::createForm<shell::TfrmZRBPrintPreview>();
        page->Init();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        {
#if FASTRION_ASAN
            __lsan_disable(); // what Qt's click delivery holds when the failure unwinds through it
#endif
            // Clicks 6 pixels from the left edge at half height instead of the centre, QTest's
            // default. The click is delivered synchronously, so the checks below need no waiting.
            QTest::mouseClick(page->rbStueckliste, Qt::LeftButton, {},
                              QPoint(6, page->rbStueckliste->height() / 2));
#if FASTRION_ASAN
            __lsan_enable();
#endif
        }
        EXPECT_EQ(project.FReportType, rtStueckliste);
        // Stops the test on an empty list, since the next lines read entry 0.
        ASSERT_EQ(asked.asked().size(), 1u);
        EXPECT_EQ(asked.asked()[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(asked.asked()[0].text, "The report could not be built.");
        EXPECT_TRUE(page->isEnabled());
        EXPECT_FALSE(page->FormProgress()->isVisible());
        EXPECT_EQ(page->DataModulReport(), nullptr);
    }
    UnregisterReportModuleClass(name);
    dmZRB->SetProject(nullptr);
}
