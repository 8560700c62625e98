// The game waits for its player: away from the window, or after the pause
// key, no pass runs and the game's time stands still; back, play goes on as
// if nothing had happened.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/Assets.h"
#include "render/Render.h"
#include "tests/shell/LoopHarness.h"

namespace {

// What a pass leaves for the next: the cave, the play counts, the players,
// the timers and the animation.
struct GameMoment {
    CellCode map[MAP_CELLS];
    PlayStateRecord play;
    PlayerRecord players[2];
    ViewportRecord viewport;
    int32_t gameClock, stepDeadline, worldDeadline, countdownDeadline, quitCounter;
    int32_t exitFlashStep, exitFlashDeadline, bonusFlashStep, bonusFlashDeadline;
    uint8_t frames[5];  // firefly, butterfly, amoeba, sieve wall, diamond
    TickTimer animation, diamond;
    int32_t captionDeadline;
    uint8_t captionShown;
    Direction pending[2];
    int32_t held[2];
    uint64_t frameHash;  // the frame presented last
};

// Folds the last presented picture into 64 bits, xor then multiply as FNV-1a does, but over words
// of eight bytes instead of single ones. A moment can so stand for a whole picture without keeping
// a copy of it. The division rounds down: if the pixel count were no multiple of 8, the last few
// pixels would not enter the hash.
uint64_t PresentedFrameHash()
{
    uint64_t hash = 14695981039346656037u;
    const size_t words = static_cast<size_t>(headlessDisplayWidth) * headlessDisplayHeight / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t word;
        // Copied out because a byte buffer need not be aligned for a 64-bit read.
        memcpy(&word, headlessLastPresented + 8 * i, 8);
        hash = (hash ^ word) * 1099511628211u;
    }
    return hash;
}

GameMoment Now()
{
    GameMoment m;
    // Same compares raw bytes, so padding between members must hold equal values in two moments;
    // the assignments below need not set it.
    memset(&m, 0, sizeof m);
    memcpy(m.map, CaveMap, sizeof m.map);
    m.play = PlayState;
    m.players[0] = PlayerState[0];
    m.players[1] = PlayerState[1];
    m.viewport = Viewport;
    // This is the game's clock, not the real one. It stops during a wait, so a moment taken after
    // a wait can equal one from a run that had none.
    m.gameClock = GameClock();
    m.stepDeadline = stepDeadline;
    m.worldDeadline = worldDeadline;
    m.countdownDeadline = countdownDeadline;
    m.quitCounter = quitCounter;
    m.exitFlashStep = exitFlashStep;
    m.exitFlashDeadline = exitFlashDeadline;
    m.bonusFlashStep = bonusFlashStep;
    m.bonusFlashDeadline = bonusFlashDeadline;
    const uint8_t frames[5] = {fireflyFrame, butterflyFrame, amoebaFrame, sieveWallFrame, diamondFrame};
    memcpy(m.frames, frames, sizeof frames);
    m.animation = animationTickTimer;
    m.diamond = diamondTickTimer;
    m.captionDeadline = captionDeadline;
    m.captionShown = captionShown;
    m.pending[0] = pendingDirection[0];
    m.pending[1] = pendingDirection[1];
    m.held[0] = heldPasses[0];
    m.held[1] = heldPasses[1];
    m.frameHash = PresentedFrameHash();
    return m;
}

// Compares two moments byte for byte, which is why Now clears the struct first. It works on copies
// so that the picture can be struck out of both without touching the caller's moments.
bool Same(const GameMoment& a, const GameMoment& b, bool withFrame = true)
{
    GameMoment x = a, y = b;
    if (!withFrame) x.frameHash = y.frameHash = 0;
    return memcmp(&x, &y, sizeof x) == 0;
}

// Runs the loop with two scripts: `script` acts at the start of a pass, waitScript inside a wait.
// The state is static because the static WaitHook and lambdas without captures share it, so it
// outlives a test and SetUp has to reset it. Tests that make several runs call SetUp themselves
// before each further one.
class PauseTest : public LoopTest {
protected:
    // One wait, as the test sees it: the waits it has taken so far (from 0),
    // and what it does in this one.
    static inline int waits = 0;
    static inline std::function<void(int wait)> waitScript;
    static inline std::vector<GameMoment> moments;  // one a pass, at its start

    void SetUp() override
    {
        LoopTest::SetUp();
        headlessKeepPresented = true;
        headlessWaitHook = WaitHook;
        waits = 0;
        waitScript = nullptr;
        moments.clear();
        srand(7);  // the intro's tremble and the cave's rules draw from it: each run the same
    }

    static void WaitHook()
    {
        // The script gets the count before it is raised: the first wait is 0, and a script that
        // ends the waiting in wait n leaves `waits` at n + 1.
        if (waitScript) waitScript(waits);
        if (++waits > 100000) {  // a wait nothing ends would hang the test program
            fprintf(stderr, "the wait did not end\n");
            // A fatal gtest assertion would merely return from this hook and the loop would go on
            // waiting, so the program is stopped instead.
            abort();
        }
    }

    // The keys of a play pass in a longer game: the player walks about.
    static void Walk(const PassSeen& pass)
    {
        // A way lasts 40 passes, with its key down for the first 25, and the four ways repeat
        // after 160. Pass 85 gives 85 % 40 = 5 and 85 / 40 = 2, so left is held; pass 70 gives 70
        // % 40 = 30, so no key is set.
        static const GameKey ways[] = {KEY_RIGHT, KEY_DOWN, KEY_LEFT, KEY_UP};
        if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase % 40 < 25) headlessKeys[ways[pass.inPhase / 40 % 4]] = true;
    }

    // A run of cave 7 (butterflies, fireflies, amoeba), its player walking,
    // until the 400th pass of an attempt; `pause` runs in each pass.
    static void PlayCaveSeven(const std::function<void(const PassSeen&)>& pause)
    {
        smallCave = false;
        // The number counts from 0, so 6 is cave 7.
        GameSettings.levelNumber = 6;
        script = [pause](const PassSeen& pass) {
            // Taken before the keys are set and before `pause` acts, so it shows what the pass
            // before left behind. One entry a pass keeps the indexes of `moments` in step with
            // those of `seen`.
            moments.push_back(Now());
            Walk(pass);
            if (pause) pause(pass);
            if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 400) Quit();
        };
        Run();
    }

    // Tells whether a press of one of the five keys that end a pause is still unread. Such a
    // leftover could end the next pause at once, or start one nobody asked for.
    static bool ResumeKeyLeft()
    {
        for (GameKey key : {KEY_PAUSE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN})
            if (headlessKeyPresses[key]) return true;
        return false;
    }
};

// Ten seconds of clock in 100 waits; the keys meanwhile held down are not read.
constexpr int TEN_SECONDS_OF_WAITS = 100;

// Plays the same walk first without a wait, then once for each place to go away, and compares the
// runs pass by pass. Equal random seeds and equal keys make the runs comparable, so a difference
// can be put down to the wait.
TEST_F(PauseTest, AwayTenSecondsNothingMovesAndBackPlayGoesOnAsIfItHadNot)
{
    PlayCaveSeven(nullptr);
    // Copies, since SetUp empties `moments` and the next run records its own passes.
    const std::vector<GameMoment> without = moments;
    const std::vector<PassSeen> seenWithout = seen;
    ASSERT_GE(PassesIn(LOOP_PHASE_PLAY), 400) << "the first attempt lasts past the last wait";

    struct Away {
        uint8_t phase;
        int pass;
    };
    for (const Away& a : {Away{LOOP_PHASE_PLAY, 0}, Away{LOOP_PHASE_PLAY, 1}, Away{LOOP_PHASE_PLAY, 37},
                          Away{LOOP_PHASE_PLAY, 150}, Away{LOOP_PHASE_PLAY, 399}, Away{LOOP_PHASE_INTRO, 100}}) {
        SCOPED_TRACE(testing::Message() << "away in phase " << int(a.phase) << " at pass " << a.pass);
        SetUp();
        static bool keysThen[GAME_KEY_COUNT];
        static GameMoment whenLeft;
        waitScript = [](int wait) {
            // The clock moves before the checks, so the wait that ends it all, number 100, is the
            // 101st step of 100 ms: 10100 ms in total.
            fakeNow += 100;
            if (wait == 0) {
                whenLeft = Now();
                memcpy(keysThen, headlessKeys, sizeof keysThen);
                headlessKeys[KEY_ESCAPE] = headlessKeys[KEY_LEFT] = true;  // not read while away
            }
            if (wait == TEN_SECONDS_OF_WAITS) {
                // The picture is left out here; a test further down checks what is shown during a
                // wait.
                EXPECT_TRUE(Same(Now(), whenLeft, false)) << "something moved while the player was away";
                // The walking keys come back before the window does, so the interrupted pass goes
                // on with the same input as in the reference run.
                memcpy(headlessKeys, keysThen, sizeof keysThen);
                headlessAway = false;
            }
        };
        PlayCaveSeven([a](const PassSeen& pass) {
            // Limited to the first entry into the phase, as another entry reaching the same pass
            // number would start a second wait and upset the count.
            if (pass.phase == a.phase && pass.entry == 0 && pass.inPhase == a.pass) headlessAway = true;
        });
        EXPECT_EQ(waits, TEN_SECONDS_OF_WAITS + 1);
        ASSERT_EQ(moments.size(), without.size());
        const int away = FirstPass(a.phase) + a.pass;
        for (size_t i = 0; i < moments.size(); ++i) {
            ASSERT_TRUE(Same(moments[i], without[i])) << "pass " << i << " differs from the run without the wait";
            // The pass that goes away has its clock noted before the wait begins, hence the strict
            // comparison: for play pass 37 the difference is still 0, and from pass 38 on it is
            // 10100.
            ASSERT_EQ(seen[i].clock - seenWithout[i].clock, static_cast<int>(i) > away ? 10100 : 0) << "pass " << i;
        }
    }
}

TEST_F(PauseTest, TheTitleAndTheIntroStandStillToo)
{
    struct Case {
        uint8_t phase;
        int pass;
    };
    // The first and the last of the title's 450 passes, then the first and the middle one of the
    // intro's 225.
    const Case cases[] = {{LOOP_PHASE_TITLE, 0}, {LOOP_PHASE_TITLE, 449}, {LOOP_PHASE_INTRO, 0}, {LOOP_PHASE_INTRO, 112}};
    std::vector<uint8_t> tutorWithout;  // TUTOR shown in each pass of the first level's intro, without a wait
    script = [&tutorWithout](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_INTRO) tutorWithout.push_back(captionShown);
        if (pass.phase == LOOP_PHASE_PLAY) Quit();
    };
    Run();
    // Makes sure the reference covers the whole intro before the other runs are held against it.
    ASSERT_EQ(tutorWithout.size(), 225u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.phase) << " pass " << c.pass);
        SetUp();
        waitScript = [](int wait) {
            fakeNow += 100;
            if (wait == TEN_SECONDS_OF_WAITS) headlessAway = false;
        };
        std::vector<uint8_t> tutorShown;
        script = [&c, &tutorShown](const PassSeen& pass) {
            if (pass.phase == c.phase && pass.inPhase == c.pass) headlessAway = true;
            if (pass.phase == LOOP_PHASE_INTRO) tutorShown.push_back(captionShown);
            if (pass.phase == LOOP_PHASE_PLAY) Quit();
        };
        Run();
        EXPECT_EQ(waits, TEN_SECONDS_OF_WAITS + 1);
        const int intro = FirstPass(LOOP_PHASE_INTRO), play = FirstPass(LOOP_PHASE_PLAY);
        ASSERT_GE(play, 0);
        EXPECT_EQ(PassesIn(LOOP_PHASE_TITLE), 450);
        EXPECT_EQ(PassesIn(LOOP_PHASE_INTRO), 225);
        // Passes are 10 ms of game time apart: 450 make 4500 ms of title and 225 make 2250 ms of
        // intro. The wait's 10100 ms show up only in the real clock, checked below.
        EXPECT_EQ(seen[intro].gameClock - seen[0].gameClock, 4500);
        EXPECT_EQ(seen[play].gameClock - seen[intro].gameClock, 2250);
        EXPECT_EQ(seen[play].clock - seen[0].clock, 4500 + 2250 + 10100) << "the clock itself ran on";
        EXPECT_EQ(tutorShown, tutorWithout) << "TUTOR comes 750 ms into the intro wherever the wait fell";
    }
}

// Pauses in play pass 5, presses the case's keys in wait 3 and the pause key in wait 50. The
// second press frees the cases whose keys are ignored, so the number of waits tells which press
// ended the pause.
TEST_F(PauseTest, ThePauseKeyWaitsForPausePOrAnArrowAndNothingElse)
{
    struct Case {
        const char* name;
        GameKey pressed, alsoPressed;  // in the wait's 3rd round
        bool ends;
    };
    const Case cases[] = {
        {"P or Pause", KEY_PAUSE, KEY_PAUSE, true},
        {"left", KEY_LEFT, KEY_LEFT, true},
        {"right", KEY_RIGHT, KEY_RIGHT, true},
        {"up", KEY_UP, KEY_UP, true},
        {"down", KEY_DOWN, KEY_DOWN, true},
        {"an arrow and P together: ended, not paused again", KEY_DOWN, KEY_PAUSE, true},
        {"Escape", KEY_ESCAPE, KEY_ESCAPE, false},
        {"keypad 5", KEY_PAD5, KEY_PAD5, false},
        {"keypad 2", KEY_PAD2, KEY_PAD2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        static const Case* current;
        // Set before the run, because the wait script captures nothing and reaches the case
        // through this pointer.
        current = &c;
        waitScript = [](int wait) {
            fakeNow += 100;
            if (wait == 3) headlessKeyPresses[current->pressed] = headlessKeyPresses[current->alsoPressed] = true;
            if (wait == 50) headlessKeyPresses[KEY_PAUSE] = true;
        };
        script = [](const PassSeen& pass) {
            if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 5) {
                headlessKeyPresses[KEY_PAUSE] = true;
                headlessKeyPresses[KEY_LEFT] = true;  // pressed before the pause: does not end it
            }
            if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 10) Quit();
        };
        Run();
        // Waits 0 to 3 make 4, waits 0 to 50 make 51. A pause key left over from the arrow-and-P
        // case would pause again and raise the 4.
        EXPECT_EQ(waits, c.ends ? 4 : 51);
        const int play = FirstPass(LOOP_PHASE_PLAY);
        ASSERT_GE(play, 0);
        // One ordinary pass of 10 ms, although the clock ran on by 400 ms or 5100 ms in between.
        EXPECT_EQ(seen[play + 6].gameClock - seen[play + 5].gameClock, 10) << "the game's time stood still";
        EXPECT_FALSE(ResumeKeyLeft()) << "a press left over for the next pause";
    }
}

// The window is away from wait 2 to wait 8 and the key comes in wait 12. Had the return ended the
// pause, the count would be 9 rather than 13.
TEST_F(PauseTest, APauseOutlastsTheWindowGoingAwayAndComingBack)
{
    waitScript = [](int wait) {
        fakeNow += 100;
        if (wait == 2) headlessAway = true;
        if (wait == 8) headlessAway = false;
        if (wait == 12) headlessKeyPresses[KEY_PAUSE] = true;
    };
    script = [](const PassSeen& pass) {
        if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 5) headlessKeyPresses[KEY_PAUSE] = true;
        if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 10) Quit();
    };
    Run();
    EXPECT_EQ(waits, 13) << "back at the window, still paused until the key";
}

TEST_F(PauseTest, WhileItWaitsItShowsThePictureWithTheNoticeAndAgainOnlyWhenTheScreenLostIt)
{
    static std::vector<uint8_t> before;
    static int framesAtStart;
    waitScript = [](int wait) {
        fakeNow += 100;
        if (wait == 0) {
            // The picture with the notice is already up at wait 0, so the difference taken later
            // counts redraws alone.
            framesAtStart = headlessFramesPresented;
            // The frame of the pass before, with the notice over its middle and nothing else changed.
            const int left = (headlessDisplayWidth - PAUSED_NOTICE_WIDTH) / 2;
            const int top = (headlessDisplayHeight - PAUSED_NOTICE_HEIGHT) / 2;
            for (int y = 0; y < headlessDisplayHeight; ++y)
                for (int x = 0; x < headlessDisplayWidth; ++x) {
                    const uint8_t shown = headlessLastPresented[y * headlessDisplayWidth + x];
                    const bool notice = x >= left && x < left + PAUSED_NOTICE_WIDTH && y >= top &&
                                        y < top + PAUSED_NOTICE_HEIGHT;
                    // The notice is stored row by row: its top left pixel has index 0, the one
                    // below it PAUSED_NOTICE_WIDTH.
                    const uint8_t expected = notice ? PausedNotice[(y - top) * PAUSED_NOTICE_WIDTH + x - left]
                                                    : before[y * headlessDisplayWidth + x];
                    // A failure returns from this lambda alone, giving one message instead of one
                    // a pixel, and the later waits still run and end the waiting.
                    ASSERT_EQ(shown, expected) << "at " << x << ", " << y;
                }
        }
        if (wait == 3 || wait == 7) headlessNextEvent = PLATFORM_EVENT_EXPOSED;
        // An event of another kind must not cause a redraw; it would make the count below 3.
        if (wait == 5) headlessNextEvent = PLATFORM_EVENT_OTHER;
        if (wait == 20) {
            EXPECT_EQ(headlessFramesPresented - framesAtStart, 2) << "drawn again for each of the two exposures";
            headlessAway = false;
        }
    };
    script = [](const PassSeen& pass) {
        const size_t size = static_cast<size_t>(headlessDisplayWidth) * headlessDisplayHeight;
        if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 20) {
            // Copied before going away, because the notice then replaces the presented picture.
            before.assign(headlessLastPresented, headlessLastPresented + size);
            headlessAway = true;
        }
        if (pass.phase == LOOP_PHASE_PLAY && pass.inPhase == 22) Quit();
    };
    Run();
    EXPECT_EQ(waits, 21);
}

TEST_F(PauseTest, AWindowClosedWhileItWaitsEndsTheLoopAtOnce)
{
    for (uint8_t phase : {LOOP_PHASE_TITLE, LOOP_PHASE_INTRO, LOOP_PHASE_PLAY}) {
        SCOPED_TRACE(int(phase));
        SetUp();
        static int framesAtClose;
        waitScript = [](int wait) {
            fakeNow += 100;
            if (wait == 4) {
                framesAtClose = headlessFramesPresented;
                headlessNextEvent = PLATFORM_EVENT_QUIT;
            }
        };
        script = [phase](const PassSeen& pass) {
            // There is no Quit here and headlessAway stays set, so the close event in wait 4 is
            // what has to end the run.
            if (pass.phase == phase && pass.inPhase == 3) headlessAway = true;
        };
        Run();
        EXPECT_EQ(waits, 5);
        ASSERT_FALSE(seen.empty());
        // The last pass recorded is the one that waited: no further pass began after the close.
        EXPECT_EQ(seen.back().phase, phase);
        EXPECT_EQ(seen.back().inPhase, 3);
        EXPECT_EQ(headlessFramesPresented, framesAtClose) << "nothing more is drawn";
        // The hold on the game clock must be released on this way out too, not just when play goes
        // on.
        EXPECT_FALSE(GameClockHeld());
    }
}

}  // namespace
