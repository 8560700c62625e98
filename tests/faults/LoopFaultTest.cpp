// The main loop on the headless platform when the outside world goes away:
// the window closed in the middle of a death, the display lost for seconds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/shell/LoopHarness.h"

namespace {

using LoopFaults = LoopTest;

TEST_F(LoopFaults, AWindowClosedDuringTheDeathSequenceEndsTheLoopAtOnce)
{
    // Escape for one pass gives up the life; the window goes a second into the death.
    script = [](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 5) headlessKeys[KEY_ESCAPE] = true;
        if (pass.dying && pass.inPhase == 5 + 1 + 100) Quit();
    };
    Run();
    ASSERT_FALSE(seen.empty());
    const PassSeen& last = seen.back();
    EXPECT_EQ(last.phase, LOOP_PHASE_PLAY);
    EXPECT_EQ(last.dying, 1) << "the window closed before the death was over";
    EXPECT_EQ(last.inPhase, 5 + 1 + 100);
    EXPECT_EQ(headlessFramesPresented, last.presented) << "nothing more is drawn";
    EXPECT_EQ(PlayState.lives, 2) << "the life is not taken: the loop ended first";
    EXPECT_EQ(PassesIn(LOOP_PHASE_INTRO, 1), 0);
}

// What one pass leaves behind besides the frame: everything the harness
// records and the whole cave.
struct PassState {
    PassSeen seen;
    uint8_t cave[MAP_CELLS];
};

bool SameGame(const PassSeen& a, const PassSeen& b)
{
    return a.phase == b.phase && a.inPhase == b.inPhase && a.clock == b.clock && a.timeLeft == b.timeLeft &&
           a.lives == b.lives && a.levelNumber == b.levelNumber && a.quitCounter == b.quitCounter &&
           a.score == b.score && a.alive1 == b.alive1 && a.dying == b.dying && a.column1 == b.column1 &&
           a.row1 == b.row1 && a.stepDeadline == b.stepDeadline && a.worldDeadline == b.worldDeadline;
}

TEST_F(LoopFaults, ADisplayLostForSecondsStopsTheFramesAndNothingElse)
{
    if (!LevelsLoaded()) GTEST_SKIP() << "needs the built-in levels";
    // Three seconds of play without a frame in the middle of eight, on the
    // first cave with its creatures, boulders and a digging player.
    constexpr int LOST_FROM = 200, LOST_UNTIL = 500, QUIT_AT = 800;
    static std::vector<PassState> states;
    static bool loseDisplay;
    auto runOnce = [this](bool lose) {
        SetUp();
        smallCave = false;
        headlessKeepPresented = true;
        srand(7);
        states.clear();
        loseDisplay = lose;
        script = [](const PassSeen& pass) {
            PassState state{pass, {}};
            memcpy(state.cave, CaveMap, sizeof state.cave);
            states.push_back(state);
            if (pass.phase != LOOP_PHASE_PLAY) return;
            const GameKey walk[4] = {KEY_RIGHT, KEY_DOWN, KEY_RIGHT, KEY_UP};
            headlessKeys[walk[(pass.inPhase / 40) % 4]] = true;
            headlessLockFails = loseDisplay && pass.inPhase >= LOST_FROM && pass.inPhase < LOST_UNTIL;
            if (pass.inPhase == QUIT_AT) Quit();
        };
        Run();
    };

    runOnce(false);
    const std::vector<PassState> reference = states;
    std::vector<uint8_t> referenceFrame(headlessLastPresented, headlessLastPresented + 640 * 480);
    runOnce(true);
    std::vector<uint8_t> frame(headlessLastPresented, headlessLastPresented + 640 * 480);

    ASSERT_EQ(states.size(), reference.size());
    const int play = FirstPass(LOOP_PHASE_PLAY);
    ASSERT_GE(play, 0);
    int differing = 0;
    for (size_t i = 0; i < states.size(); ++i) {
        const bool same = SameGame(states[i].seen, reference[i].seen) &&
                          memcmp(states[i].cave, reference[i].cave, MAP_CELLS) == 0;
        if (!same && differing++ < 3) ADD_FAILURE() << "pass " << i << " plays otherwise without a display";
    }
    EXPECT_EQ(differing, 0);
    // The passes went on: time counted down, the world ticked, the player dug.
    const PassSeen& lostStart = states[play + LOST_FROM].seen;
    const PassSeen& lostEnd = states[play + LOST_UNTIL].seen;
    EXPECT_LT(lostEnd.timeLeft, lostStart.timeLeft);
    EXPECT_NE(lostEnd.worldDeadline, lostStart.worldDeadline);
    EXPECT_NE(lostEnd.column1 * 100 + lostEnd.row1, lostStart.column1 * 100 + lostStart.row1);
    // No frame while lost, one a pass again afterwards, and the same picture.
    EXPECT_EQ(lostEnd.presented, lostStart.presented);
    EXPECT_EQ(states[play + QUIT_AT].seen.presented - lostEnd.presented, QUIT_AT - LOST_UNTIL);
    EXPECT_EQ(reference[play + QUIT_AT].seen.presented - states[play + QUIT_AT].seen.presented,
              LOST_UNTIL - LOST_FROM);
    EXPECT_TRUE(frame == referenceFrame) << "the first frames after the loss show the game as it stands";
}

}  // namespace
