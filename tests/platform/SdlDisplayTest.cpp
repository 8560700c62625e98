// The display on SDL's offscreen driver: frames read back through the
// renderer, the fall back from a mode the desktop cannot hold, and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "frontend/Settings.h"
#include "platform/sdl/SdlPlatform.h"
#include "assets/Assets.h"
#include "platform/sdl/SdlScaling.h"
#include "render/Render.h"
#include "shell/StartUp.h"
#include "world/Cave.h"

namespace {

// The desktop size the display is told about in place of the real one. SetUp sets it to 1280 x
// 1024, and a test that needs a smaller desktop assigns new values before it opens a mode.
// FixedDesktop reads both at the time of the call, so a change needs no second installation.
int desktopWidth, desktopHeight;
// Installed in desktopSizeSource by SetUp, so that which modes fit depends on the test's own
// numbers and not on the machine or driver it runs on.
bool FixedDesktop(int* width, int* height)
{
    *width = desktopWidth;
    *height = desktopHeight;
    return true;
}

// A palette whose entry 0 is black and whose other entries differ.
uint32_t TestColour(int index)
{
    // The red channel is the index itself, which is what keeps the 256 colours apart; green and
    // blue are spread by wrapping products. Index 5 gives red 5, green 185 and blue 505 & 255 =
    // 249, so 0xFF05B9F9. The alpha is full because read-backs are compared as whole 32-bit
    // values.
    return 0xFF000000u | static_cast<uint32_t>(index) << 16 | static_cast<uint32_t>((index * 37) & 255) << 8 |
           static_cast<uint32_t>((index * 101) & 255);
}

// Gives each test a reset game, a known palette and its own settings folder. A test then follows
// one order: Choose a mode, CreateMainWindow, OpenDisplayWithFallback, then BeginFrame, fill
// frameBase and PresentFrame. Tests that go through several modes or cases call ReleaseDisplay at
// the end of each pass, so that the next starts with a new window.
class SdlDisplay : public testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override
    {
        ResetGameState();
        // These switches are globals that outlive a test: the surface tests leave
        // presentOnWindowSurface true, and the 800 x 600 scaling test ends with
        // smoothOnAnyRenderer false. Each is therefore set again here, and a test that wants
        // another value assigns it before the step that depends on it.
        displayFullScreen = false;
        presentOnWindowSurface = false;
        smoothOnAnyRenderer = true;
        framePacing = false;
        desktopWidth = 1280;
        desktopHeight = 1024;
        desktopSizeSource = FixedDesktop;
        // The process id and the test's name keep runs at the same time, and the tests of one run,
        // out of each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("grottix-display-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and a settings file in
        // it would spoil the test that expects none. Removing a path that does not exist is no
        // error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetSettingsFolder(folder.string().c_str());
        for (int i = 0; i < 256; i++) {
            uint32_t c = TestColour(i);
            // Each cast keeps the low 8 bits, so the shifts by 16, 8 and 0 yield red, green and
            // blue, and the alpha byte drops out.
            SetPaletteEntry(i, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
        }
    }
    void TearDown() override
    {
        // The display goes before the platform it lives on. Many tests have released it already by
        // this point, so a second release has to be harmless; the closed window test checks that.
        ReleaseDisplay();
        ClosePlatform();
        std::filesystem::remove_all(folder);
    }

    // Takes what SDL has queued already (the window's own events).
    void DrainEvents()
    {
        // Taking an event is also what makes the display act on it: the full screen test pushes
        // Alt+Enter, calls just this, and finds the window changed. A quit is swallowed here like
        // the rest, so tests that look for one call TakePlatformEvent themselves.
        while (TakePlatformEvent() != PLATFORM_EVENT_NONE) {
        }
    }

    // Selects a mode for the whole fixture and comes before the display is opened. Index 0 is the
    // 640 x 480 mode and index 1 the 800 x 600 one, which the tests with fixed frame sizes rely
    // on.
    void Choose(int index)
    {
        GameSettings.screenIndex = index;
        ApplyScreenMode(index);
    }

    // What the window shows, pixel by pixel as 0xAARRGGBB, on either path; the
    // window is as large as the frame.
    std::vector<uint32_t> ReadShown()
    {
        if (!presentOnWindowSurface) return ReadBack();
        const int width = GameSettings.screenWidth, height = GameSettings.screenHeight;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        // Asked for anew at every read, because SDL makes the old surface pointer invalid when the
        // window's size changes.
        SDL_Surface* surface = SDL_GetWindowSurface(mainWindow);
        EXPECT_NE(surface, nullptr);
        if (!surface) return pixels;
        EXPECT_EQ(surface->w, width);
        EXPECT_EQ(surface->h, height);
        // Bounded by both sizes: a surface of the wrong size has been reported by the expectations
        // above, and the loop must still stay within its memory.
        for (int y = 0; y < height && y < surface->h; y++)
            for (int x = 0; x < width && x < surface->w; x++) {
                // The pitch counts bytes and may include padding after a row, so the row is found
                // with byte arithmetic first and x then counts 32-bit pixels.
                const uint32_t pixel = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch)[x];
                uint8_t r, g, b;
                SDL_GetRGB(pixel, surface->format, &r, &g, &b);
                // Rebuilt from the separate channels because the window's format may order them
                // differently or carry no alpha. With the alpha forced to 0xFF the value can be
                // compared directly with TestColour.
                pixels[static_cast<size_t>(y) * width + x] =
                    0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
            }
        return pixels;
    }

    // The frame presented, then what the window shows checked against each
    // index through the palette; answers the number of wrong pixels.
    int PresentAndCompare(const std::vector<uint8_t>& frame, uint32_t (*colourOf)(int) = TestColour)
    {
        // No frame to draw on answers -1, which fails a caller's comparison with 0 just as wrong
        // pixels do.
        if (!BeginFrame()) return -1;
        // Copies the frame in one block, which relies on the rows of frameBase following each
        // other without gaps. The frame must hold exactly screenWidth * screenHeight bytes of the
        // mode now open.
        memcpy(frameBase, frame.data(), frame.size());
        PresentFrame();
        const std::vector<uint32_t> shown = ReadShown();
        const int width = GameSettings.screenWidth;
        int wrong = 0;
        // The right side of && runs for mismatches alone, so wrong counts every bad pixel while
        // only the first three are described. With 10 bad pixels there are three messages and the
        // answer is 10.
        for (size_t i = 0; i < frame.size(); i++)
            if (shown[i] != colourOf(frame[i]) && wrong++ < 3)
                ADD_FAILURE() << "pixel " << i % width << "," << i / width << " shows " << std::hex << shown[i];
        return wrong;
    }

    // Reads the whole render target in rows of screenWidth * 4 bytes, so the output must be as
    // large as the frame. Tests with a larger window or the full screen read into a buffer of
    // their own size instead. It must follow PresentFrame, as it reads what was drawn last.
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
        ASSERT_TRUE(OpenDisplayWithFallback());
        const int width = GameSettings.screenWidth, height = GameSettings.screenHeight;

        // A cleared frame is black all over.
        ASSERT_TRUE(BeginFrame());
        // Black here means palette entry 0, which TestColour keeps at 0xFF000000; the count below
        // then has to equal the number of pixels.
        ClearFrame();
        PresentFrame();
        std::vector<uint32_t> shown = ReadBack();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 0xFF000000u), static_cast<long>(shown.size()));

        // Every pixel through its own palette entry, including the last row and column.
        ASSERT_TRUE(BeginFrame());
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) frameBase[y * width + x] = static_cast<uint8_t>(x * 7 + y * 13);
        // The pattern rises by 7 for each column and 13 for each row, so a picture shifted by one
        // pixel either way no longer matches. The byte wraps just as the & 255 in the check does:
        // pixel 639,479 is 4473 + 6227 = 10700, stored as 204.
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

// Only the changed tiles are sent: after changes confined to a random set of
// tiles (single pixels at random places, or whole tiles, the partial last row
// of 800 x 600 among them) the window shows what a full conversion shows.
TEST_F(SdlDisplay, FramesChangedInRandomTilesShowWhatAFullConversionShows)
{
    // A fixed seed makes the changes the same on every run, so a failing round can be repeated.
    std::mt19937 random(15);
    for (bool onSurface : {false, true}) {
        for (int index = 0; index < SCREEN_MODE_COUNT; index++) {
            SCOPED_TRACE(testing::Message() << ScreenModeTable[index].listText << (onSurface ? ", window surface" : ", renderer"));
            presentOnWindowSurface = onSurface;
            Choose(index);
            ASSERT_TRUE(CreateMainWindow());
            ASSERT_TRUE(OpenDisplayWithFallback());
            // Takes the events of the window's creation now, so that a redraw they may ask for is
            // not mistaken later for tiles sent correctly.
            DrainEvents();
            const int width = GameSettings.screenWidth, height = GameSettings.screenHeight;
            // Rounded up so that a partial tile at the edge counts. A height of 600 gives 631 / 32
            // = 19 rows, the last one 24 pixels high; a width of 800 gives exactly 25 columns.
            const int columns = (width + 31) / 32, rows = (height + 31) / 32;
            std::vector<uint8_t> frame(static_cast<size_t>(width) * height);
            for (uint8_t& pixel : frame) pixel = static_cast<uint8_t>(random());
            // The first present puts the whole frame on the window and is the state the rounds
            // build on. An assertion, since every later round would fail with it.
            ASSERT_EQ(PresentAndCompare(frame), 0);
            for (int round = 0; round < 6; round++) {
                // Round 0 changes nothing, round 5 every tile.
                const int changes = round == 0 ? 0 : round == 5 ? columns * rows : 1 + static_cast<int>(random() % 40);
                for (int change = 0; change < changes; change++) {
                    // Round 5 walks through the tiles row by row, so that each is changed once:
                    // with 25 columns, change 26 is column 1 of row 1. The other rounds pick at
                    // random and may hit a tile twice.
                    const int column = round == 5 ? change % columns : static_cast<int>(random() % columns);
                    const int row = round == 5 ? change / columns : static_cast<int>(random() % rows);
                    const int left = column * 32, top = row * 32;
                    // Cut off at the frame's edge, so that the partial last row is written and
                    // sampled only inside the frame.
                    const int right = std::min(left + 32, width), bottom = std::min(top + 32, height);
                    if (random() % 2) {
                        const int x = left + static_cast<int>(random() % (right - left));
                        const int y = top + static_cast<int>(random() % (bottom - top));
                        uint8_t& pixel = frame[static_cast<size_t>(y) * width + x];
                        // Adds 1 to 255 modulo 256, so the pixel gets a different value whatever
                        // it was: 200 plus 255 wraps to 199. A change that happened to keep the
                        // value would test nothing.
                        pixel = static_cast<uint8_t>(pixel + 1 + random() % 255);
                    } else {
                        for (int y = top; y < bottom; y++)
                            for (int x = left; x < right; x++)
                                frame[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(random());
                    }
                }
                SCOPED_TRACE(testing::Message() << "round " << round);
                ASSERT_EQ(PresentAndCompare(frame), 0);
            }
            ReleaseDisplay();
        }
    }
}

// After anything that may spoil what the screen shows or change its colours,
// an unchanged frame is still shown whole: the picture is spoilt by hand
// first, so a present that sent only the changed tiles (none) would leave it.
TEST_F(SdlDisplay, EverythingIsRedrawnAfterEachEventThatMaySpoilThePicture)
{
    // What happens between two presents of the same frame. MODE and ALT_ENTER also do work before
    // the picture is spoilt, the others act in the switch below.
    enum Spoiler { PALETTE, MODE, RESIZE, EXPOSE, ALT_ENTER, TARGETS_RESET, DEVICE_RESET, LOST_DISPLAY };
    const struct {
        Spoiler spoiler;
        const char* name;
    } cases[] = {
        {PALETTE, "a palette change"},      {MODE, "a new mode"},
        {RESIZE, "a resize"},               {EXPOSE, "an expose"},
        {ALT_ENTER, "Alt+Enter"},           {TARGETS_RESET, "render targets reset"},
        {DEVICE_RESET, "render device reset"}, {LOST_DISPLAY, "a lost and restored display"},
    };
    std::mt19937 random(12);
    for (bool onSurface : {false, true}) {
        for (const auto& c : cases) {
            if (onSurface && c.spoiler == LOST_DISPLAY) continue;  // the surface path has no texture to lose
            SCOPED_TRACE(testing::Message() << c.name << (onSurface ? ", window surface" : ", renderer"));
            presentOnWindowSurface = onSurface;
            Choose(0);
            ASSERT_TRUE(CreateMainWindow());
            ASSERT_TRUE(OpenDisplayWithFallback());
            DrainEvents();
            std::vector<uint8_t> frame(640 * 480);
            for (uint8_t& pixel : frame) pixel = static_cast<uint8_t>(random());
            // After this the display has shown exactly this frame, so in the cases that keep the
            // mode the next present finds no changed pixel and must redraw because of the event
            // alone.
            ASSERT_EQ(PresentAndCompare(frame), 0);
            if (c.spoiler == MODE) {
                ReleaseDisplay();
                Choose(1);
                ASSERT_TRUE(CreateMainWindow());
                ASSERT_TRUE(OpenDisplayWithFallback());
                DrainEvents();
                // The new mode gets a new frame of its own size, which is not presented before the
                // spoiling. The first present in a newly opened display is thus what has to cover
                // everything.
                frame.resize(800 * 600);
                for (uint8_t& pixel : frame) pixel = static_cast<uint8_t>(random());
            }
            if (c.spoiler == ALT_ENTER) {  // to the full screen and shown there; back below
                SDL_Event altEnter = {};
                altEnter.type = SDL_KEYDOWN;
                altEnter.key.keysym.sym = SDLK_RETURN;
                altEnter.key.keysym.mod = KMOD_LALT;
                SDL_PushEvent(&altEnter);
                DrainEvents();
                ASSERT_TRUE(BeginFrame());
                memcpy(frameBase, frame.data(), frame.size());
                // Presented without a comparison, because in full screen the output need not have
                // the frame's size, which ReadShown expects. The second Alt+Enter, in the switch
                // below, brings the window back to it.
                PresentFrame();
            }

            // Spoil the picture: the texture and the window, or the window's surface.
            const uint32_t marker = 0xFF12ABCDu;
            if (onSurface) {
                SDL_Surface* surface = SDL_GetWindowSurface(mainWindow);
                ASSERT_NE(surface, nullptr);
                SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0xAB, 0xCD));
            } else {
                void* pixels;
                int pitch;
                // A lock gives memory to write, not the old contents, so every row is filled. The
                // rows are stepped by the pitch SDL returns, which may be larger than the width
                // times 4.
                ASSERT_EQ(SDL_LockTexture(frameTexture, nullptr, &pixels, &pitch), 0);
                for (int y = 0; y < GameSettings.screenHeight; y++)
                    std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch),
                                GameSettings.screenWidth, marker);
                SDL_UnlockTexture(frameTexture);
                // The render target is painted too, so that neither the texture nor what was last
                // drawn still holds the right picture.
                SDL_SetRenderDrawColor(displayRenderer, 0x12, 0xAB, 0xCD, 0xFF);
                SDL_RenderClear(displayRenderer);
            }

            SDL_Event event = {};
            // The window id lies at the same place in SDL's window and key events, so setting it
            // once serves both the expose and the Alt+Enter case.
            event.window.windowID = SDL_GetWindowID(mainWindow);
            SDL_Texture* keptTexture = frameTexture;
            switch (c.spoiler) {
            case PALETTE:  // entry 5 gets another colour: the tiles showing it must follow
                // The frame's bytes stay as they are, so comparing indices finds no difference;
                // the changed colour alone has to bring the redraw.
                SetPaletteEntry(5, 1, 2, 3);
                break;
            case MODE:
                break;
            case RESIZE:
                SDL_SetWindowSize(mainWindow, 700, 500);
                // Drained between the two sizes so that the first resize is handled by itself. The
                // window ends at 640 x 480 again, the size the comparison needs.
                DrainEvents();
                SDL_SetWindowSize(mainWindow, 640, 480);
                break;
            case EXPOSE:
                event.type = SDL_WINDOWEVENT;
                event.window.event = SDL_WINDOWEVENT_EXPOSED;
                SDL_PushEvent(&event);
                break;
            case ALT_ENTER:
                event.type = SDL_KEYDOWN;
                event.key.keysym.sym = SDLK_RETURN;
                event.key.keysym.mod = KMOD_LALT;
                SDL_PushEvent(&event);
                break;
            case TARGETS_RESET:
                event.type = SDL_RENDER_TARGETS_RESET;
                SDL_PushEvent(&event);
                break;
            case DEVICE_RESET:
                event.type = SDL_RENDER_DEVICE_RESET;
                SDL_PushEvent(&event);
                break;
            case LOST_DISPLAY:  // a pass without a texture draws nothing
                frameTexture = nullptr;
                EXPECT_FALSE(BeginFrame());
                // Put back so that the same texture is used for the next present and can be freed
                // by ReleaseDisplay.
                frameTexture = keptTexture;
                break;
            }
            // The pushed events take effect here, before the present that must answer them.
            DrainEvents();
            if (c.spoiler == PALETTE) {
                // The lambda captures nothing and so converts to the plain function pointer
                // colourOf. Entry 5 is now expected as 1, 2, 3 and the rest as before.
                EXPECT_EQ(PresentAndCompare(frame, [](int i) { return i == 5 ? 0xFF010203u : TestColour(i); }), 0);
                const uint32_t colour = TestColour(5);
                // SetUp runs once for the whole test and not for each case, so entry 5 is restored
                // here for the cases that follow.
                SetPaletteEntry(5, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                static_cast<uint8_t>(colour));
            } else {
                EXPECT_EQ(PresentAndCompare(frame), 0);
            }
            ReleaseDisplay();
        }
    }
}

TEST_F(SdlDisplay, OnTheWindowSurfaceTheFrameIsScaledWithItsProportionsAndBlackBars)
{
    // The factor is the largest whole one that fits both ways, and the rest is split evenly. For
    // 1920 x 1080 it is min(3, 2) = 2, a picture of 1280 x 960, with bars of (1920 - 1280) / 2 =
    // 320 and (1080 - 960) / 2 = 60.
    struct Case {
        int windowWidth, windowHeight;
        int shownX, shownY, scale;  // where the 640 x 480 frame lands, and how many times larger
    };
    const Case cases[] = {
        {640, 480, 0, 0, 1},
        {1280, 1000, 0, 20, 2},   // bars above and below
        {1000, 480, 180, 0, 1},   // bars left and right
        {1920, 1440, 0, 0, 3},
        {1920, 1080, 320, 60, 2},  // a whole factor, not the 2.25 that would fill the height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight);
        presentOnWindowSurface = true;
        Choose(0);
        ASSERT_TRUE(CreateMainWindow());
        ASSERT_TRUE(OpenDisplayWithFallback());
        EXPECT_EQ(displayRenderer, nullptr);
        // Resized after opening and with no events taken, so the present itself has to use the
        // window's current size.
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
                // The comparisons with shownX and shownY are needed because integer division
                // rounds towards zero: with the picture at 320 and scale 2, x = 319 gives -1 / 2 =
                // 0 and would pass for column 0. On the right, x = 1600 gives 640 and falls
                // outside.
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
    // Set before the window is created, as SetUp has turned it off.
    displayFullScreen = true;
    Choose(0);
    ASSERT_TRUE(CreateMainWindow());
    ASSERT_TRUE(OpenDisplayWithFallback());
    EXPECT_STREQ(SDL_GetWindowTitle(mainWindow), "Grottix");
    // SDL_WINDOW_FULLSCREEN_DESKTOP has more than one bit and includes that of
    // SDL_WINDOW_FULLSCREEN, so the masked value is compared with the whole constant. After the
    // switch to a window, testing the shared bit for 0 is enough.
    EXPECT_EQ(SDL_GetWindowFlags(mainWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // The picture fills the screen's height, in the middle.
    int outputWidth, outputHeight;
    ASSERT_EQ(SDL_GetRendererOutputSize(displayRenderer, &outputWidth, &outputHeight), 0);
    ASSERT_TRUE(BeginFrame());
    memset(frameBase, 9, 640 * 480);
    PresentFrame();
    std::vector<uint32_t> shown(static_cast<size_t>(outputWidth) * outputHeight);
    ASSERT_EQ(SDL_RenderReadPixels(displayRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), outputWidth * 4), 0);
    // The width of a 4 : 3 picture as high as the output, for instance 1440 for a height of 1080.
    // The output's size is asked of SDL because it is not fixed here; the picture is taken to be
    // limited by the height.
    const int pictureWidth = outputHeight * 4 / 3;
    EXPECT_EQ(shown[static_cast<size_t>(outputHeight / 2) * outputWidth + outputWidth / 2], TestColour(9));
    // The last row shows that the picture reaches the bottom edge. The sample lies one pixel
    // inside the left edge, so that rounding of the picture's position does not matter.
    EXPECT_EQ(shown[static_cast<size_t>(outputHeight - 1) * outputWidth + (outputWidth - pictureWidth) / 2 + 1],
              TestColour(9));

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

TEST_F(SdlDisplay, AModeLargerThanTheDesktopIsRefusedAndASmallerOneOpens)
{
    // Smaller than the fixture's desktop: 1024 x 768 exceeds it both ways, while the next two
    // sizes each exceed it in one direction, so a check of width or height alone would be caught.
    desktopWidth = 1000;
    desktopHeight = 700;
    ASSERT_TRUE(CreateMainWindow());
    EXPECT_EQ(OpenDisplay(1024, 768), DISPLAY_MODE_REFUSED);
    EXPECT_EQ(OpenDisplay(1280, 600), DISPLAY_MODE_REFUSED);  // too wide alone
    EXPECT_EQ(OpenDisplay(800, 768), DISPLAY_MODE_REFUSED);   // too high alone
    // A refusal leaves no display behind to draw on, yet the window stays usable: the smaller mode
    // opens in it next.
    EXPECT_FALSE(BeginFrame());
    ASSERT_EQ(OpenDisplay(800, 600), DISPLAY_OPENED);
    EXPECT_EQ(displayWidth, 800);
    EXPECT_EQ(displayHeight, 600);
    int width, height;
    SDL_GetWindowSize(mainWindow, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(BeginFrame());
    // The display writes nothing of the game's: no settings file, no settings.
    EXPECT_FALSE(std::filesystem::exists(folder / "Grottix.ini"));
    EXPECT_EQ(GameSettings.screenIndex, 0);
}

TEST_F(SdlDisplay, AClosedWindowReleasesTheDisplayOnceAndLaterPassesDrawNothing)
{
    Choose(0);
    ASSERT_TRUE(CreateMainWindow());
    ASSERT_TRUE(OpenDisplayWithFallback());
    // Kept because mainWindow is gone after the close; looking up the id is how the test sees that
    // SDL no longer knows the window.
    const Uint32 windowId = SDL_GetWindowID(mainWindow);

    SDL_Event close = {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = windowId;
    // Empties the queue first, so that the next event taken is surely the close.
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
    ASSERT_TRUE(OpenDisplayWithFallback());
    DrainEvents();
    SDL_Event event = {};
    event.type = SDL_USEREVENT;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    // The order of the two pushes is the order in which they must come out, one for each call.
    SDL_PushEvent(&event);
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_OTHER);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_QUIT);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE);
}

TEST(FrameScaling, AWholeFactorWhereItNearlyFillsElseACoveringMultipleSmoothedDown)
{
    // The expected fit: shown is where the picture lands, whole the multiple the frame is first
    // enlarged to, and smooth whether that multiple is then brought to the shown size. For 800 x
    // 600 on 1920 x 1080 the height allows 1.8, so the frame is doubled and brought down to 1440 x
    // 1080, starting at (1920 - 1440) / 2 = 240.
    struct Case {
        int frameWidth, frameHeight, outputWidth, outputHeight;
        SDL_Rect shown;
        int whole;
        bool smooth;
    };
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}, 1, false},
        {640, 480, 2560, 1440, {320, 0, 1920, 1440}, 3, false},     // three times fills the height
        {640, 480, 1300, 1000, {10, 20, 1280, 960}, 2, false},      // a border under 3 %: kept
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}, 3, true},      // 2.25: three times, brought down
        {640, 480, 3840, 2160, {480, 0, 2880, 2160}, 5, true},      // 4.5
        {800, 600, 1920, 1080, {240, 0, 1440, 1080}, 2, true},      // 1.8
        {800, 600, 2560, 1440, {320, 0, 1920, 1440}, 3, true},      // 2.4
        {800, 600, 3840, 2160, {480, 0, 2880, 2160}, 4, true},      // 3.6
        {1280, 1024, 1366, 768, {203, 0, 960, 768}, 1, true},       // smaller than the frame
        {1280, 1024, 1280, 1024, {0, 0, 1280, 1024}, 1, false},
        {640, 480, 1000, 480, {180, 0, 640, 480}, 1, false},        // a wide window: bars beside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " x " << c.frameHeight << " on " << c.outputWidth << " x "
                                        << c.outputHeight);
        FrameFit fit = FitFrame(c.frameWidth, c.frameHeight, c.outputWidth, c.outputHeight, true);
        EXPECT_EQ(fit.shown.x, c.shown.x);
        EXPECT_EQ(fit.shown.y, c.shown.y);
        EXPECT_EQ(fit.shown.w, c.shown.w);
        EXPECT_EQ(fit.shown.h, c.shown.h);
        EXPECT_EQ(fit.whole, c.whole);
        EXPECT_EQ(fit.smooth, c.smooth);
        // Without the smooth pass: the largest whole factor and a black border.
        FrameFit plain = FitFrame(c.frameWidth, c.frameHeight, c.outputWidth, c.outputHeight, false);
        EXPECT_FALSE(plain.smooth);
        // Integer division gives the whole factors: 640 x 480 on 1920 x 1080 is min(3, 2) = 2,
        // 1280 wide and starting at 320. For 1280 x 1024 on 1366 x 768 it is 0, as the frame does
        // not fit, and no whole factor is checked.
        const int largest = std::min(c.outputWidth / c.frameWidth, c.outputHeight / c.frameHeight);
        if (largest >= 1) {
            EXPECT_EQ(plain.whole, largest);
            EXPECT_EQ(plain.shown.w, largest * c.frameWidth);
            EXPECT_EQ(plain.shown.x, (c.outputWidth - largest * c.frameWidth) / 2);
        }
    }
}

// The play screen of level 1 at 800 x 600 in a 1920 x 1080 window, through
// the renderer: every frame pixel a 2 x 2 block in the whole multiple, and
// the picture brought from it to 1440 x 1080 in the middle, black beside it.
TEST_F(SdlDisplay, At800x600On1920x1080EveryPixelIsAnEqualBlockBeforeOneSmoothPass)
{
    Choose(1);
    GameSettings.levelNumber = 0;
    // Replaces the fixture's test colours with the game's own palette, three bytes an entry in the
    // order red, green, blue. frameColour below reads the same table, so the two must agree.
    for (int i = 0; i < 256; i++) SetPaletteEntry(i, GamePalette[3 * i], GamePalette[3 * i + 1], GamePalette[3 * i + 2]);
    ASSERT_TRUE(CreateMainWindow());
    ASSERT_TRUE(OpenDisplayWithFallback());
    ASSERT_NE(displayRenderer, nullptr);
    SDL_SetWindowSize(mainWindow, 1920, 1080);
    DrainEvents();
    int outputWidth, outputHeight;
    ASSERT_EQ(SDL_GetRendererOutputSize(displayRenderer, &outputWidth, &outputHeight), 0);
    ASSERT_EQ(outputWidth, 1920);
    ASSERT_EQ(outputHeight, 1080);
    ASSERT_TRUE(BeginFrame());
    ClearFrame();
    StartLevel();
    DrawPlayFrame();
    // Copied while the pass is still open, because the checks compare against it after the present
    // and the last part draws it a second time.
    std::vector<uint8_t> frame(frameBase, frameBase + 800 * 600);
    PresentFrame();

    std::vector<uint32_t> shown(1920 * 1080);
    ASSERT_EQ(SDL_RenderReadPixels(displayRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 1920 * 4), 0);
    // The surface only wraps the memory of shown, so freeing it leaves the pixels for the checks
    // below. The picture is saved in the working directory, outside the test's folder, and so
    // stays after TearDown for a look by eye.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(shown.data(), 1920, 1080, 32, 1920 * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    SDL_SaveBMP(picture, "game-800x600-on-1920x1080.bmp");
    SDL_FreeSurface(picture);

    // The whole multiple: each frame pixel a 2 x 2 block of its own colour.
    ASSERT_NE(upscaledTexture, nullptr);
    int upscaledWidth, upscaledHeight;
    SDL_QueryTexture(upscaledTexture, nullptr, nullptr, &upscaledWidth, &upscaledHeight);
    ASSERT_EQ(upscaledWidth, 1600);
    ASSERT_EQ(upscaledHeight, 1200);
    std::vector<uint32_t> upscaled(1600 * 1200);
    // Reading pixels takes them from the current target, so the enlarged texture is made the
    // target for the read. The target is then set back to the window, or the next present would
    // draw into the texture.
    ASSERT_EQ(SDL_SetRenderTarget(displayRenderer, upscaledTexture), 0);
    ASSERT_EQ(SDL_RenderReadPixels(displayRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, upscaled.data(), 1600 * 4), 0);
    SDL_SetRenderTarget(displayRenderer, nullptr);
    auto frameColour = [&](int x, int y) {
        const uint8_t* rgb = &GamePalette[3 * frame[static_cast<size_t>(y) * 800 + x]];
        return 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
    };
    int wrong = 0;
    for (int y = 0; y < 1200; y++)
        for (int x = 0; x < 1600; x++)
            if (upscaled[static_cast<size_t>(y) * 1600 + x] != frameColour(x / 2, y / 2) && wrong++ < 3)
                ADD_FAILURE() << "upscaled pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0);

    // On the window: black beside the picture; inside, every pixel a mix of
    // the frame pixels around the point it shows, and the one frame pixel
    // where that point lies well inside it.
    auto channel = [](uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 255); };
    int outside = 0, mixedWrongly = 0, pure = 0, pureWrong = 0, unmixed = 0;
    for (int y = 0; y < 1080; y++)
        for (int x = 0; x < 1920; x++) {
            const uint32_t colour = shown[static_cast<size_t>(y) * 1920 + x];
            // The picture is 1440 wide in the middle of 1920, so it covers columns 240 to 1679 and
            // the rest must be black.
            if (x < 240 || x >= 1680) {
                outside += colour != 0xFF000000u;
                continue;
            }
            // The point shown, in frame pixels.
            const double fx = (x - 240 + 0.5) * 800 / 1440.0, fy = (y + 0.5) * 600 / 1080.0;
            // The frame pixels that may have a share in this one. A bilinear read of the doubled
            // picture reaches half of its pixels, 0.25 of a frame pixel, and 0.3 leaves a little
            // room. Column 240 shows the point 0.28 and touches frame column 0 alone; column 241
            // shows 0.83 and touches columns 0 and 1. The edges are clamped to the frame.
            const int left = std::max(0, static_cast<int>(fx - 0.3)), right = std::min(799, static_cast<int>(fx + 0.3));
            const int top = std::max(0, static_cast<int>(fy - 0.3)), bottom = std::min(599, static_cast<int>(fy + 0.3));
            for (int shift : {0, 8, 16}) {
                int low = 255, high = 0;
                for (int j = top; j <= bottom; j++)
                    for (int i = left; i <= right; i++) {
                        low = std::min(low, channel(frameColour(i, j), shift));
                        high = std::max(high, channel(frameColour(i, j), shift));
                    }
                const int value = channel(colour, shift);
                // A mix cannot leave the range of its parts, so each channel is checked against
                // the lowest and highest around it, with 2 steps allowed for rounding.
                if ((value < low - 2 || value > high + 2) && mixedWrongly++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is no mix of the frame pixels around it";
            }
            // Compares with the frame pixel under the exact point. Pixels between neighbours of
            // equal colour count as unmixed as well.
            unmixed += colour == frameColour(static_cast<int>(fx), static_cast<int>(fy));
            // One frame pixel covers the whole reach, so there is nothing to mix in and the colour
            // must match exactly, without the tolerance above.
            if (left == right && top == bottom) {
                pure++;
                if (colour != frameColour(left, top) && pureWrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " inside one frame pixel";
            }
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(mixedWrongly, 0);
    EXPECT_EQ(pureWrong, 0);
    // Makes sure the exact comparison was made at all; with no such pixel pureWrong would be 0 for
    // nothing.
    EXPECT_GT(pure, 0);
    // Crisp: most of the picture shows its frame pixel unmixed (one smooth pass
    // up from the frame's own size would mix nearly all of it).
    EXPECT_GT(unmixed, 1440 * 1080 * 6 / 10);

    // A renderer drawing on the CPU keeps the whole factor, 1 here, and a black border.
    smoothOnAnyRenderer = false;
    ASSERT_TRUE(BeginFrame());
    memcpy(frameBase, frame.data(), frame.size());
    PresentFrame();
    ASSERT_EQ(SDL_RenderReadPixels(displayRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 1920 * 4), 0);
    wrong = 0;
    for (int y = 0; y < 1080; y++)
        for (int x = 0; x < 1920; x++) {
            // The factor is min(1920 / 800, 1080 / 600) = 1, so the frame stands at its own size
            // from (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240.
            const bool inside = x >= 560 && x < 1360 && y >= 240 && y < 840;
            const uint32_t expected = inside ? frameColour(x - 560, y - 240) : 0xFF000000u;
            if (shown[static_cast<size_t>(y) * 1920 + x] != expected && wrong++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " on the CPU's renderer";
        }
    EXPECT_EQ(wrong, 0);
}

TEST(SdlStartUp, NoWindowMeansNoDisplay)
{
    // This test has no fixture, so it resets the game itself and also releases and closes at its
    // end.
    ResetGameState();
    ApplyScreenMode(0);
    // Without a window the answer is DISPLAY_FAILED and not DISPLAY_MODE_REFUSED, which stands for
    // a size the desktop cannot hold.
    EXPECT_EQ(OpenDisplay(640, 480), DISPLAY_FAILED);
    EXPECT_FALSE(BeginFrame());
    // Here nothing was ever opened, so this also runs the release and the close on an empty
    // display.
    ReleaseDisplay();
    ClosePlatform();
}

}  // namespace
