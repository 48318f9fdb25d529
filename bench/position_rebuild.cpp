// A full rebuild of the 3D drawing of a position (every draw step, the builder's concrete and dimension
// chains) for a default wall position and a general bracket, beside one off-screen render of the finished
// document at 1024 x 768 (the view sized and zoomed to the extents once, outside the timing). Users wait for
// a rebuild after every input change; target: the rebuild takes no longer than the render. Needs a display
// (xvfb-run). The render is paired with plain GL replaying the same frame's vertex stream twice into one
// framebuffer kept for all pictures, the first time with rasterising off as the picture's preparing frame is
// drawn (BM_RenderWallVsPlainReplay). FASTRION_BENCH_PICTURES=<folder> writes both pictures there as PNG.
#include "position_rebuild.h"
#include "Anchor.h"
#include "BenchPosition.h"

#include "catalog/DBRail.h"
#include "model/ParameterChannel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <GL/gl.h>
#include <GL/glext.h>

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

// The wall drawn, zoomed and rendered once at the picture's size, as both picture benchmarks start; false
// (the benchmark skipped) without GL.
bool PrepareWallPicture(benchmark::State& state, positionrebuild::Drawing& drawing, TZRBPosition* aPosition) {
    if (!drawing.HasGL()) {
        state.SkipWithError("no GL context");
        return false;
    }
    drawing.SetPosition(aPosition);
    drawing.ReBuildAll();
    drawing.ZoomAll(1024, 768);
    drawing.Render(1024, 768);
    return true;
}

void BM_RenderWall(benchmark::State& state) {
    const std::unique_ptr<TZRBPosition> p = position(cpWand);
    positionrebuild::Drawing drawing;
    if (!PrepareWallPicture(state, drawing, p.get())) return;
    for (auto _ : state) {
        QImage picture = drawing.Render(1024, 768);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_RenderWall)->Unit(benchmark::kMillisecond);

// Plain GL, no code of ours: a frame captured as GL feedback (window coordinates, lit colours, texture
// coordinates) replayed as client-side vertex arrays, polygons as triangle fans (those with varying texture
// coordinates textured with a 512 x 512 image, as the concrete is), into a framebuffer made once; a picture
// clears and draws the stream twice (the first time with rasterising off), then reads the colour buffer back
// into an image, top row first.
class PlainReplay {
public:
    PlainReplay(const std::vector<float>& feedback, QSize size) : FSize(size) {
        parse(feedback);
        FSurface.setFormat(QSurfaceFormat::defaultFormat());
        FSurface.create();
        FContext.setFormat(QSurfaceFormat::defaultFormat());
        FValid = FContext.create() && FContext.makeCurrent(&FSurface);
        if (!FValid) return;
        QOpenGLExtraFunctions* f = FContext.extraFunctions();
        f->glGenRenderbuffers(2, FRenderbuffers);
        f->glBindRenderbuffer(GL_RENDERBUFFER, FRenderbuffers[0]);
        f->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
        f->glBindRenderbuffer(GL_RENDERBUFFER, FRenderbuffers[1]);
        f->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width(), size.height());
        f->glGenFramebuffers(1, &FFramebuffer);
        f->glBindFramebuffer(GL_FRAMEBUFFER, FFramebuffer);
        f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, FRenderbuffers[0]);
        f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                     FRenderbuffers[1]);
        FValid = f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, size.width(), size.height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, size.width(), 0, size.height(), 0, -1); // window z 0..1 is the depth
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(1, 1, 1, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        std::vector<quint32> texels(512 * 512);
        quint32 seed = 7;
        for (quint32& texel : texels) {
            seed = seed * 1103515245u + 12345u;
            const quint32 grey = 150 + ((seed >> 16) % 80);
            texel = 0xff000000u | grey << 16 | grey << 8 | grey;
        }
        glGenTextures(1, &FTexture);
        glBindTexture(GL_TEXTURE_2D, FTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 512, 512, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    ~PlainReplay() {
        if (!FContext.makeCurrent(&FSurface)) return;
        QOpenGLExtraFunctions* f = FContext.extraFunctions();
        f->glDeleteFramebuffers(1, &FFramebuffer);
        f->glDeleteRenderbuffers(2, FRenderbuffers);
        glDeleteTextures(1, &FTexture);
        FContext.doneCurrent();
    }
    bool IsValid() const { return FValid && !(FTriangles.empty() && FTextured.empty()); }
    size_t Vertices() const {
        return (FTextured.size() + FTriangles.size() + FLines.size() + FPoints.size()) / kFloats;
    }

    QImage Picture() {
        FContext.makeCurrent(&FSurface);
        FContext.extraFunctions()->glBindFramebuffer(GL_FRAMEBUFFER, FFramebuffer);
        for (int frame = 0; frame < 2; ++frame) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            // The first frame only prepares the projection: drawn with rasterising off, as the picture's is.
            if (frame == 0) glEnable(GL_RASTERIZER_DISCARD);
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            draw(GL_TRIANGLES, FTextured);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisable(GL_TEXTURE_2D);
            draw(GL_TRIANGLES, FTriangles);
            draw(GL_LINES, FLines);
            draw(GL_POINTS, FPoints);
            if (frame == 0) glDisable(GL_RASTERIZER_DISCARD);
        }
        QImage picture(FSize, QImage::Format_RGB32);
        glReadPixels(0, 0, FSize.width(), FSize.height(), GL_BGRA, GL_UNSIGNED_BYTE, picture.bits());
        return std::move(picture).mirrored();
    }

private:
    static constexpr int kFloats = 9;        // x, y, z, r, g, b, a, s, t
    static constexpr int kFeedbackFloats = 11; // x, y, z, r, g, b, a, s, t, r, q

    void parse(const std::vector<float>& feedback) {
        size_t i = 0;
        auto vertex = [&](std::vector<float>& to, size_t at) {
            to.insert(to.end(), feedback.begin() + ptrdiff_t(at), feedback.begin() + ptrdiff_t(at + kFloats));
            const float q = feedback[at + 10];
            if (q != 0 && q != 1) {
                to[to.size() - 2] /= q;
                to[to.size() - 1] /= q;
            }
        };
        while (i < feedback.size()) {
            switch (int(feedback[i++])) {
            case GL_POINT_TOKEN:
                vertex(FPoints, i);
                i += kFeedbackFloats;
                break;
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN:
                vertex(FLines, i);
                vertex(FLines, i + kFeedbackFloats);
                i += 2 * kFeedbackFloats;
                break;
            case GL_POLYGON_TOKEN: {
                const size_t n = size_t(feedback[i++]);
                bool textured = false;
                for (size_t k = 1; k < n; ++k)
                    textured = textured || feedback[i + k * kFeedbackFloats + 7] != feedback[i + 7] ||
                               feedback[i + k * kFeedbackFloats + 8] != feedback[i + 8];
                std::vector<float>& to = textured ? FTextured : FTriangles;
                for (size_t k = 1; k + 1 < n; ++k) {
                    vertex(to, i);
                    vertex(to, i + k * kFeedbackFloats);
                    vertex(to, i + (k + 1) * kFeedbackFloats);
                }
                i += n * kFeedbackFloats;
                break;
            }
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN:
                i += kFeedbackFloats;
                break;
            default: // GL_PASS_THROUGH_TOKEN
                ++i;
                break;
            }
        }
    }
    static void draw(GLenum mode, const std::vector<float>& vertices) {
        if (vertices.empty()) return;
        glVertexPointer(3, GL_FLOAT, kFloats * sizeof(float), vertices.data());
        glColorPointer(4, GL_FLOAT, kFloats * sizeof(float), vertices.data() + 3);
        glTexCoordPointer(2, GL_FLOAT, kFloats * sizeof(float), vertices.data() + 7);
        glDrawArrays(mode, 0, GLsizei(vertices.size() / kFloats));
    }

    QSize FSize;
    QOffscreenSurface FSurface;
    QOpenGLContext FContext;
    GLuint FFramebuffer = 0, FRenderbuffers[2] = {0, 0}, FTexture = 0;
    bool FValid = false;
    std::vector<float> FTextured, FTriangles, FLines, FPoints;
};

void BM_RenderWallVsPlainReplay(benchmark::State& state) {
    const std::unique_ptr<TZRBPosition> p = position(cpWand);
    positionrebuild::Drawing drawing;
    if (!PrepareWallPicture(state, drawing, p.get())) return;
    PlainReplay replay(drawing.CaptureFrame(1024, 768), QSize(1024, 768));
    if (!replay.IsValid()) {
        state.SkipWithError("no frame captured");
        return;
    }
    if (const QByteArray folder = qgetenv("FASTRION_BENCH_PICTURES"); !folder.isEmpty()) {
        drawing.Render(1024, 768).save(QString::fromLocal8Bit(folder) + "/wall.png");
        replay.Picture().save(QString::fromLocal8Bit(folder) + "/wall_replay.png");
    }
    replay.Picture();
    benchanchor::RunPair(
        state,
        [&] {
            QImage picture = drawing.Render(1024, 768);
            benchmark::DoNotOptimize(picture.constBits());
        },
        [&] {
            QImage picture = replay.Picture();
            benchmark::DoNotOptimize(picture.constBits());
        });
    state.counters["stream_vertices"] = double(replay.Vertices());
}
BENCHMARK(BM_RenderWallVsPlainReplay)->Apply(benchanchor::AnchorPair);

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
