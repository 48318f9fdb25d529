// A fitted picture of a drawing of 5,000 lines and 200 filled light-weight polylines at 1200 x 900
// (DrawBitmap2), beside drawing the same primitives straight into a framebuffer of that size and reading it
// back. Needs a display (xvfb-run).
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/scene/GLContext.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <GL/gl.h>

#include <vector>

namespace {

constexpr int LineCount = 5000;
constexpr int PolylineCount = 200;
constexpr QSize PictureSize(1200, 900);

struct Segment {
    TPoint3D a, b;
};

// Lines over 1000 x 750 from a fixed sequence; squares of side 20 on a 20 x 10 grid.
std::vector<Segment> Lines() {
    // A linear congruential generator whose unsigned arithmetic wraps, so each run and both
    // benchmarks get the same lines. The shift by 8 drops the lowest bits, which repeat after very
    // short periods. The remainder below 100000 scales to at least 0 and less than range.
    std::vector<Segment> lines;
    unsigned seed = 12345;
    auto next = [&seed](double range) {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 100000) / 100000 * range;
    };
    // Braced initializers are evaluated left to right, so the draws go to x then y of the first
    // point, then of the second. Constructor calls in parentheses would leave that order open.
    for (int i = 0; i < LineCount; ++i)
        lines.push_back({{next(1000), next(750), 0}, {next(1000), next(750), 0}});
    return lines;
}

// Column i % 20 steps 48 and row i / 20 steps 70, so the squares never touch. The last, i = 199,
// starts at x = 25 + 19 * 48 = 937, y = 40 + 9 * 70 = 670 and ends at (957, 690), inside the area
// of the lines.
std::vector<TPointList> Squares() {
    std::vector<TPointList> squares;
    for (int i = 0; i < PolylineCount; ++i) {
        const double x = 25 + (i % 20) * 48.0, y = 40 + (i / 20) * 70.0;
        squares.push_back({{x, y, 0}, {x + 20, y, 0}, {x + 20, y + 20, 0}, {x, y + 20, 0}});
    }
    return squares;
}

void BM_DrawBitmap2(benchmark::State& state) {
    TCAD_Document doc;
    doc.New(true);
    doc.Initialize(nullptr);
    TUniversalCADObject* construction = doc.Floors->Get(0)->ChildList()->Get(0)->ChildList()->Get(0);
    construction->PrepareEntityList();
    TCAD_EntityList* list = construction->Entities();
    for (const Segment& s : Lines())
        list->AddEntity(
            std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, s.a, s.b, 1, 0, 0, list, 2, QString()));
    for (const TPointList& square : Squares()) {
        auto polyline = std::make_unique<TLWPolyline_>(1, 1.0, true, ZAxis3D, 0, square, TBulgeList(), 0, 0,
                                                       1, 5, 0, 0, list, 12, QString());
        polyline->SetPXFlag(1);
        list->AddEntity(std::move(polyline));
    }
    // Checked before the first drawing; after SkipWithError the function must return without
    // entering the timed loop.
    if (!doc.CurrentView()->HasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    QImage picture(PictureSize, QImage::Format_RGB888);
    // One drawing outside the timing, so that work done only for the first picture is not counted.
    doc.DrawBitmap2(picture, 1.0, true);
    for (auto _ : state)
        doc.DrawBitmap2(picture, 1.0, true);
}
BENCHMARK(BM_DrawBitmap2)->Unit(benchmark::kMillisecond);

void BM_DirectFramebuffer(benchmark::State& state) {
    const std::vector<Segment> lines = Lines();
    const std::vector<TPointList> squares = Squares();
    GLOffscreenTarget target(PictureSize);
    if (!target.MakeCurrent()) {
        state.SkipWithError("no GL context");
        return;
    }
    auto frame = [&] {
        target.MakeCurrent();
        glViewport(0, 0, PictureSize.width(), PictureSize.height());
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The 1000 x 750 area with a margin of 5 % on each side: 1100 x 825 units, the same 4:3 as
        // the 1200 x 900 picture, so squares stay square. All points have z = 0, inside the depth
        // range.
        glOrtho(-50, 1050, -37.5, 787.5, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1, 0, 0);
        glBegin(GL_LINES);
        for (const Segment& s : lines) {
            glVertex3d(s.a.x, s.a.y, s.a.z);
            glVertex3d(s.b.x, s.b.y, s.b.z);
        }
        glEnd();
        glColor3f(0, 0, 1);
        for (const TPointList& square : squares) {
            // Each square needs its own glBegin, since GL_POLYGON joins all vertices up to glEnd
            // into one polygon.
            glBegin(GL_POLYGON);
            for (const TPoint3D& p : square)
                glVertex3d(p.x, p.y, p.z);
            glEnd();
        }
        // Reading back makes the frame wait for the drawing to finish, and the conversion gives
        // the format the other benchmark's picture has.
        QImage image = target.ToImage().convertToFormat(QImage::Format_RGB888);
        benchmark::DoNotOptimize(image.constBits());
    };
    frame();
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_DirectFramebuffer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    PrepareGLApplication();
    // The application object must exist before a benchmark creates a GL context, hence a main of
    // its own.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
