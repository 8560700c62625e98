// The main loop: title, level intro and play phases, and the moves between
// levels, lives and games.
#pragma once
#include <cstdint>

extern int32_t stepDeadline;
extern int32_t worldDeadline;
extern int32_t countdownDeadline;

// The phase the loop is in, written on entering each phase; for whoever needs
// to know (tests, diagnostics).
enum : uint8_t { LOOP_PHASE_TITLE, LOOP_PHASE_INTRO, LOOP_PHASE_PLAY };
extern uint8_t mainLoopPhase;

// Runs until the program is to end.
void RunMainLoop();
