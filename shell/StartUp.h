// The steps of start-up that are the game's own, between the options dialog
// and the main loop; the program's entry (Main.cpp) calls them in order.
#pragma once

// Every subsystem back to its program-start values, each through its own
// reset: the shared records, the cave world, the play rules, the players'
// input, the drawing's counters and the main loop.
void ResetProgram();

// Fills the display's palette from GamePalette, entry by entry.
void LoadPalette();

// Opens the display at the chosen size. A size the display refuses starts the
// fall back: screenIndex goes down one row of ScreenModeTable, the size is
// taken from it and the settings file is rewritten, before each new attempt.
// False when even 640 x 480 is refused (screenIndex is then -1 and the file
// holds 0) or when there is no display at all.
bool OpenDisplayWithFallback();
