// The main window made by the program holds the drawing form, and the drawings' resize message reaches it:
// a zoomed drawing is fitted again after its panel was resized.
#include "app/DrawingWindow.h"
#include "ProgramWorld.h"
#include "app/ProgramStart.h"
#include "ui/kit/Control.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "graphic/ZRBCustomGraphic.h"
#include "graphic/form/ZRBGraphicForm.h"
#include "model/ZRBDataModule.h"
#include "shell/FastriMain.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Read afresh from the current view's camera, this number stands for the zoom state in the
// comparisons below.
float SceneScale(TBrakvikCustomGrafik& aGrafik) {
    return aGrafik.Document()->CurrentView()->ClientAreaCamera().SceneScale();
}

// Waiting keeps the event loop running, so timers and events queued by earlier events are handled
// too.
void Settle(int aMilliseconds) {
    QApplication::processEvents();
    QTest::qWait(aMilliseconds);
}

} // namespace

TEST(DrawingWindow, TheMainWindowHoldsTheDrawingFormAndItsResizeMessageFitsTheDrawing) {
    // Declared outside the inner block, so the world outlives the main window and still stands for
    // the checks after it.
    ProgramWorld world;
    {
        std::unique_ptr<shell::TFastriMainForm> mainWindow = app::CreateMainWindow();
        EXPECT_EQ(TCustomGrafik::MainWindowHandle(), mainWindow->Handle());
        EXPECT_EQ(kit::mainWindow(), mainWindow.get()) << "dialogs and the result overview open over it";
        auto* form = dynamic_cast<TfrmZRBGraphic*>(mainWindow->GraphicWindow());
        ASSERT_NE(form, nullptr) << "the drawing form in place of the stand-in";
        EXPECT_EQ(dmZRB->FormGraphic(), form);
        EXPECT_TRUE(mainWindow->pnlGraphic->isAncestorOf(form));

        mainWindow->resize(1200, 800);
        mainWindow->show();
        // An assertion, because the zoom checks below need a window that is really on screen with
        // its final size.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
        Settle(500);
        EXPECT_TRUE(form->isVisible());
        ASSERT_NE(form->CurrentGraphic(), nullptr);

        form->pcGraphic->setCurrentIndex(1); // the front drawing: one zoom pass, nothing queued
        Settle(300);
        TBrakvikCustomGrafik& front = *form->CurrentGraphic();
        const float fitted = SceneScale(front);
        form->ZoomIn(0.5);
        // Guards the later check: had ZoomIn changed nothing, a different scale after the resize
        // would not show a refit.
        ASSERT_NE(SceneScale(front), fitted);
        const float zoomed = SceneScale(front);
        // Nothing here calls a zoom method, so a scale that changes now comes from the resize
        // alone.
        mainWindow->resize(1300, 850);
        Settle(500);
        EXPECT_NE(SceneScale(front), zoomed) << "message 1028 made the main window zoom the drawing to all";
        const float afterResize = SceneScale(front);
        // An explicit fit must leave the scale as it is, which shows that the resize fitted the
        // whole drawing and did not merely alter the zoom.
        form->ZoomAll();
        EXPECT_FLOAT_EQ(SceneScale(front), afterResize);

        // Saving an image creates no folders, so the path is made first. Neither result is
        // checked: a picture that can't be written does not fail the test.
        QDir().mkpath(QStringLiteral("/tmp/shots/w90b"));
        mainWindow->grab().toImage().save(QStringLiteral("/tmp/shots/w90b/main-window.png"));
        mainWindow->Destroy();
        app::ReleaseMainWindow();
    }
    // The handle and the kit's main window, both set while the window lived, must be cleared after
    // its release.
    EXPECT_EQ(TCustomGrafik::MainWindowHandle(), 0u);
    EXPECT_EQ(kit::mainWindow(), nullptr);
}
