#include "tools/runs/RunFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Platform.h"

namespace {

std::string KeysText(uint16_t keys)
{
    std::string text;
    for (int k = 0; k < GAME_KEY_COUNT; ++k)
        if (keys & (1u << k)) text += GAME_KEY_LETTERS[k];
    return text.empty() ? "-" : text;
}

bool KeysFromText(const std::string& text, uint16_t& keys)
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

// Reads "name value name value ..." pairs into the named integers.
bool ReadPairs(std::istringstream& line, std::initializer_list<std::pair<const char*, int*>> fields)
{
    std::string name;
    long long value;
    while (line >> name >> value) {
        bool known = false;
        for (const auto& field : fields)
            if (name == field.first) {
                *field.second = static_cast<int>(value);
                known = true;
            }
        if (!known) return false;
    }
    return line.eof();
}

}  // namespace

bool ReadRunFile(const std::string& path, RecordedRun& run, std::string& error)
{
    run = RecordedRun{};
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::string text;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    bool haveKeys = false, haveResult = false;
    int keyPasses = -1;
    while (std::getline(file, text)) {
        ++lineNumber;
        if (text.empty()) continue;
        if (text[0] == '#') {
            run.comments.push_back(text.size() > 2 ? text.substr(2) : "");
            continue;
        }
        std::istringstream line(text);
        std::string word;
        line >> word;
        if (word == "seed") {
            long long seed = -1;
            if (!(line >> seed) || seed < 0 || seed > 0xFFFFFFFFll) return fail("bad seed");
            run.seed = static_cast<uint32_t>(seed);
        } else if (word == "clock") {
            if (!(line >> run.clockStart >> run.passMilliseconds) || run.passMilliseconds <= 0)
                return fail("bad clock");
        } else if (word == "settings") {
            RunSettings& s = run.settings;
            if (!ReadPairs(line, {{"screen", &s.screen},
                                  {"players", &s.players},
                                  {"rules", &s.rules},
                                  {"cave", &s.cave},
                                  {"boulderSpeed", &s.boulderSpeedIndex},
                                  {"worldSpeed", &s.worldSpeedIndex},
                                  {"trainer", &s.trainer}}))
                return fail("bad settings");
            if (s.screen < 0 || s.screen > 4 || s.players < 1 || s.players > 2 || s.rules < 0 || s.rules > 1 ||
                s.cave < 1 || s.cave > 8 || s.boulderSpeedIndex < 0 || s.boulderSpeedIndex > 9 ||
                s.worldSpeedIndex < 0 || s.worldSpeedIndex > 9)
                return fail("settings out of range");
        } else if (word == "rand") {
            long long value = -1;
            if (!(line >> value) || value < 0) return fail("bad rand");
            run.firstRand = static_cast<uint32_t>(value);
        } else if (word == "result") {
            int score = 0;
            if (!ReadPairs(line, {{"passes", &run.passes}, {"score", &score}, {"time", &run.timeLeft},
                                  {"lives", &run.lives}}))
                return fail("bad result");
            run.score = static_cast<uint32_t>(score);
            haveResult = true;
        } else if (word == "keys") {
            if (!(line >> keyPasses) || keyPasses < 0) return fail("bad keys count");
            while (static_cast<int>(run.keys.size()) < keyPasses && std::getline(file, text)) {
                ++lineNumber;
                std::istringstream keyLine(text);
                int count = 0;
                std::string letters;
                uint16_t keys;
                if (!(keyLine >> count >> letters) || count <= 0 || !KeysFromText(letters, keys))
                    return fail("bad keys line");
                if (static_cast<int>(run.keys.size()) + count > keyPasses) return fail("more keys than passes");
                run.keys.insert(run.keys.end(), static_cast<size_t>(count), keys);
            }
            if (static_cast<int>(run.keys.size()) != keyPasses) return fail("keys end early");
            haveKeys = true;
        } else if (word == "checks") {
            if (!(line >> run.checkEvery) || run.checkEvery <= 0) return fail("bad checks");
            while (file.peek() != 't' && std::getline(file, text)) {
                ++lineNumber;
                if (text.empty()) continue;
                unsigned hash = 0, score = 0;
                if (sscanf(text.c_str(), "%8x %u", &hash, &score) != 2) return fail("bad check line");
                run.checks.push_back({hash, score});
            }
        } else if (word == "trace") {
            int passes = -1;
            if (!(line >> passes) || passes < 0) return fail("bad trace count");
            while (static_cast<int>(run.trace.size()) < passes && std::getline(file, text)) {
                ++lineNumber;
                if (text.size() % 2 != 0) return fail("bad trace line");
                for (size_t i = 0; i < text.size(); i += 2) {
                    unsigned byte = 0;
                    if (sscanf(text.c_str() + i, "%2x", &byte) != 1) return fail("bad trace line");
                    run.trace.push_back(static_cast<uint8_t>(byte));
                }
            }
            if (static_cast<int>(run.trace.size()) != passes) return fail("trace ends early");
        } else {
            return fail("unknown line \"" + word + "\"");
        }
    }
    if (!haveKeys || !haveResult) return fail("no keys or no result");
    return true;
}

bool WriteRunFile(const std::string& path, const RecordedRun& run)
{
    std::ofstream file(path);
    if (!file) return false;
    for (const std::string& comment : run.comments) file << "# " << comment << "\n";
    const RunSettings& s = run.settings;
    file << "seed " << run.seed << "\n";
    file << "clock " << run.clockStart << " " << run.passMilliseconds << "\n";
    file << "settings screen " << s.screen << " players " << s.players << " rules " << s.rules << " cave " << s.cave
         << " boulderSpeed " << s.boulderSpeedIndex << " worldSpeed " << s.worldSpeedIndex << " trainer " << s.trainer
         << "\n";
    file << "rand " << run.firstRand << "\n";
    file << "result passes " << run.passes << " score " << run.score << " time " << run.timeLeft << " lives "
         << run.lives << "\n";
    file << "keys " << run.keys.size() << "\n";
    for (size_t i = 0; i < run.keys.size();) {
        size_t j = i;
        while (j < run.keys.size() && run.keys[j] == run.keys[i]) ++j;
        file << (j - i) << " " << KeysText(run.keys[i]) << "\n";
        i = j;
    }
    file << "checks " << run.checkEvery << "\n";
    char line[32];
    for (const RunCheck& check : run.checks) {
        snprintf(line, sizeof line, "%08x %u\n", check.hash, check.score);
        file << line;
    }
    if (!run.trace.empty()) {
        file << "trace " << run.trace.size() << "\n";
        for (size_t i = 0; i < run.trace.size(); ++i) {
            snprintf(line, sizeof line, "%02x", run.trace[i]);
            file << line << ((i + 1) % 40 == 0 || i + 1 == run.trace.size() ? "\n" : "");
        }
    }
    return static_cast<bool>(file);
}
