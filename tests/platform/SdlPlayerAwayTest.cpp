// The SDL layer and the player at the game: the window's focus and
// minimising as its events tell them, key presses from the key events, the
// events that mean the picture must be shown again, and the wait.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "shell/GameState.h"

namespace {

// Runs each test against a real SDL window and display. Tests put made-up events into SDL's own
// queue, let the platform layer take them, then ask PlayerAtGame and KeyPressed what it remembers.
// The layer's state outlives a test, so SetUp must leave nothing pending.
class SdlPlayerAway : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameState();
        displayFullScreen = false;
        framePacing = false;
        ApplyScreenMode(0);
        ASSERT_TRUE(CreateMainWindow());
        ASSERT_EQ(OpenDisplay(640, 480), DISPLAY_OPENED);
        // Opening a window can queue events of its own; one left here would be returned by the
        // first Take in place of the event under test.
        while (TakePlatformEvent() != PLATFORM_EVENT_NONE) {
        }
        // Asking for a key also clears its press, so one round over the keys drops presses left by
        // an earlier test.
        for (int key = 0; key < GAME_KEY_COUNT; ++key) KeyPressed(static_cast<GameKey>(key));
    }
    void TearDown() override
    {
        ReleaseDisplay();
        ClosePlatform();
    }

    // Queues one event for the main window and returns what the layer makes of it. The answer
    // belongs to this event only while the queue is otherwise empty.
    static PlatformEvent Take(SDL_WindowEventID what)
    {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        event.window.windowID = SDL_GetWindowID(mainWindow);
        SDL_PushEvent(&event);
        return TakePlatformEvent();
    }

    // Only queues the press; the caller must run TakePlatformEvent before KeyPressed can see it.
    // That lets a test queue several presses ahead of one pass.
    static void PushKey(SDL_Scancode scancode, bool repeat = false)
    {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        event.key.repeat = repeat ? 1 : 0;
        event.key.state = SDL_PRESSED;
        SDL_PushEvent(&event);
    }
};

TEST_F(SdlPlayerAway, TheWindowsFocusAndMinimisingTellWhetherThePlayerIsAtTheGame)
{
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        bool atGame;
    };
    // One after the other, each from where the one before left the window.
    const Case cases[] = {
        {"a new window", {}, true},
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, false},
        {"focus lost and gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, true},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, false},
        {"minimised and restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true},
        {"hidden and shown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, true},
        {"minimised and maximised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, true},
        {"minimised, which takes the focus, then restored",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_SHOWN},
         false},
        {"and the focus back", {SDL_WINDOWEVENT_FOCUS_GAINED}, true},
        {"restored but without the focus", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                            SDL_WINDOWEVENT_RESTORED},
         false},
    };
    // Focus and minimising are remembered apart. In the long case the window is restored and
    // shown, which ends the minimising, but the focus lost on the way is still missing, so the
    // answer is false until the next case's single FOCUS_GAINED.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (SDL_WindowEventID event : c.events) Take(event);
        EXPECT_EQ(PlayerAtGame(), c.atGame);
    }
    // A new window is in front again.
    ReleaseDisplay();
    // The last case left the window without focus, so a true answer here shows that creating a
    // window resets what was remembered.
    ASSERT_TRUE(CreateMainWindow());
    EXPECT_TRUE(PlayerAtGame());
}

TEST_F(SdlPlayerAway, EventsThatMaySpoilThePictureAskForItAgain)
{
    const struct {
        SDL_WindowEventID event;
        PlatformEvent result;
    } cases[] = {
        {SDL_WINDOWEVENT_SHOWN, PLATFORM_EVENT_EXPOSED},     {SDL_WINDOWEVENT_EXPOSED, PLATFORM_EVENT_EXPOSED},
        {SDL_WINDOWEVENT_RESIZED, PLATFORM_EVENT_EXPOSED},   {SDL_WINDOWEVENT_SIZE_CHANGED, PLATFORM_EVENT_EXPOSED},
        {SDL_WINDOWEVENT_MAXIMIZED, PLATFORM_EVENT_EXPOSED}, {SDL_WINDOWEVENT_RESTORED, PLATFORM_EVENT_EXPOSED},
        {SDL_WINDOWEVENT_MOVED, PLATFORM_EVENT_OTHER},       {SDL_WINDOWEVENT_FOCUS_LOST, PLATFORM_EVENT_OTHER},
        {SDL_WINDOWEVENT_FOCUS_GAINED, PLATFORM_EVENT_OTHER}, {SDL_WINDOWEVENT_MINIMIZED, PLATFORM_EVENT_OTHER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        EXPECT_EQ(Take(c.event), c.result);
    }
    // These come from the renderer and carry no window event: the contents of render targets, or
    // all textures, are lost, so the picture has to be drawn anew.
    SDL_Event reset = {};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_EXPOSED);
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_EXPOSED);
}

TEST_F(SdlPlayerAway, EachPressCountsOnceItsRepeatsNotAndPOrPauseIsThePauseKey)
{
    const struct {
        SDL_Scancode scancode;
        bool repeat;
        GameKey key;
        bool pressed;
    } cases[] = {
        {SDL_SCANCODE_P, false, KEY_PAUSE, true},       {SDL_SCANCODE_PAUSE, false, KEY_PAUSE, true},
        {SDL_SCANCODE_P, true, KEY_PAUSE, false},       {SDL_SCANCODE_LEFT, false, KEY_LEFT, true},
        {SDL_SCANCODE_RIGHT, false, KEY_RIGHT, true},   {SDL_SCANCODE_UP, false, KEY_UP, true},
        {SDL_SCANCODE_DOWN, false, KEY_DOWN, true},     {SDL_SCANCODE_DOWN, true, KEY_DOWN, false},
        {SDL_SCANCODE_KP_5, false, KEY_PAD5, true},     {SDL_SCANCODE_SPACE, false, KEY_PAUSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        PushKey(c.scancode, c.repeat);
        EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE) << "key events are the pass's, not its one event";
        // Looking at every key catches a press booked under a wrong one, and clears the presses
        // for the next case. For the space bar, pressed is false, so no key at all may answer.
        for (int key = 0; key < GAME_KEY_COUNT; ++key)
            EXPECT_EQ(KeyPressed(static_cast<GameKey>(key)), c.pressed && key == c.key) << "game key " << key;
    }
    // Two presses before a look count as one; a look takes it.
    PushKey(SDL_SCANCODE_PAUSE);
    PushKey(SDL_SCANCODE_P);
    TakePlatformEvent();
    EXPECT_TRUE(KeyPressed(KEY_PAUSE));
    EXPECT_FALSE(KeyPressed(KEY_PAUSE));
}

TEST_F(SdlPlayerAway, TheWaitEndsWithAnEventFromElsewhereAndHandlesItAsAPassWould)
{
    // SDL_PushEvent may be called from another thread; the delay lets the main thread reach the
    // wait first, so the event has to wake it.
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    PlatformEvent event = PLATFORM_EVENT_NONE;
    // A wait may come back with PLATFORM_EVENT_NONE, so it is repeated, but at most 20 times.
    for (int i = 0; i < 20 && event == PLATFORM_EVENT_NONE; ++i) event = WaitForPlatformEvent();
    // Joined before the check, since destroying a std::thread that is still joinable ends the
    // program.
    closer.join();
    EXPECT_EQ(event, PLATFORM_EVENT_QUIT);

    Take(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event gained = {};
    gained.type = SDL_WINDOWEVENT;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    gained.window.windowID = SDL_GetWindowID(mainWindow);
    // Queued but not yet taken, so the player still counts as away; the wait itself must handle
    // the event and bring the player back.
    SDL_PushEvent(&gained);
    EXPECT_FALSE(PlayerAtGame());
    EXPECT_EQ(WaitForPlatformEvent(), PLATFORM_EVENT_OTHER);
    EXPECT_TRUE(PlayerAtGame());
}

}  // namespace
