// The Win32 layer and the player at the game, for real under Wine: the window
// in front and not minimised, key presses from the window's key messages, the
// messages after which the picture must be shown again, and the wait.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/win32/Win32Platform.h"

namespace {

// Handles waiting messages until none is left. The bound of 1000 ends the loop even if messages
// keep arriving, so a test cannot hang here.
void TakeEverything()
{
    for (int i = 0; i < 1000 && TakePlatformEvent() != PLATFORM_EVENT_NONE; ++i) {
    }
}

class PlayerAway : public ::testing::Test {
protected:
    void SetUp() override
    {
        reportCatcher = [](const char*, const char*) {};
        moduleInstance = GetModuleHandleA(nullptr);
        ASSERT_TRUE(CreateMainWindow());
        SetForegroundWindow(mainWindow);
        TakeEverything();
        // Reading a press also uses it up, so presses noted during window creation cannot count in
        // the test.
        for (int key = 0; key < GAME_KEY_COUNT; ++key) KeyPressed(static_cast<GameKey>(key));
    }
    void TearDown() override
    {
        ReleaseDisplay();
        // TearDown also runs when an assertion in SetUp failed, so there may be no window. A class
        // cannot be unregistered while a window of it exists, hence the destroy comes first.
        if (mainWindow) DestroyWindow(mainWindow);
        TakeEverything();
        UnregisterClassA("Window", moduleInstance);
        mainWindow = nullptr;
        reportCatcher = nullptr;
    }
    // A key-down message as the keyboard sends it; `repeat`: the key was down already.
    static void PostKeyDown(WPARAM virtualKey, bool repeat)
    {
        // Bits 0..15 hold the repeat count, here 1, bits 16..23 the scan code, and bit 30 says the
        // key was already down. For VK_DOWN with scan code 0x50 that gives 0x00500001, or
        // 0x40500001 as a repeat.
        const UINT scan = MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
        PostMessageA(mainWindow, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | scan << 16 | (repeat ? 1u << 30 : 0)));
    }
};

TEST_F(PlayerAway, AtTheGameOnlyWhileItsWindowIsInFrontAndNotMinimised)
{
    EXPECT_TRUE(PlayerAtGame());

    // Shares the main window's class, so it can only be created after CreateMainWindow and must be
    // gone before TearDown unregisters the class.
    HWND other = CreateWindowExA(0, "Window", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, moduleInstance, nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    TakeEverything();
    EXPECT_FALSE(PlayerAtGame()) << "another window in front";
    SetForegroundWindow(mainWindow);
    TakeEverything();
    EXPECT_TRUE(PlayerAtGame());
    DestroyWindow(other);

    ShowWindow(mainWindow, SW_MINIMIZE);
    TakeEverything();
    EXPECT_FALSE(PlayerAtGame()) << "minimised";
    ShowWindow(mainWindow, SW_RESTORE);
    SetForegroundWindow(mainWindow);
    TakeEverything();
    EXPECT_TRUE(PlayerAtGame());
}

TEST_F(PlayerAway, EachPressCountsOnceItsRepeatsNotAndPOrPauseIsThePauseKey)
{
    const struct {
        const char* name;
        WPARAM virtualKey;
        bool repeat;
        GameKey key;
        bool pressed;
    } cases[] = {
        {"P", 'P', false, KEY_PAUSE, true},          {"Pause", VK_PAUSE, false, KEY_PAUSE, true},
        {"P held", 'P', true, KEY_PAUSE, false},     {"left", VK_LEFT, false, KEY_LEFT, true},
        {"right", VK_RIGHT, false, KEY_RIGHT, true}, {"up", VK_UP, false, KEY_UP, true},
        {"down", VK_DOWN, false, KEY_DOWN, true},    {"down held", VK_DOWN, true, KEY_DOWN, false},
        {"space", VK_SPACE, false, KEY_PAUSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PostKeyDown(c.virtualKey, c.repeat);
        TakePlatformEvent();
        // Asking for every key shows that a message sets no other key, and clears the press before
        // the next case: "P held" would fail if the press from "Pause" remained.
        for (int key = 0; key < GAME_KEY_COUNT; ++key)
            EXPECT_EQ(KeyPressed(static_cast<GameKey>(key)), c.pressed && key == c.key) << "game key " << key;
    }
}

TEST_F(PlayerAway, MessagesThatMayCostThePictureAskForItAgainOnce)
{
    for (UINT message : {static_cast<UINT>(WM_SIZE), static_cast<UINT>(WM_ERASEBKGND)}) {
        SCOPED_TRACE(message);
        // SendMessageA calls the window procedure directly and queues nothing, so the event comes
        // from what the procedure noted, and the second take finds it used up.
        SendMessageA(mainWindow, message, 0, 0);
        EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_EXPOSED);
        EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE);
    }
    PostMessageA(mainWindow, WM_NULL, 0, 0);
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_OTHER) << "other messages are no reason";
}

TEST_F(PlayerAway, TheWaitTakesAMessageAlsoOneAlreadySeenAndLeftWaiting)
{
    PostMessageA(mainWindow, WM_NULL, 0, 0);
    MSG message;
    // Peeking without removing marks the message as seen. A plain WaitMessage would then sleep on
    // until new input came, so the wait has to look in the queue first.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(WaitForPlatformEvent(), PLATFORM_EVENT_OTHER);
    PostQuitMessage(0);
    EXPECT_EQ(WaitForPlatformEvent(), PLATFORM_EVENT_QUIT);
}

}  // namespace
