// The cave: one 40 x 32 grid of one-byte cell codes, the eight built-in
// layouts with their parameters, the object lists the level start fills, and
// the level start itself.
#pragma once
#include <cstdint>

#include "shell/GameState.h"

typedef uint8_t CellCode;
enum : uint8_t {
    CELL_SPACE = 0,
    CELL_BONUS_FLASH = 8,      // every empty cell while the extra-life flash runs
    CELL_EXIT_FLASH = 9,       // every empty cell while the exit-opened flash runs
    CELL_DIRT = 10,
    CELL_DIRT_ALT = 11,        // dirt drawn with the second dirt picture
    CELL_DEBRIS = 20,          // explosion debris; clears to space
    CELL_DIAMOND = 90,
    CELL_DIAMOND_FALLING = 91,
    CELL_PLAYER = 100,
    CELL_BUTTERFLY = 122,
    CELL_AMOEBA = 130,
    CELL_SIEVE_WALL = 140,
    CELL_FIREFLY = 170,
    CELL_BOULDER = 200,
    CELL_BOULDER_FALLING = 201,
    CELL_BRICK = 240,
    CELL_EXPANDING_WALL = 245,
    CELL_MAGIC_WALL = 250,
    CELL_PLAYER1_START = 252,
    CELL_PLAYER2_START = 253,
    CELL_EXIT = 254,           // the closed exit, drawn as steel
    CELL_STEEL = 255,          // the only code explosions spare
};

constexpr int MAP_COLUMNS = 40;
constexpr int MAP_ROWS = 32;
constexpr int MAP_CELLS = MAP_COLUMNS * MAP_ROWS;

// Cell (column x, row y) is CaveMap[x + 40 * y].
extern CellCode CaveMap[MAP_CELLS];

inline int CellIndex(int column, int row) { return column + MAP_COLUMNS * row; }

// What may enter a cell.
inline bool CreaturesPass(CellCode code) { return code < 10; }
inline bool AmoebaGrows(CellCode code) { return code < 90; }
inline bool PlayerEnters(CellCode code) { return code <= 115; }

// True for the codes above; no other value is ever stored in the map.
bool IsKnownCellCode(CellCode code);

// Reads that never leave the map: everything outside it is steel.
inline CellCode CellAtIndex(int index)
{
    return (index >= 0 && index < MAP_CELLS) ? CaveMap[index] : static_cast<CellCode>(CELL_STEEL);
}
inline CellCode CellAt(int column, int row)
{
    if (column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS) return CELL_STEEL;
    return CaveMap[CellIndex(column, row)];
}

// The text form of cells used for the built-in layouts and hand-drawn test caves.
//   -  space        .  dirt          ,  second dirt    d  diamond     D  falling diamond
//   o  boulder      O  falling boulder                 S  steel       W  brick
//   X  expanding wall   M  magic wall   =  sieve wall  a  amoeba      F  firefly
//   B  butterfly    P  player        *  debris         +  bonus flash ~  exit flash
//   1  player 1 start   2  player 2 start   E  exit
// Any other character gives 0xFF with `valid` false.
struct CellFromCharResult {
    CellCode code;
    bool valid;
};
constexpr CellFromCharResult CellFromChar(char c)
{
    switch (c) {
    case '-': return {CELL_SPACE, true};
    case '.': return {CELL_DIRT, true};
    case ',': return {CELL_DIRT_ALT, true};
    case 'd': return {CELL_DIAMOND, true};
    case 'D': return {CELL_DIAMOND_FALLING, true};
    case 'o': return {CELL_BOULDER, true};
    case 'O': return {CELL_BOULDER_FALLING, true};
    case 'S': return {CELL_STEEL, true};
    case 'W': return {CELL_BRICK, true};
    case 'X': return {CELL_EXPANDING_WALL, true};
    case 'M': return {CELL_MAGIC_WALL, true};
    case '=': return {CELL_SIEVE_WALL, true};
    case 'a': return {CELL_AMOEBA, true};
    case 'F': return {CELL_FIREFLY, true};
    case 'B': return {CELL_BUTTERFLY, true};
    case 'P': return {CELL_PLAYER, true};
    case '*': return {CELL_DEBRIS, true};
    case '+': return {CELL_BONUS_FLASH, true};
    case '~': return {CELL_EXIT_FLASH, true};
    case '1': return {CELL_PLAYER1_START, true};
    case '2': return {CELL_PLAYER2_START, true};
    case 'E': return {CELL_EXIT, true};
    default: return {CELL_STEEL, false};
    }
}
char CharFromCell(CellCode code);  // the reverse; '?' for an unknown code

// The eight built-in layouts, back to back, 1280 bytes each, read-only.
constexpr int LEVEL_COUNT = 8;
extern const CellCode LevelTable[LEVEL_COUNT * MAP_CELLS];

struct LevelParameterRow {
    uint8_t diamondValue;        // points per diamond
    int32_t diamondsNeeded;
    int32_t timeSeconds;
    int32_t amoebaSlowSeconds;   // slow phase of the amoeba
    uint8_t amoebaFastThreshold; // AmoebaThreshold after the slow phase
};
extern const LevelParameterRow LevelParameters[LEVEL_COUNT];

// Object lists, filled only by StartLevel, in order of discovery.
constexpr uint32_t LIST_CAPACITY = 256;

struct WallPosition {
    uint8_t column;
    uint8_t row;
};
struct WallList {
    WallPosition entries[LIST_CAPACITY];
    uint32_t count;
};

struct CreatureRecord {
    uint8_t inUse;      // 1 in use, 0 ended
    uint8_t column;
    uint8_t row;
    Direction heading;  // a Direction code
};
static_assert(sizeof(CreatureRecord) == 4, "a creature record is 4 bytes");
struct CreatureList {
    CreatureRecord entries[LIST_CAPACITY];
    uint32_t count;
    int32_t deadline;   // movement deadline, 0 = not armed
};

extern WallList MagicWallList;
extern WallList SieveWallList;
extern CreatureList FireflyList;
extern CreatureList ButterflyList;

// Where the layout's exit marker stands.
struct ExitPositionRecord {
    uint8_t column;
    uint8_t row;
};
extern ExitPositionRecord ExitPosition;

// Loads level GameSettings.levelNumber for GameSettings.playerCount players.
void StartLevel();
