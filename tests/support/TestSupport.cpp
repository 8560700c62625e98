/*
 * Turns rows of text into caves and caves back into text through CaveMap and the cave legend, and
 * switches the game clock between handClock, which a test sets itself, and the steady clock.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameClock.h"
#include "shell/MainLoop.h"
#include "shell/PlayRules.h"
#include "shell/StartUp.h"
#include "world/World.h"

int32_t& fakeNow = handClock;

void UseFakeClock(int32_t start) { UseHandClock(start); }

void UseRealClock() { StartGameClock(); }

void DrawCave(std::initializer_list<const char*> rows, int column, int row, CellCode fill)
{
    memset(CaveMap, fill, sizeof CaveMap);
    int y = row;
    for (const char* text : rows) {
        int x = column;
        for (const char* c = text; *c; ++c, ++x) {
            CellFromCharResult cell = CellFromChar(*c);
            if (!cell.valid) {
                ADD_FAILURE() << "unknown cave character '" << *c << "'";
                // The loop still moves x on, so the rest of the row keeps its columns and this
                // cell keeps the fill.
                continue;
            }
            // Cells outside the map are dropped without a failure, so a drawing may overhang an
            // edge.
            if (x >= 0 && x < MAP_COLUMNS && y >= 0 && y < MAP_ROWS) CaveMap[CellIndex(x, y)] = cell.code;
        }
        ++y;
    }
}

std::string CaveText(int column, int row, int width, int height)
{
    std::string text;
    for (int y = row; y < row + height; ++y) {
        if (y > row) text += '\n';
        for (int x = column; x < column + width; ++x) text += CharFromCell(CellAt(x, y));
    }
    return text;
}

