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

extern int32_t handClock;
void UseHandClock(int32_t start);  // handClock = start, and the clock from now on

// The game's time stands still while its player is away (the main loop's wait,
// shell/MainLoop.cpp): from HoldGameClock
// on, GameClock answers the moment it was held; after ReleaseGameClock it runs
// on from that same moment, the time held left out for good. Every deadline
// of the game therefore keeps its distance from the game's now. Holds nest:
// the clock runs again once each hold has been released (the page holds it
// while it is hidden, the main loop while it waits); releasing a running clock
// changes nothing. StartGameClock and UseHandClock start it running with
// nothing left out. Held by hand, it stands still the same way while handClock
// moves on.
void HoldGameClock();
void ReleaseGameClock();
bool GameClockHeld();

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
