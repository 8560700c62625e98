// Plays the tutorial cave from its start through a fixed list of directions:
// two diamonds, a walk under a boulder, the crush, the lost life and the
// replayed level. A regression guard for the whole pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "tests/shell/LoopHarness.h"

namespace {

struct Attempt {
    const Direction* directions;
    int count;
};

// Player 1 starts at (1, 1): a diamond to its right and one below that, the
// boulder at (7, 6) resting on dirt at (7, 7).
const Direction firstAttempt[] = {
    DIR_RIGHT,                                               // (2, 1): diamond
    DIR_DOWN,                                                // (2, 2): diamond
    DIR_DOWN, DIR_DOWN, DIR_DOWN, DIR_DOWN, DIR_DOWN,        // down to (2, 7)
    DIR_RIGHT, DIR_RIGHT, DIR_RIGHT, DIR_RIGHT, DIR_RIGHT,  // along row 7 to (7, 7), under the boulder
    DIR_DOWN,                                                // (7, 8): the boulder loses its support
};
const Direction secondAttempt[] = {DIR_RIGHT};

class ScriptedRunTest : public LoopTest {
protected:
    static inline int stepsTaken[2];       // per attempt
    static inline int32_t lastStepDeadline;
    static inline int stepPass[2][32];     // pass index after each step of each attempt
    static inline std::string caveWhenCrushed;

    static GameKey KeyFor(Direction direction)
    {
        switch (direction) {
        case DIR_LEFT: return KEY_LEFT;
        case DIR_RIGHT: return KEY_RIGHT;
        case DIR_UP: return KEY_UP;
        default: return KEY_DOWN;
        }
    }

    // Holds the key of the attempt's next direction until a step has used it.
    static void Drive(const PassSeen& pass)
    {
        if (pass.phase != LOOP_PHASE_PLAY) return;
        const int attempt = pass.entry;
        if (attempt > 1) return Quit();
        if (pass.inPhase > 0 && stepDeadline != lastStepDeadline) {
            int& taken = stepsTaken[attempt];
            if (taken < 32) stepPass[attempt][taken] = pass.index;
            taken++;
        }
        lastStepDeadline = stepDeadline;
        if (attempt == 0 && !PlayerState[0].alive && caveWhenCrushed.empty()) caveWhenCrushed = CaveText(5, 5, 5, 5);
        const Direction* list = attempt == 0 ? firstAttempt : secondAttempt;
        const int count = attempt == 0 ? int(std::size(firstAttempt)) : int(std::size(secondAttempt));
        if (stepsTaken[attempt] < count) headlessKeys[KeyFor(list[stepsTaken[attempt]])] = true;
        if (attempt == 1 && pass.inPhase == 40) Quit();
    }
};

TEST_F(ScriptedRunTest, TheTutorialFromItsStartToALostLifeAndBack)
{
    if (!LevelsLoaded()) GTEST_SKIP() << "needs the built-in levels";
    smallCave = false;
    GameSettings.levelNumber = 0;
    srand(2024);
    stepsTaken[0] = stepsTaken[1] = 0;
    caveWhenCrushed.clear();
    lastStepDeadline = 0;
    script = Drive;
    Run();

    const int play = FirstPass(LOOP_PHASE_PLAY);
    ASSERT_GE(play, 0);
    EXPECT_EQ(seen[play].column1, 1);
    EXPECT_EQ(seen[play].row1, 1);
    EXPECT_EQ(seen[play].timeLeft, 240);

    // After two steps: both diamonds taken, the path dug.
    ASSERT_GE(stepsTaken[0], 13);
    const PassSeen& afterTwo = seen[stepPass[0][1]];
    EXPECT_EQ(afterTwo.score, 10u);
    EXPECT_EQ(afterTwo.column1, 2);
    EXPECT_EQ(afterTwo.row1, 2);

    // Standing at (7, 8) under the boulder's column, until the boulder lands on the player.
    const PassSeen& under = seen[stepPass[0][12]];
    EXPECT_EQ(under.column1, 7);
    EXPECT_EQ(under.row1, 8);
    EXPECT_EQ(under.alive1, 1);
    int crushed = -1;
    for (int i = stepPass[0][12]; i < static_cast<int>(seen.size()); ++i)
        if (!seen[i].alive1) {
            crushed = i;
            break;
        }
    ASSERT_GE(crushed, 0);
    EXPECT_EQ(seen[crushed].phase, LOOP_PHASE_PLAY);
    EXPECT_EQ(seen[crushed].entry, 0);
    EXPECT_EQ(seen[crushed].column1, 7);
    EXPECT_EQ(seen[crushed].row1, 8);
    EXPECT_EQ(seen[crushed].dying, 1);
    // The landing boulder's block and then the player's block turned into diamonds.
    EXPECT_EQ(caveWhenCrushed, "....d\n.dddd\n-ddd.\n.ddd.\n.ddd.");
    // Within a second: the boulder needs a tick to start falling, one to fall, one to land.
    EXPECT_LE(seen[crushed].clock - under.clock, 1000);

    // The life is lost, the level replayed from its start with the score kept.
    const int again = FirstPass(LOOP_PHASE_PLAY, 1);
    ASSERT_GE(again, 0);
    EXPECT_EQ(seen[again].lives, 1);
    EXPECT_EQ(seen[again].score, 10u);
    EXPECT_EQ(seen[again].column1, 1);
    EXPECT_EQ(seen[again].row1, 1);
    EXPECT_GE(seen[again].clock - seen[crushed].clock, 4000 + 2250);
    ASSERT_GE(stepsTaken[1], 1);
    EXPECT_EQ(seen[stepPass[1][0]].score, 15u);
    EXPECT_EQ(seen.back().column1, 2);
    EXPECT_EQ(PlayState.diamondsCollected, 1);
    EXPECT_EQ(PlayState.diamondsNeeded, 29);
    // The fresh cave around the start: the second diamond is back, the taken one gone.
    EXPECT_EQ(CaveText(0, 0, 4, 3), "....\n.-P.\n..d.");
}

}  // namespace
