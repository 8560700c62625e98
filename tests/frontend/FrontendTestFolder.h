// A fresh settings folder per test, removed afterwards, and the text of a
// [Prefs] section.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/Settings.h"

// A [Prefs] section with the eight keys in the order of a new file, LF ends.
inline std::string PrefsSectionText(const GameSettingsRecord& s)
{
    // Nothing is cut: the fixed text is 94 characters and a value takes at most 11 (-2147483648),
    // so the longest result is 94 + 8 * 11 = 182.
    char text[256];
    snprintf(text, sizeof text,
             "[Prefs]\nScreen=%d\nPlayers=%d\nRules=%d\nJoystick=%d\nLevelNumber=%d\nTrainerMode=%d\n"
             "BoulderSpeed=%d\nWorldSpeed=%d\n",
             s.screenIndex, s.playersIndex, s.rulesIndex, s.joystickIndex, s.levelNumber, s.trainerMode,
             s.boulderSpeedIndex, s.worldSpeedIndex);
    return text;
}

// The folder constructed last is the one in force, and the destructor leaves none set rather than
// the one before, so a test that holds two must choose again.
struct SettingsFolder {
    std::string path;
    SettingsFolder()
    {
#ifdef _WIN32
        // The serial gives each try in this process a new name; create_directory answers false for
        // a folder that exists already, and the loop tries the next.
        static unsigned serial;
        for (;;) {
            std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                           ("grottix-settings-" + std::to_string(rand()) + "-" + std::to_string(++serial));
            if (std::filesystem::create_directory(folder)) {
                path = folder.string();
                break;
            }
        }
#else
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/grottix-settings-XXXXXX";
        path = mkdtemp(pattern);
#endif
        SetSettingsFolder(path.c_str());
    }
    ~SettingsFolder()
    {
        // The settings code lets go of the folder before it disappears; the error_code overload
        // below keeps a failed removal from throwing out of the destructor.
        SetSettingsFolder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File() const { return path + "/Grottix.ini"; }
    // The temporary stream closes at the end of the statement, so the text is in the file on
    // return.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    bool Exists() const { return std::filesystem::exists(File()); }
    // What the game's writes left beside the file ("Grottix.ini.…"), by name.
    std::vector<std::string> FilesBeside() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Grottix.ini.", 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Read() const
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
