/*
 * Stands in for a real display, keyboard, joystick and event queue with plain globals that a test
 * sets and reads. A frame goes from OpenDisplay to BeginFrame, which points frameBase at
 * headlessFrame, then through drawing to PresentFrame, which counts it and may copy it. ClearFrame
 * writes through frameBase, so it needs a BeginFrame that returned true. With a refresh rate set,
 * presents and failed locks go through the shared pacer, whose clock and sleep calls work on
 * headlessMicroseconds instead of real time.
 */
#include "platform/headless/Headless.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/common/FramePacer.h"
#include "shell/GameClock.h"

uint8_t* frameBase;
bool headlessKeys[GAME_KEY_COUNT];
Direction headlessJoystickDirection;
bool headlessJoystickPresent;
PlatformEvent headlessNextEvent;
bool headlessLockFails;
bool headlessDisplayOpen;
int32_t headlessDisplayWidth;
int32_t headlessDisplayHeight;
int32_t headlessLargestWidth = 1280;
int32_t headlessLargestHeight = 1024;
bool headlessCursorHidden;
int headlessFramesPresented;
int headlessEventsTaken;
uint8_t headlessPalette[256][3];
uint8_t headlessFrame[HEADLESS_MAX_PIXELS];
uint8_t headlessLastPresented[HEADLESS_MAX_PIXELS];
bool headlessKeepPresented;
void (*headlessPassHook)();
int headlessRefreshRate;
int headlessReportedRate;
bool headlessPresentWaits;
bool headlessSaysItWaits;
int64_t headlessMicroseconds;
static FramePacer pacer;

void MoveHeadlessClock(int64_t microseconds)
{
    headlessMicroseconds = microseconds;
    // Whole milliseconds, rounded down, of which the low 32 bits are kept: 1999 microseconds give
    // 1, and a very long time wraps round.
    handClock = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(microseconds / 1000)));
}

static int64_t SimulatedNow() { return headlessMicroseconds; }
// The max keeps time from running backwards: at 5000, a sleep until 3000 leaves the clock at 5000.
static void SimulatedSleepUntil(int64_t time) { MoveHeadlessClock(std::max(headlessMicroseconds, time)); }
static const PacingCalls simulatedCalls = {SimulatedNow, SimulatedSleepUntil, nullptr};

// The simulated display's next refresh after now: refresh k comes at
// k / headlessRefreshRate seconds, to the microsecond below.
static int64_t NextRefresh()
{
    const int64_t rate = headlessRefreshRate;
    // The rounded-down estimate can fall short, so the loop steps on until the refresh lies
    // strictly after now. At 60 Hz and 16666, k starts at 0, passes 1 (16666, not later) and stops
    // at 2, giving 33333. The rate must be above 0, which PresentFrame checks first.
    int64_t k = headlessMicroseconds * rate / 1000000;
    while (k * 1000000 / rate <= headlessMicroseconds) k++;
    return k * 1000000 / rate;
}
bool headlessAway;
bool headlessKeyPresses[GAME_KEY_COUNT];
void (*headlessWaitHook)();
int headlessWaits;

// The palette and both pixel buffers keep their contents, and the pacer is started again by the
// next OpenDisplay.
void ResetHeadless()
{
    memset(headlessKeys, 0, sizeof headlessKeys);
    headlessJoystickDirection = DIR_NONE;
    headlessJoystickPresent = false;
    headlessNextEvent = PLATFORM_EVENT_NONE;
    headlessLockFails = false;
    headlessDisplayOpen = false;
    headlessDisplayWidth = headlessDisplayHeight = 0;
    headlessLargestWidth = 1280;
    headlessLargestHeight = 1024;
    headlessCursorHidden = false;
    headlessFramesPresented = 0;
    headlessEventsTaken = 0;
    headlessKeepPresented = false;
    headlessPassHook = nullptr;
    headlessRefreshRate = headlessReportedRate = 0;
    headlessPresentWaits = headlessSaysItWaits = false;
    headlessMicroseconds = 0;
    headlessAway = false;
    memset(headlessKeyPresses, 0, sizeof headlessKeyPresses);
    headlessWaitHook = nullptr;
    headlessWaits = 0;
    frameBase = nullptr;
}

void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    // The mask wraps the index into the table: 256 writes entry 0.
    uint8_t* entry = headlessPalette[index & 255];
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
}

bool StartVideo(char*, int) { return true; }
void HideCursor() { headlessCursorHidden = true; }
void ShowCursorAgain() { headlessCursorHidden = false; }
void ClosePlatform() { ReleaseDisplay(); }

bool CreateMainWindow() { return true; }

DisplayResult OpenDisplay(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return DISPLAY_FAILED;
    // The area is checked apart from the sides because a test may raise the limits, while the
    // buffers stay at HEADLESS_MAX_PIXELS. The 64-bit product cannot overflow.
    if (width > headlessLargestWidth || height > headlessLargestHeight ||
        static_cast<int64_t>(width) * height > HEADLESS_MAX_PIXELS)
        return DISPLAY_MODE_REFUSED;
    headlessDisplayOpen = true;
    headlessDisplayWidth = width;
    headlessDisplayHeight = height;
    StartFramePacer(pacer, headlessReportedRate, headlessSaysItWaits, headlessMicroseconds);
    return DISPLAY_OPENED;
}

bool BeginFrame()
{
    if (!headlessDisplayOpen) return false;
    if (headlessLockFails) {
        // A pass without a frame is still paced, so simulated time can move on while the lock
        // fails.
        if (headlessRefreshRate > 0) PaceWithoutPresent(pacer, simulatedCalls);
        return false;
    }
    frameBase = headlessFrame;
    return true;
}

void ClearFrame()
{
    memset(frameBase, 0, static_cast<size_t>(headlessDisplayWidth) * headlessDisplayHeight);
}

void PresentFrame()
{
    if (headlessKeepPresented)
        memcpy(headlessLastPresented, headlessFrame, static_cast<size_t>(headlessDisplayWidth) * headlessDisplayHeight);
    headlessFramesPresented++;
    if (headlessRefreshRate > 0) {
        PaceBeforePresent(pacer, simulatedCalls);
        // The wait for the refresh falls between the two pacer calls, so the second one sees the
        // time at which the present returned.
        if (headlessPresentWaits) MoveHeadlessClock(NextRefresh());
        PaceAfterPresent(pacer, simulatedCalls);
    }
}

void ReleaseDisplay()
{
    headlessDisplayOpen = false;
    headlessDisplayWidth = headlessDisplayHeight = 0;
    frameBase = nullptr;
}

bool KeyHeld(GameKey key)
{
    return key < GAME_KEY_COUNT && headlessKeys[key];
}

bool KeyPressed(GameKey key)
{
    if (key >= GAME_KEY_COUNT) return false;
    const bool pressed = headlessKeyPresses[key];
    headlessKeyPresses[key] = false;
    return pressed;
}

static PlatformEvent TakeNextEvent()
{
    PlatformEvent event = headlessNextEvent;
    headlessNextEvent = PLATFORM_EVENT_NONE;
    return event;
}

PlatformEvent TakePlatformEvent()
{
    headlessEventsTaken++;
    // The hook runs before the event is taken, so an event it sets goes out in this same pass.
    if (headlessPassHook) headlessPassHook();
    return TakeNextEvent();
}

bool PlayerAtGame() { return !headlessAway; }

PlatformEvent WaitForPlatformEvent()
{
    headlessWaits++;
    if (!headlessWaitHook) return PLATFORM_EVENT_QUIT;
    headlessWaitHook();
    return TakeNextEvent();
}

bool SetUpJoystick() { return headlessJoystickPresent; }
Direction ReadJoystickDirection() { return headlessJoystickDirection; }

bool GetPreferenceFolder(char* folder, int size)
{
    // Returns before writing, so folder keeps its contents, and a negative size never reaches the
    // cast to size_t.
    if (size < 2) return false;
    snprintf(folder, static_cast<size_t>(size), "./");
    return true;
}
