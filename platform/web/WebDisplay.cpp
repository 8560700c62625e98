// The display in the browser: the 8-bit frame through the 256-entry colour
// table onto a canvas of the frame's own size, which the page scales to fit
// with its proportions kept and its pixels crisp.
//
// Only what changed is sent: the game draws into one of two frames while the
// other keeps the frame shown last; PresentFrame compares the two tile by
// tile, turns the changed tiles into colours and puts only those onto the
// canvas. A new canvas sends the whole frame.
//
// The passes follow the browser's frames: PresentFrame returns at the next
// requestAnimationFrame (the program waits there, ASYNCIFY), and the pacer
// keeps to the pass rate the game's rules were made for on a display of more
// than 85 Hz. A hidden page has no frames: the game waits until it is shown.
#include <emscripten.h>

#include <cstring>

#include "platform/common/ChangedTiles.h"
#include "platform/common/FramePacer.h"
#include "platform/web/WebPage.h"

uint8_t* frameBase;
bool webFramePacing = true;

constexpr int MAX_WIDTH = 1280, MAX_HEIGHT = 1024;

// Both frames and the colours the canvas is given, for the largest display,
// kept for the whole run: nothing is allocated during play.
static uint8_t frames[2][MAX_WIDTH * MAX_HEIGHT];
static uint32_t colours[MAX_WIDTH * MAX_HEIGHT];  // RGBA bytes, rows displayWidth apart
static int drawnFrame;
static int displayWidth, displayHeight;
static bool displayOpen;
static bool showWholeFrame = true;

static uint32_t colourTable[256];  // each palette entry as the canvas's RGBA bytes
static TileRect changedRects[MAX_CHANGED_RECTS];

void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    colourTable[index & 255] = 0xFF000000u | static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(green) << 8 | red;
    showWholeFrame = true;
}

// ---- pacing ------------------------------------------------------------------

// Waits for the browser's next frame; answers the frame's time (ms).
EM_ASYNC_JS(double, NextAnimationFrame, (), { return await new Promise(function(shown) { requestAnimationFrame(shown); }); });

static int64_t PageMicroseconds() { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }
static void SleepUntil(int64_t time)
{
    const int64_t left = time - PageMicroseconds();
    if (left > 0) emscripten_sleep(static_cast<unsigned>((left + 999) / 1000));
}
static FramePacer pacer;

// The browser does not say how often it shows a frame. Every wait ends at a
// frame, so the shortest time between two of the first waits is one frame:
// until those have been seen the pacer takes 60 Hz.
constexpr int MEASURED_WAITS = 17;
static double lastFrameTime;
static double shortestFrame;
static int waitsMeasured;

static void WaitForAnimationFrame()
{
    const double time = NextAnimationFrame();
    if (waitsMeasured >= MEASURED_WAITS) return;
    if (waitsMeasured > 0 && time > lastFrameTime && (shortestFrame == 0 || time - lastFrameTime < shortestFrame))
        shortestFrame = time - lastFrameTime;
    lastFrameTime = time;
    if (++waitsMeasured == MEASURED_WAITS && shortestFrame > 0)
        StartFramePacer(pacer, static_cast<int>(1000.0 / shortestFrame + 0.5), true, PageMicroseconds());
}

static const PacingCalls pagePacing = {PageMicroseconds, SleepUntil, WaitForAnimationFrame};

// ---- the display ---------------------------------------------------------------

// The game's window is the page's canvas: it must give the game its 2D
// drawing, or the game cannot be shown, which the page says as the desktop
// says that its window could not be made.
bool CreateMainWindow()
{
    const int trouble = WebPrepareCanvas();
    if (trouble != 0) {
        WebShowNotice("Error", trouble == CANVAS_MISSING
                                   ? "Could not draw the game: the page has no canvas"
                                   : "Could not draw the game: the browser gives the page's canvas no 2D drawing");
        return false;
    }
    StartKeys();
    return true;
}

DisplayResult OpenDisplay(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return DISPLAY_FAILED;
    if (width > MAX_WIDTH || height > MAX_HEIGHT) return DISPLAY_MODE_REFUSED;
    if (!WebOpenCanvas(width, height, colours)) return DISPLAY_FAILED;
    displayWidth = width;
    displayHeight = height;
    memset(frames, 0, sizeof frames);
    drawnFrame = 0;
    showWholeFrame = true;
    displayOpen = true;
    HideCursor();
    StartFramePacer(pacer, UNKNOWN_REFRESH_RATE, true, PageMicroseconds());
    waitsMeasured = 0;
    shortestFrame = 0;
    return DISPLAY_OPENED;
}

bool BeginFrame()
{
    if (!displayOpen) return false;
    frameBase = frames[drawnFrame];
    return true;
}

void ClearFrame()
{
    memset(frameBase, 0, static_cast<size_t>(displayWidth) * displayHeight);
}

// A rectangle of `frame` through the colour table into the canvas's colours.
static void ConvertRect(const uint8_t* frame, const TileRect& rect)
{
    const int width = displayWidth;
    const uint8_t* from = frame + rect.y * width + rect.x;
    uint32_t* to = colours + rect.y * width + rect.x;
    for (int y = 0; y < rect.height; y++, from += width, to += width)
        for (int x = 0; x < rect.width; x++) to[x] = colourTable[from[x]];
}

void PresentFrame()
{
    if (!displayOpen) return;
    const int width = displayWidth, height = displayHeight;
    const uint8_t* drawn = frames[drawnFrame];
    int count = 1;
    if (showWholeFrame || !FrameFitsTiles(width, height))
        changedRects[0] = {0, 0, width, height};
    else
        count = FindChangedRects(drawn, frames[drawnFrame ^ 1], width, height, changedRects);
    drawnFrame ^= 1;  // the frame just drawn is the one shown last from now on
    if (count == 0) {
        if (webFramePacing) PaceWithoutPresent(pacer, pagePacing);
        return;
    }
    for (int i = 0; i < count; i++) ConvertRect(drawn, changedRects[i]);
    showWholeFrame = false;
    if (!webFramePacing) {
        WebPutRects(changedRects, count);
        return;
    }
    PaceBeforePresent(pacer, pagePacing);
    WebPutRects(changedRects, count);
    WaitForAnimationFrame();  // the browser shows what it was given at its next frame
    PaceAfterPresent(pacer, pagePacing);
}

void ReleaseDisplay()
{
    if (displayOpen) WebCloseCanvas();
    displayOpen = false;
    frameBase = nullptr;
    displayWidth = displayHeight = 0;
}

PlatformEvent TakePlatformEvent()
{
    // The page's events have been handled as they came, between the passes;
    // what is left is the pad the page has been looking for.
    return JoystickPass() ? PLATFORM_EVENT_JOYSTICK_ARRIVED : PLATFORM_EVENT_NONE;
}

// The page's events come while the game sleeps and hands the browser the
// thread; the canvas keeps its picture, so none asks for it again.
PlatformEvent WaitForPlatformEvent()
{
    emscripten_sleep(100);
    return PLATFORM_EVENT_NONE;
}
