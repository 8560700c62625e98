// A clean program state for player tests: 640 x 480, one player, normal
// rules, the fake clock, nothing pending.
#pragma once
#include <gtest/gtest.h>

#include "platform/headless/Headless.h"
#include "player/Player.h"
#include "tests/support/TestSupport.h"

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        ResetHeadless();
        UseFakeClock(1000);
        ApplyScreenMode(0);
        GameSettings.playerCount = 1;
    }
    void TearDown() override { UseRealClock(); }

    // Places a living player at a view position; its map cell is not touched.
    static PlayerRecord& Place(int index, int viewColumn, int viewRow)
    {
        PlayerRecord& player = PlayerState[index];
        player = PlayerRecord{};
        player.viewColumn = static_cast<uint8_t>(viewColumn);
        player.viewRow = static_cast<uint8_t>(viewRow);
        player.partner = static_cast<uint8_t>(1 - index);
        player.isFirstPlayer = index == 0;
        player.alive = 1;
        return player;
    }
    static int MapColumn(const PlayerRecord& p) { return Viewport.originColumn + p.viewColumn; }
    static int MapRow(const PlayerRecord& p) { return Viewport.originRow + p.viewRow; }
};
