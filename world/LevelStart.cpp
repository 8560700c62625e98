// The level start: resets, the level's parameters, a fresh copy of its layout
// and the marker scan that fills the object lists.
#include <cassert>
#include <cstring>

#include "world/LevelScan.h"
#include "world/World.h"

WallList MagicWallList;
WallList SieveWallList;
CreatureList FireflyList;
CreatureList ButterflyList;
ExitPositionRecord ExitPosition;

// The amoeba timing every level start sets first: 80 s slow, then threshold 14.
constexpr int32_t defaultAmoebaSlowSeconds = 80;
constexpr uint8_t defaultAmoebaFastThreshold = 14;

static void AppendWall(WallList& list, uint8_t column, uint8_t row)
{
    if (list.count >= LIST_CAPACITY) return;
    list.entries[list.count] = WallPosition{column, row};
    ++list.count;
}

// The heading stays as the reset left it (DIR_LEFT).
static void AppendCreature(CreatureList& list, uint8_t column, uint8_t row)
{
    if (list.count >= LIST_CAPACITY) return;
    CreatureRecord& entry = list.entries[list.count];
    entry.inUse = 1;
    entry.column = column;
    entry.row = row;
    ++list.count;
}

static void PlacePlayer(PlayerRecord& player, uint8_t column, uint8_t row, bool first)
{
    player.viewColumn = column;
    player.viewRow = row;
    player.partner = first ? 1 : 0;
    player.isFirstPlayer = first ? 1 : 0;
}

void ScanLayoutMarkers()
{
    for (uint8_t row = 0; row < MAP_ROWS; ++row) {
        for (uint8_t column = 0; column < MAP_COLUMNS; ++column) {
            CellCode& cell = CaveMap[CellIndex(column, row)];
            if (cell == CELL_PLAYER1_START) {
                PlacePlayer(PlayerState[0], column, row, true);
                cell = CELL_PLAYER;
            }
            if (cell == CELL_PLAYER2_START) {
                PlacePlayer(PlayerState[1], column, row, false);
                cell = GameSettings.playerCount >= 2 ? CELL_PLAYER : CELL_DIRT;
            }
            switch (cell) {
            case CELL_EXIT: ExitPosition = ExitPositionRecord{column, row}; break;
            case CELL_MAGIC_WALL: AppendWall(MagicWallList, column, row); break;
            case CELL_SIEVE_WALL: AppendWall(SieveWallList, column, row); break;
            case CELL_FIREFLY: AppendCreature(FireflyList, column, row); break;
            case CELL_BUTTERFLY: AppendCreature(ButterflyList, column, row); break;
            default: break;
            }
        }
    }
}

void StartLevel()
{
    // The front end only offers levels 0..7. Anything else is a programming
    // error: caught here in debug builds, played as the first level otherwise,
    // so the table is never read past its end and the cave is always whole.
    int32_t level = GameSettings.levelNumber;
    assert(level >= 0 && level < LEVEL_COUNT);
    if (level < 0 || level >= LEVEL_COUNT) level = 0;

    for (PlayerRecord& player : PlayerState) {
        player.frame = 0;
        player.alive = 1;
    }
    PlayState.levelComplete = 0;
    PlayState.diamondsCollected = 0;
    quitCounter = 0;
    Viewport.originColumn = 0;
    Viewport.originRow = 0;
    AmoebaCount = 0;
    amoebaStagnation = 0;

    SetAmoebaTiming(defaultAmoebaSlowSeconds, defaultAmoebaFastThreshold);

    ResetFireflies();
    ResetButterflies();
    ResetMagicWalls();
    ResetSieveWalls();
    ResetExplosions();

    const LevelParameterRow& parameters = LevelParameters[level];
    PlayState.diamondValue = parameters.diamondValue;
    PlayState.diamondsNeeded = parameters.diamondsNeeded;
    PlayState.timeLeft = parameters.timeSeconds;
    // Only level 4 has an amoeba timing of its own; it is set over the default.
    if (parameters.amoebaSlowSeconds != defaultAmoebaSlowSeconds ||
        parameters.amoebaFastThreshold != defaultAmoebaFastThreshold)
        SetAmoebaTiming(parameters.amoebaSlowSeconds, parameters.amoebaFastThreshold);

    memcpy(CaveMap, &LevelTable[level * MAP_CELLS], MAP_CELLS);

    ScanLayoutMarkers();
}
