// glibc's additive feedback generator of degree 31 (its default, TYPE_3):
// 31 words seeded by the minimal standard generator (16807 modulo 2^31 - 1),
// 310 results thrown away, each result the sum of the words 31 and 3 back
// without its lowest bit.
#include "tests/support/GlibcRandom.h"

namespace {

constexpr int DEGREE = 31;
constexpr int SEPARATION = 3;
int32_t words[DEGREE];
int front, rear;  // where the next sum is stored, and the word added to it
bool seeded;

}  // namespace

int32_t NextGlibcRandom()
{
    if (!seeded) SeedGlibcRandom(1);  // a rand() before any srand() is seeded with 1
    const uint32_t sum = static_cast<uint32_t>(words[front]) + static_cast<uint32_t>(words[rear]);
    words[front] = static_cast<int32_t>(sum);
    front = front + 1 == DEGREE ? 0 : front + 1;
    rear = rear + 1 == DEGREE ? 0 : rear + 1;
    return static_cast<int32_t>(sum >> 1);
}

void SeedGlibcRandom(uint32_t seed)
{
    if (seed == 0) seed = 1;
    words[0] = static_cast<int32_t>(seed);
    int32_t word = static_cast<int32_t>(seed);
    for (int i = 1; i < DEGREE; ++i) {
        // word * 16807 modulo 2^31 - 1 without overflowing 31 bits (Schrage's way)
        const int64_t high = word / 127773, low = word % 127773;
        word = static_cast<int32_t>(16807 * low - 2836 * high);
        if (word < 0) word += 2147483647;
        words[i] = word;
    }
    front = SEPARATION;
    rear = 0;
    seeded = true;
    for (int i = 0; i < 10 * DEGREE; ++i) NextGlibcRandom();
}
