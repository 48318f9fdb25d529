/*
 * Carries a test through the real main form: builds and shows it, executes the start page's
 * calculate action and takes everything down again. Modal forms raised on the way go to the test's
 * handler or are closed at once. The runner that does this is installed before the form is made
 * and dropped after the form is gone.
 */
#include "InvariantProgram.h"

#include "shell/FastriMain.h"
#include "shell/ZRBStartForm.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

InvariantProgram::InvariantProgram() {
    FRunner = std::make_unique<ui::ScopedModalRunner>([this](QWidget& aForm) {
        if (FOnModal)
            FOnModal(aForm);
        else
            aForm.close();
    });
    FMain = ui::createForm<shell::TFastriMainForm>();
    FMain->resize(1200, 900);
    FMain->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(FMain.get()));
    Settle();
}

InvariantProgram::~InvariantProgram() {
    FMain->Destroy();
    FMain.reset();
    FRunner.reset();
}

shell::TfrmZRBStart& InvariantProgram::Start() const {
    return *dynamic_cast<shell::TfrmZRBStart*>(FMain->FFormStart.get());
}

input::TfrmCustomEingabe& InvariantProgram::ProjectPage() const {
    return *FMain->FFormProjekt.get();
}

bool InvariantProgram::CaptionMarksChanges() const {
    return FMain->windowTitle().endsWith(QLatin1Char('*'));
}

bool InvariantProgram::Calculate() {
    Start().actCalculate->execute();
    const QDeadlineTimer deadline(60000);
    // An enabled main form counts as a finished calculation; the deadline ends the wait after 60
    // seconds.
    while (!FMain->isEnabled() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    Settle();
    return FMain->isEnabled();
}

void InvariantProgram::Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}
