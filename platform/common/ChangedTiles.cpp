// The tile comparison and the rectangles of changed tiles.
#include "platform/common/ChangedTiles.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The comparison runs row by row through a row of tiles, OR-ing together the
// differences of each tile's 32 bytes in the row, with no branch per tile:
// it reads both frames once, at the speed of memory, whatever changed.
// WebAssembly keeps the 40 sums in memory, not in registers: there a row is
// first compared whole into one sum, and only a row that differs somewhere
// goes tile by tile (an unchanged frame in 70-77 instead of 95-103 µs in
// headless Chromium; natively it gains nothing, so it is left out there).
#if defined(__SSE2__)
typedef __m128i Difference;
static inline Difference NoDifference() { return _mm_setzero_si128(); }
static inline Difference AddDifference(Difference sum, const uint8_t* a, const uint8_t* b)
{
    const __m128i* x = reinterpret_cast<const __m128i*>(a);
    const __m128i* y = reinterpret_cast<const __m128i*>(b);
    return _mm_or_si128(sum, _mm_or_si128(_mm_xor_si128(_mm_loadu_si128(x), _mm_loadu_si128(y)),
                                          _mm_xor_si128(_mm_loadu_si128(x + 1), _mm_loadu_si128(y + 1))));
}
static inline bool AnyDifference(Difference sum)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(sum, _mm_setzero_si128())) != 0xFFFF;
}
#else
static inline uint64_t Load8(const uint8_t* from)
{
    uint64_t value;
    memcpy(&value, from, 8);
    return value;
}
typedef uint64_t Difference;
static inline Difference NoDifference() { return 0; }
static inline Difference AddDifference(Difference sum, const uint8_t* a, const uint8_t* b)
{
    for (int i = 0; i < TILE_SIZE; i += 8) sum |= Load8(a + i) ^ Load8(b + i);
    return sum;
}
static inline bool AnyDifference(Difference sum) { return sum != 0; }
#endif

int FindChangedTiles(const uint8_t* frame, const uint8_t* previous, int width, int height, TileFlags changed)
{
    const int rows = TileCount(height);
    const int wholeColumns = width / TILE_SIZE;
    const int lastWidth = width - wholeColumns * TILE_SIZE;  // of a partial last column, 0 if none
    Difference sums[MAX_TILE_COLUMNS];
    int count = 0;
    for (int tileRow = 0; tileRow < rows; tileRow++) {
        const int top = tileRow * TILE_SIZE;
        const int bottom = top + TILE_SIZE < height ? top + TILE_SIZE : height;
        for (int column = 0; column < wholeColumns; column++) sums[column] = NoDifference();
        bool lastDiffers = false;
        for (int y = top; y < bottom; y++) {
            const uint8_t* a = frame + static_cast<ptrdiff_t>(y) * width;
            const uint8_t* b = previous + static_cast<ptrdiff_t>(y) * width;
#if defined(__EMSCRIPTEN__)
            Difference row = NoDifference();
            for (int column = 0; column < wholeColumns; column++)
                row = AddDifference(row, a + column * TILE_SIZE, b + column * TILE_SIZE);
            if (AnyDifference(row))
#endif
                for (int column = 0; column < wholeColumns; column++)
                    sums[column] = AddDifference(sums[column], a + column * TILE_SIZE, b + column * TILE_SIZE);
            if (lastWidth && !lastDiffers)
                lastDiffers = memcmp(a + wholeColumns * TILE_SIZE, b + wholeColumns * TILE_SIZE,
                                     static_cast<size_t>(lastWidth)) != 0;
        }
        uint8_t* flags = changed[tileRow];
        memset(flags, 0, MAX_TILE_COLUMNS);
        for (int column = 0; column < wholeColumns; column++) {
            flags[column] = AnyDifference(sums[column]);
            count += flags[column];
        }
        if (lastWidth) {
            flags[wholeColumns] = lastDiffers;
            count += lastDiffers;
        }
    }
    return count;
}

int FindChangedRects(const uint8_t* frame, const uint8_t* previous, int width, int height,
                     TileRect rects[MAX_CHANGED_RECTS])
{
    TileFlags changed;
    if (FindChangedTiles(frame, previous, width, height, changed) == 0) return 0;
    const int columns = TileCount(width), rows = TileCount(height);
    int16_t runAbove[MAX_TILE_COLUMNS], runHere[MAX_TILE_COLUMNS];  // rectangle of the run starting there, or -1
    for (int column = 0; column < columns; column++) runAbove[column] = -1;
    int count = 0;
    for (int row = 0; row < rows; row++) {
        const int top = row * TILE_SIZE;
        const int tall = top + TILE_SIZE <= height ? TILE_SIZE : height - top;
        for (int column = 0; column < columns; column++) runHere[column] = -1;
        for (int column = 0; column < columns;) {
            if (!changed[row][column]) {
                column++;
                continue;
            }
            const int start = column;
            while (column < columns && changed[row][column]) column++;
            const int left = start * TILE_SIZE;
            const int wide = (column * TILE_SIZE <= width ? column * TILE_SIZE : width) - left;
            const int above = runAbove[start];
            if (above >= 0 && rects[above].width == wide) {
                rects[above].height += tall;
                runHere[start] = static_cast<int16_t>(above);
            } else {
                rects[count] = {left, top, wide, tall};
                runHere[start] = static_cast<int16_t>(count++);
            }
        }
        memcpy(runAbove, runHere, sizeof runAbove);
    }
    return count;
}
