// The colour conversion behind PresentFrame.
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
