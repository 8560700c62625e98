#include "shell/GameClock.h"

#include <chrono>

int32_t handClock;

namespace {

typedef std::chrono::steady_clock SteadyClock;

SteadyClock::time_point clockStart = SteadyClock::now();
bool byHand;

int32_t SteadyMilliseconds()
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - clockStart);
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
}

void UseHandClock(int32_t start)
{
    handClock = start;
    byHand = true;
}
