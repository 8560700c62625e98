// Explosions: 3 x 3 blocks turned into diamonds at once, or into debris that
// a timer record per cell clears to space after three 50 ms stages.
#include "shell/GameClock.h"
#include "world/World.h"

ExplosionRecord ExplosionTable[EXPLOSION_SLOTS];

constexpr int32_t EXPLOSION_STAGE_MS = 50;
constexpr int8_t EXPLOSION_FIRST_STAGE = 3;

namespace {

// The nine cells of a block, as offsets from its centre: left, upper-left,
// up, upper-right, right, lower-right, down, lower-left, centre.
struct BlockOffset {
    int8_t dx, dy;
};
constexpr BlockOffset BLOCK_ORDER[9] = {
    {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {0, 0},
};

// The centre is pulled in so that the whole block lies inside the map.
int ClampCentreColumn(int column) { return column < 1 ? 1 : column > MAP_COLUMNS - 2 ? MAP_COLUMNS - 2 : column; }
int ClampCentreRow(int row) { return row < 1 ? 1 : row > MAP_ROWS - 2 ? MAP_ROWS - 2 : row; }

// Turns every non-steel cell of the block into `code`, in visiting order,
// calling `also` with each cell it turned.
template <typename Also>
void ExplodeBlock(uint8_t column, uint8_t row, CellCode code, Also also)
{
    const int cx = ClampCentreColumn(column), cy = ClampCentreRow(row);
    for (const BlockOffset& offset : BLOCK_ORDER) {
        const int x = cx + offset.dx, y = cy + offset.dy;
        CellCode& cell = CaveMap[CellIndex(x, y)];
        if (cell == CELL_STEEL) continue;
        cell = code;
        also(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    }
}

}  // namespace

void ExplodeToDiamonds(uint8_t column, uint8_t row)
{
    ExplodeBlock(column, row, CELL_DIAMOND, [](uint8_t, uint8_t) {});
}

void ExplodeToDebris(uint8_t column, uint8_t row)
{
    ExplodeBlock(column, row, CELL_DEBRIS, [](uint8_t x, uint8_t y) { AddExplosion(x, y); });
}

void AddExplosion(uint8_t column, uint8_t row)
{
    for (ExplosionRecord& record : ExplosionTable) {
        if (record.inUse) continue;
        record.inUse = 1;
        record.column = column;
        record.row = row;
        record.stage = EXPLOSION_FIRST_STAGE;
        record.deadline = ClockPlus(GameClock(), EXPLOSION_STAGE_MS);
        return;
    }
    // A full table leaves the cell as debris for good.
}

void StepExplosions()
{
    const int32_t now = GameClock();
    for (ExplosionRecord& record : ExplosionTable) {
        if (!record.inUse || !ClockAfter(now, record.deadline)) continue;
        --record.stage;
        if (record.stage > 0) {
            record.deadline = ClockPlus(now, EXPLOSION_STAGE_MS);  // from now, not from the old deadline
            continue;
        }
        record.stage = EXPLOSION_FIRST_STAGE;
        record.inUse = 0;
        // Whatever has moved in meanwhile is cleared with the debris.
        if (record.column < MAP_COLUMNS && record.row < MAP_ROWS) CaveMap[CellIndex(record.column, record.row)] = CELL_SPACE;
    }
}

int8_t ExplosionStageAt(uint8_t column, uint8_t row)
{
    for (const ExplosionRecord& record : ExplosionTable)
        if (record.inUse && record.column == column && record.row == row) return record.stage;
    return 0;
}

void ResetExplosions()
{
    for (ExplosionRecord& record : ExplosionTable) {
        record.inUse = 0;
        record.stage = EXPLOSION_FIRST_STAGE;
    }
}
