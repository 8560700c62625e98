// The display on SDL: the size OpenDisplay opened, the renderer (or the
// window's own surface) the picture goes through, the streaming texture the
// 8-bit frame is turned into, the two frames and the palette. The window and
// its events are in SdlWindow.cpp, the present and its pacing in SdlPresent.cpp.
#include <cstdlib>
#include <cstring>

#include "platform/sdl/SdlPlatform.h"

uint8_t* frameBase;
int32_t displayWidth, displayHeight;
SDL_Renderer* displayRenderer;
SDL_Texture* frameTexture;
bool displayFullScreen = true;
bool presentOnWindowSurface;

// Two frames of displayWidth x displayHeight palette indices, back to back: the
// one BeginFrame hands out (drawnFrame) and the one shown last.
static uint8_t* frameBuffers;
static int drawnFrame;
uint8_t paletteEntries[256][4];
uint32_t colourTable[256];
Uint32 textureFormat = SDL_PIXELFORMAT_ARGB8888;

uint8_t* DrawnFrame()
{
    return frameBuffers + static_cast<size_t>(drawnFrame) * displayWidth * displayHeight;
}

uint8_t* ShownFrame()
{
    return frameBuffers + static_cast<size_t>(drawnFrame ^ 1) * displayWidth * displayHeight;
}

void FrameShown()
{
    drawnFrame ^= 1;
}

bool FramesReady()
{
    return frameBuffers != nullptr;
}

static bool DesktopSizeFromSdl(int* width, int* height)
{
    int display = mainWindow ? SDL_GetWindowDisplayIndex(mainWindow) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}
DesktopSizeSource desktopSizeSource = DesktopSizeFromSdl;

static uint32_t Texel(const uint8_t* entry)
{
    const uint32_t red = entry[0], green = entry[1], blue = entry[2];
    if (textureFormat == SDL_PIXELFORMAT_ABGR8888 || textureFormat == SDL_PIXELFORMAT_BGR888)
        return 0xFF000000u | blue << 16 | green << 8 | red;
    return 0xFF000000u | red << 16 | green << 8 | blue;  // ARGB8888, RGB888
}

void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    uint8_t* entry = paletteEntries[index & 255];
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
    entry[3] = 0;
    colourTable[index & 255] = Texel(entry);
    coloursChanged = true;
}

// True for an OpenGL renderer whose OpenGL is emulated on the CPU (Mesa's
// llvmpipe and softpipe, and the like).
static bool RendersWithSoftwareOpenGl(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || strncmp(info.name, "opengl", 6) != 0) return false;
    if (!SDL_GL_GetCurrentContext()) return false;
    typedef const unsigned char* (*GetString)(unsigned int name);
    GetString getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const char* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
    if (!name) return false;
    return strstr(name, "llvmpipe") || strstr(name, "softpipe") || strstr(name, "Software Rasterizer") ||
           strstr(name, "SWR");
}

static bool ModeCanBeHad(int width, int height)
{
    int desktopWidth, desktopHeight;
    if (!desktopSizeSource(&desktopWidth, &desktopHeight)) return true;  // nothing to judge by
    return width <= desktopWidth && height <= desktopHeight;
}

// Both frames, cleared, and everything to be sent on the first present.
static bool AllocateFrames(int width, int height)
{
    free(frameBuffers);
    frameBuffers = static_cast<uint8_t*>(calloc(static_cast<size_t>(width) * height, 2));
    drawnFrame = 0;
    ForgetShownPicture();
    return frameBuffers != nullptr;
}

// The streaming texture the frame is turned into, made anew (the first time,
// and after the render device was reset and took its textures with it).
void MakeFrameTexture()
{
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    frameTexture = SDL_CreateTexture(displayRenderer, textureFormat, SDL_TEXTUREACCESS_STREAMING, displayWidth,
                                     displayHeight);
    if (frameTexture) SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
}

DisplayResult OpenDisplay(int32_t width, int32_t height)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return DISPLAY_FAILED;
    if (!mainWindow) return DISPLAY_FAILED;
    if (width <= 0 || height <= 0) return DISPLAY_FAILED;
    // A mode larger than the desktop is refused; the caller tries a smaller one.
    if (!ModeCanBeHad(width, height)) return DISPLAY_MODE_REFUSED;
    if (!displayFullScreen) SDL_SetWindowSize(mainWindow, width, height);
    displayWidth = width;
    displayHeight = height;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (!presentOnWindowSurface) {
        displayRenderer = SDL_CreateRenderer(mainWindow, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!displayRenderer) displayRenderer = SDL_CreateRenderer(mainWindow, -1, 0);
        if (displayRenderer && RendersWithSoftwareOpenGl(displayRenderer)) {
            // No graphics processor: converting and scaling straight onto the
            // window's surface costs a fraction of the CPU an OpenGL emulated
            // in software takes for the same frames.
            SDL_DestroyRenderer(displayRenderer);
            displayRenderer = nullptr;
            presentOnWindowSurface = true;
        }
    }
    if (presentOnWindowSurface) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(mainWindow);
        if (surface && surface->format->BytesPerPixel == 4) {
            SDL_SetWindowSize(mainWindow, width, height);  // the size after Alt+Enter
            if (!AllocateFrames(width, height)) {
                displayWidth = displayHeight = 0;
                return DISPLAY_FAILED;
            }
            HideCursor();
            StartPacing();
            return DISPLAY_OPENED;
        }
        presentOnWindowSurface = false;
        displayRenderer = SDL_CreateRenderer(mainWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!displayRenderer) {
        displayWidth = displayHeight = 0;
        return DISPLAY_FAILED;
    }
    // The window's size after Alt+Enter. Set only now: a renderer may make the
    // window anew, from this size.
    SDL_SetWindowSize(mainWindow, width, height);

    // The texture in the window's own format where it is one of the 32-bit
    // ones, so that a software renderer copies it without converting.
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(mainWindow);
    textureFormat = windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_BGR888 ||
                            windowFormat == SDL_PIXELFORMAT_ABGR8888
                        ? windowFormat
                        : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    MakeFrameTexture();
    if (!AllocateFrames(width, height)) {
        displayWidth = displayHeight = 0;
        return DISPLAY_FAILED;
    }

    for (int i = 0; i < 256; i++) colourTable[i] = Texel(paletteEntries[i]);
    coloursChanged = true;
    HideCursor();
    StartPacing();
    return DISPLAY_OPENED;
}

bool BeginFrame()
{
    if (!(frameTexture || presentOnWindowSurface) || !frameBuffers || !mainWindow) {
        // Whatever comes back (a restored texture, a new window) starts from nothing.
        showWholeFrame = true;
        if (frameBuffers) PaceWithoutFrame();  // a pass without a frame lasts like any other
        return false;
    }
    frameBase = DrawnFrame();
    return true;
}

void ClearFrame()
{
    memset(frameBase, 0, static_cast<size_t>(displayWidth) * displayHeight);
}

void ReleaseDisplay()
{
    ReleasePresent();
    if (frameTexture) {
        SDL_DestroyTexture(frameTexture);
        frameTexture = nullptr;
    }
    if (displayRenderer) {
        SDL_DestroyRenderer(displayRenderer);
        displayRenderer = nullptr;
    }
    if (mainWindow) {
        SDL_DestroyWindow(mainWindow);
        mainWindow = nullptr;
    }
    free(frameBuffers);
    frameBuffers = nullptr;
    ForgetShownPicture();
    frameBase = nullptr;
    displayWidth = displayHeight = 0;
}
