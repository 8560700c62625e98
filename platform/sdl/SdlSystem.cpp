// The rest of the machine on SDL: the keys, reports, the per-user folder, the
// cursor, and starting and stopping SDL itself.
#include <cstdio>
#include <cstring>

#include "platform/sdl/SdlPlatform.h"

// SDL's invisible drivers: nobody would see the game on them.
static bool InvisibleDriver(const char* name)
{
    return name && (strcmp(name, "offscreen") == 0 || strcmp(name, "dummy") == 0);
}

static bool InvisibleDriverAskedFor()
{
    return InvisibleDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

bool StartVideo(char* reason, int size)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        snprintf(reason, static_cast<size_t>(size), "%s", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (InvisibleDriver(driver) && !InvisibleDriverAskedFor()) {
        snprintf(reason, static_cast<size_t>(size), "neither an X11 nor a Wayland display was found");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// The cursor over the game: hidden while it plays.
void HideCursor()
{
    SDL_ShowCursor(SDL_DISABLE);
}

void ShowCursorAgain()
{
    SDL_ShowCursor(SDL_ENABLE);
}

void ClosePlatform()
{
    SDL_Quit();
}

static const uint8_t* SdlKeyboardState()
{
    return SDL_GetKeyboardState(nullptr);
}
KeyboardStateSource keyboardStateSource = SdlKeyboardState;

// The keys of each game key; SDL_SCANCODE_UNKNOWN (0) is never held.
static const SDL_Scancode keyScancodes[GAME_KEY_COUNT][2] = {
    {SDL_SCANCODE_LEFT},   {SDL_SCANCODE_RIGHT}, {SDL_SCANCODE_UP},   {SDL_SCANCODE_DOWN},
    {SDL_SCANCODE_KP_1},   {SDL_SCANCODE_KP_3},  {SDL_SCANCODE_KP_5}, {SDL_SCANCODE_KP_2},
    {SDL_SCANCODE_ESCAPE}, {SDL_SCANCODE_P, SDL_SCANCODE_PAUSE},
};

bool KeyHeld(GameKey key)
{
    if (key >= GAME_KEY_COUNT) return false;
    const uint8_t* state = keyboardStateSource();
    return state && (state[keyScancodes[key][0]] || state[keyScancodes[key][1]]);
}

// Presses, from the key events as the event pump takes them: the Pause key's
// release comes with its press, so its state is never seen held.
static bool keyPresses[GAME_KEY_COUNT];

void NoteKeyPress(SDL_Scancode scancode)
{
    if (scancode == SDL_SCANCODE_UNKNOWN) return;
    for (int key = 0; key < GAME_KEY_COUNT; ++key)
        if (keyScancodes[key][0] == scancode || keyScancodes[key][1] == scancode) keyPresses[key] = true;
}

bool KeyPressed(GameKey key)
{
    if (key >= GAME_KEY_COUNT) return false;
    const bool pressed = keyPresses[key];
    keyPresses[key] = false;
    return pressed;
}

// Every report also goes to standard error, where it can be read when no box
// can be shown (no display) and in test logs.
void ShowMessageBox(const char* caption, const char* text)
{
    fprintf(stderr, "%s: %s\n", caption, text);
    if (InvisibleDriverAskedFor() || InvisibleDriver(SDL_GetCurrentVideoDriver())) return;
    Uint32 flags = strcmp(caption, "Error") == 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, caption, text, mainWindow);
}

void SdlFailureText(const char* what, char* text, int size)
{
    const char* reason = SDL_GetError();
    snprintf(text, static_cast<size_t>(size), "%s: %s", what, reason && *reason ? reason : "SDL gives no reason");
}

void ReportSdlFailure(const char* caption, const char* what)
{
    char text[512];
    SdlFailureText(what, text, sizeof text);
    ShowMessageBox(caption, text);
}

void DebugOutput(const char* text)
{
    fputs(text, stderr);
}

bool GetPreferenceFolder(char* folder, int size)
{
    char* path = SDL_GetPrefPath("", "Grottix");
    if (!path) return false;
    bool fits = static_cast<int>(strlen(path)) < size;
    if (fits) memcpy(folder, path, strlen(path) + 1);
    SDL_free(path);
    return fits;
}
