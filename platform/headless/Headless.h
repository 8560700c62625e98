// The headless platform: the whole seam of platform/Platform.h over plain
// memory, for tests. Its controls: scripted keys, joystick and events, the
// largest display size to be had, a hook run once per main-loop pass, the
// player's focus and a hook run in each wait, and the presented frames.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

constexpr int HEADLESS_MAX_PIXELS = 1280 * 1024;

extern bool headlessKeys[GAME_KEY_COUNT];
extern Direction headlessJoystickDirection;
extern bool headlessJoystickPresent;    // SetUpJoystick succeeds when set
extern PlatformEvent headlessNextEvent;  // handed out once by TakePlatformEvent
extern bool headlessLockFails;          // BeginFrame gives no frame while set
extern bool headlessDisplayOpen;
extern int32_t headlessDisplayWidth;    // the size OpenDisplay opened
extern int32_t headlessDisplayHeight;
extern int32_t headlessLargestWidth;    // OpenDisplay refuses a larger size
extern int32_t headlessLargestHeight;   // (1280 x 1024 after ResetHeadless)
extern bool headlessCursorHidden;
extern int headlessFramesPresented;
extern int headlessEventsTaken;         // TakePlatformEvent calls: one per pass
extern uint8_t headlessPalette[256][3];
extern uint8_t headlessFrame[HEADLESS_MAX_PIXELS];   // the frame drawn into
extern uint8_t headlessLastPresented[HEADLESS_MAX_PIXELS];  // a copy of the last presented frame
extern bool headlessKeepPresented;      // copy each presented frame (off by default)

// A display with a refresh rate, on a simulated clock: with headlessRefreshRate
// above 0 the presents are paced (platform/common/FramePacer.h) as on a real
// display, and take their time on headlessMicroseconds. The game's hand-held
// clock follows it: every move of it (MoveHeadlessClock, the presents and the
// pacer's sleeps) sets handClock to its milliseconds. Set before OpenDisplay.
extern int headlessRefreshRate;        // the display's own rate, Hz; 0 (the default): presents take no time
extern int headlessReportedRate;       // the rate it tells the pacer; 0: none
extern bool headlessPresentWaits;      // a present returns at the next refresh
extern bool headlessSaysItWaits;       // what it tells the pacer
extern int64_t headlessMicroseconds;   // the simulated time
void MoveHeadlessClock(int64_t microseconds);  // to that time, and handClock with it

// Called at the start of every TakePlatformEvent, that is once in every pass
// of every phase: tests move the clock and the keys from here.
extern void (*headlessPassHook)();

// The player at the game, and the wait for them.
extern bool headlessAway;                        // PlayerAtGame answers false while set
extern bool headlessKeyPresses[GAME_KEY_COUNT];  // a press KeyPressed answers once
// Called at the start of every WaitForPlatformEvent, which then hands out
// headlessNextEvent as TakePlatformEvent does: tests move the clock, the focus
// and the keys of a wait from here. Without a hook nobody could end the wait,
// so WaitForPlatformEvent answers PLATFORM_EVENT_QUIT.
extern void (*headlessWaitHook)();
extern int headlessWaits;                        // WaitForPlatformEvent calls

// Back to the start state: no keys, no events, display closed, every size to
// be had, the player at the game, no hooks, presents that take no time.
void ResetHeadless();
