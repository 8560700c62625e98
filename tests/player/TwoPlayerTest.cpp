// Two players on one screen: the scroll refused when it would lose the
// partner, the partner kept on its map cell, a shared cell, pushes at the
// view's edge.
#include <gtest/gtest.h>

#include "player/Player.h"
#include "tests/player/PlayerFixture.h"

namespace {

// The tests put both records at view positions, draw a small cave, call StepPlayer, and then read
// back the map, the viewport and the records.
class TwoPlayerTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        GameSettings.playerCount = 2;
    }
    // Turns each record's view position into a map cell through the current Viewport, so the
    // viewport and both records must be set first. It must also follow DrawCave, whose fill would
    // wipe the marks.
    static void MarkPlayers()
    {
        for (const PlayerRecord& p : PlayerState) CaveMap[CellIndex(MapColumn(p), MapRow(p))] = CELL_PLAYER;
    }
};

// The map cell is the origin plus the view position. With origin column 5 and player 2 in view
// column 19, the partner is at map column 24; scrolling left to origin 4 would put it in view
// column 20, one past the last, so the step is refused. From view column 18 it moves to 19 and
// still fits.
struct RefusalCase {
    const char* name;
    Direction direction;
    int originColumn, originRow;
    int column1, row1;  // player 1's view position
    int column2, row2;  // player 2's view position
    bool refused;
};

// 640 x 480: 20 columns, 14 rows in view.
const RefusalCase refusals[] = {
    {"left, partner in the last column", DIR_LEFT, 5, 0, 3, 5, 19, 7, true},
    {"left, partner one column in", DIR_LEFT, 5, 0, 3, 5, 18, 7, false},
    {"right, partner in column 0", DIR_RIGHT, 0, 0, 14, 5, 0, 7, true},
    {"right, partner in column 1", DIR_RIGHT, 0, 0, 14, 5, 1, 7, false},
    {"up, partner in the last row", DIR_UP, 0, 5, 5, 3, 7, 13, true},
    {"up, partner one row in", DIR_UP, 0, 5, 5, 3, 7, 12, false},
    {"down, partner in row 0", DIR_DOWN, 0, 0, 5, 9, 7, 0, true},
    {"down, partner in row 1", DIR_DOWN, 0, 0, 5, 9, 7, 1, false},
};

TEST_F(TwoPlayerTest, AScrollThatWouldLoseThePartnerIsRefusedOtherwiseThePartnerKeepsItsCell)
{
    for (const RefusalCase& c : refusals) {
        SCOPED_TRACE(c.name);
        // The loop runs inside one test, so SetUp does not run again between cases; the score and
        // diamond count of a scrolling case would otherwise carry over into the next.
        PlayState = PlayStateRecord{};
        PlayState.diamondValue = 5;
        DrawCave({}, 0, 0, CELL_DIRT);
        Viewport = {static_cast<uint8_t>(c.originColumn), static_cast<uint8_t>(c.originRow)};
        PlayerRecord& first = Place(0, c.column1, c.row1);
        PlayerRecord& second = Place(1, c.column2, c.row2);
        MarkPlayers();
        const int dx = c.direction == DIR_LEFT ? -1 : c.direction == DIR_RIGHT ? 1 : 0;
        const int dy = c.direction == DIR_UP ? -1 : c.direction == DIR_DOWN ? 1 : 0;
        const int targetColumn = MapColumn(first) + dx, targetRow = MapRow(first) + dy;
        // A diamond on the target cell makes the outcome visible: a step that goes through takes
        // it and scores 5, a refused one leaves both cell and score as they were.
        CaveMap[CellIndex(targetColumn, targetRow)] = CELL_DIAMOND;
        const int partnerColumn = MapColumn(second), partnerRow = MapRow(second);
        const ViewportRecord originBefore = Viewport;

        StepPlayer(first, c.direction);

        // Checked for both outcomes: even a refused step left or right turns the player to frame 8
        // or 5, while up and down leave frame 0.
        EXPECT_EQ(first.frame, dx ? (dx < 0 ? 8 : 5) : 0);
        EXPECT_EQ(second.frame, 0);
        EXPECT_EQ(MapColumn(second), partnerColumn);
        EXPECT_EQ(MapRow(second), partnerRow);
        EXPECT_TRUE(IsPlayer2At(static_cast<uint8_t>(partnerColumn), static_cast<uint8_t>(partnerRow)));
        EXPECT_EQ(CellAt(partnerColumn, partnerRow), CELL_PLAYER);
        EXPECT_LT(second.viewColumn, viewColumns());
        EXPECT_LT(second.viewRow, viewRows());
        if (c.refused) {
            EXPECT_EQ(CellAt(targetColumn, targetRow), CELL_DIAMOND);
            EXPECT_EQ(CellAt(targetColumn - dx, targetRow - dy), CELL_PLAYER);
            EXPECT_EQ(PlayState.score, 0u);
            EXPECT_EQ(PlayState.diamondsCollected, 0);
            EXPECT_EQ(Viewport.originColumn, originBefore.originColumn);
            EXPECT_EQ(Viewport.originRow, originBefore.originRow);
            EXPECT_EQ(first.viewColumn, c.column1);
            EXPECT_EQ(first.viewRow, c.row1);
        } else {
            // Column and row are folded into one number so that a change of either shows: one
            // column moves it by 100, one row by 1.
            EXPECT_NE(Viewport.originColumn * 100 + Viewport.originRow,
                      originBefore.originColumn * 100 + originBefore.originRow)
                << "this step scrolls";
            EXPECT_EQ(MapColumn(first), targetColumn);
            EXPECT_EQ(MapRow(first), targetRow);
            EXPECT_EQ(CellAt(targetColumn, targetRow), CELL_PLAYER);
            EXPECT_EQ(CellAt(targetColumn - dx, targetRow - dy), CELL_SPACE);
            EXPECT_EQ(PlayState.score, 5u);
        }
    }
}

TEST_F(TwoPlayerTest, PlayersMayShareACellAndItStaysMarkedUntilBothHaveLeft)
{
    DrawCave({"-PP-", "----"}, 5, 5, CELL_STEEL);
    PlayerRecord& first = Place(0, 6, 5);
    PlayerRecord& second = Place(1, 7, 5);
    StepPlayer(first, DIR_RIGHT);
    EXPECT_EQ(MapColumn(first), 7);
    EXPECT_EQ(CaveText(5, 5, 4, 2), "--P-\n----");
    // Player 2 leaves downwards while player 1 still stands in column 7, so that cell must keep
    // its mark until player 1 leaves too.
    StepPlayer(second, DIR_DOWN);
    EXPECT_EQ(CaveText(5, 5, 4, 2), "--P-\n--P-");
    StepPlayer(first, DIR_LEFT);
    EXPECT_EQ(CaveText(5, 5, 4, 2), "-P--\n--P-");
}

TEST_F(TwoPlayerTest, ADeadPartnersCellShowsAPlayerAgainAfterTheLivingPlayersStep)
{
    DrawCave({"-P-d"}, 5, 5, CELL_STEEL);
    PlayerRecord& first = Place(0, 6, 5);
    PlayerRecord& second = Place(1, 8, 5);
    second.alive = 0;
    StepPlayer(second, DIR_LEFT);  // the dead do not step
    EXPECT_EQ(CaveText(5, 5, 4, 1), "-P-d");
    // Player 2's cell has held a diamond until now. Player 1's step marks the partner's cell as a
    // player whatever its alive flag says, which replaces the 'd' in column 8.
    StepPlayer(first, DIR_LEFT);
    EXPECT_EQ(CaveText(5, 5, 4, 1), "P--P");
}

TEST_F(TwoPlayerTest, APushAtTheViewsEdgeScrollsUnlessThatWouldLoseThePartner)
{
    struct Case {
        int partnerColumn;
        bool refused;
    };
    for (const Case& c : {Case{19, true}, Case{10, false}}) {
        SCOPED_TRACE(c.partnerColumn);
        DrawCave({"--oP", "...."}, 2, 5, CELL_DIRT);
        Viewport = {5, 0};
        PlayerRecord& first = Place(0, 0, 5);  // map column 5, the view's first column
        PlayerRecord& second = Place(1, c.partnerColumn, 8);
        MarkPlayers();
        const int partnerColumn = MapColumn(second);
        // The push would take the boulder from map column 4 to 3 and player 1 from 5 to 4, left of
        // the view, so the origin must go to 4. A partner in view column 19 would then need column
        // 20, and the whole push is refused, boulder included; one in column 10 moves to 11.
        StepPlayer(first, DIR_LEFT);
        EXPECT_EQ(MapColumn(second), partnerColumn);
        EXPECT_EQ(first.viewColumn, 0);
        if (c.refused) {
            EXPECT_EQ(CaveText(2, 5, 4, 1), "--oP");
            EXPECT_EQ(Viewport.originColumn, 5);
        } else {
            EXPECT_EQ(CaveText(2, 5, 4, 1), "-oP-");
            EXPECT_EQ(Viewport.originColumn, 4);
            EXPECT_EQ(second.viewColumn, c.partnerColumn + 1);
        }
    }
}

}  // namespace

namespace {

TEST_F(TwoPlayerTest, BothPlayersShareOneIdleWaitAndWhicheverEndsItFirstEndsItForBoth)
{
    DrawCave({"-P-P-"}, 4, 4, CELL_STEEL);
    PlayerRecord& first = Place(0, 5, 4);
    PlayerRecord& second = Place(1, 7, 4);
    struct Tick {
        int32_t now;
        uint8_t frame1, frame2;
    };
    // Frame 1 appears once more than 1000 ms have passed since the wait began: begun at 1000, it
    // shows at 2001. The wait begun at 2005 is still running at 3005 and over at 3006.
    const Tick ticks[] = {{1000, 0, 0}, {2001, 1, 1}, {2002, 2, 2}, {2003, 3, 3}, {2004, 4, 4},
                          // player 1 ends the wait; player 2 starts the next one at once
                          {2005, 0, 0}, {3005, 0, 0}, {3006, 1, 1}};
    for (const Tick& tick : ticks) {
        fakeNow = tick.now;
        StepPlayer(first, DIR_NONE);
        StepPlayer(second, DIR_NONE);
        EXPECT_EQ(first.frame, tick.frame1) << "at " << tick.now;
        EXPECT_EQ(second.frame, tick.frame2) << "at " << tick.now;
    }
}

}  // namespace
