// PresentFrame at 1280 x 1024 beside a plain copy of the converted 32-bit
// frame (1280 x 1024 x 4 bytes), in the same run. Runs on SDL's offscreen
// driver with the software renderer unless SDL_VIDEODRIVER / SDL_RENDER_DRIVER
// say otherwise.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sdl/SdlControls.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

bool LargeDesktop(int* width, int* height)
{
    *width = 1280;
    *height = 1024;
    return true;
}

// The display open at 1280 x 1024 in a window of that size, a busy frame in it.
bool OpenLargestDisplay(bool onWindowSurface = false)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    displayFullScreen = false;
    framePacing = false;
    presentOnWindowSurface = onWindowSurface;
    desktopSizeSource = LargeDesktop;
    GameSettings.screenIndex = 4;
    ApplyScreenMode(4);
    for (int i = 0; i < 256; i++)
        SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7));
    if (!CreateMainWindow() || !OpenDisplay() || !BeginFrame()) return false;
    for (int i = 0; i < 1280 * 1024; i++) frameBase[i] = static_cast<uint8_t>(i * 31 + i / 1280);
    return true;
}

void CloseLargestDisplay()
{
    ReleaseDisplay();
    ClosePlatform();
}

constexpr int64_t CONVERTED_BYTES = 1280 * 1024 * 4;

void BM_PresentFrame(benchmark::State& state)
{
    if (!OpenLargestDisplay()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(displayRenderer, &info);
    state.SetLabel(info.name);
    for (auto _ : state) {
        BeginFrame();
        PresentFrame();
    }
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
    CloseLargestDisplay();
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMillisecond);

// Where there is no graphics processor: converted straight onto the window's surface.
void BM_PresentFrameOnWindowSurface(benchmark::State& state)
{
    if (!OpenLargestDisplay(true)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        BeginFrame();
        PresentFrame();
    }
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
    CloseLargestDisplay();
}
BENCHMARK(BM_PresentFrameOnWindowSurface)->Unit(benchmark::kMillisecond);

// The conversion through the colour table and the upload into the texture.
void BM_ConvertAndUploadFrame(benchmark::State& state)
{
    if (!OpenLargestDisplay()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) ConvertFrameToTexture();
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
    CloseLargestDisplay();
}
BENCHMARK(BM_ConvertAndUploadFrame)->Unit(benchmark::kMillisecond);

// The yardstick: copying the converted frame's bytes once.
void BM_CopyConvertedFrame(benchmark::State& state)
{
    std::vector<uint32_t> from(1280 * 1024, 0xFF336699u), to(1280 * 1024);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), CONVERTED_BYTES);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * CONVERTED_BYTES);
}
BENCHMARK(BM_CopyConvertedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
