// The cost of one play frame in the largest mode (1280 x 1024, 40 x 31 cells
// of a busy cave, every cell drawn) next to a plain memcpy of the same number
// of bytes. Target: DrawPlayFrame within 3 x the memcpy. The draw benchmark
// also reports the ratio itself (x_memcpy): each draw is followed by a copy,
// timed apart, so that both are measured at the same moments. On a shared
// machine the speed of a core changes from one second to the next (other
// work on it, or beside it); measured in turn, draw and copy change alike and
// the ratio stays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "render/Render.h"
#include "shell/GameState.h"
#include "world/Cave.h"

namespace {

constexpr size_t FRAME_BYTES = 1280 * 1024;
uint8_t copyFrom[FRAME_BYTES];
uint8_t copyTo[FRAME_BYTES];

void SetUpBusyCave()
{
    ApplyScreenMode(4);
    GameSettings.playerCount = 2;
    OpenDisplay(GameSettings.screenWidth, GameSettings.screenHeight);
    BeginFrame();
    const CellCode drawn[] = {CELL_BONUS_FLASH, CELL_EXIT_FLASH, CELL_DIRT,     CELL_DIRT_ALT,   CELL_DEBRIS,
                              CELL_DIAMOND,     CELL_BUTTERFLY,  CELL_AMOEBA,   CELL_SIEVE_WALL, CELL_FIREFLY,
                              CELL_BOULDER,     CELL_BRICK,      CELL_MAGIC_WALL, CELL_STEEL,    CELL_PLAYER};
    srand(7);
    for (CellCode& cell : CaveMap) cell = drawn[rand() % (sizeof drawn)];
    Viewport = {0, 1};
    PlayerState[1].viewColumn = 10;
    PlayerState[1].viewRow = 10;
    PlayState.score = 123456;
    PlayState.timeLeft = 150;
    PlayState.diamondsNeeded = 12;
    PlayState.diamondValue = 200;
    PlayState.diamondsCollected = 1000;
    memset(copyFrom, 5, sizeof copyFrom);
    memset(copyTo, 6, sizeof copyTo);
}

void BM_DrawPlayFrame1280x1024(benchmark::State& state)
{
    SetUpBusyCave();
    typedef std::chrono::steady_clock Clock;
    double drawing = 0, copying = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        DrawPlayFrame();
        benchmark::ClobberMemory();
        const Clock::time_point drawn = Clock::now();
        memcpy(copyTo, copyFrom, FRAME_BYTES);
        benchmark::ClobberMemory();
        const double draw = std::chrono::duration<double>(drawn - start).count();
        copying += std::chrono::duration<double>(Clock::now() - drawn).count();
        drawing += draw;
        state.SetIterationTime(draw);
    }
    state.counters["x_memcpy"] = copying > 0 ? drawing / copying : 0;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FRAME_BYTES));
}
BENCHMARK(BM_DrawPlayFrame1280x1024)->UseManualTime();

void BM_MemcpyFrame1280x1024(benchmark::State& state)
{
    SetUpBusyCave();
    for (auto _ : state) {
        memcpy(copyTo, copyFrom, FRAME_BYTES);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FRAME_BYTES));
}
BENCHMARK(BM_MemcpyFrame1280x1024);

}  // namespace
