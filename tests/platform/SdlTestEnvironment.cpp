// Every SDL test program runs on SDL's offscreen video driver with the
// software renderer, whatever display the machine has.
#include <cstdlib>

static const bool offscreenDriver = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    return true;
}();
