// The main loop: title, level intro and play phases, and the moves between
// levels, lives and games.
#pragma once
#include <cstdint>

extern int32_t stepDeadline;
extern int32_t worldDeadline;
extern int32_t countdownDeadline;

// Runs until the program is to end.
void RunMainLoop();
