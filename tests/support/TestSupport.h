// Helpers shared by the tests: a clock moved by hand and caves drawn as text.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "shell/StartUp.h"  // ResetProgram: every test starts from the program-start state
#include "world/Cave.h"

// The clock held by hand: fakeNow is the game clock's handClock, which
// UseFakeClock sets to `start` ms and makes the clock; UseRealClock goes back
// to the steady clock the program runs on.
extern int32_t& fakeNow;
void UseFakeClock(int32_t start = 1000);
void UseRealClock();

// Fills the whole map with `fill`, then writes the text rows (legend in
// world/Cave.h) with their first character at (column, row). Fails the
// current test on an unknown character.
void DrawCave(std::initializer_list<const char*> rows, int column = 0, int row = 0,
              CellCode fill = CELL_STEEL);

// The cells of a rectangle as text rows joined by '\n', for comparisons.
std::string CaveText(int column, int row, int width, int height);

