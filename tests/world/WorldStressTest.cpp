// Random caves, and the built-in ones, under every step of the cave world,
// with a fixed seed: every cell code, objects on the edges and corners,
// creatures and walls on the outer rows and columns, both rule sets, a clock
// that jumps and wraps. The sanitizer build checks every access; the test
// checks what must always hold and that no step allocates.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "shell/GameClock.h"
#include "shell/GameState.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestSupport.h"
#include "world/World.h"
#include "shell/Xorshift.h"

namespace {


// The random source of the test itself, apart from rand(), which the amoeba draws on.
uint32_t state = 12345;
uint32_t Next() { return NextXorshift(state); }
int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

// Mostly positions on the outer rows and columns and in the corners.
void RandomPosition(int& column, int& row)
{
    switch (Below(4)) {
    case 0:
        column = Below(2) ? 0 : MAP_COLUMNS - 1;
        row = Below(2) ? 0 : MAP_ROWS - 1;
        break;
    case 1:
        column = Below(MAP_COLUMNS);
        row = Below(2) ? 0 : MAP_ROWS - 1;
        break;
    case 2:
        column = Below(2) ? 0 : MAP_COLUMNS - 1;
        row = Below(MAP_ROWS);
        break;
    default:
        column = Below(MAP_COLUMNS);
        row = Below(MAP_ROWS);
        break;
    }
}

// Weighted towards what moves, so that most calls do something.
CellCode RandomCode()
{
    static const CellCode BUSY[] = {CELL_SPACE, CELL_SPACE, CELL_SPACE, CELL_BOULDER_FALLING, CELL_DIAMOND_FALLING,
                                    CELL_BOULDER, CELL_DIAMOND, CELL_AMOEBA, CELL_EXPANDING_WALL};
    if (Below(3)) return BUSY[Below(static_cast<int>(sizeof BUSY))];
    return CellKinds[Below(CELL_KIND_COUNT)].code;
}

void FillCreatures(CreatureList& list, CellCode code)
{
    list.count = static_cast<uint32_t>(Below(3) ? Below(20) : Below(LIST_CAPACITY + 1));
    list.deadline = Below(4) ? 0 : ClockPlus(fakeNow, Below(300) - 150);
    for (uint32_t i = 0; i < list.count; ++i) {
        int column, row;
        RandomPosition(column, row);
        list.entries[i] = {static_cast<uint8_t>(Below(5) != 0), static_cast<uint8_t>(column),
                           static_cast<uint8_t>(row), static_cast<Direction>(Below(5))};
        if (Below(2)) CaveMap[CellIndex(column, row)] = code;
    }
}

void FillWalls(WallList& list, CellCode code)
{
    list.count = static_cast<uint32_t>(Below(3) ? Below(20) : Below(LIST_CAPACITY + 1));
    for (uint32_t i = 0; i < list.count; ++i) {
        int column, row;
        RandomPosition(column, row);
        list.entries[i] = {static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
        if (Below(2)) CaveMap[CellIndex(column, row)] = code;
    }
}

void RandomWorld()
{
    for (CellCode& cell : CaveMap) cell = RandomCode();
    FillCreatures(FireflyList, CELL_FIREFLY);
    FillCreatures(ButterflyList, CELL_BUTTERFLY);
    FillWalls(MagicWallList, CELL_MAGIC_WALL);
    FillWalls(SieveWallList, CELL_SIEVE_WALL);
    GameSettings.extendedRules = static_cast<uint8_t>(Below(2));
    GameSettings.playerCount = static_cast<uint8_t>(1 + Below(2));
    Viewport = {static_cast<uint8_t>(Below(20)), static_cast<uint8_t>(Below(20))};
    PlayerState[1].viewColumn = static_cast<uint8_t>(Below(MAP_COLUMNS));
    PlayerState[1].viewRow = static_cast<uint8_t>(Below(MAP_ROWS));
    magicWallGroup = {static_cast<uint8_t>(Below(2)), ClockPlus(fakeNow, Below(44000) - 22000)};
    sieveWallGroup = {static_cast<uint8_t>(Below(2)), ClockPlus(fakeNow, Below(44000) - 22000)};
    SetAmoebaTiming(Below(4), static_cast<uint8_t>(Below(256)));
    if (Below(2)) AmoebaThreshold = 255;
    amoebaStagnation = static_cast<uint32_t>(Below(2) ? 125 + Below(10) : 0);
}

// One call of a step or handler, on random arguments where it takes any.
void RandomCall()
{
    int column, row;
    RandomPosition(column, row);
    const uint8_t x = static_cast<uint8_t>(column), y = static_cast<uint8_t>(row);
    if (Below(8) == 0) GameSettings.extendedRules = static_cast<uint8_t>(Below(2));
    switch (Below(18)) {
    case 0: case 1: WorldTick(); break;
    case 2: DiamondAtRest(x, y); break;
    case 3: DiamondFalling(x, y); break;
    case 4: BoulderAtRest(x, y); break;
    case 5: BoulderFalling(x, y); break;
    case 6: ExplodeToDiamonds(x, y); break;
    case 7: ExplodeToDebris(x, y); break;
    case 8: StepExplosions(); break;
    case 9: (void)ExplosionStageAt(x, y); break;
    case 10: MoveFireflies(); break;
    case 11: MoveButterflies(); break;
    case 12: Below(2) ? KillFireflyAt(x, y) : KillButterflyAt(x, y); break;
    case 13: GrowAmoebaCell(x, y); break;
    case 14: ConvertAmoeba(static_cast<uint32_t>(Below(600))); break;
    case 15: StepMagicWalls(); break;
    case 16: StepSieveWalls(); break;
    default: GrowExpandingWall(x, y); break;
    }
}

// The first broken invariant, or null.
const char* BrokenInvariant()
{
    for (CellCode cell : CaveMap)
        if (!IsKnownCellCode(cell)) return "an unknown cell code";
    for (const CreatureList* list : {&FireflyList, &ButterflyList}) {
        if (list->count > LIST_CAPACITY) return "a creature list over its capacity";
        for (uint32_t i = 0; i < list->count; ++i) {
            const CreatureRecord& entry = list->entries[i];
            if (entry.column >= MAP_COLUMNS || entry.row >= MAP_ROWS) return "a creature outside the map";
            if (entry.heading > DIR_DOWN) return "an unknown heading";
        }
    }
    if (MagicWallList.count > LIST_CAPACITY || SieveWallList.count > LIST_CAPACITY)
        return "a wall list over its capacity";
    if (magicWallFrame > 3) return "a magic-wall frame beyond 3";
    for (const ExplosionRecord& record : ExplosionTable) {
        if (!record.inUse) {
            if (record.stage != 3) return "a free explosion record not at stage 3";
            continue;
        }
        if (record.column >= MAP_COLUMNS || record.row >= MAP_ROWS) return "an explosion record outside the map";
        if (record.stage < 1 || record.stage > 3) return "an explosion stage outside 1..3";
    }
    return nullptr;
}

TEST(WorldStress, RandomCavesKeepEveryInvariant)
{
    ResetProgram();
    ResetExplosions();
    ResetFireflies();
    ResetButterflies();
    ResetMagicWalls();
    ResetSieveWalls();
    // Start close to the wrap of the signed clock so that it wraps during the run.
    UseFakeClock(INT32_MAX - 2000000);
    srand(7);

    constexpr long CALLS = 150000;
    constexpr long CALLS_PER_CAVE = 1500;
    for (long call = 0; call < CALLS; ++call) {
        if (call % CALLS_PER_CAVE == 0) {
            RandomWorld();
            // Every fourth cave is a built-in level, played on by the same random calls.
            if (Below(4) == 0) {
                GameSettings.levelNumber = Below(LEVEL_COUNT);
                StartLevel();
            }
        }
        // The clock moves by a pass, stands still, or jumps ahead.
        const int jump = Below(16);
        fakeNow = ClockPlus(fakeNow, jump == 0 ? Below(30000) : jump < 8 ? Below(40) : 0);
        countingAllocations = true;
        RandomCall();
        countingAllocations = false;
        if (const char* broken = BrokenInvariant()) FAIL() << broken << " after call " << call;
    }
    EXPECT_EQ(allocationsCounted, 0) << "the cave world allocated during play";
    UseRealClock();
}

}  // namespace
