// The start-up and shutdown pieces of the SDL layer that only the program's
// entry uses. Nothing here names SDL, so the entry stays free of it.
#pragma once

// Installs SDL's millisecond ticks as the game clock.
void InstallPlatformClock();

// Starts SDL's video. False when there is no display to show the game on (no
// X11 or Wayland display; SDL's invisible stand-in drivers count only when
// asked for by name), with a reason of at most `size` characters.
bool StartVideo(char* reason, int size);

// The mouse cursor over the game's window.
void HideCursor();
void ShowCursorAgain();

// Lets go of everything SDL still holds; the last call before the program ends.
void ClosePlatform();
