/*
 * Defines the cave grid and sets it, the object lists, explosion records and amoeba and wall state
 * back to zero.
 */
#include "world/Cave.h"

#include <cstring>

#include "world/World.h"

CellCode CaveMap[MAP_CELLS];

// Every value is 0 at program start.
void ResetWorld()
{
    memset(CaveMap, 0, sizeof CaveMap);
    MagicWallList = WallList{};
    SieveWallList = WallList{};
    // A zero deadline counts as not armed, so the next MoveFireflies sets it 125 ms ahead.
    FireflyList = CreatureList{};
    ButterflyList = CreatureList{};
    ExitPosition = ExitPositionRecord{};
    for (ExplosionRecord& record : ExplosionTable) record = ExplosionRecord{};
    AmoebaCount = previousAmoebaCount = amoebaStagnation = 0;
    AmoebaThreshold = amoebaFastThreshold = 0;
    amoebaSlowDeadline = 0;
    magicWallGroup = sieveWallGroup = WallGroupState{};
    magicWallFrame = 0;
    magicWallFrameDeadline = 0;
}
