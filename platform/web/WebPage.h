// The browser's layer: platform/Platform.h over a web page, with emscripten's
// HTML5 calls and a few of the page's own (library_page.js). The game runs in
// one long main() that waits for the browser's next frame (ASYNCIFY), so the
// page stays alive while the game's loop runs as it does everywhere else.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

// What the parts of the layer share.

// True (the default): PresentFrame returns at the browser's next frame, paced.
// The present benchmark turns it off to time the present alone.
extern bool webFramePacing;

// The keys are the game's from CreateMainWindow on (WebKeys.cpp): before that
// they belong to the options form. PageFocused: the window has the focus.
void StartKeys();
void LetGoOfAllKeys();
bool PageFocused();

// Whether the page is hidden (WebSystem.cpp); StartVideo starts watching. The
// player is away while it is, or while the window lacks the focus.
void StartWatchingThePage();
bool PageHidden();

// Once per pass, from TakePlatformEvent (WebJoystick.cpp): the rumble moves
// on, and true when the game had no pad and one has come up since.
bool JoystickPass();
// The page in front with the focus, or not (WebKeys.cpp tells): the pads are
// read only while it is.
void JoystickFocusChanged(bool inFront);

// Why the canvas is not ready (WebPrepareCanvas).
enum : int { CANVAS_MISSING = 1, CANVAS_WITHOUT_2D = 2 };

// The page's own calls (library_page.js).
extern "C" {
void WebPrepareSettingsFolder(const char* folder);
int WebPrepareCanvas();  // 0 ready, CANVAS_MISSING, CANVAS_WITHOUT_2D
int WebOpenCanvas(int width, int height, const void* pixels);
void WebPutRects(const void* rects, int count);
void WebCloseCanvas();
void WebShowPointer(int shown);
void WebToggleFullScreen();
void WebShowEndScreen();
void WebShowNotice(const char* caption, const char* text);
void WebRumble(int index, int milliseconds, double strong, double weak);
int WebHasGamepads();
}
