// The joystick on SDL: the first attached joystick, its X and Y axes mapped to
// -1000..1000 with a 25 % dead zone, read only while the window has the focus.
// Losing the focus (or the device) loses the input; the first read after that
// acquires the device again and recreates the force-feedback effects.
#include <cstdio>
#include <cstring>

#include "platform/sdl/SdlControls.h"

SDL_Joystick* joystickDevice;
SDL_Haptic* hapticDevice;

static bool joystickSubsystemStarted;
static uint8_t joystickGuid[16];   // the first attached joystick's, zero when none
static bool joystickConfigured;    // data format and cooperative level set
static SDL_Window* cooperativeWindow;
static bool joystickAcquired;
static bool joystickInputLost;
static bool windowHasFocus = true;  // a new full-screen window is in front

// Axis properties, per axis (X, Y).
static int32_t axisMinimum[2];
static int32_t axisMaximum[2];
static int32_t axisDeadZone[2];  // ten-thousandths of the travel from the centre

// The GUID of the first attached joystick into `guid`, all zero when none is
// attached; false when SDL cannot count the joysticks.
static bool FindFirstJoystick(uint8_t* guid)
{
    const int count = SDL_NumJoysticks();
    if (count < 0) return false;
    memset(guid, 0, sizeof joystickGuid);
    if (count > 0) memcpy(guid, SDL_JoystickGetDeviceGUID(0).data, sizeof joystickGuid);
    return true;
}

// Opens the attached joystick with that GUID; null when none has it.
static SDL_Joystick* OpenJoystickByGuid(const uint8_t* guid)
{
    static const uint8_t zero[16] = {};
    if (memcmp(guid, zero, sizeof zero) == 0) return nullptr;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; i++) {
        SDL_JoystickGUID deviceGuid = SDL_JoystickGetDeviceGUID(i);
        if (memcmp(deviceGuid.data, guid, sizeof deviceGuid.data) == 0) return SDL_JoystickOpen(i);
    }
    return nullptr;
}

static void Report(const char* format, uint32_t code)
{
    char text[160];
    snprintf(text, sizeof text, format, code);
    ShowMessageBox("KALDA - Force Feedback", text);
}

// A stick unplugged during play and plugged in again comes back as a new SDL
// device: the same joystick (by its GUID) is opened afresh, its haptic side
// with it; the effects of the old one went with it.
static void ReopenUnpluggedJoystick()
{
    SDL_Joystick* device = OpenJoystickByGuid(joystickGuid);
    if (!device) return;
    if (hapticDevice) hapticOperations.close(hapticDevice);
    hapticDevice = nullptr;
    Bounce = Fire = Explode = -1;
    SDL_JoystickClose(joystickDevice);
    joystickDevice = device;
    if (hapticOperations.isHaptic(joystickDevice) > 0) hapticDevice = hapticOperations.open(joystickDevice);
}

static bool AcquireJoystick()
{
    if (!joystickDevice || !joystickConfigured || !cooperativeWindow || cooperativeWindow != mainWindow) return false;
    if (!windowHasFocus) return false;
    if (!SDL_JoystickGetAttached(joystickDevice)) ReopenUnpluggedJoystick();
    if (!SDL_JoystickGetAttached(joystickDevice)) return false;
    joystickAcquired = true;
    joystickInputLost = false;
    return true;
}

static void LoseInput()
{
    if (joystickAcquired) {
        joystickAcquired = false;
        joystickInputLost = true;
    }
}

void JoystickFocusChanged(bool hasFocus)
{
    windowHasFocus = hasFocus;
    if (!hasFocus) LoseInput();
}

static bool SetAxisRange(int axis, int32_t minimum, int32_t maximum)
{
    if (SDL_JoystickNumAxes(joystickDevice) <= axis) return false;
    axisMinimum[axis] = minimum;
    axisMaximum[axis] = maximum;
    return true;
}

static bool SetAxisDeadZone(int axis, int32_t deadZone)
{
    if (SDL_JoystickNumAxes(joystickDevice) <= axis) return false;
    axisDeadZone[axis] = deadZone;
    return true;
}

// SDL's -32768..32767 onto the axis's range; inside the dead zone, the centre.
static int32_t AxisValue(int axis, int16_t raw)
{
    const int64_t travel = raw < 0 ? 32768 : 32767;
    const int64_t distance = raw < 0 ? -static_cast<int64_t>(raw) : raw;
    const int64_t centre = (static_cast<int64_t>(axisMinimum[axis]) + axisMaximum[axis]) / 2;
    const int64_t half = (static_cast<int64_t>(axisMaximum[axis]) - axisMinimum[axis]) / 2;
    if (distance * 10000 < axisDeadZone[axis] * travel) return static_cast<int32_t>(centre);
    return static_cast<int32_t>(centre + raw * half / travel);
}

bool PrepareJoystick()
{
    if (!joystickDevice) return false;
    joystickAcquired = false;  // nothing is read until the device is taken again below
    joystickInputLost = false;
    if (!SetAxisRange(0, -1000, 1000)) {
        DebugOutput("SetProperty(RANGE, X-Axis) failed.\n");
        return false;
    }
    if (!SetAxisRange(1, -1000, 1000)) {
        DebugOutput("SetProperty(RANGE, Y-Axis) failed.\n");
        return false;
    }
    if (!SetAxisDeadZone(0, 2500)) {
        DebugOutput("SetProperty(DEADZONE, X-Axis) failed.\n");
        return false;
    }
    if (!SetAxisDeadZone(1, 2500)) {
        DebugOutput("SetProperty(DEADZONE, Y-Axis) failed.\n");
        return false;
    }
    if (AcquireJoystick()) ZELKO_FF_Creation_Effets(7);
    return true;
}

bool SetUpJoystick()
{
    if (!joystickSubsystemStarted) {
        // Axis events are not queued: the read polls the device itself. SDL
        // would also drop axis moves while no window has the focus; the focus
        // is judged here instead.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            DebugOutput(SDL_GetError());
            DebugOutput("\n");
            Report("DirectInputCreate() failed - %08Xh\n\nDirectX 5 or later required.", PLATFORM_FAILURE_CODE);
            return false;
        }
        joystickSubsystemStarted = true;
        SDL_JoystickEventState(SDL_IGNORE);
    }
    memset(joystickGuid, 0, sizeof joystickGuid);
    if (!FindFirstJoystick(joystickGuid)) {
        Report("EnumDevices() failed - %08Xh", PLATFORM_FAILURE_CODE);
        return false;
    }
    SDL_Joystick* device = OpenJoystickByGuid(joystickGuid);
    if (!device) return false;  // no joystick attached: the keyboard alone
    if (SDL_JoystickInstanceID(device) < 0) {
        Report("QueryInterface(IID_IDirectInputDevice2) failed - %08Xh", PLATFORM_FAILURE_CODE);
        return false;
    }
    joystickDevice = device;
    if (hapticOperations.isHaptic(joystickDevice) > 0) hapticDevice = hapticOperations.open(joystickDevice);

    if (SDL_JoystickNumAxes(joystickDevice) < 0) {
        Report("SetDataFormat(Joystick) failed - %08Xh", PLATFORM_FAILURE_CODE);
        return false;
    }
    if (!mainWindow) {
        Report("SetCooperativeLevel(Exclusive | Foreground) failed - %08Xh", PLATFORM_FAILURE_CODE);
        return false;
    }
    cooperativeWindow = mainWindow;
    joystickConfigured = true;
    if (!PrepareJoystick()) {
        ShowMessageBox("KALDA - Force Feedback", "Device preparation failed");
        return false;
    }
    int haptic = hapticOperations.isHaptic(joystickDevice);
    if (haptic < 0) {
        Report("GetCapabilities() failed - %08Xh", PLATFORM_FAILURE_CODE);
        return false;
    }
    if (haptic > 0) {
        DebugOutput("ForceFeedback device found.\n");
        if (!ZELKO_FF_Creation_Effets(7)) DebugOutput("ZELKO_FF_Creation_Effets() failed - ForceFeedback disabled\n");
    }
    return true;
}

JoystickReadResult ReadJoystickState(JoystickStateRecord& state)
{
    if (!joystickDevice) return JOYSTICK_NOT_ACQUIRED;
    if (!windowHasFocus || !SDL_JoystickGetAttached(joystickDevice)) LoseInput();
    if (joystickInputLost) return JOYSTICK_INPUT_LOST;
    if (!joystickAcquired) return JOYSTICK_NOT_ACQUIRED;
    state.x = AxisValue(0, SDL_JoystickGetAxis(joystickDevice, 0));
    state.y = AxisValue(1, SDL_JoystickGetAxis(joystickDevice, 1));
    return JOYSTICK_OK;
}

Direction ReadJoystickDirection()
{
    SDL_JoystickUpdate();  // poll
    JoystickStateRecord state;
    JoystickReadResult result = ReadJoystickState(state);
    if (result == JOYSTICK_OK) {
        if (state.x < 0) return DIR_LEFT;
        if (state.x > 0) return DIR_RIGHT;
        if (state.y < 0) return DIR_UP;
        if (state.y > 0) return DIR_DOWN;
        return DIR_NONE;
    }
    // The lost input stays lost until an acquisition succeeds, so a read made
    // while the window is still in the background does not leave the stick
    // dead once the focus is back.
    if (result == JOYSTICK_INPUT_LOST && AcquireJoystick()) ZELKO_FF_Creation_Effets(7);
    return DIR_NONE;
}

void ResetJoystickForTest()
{
    if (hapticDevice) hapticOperations.close(hapticDevice);
    hapticDevice = nullptr;
    if (joystickDevice) SDL_JoystickClose(joystickDevice);
    joystickDevice = nullptr;
    memset(joystickGuid, 0, sizeof joystickGuid);
    joystickConfigured = false;
    cooperativeWindow = nullptr;
    joystickAcquired = false;
    joystickInputLost = false;
    windowHasFocus = true;
    Bounce = Fire = Explode = -1;
    if (joystickSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    joystickSubsystemStarted = false;
}
