// Drives the main loop through the headless platform: every pass of every
// phase calls the pass hook, which records what the pass sees, lets the test
// script hold keys or post an event for that pass, and moves the clock on.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/headless/Headless.h"
#include "player/Player.h"
#include "shell/GameClock.h"
#include "shell/MainLoop.h"
#include "shell/PlayRules.h"
#include "tests/support/TestSupport.h"
#include "world/World.h"

struct PassSeen {
    int index;     // pass number over the whole run
    uint8_t phase;
    int inPhase;   // pass number within this phase
    int entry;     // how many times this kind of phase was entered before
    int32_t clock; // when the pass began
    int32_t gameClock;  // the game's time then (the clock less the time it stood still)
    int32_t timeLeft, lives, levelNumber, quitCounter;
    uint32_t score;
    uint8_t alive1, alive2, dying;
    int column1, row1;  // player 1's map position
    int32_t stepDeadline, worldDeadline;
    int presented;      // frames presented before this pass's event check
};

class LoopTest : public ::testing::Test {
protected:
    static inline std::vector<PassSeen> seen;
    static inline std::function<void(const PassSeen&)> script;
    static inline int32_t passMilliseconds = 10;
    static inline int maxPasses = 20000;
    static inline bool ranAway = false;
    static inline bool smallCave = true;  // every attempt plays UseSmallCave instead of the loaded level
    static inline int entries[3];

    void SetUp() override
    {
        ResetProgram();
        ResetHeadless();
        UseFakeClock(1000);
        ApplyScreenMode(0);
        GameSettings.playerCount = 1;
        GameSettings.playerStepRate = 10;
        GameSettings.worldTickRate = 4;
        OpenDisplay(GameSettings.screenWidth, GameSettings.screenHeight);
        seen.clear();
        script = nullptr;
        passMilliseconds = 10;
        maxPasses = 20000;
        ranAway = false;
        smallCave = true;
        entries[0] = entries[1] = entries[2] = 0;
        headlessPassHook = Hook;
    }
    void TearDown() override
    {
        ResetHeadless();
        UseRealClock();
        script = nullptr;
    }

    static void Hook()
    {
        PassSeen pass{};
        pass.index = static_cast<int>(seen.size());
        pass.phase = mainLoopPhase;
        const bool newPhase = seen.empty() || seen.back().phase != pass.phase;
        pass.inPhase = newPhase ? 0 : seen.back().inPhase + 1;
        if (newPhase) entries[pass.phase]++;
        pass.entry = entries[pass.phase] - 1;
        pass.clock = fakeNow;
        pass.gameClock = GameClock();
        pass.timeLeft = PlayState.timeLeft;
        pass.lives = PlayState.lives;
        pass.levelNumber = GameSettings.levelNumber;
        pass.quitCounter = quitCounter;
        pass.score = PlayState.score;
        pass.alive1 = PlayerState[0].alive;
        pass.alive2 = PlayerState[1].alive;
        pass.dying = PlayState.dying;
        pass.column1 = Viewport.originColumn + PlayerState[0].viewColumn;
        pass.row1 = Viewport.originRow + PlayerState[0].viewRow;
        pass.stepDeadline = stepDeadline;
        pass.worldDeadline = worldDeadline;
        pass.presented = headlessFramesPresented;
        seen.push_back(pass);

        if (smallCave && pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 0) UseSmallCave();
        for (bool& key : headlessKeys) key = false;  // keys are held for one pass unless the script holds them again
        if (script) script(pass);
        if (static_cast<int>(seen.size()) >= maxPasses) {
            ranAway = true;
            headlessNextEvent = PLATFORM_EVENT_QUIT;
        }
        fakeNow += passMilliseconds;
    }

    static void Run()
    {
        RunMainLoop();
        EXPECT_FALSE(ranAway) << "the loop did not end by itself within " << maxPasses << " passes";
    }

    // The first pass of the entry-th phase of a kind, or -1.
    static int FirstPass(uint8_t phase, int entry = 0)
    {
        for (const PassSeen& pass : seen)
            if (pass.phase == phase && pass.entry == entry) return pass.index;
        return -1;
    }
    static int PassesIn(uint8_t phase, int entry = 0)
    {
        int count = 0;
        for (const PassSeen& pass : seen) count += pass.phase == phase && pass.entry == entry;
        return count;
    }
    static void Quit() { headlessNextEvent = PLATFORM_EVENT_QUIT; }

    // Replaces whatever the level start loaded by a small closed cave with
    // player 1 at (6, 5) (and player 2 at (8, 5)), the view at the origin.
    static void UseSmallCave()
    {
        ResetFireflies();
        ResetButterflies();
        ResetMagicWalls();
        ResetSieveWalls();
        ResetExplosions();
        DrawCave({"-----", "--P-P", "-----"}, 4, 4, CELL_STEEL);
        Viewport = {0, 0};
        for (int i = 0; i < 2; ++i) {
            PlayerRecord& player = PlayerState[i];
            player = PlayerRecord{};
            player.viewColumn = static_cast<uint8_t>(6 + 2 * i);
            player.viewRow = 5;
            player.partner = static_cast<uint8_t>(1 - i);
            player.isFirstPlayer = i == 0;
            player.alive = 1;
        }
        ExitPosition = {20, 20};
        PlayState.diamondsNeeded = 10;
        PlayState.levelComplete = 0;
        PlayState.timeLeft = 100;
    }
    static bool LevelsLoaded() { return LevelParameters[1].timeSeconds == 160; }
};
