// The pace of the main loop's passes, the same on every platform.
//
// The rules that count passes (Escape held for 14 of them ends the game, the
// exit blinks by passes, the early step, the cave's collapse) were made for
// displays of 60 to 85 Hz, one pass a refresh. So a pass lasts at least one
// refresh of such a display, whatever the display does:
// - A display whose present waits for its refresh shows a frame on every N-th
//   refresh, N the smallest whole number that keeps to MOST_PASSES_PER_SECOND
//   (60, 75 and 85 Hz: every refresh; 144 Hz: every 2nd, 72 passes a second;
//   240 Hz: every 3rd, 80; 360 Hz: every 5th, 72), so that every frame stays
//   on the screen equally long.
// - A display that does not wait (GDI, a present that returns at once, vsync
//   forced off in the driver) is paced by the clock to the same pass length,
//   and to one 60 Hz refresh where its rate is not known. A display that says
//   it waits is believed until it presents more often than its rate allows;
//   from then on the clock paces it.
//
// Each layer brings its own primitives (PacingCalls): its clock, its sleep and,
// where the display has one, a wait for the next refresh that shows nothing
// (DirectDraw's WaitForVerticalBlank). It calls PaceBeforePresent just before
// it presents, PaceAfterPresent when the present has returned, and
// PaceWithoutPresent in a pass that presents nothing (nothing changed, the
// display is lost), which then lasts as long as the others. A display that
// waits by a callback on each refresh (a browser's requestAnimationFrame) can
// count as one whose present waits: its present returns at the next refresh.
#pragma once
#include <cstdint>

constexpr int MOST_PASSES_PER_SECOND = 85;
constexpr int UNKNOWN_REFRESH_RATE = 60;    // the pace where the display gives no rate
constexpr int LOWEST_REFRESH_RATE = 20;     // a rate outside these counts as unknown
constexpr int HIGHEST_REFRESH_RATE = 1000;

struct PacingCalls {
    int64_t (*now)();                  // microseconds on a monotonic clock
    void (*sleepUntil)(int64_t time);  // returns at `time` or a little later
    void (*waitForRefresh)();          // returns at the display's next refresh; null where there is none
};

struct FramePacer {
    int refreshRate;        // the display's, Hz; 0 where unknown
    int refreshesPerPass;   // a frame every this many refreshes
    int64_t refreshPeriod;  // microseconds
    int64_t passPeriod;     // refreshesPerPass refreshes: the shortest pass
    bool byClock;           // the clock paces the passes, not the display
    int64_t lastShown;      // when the last pass's present returned
    int64_t deadline;       // by the clock: when the next present is due
    int64_t countStart;     // the check of a display that says it waits: the
    int counted;            // presents since countStart, at most a second ago
};

// The refreshes one pass takes on a display of `refreshRate` Hz (0 or out of
// range: unknown, taken as 60).
int RefreshesPerPass(int refreshRate);

// From now on passes follow a display of `refreshRate` Hz (0: unknown) whose
// present waits for its refresh when `presentWaits` is set. Called when the
// display opens, and again whenever its mode or its present changes.
void StartFramePacer(FramePacer& pacer, int refreshRate, bool presentWaits, int64_t now);

// Just before the present: waits until it may go.
void PaceBeforePresent(FramePacer& pacer, const PacingCalls& calls);
// Just after the present has returned.
void PaceAfterPresent(FramePacer& pacer, const PacingCalls& calls);
// In a pass that presents nothing: waits as long as a pass with a present would.
void PaceWithoutPresent(FramePacer& pacer, const PacingCalls& calls);
