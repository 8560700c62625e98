// The main window: class "Window", titled "Grottix", a pop-up that owns the
// display, the joystick's cooperative level and the message queue; its
// messages (the message check), whether the player is at it, and the wait for
// them. It draws nothing of its own. The keys are read as states: keyboard
// messages only tell which key is which, and which were pressed.
#include "platform/Platform.h"
#include "platform/win32/Win32Joystick.h"
#include "platform/win32/Win32Platform.h"

HWND mainWindow;
bool windowInFront;  // noted by the message check, once a pass

constexpr int ICON_GROUP_PROGRAM = 104;

bool CreateMainWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = moduleInstance;
    windowClass.hIcon = LoadIconA(moduleInstance, MAKEINTRESOURCEA(ICON_GROUP_PROGRAM));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "Window";
    if (!RegisterClassA(&windowClass)) {
        ShowMessageBox("Error", "Error: RegisterClass");
        return false;
    }
    HWND window = CreateWindowExA(0, "Window", "Grottix", WS_POPUP | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, moduleInstance, nullptr);
    if (!window) {
        ShowMessageBox("Error", "Error: CreateWindow");
        return false;
    }
    mainWindow = window;
    return true;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        ReleaseDisplay();
        ShowCursor(TRUE);
        ShowCursor(TRUE);
        PostQuitMessage(0);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Enter: a window and back; the first press only, not its repeats.
        if (wParam == VK_RETURN && (lParam & (1 << 29))) {
            if (!(lParam & (1 << 30))) ToggleWindowed();
            return 0;
        }
        break;
    case WM_SYSCHAR:
        if (wParam == VK_RETURN) return 0;  // no beep for Alt+Enter
        break;
    case WM_SYSCOMMAND:
        // Alt or F10 alone would hold the game in the system menu's loop.
        if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
        break;
    case WM_ACTIVATEAPP:
        if (!wParam) ForgetKeyMessages();
        if (wParam) pictureSpoilt = true;  // back in front: whatever covered the picture is gone
        break;
    case WM_DEVICECHANGE:
        NoteJoystickDevices();
        break;
    case WM_SIZE:
        DisplayAreaChanged();
        pictureSpoilt = true;
        break;
    case WM_DISPLAYCHANGE:
        DisplaySizeChanged();
        pictureSpoilt = true;
        break;
    case WM_PAINT: pictureSpoilt = true; break;
    case WM_SETCURSOR:
        // Over the picture of the game in a window: no pointer. Elsewhere (the
        // title bar, the borders, the bars beside the picture) the usual ones.
        if (displayWindowed && reinterpret_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT &&
            PointerOverPicture()) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_ERASEBKGND:
        pictureSpoilt = true;
        // Something uncovered the window: instead of black, the next pass
        // shows the whole frame again (and the bars beside it), on either path.
        if (presentPath != PRESENT_NONE) {
            DisplayAreaChanged();
            return 1;
        }
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool pictureSpoilt;

// The pass's event, or PLATFORM_EVENT_EXPOSED after a message that may have
// cost the screen its picture (sent messages reach the window inside the peeks).
static PlatformEvent SpoiltOr(PlatformEvent event)
{
    if (!pictureSpoilt) return event;
    pictureSpoilt = false;
    return PLATFORM_EVENT_EXPOSED;
}

// The message check: at most one message of any window per pass. Keyboard
// messages do not count: they only tell which key is which (the keys
// themselves are read as states), so all of them up to the pass's one other
// message are taken at once; system keys among them still go to the window
// (Alt+F4, Alt+Enter). With nothing pending that is one look at the queue
// (under Wine each asks the server). The check also notes whether the game's
// window is in front, for the keys of the pass.
PlatformEvent TakePlatformEvent()
{
    windowInFront = mainWindow && foregroundWindow() == mainWindow;  // once a pass, not for every key
    if (JoystickPass()) return PLATFORM_EVENT_JOYSTICK_ARRIVED;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return PLATFORM_EVENT_QUIT;
        const UINT kind = message.message;
        if (kind < WM_KEYFIRST || kind > WM_KEYLAST) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            return SpoiltOr(PLATFORM_EVENT_OTHER);
        }
        if (kind == WM_KEYDOWN || kind == WM_KEYUP || kind == WM_SYSKEYDOWN || kind == WM_SYSKEYUP)
            NoteKeyMessage(kind, message.lParam);
        if (kind == WM_KEYDOWN) NoteKeyPress(message.wParam, message.lParam);
        if (kind == WM_SYSKEYDOWN || kind == WM_SYSKEYUP || kind == WM_SYSCHAR) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return SpoiltOr(PLATFORM_EVENT_NONE);
}

// The player is at the game while its window is in front (as the last message
// check found it), not minimised, and owns its full-screen display.
bool PlayerAtGame() { return windowInFront && !IsIconic(mainWindow) && !FullScreenDisplayLost(); }

// Asleep until a message is there, also one already seen and left waiting;
// the timeout only bounds the sleep.
PlatformEvent WaitForPlatformEvent()
{
    MsgWaitForMultipleObjectsEx(0, nullptr, 500, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return TakePlatformEvent();
}
