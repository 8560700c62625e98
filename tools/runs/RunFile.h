// A recorded run: the seed srand gets, the hand-driven clock, the settings,
// the keys held in every pass of the main loop, the outcome, and a hash of
// the cave every few passes so that a playback can tell where it first
// went another way. Stored as a small text file:
//
//   # any comment lines
//   seed 7
//   clock 1000 20                  start, milliseconds per pass
//   settings screen 4 players 1 rules 0 cave 3 boulderSpeed 0 worldSpeed 0 trainer 0
//   rand 1804289383                the first rand() after srand(seed) when it was recorded
//   result passes 4321 score 215 time 12 lives 3
//   keys 4321                      then lines "count keys", keys from LRUD (arrows),
//   230 -                          lrud (keypad 1, 3, 5, 2), E (Escape), P (pause), - for none
//   6 R
//   checks 8                       then one line per check, pass 0, 8, 16, ...:
//   9f3a22c1 0                     cave hash, score
//   trace 4321                     then the low byte of the cave hash of every
//   3fa0c1...                      pass as two hex digits, 40 passes a line
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The most passes a run may hold: over four hours at 17 ms a pass.
constexpr size_t MAX_RUN_PASSES = 1u << 20;

struct RunSettings {
    int screen = 4;       // row of the screen mode table
    int players = 1;      // 1 or 2
    int rules = 0;        // 0 normal, 1 extended
    int cave = 1;         // 1..8
    int boulderSpeedIndex = 0;  // 0 (slowest) .. 9, the player's speed
    int worldSpeedIndex = 0;    // 0 (slowest) .. 9
    int trainer = 0;      // infinite lives
};

struct RunCheck {
    uint32_t hash;
    uint32_t score;
};

struct RecordedRun {
    std::vector<std::string> comments;  // without the leading "# "
    uint32_t seed = 1;
    int32_t clockStart = 1000;
    int32_t passMilliseconds = 17;
    RunSettings settings;
    uint32_t firstRand = 0;
    // The outcome: the pass that completed the cave (the last play pass),
    // and the score, time left and lives when it was completed.
    int passes = 0;
    uint32_t score = 0;
    int32_t timeLeft = 0;
    int32_t lives = 0;
    std::vector<uint16_t> keys;  // per pass from the first; bit k held means GameKey k is held
    int checkEvery = 8;
    std::vector<RunCheck> checks;  // check i describes the state at the start of pass i * checkEvery
    std::vector<uint8_t> trace;    // per pass from the first: the low byte of the cave hash at its start
};

// False with a reason when the file cannot be read or is not a run: the file
// and the line at fault, and what is wrong there. Lines may end in LF or
// CR LF. Every number is read in 64 bits and refused when it does not fit
// its field; a run holds at most MAX_RUN_PASSES passes of keys and of trace.
bool ReadRunFile(const std::string& path, RecordedRun& run, std::string& error);
bool ReadRun(std::istream& in, const std::string& name, RecordedRun& run, std::string& error);
bool WriteRunFile(const std::string& path, const RecordedRun& run);
void WriteRun(std::ostream& out, const RecordedRun& run);  // LF line ends
