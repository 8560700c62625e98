// rand() and srand() of the test programs of the Windows and WebAssembly
// builds: glibc's generator in the place of the C library's own. Linked as an
// object of the program, it comes before the C library, so the game's calls
// land here. <cstdlib> is left out on purpose: on Windows it declares both as
// imports from the C runtime.
#include "tests/support/GlibcRandom.h"

extern "C" int rand(void) { return NextGlibcRandom(); }
extern "C" void srand(unsigned int seed) { SeedGlibcRandom(seed); }
