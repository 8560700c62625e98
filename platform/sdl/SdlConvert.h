// Turning the 8-bit frame into 32-bit colours, and finding the tiles of a
// frame that differ from the frame shown before it. Plain code over plain
// memory: no SDL, so that tests and benchmarks can call it on any buffers.
#pragma once
#include <cstdint>

// Tiles are the size of a cave cell; the status bar is the first row of tiles.
constexpr int TILE_SIZE = 32;
constexpr int MAX_TILE_COLUMNS = 40;  // 1280 / 32
constexpr int MAX_TILE_ROWS = 32;     // 1024 / 32
constexpr int COLOUR_PAIRS = 65536;

// One flag per tile, row by row: 1 where the tile changed.
typedef uint8_t TileFlags[MAX_TILE_ROWS][MAX_TILE_COLUMNS];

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

// Compares two frames of `width` x `height` indices (rows `width` bytes
// apart) tile by tile and sets changed[row][column] for every tile where any
// byte differs, 0 elsewhere; the last row and column of tiles may be partial.
// Answers how many tiles changed. Both sizes must fit in MAX_TILE_COLUMNS x
// MAX_TILE_ROWS tiles.
int FindChangedTiles(const uint8_t* frame, const uint8_t* previous, int width, int height, TileFlags changed);

// The number of tiles across and down a frame of that size, partial ones included.
inline int TileCount(int pixels) { return (pixels + TILE_SIZE - 1) / TILE_SIZE; }
