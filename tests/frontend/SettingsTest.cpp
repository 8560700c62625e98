/*
 * Checks the settings file byte by byte: how texts of many shapes are read, and what a write
 * leaves of them. Tables of cases feed most tests; a case gets its own folder, a file is put
 * there, and ReadSettings or WriteSettings runs against it. Further tests stop a write halfway,
 * offer things that are not a settings file, and use a file of several megabytes. Outside Windows,
 * child processes without root's rights try files and folders they may not write, and links are
 * followed to their ends. The settings folder and the replace seam are global to the process, so a
 * test that changes them must set them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "FrontendTestFolder.h"

namespace {

// The line end of a file the game starts afresh.
#ifdef _WIN32
const std::string NL = "\r\n";
#else
// Used where the old text has no line end to copy, such as no file, an empty file or a lone
// byte-order mark; otherwise a write follows the ends the file has.
const std::string NL = "\n";
#endif

// One text and what ReadSettings must make of it.
struct ReadCase {
    const char* name;
    std::string text;  // the file, or nothing at all when `noFile`
    bool noFile;
    // This order must match IndexFields, which pairs the numbers with the record's fields.
    int32_t indices[8];  // Screen, Players, Rules, Joystick, LevelNumber, TrainerMode, BoulderSpeed, WorldSpeed
    // The sum of the characters read for the eight values, at most nine for each. A missing key
    // counts its one-character default, so "Screen=abc" alone gives 3 + 7 = 10.
    int total;
};

std::vector<ReadCase> ReadCases()
{
    std::string junk;
    // Every byte value but NUL, which has a case of its own. Byte 10 is a line end, so the junk
    // spans two lines, and its '[' and '=' fall inside a line, not at the start.
    for (int i = 1; i < 256; ++i) junk += static_cast<char>(i);
    // The first [Prefs] and the first of equal keys count. In the lone carriage return case the
    // first line opens the section and swallows Screen=3, and the second [Prefs] is ignored with
    // its 4, so the default 1 remains. Quotes around a value are not counted, but a note is: "3 ;
    // big" is 7 characters. Texts holding NUL bytes give their length, since they would otherwise
    // end at the first NUL; "\0003" is one NUL and the digit 3, so Screen reads as 12.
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
        {"a key given twice, a section given twice", "[Prefs]\nScreen=2\nScreen=3\n[Prefs]\nScreen=4\nPlayers=1\n",
         false, {2, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"CRLF line ends", "[Prefs]\r\nScreen=0\r\nRules=1\r\n", false, {0, 0, 1, 0, 0, 0, 0, 0}, 8},
        {"blanks around names and values", "  [Prefs]\n\tScreen \t=\t 3 \r\n", false, {3, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"a value in quotes", "[Prefs]\nScreen=\"3\"\nPlayers='1'\nRules=\"\"\n", false, {3, 1, 0, 0, 0, 0, 0, 0},
         1 + 1 + 0 + 5},
        {"a note after a value is part of it", "[Prefs]\nScreen=3 ; big\n", false, {3, 0, 0, 0, 0, 0, 0, 0}, 7 + 7},
        {"a line without '=' is no key", "[Prefs]\nScreen\nScreen=2\n", false, {2, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"a lone carriage return ends no line", "[Prefs]\rScreen=3\n[Prefs]\nScreen=4\n", false,
         {1, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"a section line without its bracket", "[Prefs]\nScreen=3\n[Window\nPlayers=1\n", false,
         {3, 1, 0, 0, 0, 0, 0, 0}, 8},
        {"a byte-order mark before the section", "\xEF\xBB\xBF[Prefs]\nScreen=3\n", false, {3, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"UTF-16 text reads as no file", std::string("\xFF\xFE[\0P\0]\0\n\0", 10), false, {1, 0, 0, 0, 0, 0, 0, 0},
         8},
        {"binary junk before the section", junk + "\n[Prefs]\nScreen=4\n", false, {4, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"a NUL byte ends a value", std::string("[Prefs]\nScreen=12\0003\n\0Players=1\n", 31), false,
         {12, 0, 0, 0, 0, 0, 0, 0}, 2 + 7},
        {"a 1 MB line", "[Prefs]\nScreen=" + std::string(1 << 20, '7') + "\nPlayers=1\n", false,
         {777777777, 1, 0, 0, 0, 0, 0, 0}, 9 + 1 + 6},
        {"a 10 MB file is read whole", std::string(10 << 20, ';') + "\n[Prefs]\nScreen=3\n", false,
         {3, 0, 0, 0, 0, 0, 0, 0}, 8},
    };
}

// Lets a loop read or set the fields by number. The pointer leads into `s` and lasts no longer
// than it does; `i` must be 0 to 7.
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
        // No case expects 12345, so a field that ReadSettings does not set is found out.
        for (int i = 0; i < 8; ++i) *IndexFields(read, i) = 12345;
        EXPECT_EQ(ReadSettings(read), c.total);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(*IndexFields(read, i), c.indices[i]) << "index field " << i;
    }
}

// Takes the values in the order of the file's keys.
GameSettingsRecord Indices(int32_t screen, int32_t players, int32_t rules, int32_t joystick, int32_t level,
                           int32_t trainer, int32_t boulder, int32_t world)
{
    GameSettingsRecord s{};
    s.screenIndex = screen, s.playersIndex = players, s.rulesIndex = rules, s.joystickIndex = joystick;
    s.levelNumber = level, s.trainerMode = trainer, s.boulderSpeedIndex = boulder, s.worldSpeedIndex = world;
    s.screenWidth = 999, s.playerStepRate = 77;  // derived fields are never stored
    return s;
}

// The eight keys as written by the write table, each line ended by `eol`.
std::string Keys(const std::string& eol, std::vector<const char*> lines = {})
{
    // These defaults spell out Indices(2, 1, 0, 2, -1, 1, 3, 10), the values of the write table;
    // the two must change together.
    if (lines.empty())
        lines = {"Screen=2", "Players=1", "Rules=0", "Joystick=2", "LevelNumber=-1", "TrainerMode=1",
                 "BoulderSpeed=3", "WorldSpeed=10"};
    std::string text;
    for (const char* line : lines) text += line + eol;
    return text;
}

// A file before and after one write of the table's values. The same `after` must also survive a
// second write unchanged.
struct WriteCase {
    const char* name;
    std::string before;  // the file, or nothing at all when `noFile`
    bool noFile;
    std::string after;
};

std::vector<WriteCase> WriteCases()
{
    const std::string BOM = "\xEF\xBB\xBF";
    // A megabyte of bare carriage returns, which end no line but count as blank text after the
    // last key.
    const std::string returns(1 << 20, '\r');
    // A value is exchanged in place, and the blanks around it and the spelling of the key stay. A
    // note goes with the old value: "Players =  0 ; one" becomes "Players =  1". Missing keys
    // follow the section's last key, or its heading if it has none, ahead of blank lines and later
    // comments. A missing section goes to the end of the file, after a line end if the last line
    // lacks one. Where nothing is added, a missing final line end stays missing, hence the substr
    // that takes off the last CR LF.
    return {
        {"no file", "", true, "[Prefs]" + NL + Keys(NL)},
        {"an empty file", "", false, "[Prefs]" + NL + Keys(NL)},
        {"LF, every key, in another order and case, with blanks",
         "[Prefs]\nWorldSpeed = 7 \nscreen=0\nPlayers=0\nRules=1\nJoystick=0\nLevelNumber=4\nTrainerMode=0\n"
         "BoulderSpeed=8\n",
         false,
         "[Prefs]\nWorldSpeed = 10 \nscreen=2\nPlayers=1\nRules=0\nJoystick=2\nLevelNumber=-1\nTrainerMode=1\n"
         "BoulderSpeed=3\n"},
        {"CRLF, two of the keys", "[Prefs]\r\nScreen=0\r\nRules=1\r\n", false,
         "[Prefs]\r\nScreen=2\r\nRules=0\r\n" +
             Keys("\r\n", {"Players=1", "Joystick=2", "LevelNumber=-1", "TrainerMode=1", "BoulderSpeed=3",
                           "WorldSpeed=10"})},
        {"no final line end", "[Prefs]\nScreen=0", false, "[Prefs]\n" + Keys("\n")},
        {"CRLF, every key, no final line end",
         "[Prefs]\r\n" + Keys("\r\n", {"Screen=0", "Players=0", "Rules=0", "Joystick=0", "LevelNumber=0",
                                       "TrainerMode=0", "BoulderSpeed=0"}) +
             "WorldSpeed=0",
         false, "[Prefs]\r\n" + Keys("\r\n").substr(0, Keys("\r\n").size() - 2)},
        {"comments before, inside and after the section",
         "; mine\n[Prefs]\n; sizes\nScreen=0\n# speeds\nWorldSpeed=1\n\n; the rest\n[Other]\nflag\nKey=1\n", false,
         "; mine\n[Prefs]\n; sizes\nScreen=2\n# speeds\nWorldSpeed=10\n" +
             Keys("\n", {"Players=1", "Rules=0", "Joystick=2", "LevelNumber=-1", "TrainerMode=1", "BoulderSpeed=3"}) +
             "\n; the rest\n[Other]\nflag\nKey=1\n"},
        {"[Other] with a bare flag, no [Prefs]", "[Other]\nflag\n", false, "[Other]\nflag\n[Prefs]\n" + Keys("\n")},
        {"no [Prefs], CRLF, no final line end", "[Other]\r\nflag", false,
         "[Other]\r\nflag\r\n[Prefs]\r\n" + Keys("\r\n")},
        {"[Prefs] in the middle", "[Top]\nA=1\n\n[Prefs]\nScreen=0\n\n[Other]\nflag\nScreen=5\n", false,
         "[Top]\nA=1\n\n[Prefs]\n" + Keys("\n") + "\n[Other]\nflag\nScreen=5\n"},
        {"duplicate keys and a second [Prefs]", "[Prefs]\nScreen=0\nSCREEN=4\n[prefs]\nPlayers=0\n", false,
         "[Prefs]\nScreen=2\nSCREEN=4\n" +
             Keys("\n", {"Players=1", "Rules=0", "Joystick=2", "LevelNumber=-1", "TrainerMode=1", "BoulderSpeed=3",
                         "WorldSpeed=10"}) +
             "[prefs]\nPlayers=0\n"},
        {"a byte-order mark", BOM + "[Prefs]\r\nScreen=0\r\n", false, BOM + "[Prefs]\r\n" + Keys("\r\n")},
        {"a byte-order mark alone", BOM, false, BOM + "[Prefs]" + NL + Keys(NL)},
        {"quotes, blanks, a note after a value, a bare key",
         "[Prefs]\nScreen=\"0\"\nPlayers =  0 ; one\nRules\nRules=\n", false,
         "[Prefs]\nScreen=2\nPlayers =  1\nRules\nRules=0\n" +
             Keys("\n", {"Joystick=2", "LevelNumber=-1", "TrainerMode=1", "BoulderSpeed=3", "WorldSpeed=10"})},
        {"a megabyte of old line ends after the last key", "[Prefs]\nScreen=0\n" + returns, false,
         "[Prefs]\n" + Keys("\n") + returns},
        {"a lone carriage return ends no line", "[Prefs]\rScreen=0\n", false, "[Prefs]\rScreen=0\n" + Keys("\n")},
        {"a section line without its bracket", "[Window\nLeft=1\n[Prefs\nScreen=0\n", false,
         "[Window\nLeft=1\n[Prefs\nScreen=0\n[Prefs]\n" + Keys("\n")},
    };
}

TEST(SettingsFile, AWriteChangesOnlyTheValuesAndAddsOnlyWhatIsMissing)
{
    GameSettingsRecord values = Indices(2, 1, 0, 2, -1, 1, 3, 10);
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        if (!c.noFile) folder.Write(c.before);
        EXPECT_TRUE(WriteSettings(values));
        const std::string after = folder.Read();
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});

        GameSettingsRecord read{};
        // Six values of one character and two of two, -1 and 10, make 10.
        EXPECT_EQ(ReadSettings(read), 10);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(*IndexFields(read, i), *IndexFields(values, i)) << "index field " << i;

        EXPECT_TRUE(WriteSettings(values));
        EXPECT_EQ(folder.Read(), after) << "the same write again must change nothing";
    }
}

// The write asks the seam just before the new file takes the old one's place, and false stops it
// there.
bool StopBeforeReplace(const char*) { return false; }

// The new text goes to a file of its own beside the old one and then replaces it, so a stop in
// between costs the new values but never the old file.
TEST(SettingsFile, AWriteStoppedBeforeTheReplaceLeavesTheOldFileWhole)
{
    SettingsFolder folder;
    const std::string old = "[Prefs]\nScreen=3\n; mine\n[Other]\nKey=1\n";
    folder.Write(old);
    SetSettingsReplaceSeam(StopBeforeReplace);
    EXPECT_FALSE(WriteSettings(Indices(0, 0, 0, 0, 0, 0, 0, 0)));
    // Must be cleared before the next write here, and for the tests after this one, or they would
    // stop too.
    SetSettingsReplaceSeam(nullptr);
    EXPECT_EQ(folder.Read(), old);
    EXPECT_EQ(folder.FilesBeside().size(), 1u) << "the stopped write's own file, as a crash leaves it";

    // The next write goes through and clears away what the stopped one left.
    EXPECT_TRUE(WriteSettings(Indices(2, 0, 0, 0, 0, 0, 0, 0)));
    GameSettingsRecord read{};
    ReadSettings(read);
    EXPECT_EQ(read.screenIndex, 2);
    EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});
}

// What a write clears away beside the file: only the files its own kind of
// write makes, never a file of the user's.
TEST(SettingsFile, AWriteClearsAwayOnlyWhatEarlierWritesLeft)
{
    struct Beside {
        const char* name;
        bool cleared;
    };
    // The name must match as a whole: Grottix.ini, a dot, sixteen hex digits and .tmp. The near
    // misses have a 'g' for the last digit, only fifteen digits, or something after .tmp, and one
    // belongs to another file.
    const Beside besides[] = {
        {"Grottix.ini.0123456789abcdef.tmp", true},
        {"Grottix.ini.tmp", true},  // of earlier versions
        {"Grottix.ini.0123456789abcdeg.tmp", false},
        {"Grottix.ini.0123456789abcde.tmp", false},
        {"Grottix.ini.0123456789abcdef.tmp.keep", false},
        {"Grottix.ini.bak", false},
        {"Other.ini.0123456789abcdef.tmp", false},
        {"notes.tmp", false},
    };
    SettingsFolder folder;
    folder.Write("[Prefs]\nScreen=3\n");
    // Each stream closes at the end of its statement, so the files are complete and closed before
    // the write looks for them.
    for (const Beside& b : besides) std::ofstream(folder.path + "/" + b.name) << "mine";
    EXPECT_TRUE(WriteSettings(Indices(2, 0, 0, 0, 0, 0, 0, 0)));
    for (const Beside& b : besides)
        EXPECT_EQ(std::filesystem::exists(folder.path + "/" + b.name), !b.cleared) << b.name;
}

// Folder names are UTF-8 to the settings file, whatever the system's code page:
// a user folder named in another script (here Cyrillic, Japanese and an
// accented letter) holds the file like any other.
TEST(SettingsFile, AFolderNamedInAnyScriptHoldsTheFile)
{
    // The named folder lies inside this one, so the destructor removes both.
    SettingsFolder parent;
    // A path made from a u8string is taken as UTF-8 on every system, so the test creates and
    // checks the folder independently of how the settings code turns its bytes into a name.
    const std::u8string name = u8"Дмитрий 日本 é";
    const std::filesystem::path folder = std::filesystem::path(parent.path) / name;
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // char8_t text does not convert to std::string by itself, so the bytes are copied one by one.
    const std::string utf8 = parent.path + "/" + std::string(name.begin(), name.end());
    SetSettingsFolder(utf8.c_str());

    // The first write makes a new file; the second one below has to replace an existing one under
    // the same name.
    EXPECT_TRUE(WriteSettings(Indices(3, 1, 0, 0, 4, 0, 0, 0)));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Grottix.ini"));
    GameSettingsRecord read{};
    ReadSettings(read);
    EXPECT_EQ(read.screenIndex, 3);
    EXPECT_EQ(read.levelNumber, 4);
    EXPECT_TRUE(WriteSettings(Indices(2, 1, 0, 0, 4, 0, 0, 0)));  // the replace step too
    ReadSettings(read);
    EXPECT_EQ(read.screenIndex, 2);
    SetSettingsFolder(parent.path.c_str());
}

TEST(SettingsFile, WhatIsNotASettingsFileReadsAsMissingAndIsNeverWrittenOver)
{
    SettingsFolder folder;
    GameSettingsRecord read{};
    const GameSettingsRecord values = Indices(4, 1, 1, 1, 1, 1, 1, 1);

    // A directory where the file should be.
    std::filesystem::create_directory(folder.File());
    // The same answer as for no file: eight one-character defaults, with Screen at 1.
    EXPECT_EQ(ReadSettings(read), 8);
    EXPECT_EQ(read.screenIndex, 1);
    EXPECT_FALSE(WriteSettings(values));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File()));
    std::filesystem::remove(folder.File());

    // UTF-16 text.
    const std::string wide("\xFF\xFE[\0P\0r\0e\0f\0s\0]\0\r\0\n\0", 20);
    folder.Write(wide);
    EXPECT_FALSE(WriteSettings(values));
    EXPECT_EQ(folder.Read(), wide);

    // Exactly 64 MiB is read whole; one byte more is too big to be ours.
    const std::string tail = "\n[Prefs]\nScreen=3\n";
    // The file is grown to 64 MiB less the tail, then the tail is added. The tail's leading line
    // end closes the run of NUL bytes, so that [Prefs] starts a line of its own.
    folder.Write("[Other]\n");
    std::filesystem::resize_file(folder.File(), (64 << 20) - tail.size());  // a sparse run of NUL bytes
    { std::ofstream(folder.File(), std::ios::binary | std::ios::app) << tail; }
    // The two checks that follow mean something only if the file sits exactly on the limit.
    ASSERT_EQ(std::filesystem::file_size(folder.File()), 64u << 20);
    ReadSettings(read);
    EXPECT_EQ(read.screenIndex, 3);
    { std::ofstream(folder.File(), std::ios::binary | std::ios::app) << "\n"; }
    EXPECT_EQ(ReadSettings(read), 8);
    // The field held 3 from the read before, so 1 shows that the defaults were really stored.
    EXPECT_EQ(read.screenIndex, 1);
    EXPECT_FALSE(WriteSettings(values));
    EXPECT_EQ(std::filesystem::file_size(folder.File()), (64u << 20) + 1);
    // Makes room for the next file, which has to start small and writable.
    std::filesystem::remove(folder.File());

    // A file marked read-only stays as it is, even for a user who could override that.
    folder.Write("[Prefs]\nScreen=3\n");
    std::filesystem::permissions(folder.File(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
    EXPECT_FALSE(WriteSettings(values));
    EXPECT_EQ(folder.Read(), "[Prefs]\nScreen=3\n");
    // A refused write must not leave its own file behind either.
    EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});

    // A folder whose parent is a regular file cannot be written, even by root.
    std::string blocker = folder.path + "/not-a-folder";
    { std::ofstream(blocker) << "x"; }
    std::string inside = blocker + "/prefs";
    SetSettingsFolder(inside.c_str());
    EXPECT_FALSE(WriteSettings(values));
    EXPECT_EQ(ReadSettings(read), 8);

    SetSettingsFolder(nullptr);  // no settings folder at all
    EXPECT_EQ(ReadSettings(read), 8);
    EXPECT_FALSE(WriteSettings(values));
}

// A file of many small sections with [Prefs] among them: read whole, and
// every write changes the digits of the values and nothing else.
TEST(SettingsFile, AFiveMegabyteFileKeepsEverySectionAcrossTenWrites)
{
    std::string before, after;
    char line[64];
    for (int i = 0; i < 400000; ++i) {
        // A section takes 14 bytes, 10 for its heading line and 4 for its key, so 400000 of them
        // make 5600000, above the 5242880 checked below. The first half goes before [Prefs] and
        // the second after it.
        snprintf(line, sizeof line, "[S%06d]\nk=%d\n", i, i % 10);
        (i < 200000 ? before : after) += line;
    }
    SettingsFolder folder;
    folder.Write(before + PrefsSectionText(Indices(3, 1, 1, 0, 5, 0, 2, 7)) + after);
    ASSERT_GT(before.size() + after.size(), 5u << 20);
    GameSettingsRecord read{};
    EXPECT_EQ(ReadSettings(read), 8);
    EXPECT_EQ(read.levelNumber, 5);
    EXPECT_EQ(read.worldSpeedIndex, 7);

    for (int write = 0; write < 10; ++write) {
        SCOPED_TRACE(write);
        // The values change their length from round to round, so the sections behind them have to
        // move. Round 0 writes single digits but for the fixed ones too; round 9 writes 9, 63, -9,
        // 9000, 899991, 1, 9 and 9.
        const GameSettingsRecord values = Indices(write, write * 7, -write, write * 1000, write * 99999, 1, 9, write);
        EXPECT_TRUE(WriteSettings(values));
        const std::string text = folder.Read();
        // An assertion, because the three comparisons below find their places by these sizes.
        ASSERT_EQ(text.size(), before.size() + PrefsSectionText(values).size() + after.size());
        EXPECT_EQ(text.compare(0, before.size(), before), 0);
        EXPECT_EQ(text.compare(before.size(), PrefsSectionText(values).size(), PrefsSectionText(values)), 0);
        EXPECT_EQ(text.compare(text.size() - after.size(), after.size(), after), 0);
    }
}

#ifndef _WIN32
// File and folder permissions, as an ordinary user sees them: each case runs
// in a child process that drops to the unprivileged user 65534 when the tests
// run as root.
struct PermissionCase {
    const char* name;
    bool fileExists;
    mode_t fileMode, folderMode;
    int32_t readScreen;  // 3: the file was read; 1: the defaults
    bool writeLands;     // false: the write reports failure and nothing changes
};

// A write needs a file it may write. If only the folder is closed, the text goes into the file
// itself; a read-only file is refused even where the folder would allow a replacement.
const PermissionCase permissionCases[] = {
    {"a read-only file in a writable folder", true, 0444, 0777, 3, false},
    {"a file nobody may read or write", true, 0000, 0777, 1, false},
    {"a writable file in a read-only folder", true, 0666, 0555, 3, true},
    {"neither the file nor the folder writable", true, 0444, 0555, 3, false},
    {"no file in a read-only folder", false, 0, 0555, 1, false},
};

const char PERMISSION_FILE[] = "[Prefs]\r\nScreen=3\r\nLevelNumber=5\r\n[Other]\r\nflag\r\n";
// What Indices(0, 0, 0, 0, 2, 0, 0, 0) makes of the file above: two values changed in place, six
// keys added after them, CR LF kept and [Other] untouched.
const char PERMISSION_WRITTEN[] =
    "[Prefs]\r\nScreen=0\r\nLevelNumber=2\r\nPlayers=0\r\nRules=0\r\nJoystick=0\r\nTrainerMode=0\r\n"
    "BoulderSpeed=0\r\nWorldSpeed=0\r\n[Other]\r\nflag\r\n";

TEST(SettingsFile, PermissionsOfTheFileAndItsFolderAreHonoured)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no fork() and no second user to honour them for under WebAssembly";
#endif
    for (const PermissionCase& c : permissionCases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        // Keeps the inode and mode from before the write, for the comparison at the end.
        struct stat before {};
        if (c.fileExists) {
            folder.Write(PERMISSION_FILE);
            ASSERT_EQ(chmod(folder.File().c_str(), c.fileMode), 0);
            ASSERT_EQ(stat(folder.File().c_str(), &before), 0);
        }
        // Comes after the file is made, since a closed folder takes no new one.
        ASSERT_EQ(chmod(folder.path.c_str(), c.folderMode), 0);

        // Empties the output buffers, so that the child does not inherit pending text and print it
        // a second time.
        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves only by _exit. A normal return would run the rest of the tests twice
        // and let its copy of `folder` delete the files the parent still needs.
        if (child == 0) {
            // Ends a child that hangs after ten seconds, so that waitpid returns and the test
            // reports a signal.
            alarm(10);
            // The groups go first and the user last, because after setuid the process no longer
            // has the right to change its groups.
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            GameSettingsRecord read{};
            ReadSettings(read);
            const bool wrote = WriteSettings(Indices(0, 0, 0, 0, 2, 0, 0, 0));
            // A child has no way to report a failed EXPECT to the parent, so the status carries
            // it: bit 0 for a wrong read, bit 1 for a wrong answer from the write.
            _exit((read.screenIndex == c.readScreen ? 0 : 1) | (wrote == c.writeLands ? 0 : 2));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_NE(WEXITSTATUS(status), 3) << "could not become user 65534";
        EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "read " << (c.readScreen == 3 ? "the defaults" : "the file");
        EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << (c.writeLands ? "the write failed" : "the write reported success");

        // Opens the folder again so that it can be listed here and removed by the destructor.
        chmod(folder.path.c_str(), 0700);
        EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});
        if (!c.fileExists) {
            EXPECT_FALSE(folder.Exists());
            continue;
        }
        struct stat after {};
        ASSERT_EQ(stat(folder.File().c_str(), &after), 0);
        // The same inode means the file was written in place or not at all; a replacement would
        // have brought a new one.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(folder.Read(), c.writeLands ? PERMISSION_WRITTEN : PERMISSION_FILE);
    }
}

// When only the file and not its folder may be written, the new text goes
// into the file itself: the same bytes as a replaced file would hold, whether
// the text keeps its length, grows or shrinks.
TEST(SettingsFile, AWriteIntoTheFileItselfLeavesTheSameBytesAsAReplacement)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no fork() and no second user to write as under WebAssembly";
#endif
    const std::string tail = "\n[Other]\nflag\nKey=1\n";
    // Screen and WorldSpeed are the first and last keys, so the second case changes both ends of
    // the section and nothing between. The longer text gains 4 + 2 = 6 bytes and pushes the tail
    // on; the shorter one loses 6, so the file must also be cut or the old end would remain behind
    // the new.
    const struct {
        const char* name;
        GameSettingsRecord before, after;
    } cases[] = {
        {"one digit for another", Indices(3, 1, 0, 0, 5, 0, 2, 7), Indices(3, 1, 0, 0, 6, 0, 2, 7)},
        {"two values apart, same length", Indices(3, 1, 0, 0, 5, 0, 2, 7), Indices(4, 1, 0, 0, 5, 0, 2, 8)},
        {"longer", Indices(3, 1, 0, 0, 5, 0, 2, 7), Indices(3, 1, 0, 0, 12345, 0, 2, -70)},
        {"shorter", Indices(3, 1, 0, 0, 12345, 0, 2, -70), Indices(3, 1, 0, 0, 5, 0, 2, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        folder.Write(PrefsSectionText(c.before) + tail);
        ASSERT_EQ(chmod(folder.File().c_str(), 0666), 0);
        // The file stays open to all but the folder is closed, which leaves writing into the file
        // as the only way.
        ASSERT_EQ(chmod(folder.path.c_str(), 0555), 0);
        struct stat before {};
        ASSERT_EQ(stat(folder.File().c_str(), &before), 0);
        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            // One answer is enough here, 0 for a write that reports success; the parent checks the
            // bytes.
            _exit(WriteSettings(c.after) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not land";
        // Without this a parent that is not root could not remove the folder's contents.
        chmod(folder.path.c_str(), 0700);
        struct stat after {};
        ASSERT_EQ(stat(folder.File().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(folder.Read(), PrefsSectionText(c.after) + tail);
    }
}

// A settings file that is a link is written where the link leads, made there
// when it is not there yet, and stays a link; a loop of links is left alone.
struct LinkCase {
    const char* name;
    // Makes the links in `folder`; answers the file they lead to, "" for none.
    std::string (*make)(const SettingsFolder& folder, const SettingsFolder& elsewhere);
    bool targetExists;
};

// The cases go from one link to an existing file, over links whose target has yet to be made, to a
// loop with no end.
const LinkCase linkCases[] = {
    {"a link to a file elsewhere",
     [](const SettingsFolder& folder, const SettingsFolder& elsewhere) {
         elsewhere.Write("[Prefs]\nScreen=3\n");
         std::filesystem::create_symlink(elsewhere.File(), folder.File());
         return elsewhere.File();
     },
     true},
    {"a link to a file not made yet",
     [](const SettingsFolder& folder, const SettingsFolder& elsewhere) {
         std::filesystem::create_symlink(elsewhere.path + "/made.ini", folder.File());
         return elsewhere.path + "/made.ini";
     },
     false},
    {"a relative link to a link to a file not made yet",
     [](const SettingsFolder& folder, const SettingsFolder& elsewhere) {
         // A relative link is resolved from the folder that holds it, so this leads to the second
         // link beside it and from there to the other folder.
         std::filesystem::create_symlink("hop.ini", folder.File());
         std::filesystem::create_symlink(elsewhere.path + "/made.ini", folder.path + "/hop.ini");
         return elsewhere.path + "/made.ini";
     },
     false},
    {"a loop of links",
     [](const SettingsFolder& folder, const SettingsFolder&) {
         // Grottix.ini leads to hop.ini and back again, so there is no file to reach and the
         // answer is empty.
         std::filesystem::create_symlink("hop.ini", folder.File());
         std::filesystem::create_symlink("Grottix.ini", folder.path + "/hop.ini");
         return std::string();
     },
     false},
};

TEST(SettingsFile, ALinkStaysALink)
{
    for (const LinkCase& c : linkCases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder, elsewhere;
        // Needed because `elsewhere` was constructed last and made its own folder the current one.
        SetSettingsFolder(folder.path.c_str());
        const std::string target = c.make(folder, elsewhere);
        // Kept to show afterwards that the link still leads to the same place, not merely that
        // some link is there.
        const std::filesystem::path link = std::filesystem::read_symlink(folder.File());

        // The write succeeds exactly when the links lead somewhere; an empty target stands for the
        // loop.
        EXPECT_EQ(WriteSettings(Indices(0, 0, 0, 0, 2, 0, 0, 0)), !target.empty());
        EXPECT_TRUE(std::filesystem::is_symlink(folder.File()));
        EXPECT_EQ(std::filesystem::read_symlink(folder.File()), link);
        EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});
        GameSettingsRecord read{};
        ReadSettings(read);
        // Through a loop the file reads as missing, with the defaults 1 and 0; otherwise the
        // values just written come back through the link.
        EXPECT_EQ(read.screenIndex, target.empty() ? 1 : 0);
        EXPECT_EQ(read.levelNumber, target.empty() ? 0 : 2);
        if (target.empty()) continue;

        // Opens the target by its own name, so the check does not depend on the link.
        std::ifstream in(target, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<const char*> rest = {"Players=0",     "Rules=0",        "Joystick=0",  "LevelNumber=2",
                                               "TrainerMode=0", "BoulderSpeed=0", "WorldSpeed=0"};
        EXPECT_EQ(text.str(), c.targetExists ? "[Prefs]\nScreen=0\n" + Keys("\n", rest)
                                             : "[Prefs]\n" + Keys("\n", {"Screen=0"}) + Keys("\n", rest));
        // FilesBeside looked only in the folder of the link; this counts the entries in the
        // target's folder, where a leftover of the write would make a second one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path), {}), 1)
            << "only the file the link leads to";
    }
}
#endif

}  // namespace
