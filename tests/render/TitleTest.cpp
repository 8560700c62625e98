// The title screen and the level intro.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "assets/Assets.h"
#include "tests/render/FrameHelpers.h"

namespace {

TEST(Title, PictureCentredInEveryMode)
{
    for (int mode = 0; mode < SCREEN_MODE_COUNT; ++mode) {
        ResetForDrawing(mode);
        DrawTitlePicture();
        const int m = FrameWidth() / 2, n = FrameHeight() / 2;
        const Box box = WrittenBox();
        EXPECT_EQ(box.x, m - 160) << "mode " << mode;
        EXPECT_EQ(box.y, n - 104) << "mode " << mode;
        EXPECT_EQ(box.w, 320) << "mode " << mode;
        EXPECT_EQ(box.h, 208) << "mode " << mode;
        EXPECT_TRUE(RectHolds(m - 160, n - 104, 320, 208, TitlePicture)) << "mode " << mode;
    }
}

void StartIntroState(int mode, int32_t levelIndex)
{
    ResetForDrawing(mode);
    GameSettings.levelNumber = levelIndex;
}

// Over many frames the group (caption and number) trembles through every
// offset 0..3 in x and y, and holds the reversed caption and the level number.
TEST(LevelIntro, GroupTakesEveryOffsetAndShowsTheNumber)
{
    for (int32_t level : {7, 0}) {
        StartIntroState(0, level);
        UseFakeClock(1000);  // TUTOR stays off: the clock does not move
        srand(12345);
        const int m = FrameWidth() / 2, n = FrameHeight() / 2;
        std::set<std::pair<int, int>> offsets;
        for (int frame = 0; frame < 400; ++frame) {
            FillFrame(UNDRAWN);
            DrawLevelIntro();
            const Box box = WrittenBox();
            // From the caption's left edge to the second digit's right edge,
            // from the digits' top row to the caption's bottom row.
            ASSERT_EQ(box.w, 130);
            ASSERT_EQ(box.h, 17);
            const int dx = box.x - (m - 68), dy = box.y - (n - 9);
            ASSERT_TRUE(dx >= 0 && dx <= 3 && dy >= 0 && dy <= 3) << dx << ", " << dy;
            offsets.insert({dx, dy});

            const int x = m + dx - 68, y = n + dy - 8;
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 64; ++i)
                    ASSERT_EQ(Pixel(x + i, y + j), LevelCaption[1023 - (64 * j + i)]) << i << ", " << j;
            const int shown = level + 1;
            // The tens, up to where the units cover them.
            EXPECT_TRUE(RectHolds(m + dx + 9, n + dy - 9, 25, DIGIT_HEIGHT, WhiteDigits + DIGIT_BYTES * (shown / 10),
                                  DIGIT_WIDTH));
            EXPECT_TRUE(RectHolds(m + dx + 34, n + dy - 9, DIGIT_WIDTH, DIGIT_HEIGHT,
                                  WhiteDigits + DIGIT_BYTES * (shown % 10)));
        }
        EXPECT_EQ(offsets.size(), 16u) << "level index " << level;
        UseRealClock();
    }
}

// TUTOR: from 750 ms into the first intro of level 1; never on another level;
// from the first frame when level 1 comes back within 5000 ms of the deadline
// the last intro left, and from 750 ms in when it comes back later than that.
TEST(LevelIntro, TutorCaptionTiming)
{
    struct Intro {
        int32_t levelIndex;
        int32_t start;       // clock at the intro's first frame
        int32_t firstShown;  // clock of the first frame with TUTOR; -1 never
    };
    const Intro intros[] = {
        {0, 5000, 5775},    // deadline 5750: the first frame after it
        {7, 8000, -1},      // leaves the deadline at 10225 + 750
        {0, 12000, 12000},  // 1025 ms past that deadline
        {0, 21000, 21775},  // 6025 ms past 14975: on and off at once, then 750 ms later
    };
    StartIntroState(0, 0);
    UseFakeClock(0);
    const int m = FrameWidth() / 2, n = FrameHeight() / 2;
    for (const Intro& intro : intros) {
        GameSettings.levelNumber = intro.levelIndex;
        for (fakeNow = intro.start; fakeNow < intro.start + 2250; fakeNow += 25) {  // some frames fall on a deadline
            FillFrame(UNDRAWN);
            DrawLevelIntro();
            const bool expected = intro.firstShown >= 0 && fakeNow >= intro.firstShown;
            const Box group = WrittenBox(0, n + 30);
            const Box tutor = WrittenBox(n + 30);
            ASSERT_EQ(tutor.w != 0, expected) << "level index " << intro.levelIndex << " at " << fakeNow;
            if (expected) {
                const int dx = group.x - (m - 68), dy = group.y - (n - 9);
                EXPECT_EQ(tutor.x, m + dx - 74);
                EXPECT_EQ(tutor.y, n + dy + 36);
                EXPECT_EQ(tutor.w, 152);
                EXPECT_EQ(tutor.h, 14);
                EXPECT_TRUE(RectHolds(tutor.x, tutor.y, 152, 14, TutorCaption));
            }
        }
    }
    UseRealClock();
}

}  // namespace
