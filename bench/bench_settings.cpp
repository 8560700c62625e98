// One settings write over files people leave behind: a file ending in a
// megabyte of lone carriage returns (old line ends), and a 5 MiB file of many
// small sections with [Prefs] in the middle. Each next to its floor, a plain
// copy of the same file's bytes the way any safe rewrite does it (read whole,
// written beside it, synced, renamed into place). Target: each write within
// 20 x its copy. Every write changes the values, so that the bytes on disk
// really change.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/Settings.h"
#include "shell/GameState.h"

namespace {

std::string folder;

std::string FilePath() { return folder + "/Grottix.ini"; }

void Put(const std::string& path, const std::string& text)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) abort();
    close(fd);
}

void MakeFolder()
{
    if (!folder.empty()) return;
    char pattern[] = "/tmp/grottix-settings-bench-XXXXXX";
    if (!mkdtemp(pattern)) abort();
    folder = pattern;
    SetSettingsFolder(folder.c_str());
    atexit([] { std::filesystem::remove_all(folder); });
}

const char PREFS[] = "[Prefs]\nScreen=1\nPlayers=0\nRules=0\nJoystick=0\nLevelNumber=0\nTrainerMode=0\n"
                     "BoulderSpeed=4\nWorldSpeed=4\n";

std::string LoneReturnsFile() { return PREFS + std::string(1 << 20, '\r'); }

std::string ManySectionsFile()
{
    std::string text;
    char line[64];
    for (int i = 0; i < 400000; ++i) {
        if (i == 200000) text += PREFS;
        snprintf(line, sizeof line, "[S%06d]\nk=%d\n", i, i % 10);
        text += line;
    }
    return text;
}

void WriteBenchmark(benchmark::State& state, const std::string& text)
{
    MakeFolder();
    Put(FilePath(), text);
    GameSettingsRecord settings{};
    int32_t flip = 0;
    for (auto _ : state) {
        settings.levelNumber = flip ^= 1;
        if (!WriteSettings(settings)) state.SkipWithError("the write did not land");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The floor: the file's bytes read and written back whole, safely.
void CopyBenchmark(benchmark::State& state, const std::string& text)
{
    MakeFolder();
    Put(FilePath(), text);
    const std::string path = FilePath(), temporaryPath = path + ".copy";
    std::string bytes;
    char chunk[65536];
    for (auto _ : state) {
        bytes.clear();
        int in = open(path.c_str(), O_RDONLY);
        for (ssize_t got; (got = read(in, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<size_t>(got));
        close(in);
        int out = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(out) != 0)
            state.SkipWithError("the copy failed");
        close(out);
        if (rename(temporaryPath.c_str(), path.c_str()) != 0) state.SkipWithError("the rename failed");
        int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        fsync(dir);
        close(dir);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_WriteSettingsLoneReturns(benchmark::State& state) { WriteBenchmark(state, LoneReturnsFile()); }
void BM_CopyLoneReturnsFile(benchmark::State& state) { CopyBenchmark(state, LoneReturnsFile()); }
void BM_WriteSettingsManySections(benchmark::State& state) { WriteBenchmark(state, ManySectionsFile()); }
void BM_CopyManySectionsFile(benchmark::State& state) { CopyBenchmark(state, ManySectionsFile()); }

BENCHMARK(BM_WriteSettingsLoneReturns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLoneReturnsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSettingsManySections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyManySectionsFile)->Unit(benchmark::kMillisecond);

}  // namespace
