// The rest of the machine in the browser: the hidden page and the player at
// the game, the settings folder, the pointer and the end of the program.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>

#include "platform/web/WebPage.h"
#include "shell/GameClock.h"

// While the page is hidden (another tab, the browser minimised) or without
// the focus, the player is away: the main loop waits and the game's clock
// stands still; shown again, the game goes on where it stood, without
// catching up. A hidden page shows no frames, so the game may be waiting in
// PresentFrame instead of in the main loop's wait: the page holds the clock
// itself from the moment it is hidden (holds nest with the main loop's).
static bool hidden;

bool PageHidden() { return hidden; }

bool PlayerAtGame() { return !hidden && PageFocused(); }

static void PageShown(bool shown)
{
    if (shown == !hidden) return;
    hidden = !shown;
    if (hidden) {
        HoldGameClock();
        LetGoOfAllKeys();
    } else {
        ReleaseGameClock();
    }
}

static EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    PageShown(!event->hidden);
    return EM_FALSE;
}

void StartWatchingThePage()
{
    EmscriptenVisibilityChangeEvent status;
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) PageShown(!status.hidden);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

// The page always has its canvas; a page without one shows nothing.
bool StartVideo(char* reason, int size)
{
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#screen", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        snprintf(reason, static_cast<size_t>(size), "the page has no canvas to show the game on");
        return false;
    }
    StartWatchingThePage();
    return true;
}

// The settings file lives in a folder of emscripten's file system; its bytes
// are kept in the page's localStorage (library_page.js).
bool GetPreferenceFolder(char* folder, int size)
{
    static const char SETTINGS_FOLDER[] = "/grottix";
    if (size < static_cast<int>(sizeof SETTINGS_FOLDER)) return false;
    memcpy(folder, SETTINGS_FOLDER, sizeof SETTINGS_FOLDER);
    WebPrepareSettingsFolder(folder);
    return true;
}

void HideCursor() { WebShowPointer(0); }
void ShowCursorAgain() { WebShowPointer(1); }

// The desktop program would end here: the page shows its end screen instead.
void ClosePlatform()
{
    ReleaseDisplay();
    emscripten_html5_remove_all_event_listeners();
    WebShowEndScreen();
}
