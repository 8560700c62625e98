// libFuzzer target for the settings file: the input is the file's contents.
// Reading must take anything; a write after the read must leave a file that
// reads back exactly what was written and no temporary file behind, and the
// file must settle: SimpleIni may lay a hand-written file out anew on the
// first few writes (an empty section loses its header, a comment at the top
// becomes the file's own), but within a few writes the same write must give
// the same bytes, so nothing grows write after write. The target traps on any
// of these; the sanitizers watch every access. Built and run by
// scripts/fuzz-settings.sh.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/Settings.h"

namespace {

std::string folder;
std::string file;

void RemoveFolder()
{
    unlink(file.c_str());
    unlink((file + ".tmp").c_str());
    rmdir(folder.c_str());
}

void Check(bool ok, const char* what)
{
    if (ok) return;
    fprintf(stderr, "settings fuzz: %s\n", what);
    __builtin_trap();
}

bool Put(const std::string& path, const uint8_t* data, size_t size)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = size == 0 || write(fd, data, size) == static_cast<ssize_t>(size);
    return close(fd) == 0 && ok;
}

std::string Get(const std::string& path)
{
    std::string text;
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return text;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(got));
    close(fd);
    return text;
}

int32_t* Field(GameSettingsRecord& s, int i)
{
    int32_t* fields[8] = {&s.screenIndex, &s.playersIndex, &s.rulesIndex, &s.joystickIndex,
                          &s.levelNumber, &s.trainerMode, &s.boulderSpeedIndex, &s.worldSpeedIndex};
    return fields[i];
}

int DecimalLength(int32_t value)
{
    char text[16];
    return snprintf(text, sizeof text, "%d", static_cast<int>(value));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A RAM disk where there is one: every input is written, renamed and synced.
    char pattern[64];
    snprintf(pattern, sizeof pattern, "%s/grottix-settings-fuzz-XXXXXX",
             access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    if (!mkdtemp(pattern)) {
        perror("settings fuzz: mkdtemp");
        exit(1);
    }
    folder = pattern;
    file = folder + "/Grottix.ini";
    SetSettingsFolder(folder.c_str());
    atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(Put(file, data, size), "cannot write the input file");

    GameSettingsRecord read;
    memset(&read, 0x5A, sizeof read);
    const int total = ReadSettings(read);
    Check(total >= 0 && total <= 8 * 9, "total outside 0..72");
    for (int i = 0; i < 8; ++i)
        Check(*Field(read, i) >= -99999999 && *Field(read, i) <= 999999999, "a value longer than nine characters");

    // Write back what was read, with some fields changed the way the dialog or
    // the display fallback would: values of up to nine characters, negatives too.
    GameSettingsRecord written = read;
    const uint8_t salt = size ? data[size - 1] : 0;
    for (int i = 0; i < 8; ++i)
        if (salt & (1u << i)) *Field(written, i) = (salt & 1) ? -static_cast<int32_t>(i) * 1234567 : 987654321 - i;
    WriteSettings(written);
    Check(access((file + ".tmp").c_str(), F_OK) != 0, "a temporary file left behind");

    GameSettingsRecord back;
    memset(&back, 0x5A, sizeof back);
    int expectedTotal = 0;
    for (int i = 0; i < 8; ++i) expectedTotal += DecimalLength(*Field(written, i));
    Check(ReadSettings(back) == expectedTotal, "the written file reads back another total");
    for (int i = 0; i < 8; ++i) Check(*Field(back, i) == *Field(written, i), "the written file reads back other values");

    std::string before = Get(file);
    bool settled = false;
    for (int write = 0; write < 4 && !settled; ++write) {
        WriteSettings(written);
        std::string after = Get(file);
        settled = after == before;
        before.swap(after);
    }
    Check(settled, "the same write keeps changing the file");
    return 0;
}
