// Placeholder until the settings file lands.
#include "frontend/Settings.h"

void SetSettingsFolder(const char*) {}
int ReadSettings(GameSettingsRecord& settings)
{
    settings.screenIndex = 1;
    return 8;
}
void WriteSettings(const GameSettingsRecord&) {}
