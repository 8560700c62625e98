// Each cave finished under both rule sets, one player at the slowest speeds,
// and the tutorial by two players: recorded runs played back through the
// real main loop. A run that no longer plays the way it was recorded names
// the first pass where the cave differed and shows the cave there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "shell/GameClock.h"
#include "tools/runs/Playback.h"
#include "world/Cave.h"

namespace {

struct RunCase {
    const char* file;
    int cave;
    int rules;
    int players;
};

const RunCase RUNS[] = {
    {"cave1-normal.run", 1, 0, 1},   {"cave1-extended.run", 1, 1, 1}, {"cave2-normal.run", 2, 0, 1},
    {"cave2-extended.run", 2, 1, 1}, {"cave3-normal.run", 3, 0, 1},   {"cave3-extended.run", 3, 1, 1},
    {"cave4-normal.run", 4, 0, 1},   {"cave4-extended.run", 4, 1, 1}, {"cave5-normal.run", 5, 0, 1},
    {"cave5-extended.run", 5, 1, 1}, {"cave6-normal.run", 6, 0, 1},   {"cave6-extended.run", 6, 1, 1},
    {"cave7-normal.run", 7, 0, 1},   {"cave7-extended.run", 7, 1, 1}, {"cave8-normal.run", 8, 0, 1},
    {"cave8-extended.run", 8, 1, 1}, {"cave1-two-players.run", 1, 0, 2},
};

void PrintTo(const RunCase& run, std::ostream* out) { *out << run.file; }

class RecordedRun_ : public testing::TestWithParam<RunCase> {};

TEST_P(RecordedRun_, FinishesTheCave)
{
    const RunCase& expected = GetParam();
    RecordedRun run;
    std::string error;
    ASSERT_TRUE(ReadRunFile(std::string(GROTTIX_RUNS_DIR) + "/" + expected.file, run, error)) << error;
    const RunSettings& s = run.settings;
    ASSERT_EQ(s.cave, expected.cave);
    ASSERT_EQ(s.rules, expected.rules);
    ASSERT_EQ(s.players, expected.players);
    ASSERT_EQ(s.boulderSpeedIndex, 0) << "the slowest boulder speed";
    ASSERT_EQ(s.worldSpeedIndex, 0) << "the slowest world speed";
    ASSERT_EQ(s.trainer, 0);

    // The amoeba grows by rand(): every build's test programs draw glibc's numbers, which the runs were
    // recorded with (tests/support/GlibcRandom.h).
    srand(run.seed);
    ASSERT_EQ(static_cast<uint32_t>(rand()), run.firstRand) << "rand() is not the generator the run was recorded with";

    const PlaybackOutcome outcome = PlayBack(run);
    ASSERT_LT(outcome.firstDifference, 0) << "the play first differed at pass " << outcome.firstDifference
                                          << "; the cave at the start of that pass:\n"
                                          << outcome.difference;
    EXPECT_TRUE(outcome.completed) << "the loop did not go on to the next cave";
    EXPECT_EQ(outcome.lastPlayPass, run.passes);
    EXPECT_EQ(outcome.playEntries, 1) << "a life was lost";
    EXPECT_EQ(outcome.score, run.score);
    EXPECT_EQ(outcome.timeLeft, run.timeLeft);
    EXPECT_GE(outcome.timeLeft, 0) << "within the cave's time";
    EXPECT_EQ(outcome.lives, run.lives);
    EXPECT_GE(outcome.lives, 2) << "no life lost";
}

// The same runs with the player away from the window for ten seconds of
// clock at a few passes (in the title, the intro, the first play pass, the
// middle of play and the pass before the end) and a pause with the pause key
// in between: they finish exactly as recorded.
struct Interruptions {
    const RecordedRun* run;
    int awayAt[5];
    int pausedAt;
    int waits;         // of the current wait
    int interrupted;   // passes that were waited in
};

void WaitOfARun(Interruptions& it)
{
    handClock = ClockPlus(handClock, 100);
    if (++it.waits != 100) return;
    if (headlessAway)
        headlessAway = false;
    else
        headlessKeyPresses[KEY_PAUSE] = true;  // the pause key again
}

int KeysWithInterruptions(int pass, void* context)
{
    static Interruptions* current;
    current = static_cast<Interruptions*>(context);
    headlessWaitHook = [] { WaitOfARun(*current); };
    Interruptions& it = *current;
    for (int at : it.awayAt)
        if (pass == at) headlessAway = true;
    if (pass == it.pausedAt) headlessKeyPresses[KEY_PAUSE] = true;
    if (headlessAway || headlessKeyPresses[KEY_PAUSE]) {
        it.waits = 0;
        it.interrupted++;
    }
    const RecordedRun& run = *it.run;
    if (pass < static_cast<int>(run.keys.size())) return run.keys[pass];
    return pass < static_cast<int>(run.keys.size()) + 1000 ? 0 : -1;
}

TEST_P(RecordedRun_, FinishesTheCaveAlsoWithTheGameLeftWaitingAtAFewPasses)
{
    const RunCase& expected = GetParam();
    RecordedRun run;
    std::string error;
    ASSERT_TRUE(ReadRunFile(std::string(GROTTIX_RUNS_DIR) + "/" + expected.file, run, error)) << error;
    srand(run.seed);
    ASSERT_EQ(static_cast<uint32_t>(rand()), run.firstRand) << "rand() is not the generator the run was recorded with";

    // The title lasts 4.5 s and the intro 2.25 s of the run's passes.
    const int title = 4500 / run.passMilliseconds, play = title + 2250 / run.passMilliseconds + 2;
    Interruptions it{&run, {title / 2, title + 10, play, (play + run.passes) / 2, run.passes - 1}, play + 25, 0, 0};
    const PlaybackOutcome outcome = PlayThroughMainLoop(run, KeysWithInterruptions, &it);
    EXPECT_EQ(it.interrupted, 6);
    ASSERT_LT(outcome.firstDifference, 0) << "the play first differed at pass " << outcome.firstDifference
                                          << "; the cave at the start of that pass:\n"
                                          << outcome.difference;
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.lastPlayPass, run.passes);
    EXPECT_EQ(outcome.playEntries, 1);
    EXPECT_EQ(outcome.score, run.score);
    EXPECT_EQ(outcome.timeLeft, run.timeLeft);
    EXPECT_EQ(outcome.lives, run.lives);
}

INSTANTIATE_TEST_SUITE_P(EveryCave, RecordedRun_, testing::ValuesIn(RUNS), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace

namespace {

// A folder of the test's own for the files it writes, removed afterwards.
class RunFile : public testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override
    {
        const std::filesystem::path base = testing::TempDir();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int serial = 0; folder.empty(); ++serial) {
            const std::filesystem::path tried = base / ("grottix-runs-" + std::to_string(stamp) + "-" +
                                                        std::to_string(serial));
            if (std::filesystem::create_directory(tried)) folder = tried;
        }
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string PathOf(const char* name) const { return (folder / name).string(); }
    std::string WriteText(const char* name, const std::string& text) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << text;
        return PathOf(name);
    }
};

const char* const SMALL_RUN =
    "# a run\nseed 3\nclock 1000 17\nsettings screen 4 players 2 rules 1 cave 5 boulderSpeed 0 worldSpeed 0 trainer 0\n"
    "rand 77\nresult passes 9 score 12 time 30 lives 2\nkeys 10\n4 -\n3 R\n2 LUd\n1 E\nchecks 8\n0000abcd 0\n"
    "ffff0001 12\ntrace 10\n00010203040506070809\n";

std::string Written(const RecordedRun& run)
{
    std::ostringstream text;
    WriteRun(text, run);
    return text.str();
}

}  // namespace

TEST_F(RunFile, ReadsWhatItWrites)
{
    RecordedRun run;
    std::string error;
    ASSERT_TRUE(ReadRunFile(WriteText("small.run", SMALL_RUN), run, error)) << error;
    EXPECT_EQ(run.seed, 3u);
    EXPECT_EQ(run.passMilliseconds, 17);
    EXPECT_EQ(run.settings.players, 2);
    EXPECT_EQ(run.settings.cave, 5);
    ASSERT_EQ(run.keys.size(), 10u);
    EXPECT_EQ(run.keys[4], 1u << KEY_RIGHT);
    EXPECT_EQ(run.keys[8], (1u << KEY_LEFT) | (1u << KEY_UP) | (1u << KEY_PAD2));
    EXPECT_EQ(run.keys[9], 1u << KEY_ESCAPE);
    ASSERT_EQ(run.checks.size(), 2u);
    EXPECT_EQ(run.checks[1].hash, 0xffff0001u);
    EXPECT_EQ(run.checks[1].score, 12u);
    ASSERT_EQ(run.trace.size(), 10u);
    EXPECT_EQ(run.trace[9], 9);

    const std::string copy = PathOf("copy.run");
    ASSERT_TRUE(WriteRunFile(copy, run));
    RecordedRun again;
    ASSERT_TRUE(ReadRunFile(copy, again, error)) << error;
    EXPECT_EQ(again.keys, run.keys);
    EXPECT_EQ(again.trace, run.trace);
    EXPECT_EQ(again.comments, run.comments);
    EXPECT_EQ(again.score, run.score);
}

// A checkout that turns line ends into CR LF must not break the runs.
TEST_F(RunFile, ReadsCrLfLineEndsAsLf)
{
    std::string crlf;
    for (const char* c = SMALL_RUN; *c; ++c) crlf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    RecordedRun lf, fromCrlf;
    std::string error;
    ASSERT_TRUE(ReadRunFile(WriteText("lf.run", SMALL_RUN), lf, error)) << error;
    ASSERT_TRUE(ReadRunFile(WriteText("crlf.run", crlf), fromCrlf, error)) << error;
    EXPECT_EQ(Written(fromCrlf), Written(lf));
}

TEST_F(RunFile, RefusesWhatIsNoRunWithTheLineAtFault)
{
    const struct {
        const char* from;
        const char* to;
        const char* line;
    } breaks[] = {
        {"seed 3", "seed three", ":2:"},
        {"cave 5", "cave 9", ":4:"},
        {"3 R", "3 Q", ":9:"},
        {"keys 10", "keys 12", ":12: bad keys line"},
        {"rand 77", "random 77", ":5:"},
        {"0506070809", "050607080", ":16: bad trace line"},
        // Counts that do not fit, or that no run has: read in 64 bits, refused
        // before anything is kept for them.
        {"keys 10", "keys 1048577", ":7: bad keys count"},
        {"keys 10", "keys 99999999999999999999", ":7: bad keys count"},
        {"3 R", "2147483647 R", ":9: more keys than passes"},
        {"trace 10", "trace 4294967296", ":15: bad trace count"},
        {"00010203040506070809", "0001020304050607080910", ":16: more trace than passes"},
        {"screen 4", "screen 4294967300", ":4:"},
        {"trainer 0", "trainer 2", ":4:"},
        {"passes 9", "passes 4294967305", ":6:"},
        {"clock 1000 17", "clock 1000 0", ":3:"},
        {"clock 1000 17", "clock 4294968296 17", ":3:"},
        {"ffff0001 12", "ffff0001 -12", ":14: bad check line"},
        {"0000abcd 0", "10000abcd 0", ":13: bad check line"},
        {"rand 77", "rand 77\nrand 78", ":6: rand a second time"},
    };
    for (const auto& broken : breaks) {
        SCOPED_TRACE(broken.to);
        std::string text = SMALL_RUN;
        text.replace(text.find(broken.from), strlen(broken.from), broken.to);
        RecordedRun run;
        std::string error;
        EXPECT_FALSE(ReadRunFile(WriteText("broken.run", text), run, error));
        EXPECT_NE(error.find(broken.line), std::string::npos) << error;
    }
    RecordedRun run;
    std::string error;
    EXPECT_FALSE(ReadRunFile(PathOf("no-such.run"), run, error));
}
