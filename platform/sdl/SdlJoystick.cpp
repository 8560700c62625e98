// The joystick on SDL: the first attached joystick, its X and Y axes mapped to
// -1000..1000 with a 25 % dead zone and its d-pad (its first hat, or the d-pad
// buttons of a pad SDL knows as a game controller) steering while the stick is
// centred, read only while the window has the focus.
// Losing the focus (or the device) loses the input; the first read after that
// acquires the device again and recreates the force-feedback effects. A pad
// that only rumbles gets the effects as rumble. A pad plugged in later, while
// the game has none, is taken up at the next pass.
#include <cstdio>
#include <cstring>

#include "platform/common/Joystick.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/GameClock.h"

SDL_Joystick* joystickDevice;
SDL_Haptic* hapticDevice;
// The joystick as SDL's game controller, for the d-pad of a pad whose d-pad is
// four buttons, not a hat (SDL's own drivers of many pads); null otherwise.
static SDL_GameController* padController;
static bool controllerSubsystemStarted;

static bool joystickSubsystemStarted;
static uint8_t joystickGuid[16];   // the first attached joystick's, zero when none
static bool joystickConfigured;    // data format and cooperative level set
static bool axesPrepared;          // range and dead zone set
static SDL_Window* cooperativeWindow;
static bool joystickAcquired;
static bool joystickInputLost;
static bool windowHasFocus = true;  // a new full-screen window is in front
static bool lateTakeUp;             // the reports of a take-up during play are debug lines
static SDL_atomic_t devicesChanged; // a joystick came or went since the last pass
static RumbleTrack rumble;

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

// A failure of the set-up in SDL's words: what failed and, when an SDL call
// failed, SDL's reason.
static void Report(const char* what, bool sdlReason = true)
{
    char text[512];
    if (sdlReason)
        SdlFailureText(what, text, sizeof text);
    else
        snprintf(text, sizeof text, "%s", what);
    if (lateTakeUp) {
        // No box in the middle of play: the same words, as a debug line.
        DebugOutput(text);
        DebugOutput("\n");
        return;
    }
    ShowMessageBox("KALDA - Force Feedback", text);
}

// The game controller SDL makes of `device`, when it has no hat and SDL knows
// it as one; null otherwise.
static SDL_GameController* OpenPadController(SDL_Joystick* device)
{
    if (!controllerSubsystemStarted || SDL_JoystickNumHats(device) > 0) return nullptr;
    const SDL_JoystickID id = SDL_JoystickInstanceID(device);
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return SDL_IsGameController(i) ? SDL_GameControllerOpen(i) : nullptr;
    return nullptr;
}

// `device` becomes the joystick, its haptic side with it; the old device and
// its effects (and any rumble on it) go.
static void UseDevice(SDL_Joystick* device)
{
    if (hapticDevice) hapticOperations.close(hapticDevice);
    hapticDevice = nullptr;
    if (padController) SDL_GameControllerClose(padController);
    padController = nullptr;
    Bounce = Fire = Explode = -1;
    rumble = RumbleTrack{};
    if (joystickDevice && joystickDevice != device) SDL_JoystickClose(joystickDevice);
    joystickDevice = device;
    if (hapticOperations.isHaptic(joystickDevice) > 0) hapticDevice = hapticOperations.open(joystickDevice);
    padController = OpenPadController(joystickDevice);
}

// A stick unplugged during play and plugged in again comes back as a new SDL
// device: the same joystick (by its GUID) is opened afresh, its haptic side
// with it; the effects of the old one went with it.
static void ReopenUnpluggedJoystick()
{
    SDL_Joystick* device = OpenJoystickByGuid(joystickGuid);
    if (device) UseDevice(device);
}

static void SendRumble()
{
    RumbleLevels levels;
    uint32_t remaining;
    if (StepRumble(rumble, forceStrength, GameClock(), levels, remaining) && joystickDevice)
        SDL_JoystickRumble(joystickDevice, levels.low, levels.high, remaining);
}

// The force-feedback effects, created afresh; those the device cannot take
// are played as rumble on a pad that has it. The creation's verdict.
static bool MakeEffects()
{
    const bool made = ZELKO_FF_Creation_Effets(7);
    const uint8_t missing = static_cast<uint8_t>((Bounce < 0 ? RUMBLE_BOUNCE : 0) | (Fire < 0 ? RUMBLE_FIRE : 0) |
                                                 (Explode < 0 ? RUMBLE_EXPLODE : 0));
    if (missing && SDL_JoystickHasRumble(joystickDevice)) {
        StartRumble(rumble, missing, GameClock());
        SendRumble();
    }
    return made;
}

static bool AcquireJoystick()
{
    if (!joystickDevice || !joystickConfigured || !axesPrepared || !cooperativeWindow || cooperativeWindow != mainWindow)
        return false;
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
    axesPrepared = false;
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
    axesPrepared = true;
    if (AcquireJoystick()) MakeEffects();
    return true;
}

static int SDLCALL WatchJoystickDevices(void*, SDL_Event* event)
{
    // May run wherever SDL finds the device: only a note for the next pass.
    if (event->type == SDL_JOYDEVICEADDED || event->type == SDL_JOYDEVICEREMOVED) SDL_AtomicSet(&devicesChanged, 1);
    return 0;
}

// The set-up from the opened device on: the same steps at start-up and for a
// pad taken up later.
static bool ConfigureJoystick(SDL_Joystick* device)
{
    if (SDL_JoystickInstanceID(device) < 0) {
        Report("Could not open the joystick");
        SDL_JoystickClose(device);
        return false;
    }
    UseDevice(device);
    joystickConfigured = false;
    if (SDL_JoystickNumAxes(joystickDevice) < 0) {
        Report("Could not read the joystick's axes");
        return false;
    }
    if (!mainWindow) {
        Report("Could not give the joystick to the game's window: there is no window", false);
        return false;
    }
    cooperativeWindow = mainWindow;
    joystickConfigured = true;
    if (!PrepareJoystick()) {
        Report("Could not prepare the joystick: it has fewer than two axes", false);
        return false;
    }
    int haptic = hapticOperations.isHaptic(joystickDevice);
    if (haptic < 0) {
        Report("Could not ask the joystick whether it has force feedback");
        return false;
    }
    if (haptic > 0) {
        DebugOutput("ForceFeedback device found.\n");
        if (!MakeEffects()) DebugOutput("ZELKO_FF_Creation_Effets() failed - ForceFeedback disabled\n");
    }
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
            Report("Could not start SDL's joystick support");
            return false;
        }
        joystickSubsystemStarted = true;
        SDL_JoystickEventState(SDL_IGNORE);
        // Only a pad's coming and going is news; the watch notes it.
        SDL_EventState(SDL_JOYDEVICEADDED, SDL_ENABLE);
        SDL_EventState(SDL_JOYDEVICEREMOVED, SDL_ENABLE);
        SDL_AtomicSet(&devicesChanged, 0);
        SDL_AddEventWatch(WatchJoystickDevices, nullptr);
        // Only for the d-pad buttons of the pads SDL knows; without it the
        // joystick works all the same.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            controllerSubsystemStarted = true;
            SDL_GameControllerEventState(SDL_IGNORE);
        }
    }
    memset(joystickGuid, 0, sizeof joystickGuid);
    if (!FindFirstJoystick(joystickGuid)) {
        Report("Could not count the joysticks");
        return false;
    }
    SDL_Joystick* device = OpenJoystickByGuid(joystickGuid);
    if (!device) return false;  // no joystick attached: the keyboard alone
    return ConfigureJoystick(device);
}

// A pad came or went: when the game's joystick is not there (never was, or
// pulled out), the same one back or else the first attached one is set up as
// at start-up, with debug lines for reports. True when one was.
static bool TakeUpArrivedJoystick()
{
    if (!joystickSubsystemStarted || !mainWindow) return false;
    if (joystickDevice && SDL_JoystickGetAttached(joystickDevice)) return false;
    uint8_t guid[16];
    SDL_Joystick* device = OpenJoystickByGuid(joystickGuid);
    if (!device && FindFirstJoystick(guid)) {
        device = OpenJoystickByGuid(guid);
        if (device) memcpy(joystickGuid, guid, sizeof guid);
    }
    if (!device) return false;
    lateTakeUp = true;
    const bool ready = ConfigureJoystick(device);
    lateTakeUp = false;
    return ready;
}

bool JoystickPass()
{
    SendRumble();
    if (!SDL_AtomicSet(&devicesChanged, 0)) return false;
    return TakeUpArrivedJoystick();
}

JoystickReadResult ReadJoystickState(JoystickStateRecord& state)
{
    if (!joystickDevice) return JOYSTICK_NOT_ACQUIRED;
    if (!windowHasFocus || !SDL_JoystickGetAttached(joystickDevice)) LoseInput();
    if (joystickInputLost) return JOYSTICK_INPUT_LOST;
    if (!joystickAcquired) return JOYSTICK_NOT_ACQUIRED;
    state.x = AxisValue(0, SDL_JoystickGetAxis(joystickDevice, 0));
    state.y = AxisValue(1, SDL_JoystickGetAxis(joystickDevice, 1));
    state.hat = SDL_HAT_CENTERED;
    if (SDL_JoystickNumHats(joystickDevice) > 0) {
        state.hat = SDL_JoystickGetHat(joystickDevice, 0);
    } else if (padController) {
        if (SDL_GameControllerGetButton(padController, SDL_CONTROLLER_BUTTON_DPAD_UP)) state.hat |= SDL_HAT_UP;
        if (SDL_GameControllerGetButton(padController, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) state.hat |= SDL_HAT_DOWN;
        if (SDL_GameControllerGetButton(padController, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) state.hat |= SDL_HAT_LEFT;
        if (SDL_GameControllerGetButton(padController, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) state.hat |= SDL_HAT_RIGHT;
    }
    return JOYSTICK_OK;
}

Direction ReadJoystickDirection()
{
    SDL_JoystickUpdate();  // poll
    JoystickStateRecord state;
    JoystickReadResult result = ReadJoystickState(state);
    if (result == JOYSTICK_OK) {
        const int32_t padX = (state.hat & SDL_HAT_RIGHT ? 1 : 0) - (state.hat & SDL_HAT_LEFT ? 1 : 0);
        const int32_t padY = (state.hat & SDL_HAT_DOWN ? 1 : 0) - (state.hat & SDL_HAT_UP ? 1 : 0);
        return StickOrPadDirection(state.x, state.y, padX, padY);
    }
    // The lost input stays lost until an acquisition succeeds, so a read made
    // while the window is still in the background does not leave the stick
    // dead once the focus is back; a device never acquired (in the background
    // at its set-up) is tried again the same way.
    if (AcquireJoystick()) MakeEffects();
    return DIR_NONE;
}

void ResetJoystickForTest()
{
    if (hapticDevice) hapticOperations.close(hapticDevice);
    hapticDevice = nullptr;
    if (padController) SDL_GameControllerClose(padController);
    padController = nullptr;
    if (joystickDevice) SDL_JoystickClose(joystickDevice);
    joystickDevice = nullptr;
    memset(joystickGuid, 0, sizeof joystickGuid);
    joystickConfigured = false;
    axesPrepared = false;
    cooperativeWindow = nullptr;
    joystickAcquired = false;
    joystickInputLost = false;
    windowHasFocus = true;
    lateTakeUp = false;
    rumble = RumbleTrack{};
    Bounce = Fire = Explode = -1;
    if (controllerSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllerSubsystemStarted = false;
    if (joystickSubsystemStarted) {
        SDL_DelEventWatch(WatchJoystickDevices, nullptr);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    SDL_AtomicSet(&devicesChanged, 0);
    joystickSubsystemStarted = false;
}
