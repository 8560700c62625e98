// The program's entry: start-up, the main loop and shutdown.
#include <cstdio>

#include "assets/Assets.h"
#include "frontend/OptionsDialog.h"
#include "frontend/Settings.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "player/Player.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"

int main()
{
    InstallPlatformClock();
    SeedRandom();

    char folder[1024];
    if (GetPreferenceFolder(folder, sizeof folder)) SetSettingsFolder(folder);

    char reason[256];
    if (!StartVideo(reason, sizeof reason)) {
        fprintf(stderr, "grottix: no display to show the game on: %s\n", reason);
        ClosePlatform();
        return 1;
    }

    RunOptionsDialog();  // closing it ends the program there
    HideCursor();
    for (int i = 0; i < 256; i++) SetPaletteEntry(i, GamePalette[3 * i], GamePalette[3 * i + 1], GamePalette[3 * i + 2]);
    if (!CreateMainWindow()) quitCounter = 14;
    if (!OpenDisplay()) quitCounter = 14;
    joystickAvailable = SetUpJoystick();

    const bool started = quitCounter < 14;
    if (started) RunMainLoop();

    ReleaseDisplay();
    ShowCursorAgain();
    ClosePlatform();
    return started ? 0 : 1;
}
