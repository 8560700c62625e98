// libFuzzer target for the settings file: the input is the file's contents.
// Reading must take anything. A write after the read must land (UTF-16 text
// excepted, which is never written over), leave a file that reads back
// exactly what was written and no temporary file behind, and keep every byte
// outside the value fields: line by line, the new file is the old one with
// some values replaced by decimal numbers and one run of added lines, each
// "[Prefs]" or a key with its number. The same write again changes nothing.
// The target traps on any of these; the sanitizers watch every access, and
// libFuzzer's time-out catches a write that slows down on some shape of file.
// Built and run by scripts/fuzz.sh settings.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Settings.h"

namespace {

std::string folder;
std::string file;

// The names in the folder besides the settings file.
std::vector<std::string> Besides()
{
    std::vector<std::string> names;
    if (DIR* listing = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && name != "Grottix.ini") names.push_back(name);
        }
        closedir(listing);
    }
    return names;
}

void RemoveFolder()
{
    unlink(file.c_str());
    for (const std::string& name : Besides()) unlink((folder + "/" + name).c_str());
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

// The text cut after each line feed.
std::vector<std::string_view> Lines(const std::string& text)
{
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t feed = text.find('\n', at);
        size_t next = feed == std::string::npos ? text.size() : feed + 1;
        lines.emplace_back(text.data() + at, next - at);
        at = next;
    }
    return lines;
}

bool AllDecimal(std::string_view text)
{
    for (char c : text)
        if (c != '-' && (c < '0' || c > '9')) return false;
    return true;
}

bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A'; }

// The same line, or the line with its value (what follows the '=', blanks
// around it left out) replaced by a number: the head up to the value and the
// blanks and line end after it stay.
bool SameOrNewValue(std::string_view before, std::string_view after)
{
    if (before == after) return true;
    size_t end = after.size();
    while (end > 0 && Blank(after[end - 1])) --end;
    const std::string_view tail = after.substr(end);
    size_t start = end;
    while (start > 0 && (after[start - 1] == '-' || (after[start - 1] >= '0' && after[start - 1] <= '9'))) --start;
    const std::string_view head = after.substr(0, start);
    if (start == end || head.find('=') == std::string_view::npos) return false;
    if (head.back() != '=' && !Blank(head.back())) return false;
    for (size_t i = head.rfind('=') + 1; i < head.size(); ++i)
        if (!Blank(head[i])) return false;
    if (before.size() < head.size() + tail.size() || before.substr(0, head.size()) != head ||
        before.substr(before.size() - tail.size()) != tail)
        return false;
    const std::string_view value = before.substr(head.size(), before.size() - head.size() - tail.size());
    return value.empty() || (!Blank(value.front()) && !Blank(value.back()));
}

// A last line without a line end that got one because lines follow it.
bool GainedLineEnd(std::string_view before, std::string_view after)
{
    if (after.empty() || after.back() != '\n') return false;
    after.remove_suffix(1);
    if (SameOrNewValue(before, after)) return true;
    return !after.empty() && after.back() == '\r' && SameOrNewValue(before, after.substr(0, after.size() - 1));
}

bool AddedLine(std::string_view line)
{
    static const char* const names[] = {"Screen",      "Players",     "Rules",        "Joystick",
                                        "LevelNumber", "TrainerMode", "BoulderSpeed", "WorldSpeed"};
    if (line.empty() || line.back() != '\n') return false;
    line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "[Prefs]") return true;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals + 1 == line.size() || !AllDecimal(line.substr(equals + 1)))
        return false;
    for (const char* name : names)
        if (line.substr(0, equals) == name) return true;
    return false;
}

// `after` is `before` with at most eight lines given new values and one run
// of added lines somewhere.
bool BytesKept(std::string beforeText, std::string afterText)
{
    // A byte-order mark stays first; the lines start after it.
    static const char MARK[] = "\xEF\xBB\xBF";
    if (beforeText.compare(0, 3, MARK) == 0) {
        if (afterText.compare(0, 3, MARK) != 0) return false;
        beforeText.erase(0, 3);
        afterText.erase(0, 3);
    }
    const std::vector<std::string_view> before = Lines(beforeText), after = Lines(afterText);
    const size_t n = before.size();
    if (after.size() < n) return false;
    const size_t added = after.size() - n;
    // changes[i]: lines changed among the first i, -1 if one of them does not match.
    std::vector<int> head(n + 1, 0), tail(n + 1, 0);
    for (size_t i = 0; i < n; ++i)
        head[i + 1] = head[i] < 0 || !SameOrNewValue(before[i], after[i]) ? -1 : head[i] + (before[i] != after[i]);
    for (size_t i = n; i-- > 0;)
        tail[i] = tail[i + 1] < 0 || !SameOrNewValue(before[i], after[i + added])
                      ? -1
                      : tail[i + 1] + (before[i] != after[i + added]);
    std::vector<size_t> addedRun(after.size() + 1, 0);
    for (size_t j = after.size(); j-- > 0;) addedRun[j] = AddedLine(after[j]) ? addedRun[j + 1] + 1 : 0;
    const bool lastUnended = n > 0 && before[n - 1].back() != '\n';
    for (size_t at = 0; at <= n; ++at) {  // the added lines go before line `at`
        if (tail[at] < 0 || addedRun[at] < added) continue;
        int changes = head[at];
        if (at == n && added > 0 && lastUnended)
            changes = head[n - 1] < 0 || !GainedLineEnd(before[n - 1], after[n - 1]) ? -1 : head[n - 1] + 1;
        if (changes >= 0 && changes + tail[at] <= 8) return true;
    }
    return false;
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
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool wide = size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
    const bool landed = WriteSettings(written);
    Check(Besides().empty(), "a file left beside the settings file");
    if (wide) {
        Check(!landed && Get(file) == input, "UTF-16 text written over");
        return 0;
    }
    Check(landed, "the write did not land");
    const std::string first = Get(file);
    Check(BytesKept(input, first), "a byte outside the values changed");

    GameSettingsRecord back;
    memset(&back, 0x5A, sizeof back);
    int expectedTotal = 0;
    for (int i = 0; i < 8; ++i) expectedTotal += DecimalLength(*Field(written, i));
    Check(ReadSettings(back) == expectedTotal, "the written file reads back another total");
    for (int i = 0; i < 8; ++i) Check(*Field(back, i) == *Field(written, i), "the written file reads back other values");

    Check(WriteSettings(written) && Get(file) == first, "the same write again changed the file");
    return 0;
}
