// The direction codes, one byte where stored: the players' steps, the direction
// input and the creatures' headings use them, and the platform's joystick
// reports one.
#pragma once
#include <cstdint>

typedef uint8_t Direction;
enum : uint8_t {
    DIR_NONE = 0,   // no move
    DIR_LEFT = 1,   // column - 1
    DIR_RIGHT = 2,  // column + 1
    DIR_UP = 3,     // row - 1
    DIR_DOWN = 4,   // row + 1
};
