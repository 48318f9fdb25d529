// LZRW1/KH against zlib (level 6) on catalog-like data: a store with many objects and short properties.
// Like for like: both sides code the same bytes into an output buffer made once and reused.
#include "objectstore/Lzrw1.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

namespace {

const QByteArray& catalogLikeData() {
    static const QByteArray data = [] {
        TUniversalList list;
        for (int i = 0; i < 3000; ++i) {
            TUniversalObject* o = list.NewItem(i + 1, 0, 100 + i % 7, QStringLiteral("Channel %1").arg(i));
            o->SetShortPropertyText(0, QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 16, QLatin1Char('0')));
            for (int p = 1; p < 12; ++p) o->SetShortPropertyDouble(p, 10.0 * p + i % 13);
            o->SetShortPropertyLongInt(20, i % 5);
            o->SetShortPropertyBoolean(21, i % 2 == 0);
        }
        return list.SaveTo_OleVariant(false, QString(), 0);
    }();
    return data;
}

void BM_Lzrw1Compress(benchmark::State& state) {
    const QByteArray& data = catalogLikeData();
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
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void BM_Lzrw1Expand(benchmark::State& state) {
    const QByteArray packed = UniPackBytes(catalogLikeData(), Fast);
    TUniStream out;
    for (auto _ : state) {
        TUniStream in(packed);
        out.setSize(0);
        Tlzrw1 packer;
        packer.InputStream = &in;
        packer.OutputStream = &out;
        benchmark::DoNotOptimize(packer.Decompress());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * catalogLikeData().size());
}

void BM_ZlibDeflate6(benchmark::State& state) {
    const QByteArray& data = catalogLikeData();
    std::vector<Bytef> out(compressBound(uLong(data.size())));
    for (auto _ : state) {
        uLongf length = uLongf(out.size());
        compress2(out.data(), &length, reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 6);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void BM_ZlibInflate(benchmark::State& state) {
    const QByteArray& data = catalogLikeData();
    std::vector<Bytef> packed(compressBound(uLong(data.size())));
    uLongf packedLength = uLongf(packed.size());
    compress2(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 6);
    std::vector<Bytef> out(size_t(data.size()));
    for (auto _ : state) {
        uLongf length = uLongf(out.size());
        uncompress(out.data(), &length, packed.data(), packedLength);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

} // namespace

BENCHMARK(BM_Lzrw1Compress);
BENCHMARK(BM_ZlibDeflate6);
BENCHMARK(BM_Lzrw1Expand);
BENCHMARK(BM_ZlibInflate);
