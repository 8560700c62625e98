// The changed-tile comparison on plain buffers: the comparison against a
// tile-by-tile memcmp, on sizes with partial tiles and odd rows, and the
// rectangles made of the changed tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/common/ChangedTiles.h"

namespace {

// Flips a few single bits in a copy of a noise frame and holds FindChangedTiles to a memcmp of
// each tile, for the flags as well as the returned count.
TEST(ChangedTiles, ChangedTilesAreThoseWhereAnyByteDiffers)
{
    struct Size {
        int width, height;
    };
    // A fixed seed repeats the same frames and flips on every run.
    std::mt19937 random(5);
    // 100 x 37 ends in a column 4 pixels wide and a row 5 high; 33 x 1 has a second tile of a
    // single pixel.
    for (Size size : {Size{800, 600}, Size{100, 37}, Size{33, 1}, Size{1280, 1024}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const int columns = TileCount(size.width), rows = TileCount(size.height);
        std::vector<uint8_t> previous(static_cast<size_t>(size.width) * size.height);
        for (uint8_t& index : previous) index = static_cast<uint8_t>(random());
        for (int round = 0; round < 8; round++) {
            std::vector<uint8_t> frame = previous;
            // Round 0 compares equal frames. Later rounds flip up to 29 bits, and two flips of the
            // same bit cancel out, so the expectation is computed from the buffers and not from
            // the number of flips.
            const int changes = round == 0 ? 0 : static_cast<int>(random() % 30);
            for (int change = 0; change < changes; change++) frame[random() % frame.size()] ^= 1 << (random() % 8);
            TileFlags changed;
            // Filled with a nonzero pattern so that an entry the call leaves unwritten cannot pass
            // for the zero of an unchanged tile.
            memset(changed, 0xAA, sizeof changed);
            const int count = FindChangedTiles(frame.data(), previous.data(), size.width, size.height, changed);
            int expectedCount = 0;
            for (int row = 0; row < rows; row++)
                for (int column = 0; column < columns; column++) {
                    bool differs = false;
                    for (int y = row * TILE_SIZE; y < std::min((row + 1) * TILE_SIZE, size.height); y++) {
                        const size_t at = static_cast<size_t>(y) * size.width + column * TILE_SIZE;
                        // The last column is cut to the frame: at width 100 it starts at 96 and
                        // compares 4 bytes. A full 32 would run into the next line, and past the
                        // buffer on the last one.
                        const size_t length = std::min(TILE_SIZE, size.width - column * TILE_SIZE);
                        differs = differs || memcmp(&frame[at], &previous[at], length) != 0;
                    }
                    expectedCount += differs;
                    EXPECT_EQ(changed[row][column], differs) << "tile " << column << "," << row;
                }
            EXPECT_EQ(count, expectedCount);
        }
    }
}

// Changes one pixel in each tile marked 'x' in `pattern` (rows of tiles, top first).
void ChangeTiles(std::vector<uint8_t>& frame, int width, int height, const std::vector<const char*>& pattern,
                 std::mt19937& random)
{
    // The terminating zero of each string ends its row, so a pattern must not have more rows or
    // columns than the frame has tiles; beyond them the modulus below would be zero or negative.
    for (int row = 0; row < static_cast<int>(pattern.size()); row++)
        for (int column = 0; pattern[row][column]; column++) {
            if (pattern[row][column] != 'x') continue;
            // The pixel is drawn from the part of the tile inside the frame: column 3 at width 100
            // gives x from 96 to 99.
            const int x = column * TILE_SIZE + static_cast<int>(random() % std::min(TILE_SIZE, width - column * TILE_SIZE));
            const int y = row * TILE_SIZE + static_cast<int>(random() % std::min(TILE_SIZE, height - row * TILE_SIZE));
            // Flipping a bit always alters the byte, and each tile is visited once, so no change
            // is undone.
            frame[static_cast<size_t>(y) * width + x] ^= 0x40;
        }
}

// The rectangles cover every changed tile once, and nothing else.
void ExpectRectsCoverChangedTiles(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& previous, int width,
                                  int height, const TileRect* rects, int count)
{
    // The flags serve as the reference here; the test above checks them independently.
    TileFlags changed;
    FindChangedTiles(frame.data(), previous.data(), width, height, changed);
    std::vector<int> covered(static_cast<size_t>(width) * height, 0);
    for (int i = 0; i < count; i++) {
        const TileRect& rect = rects[i];
        // The bounds are asserted before the counting below, which would otherwise write outside
        // the buffer. A failed assertion leaves only this helper, not the calling test.
        ASSERT_GE(rect.x, 0);
        ASSERT_GE(rect.y, 0);
        ASSERT_GT(rect.width, 0);
        ASSERT_GT(rect.height, 0);
        ASSERT_LE(rect.x + rect.width, width);
        ASSERT_LE(rect.y + rect.height, height);
        for (int y = rect.y; y < rect.y + rect.height; y++)
            for (int x = rect.x; x < rect.x + rect.width; x++) covered[static_cast<size_t>(y) * width + x]++;
    }
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // The flag doubles as the expected count: 1 in a changed tile, 0 elsewhere. A count of
            // 2 means overlapping rectangles, and 0 in a changed tile means a gap.
            const int expected = changed[y / TILE_SIZE][x / TILE_SIZE];
            if (covered[static_cast<size_t>(y) * width + x] != expected) {
                ADD_FAILURE() << "pixel " << x << "," << y << " covered " << covered[static_cast<size_t>(y) * width + x]
                              << " times";
                // One bad pixel is enough; a misplaced rectangle would otherwise report thousands.
                return;
            }
        }
}

// Checks FindChangedRects twice: against exact rectangles for small hand-made patterns, then by
// coverage alone for random patterns on large frames.
TEST(ChangedTiles, ChangedTilesBecomeFewRectanglesCoveringThemOnce)
{
    struct Case {
        const char* name;
        std::vector<const char*> pattern;  // 4 x 3 tiles of a 100 x 70 frame: the last column 4 wide, the last row 6 high
        std::vector<TileRect> rects;
    };
    // Rectangles are listed top to bottom, then left to right. Equal runs in successive rows join,
    // so the block is one 64 x 64 rectangle; in the L the second run is narrower and starts its
    // own. Edges are clipped to the frame: the full column is 32 + 32 + 6 = 70 high.
    const Case cases[] = {
        {"nothing", {"....", "....", "...."}, {}},
        {"the partial corner", {"....", "....", "...x"}, {{96, 64, 4, 6}}},
        {"a run to the right edge", {".xxx", "....", "...."}, {{32, 0, 68, 32}}},
        {"a column down to the bottom edge", {".x..", ".x..", ".x.."}, {{32, 0, 32, 70}}},
        {"a block", {"xx..", "xx..", "...."}, {{0, 0, 64, 64}}},
        {"an L: the row, then the foot", {"xxx.", "x...", "...."}, {{0, 0, 96, 32}, {0, 32, 32, 32}}},
        {"a gap between two rows", {".xx.", "....", ".xx."}, {{32, 0, 64, 32}, {32, 64, 64, 6}}},
        {"two runs in a row", {"x.xx", "x.xx", "...."}, {{0, 0, 32, 64}, {64, 0, 36, 64}}},
        {"everything", {"xxxx", "xxxx", "xxxx"}, {{0, 0, 100, 70}}},
    };
    std::mt19937 random(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> previous(100 * 70);
        for (uint8_t& index : previous) index = static_cast<uint8_t>(random());
        std::vector<uint8_t> frame = previous;
        ChangeTiles(frame, 100, 70, c.pattern, random);
        TileRect rects[MAX_CHANGED_RECTS];
        const int count = FindChangedRects(frame.data(), previous.data(), 100, 70, rects);
        // Must stop the test on a mismatch, since the loop below indexes both lists up to count.
        ASSERT_EQ(count, static_cast<int>(c.rects.size()));
        for (int i = 0; i < count; i++) {
            EXPECT_EQ(rects[i].x, c.rects[i].x) << "rectangle " << i;
            EXPECT_EQ(rects[i].y, c.rects[i].y) << "rectangle " << i;
            EXPECT_EQ(rects[i].width, c.rects[i].width) << "rectangle " << i;
            EXPECT_EQ(rects[i].height, c.rects[i].height) << "rectangle " << i;
        }
    }

    // Random sets of tiles on the display sizes with partial tiles and the largest.
    struct Size {
        int width, height;
    };
    for (Size size : {Size{800, 600}, Size{1280, 1024}, Size{1152, 864}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const int columns = TileCount(size.width), rows = TileCount(size.height);
        std::vector<uint8_t> previous(static_cast<size_t>(size.width) * size.height);
        for (uint8_t& index : previous) index = static_cast<uint8_t>(random());
        for (int round = 0; round < 6; round++) {
            std::vector<std::string> text(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '.'));
            // Runs from 0 to 100 in steps of 20, so the untouched and the fully changed frame are
            // both included.
            const int share = round * 20;  // per cent of the tiles changed
            for (std::string& row : text)
                for (char& tile : row) tile = static_cast<int>(random() % 100) < share ? 'x' : '.';
            std::vector<const char*> pattern;
            // These pointers borrow the strings in text, which must stay alive and unaltered until
            // ChangeTiles returns.
            for (const std::string& row : text) pattern.push_back(row.c_str());
            std::vector<uint8_t> frame = previous;
            ChangeTiles(frame, size.width, size.height, pattern, random);
            // Static storage keeps the array off the stack. It also keeps the previous round's
            // rectangles, so only the first count entries are meaningful.
            static TileRect rects[MAX_CHANGED_RECTS];
            const int count = FindChangedRects(frame.data(), previous.data(), size.width, size.height, rects);
            ExpectRectsCoverChangedTiles(frame, previous, size.width, size.height, rects, count);
        }
    }
}

}  // namespace
