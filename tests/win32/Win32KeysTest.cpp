// The keys on Windows: the arrows, and the keypad with Num Lock on (VK_NUMPADn)
// or off (End, Page Down, Clear, Down), told apart from the keys of the same
// names by the extended flag of their messages.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "platform/Platform.h"
#include "platform/win32/Win32Platform.h"

namespace {

bool down[256];

SHORT WINAPI FakeKeyState(int virtualKey)
{
    return down[virtualKey & 255] ? static_cast<SHORT>(0x8000) : 0;
}

// The windows of the test: the game's, and another program's in front of it.
const HWND gameWindow = reinterpret_cast<HWND>(0x1010);
const HWND otherWindow = reinterpret_cast<HWND>(0x2020);
HWND windowInFront;
HWND WINAPI FakeForegroundWindow() { return windowInFront; }

// A key message's lParam: scan code in bits 16..23, extended flag in bit 24.
LPARAM KeyParam(int scan, bool extended)
{
    return static_cast<LPARAM>((scan << 16) | (extended ? 1 << 24 : 0) | 1);
}

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(down, 0, sizeof down);
        ForgetKeyMessages();
        asyncKeyState = FakeKeyState;
        foregroundWindow = FakeForegroundWindow;
        mainWindow = gameWindow;
        windowInFront = gameWindow;
        TakePlatformEvent();  // notes the window in front
    }
    void TearDown() override
    {
        asyncKeyState = GetAsyncKeyState;
        foregroundWindow = GetForegroundWindow;
        mainWindow = nullptr;
        ForgetKeyMessages();
    }
    // Presses a key as Windows reports it: its virtual key and its message.
    static void Press(int virtualKey, int scan, bool extended)
    {
        down[virtualKey] = true;
        NoteKeyMessage(WM_KEYDOWN, KeyParam(scan, extended));
    }
    static void Release(int virtualKey, int scan, bool extended)
    {
        down[virtualKey] = false;
        NoteKeyMessage(WM_KEYUP, KeyParam(scan, extended));
    }
    static std::string HeldKeys()
    {
        static const char* const names[GAME_KEY_COUNT] = {"left", "right", "up",  "down",  "pad1",
                                                          "pad3", "pad5",  "pad2", "escape", "pause"};
        std::string held;
        for (int key = 0; key < GAME_KEY_COUNT; ++key)
            if (KeyHeld(static_cast<GameKey>(key))) held += std::string(held.empty() ? "" : " ") + names[key];
        return held;
    }
};

TEST_F(Keys, EachKeyOfBothPlayersWithNumLockOnAndOff)
{
    struct Case {
        const char* what;
        int virtualKey, scan;
        bool extended;
        const char* held;
    };
    const Case cases[] = {
        {"left arrow", VK_LEFT, 0x4B, true, "left"},
        {"right arrow", VK_RIGHT, 0x4D, true, "right"},
        {"up arrow", VK_UP, 0x48, true, "up"},
        {"down arrow", VK_DOWN, 0x50, true, "down"},
        {"escape", VK_ESCAPE, 0x01, false, "escape"},
        {"keypad 1, Num Lock on", VK_NUMPAD1, 0x4F, false, "pad1"},
        {"keypad 3, Num Lock on", VK_NUMPAD3, 0x51, false, "pad3"},
        {"keypad 5, Num Lock on", VK_NUMPAD5, 0x4C, false, "pad5"},
        {"keypad 2, Num Lock on", VK_NUMPAD2, 0x50, false, "pad2"},
        {"keypad 1, Num Lock off", VK_END, 0x4F, false, "pad1"},
        {"keypad 3, Num Lock off", VK_NEXT, 0x51, false, "pad3"},
        {"keypad 5, Num Lock off", VK_CLEAR, 0x4C, false, "pad5"},
        {"keypad 2, Num Lock off", VK_DOWN, 0x50, false, "pad2"},
        {"the End key", VK_END, 0x4F, true, ""},
        {"the Page Down key", VK_NEXT, 0x51, true, ""},
    };
    for (const Case& c : cases) {
        Press(c.virtualKey, c.scan, c.extended);
        EXPECT_EQ(HeldKeys(), c.held) << c.what;
        Release(c.virtualKey, c.scan, c.extended);
        EXPECT_EQ(HeldKeys(), "") << c.what << " released";
    }
}

TEST_F(Keys, TheDownArrowAndKeypad2WithNumLockOffHeldTogetherAreBothHeld)
{
    Press(VK_DOWN, 0x50, false);  // keypad 2
    Press(VK_DOWN, 0x50, true);   // the arrow
    EXPECT_EQ(HeldKeys(), "down pad2");
    Release(VK_DOWN, 0x50, true);
    down[VK_DOWN] = true;  // keypad 2 still holds VK_DOWN
    EXPECT_EQ(HeldKeys(), "pad2");
}

TEST_F(Keys, AKeyHeldWithoutAnyMessageSeenCountsAsTheArrow)
{
    down[VK_DOWN] = true;  // held before the window had the keyboard
    EXPECT_EQ(HeldKeys(), "down");
}

TEST_F(Keys, LosingTheKeyboardForgetsTheKeypadKeys)
{
    Press(VK_END, 0x4F, false);
    ForgetKeyMessages();
    EXPECT_EQ(HeldKeys(), "") << "End held again later is the End key until its message says otherwise";
}

TEST_F(Keys, KeysCountOnlyWhileTheGamesWindowIsInFront)
{
    // The key state is the whole desktop's: Escape held in another program
    // must not end the game behind it.
    struct Case {
        const char* what;
        HWND main, front;
        const char* held;
    };
    const Case cases[] = {
        {"the game in front", gameWindow, gameWindow, "left escape"},
        {"another program in front", gameWindow, otherWindow, ""},
        {"nothing in front", gameWindow, nullptr, ""},
        {"no main window yet", nullptr, nullptr, ""},
    };
    down[VK_LEFT] = down[VK_ESCAPE] = true;
    for (const Case& c : cases) {
        mainWindow = c.main;
        windowInFront = c.front;
        TakePlatformEvent();  // the pass's message check
        EXPECT_EQ(HeldKeys(), c.held) << c.what;
    }
}

}  // namespace
