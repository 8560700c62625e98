// Turning the 8-bit frame into 32-bit colours, for the tiles of the frame
// that differ from the frame shown before it (platform/common/ChangedTiles.h).
// Plain code over plain memory: no SDL, so that tests and benchmarks can call
// it on any buffers.
#pragma once
#include <cstdint>

constexpr int COLOUR_PAIRS = 65536;

// The colours of every two neighbouring palette indices, as the 8 bytes the
// two pixels take in memory: entry first | second << 8 holds the colour of
// `first` in its low 32 bits and that of `second` in its high 32 bits. The low
// half of entry i (i below 256) is the colour of i alone.
void BuildColourPairs(const uint32_t colours[256], uint64_t pairs[COLOUR_PAIRS]);

// Converts a rectangle of `width` x `height` indices, rows `fromPitch` bytes
// apart, into 32-bit pixels at `to`, rows `toPitch` bytes apart. The plain
// loop, one index at a time, is the reference the fast one is held to.
void ConvertRectPlain(const uint8_t* from, int fromPitch, void* to, int toPitch, int width, int height,
                      const uint32_t colours[256]);
// The same pixels, two indices a lookup and 16 bytes a store.
void ConvertRect(const uint8_t* from, int fromPitch, void* to, int toPitch, int width, int height,
                 const uint64_t pairs[COLOUR_PAIRS]);
