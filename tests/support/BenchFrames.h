// The frames the present benchmarks of every platform layer show: level 1 as
// the main loop plays it, drawn by the game itself, and frames where every
// pixel changes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int BENCH_WIDTH = 1280, BENCH_HEIGHT = 1024;
constexpr size_t BENCH_FRAME_BYTES = static_cast<size_t>(BENCH_WIDTH) * BENCH_HEIGHT;
constexpr int PLAY_FRAMES = 60;

// Level 1 as the main loop plays it, one pass after the other at 60 a second,
// on the clock held by hand (16 or 17 ms a pass): each pass runs the parts of
// a play pass (the cave, the players' step at the slowest speed, the rules,
// the countdown), the player walking two cells to the right and two back, the
// view kept where it starts. Every second (PLAY_FRAMES passes) the level
// starts again. The display must be open at 1280 x 1024.
void StartPlayedLevel();
// One play pass up to its frame, drawn into the open display's frame; false
// when the display gives no frame.
bool PlayPassUpToTheFrame();

// The first second of the level, frame by frame; empty when the display gives no frame.
std::vector<std::vector<uint8_t>> PlayFrames();

// A frame with no two neighbouring pixels alike; BusyFrame(1) differs from
// BusyFrame(0) in every pixel.
std::vector<uint8_t> BusyFrame(int shift);
