#include "shell/GameClock.h"

#include <chrono>

int32_t handClock;

namespace {

typedef std::chrono::steady_clock SteadyClock;

SteadyClock::time_point clockStart = SteadyClock::now();
bool byHand;

bool clockHeld;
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
    return clockHeld ? heldAt : ClockMinus(SourceMilliseconds(), timeLeftOut);
}

void StartGameClock()
{
    clockStart = SteadyClock::now();
    byHand = false;
    clockHeld = false;
    timeLeftOut = 0;
}

void UseHandClock(int32_t start)
{
    handClock = start;
    byHand = true;
    clockHeld = false;
    timeLeftOut = 0;
}

void HoldGameClock()
{
    if (clockHeld) return;
    heldAt = GameClock();
    clockHeld = true;
}

void ReleaseGameClock()
{
    if (!clockHeld) return;
    clockHeld = false;
    timeLeftOut = ClockMinus(SourceMilliseconds(), heldAt);
}

bool GameClockHeld() { return clockHeld; }
