// Golden frames: level 1 at its start, drawn in the smallest and the largest
// mode, against checksums kept here. A mismatch means the drawing, the art or
// the level changed; when the change is intended, re-bless:
//   GROTTIX_BLESS=1 ./test_render --gtest_filter='GoldenFrame*'
// prints the lines to paste into goldenFrames below.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "tests/render/FrameHelpers.h"

namespace {

struct GoldenFrame {
    int mode;  // row of ScreenModeTable
    uint64_t checksum;
};
// ---- expected values: the only place to edit when re-blessing ----
const GoldenFrame goldenFrames[] = {
    {0, 0x274d37d716ec8e6full},  // 640 x 480
    {4, 0xf53cc401f83c60c0ull},  // 1280 x 1024
};
// ------------------------------------------------------------------

uint64_t Fnv1a64(const uint8_t* bytes, size_t size)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

TEST(GoldenFrame, LevelOneAtItsStart)
{
    const bool bless = getenv("GROTTIX_BLESS") != nullptr && getenv("GROTTIX_BLESS")[0] == '1';
    for (const GoldenFrame& golden : goldenFrames) {
        ResetForDrawing(golden.mode, 0);  // a cleared frame, counters at 0
        GameSettings.screenIndex = golden.mode;
        GameSettings.levelNumber = 0;
        StartLevel();
        DrawPlayFrame();
        const uint64_t checksum =
            Fnv1a64(frameBase, static_cast<size_t>(GameSettings.screenWidth) * GameSettings.screenHeight);
        if (bless) {
            printf("    {%d, 0x%016" PRIx64 "ull},  // %d x %d\n", golden.mode, checksum, GameSettings.screenWidth,
                   GameSettings.screenHeight);
            continue;
        }
        EXPECT_EQ(checksum, golden.checksum)
            << "frame of level 1 in " << GameSettings.screenWidth << " x " << GameSettings.screenHeight
            << " changed: actual 0x" << std::hex << checksum
            << ". If intended, run with GROTTIX_BLESS=1 and paste the printed lines into goldenFrames in "
            << __FILE__;
    }
}

}  // namespace
