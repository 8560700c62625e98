// The event pump on SDL: the keys a pass reads are those held in that pass,
// and no queue of key events holds up a quit. SDL brings its keyboard state up
// to date only when it pumps its queue; here the display server's side is
// played by a virtual joystick, whose update SDL runs on every pump: there the
// test hands SDL the key changes a server would, into the keyboard state the
// layer reads and, as events, into the queue.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "player/Player.h"
#include "shell/MainLoop.h"
#include "tests/support/TestSupport.h"

namespace {

struct KeyChange {
    int pump;  // delivered on this pump of the queue, the first being 0
    SDL_Scancode key;
    bool down;
};
std::vector<KeyChange> keyChanges;
int pumps;
int passes;
uint8_t keyboard[SDL_NUM_SCANCODES];

const uint8_t* ServerKeyboard() { return keyboard; }

void PushKeyEvent(SDL_Scancode key, bool down, bool repeat)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

void DeliverOnPump(void*)
{
    for (const KeyChange& change : keyChanges)
        if (change.pump == pumps) {
            keyboard[change.key] = change.down;
            PushKeyEvent(change.key, change.down, false);
        }
    pumps++;
}

void CountPass() { passes++; }

class SdlEventPump : public testing::Test {
protected:
    int deliverer = -1;
    SDL_Joystick* delivererDevice = nullptr;
    KeyboardStateSource keptKeyboard = nullptr;

    void SetUp() override
    {
        ResetProgram();
        UseFakeClock(1000);
        ApplyScreenMode(0);
        GameSettings.playerCount = 1;
        GameSettings.playerStepRate = 10;  // a step every 100 ms
        memset(keyboard, 0, sizeof keyboard);
        keyChanges.clear();
        keptKeyboard = keyboardStateSource;
        keyboardStateSource = ServerKeyboard;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc server = {};
        server.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        server.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        server.naxes = 1;
        server.Update = DeliverOnPump;
        deliverer = SDL_JoystickAttachVirtualEx(&server);
        ASSERT_GE(deliverer, 0) << SDL_GetError();
        delivererDevice = SDL_JoystickOpen(deliverer);
        ASSERT_NE(delivererDevice, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the joystick's own arrival
        pumps = 0;
        passes = 0;
    }
    void TearDown() override
    {
        sdlPassHook = nullptr;
        keyboardStateSource = keptKeyboard;
        if (delivererDevice) SDL_JoystickClose(delivererDevice);
        if (deliverer >= 0) SDL_JoystickDetachVirtual(deliverer);
        ClosePlatform();
        UseRealClock();
    }
};

// A tap of the arrow key that a step takes up in the pass that first sees it,
// released before the next pass: one step, not a second one at the next step
// due 100 ms later.
TEST_F(SdlEventPump, AKeyPressedAndReleasedWithinOnePassAfterAStepGivesOneStep)
{
    DrawCave({"--------"}, 2, 5, CELL_SPACE);
    PlayerRecord& player = PlayerState[0];
    player = PlayerRecord{};
    player.viewColumn = 3;
    player.viewRow = 5;
    player.partner = 1;
    player.isFirstPlayer = 1;
    player.alive = 1;
    Viewport = {0, 0};
    stepDeadline = fakeNow - 1;  // a step is due in the first pass
    keyChanges = {{0, SDL_SCANCODE_RIGHT, true}, {1, SDL_SCANCODE_RIGHT, false}};
    for (int pass = 0; pass < 40; pass++) {  // 400 ms: four step periods
        TakePlatformEvent();
        StepPlayersWhenDue();
        if (pass == 0) {
            EXPECT_EQ(Viewport.originColumn + player.viewColumn, 4) << "the step of the first pass";
        }
        fakeNow += 10;
    }
    EXPECT_EQ(Viewport.originColumn + player.viewColumn, 4);
    EXPECT_EQ(pendingDirection[0], DIR_NONE);
}

// A backlog of key repeats (a slow machine, a busy server) and then the
// system's request to close: the loop ends in the pass that finds them.
TEST_F(SdlEventPump, ABacklogOfKeyRepeatsAndAQuitEndTheLoopInThatPass)
{
    PushKeyEvent(SDL_SCANCODE_RIGHT, true, false);
    for (int i = 0; i < 100; i++) PushKeyEvent(SDL_SCANCODE_RIGHT, true, true);
    PushKeyEvent(SDL_SCANCODE_RIGHT, false, false);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    sdlPassHook = CountPass;
    RunMainLoop();
    EXPECT_EQ(passes, 1);
    SDL_Event left;
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0) << "nothing left queued";
}

}  // namespace
