// The rest of the machine in the browser: the clock, the settings folder, the
// pointer and the end of the program.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>

#include "platform/web/WebPage.h"
#include "shell/GameClock.h"

// The game clock: the page's milliseconds, less the time it spent hidden.
// While hidden it stands at the moment the page was hidden.
static bool hidden;
static double hiddenSince;  // emscripten_get_now() when hidden
static double timeHidden;   // in all, before that

static int32_t WebClock()
{
    const double now = hidden ? hiddenSince : emscripten_get_now();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(now - timeHidden)));
}

bool PageHidden() { return hidden; }

static EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    if (event->hidden && !hidden) {
        hidden = true;
        hiddenSince = emscripten_get_now();
        LetGoOfAllKeys();
    } else if (!event->hidden && hidden) {
        timeHidden += emscripten_get_now() - hiddenSince;
        hidden = false;
    }
    return EM_FALSE;
}

void StartClockPause()
{
    EmscriptenVisibilityChangeEvent status;
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden) {
        hidden = true;
        hiddenSince = emscripten_get_now();
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

void InstallPlatformClock()
{
    StartClockPause();
    SetClockSource(WebClock);
}

// The page always has its canvas; a page without one shows nothing.
bool StartVideo(char* reason, int size)
{
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#screen", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        snprintf(reason, static_cast<size_t>(size), "the page has no canvas to show the game on");
        return false;
    }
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
    WebShowEndScreen();
}
