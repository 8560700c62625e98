// The settings file. Reading keeps the meaning of the classic private-profile
// calls: a missing key or file gives the key's default text, a value is cut to
// its first nine characters and converted like atoi, and the answer is the
// number of characters obtained over the eight keys. Writing updates the keys
// in place, keeps every other section, key and comment, and replaces the file
// in one step, so a crash or a full disk never leaves it cut short.
#include "frontend/Settings.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

static const char SETTINGS_FILE_NAME[] = "Grottix.ini";
static const char SETTINGS_SECTION[] = "Prefs";

// Bigger files are not ours to parse: they read as a missing file, and the
// next write replaces them with a fresh settings file.
static constexpr off_t SETTINGS_MAX_FILE_BYTES = 4 * 1024 * 1024;
// The classic read buffer: ten characters, the last one the terminator.
static constexpr int SETTINGS_VALUE_BUFFER = 10;

struct SettingsKey {
    const char* name;
    const char* defaultText;
    int32_t GameSettingsRecord::* field;
};

// In the order of a new file.
static const SettingsKey SettingsKeys[8] = {
    {"Screen", "1", &GameSettingsRecord::screenIndex},
    {"Players", "0", &GameSettingsRecord::playersIndex},
    {"Rules", "0", &GameSettingsRecord::rulesIndex},
    {"Joystick", "0", &GameSettingsRecord::joystickIndex},
    {"LevelNumber", "0", &GameSettingsRecord::levelNumber},
    {"TrainerMode", "0", &GameSettingsRecord::trainerMode},
    {"BoulderSpeed", "0", &GameSettingsRecord::boulderSpeedIndex},
    {"WorldSpeed", "0", &GameSettingsRecord::worldSpeedIndex},
};

static std::string settingsPath;
static bool settingsPathSet;
static bool (*replaceSeam)(const char*);

void SetSettingsFolder(const char* folder)
{
    settingsPathSet = folder != nullptr;
    settingsPath.clear();
    if (!folder) return;
    settingsPath = folder;
    if (!settingsPath.empty() && settingsPath.back() != '/') settingsPath += '/';
    settingsPath += SETTINGS_FILE_NAME;
}

void SetSettingsReplaceSeam(bool (*beforeReplace)(const char*)) { replaceSeam = beforeReplace; }

static void PrepareIni(CSimpleIniA& ini)
{
    ini.SetUnicode(false);  // bytes as they are; a UTF-8 byte-order mark is skipped all the same
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetSpaces(false);  // "Key=value", no blanks around the equals sign
}

// Reads the whole file into `text` when it is a regular file of sensible size.
static bool LoadSettingsText(std::string& text)
{
    text.clear();
    if (!settingsPathSet) return false;
    // Not blocking: a pipe or device in the file's place must not hold up the start.
    int fd = open(settingsPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= SETTINGS_MAX_FILE_BYTES;
    if (ok) {
        char chunk[4096];
        for (;;) {
            ssize_t got = read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) { ok = false; break; }
            if (got == 0) break;
            text.append(chunk, static_cast<size_t>(got));
            if (text.size() > static_cast<size_t>(SETTINGS_MAX_FILE_BYTES)) { ok = false; break; }
        }
    }
    close(fd);
    if (!ok) text.clear();
    return ok;
}

// atoi's reading: leading white space, an optional sign, decimal digits up to
// the first other character; no digits gives 0. Nine characters cannot overflow.
static int32_t ConvertLikeAtoi(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    while (*p >= '0' && *p <= '9' && value < 1000000000) value = value * 10 + (*p++ - '0');
    return static_cast<int32_t>(negative ? -value : value);
}

static bool IsIniSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Two shapes SimpleIni reads one way and writes back so that they read another
// way, made plain before every parse:
// - A section line that lacks its closing bracket is skipped, but the section
//   name is left pointing into it: the keys after it land in a section named
//   after the broken line and the next key, and each write adds a line. The
//   line is blanked out, so it is skipped as SimpleIni means to (and as the
//   classic calls do): the keys after it stay in the section before it.
// - A byte-order mark is skipped only as the file's first bytes; one at the
//   start of a later line (two files joined) makes part of a key name, which
//   a write may put first in the file, where the next read drops it. Such a
//   mark is blanked out too.
// Entries start at the first non-blank character of a line; SimpleIni stops at
// the first NUL byte, and so does this.
static void MendBeforeParsing(std::string& text)
{
    static const char MARK[] = "\xEF\xBB\xBF";
    const size_t end = std::min(text.find('\0'), text.size());
    size_t at = text.compare(0, 3, MARK) == 0 ? 3 : 0;
    while (at < end) {
        while (at < end && IsIniSpace(text[at])) ++at;
        while (at + 3 <= end && text.compare(at, 3, MARK) == 0) {
            text.replace(at, 3, "   ");
            while (at < end && IsIniSpace(text[at])) ++at;
        }
        if (at < end && text[at] == '[') {
            size_t close = at + 1;
            while (close < end && IsIniSpace(text[close])) ++close;
            while (close < end && text[close] != ']' && text[close] != '\r' && text[close] != '\n') ++close;
            if (close >= end || text[close] != ']')
                for (size_t i = at; i < close; ++i)
                    if (text[i] != '\r' && text[i] != '\n') text[i] = ' ';
            at = close;
        }
        while (at < end && text[at] != '\r' && text[at] != '\n') ++at;
    }
}

int ReadSettings(GameSettingsRecord& settings)
{
    CSimpleIniA ini;
    PrepareIni(ini);
    ini.SetMultiKey(true);  // a key given twice: the first one counts
    std::string text;
    if (LoadSettingsText(text)) {
        MendBeforeParsing(text);
        if (ini.LoadData(text.data(), text.size()) < 0) ini.Reset();
    }

    int total = 0;
    for (const SettingsKey& key : SettingsKeys) {
        const char* value = ini.GetValue(SETTINGS_SECTION, key.name, key.defaultText);
        char buffer[SETTINGS_VALUE_BUFFER];
        size_t count = strnlen(value, SETTINGS_VALUE_BUFFER - 1);
        memcpy(buffer, value, count);
        buffer[count] = '\0';
        settings.*key.field = ConvertLikeAtoi(buffer);
        total += static_cast<int>(count);
    }
    return total;
}

// SimpleIni keeps comments that stand before a section or key; comment lines
// after the last entry would be lost, so they are carried over by hand. Lines
// end at a carriage return too, as they do for SimpleIni.
static std::string TrailingComments(const std::string& text)
{
    // Walk back over the lines after the last entry: blank lines and comments.
    size_t keepFrom = text.size();
    size_t lineEnd = text.size();
    for (;;) {
        size_t newline = lineEnd == 0 ? std::string::npos : text.find_last_of("\r\n", lineEnd - 1);
        size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
        size_t first = text.find_first_not_of(" \t\r", lineStart);
        bool blank = first == std::string::npos || first >= lineEnd;
        if (!blank && text[first] != ';' && text[first] != '#') break;  // the last entry
        if (!blank) keepFrom = lineStart;
        // A file of nothing but comments: SimpleIni keeps those itself.
        if (lineStart == 0) return std::string();
        lineEnd = lineStart - 1;
    }
    std::string tail = text.substr(keepFrom);
    if (!tail.empty() && tail.back() != '\n') tail += '\n';
    return tail;
}

static bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

void WriteSettings(const GameSettingsRecord& settings)
{
    if (!settingsPathSet) return;
    CSimpleIniA ini;
    PrepareIni(ini);
    std::string oldText;
    std::string trailing;
    if (LoadSettingsText(oldText)) {
        MendBeforeParsing(oldText);
        if (ini.LoadData(oldText.data(), oldText.size()) < 0) ini.Reset();
        else trailing = TrailingComments(oldText);
    }
    for (const SettingsKey& key : SettingsKeys) {
        char value[16];
        snprintf(value, sizeof value, "%d", static_cast<int>(settings.*key.field));
        ini.SetValue(SETTINGS_SECTION, key.name, value);
    }
    std::string newText;
    if (ini.Save(newText) < 0) return;
    if (!trailing.empty()) newText += trailing;

    // The new text goes to a temporary file beside the old one, reaches the
    // disk, and only then takes the old file's place.
    std::string temporaryPath = settingsPath + ".tmp";
    int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat old;
    if (stat(settingsPath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, newText) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && replaceSeam && !replaceSeam(temporaryPath.c_str())) return;
    if (!ok || rename(temporaryPath.c_str(), settingsPath.c_str()) != 0) {
        unlink(temporaryPath.c_str());
        return;
    }
    // Make the new directory entry durable too.
    std::string folder = settingsPath.substr(0, settingsPath.rfind('/') + 1);
    int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}
