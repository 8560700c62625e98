// Fireflies and butterflies: every 125 ms each living creature of a kind
// takes one step, keeping a wall on its right-hand side, unless it touches
// amoeba, which blows it up.
#include "shell/GameClock.h"
#include "world/World.h"

constexpr int32_t CREATURE_STEP_MS = 125;

namespace {

struct Step {
    int8_t dx, dy;
};
Step StepOf(Direction direction)
{
    switch (direction) {
    case DIR_LEFT: return {-1, 0};
    case DIR_RIGHT: return {1, 0};
    case DIR_UP: return {0, -1};
    case DIR_DOWN: return {0, 1};
    default: return {0, 0};
    }
}

// The directions tried from each heading: turn right, straight on, turn left, back.
struct TryOrder {
    Direction tries[4];
};
TryOrder TriesFrom(Direction heading)
{
    switch (heading) {
    case DIR_UP: return {{DIR_RIGHT, DIR_UP, DIR_LEFT, DIR_DOWN}};
    case DIR_RIGHT: return {{DIR_DOWN, DIR_RIGHT, DIR_UP, DIR_LEFT}};
    case DIR_DOWN: return {{DIR_LEFT, DIR_DOWN, DIR_RIGHT, DIR_UP}};
    default: return {{DIR_UP, DIR_LEFT, DIR_DOWN, DIR_RIGHT}};  // DIR_LEFT
    }
}

// Outside the map reads as steel, which no creature passes.
bool Passable(int column, int row) { return CreaturesPass(CellAt(column, row)); }

enum class Kind { firefly, butterfly };

void Explode(Kind kind, int column, int row)
{
    const uint8_t x = static_cast<uint8_t>(column), y = static_cast<uint8_t>(row);
    if (kind == Kind::firefly && !GameSettings.extendedRules)
        ExplodeToDebris(x, y);
    else
        ExplodeToDiamonds(x, y);
}

// Amoeba to the left, right or above ends the creature, centred on the amoeba
// cell it touches. A creature at the map's edge sees steel beyond it.
bool TouchesAmoeba(CreatureRecord& entry, Kind kind)
{
    const int x = entry.column, y = entry.row;
    const Step sides[3] = {{-1, 0}, {1, 0}, {0, -1}};
    for (const Step& side : sides) {
        if (CellAt(x + side.dx, y + side.dy) != CELL_AMOEBA) continue;
        entry.inUse = 0;
        Explode(kind, x + side.dx, y + side.dy);
        return true;
    }
    return false;
}

// Moves into the first passable direction of the heading's order; boxed in,
// the creature stays and its heading becomes DIR_NONE.
void Walk(CreatureRecord& entry, CellCode code)
{
    const int x = entry.column, y = entry.row;
    for (Direction direction : TriesFrom(entry.heading).tries) {
        const Step step = StepOf(direction);
        const int nx = x + step.dx, ny = y + step.dy;
        if (!Passable(nx, ny)) continue;
        CaveMap[CellIndex(nx, ny)] = code;
        if (x < MAP_COLUMNS && y < MAP_ROWS) CaveMap[CellIndex(x, y)] = CELL_SPACE;
        entry.column = static_cast<uint8_t>(nx);
        entry.row = static_cast<uint8_t>(ny);
        entry.heading = direction;
        return;
    }
    entry.heading = DIR_NONE;
}

void MoveCreatures(CreatureList& list, CellCode code, Kind kind)
{
    const int32_t now = GameClock();
    if (list.deadline == 0) list.deadline = ClockPlus(now, CREATURE_STEP_MS);
    if (list.count == 0 || !ClockAtOrAfter(now, list.deadline)) return;

    const uint32_t count = list.count < LIST_CAPACITY ? list.count : LIST_CAPACITY;
    for (uint32_t slot = 0; slot < count; ++slot) {
        CreatureRecord& entry = list.entries[slot];
        if (!entry.inUse) continue;
        if (TouchesAmoeba(entry, kind)) continue;
        if (entry.heading == DIR_NONE) {
            // A stuck creature faces left again. Once the cell above it is free
            // it moves on by the table at once, keeping its one entry.
            entry.heading = DIR_LEFT;
            if (!Passable(entry.column, entry.row - 1)) continue;
        }
        Walk(entry, code);
    }

    // From the old deadline: a late step is caught up on the next passes.
    list.deadline = ClockPlus(list.deadline, CREATURE_STEP_MS);
}

void KillCreatureAt(CreatureList& list, uint8_t column, uint8_t row)
{
    const uint32_t count = list.count < LIST_CAPACITY ? list.count : LIST_CAPACITY;
    for (uint32_t slot = 0; slot < count; ++slot) {
        CreatureRecord& entry = list.entries[slot];
        if (!entry.inUse || entry.column != column || entry.row != row) continue;
        entry.inUse = 0;
        if (column < MAP_COLUMNS && row < MAP_ROWS) CaveMap[CellIndex(column, row)] = CELL_DIAMOND;
        return;
    }
}

void ResetCreatures(CreatureList& list)
{
    list.count = 0;
    list.deadline = 0;
    for (CreatureRecord& entry : list.entries) {
        entry.inUse = 0;
        entry.heading = DIR_LEFT;
    }
}

}  // namespace

void MoveFireflies() { MoveCreatures(FireflyList, CELL_FIREFLY, Kind::firefly); }
void MoveButterflies() { MoveCreatures(ButterflyList, CELL_BUTTERFLY, Kind::butterfly); }
void KillFireflyAt(uint8_t column, uint8_t row) { KillCreatureAt(FireflyList, column, row); }
void KillButterflyAt(uint8_t column, uint8_t row) { KillCreatureAt(ButterflyList, column, row); }
void ResetFireflies() { ResetCreatures(FireflyList); }
void ResetButterflies() { ResetCreatures(ButterflyList); }
