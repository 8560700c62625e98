// Magic, sieve and expanding walls.
#include "tests/world/WorldTestSupport.h"

namespace {

// Checks how magic and sieve walls treat what falls on them, and how an expanding wall spreads.
// The tests draw a small cave, enter walls in MagicWallList or SieveWallList by hand, run the wall
// step or whole ticks, and compare the map with the expected cells. Each of the two wall kinds has
// one group state, an activated flag and an expiry, which SetGroup puts into a wanted phase
// relative to fakeNow. The two tests that cover both kinds call SetUp again for each case, so that
// listed walls and group state do not carry over.
enum GroupState { DORMANT, ACTIVE, AT_EXPIRY, EXPIRED };

void SetGroup(WallGroupState& group, GroupState state)
{
    // With the clock at 1000 the expiry becomes 2000 for ACTIVE, 1000 for AT_EXPIRY and 999 for
    // both EXPIRED and DORMANT. A dormant group thus has an expiry in the past, and the flag alone
    // tells it from an expired one.
    group.activated = state != DORMANT;
    group.expiry = state == ACTIVE ? fakeNow + 1000 : state == AT_EXPIRY ? fakeNow : fakeNow - 1;
}

// A falling object above a listed wall at (5, 5).
struct PassCase {
    bool magic;
    GroupState state;
    char wallCell;  // what the listed cell holds
    char above, below;
    // The same two cells after one wall step; the wall cell itself must stay as drawn.
    char aboveAfter, belowAfter;
};

// The period includes its last instant, so AT_EXPIRY still lets objects through. With a blocked
// cell below, a magic wall leaves the object where it is, while a dormant or active sieve destroys
// it. Once expired, both kinds swallow the object if the cell below is free and leave it if not.
// Objects at rest are not touched in any state.
const PassCase PASS_CASES[] = {
    {true, DORMANT, 'M', 'O', '-', '-', 'D'},
    {true, DORMANT, 'M', 'D', '-', '-', 'O'},
    {true, ACTIVE, 'M', 'O', '-', '-', 'D'},
    {true, AT_EXPIRY, 'M', 'D', '-', '-', 'O'},
    {true, DORMANT, 'M', 'O', '.', 'O', '.'},
    {true, DORMANT, 'M', 'o', '-', 'o', '-'},
    {true, ACTIVE, 'M', 'd', '-', 'd', '-'},
    {true, EXPIRED, 'M', 'O', '-', '-', '-'},
    {true, EXPIRED, 'M', 'D', '-', '-', '-'},
    {true, EXPIRED, 'M', 'O', 'P', 'O', 'P'},
    {true, DORMANT, 'd', 'O', '-', '-', 'D'},  // an explosion replaced the wall cell
    {false, DORMANT, '=', 'O', '-', '-', 'O'},
    {false, DORMANT, '=', 'D', '-', '-', 'D'},
    {false, DORMANT, '=', 'D', '.', '-', '.'},
    {false, ACTIVE, '=', 'O', 'd', '-', 'd'},
    {false, AT_EXPIRY, '=', 'O', '-', '-', 'O'},
    {false, DORMANT, '=', 'o', '-', 'o', '-'},
    {false, EXPIRED, '=', 'O', '-', '-', '-'},
    {false, EXPIRED, '=', 'D', '.', 'D', '.'},
    {false, DORMANT, '*', 'D', '-', '-', 'D'},
};

TEST_F(WorldTest, WallsPassChangeOrSwallowFallingObjects)
{
    for (const PassCase& c : PASS_CASES) {
        // The fixture has run SetUp once already; without this call the walls of earlier cases
        // would still be listed.
        SetUp();
        const char above[] = {'-', c.above, '-', 0};
        const char wall[] = {'-', c.wallCell, '-', 0};
        const char below[] = {'-', c.below, '-', 0};
        // The top left corner is (4, 4), so the middle of the three by three block is the listed
        // wall at (5, 5).
        DrawCave({above, wall, below}, 4, 4);
        WallGroupState& group = c.magic ? magicWallGroup : sieveWallGroup;
        AddWall(c.magic ? MagicWallList : SieveWallList, 5, 5);
        SetGroup(group, c.state);
        const WallGroupState before = group;
        if (c.magic)
            StepMagicWalls();
        else
            StepSieveWalls();
        const char expected[] = {'-', c.aboveAfter, '-', '\n', '-', c.wallCell, '-', '\n', '-', c.belowAfter, '-', 0};
        const std::string name = std::string(c.magic ? "magic" : "sieve") + " state " + std::to_string(c.state) +
                                 " " + c.above + " over " + c.below;
        EXPECT_EQ(CaveText(4, 4, 3, 3), expected) << name;
        // An object came through if the free cell below was filled: 'O' over '-' giving 'D'
        // counts, an expired wall leaving '-' does not.
        const bool passed = c.below == '-' && c.belowAfter != '-';
        if (c.state == DORMANT) {
            // Destroying an object is not a passage: the dormant sieve with 'D' over '.' empties
            // the cell above and still stays dormant.
            EXPECT_EQ(group.activated, passed ? 1 : 0) << name;
            if (passed) {
                EXPECT_EQ(group.expiry, fakeNow + 22000) << name;
            }
        } else {
            EXPECT_EQ(group.expiry, before.expiry) << name << ": the active period is not extended";
        }
    }
}

TEST_F(WorldTest, MagicWallTurnsBouldersIntoDiamondsForTwentyTwoSeconds)
{
    DrawCave({"-O-", "---", "-M-", "---", "---", "..."}, 4, 1);
    AddWall(MagicWallList, 5, 3);
    // The walls step before the tick. The other way round, the boulder would reach the cell above
    // the wall and go through it within the first pass.
    auto pass = [] {
        StepMagicWalls();
        WorldTick();
    };
    pass();
    EXPECT_EQ(CaveText(5, 1, 1, 5), "-\nO\nM\n-\n-") << "falls onto the cell above the wall";
    fakeNow += 10;
    StepMagicWalls();
    EXPECT_EQ(CaveText(5, 1, 1, 5), "-\n-\nM\nD\n-") << "out below the wall as a falling diamond";
    // The boulder went through at 1010, so the period ends at 1010 + 22000 = 23010.
    const int32_t passedAt = fakeNow;
    WorldTick();
    pass();
    EXPECT_EQ(CaveText(5, 1, 1, 6), "-\n-\nM\n-\nd\n.");

    // The object at 22000 arrives exactly at the expiry and still changes. Had it renewed the
    // period, the one a millisecond later would change too instead of vanishing. The last case
    // shows that an expired wall does not wake up again.
    struct Later {
        int32_t after;
        char below;
    } later[] = {{22000, 'D'}, {22001, '-'}, {60000, '-'}};
    for (const Later& l : later) {
        fakeNow = passedAt + l.after;
        // Both cells are set by hand, so the result of one case cannot block or feed the next.
        CaveMap[CellIndex(5, 2)] = CELL_BOULDER_FALLING;
        CaveMap[CellIndex(5, 4)] = CELL_SPACE;
        StepMagicWalls();
        EXPECT_EQ(CaveMap[CellIndex(5, 2)], CELL_SPACE) << l.after << " ms after the first passage";
        EXPECT_EQ(CharFromCell(CaveMap[CellIndex(5, 4)]), l.below) << l.after << " ms after the first passage";
    }
}

TEST_F(WorldTest, MagicWallFramesCycleOnlyWhileActive)
{
    // Nothing can fall in a cave of dirt, so the group becomes active only where a case sets it by
    // hand.
    DrawCave({}, 0, 0, CELL_DIRT);
    AddWall(MagicWallList, 5, 5);
    AddWall(MagicWallList, 6, 5);
    // The number of listed walls matters: one call can catch up as many 50 ms periods as there are
    // walls. At 1500 the deadline 1300 moves to 1450 and the frame from 0 to 3; the second call at
    // 1500 needs just one more period.
    AddWall(MagicWallList, 7, 5);
    magicWallFrame = 2;  // left over from an earlier attempt
    struct Call {
        int32_t at;
        bool activateFirst;
        uint8_t frame;
        int32_t deadline;
    } calls[] = {
        {1000, false, 2, 1050},   // the first call only arms the deadline
        {1050, false, 2, 1050},   // due strictly after it
        {1051, false, 0, 1100},   // dormant: held at 0
        {1101, true, 1, 1150},    // active: 0, 1, 2, 3, 0, ...
        {1151, false, 2, 1200},
        {1201, false, 3, 1250},
        {1251, false, 0, 1300},
        {1500, false, 3, 1450},   // late: one period caught up per listed wall
        {1500, false, 0, 1500},
        {30000, false, 0, 1650},  // expired: held at 0 while the deadline catches up
    };
    for (const Call& call : calls) {
        fakeNow = call.at;
        if (call.activateFirst) {
            magicWallGroup.activated = 1;
            magicWallGroup.expiry = fakeNow + 22000;
        }
        StepMagicWalls();
        EXPECT_EQ(magicWallFrame, call.frame) << "at " << call.at;
        EXPECT_EQ(magicWallFrameDeadline, call.deadline) << "at " << call.at;
    }

    // A deadline of 0 is what the first case above started from, so the next call would again only
    // arm it.
    ResetMagicWalls();
    EXPECT_EQ(magicWallFrameDeadline, 0);
    EXPECT_EQ(magicWallGroup.activated, 0);
}

// Walls listed on the outer rows see steel beyond the map.
TEST_F(WorldTest, WallsOnTheOuterRowsStayInsideTheMap)
{
    struct Case {
        bool magic;
        int row;
        // On row 0 this is the object under the wall, which the step must leave alone.
        char aboveAfter;
    } cases[] = {
        {true, 31, 'O'},   // nothing free below: the object stays
        {false, 31, '-'},  // the sieve destroys it
        {true, 0, 'O'},
        {false, 0, 'O'},
    };
    for (const Case& c : cases) {
        SetUp();
        DrawCave({}, 0, 0, CELL_SPACE);
        const int wallRow = c.row;
        // Columns 0 and 39 put the walls into the corners of the map.
        CaveMap[CellIndex(0, wallRow)] = c.magic ? CELL_MAGIC_WALL : CELL_SIEVE_WALL;
        CaveMap[CellIndex(39, wallRow)] = c.magic ? CELL_MAGIC_WALL : CELL_SIEVE_WALL;
        WallList& list = c.magic ? MagicWallList : SieveWallList;
        AddWall(list, 0, wallRow);
        AddWall(list, 39, wallRow);
        // The falling object sits above the wall, or, on row 0, in the row below it.
        const int objectRow = wallRow == 0 ? 1 : wallRow - 1;
        CaveMap[CellIndex(0, objectRow)] = CELL_BOULDER_FALLING;
        CaveMap[CellIndex(39, objectRow)] = CELL_BOULDER_FALLING;
        if (c.magic)
            StepMagicWalls();
        else
            StepSieveWalls();
        EXPECT_EQ(CharFromCell(CaveMap[CellIndex(0, objectRow)]), c.aboveAfter) << "row " << c.row;
        EXPECT_EQ(CharFromCell(CaveMap[CellIndex(39, objectRow)]), c.aboveAfter) << "row " << c.row;
        // Nothing came out below a wall in these cases, so neither group may start its period, not
        // even when the sieve destroyed the object.
        EXPECT_EQ((c.magic ? magicWallGroup : sieveWallGroup).activated, 0);
    }
}

TEST_F(WorldTest, ExpandingWallFillsRightAtOnceAndGrowsLeftOneCellPerTick)
{
    // The wall starts at index 6 of the first three rows: four ticks bring its left end to index
    // 2, five to index 1 beside the steel, while the right side is full after one. In the last row
    // the '.' and the 'o' stop it on either side.
    struct Case {
        const char* before;
        int ticks;
        const char* after;
    } cases[] = {
        {"S-----X-----S", 1, "S----XXXXXXXS"},
        {"S-----X-----S", 4, "S-XXXXXXXXXXS"},
        {"S-----X-----S", 5, "SXXXXXXXXXXXS"},
        {"S-+-*-X--~--S", 3, "S-+-*XXXX~--S"},  // flashes and debris stop it while they last
        {"S-.-X-o-S", 2, "S-.XXXo-S"},
    };
    for (const Case& c : cases) {
        DrawCave({c.before}, 10, 10);
        // The clock stands still here, so growth is counted in ticks and not in time.
        Ticks(c.ticks);
        EXPECT_EQ(CaveText(10, 10, static_cast<int>(strlen(c.before)), 1), c.after) << c.before;
    }
}

TEST_F(WorldTest, ExpandingWallAtTheMapsEndsStaysInsideIt)
{
    struct Case {
        int column, row;
        // The one free cell, which the wall must take.
        int grownColumn, grownRow;
    } cases[] = {
        {0, 0, 1, 0},     // before the first cell is steel
        {39, 31, 38, 31}, // past the last cell is steel
        {39, 5, 0, 6},    // the right of column 39 is the next row's first cell
        {0, 6, 39, 5},    // the left of column 0 is the row above's last cell
    };
    for (const Case& c : cases) {
        // With steel everywhere else, growth can go to the freed cell alone.
        DrawCave({}, 0, 0, CELL_STEEL);
        CaveMap[CellIndex(c.column, c.row)] = CELL_EXPANDING_WALL;
        CaveMap[CellIndex(c.grownColumn, c.grownRow)] = CELL_SPACE;
        GrowExpandingWall(static_cast<uint8_t>(c.column), static_cast<uint8_t>(c.row));
        EXPECT_EQ(CaveMap[CellIndex(c.grownColumn, c.grownRow)], CELL_EXPANDING_WALL)
            << "(" << c.column << ", " << c.row << ")";
        // The original and the grown cell; a higher count would mean that steel was overwritten.
        EXPECT_EQ(CountCells(CELL_EXPANDING_WALL), 2);
    }
}

}  // namespace
