// What the game and the program's entry ask of the machine, and nothing more:
// start and end, the display and its frame, the keys, one pending system event
// per pass, whether the player is at the game and a wait for them, the
// joystick and the per-user folder. Each platform implements all
// of it: SDL in platform/sdl for the program, Win32 in platform/win32, and a
// headless layer (platform/headless) for tests. The calls go one way: the
// platform reads and writes no record of the game and never the settings file.
#pragma once
#include <cstdint>

#include "shell/Direction.h"

// ---- start and end, in the order the entry calls them -----------------------

// Starts the platform's video. False when there is no display to show the game
// on, with a reason of at most `size` characters.
bool StartVideo(char* reason, int size);
// The per-user folder for the settings file; false when there is none.
bool GetPreferenceFolder(char* folder, int size);
// The mouse cursor over the game.
void HideCursor();
void ShowCursorAgain();
// Lets go of everything the platform still holds; the last call of the program.
void ClosePlatform();

// ---- display ----------------------------------------------------------------

// The game draws into frameBase between BeginFrame and PresentFrame: pixel
// (x, y) of a display opened at width x height is frameBase[y * width + x], a
// palette index.
extern uint8_t* frameBase;
// Entry index & 255 of the 256-colour palette; all of them are set before
// OpenDisplay, and never changed afterwards.
void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);
// The window that owns the display, the keyboard focus and the events.
bool CreateMainWindow();

enum DisplayResult : uint8_t {
    DISPLAY_OPENED,        // the display shows a width x height frame
    DISPLAY_MODE_REFUSED,  // this size cannot be had; a smaller one may be tried
    DISPLAY_FAILED,        // no display at all (no window, no device)
};
// Opens the full-screen display at width x height, 8-bit palette indices; the
// size is then the display's own until ReleaseDisplay. After a refusal nothing
// is open and OpenDisplay may be called again with another size. The caller
// walks down the display modes and keeps the settings.
DisplayResult OpenDisplay(int32_t width, int32_t height);
bool BeginFrame();      // false: no frame this pass (display released or lost)
void ClearFrame();      // the whole frame to palette index 0, black
void PresentFrame();    // shows the frame, paced by the display
void ReleaseDisplay();  // safe to call more than once

// ---- keys, read as their state at the moment of the call --------------------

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
    KEY_PAUSE,  // P or the Pause key
    GAME_KEY_COUNT
};
bool KeyHeld(GameKey key);
// Each key's letter where keys are written down (the recorded runs): the
// arrows LRUD, player 2's keypad lrud, Escape E, the pause key P.
constexpr char GAME_KEY_LETTERS[GAME_KEY_COUNT + 1] = "LRUDlrudEP";
static_assert(GAME_KEY_LETTERS[GAME_KEY_COUNT - 1] != 0, "a letter for every key");
// True once for each press of the key since the last call for that key, also
// for a press too short for any pass to see it held (the Pause key's is);
// the repeats of a key held down do not count.
bool KeyPressed(GameKey key);

// ---- at most one pending system event per pass ------------------------------

enum PlatformEvent : uint8_t {
    PLATFORM_EVENT_NONE,     // nothing was pending
    PLATFORM_EVENT_QUIT,     // the system closed the window: the main loop ends at once
    PLATFORM_EVENT_OTHER,    // something else, already handled
    PLATFORM_EVENT_JOYSTICK_ARRIVED,  // a joystick plugged in during play is set up: read it from now on
    PLATFORM_EVENT_EXPOSED,  // handled, and the screen may have lost the picture: show it again
};
// Once a pass. The keys KeyHeld reads from then on are those held now: the
// keyboard's news is all taken in every pass, however much of it waits, and
// counts as no event; of the rest, at most one is taken.
PlatformEvent TakePlatformEvent();

// ---- the player at the game -------------------------------------------------

// False while the player cannot be playing: the game's window lacks the
// keyboard focus or is minimised (on Windows, also while the full-screen
// display is lost). The main loop then waits and the game stands still.
bool PlayerAtGame();
// Sleeps until the system has an event for the program, using no processor
// time meanwhile, and takes it as TakePlatformEvent does; after a while with
// nothing to take it may answer PLATFORM_EVENT_NONE.
PlatformEvent WaitForPlatformEvent();

// ---- joystick ---------------------------------------------------------------

// Finds and prepares the first attached joystick (and its force feedback);
// false when there is none to play with. Called once, after OpenDisplay; a
// joystick plugged in later is announced by PLATFORM_EVENT_JOYSTICK_ARRIVED.
bool SetUpJoystick();
// The direction the stick points in now, or the d-pad while the stick is
// centred; DIR_NONE when both are centred or the joystick is unusable.
Direction ReadJoystickDirection();
