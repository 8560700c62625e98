#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "shell/GameClock.h"
#include "tests/support/GlibcRandom.h"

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

TEST(GameClock, StandsStillWhileHeldAndCarriesOnFromThere)
{
    StartGameClock();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    HoldGameClock();
    const int32_t held = GameClock();
    EXPECT_GE(held, 9);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    HoldGameClock();  // again: still the first moment
    EXPECT_EQ(GameClock(), held) << "held, it does not move";
    ReleaseGameClock();
    ReleaseGameClock();  // again: nothing more is taken off
    const int32_t released = GameClock();
    EXPECT_GE(released, held);
    EXPECT_LT(released, held + 30) << "the time held does not count";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(ClockMinus(GameClock(), released), 19) << "released, it follows the steady clock again";
}

// glibc's numbers, taken from glibc itself: the first three after srand(seed)
// and the thousandth. rand() must draw them in every build, and the copy of the
// generator the other systems' test programs carry must too.
TEST(GlibcRandom, DrawsGlibcsNumbers)
{
    struct Case {
        uint32_t seed;
        int32_t first[3];
        int32_t thousandth;
    };
    const Case cases[] = {
        {0, {1804289383, 846930886, 1681692777}, 1143565421},  // 0 seeds as 1 does
        {1, {1804289383, 846930886, 1681692777}, 1143565421},
        {42, {71876166, 708592740, 1483128881}, 896784309},
        {2147483647u, {1065668062, 2142264300, 1066566375}, 1698607095},
        {2147483648u, {1336741213, 1210407648, 1447044896}, 193932953},  // negative as a 32-bit word
        {4294967295u, {254925627, 1205188300, 366127624}, 1892540048},
        {1766000000u, {1285011038, 2073965309, 1638523541}, 1999456426},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // One after the other: in the other systems' test programs both are the one generator.
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(copy ? "the copy" : "rand()");
            if (copy) SeedGlibcRandom(c.seed);
            else srand(c.seed);
            int32_t drawn[1000];
            for (int32_t& number : drawn) number = copy ? NextGlibcRandom() : rand();
            EXPECT_EQ(drawn[0], c.first[0]);
            EXPECT_EQ(drawn[1], c.first[1]);
            EXPECT_EQ(drawn[2], c.first[2]);
            EXPECT_EQ(drawn[999], c.thousandth);
        }
    }
}

TEST(GameClock, HeldItStandsStillAndRunsOnFromTheSameMomentLeavingTheHeldTimeOut)
{
    UseFakeClock(INT32_MAX - 500);  // the wrap falls inside the second hold
    HoldGameClock();
    fakeNow = ClockPlus(fakeNow, 10000);
    EXPECT_EQ(GameClock(), INT32_MAX - 500);
    HoldGameClock();  // held twice: still the first moment
    ReleaseGameClock();
    fakeNow = ClockPlus(fakeNow, 300);
    EXPECT_EQ(GameClock(), INT32_MAX - 500) << "one hold is still on";
    ReleaseGameClock();
    EXPECT_EQ(GameClock(), INT32_MAX - 500);
    fakeNow = ClockPlus(fakeNow, 300);
    EXPECT_EQ(GameClock(), INT32_MAX - 200);
    ReleaseGameClock();  // released once more than held: nothing more left out
    EXPECT_EQ(GameClock(), INT32_MAX - 200);

    HoldGameClock();
    fakeNow = ClockPlus(fakeNow, 5000);
    ReleaseGameClock();
    fakeNow = ClockPlus(fakeNow, 400);
    EXPECT_EQ(GameClock(), ClockPlus(INT32_MAX, 200)) << "15.3 s left out in all, across the wrap";

    HoldGameClock();
    UseFakeClock(50);  // a new clock runs, with nothing left out
    EXPECT_EQ(GameClock(), 50);

    UseRealClock();
}
