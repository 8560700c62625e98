// The settings file "Grottix.ini" in the folder the platform gives.
//
// Reading keeps the meaning of the classic private-profile calls. Lines end at
// a line feed; blanks, tabs, carriage returns and ^Z around names and values
// do not count. A line whose first character is '[' and that holds a ']'
// starts a section named by what lies between the '[' and the last ']'. A
// line with an '=' is a key. Names compare without case; only the first
// [Prefs] section and the first of two equal keys in it count. A value in
// matching quotes loses them. A missing key or file gives the key's default
// text; a value is cut to its first nine characters and converted like atoi;
// the answer is the number of characters obtained over the eight keys.
//
// Writing edits the text as a line editor would: each key's value is replaced
// where it stands, a missing key goes after the last entry of [Prefs], a
// missing [Prefs] at the end of the file, in the file's own line ends; every
// other byte stays as it was. The new bytes take the old file's place in one
// step (a temporary file of this write's own beside it, synced, renamed over
// it, the folder synced), so that a crash at any moment leaves the old file or
// the new one; when only the file and not its folder may be written, they are
// written into the file itself. Two copies of the game writing at once take
// turns. A file that may not be read or written, that
// is marked read-only, is not a plain file, is too big or is UTF-16 text is
// never touched: the write fails and the game goes on with what it has.
// The file calls themselves are those of platform/files/Files.h.
#include "frontend/Settings.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/Files.h"

// ---- The file's layout -------------------------------------------------------

static const char SETTINGS_FILE_NAME[] = "Grottix.ini";
static const char SETTINGS_SECTION[] = "Prefs";
static const char UTF8_MARK[] = "\xEF\xBB\xBF";

// Any plain file up to this size is read whole; a bigger one is not a
// settings file: it reads as missing and is never written over.
static constexpr int64_t SETTINGS_MAX_FILE_BYTES = int64_t(64) << 20;
// The classic read buffer: ten characters, the last one the terminator.
static constexpr size_t SETTINGS_VALUE_BUFFER = 10;
static constexpr int SETTINGS_KEY_COUNT = 8;

struct SettingsKey {
    const char* name;
    const char* defaultText;
    int32_t GameSettingsRecord::* field;
};

// In the order of a new file.
static const SettingsKey SettingsKeys[SETTINGS_KEY_COUNT] = {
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
    const char last = settingsPath.empty() ? FOLDER_SEPARATOR : settingsPath.back();
    if (!settingsPath.empty() && last != '/' && last != FOLDER_SEPARATOR) settingsPath += FOLDER_SEPARATOR;
    settingsPath += SETTINGS_FILE_NAME;
}

void SetSettingsReplaceSeam(bool (*beforeReplace)(const char*)) { replaceSeam = beforeReplace; }

// ---- Loading -----------------------------------------------------------------

enum SettingsFileState { SETTINGS_FILE_MISSING, SETTINGS_FILE_READ, SETTINGS_FILE_REFUSED };

// Reads the whole file into `text`. Missing: there is no file. Refused: there
// is something that cannot be read or is not ours to edit.
static SettingsFileState LoadSettingsText(const std::string& path, std::string& text)
{
    const FileResult result = ReadWholeFile(path.c_str(), SETTINGS_MAX_FILE_BYTES, text);
    if (result == FILE_MISSING) return SETTINGS_FILE_MISSING;
    // UTF-16 text (a file saved by an editor as "Unicode"): its bytes cannot be
    // edited as single characters.
    const bool wide = text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
    if (result != FILE_OK || wide) {
        text.clear();
        return SETTINGS_FILE_REFUSED;
    }
    return SETTINGS_FILE_READ;
}

// ---- Reading the text --------------------------------------------------------

// Where everything the reader and the writer need lies in the text.
struct SettingsScan {
    size_t bodyStart;                        // after a byte-order mark
    bool prefsFound;                         // the first [Prefs] header
    size_t insertAt;                         // after the last entry of that section
    bool found[SETTINGS_KEY_COUNT];          // the first line of each key there
    size_t valueStart[SETTINGS_KEY_COUNT];   // its value, blanks around it left out
    size_t valueEnd[SETTINGS_KEY_COUNT];
    const char* lineEnd;                     // the file's own: "\r\n" or "\n"
};

static bool IsProfileSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A';
}

static char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

static bool SameName(const char* text, size_t length, const char* name)
{
    if (strlen(name) != length) return false;
    for (size_t i = 0; i < length; ++i)
        if (LowerAscii(text[i]) != LowerAscii(name[i])) return false;
    return true;
}

// One pass over the lines.
static void ScanSettingsText(const std::string& text, SettingsScan& scan)
{
    const char* bytes = text.data();
    const size_t size = text.size();
    scan = SettingsScan{};
    scan.bodyStart = text.compare(0, 3, UTF8_MARK) == 0 ? 3 : 0;
    const char* firstFeed = static_cast<const char*>(memchr(bytes + scan.bodyStart, '\n', size - scan.bodyStart));
    scan.lineEnd = !firstFeed ? NATIVE_LINE_END
                   : firstFeed > bytes + scan.bodyStart && firstFeed[-1] == '\r' ? "\r\n"
                                                                                   : "\n";
    bool inPrefs = false;
    size_t at = scan.bodyStart;
    while (at < size) {
        const char* feed = static_cast<const char*>(memchr(bytes + at, '\n', size - at));
        const size_t lineEnd = feed ? static_cast<size_t>(feed - bytes) : size;
        const size_t next = feed ? lineEnd + 1 : size;
        size_t first = at;
        while (first < lineEnd && IsProfileSpace(bytes[first])) ++first;
        size_t last = lineEnd;
        while (last > first && IsProfileSpace(bytes[last - 1])) --last;
        at = next;
        if (first == last) continue;  // a blank line

        if (bytes[first] == '[') {
            size_t close = last;
            while (close > first + 1 && bytes[close - 1] != ']') --close;
            if (bytes[close - 1] == ']' && close - 1 > first) {
                const bool isPrefs =
                    !scan.prefsFound && SameName(bytes + first + 1, close - 2 - first, SETTINGS_SECTION);
                if (isPrefs) {
                    scan.prefsFound = true;
                    scan.insertAt = next;
                }
                inPrefs = isPrefs;
                continue;
            }
            // No closing bracket: not a section, the line belongs to the one before.
        }
        if (!inPrefs) continue;
        if (bytes[first] != ';' && bytes[first] != '#') scan.insertAt = next;  // comments go with what follows
        const char* equals = static_cast<const char*>(memchr(bytes + first, '=', last - first));
        if (!equals) continue;  // a line without '=' is no key
        size_t nameEnd = static_cast<size_t>(equals - bytes);
        while (nameEnd > first && IsProfileSpace(bytes[nameEnd - 1])) --nameEnd;
        size_t valueStart = static_cast<size_t>(equals - bytes) + 1;
        while (valueStart < last && IsProfileSpace(bytes[valueStart])) ++valueStart;
        for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
            if (scan.found[k] || !SameName(bytes + first, nameEnd - first, SettingsKeys[k].name)) continue;
            scan.found[k] = true;
            scan.valueStart[k] = valueStart;
            scan.valueEnd[k] = last;
            break;
        }
    }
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

int ReadSettings(GameSettingsRecord& settings)
{
    std::string text;
    if (settingsPathSet && LoadSettingsText(settingsPath, text) != SETTINGS_FILE_READ) text.clear();
    SettingsScan scan;
    ScanSettingsText(text, scan);

    int total = 0;
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        const char* value = SettingsKeys[k].defaultText;
        size_t length = strlen(value);
        if (scan.found[k]) {
            value = text.data() + scan.valueStart[k];
            length = scan.valueEnd[k] - scan.valueStart[k];
            if (length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0]) {
                ++value;
                length -= 2;
            }
        }
        // Copied as a string into the classic buffer: up to nine characters,
        // and a NUL byte ends it.
        char buffer[SETTINGS_VALUE_BUFFER];
        if (length > SETTINGS_VALUE_BUFFER - 1) length = SETTINGS_VALUE_BUFFER - 1;
        length = strnlen(value, length);
        memcpy(buffer, value, length);
        buffer[length] = '\0';
        settings.*SettingsKeys[k].field = ConvertLikeAtoi(buffer);
        total += static_cast<int>(length);
    }
    return total;
}

// ---- Editing the text --------------------------------------------------------

// The old text with the eight values written into it.
static void EditSettingsText(const std::string& old, const SettingsScan& scan, const GameSettingsRecord& settings,
                             std::string& edited)
{
    char values[SETTINGS_KEY_COUNT][16];
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k)
        snprintf(values[k], sizeof values[k], "%d", static_cast<int>(settings.*SettingsKeys[k].field));

    // The missing keys, as lines of their own, and [Prefs] before them when
    // the file has none.
    std::string added;
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        if (scan.found[k]) continue;
        if (added.empty() && !scan.prefsFound) {
            added += '[';
            added += SETTINGS_SECTION;
            added += ']';
            added += scan.lineEnd;
        }
        added += SettingsKeys[k].name;
        added += '=';
        added += values[k];
        added += scan.lineEnd;
    }
    const size_t insertAt = scan.prefsFound ? scan.insertAt : old.size();
    // After a last line that has no line end, the new lines start on a line
    // of their own.
    if (!added.empty() && insertAt > scan.bodyStart && old[insertAt - 1] != '\n')
        added.insert(0, old[insertAt - 1] == '\r' && scan.lineEnd[0] == '\r' ? "\n" : scan.lineEnd);

    // The values in the order they stand in the file; all of them stand
    // before the place of the new lines.
    int order[SETTINGS_KEY_COUNT];
    int count = 0;
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        if (!scan.found[k]) continue;
        int i = count++;
        for (; i > 0 && scan.valueStart[order[i - 1]] > scan.valueStart[k]; --i) order[i] = order[i - 1];
        order[i] = k;
    }
    edited.clear();
    edited.reserve(old.size() + added.size() + sizeof values);
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const int k = order[i];
        edited.append(old, at, scan.valueStart[k] - at);
        edited += values[k];
        at = scan.valueEnd[k];
    }
    edited.append(old, at, insertAt - at);
    edited += added;
    edited.append(old, insertAt, std::string::npos);
}

// ---- Landing the write ---------------------------------------------------------

// Another copy of the game writing the file is waited for this long; then
// the write gives up, as it does on a file it may not write.
static constexpr int SETTINGS_LOCK_WAIT_MS = 1000;

// Each write builds its bytes in a file of its own beside the settings file,
// "<name>.<16 hex digits>.tmp". One that a write left behind (a crash, a
// power cut) is removed by the next write that holds the lock, and so is the
// "<name>.tmp" of earlier versions.
static const char TEMPORARY_END[] = ".tmp";
static constexpr size_t TEMPORARY_DIGITS = 16;

static size_t FileNameStart(const std::string& path)
{
    const size_t separator = path.find_last_of(FOLDER_SEPARATOR == '/' ? "/" : "/\\");
    return separator == std::string::npos ? 0 : separator + 1;
}

static bool IsTemporaryName(const std::string& name, const std::string& fileName)
{
    const size_t end = sizeof TEMPORARY_END - 1;
    if (name.size() < fileName.size() + end || name.compare(0, fileName.size(), fileName) != 0 ||
        name.compare(name.size() - end, end, TEMPORARY_END) != 0)
        return false;
    const size_t middle = name.size() - fileName.size() - end;
    if (middle == 0) return true;  // "<name>.tmp"
    if (middle != 1 + TEMPORARY_DIGITS || name[fileName.size()] != '.') return false;
    for (size_t i = fileName.size() + 1; i < fileName.size() + 1 + TEMPORARY_DIGITS; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
    return true;
}

static void RemoveLeftTemporaries(const std::string& path)
{
    const size_t nameStart = FileNameStart(path);
    const std::string fileName = path.substr(nameStart);
    std::vector<std::string> names;
    ListFolderOf(path.c_str(), names);
    for (const std::string& name : names)
        if (IsTemporaryName(name, fileName)) RemoveFile((path.substr(0, nameStart) + name).c_str());
}

// A name no other write is likely to be using; the file is created only if
// it is not there, so a name taken all the same costs one more try.
static std::string TemporaryPathFor(const std::string& path)
{
    static uint64_t state;
    if (state == 0) {
        int here;
        state = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&here));
    }
    // splitmix64
    uint64_t z = state += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    char digits[TEMPORARY_DIGITS + 1];
    snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(z));
    return path + "." + digits + TEMPORARY_END;
}

// The new text in a temporary file beside the old one, on the disk, then in
// its place. `folderRefused` tells that the folder may not be written at all.
// `keepOld` gives it the old file's owner and permissions.
static bool ReplaceSettingsFile(const std::string& path, bool keepOld, const std::string& text, bool& folderRefused)
{
    std::string temporaryPath;
    FileHandle file;
    FileResult created = FILE_EXISTS;
    for (int attempt = 0; attempt < 8 && created == FILE_EXISTS; ++attempt) {
        temporaryPath = TemporaryPathFor(path);
        created = CreateNewFile(temporaryPath.c_str(), keepOld ? path.c_str() : nullptr, file);
    }
    folderRefused = created == FILE_DENIED;
    if (created != FILE_OK) return false;
    bool ok = WriteFileAt(file, 0, text.data(), text.size()) && FlushFile(file);
    ok = CloseFile(file) && ok;
    if (ok && replaceSeam && !replaceSeam(temporaryPath.c_str())) return false;  // as a crash there would
    if (!ok || !MoveFileIntoPlace(temporaryPath.c_str(), path.c_str())) {
        RemoveFile(temporaryPath.c_str());
        return false;
    }
    return true;
}

// The new text written into the file itself: the one way when only the file
// and not its folder may be written, and one a crash can cut. Everything is
// worked out first; then one write of the bytes that change (from the first
// that differs to the last, or to the end when the length changes) and, for
// a shorter text, the cut right after it. Room for a longer text is taken
// before; a failure after that puts the old bytes back.
static bool RewriteInPlace(const std::string& path, const std::string& old, const std::string& text)
{
    FileHandle file;
    if (OpenFileToWrite(path.c_str(), file) != FILE_OK) return false;
    FileFacts facts;
    // Still the file that was read.
    bool ok = FileFactsOf(file, facts) && facts.plain && static_cast<uint64_t>(facts.size) == old.size();
    size_t from = 0;
    while (from < old.size() && from < text.size() && old[from] == text[from]) ++from;
    size_t to = text.size();
    if (text.size() == old.size())
        while (to > from && old[to - 1] == text[to - 1]) --to;
    bool touched = false;
    if (ok && text.size() > old.size()) {
        touched = true;
        ok = ReserveFileRoom(file, static_cast<int64_t>(text.size()));
    }
    if (ok) {
        touched = true;
        ok = WriteFileAt(file, static_cast<int64_t>(from), text.data() + from, to - from);
    }
    if (ok && text.size() < old.size()) ok = SetFileLength(file, static_cast<int64_t>(text.size()));
    if (ok) ok = FlushFile(file);
    if (!ok && touched) {
        WriteFileAt(file, static_cast<int64_t>(from), old.data() + from, old.size() - from);
        SetFileLength(file, static_cast<int64_t>(old.size()));
        FlushFile(file);
    }
    CloseFile(file);
    return ok;
}

// The read, the edit and the write, with no other writer of the file at work.
static bool EditSettingsFile(const std::string& path, const GameSettingsRecord& settings)
{
    std::string old;
    const SettingsFileState state = LoadSettingsText(path, old);
    if (state == SETTINGS_FILE_REFUSED) return false;

    // An existing file is written only when this process may open it for
    // writing and it is not marked read-only (which root could override).
    if (state == SETTINGS_FILE_READ) {
        FileHandle file;
        if (OpenFileToWrite(path.c_str(), file) != FILE_OK) return false;
        FileFacts facts;
        const bool writable = FileFactsOf(file, facts) && facts.plain && !facts.readOnly;
        CloseFile(file);
        if (!writable) return false;
    }

    SettingsScan scan;
    ScanSettingsText(old, scan);
    std::string text;
    EditSettingsText(old, scan, settings, text);
    if (state == SETTINGS_FILE_READ && text == old) return true;  // already there

    bool folderRefused = false;
    if (ReplaceSettingsFile(path, state == SETTINGS_FILE_READ, text, folderRefused)) return true;
    return folderRefused && state == SETTINGS_FILE_READ && RewriteInPlace(path, old, text);
}

bool WriteSettings(const GameSettingsRecord& settings)
{
    if (!settingsPathSet) return false;
    // A settings file that is a link is written where the link leads (made
    // there when it is not there yet) and stays a link.
    const std::string path = FileBehindLinks(settingsPath);
    // Other copies of the game wait for this one from the read to the new
    // file in its place: no write edits a text another is replacing or
    // rewriting, and what a write that never ended left beside the file can
    // be removed. Where there is no lock to be had, each write still lands
    // whole, from a file of its own.
    FileHandle lock = NO_FILE;
    const FileResult locked = TakeWriterLock(path.c_str(), SETTINGS_LOCK_WAIT_MS, lock);
    if (locked == FILE_BUSY) return false;
    if (locked == FILE_OK) RemoveLeftTemporaries(path);
    const bool written = EditSettingsFile(path, settings);
    if (locked == FILE_OK) DropWriterLock(lock);
    return written;
}
