// GameClock: milliseconds, every timer of the game is a deadline on it,
// compared as signed 32-bit values that wrap.
//
// The time comes from one place, the machine's steady clock, on every
// platform. The program's entry starts it once, at start-up (StartGameClock),
// and from then on GameClock counts the milliseconds since that moment.
// Whatever drives the game pass by pass instead of in real time (the recorded
// runs and their search, the recording build, tests, benchmarks and fuzzers)
// holds the clock by hand: after UseHandClock, GameClock answers handClock,
// which moves only when they move it.
#pragma once
#include <cstdint>

int32_t GameClock();

void StartGameClock();  // the steady clock, counting from 0 now

// While the game is away (a browser's hidden page) the clock stands still:
// held, it answers the moment it was held; released, it carries on from there,
// the time held not counted, so the game goes on where it stood without
// catching up. Holding twice, or releasing a clock not held, changes nothing.
void HoldGameClock();
void ReleaseGameClock();

extern int32_t handClock;
void UseHandClock(int32_t start);  // handClock = start, and the clock from now on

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
