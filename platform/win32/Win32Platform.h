// What the files of the Win32 layer share: the module, the main window, the
// display's presentation state, and the seams the layer's own tests use.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>

extern HINSTANCE moduleInstance;  // saved at start-up
extern HWND mainWindow;           // null until CreateMainWindow succeeds

// Reports: a message box (the caption "Error" for the window's failures, with
// the error icon and no owner; others owned by the main window, OK only) and
// a line of debugger output. Both also go to standard error for test logs.
void ShowMessageBox(const char* caption, const char* text);
void DebugOutput(const char* text);
// Tests take the reports here instead (caption null for a debug line).
typedef void (*ReportCatcher)(const char* caption, const char* text);
extern ReportCatcher reportCatcher;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Set by the window's messages after which the screen may have lost the
// picture (painted, resized, back in front); the message check answers
// PLATFORM_EVENT_EXPOSED once for it.
extern bool pictureSpoilt;
// The exclusive full-screen display is another program's: its surfaces cannot
// be had back yet (they are restored here as soon as they can be).
bool FullScreenDisplayLost();

// How the frame reaches the screen.
enum PresentPath : uint8_t {
    PRESENT_NONE,         // display closed or released
    PRESENT_DIRECTDRAW,   // exclusive full-screen 8-bit mode, flipping pair of surfaces
    PRESENT_GDI,          // StretchDIBits from the 8-bit frame, palette as the colour table
};
extern PresentPath presentPath;
extern bool displayWindowed;  // Alt+Enter: in a window instead of full screen
extern int32_t displayWidth, displayHeight;  // the size OpenDisplay opened

// Alt+Enter: full screen to a window and back, on either path.
void ToggleWindowed();
// The window's area changed: the GDI picture is laid out afresh.
void DisplayAreaChanged();
// The desktop changed its size (WM_DISPLAYCHANGE).
void DisplaySizeChanged();
// In a window the pointer shows outside the game's picture only.
bool PointerOverPicture();

// Where the picture of a w x h frame goes in an area of areaW x areaH pixels:
// as large as fits with the aspect kept, centred (whole multiples not needed).
struct ShownRect {
    int x, y, width, height;
};
ShownRect FitFrame(int frameWidth, int frameHeight, int areaWidth, int areaHeight);

// Sets a display mode through DirectDraw: tests refuse some sizes with their own.
// Answers the result of IDirectDraw::SetDisplayMode (0 for success).
typedef HRESULT (*DisplayModeSetter)(void* directDraw, int width, int height);
extern DisplayModeSetter displayModeSetter;
// Lists the 8-bit display modes DirectDraw offers (at most `capacity` of
// them into `modes`) and answers how many; tests list their own.
struct DisplayModeSize {
    int32_t width, height;
};
typedef int (*DisplayModeLister)(void* directDraw, DisplayModeSize* modes, int capacity);
extern DisplayModeLister displayModeLister;
// Forces the GDI path (no DirectDraw at all), for tests and benchmarks.
extern bool directDrawDisabled;
// True (the default): the passes keep to the frame pacer. Benchmarks turn it off.
extern bool framePacing;
// Frames that went out (a flip, or a GDI present that sent something).
extern uint32_t framesPresented;

// Keys: the key-state query (GetAsyncKeyState unless a test puts its own).
// It answers for the whole desktop, so keys count only while the window in
// front (GetForegroundWindow unless a test puts its own) is the main window,
// as the last message check (TakePlatformEvent) found it.
typedef SHORT(WINAPI* AsyncKeyStateSource)(int virtualKey);
extern AsyncKeyStateSource asyncKeyState;
typedef HWND(WINAPI* ForegroundWindowSource)();
extern ForegroundWindowSource foregroundWindow;
extern bool windowInFront;  // the main window was in front at the last message check
// The keyboard messages seen by the window, by scan code: tells the keypad's
// 1, 3 and 2 (Num Lock off) from End, Page Down and Down, which share their
// virtual keys. Index: scan code (0..127) + 128 for extended keys.
extern uint8_t scanCodeHeld[256];
void NoteKeyMessage(UINT message, LPARAM lParam);
void ForgetKeyMessages();  // the window lost the keyboard: every key up
// A key-down message: a first press (not a repeat) is noted for KeyPressed.
void NoteKeyPress(WPARAM virtualKey, LPARAM lParam);
