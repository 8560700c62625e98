// The SDL layer's display as the present benchmarks open it: in a window, on
// SDL's offscreen driver with the software renderer unless SDL_VIDEODRIVER /
// SDL_RENDER_DRIVER say otherwise, no pacing, the picture smoothed only on an
// accelerated renderer (as in play), and a palette of distinct colours.
#pragma once

// The desktop reported as desktopWidth x desktopHeight, then the main window
// created and the display opened at width x height, presenting through the
// renderer or on the window's surface. False when SDL refuses (SDL_GetError).
bool OpenBenchDisplay(bool onWindowSurface, int desktopWidth, int desktopHeight, int width, int height);

void CloseBenchDisplay();
