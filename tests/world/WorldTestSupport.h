// A clean cave world for every test: empty lists, free explosion table,
// dormant walls, slow amoeba, normal rules, one player, a hand-driven clock.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "shell/GameState.h"
#include "tests/support/TestSupport.h"
#include "world/World.h"

// Puts the global world and clock into a known state before each test and gives the clock back
// afterwards. The helpers below then fill lists, run ticks and read the map on that same global
// state.
class WorldTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        UseFakeClock(1000);
        ResetExplosions();
        ResetFireflies();
        ResetButterflies();
        ResetMagicWalls();
        ResetSieveWalls();
        SetAmoebaTiming(80, 14);
        GameSettings.extendedRules = 0;
        GameSettings.playerCount = 1;
        PlayerState[0].alive = 1;
        PlayerState[1].alive = 1;
    }
    void TearDown() override { UseRealClock(); }
};

// Appends a record in use without drawing the creature on the map; the list must have room.
inline void AddCreature(CreatureList& list, int column, int row, Direction heading = DIR_LEFT)
{
    CreatureRecord& entry = list.entries[list.count++];
    entry = {1, static_cast<uint8_t>(column), static_cast<uint8_t>(row), heading};
}

// Lists the wall only. The caller draws its cell, or a different one on purpose.
inline void AddWall(WallList& list, int column, int row)
{
    list.entries[list.count++] = {static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
}

inline void Ticks(int count)
{
    for (int i = 0; i < count; ++i) WorldTick();
}

inline int CountCells(CellCode code)
{
    int count = 0;
    for (CellCode cell : CaveMap) count += cell == code;
    return count;
}

// Joins rows with newlines and adds none at the end: "-O-" and "---" give "-O-\n---".
inline std::string Text(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* row : rows) {
        if (!text.empty()) text += '\n';
        text += row;
    }
    return text;
}
