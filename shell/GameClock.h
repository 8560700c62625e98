// GameClock: milliseconds since start-up from a monotonic clock. Every timer of
// the game is a deadline on this clock, compared as signed 32-bit values.
#pragma once
#include <cstdint>

int32_t GameClock();

// Where the milliseconds come from. The SDL layer installs SDL_GetTicks at
// start-up; tests install a clock they move by hand. Null restores the
// built-in monotonic clock.
typedef int32_t (*ClockSource)();
void SetClockSource(ClockSource source);

// A clock value `ms` milliseconds after `time`, wrapping like the clock itself.
inline int32_t ClockPlus(int32_t time, int32_t ms)
{
    return static_cast<int32_t>(static_cast<uint32_t>(time) + static_cast<uint32_t>(ms));
}

// How many milliseconds `time` lies after `earlier` (negative when before).
inline int32_t ClockMinus(int32_t time, int32_t earlier)
{
    return static_cast<int32_t>(static_cast<uint32_t>(time) - static_cast<uint32_t>(earlier));
}

// Wrap-safe comparisons of two clock values.
inline bool ClockAfter(int32_t time, int32_t deadline)  // time > deadline
{
    return static_cast<int32_t>(static_cast<uint32_t>(time) - static_cast<uint32_t>(deadline)) > 0;
}
inline bool ClockAtOrAfter(int32_t time, int32_t deadline)  // time >= deadline
{
    return static_cast<int32_t>(static_cast<uint32_t>(time) - static_cast<uint32_t>(deadline)) >= 0;
}
