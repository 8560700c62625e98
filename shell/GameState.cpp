/*
 * Keeps the shared records and turns list positions into values that play reads: a screen mode row
 * into pixels, speed indexes into rates. Changing an index alone leaves these as they were until
 * the matching function runs.
 */
#include "shell/GameState.h"

#include <cstdlib>
#include <ctime>

PlayStateRecord PlayState;
PlayerRecord PlayerState[2];
ViewportRecord Viewport;
int32_t quitCounter;

// The rates stay 0 until ApplySpeeds runs; the main loop counts a 0 as its slowest, 10 steps or 4
// ticks.
static constexpr GameSettingsRecord startSettings = {
    .screenIndex = 0,
    .screenWidth = 1280,
    .screenHeight = 1024,
    .playersIndex = 0,
    .playerCount = 0,
    .rulesIndex = 0,
    .extendedRules = 0,
    .joystickIndex = 0,
    .levelNumber = 0,
    .trainerMode = 0,
    .boulderSpeedIndex = 0,
    .worldSpeedIndex = 0,
    .playerStepRate = 0,
    .worldTickRate = 0,
};

GameSettingsRecord GameSettings = startSettings;

// Static initialisation already gives these values; the reset gives them again,
// so tests can start every case from the program-start state.
void ResetGameState()
{
    GameSettings = startSettings;
    PlayState = PlayStateRecord{};
    PlayerState[0] = PlayerRecord{};
    PlayerState[1] = PlayerRecord{};
    Viewport = ViewportRecord{};
    quitCounter = 0;
}

bool ApplyScreenMode(int32_t index)
{
    if (index < 0 || index >= SCREEN_MODE_COUNT) return false;
    GameSettings.screenWidth = ScreenModeTable[index].width;
    GameSettings.screenHeight = ScreenModeTable[index].height;
    return true;
}

void ApplySpeeds()
{
    // Index 9 gives 28 steps and 22 ticks a second, which the main loop turns into periods of 35
    // and 45 ms.
    GameSettings.playerStepRate = static_cast<uint32_t>(2 * GameSettings.boulderSpeedIndex + 10);
    GameSettings.worldTickRate = static_cast<uint32_t>(2 * GameSettings.worldSpeedIndex + 4);
}

void SeedRandom()
{
    srand(static_cast<unsigned>(time(nullptr)));
}
