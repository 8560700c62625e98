// The cave world's costs: one world tick, and one pass of the creature, wall
// and explosion steps, on every built-in cave and on worst-case caves. Every
// benchmark fails if a step allocates.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "shell/GameState.h"
#include "shell/GameClock.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestSupport.h"
#include "world/World.h"

namespace {

// Everything the steps change, so that a cave can be put back as it was.
struct Scenario {
    CellCode map[MAP_CELLS];
    CreatureList fireflies, butterflies;
    WallList magicWalls, sieveWalls;
    WallGroupState magicGroup, sieveGroup;
    ExplosionRecord explosions[EXPLOSION_SLOTS];
    uint8_t amoebaThreshold;
};
Scenario saved;

void Save()
{
    memcpy(saved.map, CaveMap, sizeof CaveMap);
    saved.fireflies = FireflyList;
    saved.butterflies = ButterflyList;
    saved.magicWalls = MagicWallList;
    saved.sieveWalls = SieveWallList;
    saved.magicGroup = magicWallGroup;
    saved.sieveGroup = sieveWallGroup;
    memcpy(saved.explosions, ExplosionTable, sizeof ExplosionTable);
    saved.amoebaThreshold = AmoebaThreshold;
}

void Restore()
{
    memcpy(CaveMap, saved.map, sizeof CaveMap);
    FireflyList = saved.fireflies;
    ButterflyList = saved.butterflies;
    MagicWallList = saved.magicWalls;
    SieveWallList = saved.sieveWalls;
    magicWallGroup = saved.magicGroup;
    sieveWallGroup = saved.sieveGroup;
    memcpy(ExplosionTable, saved.explosions, sizeof ExplosionTable);
    AmoebaThreshold = saved.amoebaThreshold;
    AmoebaCount = previousAmoebaCount = amoebaStagnation = 0;
}

void FreshWorld()
{
    ResetProgram();
    UseFakeClock(1000);  // moved by hand, so that every pass is a creature step
    GameSettings.playerCount = 1;
    GameSettings.extendedRules = 0;
}

void LoadLevel(int level)
{
    FreshWorld();
    GameSettings.levelNumber = level;
    StartLevel();
    Save();
}

// Every cell a falling boulder: the first tick lands them all.
void LoadAllFalling()
{
    FreshWorld();
    memset(CaveMap, CELL_BOULDER_FALLING, sizeof CaveMap);
    Save();
}

// Every cell amoeba, every draw a success: two rand() calls per cell.
void LoadAllAmoeba()
{
    FreshWorld();
    memset(CaveMap, CELL_AMOEBA, sizeof CaveMap);
    AmoebaThreshold = 255;
    Save();
}

// Full lists: 256 fireflies and 256 butterflies in open space, 256 magic and
// 256 sieve walls each with a falling boulder above and space below, and a
// full explosion table whose records are all due.
void LoadFullLists()
{
    FreshWorld();
    memset(CaveMap, CELL_SPACE, sizeof CaveMap);
    ResetFireflies();
    ResetButterflies();
    ResetMagicWalls();
    ResetSieveWalls();
    ResetExplosions();
    for (uint32_t i = 0; i < LIST_CAPACITY; ++i) {
        // Walls on rows 1, 4, 7, ... with the boulder above and space below.
        const int wall = static_cast<int>(i) * 2;
        const int wallColumn = wall % MAP_COLUMNS, wallRow = 1 + 3 * (wall / MAP_COLUMNS);
        WallList& walls = i % 2 ? SieveWallList : MagicWallList;
        walls.entries[walls.count++] = {static_cast<uint8_t>(wallColumn), static_cast<uint8_t>(wallRow)};
        CaveMap[CellIndex(wallColumn, wallRow)] = i % 2 ? CELL_SIEVE_WALL : CELL_MAGIC_WALL;
        CaveMap[CellIndex(wallColumn, wallRow - 1)] = CELL_BOULDER_FALLING;
    }
    for (uint32_t i = 0; i < 2 * LIST_CAPACITY; ++i) {
        int index = static_cast<int>(i) * 2 + 1;
        if (index >= MAP_CELLS) index -= MAP_CELLS - 1;
        CreatureList& list = i % 2 ? ButterflyList : FireflyList;
        list.entries[list.count++] = {1, static_cast<uint8_t>(index % MAP_COLUMNS), static_cast<uint8_t>(index / MAP_COLUMNS),
                                      DIR_LEFT};
        CaveMap[index] = i % 2 ? CELL_BUTTERFLY : CELL_FIREFLY;
    }
    for (ExplosionRecord& record : ExplosionTable) record = {1, 0, 0, 3, 0};
    FireflyList.deadline = ButterflyList.deadline = 1;
    Save();
}

void CreatureAndWallPass()
{
    MoveFireflies();
    MoveButterflies();
    StepMagicWalls();
    StepSieveWalls();
    StepExplosions();
}

void Finish(benchmark::State& state)
{
    state.counters["per_cell"] = benchmark::Counter(static_cast<double>(MAP_CELLS),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocationsCounted);
    if (allocationsCounted) state.SkipWithError("the cave world allocated");
    UseRealClock();
}

// Runs `step` once an iteration, moving the clock by `clockStep` before each.
// `restoreEvery` 1 keeps a worst case worst; the built-in caves run on for a
// while, as in play, and are put back now and then.
void RunSteps(benchmark::State& state, void (*step)(), int32_t clockStep, int restoreEvery)
{
    allocationsCounted = 0;
    int sinceRestore = 0;
    for (auto _ : state) {
        if (++sinceRestore == restoreEvery) {
            Restore();
            sinceRestore = 0;
        }
        fakeNow = ClockPlus(fakeNow, clockStep);
        countingAllocations = true;
        step();
        countingAllocations = false;
        benchmark::DoNotOptimize(CaveMap);
    }
    Finish(state);
}

// The world ticks run with the clock standing; each creature pass moves it on
// by a creature step and a frame tick.
void RunTicks(benchmark::State& state, int restoreEvery) { RunSteps(state, WorldTick, 0, restoreEvery); }
void RunPasses(benchmark::State& state, int restoreEvery) { RunSteps(state, CreatureAndWallPass, 125, restoreEvery); }

void BM_WorldTickLevel(benchmark::State& state)
{
    LoadLevel(static_cast<int>(state.range(0)));
    RunTicks(state, 256);
}
BENCHMARK(BM_WorldTickLevel)->DenseRange(0, LEVEL_COUNT - 1);

void BM_WorldTickAllFallingBoulders(benchmark::State& state)
{
    LoadAllFalling();
    RunTicks(state, 1);
}
BENCHMARK(BM_WorldTickAllFallingBoulders);

void BM_WorldTickAllAmoeba(benchmark::State& state)
{
    LoadAllAmoeba();
    RunTicks(state, 1);
}
BENCHMARK(BM_WorldTickAllAmoeba);

void BM_CreatureAndWallPassLevel(benchmark::State& state)
{
    LoadLevel(static_cast<int>(state.range(0)));
    RunPasses(state, 256);
}
BENCHMARK(BM_CreatureAndWallPassLevel)->DenseRange(0, LEVEL_COUNT - 1);

void BM_CreatureAndWallPassFullLists(benchmark::State& state)
{
    LoadFullLists();
    RunPasses(state, 1);
}
BENCHMARK(BM_CreatureAndWallPassFullLists);

// The floor of a world tick: the same bottom-up scan of the 1280 cells,
// reading each and acting on none.
void BM_EmptyCavePass(benchmark::State& state)
{
    LoadLevel(0);
    for (auto _ : state) {
        unsigned sum = 0;
        for (int row = MAP_ROWS - 1; row >= 0; --row)
            for (int column = 0; column < MAP_COLUMNS; ++column) sum += CaveMap[CellIndex(column, row)];
        benchmark::DoNotOptimize(sum);
    }
    UseRealClock();
}
BENCHMARK(BM_EmptyCavePass);

// What putting a cave back costs: subtract it from the worst cases above.
void BM_RestoreScenario(benchmark::State& state)
{
    LoadAllFalling();
    for (auto _ : state) {
        Restore();
        benchmark::DoNotOptimize(CaveMap);
    }
    UseRealClock();
}
BENCHMARK(BM_RestoreScenario);

}  // namespace
