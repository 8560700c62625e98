#include "shell/GameClock.h"

#include <chrono>

static int32_t MonotonicMilliseconds()
{
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<int32_t>(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

static ClockSource clockSource = MonotonicMilliseconds;

int32_t GameClock()
{
    return clockSource();
}

void SetClockSource(ClockSource source)
{
    clockSource = source ? source : MonotonicMilliseconds;
}
