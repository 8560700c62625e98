/*
 * Plays the level on a hand-held clock and draws one frame per pass. StartPlayedLevel resets
 * `played`, which PlayPassUpToTheFrame then advances. That pass stops before the countdown, so its
 * caller runs CountTimeDown afterwards, as PlayFrames does.
 */
#include "tests/support/BenchFrames.h"

#include "platform/Platform.h"
#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "tests/support/TestSupport.h"
#include "world/Cave.h"

namespace {

struct PlayedLevel {
    ViewportRecord start;
    int pass;
    int steps;
};
PlayedLevel played;

}  // namespace

void StartPlayedLevel()
{
    ResetProgram();
    UseFakeClock(1000);
    ApplyScreenMode(4);
    GameSettings.playerCount = 1;
    GameSettings.levelNumber = 0;
    StartLevel();
    EnterPlayPhase();
    played = {Viewport, 0, 0};
}

bool PlayPassUpToTheFrame()
{
    if (played.pass == PLAY_FRAMES) StartPlayedLevel();
    const Direction walk[4] = {DIR_RIGHT, DIR_RIGHT, DIR_LEFT, DIR_LEFT};
    // One 17 and two 16 ms passes make 49 ms, so 60 passes take 980 ms.
    fakeNow += played.pass++ % 3 == 0 ? 17 : 16;
    const int32_t stepDue = stepDeadline;
    pendingDirection[0] = walk[played.steps % 4];
    AdvanceCave();
    StepPlayersWhenDue();
    // A moved deadline shows that a step was taken; until then the same direction is offered again
    // on each pass.
    if (stepDeadline != stepDue) played.steps++;
    ApplyExitTimeAndDeath();
    Viewport = played.start;
    if (!BeginFrame()) return false;
    ClearFrame();
    DrawPlayFrame();
    return true;
}

std::vector<std::vector<uint8_t>> PlayFrames()
{
    static std::vector<std::vector<uint8_t>> frames;  // drawn once, for every benchmark
    if (!frames.empty()) return frames;
    StartPlayedLevel();
    for (int i = 0; i < PLAY_FRAMES; i++) {
        if (!PlayPassUpToTheFrame()) {
            // Drops a partial set, so the next call tries again.
            frames.clear();
            break;
        }
        frames.emplace_back(frameBase, frameBase + BENCH_FRAME_BYTES);
        CountTimeDown();
    }
    UseRealClock();
    return frames;
}

std::vector<uint8_t> BusyFrame(int shift)
{
    std::vector<uint8_t> frame(BENCH_FRAME_BYTES);
    // 1280 * 31 is 155 * 256, so without i / BENCH_WIDTH each row would repeat the one above.
    for (size_t i = 0; i < BENCH_FRAME_BYTES; i++) frame[i] = static_cast<uint8_t>(i * 31 + i / BENCH_WIDTH + shift);
    return frame;
}
