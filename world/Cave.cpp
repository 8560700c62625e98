#include "world/Cave.h"

CellCode CaveMap[MAP_CELLS];

bool IsKnownCellCode(CellCode code)
{
    switch (code) {
    case CELL_SPACE: case CELL_BONUS_FLASH: case CELL_EXIT_FLASH: case CELL_DIRT:
    case CELL_DIRT_ALT: case CELL_DEBRIS: case CELL_DIAMOND: case CELL_DIAMOND_FALLING:
    case CELL_PLAYER: case CELL_BUTTERFLY: case CELL_AMOEBA: case CELL_SIEVE_WALL:
    case CELL_FIREFLY: case CELL_BOULDER: case CELL_BOULDER_FALLING: case CELL_BRICK:
    case CELL_EXPANDING_WALL: case CELL_MAGIC_WALL: case CELL_PLAYER1_START:
    case CELL_PLAYER2_START: case CELL_EXIT: case CELL_STEEL:
        return true;
    default:
        return false;
    }
}

char CharFromCell(CellCode code)
{
    static const char legend[] = "-.,dDoOSWXM=aFBP*+~12E";
    for (const char* c = legend; *c; ++c)
        if (CellFromChar(*c).code == code) return *c;
    return '?';
}
