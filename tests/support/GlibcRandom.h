// The GNU C library's rand(): the recorded runs were made with it, and the
// amoeba grows by rand(), so the test programs of every system draw the same
// numbers. On Linux the C library's own rand() is this generator; the test
// programs of the Windows and WebAssembly builds link GlibcRand.cpp, which
// puts it in the place of their C library's rand() and srand().
#pragma once
#include <cstdint>

void SeedGlibcRandom(uint32_t seed);
int32_t NextGlibcRandom();  // 0 .. 2147483647
