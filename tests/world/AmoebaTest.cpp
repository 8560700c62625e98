// Amoeba: the growth draw and its order of directions, the slow and fast
// phases, the world tick's count and the conversion of a stalled amoeba.
#include <cstdlib>

#include "tests/world/WorldTestSupport.h"

namespace {

// Seeds rand() so that its first two results pass `accept`.
template <typename Accept>
void SeedRandFor(Accept accept)
{
    for (unsigned seed = 1;; ++seed) {
        srand(seed);
        const int first = rand();
        const int second = rand();
        if (accept(first, second)) {
            srand(seed);
            return;
        }
    }
}

void SeedDirection(int d)
{
    SeedRandFor([d](int, int second) { return second % 4 == d; });
}

enum Side { DOWN, UP, RIGHT, LEFT, NONE };
const int SIDE_STEP[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

struct GrowCase {
    int column, row;
    int d;
    std::initializer_list<Side> blocked;
    Side grows;
};

const GrowCase GROW_CASES[] = {
    {10, 10, 0, {}, DOWN},
    {10, 10, 1, {}, UP},
    {10, 10, 2, {}, RIGHT},
    {10, 10, 3, {}, LEFT},
    {10, 10, 0, {DOWN}, UP},
    {10, 10, 1, {UP, RIGHT}, LEFT},
    {10, 10, 2, {RIGHT, LEFT, DOWN}, UP},
    {10, 10, 3, {LEFT, DOWN, UP}, RIGHT},
    {10, 10, 3, {LEFT, DOWN, UP, RIGHT}, NONE},
    {10, 0, 1, {}, RIGHT},   // never up from row 0
    {39, 10, 2, {}, LEFT},   // never right from column 39
    {10, 31, 0, {}, UP},     // never down from row 31
    {0, 10, 3, {}, DOWN},    // never left from column 0
    {0, 0, 3, {}, DOWN},
    {39, 31, 0, {}, UP},
    {39, 0, 1, {}, LEFT},
};

TEST_F(WorldTest, AmoebaGrowsIntoTheFirstFreeSideOfItsDrawnOrder)
{
    for (const GrowCase& c : GROW_CASES) {
        SetUp();
        DrawCave({}, 0, 0, CELL_SPACE);
        for (Side side : c.blocked)
            CaveMap[CellIndex(c.column + SIDE_STEP[side][0], c.row + SIDE_STEP[side][1])] = CELL_DIAMOND;
        CaveMap[CellIndex(c.column, c.row)] = CELL_AMOEBA;
        AmoebaThreshold = 255;
        SeedDirection(c.d);
        GrowAmoebaCell(static_cast<uint8_t>(c.column), static_cast<uint8_t>(c.row));
        EXPECT_EQ(CountCells(CELL_AMOEBA), c.grows == NONE ? 1 : 2)
            << "(" << c.column << ", " << c.row << ") d " << c.d;
        if (c.grows != NONE) {
            EXPECT_EQ(CellAt(c.column + SIDE_STEP[c.grows][0], c.row + SIDE_STEP[c.grows][1]), CELL_AMOEBA)
                << "(" << c.column << ", " << c.row << ") d " << c.d;
        }
    }
}

TEST_F(WorldTest, AmoebaGrowsOnlyIntoCodesBelowNinety)
{
    const char codes[] = "-+~.,*dDPBa=FoOWXMSE12";
    for (const char* c = codes; *c; ++c) {
        SetUp();
        const char row[] = {*c, *c, *c, 0};
        const char middle[] = {*c, 'a', *c, 0};
        DrawCave({row, middle, row}, 4, 4, CELL_STEEL);
        AmoebaThreshold = 255;
        const int before = CountCells(CELL_AMOEBA);
        GrowAmoebaCell(5, 5);
        EXPECT_EQ(CountCells(CELL_AMOEBA), before + (AmoebaGrows(CellFromChar(*c).code) ? 1 : 0))
            << "into '" << *c << "'";
    }
}

// The draw succeeds when rand() % 256 is at most the threshold; only a
// successful draw strictly after the slow phase switches to the fast threshold.
TEST_F(WorldTest, AmoebaSwitchesToTheFastThresholdOnTheFirstSuccessAfterTheSlowPhase)
{
    struct Case {
        int32_t seconds;
        uint8_t fast;
        int32_t sinceDeadline;
        int draw;
        bool grows;
        uint8_t thresholdAfter;
    } cases[] = {
        {80, 14, -1000, 3, true, 3},
        {80, 14, -1000, 4, false, 3},
        {80, 14, 0, 3, true, 3},
        {80, 14, 1, 3, true, 14},
        {80, 14, 1, 4, false, 3},
        {3, 185, 1, 0, true, 185},
        {3, 185, 0, 0, true, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        DrawCave({"-a-"}, 4, 5, CELL_STEEL);
        SetAmoebaTiming(c.seconds, c.fast);
        EXPECT_EQ(AmoebaThreshold, 3);
        fakeNow = amoebaSlowDeadline + c.sinceDeadline;
        SeedRandFor([&c](int first, int) { return first % 256 == c.draw; });
        GrowAmoebaCell(5, 5);
        EXPECT_EQ(CountCells(CELL_AMOEBA), c.grows ? 2 : 1) << "draw " << c.draw << " at " << c.sinceDeadline;
        EXPECT_EQ(AmoebaThreshold, c.thresholdAfter) << "draw " << c.draw << " at " << c.sinceDeadline;
    }
}

// The tick counts the cells its scan visits: growth up or right is reached
// again in the same scan, growth down or left is not.
TEST_F(WorldTest, TickCountsAmoebaGrownAheadOfTheScan)
{
    struct Case {
        Side open;
        uint32_t counted;
    } cases[] = {{UP, 2}, {RIGHT, 2}, {DOWN, 1}, {LEFT, 1}};
    for (const Case& c : cases) {
        SetUp();
        DrawCave({}, 0, 0, CELL_STEEL);
        CaveMap[CellIndex(5, 10)] = CELL_AMOEBA;
        CaveMap[CellIndex(5 + SIDE_STEP[c.open][0], 10 + SIDE_STEP[c.open][1])] = CELL_SPACE;
        AmoebaThreshold = 255;
        WorldTick();
        EXPECT_EQ(CountCells(CELL_AMOEBA), 2);
        EXPECT_EQ(AmoebaCount, c.counted) << "grown side " << c.open;
    }
}

TEST_F(WorldTest, BoxedInAmoebaTurnsToDiamondOnThe129thUnchangedTick)
{
    DrawCave({"SFS", "dao", "SPS"}, 5, 5);
    AmoebaThreshold = 255;  // it tries every tick and finds nothing to grow into
    WorldTick();            // counts it: a change from no amoeba
    Ticks(128);
    EXPECT_EQ(CaveMap[CellIndex(6, 6)], CELL_AMOEBA);
    EXPECT_EQ(amoebaStagnation, 128u);
    WorldTick();
    EXPECT_EQ(CaveText(5, 5, 3, 3), "SFS\nddo\nSPS");
}

TEST_F(WorldTest, StalledAmoebaOfMoreThan300CellsTurnsToBoulders)
{
    struct Case {
        int cells;
        CellCode into;
    } cases[] = {{300, CELL_DIAMOND}, {301, CELL_BOULDER}};
    for (const Case& c : cases) {
        SetUp();
        DrawCave({}, 0, 0, CELL_STEEL);
        for (int i = 0; i < c.cells; ++i) CaveMap[CellIndex(1 + i % 30, 1 + i / 30)] = CELL_AMOEBA;
        Ticks(129);
        EXPECT_EQ(CountCells(CELL_AMOEBA), c.cells) << c.cells << " cells";
        EXPECT_EQ(AmoebaCount, static_cast<uint32_t>(c.cells));
        WorldTick();
        EXPECT_EQ(CountCells(CELL_AMOEBA), 0) << c.cells << " cells";
        EXPECT_EQ(CountCells(c.into), c.cells) << c.cells << " cells";
    }
}

TEST_F(WorldTest, AChangeOfCountRestartsTheStagnationCounter)
{
    DrawCave({}, 0, 0, CELL_STEEL);
    CaveMap[CellIndex(5, 10)] = CELL_AMOEBA;
    CaveMap[CellIndex(5, 11)] = CELL_SPACE;
    AmoebaThreshold = 255;
    previousAmoebaCount = AmoebaCount = 1;
    amoebaStagnation = 127;
    WorldTick();
    EXPECT_EQ(amoebaStagnation, 128u);
    WorldTick();
    EXPECT_EQ(AmoebaCount, 2u);
    EXPECT_EQ(amoebaStagnation, 0u);
    EXPECT_EQ(CountCells(CELL_AMOEBA), 2);
}

}  // namespace
