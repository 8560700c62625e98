// The program's entry: start-up, the main loop and shutdown, over whichever
// platform the program is linked with. The game clock is started here and
// nowhere else; shutdown happens here and nowhere else.
#include <cstdio>

#include "frontend/OptionsDialog.h"
#include "frontend/Settings.h"
#include "platform/Platform.h"
#include "player/Player.h"
#include "shell/GameClock.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "shell/StartUp.h"
#include "tools/runs/PassRecorder.h"

int main()
{
    StartGameClock();
    SeedRandom();

    char folder[1024];
    if (GetPreferenceFolder(folder, sizeof folder)) SetSettingsFolder(folder);

    char reason[256];
    if (!StartVideo(reason, sizeof reason)) {
        fprintf(stderr, "grottix: no display to show the game on: %s\n", reason);
        ClosePlatform();
        return 1;
    }

    if (!RunOptionsDialog()) {  // closed without confirming: nothing written, the program ends
        ClosePlatform();
        return 0;
    }
    HideCursor();
    LoadPalette();
    if (!CreateMainWindow()) quitCounter = QUIT_COUNT;
    if (!OpenDisplayWithFallback()) quitCounter = QUIT_COUNT;
    joystickAvailable = SetUpJoystick();

    const bool started = quitCounter < QUIT_COUNT;
    if (started) {
        StartPassRecording();  // a recording build: the clock held by hand from here, pass by pass
        RunMainLoop();
        EndPassRecording();
    }

    ReleaseDisplay();
    ShowCursorAgain();
    ClosePlatform();
    return started ? 0 : 1;
}
