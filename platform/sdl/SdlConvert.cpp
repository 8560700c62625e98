// The colour conversion and the tile comparison behind PresentFrame.
//
// Conversion: a table of every pair of indices (65 536 entries of 8 bytes)
// turns two pixels with one load, and the SSE2 path stores four pixels at a
// time. Measured at 1280 x 1024 on a 16-core Xeon, it takes about half the
// time of the one-index-a-time loop; AVX2 gathers were slower than that loop
// there, and SDL's own 8-bit blit came between the two.
#include "platform/sdl/SdlConvert.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void BuildColourPairs(const uint32_t colours[256], uint64_t pairs[COLOUR_PAIRS])
{
    for (int second = 0; second < 256; second++) {
        const uint64_t high = static_cast<uint64_t>(colours[second]) << 32;
        uint64_t* row = pairs + (second << 8);
        for (int first = 0; first < 256; first++) row[first] = high | colours[first];
    }
}

void ConvertRectPlain(const uint8_t* from, int fromPitch, void* to, int toPitch, int width, int height,
                      const uint32_t colours[256])
{
    uint8_t* toRow = static_cast<uint8_t*>(to);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const uint32_t colour = colours[from[x]];
            memcpy(toRow + 4 * x, &colour, 4);
        }
        from += fromPitch;
        toRow += toPitch;
    }
}

static inline uint64_t Load8(const uint8_t* from)
{
    uint64_t value;
    memcpy(&value, from, 8);
    return value;
}

void ConvertRect(const uint8_t* from, int fromPitch, void* to, int toPitch, int width, int height,
                 const uint64_t pairs[COLOUR_PAIRS])
{
    uint8_t* toRow = static_cast<uint8_t*>(to);
    for (int y = 0; y < height; y++) {
        int x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= width; x += 16) {
            const uint64_t low = Load8(from + x), high = Load8(from + x + 8);
            const __m128i a = _mm_set_epi64x(static_cast<long long>(pairs[(low >> 16) & 0xFFFF]),
                                             static_cast<long long>(pairs[low & 0xFFFF]));
            const __m128i b = _mm_set_epi64x(static_cast<long long>(pairs[low >> 48]),
                                             static_cast<long long>(pairs[(low >> 32) & 0xFFFF]));
            const __m128i c = _mm_set_epi64x(static_cast<long long>(pairs[(high >> 16) & 0xFFFF]),
                                             static_cast<long long>(pairs[high & 0xFFFF]));
            const __m128i d = _mm_set_epi64x(static_cast<long long>(pairs[high >> 48]),
                                             static_cast<long long>(pairs[(high >> 32) & 0xFFFF]));
            __m128i* out = reinterpret_cast<__m128i*>(toRow + 4 * x);
            _mm_storeu_si128(out, a);
            _mm_storeu_si128(out + 1, b);
            _mm_storeu_si128(out + 2, c);
            _mm_storeu_si128(out + 3, d);
        }
#endif
        for (; x + 8 <= width; x += 8) {
            const uint64_t indices = Load8(from + x);
            const uint64_t colours[4] = {pairs[indices & 0xFFFF], pairs[(indices >> 16) & 0xFFFF],
                                         pairs[(indices >> 32) & 0xFFFF], pairs[indices >> 48]};
            memcpy(toRow + 4 * x, colours, sizeof colours);
        }
        for (; x < width; x++) {
            const uint32_t colour = static_cast<uint32_t>(pairs[from[x]]);
            memcpy(toRow + 4 * x, &colour, 4);
        }
        from += fromPitch;
        toRow += toPitch;
    }
}

// The comparison runs row by row through a row of tiles, OR-ing together the
// differences of each tile's 32 bytes in the row, with no branch per tile:
// it reads both frames once, at the speed of memory, whatever changed.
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
