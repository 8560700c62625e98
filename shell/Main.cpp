// Placeholder entry until the SDL layer lands: start-up and shutdown only.
#include "frontend/OptionsDialog.h"
#include "platform/Platform.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"

int main()
{
    SeedRandom();
    RunOptionsDialog();
    if (!CreateMainWindow()) quitCounter = 14;
    if (!OpenDisplay()) quitCounter = 14;
    ReleaseDisplay();
    return 0;
}
