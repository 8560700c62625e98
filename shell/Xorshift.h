// xorshift32: a small random sequence of its own, apart from the game's one
// rand() sequence, for whatever must come out the same on every run (the
// painted art, the test drivers' scripted play). The state must not be 0.
#pragma once
#include <cstdint>

inline uint32_t NextXorshift(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
