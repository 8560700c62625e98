// Copies of the game writing one settings file at once: what each writer
// writes, and what a whole file looks like. Shared by the writer program
// (SettingsWriterProgram.cpp) and the tests that start it.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

#include "FrontendTestFolder.h"
#include "frontend/Settings.h"

// A file as a user keeps it: sections of their own around the game's.
inline std::string WritersFileText(const GameSettingsRecord& s)
{
    return "; kept by hand\n[Top]\nA=1\n\n" + PrefsSectionText(s) + "\n[Other]\nflag\nKey=1\n";
}

// Write `write` of writer `writer`: every field changes from one write to the
// next, and the text grows and shrinks, so that no two records look alike.
// Writer 0's write 0 is the file the test starts from.
inline GameSettingsRecord WritersRecord(int writer, int write)
{
    GameSettingsRecord s{};
    s.screenIndex = write % 5;
    s.playersIndex = (writer + write) % 2;
    s.rulesIndex = write % 2;
    s.joystickIndex = writer % 3;
    s.levelNumber = writer * 100000 + write;
    s.trainerMode = (write / 2) % 2;
    s.boulderSpeedIndex = write % 3 ? 7 : 1234567;
    s.worldSpeedIndex = (writer + write) % 4 ? -1 : 987;
    return s;
}

// Whether `text` is the whole file of one of the records the writers write
// (fewer than `writes` each); the record's writer and write when it is.
inline bool IsWritersFile(const std::string& text, int writes, int& writer, int& write)
{
    const size_t at = text.find("LevelNumber=");
    if (at == std::string::npos) return false;
    int level = -1;
    if (sscanf(text.c_str() + at, "LevelNumber=%d", &level) != 1 || level < 0) return false;
    writer = level / 100000;
    write = level % 100000;
    return write < writes && text == WritersFileText(WritersRecord(writer, write));
}
