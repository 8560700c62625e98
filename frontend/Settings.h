// The settings file "Grottix.ini": section "Prefs", eight decimal keys.
#pragma once
#include "shell/GameState.h"

// The folder the file lives in (with or without a trailing slash). Start-up
// sets SDL's per-user preference folder; tests set a folder of their own.
void SetSettingsFolder(const char* folder);

// Reads the eight index fields; answers the total number of characters read.
int ReadSettings(GameSettingsRecord& settings);
// Writes the eight index fields.
void WriteSettings(const GameSettingsRecord& settings);
