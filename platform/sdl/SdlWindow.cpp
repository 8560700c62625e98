// The main window on SDL: one window titled "Grottix" covering the desktop,
// its events, whether the player is at it, the wait for its events, and
// Alt+Enter.
#include "platform/sdl/SdlPlatform.h"

SDL_Window* mainWindow;

// Why the player is away from the game, as the window's events tell it: 0
// while the window has the keyboard focus and shows.
enum : uint8_t { AWAY_WITHOUT_FOCUS = 1, AWAY_MINIMISED = 2 };
static uint8_t playerAway;

bool CreateMainWindow()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ReportSdlFailure("Error", "Could not start SDL's video");
        return false;
    }
    // Full screen, the window is also made as large as the screen, so that it
    // covers it even where no window manager answers the full-screen request.
    // A window starts at the smallest display size; OpenDisplay gives it its own.
    const SDL_Rect smallest = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480};
    SDL_Rect place = smallest;
    if (displayFullScreen && SDL_GetDisplayBounds(0, &place) != 0) place = smallest;
    Uint32 flags = displayFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    mainWindow = SDL_CreateWindow("Grottix", place.x, place.y, place.w, place.h, flags);
    playerAway = 0;  // a new window is in front
    if (!mainWindow) {
        ReportSdlFailure("Error", "Could not create the game's window");
        return false;
    }
    // Keyboard and joystick are read as states; these events would only fill
    // the queue.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_KEYUP, SDL_IGNORE);
    SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
    SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
    SDL_StopTextInput();
    return true;
}

// Alt+Enter. The window is also placed and sized by hand each way, so that the
// switch shows where no window manager answers SDL's full-screen request.
static void ToggleFullScreen()
{
    if (!mainWindow) return;
    showWholeFrame = true;
    const int width = displayWidth, height = displayHeight;
    bool full = (SDL_GetWindowFlags(mainWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full) {
        SDL_SetWindowFullscreen(mainWindow, 0);
        SDL_SetWindowSize(mainWindow, width, height);
        SDL_SetWindowPosition(mainWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(mainWindow), &bounds) == 0) {
        SDL_SetWindowPosition(mainWindow, bounds.x, bounds.y);
        SDL_SetWindowSize(mainWindow, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(mainWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowSize(mainWindow, width, height);  // kept for the next switch to a window
}

void (*sdlPassHook)();

// The window's focus: the joystick reads nothing while the window is in the
// background, and the player is away.
static void WindowFocusChanged(bool hasFocus)
{
    JoystickFocusChanged(hasFocus);
    if (hasFocus)
        playerAway &= ~AWAY_WITHOUT_FOCUS;
    else
        playerAway |= AWAY_WITHOUT_FOCUS;
}

bool PlayerAtGame() { return playerAway == 0; }

// A key's event. The keys themselves are read as states (KeyHeld); a first
// press (not its repeats) is noted for KeyPressed, and Alt+Enter acts here.
static void HandleKeyEvent(const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    NoteKeyPress(event.key.keysym.scancode);
    if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)) ToggleFullScreen();
}

// Any other event: what it does, PLATFORM_EVENT_QUIT when the loop must end
// and PLATFORM_EVENT_EXPOSED when the screen may have lost the picture.
static PlatformEvent HandleSystemEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        return PLATFORM_EVENT_QUIT;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // Closed from outside: the display goes now, the loop ends at once.
            ReleaseDisplay();
            return PLATFORM_EVENT_QUIT;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            WindowFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            WindowFocusChanged(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            playerAway |= AWAY_MINIMISED;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                playerAway &= ~AWAY_MINIMISED;
            // What the screen shows may be gone: the next present sends everything.
            showWholeFrame = true;
            return PLATFORM_EVENT_EXPOSED;
        }
        return PLATFORM_EVENT_OTHER;
    case SDL_RENDER_TARGETS_RESET:
        showWholeFrame = true;
        return PLATFORM_EVENT_EXPOSED;
    case SDL_RENDER_DEVICE_RESET:
        // The textures went with the device: a new one, filled by the next present.
        if (displayRenderer && frameTexture) MakeFrameTexture();
        showWholeFrame = true;
        return PLATFORM_EVENT_EXPOSED;
    default:
        return PLATFORM_EVENT_OTHER;
    }
}

// The message check. Every pass pumps SDL's queue, which is also when SDL
// brings its keyboard state up to date: the keys a pass reads are the keys
// held in that pass, however many events wait. The keyboard's events
// (presses, repeats, releases) are all taken then, as they only tell of keys
// already read as states; then the joystick's pass, and at most one other event.
PlatformEvent TakePlatformEvent()
{
    if (sdlPassHook) sdlPassHook();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP) == 1) HandleKeyEvent(event);
    if (JoystickPass()) return PLATFORM_EVENT_JOYSTICK_ARRIVED;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return PLATFORM_EVENT_NONE;
    return HandleSystemEvent(event);
}

// Asleep until an event comes, then the keyboard's events and at most one
// other as a pass takes them (no pass runs: no hook, no joystick). Without a
// joystick SDL sleeps in the window system's own wait; with one open it would
// look every millisecond (a few per cent of a core), so then the layer looks
// itself, every 50 ms. The timeout only bounds the sleep.
PlatformEvent WaitForPlatformEvent()
{
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) || SDL_NumJoysticks() <= 0) {
        SDL_WaitEventTimeout(nullptr, 500);  // the event stays in the queue
    } else {
        for (int i = 0; i < 10; ++i) {
            SDL_PumpEvents();
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
            SDL_Delay(50);
        }
    }
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP) == 1) HandleKeyEvent(event);
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return PLATFORM_EVENT_NONE;
    return HandleSystemEvent(event);
}
