// Where and how the game's picture is scaled onto the window: by the largest
// whole factor that fits, nearest pixel, so that every pixel of the frame is a
// square of the same size; where that leaves a wide border, the frame is
// scaled by the smallest whole factor that covers the fitted size, nearest
// pixel, and that is brought down to the fitted size by one smooth pass.
#pragma once
#include <SDL.h>

// A border of at most this share of the fitted size is kept as it is.
constexpr int NARROW_BORDER_PERCENT = 3;

struct FrameFit {
    SDL_Rect shown;  // where the picture lands in the output
    int whole;       // the whole factor the frame is scaled by first, nearest pixel
    bool smooth;     // the whole multiple is then scaled down to `shown` by one linear pass
};

// The fit of a frame of frameWidth x frameHeight into an output of
// outputWidth x outputHeight, proportions kept. Without `smoothAllowed` the
// picture stays at the whole factor with a black border (nearest pixel at the
// fitted size where not even one whole frame fits).
FrameFit FitFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight, bool smoothAllowed);
