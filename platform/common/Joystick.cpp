/*
 * Reads a pad's stick and d-pad as one direction, and separately turns rumble effects into levels
 * for two motors over time. StartRumble notes the effects and their start in the caller's track.
 * Each StepRumble then has RumbleLevelsAt work out the levels for the time elapsed, and reports
 * them only when they differ from the last ones or the rumble is new.
 */
#include "platform/common/Joystick.h"

static int32_t Sign(int32_t value)
{
    return (value > 0) - (value < 0);
}

Direction StickOrPadDirection(int32_t x, int32_t y, int32_t padX, int32_t padY)
{
    if (x == 0 && y == 0) {
        x = Sign(padX);
        y = Sign(padY);
    }
    if (x < 0) return DIR_LEFT;
    if (x > 0) return DIR_RIGHT;
    if (y < 0) return DIR_UP;
    if (y > 0) return DIR_DOWN;
    return DIR_NONE;
}

// Each effect's length as the force-feedback effects have it.
constexpr int32_t BOUNCE_LENGTH = 200;
constexpr int32_t FIRE_LENGTH = 20;
constexpr int32_t EXPLODE_PERIOD = 100;

static uint16_t Larger(uint16_t a, uint16_t b)
{
    return a > b ? a : b;
}

RumbleLevels RumbleLevelsAt(uint8_t effects, int32_t strength, int32_t elapsed)
{
    RumbleLevels levels = {0, 0};
    if (elapsed < 0 || elapsed >= RUMBLE_LENGTH) return levels;
    if (strength < 0) strength = 0;
    if (strength > 10000) strength = 10000;
    // The clamp keeps the product within 32 bits; a strength of 5000 gives 32767.
    const uint16_t full = static_cast<uint16_t>(65535 * strength / 10000);
    if ((effects & RUMBLE_BOUNCE) && elapsed < BOUNCE_LENGTH) levels.low = levels.high = full;
    if ((effects & RUMBLE_FIRE) && elapsed < FIRE_LENGTH) levels.high = full;
    if (effects & RUMBLE_EXPLODE) {
        const int32_t steps = RUMBLE_LENGTH / EXPLODE_PERIOD;
        const int32_t step = elapsed / EXPLODE_PERIOD;
        // At 250 ms step is 2, leaving 8/10 of full; between 100 and 199 ms an overlapping bounce
        // outweighs the fade's 9/10.
        levels.low = Larger(levels.low, static_cast<uint16_t>(full * (steps - step) / steps));
    }
    return levels;
}

void StartRumble(RumbleTrack& track, uint8_t effects, int32_t now)
{
    track.effects = effects;
    track.unsent = effects != 0;
    track.start = now;
}

bool StepRumble(RumbleTrack& track, int32_t strength, int32_t now, RumbleLevels& levels, uint32_t& remaining)
{
    if (!track.effects) return false;
    // Wrapping like the clock itself.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(track.start));
    levels = RumbleLevelsAt(track.effects, strength, elapsed);
    remaining = elapsed < RUMBLE_LENGTH ? static_cast<uint32_t>(RUMBLE_LENGTH - (elapsed < 0 ? 0 : elapsed)) : 0;
    // A strength of 0 also ends the track here, at its first step.
    if (levels.low == 0 && levels.high == 0) track.effects = 0;  // over: stopped once, then quiet
    // A restart at unchanged levels still counts as changed, so the caller learns the new
    // remaining time.
    const bool changed = track.unsent || levels.low != track.sent.low || levels.high != track.sent.high;
    track.unsent = false;
    track.sent = levels;
    return changed;
}
