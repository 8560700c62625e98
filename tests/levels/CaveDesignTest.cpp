// The ideas of the designed caves, played out by the real world steps: the
// mechanisms each cave is built around deliver what the cave needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "player/Player.h"
#include "shell/GameClock.h"
#include "tests/support/TestSupport.h"
#include "world/World.h"

namespace {

class CaveDesign : public testing::Test {
protected:
    int32_t worldDue = 0;

    void SetUp() override
    {
        ResetProgram();
        UseFakeClock(1000);
        srand(7);
        ApplyScreenMode(4);  // the whole cave width on screen: no sideways scrolling
        GameSettings.playerCount = 1;
    }
    void TearDown() override { UseRealClock(); }

    void Start(int level)
    {
        GameSettings.levelNumber = level;
        StartLevel();
        worldDue = fakeNow + 250;  // the slowest world speed
    }

    // The play pass without drawing or players, 5 ms apart.
    void RunFor(int ms)
    {
        for (int32_t end = fakeNow + ms; ClockAfter(end, fakeNow); fakeNow += 5) {
            MoveFireflies();
            MoveButterflies();
            StepMagicWalls();
            StepSieveWalls();
            StepExplosions();
            if (ClockAfter(fakeNow, worldDue)) {
                WorldTick();
                worldDue += 250;
            }
        }
    }

    // Player 1 leaves its start and is put down at (column, row).
    static void PutPlayer(int column, int row)
    {
        CaveMap[CellIndex(PlayerState[0].viewColumn, PlayerState[0].viewRow)] = CELL_SPACE;
        PlayerState[0].viewColumn = static_cast<uint8_t>(column);
        PlayerState[0].viewRow = static_cast<uint8_t>(row);
        CaveMap[CellIndex(column, row)] = CELL_PLAYER;
    }

    // Steps at the slowest player speed, the world running in between.
    void Walk(Direction direction, int steps)
    {
        for (int i = 0; i < steps; ++i) {
            StepPlayer(PlayerState[0], direction);
            RunFor(100);
        }
    }

    static int Count(CellCode code, int column0, int row0, int column1, int row1)
    {
        int count = 0;
        for (int row = row0; row <= row1; ++row)
            for (int column = column0; column <= column1; ++column)
                if (CaveMap[CellIndex(column, row)] == code) ++count;
        return count;
    }
};

}  // namespace

TEST_F(CaveDesign, Level2TheSieveLetsTheShelfDiamondsIntoTheRoomBelow)
{
    Start(1);
    PutPlayer(14, 15);
    Walk(DIR_RIGHT, 9);
    RunFor(4000);
    EXPECT_EQ(Count(CELL_DIAMOND, 15, 17, 22, 19), 8);
    EXPECT_EQ(Count(CELL_DIAMOND, 15, 14, 22, 15), 0);
    EXPECT_EQ(PlayerState[0].alive, 1);
}

TEST_F(CaveDesign, Level5TheMagicWallFillsTheBasinWithDiamonds)
{
    Start(4);
    PutPlayer(9, 19);
    Walk(DIR_RIGHT, 20);
    RunFor(8000);
    EXPECT_EQ(Count(CELL_DIAMOND, 10, 21, 28, 24), 76);
    EXPECT_EQ(PlayerState[0].alive, 1);
    // With the 64 lying in the cave that is enough.
    EXPECT_GE(76 + 64, LevelParameters[4].diamondsNeeded);
}

TEST_F(CaveDesign, Level6TheAmoebaChamberTurnsIntoDiamondsInTime)
{
    Start(5);
    int seconds = 0;
    while (Count(CELL_AMOEBA, 17, 10, 26, 19) > 0 && seconds < LevelParameters[5].timeSeconds) {
        RunFor(1000);
        ++seconds;
    }
    EXPECT_LT(seconds, LevelParameters[5].timeSeconds - 40) << "time left to collect it";
    const int diamonds = Count(CELL_DIAMOND, 17, 10, 26, 19);
    EXPECT_GE(diamonds, 90);
    for (uint32_t i = 0; i < ButterflyList.count; ++i) {
        const CreatureRecord& butterfly = ButterflyList.entries[i];
        if (butterfly.column >= 17 && butterfly.column <= 26 && butterfly.row >= 10 && butterfly.row <= 19) {
            EXPECT_EQ(butterfly.inUse, 0) << "a butterfly inside met the amoeba";
        }
    }
    EXPECT_EQ(CaveMap[CellIndex(16, 15)], CELL_DIAMOND) << "the gate held";
}

TEST_F(CaveDesign, Level7TheAmoebaCageTurnsIntoDiamondsInTime)
{
    Start(6);
    int seconds = 0;
    while (Count(CELL_AMOEBA, 13, 2, 18, 4) > 0 && seconds < LevelParameters[6].timeSeconds) {
        RunFor(1000);
        ++seconds;
    }
    EXPECT_LT(seconds, LevelParameters[6].timeSeconds - 20);
    EXPECT_GE(Count(CELL_DIAMOND, 13, 2, 18, 4), 9);
    EXPECT_EQ(CaveMap[CellIndex(19, 4)], CELL_DIAMOND) << "the gate held";
}

// The first boulder in the top corridor falls onto the butterfly circling
// under its hole, if the player steps off the dirt plug at the right moment.
TEST_F(CaveDesign, Level8ABoulderDroppedInTimeCrushesAButterfly)
{
    bool crushed = false;
    for (int wait = 0; wait < 1000 && !crushed; wait += 125) {
        SCOPED_TRACE(wait);
        ResetProgram();
        ApplyScreenMode(4);
        GameSettings.playerCount = 1;
        Start(7);
        const int diamonds = Count(CELL_DIAMOND, 0, 0, 39, 31);
        PutPlayer(9, 4);
        Walk(DIR_RIGHT, 1);  // onto the plug under the boulder
        RunFor(wait);
        Walk(DIR_RIGHT, 1);  // and off it again
        RunFor(10000);    // the blast's diamonds fall to the floor of the hall
        EXPECT_EQ(PlayerState[0].alive, 1);
        if (ButterflyList.entries[0].inUse == 0) {
            crushed = true;
            EXPECT_GE(Count(CELL_DIAMOND, 0, 0, 39, 31), diamonds + 8) << "the blast's diamonds";
        }
    }
    EXPECT_TRUE(crushed);
}

// Left alone, the caves settle and their creatures move off; the exit and
// the diamonds stay within reach.
TEST_F(CaveDesign, SettledCavesKeepTheirDiamondsAndExitInReach)
{
    for (int level = 1; level < LEVEL_COUNT; ++level) {
        for (uint8_t extended : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "level " << level + 1 << (extended ? " extended" : " normal"));
            ResetProgram();
            ApplyScreenMode(4);
            GameSettings.playerCount = 1;
            GameSettings.extendedRules = extended;
            auto reachable = [](int& diamonds) {
                bool seen[MAP_CELLS] = {};
                int todo[MAP_CELLS];
                int count = 0;
                const int start = CellIndex(PlayerState[0].viewColumn, PlayerState[0].viewRow);
                seen[start] = true;
                todo[count++] = start;
                diamonds = 0;
                while (count > 0) {
                    const int at = todo[--count];
                    const int column = at % MAP_COLUMNS, row = at / MAP_COLUMNS;
                    const int next[4][2] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
                    for (const auto& n : next) {
                        if (n[0] < 0 || n[0] >= MAP_COLUMNS || n[1] < 0 || n[1] >= MAP_ROWS) continue;
                        const int i = CellIndex(n[0], n[1]);
                        const CellCode code = CaveMap[i];
                        if (seen[i] || !(code < 20 || code == CELL_DIAMOND || code == CELL_PLAYER)) continue;
                        seen[i] = true;
                        if (code == CELL_DIAMOND) ++diamonds;
                        todo[count++] = i;
                    }
                }
                const int besideExit[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : besideExit) {
                    const int column = ExitPosition.column + d[0], row = ExitPosition.row + d[1];
                    if (column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS && seen[CellIndex(column, row)])
                        return true;
                }
                return false;
            };
            Start(level);
            int before = 0, after = 0;
            EXPECT_TRUE(reachable(before));
            RunFor(20000);
            EXPECT_TRUE(reachable(after)) << "the exit";
            EXPECT_GE(after, std::min(before - 15, static_cast<int>(LevelParameters[level].diamondsNeeded)));
        }
    }
}

namespace {

// The cells of a shortest way from `from` to `to` through cells a player
// walks, digs or collects through (both ends included); empty if there is none.
std::vector<int> ShortestWay(int from, int to)
{
    std::vector<int> previous(MAP_CELLS, -1);
    std::vector<int> queue = {from};
    previous[from] = from;
    for (size_t next = 0; next < queue.size(); ++next) {
        const int at = queue[next];
        if (at == to) break;
        const int column = at % MAP_COLUMNS, row = at / MAP_COLUMNS;
        const int steps[4][2] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
        for (const auto& step : steps) {
            if (step[0] < 0 || step[0] >= MAP_COLUMNS || step[1] < 0 || step[1] >= MAP_ROWS) continue;
            const int i = CellIndex(step[0], step[1]);
            if (previous[i] >= 0 || !PlayerEnters(CaveMap[i])) continue;
            previous[i] = at;
            queue.push_back(i);
        }
    }
    std::vector<int> way;
    if (previous[to] < 0) return way;
    for (int at = to; at != from; at = previous[at]) way.push_back(at);
    way.push_back(from);
    return way;
}

}  // namespace

// The maze: the nearest diamond and the exit are a short walk from the start,
// and the fast amoeba leaves that walk open long enough at the slowest player
// speed, but fills the maze soon after.
TEST_F(CaveDesign, Level4TheAmoebaLeavesTimeForADiamondAndTheExit)
{
    Start(3);
    const int start = CellIndex(PlayerState[0].viewColumn, PlayerState[0].viewRow);
    std::vector<int> toDiamond;
    for (int i = 0; i < MAP_CELLS; ++i) {
        if (CaveMap[i] != CELL_DIAMOND) continue;
        std::vector<int> way = ShortestWay(start, i);
        if (!way.empty() && (toDiamond.empty() || way.size() < toDiamond.size())) toDiamond = way;
    }
    ASSERT_FALSE(toDiamond.empty());
    const int besideExit = CellIndex(ExitPosition.column - 1, ExitPosition.row);
    std::vector<int> toExit = ShortestWay(toDiamond.front(), besideExit);
    ASSERT_FALSE(toExit.empty());
    const int steps = static_cast<int>(toDiamond.size() + toExit.size());
    EXPECT_LT(steps * 100, LevelParameters[3].timeSeconds * 1000 / 4);

    RunFor(steps * 100 + 3000);
    for (const std::vector<int>* way : {&toDiamond, &toExit})
        for (int cell : *way) EXPECT_NE(CaveMap[cell], CELL_AMOEBA) << cell % MAP_COLUMNS << ", " << cell / MAP_COLUMNS;

    RunFor(30000);
    EXPECT_GT(Count(CELL_AMOEBA, 0, 0, 39, 31) + Count(CELL_BOULDER, 0, 0, 39, 31), 100) << "a real threat";
}

// Cave 3: digging down the dirt pocket beside the amoeba's gate leaves the
// gate shut under both rule sets; only taking a gate diamond opens it.
TEST_F(CaveDesign, Level3DiggingBesideTheGateLeavesItShut)
{
    for (uint8_t extended : {0, 1}) {
        SCOPED_TRACE(extended ? "extended rules" : "normal rules");
        ResetProgram();
        ApplyScreenMode(4);
        GameSettings.playerCount = 1;
        GameSettings.extendedRules = extended;
        Start(2);
        PutPlayer(30, 1);
        Walk(DIR_DOWN, 3);
        Walk(DIR_UP, 3);
        RunFor(20000);
        EXPECT_EQ(PlayerState[0].alive, 1);
        EXPECT_EQ(CaveMap[CellIndex(31, 2)], CELL_DIAMOND);
        EXPECT_EQ(CaveMap[CellIndex(31, 3)], CELL_DIAMOND);
        EXPECT_EQ(Count(CELL_AMOEBA, 0, 0, 39, 31), Count(CELL_AMOEBA, 32, 2, 36, 3)) << "amoeba out of its box";
    }
}

// Cave 6: with the way to the gate dug, no boulder rolls onto the doorstep
// that would shut a player inside the chamber.
TEST_F(CaveDesign, Level6NothingRollsOntoTheChambersDoorstep)
{
    for (uint8_t extended : {0, 1}) {
        SCOPED_TRACE(extended ? "extended rules" : "normal rules");
        ResetProgram();
        ApplyScreenMode(4);
        GameSettings.playerCount = 1;
        GameSettings.extendedRules = extended;
        Start(5);
        PutPlayer(15, 12);
        Walk(DIR_DOWN, 3);  // down to the doorstep (15, 15)
        Walk(DIR_UP, 3);
        RunFor(10000);
        EXPECT_EQ(PlayerState[0].alive, 1);
        EXPECT_NE(CaveMap[CellIndex(15, 15)], CELL_BOULDER);
        EXPECT_NE(CaveMap[CellIndex(15, 14)], CELL_BOULDER);
    }
}
