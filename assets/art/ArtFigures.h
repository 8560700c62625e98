// The player figures: eleven 32 x 32 pictures per player (standing, four idle
// variants, three strides right, three strides left).
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint8_t> PaintPlayer(int player);  // 1 or 2
