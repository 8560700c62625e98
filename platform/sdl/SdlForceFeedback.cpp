// Force feedback on SDL_Haptic: the three effects Bounce, Fire and Explode are
// created on the joystick's haptic side (the old one destroyed first) and are
// never run.
#include <cstdio>
#include <cstring>

#include "platform/sdl/SdlPlatform.h"

int Bounce = -1;
int Fire = -1;
int Explode = -1;
int32_t forceStrength = 7500;

static int SdlIsHaptic(SDL_Joystick* joystick)
{
    return SDL_JoystickIsHaptic(joystick);
}

static SDL_Haptic* SdlOpenHaptic(SDL_Joystick* joystick)
{
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    return SDL_HapticOpenFromJoystick(joystick);
}

const HapticOperations sdlHapticOperations = {
    SdlIsHaptic, SdlOpenHaptic, SDL_HapticClose, SDL_HapticQuery, SDL_HapticNewEffect, SDL_HapticDestroyEffect,
};
HapticOperations hapticOperations = sdlHapticOperations;

// The effect kinds, in the order a device's effects are looked through.
static const uint16_t constantForceTypes[] = {SDL_HAPTIC_CONSTANT};
static const uint16_t periodicForceTypes[] = {SDL_HAPTIC_SINE, SDL_HAPTIC_TRIANGLE, SDL_HAPTIC_SAWTOOTHUP,
                                              SDL_HAPTIC_SAWTOOTHDOWN};

// The first of `types` the device supports into `type`, 0 when it supports
// none of them or there is no haptic device; false when the device cannot say
// what it supports.
static bool FindFirstEffectType(const uint16_t* types, int typeCount, uint16_t* type)
{
    *type = 0;
    if (!hapticDevice) return true;
    const unsigned int supported = hapticOperations.query(hapticDevice);
    if (supported == 0) return false;
    for (int i = 0; i < typeCount; i++)
        if (supported & types[i]) {
            *type = types[i];
            break;
        }
    return true;
}

// A magnitude on the 0..10000 scale, with the common gain, as SDL's level.
static int16_t Level(int32_t magnitude)
{
    return static_cast<int16_t>(static_cast<int64_t>(magnitude) * 32767 / 10000 * forceStrength / 10000);
}

static bool CreateEffect(int& handle, SDL_HapticEffect& effect, const char* failureFormat)
{
    if (handle >= 0 && hapticDevice) hapticOperations.destroyEffect(hapticDevice, handle);
    handle = -1;
    int created = effect.type != 0 && hapticDevice ? hapticOperations.newEffect(hapticDevice, &effect) : -1;
    if (created < 0) {
        char text[96];
        snprintf(text, sizeof text, failureFormat, PLATFORM_FAILURE_CODE);
        DebugOutput(text);
        return false;
    }
    handle = created;
    return true;
}

bool ZELKO_FF_Creation_Effets(uint32_t effectMask)
{
    if (!joystickDevice) return false;
    uint16_t effectType = 0;

    if (effectMask & (1 | 4)) {
        if (!FindFirstEffectType(constantForceTypes, 1, &effectType)) {
            DebugOutput("EnumEffects(Constant Force) failed\n");
            return false;
        }
    }
    if (effectMask & 1) {
        // 0.2 s along both axes, polar angle 0.
        SDL_HapticEffect effect;
        memset(&effect, 0, sizeof effect);
        effect.constant.type = effectType;
        effect.constant.direction.type = SDL_HAPTIC_POLAR;
        effect.constant.direction.dir[0] = 0;
        effect.constant.length = 200;
        effect.constant.level = Level(10000);
        if (!CreateEffect(Bounce, effect, "CreateEffect(Bounce) failed - %08Xh\n")) return false;
    }
    if (effectMask & 4) {
        // 0.02 s on the Y axis, direction 1.
        SDL_HapticEffect effect;
        memset(&effect, 0, sizeof effect);
        effect.constant.type = effectType;
        effect.constant.direction.type = SDL_HAPTIC_CARTESIAN;
        effect.constant.direction.dir[0] = 0;
        effect.constant.direction.dir[1] = 1;
        effect.constant.length = 20;
        effect.constant.level = Level(10000);
        if (!CreateEffect(Fire, effect, "CreateEffect(Fire) failed - %08Xh\n")) return false;
    }
    if (effectMask & 2) {
        if (!FindFirstEffectType(periodicForceTypes, 4, &effectType)) {
            DebugOutput("EnumEffects(Periodic Force) failed\n");
            return false;
        }
    }
    if (effectMask & 4) {
        // 1 s on the X axis, direction 0, a 100 ms period fading out over the whole second.
        SDL_HapticEffect effect;
        memset(&effect, 0, sizeof effect);
        effect.periodic.type = effectType;
        effect.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
        effect.periodic.direction.dir[0] = 0;
        effect.periodic.length = 1000;
        effect.periodic.period = 100;
        effect.periodic.magnitude = Level(10000);
        effect.periodic.offset = 0;
        effect.periodic.phase = 0;
        effect.periodic.attack_length = 0;
        effect.periodic.attack_level = 0;
        effect.periodic.fade_length = 1000;
        effect.periodic.fade_level = 0;
        if (!CreateEffect(Explode, effect, "CreateEffect(Explode) failed - %08Xh\n")) return false;
    }
    return true;
}
