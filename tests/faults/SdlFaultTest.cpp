// The real main loop on the SDL layer (offscreen driver, software renderer)
// when the outside world interferes: told to end in every phase, in each of
// the ways SDL hears of it; render resets and passes without a frame.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <vector>

#include "assets/Assets.h"
#include "platform/sdl/SdlPlatform.h"
#include "player/Player.h"
#include "shell/MainLoop.h"
#include "shell/PlayRules.h"
#include "tests/support/TestSupport.h"
#include "shell/StartUp.h"

namespace {

// The loop reads the keys through keyboardStateSource: once a pass in the
// title and intro (Escape), five times a pass in one-player play (the four
// arrows, then Escape). Each read is a step of the test's script and moves the
// clock on by 10 ms.
uint8_t keys[SDL_NUM_SCANCODES];
int reads;
int readLimit;
void (*script)();
const uint8_t* ScriptedKeys()
{
    reads++;
    memset(keys, 0, sizeof keys);
    if (script) script();
    if (reads == readLimit) {  // a loop that does not end by itself
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    fakeNow += 10;
    return keys;
}

class SdlLoopFaults : public testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        ApplyScreenMode(0);
        GameSettings.playerCount = 1;
        GameSettings.playerStepRate = 10;
        GameSettings.worldTickRate = 4;
        displayFullScreen = false;
        framePacing = false;
        UseFakeClock(1000);
        reads = 0;
        readLimit = 20000;
        script = nullptr;
        keyboardStateSource = ScriptedKeys;
        for (int i = 0; i < 256; i++) SetPaletteEntry(i, GamePalette[3 * i], GamePalette[3 * i + 1], GamePalette[3 * i + 2]);
        ASSERT_TRUE(CreateMainWindow());
        ASSERT_TRUE(OpenDisplayWithFallback());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }
    void TearDown() override
    {
        ReleaseDisplay();
        ClosePlatform();
        UseRealClock();
        script = nullptr;
    }
};

enum EndWay { END_QUIT_EVENT, END_WINDOW_CLOSED, END_TERMINATE_SIGNAL };
enum EndPhase { IN_TITLE, IN_INTRO, IN_PLAY, IN_DEATH };

EndWay endWay;
EndPhase endPhase;
int endRead;      // the read at which the end came, 0 before
int phaseReads;   // reads since the wanted phase began
int deathSeen;    // the first read in the death sequence, 0 before

void Tell()
{
    switch (endWay) {
    case END_QUIT_EVENT: {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        break;
    }
    case END_WINDOW_CLOSED: {
        SDL_Event close = {};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(mainWindow);
        SDL_PushEvent(&close);
        break;
    }
    case END_TERMINATE_SIGNAL:
        raise(SIGTERM);  // SDL's handler turns it into a quit event at the next poll
        break;
    }
}

void EndScript()
{
    if (endRead) return;
    const bool inPhase = endPhase == IN_TITLE   ? mainLoopPhase == LOOP_PHASE_TITLE
                         : endPhase == IN_INTRO ? mainLoopPhase == LOOP_PHASE_INTRO
                                                : mainLoopPhase == LOOP_PHASE_PLAY;
    if (!inPhase) return;
    phaseReads++;
    if (endPhase == IN_DEATH) {
        if (phaseReads >= 50 && phaseReads < 55) keys[SDL_SCANCODE_ESCAPE] = 1;  // one whole pass
        if (!PlayState.dying) return;
        if (!deathSeen) deathSeen = reads;
        if (reads < deathSeen + 100) return;  // a second into the four of the death
    } else if (phaseReads < 20) {
        return;
    }
    endRead = reads;
    Tell();
}

TEST_F(SdlLoopFaults, BeingToldToEndEndsTheLoopAtOnceInEveryPhase)
{
    struct sigaction handler;
    sigaction(SIGTERM, nullptr, &handler);
    const bool sdlHandlesTerm = handler.sa_handler != SIG_DFL;
    const char* wayNames[] = {"quit event", "window closed", "SIGTERM"};
    const char* phaseNames[] = {"title", "intro", "play", "death"};
    for (EndWay way : {END_QUIT_EVENT, END_WINDOW_CLOSED, END_TERMINATE_SIGNAL}) {
        for (EndPhase phase : {IN_TITLE, IN_INTRO, IN_PLAY, IN_DEATH}) {
            SCOPED_TRACE(testing::Message() << wayNames[way] << " in the " << phaseNames[phase]);
            if (way == END_TERMINATE_SIGNAL && !sdlHandlesTerm) {
                std::cout << "Not run: SIGTERM in the " << phaseNames[phase] << " (SDL installed no handler for it)\n";
                continue;
            }
            TearDown();
            SetUp();
            endWay = way;
            endPhase = phase;
            endRead = phaseReads = deathSeen = 0;
            script = EndScript;
            const int32_t livesBefore = 2;
            RunMainLoop();
            ASSERT_NE(endRead, 0) << "the phase was never reached";
            ASSERT_LT(reads, readLimit) << "the loop did not end";
            // The rest of the pass the end came in, and nothing of the next.
            EXPECT_LE(reads - endRead, phase >= IN_PLAY ? 4 : 0);
            EXPECT_EQ(mainLoopPhase, phase == IN_TITLE ? LOOP_PHASE_TITLE
                                     : phase == IN_INTRO ? LOOP_PHASE_INTRO
                                                         : LOOP_PHASE_PLAY);
            if (phase == IN_DEATH) {
                EXPECT_EQ(PlayState.dying, 1);
                EXPECT_EQ(PlayState.lives, livesBefore);
            }
            if (way == END_WINDOW_CLOSED) {
                EXPECT_EQ(mainWindow, nullptr) << "the closed window took the display with it";
                EXPECT_FALSE(BeginFrame());
            }
            ReleaseDisplay();  // the shutdown's own release finds nothing left
        }
    }
}

// The SDL layer has no lost display of its own: its renderers restore their
// textures themselves and the whole frame is uploaded again every pass. What
// a render reset may still leave is a pass without a frame texture, that is
// without a frame; here the texture is taken away for five seconds of play.
constexpr int RESET_AT = 50, LOST_FROM = 100, LOST_UNTIL = 600, LOOKED_AT = 650, QUIT_AT = 700;
constexpr uint32_t MARKER = 0xFF12ABCDu;
SDL_Texture* keptTexture;
int playReads;
int32_t timeAtLoss, worldAtLoss, timeAtReturn, worldAtReturn;
std::vector<uint32_t> shown;

void ReadBack()
{
    shown.assign(640 * 480, 0);
    SDL_RenderReadPixels(displayRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 640 * 4);
}

void LostDisplayScript()
{
    if (mainLoopPhase != LOOP_PHASE_PLAY) return;
    playReads++;
    if (playReads == RESET_AT) {
        SDL_Event reset = {};
        reset.type = SDL_RENDER_TARGETS_RESET;
        SDL_PushEvent(&reset);
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
    }
    if (playReads == LOST_FROM) {
        keptTexture = frameTexture;
        frameTexture = nullptr;
        timeAtLoss = PlayState.timeLeft;
        worldAtLoss = worldDeadline;
    }
    if (playReads == LOST_UNTIL) {
        timeAtReturn = PlayState.timeLeft;
        worldAtReturn = worldDeadline;
        // Paint the target so that a frame drawn from now on shows.
        SDL_SetRenderDrawColor(displayRenderer, 0x12, 0xAB, 0xCD, 0xFF);
        SDL_RenderClear(displayRenderer);
        frameTexture = keptTexture;
    }
    if (playReads == LOOKED_AT) ReadBack();
    if (playReads == QUIT_AT) {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

TEST_F(SdlLoopFaults, RenderResetsAndPassesWithoutAFrameLeaveTheGameRunning)
{
    playReads = 0;
    script = LostDisplayScript;
    RunMainLoop();
    ASSERT_GE(playReads, QUIT_AT) << "the loop ended before the display came back";
    EXPECT_LT(timeAtReturn, timeAtLoss) << "the level's time counted down without a display";
    EXPECT_NE(worldAtReturn, worldAtLoss) << "the world ticked without a display";
    ASSERT_EQ(shown.size(), 640u * 480u);
    long marker = 0, black = 0;
    for (uint32_t pixel : shown) {
        marker += pixel == MARKER;
        black += pixel == 0xFF000000u;
    }
    EXPECT_EQ(marker, 0) << "frames are drawn again once the display is back";
    EXPECT_LT(black, static_cast<long>(shown.size())) << "and they show the game";
}

}  // namespace
