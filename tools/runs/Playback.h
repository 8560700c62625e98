// Plays a run through the real main loop on the headless platform: the
// program-start state, the run's settings, seed and clock, then RunMainLoop
// with a pass hook that holds each pass's keys, compares the run's checks
// and notices when the cave is finished.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/runs/RunFile.h"

// Decides the keys of one pass (bit k: GameKey k held), called at the start
// of every pass of every phase. A result below 0 ends the loop.
typedef int (*KeyDecider)(int pass, void* context);

struct PlaybackOutcome {
    bool completed = false;  // the loop went on past the cave to the next cave's intro
    int passes = 0;          // passes run in all
    int lastPlayPass = -1;   // the pass in which the cave was completed
    int playEntries = 0;     // attempts at the cave: 1 unless a life was lost
    uint32_t score = 0;      // when completed (at the start of the last play pass)
    int32_t timeLeft = 0;
    int32_t lives = 0;
    std::vector<RunCheck> checks;  // as seen, every run.checkEvery passes
    std::vector<uint8_t> trace;    // as seen, every pass
    int firstDifference = -1;      // the first pass whose trace or check differs from the run's, or -1
    std::string difference;        // what differed there, with a picture of the cave
};

// The cave hash the checks hold: the map, the players and the play counts.
uint32_t CaveHash();
// The whole cave as 32 text rows, player 1 and 2 marked, with the counts.
std::string CavePicture();

// Plays `run`'s settings, seed and clock with the keys the decider gives.
PlaybackOutcome PlayThroughMainLoop(const RecordedRun& run, KeyDecider decider, void* context);
// Plays the run's own keys.
PlaybackOutcome PlayBack(const RecordedRun& run);
