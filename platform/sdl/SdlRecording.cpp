/*
 * Keeps one mask of held keys per main-loop pass in memory and writes them out at the end as
 * run-length text. The start call fixes the clock and seed that playback needs; each pass start
 * stores the previous mask, and key reads fill the current one. Nothing reaches the disk before
 * the end call.
 */
#include "platform/sdl/SdlRecording.h"

#ifdef GROTTIX_RECORD_RUN

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <SDL.h>

#include "shell/GameClock.h"

namespace {

bool recording;
int32_t passClock;
uint32_t seed;
int32_t clockStart;
uint16_t passKeys;  // keys seen held in the pass under way
bool passStarted;
std::vector<uint16_t> keys;

int32_t PassClock() { return passClock; }

}  // namespace

void StartPassRecording()
{
    if (recording) return;
    recording = true;
    clockStart = passClock = static_cast<int32_t>(SDL_GetTicks());
    SetClockSource(PassClock);
    seed = static_cast<uint32_t>(time(nullptr));
    srand(seed);
    // Room for 1,048,576 passes, nearly five hours at 17 ms each, before the vector has to grow.
    keys.reserve(1 << 20);
}

void RecordPassStart()
{
    if (!recording) return;
    // The first call has no finished pass to store; the last pass is left to EndPassRecording.
    if (passStarted) keys.push_back(passKeys);
    passStarted = true;
    passKeys = 0;
    // The first pass therefore already reads clockStart + 17.
    passClock += RECORDING_PASS_MILLISECONDS;
}

void RecordKeyRead(GameKey key, bool held)
{
    if (recording && passStarted && held) passKeys = static_cast<uint16_t>(passKeys | (1u << key));
}

void EndPassRecording()
{
    if (!recording) return;
    recording = false;
    if (passStarted) keys.push_back(passKeys);
    FILE* file = fopen(GROTTIX_RECORD_RUN, "w");
    if (!file) {
        fprintf(stderr, "grottix: cannot write the recording %s\n", GROTTIX_RECORD_RUN);
        return;
    }
    static const char letters[GAME_KEY_COUNT + 1] = "LRUDlrudE";
    fprintf(file, "# Recorded by hand; grottix_record_run adds the settings, the outcome and the checks\n");
    fprintf(file, "seed %u\nclock %d %d\n", seed, clockStart, RECORDING_PASS_MILLISECONDS);
    fprintf(file, "result passes 0 score 0 time 0 lives 0\nkeys %zu\n", keys.size());
    // Equal neighbours share a line: masks 1, 1, 0 give "2 L", then "1 -".
    for (size_t i = 0; i < keys.size();) {
        size_t j = i;
        while (j < keys.size() && keys[j] == keys[i]) ++j;
        char text[GAME_KEY_COUNT + 1];
        int n = 0;
        for (int k = 0; k < GAME_KEY_COUNT; ++k)
            if (keys[i] & (1u << k)) text[n++] = letters[k];
        if (n == 0) text[n++] = '-';
        text[n] = 0;
        fprintf(file, "%zu %s\n", j - i, text);
        i = j;
    }
    fclose(file);
    fprintf(stderr, "grottix: %zu passes recorded in %s\n", keys.size(), GROTTIX_RECORD_RUN);
}

#endif
