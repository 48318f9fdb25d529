// The program's start to its first shown window: the program's own main() path, ended just after the first
// paint of a window (the splash, shown once the whole main window exists). Timed from outside against
// bench_first_window_plain. With FASTRION_BENCH_SHAPE=<file> it writes the main window's widgets by Qt class
// there at that moment (the plain anchor's shape file); FASTRION_MACHINE_ROOT and FASTRION_USER_ROOT as for
// the program.
#include "FirstPaint.h"
#include "PlainWindow.h"

#include "app/FastrionApplication.h"
#include "app/ProgramStart.h"
#include "cad/scene/GLContext.h"
#include "platform/HeapPages.h"
#include "shell/FastriMain.h"

#include <QApplication>

#include <cstdio>

namespace {

void writeMainWindowShape(const QString& aFile) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* mainWindow = dynamic_cast<shell::TFastriMainForm*>(widget)) {
            const auto shape = benchplain::plainShapeOf(*mainWindow);
            if (!benchplain::writeShape(aFile, shape)) std::fprintf(stderr, "cannot write %s\n", qPrintable(aFile));
            std::fprintf(stderr, "%zu widgets of the main window written to %s (%lld widgets in all)\n",
                         shape.size(), qPrintable(aFile), qlonglong(QApplication::allWidgets().size()));
            return;
        }
    std::fprintf(stderr, "no main window at the first paint\n");
}

} // namespace

int main(int argc, char** argv) {
    platform::AdviseHugeHeapPages();
    PrepareGLApplication(GLShareContextTime::OnFirstUse);
    app::TFastrionApplication application(argc, argv);
    const QString shapeFile = qEnvironmentVariable("FASTRION_BENCH_SHAPE");
    benchfirst::ExitAfterFirstPaint exit([&](QWidget&) {
        if (!shapeFile.isEmpty()) writeMainWindowShape(shapeFile);
    });
    return app::RunProgramBlock();
}
