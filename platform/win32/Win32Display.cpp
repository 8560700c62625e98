// The display on Windows. First choice: DirectDraw in an exclusive full-screen
// 8-bit mode with a flipping primary surface, one back buffer and the 256-entry
// palette; a refused mode steps down the mode table. Current Windows emulates
// 8-bit modes and may offer none at all: then the frame goes out through GDI,
// StretchDIBits from the 8-bit frame with the palette as its colour table,
// into a borderless window covering the screen, aspect kept, nearest pixels;
// only the tiles that changed since the frame shown last are sent. Alt+Enter
// shows either in a window and back. Both paths keep the passes to the common
// frame pacer: a flip that returns early is paced by the clock.
#include "platform/win32/Win32Platform.h"

#include <ddraw.h>
#include <mmsystem.h>

#include <cstring>

#include "platform/Platform.h"
#include "platform/common/ChangedTiles.h"
#include "platform/common/FramePacer.h"

uint8_t* frameBase;
PresentPath presentPath = PRESENT_NONE;
bool displayWindowed;
bool directDrawDisabled;
bool framePacing = true;

static LPDIRECTDRAW directDraw;
static LPDIRECTDRAWSURFACE primarySurface;
static LPDIRECTDRAWSURFACE backBuffer;
static LPDIRECTDRAWPALETTE displayPalette;  // lives until the process ends
static DDSURFACEDESC surfaceDescription;
static PALETTEENTRY paletteEntries[256];

// The game's own frames, two of them: the one drawn into and the one shown
// last, which swap after each present. Both paths draw into them: GDI sends
// the tiles that changed, DirectDraw copies a frame that changed into the back
// buffer, row by row, and flips. A frame like the last goes nowhere (under
// Wine a flip costs tens of milliseconds of CPU).
static uint8_t* frameBuffer;  // both frames, one after the other
static size_t frameBufferSize;
static int drawnFrame;       // 0 or 1
static bool directDrawMode;  // the display opened in an exclusive 8-bit mode
uint32_t framesPresented;
int32_t displayWidth, displayHeight;  // the size OpenDisplay opened

struct GdiFrameInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};
static GdiFrameInfo gdiFrameInfo;
static HDC windowDc;  // the class has CS_OWNDC: one device context for the window's life
static bool areaKnown;  // false: the whole frame goes out next (GDI: after laying out the window's area)
static RECT lastArea;
static ShownRect shown;
static TileRect changedRects[MAX_CHANGED_RECTS];

static FramePacer framePacer;
static LARGE_INTEGER paceFrequency;

static HRESULT SetModeThroughDirectDraw(void* object, int width, int height)
{
    return static_cast<LPDIRECTDRAW>(object)->SetDisplayMode(static_cast<DWORD>(width), static_cast<DWORD>(height), 8);
}
DisplayModeSetter displayModeSetter = SetModeThroughDirectDraw;

ShownRect FitFrame(int frameW, int frameH, int areaW, int areaH)
{
    ShownRect rect = {0, 0, areaW, areaH};
    if (frameW <= 0 || frameH <= 0 || areaW <= 0 || areaH <= 0) return rect;
    // Width-limited or height-limited, whichever keeps the whole frame inside.
    if (static_cast<int64_t>(areaW) * frameH <= static_cast<int64_t>(areaH) * frameW) {
        rect.width = areaW;
        rect.height = static_cast<int>(static_cast<int64_t>(areaW) * frameH / frameW);
    } else {
        rect.height = areaH;
        rect.width = static_cast<int>(static_cast<int64_t>(areaH) * frameW / frameH);
    }
    rect.x = (areaW - rect.width) / 2;
    rect.y = (areaH - rect.height) / 2;
    return rect;
}

void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    PALETTEENTRY& entry = paletteEntries[index & 255];
    entry.peRed = red;
    entry.peGreen = green;
    entry.peBlue = blue;
    entry.peFlags = 0;
    RGBQUAD& colour = gdiFrameInfo.colours[index & 255];
    colour.rgbRed = red;
    colour.rgbGreen = green;
    colour.rgbBlue = blue;
    colour.rgbReserved = 0;
}

static size_t FrameBytes() { return static_cast<size_t>(displayWidth) * static_cast<size_t>(displayHeight); }

static uint8_t* DrawnFrame() { return frameBuffer + (drawnFrame ? FrameBytes() : 0); }

static uint8_t* ShownFrame() { return frameBuffer + (drawnFrame ? 0 : FrameBytes()); }

static bool EnsureFrameBuffer()
{
    const size_t size = 2 * FrameBytes();
    if (size <= frameBufferSize) return true;
    void* memory = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!memory) return false;
    if (frameBuffer) VirtualFree(frameBuffer, 0, MEM_RELEASE);
    frameBuffer = static_cast<uint8_t*>(memory);
    frameBufferSize = size;
    return true;
}

static void ReleaseSurfaces()
{
    if (backBuffer) {
        backBuffer->Release();
        backBuffer = nullptr;
    }
    if (primarySurface) {
        primarySurface->Release();
        primarySurface = nullptr;
    }
}

// The flipping pair and the palette, in the mode already set.
static bool CreateSurfaces()
{
    memset(&surfaceDescription, 0, sizeof surfaceDescription);
    surfaceDescription.dwSize = sizeof surfaceDescription;
    surfaceDescription.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    surfaceDescription.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_SYSTEMMEMORY;
    surfaceDescription.dwBackBufferCount = 1;
    if (FAILED(directDraw->CreateSurface(&surfaceDescription, &primarySurface, nullptr))) {
        primarySurface = nullptr;
        return false;
    }
    DDSCAPS backCaps = {DDSCAPS_BACKBUFFER};
    if (FAILED(primarySurface->GetAttachedSurface(&backCaps, &backBuffer))) backBuffer = nullptr;
    // All 256 entries are the game's: without ALLOW256 the first and the last
    // would stay the system's black and white.
    if (!displayPalette &&
        FAILED(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, paletteEntries, &displayPalette, nullptr)))
        displayPalette = nullptr;
    if (displayPalette) primarySurface->SetPalette(displayPalette);
    return true;
}

// Exclusive full screen in the game's mode; false leaves DirectDraw in the
// normal cooperative level.
static bool EnterDirectDrawMode()
{
    if (!directDraw || !mainWindow) return false;
    if (FAILED(directDraw->SetCooperativeLevel(mainWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT)))
        return false;
    if (FAILED(displayModeSetter(directDraw, displayWidth, displayHeight)) ||
        !CreateSurfaces()) {
        ReleaseSurfaces();
        directDraw->RestoreDisplayMode();
        directDraw->SetCooperativeLevel(mainWindow, DDSCL_NORMAL);
        return false;
    }
    return true;
}

static void LeaveDirectDrawMode()
{
    ReleaseSurfaces();
    if (directDraw) {
        directDraw->RestoreDisplayMode();
        directDraw->SetCooperativeLevel(mainWindow, DDSCL_NORMAL);
    }
}

static RECT MonitorArea(bool workArea)
{
    MONITORINFO info;
    info.cbSize = sizeof info;
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoA(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTOPRIMARY), &info))
        area = workArea ? info.rcWork : info.rcMonitor;
    return area;
}

// The main window for the GDI path: a borderless window over the whole screen,
// or a captioned window whose inside is the frame's size (smaller when the
// screen is smaller), centred.
static void PlaceWindowForGdi()
{
    if (!mainWindow) return;
    if (!displayWindowed) {
        RECT monitor = MonitorArea(false);
        SetWindowLongPtrA(mainWindow, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(mainWindow, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left,
                     monitor.bottom - monitor.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    } else {
        RECT work = MonitorArea(true);
        DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        ShownRect inside = {0, 0, displayWidth, displayHeight};
        RECT frame = {0, 0, inside.width, inside.height};
        AdjustWindowRect(&frame, style, FALSE);
        int outerW = frame.right - frame.left, outerH = frame.bottom - frame.top;
        int workW = work.right - work.left, workH = work.bottom - work.top;
        if (outerW > workW || outerH > workH) {
            int extraW = outerW - inside.width, extraH = outerH - inside.height;
            inside = FitFrame(displayWidth, displayHeight, workW - extraW, workH - extraH);
            outerW = inside.width + extraW;
            outerH = inside.height + extraH;
        }
        SetWindowLongPtrA(mainWindow, GWL_STYLE, style);
        SetWindowPos(mainWindow, HWND_NOTOPMOST, work.left + (workW - outerW) / 2, work.top + (workH - outerH) / 2,
                     outerW, outerH, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    }
    areaKnown = false;
}

static bool timerPeriodSet;

static int64_t PaceNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart / paceFrequency.QuadPart * 1000000 +
           now.QuadPart % paceFrequency.QuadPart * 1000000 / paceFrequency.QuadPart;
}

static void PaceSleepUntil(int64_t time)
{
    const int64_t left = time - PaceNow();
    if (left > 0) Sleep(static_cast<DWORD>((left + 999) / 1000));
}

static void WaitForVerticalBlank()
{
    if (directDraw) directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
}

static const PacingCalls gdiPacing = {PaceNow, PaceSleepUntil, nullptr};
static const PacingCalls directDrawPacing = {PaceNow, PaceSleepUntil, WaitForVerticalBlank};

static const PacingCalls& Pacing() { return presentPath == PRESENT_DIRECTDRAW ? directDrawPacing : gdiPacing; }

// The rate the desktop (or the exclusive mode) refreshes at; 0 where the
// driver keeps its own ("hardware default", 0 or 1).
static int RefreshRate()
{
    DEVMODEA mode;
    memset(&mode, 0, sizeof mode);
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) || mode.dmDisplayFrequency <= 1) return 0;
    return static_cast<int>(mode.dmDisplayFrequency);
}

// The passes follow the display now open: a flip is said to wait for the
// refresh (the pacer finds out when it does not), a GDI present does not.
static void StartPacing()
{
    QueryPerformanceFrequency(&paceFrequency);
    if (!timerPeriodSet) timeBeginPeriod(1);  // Sleep to the millisecond
    timerPeriodSet = true;
    StartFramePacer(framePacer, RefreshRate(), presentPath == PRESENT_DIRECTDRAW, PaceNow());
}

static void PaceWithoutFrame()
{
    if (framePacing) PaceWithoutPresent(framePacer, Pacing());
}

void DisplayAreaChanged() { areaKnown = false; }

static void StartGdi()
{
    presentPath = PRESENT_GDI;
    StartPacing();
    windowDc = GetDC(mainWindow);
    PlaceWindowForGdi();
}

// The 8-bit modes the driver lists, asked once per DirectDraw object: a size
// it does not list is refused without switching the monitor to it, and of the
// sizes it lists, one the driver then refuses is not tried again.
constexpr int MAX_LISTED_MODES = 64;
static DisplayModeSize listedModes[MAX_LISTED_MODES];
static int listedModeCount = -1;  // -1: not asked yet
static DisplayModeSize refusedModes[MAX_LISTED_MODES];
static int refusedModeCount;

struct ModeList {
    DisplayModeSize* modes;
    int capacity, count;
};

static HRESULT WINAPI KeepListedMode(LPDDSURFACEDESC mode, LPVOID context)
{
    auto* list = static_cast<ModeList*>(context);
    if (mode->ddpfPixelFormat.dwRGBBitCount != 8) return DDENUMRET_OK;
    if (list->count == list->capacity) return DDENUMRET_CANCEL;
    list->modes[list->count++] = {static_cast<int32_t>(mode->dwWidth), static_cast<int32_t>(mode->dwHeight)};
    return DDENUMRET_OK;
}

static int ListModesThroughDirectDraw(void* object, DisplayModeSize* modes, int capacity)
{
    ModeList list = {modes, capacity, 0};
    DDSURFACEDESC wanted;
    memset(&wanted, 0, sizeof wanted);
    wanted.dwSize = sizeof wanted;
    wanted.dwFlags = DDSD_PIXELFORMAT;
    wanted.ddpfPixelFormat.dwSize = sizeof wanted.ddpfPixelFormat;
    wanted.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    wanted.ddpfPixelFormat.dwRGBBitCount = 8;
    if (FAILED(static_cast<LPDIRECTDRAW>(object)->EnumDisplayModes(0, &wanted, &list, KeepListedMode))) return 0;
    return list.count;
}
DisplayModeLister displayModeLister = ListModesThroughDirectDraw;

static bool ModeAmong(const DisplayModeSize* modes, int count, int32_t width, int32_t height)
{
    for (int i = 0; i < count; ++i)
        if (modes[i].width == width && modes[i].height == height) return true;
    return false;
}

// The driver lists width x height, and has not refused it.
static bool ModeOnOffer(int32_t width, int32_t height)
{
    return ModeAmong(listedModes, listedModeCount, width, height) &&
           !ModeAmong(refusedModes, refusedModeCount, width, height);
}

// A size on offer no larger than width x height either way, and not the same.
static bool SmallerModeOnOffer(int32_t width, int32_t height)
{
    for (int i = 0; i < listedModeCount; ++i) {
        const DisplayModeSize& mode = listedModes[i];
        if (mode.width <= width && mode.height <= height && (mode.width != width || mode.height != height) &&
            ModeOnOffer(mode.width, mode.height))
            return true;
    }
    return false;
}

static void ForgetListedModes()
{
    listedModeCount = -1;
    refusedModeCount = 0;
}

DisplayResult OpenDisplay(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return DISPLAY_MODE_REFUSED;
    displayWidth = width;
    displayHeight = height;
    if (!mainWindow || !EnsureFrameBuffer()) return DISPLAY_FAILED;
    gdiFrameInfo.header.biSize = sizeof gdiFrameInfo.header;
    gdiFrameInfo.header.biPlanes = 1;
    gdiFrameInfo.header.biBitCount = 8;
    gdiFrameInfo.header.biCompression = BI_RGB;
    gdiFrameInfo.header.biClrUsed = 256;

    // The DirectDraw object is made once and kept across refusals.
    if (!directDrawDisabled && !directDraw && FAILED(DirectDrawCreate(nullptr, &directDraw, nullptr)))
        directDraw = nullptr;
    if (directDraw) {
        if (listedModeCount < 0) listedModeCount = displayModeLister(directDraw, listedModes, MAX_LISTED_MODES);
        // The one switch of the monitor: to a size the driver lists.
        if (ModeOnOffer(width, height)) {
            if (EnterDirectDrawMode()) {
                presentPath = PRESENT_DIRECTDRAW;
                StartPacing();
                areaKnown = false;
                directDrawMode = true;
                ShowCursor(FALSE);
                return DISPLAY_OPENED;
            }
            if (refusedModeCount < MAX_LISTED_MODES) refusedModes[refusedModeCount++] = {width, height};
        }
        // The caller steps down while a smaller 8-bit mode is on offer; with
        // none at all this size is shown through GDI instead.
        if (SmallerModeOnOffer(width, height)) return DISPLAY_MODE_REFUSED;
    }
    StartGdi();
    ShowCursor(FALSE);
    return DISPLAY_OPENED;
}

// Back from another program the surfaces come back once the display is ours
// again; until then there is no frame.
static bool SurfacesReady()
{
    if (!backBuffer) return false;
    if (primarySurface->IsLost() == DDERR_SURFACELOST) {
        if (FAILED(primarySurface->Restore())) return false;
        areaKnown = false;
    }
    return true;
}

bool FullScreenDisplayLost() { return presentPath == PRESENT_DIRECTDRAW && backBuffer && !SurfacesReady(); }

static bool LockBackBuffer()
{
    HRESULT result = backBuffer->Lock(nullptr, &surfaceDescription, DDLOCK_WAIT, nullptr);
    if (result == DDERR_SURFACELOST && SUCCEEDED(primarySurface->Restore()))
        result = backBuffer->Lock(nullptr, &surfaceDescription, DDLOCK_WAIT, nullptr);
    return SUCCEEDED(result);
}

// A pass without a frame (the window minimised, the surfaces lost to another
// program) waits as long as one with a frame, instead of spinning.
static bool NoFrame()
{
    DisplayAreaChanged();  // whatever shows when the window is back is drawn anew
    PaceWithoutFrame();
    return false;
}

bool BeginFrame()
{
    if (presentPath == PRESENT_NONE) return false;
    if (IsIconic(mainWindow)) return NoFrame();
    if (presentPath == PRESENT_DIRECTDRAW && !SurfacesReady()) return NoFrame();
    frameBase = DrawnFrame();
    return true;
}

void ClearFrame() { memset(frameBase, 0, FrameBytes()); }

// Where the picture is scaled, a part of it must show exactly as it does in
// the whole picture: each part starts and ends where a frame column (row)
// meets a window column (row) exactly, every `step` frame pixels, so that its
// stretch is the whole one's, shifted. At 800 x 600 shown as 1280 x 960 the
// step is 5 (5 frame pixels, 8 window pixels); one to one it is 1.
struct ScaleGrid {
    int stepX, stepY;
};
static ScaleGrid grid;

static int GreatestCommonDivisor(int a, int b)
{
    while (b != 0) {
        const int rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// A rectangle of the frame onto its place in the window, widened to the grid.
// The rows are given as a top-down picture of their own, starting at the
// rectangle's first row, so that no source row is counted from either end of
// a larger one.
static bool SendRect(const TileRect& rect)
{
    const int width = displayWidth, height = displayHeight;
    const int left = rect.x / grid.stepX * grid.stepX, top = rect.y / grid.stepY * grid.stepY;
    const int right = (rect.x + rect.width + grid.stepX - 1) / grid.stepX * grid.stepX;
    const int bottom = (rect.y + rect.height + grid.stepY - 1) / grid.stepY * grid.stepY;
    const int fromX = static_cast<int>(static_cast<int64_t>(left) * shown.width / width);
    const int toX = static_cast<int>(static_cast<int64_t>(right) * shown.width / width);
    const int fromY = static_cast<int>(static_cast<int64_t>(top) * shown.height / height);
    const int toY = static_cast<int>(static_cast<int64_t>(bottom) * shown.height / height);
    if (toX <= fromX || toY <= fromY) return true;  // shrunk to nothing in a small window
    gdiFrameInfo.header.biWidth = width;
    gdiFrameInfo.header.biHeight = -(bottom - top);
    return StretchDIBits(windowDc, shown.x + fromX, shown.y + fromY, toX - fromX, toY - fromY, left, 0, right - left,
                         bottom - top, DrawnFrame() + static_cast<size_t>(top) * static_cast<size_t>(width),
                         reinterpret_cast<BITMAPINFO*>(&gdiFrameInfo), DIB_RGB_COLORS, SRCCOPY) != 0;
}

// The tiles that changed since the frame shown last, or the whole frame after
// anything that may have spoilt the window (a new size, an expose, Alt+Enter,
// back from the task bar, a failed send). A frame like the last sends nothing.
static void PresentThroughGdi()
{
    const int width = displayWidth, height = displayHeight;
    RECT area;
    if (!windowDc || !GetClientRect(mainWindow, &area)) {
        PaceWithoutFrame();
        return;
    }
    bool whole = !areaKnown || !EqualRect(&area, &lastArea) || !FrameFitsTiles(width, height);
    if (!areaKnown || !EqualRect(&area, &lastArea)) {
        lastArea = area;
        areaKnown = true;
        shown = FitFrame(width, height, area.right, area.bottom);
        grid.stepX = shown.width > 0 ? width / GreatestCommonDivisor(width, shown.width) : width;
        grid.stepY = shown.height > 0 ? height / GreatestCommonDivisor(height, shown.height) : height;
        // The bars beside or below the picture, black once.
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        RECT bars[4] = {{0, 0, area.right, shown.y},
                        {0, shown.y + shown.height, area.right, area.bottom},
                        {0, shown.y, shown.x, shown.y + shown.height},
                        {shown.x + shown.width, shown.y, area.right, shown.y + shown.height}};
        for (const RECT& bar : bars)
            if (bar.right > bar.left && bar.bottom > bar.top) FillRect(windowDc, &bar, black);
        SetStretchBltMode(windowDc, COLORONCOLOR);
    }
    int count = 1;
    if (whole)
        changedRects[0] = {0, 0, width, height};
    else
        count = FindChangedRects(DrawnFrame(), ShownFrame(), width, height, changedRects);
    if (count == 0) {
        PaceWithoutFrame();
        return;
    }
    if (framePacing) PaceBeforePresent(framePacer, gdiPacing);
    bool sent = true;
    for (int i = 0; i < count; ++i) sent = SendRect(changedRects[i]) && sent;
    GdiFlush();
    if (framePacing) PaceAfterPresent(framePacer, gdiPacing);
    if (!sent) areaKnown = false;  // what could not be sent goes again, with the rest
    ++framesPresented;
    drawnFrame ^= 1;
}

// The frame into the back buffer and flipped, unless it is the one shown.
static void PresentThroughDirectDraw()
{
    if (areaKnown && memcmp(DrawnFrame(), ShownFrame(), FrameBytes()) == 0) {
        PaceWithoutFrame();
        return;
    }
    if (!LockBackBuffer()) {
        areaKnown = false;
        PaceWithoutFrame();
        return;
    }
    auto* rows = static_cast<uint8_t*>(surfaceDescription.lpSurface);
    const uint8_t* frame = DrawnFrame();
    const size_t rowBytes = static_cast<size_t>(displayWidth);
    if (surfaceDescription.lPitch == displayWidth)
        memcpy(rows, frame, FrameBytes());
    else
        for (int y = 0; y < displayHeight; ++y)
            memcpy(rows + static_cast<ptrdiff_t>(y) * surfaceDescription.lPitch, frame + y * rowBytes, rowBytes);
    backBuffer->Unlock(surfaceDescription.lpSurface);
    if (framePacing) PaceBeforePresent(framePacer, directDrawPacing);
    primarySurface->Flip(nullptr, DDFLIP_WAIT);
    if (framePacing) PaceAfterPresent(framePacer, directDrawPacing);
    areaKnown = true;
    ++framesPresented;
    drawnFrame ^= 1;
}

void PresentFrame()
{
    if (presentPath == PRESENT_GDI) {
        PresentThroughGdi();
        return;
    }
    if (presentPath == PRESENT_DIRECTDRAW && backBuffer) PresentThroughDirectDraw();
}

// The pointer: hidden over the game's picture, shown elsewhere. Full screen,
// the cursor's display count (lowered at start-up and when the display opened)
// hides it everywhere; in a window it is raised to show the pointer, and the
// window hides it only while it is over the picture (WM_SETCURSOR).
static int cursorShowsForWindow;  // ShowCursor(TRUE) calls made for the window

static void ShowPointerOutsidePicture(bool windowed)
{
    if (windowed) {
        if (cursorShowsForWindow == 0) do
                ++cursorShowsForWindow;
            while (ShowCursor(TRUE) < 0);
    } else {
        for (; cursorShowsForWindow > 0; --cursorShowsForWindow) ShowCursor(FALSE);
    }
}

bool PointerOverPicture()
{
    POINT pointer;
    RECT area;
    if (!mainWindow || !GetCursorPos(&pointer) || !ScreenToClient(mainWindow, &pointer) ||
        !GetClientRect(mainWindow, &area))
        return false;
    const ShownRect picture = FitFrame(displayWidth, displayHeight, area.right, area.bottom);
    return pointer.x >= picture.x && pointer.x < picture.x + picture.width && pointer.y >= picture.y &&
           pointer.y < picture.y + picture.height;
}

static void SwitchWindowed()
{
    displayWindowed = !displayWindowed;
    if (presentPath == PRESENT_DIRECTDRAW && displayWindowed) {
        LeaveDirectDrawMode();
        StartGdi();
        return;
    }
    if (presentPath == PRESENT_GDI && !displayWindowed && directDrawMode && directDraw) {
        // Back to the exclusive mode when it was to be had; else full screen through GDI.
        SetWindowLongPtrA(mainWindow, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(mainWindow, HWND_TOP, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE);
        if (EnterDirectDrawMode()) {
            presentPath = PRESENT_DIRECTDRAW;
            StartPacing();
            areaKnown = false;
            return;
        }
    }
    PlaceWindowForGdi();
}

void ToggleWindowed()
{
    if (presentPath == PRESENT_NONE) return;
    SwitchWindowed();
    ShowPointerOutsidePicture(displayWindowed);
}

// The desktop took another size: the full-screen window follows it (the
// exclusive mode sets its own and is left alone).
void DisplaySizeChanged()
{
    if (presentPath == PRESENT_GDI && !displayWindowed) PlaceWindowForGdi();
    DisplayAreaChanged();
}

void ReleaseDisplay()
{
    // Back buffer, primary surface, DirectDraw object; each once.
    ReleaseSurfaces();
    if (directDraw) {
        directDraw->Release();
        directDraw = nullptr;
    }
    ForgetListedModes();
    ShowPointerOutsidePicture(false);
    if (presentPath == PRESENT_GDI && windowDc && mainWindow) ReleaseDC(mainWindow, windowDc);
    if (timerPeriodSet) timeEndPeriod(1);
    timerPeriodSet = false;
    windowDc = nullptr;
    presentPath = PRESENT_NONE;
    directDrawMode = false;
    frameBase = nullptr;
}
