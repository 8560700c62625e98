// The joystick pulled out during play and plugged in again, on SDL's virtual
// joysticks: centred while it is gone, steering again once it is back (the
// first read after its return acquires it, as after a lost focus, or the pass
// after it arrived takes it up), and a different stick plugged in meanwhile
// is not taken for it by a read, only by a pass, in its place.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/sdl/SdlPlatform.h"

namespace {

constexpr int16_t FAR = 30000;

// A stand-in force-feedback side (SDL has no virtual one): each opening is a
// device of its own, and every effect remembers the device that made it.
struct FakeHaptics {
    int opened = 0;
    std::vector<std::pair<int, int>> effects;    // (device, effect id)
    std::vector<std::pair<int, int>> destroyed;  // (device, effect id)
} haptics;
int devices[8];
int DeviceOf(SDL_Haptic* haptic) { return static_cast<int>(reinterpret_cast<int*>(haptic) - devices); }
int FakeIsHaptic(SDL_Joystick*) { return 1; }
SDL_Haptic* FakeOpen(SDL_Joystick*) { return reinterpret_cast<SDL_Haptic*>(&devices[haptics.opened++ % 8]); }
void FakeClose(SDL_Haptic*) {}
unsigned int FakeQuery(SDL_Haptic*) { return SDL_HAPTIC_CONSTANT | SDL_HAPTIC_SINE; }
int FakeNewEffect(SDL_Haptic* haptic, SDL_HapticEffect*)
{
    haptics.effects.push_back({DeviceOf(haptic), static_cast<int>(haptics.effects.size())});
    return haptics.effects.back().second;
}
void FakeDestroyEffect(SDL_Haptic* haptic, int effect) { haptics.destroyed.push_back({DeviceOf(haptic), effect}); }
const HapticOperations fakeHaptics = {FakeIsHaptic, FakeOpen, FakeClose, FakeQuery, FakeNewEffect, FakeDestroyEffect};

class SdlJoystickFaults : public testing::Test {
protected:
    int sticks[2] = {-1, -1};  // virtual device indices of the first and a second stick

    void SetUp() override
    {
        displayFullScreen = false;
        hapticOperations = sdlHapticOperations;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        ASSERT_TRUE(CreateMainWindow());
    }
    void TearDown() override
    {
        ResetJoystickForTest();
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        ReleaseDisplay();
        ClosePlatform();
    }

    // Pushes the attached stick of that type, as its owner would.
    static void Push(SDL_JoystickType type, int16_t x)
    {
        for (int i = 0; i < SDL_NumJoysticks(); i++) {
            if (SDL_JoystickGetDeviceType(i) != type) continue;
            SDL_Joystick* handle = SDL_JoystickOpen(i);
            SDL_JoystickSetVirtualAxis(handle, 0, x);
            SDL_JoystickSetVirtualAxis(handle, 1, 0);
            SDL_JoystickUpdate();
            SDL_JoystickClose(handle);  // the game's own handle stays open
        }
    }
    static int Attach(SDL_JoystickType type) { return SDL_JoystickAttachVirtual(type, 2, 4, 0); }
    static void Detach(SDL_JoystickType type)
    {
        for (int i = 0; i < SDL_NumJoysticks(); i++)
            if (SDL_JoystickGetDeviceType(i) == type) SDL_JoystickDetachVirtual(i);
    }
    void Focus(bool gained)
    {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        event.window.windowID = SDL_GetWindowID(mainWindow);
        SDL_PushEvent(&event);
        while (TakePlatformEvent() != PLATFORM_EVENT_NONE) {
        }
    }
};

struct ReplugCase {
    const char* name;
    bool inBackground;  // pulled out and plugged back while another window has the focus
    bool otherStick;    // a different stick is plugged in, not the first one
    bool forceFeedback; // the stick has force feedback
    bool pass = false;  // a pass of the main loop runs between the return and the reads
};

TEST_F(SdlJoystickFaults, AStickPulledOutReadsCentredAndPluggedBackSteersAgain)
{
    const SDL_JoystickType FIRST = SDL_JOYSTICK_TYPE_GAMECONTROLLER, OTHER = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    const ReplugCase cases[] = {
        {"in the foreground", false, false, false},
        {"while in the background", true, false, false},
        {"another stick plugged in", false, true, false},
        {"with force feedback", false, false, true},
        {"back, then a pass", false, false, true, true},
        {"another stick plugged in, then a pass", false, true, false, true},
    };
    for (const ReplugCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        haptics = FakeHaptics{};
        if (c.forceFeedback) hapticOperations = fakeHaptics;
        ASSERT_GE(Attach(FIRST), 0) << SDL_GetError();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(SetUpJoystick());
        testing::internal::GetCapturedStderr();
        Push(FIRST, FAR);
        ASSERT_EQ(ReadJoystickDirection(), DIR_RIGHT);

        if (c.inBackground) Focus(false);
        Detach(FIRST);
        for (int pass = 0; pass < 3; pass++) EXPECT_EQ(ReadJoystickDirection(), DIR_NONE) << "pulled out";

        const SDL_JoystickType back = c.otherStick ? OTHER : FIRST;
        ASSERT_GE(Attach(back), 0) << SDL_GetError();
        Push(back, -FAR);
        if (c.inBackground) {
            EXPECT_EQ(ReadJoystickDirection(), DIR_NONE) << "back, but another window has the focus";
            Focus(true);
        }
        if (c.pass) {
            EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_JOYSTICK_ARRIVED);
            while (TakePlatformEvent() != PLATFORM_EVENT_NONE) {
            }
        } else {
            EXPECT_EQ(ReadJoystickDirection(), DIR_NONE) << "the read that acquires it again";
        }
        for (int pass = 0; pass < 3; pass++)
            EXPECT_EQ(ReadJoystickDirection(), c.otherStick && !c.pass ? DIR_NONE : DIR_LEFT) << "after the return";
        if (c.forceFeedback) {
            // The returned stick's own device has the three effects; no effect
            // of the first device was let go on another one.
            EXPECT_EQ(haptics.opened, 2);
            for (int effect : {Bounce, Fire, Explode}) {
                ASSERT_GE(effect, 0);
                EXPECT_EQ(haptics.effects[static_cast<size_t>(effect)].first, 1);
            }
            for (const auto& [device, effect] : haptics.destroyed)
                EXPECT_EQ(haptics.effects[static_cast<size_t>(effect)].first, device) << "effect " << effect;
        }
    }
}

}  // namespace
