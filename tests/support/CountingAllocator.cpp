/*
 * Routes the program's plain global new and delete through malloc and free, counting requests
 * while the flag is set. The count runs on until a caller resets it.
 */
#include "tests/support/CountingAllocator.h"

#include <cstdlib>
#include <new>

bool countingAllocations;
long allocationsCounted;

// (g++ takes the replacement's free for a mismatch with its own new.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

__attribute__((noinline)) static void* Allocate(std::size_t size)
{
    if (countingAllocations) ++allocationsCounted;
    // malloc(0) may return null, which would pass for exhausted memory, so an empty request takes
    // one byte.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
__attribute__((noinline)) static void Release(void* block) { std::free(block); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
