// LZRW1/KH against zlib (level 6) on catalog data: a synthetic store with many alike objects and short
// properties (argument 0) and the plain stores of the demonstration catalog (arguments 1-4, when the build
// has written them). Like for like: both sides code the same bytes into an output buffer made once and
// reused.
#include "objectstore/Lzrw1.h"
#include "objectstore/StoreCipher.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QFile>

#include <array>
#include <vector>

namespace {

// Builds 3000 objects that differ only in a few cycling values and a running number, so the saved
// bytes hold the many near repeats a packer lives on.
QByteArray syntheticStore() {
    TUniversalList list;
    for (int i = 0; i < 3000; ++i) {
        TUniversalObject* o = list.NewItem(i + 1, 0, 100 + i % 7, QStringLiteral("Channel %1").arg(i));
        // Only the first eight hex digits change from object to object: i = 255 gives
        // {000000ff-0000-4000-8000-000000000000}.
        o->SetShortPropertyText(
            0, QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 16, QLatin1Char('0')));
        // Each of the eleven properties takes just 13 different values; p = 3 and i = 14 give 30 +
        // 1 = 31.
        for (int p = 1; p < 12; ++p)
            o->SetShortPropertyDouble(p, 10.0 * p + i % 13);
        o->SetShortPropertyLongInt(20, i % 5);
        o->SetShortPropertyBoolean(21, i % 2 == 0);
    }
    return list.SaveTo_OleVariant(false, QString(), 0);
}

// The plain store bytes of a demonstration catalog file (deciphered and unpacked); empty when it is missing.
QByteArray demonstrationStore(const char* fileName) {
#ifdef FASTRION_BENCH_CATALOG_DIR
    QFile file(QStringLiteral(FASTRION_BENCH_CATALOG_DIR "/") + QLatin1String(fileName));
    // An unreadable file yields an empty array, which selectData turns into a skipped benchmark.
    if (!file.open(QIODevice::ReadOnly)) return {};
    TUniStream stream(file.readAll());
    // Decodes the stream in place, so its bytes may be taken only afterwards.
    DecodeUniListStream(stream, UniCatalogKey());
    return stream.bytes();
#else
    (void)fileName;
    return {};
#endif
}

// All five stores are built on the first call and kept, so later calls cost only a lookup. The
// callers come here before their timed loops, which keeps reading and decoding out of the figures.
const QByteArray& catalogData(int64_t index) {
    static const std::array<QByteArray, 5> data{
        syntheticStore(), demonstrationStore("BRails.db"), demonstrationStore("BScrewConnect.db"),
        demonstrationStore("BScrews.db"), demonstrationStore("BRailsLength.db")};
    return data.at(size_t(index));
}

// The data of the benchmark's argument; false (and the run skipped) when that store is not there.
bool selectData(benchmark::State& state, const QByteArray*& data) {
    // Must stay in the order of the array in catalogData, as the same argument indexes both.
    static const char* const names[] = {"synthetic", "BRails", "BScrewConnect", "BScrews", "BRailsLength"};
    data = &catalogData(state.range(0));
    if (data->isEmpty()) {
        state.SkipWithError("demonstration catalog not written");
        return false;
    }
    state.SetLabel(names[state.range(0)]);
    return true;
}

// The input stream and the packer are made anew for each run, while the output stream lives
// outside the loop and is emptied each time.
void BM_Lzrw1Compress(benchmark::State& state) {
    const QByteArray* source = nullptr;
    if (!selectData(state, source)) return;
    const QByteArray& data = *source;
    TUniStream out;
    for (auto _ : state) {
        TUniStream in(data);
        out.setSize(0);
        Tlzrw1 packer;
        packer.CompressMode = Fast;
        packer.InputStream = &in;
        packer.OutputStream = &out;
        benchmark::DoNotOptimize(packer.Compress());
    }
    // Counts unpacked bytes, as the other three benchmarks do, so the rates can be compared
    // directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void BM_Lzrw1Expand(benchmark::State& state) {
    const QByteArray* source = nullptr;
    if (!selectData(state, source)) return;
    // Packed once before the timing, in the same mode BM_Lzrw1Compress uses; only unpacking is
    // measured.
    const QByteArray packed = UniPackBytes(*source, Fast);
    TUniStream out;
    for (auto _ : state) {
        TUniStream in(packed);
        out.setSize(0);
        Tlzrw1 packer;
        packer.InputStream = &in;
        packer.OutputStream = &out;
        benchmark::DoNotOptimize(packer.Decompress());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * source->size());
}

void BM_ZlibDeflate6(benchmark::State& state) {
    const QByteArray* source = nullptr;
    if (!selectData(state, source)) return;
    const QByteArray& data = *source;
    // compressBound gives the worst-case packed size, so compress2 cannot run out of room even on
    // data that does not shrink.
    std::vector<Bytef> out(compressBound(uLong(data.size())));
    for (auto _ : state) {
        // zlib reads the capacity from this variable and overwrites it with the packed size, so it
        // has to be set again before each run.
        uLongf length = uLongf(out.size());
        compress2(out.data(), &length, reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  6);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void BM_ZlibInflate(benchmark::State& state) {
    const QByteArray* source = nullptr;
    if (!selectData(state, source)) return;
    const QByteArray& data = *source;
    std::vector<Bytef> packed(compressBound(uLong(data.size())));
    uLongf packedLength = uLongf(packed.size());
    compress2(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(data.constData()),
              uLong(data.size()), 6);
    // Exactly the unpacked size is enough, since the source length is known here.
    std::vector<Bytef> out(size_t(data.size()));
    for (auto _ : state) {
        uLongf length = uLongf(out.size());
        uncompress(out.data(), &length, packed.data(), packedLength);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

} // namespace

// DenseRange includes both ends: arguments 0 to 4, one for each store.
BENCHMARK(BM_Lzrw1Compress)->DenseRange(0, 4);
BENCHMARK(BM_ZlibDeflate6)->DenseRange(0, 4);
BENCHMARK(BM_Lzrw1Expand)->DenseRange(0, 4);
BENCHMARK(BM_ZlibInflate)->DenseRange(0, 4);
