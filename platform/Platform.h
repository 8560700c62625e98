// What the game asks of the machine: the display and its frame, the keys, one
// pending system event per pass, the joystick, message boxes and debug lines.
// Two layers implement it: the SDL layer (platform/sdl) for the program and a
// headless one (platform/headless) for tests. Nothing here names SDL.
#pragma once
#include <cstdint>

#include "shell/GameState.h"

// Display. The game draws into frameBase between BeginFrame and PresentFrame:
// pixel (x, y) is frameBase[y * screenWidth + x], a palette index.
extern uint8_t* frameBase;
void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);
bool CreateMainWindow();
bool OpenDisplay();
bool BeginFrame();    // false: no frame this pass (display released or lost)
void ClearFrame();
void PresentFrame();
void ReleaseDisplay();  // safe to call more than once

// Keys, read as the state at the moment of the call.
enum GameKey : uint8_t {
    KEY_LEFT,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_PAD1,
    KEY_PAD3,
    KEY_PAD5,
    KEY_PAD2,
    KEY_ESCAPE,
    GAME_KEY_COUNT
};
bool KeyHeld(GameKey key);

// At most one pending system event per pass.
enum PlatformEvent : uint8_t {
    PLATFORM_EVENT_NONE,   // nothing was pending
    PLATFORM_EVENT_QUIT,   // the system closed the window: the main loop ends at once
    PLATFORM_EVENT_OTHER,  // something else, already handled
};
PlatformEvent TakePlatformEvent();

// Joystick and force feedback.
bool SetUpJoystick();
bool PrepareJoystick();
Direction ReadJoystickDirection();
bool ZELKO_FF_Creation_Effets(uint32_t effectMask);

// Reports.
void ShowMessageBox(const char* caption, const char* text);
void DebugOutput(const char* text);

// The per-user folder for the settings file; false when there is none.
bool GetPreferenceFolder(char* folder, int size);
