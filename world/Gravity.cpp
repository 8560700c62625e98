// The world tick: one bottom-up pass over the cave that lets boulders and
// diamonds fall and roll, gives every amoeba cell its growth attempt, grows
// expanding walls and decides when a stalled amoeba turns to stone or jewels.
#include "player/Player.h"
#include "world/World.h"

uint32_t AmoebaCount;
uint32_t previousAmoebaCount;
uint32_t amoebaStagnation;

// The stalled amoeba converts on the 129th tick in a row without a change of count.
constexpr uint32_t AMOEBA_STAGNATION_LIMIT = 128;

namespace {

bool ExtendedRules() { return GameSettings.extendedRules != 0; }

// A resting diamond, a falling diamond and a falling boulder roll off what the
// cell table says (RollsOff); a resting boulder does not roll off a falling diamond.
bool RestingBoulderRollsOff(CellCode below) { return RollsOff(below) && below != CELL_DIAMOND_FALLING; }

// The sideways tests look at index +-1 and +-1 + 40 with no column test, so a
// cell in column 0 sees the end of the row above as its left. Anything beyond
// the first or last cell of the map reads as steel.
bool RightSideFree(int index)
{
    return CellAtIndex(index + 1) == CELL_SPACE && CellAtIndex(index + 1 + MAP_COLUMNS) == CELL_SPACE;
}
bool LeftSideFree(int index)
{
    return CellAtIndex(index - 1) == CELL_SPACE && CellAtIndex(index - 1 + MAP_COLUMNS) == CELL_SPACE;
}

bool InsideMap(uint8_t column, uint8_t row) { return column < MAP_COLUMNS && row < MAP_ROWS; }

void ObjectAtRest(uint8_t column, uint8_t row, CellCode falling, bool (*rollsOff)(CellCode))
{
    if (!InsideMap(column, row)) return;
    const int index = CellIndex(column, row);
    const CellCode below = CellAtIndex(index + MAP_COLUMNS);
    if (below == CELL_SPACE) {
        CaveMap[index] = falling;
        return;
    }
    if (ExtendedRules() || rollsOff(below)) {
        if (RightSideFree(index) || LeftSideFree(index)) CaveMap[index] = falling;
    }
}

void ObjectFalling(uint8_t column, uint8_t row, CellCode falling, CellCode resting)
{
    if (!InsideMap(column, row)) return;
    const int index = CellIndex(column, row);

    // Nothing lies below the bottom row: the object comes to rest there.
    if (row >= MAP_ROWS - 1) {
        CaveMap[index] = resting;
        return;
    }

    const int belowIndex = index + MAP_COLUMNS;
    const CellCode below = CaveMap[belowIndex];
    if (below == CELL_SPACE) {
        CaveMap[belowIndex] = falling;
        CaveMap[index] = CELL_SPACE;
        return;
    }

    // Under the extended rules this comes before any crushing: a falling
    // object with a free side rolls away from whatever is below it.
    if (ExtendedRules() || RollsOff(below)) {
        if (RightSideFree(index)) {
            CaveMap[index + 1] = falling;
            CaveMap[index] = CELL_SPACE;
            return;
        }
        if (LeftSideFree(index)) {
            CaveMap[index - 1] = falling;
            CaveMap[index] = CELL_SPACE;
            return;
        }
    }

    if (!CrushedByFall(below)) {
        CaveMap[index] = resting;
        return;
    }
    // A falling diamond first lands, at rest, in the cell it crushes.
    if (falling == CELL_DIAMOND_FALLING) {
        CaveMap[index] = CELL_SPACE;
        CaveMap[belowIndex] = CELL_DIAMOND;
    }
    const uint8_t belowRow = static_cast<uint8_t>(row + 1);
    switch (below) {
    case CELL_PLAYER: {
        // The block around the falling object's own cell turns to diamonds,
        // reaching from the row above it down to the player's row.
        ExplodeToDiamonds(column, row);
        PlayerRecord& crushed = IsPlayer2At(column, belowRow) ? PlayerState[1] : PlayerState[0];
        crushed.alive = 0;
        break;
    }
    case CELL_BUTTERFLY:
        KillButterflyAt(column, belowRow);
        ExplodeToDiamonds(column, belowRow);
        break;
    case CELL_FIREFLY:
        KillFireflyAt(column, belowRow);
        ExplodeToDebris(column, belowRow);
        break;
    }
}

}  // namespace

void DiamondAtRest(uint8_t column, uint8_t row) { ObjectAtRest(column, row, CELL_DIAMOND_FALLING, RollsOff); }
void BoulderAtRest(uint8_t column, uint8_t row)
{
    ObjectAtRest(column, row, CELL_BOULDER_FALLING, RestingBoulderRollsOff);
}
void DiamondFalling(uint8_t column, uint8_t row) { ObjectFalling(column, row, CELL_DIAMOND_FALLING, CELL_DIAMOND); }
void BoulderFalling(uint8_t column, uint8_t row) { ObjectFalling(column, row, CELL_BOULDER_FALLING, CELL_BOULDER); }

namespace {

void AmoebaCell(uint8_t column, uint8_t row)
{
    GrowAmoebaCell(column, row);
    ++AmoebaCount;
}

// The jump table of the scan: what acts on each cell code; null for the codes
// that do nothing.
typedef void (*CellHandler)(uint8_t column, uint8_t row);
struct DispatchTable {
    CellHandler handler[256];
};
constexpr DispatchTable MakeDispatchTable()
{
    DispatchTable table{};
    table.handler[CELL_DIAMOND] = DiamondAtRest;
    table.handler[CELL_DIAMOND_FALLING] = DiamondFalling;
    table.handler[CELL_BOULDER] = BoulderAtRest;
    table.handler[CELL_BOULDER_FALLING] = BoulderFalling;
    table.handler[CELL_AMOEBA] = AmoebaCell;
    table.handler[CELL_EXPANDING_WALL] = GrowExpandingWall;
    return table;
}
constexpr DispatchTable DISPATCH = MakeDispatchTable();

}  // namespace

void WorldTick()
{
    previousAmoebaCount = AmoebaCount;
    AmoebaCount = 0;

    // Bottom row first, each row left to right, on the live map: whatever has
    // moved into a cell the scan has yet to reach acts again in this tick.
    for (int row = MAP_ROWS - 1; row >= 0; --row) {
        const CellCode* cells = CaveMap + CellIndex(0, row);
        for (int column = 0; column < MAP_COLUMNS; ++column) {
            if (CellHandler handler = DISPATCH.handler[cells[column]])
                handler(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
        }
    }

    if (AmoebaCount != previousAmoebaCount) {
        amoebaStagnation = 0;
        return;
    }
    ++amoebaStagnation;
    if (amoebaStagnation > AMOEBA_STAGNATION_LIMIT) ConvertAmoeba(AmoebaCount);
}
