// The keys in the browser: KeyboardEvent.code names the key where it sits,
// whatever the layout and Num Lock say (the keypad's codes stay the same with
// Num Lock off). Held keys are kept from the page's key events; the game reads
// them as states, and each first press (not its repeats) for KeyPressed. The
// keys the game uses do nothing else on the page (no scrolling); all of them
// are let go when the page loses the focus, and the player is away then.
#include <emscripten/html5.h>

#include <cstring>

#include "platform/web/WebPage.h"

// The keys of each game key (a second one where there is one).
static const char* const keyCodes[GAME_KEY_COUNT][2] = {
    {"ArrowLeft"}, {"ArrowRight"}, {"ArrowUp"}, {"ArrowDown"}, {"Numpad1"},
    {"Numpad3"},   {"Numpad5"},    {"Numpad2"}, {"Escape"},    {"KeyP", "Pause"},
};
static bool keyHeld[GAME_KEY_COUNT];
static bool keyPressed[GAME_KEY_COUNT];
static bool pageFocused = true;  // the page the player just confirmed the form on

static int GameKeyOf(const char* code)
{
    for (int key = 0; key < GAME_KEY_COUNT; key++)
        for (const char* keyCode : keyCodes[key])
            if (keyCode && strcmp(code, keyCode) == 0) return key;
    return -1;
}

static bool IsEnter(const char* code) { return strcmp(code, "Enter") == 0 || strcmp(code, "NumpadEnter") == 0; }

static EM_BOOL KeyChanged(int eventType, const EmscriptenKeyboardEvent* event, void*)
{
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && event->altKey && IsEnter(event->code)) {
        if (!event->repeat) WebToggleFullScreen();  // Alt+Enter, as on the desktop
        return EM_TRUE;
    }
    const int key = GameKeyOf(event->code);
    if (key < 0) return EM_FALSE;  // the browser's own keys stay the browser's
    keyHeld[key] = down;
    if (down && !event->repeat) keyPressed[key] = true;
    return EM_TRUE;
}

static EM_BOOL FocusChanged(int eventType, const EmscriptenFocusEvent*, void*)
{
    const bool inFront = eventType == EMSCRIPTEN_EVENT_FOCUS;
    pageFocused = inFront;
    if (!inFront) LetGoOfAllKeys();
    JoystickFocusChanged(inFront);
    return EM_FALSE;
}

void LetGoOfAllKeys() { memset(keyHeld, 0, sizeof keyHeld); }

void StartKeys()
{
    LetGoOfAllKeys();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, KeyChanged);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, KeyChanged);
    // The window's own focus: not caught on the way to the page's elements,
    // whose focus moving between them (a click on the button) changes nothing.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, FocusChanged);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, FocusChanged);
}

bool KeyHeld(GameKey key)
{
    return key < GAME_KEY_COUNT && keyHeld[key];
}

bool KeyPressed(GameKey key)
{
    if (key >= GAME_KEY_COUNT) return false;
    const bool pressed = keyPressed[key];
    keyPressed[key] = false;
    return pressed;
}

bool PageFocused() { return pageFocused; }
