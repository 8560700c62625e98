// The same game at every refresh rate: the whole loop on headless displays of
// 60 to 360 Hz and on ones that never wait, with the presents paced on a
// simulated clock. Escape tapped for 150 ms in play costs a life and leaves
// the game running, held for 300 ms it ends the game, and the open exit
// blinks as long on each display as on the 60 to 85 Hz ones the rules count
// passes for: steel two passes and space four, a cycle of 70.6 to 100 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/GameClock.h"
#include "tests/shell/LoopHarness.h"

namespace {

struct Display {
    const char* name;
    int refreshRate, reportedRate;
    bool presentWaits, saysItWaits;
};

const Display displays[] = {
    {"60 Hz", 60, 60, true, true},
    {"75 Hz", 75, 75, true, true},
    {"144 Hz", 144, 144, true, true},
    {"240 Hz", 240, 240, true, true},
    {"360 Hz", 360, 360, true, true},
    {"never waits, and says it does (vsync forced off at 240 Hz)", 240, 240, false, true},
    {"never waits, and says so (GDI at 60 Hz)", 60, 60, false, false},
    {"never waits, and gives no rate", 60, 0, false, false},
};

constexpr int64_t MS = 1000;
constexpr int64_t ESCAPE_AFTER = 600 * MS;  // into each play phase

class RefreshRate : public LoopTest {
protected:
    struct Seen {
        int64_t time;
        uint8_t phase;
        int attempt;  // play phases so far, this one included
        int32_t lives, quitCounter;
        uint8_t exitCell;
    };
    static inline std::vector<Seen> passes;
    static inline int attempt;
    static inline int64_t playStart, firstPlayStart;
    static inline bool timedOut;

    void Start(const Display& display)
    {
        SetUp();
        headlessRefreshRate = display.refreshRate;
        headlessReportedRate = display.reportedRate;
        headlessPresentWaits = display.presentWaits;
        headlessSaysItWaits = display.saysItWaits;
        UseHandClock(1000000);
        MoveHeadlessClock(1000000 * MS + 123);
        OpenDisplay(GameSettings.screenWidth, GameSettings.screenHeight);  // paced from here
        headlessPassHook = PacedHook;
        passes.clear();
        attempt = 0;
        timedOut = false;
    }

    // Every pass: one millisecond of work, Escape for 150 ms in the first play
    // phase and for 300 ms in the second.
    static void PacedHook()
    {
        const int64_t now = headlessMicroseconds;
        const bool newPlay = mainLoopPhase == LOOP_PHASE_PLAY && (passes.empty() || passes.back().phase != LOOP_PHASE_PLAY);
        if (newPlay) {
            attempt++;
            playStart = now;
            if (attempt == 1) firstPlayStart = now;
            UseSmallCave();
            PlayState.diamondsNeeded = 0;  // the exit opens on this pass and blinks from then on
        }
        passes.push_back({now, mainLoopPhase, attempt, PlayState.lives, quitCounter,
                          CaveMap[CellIndex(ExitPosition.column, ExitPosition.row)]});
        const int64_t pressed = now - playStart - ESCAPE_AFTER;
        const int64_t held = attempt == 1 ? 150 * MS : 300 * MS;
        headlessKeys[KEY_ESCAPE] = mainLoopPhase == LOOP_PHASE_PLAY && pressed >= 0 && pressed < held;
        if (now > 1030000 * MS) {
            timedOut = true;
            headlessNextEvent = PLATFORM_EVENT_QUIT;
        }
        MoveHeadlessClock(now + 1 * MS);
    }

    // The lengths of the exit's full blink cycles (steel, then space, up to the
    // next steel) in the first play phase, before Escape.
    static std::vector<int64_t> BlinkCycles()
    {
        std::vector<int64_t> starts, cycles;
        for (size_t i = 1; i < passes.size(); i++) {
            const Seen &before = passes[i - 1], &pass = passes[i];
            if (before.phase != LOOP_PHASE_PLAY || before.attempt != 1 || pass.time - firstPlayStart >= ESCAPE_AFTER)
                continue;
            if (pass.exitCell == CELL_STEEL && before.exitCell == CELL_SPACE) starts.push_back(pass.time);
        }
        for (size_t i = 1; i < starts.size(); i++) cycles.push_back(starts[i] - starts[i - 1]);
        return cycles;
    }

    // One display: the tap, the hold and the blink.
    void PlayOn(const Display& display)
    {
        Start(display);
        RunMainLoop();
        ASSERT_FALSE(timedOut) << "the loop did not end";

        // The 150 ms tap: the death, the lost life and the same level again.
        int32_t mostQuit = 0;
        for (const Seen& pass : passes)
            if (pass.attempt == 1) mostQuit = std::max(mostQuit, pass.quitCounter);
        EXPECT_LT(mostQuit, QUIT_COUNT);
        EXPECT_GT(mostQuit, 0);
        ASSERT_EQ(attempt, 2) << "the second play phase";
        // The 300 ms hold: the game ends in the second play phase, with no other life lost.
        EXPECT_EQ(mainLoopPhase, LOOP_PHASE_PLAY);
        EXPECT_GE(quitCounter, QUIT_COUNT);
        EXPECT_EQ(PlayState.lives, 1);
        const int64_t ended = passes.back().time - playStart - ESCAPE_AFTER;
        EXPECT_LT(ended, 300 * MS) << "ended after Escape was let go";

        // The exit's blink: every cycle the same length, and as long as on a
        // display of 60 to 85 Hz (six passes).
        const std::vector<int64_t> cycles = BlinkCycles();
        ASSERT_GE(cycles.size(), 4u);
        for (int64_t cycle : cycles) {
            EXPECT_GE(cycle, 6 * 1000 * MS / 85);
            EXPECT_LE(cycle, 6 * 1000 * MS / 60 + 1);
            EXPECT_NEAR(static_cast<double>(cycle), static_cast<double>(cycles[0]), 3.0);
        }
    }
};

TEST_F(RefreshRate, ATapOfEscapeCostsALifeAHoldEndsTheGameAndTheExitBlinksAlike)
{
    for (const Display& display : displays) {
        SCOPED_TRACE(display.name);
        PlayOn(display);
    }
}

}  // namespace
