// The main window and the display of the Win32 layer, for real under Wine on a
// 1280 x 1024 virtual screen, where DirectDraw sets an 8-bit mode at that size
// only: the other sizes go through GDI.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/Win32Platform.h"
#include "shell/GameState.h"

namespace {

std::string reports;
void CatchReport(const char* caption, const char* text)
{
    reports += std::string(caption ? caption : "debug") + "|" + text + "\n";
}

void DrainMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The two ways a frame reaches the screen, each at a size it is used at.
struct DisplayPath {
    const char* path;
    bool gdi;
    int width, height;
};
constexpr DisplayPath DISPLAY_PATHS[] = {{"GDI", true, 800, 600}, {"DirectDraw", false, 1280, 1024}};

// A fresh main window for every test, and everything undone afterwards.
class Display : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        reportCatcher = CatchReport;
        moduleInstance = GetModuleHandleA(nullptr);
        directDrawDisabled = false;
        displayWindowed = false;
        for (int i = 0; i < 256; ++i)
            SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i ^ 0x55));
        ASSERT_TRUE(CreateMainWindow()) << reports;
        DrainMessages();
    }
    void TearDown() override
    {
        ReleaseDisplay();
        if (mainWindow) DestroyWindow(mainWindow);
        DrainMessages();
        UnregisterClassA("Window", moduleInstance);
        mainWindow = nullptr;
        directDrawDisabled = false;
        displayWindowed = false;
        reportCatcher = nullptr;
    }
    // Opens the display on that path, and makes sure it is the one presenting.
    static void OpenOnPath(const DisplayPath& c)
    {
        directDrawDisabled = c.gdi;
        ASSERT_EQ(OpenDisplay(c.width, c.height), DISPLAY_OPENED) << c.path;
        ASSERT_EQ(presentPath, c.gdi ? PRESENT_GDI : PRESENT_DIRECTDRAW) << c.path;
    }
    static COLORREF PaletteColour(int i) { return RGB(i, 255 - i, i ^ 0x55); }
    // A frame of stripes: column x shows palette index x / 4 % 256.
    static void DrawStripes(int width, int height)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) frameBase[y * width + x] = static_cast<uint8_t>(x / 4 % 256);
    }
    static COLORREF ScreenPixel(int x, int y)
    {
        HDC screen = GetDC(mainWindow);
        COLORREF colour = GetPixel(screen, x, y);
        ReleaseDC(mainWindow, screen);
        return colour;
    }
};

TEST(FitFrame, KeepsTheAspectAndCentres)
{
    struct Case {
        int fw, fh, aw, ah;
        ShownRect expected;
    };
    const Case cases[] = {
        {800, 600, 1280, 1024, {0, 32, 1280, 960}},
        {1280, 1024, 1280, 1024, {0, 0, 1280, 1024}},
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}},
        {1280, 1024, 1024, 768, {32, 0, 960, 768}},
        {800, 600, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ShownRect got = FitFrame(c.fw, c.fh, c.aw, c.ah);
        EXPECT_EQ(got.x, c.expected.x) << c.fw << "x" << c.fh << " in " << c.aw << "x" << c.ah;
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST_F(Display, TheMainWindowIsAPopupOfClassWindowTitledGrottix)
{
    char className[32] = {}, title[32] = {};
    GetClassNameA(mainWindow, className, sizeof className);
    GetWindowTextA(mainWindow, title, sizeof title);
    EXPECT_STREQ(className, "Window");
    EXPECT_STREQ(title, "Grottix");
    EXPECT_EQ(GetClassLongPtrA(mainWindow, GCL_STYLE), 0x2B);
    EXPECT_NE(GetClassLongPtrA(mainWindow, GCLP_HICON), 0) << "icon group 104";
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(mainWindow, GWL_STYLE)) & (WS_POPUP | WS_VISIBLE),
              static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
    EXPECT_FALSE(CreateMainWindow()) << "the class is registered once";
    EXPECT_EQ(reports, "Error|Error: RegisterClass\n");
}

TEST_F(Display, WithoutAnEightBitModeTheFrameGoesThroughGdiOverTheWholeScreen)
{
    directDrawDisabled = true;
    ASSERT_EQ(OpenDisplay(800, 600), DISPLAY_OPENED);
    EXPECT_EQ(presentPath, PRESENT_GDI);
    RECT place;
    GetWindowRect(mainWindow, &place);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(place.bottom, GetSystemMetrics(SM_CYSCREEN));

    ASSERT_TRUE(BeginFrame());
    memset(frameBase, 0xAA, 800 * 600);
    ClearFrame();
    for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(frameBase[i], 0) << i;
    DrawStripes(800, 600);
    PresentFrame();
    DrainMessages();
    // 800 x 600 on 1280 x 1024: 1280 x 960 from row 32, 1.6 screen pixels a frame pixel.
    EXPECT_EQ(ScreenPixel(640, 10), RGB(0, 0, 0)) << "the bar above";
    EXPECT_EQ(ScreenPixel(640, 1010), RGB(0, 0, 0)) << "the bar below";
    EXPECT_EQ(ScreenPixel(2, 500), PaletteColour(0));
    EXPECT_EQ(ScreenPixel(160, 500), PaletteColour(25)) << "frame column 100";
    EXPECT_EQ(ScreenPixel(1276, 500), PaletteColour(199)) << "frame column 797";
}

// The window's pixels in a rectangle (at the screen's origin, full screen),
// read at once from what the window shows.
std::vector<COLORREF> ScreenPixels(int x, int y, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(mainWindow);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> pixels(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + static_cast<size_t>(width) * height);
    for (COLORREF& pixel : pixels) pixel = RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel)) & 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(mainWindow, screen);
    return pixels;
}

// Paints the whole window behind the display's back (nothing tells it).
void SpoilWindow(COLORREF colour)
{
    HDC window = GetDC(mainWindow);
    RECT area;
    GetClientRect(mainWindow, &area);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(window, &area, brush);
    DeleteObject(brush);
    GdiFlush();
    ReleaseDC(mainWindow, window);
}

TEST_F(Display, GdiSendsOnlyTheChangedTilesAndTheyShowAsInTheWholePicture)
{
    struct Case {
        int width, height;
        int tileColumn, tileRow;
    };
    // One to one, and 800 x 600 scaled by 1.6 to 1280 x 960 from row 32.
    const Case cases[] = {{1280, 1024, 20, 9}, {800, 600, 7, 5}};
    const COLORREF foreign = RGB(1, 2, 3);
    for (const Case& c : cases) {
        directDrawDisabled = true;
        ASSERT_EQ(OpenDisplay(c.width, c.height), DISPLAY_OPENED);
        const ShownRect picture = FitFrame(c.width, c.height, GetSystemMetrics(SM_CXSCREEN),
                                           GetSystemMetrics(SM_CYSCREEN));
        // The changed tile's place on the screen, and one far from it.
        const int tileX = picture.x + c.tileColumn * 32 * picture.width / c.width;
        const int tileY = picture.y + c.tileRow * 32 * picture.height / c.height;
        const int tileEndX = picture.x + (c.tileColumn + 1) * 32 * picture.width / c.width;
        const int tileEndY = picture.y + (c.tileRow + 1) * 32 * picture.height / c.height;
        const int farX = picture.x + 40, farY = picture.y + 40;
        auto present = [&](bool changedTile) {
            ASSERT_TRUE(BeginFrame());
            ClearFrame();
            DrawStripes(c.width, c.height);
            if (changedTile)
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        frameBase[(c.tileRow * 32 + y) * c.width + c.tileColumn * 32 + x] = static_cast<uint8_t>(x ^ y);
            PresentFrame();
        };
        // The picture with the tile changed, sent whole: the reference.
        present(true);
        const std::vector<COLORREF> whole = ScreenPixels(tileX, tileY, tileEndX - tileX, tileEndY - tileY);
        present(false);
        SpoilWindow(foreign);
        present(true);  // only the tile goes out
        EXPECT_EQ(ScreenPixels(tileX, tileY, tileEndX - tileX, tileEndY - tileY), whole) << c.width;
        EXPECT_EQ(ScreenPixel(farX, farY), foreign) << c.width << ": a tile that did not change was sent";
        SpoilWindow(foreign);
        present(true);  // nothing changed: nothing goes out
        EXPECT_EQ(ScreenPixel(tileX + 5, tileY + 5), foreign) << c.width << ": an unchanged frame was sent";
        // Anything that may have spoilt the window sends the whole frame.
        SendMessageA(mainWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(GetDC(mainWindow)), 0);
        present(true);
        EXPECT_EQ(ScreenPixels(tileX, tileY, tileEndX - tileX, tileEndY - tileY), whole) << c.width;
        EXPECT_NE(ScreenPixel(farX, farY), foreign) << c.width << ": after an expose";
        ReleaseDisplay();
    }
}

TEST_F(Display, AltEnterShowsTheGdiPictureInAWindowOfTheFramesSizeAndBack)
{
    directDrawDisabled = true;
    ASSERT_EQ(OpenDisplay(800, 600), DISPLAY_OPENED);
    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
    EXPECT_TRUE(displayWindowed);
    RECT inside;
    GetClientRect(mainWindow, &inside);
    EXPECT_EQ(inside.right, 800);
    EXPECT_EQ(inside.bottom, 600);
    EXPECT_TRUE(GetWindowLongPtrA(mainWindow, GWL_STYLE) & WS_CAPTION);
    ASSERT_TRUE(BeginFrame());
    DrawStripes(800, 600);
    PresentFrame();
    EXPECT_EQ(ScreenPixel(401, 300), PaletteColour(100)) << "one to one in the window";

    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, (1 << 29) | (1 << 30));
    EXPECT_TRUE(displayWindowed) << "a held key's repeats change nothing";
    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
    EXPECT_FALSE(displayWindowed);
    GetClientRect(mainWindow, &inside);
    EXPECT_EQ(inside.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_FALSE(GetWindowLongPtrA(mainWindow, GWL_STYLE) & WS_CAPTION);
}

TEST_F(Display, TheScreensOwnSizeGetsAnExclusiveEightBitModeThroughDirectDraw)
{
    ASSERT_EQ(OpenDisplay(1280, 1024), DISPLAY_OPENED);
    EXPECT_EQ(presentPath, PRESENT_DIRECTDRAW);
    // A frame like the one shown is not flipped again.
    const uint32_t before = framesPresented;
    for (int pass = 0; pass < 4; ++pass) {
        ASSERT_TRUE(BeginFrame()) << pass;
        ClearFrame();
        DrawStripes(1280, 1024);
        if (pass == 3) frameBase[1280 * 1023 + 1279] ^= 1;  // the last pixel
        PresentFrame();
    }
    EXPECT_EQ(framesPresented - before, 2u) << "the first frame and the one with a pixel changed";
    // The window uncovered (painted black by nobody): the same frame goes out again.
    InvalidateRect(mainWindow, nullptr, TRUE);
    UpdateWindow(mainWindow);
    ASSERT_TRUE(BeginFrame());
    ClearFrame();
    DrawStripes(1280, 1024);
    frameBase[1280 * 1023 + 1279] ^= 1;
    PresentFrame();
    EXPECT_EQ(framesPresented - before, 3u) << "after an expose";
    // To a window through GDI and back to the exclusive mode.
    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
    EXPECT_EQ(presentPath, PRESENT_GDI);
    ASSERT_TRUE(BeginFrame());
    DrawStripes(1280, 1024);
    PresentFrame();
    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
    EXPECT_EQ(presentPath, PRESENT_DIRECTDRAW);
    ASSERT_TRUE(BeginFrame());
    PresentFrame();
    ReleaseDisplay();
    EXPECT_FALSE(BeginFrame()) << "released";
    ReleaseDisplay();  // a second time does nothing
}

// The pointer's state for this thread: shown at all, and the cursor it shows.
bool PointerShowing()
{
    CURSORINFO info;
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING);
}

// Where the pointer is now, as the system asks the window (WM_SETCURSOR): the
// cursor the window then sets, null for none.
HCURSOR CursorAt(int screenX, int screenY)
{
    SetCursorPos(screenX, screenY);
    const LRESULT hit = SendMessageA(mainWindow, WM_NCHITTEST, 0, MAKELPARAM(screenX, screenY));
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));  // anything but the expected ones
    SendMessageA(mainWindow, WM_SETCURSOR, reinterpret_cast<WPARAM>(mainWindow), MAKELPARAM(hit, WM_MOUSEMOVE));
    return GetCursor();
}

TEST_F(Display, InAWindowThePointerShowsEverywhereButOverThePicture)
{
    directDrawDisabled = true;
    ASSERT_EQ(OpenDisplay(800, 600), DISPLAY_OPENED);
    EXPECT_FALSE(PointerShowing()) << "full screen";
    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
    ASSERT_TRUE(displayWindowed);
    EXPECT_TRUE(PointerShowing());
    // Wider than the picture: black bars left and right of it.
    RECT place;
    GetWindowRect(mainWindow, &place);
    SetWindowPos(mainWindow, nullptr, 0, 0, place.right - place.left + 200, place.bottom - place.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    DrainMessages();
    RECT inside;
    GetClientRect(mainWindow, &inside);
    POINT origin = {0, 0};
    ClientToScreen(mainWindow, &origin);
    GetWindowRect(mainWindow, &place);
    const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    struct Case {
        const char* where;
        int x, y;
        bool hidden;
    };
    const Case cases[] = {
        {"the middle of the picture", origin.x + inside.right / 2, origin.y + inside.bottom / 2, true},
        {"the picture's top left pixel", origin.x + 100, origin.y, true},
        {"the bar left of the picture", origin.x + 50, origin.y + inside.bottom / 2, false},
        {"the bar right of the picture", origin.x + inside.right - 50, origin.y + inside.bottom / 2, false},
        {"the title bar", (place.left + place.right) / 2, (place.top + origin.y) / 2, false},
    };
    for (const Case& c : cases) {
        const HCURSOR cursor = CursorAt(c.x, c.y);
        if (c.hidden)
            EXPECT_EQ(cursor, nullptr) << c.where;
        else
            EXPECT_EQ(cursor, arrow) << c.where;
    }
    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
    EXPECT_FALSE(PointerShowing()) << "full screen again";
}

TEST_F(Display, TheFullScreenWindowFollowsANewSizeOfTheDesktop)
{
    directDrawDisabled = true;
    ASSERT_EQ(OpenDisplay(800, 600), DISPLAY_OPENED);
    // As the window stood when the desktop had another size.
    SetWindowPos(mainWindow, nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
    SendMessageA(mainWindow, WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    RECT place;
    GetWindowRect(mainWindow, &place);
    EXPECT_EQ(place.right - place.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(place.bottom - place.top, GetSystemMetrics(SM_CYSCREEN));
    ASSERT_TRUE(BeginFrame());
    DrawStripes(800, 600);
    PresentFrame();
    EXPECT_EQ(ScreenPixel(1276, 500), PaletteColour(199)) << "the picture spans the new size";
}

// Neither a flip that returns early nor GDI, which does not wait at all, lets
// the passes run faster than 85 a second: the rules count passes.
TEST_F(Display, PassesThatPresentKeepToTheFramePacerOnEitherPath)
{
    for (const DisplayPath& c : DISPLAY_PATHS) {
        ASSERT_NO_FATAL_FAILURE(OpenOnPath(c));
        constexpr int PASSES = 30;
        const uint32_t presented = framesPresented;
        const DWORD start = GetTickCount();
        for (int pass = 0; pass < PASSES; ++pass) {
            ASSERT_TRUE(BeginFrame()) << c.path;
            memset(frameBase, pass & 1 ? 7 : 9, static_cast<size_t>(c.width) * c.height);  // a new frame each pass
            PresentFrame();
        }
        EXPECT_EQ(framesPresented - presented, static_cast<uint32_t>(PASSES)) << c.path;
        EXPECT_GE(GetTickCount() - start, (PASSES - 1) * 1000u / 85) << c.path << ": the passes outran the pacer";
        ReleaseDisplay();
    }
}

// Minimised, a pass gets no frame and waits as one with a frame would, on
// either path; restored, the frame shows again.
TEST_F(Display, MinimisedNoFrameIsDrawnAndEachPassStillWaits)
{
    for (const DisplayPath& c : DISPLAY_PATHS) {
        ASSERT_NO_FATAL_FAILURE(OpenOnPath(c));
        ShowWindow(mainWindow, SW_MINIMIZE);
        DrainMessages();
        ASSERT_TRUE(IsIconic(mainWindow)) << c.path;
        const DWORD start = GetTickCount();
        constexpr int PASSES = 20;
        for (int pass = 0; pass < PASSES; ++pass) {
            EXPECT_FALSE(BeginFrame()) << c.path << " pass " << pass;
            DrainMessages();
        }
        // Never more than 85 passes a second: 20 passes take at least 19 of them.
        EXPECT_GE(GetTickCount() - start, 19u * 1000 / 85) << c.path << ": passes without a frame spin";

        ShowWindow(mainWindow, SW_RESTORE);
        SetForegroundWindow(mainWindow);
        bool shown = false;
        for (int pass = 0; pass < 300 && !shown; ++pass) {
            DrainMessages();
            if (!BeginFrame()) continue;
            DrawStripes(c.width, c.height);
            PresentFrame();
            shown = ScreenPixel(401, 300) == PaletteColour(c.gdi ? 62 : 100);
        }
        EXPECT_TRUE(shown) << c.path << ": the frame did not come back";
        ReleaseDisplay();
    }
}

HRESULT RefuseEveryMode(void*, int, int) { return static_cast<HRESULT>(0x80004001u); }

TEST_F(Display, ASizeTheDisplayRefusesWithNoSmallerEightBitModeIsShownThroughGdi)
{
    const DisplayModeSetter realSetter = displayModeSetter;
    displayModeSetter = RefuseEveryMode;
    EXPECT_EQ(OpenDisplay(1280, 1024), DISPLAY_OPENED);
    EXPECT_EQ(presentPath, PRESENT_GDI);
    displayModeSetter = [](void*, int width, int height) -> HRESULT {
        return width == 1280 && height == 1024 ? S_OK : E_FAIL;
    };
    ReleaseDisplay();
    EXPECT_EQ(OpenDisplay(1024, 768), DISPLAY_OPENED) << "Wine's 8-bit mode is larger";
    EXPECT_EQ(presentPath, PRESENT_GDI);
    EXPECT_EQ(reports, "") << "refusals are silent";
    ReleaseDisplay();
    displayModeSetter = realSetter;
}

// The mode fallback with a driver of the test's own: the sizes it lists and
// the ones it then really sets. Every call of the mode setter is counted: a
// size that is not listed must not be tried, so the monitor switches once.
struct FakeDriver {
    std::vector<DisplayModeSize> listed, accepted;
    std::string tried;
};
FakeDriver fakeDriver;

int ListFakeModes(void*, DisplayModeSize* modes, int capacity)
{
    int count = 0;
    for (const DisplayModeSize& mode : fakeDriver.listed)
        if (count < capacity) modes[count++] = mode;
    return count;
}

HRESULT SetFakeMode(void*, int width, int height)
{
    char size[32];
    snprintf(size, sizeof size, "%s%dx%d", fakeDriver.tried.empty() ? "" : " ", width, height);
    fakeDriver.tried.append(size);
    for (const DisplayModeSize& mode : fakeDriver.accepted)
        if (mode.width == width && mode.height == height) return S_OK;
    return static_cast<HRESULT>(0x80004001u);
}

TEST_F(Display, TheModeFallbackTriesOnlyListedSizesAndSwitchesOnce)
{
    struct Case {
        const char* what;
        std::vector<DisplayModeSize> listed, accepted;
        int chosen;
        int opened;  // the row shown at the end
        PresentPath path;
        const char* tried;
    };
    const std::vector<DisplayModeSize> all = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}};
    const Case cases[] = {
        {"every size listed and set", all, all, 4, 4, PRESENT_DIRECTDRAW, "1280x1024"},
        {"a monitor of 1024 x 768", {{640, 480}, {800, 600}, {1024, 768}}, all, 4, 2, PRESENT_DIRECTDRAW, "1024x768"},
        {"the chosen size not listed, nothing smaller", {{1280, 1024}}, all, 1, 1, PRESENT_GDI, ""},
        {"nothing listed at all", {}, all, 3, 3, PRESENT_GDI, ""},
        {"refused, next set", {{800, 600}, {1024, 768}}, {{800, 600}}, 2, 1, PRESENT_DIRECTDRAW, "1024x768 800x600"},
        {"every listed size refused", {{640, 480}, {1280, 1024}}, {}, 4, 0, PRESENT_GDI, "1280x1024 640x480"},
    };
    const DisplayModeSetter realSetter = displayModeSetter;
    const DisplayModeLister realLister = displayModeLister;
    displayModeSetter = SetFakeMode;
    displayModeLister = ListFakeModes;
    for (const Case& c : cases) {
        fakeDriver = {c.listed, c.accepted, ""};
        int row = c.chosen;
        DisplayResult result = DISPLAY_MODE_REFUSED;
        // Down the mode table as start-up does.
        while (row >= 0 &&
               (result = OpenDisplay(ScreenModeTable[row].width, ScreenModeTable[row].height)) == DISPLAY_MODE_REFUSED)
            --row;
        EXPECT_EQ(result, DISPLAY_OPENED) << c.what;
        EXPECT_EQ(row, c.opened) << c.what;
        EXPECT_EQ(presentPath, c.path) << c.what;
        EXPECT_EQ(fakeDriver.tried, c.tried) << c.what;
        ReleaseDisplay();
    }
    displayModeSetter = realSetter;
    displayModeLister = realLister;
    EXPECT_EQ(reports, "") << "refusals are silent";
}

TEST_F(Display, TheWindowDestroyedFromOutsideReleasesTheDisplayAndEndsTheLoop)
{
    directDrawDisabled = true;
    ASSERT_EQ(OpenDisplay(640, 480), DISPLAY_OPENED);
    DestroyWindow(mainWindow);
    EXPECT_FALSE(BeginFrame()) << "nothing is drawn afterwards";
    PlatformEvent event = PLATFORM_EVENT_OTHER;
    for (int pass = 0; pass < 50 && event != PLATFORM_EVENT_QUIT; ++pass) event = TakePlatformEvent();
    EXPECT_EQ(event, PLATFORM_EVENT_QUIT);
    mainWindow = nullptr;
    ReleaseDisplay();  // the entry's release finds nothing left
}

TEST_F(Display, TheMessageCheckTakesOneMessagePerPass)
{
    pictureSpoilt = false;  // by the new window's own first messages
    PostMessageA(mainWindow, WM_NULL, 0, 0);
    PostMessageA(mainWindow, WM_NULL, 0, 0);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_OTHER);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_OTHER);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE);
}

TEST_F(Display, KeyboardMessagesDoNotCountAsThePassesMessage)
{
    pictureSpoilt = false;  // by the new window's own first messages
    ForgetKeyMessages();
    // Keypad 1 and 3 with Num Lock off, the Down arrow; then two others.
    const int scans[] = {0x4F, 0x51, 0x50 + 128};
    for (int scan : scans)
        PostMessageA(mainWindow, WM_KEYDOWN, VK_END,
                     static_cast<LPARAM>(((scan & 127) << 16) | (scan >= 128 ? 1 << 24 : 0) | 1));
    PostMessageA(mainWindow, WM_NULL, 0, 0);
    PostMessageA(mainWindow, WM_NULL, 0, 0);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_OTHER);
    for (int scan : scans) EXPECT_TRUE(scanCodeHeld[scan]) << "scan code " << scan << " noted in the first pass";
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_OTHER);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE);
    ForgetKeyMessages();
}

}  // namespace
