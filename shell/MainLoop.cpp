// The main loop: the title, the level intro and the play passes, the moves
// between levels, lives and games, and the wait while the player is away.
#include "shell/MainLoop.h"

#include "platform/Platform.h"
#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameClock.h"
#include "shell/GameState.h"
#include "shell/PlayRules.h"
#include "world/Cave.h"
#include "world/World.h"

int32_t stepDeadline;
int32_t worldDeadline;
int32_t countdownDeadline;  // never set back at a level start
uint8_t mainLoopPhase;

void ResetMainLoop()
{
    stepDeadline = worldDeadline = countdownDeadline = 0;
    mainLoopPhase = LOOP_PHASE_TITLE;
}

namespace {

constexpr int32_t TITLE_MILLISECONDS = 4500;
constexpr int32_t INTRO_MILLISECONDS = 2250;
constexpr int32_t EARLY_STEP_PASSES = 64;

// The slowest rates of the two speed lists; a rate of 0 counts as these.
constexpr uint32_t SLOWEST_STEP_RATE = 10;
constexpr uint32_t SLOWEST_TICK_RATE = 4;

int32_t PeriodOf(uint32_t rate, uint32_t slowest)
{
    return static_cast<int32_t>(1000 / (rate ? rate : slowest));
}
int32_t StepPeriod() { return PeriodOf(GameSettings.playerStepRate, SLOWEST_STEP_RATE); }
int32_t WorldPeriod() { return PeriodOf(GameSettings.worldTickRate, SLOWEST_TICK_RATE); }

void FrameCycle(void (*draw)())
{
    if (!BeginFrame()) return;
    ClearFrame();
    draw();
    PresentFrame();
}

// A joystick plugged in after the start steers from this pass on.
void NoteJoystickArrival(PlatformEvent event)
{
    if (event == PLATFORM_EVENT_JOYSTICK_ARRIVED) joystickAvailable = true;
}

// What shows while the game waits: the phase's picture as it stands, drawn
// again without moving anything, and the notice over it.
void DrawWaitingPicture()
{
    switch (mainLoopPhase) {
    case LOOP_PHASE_TITLE: DrawTitlePicture(); break;
    case LOOP_PHASE_INTRO: DrawLevelIntroStill(); break;
    default: DrawPlayFrame(); break;
    }
    DrawPausedNotice();
}

// The keys that end a pause made with the pause key.
constexpr GameKey RESUME_KEYS[] = {KEY_PAUSE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};

bool ResumeKeyPressed()
{
    bool pressed = false;
    for (GameKey key : RESUME_KEYS) pressed = KeyPressed(key) || pressed;  // each press taken, not left for later
    return pressed;
}

// The game waits for its player: while the player is away (PlayerAtGame) or,
// after the pause key, until a resume key. No pass runs and the game's time
// stands still, so every deadline keeps its distance and nothing catches up
// afterwards; no key or joystick is read; the program sleeps until the system
// has an event for it. False when the system closed the window meanwhile.
bool WaitForPlayer(bool pausedByKey)
{
    HoldGameClock();
    ResumeKeyPressed();  // presses from before the wait do not end it
    FrameCycle(DrawWaitingPicture);
    bool windowOpen = true;
    for (;;) {
        if (PlayerAtGame() && (!pausedByKey || ResumeKeyPressed())) break;
        const PlatformEvent event = WaitForPlatformEvent();
        NoteJoystickArrival(event);
        if (event == PLATFORM_EVENT_QUIT) {
            windowOpen = false;
            break;
        }
        if (event == PLATFORM_EVENT_EXPOSED) FrameCycle(DrawWaitingPicture);
    }
    ReleaseGameClock();
    return windowOpen;
}

// At most one pending event per pass, then the wait when the player is away
// or pressed the pause key; false when the system closed the window.
bool MessageCheck()
{
    const PlatformEvent event = TakePlatformEvent();
    NoteJoystickArrival(event);
    if (event == PLATFORM_EVENT_QUIT) return false;
    if (!PlayerAtGame()) return WaitForPlayer(false);
    if (KeyPressed(KEY_PAUSE)) return WaitForPlayer(true);
    return true;
}

void SetBothAlive(uint8_t alive)
{
    PlayerState[0].alive = alive;
    PlayerState[1].alive = alive;
}

// A title or intro phase: at least one pass, then more while its time lasts
// and Escape has not been held long enough. False when the loop must end now.
bool ShowPhase(int32_t length, void (*draw)())
{
    const int32_t deadline = ClockPlus(GameClock(), length);
    do {
        FrameCycle(draw);
        if (!MessageCheck()) return false;
        if (KeyHeld(KEY_ESCAPE)) quitCounter += 2;
    } while (!ClockAtOrAfter(GameClock(), deadline) && quitCounter < QUIT_COUNT);
    return true;
}

enum PlayOutcome { PLAY_CONTINUES, PLAY_ENDS_PROGRAM, PLAY_LEVEL_COMPLETE, PLAY_LIFE_LOST };

PlayOutcome PlayPass()
{
    if (quitCounter >= QUIT_COUNT) return PLAY_ENDS_PROGRAM;
    if (!MessageCheck()) return PLAY_ENDS_PROGRAM;

    AdvanceCave();
    StepPlayersWhenDue();
    switch (ApplyExitTimeAndDeath()) {
    case RULES_LEVEL_COMPLETE: return PLAY_LEVEL_COMPLETE;
    case RULES_LIFE_LOST: return PLAY_LIFE_LOST;
    case RULES_PLAY_ON: break;
    }

    FrameCycle(DrawPlayFrame);
    CheckBonusLives();

    // A short press gives up this life; held for 14 passes it ends the program.
    if (KeyHeld(KEY_ESCAPE)) {
        quitCounter++;
        if (quitCounter < QUIT_COUNT) SetBothAlive(0);
    }

    CountTimeDown();
    return PLAY_CONTINUES;
}

void NewGame()
{
    PlayState.score = 0;
    PlayState.nextBonusScore = 500;
    PlayState.lives = GameSettings.trainerMode ? 16000 : 2;
}

}  // namespace

void EnterPlayPhase()
{
    stepDeadline = ClockPlus(GameClock(), StepPeriod());
    worldDeadline = ClockPlus(GameClock(), WorldPeriod());
    mainLoopPhase = LOOP_PHASE_PLAY;
}

// The parts of a play pass, in their order.

void AdvanceCave()
{
    MoveFireflies();
    MoveButterflies();
    StepMagicWalls();
    StepSieveWalls();
    DiamondAnimationTick();
    AnimationTick();
    StepExplosions();
    TickExitFlash();
    TickBonusFlash();

    // The world tick keeps its average rate: the deadline moves on by its period.
    if (ClockAfter(GameClock(), worldDeadline)) {
        WorldTick();
        worldDeadline = ClockPlus(worldDeadline, WorldPeriod());
    }
}

void StepPlayersWhenDue()
{
    SampleDirections();
    if (GameSettings.playerCount <= 1) heldPasses[1] = 256;
    for (int i = 0; i < 2; ++i)
        if (pendingDirection[i] != DIR_NONE) heldPasses[i]++;
    if (heldPasses[0] > EARLY_STEP_PASSES && heldPasses[1] > EARLY_STEP_PASSES) earlyStep = true;

    // The player step restarts its period from the moment it runs.
    if (ClockAfter(GameClock(), stepDeadline) || earlyStep) {
        StepPlayer(PlayerState[0], pendingDirection[0]);
        StepPlayer(PlayerState[1], pendingDirection[1]);
        pendingDirection[0] = pendingDirection[1] = DIR_NONE;
        heldPasses[0] = heldPasses[1] = 0;
        earlyStep = false;
        stepDeadline = ClockPlus(GameClock(), StepPeriod());
    }
}

PlayRulesOutcome ApplyExitTimeAndDeath()
{
    CheckExit();
    if (CheckTimeOut()) SetBothAlive(0);
    if (PlayState.levelComplete) return RULES_LEVEL_COMPLETE;
    if (HandleDeath()) return RULES_LIFE_LOST;
    return RULES_PLAY_ON;
}

void CountTimeDown()
{
    if (ClockAfter(GameClock(), countdownDeadline)) {
        PlayState.timeLeft -= 1;
        countdownDeadline = ClockPlus(GameClock(), 1000);
    }
}

void RunMainLoop()
{
    for (;;) {
        NewGame();
        mainLoopPhase = LOOP_PHASE_TITLE;
        if (!ShowPhase(TITLE_MILLISECONDS, DrawTitlePicture)) return;

        for (bool sameGame = true; sameGame;) {
            // A level index the settings could not have given plays the first level.
            if (GameSettings.levelNumber < 0 || GameSettings.levelNumber >= LEVEL_COUNT) GameSettings.levelNumber = 0;
            mainLoopPhase = LOOP_PHASE_INTRO;
            if (!ShowPhase(INTRO_MILLISECONDS, DrawLevelIntro)) return;
            if (quitCounter < QUIT_COUNT) {
                quitCounter = 0;
                StartLevel();
            }
            EnterPlayPhase();

            PlayOutcome outcome;
            do outcome = PlayPass();
            while (outcome == PLAY_CONTINUES);

            switch (outcome) {
            case PLAY_LEVEL_COMPLETE:
                GameSettings.levelNumber += 1;
                PlayState.lives += GameSettings.playerCount;
                if (GameSettings.levelNumber > LEVEL_COUNT - 1) {
                    GameSettings.levelNumber = 0;
                    SetBothAlive(1);
                    sameGame = false;
                }
                break;
            case PLAY_LIFE_LOST:
                PlayState.lives -= 1;
                SetBothAlive(1);
                if (PlayState.lives < 0) sameGame = false;  // game over: the same level again from the title
                break;
            default: return;
            }
        }
    }
}
