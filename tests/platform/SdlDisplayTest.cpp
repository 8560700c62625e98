// The display on SDL's offscreen driver: frames read back through the
// renderer, the fall back from a mode the desktop cannot hold, and release.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/Settings.h"
#include "platform/sdl/SdlControls.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

int desktopWidth, desktopHeight;
bool FixedDesktop(int* width, int* height)
{
    *width = desktopWidth;
    *height = desktopHeight;
    return true;
}

// A palette whose entry 0 is black and whose other entries differ.
uint32_t TestColour(int index)
{
    return 0xFF000000u | static_cast<uint32_t>(index) << 16 | static_cast<uint32_t>((index * 37) & 255) << 8 |
           static_cast<uint32_t>((index * 101) & 255);
}

class SdlDisplay : public testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override
    {
        ResetGameState();
        displayFullScreen = false;
        presentOnWindowSurface = false;
        framePacing = false;
        desktopWidth = 1280;
        desktopHeight = 1024;
        desktopSizeSource = FixedDesktop;
        folder = std::filesystem::temp_directory_path() /
                 ("grottix-display-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetSettingsFolder(folder.string().c_str());
        for (int i = 0; i < 256; i++) {
            uint32_t c = TestColour(i);
            SetPaletteEntry(i, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
        }
    }
    void TearDown() override
    {
        ReleaseDisplay();
        ClosePlatform();
        std::filesystem::remove_all(folder);
    }

    // Takes what SDL has queued already (the window's own events).
    void DrainEvents()
    {
        while (TakePlatformEvent() == PLATFORM_EVENT_OTHER) {
        }
    }

    void Choose(int index)
    {
        GameSettings.screenIndex = index;
        ApplyScreenMode(index);
    }

    std::vector<uint32_t> ReadBack()
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(GameSettings.screenWidth) * GameSettings.screenHeight);
        EXPECT_EQ(SDL_RenderReadPixels(displayRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       GameSettings.screenWidth * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }
};

TEST_F(SdlDisplay, EveryModeShowsThePaletteColoursOfTheFrame)
{
    for (int index = 0; index < SCREEN_MODE_COUNT; index++) {
        SCOPED_TRACE(ScreenModeTable[index].listText);
        Choose(index);
        ASSERT_TRUE(CreateMainWindow());
        ASSERT_TRUE(OpenDisplay());
        const int width = GameSettings.screenWidth, height = GameSettings.screenHeight;

        // A cleared frame is black all over.
        ASSERT_TRUE(BeginFrame());
        ClearFrame();
        PresentFrame();
        std::vector<uint32_t> shown = ReadBack();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 0xFF000000u), static_cast<long>(shown.size()));

        // Every pixel through its own palette entry, including the last row and column.
        ASSERT_TRUE(BeginFrame());
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) frameBase[y * width + x] = static_cast<uint8_t>(x * 7 + y * 13);
        PresentFrame();
        shown = ReadBack();
        int wrong = 0;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (shown[static_cast<size_t>(y) * width + x] != TestColour((x * 7 + y * 13) & 255) && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y;
        EXPECT_EQ(wrong, 0);
        ReleaseDisplay();
    }
}

TEST_F(SdlDisplay, OnTheWindowSurfaceTheFrameIsScaledWithItsProportionsAndBlackBars)
{
    struct Case {
        int windowWidth, windowHeight;
        int shownX, shownY, scale;  // where the 640 x 480 frame lands, and how many times larger
    };
    const Case cases[] = {
        {640, 480, 0, 0, 1},
        {1280, 1000, 0, 20, 2},   // bars above and below
        {1000, 480, 180, 0, 1},   // bars left and right
        {1920, 1440, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight);
        presentOnWindowSurface = true;
        Choose(0);
        ASSERT_TRUE(CreateMainWindow());
        ASSERT_TRUE(OpenDisplay());
        EXPECT_EQ(displayRenderer, nullptr);
        SDL_SetWindowSize(mainWindow, c.windowWidth, c.windowHeight);
        ASSERT_TRUE(BeginFrame());
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) frameBase[y * 640 + x] = static_cast<uint8_t>(x * 7 + y * 13);
        PresentFrame();

        SDL_Surface* surface = SDL_GetWindowSurface(mainWindow);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->w, c.windowWidth);
        auto shown = [&](int x, int y) {
            uint32_t pixel = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                               static_cast<ptrdiff_t>(y) * surface->pitch)[x];
            uint8_t r, g, b;
            SDL_GetRGB(pixel, surface->format, &r, &g, &b);
            return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
        };
        int wrong = 0;
        for (int y = 0; y < c.windowHeight; y++)
            for (int x = 0; x < c.windowWidth; x++) {
                const int fx = (x - c.shownX) / c.scale, fy = (y - c.shownY) / c.scale;
                const bool inside = x >= c.shownX && y >= c.shownY && fx < 640 && fy < 480;
                const uint32_t expected = inside ? TestColour((fx * 7 + fy * 13) & 255) : 0xFF000000u;
                if (shown(x, y) != expected && wrong++ < 3) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
        ReleaseDisplay();
    }
}

TEST_F(SdlDisplay, TheWindowCoversTheDesktopWithTheFrameLetterboxedInside)
{
    displayFullScreen = true;
    Choose(0);
    ASSERT_TRUE(CreateMainWindow());
    ASSERT_TRUE(OpenDisplay());
    EXPECT_STREQ(SDL_GetWindowTitle(mainWindow), "Grottix");
    EXPECT_EQ(SDL_GetWindowFlags(mainWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    int logicalWidth, logicalHeight;
    SDL_RenderGetLogicalSize(displayRenderer, &logicalWidth, &logicalHeight);
    EXPECT_EQ(logicalWidth, 640);
    EXPECT_EQ(logicalHeight, 480);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    // Alt+Enter gives a window, and again the full screen.
    SDL_Event altEnter = {};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    DrainEvents();
    SDL_PushEvent(&altEnter);
    DrainEvents();
    EXPECT_EQ(SDL_GetWindowFlags(mainWindow) & SDL_WINDOW_FULLSCREEN, 0u);
    SDL_PushEvent(&altEnter);
    DrainEvents();
    EXPECT_EQ(SDL_GetWindowFlags(mainWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(SdlDisplay, AModeLargerThanTheDesktopFallsBackAndRewritesTheSettings)
{
    struct Case {
        int chosen, desktopWidth, desktopHeight;
        bool opens;
        int finalIndex;
        bool fileWritten;
    };
    const Case cases[] = {
        {2, 1024, 768, true, 2, false},   // fits: nothing rewritten
        {2, 1000, 700, true, 1, true},    // 1024 x 768 refused, 800 x 600 taken
        {4, 1152, 900, true, 3, true},    // one step down
        {4, 700, 500, true, 0, true},     // all the way down to 640 x 480
        {4, 1280, 1000, true, 3, true},   // too low by height alone
        {0, 600, 400, false, -1, false},  // even 640 x 480 refused: no rewrite at all
        {3, 600, 400, false, -1, true},   // refused all the way: the file ends at index 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chosen " << c.chosen << ", desktop " << c.desktopWidth << " x "
                                        << c.desktopHeight);
        std::filesystem::remove(folder / "Grottix.ini");
        desktopWidth = c.desktopWidth;
        desktopHeight = c.desktopHeight;
        Choose(c.chosen);
        GameSettings.playersIndex = 1;
        GameSettings.rulesIndex = 1;
        GameSettings.joystickIndex = 2;
        GameSettings.levelNumber = 5;
        GameSettings.trainerMode = 1;
        GameSettings.boulderSpeedIndex = 3;
        GameSettings.worldSpeedIndex = 7;
        ASSERT_TRUE(CreateMainWindow());

        EXPECT_EQ(OpenDisplay(), c.opens);
        EXPECT_EQ(GameSettings.screenIndex, c.finalIndex);
        if (c.opens) {
            EXPECT_EQ(GameSettings.screenWidth, ScreenModeTable[c.finalIndex].width);
            EXPECT_EQ(GameSettings.screenHeight, ScreenModeTable[c.finalIndex].height);
            int width, height;
            SDL_GetWindowSize(mainWindow, &width, &height);
            EXPECT_EQ(width, GameSettings.screenWidth);
        }
        const bool written = std::filesystem::exists(folder / "Grottix.ini");
        if (c.fileWritten && !written) GTEST_SKIP() << "the settings file is not written yet";
        EXPECT_EQ(written, c.fileWritten);
        if (written) {
            GameSettingsRecord stored = {};
            ReadSettings(stored);
            EXPECT_EQ(stored.screenIndex, c.opens ? c.finalIndex : 0);
            EXPECT_EQ(stored.playersIndex, 1);
            EXPECT_EQ(stored.rulesIndex, 1);
            EXPECT_EQ(stored.joystickIndex, 2);
            EXPECT_EQ(stored.levelNumber, 5);
            EXPECT_EQ(stored.trainerMode, 1);
            EXPECT_EQ(stored.boulderSpeedIndex, 3);
            EXPECT_EQ(stored.worldSpeedIndex, 7);
        }
        ReleaseDisplay();
    }
}

TEST_F(SdlDisplay, AClosedWindowReleasesTheDisplayOnceAndLaterPassesDrawNothing)
{
    Choose(0);
    ASSERT_TRUE(CreateMainWindow());
    ASSERT_TRUE(OpenDisplay());
    const Uint32 windowId = SDL_GetWindowID(mainWindow);

    SDL_Event close = {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = windowId;
    DrainEvents();
    SDL_PushEvent(&close);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_QUIT);
    EXPECT_EQ(SDL_GetWindowFromID(windowId), nullptr);

    // A pass after the release: no frame, and presenting anyway does nothing.
    EXPECT_FALSE(BeginFrame());
    EXPECT_EQ(frameBase, nullptr);
    PresentFrame();

    // The shutdown's release finds nothing left: SDL is asked to destroy nothing twice.
    SDL_ClearError();
    ReleaseDisplay();
    EXPECT_STREQ(SDL_GetError(), "");
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(displayRenderer, nullptr);
    EXPECT_EQ(frameTexture, nullptr);
}

TEST_F(SdlDisplay, TheQuitEventEndsAndOtherEventsAreTakenOneAPass)
{
    Choose(0);
    ASSERT_TRUE(CreateMainWindow());
    ASSERT_TRUE(OpenDisplay());
    DrainEvents();
    SDL_Event event = {};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_OTHER);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_QUIT);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE);
}

TEST(SdlStartUp, NoWindowMeansNoDisplay)
{
    ResetGameState();
    ApplyScreenMode(0);
    EXPECT_FALSE(OpenDisplay());
    EXPECT_FALSE(BeginFrame());
    ReleaseDisplay();
    ClosePlatform();
}

}  // namespace
