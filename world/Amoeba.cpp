// Amoeba: each cell the world tick reaches may spread into one free
// neighbour, slowly at first and faster once the level's slow phase is over;
// a stalled amoeba turns into diamonds, or into boulders when it grew too big.
#include <cstdlib>

#include "shell/GameClock.h"
#include "world/World.h"

uint8_t AmoebaThreshold;
uint8_t amoebaFastThreshold;
int32_t amoebaSlowDeadline;

constexpr uint8_t AMOEBA_SLOW_THRESHOLD = 3;
constexpr uint32_t AMOEBA_BOULDER_SIZE = 300;  // bigger than this converts to boulders

void SetAmoebaTiming(int32_t seconds, uint8_t fastThreshold)
{
    AmoebaThreshold = AMOEBA_SLOW_THRESHOLD;
    amoebaSlowDeadline = ClockPlus(GameClock(), static_cast<int32_t>(static_cast<uint32_t>(seconds) * 1000u));
    amoebaFastThreshold = fastThreshold;
}

void GrowAmoebaCell(uint8_t column, uint8_t row)
{
    if (column >= MAP_COLUMNS || row >= MAP_ROWS) return;
    if (static_cast<uint8_t>(rand() % 256) > AmoebaThreshold) return;
    // Only a successful draw after the slow phase switches to the fast threshold.
    if (ClockAfter(GameClock(), amoebaSlowDeadline)) AmoebaThreshold = amoebaFastThreshold;

    // The sequence down, up, right, left, entered at a random position.
    struct Step {
        int8_t dx, dy;
    };
    static constexpr Step SEQUENCE[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    const int start = rand() % 4;
    for (int i = 0; i < 4; ++i) {
        const Step step = SEQUENCE[(start + i) % 4];
        const int x = column + step.dx, y = row + step.dy;
        // Outside the map reads as steel, where nothing grows.
        if (!AmoebaGrows(CellAt(x, y))) continue;
        CaveMap[CellIndex(x, y)] = CELL_AMOEBA;
        return;
    }
}

void ConvertAmoeba(uint32_t count)
{
    const CellCode into = count > AMOEBA_BOULDER_SIZE ? CELL_BOULDER : CELL_DIAMOND;
    // Written without a branch so that the pass runs on whole words; it
    // comes on every tick while a stalled count stays the same.
    for (CellCode& cell : CaveMap) cell = cell == CELL_AMOEBA ? into : cell;
}
