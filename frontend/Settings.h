// The settings file "Grottix.ini": section "Prefs", eight decimal keys.
#pragma once
#include "shell/GameState.h"

// The folder the file lives in (with or without a trailing separator). Start-up
// sets the platform's per-user folder; tests set a folder of their own.
// A null folder means no settings file: reads give the defaults, writes do nothing.
void SetSettingsFolder(const char* folder);

// Reads the eight index fields; answers the total number of characters read.
int ReadSettings(GameSettingsRecord& settings);
// Writes the eight index fields into the file, every other byte of it kept.
// Answers whether the file now holds them; the game goes on either way.
bool WriteSettings(const GameSettingsRecord& settings);

// Test seam: called once the new text is safely in the temporary file beside
// the settings file, just before it replaces the old one. Answering false
// stops the write there, as a crash at that moment would.
void SetSettingsReplaceSeam(bool (*beforeReplace)(const char* temporaryPath));
