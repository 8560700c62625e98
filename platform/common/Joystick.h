// What the joystick layers share: the reading of a pad's stick and d-pad as
// one direction, and the rumble that stands in for the three force-feedback
// effects on a pad that has only two rumble motors.
#pragma once
#include <cstdint>

#include "shell/Direction.h"

// The stick's axes after range and dead zone (0 inside it), and the d-pad as
// -1, 0 or 1 per axis (left and up negative). The stick steers as soon as
// either axis is outside its dead zone; a centred stick leaves it to the
// d-pad. Either way the horizontal wins on a diagonal.
Direction StickOrPadDirection(int32_t x, int32_t y, int32_t padX, int32_t padY);

// The effects played as rumble, by the one whose place each takes.
enum : uint8_t {
    RUMBLE_BOUNCE = 1,   // both motors, 0.2 s
    RUMBLE_FIRE = 2,     // the small (high-frequency) motor, 0.02 s
    RUMBLE_EXPLODE = 4,  // the large (low-frequency) motor, 1 s fading out
};
constexpr int32_t RUMBLE_LENGTH = 1000;  // ms; every rumble has ended by then

struct RumbleLevels {
    uint16_t low;   // the large motor, 0..65535
    uint16_t high;  // the small motor
};
// The motors' levels `elapsed` ms after the effects started together, at
// `strength` of 10000 (the effects' common gain). Where effects overlap on a
// motor the strongest counts. Explode fades in ten steps of its 100 ms period.
RumbleLevels RumbleLevelsAt(uint8_t effects, int32_t strength, int32_t elapsed);

// One pad's rumble as it plays out, pass by pass.
struct RumbleTrack {
    uint8_t effects;    // RUMBLE_ bits playing, 0 when quiet
    bool unsent;        // started since the motors were last given levels
    int32_t start;      // the clock at the start, in milliseconds
    RumbleLevels sent;  // what the motors were last given
};
// Starts `effects` at `now` (the game clock), replacing whatever was playing.
void StartRumble(RumbleTrack& track, uint8_t effects, int32_t now);
// The levels the motors must have at `now` and for how many ms at most (until
// the rumble ends); false when they already have them. The last answer of a
// rumble is 0, 0, after which the track is quiet.
bool StepRumble(RumbleTrack& track, int32_t strength, int32_t now, RumbleLevels& levels, uint32_t& remaining);
