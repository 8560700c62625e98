// A recording build of the game (cmake -DGROTTIX_RECORD_RUN=/path/to/file.run)
// writes the keys of every main-loop pass to that file, so that a session
// played by hand can be played back exactly: from the main loop's start on,
// the game clock is held by hand and moves RECORDING_PASS_MILLISECONDS a pass
// instead of following the real time, and rand() is seeded with a number
// written to the file. The recorder sits at the seam like the headless
// platform's pass hook: it moves the clock and reads the keys (KeyHeld) from
// the SDL layer's pass hook, and knows nothing else of the layer.
// tools/runs/grottix_record_run turns the file into a finished recorded run.
// In an ordinary build these calls do nothing.
#pragma once
#include <cstdint>

constexpr int32_t RECORDING_PASS_MILLISECONDS = 17;

#ifdef GROTTIX_RECORD_RUN
void StartPassRecording();  // the entry, just before the main loop
void EndPassRecording();    // the entry, when the main loop has returned
#else
inline void StartPassRecording() {}
inline void EndPassRecording() {}
#endif
