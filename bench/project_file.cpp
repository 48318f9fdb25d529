// Opening and saving a project of 200 positions, against what the container costs on the same JSON text:
// opening should stay within twice inflating plus parsing, saving within twice printing plus deflating.
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "persistence/PersistContainer.h"
#include "persistence/PersistJson.h"
#include "projectfile/ZRBFileIOUtils.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

struct Fixture {
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("project.tqm"));
    TProject project;
    QByteArray bytes;
    QString text;

    Fixture() {
        project.FBauteil = QStringLiteral("Hall 4");
        for (int i = 0; i < 200; ++i) {
            TZRBPosition* p = project.Positions().NewPosition();
            p->FNumber = QStringLiteral("Pos %1").arg(i);
            p->Loads().SetLoadType(ltNonregular);
            for (int k = 0; k < 4; ++k)
                p->Loads().FLoads->Add().FNg.FValue = 10 + k;
        }
        TZRBFileIOUtils(&project).SaveToFile(file);
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        bytes = in.readAll();
        text = QString::fromUtf8(*PersistContainer::Inflate(bytes.constData() + 4, bytes.size() - 4));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_OpenProject(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        TProject project;
        benchmark::DoNotOptimize(TZRBFileIOUtils(&project).LoadFromFile(f.file));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.text.size());
}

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

void BM_SaveProject(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        TZRBFileIOUtils(&f.project).SaveToFile(f.file);
}

void BM_PrintAndDeflate(benchmark::State& state) {
    Fixture& f = fixture();
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    TPersist_Json::PersistObject_LoadFromJsonString(f.text, &persist, root);
    for (auto _ : state) {
        const QString printed =
            TPersist_Json::PersistObject_SaveToJsonString(root, TPersistSaveOptions::fromInt(0x0001));
        benchmark::DoNotOptimize(PersistContainer::Compress(printed.toUtf8()));
    }
}

} // namespace

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintAndDeflate)->Unit(benchmark::kMillisecond);
