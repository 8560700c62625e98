// PresentFrame at 1280 x 1024 beside a plain copy of the converted 32-bit
// frame (1280 x 1024 x 4 bytes), in the same run, on both drawing paths:
// - Unchanged: the frame shown last, presented again.
// - Play: level 1 played as the main loop plays it (animations running, the
//   player walking to and fro, no scroll), each present starting from the
//   caches a pass finds after waiting for the display.
// - AllChanged: two frames that differ in every pixel, in turn (a scroll, the
//   title, the intro).
// Then the full conversion and upload on its own, and the ways of converting
// a whole frame that were measured against each other; and the copies of the
// converted frame at 1280 x 1024 and 800 x 600, the floors of the present
// benchmarks of those sizes. Only PresentFrame is timed; putting the next
// frame in place is not. Runs on SDL's offscreen driver with the software
// renderer unless SDL_VIDEODRIVER / SDL_RENDER_DRIVER say otherwise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/sdl/BenchDisplay.h"
#include "platform/common/ChangedTiles.h"
#include "platform/sdl/SdlConvert.h"
#include "platform/sdl/SdlPlatform.h"
#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "tests/support/BenchFrames.h"
#include "tests/support/TestSupport.h"
#include "world/Cave.h"
#include "world/World.h"

namespace {

constexpr int WIDTH = BENCH_WIDTH, HEIGHT = BENCH_HEIGHT;
constexpr size_t FRAME_BYTES = BENCH_FRAME_BYTES;
constexpr int64_t CONVERTED_BYTES = static_cast<int64_t>(FRAME_BYTES) * 4;

// The display open at 1280 x 1024 in a window of that size.
bool OpenLargestDisplay(bool onWindowSurface)
{
    if (!OpenBenchDisplay(onWindowSurface, WIDTH, HEIGHT, WIDTH, HEIGHT)) return false;
    while (TakePlatformEvent() != PLATFORM_EVENT_NONE) {  // the window's own events, as the game takes them
    }
    return true;
}

// Between two passes the game waits for the display, and other programs run:
// the next pass finds the frames, the texture and the colour tables out of the
// caches. Reading 64 MB, twice the last-level cache of the machines this was
// measured on, puts them out of it here too. (The size the C library reports
// is no guide: 256 MB on those machines' virtual processors.)
void LeaveTheCaches()
{
    static std::vector<uint8_t> sweep(64u << 20, 1);
    uint64_t sum = 0;
    for (size_t i = 0; i < sweep.size(); i += 64) sum += sweep[i];
    benchmark::DoNotOptimize(sum);
}

const char* PathLabel()
{
    if (presentOnWindowSurface) return "window surface";
    SDL_RendererInfo info;
    if (!displayRenderer || SDL_GetRendererInfo(displayRenderer, &info) != 0) return "?";
    return info.name;
}

// Presents the frames in turn, timing PresentFrame alone.
void PresentInTurn(benchmark::State& state, const std::vector<std::vector<uint8_t>>& frames)
{
    state.SetLabel(PathLabel());
    size_t next = 0;
    for (auto _ : state) {
        if (!BeginFrame()) {
            state.SkipWithError("no frame");
            break;
        }
        memcpy(frameBase, frames[next].data(), FRAME_BYTES);
        next = (next + 1) % frames.size();
        const auto start = std::chrono::steady_clock::now();
        PresentFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
}

void BM_PresentFrame1280x1024Unchanged(benchmark::State& state, bool onWindowSurface)
{
    if (!OpenLargestDisplay(onWindowSurface)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<std::vector<uint8_t>> frames = PlayFrames();
    frames.resize(1);
    BeginFrame();
    memcpy(frameBase, frames[0].data(), FRAME_BYTES);
    PresentFrame();
    PresentInTurn(state, frames);
    CloseBenchDisplay();
}
BENCHMARK_CAPTURE(BM_PresentFrame1280x1024Unchanged, Renderer, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PresentFrame1280x1024Unchanged, WindowSurface, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Each present as in a pass: the caches left as the wait for the display
// leaves them, the pass run and its frame drawn, then PresentFrame timed.
void BM_PresentFrame1280x1024Play(benchmark::State& state, bool onWindowSurface)
{
    if (!OpenLargestDisplay(onWindowSurface)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // How much of a play frame changes, on average.
    const std::vector<std::vector<uint8_t>> frames = PlayFrames();
    TileFlags changed;
    long tiles = 0;
    for (size_t i = 1; i < frames.size(); i++)
        tiles += FindChangedTiles(frames[i].data(), frames[i - 1].data(), WIDTH, HEIGHT, changed);
    state.counters["changed_tiles"] = frames.size() > 1 ? static_cast<double>(tiles) / (frames.size() - 1) : 0;

    state.SetLabel(PathLabel());
    StartPlayedLevel();
    for (auto _ : state) {
        LeaveTheCaches();
        if (!PlayPassUpToTheFrame()) {
            state.SkipWithError("no frame");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        PresentFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        CountTimeDown();
    }
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
    UseRealClock();
    CloseBenchDisplay();
}
// A few hundred passes: each one sweeps the caches first, which takes longer
// than the present.
BENCHMARK_CAPTURE(BM_PresentFrame1280x1024Play, Renderer, false)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PresentFrame1280x1024Play, WindowSurface, true)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_PresentFrame1280x1024AllChanged(benchmark::State& state, bool onWindowSurface)
{
    if (!OpenLargestDisplay(onWindowSurface)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    PresentInTurn(state, {BusyFrame(0), BusyFrame(1)});
    CloseBenchDisplay();
}
BENCHMARK_CAPTURE(BM_PresentFrame1280x1024AllChanged, Renderer, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PresentFrame1280x1024AllChanged, WindowSurface, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The whole frame through the colour pairs into the texture, and its upload.
void BM_ConvertAndUploadFrame1280x1024(benchmark::State& state)
{
    if (!OpenLargestDisplay(false) || !BeginFrame()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const std::vector<uint8_t> busy = BusyFrame(0);
    memcpy(frameBase, busy.data(), FRAME_BYTES);
    for (auto _ : state) ConvertFrameToTexture();
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
    CloseBenchDisplay();
}
BENCHMARK(BM_ConvertAndUploadFrame1280x1024)->Unit(benchmark::kMicrosecond);

// The ways of converting a whole frame, into plain memory: the one-index loop
// (the reference), the colour pairs (what PresentFrame uses), and SDL's blit
// from an 8-bit surface with the palette.
struct ConversionBench {
    std::vector<uint8_t> frame = BusyFrame(0);
    std::vector<uint32_t> converted = std::vector<uint32_t>(FRAME_BYTES);
    uint32_t colours[256];
    ConversionBench()
    {
        for (int i = 0; i < 256; i++)
            colours[i] = 0xFF000000u | static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(255 - i) << 8 |
                         static_cast<uint32_t>((i * 7) & 255);
    }
};

void BM_ConvertFramePlainLoop1280x1024(benchmark::State& state)
{
    ConversionBench b;
    for (auto _ : state) {
        ConvertRectPlain(b.frame.data(), WIDTH, b.converted.data(), WIDTH * 4, WIDTH, HEIGHT, b.colours);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
}
BENCHMARK(BM_ConvertFramePlainLoop1280x1024)->Unit(benchmark::kMicrosecond);

void BM_ConvertFrameColourPairs1280x1024(benchmark::State& state)
{
    ConversionBench b;
    static uint64_t pairs[COLOUR_PAIRS];
    BuildColourPairs(b.colours, pairs);
    for (auto _ : state) {
        ConvertRect(b.frame.data(), WIDTH, b.converted.data(), WIDTH * 4, WIDTH, HEIGHT, pairs);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
}
BENCHMARK(BM_ConvertFrameColourPairs1280x1024)->Unit(benchmark::kMicrosecond);

void BM_ConvertFrameSdlBlit1280x1024(benchmark::State& state)
{
    ConversionBench b;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(b.frame.data(), WIDTH, HEIGHT, 8, WIDTH,
                                                           SDL_PIXELFORMAT_INDEX8);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(b.converted.data(), WIDTH, HEIGHT, 32, WIDTH * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Color palette[256];
    for (int i = 0; i < 256; i++)
        palette[i] = {static_cast<Uint8>(b.colours[i] >> 16), static_cast<Uint8>(b.colours[i] >> 8),
                      static_cast<Uint8>(b.colours[i]), 255};
    if (!from || !to || SDL_SetPaletteColors(from->format->palette, palette, 0, 256) != 0) {
        state.SkipWithError(SDL_GetError());
    } else {
        for (auto _ : state) {
            SDL_BlitSurface(from, nullptr, to, nullptr);
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}
BENCHMARK(BM_ConvertFrameSdlBlit1280x1024)->Unit(benchmark::kMicrosecond);

// The yardsticks: copying the converted frame's bytes once, at the two sizes
// the present benchmarks have.
void CopyConvertedFrame(benchmark::State& state, int width, int height)
{
    const size_t pixels = static_cast<size_t>(width) * height;
    std::vector<uint32_t> from(pixels, 0xFF336699u), to(pixels);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), pixels * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels) * 4);
}
void BM_CopyConvertedFrame1280x1024(benchmark::State& state) { CopyConvertedFrame(state, 1280, 1024); }
void BM_CopyConvertedFrame800x600(benchmark::State& state) { CopyConvertedFrame(state, 800, 600); }
BENCHMARK(BM_CopyConvertedFrame1280x1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyConvertedFrame800x600)->Unit(benchmark::kMicrosecond);

}  // namespace
