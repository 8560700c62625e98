// How large the options dialog is drawn: the desktop's scale for dialogs, and
// the one factor that keeps the whole dialog inside the usable area.
#include <SDL.h>
#include <SDL_syswm.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frontend/dialog/DialogView.h"

float XftDpiFromResources(const char* resources)
{
    if (!resources) return 0;
    // One "name: value" entry a line, as the X resource manager keeps them.
    for (const char* line = resources; *line;) {
        const char* end = strchr(line, '\n');
        size_t length = end ? static_cast<size_t>(end - line) : strlen(line);
        const char* at = line;
        while (at < line + length && (*at == ' ' || *at == '\t')) ++at;
        if (strncmp(at, "Xft.dpi", 7) == 0) {
            at += 7;
            while (at < line + length && (*at == ' ' || *at == '\t')) ++at;
            if (at < line + length && *at == ':') {
                char value[32] = {};
                size_t n = static_cast<size_t>(line + length - (at + 1));
                memcpy(value, at + 1, n < sizeof value - 1 ? n : sizeof value - 1);
                char* stop = nullptr;
                double dpi = strtod(value, &stop);
                if (stop != value && dpi >= 24 && dpi <= 960) return static_cast<float>(dpi);
                return 0;
            }
        }
        if (!end) break;
        line = end + 1;
    }
    return 0;
}

// The desktop's own choice under X11: the Xft.dpi resource that desktops set
// for their scale (SDL reports the monitor's physical density instead).
static float XftDpiOfWindow(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    // SDL has the library loaded already; this only borrows one of its functions.
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return 0;
    typedef char* (*ResourceManagerString)(Display*);
    ResourceManagerString resources =
        reinterpret_cast<ResourceManagerString>(SDL_LoadFunction(library, "XResourceManagerString"));
    float dpi = resources ? XftDpiFromResources(resources(info.info.x11.display)) : 0;
    SDL_UnloadObject(library);
    return dpi;
#else
    (void)window;
    return 0;
#endif
}

float DesktopDialogScale(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && strcmp(driver, "x11") == 0) {
        // A desktop that sets no Xft.dpi draws its dialogs at 96 dpi.
        float dpi = XftDpiOfWindow(window);
        return dpi > 0 ? dpi / 96.0f : 1.0f;
    }
    // A Wayland compositor enlarges the windows of programs that do not ask
    // for every pixel; elsewhere SDL's figure is the desktop's own setting.
    if (driver && strcmp(driver, "wayland") == 0) return 1.0f;
    int display = SDL_GetWindowDisplayIndex(window);
    float dpi = 0;
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) != 0 || dpi < 24 || dpi > 960)
        return 1.0f;
    return dpi / 96.0f;
}

static int ScaledRounded(int units, int base, int divisor, float scale)
{
    return static_cast<int>(std::floor(static_cast<double>(units) * base * scale / divisor + 0.5));
}
int DialogUnitsToScaledPixelsX(int units, float scale) { return ScaledRounded(units, 6, 4, scale); }
int DialogUnitsToScaledPixelsY(int units, float scale) { return ScaledRounded(units, 13, 8, scale); }

float FitDialogScale(float desktopScale, const SDL_Rect& usable, int frameWidth, int frameHeight)
{
    float scale = desktopScale > 0 ? desktopScale : 1.0f;
    // At this scale the client area, rounded, is at most the room left.
    const double across = static_cast<double>(OPTIONS_WIDTH_UNITS) * 6 / 4;
    const double down = static_cast<double>(OPTIONS_HEIGHT_UNITS) * 13 / 8;
    const double roomAcross = usable.w - frameWidth, roomDown = usable.h - frameHeight;
    if (roomAcross > 0 && across * scale > roomAcross) scale = static_cast<float>(roomAcross / across);
    if (roomDown > 0 && down * scale > roomDown) scale = static_cast<float>(roomDown / down);
    // float rounding must not push a side one pixel over the room.
    while (scale > 0.05f && ((roomAcross > 0 && DialogUnitsToScaledPixelsX(OPTIONS_WIDTH_UNITS, scale) > roomAcross) ||
                             (roomDown > 0 && DialogUnitsToScaledPixelsY(OPTIONS_HEIGHT_UNITS, scale) > roomDown)))
        scale -= 0.0005f;
    return scale;
}
