#include "shell/GameClock.h"

#include <chrono>

int32_t handClock;

namespace {

typedef std::chrono::steady_clock SteadyClock;

SteadyClock::time_point clockStart = SteadyClock::now();
bool byHand;
bool held;
SteadyClock::time_point heldAt;

int32_t SteadyMilliseconds()
{
    const auto now = held ? heldAt : SteadyClock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - clockStart);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(elapsed.count())));
}

}  // namespace

int32_t GameClock()
{
    return byHand ? handClock : SteadyMilliseconds();
}

void StartGameClock()
{
    clockStart = SteadyClock::now();
    byHand = false;
    held = false;
}

void HoldGameClock()
{
    if (held) return;
    heldAt = SteadyClock::now();
    held = true;
}

void ReleaseGameClock()
{
    if (!held) return;
    clockStart += SteadyClock::now() - heldAt;
    held = false;
}

void UseHandClock(int32_t start)
{
    handClock = start;
    byHand = true;
}
