// Placeholder until the options dialog lands: the settings from the file.
#include "frontend/OptionsDialog.h"

#include "frontend/Settings.h"

void RunOptionsDialog()
{
    ReadSettings(GameSettings);
    ApplyScreenMode(GameSettings.screenIndex);
    GameSettings.playerCount = 1;
    GameSettings.playerStepRate = 2 * GameSettings.boulderSpeedIndex + 10;
    GameSettings.worldTickRate = 2 * GameSettings.worldSpeedIndex + 4;
}
