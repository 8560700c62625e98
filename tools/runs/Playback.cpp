/*
 * Drives the real main loop with keys from a callback and watches what the game does.
 * PlayThroughMainLoop sets up the program state, points `current` at a Playback on its stack and
 * installs PassHook, which then runs once a pass: it hashes the cave, compares with the run,
 * follows the phase changes, and sets the keys and the clock. PlayBack is the same with the run's
 * own keys as the callback. As `current` is shared, one playback can be under way at a time.
 */
#include "tools/runs/Playback.h"

#include <cstdio>
#include <cstdlib>

#include "platform/headless/Headless.h"
#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameClock.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "shell/PlayRules.h"
#include "shell/StartUp.h"
#include "tools/runs/GameSnapshot.h"
#include "world/World.h"

namespace {

struct Playback {
    const RecordedRun* run;
    KeyDecider decider;
    void* context;
    PlaybackOutcome* outcome;
    int pass;
    int startLevel;
    uint8_t lastPhase;
    bool finished;  // completed or over: wait for the next cave's intro
};
Playback* current;

// Feeds the four bytes of a value into the hash, lowest first, with the FNV-1a step: xor the byte
// in, then multiply by the prime.
void Mix(uint32_t& hash, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 16777619u;
    }
}

void PassHook()
{
    Playback& p = *current;
    PlaybackOutcome& outcome = *p.outcome;
    const int pass = p.pass++;
    outcome.passes = p.pass;

    const uint32_t hash = CaveHash();
    // The trace keeps just the low byte of the hash, one byte a pass. A changed cave can match it
    // by chance, about once in 256, but the trace shows the very pass where play drifted; the full
    // hashes of the checks are rarer but stronger.
    outcome.trace.push_back(static_cast<uint8_t>(hash));
    const size_t at = static_cast<size_t>(pass);
    if (outcome.firstDifference < 0 && at < p.run->trace.size() && p.run->trace[at] != static_cast<uint8_t>(hash)) {
        outcome.firstDifference = pass;
        char head[160];
        snprintf(head, sizeof head, "cave hash ..%02x, the run had ..%02x\n", hash & 0xFF, p.run->trace[at]);
        outcome.difference = head + CavePicture();
    }
    // Checks fall on pass 0 and every checkEvery passes after it: with 50, passes 0, 50 and 100
    // give checks 0, 1 and 2. checkEvery must not be 0, as it divides here.
    if (pass % p.run->checkEvery == 0) {
        const RunCheck check{hash, PlayState.score};
        const size_t index = outcome.checks.size();
        outcome.checks.push_back(check);
        if (outcome.firstDifference < 0 && index < p.run->checks.size() &&
            (p.run->checks[index].hash != check.hash || p.run->checks[index].score != check.score)) {
            outcome.firstDifference = pass;
            char head[160];
            snprintf(head, sizeof head, "cave hash %08x, score %u; the run had %08x, score %u\n", check.hash,
                     check.score, p.run->checks[index].hash, p.run->checks[index].score);
            outcome.difference = head + CavePicture();
        }
    }

    const uint8_t phase = mainLoopPhase;
    // The counts are overwritten in every play pass, so after the loop they hold the values from
    // the start of the last one. lastPhase begins as the title, so the first play pass already
    // counts as an entry.
    if (phase == LOOP_PHASE_PLAY) {
        if (p.lastPhase != LOOP_PHASE_PLAY) outcome.playEntries++;
        outcome.lastPlayPass = pass;
        outcome.score = PlayState.score;
        outcome.timeLeft = PlayState.timeLeft;
        outcome.lives = PlayState.lives;
    } else if (p.lastPhase == LOOP_PHASE_PLAY) {
        // Play has just ended. The next level number means the cave was completed, and the title
        // phase without it means the game is over; any other change leaves both flags unset, so a
        // further attempt is played.
        const int next = (p.startLevel + 1) % LEVEL_COUNT;
        if (GameSettings.levelNumber == next) outcome.completed = true;
        if (GameSettings.levelNumber == next || phase == LOOP_PHASE_TITLE) p.finished = true;
    }
    p.lastPhase = phase;

    int keys = 0;
    // After a completed cave the decider keeps giving keys until the intro phase comes; after a
    // lost game the loop is ended at once.
    if (p.finished && (phase == LOOP_PHASE_INTRO || !outcome.completed)) keys = -1;
    else keys = p.decider(pass, p.context);
    if (keys < 0) {
        headlessNextEvent = PLATFORM_EVENT_QUIT;
        keys = 0;
    }
    for (int k = 0; k < GAME_KEY_COUNT; ++k) headlessKeys[k] = (keys >> k) & 1;
    handClock = ClockPlus(handClock, p.run->passMilliseconds);
}

int RunKeys(int pass, void* context)
{
    const RecordedRun& run = *static_cast<const RecordedRun*>(context);
    if (pass < static_cast<int>(run.keys.size())) return run.keys[pass];
    // Past the last recorded keys, 1000 passes without keys give the game time to reach its next
    // phase. With 500 recorded passes, passes 500 to 1499 hold nothing and pass 1500 ends the
    // loop.
    return pass < static_cast<int>(run.keys.size()) + 1000 ? 0 : -1;
}

}  // namespace

// The checks and traces in run files depend on these values and on their order, so a change here
// makes existing runs differ until they are refreshed. The score is left out, since a check stores
// it separately.
uint32_t CaveHash()
{
    uint32_t hash = 2166136261u;
    for (int i = 0; i < MAP_CELLS; ++i) {
        hash ^= CaveMap[i];
        hash *= 16777619u;
    }
    for (const PlayerRecord& player : PlayerState) {
        Mix(hash, player.viewColumn);
        Mix(hash, player.viewRow);
        Mix(hash, player.alive);
    }
    Mix(hash, Viewport.originColumn);
    Mix(hash, Viewport.originRow);
    Mix(hash, static_cast<uint32_t>(PlayState.lives));
    Mix(hash, static_cast<uint32_t>(PlayState.diamondsNeeded));
    Mix(hash, static_cast<uint32_t>(PlayState.timeLeft));
    Mix(hash, PlayState.dying);
    Mix(hash, mainLoopPhase);
    Mix(hash, static_cast<uint32_t>(GameSettings.levelNumber));
    return hash;
}

std::string CavePicture()
{
    std::string text;
    char line[160];
    snprintf(line, sizeof line, "cave %d, score %u, diamonds needed %d, time %d, lives %d\n",
             GameSettings.levelNumber + 1, PlayState.score, PlayState.diamondsNeeded, PlayState.timeLeft,
             PlayState.lives);
    text += line;
    for (int i = 0; i < 2; ++i) {
        const PlayerRecord& player = PlayerState[i];
        // View positions are relative to the viewport, so its origin is added to get cave cells:
        // origin 10 and view column 3 give column 13.
        snprintf(line, sizeof line, "player %d at (%d, %d)%s\n", i + 1, Viewport.originColumn + player.viewColumn,
                 Viewport.originRow + player.viewRow, player.alive ? "" : ", dead");
        if (i == 0 || GameSettings.playerCount > 1) text += line;
    }
    text += "   0000000000111111111122222222223333333333\n   0123456789012345678901234567890123456789\n";
    for (int row = 0; row < MAP_ROWS; ++row) {
        snprintf(line, sizeof line, "%02d ", row);
        text += line;
        for (int column = 0; column < MAP_COLUMNS; ++column) text += CharFromCell(CaveMap[CellIndex(column, row)]);
        text += '\n';
    }
    return text;
}

PlaybackOutcome PlayThroughMainLoop(const RecordedRun& run, KeyDecider decider, void* context)
{
    // The program-start state, subsystem by subsystem.
    ResetProgram();
    ResetHeadless();
    UseHandClock(run.clockStart);

    // What the options dialog would have chosen.
    const RunSettings& s = run.settings;
    GameSettings.screenIndex = s.screen;
    ApplyScreenMode(s.screen);
    GameSettings.playersIndex = s.players - 1;
    GameSettings.playerCount = static_cast<uint8_t>(s.players);
    GameSettings.rulesIndex = s.rules;
    GameSettings.extendedRules = static_cast<uint8_t>(s.rules);
    GameSettings.joystickIndex = 0;
    GameSettings.levelNumber = s.cave - 1;
    GameSettings.trainerMode = s.trainer;
    GameSettings.boulderSpeedIndex = s.boulderSpeedIndex;
    GameSettings.worldSpeedIndex = s.worldSpeedIndex;
    ApplySpeeds();
    OpenDisplay(GameSettings.screenWidth, GameSettings.screenHeight);
    joystickAvailable = false;
    // Seeded after the set-up, so that a rand() call made there cannot shift the numbers the loop
    // draws.
    srand(run.seed);

    PlaybackOutcome outcome;
    Playback playback{&run, decider, context, &outcome, 0, s.cave - 1, LOOP_PHASE_TITLE, false};
    current = &playback;
    headlessPassHook = PassHook;
    RunMainLoop();
    headlessPassHook = nullptr;
    current = nullptr;
    ReleaseDisplay();
    return outcome;
}

PlaybackOutcome PlayBack(const RecordedRun& run)
{
    return PlayThroughMainLoop(run, RunKeys, const_cast<RecordedRun*>(&run));
}
