// The program makes the global GL share context after its splash, not at its application object's start:
// building the main window makes no GL context, and the context made before the main window is shown is
// the share group of its GL views and of the off-screen pictures. The test main prepares every other test
// for a share context made at the start, so the test runs itself again in a process prepared as the program.
#include "ProgramWorld.h"
#include "app/DrawingWindow.h"
#include "app/ProgramStart.h"

#include "cad/scene/GLContext.h"
#include "shell/FastriMain.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* const kOnFirstUse = "FASTRION_TEST_GL_SHARE_ON_FIRST_USE";

} // namespace

TEST(DrawingWindow, TheShareContextMadeAfterBuildingTheMainWindowIsTheGroupOfItsViewsAndPictures) {
    if (!qEnvironmentVariableIsSet(kOnFirstUse)) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kOnFirstUse), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=%1.%2")
                 .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
        ASSERT_TRUE(child.waitForFinished(300000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << "the run prepared as the program failed";
        return;
    }
    ProgramWorld world;
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
    std::unique_ptr<shell::TFastriMainForm> mainWindow = app::CreateMainWindow();
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr) << "building the main window made a GL context";
    EnsureGLShareContext();
    QOpenGLContext* global = QOpenGLContext::globalShareContext();
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->isValid());
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    EnsureGLShareContext();
    EXPECT_EQ(QOpenGLContext::globalShareContext(), global) << "made once";
    EXPECT_EQ(GLShareContext(), global);

    mainWindow->resize(1200, 800);
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
    QTest::qWait(300);
    int views = 0;
    for (QOpenGLWidget* view : mainWindow->findChildren<QOpenGLWidget*>()) {
        if (!view->context()) continue;
        ++views;
        EXPECT_EQ(view->context()->shareGroup(), global->shareGroup()) << qPrintable(view->objectName());
    }
    EXPECT_GT(views, 0) << "no GL view of the main window was set up";
    GLOffscreenTarget picture(QSize(16, 16));
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(picture.Context()->shareGroup(), global->shareGroup());

    mainWindow->Destroy();
    app::ReleaseMainWindow();
}
