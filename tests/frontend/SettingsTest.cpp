#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrontendTestFolder.h"

namespace {

struct ReadCase {
    const char* name;
    std::string text;  // the file, or nothing at all when `noFile`
    bool noFile;
    int32_t indices[8];  // Screen, Players, Rules, Joystick, LevelNumber, TrainerMode, BoulderSpeed, WorldSpeed
    int total;
};

std::vector<ReadCase> ReadCases()
{
    std::string junk;
    for (int i = 1; i < 256; ++i) junk += static_cast<char>(i);
    return {
        {"no file", "", true, {1, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"eight empty values",
         "[Prefs]\nScreen=\nPlayers=\nRules=\nJoystick=\nLevelNumber=\nTrainerMode=\nBoulderSpeed=\nWorldSpeed=\n",
         false, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"every key set",
         "[Prefs]\nScreen=4\nPlayers=1\nRules=1\nJoystick=2\nLevelNumber=7\nTrainerMode=1\nBoulderSpeed=9\n"
         "WorldSpeed=3\n",
         false, {4, 1, 1, 2, 7, 1, 9, 3}, 8},
        {"letters read as 0", "[Prefs]\nScreen=abc\n", false, {0, 0, 0, 0, 0, 0, 0, 0}, 3 + 7},
        {"a blank before the digits", "[Prefs]\nScreen= 3\n", false, {3, 0, 0, 0, 0, 0, 0, 0}, 1 + 7},
        {"digits then letters", "[Prefs]\nScreen=3x\n", false, {3, 0, 0, 0, 0, 0, 0, 0}, 2 + 7},
        {"a negative level", "[Prefs]\nLevelNumber=-1\n", false, {1, 0, 0, 0, -1, 0, 0, 0}, 1 + 2 + 6},
        {"ten characters keep nine", "[Prefs]\nWorldSpeed=1234567890\n", false, {1, 0, 0, 0, 0, 0, 0, 123456789},
         1 + 6 + 9},
        {"nine digits with a sign", "[Prefs]\nBoulderSpeed=-99999999999\n", false, {1, 0, 0, 0, 0, 0, -99999999, 0},
         1 + 5 + 9 + 1},
        {"names in another case", "[prefs]\nSCREEN=2\nplayers=1\n", false, {2, 1, 0, 0, 0, 0, 0, 0}, 8},
        {"the key in another section", "[Other]\nScreen=4\n", false, {1, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"a key given twice", "[Prefs]\nScreen=2\nScreen=3\n[Prefs]\nScreen=4\n", false, {2, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"CRLF line ends", "[Prefs]\r\nScreen=0\r\nRules=1\r\n", false, {0, 0, 1, 0, 0, 0, 0, 0}, 8},
        {"a byte-order mark before the section", "\xEF\xBB\xBF[Prefs]\nScreen=3\n", false, {3, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"binary junk before the section", junk + "\n[Prefs]\nScreen=4\n", false, {4, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"a NUL byte ends the text", std::string("[Prefs]\nScreen=2\n\0Players=1\n", 27), false,
         {2, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"a 1 MB line", "[Prefs]\nScreen=" + std::string(1 << 20, '7') + "\nPlayers=1\n", false,
         {777777777, 1, 0, 0, 0, 0, 0, 0}, 9 + 1 + 6},
        {"a 10 MB file is not a settings file",
         "[Prefs]\nScreen=3\n" + std::string(10 << 20, ';'), false, {1, 0, 0, 0, 0, 0, 0, 0}, 8},
    };
}

int32_t* IndexFields(GameSettingsRecord& s, int i)
{
    int32_t* fields[8] = {&s.screenIndex, &s.playersIndex, &s.rulesIndex, &s.joystickIndex,
                          &s.levelNumber, &s.trainerMode, &s.boulderSpeedIndex, &s.worldSpeedIndex};
    return fields[i];
}

TEST(SettingsFile, ReadsEachFileAsTheClassicProfileCallsDo)
{
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        if (!c.noFile) folder.Write(c.text);
        GameSettingsRecord read;
        for (int i = 0; i < 8; ++i) *IndexFields(read, i) = 12345;
        EXPECT_EQ(ReadSettings(read), c.total);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(*IndexFields(read, i), c.indices[i]) << "index field " << i;
    }
}

TEST(SettingsFile, ReadsDefaultsWhenTheFileCannotBeRead)
{
    SettingsFolder folder;
    std::filesystem::create_directory(folder.File());  // a directory in place of the file
    GameSettingsRecord read{};
    EXPECT_EQ(ReadSettings(read), 8);
    EXPECT_EQ(read.screenIndex, 1);

    SetSettingsFolder(nullptr);  // no settings folder at all
    EXPECT_EQ(ReadSettings(read), 8);
}

GameSettingsRecord Indices(int32_t screen, int32_t players, int32_t rules, int32_t joystick, int32_t level,
                           int32_t trainer, int32_t boulder, int32_t world)
{
    GameSettingsRecord s{};
    s.screenIndex = screen, s.playersIndex = players, s.rulesIndex = rules, s.joystickIndex = joystick;
    s.levelNumber = level, s.trainerMode = trainer, s.boulderSpeedIndex = boulder, s.worldSpeedIndex = world;
    s.screenWidth = 999, s.playerStepRate = 77;  // derived fields are never stored
    return s;
}

TEST(SettingsFile, ANewFileHoldsTheEightKeysInOrder)
{
    SettingsFolder folder;
    WriteSettings(Indices(1, 0, 1, 2, -1, 0, 9, 10));
    EXPECT_EQ(folder.Read(),
              "[Prefs]\nScreen=1\nPlayers=0\nRules=1\nJoystick=2\nLevelNumber=-1\nTrainerMode=0\nBoulderSpeed=9\n"
              "WorldSpeed=10\n");
    GameSettingsRecord read{};
    EXPECT_EQ(ReadSettings(read), 10);
    EXPECT_EQ(read.levelNumber, -1);
    EXPECT_EQ(read.worldSpeedIndex, 10);
    EXPECT_FALSE(std::filesystem::exists(folder.File() + ".tmp"));
}

TEST(SettingsFile, WritingKeepsOtherSectionsKeysAndComments)
{
    SettingsFolder folder;
    folder.Write("; written by hand\n[Window]\nLeft = 10\n\n; the game's choices\n[Prefs]\n; big screens\n"
                 "Screen=4\nColour=blue\nWorldSpeed=2\n\n[Later]\nName=Zelko\n; the end\n");
    WriteSettings(Indices(0, 1, 0, 0, 3, 1, 5, 6));
    std::string text = folder.Read();
    for (const char* kept : {"; written by hand", "[Window]", "Left=10", "; the game's choices", "; big screens",
                             "Colour=blue", "[Later]", "Name=Zelko", "; the end"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " lost from\n" << text;
    EXPECT_NE(text.find("; big screens\nScreen=0\nColour=blue\nWorldSpeed=6\nPlayers=1\n"), std::string::npos)
        << "keys not updated in place:\n" << text;
    EXPECT_EQ(text.find(" = "), std::string::npos);
    EXPECT_EQ(text.find("Screen=4"), std::string::npos);

    GameSettingsRecord read{};
    EXPECT_EQ(ReadSettings(read), 8);
    EXPECT_EQ(read.levelNumber, 3);
    EXPECT_EQ(read.boulderSpeedIndex, 5);

    WriteSettings(Indices(0, 1, 0, 0, 3, 1, 5, 6));  // a second write changes nothing
    EXPECT_EQ(folder.Read(), text);

    folder.Write("; just a note\n");
    WriteSettings(Indices(0, 1, 0, 0, 3, 1, 5, 6));
    text = folder.Read();
    EXPECT_NE(text.find("; just a note"), std::string::npos) << text;
    EXPECT_EQ(text.find("; just a note"), text.rfind("; just a note")) << text;
}

bool StopBeforeReplace(const char*) { return false; }

TEST(SettingsFile, AWriteStoppedBeforeTheReplaceLeavesTheOldFileWhole)
{
    SettingsFolder folder;
    const std::string old = "[Prefs]\nScreen=3\n; mine\n[Other]\nKey=1\n";
    folder.Write(old);
    SetSettingsReplaceSeam(StopBeforeReplace);
    WriteSettings(Indices(0, 0, 0, 0, 0, 0, 0, 0));
    SetSettingsReplaceSeam(nullptr);
    EXPECT_EQ(folder.Read(), old);

    // The next write goes through over the left-over temporary file.
    WriteSettings(Indices(2, 0, 0, 0, 0, 0, 0, 0));
    GameSettingsRecord read{};
    ReadSettings(read);
    EXPECT_EQ(read.screenIndex, 2);
    EXPECT_FALSE(std::filesystem::exists(folder.File() + ".tmp"));
}

TEST(SettingsFile, AnUnwritablePlaceWritesNothingAndKeepsPlaying)
{
    SettingsFolder folder;
    // A folder whose parent is a regular file cannot be written, even by root.
    std::string blocker = folder.path + "/not-a-folder";
    { std::ofstream(blocker) << "x"; }
    std::string inside = blocker + "/prefs";
    SetSettingsFolder(inside.c_str());
    WriteSettings(Indices(4, 1, 1, 1, 1, 1, 1, 1));
    GameSettingsRecord read{};
    EXPECT_EQ(ReadSettings(read), 8);
    EXPECT_EQ(read.screenIndex, 1);

    // A directory where the file should be stays a directory, and no
    // temporary file is left beside it.
    SetSettingsFolder(folder.path.c_str());
    std::filesystem::create_directory(folder.File());
    WriteSettings(Indices(4, 1, 1, 1, 1, 1, 1, 1));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File()));
    EXPECT_FALSE(std::filesystem::exists(folder.File() + ".tmp"));
}

}  // namespace
