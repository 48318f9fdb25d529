// A frame of 300 formatted-text runs of 12 characters, with and without emptying the font manager before
// it (as the live view does before every frame). Needs a display (xvfb-run).
#include "cad/scene/GLContext.h"
#include "cad/scene/GLKVBText.h"
#include "cad/scene/GLRenderContext.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <GL/gl.h>

namespace {

struct Frame {
    Frame() {
        static int argc = 1;
        static char name[] = "bench_gl_text_frame";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) {
            PrepareGLApplication();
            new QGuiApplication(argc, argv);
        }
        target = std::make_unique<GLOffscreenTarget>(QSize(256, 256));
        target->MakeCurrent();
        for (int i = 0; i < 300; ++i) {
            runs.push_back(std::make_unique<TGLTextItem>(&manager));
            runs.back()->SetText(QStringLiteral("Force %1 kN").arg(100 + i % 900, 3));
        }
    }
    void Draw(bool clearFirst) {
        if (clearFirst) manager.Clear();
        TRenderContextInfo rci{};
        for (const auto& run : runs) {
            run->Prepare();
            run->BuildList(rci);
        }
        glFinish();
    }
    std::unique_ptr<GLOffscreenTarget> target;
    TFontManager manager;
    std::vector<std::unique_ptr<TGLTextItem>> runs;
};

// Argument 1: the font manager is emptied before every frame.
void TextFrame(benchmark::State& state) {
    const bool clearFirst = state.range(0) != 0;
    Frame frame;
    frame.Draw(clearFirst);
    for (auto _ : state)
        frame.Draw(clearFirst);
}
BENCHMARK(TextFrame)->ArgName("clear")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
