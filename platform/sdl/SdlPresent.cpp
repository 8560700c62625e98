// Presenting the frame on SDL, and the pacing of the passes.
//
// Only what changed is shown: the game draws into one of two frames while the
// other keeps the frame shown last; PresentFrame compares the two tile by
// tile and converts and sends only the tiles that differ. Whatever may have
// spoiled the picture on the screen or the colours (a palette change, a new
// mode, a resize or expose, Alt+Enter, a lost display or render target) makes
// the next present send the whole frame.
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/common/ChangedTiles.h"
#include "platform/common/FramePacer.h"
#include "platform/sdl/SdlConvert.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlScaling.h"

bool framePacing = true;
bool showWholeFrame = true;
bool coloursChanged = true;

static uint64_t colourPairs[COLOUR_PAIRS];  // the palette, two pixels an entry, in the target's format
static SDL_Texture* shownTexture;  // the texture the last frame went into
static SDL_Surface* shownTarget;   // the software renderer's window surface the last frame went onto
static int shownOutputWidth, shownOutputHeight;  // the renderer's output the last frame was scaled to
static bool shownSmoothAllowed;                  // and whether the smooth pass was allowed then

// The changed tiles as rectangles of the frame (platform/common/ChangedTiles.h).
static TileRect changedRects[MAX_CHANGED_RECTS];
static SDL_Rect surfaceRects[MAX_CHANGED_RECTS];

// The layout on the window's surface, worked out for the surface it was made for.
constexpr int MAX_SHOWN_WIDTH = 8192;
static SDL_Surface* surfaceLayout;
static int surfaceWidth, surfaceHeight;
static int shownX, shownY, shownWidth, shownHeight;
static uint16_t sourceColumn[MAX_SHOWN_WIDTH];  // frame column shown in each surface column
static uint32_t surfaceColours[256];            // the palette in the surface's format

void ForgetShownPicture()
{
    showWholeFrame = true;
    coloursChanged = true;
    shownTexture = nullptr;
    shownTarget = nullptr;
    surfaceLayout = nullptr;
}

// Pacing (platform/common/FramePacer.h): a renderer that claims vsync waits in
// its present; the window's surface does not wait. The refresh is that of the
// window's display mode, or else the desktop's.
static FramePacer pacer;

static int64_t PaceNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

static void PaceSleepUntil(int64_t time)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::microseconds(time)));
}

static const PacingCalls paceCalls = {PaceNow, PaceSleepUntil, nullptr};

void StartPacing()
{
    SDL_RendererInfo info;
    const bool vsync = displayRenderer && SDL_GetRendererInfo(displayRenderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    int refreshRate = 0;
    if (SDL_GetWindowDisplayMode(mainWindow, &mode) == 0) refreshRate = mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(mainWindow);
    if (refreshRate == 0 && SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0)
        refreshRate = mode.refresh_rate;
    StartFramePacer(pacer, refreshRate, vsync, PaceNow());
}

static void PaceBeforePresent()
{
    if (framePacing) PaceBeforePresent(pacer, paceCalls);
}

// After each present; `presented` is false when the pass sent nothing.
static void PaceFrame(bool presented)
{
    if (!framePacing) return;
    if (presented)
        PaceAfterPresent(pacer, paceCalls);
    else
        PaceWithoutPresent(pacer, paceCalls);
}

void PaceWithoutFrame()
{
    PaceFrame(false);
}

// The frame's rectangle converted into the same rectangle of the texture; SDL
// sends the locked rectangle alone. False when the texture could not be had.
static bool UploadRect(const SDL_Rect& rect)
{
    void* pixels;
    int pitch;
    if (SDL_LockTexture(frameTexture, &rect, &pixels, &pitch) != 0) return false;
    const int width = displayWidth;
    ConvertRect(DrawnFrame() + static_cast<ptrdiff_t>(rect.y) * width + rect.x, width, pixels, pitch, rect.w,
                rect.h, colourPairs);
    SDL_UnlockTexture(frameTexture);
    return true;
}

void ConvertFrameToTexture()
{
    if (coloursChanged) {
        BuildColourPairs(colourTable, colourPairs);
        coloursChanged = false;
    }
    UploadRect({0, 0, displayWidth, displayHeight});
}

// The changed tiles of the drawn frame against the one shown last, as
// rectangles in changedRects; answers how many (0: nothing changed).
static int FindChangedRects()
{
    return FindChangedRects(DrawnFrame(), ShownFrame(), displayWidth, displayHeight, changedRects);
}

static SDL_Rect SdlRect(const TileRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// SDL's software renderer draws onto the window's surface, which keeps what
// it was given from one present to the next: at one texel a pixel, copying the
// changed rectangles onto it is enough. Other renderers get the whole texture
// drawn every time.
static SDL_Surface* SoftwareTargetAtOneToOne()
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(displayRenderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    int width, height;
    if (SDL_GetRendererOutputSize(displayRenderer, &width, &height) != 0 || width != displayWidth ||
        height != displayHeight)
        return nullptr;
    return SDL_GetWindowSurface(mainWindow);
}

// The renderer: the changed rectangles into the texture, then the texture
// scaled onto the window. A pass with nothing changed sends nothing.
static void PresentWithRenderer()
{
    const int width = displayWidth, height = displayHeight;
    if (coloursChanged) {
        BuildColourPairs(colourTable, colourPairs);
        coloursChanged = false;
        showWholeFrame = true;
    }
    if (frameTexture != shownTexture) showWholeFrame = true;
    SDL_Surface* target = SoftwareTargetAtOneToOne();
    if (target != shownTarget) showWholeFrame = true;
    // Another scaling of the picture (a new output size, the smooth pass) shows it anew.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(displayRenderer, &outputWidth, &outputHeight);
    if (outputWidth != shownOutputWidth || outputHeight != shownOutputHeight || smoothOnAnyRenderer != shownSmoothAllowed)
        showWholeFrame = true;
    int count = 0;
    bool uploaded = true;
    if (showWholeFrame || !FrameFitsTiles(width, height)) {
        uploaded = UploadRect({0, 0, width, height});
    } else {
        count = FindChangedRects();
        if (count == 0) {
            FrameShown();
            PaceFrame(false);
            return;
        }
        for (int i = 0; i < count; i++) uploaded = UploadRect(SdlRect(changedRects[i])) && uploaded;
    }
    if (target && count > 0) {
        for (int i = 0; i < count; i++) {
            const SDL_Rect rect = SdlRect(changedRects[i]);
            SDL_RenderCopy(displayRenderer, frameTexture, &rect, &rect);
        }
    } else {
        ShowFrameTexture();
    }
    PaceBeforePresent();
    SDL_RenderPresent(displayRenderer);
    shownTexture = frameTexture;
    shownTarget = target;
    shownOutputWidth = outputWidth;
    shownOutputHeight = outputHeight;
    shownSmoothAllowed = smoothOnAnyRenderer;
    showWholeFrame = !uploaded;  // what could not be sent goes again, with the rest
    FrameShown();
    PaceFrame(true);
}

// The first surface column (or row) showing frame column (or row) `position`
// when `size` frame pixels are shown as `shownSize`: the surface position p
// shows frame position p * size / shownSize, rounded down.
static int FirstShown(int position, int size, int shownSize)
{
    return static_cast<int>((static_cast<int64_t>(position) * shownSize + size - 1) / size);
}

// The window's surface: the frame scaled to fit with its proportions kept,
// nearest pixel, black bars around it. The layout is worked out again whenever
// the surface changes (Alt+Enter, a new size).
static void LayOutSurface(SDL_Surface* surface)
{
    const int width = displayWidth, height = displayHeight;
    surfaceLayout = surface;
    surfaceWidth = surface->w;
    surfaceHeight = surface->h;
    // A whole multiple of the frame: here the CPU scales, and a smooth pass would cost it dearly.
    const FrameFit fit = FitFrame(width, height, surface->w, surface->h, false);
    shownWidth = fit.shown.w;
    shownHeight = fit.shown.h;
    if (shownWidth > MAX_SHOWN_WIDTH) {
        shownHeight = static_cast<int>(static_cast<int64_t>(shownHeight) * MAX_SHOWN_WIDTH / shownWidth);
        shownWidth = MAX_SHOWN_WIDTH;
    }
    shownX = (surface->w - shownWidth) / 2;
    shownY = (surface->h - shownHeight) / 2;
    for (int x = 0; x < shownWidth; x++)
        sourceColumn[x] = static_cast<uint16_t>(static_cast<int64_t>(x) * width / shownWidth);
    coloursChanged = true;
    showWholeFrame = true;
}

// The frame's rectangle (whole tiles, or the frame's edge) converted and
// scaled onto the surface; answers the surface rectangle it covers.
static SDL_Rect DrawRectOnSurface(SDL_Surface* surface, const TileRect& rect)
{
    const int width = displayWidth, height = displayHeight;
    const int fromX = FirstShown(rect.x, width, shownWidth), toX = FirstShown(rect.x + rect.width, width, shownWidth);
    const int fromY = FirstShown(rect.y, height, shownHeight), toY = FirstShown(rect.y + rect.height, height, shownHeight);
    uint8_t* pixels = static_cast<uint8_t*>(surface->pixels);
    const int pitch = surface->pitch;
    const uint8_t* frame = DrawnFrame();
    if (shownWidth == width && shownHeight == height) {
        ConvertRect(frame + static_cast<ptrdiff_t>(rect.y) * width + rect.x, width,
                    pixels + static_cast<ptrdiff_t>(shownY + rect.y) * pitch + 4 * (shownX + rect.x), pitch, rect.width,
                    rect.height, colourPairs);
    } else {
        const uint32_t* previous = nullptr;
        int previousRow = -1;
        for (int y = fromY; y < toY; y++) {
            const int row = static_cast<int>(static_cast<int64_t>(y) * height / shownHeight);
            uint32_t* to = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(shownY + y) * pitch) + shownX;
            if (row == previousRow) {
                memcpy(to + fromX, previous + fromX, static_cast<size_t>(toX - fromX) * 4);
            } else if (shownWidth == width) {
                ConvertRect(frame + static_cast<ptrdiff_t>(row) * width + fromX, width, to + fromX, pitch, toX - fromX,
                            1, colourPairs);
            } else {
                const uint8_t* from = frame + static_cast<ptrdiff_t>(row) * width;
                for (int x = fromX; x < toX; x++) to[x] = surfaceColours[from[sourceColumn[x]]];
            }
            previous = to;
            previousRow = row;
        }
    }
    return {shownX + fromX, shownY + fromY, toX - fromX, toY - fromY};
}

static void PresentOnWindowSurface()
{
    SDL_Surface* surface = SDL_GetWindowSurface(mainWindow);
    if (!surface || surface->format->BytesPerPixel != 4) {
        showWholeFrame = true;
        PaceFrame(false);
        return;
    }
    const int width = displayWidth, height = displayHeight;
    if (surface != surfaceLayout || surface->w != surfaceWidth || surface->h != surfaceHeight) LayOutSurface(surface);
    if (coloursChanged) {
        for (int i = 0; i < 256; i++)
            surfaceColours[i] = SDL_MapRGB(surface->format, paletteEntries[i][0], paletteEntries[i][1],
                                           paletteEntries[i][2]);
        BuildColourPairs(surfaceColours, colourPairs);
        coloursChanged = false;
        showWholeFrame = true;
    }
    const bool whole = showWholeFrame || !FrameFitsTiles(width, height);
    int count = 1;
    if (whole)
        changedRects[0] = {0, 0, width, height};
    else
        count = FindChangedRects();
    if (count == 0) {
        FrameShown();
        PaceFrame(false);
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        PaceFrame(false);
        return;
    }
    if (whole && (shownWidth != surface->w || shownHeight != surface->h))
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    for (int i = 0; i < count; i++) surfaceRects[i] = DrawRectOnSurface(surface, changedRects[i]);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    PaceBeforePresent();
    if (whole)
        SDL_UpdateWindowSurface(mainWindow);
    else
        SDL_UpdateWindowSurfaceRects(mainWindow, surfaceRects, count);
    showWholeFrame = false;
    FrameShown();
    PaceFrame(true);
}

// The whole multiple of the frame, for the smooth pass: a texture the renderer
// draws into, made anew when the factor changes.
SDL_Texture* upscaledTexture;
static int upscaledWidth, upscaledHeight;
bool smoothOnAnyRenderer;

static bool RendererIsAccelerated()
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(displayRenderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
           strcmp(info.name, "software") != 0;
}

static bool PrepareUpscaledTexture(int width, int height)
{
    if (upscaledTexture && upscaledWidth == width && upscaledHeight == height) return true;
    if (upscaledTexture) SDL_DestroyTexture(upscaledTexture);
    upscaledTexture = nullptr;
    if (!SDL_RenderTargetSupported(displayRenderer)) return false;
    upscaledTexture = SDL_CreateTexture(displayRenderer, textureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!upscaledTexture) return false;
    SDL_SetTextureScaleMode(upscaledTexture, SDL_ScaleModeLinear);
    upscaledWidth = width;
    upscaledHeight = height;
    return true;
}

// The frame's texture onto the window: scaled by a whole factor, nearest
// pixel, and where that leaves a wide border brought to the full fitted size
// by one linear pass, which the graphics processor does.
void ShowFrameTexture()
{
    const int width = displayWidth, height = displayHeight;
    int outputWidth = width, outputHeight = height;
    SDL_GetRendererOutputSize(displayRenderer, &outputWidth, &outputHeight);
    FrameFit fit = FitFrame(width, height, outputWidth, outputHeight, smoothOnAnyRenderer || RendererIsAccelerated());
    bool smooth = fit.smooth && PrepareUpscaledTexture(width * fit.whole, height * fit.whole);
    if (smooth) {
        smooth = SDL_SetRenderTarget(displayRenderer, upscaledTexture) == 0 &&
                 SDL_RenderCopy(displayRenderer, frameTexture, nullptr, nullptr) == 0;
        SDL_SetRenderTarget(displayRenderer, nullptr);
    }
    if (fit.smooth && !smooth) fit = FitFrame(width, height, outputWidth, outputHeight, false);
    SDL_SetRenderDrawColor(displayRenderer, 0, 0, 0, 255);
    SDL_RenderClear(displayRenderer);
    SDL_RenderCopy(displayRenderer, smooth ? upscaledTexture : frameTexture, nullptr, &fit.shown);
}

void PresentFrame()
{
    if (!FramesReady() || !mainWindow) return;
    // A window or render event still waiting in the queue (a resize, an
    // expose, a reset) may have spoilt the picture already.
    if (SDL_HasEvent(SDL_WINDOWEVENT) || SDL_HasEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET))
        showWholeFrame = true;
    if (presentOnWindowSurface) {
        PresentOnWindowSurface();
        return;
    }
    if (!frameTexture) return;
    PresentWithRenderer();
}

void ReleasePresent()
{
    if (upscaledTexture) {
        SDL_DestroyTexture(upscaledTexture);
        upscaledTexture = nullptr;
    }
}
