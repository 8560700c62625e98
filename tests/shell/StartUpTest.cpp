// Start-up's own steps over the headless platform: the palette, and the fall
// back through the display modes with the settings file rewritten before each
// new attempt.
#include <gtest/gtest.h>

#include "assets/Assets.h"
#include "frontend/Settings.h"
#include "platform/headless/Headless.h"
#include "shell/GameState.h"
#include "shell/StartUp.h"
#include "tests/frontend/FrontendTestFolder.h"

namespace {

TEST(StartUp, ThePaletteIsTheGamePalette)
{
    ResetHeadless();
    LoadPalette();
    for (int i = 0; i < 256; i++)
        for (int c = 0; c < 3; c++) ASSERT_EQ(headlessPalette[i][c], GamePalette[3 * i + c]) << i;
}

TEST(StartUp, ARefusedModeFallsBackAndRewritesTheSettingsBeforeEachAttempt)
{
    struct Case {
        int chosen, largestWidth, largestHeight;
        bool opens;
        int finalIndex;
        bool fileWritten;
    };
    const Case cases[] = {
        {2, 1024, 768, true, 2, false},   // fits: nothing rewritten
        {2, 1000, 700, true, 1, true},    // 1024 x 768 refused, 800 x 600 taken
        {4, 1152, 900, true, 3, true},    // one step down
        {4, 700, 500, true, 0, true},     // all the way down to 640 x 480
        {4, 1280, 1000, true, 3, true},   // too low by height alone
        {0, 600, 400, false, -1, false},  // even 640 x 480 refused: no rewrite at all
        {3, 600, 400, false, -1, true},   // refused all the way: the file ends at index 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chosen " << c.chosen << ", largest " << c.largestWidth << " x "
                                        << c.largestHeight);
        SettingsFolder folder;
        ResetGameState();
        ResetHeadless();
        headlessLargestWidth = c.largestWidth;
        headlessLargestHeight = c.largestHeight;
        GameSettings.screenIndex = c.chosen;
        ApplyScreenMode(c.chosen);
        GameSettings.playersIndex = 1;
        GameSettings.rulesIndex = 1;
        GameSettings.joystickIndex = 2;
        GameSettings.levelNumber = 5;
        GameSettings.trainerMode = 1;
        GameSettings.boulderSpeedIndex = 3;
        GameSettings.worldSpeedIndex = 7;

        EXPECT_EQ(OpenDisplayWithFallback(), c.opens);
        EXPECT_EQ(GameSettings.screenIndex, c.finalIndex);
        EXPECT_EQ(headlessDisplayOpen, c.opens);
        if (c.opens) {
            EXPECT_EQ(GameSettings.screenWidth, ScreenModeTable[c.finalIndex].width);
            EXPECT_EQ(GameSettings.screenHeight, ScreenModeTable[c.finalIndex].height);
            EXPECT_EQ(headlessDisplayWidth, GameSettings.screenWidth);
            EXPECT_EQ(headlessDisplayHeight, GameSettings.screenHeight);
        }
        ASSERT_EQ(folder.Exists(), c.fileWritten);
        if (c.fileWritten) {
            GameSettingsRecord stored = {};
            ReadSettings(stored);
            EXPECT_EQ(stored.screenIndex, c.opens ? c.finalIndex : 0);
            EXPECT_EQ(stored.playersIndex, 1);
            EXPECT_EQ(stored.rulesIndex, 1);
            EXPECT_EQ(stored.joystickIndex, 2);
            EXPECT_EQ(stored.levelNumber, 5);
            EXPECT_EQ(stored.trainerMode, 1);
            EXPECT_EQ(stored.boulderSpeedIndex, 3);
            EXPECT_EQ(stored.worldSpeedIndex, 7);
        }
    }
}

}  // namespace
