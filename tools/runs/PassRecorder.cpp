/*
 * Collects one key mask per main-loop pass, up to MAX_RUN_PASSES, and writes them out as a run
 * file. StartPassRecording fixes the seed and the clock and sets RecordPass as the SDL hook; each
 * hook call stores the keys of the pass before and moves the clock on. The keys thus lag one pass
 * behind, so EndPassRecording stores the last ones itself before it writes.
 */
#include "tools/runs/PassRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/GameClock.h"
#include "tools/runs/RunFile.h"

namespace {

RecordedRun recording;
bool passStarted;
bool full;

// The keys held now, which are the keys the pass before read: the keyboard's
// state changes only when the next pass takes its events.
uint16_t KeysHeld()
{
    uint16_t keys = 0;
    for (int k = 0; k < GAME_KEY_COUNT; ++k)
        if (KeyHeld(static_cast<GameKey>(k))) keys = static_cast<uint16_t>(keys | (1u << k));
    return keys;
}

void NoteLastPass()
{
    // At the first hook call no pass has run yet, so there are no keys to store.
    if (!passStarted) return;
    // At the limit later passes are dropped, so the recording keeps its beginning and stays within
    // what ReadRun accepts.
    if (recording.keys.size() < MAX_RUN_PASSES) recording.keys.push_back(KeysHeld());
    else full = true;
}

void RecordPass()
{
    NoteLastPass();
    passStarted = true;
    handClock = ClockPlus(handClock, RECORDING_PASS_MILLISECONDS);
}

}  // namespace

void StartPassRecording()
{
    recording = RecordedRun{};
    recording.comments = {"Recorded by hand; grottix_record_run adds the settings, the outcome and the checks"};
    recording.seed = static_cast<uint32_t>(time(nullptr));
    recording.clockStart = GameClock();
    recording.passMilliseconds = RECORDING_PASS_MILLISECONDS;
    recording.keys.reserve(1 << 16);
    srand(recording.seed);
    UseHandClock(recording.clockStart);
    passStarted = full = false;
    sdlPassHook = RecordPass;
}

void EndPassRecording()
{
    sdlPassHook = nullptr;
    NoteLastPass();
    if (full) fprintf(stderr, "grottix: the recording stopped after %zu passes\n", recording.keys.size());
    if (!WriteRunFile(GROTTIX_RECORD_RUN, recording)) {
        fprintf(stderr, "grottix: cannot write the recording %s\n", GROTTIX_RECORD_RUN);
        return;
    }
    fprintf(stderr, "grottix: %zu passes recorded in %s\n", recording.keys.size(), GROTTIX_RECORD_RUN);
}
