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

// Every cell code, once: its character in the text form of caves (the
// built-in layouts and hand-drawn test caves), whether a built-in layout may
// hold it, and how the cave world treats it. Everything else about the codes
// (IsKnownCellCode, CellFromChar, CharFromCell, CreaturesPass, AmoebaGrows,
// PlayerEnters, RollsOff, CrushedByFall) is read off this table.
struct CellKind {
    CellCode code;
    char legend;
    uint8_t inLayouts;      // a built-in layout may hold it
    uint8_t creaturesPass;  // a firefly or butterfly may move into it
    uint8_t amoebaGrows;    // amoeba may spread into it
    uint8_t playerEnters;   // a player's step may move into it (dug, collected, walked)
    uint8_t rollsOff;       // under the normal rules objects on it roll off sideways
    uint8_t crushed;        // a falling object landing on it crushes it
};
constexpr int CELL_KIND_COUNT = 22;
constexpr CellKind CellKinds[CELL_KIND_COUNT] = {
    //  code                  legend layout creatures amoeba player rolls crushed
    {CELL_SPACE,              '-',   1,     1,        1,     1,     0,    0},
    {CELL_BONUS_FLASH,        '+',   0,     1,        1,     1,     0,    0},
    {CELL_EXIT_FLASH,         '~',   0,     1,        1,     1,     0,    0},
    {CELL_DIRT,               '.',   1,     0,        1,     1,     0,    0},
    {CELL_DIRT_ALT,           ',',   1,     0,        1,     1,     0,    0},
    {CELL_DEBRIS,             '*',   0,     0,        1,     1,     0,    0},
    {CELL_DIAMOND,            'd',   1,     0,        0,     1,     1,    0},
    {CELL_DIAMOND_FALLING,    'D',   0,     0,        0,     1,     1,    0},
    {CELL_PLAYER,             'P',   0,     0,        0,     1,     0,    1},
    {CELL_BUTTERFLY,          'B',   1,     0,        0,     0,     0,    1},
    {CELL_AMOEBA,             'a',   1,     0,        0,     0,     0,    0},
    {CELL_SIEVE_WALL,         '=',   1,     0,        0,     0,     0,    0},
    {CELL_FIREFLY,            'F',   1,     0,        0,     0,     0,    1},
    {CELL_BOULDER,            'o',   1,     0,        0,     0,     1,    0},
    {CELL_BOULDER_FALLING,    'O',   0,     0,        0,     0,     1,    0},
    {CELL_BRICK,              'W',   1,     0,        0,     0,     0,    0},
    {CELL_EXPANDING_WALL,     'X',   1,     0,        0,     0,     0,    0},
    {CELL_MAGIC_WALL,         'M',   1,     0,        0,     0,     0,    0},
    {CELL_PLAYER1_START,      '1',   1,     0,        0,     0,     0,    0},
    {CELL_PLAYER2_START,      '2',   1,     0,        0,     0,     0,    0},
    {CELL_EXIT,               'E',   1,     0,        0,     0,     0,    0},
    {CELL_STEEL,              'S',   1,     0,        0,     0,     0,    0},
};

// The row of CellKinds for each of the 256 byte values, -1 for a value that is
// no cell code.
struct CellKindIndexTable {
    int8_t row[256];
};
constexpr CellKindIndexTable MakeCellKindIndex()
{
    CellKindIndexTable index{};
    for (int8_t& row : index.row) row = -1;
    for (int i = 0; i < CELL_KIND_COUNT; ++i) index.row[CellKinds[i].code] = static_cast<int8_t>(i);
    return index;
}
constexpr CellKindIndexTable CellKindIndex = MakeCellKindIndex();

// True for the codes of the table; no other value is ever stored in the map.
constexpr bool IsKnownCellCode(CellCode code) { return CellKindIndex.row[code] >= 0; }

// The table's row for a code; the steel row for a value that is no cell code.
constexpr const CellKind& CellKindOf(CellCode code)
{
    return CellKinds[IsKnownCellCode(code) ? CellKindIndex.row[code] : CELL_KIND_COUNT - 1];
}

// What may enter a cell. The codes are numbered so that these are also the
// simple bounds of the original rules: creatures pass below 10, amoeba grows
// below 90, a player enters 115 and below (checked below at compile time).
constexpr bool CreaturesPass(CellCode code) { return CellKindOf(code).creaturesPass != 0; }
constexpr bool AmoebaGrows(CellCode code) { return CellKindOf(code).amoebaGrows != 0; }
constexpr bool PlayerEnters(CellCode code) { return CellKindOf(code).playerEnters != 0; }
// What a resting or falling object rolls off under the normal rules.
constexpr bool RollsOff(CellCode code) { return CellKindOf(code).rollsOff != 0; }
// What a falling object crushes when it lands on it.
constexpr bool CrushedByFall(CellCode code) { return CellKindOf(code).crushed != 0; }

constexpr bool CellKindsKeepTheirBounds()
{
    for (const CellKind& kind : CellKinds) {
        const bool marker = kind.code == CELL_PLAYER1_START || kind.code == CELL_PLAYER2_START;
        if ((kind.creaturesPass != 0) != (kind.code < 10)) return false;
        if ((kind.amoebaGrows != 0) != (kind.code < 90)) return false;
        if (!marker && (kind.playerEnters != 0) != (kind.code <= 115)) return false;
    }
    for (int i = 0; i < CELL_KIND_COUNT; ++i)
        for (int j = i + 1; j < CELL_KIND_COUNT; ++j)
            if (CellKinds[i].code == CellKinds[j].code || CellKinds[i].legend == CellKinds[j].legend) return false;
    return true;
}
static_assert(CellKindsKeepTheirBounds(), "cell codes and legend characters are unique and keep their bounds");

// The text form of one cell. Any character not in the table gives steel with
// `valid` false.
struct CellFromCharResult {
    CellCode code;
    bool valid;
};
constexpr CellFromCharResult CellFromChar(char c)
{
    for (const CellKind& kind : CellKinds)
        if (kind.legend == c) return {kind.code, true};
    return {CELL_STEEL, false};
}
// The reverse; '?' for a value that is no cell code.
constexpr char CharFromCell(CellCode code) { return IsKnownCellCode(code) ? CellKindOf(code).legend : '?'; }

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
