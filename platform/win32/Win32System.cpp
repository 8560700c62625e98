// The rest of the machine on Windows: the keys, reports, the per-user folder
// and the cursor.
#include "platform/win32/Win32Platform.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/Platform.h"

HINSTANCE moduleInstance = GetModuleHandleA(nullptr);  // the instance WinMain would be given

// Keys. The keypad keys of player 2 give VK_NUMPADn with Num Lock on and the
// keys printed under the digits with it off: End, Page Down, Clear and Down.
// End, Page Down and Down have keys of their own too, told apart from the
// keypad's by the extended flag of their messages.
AsyncKeyStateSource asyncKeyState = GetAsyncKeyState;
ForegroundWindowSource foregroundWindow = GetForegroundWindow;
uint8_t scanCodeHeld[256];

constexpr int SCAN_PAD1 = 0x4F, SCAN_PAD3 = 0x51, SCAN_PAD2 = 0x50;
constexpr int EXTENDED = 128;

static bool Held(int virtualKey)
{
    return (asyncKeyState(virtualKey) & 0x8000) != 0;
}

void NoteKeyMessage(UINT message, LPARAM lParam)
{
    const int scan = static_cast<int>((lParam >> 16) & 0x7F) + ((lParam >> 24) & 1 ? EXTENDED : 0);
    scanCodeHeld[scan] = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

void ForgetKeyMessages()
{
    memset(scanCodeHeld, 0, sizeof scanCodeHeld);
}

// A key of the keypad with Num Lock off: its virtual key held, and the last
// messages say it was the keypad's key and not the other one.
static bool KeypadHeld(int numLockKey, int otherKey, int scan)
{
    return Held(numLockKey) || (Held(otherKey) && scanCodeHeld[scan] != 0);
}

bool KeyHeld(GameKey key)
{
    // Keys typed into another program are not the game's.
    if (!windowInFront) return false;
    switch (key) {
    case KEY_LEFT: return Held(VK_LEFT);
    case KEY_RIGHT: return Held(VK_RIGHT);
    case KEY_UP: return Held(VK_UP);
    case KEY_DOWN:  // not when only the keypad's 2 holds VK_DOWN
        return Held(VK_DOWN) && (scanCodeHeld[SCAN_PAD2 + EXTENDED] || !scanCodeHeld[SCAN_PAD2]);
    case KEY_PAD1: return KeypadHeld(VK_NUMPAD1, VK_END, SCAN_PAD1);
    case KEY_PAD3: return KeypadHeld(VK_NUMPAD3, VK_NEXT, SCAN_PAD3);
    case KEY_PAD5: return Held(VK_NUMPAD5) || Held(VK_CLEAR);
    case KEY_PAD2: return KeypadHeld(VK_NUMPAD2, VK_DOWN, SCAN_PAD2);
    case KEY_ESCAPE: return Held(VK_ESCAPE);
    case KEY_PAUSE: return Held('P') || Held(VK_PAUSE);
    case GAME_KEY_COUNT: break;
    }
    return false;
}

// Presses, from the window's key-down messages (not their repeats): the Pause
// key's release comes with its press, so its state is never seen held.
static bool keyPresses[GAME_KEY_COUNT];

void NoteKeyPress(WPARAM virtualKey, LPARAM lParam)
{
    if (lParam & (1 << 30)) return;  // the key was down already: a repeat
    switch (virtualKey) {
    case VK_LEFT: keyPresses[KEY_LEFT] = true; break;
    case VK_RIGHT: keyPresses[KEY_RIGHT] = true; break;
    case VK_UP: keyPresses[KEY_UP] = true; break;
    case VK_DOWN: keyPresses[KEY_DOWN] = true; break;
    case VK_ESCAPE: keyPresses[KEY_ESCAPE] = true; break;
    case 'P':
    case VK_PAUSE: keyPresses[KEY_PAUSE] = true; break;
    default: break;
    }
}

bool KeyPressed(GameKey key)
{
    if (key >= GAME_KEY_COUNT) return false;
    const bool pressed = keyPresses[key];
    keyPresses[key] = false;
    return pressed;
}

// Reports: message boxes owned by the main window, debug lines to the
// debugger, and both to standard error as well, where test logs read them.
ReportCatcher reportCatcher;

void ShowMessageBox(const char* caption, const char* text)
{
    if (reportCatcher) {
        reportCatcher(caption, text);
        return;
    }
    fprintf(stderr, "%s: %s\n", caption, text);
    const bool error = strcmp(caption, "Error") == 0;
    MessageBoxA(error ? nullptr : mainWindow, text, caption, error ? MB_ICONERROR : MB_OK);
}

void DebugOutput(const char* text)
{
    if (reportCatcher) {
        reportCatcher(nullptr, text);
        return;
    }
    OutputDebugStringA(text);
    fputs(text, stderr);
}

// %APPDATA%\Grottix\, made when missing (the Windows folder is not writable
// for ordinary users), in UTF-8 as the settings file takes its paths: read
// through the wide calls, so that a user name outside the code page works too.
bool GetPreferenceFolder(char* folder, int size)
{
    wchar_t path[MAX_PATH + 16];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return false;
    wcscat(path, L"\\Grottix");
    if (!CreateDirectoryW(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    wcscat(path, L"\\");
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path, -1, folder, size, nullptr, nullptr) > 0;
}

// Windows always has a desktop to show the game on; the dialog's controls
// get the look of the system's own (the manifest asks for version 6).
bool StartVideo(char* reason, int size)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (GetSystemMetrics(SM_CXSCREEN) <= 0) {
        snprintf(reason, static_cast<size_t>(size), "the desktop has no screen");
        return false;
    }
    return true;
}

// Start-up hides the cursor here and again when the display opens; shutdown
// shows it twice.
void HideCursor()
{
    ShowCursor(FALSE);
}

void ShowCursorAgain()
{
    ShowCursor(TRUE);
    ShowCursor(TRUE);
}

void ClosePlatform() {}
