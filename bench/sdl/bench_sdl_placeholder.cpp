#include <benchmark/benchmark.h>

#include <cstring>

// The floor other figures are compared with: a plain copy of one 1280 x 1024 frame.
static void BM_CopyFrame(benchmark::State& state)
{
    static unsigned char from[1280 * 1024], to[1280 * 1024];
    for (auto _ : state) {
        memcpy(to, from, sizeof to);
        benchmark::DoNotOptimize(to);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof to));
}
BENCHMARK(BM_CopyFrame);
