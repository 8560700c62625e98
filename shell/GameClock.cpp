/*
 * Derives game time from the steady clock or handClock, minus timeLeftOut; the first hold freezes
 * it in heldAt, and the last release recomputes timeLeftOut so that it resumes from there.
 */
#include "shell/GameClock.h"

#include <chrono>

int32_t handClock;

namespace {

typedef std::chrono::steady_clock SteadyClock;

SteadyClock::time_point clockStart = SteadyClock::now();
bool byHand;

int clockHolds;        // holds not yet released
int32_t heldAt;       // the game's time while held
int32_t timeLeftOut;  // the milliseconds the game did not see

int32_t SteadyMilliseconds()
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - clockStart);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(elapsed.count())));
}

int32_t SourceMilliseconds() { return byHand ? handClock : SteadyMilliseconds(); }

}  // namespace

int32_t GameClock()
{
    return clockHolds > 0 ? heldAt : ClockMinus(SourceMilliseconds(), timeLeftOut);
}

void StartGameClock()
{
    clockStart = SteadyClock::now();
    byHand = false;
    clockHolds = 0;
    timeLeftOut = 0;
}

void UseHandClock(int32_t start)
{
    handClock = start;
    byHand = true;
    clockHolds = 0;
    timeLeftOut = 0;
}

void HoldGameClock()
{
    // Read before the count rises, since a held GameClock would answer the old heldAt.
    if (clockHolds == 0) heldAt = GameClock();
    clockHolds++;
}

void ReleaseGameClock()
{
    if (clockHolds == 0) return;
    // With the source at 5000 and heldAt 3000, 2000 is left out; earlier holds are included, as
    // heldAt already lacks them.
    if (--clockHolds == 0) timeLeftOut = ClockMinus(SourceMilliseconds(), heldAt);
}

bool GameClockHeld() { return clockHolds > 0; }
