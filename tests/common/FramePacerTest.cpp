// The frame pacer against simulated displays on a clock moved by hand: how
// many passes a second each refresh rate gives, whether every frame stays up
// equally long, and that a display that does not wait is paced by the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/common/FramePacer.h"

namespace {

// The simulated machine: a clock in microseconds, a sleep that wakes
// `oversleep` late, and a display refreshing `trueRate` times a second.
int64_t now;
int64_t oversleep;
int trueRate;
bool presentWaits;
int refreshWaits, sleeps;  // calls of the wait for a refresh and of the sleep

int64_t Now() { return now; }
void SleepUntil(int64_t time)
{
    sleeps++;
    now = std::max(now, time) + oversleep;
}
// Refresh k happens at k * 1000000 / trueRate, rounded down.
int64_t NextRefresh(int64_t time)
{
    int64_t k = time * trueRate / 1000000;
    while (k * 1000000 / trueRate <= time) k++;
    return k * 1000000 / trueRate;
}
void WaitForRefresh()
{
    refreshWaits++;
    if (presentWaits) now = NextRefresh(now);  // a display waits in both or in neither
}
void Present()
{
    if (presentWaits) now = NextRefresh(now);
}

struct Display {
    const char* name;
    int reportedRate;  // what the display says; 0: nothing
    int trueRate;
    bool presentWaits;  // what the present really does
    bool saysItWaits;   // what the layer tells the pacer
    bool refreshWait;   // the layer has a wait for the refresh
    int passesPerSecond;
    int refreshesPerFrame;  // 0: frames are paced by the clock, not held to whole refreshes
};

const Display displays[] = {
    {"60 Hz", 60, 60, true, true, false, 60, 1},
    {"75 Hz", 75, 75, true, true, false, 75, 1},
    {"85 Hz", 85, 85, true, true, false, 85, 1},
    {"120 Hz", 120, 120, true, true, false, 60, 2},
    {"144 Hz", 144, 144, true, true, false, 72, 2},
    {"240 Hz", 240, 240, true, true, false, 80, 3},
    {"360 Hz", 360, 360, true, true, false, 72, 5},
    {"240 Hz waiting for each refresh", 240, 240, true, true, true, 80, 3},
    {"GDI at 75 Hz: no wait, and says so", 75, 75, false, false, false, 75, 0},
    {"vsync forced off at 144 Hz", 144, 144, false, true, false, 72, 0},
    {"vsync forced off at 60 Hz", 60, 60, false, true, false, 60, 0},
    {"a wait for the refresh that returns at once", 240, 240, false, true, true, 80, 0},
    {"no rate given, waits at 144 Hz", 0, 144, true, true, false, 60, 0},
    {"a rate of 5000 Hz is no rate", 5000, 144, false, false, false, 60, 0},
};

struct PacedRun {
    std::vector<int64_t> shown;  // when each pass's present returned
};

// Runs `passes` passes of `work` microseconds each; every `idleEvery`-th
// pass (0: none) presents nothing.
PacedRun RunPasses(const Display& display, int passes, int64_t work, int idleEvery = 0)
{
    now = 5000000 + 1234;  // not on a refresh
    trueRate = display.trueRate;
    presentWaits = display.presentWaits;
    refreshWaits = sleeps = 0;
    const PacingCalls calls = {Now, SleepUntil, display.refreshWait ? WaitForRefresh : nullptr};
    FramePacer pacer;
    StartFramePacer(pacer, display.reportedRate, display.saysItWaits, now);
    PacedRun run;
    for (int pass = 0; pass < passes; pass++) {
        now += work;
        if (idleEvery && pass % idleEvery == idleEvery - 1) {
            PaceWithoutPresent(pacer, calls);
        } else {
            PaceBeforePresent(pacer, calls);
            Present();
            PaceAfterPresent(pacer, calls);
        }
        run.shown.push_back(now);
    }
    return run;
}

// The most passes that end within any one second of the run, from `from` on.
int MostPassesInASecond(const PacedRun& run, size_t from = 0)
{
    int most = 0;
    for (size_t i = from, j = from; i < run.shown.size(); i++) {
        while (run.shown[i] - run.shown[j] >= 1000000) j++;
        most = std::max(most, static_cast<int>(i - j + 1));
    }
    return most;
}

TEST(FramePacer, EachDisplayGivesItsPassRateAndWholeRefreshesStayEven)
{
    for (const Display& display : displays) {
        for (int64_t late : {0, 400}) {
            SCOPED_TRACE(testing::Message() << display.name << ", sleeps " << late << " us late");
            oversleep = late;
            const PacedRun run = RunPasses(display, 600, 2000);
            // After the first second, which may go to finding out that a display does not wait.
            const size_t settled = 200;
            const double rate = 1e6 * static_cast<double>(run.shown.size() - 1 - settled) /
                                static_cast<double>(run.shown.back() - run.shown[settled]);
            EXPECT_NEAR(rate, display.passesPerSecond, display.passesPerSecond * 0.02);
            EXPECT_LE(MostPassesInASecond(run, settled), display.passesPerSecond + 1);
            EXPECT_LE(MostPassesInASecond(run), MOST_PASSES_PER_SECOND * 9 / 8 + 2) << "in the first second";
            if (display.refreshesPerFrame) {
                // Every frame the same number of refreshes, from its first on.
                const int64_t frame = display.refreshesPerFrame * 1000000LL / display.trueRate;
                for (size_t i = 1; i < run.shown.size(); i++)
                    ASSERT_NEAR(run.shown[i] - run.shown[i - 1], frame, 1) << "pass " << i;
            }
        }
    }
    oversleep = 0;
}

TEST(FramePacer, RefreshesPerPassKeepToAtMost85PassesASecond)
{
    const struct {
        int rate, refreshes;
    } cases[] = {{0, 1}, {19, 1}, {24, 1}, {50, 1}, {60, 1}, {85, 1}, {86, 2}, {100, 2}, {144, 2},
                 {165, 2}, {170, 2}, {171, 3}, {240, 3}, {360, 5}, {480, 6}, {1000, 12}, {1001, 1}};
    for (const auto& c : cases) EXPECT_EQ(RefreshesPerPass(c.rate), c.refreshes) << c.rate << " Hz";
}

// A pass that presents nothing (nothing changed) lasts as long as one that does.
TEST(FramePacer, PassesWithoutAPresentKeepThePace)
{
    for (const Display& display : displays) {
        SCOPED_TRACE(display.name);
        const PacedRun run = RunPasses(display, 600, 2000, 3);
        const double rate = 1e6 * 399.0 / static_cast<double>(run.shown.back() - run.shown[200]);
        EXPECT_NEAR(rate, display.passesPerSecond, display.passesPerSecond * 0.02);
        if (display.refreshesPerFrame) {  // and still the display's refreshes, evenly (to the microsecond's rounding)
            const int64_t frame = display.refreshesPerFrame * 1000000LL / display.trueRate;
            for (size_t i = 1; i < run.shown.size(); i++)
                ASSERT_NEAR(run.shown[i] - run.shown[i - 1], frame, 3) << "pass " << i;
        }
    }
}

// Passes longer than a frame are not slowed further: at 144 Hz a pass of
// 20 ms shows on the next refresh after it, every third one.
TEST(FramePacer, ASlowPassIsNotMadeSlower)
{
    for (const Display& display : {displays[4], displays[8], displays[9]}) {
        SCOPED_TRACE(display.name);
        const PacedRun run = RunPasses(display, 300, 20000);
        const double rate = 1e6 * 199.0 / static_cast<double>(run.shown.back() - run.shown[100]);
        EXPECT_GT(rate, display.presentWaits ? 47.9 : 49.9);
    }
}

// A display that says it waits for the refresh and does is not judged by the
// clock: refreshes are waited for by the display, never by a sleep.
TEST(FramePacer, TheWaitForTheRefreshIsUsedWhereThereIsOne)
{
    const Display& display = displays[7];  // 240 Hz with a wait for the refresh
    RunPasses(display, 241, 2000);
    // Two of the three refreshes of every pass after the first, which starts between two.
    EXPECT_GE(refreshWaits, 2 * 240);
    EXPECT_LE(refreshWaits, 2 * 241);
    EXPECT_EQ(sleeps, 0);
}

}  // namespace
