// Explosions: the clamped 3 x 3 block, steel surviving, and the debris records.
#include "tests/world/WorldTestSupport.h"

namespace {

// Adds up inUse, which is 0 or 1, over the whole table, so records in any slot are found.
int RecordsInUse()
{
    int records = 0;
    for (const ExplosionRecord& record : ExplosionTable) records += record.inUse;
    return records;
}

// Both kinds cover the same block; the centre is pulled in from the edges.
TEST_F(WorldTest, ExplosionBlockIsClampedInsideTheMap)
{
    // A centre on the edge moves one cell inward: (39, 31) becomes (38, 30), with upper-left cell
    // (37, 29). Centres already one cell inside, such as (1, 30), stay put, which pins the limit
    // from both sides.
    struct Case {
        int column, row;
        int left, top;  // the block's upper-left cell
    } cases[] = {
        {0, 0, 0, 0}, {39, 31, 37, 29}, {39, 0, 37, 0}, {0, 31, 0, 29}, {20, 15, 19, 14}, {1, 30, 0, 29}, {38, 1, 37, 0},
    };
    for (bool debris : {false, true}) {
        for (const Case& c : cases) {
            SetUp();
            DrawCave({}, 0, 0, CELL_DIRT);
            const uint8_t x = static_cast<uint8_t>(c.column), y = static_cast<uint8_t>(c.row);
            if (debris)
                ExplodeToDebris(x, y);
            else
                ExplodeToDiamonds(x, y);
            const CellCode into = debris ? CELL_DEBRIS : CELL_DIAMOND;
            EXPECT_EQ(CaveText(c.left, c.top, 3, 3), debris ? "***\n***\n***" : "ddd\nddd\nddd")
                << "centre (" << c.column << ", " << c.row << ")";
            EXPECT_EQ(CountCells(into), 9);
            // Diamonds are permanent and need no timing, so only debris takes records, one per
            // cell.
            EXPECT_EQ(RecordsInUse(), debris ? 9 : 0);
        }
    }
}

TEST_F(WorldTest, ExplosionsSpareOnlySteel)
{
    for (bool debris : {false, true}) {
        SetUp();
        DrawCave({"ESM", "WFP", "aSo"}, 9, 9, CELL_DIRT);
        PlayerState[0].alive = 1;
        if (debris)
            ExplodeToDebris(10, 10);
        else
            ExplodeToDiamonds(10, 10);
        EXPECT_EQ(CaveText(9, 9, 3, 3), debris ? "*S*\n***\n*S*" : "dSd\nddd\ndSd");
        EXPECT_EQ(CaveText(8, 8, 5, 1), ".....");
        EXPECT_EQ(PlayerState[0].alive, 1) << "an explosion alone does not kill";
        // Nine cells less the two of steel: a spared cell gets no record, or its expiry would
        // clear the steel later.
        EXPECT_EQ(RecordsInUse(), debris ? 7 : 0);
    }
}

TEST_F(WorldTest, DebrisRecordsFollowTheVisitingOrder)
{
    DrawCave({}, 0, 0, CELL_DIRT);
    ExplodeToDebris(5, 5);
    // left, upper-left, up, upper-right, right, lower-right, down, lower-left, centre
    const int expected[9][2] = {{4, 5}, {4, 4}, {5, 4}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}, {5, 5}};
    // Slot numbers match the visiting order because the table starts empty and each record takes
    // the first free slot.
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(ExplosionTable[slot].column, expected[slot][0]) << "slot " << slot;
        EXPECT_EQ(ExplosionTable[slot].row, expected[slot][1]) << "slot " << slot;
        EXPECT_EQ(ExplosionTable[slot].stage, 3);
        EXPECT_EQ(ExplosionTable[slot].deadline, fakeNow + 50);
    }
}

TEST_F(WorldTest, DebrisClearsAfterThreeStagesOfAtLeastFiftyMilliseconds)
{
    DrawCave({}, 0, 0, CELL_DIRT);
    ExplodeToDebris(5, 5);
    // With the explosion at time 0 the first deadline is 50, and the step at 51 sets the next to
    // 101. The call at 101 still does nothing; a deadline counted from the old value would be 100
    // and would already have passed.
    struct Step {
        int32_t advance;
        int8_t stage;
        CellCode cell;
    } steps[] = {
        {0, 3, CELL_DEBRIS},
        {50, 3, CELL_DEBRIS},   // at the deadline: not yet
        {1, 2, CELL_DEBRIS},    // strictly after it
        {50, 2, CELL_DEBRIS},   // the next deadline runs from that step
        {1, 1, CELL_DEBRIS},
        {1000, 0, CELL_SPACE},  // cleared, however late
    };
    for (const Step& step : steps) {
        fakeNow += step.advance;
        StepExplosions();
        EXPECT_EQ(ExplosionStageAt(5, 5), step.stage) << "at " << fakeNow;
        EXPECT_EQ(CaveMap[CellIndex(5, 5)], step.cell) << "at " << fakeNow;
    }
    EXPECT_EQ(RecordsInUse(), 0);
    EXPECT_EQ(ExplosionTable[0].stage, 3) << "a free record holds stage 3";
    // Zero means no record in use on the cell. Free records hold stage 3, so the stage alone does
    // not tell a live record from a free one.
    EXPECT_EQ(ExplosionStageAt(20, 20), 0);
}

TEST_F(WorldTest, OverlappingDebrisClearsTheCellWhenEachRecordFinishes)
{
    DrawCave({}, 0, 0, CELL_DIRT);
    ExplodeToDebris(5, 5);
    fakeNow += 30;
    ExplodeToDebris(7, 5);  // shares column 6 of rows 4..6
    EXPECT_EQ(RecordsInUse(), 18);
    EXPECT_EQ(CaveText(4, 5, 5, 1), "*****");

    fakeNow += 21;  // only the first explosion's records are due
    // Taking the first explosion as time 0, the calls come at 51, 102 and 153. The first records
    // step at all three and finish. The second ones, due at 80, skip the call at 51 and stand at
    // stage 1 after 153, so one more call finishes them.
    for (int i = 0; i < 3; ++i, fakeNow += 51) StepExplosions();
    EXPECT_EQ(CaveText(4, 5, 5, 1), "---**") << "the shared column clears with the earlier record";
    EXPECT_EQ(ExplosionStageAt(6, 5), 1) << "the later record still times it";

    CaveMap[CellIndex(6, 5)] = CELL_PLAYER;  // someone walks in
    CaveMap[CellIndex(7, 5)] = CELL_AMOEBA;
    fakeNow += 100;
    StepExplosions();
    EXPECT_EQ(CaveText(4, 5, 5, 1), "-----") << "the later record clears whatever moved in";
    EXPECT_EQ(RecordsInUse(), 0);
}

TEST_F(WorldTest, AFullTableLeavesNewDebrisForGood)
{
    DrawCave({}, 0, 0, CELL_DIRT);
    // Fills the records only, spread over the upper rows; the map itself stays dirt until they
    // expire.
    for (int i = 0; i < EXPLOSION_SLOTS; ++i) AddExplosion(static_cast<uint8_t>(i % 40), static_cast<uint8_t>(i / 40));
    ExplosionTable[100].inUse = 0;  // one free slot, taken by the first cell of the block
    ExplodeToDebris(20, 20);
    EXPECT_EQ(ExplosionTable[100].column, 19);
    EXPECT_EQ(ExplosionTable[100].row, 20);
    EXPECT_EQ(CaveText(19, 19, 3, 3), "***\n***\n***");

    // Four calls for three stages, because the first comes before the 50 ms have passed. The eight
    // debris cells without a record are never visited, so nothing clears them.
    for (int i = 0; i < 4; ++i, fakeNow += 51) StepExplosions();
    EXPECT_EQ(CaveText(19, 19, 3, 3), "***\n-**\n***") << "only the recorded cell clears";
    EXPECT_EQ(CaveMap[CellIndex(0, 0)], CELL_SPACE) << "the records of the full table ran out";
}

}  // namespace
