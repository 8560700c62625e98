// Placeholder until the level start lands.
#include "world/World.h"

WallList MagicWallList;
WallList SieveWallList;
CreatureList FireflyList;
CreatureList ButterflyList;
ExitPositionRecord ExitPosition;
const CellCode LevelTable[LEVEL_COUNT * MAP_CELLS] = {};
const LevelParameterRow LevelParameters[LEVEL_COUNT] = {};

void StartLevel() {}
