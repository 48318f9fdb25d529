// The program's own registrations at work: a position calculated through the stand-in library shows in the
// result panel, and the print page builds the report with the program's report module of its design code.
#include "ProgramWorld.h"

#include "model/ParameterChannel.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReportBase.h"
#include "shell/FastriMain.h"
#include "shell/ZRBPrintPreviewForm.h"
#include "shell/ZRBResultForm.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/PushButton.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPdfDocument>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void saveShot(QWidget& aWidget, const QString& aName) {
    QDir().mkpath(QStringLiteral("/tmp/shots/w94"));
    aWidget.grab().toImage().save(QStringLiteral("/tmp/shots/w94/%1.png").arg(aName));
}

} // namespace

TEST(ProgramPages, ACalculatedPositionShowsInTheResultPanelAndOnThePrintPage) {
    ProgramWorld world;
    platform::ScriptedDialogService& asked = world.Dialogs();
    {
        std::unique_ptr<shell::TFastriMainForm> form = ui::createForm<shell::TFastriMainForm>();
        form->resize(1200, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
        form->Calc();
        const QDeadlineTimer deadline(60000);
        while (!form->isEnabled() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(form->isEnabled());
        TZRBPosition& position = *dmZRB->CurrentPosition();
        ASSERT_TRUE(position.HasResult());
        position.Channel().FScrew = position.FindChannelResult()->FScrewGUID; // as the overview's bolt choice
        form->UpdateResult();
        form->UpdateVisibilities(); // as the change handling does after the overview

        auto* panel = dynamic_cast<shell::TfrmZRBResult*>(form->FFormResult.get());
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->lblChannelValue->text(), "-");
        EXPECT_NE(panel->lblBoltValue->text(), "-");
        EXPECT_TRUE(panel->btnShowBolt->isEnabled());
        QApplication::processEvents();
        saveShot(*form, QStringLiteral("program-result-panel"));

        form->ShowPrintPreview(rtLang);
        QTest::qWait(500); // the viewer renders its pages in the background
        auto* preview = dynamic_cast<shell::TfrmZRBPrintPreview*>(form->FFormPrintPreview.get());
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->DataModulReport(), nullptr);
        EXPECT_GT(preview->Document()->pageCount(), 0);
        EXPECT_TRUE(preview->rbKurzausdruck->isEnabled());
        EXPECT_TRUE(asked.asked().empty());
        saveShot(*form, QStringLiteral("program-print-preview"));
        form->Destroy();
    }
}
