#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "shell/GameClock.h"

TEST(TestSupport, DrawnCaveReadsBackAndOutsideIsSteel)
{
    DrawCave({"-.d", "oPS"}, 5, 6, CELL_SPACE);
    EXPECT_EQ(CaveText(5, 6, 3, 2), "-.d\noPS");
    EXPECT_EQ(CaveMap[CellIndex(6, 7)], CELL_PLAYER);
    EXPECT_EQ(CellAt(-1, 0), CELL_STEEL);
    EXPECT_EQ(CellAt(0, MAP_ROWS), CELL_STEEL);
    EXPECT_EQ(CellAtIndex(MAP_CELLS), CELL_STEEL);
}

TEST(TestSupport, EveryLegendCharacterRoundTrips)
{
    for (const char* c = "-.,dDoOSWXM=aFBP*+~12E"; *c; ++c) {
        CellFromCharResult cell = CellFromChar(*c);
        ASSERT_TRUE(cell.valid) << *c;
        EXPECT_TRUE(IsKnownCellCode(cell.code)) << *c;
        EXPECT_EQ(CharFromCell(cell.code), *c);
    }
}

TEST(GameClock, ComparisonsSurviveTheWrap)
{
    EXPECT_TRUE(ClockAfter(INT32_MIN, INT32_MAX));  // one tick after the wrap
    EXPECT_FALSE(ClockAfter(5, 5));
    EXPECT_TRUE(ClockAtOrAfter(5, 5));
    EXPECT_EQ(ClockPlus(INT32_MAX, 1), INT32_MIN);  // a deadline set just before the wrap
    EXPECT_EQ(ClockMinus(INT32_MIN, INT32_MAX), 1);
    UseFakeClock(1234);
    EXPECT_EQ(GameClock(), 1234);
    UseRealClock();
}

TEST(GameClock, CountsSteadyTimeFromItsStartAndStandsStillByHand)
{
    UseHandClock(INT32_MAX);
    handClock = ClockPlus(handClock, 17);
    EXPECT_EQ(GameClock(), INT32_MIN + 16) << "held by hand, it answers handClock and wraps";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(GameClock(), INT32_MIN + 16) << "held by hand, it does not move by itself";

    StartGameClock();
    const int32_t start = GameClock();
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 1000) << "counted from the moment it was started";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(ClockMinus(GameClock(), start), 19) << "it follows the steady clock";
}
