/*
 * Prepares the SDL layer's settings for a repeatable benchmark display, then opens it. The layer
 * asks for the desktop size through a callback, so the size passed in waits in two file-wide ints
 * and must be stored before the window is created.
 */
#include "bench/sdl/BenchDisplay.h"

#include <cstdlib>

#include "platform/sdl/SdlPlatform.h"

namespace {

int benchDesktopWidth, benchDesktopHeight;

bool BenchDesktopSize(int* width, int* height)
{
    *width = benchDesktopWidth;
    *height = benchDesktopHeight;
    return true;
}

}  // namespace

bool OpenBenchDisplay(bool onWindowSurface, int desktopWidth, int desktopHeight, int width, int height)
{
    // The last argument, 0, keeps a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    displayFullScreen = false;
    framePacing = false;
    presentOnWindowSurface = onWindowSurface;
    smoothOnAnyRenderer = false;
    benchDesktopWidth = desktopWidth;
    benchDesktopHeight = desktopHeight;
    desktopSizeSource = BenchDesktopSize;
    // The first component alone keeps all entries distinct; the third wraps modulo 256, so entry
    // 100 gets 100, 155, 188.
    for (int i = 0; i < 256; i++)
        SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7));
    return CreateMainWindow() && OpenDisplay(width, height) == DISPLAY_OPENED;
}

void CloseBenchDisplay()
{
    ReleaseDisplay();
    ClosePlatform();
}
