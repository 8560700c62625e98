// Copies of the game writing one settings file at once, each a process of its
// own (settings_writer, beside this program), while this one reads it all the
// time, and copies killed in the middle of their writes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "FrontendTestFolder.h"
#include "SettingsWriters.h"
#include "platform/files/Files.h"

namespace {

#ifdef _WIN32
typedef HANDLE WriterProcess;
#else
typedef pid_t WriterProcess;
#endif

std::filesystem::path WriterProgram()
{
#ifdef _WIN32
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / "settings_writer.exe";
#else
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "settings_writer";
#endif
}

// `ordinaryUser`: as the unprivileged user 65534 when the tests run as root
// (who may write into any folder), not on Windows.
bool StartWriter(const SettingsFolder& folder, int writer, int writes, int pauseMs, WriterProcess& process,
                 bool ordinaryUser = false)
{
    const std::string program = WriterProgram().string();
    const std::string arguments[] = {"write", folder.path, std::to_string(writer), std::to_string(writes),
                                     std::to_string(pauseMs)};
#ifdef _WIN32
    (void)ordinaryUser;
    std::wstring line = L"\"" + WriterProgram().wstring() + L"\"";
    for (const std::string& argument : arguments) line += L" \"" + std::filesystem::path(argument).wstring() + L"\"";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(WriterProgram().wstring().c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &start, &info))
        return false;
    CloseHandle(info.hThread);
    process = info.hProcess;
    return true;
#else
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    fflush(nullptr);
    process = fork();
    if (process == 0) {
        if (ordinaryUser && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(101);
        execv(program.c_str(), argv.data());
        _exit(102);
    }
    return process > 0;
#endif
}

// Whether the writer has ended; its exit status (-1: killed) when it has.
bool WriterEnded(WriterProcess process, int& status)
{
#ifdef _WIN32
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) return false;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    status = static_cast<int>(code);
    return true;
#else
    int wait = 0;
    if (waitpid(process, &wait, WNOHANG) != process) return false;
    status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return true;
#endif
}

void KillWriter(WriterProcess process)
{
#ifdef _WIN32
    TerminateProcess(process, 255);
    WaitForSingleObject(process, INFINITE);
#else
    kill(process, SIGKILL);
#endif
}

int WaitForWriter(WriterProcess process)
{
    int status = 0;
    while (!WriterEnded(process, status)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return status;
}

void StartFile(const SettingsFolder& folder) { folder.Write(WritersFileText(WritersRecord(0, 0))); }

// Whether one look, the way another copy of the game reads, sees a whole
// file: its bytes, or its values. `broken` keeps the first that is not.
bool LooksWhole(const SettingsFolder& folder, int writes, bool values, std::string& broken)
{
    int writer = 0, write = 0;
    std::string bytes;
    if (values) {
        GameSettingsRecord read{};
        ReadSettings(read);
        bytes = WritersFileText(read);
    } else if (ReadWholeFile(folder.File().c_str(), 1 << 20, bytes) != FILE_OK) {
        bytes = "(no file to be read)";
    }
    if (IsWritersFile(bytes, writes, writer, write)) return true;
    if (broken.empty()) broken = (values ? "values read as the file:\n" : "") + bytes;
    return false;
}

struct WritersCase {
    const char* name;
    int writers;
    int writes;    // each, the start file's record included
    int pauseMs;   // between two writes of a writer
    bool inPlace;  // only the file may be written, not its folder: the looks may see a write half done
};

// A copy of the game writes when its dialog is confirmed, not back to back: a
// moment between two writes lets the others have their turn, and a write that
// waits too long for them gives up, as on a file it may not write (on a busy
// machine a few may). Writing into the file itself, the writers go back to
// back and every write must land: without their taking turns, one finds the
// file another is rewriting and gives up.
const WritersCase writersCases[] = {
    {"two writers", 2, 40, 2, false},
    {"four writers", 4, 20, 2, false},
#ifndef _WIN32
    {"two writers into the file itself", 2, 60, 0, true},
#endif
};

TEST(SettingsWriters, EveryLookSeesAWholeFileAndTheLastWriteStands)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no second process to write at the same time under WebAssembly";
#endif
    for (const WritersCase& c : writersCases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        StartFile(folder);
#ifndef _WIN32
        struct stat before {};
        if (c.inPlace) {
            ASSERT_EQ(chmod(folder.File().c_str(), 0666), 0);
            ASSERT_EQ(chmod(folder.path.c_str(), 0555), 0);
            ASSERT_EQ(stat(folder.File().c_str(), &before), 0);
        }
#endif
        std::vector<WriterProcess> writers(static_cast<size_t>(c.writers));
        for (int w = 0; w < c.writers; ++w)
            ASSERT_TRUE(StartWriter(folder, w + 1, c.writes, c.pauseMs, writers[size_t(w)], c.inPlace));

        int running = c.writers, looks = 0, brokenLooks = 0;
        std::string broken;
        std::vector<int> status(writers.size(), -2);
        while (running > 0) {
            if (!LooksWhole(folder, c.writes, ++looks % 2 == 0, broken)) ++brokenLooks;
            for (size_t w = 0; w < writers.size(); ++w)
                if (status[w] == -2 && WriterEnded(writers[w], status[w])) --running;
        }
        int gaveUp = 0;
        for (size_t w = 0; w < writers.size(); ++w) {
            EXPECT_TRUE(status[w] >= 0 && status[w] < (c.inPlace ? 1 : c.writes - 1))
                << "writer " << w + 1 << ": " << status[w] << " writes did not land (over 100: it could not run)";
            gaveUp += status[w];
        }
        EXPECT_GT(looks, c.writers) << "the writers ended before the reader looked";
        if (!c.inPlace) {
            EXPECT_EQ(brokenLooks, 0) << "of " << looks << " looks; the first:\n" << broken;
        }

        // The end state is one of the records; when every write landed, the
        // last write of one of the writers.
        std::string bytes;
        ASSERT_EQ(ReadWholeFile(folder.File().c_str(), 1 << 20, bytes), FILE_OK);
        int writer = 0, write = 0;
        EXPECT_TRUE(IsWritersFile(bytes, c.writes, writer, write) && writer > 0 &&
                    (gaveUp > 0 || write == c.writes - 1))
            << "the file at the end:\n" << bytes;
        if (gaveUp > 0) std::cout << c.name << ": " << gaveUp << " writes gave up waiting\n";
        EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});
#ifndef _WIN32
        struct stat after {};
        if (c.inPlace) {
            EXPECT_EQ(stat(folder.File().c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not written into";
        }
        chmod(folder.path.c_str(), 0700);
#endif
    }
}

// A copy of the game killed at any moment of its writes leaves the old file
// or a new one, and nothing that stops the next write; that write clears
// away whatever the killed ones left beside the file.
TEST(SettingsWriters, AWriterKilledAtAnyMomentLeavesAWholeFile)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no second process to kill under WebAssembly";
#endif
    SettingsFolder folder;
    StartFile(folder);
    const int writes = 100000;
    int brokenLooks = 0;
    std::string broken;
    for (int kill = 0; kill < 12; ++kill) {
        WriterProcess process;
        ASSERT_TRUE(StartWriter(folder, 1, writes, 0, process));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(30 + 7 * kill);
        while (std::chrono::steady_clock::now() < deadline)  // past the start, into the writes
            if (!LooksWhole(folder, writes, false, broken)) ++brokenLooks;
        KillWriter(process);
        WaitForWriter(process);
        if (!LooksWhole(folder, writes, false, broken)) ++brokenLooks;
    }
    EXPECT_EQ(brokenLooks, 0) << "the first:\n" << broken;
    WriterProcess last;
    ASSERT_TRUE(StartWriter(folder, 2, 2, 0, last));
    EXPECT_EQ(WaitForWriter(last), 0) << "the write after the kills did not land";
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(folder.File().c_str(), 1 << 20, bytes), FILE_OK);
    EXPECT_EQ(bytes, WritersFileText(WritersRecord(2, 1)));
    EXPECT_EQ(folder.FilesBeside(), std::vector<std::string>{});
}

}  // namespace
