/*
 * Resets the game's subsystems, fills the palette, and opens the display, stepping down through
 * the screen modes until one opens or none is left.
 */
#include "shell/StartUp.h"

#include "assets/Assets.h"
#include "frontend/Settings.h"
#include "platform/Platform.h"
#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "shell/PlayRules.h"
#include "world/World.h"

void ResetProgram()
{
    ResetGameState();
    ResetWorld();
    ResetPlayRules();
    ResetPlayers();
    ResetRender();
    ResetMainLoop();
}

void LoadPalette()
{
    // Three bytes per entry: entry 62 is read from bytes 186 to 188.
    for (int i = 0; i < 256; i++) SetPaletteEntry(i, GamePalette[3 * i], GamePalette[3 * i + 1], GamePalette[3 * i + 2]);
}

bool OpenDisplayWithFallback()
{
    for (;;) {
        const DisplayResult result = OpenDisplay(GameSettings.screenWidth, GameSettings.screenHeight);
        if (result == DISPLAY_OPENED) return true;
        if (result == DISPLAY_FAILED) return false;
        GameSettings.screenIndex -= 1;
        // Checked first, so ApplyScreenMode is never handed -1.
        if (GameSettings.screenIndex < 0) return false;
        ApplyScreenMode(GameSettings.screenIndex);
        WriteSettings(GameSettings);
    }
}
