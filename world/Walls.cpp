// The magic wall (falling boulders come out as diamonds and diamonds as
// boulders), the sieve wall (falling objects pass unchanged, or are destroyed
// when nothing is free below) and the expanding wall that grows into space.
// Magic and sieve walls each work as one group: the first object to pass
// starts 22 seconds of activity, after which the group swallows what falls.
#include "shell/GameClock.h"
#include "world/World.h"

WallGroupState magicWallGroup;
WallGroupState sieveWallGroup;
uint8_t magicWallFrame;
int32_t magicWallFrameDeadline;

constexpr int32_t WALL_ACTIVE_MS = 22000;
constexpr int32_t MAGIC_WALL_FRAME_MS = 50;

namespace {

bool Expired(const WallGroupState& group, int32_t now) { return group.activated && ClockAfter(now, group.expiry); }

void Activate(WallGroupState& group, int32_t now)
{
    if (group.activated) return;
    group.activated = 1;
    group.expiry = ClockPlus(now, WALL_ACTIVE_MS);
}

// The cells above and below a listed wall position. Outside the map reads as
// steel: nothing falls in from above row 0, and nothing below row 31 is free.
struct WallNeighbours {
    CellCode above, below;
    int aboveIndex, belowIndex;
};
WallNeighbours Around(const WallPosition& wall)
{
    return {CellAt(wall.column, wall.row - 1), CellAt(wall.column, wall.row + 1),
            CellIndex(wall.column, wall.row - 1), CellIndex(wall.column, wall.row + 1)};
}

uint32_t ListedCount(const WallList& list) { return list.count < LIST_CAPACITY ? list.count : LIST_CAPACITY; }

// An expired group lets nothing out: a falling object with space below the
// wall vanishes; one with something below stays for the world tick to land.
void Swallow(const WallPosition& wall)
{
    WallNeighbours cells = Around(wall);
    if (cells.below != CELL_SPACE) return;
    if (cells.above == CELL_BOULDER_FALLING || cells.above == CELL_DIAMOND_FALLING)
        CaveMap[cells.aboveIndex] = CELL_SPACE;
}

}  // namespace

void StepMagicWalls()
{
    const int32_t now = GameClock();
    if (magicWallFrameDeadline == 0) magicWallFrameDeadline = ClockPlus(now, MAGIC_WALL_FRAME_MS);
    if (MagicWallList.count == 0) return;
    const uint32_t count = ListedCount(MagicWallList);

    if (Expired(magicWallGroup, now)) {
        magicWallFrame = 0;
        for (uint32_t slot = 0; slot < count; ++slot) {
            if (ClockAfter(now, magicWallFrameDeadline))
                magicWallFrameDeadline = ClockPlus(magicWallFrameDeadline, MAGIC_WALL_FRAME_MS);
            Swallow(MagicWallList.entries[slot]);
        }
        return;
    }

    for (uint32_t slot = 0; slot < count; ++slot) {
        // One frame tick per listed position at most, so a late deadline
        // catches up a period per position.
        if (ClockAfter(now, magicWallFrameDeadline)) {
            magicWallFrame = magicWallGroup.activated ? static_cast<uint8_t>((magicWallFrame + 1) & 3) : 0;
            magicWallFrameDeadline = ClockPlus(magicWallFrameDeadline, MAGIC_WALL_FRAME_MS);
        }
        const WallPosition& wall = MagicWallList.entries[slot];
        WallNeighbours cells = Around(wall);
        if (cells.above == CELL_BOULDER_FALLING && cells.below == CELL_SPACE) {
            Activate(magicWallGroup, now);
            CaveMap[cells.aboveIndex] = CELL_SPACE;
            CaveMap[cells.belowIndex] = CELL_DIAMOND_FALLING;
        }
        cells = Around(wall);
        if (cells.above == CELL_DIAMOND_FALLING && cells.below == CELL_SPACE) {
            Activate(magicWallGroup, now);
            CaveMap[cells.aboveIndex] = CELL_SPACE;
            CaveMap[cells.belowIndex] = CELL_BOULDER_FALLING;
        }
    }
}

void StepSieveWalls()
{
    const int32_t now = GameClock();
    if (SieveWallList.count == 0) return;
    const uint32_t count = ListedCount(SieveWallList);

    if (Expired(sieveWallGroup, now)) {
        for (uint32_t slot = 0; slot < count; ++slot) Swallow(SieveWallList.entries[slot]);
        return;
    }

    for (uint32_t slot = 0; slot < count; ++slot) {
        const WallPosition& wall = SieveWallList.entries[slot];
        static constexpr CellCode FALLING[2] = {CELL_BOULDER_FALLING, CELL_DIAMOND_FALLING};
        for (CellCode falling : FALLING) {
            const WallNeighbours cells = Around(wall);
            if (cells.above != falling) continue;
            CaveMap[cells.aboveIndex] = CELL_SPACE;
            if (cells.below == CELL_SPACE) {
                Activate(sieveWallGroup, now);
                CaveMap[cells.belowIndex] = falling;
            }
            // Anything else below the wall destroys the object.
        }
    }
}

void ResetMagicWalls()
{
    MagicWallList.count = 0;
    magicWallGroup.activated = 0;
    magicWallFrameDeadline = 0;
}

void ResetSieveWalls()
{
    SieveWallList.count = 0;
    sieveWallGroup.activated = 0;
}

void GrowExpandingWall(uint8_t column, uint8_t row)
{
    if (column >= MAP_COLUMNS || row >= MAP_ROWS) return;
    // No column test: the cell before column 0 is the end of the row above.
    // Before the first cell and past the last, the map reads as steel.
    const int index = CellIndex(column, row);
    if (CellAtIndex(index + 1) == CELL_SPACE) CaveMap[index + 1] = CELL_EXPANDING_WALL;
    if (CellAtIndex(index - 1) == CELL_SPACE) CaveMap[index - 1] = CELL_EXPANDING_WALL;
}
