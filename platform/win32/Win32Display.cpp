// The display on Windows. First choice: DirectDraw in an exclusive full-screen
// 8-bit mode with a flipping primary surface, one back buffer and the 256-entry
// palette; a refused mode steps down the mode table. Current Windows emulates
// 8-bit modes and may offer none at all: then the frame goes out through GDI,
// StretchDIBits from the 8-bit frame with the palette as its colour table,
// into a borderless window covering the screen, aspect kept, nearest pixels.
// Alt+Enter shows either in a window and back.
#include "platform/win32/Win32Platform.h"

#include <ddraw.h>
#include <mmsystem.h>

#include <cstring>

#include "platform/Platform.h"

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

// The game's own frame: the GDI path always, DirectDraw when the surface's rows
// are not screenWidth bytes apart (the frame is then copied row by row).
static uint8_t* frameBuffer;
static size_t frameBufferSize;
static bool directDrawMode;  // the display opened in an exclusive 8-bit mode
static bool frameInSurface;  // frameBase points into the locked back buffer
int32_t displayWidth, displayHeight;  // the size OpenDisplay opened

struct GdiFrameInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};
static GdiFrameInfo gdiFrameInfo;
static HDC windowDc;  // the class has CS_OWNDC: one device context for the window's life
static bool areaKnown;
static RECT lastArea;
static ShownRect shown;

// Pacing for GDI, which does not wait for the display: one present per refresh.
static LARGE_INTEGER paceFrequency;
static LONGLONG paceDeadline, pacePeriod;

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

static bool EnsureFrameBuffer()
{
    size_t size = static_cast<size_t>(displayWidth) * static_cast<size_t>(displayHeight);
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

static void StartPacing()
{
    QueryPerformanceFrequency(&paceFrequency);
    DEVMODEA mode;
    memset(&mode, 0, sizeof mode);
    mode.dmSize = sizeof mode;
    DWORD refresh = 60;
    if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency >= 30 &&
        mode.dmDisplayFrequency <= 360)
        refresh = mode.dmDisplayFrequency;
    pacePeriod = paceFrequency.QuadPart / refresh;
    paceDeadline = 0;
    if (!timerPeriodSet) timeBeginPeriod(1);  // Sleep to the millisecond
    timerPeriodSet = true;
}

static void Pace()
{
    if (!framePacing) return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (paceDeadline != 0 && now.QuadPart < paceDeadline) {
        LONGLONG waitMs = (paceDeadline - now.QuadPart) * 1000 / paceFrequency.QuadPart;
        if (waitMs > 0) Sleep(static_cast<DWORD>(waitMs));
        QueryPerformanceCounter(&now);
    }
    // Keep the average rate; after a pass longer than one refresh start afresh.
    if (paceDeadline == 0 || now.QuadPart > paceDeadline + pacePeriod)
        paceDeadline = now.QuadPart + pacePeriod;
    else
        paceDeadline += pacePeriod;
}

void DisplayAreaChanged() { areaKnown = false; }

static void StartGdi()
{
    StartPacing();
    presentPath = PRESENT_GDI;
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
                StartPacing();
                presentPath = PRESENT_DIRECTDRAW;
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

static bool LockBackBuffer()
{
    if (!backBuffer) return false;
    HRESULT result = backBuffer->Lock(nullptr, &surfaceDescription, DDLOCK_WAIT, nullptr);
    if (result == DDERR_SURFACELOST) {
        // Back from another program: the surfaces come back once the display is ours again.
        if (FAILED(primarySurface->Restore())) return false;
        result = backBuffer->Lock(nullptr, &surfaceDescription, DDLOCK_WAIT, nullptr);
    }
    return SUCCEEDED(result);
}

// A pass without a frame (the window minimised, the surfaces lost to another
// program) waits as long as one with a frame, instead of spinning.
static bool NoFrame()
{
    DisplayAreaChanged();  // whatever shows when the window is back is drawn anew
    Pace();
    return false;
}

bool BeginFrame()
{
    frameInSurface = false;
    if (presentPath == PRESENT_NONE) return false;
    if (IsIconic(mainWindow)) return NoFrame();
    switch (presentPath) {
    case PRESENT_NONE: return false;
    case PRESENT_GDI: frameBase = frameBuffer; return true;
    case PRESENT_DIRECTDRAW:
        if (!LockBackBuffer()) return NoFrame();
        if (surfaceDescription.lPitch == displayWidth) {
            frameBase = static_cast<uint8_t*>(surfaceDescription.lpSurface);
            frameInSurface = true;
        } else {
            frameBase = frameBuffer;
        }
        return true;
    }
    return false;
}

void ClearFrame()
{
    memset(frameBase, 0, static_cast<size_t>(displayWidth) * static_cast<size_t>(displayHeight));
}


static void PresentThroughGdi()
{
    RECT area;
    if (!windowDc || !GetClientRect(mainWindow, &area)) return;
    if (!areaKnown || !EqualRect(&area, &lastArea)) {
        lastArea = area;
        areaKnown = true;
        shown = FitFrame(displayWidth, displayHeight, area.right, area.bottom);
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
    gdiFrameInfo.header.biWidth = displayWidth;
    gdiFrameInfo.header.biHeight = -displayHeight;  // top row first
    StretchDIBits(windowDc, shown.x, shown.y, shown.width, shown.height, 0, 0, displayWidth, displayHeight, frameBuffer,
                  reinterpret_cast<BITMAPINFO*>(&gdiFrameInfo), DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    Pace();
}

void PresentFrame()
{
    if (presentPath == PRESENT_GDI) {
        PresentThroughGdi();
        return;
    }
    if (presentPath != PRESENT_DIRECTDRAW || !backBuffer) return;
    if (!frameInSurface) {
        auto* rows = static_cast<uint8_t*>(surfaceDescription.lpSurface);
        for (int y = 0; y < displayHeight; ++y)
            memcpy(rows + static_cast<ptrdiff_t>(y) * surfaceDescription.lPitch,
                   frameBuffer + static_cast<size_t>(y) * static_cast<size_t>(displayWidth),
                   static_cast<size_t>(displayWidth));
    }
    backBuffer->Unlock(surfaceDescription.lpSurface);
    primarySurface->Flip(nullptr, DDFLIP_WAIT);
    Pace();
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
