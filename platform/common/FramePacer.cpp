#include "platform/common/FramePacer.h"

constexpr int64_t SECOND = 1000000;

static int KnownRate(int refreshRate)
{
    return refreshRate >= LOWEST_REFRESH_RATE && refreshRate <= HIGHEST_REFRESH_RATE ? refreshRate : 0;
}

int RefreshesPerPass(int refreshRate)
{
    const int rate = KnownRate(refreshRate) ? refreshRate : UNKNOWN_REFRESH_RATE;
    return (rate + MOST_PASSES_PER_SECOND - 1) / MOST_PASSES_PER_SECOND;
}

void StartFramePacer(FramePacer& pacer, int refreshRate, bool presentWaits, int64_t now)
{
    pacer.refreshRate = KnownRate(refreshRate);
    const int rate = pacer.refreshRate ? pacer.refreshRate : UNKNOWN_REFRESH_RATE;
    pacer.refreshesPerPass = RefreshesPerPass(rate);
    pacer.refreshPeriod = SECOND / rate;
    pacer.passPeriod = pacer.refreshesPerPass * SECOND / rate;
    // Without a rate there is no telling which refresh a present landed on.
    pacer.byClock = !presentWaits || !pacer.refreshRate;
    pacer.lastShown = now;
    pacer.deadline = now;
    pacer.countStart = now;
    pacer.counted = 0;
}

// The check of a display that says it waits: a pass more since countStart,
// and whether that makes more than its rate allows (its passes and an eighth
// more, and three to spare for the presents a queue of buffers lets through
// at once). Such a display does not wait: the clock paces it from now on.
static void CountPass(FramePacer& pacer, int64_t now)
{
    if (now - pacer.countStart >= SECOND) {
        pacer.countStart = now;
        pacer.counted = 0;
    }
    pacer.counted++;
    const int64_t passes = pacer.refreshRate / pacer.refreshesPerPass;
    if (pacer.counted > (now - pacer.countStart) * passes * 9 / 8 / SECOND + 3) {
        pacer.byClock = true;
        pacer.deadline = now + pacer.passPeriod;
    }
}

// Waits with the display's refreshes until `time` is at most half a refresh
// away (a present returns a little after its refresh), at most `most` of them.
static void WaitForRefreshesUntil(const FramePacer& pacer, const PacingCalls& calls, int64_t time, int most)
{
    for (int i = 0; i < most && calls.now() < time - pacer.refreshPeriod / 2; i++) calls.waitForRefresh();
}

static void SleepUntil(const PacingCalls& calls, int64_t time)
{
    if (calls.now() < time) calls.sleepUntil(time);
}

// By the clock the deadline moves on by one pass, keeping the average rate;
// when the present came more than a pass after its deadline (a slow pass, a
// stop in the debugger), it starts afresh from now.
static void MoveDeadline(FramePacer& pacer, int64_t now)
{
    if (now - pacer.deadline > pacer.passPeriod)
        pacer.deadline = now + pacer.passPeriod;
    else
        pacer.deadline += pacer.passPeriod;
}

void PaceBeforePresent(FramePacer& pacer, const PacingCalls& calls)
{
    if (pacer.byClock) {
        SleepUntil(calls, pacer.deadline);
        return;
    }
    // The present itself waits for the last of the pass's refreshes; the ones
    // before it go by here.
    const int before = pacer.refreshesPerPass - 1;
    if (before == 0) return;
    if (calls.waitForRefresh) {
        WaitForRefreshesUntil(pacer, calls, pacer.lastShown + before * pacer.refreshPeriod, before);
        return;
    }
    // A quarter of a refresh after the one before the pass's last: the present
    // then waits for the last one, and a sleep that wakes late has the rest of
    // the refresh to spare.
    SleepUntil(calls, pacer.lastShown + before * pacer.refreshPeriod + pacer.refreshPeriod / 4);
}

void PaceAfterPresent(FramePacer& pacer, const PacingCalls& calls)
{
    const int64_t now = calls.now();
    pacer.lastShown = now;
    if (pacer.byClock) {
        MoveDeadline(pacer, now);
        return;
    }
    CountPass(pacer, now);
}

void PaceWithoutPresent(FramePacer& pacer, const PacingCalls& calls)
{
    if (pacer.byClock) {
        SleepUntil(calls, pacer.deadline);
        const int64_t now = calls.now();
        pacer.lastShown = now;
        MoveDeadline(pacer, now);
        return;
    }
    // Until the refresh the present would have waited for.
    const int64_t shown = pacer.lastShown + pacer.passPeriod;
    if (calls.waitForRefresh)
        WaitForRefreshesUntil(pacer, calls, shown, pacer.refreshesPerPass);
    else
        SleepUntil(calls, shown);
    pacer.lastShown = calls.now();
    CountPass(pacer, pacer.lastShown);
}
