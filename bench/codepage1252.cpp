// Codepage 1252 decoding and encoding of a 64 KiB text (old store files hold their texts in 1252).
#include "platform/Codepage1252.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray sampleBytes() {
    QByteArray bytes;
    // Every seventh byte falls in 0x80 to 0x9F, where 1252 differs from Latin-1; the others run
    // over 0x20 to 0xFF. For example i = 7 gives 0x87 and i = 8 gives 0x28.
    for (int i = 0; i < 65536; ++i)
        bytes.append(char(i % 7 == 0 ? 0x80 + i % 32 : 0x20 + i % 224));
    return bytes;
}

void BM_Decode1252(benchmark::State& state) {
    const QByteArray bytes = sampleBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::decode1252(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Decode1252);

void BM_Encode1252(benchmark::State& state) {
    const QString text = platform::decode1252(sampleBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::encode1252(text));
    // Counts characters, each one byte in 1252, so the rate compares with decoding.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_Encode1252);

} // namespace
