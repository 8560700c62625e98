// The display on SDL: one window titled "Grottix" covering the desktop, a
// renderer scaled to the game's logical size, a streaming texture the 8-bit
// frame is turned into, and the pacing of the passes.
#include <cstdlib>
#include <cstring>

#include "frontend/Settings.h"
#include "platform/sdl/SdlControls.h"
#include "platform/sdl/SdlPlatform.h"

uint8_t* frameBase;
SDL_Window* mainWindow;
SDL_Renderer* displayRenderer;
SDL_Texture* frameTexture;
bool displayFullScreen = true;
bool framePacing = true;

static uint8_t* frameBuffer;            // screenWidth x screenHeight palette indices
static uint8_t paletteEntries[256][4];  // red, green, blue, flags (always 0)
static uint32_t colourTable[256];       // the entries as texels of textureFormat
static Uint32 textureFormat = SDL_PIXELFORMAT_ARGB8888;
bool presentOnWindowSurface;

// The layout on the window's surface, worked out for the surface it was made for.
constexpr int MAX_SHOWN_WIDTH = 8192;
static SDL_Surface* surfaceLayout;
static int surfaceWidth, surfaceHeight;
static int shownX, shownY, shownWidth, shownHeight;
static uint16_t sourceColumn[MAX_SHOWN_WIDTH];  // frame column shown in each surface column
static uint32_t surfaceColours[256];            // the palette in the surface's format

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

// Pacing: the passes follow the display's refresh. A renderer that claims vsync
// is trusted until a whole second shows clearly more frames than the refresh
// allows (some X servers accept the request and never wait); from then on, and
// without vsync from the start, PresentFrame sleeps to the refresh.
static bool vsyncTrusted;
static uint64_t paceDeadline;        // performance-counter time of the next present
static uint64_t pacePeriod;          // one refresh in counter units
static uint64_t windowStart;         // start of the current one-second count
static int windowFrames;
static int refreshRate;

static void StartPacing()
{
    SDL_RendererInfo info;
    vsyncTrusted = SDL_GetRendererInfo(displayRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    refreshRate = 60;
    if (SDL_GetWindowDisplayMode(mainWindow, &mode) == 0 && mode.refresh_rate >= 30 && mode.refresh_rate <= 360)
        refreshRate = mode.refresh_rate;
    pacePeriod = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(refreshRate);
    paceDeadline = 0;
    windowStart = SDL_GetPerformanceCounter();
    windowFrames = 0;
}

static void PaceFrame()
{
    uint64_t now = SDL_GetPerformanceCounter();
    if (vsyncTrusted) {
        windowFrames++;
        if (now - windowStart >= SDL_GetPerformanceFrequency()) {
            if (windowFrames > refreshRate + refreshRate / 2) vsyncTrusted = false;
            windowStart = now;
            windowFrames = 0;
        }
        if (vsyncTrusted) return;
    }
    if (!framePacing) return;
    if (paceDeadline != 0 && now < paceDeadline) {
        uint64_t waitMs = (paceDeadline - now) * 1000 / SDL_GetPerformanceFrequency();
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    // Keep the average rate; after a pass longer than one refresh start afresh.
    if (paceDeadline == 0 || now > paceDeadline + pacePeriod)
        paceDeadline = now + pacePeriod;
    else
        paceDeadline += pacePeriod;
}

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
}

bool CreateMainWindow()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        DebugOutput(SDL_GetError());
        DebugOutput("\n");
        ShowMessageBox("Error", "Error: RegisterClass");
        return false;
    }
    // Full screen, the window is also made as large as the screen, so that it
    // covers it even where no window manager answers the full-screen request.
    SDL_Rect place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, GameSettings.screenWidth,
                      GameSettings.screenHeight};
    if (displayFullScreen && SDL_GetDisplayBounds(0, &place) != 0)
        place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, GameSettings.screenWidth, GameSettings.screenHeight};
    Uint32 flags = displayFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    mainWindow = SDL_CreateWindow("Grottix", place.x, place.y, place.w, place.h, flags);
    if (!mainWindow) {
        DebugOutput(SDL_GetError());
        DebugOutput("\n");
        ShowMessageBox("Error", "Error: CreateWindow");
        return false;
    }
    // Keyboard and joystick are read as states; these events would only crowd
    // the one event taken per pass.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_KEYUP, SDL_IGNORE);
    SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
    SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
    SDL_StopTextInput();
    return true;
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

bool OpenDisplay()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (!mainWindow) return false;

    // A mode larger than the desktop is refused; walk down the table, writing
    // the lowered choice to the settings file before each new attempt.
    while (!ModeCanBeHad(GameSettings.screenWidth, GameSettings.screenHeight)) {
        GameSettings.screenIndex -= 1;
        if (GameSettings.screenIndex < 0) return false;
        ApplyScreenMode(GameSettings.screenIndex);
        WriteSettings(GameSettings);
    }
    const int width = GameSettings.screenWidth;
    const int height = GameSettings.screenHeight;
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
            frameBuffer = static_cast<uint8_t*>(calloc(static_cast<size_t>(width) * height, 1));
            surfaceLayout = nullptr;
            HideCursor();
            StartPacing();
            return true;
        }
        presentOnWindowSurface = false;
        displayRenderer = SDL_CreateRenderer(mainWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!displayRenderer) return false;
    SDL_RenderSetLogicalSize(displayRenderer, width, height);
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
    frameTexture = SDL_CreateTexture(displayRenderer, textureFormat, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
    if (frameTexture) SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
    frameBuffer = static_cast<uint8_t*>(calloc(static_cast<size_t>(width) * height, 1));

    for (int i = 0; i < 256; i++) colourTable[i] = Texel(paletteEntries[i]);
    HideCursor();
    StartPacing();
    return true;
}

bool BeginFrame()
{
    if (!(frameTexture || presentOnWindowSurface) || !frameBuffer || !mainWindow) return false;
    frameBase = frameBuffer;
    return true;
}

void ClearFrame()
{
    memset(frameBase, 0, static_cast<size_t>(GameSettings.screenWidth) * GameSettings.screenHeight);
}

void ConvertFrameToTexture()
{
    void* pixels;
    int pitch;
    if (SDL_LockTexture(frameTexture, nullptr, &pixels, &pitch) != 0) return;
    const int width = GameSettings.screenWidth;
    const int height = GameSettings.screenHeight;
    const uint8_t* from = frameBuffer;
    for (int y = 0; y < height; y++) {
        uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        int x = 0;
        for (; x + 8 <= width; x += 8) {  // eight indices a load
            uint64_t indices;
            memcpy(&indices, from + x, sizeof indices);
            to[x] = colourTable[indices & 255];
            to[x + 1] = colourTable[(indices >> 8) & 255];
            to[x + 2] = colourTable[(indices >> 16) & 255];
            to[x + 3] = colourTable[(indices >> 24) & 255];
            to[x + 4] = colourTable[(indices >> 32) & 255];
            to[x + 5] = colourTable[(indices >> 40) & 255];
            to[x + 6] = colourTable[(indices >> 48) & 255];
            to[x + 7] = colourTable[indices >> 56];
        }
        for (; x < width; x++) to[x] = colourTable[from[x]];
        from += width;
    }
    SDL_UnlockTexture(frameTexture);
}

// The window's surface: the frame scaled to fit with its proportions kept,
// nearest pixel, black bars around it. The layout is worked out again whenever
// the surface changes (Alt+Enter, a new size).
static void PresentOnWindowSurface()
{
    SDL_Surface* surface = SDL_GetWindowSurface(mainWindow);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const int width = GameSettings.screenWidth, height = GameSettings.screenHeight;
    if (surface != surfaceLayout || surface->w != surfaceWidth || surface->h != surfaceHeight) {
        surfaceLayout = surface;
        surfaceWidth = surface->w;
        surfaceHeight = surface->h;
        if (static_cast<int64_t>(surface->w) * height <= static_cast<int64_t>(surface->h) * width) {
            shownWidth = surface->w;
            shownHeight = static_cast<int>(static_cast<int64_t>(height) * surface->w / width);
        } else {
            shownHeight = surface->h;
            shownWidth = static_cast<int>(static_cast<int64_t>(width) * surface->h / height);
        }
        if (shownWidth > MAX_SHOWN_WIDTH) {
            shownHeight = static_cast<int>(static_cast<int64_t>(shownHeight) * MAX_SHOWN_WIDTH / shownWidth);
            shownWidth = MAX_SHOWN_WIDTH;
        }
        shownX = (surface->w - shownWidth) / 2;
        shownY = (surface->h - shownHeight) / 2;
        for (int x = 0; x < shownWidth; x++)
            sourceColumn[x] = static_cast<uint16_t>(static_cast<int64_t>(x) * width / shownWidth);
        for (int i = 0; i < 256; i++)
            surfaceColours[i] = SDL_MapRGB(surface->format, paletteEntries[i][0], paletteEntries[i][1],
                                           paletteEntries[i][2]);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    uint8_t* pixels = static_cast<uint8_t*>(surface->pixels);
    const uint32_t* previous = nullptr;
    int previousRow = -1;
    for (int y = 0; y < shownHeight; y++) {
        const int row = static_cast<int>(static_cast<int64_t>(y) * height / shownHeight);
        uint32_t* to = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(shownY + y) * surface->pitch) + shownX;
        if (row == previousRow) {
            memcpy(to, previous, static_cast<size_t>(shownWidth) * 4);
        } else {
            const uint8_t* from = frameBuffer + static_cast<ptrdiff_t>(row) * width;
            for (int x = 0; x < shownWidth; x++) to[x] = surfaceColours[from[sourceColumn[x]]];
        }
        previous = to;
        previousRow = row;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(mainWindow);
}

void PresentFrame()
{
    if (!frameBuffer || !mainWindow) return;
    if (presentOnWindowSurface) {
        PresentOnWindowSurface();
        PaceFrame();
        return;
    }
    if (!frameTexture) return;
    ConvertFrameToTexture();
    SDL_SetRenderDrawColor(displayRenderer, 0, 0, 0, 255);
    SDL_RenderClear(displayRenderer);
    SDL_RenderCopy(displayRenderer, frameTexture, nullptr, nullptr);
    SDL_RenderPresent(displayRenderer);
    PaceFrame();
}

void ReleaseDisplay()
{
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
    free(frameBuffer);
    frameBuffer = nullptr;
    surfaceLayout = nullptr;
    frameBase = nullptr;
}

void HideCursor()
{
    SDL_ShowCursor(SDL_DISABLE);
}

void ShowCursorAgain()
{
    SDL_ShowCursor(SDL_ENABLE);
}

// Alt+Enter. The window is also placed and sized by hand each way, so that the
// switch shows where no window manager answers SDL's full-screen request.
static void ToggleFullScreen()
{
    if (!mainWindow) return;
    const int width = GameSettings.screenWidth, height = GameSettings.screenHeight;
    bool full = (SDL_GetWindowFlags(mainWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full) {
        SDL_SetWindowFullscreen(mainWindow, 0);
        SDL_SetWindowSize(mainWindow, width, height);
        SDL_SetWindowPosition(mainWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(mainWindow), &bounds) == 0) {
        SDL_SetWindowPosition(mainWindow, bounds.x, bounds.y);
        SDL_SetWindowSize(mainWindow, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(mainWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowSize(mainWindow, width, height);  // kept for the next switch to a window
}

PlatformEvent TakePlatformEvent()
{
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return PLATFORM_EVENT_NONE;
    switch (event.type) {
    case SDL_QUIT:
        return PLATFORM_EVENT_QUIT;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // Closed from outside: the display goes now, the loop ends at once.
            ReleaseDisplay();
            return PLATFORM_EVENT_QUIT;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            JoystickFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            JoystickFocusChanged(true);
            break;
        }
        return PLATFORM_EVENT_OTHER;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) && !event.key.repeat)
            ToggleFullScreen();
        return PLATFORM_EVENT_OTHER;
    default:
        return PLATFORM_EVENT_OTHER;
    }
}
