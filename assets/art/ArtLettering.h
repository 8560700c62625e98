// Digits, captions and the paused notice.
#pragma once
#include <cstdint>
#include <vector>

#include "ArtCanvas.h"

std::vector<uint8_t> PaintWhiteDigits();   // ten 28 x 14 glyphs
std::vector<uint8_t> PaintYellowDigits();
Canvas PaintLevelCaption();                // 64 x 16, top row first
Canvas PaintTutorCaption();                // 152 x 14
Canvas PaintPausedNotice();                // 120 x 40
