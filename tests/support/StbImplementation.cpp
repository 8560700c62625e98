// Debian's stb is a library on Linux; the Windows and WebAssembly builds
// compile the two header-only parts the tests use here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
