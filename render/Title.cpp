// The title screen and the level intro: the title artwork centred, and the
// trembling LEVEL: caption with the level number, plus TUTOR on the first
// level; and the notice over whatever shows while the game waits.
#include <cstdlib>
#include <cstring>

#include "assets/Assets.h"
#include "platform/Platform.h"
#include "render/Render.h"
#include "shell/GameClock.h"
#include "shell/GameState.h"

int32_t captionDeadline;
uint8_t captionShown;
uint8_t captionDeadlineArmed;

void ResetCaptionTimer()
{
    captionDeadline = 0;
    captionShown = captionDeadlineArmed = 0;
}

static void CopyRows(const uint8_t* from, int width, int height, int x, int y)
{
    const int stride = GameSettings.screenWidth;
    uint8_t* to = frameBase + y * stride + x;
    for (int i = 0; i < height; ++i, to += stride, from += width) memcpy(to, from, static_cast<size_t>(width));
}

void DrawTitlePicture()
{
    if (frameBase == nullptr) return;
    const int m = GameSettings.screenWidth / 2;
    const int n = GameSettings.screenHeight / 2;
    CopyRows(TitlePicture, TITLE_WIDTH, TITLE_HEIGHT, m - TITLE_WIDTH / 2, n - TITLE_HEIGHT / 2);
}

void DrawLevelNumber(int dx, int dy)
{
    const int m = GameSettings.screenWidth / 2;
    const int n = GameSettings.screenHeight / 2;
    int32_t shown = GameSettings.levelNumber + 1;
    if (shown < 0) shown = 0;
    BlitDigit(WhiteDigits + DIGIT_BYTES * ((shown / 10) % 10), m + dx + 9, n + dy - 9);
    BlitDigit(WhiteDigits + DIGIT_BYTES * (shown % 10), m + dx + 34, n + dy - 9);
}

void BlitTutorCaption(int x, int y) { CopyRows(TutorCaption, TUTOR_CAPTION_WIDTH, TUTOR_CAPTION_HEIGHT, x, y); }

// The LEVEL: caption is stored back to front: its last byte is the top-left
// pixel, its first byte the bottom-right one.
static void BlitLevelCaption(int x, int y)
{
    const int stride = GameSettings.screenWidth;
    const uint8_t* from = LevelCaption + LEVEL_CAPTION_WIDTH * LEVEL_CAPTION_HEIGHT - 1;
    uint8_t* to = frameBase + y * stride + x;
    for (int j = 0; j < LEVEL_CAPTION_HEIGHT; ++j, to += stride)
        for (int i = 0; i < LEVEL_CAPTION_WIDTH; ++i) to[i] = *from--;
}

// TUTOR shows on the first level from 750 ms after its intro began and stays:
// each time the deadline passes it moves 2000 ms on. A deadline more than
// 3000 ms behind (left over from an earlier intro) starts the wait again.
// Another level keeps the deadline 750 ms ahead and the caption off.
static void StepCaptionTiming()
{
    const int32_t now = GameClock();
    if (GameSettings.levelNumber != 0) {
        captionShown = 0;
        captionDeadline = ClockPlus(now, 750);
        return;
    }
    if (ClockAfter(now, captionDeadline)) {
        captionShown = 1;
        captionDeadline = ClockPlus(captionDeadline, 2000);
    }
    if (ClockMinus(now, captionDeadline) > 3000) {
        captionShown = 0;
        captionDeadline = ClockPlus(now, 750);
    }
}

// The intro's picture with its caption `dx`, `dy` pixels off its place.
static void DrawLevelIntroAt(int dx, int dy)
{
    const int m = GameSettings.screenWidth / 2;
    const int n = GameSettings.screenHeight / 2;
    BlitLevelCaption(m + dx - 68, n + dy - 8);
    DrawLevelNumber(dx, dy);
    if (GameSettings.levelNumber == 0 && captionShown == 1) BlitTutorCaption(m + dx - 74, n + dy + 36);
}

void DrawLevelIntro()
{
    if (frameBase == nullptr) return;
    const int dx = rand() % 4;
    const int dy = rand() % 4;
    if (!captionDeadlineArmed) {
        captionDeadline = ClockPlus(GameClock(), 750);
        captionDeadlineArmed = 1;
    }
    StepCaptionTiming();
    DrawLevelIntroAt(dx, dy);
}

void DrawLevelIntroStill()
{
    if (frameBase == nullptr) return;
    DrawLevelIntroAt(0, 0);
}

void DrawPausedNotice()
{
    if (frameBase == nullptr) return;
    const int width = GameSettings.screenWidth, height = GameSettings.screenHeight;
    if (width < PAUSED_NOTICE_WIDTH || height < PAUSED_NOTICE_HEIGHT) return;
    CopyRows(PausedNotice, PAUSED_NOTICE_WIDTH, PAUSED_NOTICE_HEIGHT, (width - PAUSED_NOTICE_WIDTH) / 2,
             (height - PAUSED_NOTICE_HEIGHT) / 2);
}
