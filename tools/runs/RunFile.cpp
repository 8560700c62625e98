/*
 * Reads and writes recorded runs as text, one section per line word, with the keys packed as
 * repeat counts. ReadRun takes its lines through Lines, cuts them with SplitWords and checks each
 * value with Number, Hex or ReadPairs before it is stored; the first fault ends the reading with a
 * message that gives the name and line. WriteRun puts out the same sections in a form ReadRun
 * accepts. The two file functions wrap these stream functions, so a format change has to be made
 * on both sides.
 */
#include "tools/runs/RunFile.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include "platform/Platform.h"

namespace {

// Letters come out in bit order, lowest first, and a mask of 0 becomes "-", so that the line still
// has its second word.
std::string KeysText(uint16_t keys)
{
    std::string text;
    for (int k = 0; k < GAME_KEY_COUNT; ++k)
        if (keys & (1u << k)) text += GAME_KEY_LETTERS[k];
    return text.empty() ? "-" : text;
}

// The letters may stand in any order, and a repeated one sets the same bit again. On false, keys
// may hold the letters read before the unknown one.
bool KeysFromText(std::string_view text, uint16_t& keys)
{
    keys = 0;
    if (text == "-") return true;
    for (char c : text) {
        int k = 0;
        while (k < GAME_KEY_COUNT && GAME_KEY_LETTERS[k] != c) ++k;
        if (k == GAME_KEY_COUNT) return false;
        keys = static_cast<uint16_t>(keys | (1u << k));
    }
    return !text.empty();
}

// The words of a line, split at blanks and tabs; a line of more words than
// any line of a run has is marked.
struct Words {
    // The longest line is "settings" with its seven pairs, 1 + 2 * 7 = 15 words. A longer settings
    // line needs a larger value here.
    static constexpr int MOST = 16;
    std::string_view word[MOST];
    int count = 0;
    bool tooMany = false;
};

// The words are views into `line`, not copies, so they last only as long as the text behind it
// stays unchanged.
Words SplitWords(std::string_view line)
{
    Words words;
    size_t at = 0;
    for (;;) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at == line.size()) return words;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Reached when a 17th word is found. The count stays at 16, so callers that want exactly 2
        // or 3 words refuse the line without looking at tooMany.
        if (words.count == Words::MOST) {
            words.tooMany = true;
            return words;
        }
        words.word[words.count++] = line.substr(at, end - at);
        at = end;
    }
}

// A whole word as a decimal number from `low` to `high`, read in 64 bits:
// false for anything else, a number too large for 64 bits included.
bool Number(std::string_view word, int64_t low, int64_t high, int64_t& value)
{
    const char* end = word.data() + word.size();
    // from_chars skips no blanks and takes no leading plus sign, and stop == end refuses a tail as
    // in "12x". A number out of range has already been stored in value when the result is false,
    // so callers must not use it then.
    const auto [stop, fault] = std::from_chars(word.data(), end, value);
    return !word.empty() && fault == std::errc() && stop == end && value >= low && value <= high;
}

// Goes through a 64-bit local, so field keeps its old value on failure. The cast loses nothing as
// long as low and high both fit T, which the caller has to see to.
template <typename T>
bool NumberInto(std::string_view word, int64_t low, int64_t high, T& field)
{
    int64_t value;
    if (!Number(word, low, high, value)) return false;
    field = static_cast<T>(value);
    return true;
}

// A whole word of 1 to `digits` hexadecimal digits.
bool Hex(std::string_view word, size_t digits, uint32_t& value)
{
    const char* end = word.data() + word.size();
    // Takes bare digits in either case, without a "0x" prefix. With at most 8 digits the value
    // always fits 32 bits.
    const auto [stop, fault] = std::from_chars(word.data(), end, value, 16);
    return !word.empty() && word.size() <= digits && fault == std::errc() && stop == end;
}

struct NamedNumber {
    const char* name;
    int64_t* value;
    int64_t low, high;
};

// "WORD name value name value ...": each name one of `fields` (any of them
// may be left out), each value within its range.
bool ReadPairs(const Words& words, std::initializer_list<NamedNumber> fields)
{
    // The section word plus whole pairs makes an odd count: "settings cave 3 players 2" has 5
    // words. The section word alone passes too and changes nothing.
    if (words.tooMany || words.count % 2 == 0) return false;
    for (int i = 1; i < words.count; i += 2) {
        const NamedNumber* named = nullptr;
        for (const NamedNumber& field : fields)
            if (words.word[i] == field.name) named = &field;
        // The value goes straight to the variable the field points at, so a name given twice keeps
        // its last value, and pairs before a bad one have already been stored.
        if (!named || !Number(words.word[i + 1], named->low, named->high, *named->value)) return false;
    }
    return true;
}

// The lines of a run file, counted from 1, with LF or CR LF line ends.
struct Lines {
    // Next overwrites `text`, which ends the life of all views cut from the line before.
    std::istream& in;
    std::string text;
    int number = 0;
    bool Next()
    {
        if (!std::getline(in, text)) return false;
        ++number;
        while (!text.empty() && text.back() == '\r') text.pop_back();
        return true;
    }
};

constexpr int64_t MOST_PASSES = static_cast<int64_t>(MAX_RUN_PASSES);

// The words that begin the lines of a run, each allowed once.
const char* const SECTIONS[] = {"seed", "clock", "settings", "rand", "result", "keys", "checks", "trace"};
constexpr size_t SECTION_COUNT = sizeof SECTIONS / sizeof SECTIONS[0];
// Positions in SECTIONS, to be kept in step when a word is added or moved.
constexpr size_t SECTION_RESULT = 4, SECTION_KEYS = 5;

}  // namespace

// Starts from an empty run, so sections left out keep the defaults of RecordedRun; just "result"
// and "keys" are required. On false, run holds whatever was read before the fault.
bool ReadRun(std::istream& in, const std::string& name, RecordedRun& run, std::string& error)
{
    run = RecordedRun{};
    Lines lines{in, std::string(), 0};
    // Returns false so that a caller can write the message and leave in one statement. When a
    // section ends too early, the number is that of the last line read.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(lines.number) + ": " + why;
        return false;
    };
    bool seen[SECTION_COUNT] = {};  // in the order of SECTIONS
    bool inChecks = false;          // the lines after "checks" are checks, up to the next section
    while (lines.Next()) {
        const std::string_view text = lines.text;
        if (text.empty()) continue;
        if (text[0] == '#') {
            std::string_view comment = text.substr(1);
            if (!comment.empty() && comment[0] == ' ') comment.remove_prefix(1);
            run.comments.emplace_back(comment);
            continue;
        }
        const Words words = SplitWords(text);
        if (words.count == 0) continue;
        const std::string_view word = words.word[0];
        size_t section = 0;
        while (section < SECTION_COUNT && word != SECTIONS[section]) ++section;
        // Lines after "checks" start with a hash instead of a section word. The two cannot be
        // confused, because each section word contains a letter that is no hexadecimal digit.
        if (section == SECTION_COUNT) {
            if (!inChecks) return fail("unknown line \"" + std::string(word.substr(0, 40)) + "\"");
            RunCheck check;
            if (words.count != 2 || !Hex(words.word[0], 8, check.hash) ||
                !NumberInto(words.word[1], 0, UINT32_MAX, check.score))
                return fail("bad check line");
            // The "checks" line does not say how many checks follow, so this limit bounds the
            // list.
            if (run.checks.size() == MAX_RUN_PASSES) return fail("more checks than a run has passes");
            run.checks.push_back(check);
            continue;
        }
        if (seen[section]) return fail(std::string(word) + " a second time");
        seen[section] = true;
        inChecks = false;

        if (word == "seed") {
            if (words.count != 2 || !NumberInto(words.word[1], 0, UINT32_MAX, run.seed)) return fail("bad seed");
        } else if (word == "clock") {
            if (words.count != 3 || !NumberInto(words.word[1], INT32_MIN, INT32_MAX, run.clockStart) ||
                !NumberInto(words.word[2], 1, INT32_MAX, run.passMilliseconds))
                return fail("bad clock");
        } else if (word == "settings") {
            RunSettings& s = run.settings;
            // Filled from the run first, so a name missing from the line keeps its default. They
            // are 64 bits wide because ReadPairs stores through int64_t pointers; the ranges make
            // the casts below exact.
            int64_t screen = s.screen, players = s.players, rules = s.rules, cave = s.cave,
                    boulderSpeed = s.boulderSpeedIndex, worldSpeed = s.worldSpeedIndex, trainer = s.trainer;
            if (!ReadPairs(words, {{"screen", &screen, 0, 4},
                                   {"players", &players, 1, 2},
                                   {"rules", &rules, 0, 1},
                                   {"cave", &cave, 1, 8},
                                   {"boulderSpeed", &boulderSpeed, 0, 9},
                                   {"worldSpeed", &worldSpeed, 0, 9},
                                   {"trainer", &trainer, 0, 1}}))
                return fail("bad settings, or settings out of range");
            s.screen = static_cast<int>(screen);
            s.players = static_cast<int>(players);
            s.rules = static_cast<int>(rules);
            s.cave = static_cast<int>(cave);
            s.boulderSpeedIndex = static_cast<int>(boulderSpeed);
            s.worldSpeedIndex = static_cast<int>(worldSpeed);
            s.trainer = static_cast<int>(trainer);
        } else if (word == "rand") {
            if (words.count != 2 || !NumberInto(words.word[1], 0, UINT32_MAX, run.firstRand)) return fail("bad rand");
        } else if (word == "result") {
            int64_t passes = run.passes, score = run.score, timeLeft = run.timeLeft, lives = run.lives;
            // A passes value of -1 is allowed, since a playback that never reached play has no
            // last play pass.
            if (!ReadPairs(words, {{"passes", &passes, -1, MOST_PASSES},
                                   {"score", &score, 0, UINT32_MAX},
                                   {"time", &timeLeft, INT32_MIN, INT32_MAX},
                                   {"lives", &lives, INT32_MIN, INT32_MAX}}))
                return fail("bad result");
            run.passes = static_cast<int>(passes);
            run.score = static_cast<uint32_t>(score);
            run.timeLeft = static_cast<int32_t>(timeLeft);
            run.lives = static_cast<int32_t>(lives);
        } else if (word == "keys") {
            size_t passes;
            if (words.count != 2 || !NumberInto(words.word[1], 0, MOST_PASSES, passes))
                return fail("bad keys count (at most " + std::to_string(MAX_RUN_PASSES) + " passes)");
            // This loop takes the lines itself, so blank lines and comments are errors inside the
            // block. Next also replaces the text behind `word` and `words`, so neither may be used
            // once it has been called. A line such as "120 -" stands for 120 passes without keys.
            while (run.keys.size() < passes) {
                if (!lines.Next())
                    return fail("the keys end after " + std::to_string(run.keys.size()) + " of " +
                                std::to_string(passes) + " passes");
                const Words keyWords = SplitWords(lines.text);
                size_t count;
                uint16_t keys;
                if (keyWords.count != 2 || !NumberInto(keyWords.word[0], 1, INT64_MAX, count) ||
                    !KeysFromText(keyWords.word[1], keys))
                    return fail("bad keys line");
                // Checked before the insert, so a huge count allocates nothing. The loop condition
                // keeps the difference above 0, so it cannot wrap.
                if (count > passes - run.keys.size()) return fail("more keys than passes");
                run.keys.insert(run.keys.end(), count, keys);
            }
        } else if (word == "checks") {
            // At least 1, because the playback divides the pass number by it.
            if (words.count != 2 || !NumberInto(words.word[1], 1, MOST_PASSES, run.checkEvery))
                return fail("bad checks");
            inChecks = true;
        } else if (word == "trace") {
            size_t passes;
            if (words.count != 2 || !NumberInto(words.word[1], 0, MOST_PASSES, passes))
                return fail("bad trace count (at most " + std::to_string(MAX_RUN_PASSES) + " passes)");
            while (run.trace.size() < passes) {
                if (!lines.Next())
                    return fail("the trace ends after " + std::to_string(run.trace.size()) + " of " +
                                std::to_string(passes) + " passes");
                const std::string_view hex = lines.text;
                if (hex.empty() || hex.size() % 2 != 0) return fail("bad trace line");
                // Two digits make a byte, so a line of 80 digits needs 40 passes still open. Any
                // even length is accepted, not just the one WriteRun uses.
                if (hex.size() / 2 > passes - run.trace.size()) return fail("more trace than passes");
                for (size_t i = 0; i < hex.size(); i += 2) {
                    uint32_t byte;
                    if (!Hex(hex.substr(i, 2), 2, byte)) return fail("bad trace line");
                    run.trace.push_back(static_cast<uint8_t>(byte));
                }
            }
        }
    }
    if (!seen[SECTION_RESULT] || !seen[SECTION_KEYS]) return fail("no keys or no result");
    return true;
}

bool ReadRunFile(const std::string& path, RecordedRun& run, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    // The run is emptied here as well, so a caller never finds old contents after a failed open.
    if (!file) {
        run = RecordedRun{};
        error = "cannot open " + path;
        return false;
    }
    return ReadRun(file, path, run, error);
}

void WriteRun(std::ostream& out, const RecordedRun& run)
{
    // ReadRun takes off the "#" and one blank, so a one-line comment comes back as it was, leading
    // blanks included.
    for (const std::string& comment : run.comments) out << "# " << comment << "\n";
    const RunSettings& s = run.settings;
    out << "seed " << run.seed << "\n";
    out << "clock " << run.clockStart << " " << run.passMilliseconds << "\n";
    out << "settings screen " << s.screen << " players " << s.players << " rules " << s.rules << " cave " << s.cave
        << " boulderSpeed " << s.boulderSpeedIndex << " worldSpeed " << s.worldSpeedIndex << " trainer " << s.trainer
        << "\n";
    out << "rand " << run.firstRand << "\n";
    out << "result passes " << run.passes << " score " << run.score << " time " << run.timeLeft << " lives "
        << run.lives << "\n";
    out << "keys " << run.keys.size() << "\n";
    // Equal neighbours are packed into one line: masks 4, 4, 4, 0 become a line with count 3 and a
    // line "1 -". j moves at least one step past i, so the loop ends.
    for (size_t i = 0; i < run.keys.size();) {
        size_t j = i;
        while (j < run.keys.size() && run.keys[j] == run.keys[i]) ++j;
        out << (j - i) << " " << KeysText(run.keys[i]) << "\n";
        i = j;
    }
    out << "checks " << run.checkEvery << "\n";
    char line[32];
    for (const RunCheck& check : run.checks) {
        snprintf(line, sizeof line, "%08x %u\n", check.hash, check.score);
        out << line;
    }
    // The trace comes after the checks, and its word is what ends them for the reader. An empty
    // trace is left out and reads back as empty.
    if (!run.trace.empty()) {
        out << "trace " << run.trace.size() << "\n";
        for (size_t i = 0; i < run.trace.size(); ++i) {
            snprintf(line, sizeof line, "%02x", run.trace[i]);
            // Breaks the line after 40 bytes and after the last one: 100 bytes give lines of 40,
            // 40 and 20.
            out << line << ((i + 1) % 40 == 0 || i + 1 == run.trace.size() ? "\n" : "");
        }
    }
}

bool WriteRunFile(const std::string& path, const RecordedRun& run)
{
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    WriteRun(file, run);
    // Closed before the test, because buffered output may fail only when it is flushed, as on a
    // full disk.
    file.close();
    return static_cast<bool>(file);
}
