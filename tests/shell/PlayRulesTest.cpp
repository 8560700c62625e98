// The exit, the time-out, the death sequence, extra lives and the flashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/headless/Headless.h"
#include "player/Player.h"
#include "shell/GameClock.h"
#include "shell/PlayRules.h"
#include "tests/support/TestSupport.h"

namespace {

// Calls the rules directly, without the loop: a test draws a cave from text, places player records
// on it, moves fakeNow by hand and reads the cave back as text. The clock starts at 1000, and the
// tests count from 2 lives and a first threshold of 500.
class PlayRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        ResetHeadless();
        UseFakeClock(1000);
        ApplyScreenMode(0);
        GameSettings.playerCount = 1;
        PlayState.lives = 2;
        PlayState.nextBonusScore = 500;
    }
    void TearDown() override { UseRealClock(); }

    // Builds a fresh record from a map position. The record holds view positions, so Viewport must
    // be set before the call: with originColumn 20, map column 30 becomes viewColumn 10. The cave
    // is not touched; a test that needs the player's cell draws it. The reference lets a caller
    // change the record further.
    static PlayerRecord& Place(int index, int column, int row)
    {
        PlayerRecord& player = PlayerState[index];
        player = PlayerRecord{};
        player.viewColumn = static_cast<uint8_t>(column - Viewport.originColumn);
        player.viewRow = static_cast<uint8_t>(row - Viewport.originRow);
        player.partner = static_cast<uint8_t>(1 - index);
        player.isFirstPlayer = index == 0;
        player.alive = 1;
        return player;
    }
    // One play pass of the rules around a step of player 1.
    static void StepAndCheck(Direction direction)
    {
        // The order matters: CheckExit has to see the diamond count, and CheckBonusLives the
        // score, that this very step left.
        StepPlayer(PlayerState[0], direction);
        CheckExit();
        CheckBonusLives();
    }
};

TEST_F(PlayRulesTest, TheLastNeededDiamondOpensTheExitInTheSamePass)
{
    DrawCave({"Pd-dE"}, 1, 1, CELL_STEEL);
    ExitPosition = {5, 1};
    PlayState.diamondsNeeded = 1;
    PlayState.diamondValue = 5;
    Place(0, 1, 1);

    StepAndCheck(DIR_RIGHT);
    // Taking the diamond brings the count from 1 to 0, and opening the exit moves it on to -1, so
    // the opening does not happen again on the next pass.
    EXPECT_EQ(PlayState.diamondsNeeded, -1);
    EXPECT_EQ(CaveText(1, 1, 5, 1), "~P~dS");  // every empty cell flashes; the exit shows steel

    StepAndCheck(DIR_RIGHT);  // a flash cell is an ordinary step
    StepAndCheck(DIR_RIGHT);  // one more diamond: the count goes on below 0
    EXPECT_EQ(PlayState.diamondsNeeded, -2);
    EXPECT_EQ(PlayState.score, 10u);
    // The player left columns 2 and 3 as plain space; a restarted flash would have filled them
    // again. The exit in column 5 now shows space, which lets the next step in.
    EXPECT_EQ(CaveText(1, 1, 5, 1), "~--P-") << "the exit flash is not started again";
    EXPECT_EQ(PlayState.levelComplete, 0);

    StepAndCheck(DIR_RIGHT);
    EXPECT_EQ(PlayState.levelComplete, 1);
}

TEST_F(PlayRulesTest, TheOpenExitShowsSteelForTwoPassesAndSpaceForFour)
{
    DrawCave({"PE"}, 1, 1, CELL_STEEL);
    ExitPosition = {2, 1};
    PlayState.diamondsNeeded = -1;
    Place(0, 1, 1);
    std::string shown;
    for (int pass = 0; pass < 12; ++pass) {
        EXPECT_FALSE(CheckExit());
        shown += CharFromCell(CaveMap[CellIndex(2, 1)]);
    }
    // Two rounds of a cycle of six passes.
    EXPECT_EQ(shown, "SS----SS----");
    // While it shows steel the player cannot go in.
    exitBlink = 0;
    // Draws the steel that the first pass of the cycle shows, so the step after it runs into a
    // wall.
    CheckExit();
    StepPlayer(PlayerState[0], DIR_RIGHT);
    EXPECT_EQ(PlayerState[0].viewColumn, 1);
}

TEST_F(PlayRulesTest, AtTwoHundredPointsADiamondTheThirdBringsTheFirstExtraLife)
{
    DrawCave({"Pddd"}, 1, 1, CELL_STEEL);
    // Far from the row being walked, so the opening exit does not get in the way.
    ExitPosition = {30, 22};
    PlayState.diamondsNeeded = 1;
    PlayState.diamondValue = 200;
    Place(0, 1, 1);
    const struct {
        uint32_t score;
        int32_t needed;
        int32_t lives;
        uint32_t nextBonus;
    } after[] = {{200, -1, 2, 500}, {400, -2, 2, 500}, {600, -3, 3, 1000}};
    // 200 and 400 stay below 500. The third diamond makes 600, which gives one life and raises the
    // threshold to 1000.
    for (const auto& expected : after) {
        StepAndCheck(DIR_RIGHT);
        EXPECT_EQ(PlayState.score, expected.score);
        EXPECT_EQ(PlayState.diamondsNeeded, expected.needed);
        EXPECT_EQ(PlayState.lives, expected.lives);
        EXPECT_EQ(PlayState.nextBonusScore, expected.nextBonus);
    }
}

TEST_F(PlayRulesTest, EitherPlayerOfATwoPlayerGameCompletesTheLevelButPlayerTwoAloneNeverDoes)
{
    const struct {
        const char* name;
        uint8_t playerCount;
        int onExit;  // the record standing on the exit
        bool completes;
    } cases[] = {
        {"player 1 of one", 1, 0, true},
        {"player 1 of two", 2, 0, true},
        {"player 2 of two", 2, 1, true},
        {"player 2's unused record", 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayState.levelComplete = 0;
        PlayState.diamondsNeeded = -1;
        GameSettings.playerCount = c.playerCount;
        DrawCave({}, 0, 0, CELL_DIRT);
        // Set before the calls of Place, which subtract this origin.
        Viewport = {20, 18};  // wherever the view has scrolled, map positions count
        ExitPosition = {30, 22};
        Place(0, 22, 20);
        Place(1, 24, 20);
        // Replaces one of the two records just placed, leaving the other player away from the
        // exit.
        Place(c.onExit, 30, 22);
        exitBlink = 2;  // the exit shows space on this pass
        EXPECT_EQ(CheckExit(), c.completes);
        EXPECT_EQ(PlayState.levelComplete, c.completes ? 1 : 0);
    }
}

TEST_F(PlayRulesTest, TimeOutKillsBothAndTheDeathSequenceRunsFourSeconds)
{
    GameSettings.playerCount = 2;
    DrawCave({}, 0, 0, CELL_DIRT);
    Place(0, 5, 5);
    Place(1, 9, 5);
    // At 0 the player still lives; the time is out once it falls below.
    PlayState.timeLeft = 0;
    EXPECT_FALSE(CheckTimeOut());
    EXPECT_EQ(PlayerState[0].alive, 1);
    PlayState.timeLeft = -1;
    EXPECT_TRUE(CheckTimeOut());
    EXPECT_EQ(PlayerState[0].alive, 0);
    EXPECT_EQ(PlayerState[1].alive, 0);

    EXPECT_FALSE(HandleDeath());  // starts the sequence on the same pass
    EXPECT_EQ(PlayState.dying, 1);
    // The 3 by 3 blocks around columns 5 and 9 cover columns 4 to 6 and 8 to 10, with the dirt of
    // column 7 between them.
    EXPECT_EQ(CaveText(4, 4, 7, 3), "ddd.ddd\nddd.ddd\nddd.ddd") << "both players' blocks become diamonds";
    // Four seconds after the 1000 at which the clock stands. The sequence is over when the clock
    // reaches the deadline, so 4999 is still too early.
    EXPECT_EQ(PlayState.deathDeadline, 5000);
    fakeNow = 4999;
    EXPECT_FALSE(HandleDeath());
    fakeNow = 5000;
    EXPECT_TRUE(HandleDeath());
    EXPECT_EQ(PlayState.dying, 0);
    EXPECT_EQ(PlayState.deathDeadline, 0);
}

TEST_F(PlayRulesTest, WithOneOfTwoPlayersDeadNothingHappens)
{
    GameSettings.playerCount = 2;
    DrawCave({}, 0, 0, CELL_DIRT);
    Place(0, 5, 5).alive = 0;
    Place(1, 9, 5);
    srand(7);
    // A running collapse would empty about 11 cells a pass, so 50 passes would surely leave spaces
    // to find.
    for (int pass = 0; pass < 50; ++pass) EXPECT_FALSE(HandleDeath());
    EXPECT_EQ(PlayState.dying, 0);
    EXPECT_EQ(CaveText(1, 1, 38, 30).find('-'), std::string::npos) << "no collapse";
}

TEST_F(PlayRulesTest, TheCollapseEmptiesAboutOneInteriorCellInAHundredPerPassAndSparesTheBorder)
{
    DrawCave({}, 0, 0, CELL_DIRT);
    PlayState.dying = 1;
    // Far beyond the clock's 1000, so the sequence cannot end during the 400 passes. Setting
    // `dying` by hand also skips the start with its diamonds.
    PlayState.deathDeadline = 1000000;
    srand(12345);
    auto countSpaces = [] {
        int spaces = 0;
        for (int row = 1; row <= 30; ++row)
            for (int column = 1; column <= 38; ++column) spaces += CaveMap[CellIndex(column, row)] == CELL_SPACE;
        return spaces;
    };
    EXPECT_FALSE(HandleDeath());
    const int afterOne = countSpaces();  // 1140 interior cells, about 11 expected
    // Wide bounds around the expected 11, as the number depends on the random draws.
    EXPECT_GE(afterOne, 2);
    EXPECT_LE(afterOne, 30);
    for (int pass = 1; pass < 400; ++pass) HandleDeath();
    // A cell outlasts 400 passes with a chance of about 0.99 to the power 400, or 2 %, so some
    // 1120 should be empty, well above the 1026 asked for.
    EXPECT_GT(countSpaces(), 1140 * 9 / 10);
    EXPECT_EQ(CaveText(0, 0, 40, 1), std::string(40, '.'));
    EXPECT_EQ(CaveText(0, 31, 40, 1), std::string(40, '.'));
    // The right column equals the left one, so the check for spaces below covers both.
    EXPECT_EQ(CaveText(0, 0, 1, 32), CaveText(39, 0, 1, 32));
    EXPECT_EQ(CaveText(0, 0, 1, 32).find('-'), std::string::npos);
}

TEST_F(PlayRulesTest, EachThresholdGivesOneLifeOnePerPassAndNoneAfterSixThousand)
{
    PlayState.score = 499;
    CheckBonusLives();
    EXPECT_EQ(PlayState.lives, 2);
    PlayState.score = 20000;
    // The threshold after each call. The score is past all of them, yet a call grants one life, so
    // five calls bring 2 lives to 7.
    const uint32_t nextThresholds[] = {1000, 1500, 2000, 2500, 6000};
    for (uint32_t next : nextThresholds) {
        CheckBonusLives();
        EXPECT_EQ(PlayState.nextBonusScore, next);
    }
    EXPECT_EQ(PlayState.lives, 7);
    DrawCave({"---"}, 1, 1, CELL_STEEL);
    CheckBonusLives();  // 6000: the last life, with its flash
    EXPECT_EQ(PlayState.lives, 8);
    EXPECT_EQ(CaveText(1, 1, 3, 1), "+++");
    // Drawn anew to remove the last flash, so that a further one would show.
    DrawCave({"---"}, 1, 1, CELL_STEEL);
    for (uint32_t score : {20000u, 100000u, 0xFFFFFFFFu}) {
        PlayState.score = score;
        CheckBonusLives();
    }
    EXPECT_EQ(PlayState.lives, 8);
    EXPECT_EQ(CaveText(1, 1, 3, 1), "---");
}

// Runs both flashes at once over the same cave, each with its own cells, step counter and
// deadline.
TEST_F(PlayRulesTest, EachFlashEndsWhenItsOwnStepCounterPassesItsLastEntryAndClearsOnlyItsOwnCells)
{
    DrawCave({"--..--"}, 1, 1, CELL_STEEL);
    exitFlashStep = 5;  // left over from earlier passes: a start does not reset it
    StartExitFlash();
    EXPECT_EQ(CaveText(1, 1, 6, 1), "~~..~~");
    // The extra-life flash fills empty cells and this is the only one left, the others being taken
    // by the exit flash.
    CaveMap[CellIndex(3, 1)] = CELL_SPACE;  // dug while the exit flash shows
    StartBonusFlash();
    EXPECT_EQ(CaveText(1, 1, 6, 1), "~~+.~~");

    struct Tick {
        int32_t now;
        const char* cave;
        uint8_t exitFrame;
    };
    // Exit flash every 7 ms from 1007, the extra-life flash every 12 ms from 1012.
    const Tick ticks[] = {
        {1006, "~~+.~~", 0}, {1007, "~~+.~~", 1}, {1014, "~~+.~~", 0}, {1021, "--+.--", 3},
    };
    for (const Tick& tick : ticks) {
        // Starting from step 5, the exit flash moves to 6 at 1007 and 7 at 1014, and at 1021 it
        // runs past its end: its cells become space and the counter returns to 0.
        fakeNow = tick.now;
        TickExitFlash();
        TickBonusFlash();
        EXPECT_EQ(CaveText(1, 1, 6, 1), tick.cave) << "at " << tick.now;
        EXPECT_EQ(exitFlashFrame, tick.exitFrame) << "at " << tick.now;
    }
    EXPECT_EQ(exitFlashStep, 0);
    // The extra-life flash started with its counter at 0: it lasts 32 of its steps.
    int steps = bonusFlashStep;
    // `steps` begins with the steps already taken during the ticks above, and 12 ms more bring one
    // step a round. The limit of 100 keeps a flash that does not end from looping forever.
    while (CaveMap[CellIndex(3, 1)] == CELL_BONUS_FLASH && steps < 100) {
        fakeNow += 12;
        TickBonusFlash();
        ++steps;
    }
    EXPECT_EQ(steps, 32);
    EXPECT_EQ(bonusFlashFrame, BonusFlashSequence[0]);
    EXPECT_EQ(CaveText(1, 1, 6, 1), "---.--");
}

}  // namespace
