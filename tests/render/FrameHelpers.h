// A frame of our own for the drawing tests, pre-filled with a byte no picture
// uses, so that every pixel a drawing wrote can be told from one it left alone
// whatever the art holds.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/Platform.h"
#include "render/Render.h"
#include "shell/GameState.h"
#include "shell/PlayRules.h"
#include "tests/support/TestSupport.h"
#include "world/World.h"

constexpr uint8_t UNDRAWN = 0xEE;  // beyond the palette's coloured entries, never in the art

inline uint8_t testFrame[1280 * 1024];

inline int FrameWidth() { return GameSettings.screenWidth; }
inline int FrameHeight() { return GameSettings.screenHeight; }
inline uint8_t& Pixel(int x, int y) { return frameBase[y * FrameWidth() + x]; }

// The program-start state of the records and of the drawing's own counters,
// and a frame of mode `modeIndex` filled with `fill`.
inline void ResetForDrawing(int modeIndex, uint8_t fill = UNDRAWN)
{
    ResetProgram();
    ApplyScreenMode(modeIndex);
    GameSettings.playerCount = 1;
    ResetExplosions();
    frameBase = testFrame;
    memset(testFrame, fill, sizeof testFrame);
}

inline void FillFrame(uint8_t value) { memset(frameBase, value, static_cast<size_t>(FrameWidth()) * FrameHeight()); }

// True when the w x h rectangle at (x, y) holds `block`, stored row by row
// `stride` bytes apart (w when 0: the whole block; wider: its left part).
inline bool RectHolds(int x, int y, int w, int h, const uint8_t* block, int stride = 0)
{
    if (stride == 0) stride = w;
    for (int j = 0; j < h; ++j)
        if (memcmp(&Pixel(x, y + j), block + j * stride, static_cast<size_t>(w)) != 0) return false;
    return true;
}

inline bool RectAll(int x, int y, int w, int h, uint8_t value)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (Pixel(x + i, y + j) != value) return false;
    return true;
}

// The smallest rectangle holding every pixel that is not UNDRAWN within rows
// [top, bottom); w == 0 when there is none.
struct Box {
    int x, y, w, h;
};
inline Box WrittenBox(int top = 0, int bottom = -1)
{
    if (bottom < 0) bottom = FrameHeight();
    int left = FrameWidth(), right = -1, upper = bottom, lower = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < FrameWidth(); ++x)
            if (Pixel(x, y) != UNDRAWN) {
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < upper) upper = y;
                if (y > lower) lower = y;
            }
    if (right < 0) return {0, 0, 0, 0};
    return {left, upper, right - left + 1, lower - upper + 1};
}
