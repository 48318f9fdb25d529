// A full rebuild of the 3D drawing of a position (every draw step, the builder's concrete and dimension
// chains) for a default wall position and a general bracket, beside one off-screen render of the finished
// document at 1024 x 768 (the view sized and zoomed to the extents once, outside the timing). Users wait for
// a rebuild after every input change; target: the rebuild takes no longer than the render. Needs a display
// (xvfb-run).
// The picture pair: the report picture of the wall position (DrawBitmap2 at 1024 x 768: a new view, in
// perspective two renders, each read back) beside plain Qt and GL replaying the frame's captured vertex
// stream twice into one reused framebuffer, reading it back each time.
#include "position_rebuild.h"
#include "Anchor.h"
#include "BenchPosition.h"

#include "catalog/DBRail.h"
#include "model/ParameterChannel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

namespace {

// A European position on the first channel of the catalog, 800 mm long, with edges c1,1, c2,1 and c2,2.
std::unique_ptr<TZRBPosition> position(TChannelPosition aChannelPosition) {
    TCatalogListsAdapter& lists = benchposition::Catalog(0);
    auto p = std::make_unique<TZRBPosition>();
    p->SetProductMode(pmEurope);
    TParameterChannel& channel = p->Channel();
    channel.FTyp = lists.Rails()->GetItem(0)->GUID();
    channel.FLaenge = XLengthRecord(800, OwnCustomUnits::lu_mm);
    channel.FChannelLength = clUser;
    benchposition::SetUpMemberAndLoads(*p, aChannelPosition);
    dmZRB->SetCurrentPosition(p.get());
    dmZRB->UpdateDatabaseProductMode();
    return p;
}

void rebuild(benchmark::State& state, TChannelPosition aChannelPosition) {
    const std::unique_ptr<TZRBPosition> p = position(aChannelPosition);
    positionrebuild::Drawing drawing;
    drawing.SetPosition(p.get());
    drawing.ReBuildAll();
    for (auto _ : state)
        drawing.ReBuildAll();
}

void BM_RebuildWall(benchmark::State& state) {
    rebuild(state, cpWand);
}
BENCHMARK(BM_RebuildWall)->Unit(benchmark::kMillisecond);

void BM_RebuildGeneralBracket(benchmark::State& state) {
    rebuild(state, cpGeneralBracket);
}
BENCHMARK(BM_RebuildGeneralBracket)->Unit(benchmark::kMillisecond);

void BM_RenderWall(benchmark::State& state) {
    const std::unique_ptr<TZRBPosition> p = position(cpWand);
    positionrebuild::Drawing drawing;
    if (!drawing.HasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    drawing.SetPosition(p.get());
    drawing.ReBuildAll();
    drawing.ZoomAll(1024, 768);
    drawing.Render(1024, 768);
    for (auto _ : state) {
        QImage picture = drawing.Render(1024, 768);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_RenderWall)->Unit(benchmark::kMillisecond);

// The anchor: its own context and framebuffer, the stream as vertex arrays in window coordinates.
class PlainReplay {
public:
    PlainReplay(positionrebuild::VertexStream stream, QSize size) : FStream(std::move(stream)), FSize(size) {
        FSurface.create();
        FContext.create();
        FContext.makeCurrent(&FSurface);
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setInternalTextureFormat(GL_RGBA8);
        FFramebuffer = std::make_unique<QOpenGLFramebufferObject>(size, format);
    }
    bool IsValid() const { return FFramebuffer && FFramebuffer->isValid(); }
    QImage Frame() {
        FContext.makeCurrent(&FSurface);
        FFramebuffer->bind();
        glViewport(0, 0, FSize.width(), FSize.height());
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, FSize.width(), 0, FSize.height(), 0, -1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        const positionrebuild::StreamVertex* v = FStream.vertices.data();
        glVertexPointer(3, GL_FLOAT, sizeof(*v), &v->x);
        glColorPointer(4, GL_FLOAT, sizeof(*v), &v->r);
        for (const positionrebuild::StreamRun& run : FStream.runs)
            glDrawArrays(run.triangles ? GL_TRIANGLES : GL_LINES, run.first, run.count);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        return FFramebuffer->toImage(true).convertToFormat(QImage::Format_RGB32);
    }
    size_t VertexCount() const { return FStream.vertices.size(); }

private:
    positionrebuild::VertexStream FStream;
    QSize FSize;
    QOffscreenSurface FSurface;
    QOpenGLContext FContext;
    std::unique_ptr<QOpenGLFramebufferObject> FFramebuffer;
};

void BM_PictureWallVsPlainReplay(benchmark::State& state) {
    const std::unique_ptr<TZRBPosition> p = position(cpWand);
    positionrebuild::Drawing drawing;
    if (!drawing.HasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    drawing.SetPosition(p.get());
    drawing.ReBuildAll();
    drawing.ZoomAll(1024, 768);
    PlainReplay replay(drawing.CaptureStream(1024, 768), QSize(1024, 768));
    if (!replay.IsValid()) {
        state.SkipWithError("no framebuffer for the replay");
        return;
    }
    benchanchor::RunPair(
        state,
        [&] {
            QImage picture = drawing.Render(1024, 768);
            benchmark::DoNotOptimize(picture.constBits());
        },
        [&] {
            for (int pass = 0; pass < 2; ++pass) {
                QImage picture = replay.Frame();
                benchmark::DoNotOptimize(picture.constBits());
            }
        });
    state.counters["vertices"] = double(replay.VertexCount());
}
BENCHMARK(BM_PictureWallVsPlainReplay)->Apply(benchanchor::AnchorPair);

} // namespace

int main(int argc, char** argv) {
    positionrebuild::PrepareGL();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dmZRB.reset();
    return 0;
}
