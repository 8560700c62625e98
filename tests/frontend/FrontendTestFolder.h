// A fresh settings folder per test, removed afterwards.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frontend/Settings.h"

struct SettingsFolder {
    std::string path;
    SettingsFolder()
    {
        char pattern[] = "/tmp/grottix-settings-XXXXXX";
        path = mkdtemp(pattern);
        SetSettingsFolder(path.c_str());
    }
    ~SettingsFolder()
    {
        SetSettingsFolder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File() const { return path + "/Grottix.ini"; }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    bool Exists() const { return std::filesystem::exists(File()); }
    std::string Read() const
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
