// The colour conversion on plain buffers: the fast conversion against the
// plain loop, on widths around its strides and odd offsets.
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

}  // namespace
