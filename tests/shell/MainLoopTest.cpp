// The whole loop through the headless platform with a hand-driven clock.
#include <gtest/gtest.h>

#include "shell/GameClock.h"
#include "tests/shell/LoopHarness.h"

namespace {

// The hook records a pass before that pass does its work, so a phase's length is the clock
// difference between the first passes of two phases. At 10 ms a pass, 4500 ms gives 450 title
// passes and 2250 ms gives 225 intro passes.
TEST_F(LoopTest, TheTitleLastsFourAndAHalfSecondsAndTheIntroTwoAndAQuarter)
{
    script = [](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_PLAY) Quit();
    };
    Run();
    const int intro = FirstPass(LOOP_PHASE_INTRO), play = FirstPass(LOOP_PHASE_PLAY);
    ASSERT_GE(intro, 0);
    ASSERT_GE(play, 0);
    EXPECT_EQ(seen[0].phase, LOOP_PHASE_TITLE);
    EXPECT_EQ(seen[intro].clock - seen[0].clock, 4500);
    EXPECT_EQ(seen[play].clock - seen[intro].clock, 2250);
    EXPECT_EQ(PassesIn(LOOP_PHASE_TITLE), 450);
    EXPECT_EQ(PassesIn(LOOP_PHASE_INTRO), 225);
    // The frame count is taken before the pass draws, so the first play pass sees just the title
    // and intro frames, one for each of their 675 passes.
    EXPECT_EQ(seen[play].presented, 450 + 225);
}

// A phase's end is tested after its pass has run. With the clock thrown 100 seconds ahead in every
// title and intro pass, each of those phases is left after a single pass, and the play pass that
// quits is the third and last.
TEST_F(LoopTest, EachPhaseRunsAtLeastOnePassAndAPassWithoutAFrameRunsAsUsual)
{
    headlessLockFails = true;
    script = [](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_PLAY) Quit();
        else fakeNow += 100000;  // the clock jumps past the phase's end
    };
    Run();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].phase, LOOP_PHASE_INTRO);
    EXPECT_EQ(seen[2].phase, LOOP_PHASE_PLAY);
    EXPECT_EQ(headlessFramesPresented, 0);
}

// Index 1 is the second level, whose 160 seconds LevelsLoaded also checks. The small cave has to
// be off, because it would overwrite the loaded time with 100.
TEST_F(LoopTest, ALevelOfOneHundredAndSixtySecondsShows160Then159FromTheSecondPass)
{
    if (!LevelsLoaded()) GTEST_SKIP() << "needs the built-in levels";
    GameSettings.levelNumber = 1;
    smallCave = false;
    script = [](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 110) Quit();
    };
    Run();
    const int play = FirstPass(LOOP_PHASE_PLAY);
    ASSERT_GE(play, 0);
    EXPECT_EQ(seen[play].timeLeft, 160);
    // Suppose the first play pass begins at T. Its hook moves the clock to T+10 and the first
    // second drops there, which puts the next deadline at T+1010. Pass 100 only reaches that
    // value, while pass 101 reaches T+1020 and drops the time, so 158 is first recorded at pass
    // 102.
    EXPECT_EQ(seen[play + 1].timeLeft, 159);
    // The next second starts from the moment of the drop; due once the clock is past it.
    EXPECT_EQ(seen[play + 101].timeLeft, 159);
    EXPECT_EQ(seen[play + 102].timeLeft, 158);
}

// The countdown's deadline carries over from one attempt to the next. The intro between them lasts
// 2250 ms, longer than the one-second period, so the deadline has already passed when the level is
// played again.
TEST_F(LoopTest, TheCountdownIsNotRestartedByALevelStart)
{
    // A life given up at once: the repeated level's first pass also drops the time at once.
    script = [](const PassSeen& pass) {
        if (pass.phase != LOOP_PHASE_PLAY) return;
        // The hook runs the script after UseSmallCave, so this 50 replaces the 100 set there, in
        // both attempts. The first drop happens later in the same pass, which is why the following
        // pass records 49.
        if (pass.inPhase == 0) PlayState.timeLeft = 50;
        if (pass.entry == 0 && pass.inPhase == 0) headlessKeys[KEY_ESCAPE] = true;
        if (pass.entry == 1 && pass.inPhase == 1) Quit();
    };
    Run();
    const int second = FirstPass(LOOP_PHASE_PLAY, 1);
    ASSERT_GE(second, 0);
    EXPECT_EQ(seen[second + 1].timeLeft, 49);
}

// Pass ranges include both ends, and -1 to -1 matches no pass. The count carries over from title
// to intro and ends the program at 14: three title and three intro passes make 12, and a fourth
// intro pass makes 14.
struct EscapeCase {
    const char* name;
    int titleFrom, titleTo;  // title passes with Escape held; the title has passes 0..449
    int introFrom, introTo;  // intro passes with Escape held
    bool levelStarts;
    // Quitting in the title still lets the intro run one pass, hence the 1 in the last case,
    // whereas quitting in the intro leads to no play pass.
    int titlePasses, introPasses;
};

TEST_F(LoopTest, EscapeInTheTitleAndIntroCountsTwoAPass)
{
    const EscapeCase cases[] = {
        {"3 + 3 passes start the level", 447, 449, 0, 2, true, 450, 225},
        {"3 + 4 passes end the program", 447, 449, 0, 3, false, 450, 4},
        {"a tap in the title is forgotten at the level start", 449, 449, -1, -1, true, 450, 225},
        {"7 passes in the title end the program", 0, 6, -1, -1, false, 7, 1},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, so each case calls it again to clear the recorded
        // passes, the phase entry counts and the clock. Otherwise FirstPass and PassesIn would mix
        // the cases.
        SetUp();
        script = [&c](const PassSeen& pass) {
            if (pass.phase == LOOP_PHASE_TITLE && pass.inPhase >= c.titleFrom && pass.inPhase <= c.titleTo)
                headlessKeys[KEY_ESCAPE] = true;
            if (pass.phase == LOOP_PHASE_INTRO && pass.inPhase >= c.introFrom &&
                pass.inPhase <= c.introTo)
                headlessKeys[KEY_ESCAPE] = true;
            if (pass.phase == LOOP_PHASE_PLAY) Quit();
        };
        Run();
        EXPECT_EQ(PassesIn(LOOP_PHASE_TITLE), c.titlePasses);
        EXPECT_EQ(PassesIn(LOOP_PHASE_INTRO), c.introPasses);
        const int play = FirstPass(LOOP_PHASE_PLAY);
        EXPECT_EQ(play >= 0, c.levelStarts);
        if (play >= 0) {
            // A level start clears the count, so Escape presses from the title or intro do not add
            // to those made during play.
            EXPECT_EQ(seen[play].quitCounter, 0);
        } else {
            // Read from the live variable, because the last recorded pass was stored before its
            // own Escape was counted.
            EXPECT_EQ(quitCounter, 14);
        }
    }
}

// In play a held Escape adds 1 a pass instead of 2, and the first such pass already kills the
// player. Held in pass 5, it shows as a dead player at pass 6; that pass starts the death
// sequence, which shows at pass 7.
TEST_F(LoopTest, AShortEscapeInPlayCostsALife)
{
    script = [](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_PLAY && pass.entry == 0 && pass.inPhase == 5) headlessKeys[KEY_ESCAPE] = true;
        if (pass.phase == LOOP_PHASE_PLAY && pass.entry == 1) Quit();
    };
    Run();
    const int play = FirstPass(LOOP_PHASE_PLAY);
    ASSERT_GE(play, 0);
    EXPECT_EQ(seen[play + 6].alive1, 0);
    EXPECT_EQ(seen[play + 6].quitCounter, 1);
    EXPECT_EQ(seen[play + 7].dying, 1);
    const int death = play + 6;  // the death sequence started on this pass
    const int intro = FirstPass(LOOP_PHASE_INTRO, 1);
    ASSERT_GE(intro, 0);
    EXPECT_EQ(seen[intro].lives, 1);
    EXPECT_EQ(seen[intro].levelNumber, 0);
    EXPECT_EQ(seen[intro].alive1, 1);
    // Both clocks are taken before the hook adds its 10 ms, so the difference equals the time
    // between the moments the two passes act on: the start of the sequence and its end 4000 ms
    // later.
    EXPECT_EQ(seen[intro - 1].clock - seen[death].clock, 4000) << "the last pass of the death sequence";
    const int again = FirstPass(LOOP_PHASE_PLAY, 1);
    ASSERT_GE(again, 0);
    EXPECT_EQ(seen[again].quitCounter, 0);
}

// The first pass kills the player, yet the count goes on through the death sequence. Fourteen
// passes take 140 ms, well inside its 4000 ms, so no level start clears the count on the way.
TEST_F(LoopTest, EscapeHeldForFourteenPlayPassesEndsTheProgram)
{
    script = [](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_PLAY) headlessKeys[KEY_ESCAPE] = true;
    };
    Run();
    EXPECT_EQ(PassesIn(LOOP_PHASE_PLAY), 14);
    EXPECT_EQ(quitCounter, 14);
}

// Levels are zero-based indexes here, so 3 is level 4 and 7 is level 8. A one-player game starts
// with 2 lives, and finishing a level adds one; after level 8 lives, score and level are those of
// a new game.
struct CompletionCase {
    const char* name;
    int32_t level;
    uint8_t playerCount;
    int onExit;  // which player steps onto the exit
    uint8_t nextPhase;
    int32_t nextLevel, nextLives;
    uint32_t nextScore;
};

TEST_F(LoopTest, ACompletedLevelLeadsToTheNextAndTheEighthBackToTheTitle)
{
    const CompletionCase cases[] = {
        {"level 4, one player", 3, 1, 0, LOOP_PHASE_INTRO, 4, 3, 777},
        {"level 4, player 1 of two", 3, 2, 0, LOOP_PHASE_INTRO, 4, 4, 777},
        {"level 4, player 2 of two", 3, 2, 1, LOOP_PHASE_INTRO, 4, 4, 777},
        {"level 8: a new game at level 1", 7, 1, 0, LOOP_PHASE_TITLE, 0, 2, 0},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameSettings.levelNumber = c.level;
        GameSettings.playerCount = c.playerCount;
        script = [&c](const PassSeen& pass) {
            if (pass.phase == LOOP_PHASE_PLAY && pass.entry == 0 && pass.inPhase == 0) {
                PlayState.score = 777;
                // These values override the 10 diamonds and the distant exit that UseSmallCave has
                // just set. The view is at the origin, so the player's view position is also the
                // map position, and the exit lands under the player. The level is then completed
                // within this same pass.
                PlayState.diamondsNeeded = -1;
                const PlayerRecord& player = PlayerState[c.onExit];
                ExitPosition = {static_cast<uint8_t>(player.viewColumn), static_cast<uint8_t>(player.viewRow)};
            } else if (pass.index > 0 && seen[pass.index - 1].phase == LOOP_PHASE_PLAY) {
                // Quits on the pass right after a play pass, whatever its phase. If the level were
                // not completed at once, that would be a second play pass and the phase check
                // would fail, instead of the loop running on.
                Quit();
            }
        };
        Run();
        ASSERT_GE(seen.size(), 2u);
        const PassSeen& next = seen.back();
        EXPECT_EQ(next.phase, c.nextPhase);
        EXPECT_EQ(next.levelNumber, c.nextLevel);
        EXPECT_EQ(next.lives, c.nextLives);
        EXPECT_EQ(next.score, c.nextScore);
        EXPECT_EQ(seen[seen.size() - 2].phase, LOOP_PHASE_PLAY);
        EXPECT_EQ(PassesIn(LOOP_PHASE_PLAY), 1);
    }
}

// Escape with 0 lives left ends the game, even in trainer mode, where a new game starts with 16000
// lives. Unlike finishing level 8, losing keeps the level index.
TEST_F(LoopTest, GameOverStartsANewGameAtTheSameLevel)
{
    for (int32_t trainer : {0, 1}) {
        SCOPED_TRACE(trainer);
        SetUp();
        GameSettings.levelNumber = 4;
        GameSettings.trainerMode = trainer;
        script = [](const PassSeen& pass) {
            if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 0) {
                PlayState.lives = 0;
                PlayState.score = 300;
                headlessKeys[KEY_ESCAPE] = true;
            }
            if (pass.phase == LOOP_PHASE_TITLE && pass.entry == 1) Quit();
        };
        Run();
        ASSERT_EQ(seen.back().phase, LOOP_PHASE_TITLE);
        EXPECT_EQ(seen.front().lives, trainer ? 16000 : 2);
        EXPECT_EQ(seen.back().lives, trainer ? 16000 : 2);
        EXPECT_EQ(seen.back().levelNumber, 4);
        EXPECT_EQ(seen.back().score, 0u);
    }
}

// The death sequence starts in the very pass that kills the player, so both show in the next
// record. After Escape the sequence starts one pass later than the death.
TEST_F(LoopTest, TheTimeOutKillsOnThePassAfterTheTimeBecameMinusOne)
{
    script = [](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 0) {
            PlayState.timeLeft = 1;  // 0 at the end of this pass, -1 a second later
        }
        if (pass.phase == LOOP_PHASE_INTRO && pass.entry == 1) Quit();
    };
    Run();
    int minusOne = -1;
    for (const PassSeen& pass : seen)
        if (pass.phase == LOOP_PHASE_PLAY && pass.timeLeft == -1) {
            minusOne = pass.index;
            break;
        }
    ASSERT_GE(minusOne, 0);
    EXPECT_EQ(seen[minusOne].alive1, 1);
    EXPECT_EQ(seen[minusOne].dying, 0);
    EXPECT_EQ(seen[minusOne + 1].alive1, 0);
    EXPECT_EQ(seen[minusOne + 1].dying, 1);
    EXPECT_EQ(seen.back().lives, 1);
}

// The hook releases the key after one pass, so the tap has to be remembered until the step. Thirty
// passes cover 300 ms, several step periods, so ending just one column to the left also shows that
// a tap moves the player once.
TEST_F(LoopTest, AKeyTappedBetweenStepsStillMovesThePlayer)
{
    script = [](const PassSeen& pass) {
        if (pass.phase != LOOP_PHASE_PLAY) return;
        if (pass.inPhase == 2) headlessKeys[KEY_LEFT] = true;  // long before the first step at 100 ms
        if (pass.inPhase == 30) Quit();
    };
    Run();
    const int play = FirstPass(LOOP_PHASE_PLAY);
    ASSERT_GE(play, 0);
    EXPECT_EQ(seen[play + 5].column1, 6);
    EXPECT_EQ(seen.back().column1, 5);
}

TEST_F(LoopTest, ATapInTheLastStepPeriodOfADeathCarriesIntoTheRepeatedLevel)
{
    script = [](const PassSeen& pass) {
        if (pass.phase != LOOP_PHASE_PLAY) return;
        // The script runs before the hook advances the clock, so adding passMilliseconds gives the
        // time this pass will act on.
        if (pass.entry == 0 && pass.inPhase == 3) PlayerState[0].alive = 0;
        // The pass that ends the death sequence, when no step falls on it.
        if (pass.entry == 0 && PlayState.dying && ClockAtOrAfter(fakeNow + passMilliseconds, PlayState.deathDeadline)) {
            // Guards the test's premise: a step due on this pass could use up the tap before the
            // level is repeated.
            EXPECT_FALSE(ClockAfter(fakeNow + passMilliseconds, stepDeadline));
            headlessKeys[KEY_RIGHT] = true;
        }
        if (pass.entry == 1 && pass.inPhase == 30) Quit();
    };
    Run();
    const int again = FirstPass(LOOP_PHASE_PLAY, 1);
    ASSERT_GE(again, 0);
    // UseSmallCave replaced the player's record at the start of the repeated level and the tap
    // still moved the player, so the remembered key does not live in that record.
    EXPECT_EQ(seen.back().column1, 7);
}

TEST_F(LoopTest, AWindowCloseEndsTheLoopAtOnceInEveryPhase)
{
    for (uint8_t phase : {LOOP_PHASE_TITLE, LOOP_PHASE_INTRO, LOOP_PHASE_PLAY}) {
        SCOPED_TRACE(phase);
        SetUp();
        script = [phase](const PassSeen& pass) {
            if (pass.phase == phase && pass.inPhase == 3) Quit();
        };
        Run();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().phase, phase);
        EXPECT_EQ(seen.back().inPhase, 3);
        EXPECT_EQ(headlessFramesPresented, seen.back().presented) << "nothing more is drawn";
    }
}

// With a step every 100 ms, pass 15 lies between the first step and the second, so the arrows have
// moved the player exactly one column, from 6 to 7, when the pad is announced.
TEST_F(LoopTest, AJoystickArrivingDuringPlaySteersItsOwnerFromThatPassOn)
{
    // Player 1 owns the joystick, none was there at the start: the arrows
    // steer until the pad is announced, then the pad alone does.
    static int arrival;
    arrival = -1;
    script = [](const PassSeen& pass) {
        if (pass.phase != LOOP_PHASE_PLAY) return;
        if (pass.inPhase == 0) {
            // Has to be set in the first play pass, after UseSmallCave has cleared the player's
            // record. The pad already points left from here on, but has no effect until it is
            // announced.
            PlayerState[0].usesJoystick = 1;
            headlessJoystickDirection = DIR_LEFT;
        }
        headlessKeys[KEY_RIGHT] = true;
        if (pass.inPhase == 15) {
            headlessNextEvent = PLATFORM_EVENT_JOYSTICK_ARRIVED;
            arrival = pass.index;
        }
        if (pass.inPhase == 50) Quit();
    };
    Run();
    ASSERT_GE(arrival, 0);
    EXPECT_EQ(seen[arrival].column1, 7) << "the arrows moved player 1 before";
    EXPECT_TRUE(joystickAvailable);
    EXPECT_LT(seen.back().column1, 7) << "the pad moved player 1 after, the arrows held all along";
}

struct EarlyStepCase {
    const char* name;
    uint8_t playerCount;
    bool secondHolds;
    int movesOnPass;  // play pass after which player 1 has moved; -1 never
};

// Holding a direction brings a step forward on the 65th pass, counted in passes and not in time.
// With two players it comes only when both hold a direction.
TEST_F(LoopTest, AHeldDirectionWaitsAtMostSixtyFivePasses)
{
    const EarlyStepCase cases[] = {
        {"one player", 1, false, 64},
        {"two players, both holding", 2, true, 64},
        {"two players, only player 1 holding", 2, false, -1},
    };
    for (const EarlyStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameSettings.playerCount = c.playerCount;
        GameSettings.playerStepRate = 1;  // a step a second: only the early step comes sooner
        script = [&c](const PassSeen& pass) {
            if (pass.phase != LOOP_PHASE_PLAY) return;
            // Takes effect before the hook's own advance, so the clock stops at the level start
            // and the 1000 ms step deadline cannot be reached.
            if (pass.inPhase == 0) passMilliseconds = 0;  // the clock stands still from here on
            headlessKeys[KEY_LEFT] = true;
            if (c.secondHolds) headlessKeys[KEY_PAD5] = true;
            if (pass.inPhase == 200) Quit();
        };
        Run();
        const int play = FirstPass(LOOP_PHASE_PLAY);
        ASSERT_GE(play, 0);
        int moved = -1;
        // Starts one pass late because the first play record was taken before UseSmallCave placed
        // the player at column 6. A move made in pass 64 shows in record 65, hence the 1
        // subtracted below.
        for (int i = play + 1; i < static_cast<int>(seen.size()); ++i)
            if (seen[i].column1 != 6) {
                moved = i - play - 1;
                break;
            }
        EXPECT_EQ(moved, c.movesOnPass);
    }
}

// Periods are 1000 divided by the rate, rounded down: 28 gives 35 ms and 22 gives 45 ms. A rate of
// 0 plays like 10 steps or 4 ticks a second, giving 100 and 250 ms. Indexes 0 to 7 are levels; -3,
// 8 and 12 fall back to 0.
struct RateCase {
    uint32_t stepRate, tickRate;
    int32_t level;
    int32_t stepPeriod, worldPeriod, playedLevel;
};

TEST_F(LoopTest, ZeroRatesPlayAtTheSlowestRateAndAnUnknownLevelAsTheFirst)
{
    const RateCase cases[] = {
        {0, 0, 12, 100, 250, 0},
        {28, 22, -3, 35, 45, 0},
        {10, 4, 7, 100, 250, 7},
        {0, 22, 8, 100, 45, 0},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stepRate << " " << c.tickRate << " " << c.level);
        SetUp();
        GameSettings.playerStepRate = c.stepRate;
        GameSettings.worldTickRate = c.tickRate;
        GameSettings.levelNumber = c.level;
        script = [](const PassSeen& pass) {
            if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 40) Quit();
        };
        Run();
        const int play = FirstPass(LOOP_PHASE_PLAY);
        ASSERT_GE(play, 0);
        // Both deadlines are set at the level start from the clock the first play pass begins
        // with, so the differences are the exact periods.
        EXPECT_EQ(seen[play].stepDeadline - seen[play].clock, c.stepPeriod);
        EXPECT_EQ(seen[play].worldDeadline - seen[play].clock, c.worldPeriod);
        // The index is already corrected when the intro begins, so the intro and the level played
        // agree.
        EXPECT_EQ(seen[FirstPass(LOOP_PHASE_INTRO)].levelNumber, c.playedLevel);
        EXPECT_EQ(seen[play].levelNumber, c.playedLevel);
    }
}

}  // namespace
