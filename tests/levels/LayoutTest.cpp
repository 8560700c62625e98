// The eight built-in caves: what each holds, how it is closed, and that
// player 1 can get at enough diamonds and to the exit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "world/Cave.h"

namespace {

// Checks the built-in level table directly, without starting a level or running the world. A table
// of expected contents is compared with what a scan of each layout finds: cell counts, start
// markers, exit and border. A second table names the diamond sources to count for a level. The
// last test flood-fills from player 1's start, adds up the diamonds those sources can give within
// reach, and compares the sum with the level's requirement. Levels are zero-based in the code and
// one-based in the messages.
struct Position {
    int column;
    int row;
};

constexpr std::array<CellCode, 13> countedCodes = {
    CELL_SPACE, CELL_DIRT, CELL_DIRT_ALT, CELL_DIAMOND, CELL_BOULDER, CELL_STEEL, CELL_BRICK,
    CELL_AMOEBA, CELL_FIREFLY, CELL_BUTTERFLY, CELL_MAGIC_WALL, CELL_SIEVE_WALL, CELL_EXPANDING_WALL,
};

struct LevelContents {
    std::array<int, 13> counts;  // in the order of countedCodes
    Position player1;
    Position player2;
    Position exit;
    CellCode ring;               // CELL_SPACE: no closed ring
};

// One row per level. The thirteen counts and the three markers together make up the whole map: the
// first row adds up to 1277, and 1277 + 3 = 1280 cells. Changing one layout cell from one counted
// code to another therefore changes two counts here.
const LevelContents levels[LEVEL_COUNT] = {
    {{169, 923, 0, 43, 91, 46, 0, 3, 2, 0, 0, 0, 0}, {1, 1}, {3, 7}, {39, 30}, CELL_SPACE},
    {{60, 0, 619, 143, 41, 0, 387, 3, 0, 1, 0, 8, 15}, {1, 2}, {1, 1}, {38, 3}, CELL_BRICK},
    {{231, 198, 0, 237, 193, 409, 0, 3, 0, 6, 0, 0, 0}, {1, 9}, {8, 13}, {38, 30}, CELL_STEEL},
    {{529, 18, 0, 56, 0, 672, 0, 2, 0, 0, 0, 0, 0}, {17, 1}, {16, 1}, {30, 22}, CELL_STEEL},
    {{84, 655, 0, 64, 220, 0, 230, 3, 0, 1, 19, 0, 1}, {1, 2}, {1, 1}, {38, 3}, CELL_BRICK},
    {{262, 554, 0, 79, 84, 285, 0, 3, 1, 9, 0, 0, 0}, {2, 1}, {1, 8}, {38, 13}, CELL_STEEL},
    {{449, 187, 0, 165, 88, 363, 0, 3, 3, 19, 0, 0, 0}, {5, 2}, {6, 2}, {38, 1}, CELL_STEEL},
    {{839, 20, 0, 1, 2, 406, 0, 0, 0, 9, 0, 0, 0}, {2, 1}, {1, 2}, {37, 28}, CELL_STEEL},
};

CellCode LayoutCell(int level, int column, int row)
{
    // The layouts lie one after another, each MAP_CELLS long and stored row by row, so level 1,
    // column 2, row 1 is entry 1280 + 40 + 2 = 1322.
    return LevelTable[level * MAP_CELLS + CellIndex(column, row)];
}

std::vector<Position> CellsHolding(int level, CellCode code)
{
    std::vector<Position> found;
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int column = 0; column < MAP_COLUMNS; ++column)
            if (LayoutCell(level, column, row) == code) found.push_back({column, row});
    return found;
}

bool InMap(int column, int row) { return column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS; }

constexpr Position neighbours[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

TEST(Layouts, HoldTheirCellCountsMarkersAndExit)
{
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level + 1);
        const LevelContents& want = levels[level];
        int total = 0;
        for (size_t kind = 0; kind < countedCodes.size(); ++kind) {
            int count = static_cast<int>(CellsHolding(level, countedCodes[kind]).size());
            EXPECT_EQ(count, want.counts[kind]) << "code " << int(countedCodes[kind]);
            total += count;
        }
        // The sum catches what the separate counts cannot: a cell with a code outside countedCodes
        // is counted nowhere, so the total falls short.
        EXPECT_EQ(total + 3, MAP_CELLS) << "only layout codes, and the three markers";
        const struct {
            CellCode code;
            Position at;
        } markers[] = {{CELL_PLAYER1_START, want.player1}, {CELL_PLAYER2_START, want.player2}, {CELL_EXIT, want.exit}};
        for (const auto& marker : markers) {
            std::vector<Position> found = CellsHolding(level, marker.code);
            // This must stop the test, since found[0] is read next and does not exist when the
            // marker is missing. It also rejects a duplicate marker.
            ASSERT_EQ(found.size(), 1u) << "marker " << int(marker.code);
            EXPECT_EQ(found[0].column, marker.at.column) << "marker " << int(marker.code);
            EXPECT_EQ(found[0].row, marker.at.row) << "marker " << int(marker.code);
        }
    }
}

TEST(Layouts, AreClosedByTheirRing)
{
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        // CELL_SPACE stands for "no ring" in the table, which leaves out the first level; the next
        // test covers its edges.
        if (levels[level].ring == CELL_SPACE) continue;
        SCOPED_TRACE(testing::Message() << "level " << level + 1);
        for (int column = 0; column < MAP_COLUMNS; ++column) {
            EXPECT_EQ(LayoutCell(level, column, 0), levels[level].ring) << column;
            EXPECT_EQ(LayoutCell(level, column, MAP_ROWS - 1), levels[level].ring) << column;
        }
        for (int row = 0; row < MAP_ROWS; ++row) {
            EXPECT_EQ(LayoutCell(level, 0, row), levels[level].ring) << row;
            EXPECT_EQ(LayoutCell(level, MAP_COLUMNS - 1, row), levels[level].ring) << row;
        }
    }
}

TEST(Layouts, TheTutorialIsOpenAtItsEdges)
{
    for (int column = 0; column < MAP_COLUMNS; ++column) EXPECT_EQ(LayoutCell(0, column, 0), CELL_DIRT) << column;
    for (int row = 0; row <= 17; ++row) EXPECT_EQ(LayoutCell(0, 0, row), CELL_DIRT) << row;
    for (int column = 8; column < MAP_COLUMNS; ++column)
        EXPECT_EQ(LayoutCell(0, column, MAP_ROWS - 1), CELL_BOULDER) << column;
    EXPECT_EQ(LayoutCell(0, 39, 28), CELL_FIREFLY);
    EXPECT_EQ(LayoutCell(0, 26, 7), CELL_FIREFLY);
}

// Where the diamonds of a designed cave come from, besides those lying in it.
struct DiamondSources {
    int level;
    bool butterflies;  // each butterfly player 1 can reach gives 9 when crushed
    bool amoeba;       // amoeba boxed in a chamber of at most 300 cells turns into that many
    bool magicWalls;   // boulders dropped through the magic wall fill the empty cells below it
    const char* why;
};

// Level index 0 has no entry, so the reachability test does not cover it. A flag left false only
// keeps that source out of the sum, even if the cave has such cells.
const DiamondSources sources[] = {
    {1, false, false, false, "level 2: its own diamonds"},
    {2, false, false, false, "level 3: its own diamonds (the butterfly pen is a bonus)"},
    {3, false, false, false, "level 4: one diamond opens the exit"},
    {4, true, false, true, "level 5: 64 diamonds, the rest from boulders through the magic wall and the butterfly"},
    {5, true, true, false, "level 6: 79 diamonds, the rest from nine butterflies and the amoeba chamber"},
    {6, false, false, false, "level 7: its own diamonds"},
    {7, true, false, false, "level 8: one guarded diamond, and nine butterflies to crush"},
};

TEST(Layouts, PlayerOneCanReachEnoughDiamondsAndTheExit)
{
    for (const DiamondSources& source : sources) {
        const int level = source.level;
        SCOPED_TRACE(source.why);
        // Flood fill from player 1's start through what a player walks or digs
        // through, ignoring gravity and creatures.
        bool reached[MAP_CELLS] = {};
        // The start cell holds a marker code that the fill does not pass through, so it is seeded
        // and marked by hand.
        std::vector<Position> todo = {levels[level].player1};
        reached[CellIndex(todo[0].column, todo[0].row)] = true;
        while (!todo.empty()) {
            Position at = todo.back();
            todo.pop_back();
            for (Position step : neighbours) {
                int column = at.column + step.column, row = at.row + step.row;
                // The bounds test has to come first: it keeps CellIndex from being used on a
                // position off the map, such as column -1.
                if (!InMap(column, row) || reached[CellIndex(column, row)]) continue;
                CellCode code = LayoutCell(level, column, row);
                // Everything else blocks the fill, including boulders, walls, creatures and the
                // exit. Player 2's start is let through because it is only a marker in the layout.
                if (code != CELL_SPACE && code != CELL_DIRT && code != CELL_DIRT_ALT && code != CELL_DIAMOND &&
                    code != CELL_PLAYER2_START)
                    continue;
                reached[CellIndex(column, row)] = true;
                todo.push_back({column, row});
            }
        }
        // Butterflies, amoeba and the exit are never marked as reached themselves, so being next
        // to a reached cell is what counts for them.
        auto touchesReached = [&](Position cell) {
            for (Position step : neighbours) {
                int column = cell.column + step.column, row = cell.row + step.row;
                if (InMap(column, row) && reached[CellIndex(column, row)]) return true;
            }
            return false;
        };

        int supply = 0;
        for (Position diamond : CellsHolding(level, CELL_DIAMOND))
            if (reached[CellIndex(diamond.column, diamond.row)]) ++supply;
        // A butterfly walled off from player 1 adds nothing. With one diamond and nine reachable
        // butterflies the supply is 1 + 9 * 9 = 82.
        if (source.butterflies)
            for (Position butterfly : CellsHolding(level, CELL_BUTTERFLY))
                if (touchesReached(butterfly)) supply += 9;
        if (source.amoeba) {
            // The cells the amoeba can grow into (below code 90), starting from its own.
            bool grown[MAP_CELLS] = {};
            // All amoeba cells seed one common fill and count towards the size from the start.
            // Cells are marked when they are queued, so none is counted twice.
            std::vector<Position> front = CellsHolding(level, CELL_AMOEBA);
            for (Position cell : front) grown[CellIndex(cell.column, cell.row)] = true;
            int size = static_cast<int>(front.size());
            bool collectable = false;
            while (!front.empty()) {
                Position at = front.back();
                front.pop_back();
                // One grown cell beside player 1's area is enough to make the whole amoeba count
                // as supply.
                if (touchesReached(at)) collectable = true;
                for (Position step : neighbours) {
                    int column = at.column + step.column, row = at.row + step.row;
                    if (!InMap(column, row) || grown[CellIndex(column, row)]) continue;
                    if (!AmoebaGrows(LayoutCell(level, column, row))) continue;
                    grown[CellIndex(column, row)] = true;
                    ++size;
                    front.push_back({column, row});
                }
            }
            EXPECT_LE(size, 300) << "boxed in small enough to turn into diamonds, not boulders";
            if (collectable) supply += size;
        }
        // Walks straight down from each wall cell and stops at the first cell that is not empty. A
        // wall at row 10 with space in rows 11 to 13 and dirt in row 14 adds 3. Of two wall cells
        // in one column, the upper one's walk ends at the lower one, so no empty cell is counted
        // twice.
        if (source.magicWalls)
            for (Position wall : CellsHolding(level, CELL_MAGIC_WALL))
                for (int row = wall.row + 1; row < MAP_ROWS && LayoutCell(level, wall.column, row) == CELL_SPACE; ++row)
                    ++supply;
        EXPECT_GE(supply, LevelParameters[level].diamondsNeeded);
        EXPECT_TRUE(touchesReached(levels[level].exit)) << "a cell beside the exit";
    }
}
