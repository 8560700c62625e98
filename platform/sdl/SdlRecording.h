// A recording build (cmake -DGROTTIX_RECORD_RUN=/path/to/file.run) writes the
// keys of every main-loop pass to that file, so that a session played by hand
// can be played back exactly: from the main window's creation on, the game
// clock advances by RECORDING_PASS_MILLISECONDS per pass instead of following
// the real time, and rand() is seeded with a number written to the file.
// tools/runs/grottix_record_run turns the file into a finished recorded run.
// In an ordinary build these calls do nothing.
#pragma once
#include "platform/Platform.h"

constexpr int32_t RECORDING_PASS_MILLISECONDS = 17;

#ifdef GROTTIX_RECORD_RUN
void StartPassRecording();                 // from CreateMainWindow
void RecordPassStart();                    // from TakePlatformEvent, once per pass
void RecordKeyRead(GameKey key, bool held);  // from KeyHeld
void EndPassRecording();                   // from ClosePlatform
#else
inline void StartPassRecording() {}
inline void RecordPassStart() {}
inline void RecordKeyRead(GameKey, bool) {}
inline void EndPassRecording() {}
#endif
