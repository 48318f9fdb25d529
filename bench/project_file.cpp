// Opening and saving a project of 200 positions, against what the container costs on the same JSON text:
// opening should stay within twice inflating plus parsing, saving within twice printing plus deflating.
// The pairs open and save projects of 1 to 1000 positions beside plain Qt and zlib on the same file: reading,
// inflating and QJsonDocument::fromJson; QJsonDocument::toJson(Compact), deflating and writing through a
// temporary file, fsync and rename.
#include "Anchor.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "persistence/PersistContainer.h"
#include "persistence/PersistJson.h"
#include "projectfile/ZRBFileIOUtils.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Sets the program's own opening and saving of a project against the same work done in its parts
// and with plain Qt and zlib. A Fixture saves a generated project once, reads the file back and
// keeps project, path, raw bytes and inflated JSON together, so both sides of a comparison start
// from the same content. The single benchmarks share one fixture of 200 positions, while the pairs
// take theirs by size from a map. Fixtures are fetched before timing starts, so building them
// stays out of the figures.
struct Fixture {
    QTemporaryDir folder;
    // Initialised from folder, so it must stay declared after it.
    QString file = folder.filePath(QStringLiteral("project.tqm"));
    TProject project;
    QByteArray bytes;
    QString text;

    explicit Fixture(int positions = 200) {
        project.FBauteil = QStringLiteral("Hall 4");
        for (int i = 0; i < positions; ++i) {
            TZRBPosition* p = project.Positions().NewPosition();
            p->FNumber = QStringLiteral("Pos %1").arg(i);
            p->Loads().SetLoadType(ltNonregular);
            // Adds loads of 10, 11, 12 and 13 to each position, 800 in all for the default 200
            // positions.
            for (int k = 0; k < 4; ++k)
                p->Loads().FLoads->Add().FNg.FValue = 10 + k;
        }
        TZRBFileIOUtils(&project).SaveToFile(file);
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        bytes = in.readAll();
        // The compressed stream starts after a head of four bytes, so every inflating call in
        // these benchmarks skips them.
        text = QString::fromUtf8(*PersistContainer::Inflate(bytes.constData() + 4, bytes.size() - 4));
    }
};

// Built on the first call and kept until the program ends, so repeated runs of a benchmark
// function do not generate the project again.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_OpenProject(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // A fresh project for each iteration, so nothing loaded earlier is left in the target.
        TProject project;
        benchmark::DoNotOptimize(TZRBFileIOUtils(&project).LoadFromFile(f.file));
    }
    // Throughput is counted over the length of the inflated JSON text, not over the smaller
    // compressed file.
    state.SetBytesProcessed(int64_t(state.iterations()) * f.text.size());
}

// Starts from the bytes already in memory, so no file access is timed; the copy into a QString is.
void BM_InflateAndParse(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto inflated = PersistContainer::Inflate(f.bytes.constData() + 4, f.bytes.size() - 4);
        TPersist persist;
        TPersistValue_Object* root = nullptr;
        benchmark::DoNotOptimize(
            TPersist_Json::PersistObject_LoadFromJsonString(QString::fromUtf8(*inflated), &persist, root));
    }
}

// Saves over the very file that BM_OpenProject loads, so that file has to remain a complete
// project.
void BM_SaveProject(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        TZRBFileIOUtils(&f.project).SaveToFile(f.file);
}

void BM_PrintAndDeflate(benchmark::State& state) {
    Fixture& f = fixture();
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    // Parsed once outside the loop: only printing the tree, converting it to UTF-8 and compressing
    // it are timed.
    TPersist_Json::PersistObject_LoadFromJsonString(f.text, &persist, root);
    for (auto _ : state) {
        const QString printed =
            TPersist_Json::PersistObject_SaveToJsonString(root, TPersistSaveOptions::fromInt(0x0001));
        benchmark::DoNotOptimize(PersistContainer::Compress(printed.toUtf8()));
    }
}

// ---- the pairs against plain Qt and zlib

Fixture& fixtureOf(int positions) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    // A size asked for the first time yields an empty pointer, which the next line fills. The open
    // and save pairs of one size then share the fixture, and its address stays fixed while the map
    // grows.
    std::unique_ptr<Fixture>& f = fixtures[positions];
    if (!f) f = std::make_unique<Fixture>(positions);
    return *f;
}

// Inflates a whole zlib stream into a buffer guessed at eight times the input plus 256 bytes:
// 1,000 bytes start with 8,256 and go to 16,512 if that fills up. The loop runs while inflate
// reports Z_OK, so both the stream's end and an error leave it, and the result is cut to what was
// produced.
QByteArray plainInflate(const char* data, qsizetype size) {
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = uInt(size);
    QByteArray out(size * 8 + 256, Qt::Uninitialized);
    int status = Z_OK;
    while (status == Z_OK) {
        // Room must be made before the call, as inflate with no output space stops with
        // Z_BUF_ERROR and the text would be cut short.
        if (z.total_out == uLong(out.size())) out.resize(out.size() * 2);
        // Set anew on every pass because resize may move the buffer.
        z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
        z.avail_out = uInt(out.size() - qsizetype(z.total_out));
        status = inflate(&z, Z_NO_FLUSH);
    }
    out.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    return out;
}

QByteArray plainDeflate(const QByteArray& text) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest possible output for these settings, so the single Z_FINISH
    // call below can complete the stream. It has to follow deflateInit2, whose parameters it uses.
    QByteArray out(qsizetype(deflateBound(&z, uLong(text.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

void plainWriteFile(const QString& path, const QByteArray& head, const QByteArray& body) {
    const QByteArray target = QFile::encodeName(path);
    // Placed beside the target, since rename only replaces a file within one file system.
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    // A short write counts as failure, and the old target then stays untouched.
    bool written = ::write(fd, head.constData(), size_t(head.size())) == head.size() &&
                   ::write(fd, body.constData(), size_t(body.size())) == body.size();
    // fsync stands first so that it runs even after a failed write. It must precede the rename, or
    // a crash could leave the new name on incomplete data.
    written = ::fsync(fd) == 0 && written;
    ::close(fd);
    if (written) ::rename(temporary.constData(), target.constData());
    // The rename is an entry in the folder, so the folder needs its own fsync to make it durable.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void BM_OpenProjectVsPlainJson(benchmark::State& state) {
    Fixture& f = fixtureOf(int(state.range(0)));
    benchanchor::RunPair(
        state,
        [&] {
            TProject project;
            benchmark::DoNotOptimize(TZRBFileIOUtils(&project).LoadFromFile(f.file));
        },
        [&] {
            QFile in(f.file);
            in.open(QIODevice::ReadOnly);
            const QByteArray bytes = in.readAll();
            const QByteArray text = plainInflate(bytes.constData() + 4, bytes.size() - 4);
            // Taking the object's size gives DoNotOptimize a value that depends on the parse.
            benchmark::DoNotOptimize(QJsonDocument::fromJson(text).object().size());
        });
    state.counters["positions"] = double(state.range(0));
    state.counters["file_bytes"] = double(f.bytes.size());
}

void BM_SaveProjectVsPlainJson(benchmark::State& state) {
    Fixture& f = fixtureOf(int(state.range(0)));
    // Parsed ahead of the pair, so the plain side is timed for printing, deflating and writing
    // only.
    const QJsonObject json = QJsonDocument::fromJson(f.text.toUtf8()).object();
    // The real file's first four bytes go ahead of the plain body too, so both files have the same
    // layout.
    const QByteArray head = f.bytes.left(4);
    // A separate name keeps the plain side from replacing the project file that the other
    // benchmarks load.
    const QString plainFile = f.folder.filePath(QStringLiteral("plain.tqm"));
    benchanchor::RunPair(
        state, [&] { TZRBFileIOUtils(&f.project).SaveToFile(f.file); },
        [&] {
            plainWriteFile(plainFile, head, plainDeflate(QJsonDocument(json).toJson(QJsonDocument::Compact)));
        });
    state.counters["positions"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_OpenProjectVsPlainJson)->Apply(benchanchor::AnchorPair)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_SaveProjectVsPlainJson)->Apply(benchanchor::AnchorPair)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintAndDeflate)->Unit(benchmark::kMillisecond);
