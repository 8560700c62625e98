// PresentFrame when the picture is scaled to a larger screen: the 800 x 600
// mode in a 1920 x 1080 window, beside the same mode in a window of its own
// size. Through the renderer the frame goes to twice its size, nearest pixel,
// and one smooth pass brings it down to 1440 x 1080 (on the graphics processor
// in play; here SDL's software renderer does it on the CPU); on the window's
// surface the CPU scales it by the whole factor alone. Same drivers as
// bench/sdl/BenchDisplay.h.
#include <benchmark/benchmark.h>

#include "bench/sdl/BenchDisplay.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

bool OpenMiddleDisplay(bool onWindowSurface, int windowWidth, int windowHeight)
{
    if (!OpenBenchDisplay(onWindowSurface, 1920, 1080, 800, 600)) return false;
    smoothOnAnyRenderer = true;  // measured here on the CPU; in play a graphics processor does it
    SDL_SetWindowSize(mainWindow, windowWidth, windowHeight);
    SDL_PumpEvents();
    return true;
}

void PresentScaled(benchmark::State& state, bool onWindowSurface, int windowWidth, int windowHeight)
{
    if (!OpenMiddleDisplay(onWindowSurface, windowWidth, windowHeight)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    int frameNumber = 0;
    for (auto _ : state) {
        BeginFrame();
        // A frame that differs from the last one everywhere.
        for (int i = 0; i < 800 * 600; i++) frameBase[i] = static_cast<uint8_t>(i * 31 + i / 800 + frameNumber);
        frameNumber++;
        PresentFrame();
    }
    state.SetItemsProcessed(state.iterations());
    CloseBenchDisplay();
}

void BM_PresentFrame800x600In800x600(benchmark::State& state) { PresentScaled(state, false, 800, 600); }
void BM_PresentFrame800x600In1920x1080(benchmark::State& state) { PresentScaled(state, false, 1920, 1080); }
void BM_PresentFrame800x600In1920x1080OnWindowSurface(benchmark::State& state)
{
    PresentScaled(state, true, 1920, 1080);
}
BENCHMARK(BM_PresentFrame800x600In800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentFrame800x600In1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentFrame800x600In1920x1080OnWindowSurface)->Unit(benchmark::kMillisecond);

}  // namespace
