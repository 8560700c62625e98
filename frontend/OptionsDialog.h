// The options dialog shown before play, in its own window.
#pragma once

// Shows the dialog until it is confirmed or closed. True when confirmed (or
// when no window could show it and the settings as they stand were taken):
// GameSettings then holds the choices and their derived values, and the
// players' usesJoystick flags are set. False when the player closed it: nothing
// is written, and the caller ends the program.
bool RunOptionsDialog();
