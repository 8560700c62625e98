// A copy of the game that only writes its settings, for the tests of writers
// at once (SettingsWritersTest.cpp) and for measuring by hand.
//
//   settings_writer write FOLDER WRITER WRITES PAUSE
//       writes WritersRecord(WRITER, 1 .. WRITES-1) one after the other into
//       FOLDER's settings file, PAUSE milliseconds apart; the exit status is
//       the number of writes that did not land (at most 100).
//   settings_writer pairs FOLDER PAIRS     (not on Windows)
//       PAIRS times: the file as the test starts it, two writers released
//       together by one closing pipe, one write each, and a reader looking
//       all the time; prints how many files were left broken, how many looks
//       saw a broken file and how many stray files stayed beside it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "SettingsWriters.h"

namespace {

int WriteMany(const char* folder, int writer, int writes, int pauseMs)
{
    SetSettingsFolder(folder);
    int failed = 0;
    for (int write = 1; write < writes; ++write) {
        if (!WriteSettings(WritersRecord(writer, write))) ++failed;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return failed < 100 ? failed : 100;
}

#ifndef _WIN32
std::string Look(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int StrayFiles(const std::string& folder)
{
    int stray = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "Grottix.ini") ++stray;
    return stray;
}

int Pairs(const char* folder, int pairs)
{
    const std::string path = std::string(folder) + "/Grottix.ini";
    int brokenFiles = 0, brokenLooks = 0, looks = 0, strayFiles = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        std::filesystem::remove(path);
        { std::ofstream(path, std::ios::binary) << WritersFileText(WritersRecord(0, 0)); }
        int release[2];
        if (pipe(release) != 0) return 2;
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            fflush(nullptr);
            writers[w] = fork();
            if (writers[w] == 0) {
                close(release[1]);
                char byte;
                if (read(release[0], &byte, 1) < 0) _exit(2);  // returns when the pipe closes
                SetSettingsFolder(folder);
                _exit(WriteSettings(WritersRecord(w + 1, 1 + 2 * w)) ? 0 : 1);  // texts of two lengths
            }
        }
        close(release[0]);
        close(release[1]);
        int running = 2, writer, write;
        while (running > 0) {
            ++looks;
            if (!IsWritersFile(Look(path), 4, writer, write)) ++brokenLooks;
            while (running > 0 && waitpid(-1, nullptr, WNOHANG) > 0) --running;
        }
        if (!IsWritersFile(Look(path), 4, writer, write) || writer == 0) ++brokenFiles;
        strayFiles += StrayFiles(folder);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename() != "Grottix.ini") std::filesystem::remove(entry.path());
    }
    printf("%d pairs of writers: %d broken files, %d broken looks of %d, %d stray files\n", pairs, brokenFiles,
           brokenLooks, looks, strayFiles);
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::string(argv[1]) == "write")
        return WriteMany(argv[2], atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
#ifndef _WIN32
    if (argc == 4 && std::string(argv[1]) == "pairs") return Pairs(argv[2], atoi(argv[3]));
#endif
    fprintf(stderr, "usage: settings_writer write FOLDER WRITER WRITES PAUSE | pairs FOLDER PAIRS\n");
    return 2;
}
