// Golden frames: level 1 at its start, drawn in the smallest and the largest
// mode, against the pictures kept in tests/render/golden. A mismatch means the
// drawing, the art, the palette or the level changed; the test then writes the
// frame it drew (golden-<w>x<h>-actual.png) and a difference picture
// (golden-<w>x<h>-difference.png: unchanged pixels dimmed, changed ones red)
// into its working folder. When the change is intended, re-bless:
//   GROTTIX_BLESS=1 ./test_render --gtest_filter='GoldenFrame*'
// writes the new pictures over the kept ones.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "tests/render/FrameHelpers.h"

namespace {

const int goldenModes[] = {0, 4};  // rows of ScreenModeTable: 640 x 480, 1280 x 1024

// The frame as the player sees it: each palette index through GamePalette.
std::vector<uint8_t> FrameColours(int width, int height)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        for (int c = 0; c < 3; ++c) rgb[3 * i + c] = GamePalette[3 * frameBase[i] + c];
    return rgb;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb)
{
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

// Unchanged pixels at a quarter of their brightness, changed ones pure red.
std::vector<uint8_t> Difference(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual)
{
    std::vector<uint8_t> picture(actual.size());
    for (size_t i = 0; i < actual.size(); i += 3) {
        const bool same = expected[i] == actual[i] && expected[i + 1] == actual[i + 1] && expected[i + 2] == actual[i + 2];
        for (int c = 0; c < 3; ++c)
            picture[i + c] = same ? static_cast<uint8_t>(actual[i + c] / 4) : (c == 0 ? 255 : 0);
    }
    return picture;
}

TEST(GoldenFrame, LevelOneAtItsStart)
{
    const char* blessing = getenv("GROTTIX_BLESS");
    const bool bless = blessing != nullptr && blessing[0] == '1';
    for (int mode : goldenModes) {
        ResetForDrawing(mode, 0);  // a cleared frame, counters at 0
        GameSettings.screenIndex = mode;
        GameSettings.levelNumber = 0;
        StartLevel();
        DrawPlayFrame();
        const int width = GameSettings.screenWidth, height = GameSettings.screenHeight;
        const std::string name = "golden-" + std::to_string(width) + "x" + std::to_string(height);
        const std::string keptPath = std::string(GROTTIX_GOLDEN_DIR) + "/" + name + ".png";
        const std::vector<uint8_t> actual = FrameColours(width, height);
        std::remove((name + "-actual.png").c_str());  // nothing left over from an earlier failure
        std::remove((name + "-difference.png").c_str());
        if (bless) {
            EXPECT_TRUE(WritePng(keptPath, width, height, actual)) << keptPath;
            continue;
        }

        int keptWidth = 0, keptHeight = 0, channels = 0;
        uint8_t* kept = stbi_load(keptPath.c_str(), &keptWidth, &keptHeight, &channels, 3);
        ASSERT_NE(kept, nullptr) << "no golden frame at " << keptPath;
        const std::vector<uint8_t> expected(kept, kept + static_cast<size_t>(keptWidth) * keptHeight * 3);
        stbi_image_free(kept);
        ASSERT_EQ(keptWidth, width) << keptPath;
        ASSERT_EQ(keptHeight, height) << keptPath;

        if (expected == actual) continue;
        size_t changed = 0;
        for (size_t i = 0; i < actual.size(); i += 3)
            if (expected[i] != actual[i] || expected[i + 1] != actual[i + 1] || expected[i + 2] != actual[i + 2])
                ++changed;
        WritePng(name + "-actual.png", width, height, actual);
        WritePng(name + "-difference.png", width, height, Difference(expected, actual));
        ADD_FAILURE() << "frame of level 1 in " << width << " x " << height << " differs from " << keptPath << " in "
                      << changed << " pixels; see " << name << "-actual.png and " << name
                      << "-difference.png in the test's folder. If intended, run with GROTTIX_BLESS=1.";
    }
}

}  // namespace
