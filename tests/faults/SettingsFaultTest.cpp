// The settings file in places that fight back: a folder that cannot be
// written, a full disk, the file replaced by junk, by a big file or by a
// pipe, marked read-only, or edited by hand into shapes a parser trips over.
// Each read gives what can be had, each write either lands whole (and the
// same write again changes nothing) or leaves the old file as it was, and the
// options dialog still opens and starts a game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "frontend/OptionsModel.h"
#include "frontend/Settings.h"
#include "shell/GameState.h"
#include "tests/frontend/FrontendTestFolder.h"

namespace {

const char SAVED[] = "[Prefs]\nScreen=3\nPlayers=1\nRules=1\nJoystick=0\nLevelNumber=5\nTrainerMode=0\n"
                     "BoulderSpeed=2\nWorldSpeed=7\n; kept by hand\n";

// Mounts need a mount namespace of the test's own, so that nothing outlives
// the test process; root alone may make one.
bool PrivateMounts(std::string& why)
{
    static int state = 0;  // 0 not tried, 1 ready, -1 refused
    static std::string reason;
    if (state == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            reason = std::string("no mount namespace of our own (") + strerror(errno) +
                     "): needs root; permission bits alone do not stop root";
            state = -1;
        } else {
            state = 1;
        }
    }
    why = reason;
    return state == 1;
}

// The folder as a read-only view of itself: every write in it fails with EROFS.
bool MakeReadOnly(SettingsFolder& folder, std::string& why)
{
    folder.Write(SAVED);
    if (!PrivateMounts(why)) return false;
    if (mount(folder.path.c_str(), folder.path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        why = std::string("read-only bind mount refused: ") + strerror(errno);
        return false;
    }
    return true;
}

// The folder on a small file system filled to the last block after the file.
bool MakeFull(SettingsFolder& folder, std::string& why)
{
    if (!PrivateMounts(why)) return false;
    if (mount("grottix-full", folder.path.c_str(), "tmpfs", 0, "size=64k") != 0) {
        why = std::string("tmpfs refused: ") + strerror(errno);
        return false;
    }
    folder.Write(SAVED);
    int fd = open((folder.path + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    while (write(fd, block, 1) > 0) {
    }
    close(fd);
    return true;
}

bool MakeJunk(SettingsFolder& folder, std::string&)
{
    std::string junk;
    uint32_t x = 12345;
    for (int i = 0; i < 3000; ++i) {
        x = x * 1103515245u + 12345u;
        junk += static_cast<char>(x >> 24);  // NUL bytes, '=', '[' and line ends among them
    }
    folder.Write(junk);
    return true;
}

bool MakeBig(SettingsFolder& folder, std::string&)
{
    folder.Write(std::string(SAVED) + std::string(10 << 20, 'x'));
    return true;
}

// Marked read-only: left alone even by root, who could write it.
bool MakeReadOnlyFile(SettingsFolder& folder, std::string&)
{
    folder.Write(SAVED);
    return chmod(folder.File().c_str(), 0444) == 0;
}

// A section line whose closing bracket was lost, before the game's section.
bool MakeBrokenSection(SettingsFolder& folder, std::string&)
{
    folder.Write("[Window\nLeft=10\n[Prefs]\nScreen=3\nLevelNumber=5\n");
    return true;
}

// Old line ends (a lone carriage return) after the last key: lines end at a
// line feed only, so the "[]" stays inside the comment's line.
bool MakeReturnInComment(SettingsFolder& folder, std::string&)
{
    folder.Write("[Prefs]\nScreen=3\nLevelNumber=5\n; notes from an old editor\r[]\r; kept\n");
    return true;
}

bool MakePipe(SettingsFolder& folder, std::string& why)
{
    if (mkfifo(folder.File().c_str(), 0644) != 0) {
        why = std::string("mkfifo: ") + strerror(errno);
        return false;
    }
    return true;
}

struct PlaceCase {
    const char* name;
    bool (*make)(SettingsFolder& folder, std::string& why);  // false: skip, with the reason
    int32_t readScreen, readLevel;  // what the first read gives
    bool writeLands;                // true: the write replaces the file; false: the old bytes stay
};

const PlaceCase placeCases[] = {
    {"a read-only folder", MakeReadOnly, 3, 5, false},
    {"a full disk", MakeFull, 3, 5, false},
    {"binary junk for a file", MakeJunk, 1, 0, true},
    {"a 10 MB file", MakeBig, 3, 5, true},
    {"a pipe for a file", MakePipe, 1, 0, false},
    {"a file marked read-only", MakeReadOnlyFile, 3, 5, false},
    {"a section line without its bracket", MakeBrokenSection, 3, 5, true},
    {"old line ends after the last key", MakeReturnInComment, 3, 5, true},
};

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One case from the first read to the game's settings. Runs in a child
// process: a read or write that blocks for good (a pipe has no writer) ends
// there by the watchdog, as a failure, instead of holding up the test run.
void RunPlaceCase(const PlaceCase& c, SettingsFolder& folder)
{
    ResetGameState();
    GameSettingsRecord read{};
    ReadSettings(read);
    EXPECT_EQ(read.screenIndex, c.readScreen);
    EXPECT_EQ(read.levelNumber, c.readLevel);
    const std::filesystem::file_type type = std::filesystem::symlink_status(folder.File()).type();
    const bool regular = type == std::filesystem::file_type::regular;
    const std::string before = regular ? Bytes(folder.File()) : "";  // a pipe is never opened to be read here

    // The dialog opens on what was read and confirming starts a playable game.
    OptionsDialogState dialog{};
    OpenOptionsDialog(dialog);
    dialog.selection[0] = 0;  // 640 x 480
    dialog.selection[4] = 2;  // the third level
    EXPECT_EQ(OptionsCommand(dialog, ID_BACK_TO_CAVES), OPTIONS_CONFIRMED);
    EXPECT_EQ(GameSettings.screenWidth, 640);
    EXPECT_EQ(GameSettings.levelNumber, 2);
    EXPECT_GE(GameSettings.playerStepRate, 10u);
    EXPECT_GE(GameSettings.worldTickRate, 4u);

    GameSettingsRecord back{};
    ReadSettings(back);
    if (c.writeLands) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.File()));
        EXPECT_EQ(back.screenIndex, 0);
        EXPECT_EQ(back.levelNumber, 2);
        const std::string written = Bytes(folder.File());
        WriteSettings(GameSettings);
        EXPECT_EQ(Bytes(folder.File()), written) << "the same write again must change nothing";
    } else {
        EXPECT_EQ(std::filesystem::symlink_status(folder.File()).type(), type);
        if (regular) {
            EXPECT_EQ(Bytes(folder.File()), before) << "the old file must stay as it was";
        }
        EXPECT_EQ(back.screenIndex, c.readScreen);
    }
    EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});
}

TEST(SettingsFaults, EachPlaceGivesWhatCanBeReadAndAWriteLandsWholeOrNotAtAll)
{
    std::string notRun;  // the cases this machine cannot set up, with the reasons
    int ran = 0;
    for (const PlaceCase& c : placeCases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        std::string why;
        if (!c.make(folder, why)) {
            notRun += std::string(notRun.empty() ? "" : "; ") + c.name + ": " + why;
            continue;
        }
        ++ran;
        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);  // watchdog only: every case takes a few milliseconds
            RunPlaceCase(c, folder);
            _exit(testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ADD_FAILURE() << "ended by signal " << WTERMSIG(status)
                          << (WTERMSIG(status) == SIGALRM ? " (the settings code blocked)" : "");
        else
            EXPECT_EQ(WEXITSTATUS(status), 0) << "see the failures above";
        umount2(folder.path.c_str(), MNT_DETACH);
    }
    // A case that cannot be set up is named; the test is a skip only when no case ran.
    if (ran == 0) GTEST_SKIP() << notRun;
    if (!notRun.empty()) std::cout << "Not run on this machine: " << notRun << "\n";
}

// Runs `write` in a child process as the unprivileged user 65534 (root may
// create files in any folder); answers the child's exit status.
int AsOrdinaryUser(bool (*write)())
{
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        alarm(10);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

bool WriteTheDialogsChoices()
{
    GameSettingsRecord s{};
    s.levelNumber = 2;
    return WriteSettings(s);
}

// A file that may be written in a folder that may not: the new bytes go into
// the file itself. On a full disk that write stops before it changes a byte;
// with room again, it lands.
TEST(SettingsFaults, AnInPlaceWriteOnAFullDiskLeavesTheOldBytes)
{
    SettingsFolder folder;
    std::string why;
    if (!PrivateMounts(why)) GTEST_SKIP() << why;
    ASSERT_EQ(mount("grottix-full", folder.path.c_str(), "tmpfs", 0, "size=64k,mode=0555"), 0) << strerror(errno);
    // Just under one block, so that the keys the write adds need another.
    const std::string old = "[Prefs]\nScreen=3\n; " + std::string(4070, 'x') + "\n";
    folder.Write(old);
    ASSERT_EQ(chmod(folder.File().c_str(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(stat(folder.File().c_str(), &before), 0);
    const std::string filler = folder.path + "/filler";
    int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
    char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    close(fd);

    EXPECT_EQ(AsOrdinaryUser(WriteTheDialogsChoices), 0) << "the write must fail";
    EXPECT_EQ(folder.Read(), old);

    unlink(filler.c_str());
    EXPECT_EQ(AsOrdinaryUser(WriteTheDialogsChoices), 1) << "the write must land";
    struct stat after {};
    ASSERT_EQ(stat(folder.File().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    GameSettingsRecord read{};
    EXPECT_EQ(ReadSettings(read), 8);
    EXPECT_EQ(read.screenIndex, 0);
    EXPECT_EQ(read.levelNumber, 2);
    EXPECT_EQ(folder.Read().compare(0, 17, "[Prefs]\nScreen=0\n"), 0);
    EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});
    umount2(folder.path.c_str(), MNT_DETACH);
}

}  // namespace
