#pragma once
// Runs one of our paths and its plain-library anchor alternately inside one benchmark (each iteration times
// both, the order swapping every iteration so neither always finds the caches warm), and reports both mean
// times of the repetition and their ratio as counters. Register with AnchorPair() so that the repetitions
// report their median, mean and spread.
#include <benchmark/benchmark.h>

#include <chrono>

namespace benchanchor {

// afterEach runs after both timed runs of an iteration, outside the timing (tearing down what they left).
template <class Ours, class Anchor, class AfterEach>
void RunPair(benchmark::State& state, Ours&& ours, Anchor&& anchor, AfterEach&& afterEach) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, anchorSeconds = 0;
    bool oursFirst = true;
    auto timed = [](auto& run) {
        const auto start = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        double a = 0, b = 0;
        if (oursFirst) {
            a = timed(ours);
            b = timed(anchor);
        } else {
            b = timed(anchor);
            a = timed(ours);
        }
        oursFirst = !oursFirst;
        oursSeconds += a;
        anchorSeconds += b;
        state.SetIterationTime(a + b);
        afterEach();
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursSeconds * 1e3 / n;
    state.counters["anchor_ms"] = anchorSeconds * 1e3 / n;
    state.counters["ratio"] = anchorSeconds > 0 ? oursSeconds / anchorSeconds : 0;
}

template <class Ours, class Anchor> void RunPair(benchmark::State& state, Ours&& ours, Anchor&& anchor) {
    RunPair(state, ours, anchor, [] {});
}

// Manual time, five repetitions, aggregates only (run with --benchmark_repetitions=N for more).
inline void AnchorPair(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

} // namespace benchanchor
