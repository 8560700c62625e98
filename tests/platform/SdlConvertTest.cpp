// The colour conversion and the tile comparison on plain buffers: the fast
// conversion against the plain loop, the comparison against a tile-by-tile
// memcmp, on sizes with partial tiles and odd rows.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/SdlConvert.h"

namespace {

TEST(SdlConvert, TheFastConversionWritesWhatThePlainLoopWritesAndNothingBeside)
{
    std::mt19937 random(3);
    uint32_t colours[256];
    for (uint32_t& colour : colours) colour = static_cast<uint32_t>(random());
    static uint64_t pairs[COLOUR_PAIRS];
    BuildColourPairs(colours, pairs);
    std::vector<uint8_t> from(64 * 80);
    for (uint8_t& index : from) index = static_cast<uint8_t>(random());
    for (int width : {1, 2, 7, 8, 9, 15, 16, 17, 31, 33, 47}) {
        for (int offset : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", offset " << offset);
            const int toPitch = width * 4 + 12;
            std::vector<uint8_t> plain(static_cast<size_t>(toPitch) * 4, 0xEE), fast = plain;
            ConvertRectPlain(from.data() + offset, 64, plain.data() + 4, toPitch, width, 3, colours);
            ConvertRect(from.data() + offset, 64, fast.data() + 4, toPitch, width, 3, pairs);
            EXPECT_EQ(plain, fast);
            EXPECT_EQ(fast[3], 0xEE);  // before the first pixel
            uint32_t first;
            memcpy(&first, plain.data() + 4, 4);
            EXPECT_EQ(first, colours[from[offset]]);
        }
    }
}

TEST(SdlConvert, ChangedTilesAreThoseWhereAnyByteDiffers)
{
    struct Size {
        int width, height;
    };
    std::mt19937 random(5);
    for (Size size : {Size{800, 600}, Size{100, 37}, Size{33, 1}, Size{1280, 1024}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const int columns = TileCount(size.width), rows = TileCount(size.height);
        std::vector<uint8_t> previous(static_cast<size_t>(size.width) * size.height);
        for (uint8_t& index : previous) index = static_cast<uint8_t>(random());
        for (int round = 0; round < 8; round++) {
            std::vector<uint8_t> frame = previous;
            const int changes = round == 0 ? 0 : static_cast<int>(random() % 30);
            for (int change = 0; change < changes; change++) frame[random() % frame.size()] ^= 1 << (random() % 8);
            TileFlags changed;
            memset(changed, 0xAA, sizeof changed);
            const int count = FindChangedTiles(frame.data(), previous.data(), size.width, size.height, changed);
            int expectedCount = 0;
            for (int row = 0; row < rows; row++)
                for (int column = 0; column < columns; column++) {
                    bool differs = false;
                    for (int y = row * TILE_SIZE; y < std::min((row + 1) * TILE_SIZE, size.height); y++) {
                        const size_t at = static_cast<size_t>(y) * size.width + column * TILE_SIZE;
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

}  // namespace
