// The three opaque copies into the frame: cell pictures, digit glyphs and the
// status icon. No clipping: callers keep the rectangle inside the frame.
#include <cstring>

#include "assets/Assets.h"
#include "platform/Platform.h"
#include "render/Render.h"
#include "shell/GameState.h"

void BlitTile(int screenColumn, int screenRow, const uint8_t* picture)
{
    if (screenRow <= 0) return;  // row 0 is the status bar
    const int width = GameSettings.screenWidth;
    uint8_t* to = frameBase + (32 * screenRow) * width + 32 * screenColumn;
    for (int i = 0; i < 32; ++i, to += width, picture += 32) memcpy(to, picture, 32);
}

void BlitDigit(const uint8_t* glyph, int x, int y)
{
    const int width = GameSettings.screenWidth;
    uint8_t* to = frameBase + y * width + x;
    for (int i = 0; i < DIGIT_HEIGHT; ++i, to += width, glyph += DIGIT_WIDTH) memcpy(to, glyph, DIGIT_WIDTH);
}

void BlitIcon(int x, int y)
{
    const int width = GameSettings.screenWidth;
    uint8_t* to = frameBase + y * width + x;
    const uint8_t* from = DiamondIcon;
    for (int i = 0; i < 32; ++i, to += width, from += 32) memcpy(to, from, 32);
}
