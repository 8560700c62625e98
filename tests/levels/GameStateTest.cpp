// The shared records: their values at program start and the view size the
// display mode gives.
#include <gtest/gtest.h>

#include "shell/GameState.h"

TEST(GameState, ProgramStartValues)
{
    // Checked as the program left them, then again after the reset tests use.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "at start" : "after ResetGameState");
        const GameSettingsRecord& s = GameSettings;
        EXPECT_EQ(s.screenWidth, 1280);
        EXPECT_EQ(s.screenHeight, 1024);
        for (int32_t field : {s.screenIndex, s.playersIndex, s.rulesIndex, s.joystickIndex, s.levelNumber,
                              s.trainerMode, s.boulderSpeedIndex, s.worldSpeedIndex})
            EXPECT_EQ(field, 0);
        EXPECT_EQ(s.playerCount, 0);
        EXPECT_EQ(s.extendedRules, 0);
        EXPECT_EQ(s.playerStepRate, 0u);
        EXPECT_EQ(s.worldTickRate, 0u);
        EXPECT_EQ(PlayState.score, 0u);
        EXPECT_EQ(PlayState.lives, 0);
        EXPECT_EQ(PlayState.dying, 0);
        EXPECT_EQ(PlayState.deathDeadline, 0);
        EXPECT_EQ(PlayerState[0].alive, 0);
        EXPECT_EQ(PlayerState[1].isFirstPlayer, 0);
        EXPECT_EQ(Viewport.originColumn, 0);
        EXPECT_EQ(quitCounter, 0);

        GameSettings.screenWidth = 640;
        GameSettings.levelNumber = 5;
        GameSettings.playerCount = 2;
        PlayState.lives = 3;
        PlayerState[0].alive = 1;
        Viewport.originColumn = 4;
        quitCounter = 3;
        ResetGameState();
    }
}

TEST(GameState, ScreenModesGiveTheViewSize)
{
    const struct {
        int32_t index;
        int columns;
        int rows;
    } cases[] = {{0, 20, 14}, {1, 25, 17}, {2, 32, 23}, {3, 36, 26}, {4, 40, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ResetGameState();
        EXPECT_TRUE(ApplyScreenMode(c.index));
        EXPECT_EQ(viewColumns(), c.columns);
        EXPECT_EQ(viewRows(), c.rows);
    }
}

TEST(GameState, ScreenIndexOutsideTheTableLeavesTheSize)
{
    for (int32_t index : {5, -1}) {
        SCOPED_TRACE(index);
        ResetGameState();
        ASSERT_TRUE(ApplyScreenMode(1));
        EXPECT_FALSE(ApplyScreenMode(index));
        EXPECT_EQ(GameSettings.screenWidth, 800);
        EXPECT_EQ(GameSettings.screenHeight, 600);
    }
}
