// Which parts of a frame differ from the frame shown before it, for a display
// layer that sends only what changed: the frame is compared tile by tile, and
// the changed tiles are joined into rectangles to send. Plain code over plain
// memory, the same on every platform.
#pragma once
#include <cstdint>

// Tiles are the size of a cave cell; the status bar is the first row of tiles.
constexpr int TILE_SIZE = 32;
constexpr int MAX_TILE_COLUMNS = 40;  // 1280 / 32
constexpr int MAX_TILE_ROWS = 32;     // 1024 / 32
constexpr int MAX_CHANGED_RECTS = MAX_TILE_COLUMNS * MAX_TILE_ROWS;

// One flag per tile, row by row: 1 where the tile changed.
typedef uint8_t TileFlags[MAX_TILE_ROWS][MAX_TILE_COLUMNS];

// A rectangle of the frame's tiles, in pixels.
struct TileRect {
    int x, y, width, height;
};

// The number of tiles across and down a frame of that size, partial ones included.
inline int TileCount(int pixels) { return (pixels + TILE_SIZE - 1) / TILE_SIZE; }
// Whether a frame of that size can be compared tile by tile; a larger one is sent whole.
inline bool FrameFitsTiles(int width, int height)
{
    return TileCount(width) <= MAX_TILE_COLUMNS && TileCount(height) <= MAX_TILE_ROWS;
}

// Compares two frames of `width` x `height` indices (rows `width` bytes
// apart) tile by tile and sets changed[row][column] for every tile where any
// byte differs, 0 elsewhere; the last row and column of tiles may be partial.
// Answers how many tiles changed. The frame must fit the tiles (FrameFitsTiles).
int FindChangedTiles(const uint8_t* frame, const uint8_t* previous, int width, int height, TileFlags changed);

// The tiles where `frame` differs from `previous`, as rectangles in `rects`;
// answers how many (0: nothing changed). A run of neighbouring changed tiles
// in a row is one rectangle, which grows down while the rows below have a run
// with the same ends. The rectangles do not overlap, cover every changed tile
// and nothing else, and end at the frame's edge. The frame must fit the tiles.
int FindChangedRects(const uint8_t* frame, const uint8_t* previous, int width, int height,
                     TileRect rects[MAX_CHANGED_RECTS]);
