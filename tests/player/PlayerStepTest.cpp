// One player's steps on small hand-drawn caves: walking and scrolling,
// pushing, blocked steps, contact with creatures, collecting, idling.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "player/Player.h"
#include "shell/GameClock.h"
#include "tests/player/PlayerFixture.h"

namespace {

// The expected view position and view origin once the given number of steps has been taken,
// counted from the start of the walk and not from the checkpoint before.
struct Checkpoint {
    int step;  // after this many steps
    int viewColumn, viewRow, originColumn, originRow;
};
// The map position is origin plus view position, so a scrolling step changes the origin and leaves
// the view position as it was.
struct WalkCase {
    const char* name;
    int screenIndex;
    Direction direction;
    int viewColumn, viewRow, originColumn, originRow;  // start
    Checkpoint checks[5];
};

// Through solid dirt: the player walks to the scroll margin, the view moves
// under it until it meets the cave's edge, then the player walks on to the
// edge of the map and stops there.
const WalkCase walks[] = {
    {"640 right", 0, DIR_RIGHT, 13, 5, 0, 0,
     {{1, 14, 5, 0, 0}, {2, 14, 5, 1, 0}, {21, 14, 5, 20, 0}, {26, 19, 5, 20, 0}, {27, 19, 5, 20, 0}}},
    {"640 left", 0, DIR_LEFT, 4, 5, 5, 0,
     {{1, 3, 5, 5, 0}, {2, 3, 5, 4, 0}, {6, 3, 5, 0, 0}, {9, 0, 5, 0, 0}, {10, 0, 5, 0, 0}}},
    {"640 down", 0, DIR_DOWN, 5, 8, 0, 0,
     {{1, 5, 9, 0, 0}, {2, 5, 9, 0, 1}, {19, 5, 9, 0, 18}, {23, 5, 13, 0, 18}, {24, 5, 13, 0, 18}}},
    {"640 up", 0, DIR_UP, 5, 4, 0, 18,
     {{1, 5, 3, 0, 18}, {2, 5, 3, 0, 17}, {19, 5, 3, 0, 0}, {22, 5, 0, 0, 0}, {23, 5, 0, 0, 0}}},
    {"1280 right never scrolls", 4, DIR_RIGHT, 30, 5, 0, 0,
     {{4, 34, 5, 0, 0}, {5, 35, 5, 0, 0}, {9, 39, 5, 0, 0}, {10, 39, 5, 0, 0}, {10, 39, 5, 0, 0}}},
    {"1280 down scrolls one row", 4, DIR_DOWN, 5, 20, 0, 0,
     {{6, 5, 26, 0, 0}, {7, 5, 26, 0, 1}, {8, 5, 27, 0, 1}, {11, 5, 30, 0, 1}, {12, 5, 30, 0, 1}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the bytes of the struct.
void PrintTo(const WalkCase& walk, std::ostream* os) { *os << walk.name; }

class WalkTest : public PlayerTest, public ::testing::WithParamInterface<WalkCase> {};

// For "640 right" the player starts at column 13 and reaches the margin, 14, at step 1. Steps 2 to
// 21 move the origin from 0 to 20, steps 22 to 26 walk on to view column 19, which is map column
// 39, and step 27 goes nowhere.
TEST_P(WalkTest, ScrollsAtTheMarginsAndStopsAtTheMapEdge)
{
    const WalkCase& walk = GetParam();
    ApplyScreenMode(walk.screenIndex);
    DrawCave({}, 0, 0, CELL_DIRT);
    Viewport = {static_cast<uint8_t>(walk.originColumn), static_cast<uint8_t>(walk.originRow)};
    PlayerRecord& player = Place(0, walk.viewColumn, walk.viewRow);
    // Place fills only the record, so the map needs its player cell too; the origin must be set by
    // now, as MapColumn and MapRow add it.
    CaveMap[CellIndex(MapColumn(player), MapRow(player))] = CELL_PLAYER;

    const int dx = walk.direction == DIR_LEFT ? -1 : walk.direction == DIR_RIGHT ? 1 : 0;
    const int dy = walk.direction == DIR_UP ? -1 : walk.direction == DIR_DOWN ? 1 : 0;
    // The test keeps its own map position, free of the view, so a scroll that moves the player
    // twice or not at all shows up.
    int column = MapColumn(player), row = MapRow(player);
    int step = 0;
    for (const Checkpoint& check : walk.checks) {
        // The count runs on from one checkpoint to the next. A checkpoint with the same count as
        // the one before takes no step and just compares again.
        for (; step < check.step; ++step) {
            StepPlayer(player, walk.direction);
            const int x = column + dx, y = row + dy;
            // A step off the map leaves the expected position alone, and no cell is dug then.
            if (x >= 0 && x < MAP_COLUMNS && y >= 0 && y < MAP_ROWS) {
                EXPECT_EQ(CaveMap[CellIndex(column, row)], CELL_SPACE) << "dug at step " << step + 1;
                column = x;
                row = y;
            }
            ASSERT_EQ(MapColumn(player), column) << "step " << step + 1;
            ASSERT_EQ(MapRow(player), row) << "step " << step + 1;
            EXPECT_EQ(CaveMap[CellIndex(column, row)], CELL_PLAYER);
            EXPECT_LT(player.viewColumn, viewColumns());
            EXPECT_LT(player.viewRow, viewRows());
            // The view must not show anything beyond the cave: with 20 of 40 columns in view, the
            // origin may reach 20 at most.
            EXPECT_LE(Viewport.originColumn, MAP_COLUMNS - viewColumns());
            EXPECT_LE(Viewport.originRow, MAP_ROWS - viewRows());
        }
        EXPECT_EQ(player.viewColumn, check.viewColumn) << "after " << check.step;
        EXPECT_EQ(player.viewRow, check.viewRow) << "after " << check.step;
        EXPECT_EQ(Viewport.originColumn, check.originColumn) << "after " << check.step;
        EXPECT_EQ(Viewport.originRow, check.originRow) << "after " << check.step;
    }
    EXPECT_EQ(PlayState.score, 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, WalkTest, ::testing::ValuesIn(walks),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "640
                             // right" becomes "640_right". The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(PlayerTest, WalkingPicturesCycleAndAStepAgainstTheMapEdgeStillAdvancesThem)
{
    DrawCave({"P---"}, 0, 5, CELL_SPACE);
    PlayerRecord& player = Place(0, 0, 5);
    // Walking right cycles through pictures 5 to 7, walking left through 8 to 10. Four steps right
    // lead to column 4, so four of the six steps left move the player and two only change the
    // picture.
    const uint8_t right[] = {5, 6, 7, 5};
    for (uint8_t expected : right) {
        StepPlayer(player, DIR_RIGHT);
        EXPECT_EQ(player.frame, expected);
    }
    const uint8_t left[] = {8, 9, 10, 8, 9, 10};  // the last two go nowhere: column 0
    for (uint8_t expected : left) {
        StepPlayer(player, DIR_LEFT);
        EXPECT_EQ(player.frame, expected);
    }
    EXPECT_EQ(MapColumn(player), 0);
    StepPlayer(player, DIR_DOWN);
    EXPECT_EQ(player.frame, 0);
}

struct BlockedCase {
    const char* name;
    std::initializer_list<const char*> rows;  // drawn at (4, 4); 'P' is the player
    int playerColumn, playerRow;
    uint8_t frameBefore;
    Direction direction;
    uint8_t frameAfter;
};

TEST_F(PlayerTest, BlockedStepsChangeNothingButThePicture)
{
    // The picture goes on from frameBefore if that belongs to the same direction, so 6 gives 7 and
    // 10 wraps to 8. Otherwise it starts at the direction's first one, so 7 gives 8 on a step
    // left. Up and down show picture 0.
    const BlockedCase cases[] = {
        {"brick to the right", {"-PW"}, 5, 4, 0, DIR_RIGHT, 5},
        {"steel to the left, from a right picture", {"SP-"}, 5, 4, 7, DIR_LEFT, 8},
        {"closed exit to the left", {"EP-"}, 5, 4, 9, DIR_LEFT, 10},
        {"boulder with a boulder behind it", {"ooP"}, 6, 4, 10, DIR_LEFT, 8},
        {"boulder with dirt behind it", {"Po."}, 4, 4, 6, DIR_RIGHT, 7},
        {"magic wall to the right", {"PM"}, 4, 4, 0, DIR_RIGHT, 5},
        {"boulder above is never pushed", {"-", "o", "P"}, 4, 6, 6, DIR_UP, 0},
        {"boulder below is never pushed", {"P", "o", "-"}, 4, 4, 9, DIR_DOWN, 0},
        {"brick below", {"P", "W"}, 4, 4, 2, DIR_DOWN, 0},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCave(c.rows, 4, 4, CELL_STEEL);
        // The whole map is compared, so a change outside the drawn rows is noticed as well.
        const std::string before = CaveText(0, 0, MAP_COLUMNS, MAP_ROWS);
        PlayerRecord& player = Place(0, c.playerColumn, c.playerRow);
        // Place clears the record, so the picture can only be set after it.
        player.frame = c.frameBefore;
        StepPlayer(player, c.direction);
        EXPECT_EQ(CaveText(0, 0, MAP_COLUMNS, MAP_ROWS), before);
        EXPECT_EQ(player.viewColumn, c.playerColumn);
        EXPECT_EQ(player.viewRow, c.playerRow);
        EXPECT_EQ(player.frame, c.frameAfter);
    }
}

TEST_F(PlayerTest, BouldersAtTheMapEdgeCannotBePushedOut)
{
    ApplyScreenMode(4);  // the whole width in view
    DrawCave({"oP"}, 0, 3, CELL_SPACE);
    // A push here would have to land at column 40, and the one at the left edge at column -1, both
    // outside the map.
    CaveMap[CellIndex(38, 3)] = CELL_PLAYER;
    CaveMap[CellIndex(39, 3)] = CELL_BOULDER;
    PlayerRecord& player = Place(0, 1, 3);
    StepPlayer(player, DIR_LEFT);
    EXPECT_EQ(CaveText(0, 3, 2, 1), "oP");
    // This is the same record as player above, filled anew, so player must not be used for the
    // first position from here on.
    PlayerRecord& other = Place(0, 38, 3);
    StepPlayer(other, DIR_RIGHT);
    EXPECT_EQ(CaveText(38, 3, 2, 1), "Po");
    EXPECT_EQ(other.viewColumn, 38);
}

struct PushCase {
    const char* name;
    std::initializer_list<const char*> before;  // drawn at (4, 4)
    int playerColumn;                           // map row 4
    Direction direction;
    const char* after;                          // the same rectangle afterwards
};

TEST_F(PlayerTest, PushesMoveTheBoulderAndDropItARowWhenItCan)
{
    // In the first case the boulder goes from column 5 to column 4 and, as the cell under that is
    // empty, on down to row 5 within the same step. With dirt there it stays in row 4.
    const PushCase cases[] = {
        {"left, room below the landing cell", {"-oP", "-.."}, 6, DIR_LEFT, "-P-\no.."},
        {"left, dirt below the landing cell", {"-oP", "..."}, 6, DIR_LEFT, "oP-\n..."},
        {"right, falling boulder keeps its code", {"PO-", "..-"}, 4, DIR_RIGHT, "-P-\n..O"},
        {"right, a flash cell below is not room", {"Po-", "..~"}, 4, DIR_RIGHT, "-Po\n..~"},
        {"left onto an empty cell only: a flash cell blocks", {"~oP", "---"}, 6, DIR_LEFT, "~oP\n---"},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCave(c.before, 4, 4, CELL_STEEL);
        PlayerRecord& player = Place(0, c.playerColumn, 4);
        StepPlayer(player, c.direction);
        EXPECT_EQ(CaveText(4, 4, 3, 2), c.after);
        // The record and the map must agree on where the player is after a push as well as after a
        // blocked one.
        EXPECT_EQ(CaveMap[CellIndex(MapColumn(player), MapRow(player))], CELL_PLAYER);
        EXPECT_EQ(Viewport.originColumn, 0);
        EXPECT_EQ(PlayState.score, 0u);
        EXPECT_EQ(PlayState.diamondsCollected, 0);
    }
}

TEST_F(PlayerTest, PushAtTheBottomRowStaysInTheRow)
{
    ApplyScreenMode(4);  // 31 rows: map row 31 is view row 30 at origin row 1
    // The boulder lands in the last map row, so there is no row below to look into or drop to.
    DrawCave({"-oP"}, 4, 31, CELL_STEEL);
    Viewport.originRow = 1;
    PlayerRecord& player = Place(0, 6, 30);
    StepPlayer(player, DIR_LEFT);
    EXPECT_EQ(CaveText(4, 31, 3, 1), "oP-");
}

// A run of pushes walks the player across the screen without scrolling; at
// the screen's edge the view scrolls as an ordinary step would, so the player
// never leaves the view.
TEST_F(PlayerTest, ARunOfPushesScrollsTheViewAtItsEdge)
{
    struct Run {
        Direction direction;
        int startColumn;
        int originColumn;
        int lastOrigin;
    };
    // To the right the player crosses from view column 13 to 19 with the origin at 0; from map
    // column 20 on each push moves the origin, so map column 38 comes with origin 19. To the left,
    // map column 1 comes with origin 1 and view column 0.
    const Run runs[] = {{DIR_RIGHT, 13, 0, 19}, {DIR_LEFT, 26, 20, 1}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.direction == DIR_RIGHT ? "right" : "left");
        DrawCave({}, 0, 0, CELL_SPACE);
        // A floor of dirt under row 5 keeps the boulder from dropping out of the player's way.
        for (int x = 0; x < MAP_COLUMNS; ++x) CaveMap[CellIndex(x, 6)] = CELL_DIRT;
        const int delta = run.direction == DIR_RIGHT ? 1 : -1;
        Viewport.originColumn = static_cast<uint8_t>(run.originColumn);
        PlayerRecord& player = Place(0, run.startColumn - run.originColumn, 5);
        CaveMap[CellIndex(run.startColumn, 5)] = CELL_PLAYER;
        CaveMap[CellIndex(run.startColumn + delta, 5)] = CELL_BOULDER;
        int column = run.startColumn;
        bool scrolledBeforeTheEdge = false;
        // Either way takes 25 pushes, from 13 to 38 or from 26 to 1, so the remaining rounds push
        // against the edge, where nothing may move.
        for (int i = 0; i < 40; ++i) {
            const int viewBefore = player.viewColumn, originBefore = Viewport.originColumn;
            StepPlayer(player, run.direction);
            // Judged by the map column, since a push that scrolls leaves the view column
            // unchanged.
            const bool moved = MapColumn(player) != column;
            if (moved) {
                column += delta;
                ASSERT_EQ(MapColumn(player), column);
                EXPECT_EQ(CellAt(column + delta, 5), CELL_BOULDER);
                // Taken from the view column before the step, as the edge has to be reached before
                // a push may scroll. An ordinary step to the right would scroll from view column
                // 14 already.
                const bool atEdge = delta > 0 ? viewBefore == viewColumns() - 1 : viewBefore == 0;
                if (Viewport.originColumn != originBefore && !atEdge) scrolledBeforeTheEdge = true;
            }
            ASSERT_LT(player.viewColumn, viewColumns());
            EXPECT_EQ(CellAt(column, 5), CELL_PLAYER);
        }
        EXPECT_FALSE(scrolledBeforeTheEdge);
        EXPECT_EQ(Viewport.originColumn, run.lastOrigin);
        EXPECT_EQ(column, delta > 0 ? 38 : 1);  // the boulder rests against the map's edge
    }
}

// The offsets are counted from the player at map position (5, 5).
struct ContactCase {
    const char* name;
    uint8_t extendedRules;
    int dx, dy;
    CellCode code;
    bool kills;
};

TEST_F(PlayerTest, ContactKillsFromOrthogonalNeighboursAndDiagonalsOnlyUnderExtendedRules)
{
    const ContactCase cases[] = {
        {"firefly left", 0, -1, 0, CELL_FIREFLY, true},
        {"butterfly above", 0, 0, -1, CELL_BUTTERFLY, true},
        {"amoeba below", 0, 0, 1, CELL_AMOEBA, true},
        {"firefly right, extended", 1, 1, 0, CELL_FIREFLY, true},
        {"firefly diagonal, normal", 0, 1, 1, CELL_FIREFLY, false},
        {"amoeba diagonal, normal", 0, -1, -1, CELL_AMOEBA, false},
        {"firefly diagonal, extended", 1, 1, 1, CELL_FIREFLY, true},
        {"butterfly diagonal, extended", 1, -1, 1, CELL_BUTTERFLY, true},
        {"amoeba diagonal, extended", 1, 1, -1, CELL_AMOEBA, true},
        {"boulder diagonal, extended", 1, 1, -1, CELL_BOULDER, false},
        {"firefly two cells away, extended", 1, 2, 0, CELL_FIREFLY, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings.extendedRules = c.extendedRules;
        DrawCave({".....", ".....", "..P..", ".....", "....."}, 3, 3, CELL_STEEL);
        CaveMap[CellIndex(5 + c.dx, 5 + c.dy)] = c.code;
        PlayerRecord& player = Place(0, 5, 5);
        // The step would go away from the danger.
        const Direction away = c.dx < 0 ? DIR_RIGHT : c.dx > 0 ? DIR_LEFT : c.dy < 0 ? DIR_DOWN : DIR_UP;
        // The contact has to be found before the move: a firefly at (6, 6) would no longer touch a
        // player who had first stepped left to (4, 5).
        StepPlayer(player, away);
        EXPECT_EQ(player.alive, c.kills ? 0 : 1);
        EXPECT_EQ(MapColumn(player) == 5 && MapRow(player) == 5, c.kills) << "a killed player does not move";
        // The killed player's block becomes diamonds, and it ignores later steps.
        if (c.kills) {
            // The block is the 3 x 3 cells around the player, so a creature next to the player
            // turns into a diamond too.
            EXPECT_EQ(CaveText(4, 4, 3, 3), "ddd\nddd\nddd");
            const std::string before = CaveText(0, 0, MAP_COLUMNS, MAP_ROWS);
            StepPlayer(player, away);
            EXPECT_EQ(CaveText(0, 0, MAP_COLUMNS, MAP_ROWS), before);
        }
    }
}

TEST_F(PlayerTest, ContactAtTheMapCornerLooksOnlyInsideTheMap)
{
    // The extended rules look at the diagonals as well, and in the corner five of the eight
    // neighbours lie outside the map.
    GameSettings.extendedRules = 1;
    DrawCave({"P."}, 0, 0, CELL_DIRT);
    PlayerRecord& player = Place(0, 0, 0);
    StepPlayer(player, DIR_RIGHT);
    EXPECT_EQ(player.alive, 1);
    EXPECT_EQ(MapColumn(player), 1);
}

struct EnterCase {
    char target;
    bool collected;
};

TEST_F(PlayerTest, OnlyARestingDiamondIsCountedAndEveryEnterableCellIsAnOrdinaryStep)
{
    const EnterCase cases[] = {{'d', true}, {'D', false}, {'.', false}, {',', false},
                               {'*', false}, {'~', false}, {'+', false}, {'-', false}};
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(std::string("target ") + c.target);
        // Built by hand because the target varies; the closing 0 makes it a string for DrawCave.
        const char row[] = {'P', c.target, 0};
        DrawCave({row}, 4, 4, CELL_STEEL);
        // Starting values other than 0 show that a diamond adds to them: 100 and a value of 7 give
        // 107, while a falling diamond, 'D', is entered but leaves 100.
        PlayState.score = 100;
        PlayState.diamondValue = 7;
        PlayState.diamondsNeeded = 0;  // the count goes on below 0
        PlayState.diamondsCollected = 3;
        PlayerRecord& player = Place(0, 4, 4);
        StepPlayer(player, DIR_RIGHT);
        EXPECT_EQ(CaveText(4, 4, 2, 1), "-P");
        EXPECT_EQ(PlayState.score, c.collected ? 107u : 100u);
        EXPECT_EQ(PlayState.diamondsNeeded, c.collected ? -1 : 0);
        EXPECT_EQ(PlayState.diamondsCollected, c.collected ? 4 : 3);
    }
}

TEST_F(PlayerTest, StandingShowsPictureZeroForASecondThenTheIdlePictures)
{
    DrawCave({"-P-"}, 4, 4, CELL_STEEL);
    PlayerRecord& player = Place(0, 5, 4);
    struct Tick {
        int32_t now;
        uint8_t frame;
    };
    // Armed at 1000: the wait lasts up to and including 2000.
    const Tick ticks[] = {{1000, 0}, {1500, 0}, {2000, 0}, {2001, 1}, {2100, 2}, {2200, 3},
                          {2300, 4}, {2400, 0}, {2500, 0}, {3500, 0}, {3501, 1}};
    // Once the wait has run out, each step here shows the next picture, and 4 goes back to 0 at
    // 2400. That step arms no wait; the one at 2500 does, so picture 0 lasts up to 3500 and
    // picture 1 comes at 3501.
    for (const Tick& tick : ticks) {
        fakeNow = tick.now;
        StepPlayer(player, DIR_NONE);
        EXPECT_EQ(player.frame, tick.frame) << "at " << tick.now;
        EXPECT_EQ(CaveMap[CellIndex(5, 4)], CELL_PLAYER);
    }
}

TEST_F(PlayerTest, StoppingAfterTheWaitHasRunOutAdvancesThePictureAtOnce)
{
    DrawCave({"-P--"}, 4, 4, CELL_STEEL);
    PlayerRecord& player = Place(0, 5, 4);
    StepPlayer(player, DIR_NONE);  // arms the wait at 1000
    // Past the deadline of 2000, so the wait has run out before the player walks.
    fakeNow = 3000;
    StepPlayer(player, DIR_RIGHT);
    EXPECT_EQ(player.frame, 5);
    StepPlayer(player, DIR_NONE);  // from a walking picture straight back to 0, and a new wait
    EXPECT_EQ(player.frame, 0);
    // The step to the right left the old wait armed. Standing still finds it expired, goes to
    // picture 0 and disarms it; only the next step arms a new one, 1000 after the present 3000.
    EXPECT_EQ(idleArmed, 0);
    StepPlayer(player, DIR_NONE);
    EXPECT_EQ(idleArmed, 1);
    EXPECT_EQ(idleDeadline, 4000);
    EXPECT_EQ(player.frame, 0);
}

TEST_F(PlayerTest, PlayerTwoOfAOnePlayerGameNeverActs)
{
    DrawCave({"-.d.-"}, 4, 4, CELL_STEEL);
    // The record is alive and stands on a diamond with dirt on both sides, so digging, collecting
    // or moving would show in the row. The idle wait must stay unarmed too, even for DIR_NONE.
    PlayerRecord& second = Place(1, 6, 4);
    for (Direction d : {DIR_NONE, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}) StepPlayer(second, d);
    EXPECT_EQ(CaveText(4, 4, 5, 1), "-.d.-");
    EXPECT_EQ(second.viewColumn, 6);
    EXPECT_EQ(second.frame, 0);
    EXPECT_EQ(idleArmed, 0);
}

}  // namespace
