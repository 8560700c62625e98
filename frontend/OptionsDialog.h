// The options dialog shown before play, in its own window.
#pragma once

// Shows the dialog until it is confirmed. On return GameSettings holds the
// confirmed choices and their derived values, and the players' usesJoystick
// flags are set. Closing the dialog's window ends the program with status 0
// without writing the settings file.
void RunOptionsDialog();
