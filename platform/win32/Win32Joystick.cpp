// The joystick through DirectInput 5: the first attached joystick, X and Y
// from -1000 to 1000 with a quarter of the travel dead and the first point of
// view (the d-pad) steering while the stick is centred, exclusive while the
// window is in front, re-acquired after lost input; and its three
// force-feedback effects, created (again after each acquisition) and never
// played. Where the device cannot take them, an XInput pad rumbles them
// instead (XInput is loaded at run time, and may be missing). A pad plugged in
// while the game has none is taken up at the next pass.
#include "platform/win32/Win32Joystick.h"

#include <cstring>
#include <initializer_list>

#include "platform/Platform.h"
#include "platform/common/Joystick.h"
#include "platform/win32/Win32Platform.h"
#include "shell/GameClock.h"

DirectInputCreator directInputCreate = DirectInputCreateA;

LPDIRECTINPUTA directInput;           // kept until the process ends
LPDIRECTINPUTDEVICE2A joystickDevice;  // likewise, also after a failed set-up
LPDIRECTINPUTEFFECT Bounce, Fire, Explode;
int32_t forceStrength = 7500;

static GUID joystickGuid;
static GUID effectType;
static bool lateTakeUp;      // the reports of a take-up during play are debug lines
static bool devicesChanged;  // WM_DEVICECHANGE since the last pass

XInputGetStateFunction xinputGetState;
XInputSetStateFunction xinputSetState;
const char* xinputLibraries[3] = {"xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll"};
bool xinputLookedFor;
static DWORD rumblePad;    // the XInput pad that rumbles
static RumbleTrack rumble;

static const char JOYSTICK_CAPTION[] = "KALDA - Force Feedback";

static void JoystickBox(const char* format, HRESULT result)
{
    char text[160];
    wsprintfA(text, format, static_cast<unsigned>(result));
    if (lateTakeUp) {
        // No box in the middle of play: the same words, as a debug line.
        DebugOutput(text);
        DebugOutput("\n");
        return;
    }
    ShowMessageBox(JOYSTICK_CAPTION, text);
}

// XInput, loaded the first time it is wanted; false where there is none.
static bool LoadXInput()
{
    if (!xinputLookedFor && !xinputSetState) {
        xinputLookedFor = true;
        for (const char* name : xinputLibraries) {
            HMODULE library = LoadLibraryA(name);
            if (!library) continue;
            auto get = reinterpret_cast<XInputGetStateFunction>(
                reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
            auto set = reinterpret_cast<XInputSetStateFunction>(
                reinterpret_cast<void*>(GetProcAddress(library, "XInputSetState")));
            if (get && set) {
                xinputGetState = get;
                xinputSetState = set;
                break;
            }
            FreeLibrary(library);
        }
    }
    return xinputGetState && xinputSetState;
}

static void SendRumble()
{
    RumbleLevels levels;
    uint32_t remaining;
    if (!StepRumble(rumble, forceStrength, GameClock(), levels, remaining) || !xinputSetState) return;
    XINPUT_VIBRATION vibration = {levels.low, levels.high};
    xinputSetState(rumblePad, &vibration);
}

// The effects the device could not take, as rumble on the first XInput pad
// connected (the XInput side of the usual pad, whose DirectInput side has no
// force feedback).
static void RumbleWhatWasNotMade()
{
    const uint8_t missing = static_cast<uint8_t>((Bounce ? 0 : RUMBLE_BOUNCE) | (Fire ? 0 : RUMBLE_FIRE) |
                                                 (Explode ? 0 : RUMBLE_EXPLODE));
    if (!missing || !LoadXInput()) return;
    for (DWORD pad = 0; pad < XUSER_MAX_COUNT; ++pad) {
        XINPUT_STATE state;
        if (xinputGetState(pad, &state) != ERROR_SUCCESS) continue;
        rumblePad = pad;
        StartRumble(rumble, missing, GameClock());
        SendRumble();
        return;
    }
}

// The force-feedback effects, created afresh, those the device cannot take
// as rumble; the creation's verdict.
static bool MakeEffects()
{
    const bool made = ZELKO_FF_Creation_Effets(7);
    RumbleWhatWasNotMade();
    return made;
}

BOOL KeepFirstGuid(const void* record, void* destination)
{
    // The GUID right after the record's leading 32-bit size field: the
    // instance GUID of a device, the GUID of an effect.
    if (destination) memcpy(destination, static_cast<const uint8_t*>(record) + sizeof(DWORD), sizeof(GUID));
    return DIENUM_STOP;
}

static BOOL CALLBACK KeepFirstDeviceGuid(LPCDIDEVICEINSTANCEA device, LPVOID destination)
{
    return KeepFirstGuid(device, destination);
}

static BOOL CALLBACK KeepFirstEffectGuid(LPCDIEFFECTINFOA effect, LPVOID destination)
{
    return KeepFirstGuid(effect, destination);
}

static bool CreateOneEffect(LPDIRECTINPUTEFFECT& effect, DIEFFECT& parameters, const char* failure)
{
    if (effect) {
        effect->Release();
        effect = nullptr;
    }
    HRESULT result = joystickDevice->CreateEffect(effectType, &parameters, &effect, nullptr);
    if (FAILED(result)) {
        effect = nullptr;
        char line[96];
        wsprintfA(line, failure, static_cast<unsigned>(result));
        DebugOutput(line);
        return false;
    }
    return true;
}

bool ZELKO_FF_Creation_Effets(uint32_t effectMask)
{
    if (!joystickDevice) return false;

    DIEFFECT parameters;
    memset(&parameters, 0, sizeof parameters);
    parameters.dwSize = sizeof(DIEFFECT);
    parameters.dwSamplePeriod = 0;
    parameters.dwGain = static_cast<DWORD>(forceStrength);
    parameters.dwTriggerButton = DIEB_NOTRIGGER;
    parameters.dwTriggerRepeatInterval = 0;

    if (effectMask & (1 | 4)) {
        memset(&effectType, 0, sizeof effectType);
        if (FAILED(joystickDevice->EnumEffects(KeepFirstEffectGuid, &effectType, DIEFT_CONSTANTFORCE))) {
            DebugOutput("EnumEffects(Constant Force) failed\n");
            return false;
        }
    }
    DICONSTANTFORCE constantForce = {10000};
    if (effectMask & 1) {
        DWORD axes[2] = {DIJOFS_X, DIJOFS_Y};
        LONG direction[2] = {0, 0};
        parameters.dwFlags = DIEFF_OBJECTOFFSETS | DIEFF_POLAR;
        parameters.dwDuration = 200000;
        parameters.cAxes = 2;
        parameters.rgdwAxes = axes;
        parameters.rglDirection = direction;
        parameters.lpEnvelope = nullptr;
        parameters.cbTypeSpecificParams = sizeof constantForce;
        parameters.lpvTypeSpecificParams = &constantForce;
        if (!CreateOneEffect(Bounce, parameters, "CreateEffect(Bounce) failed - %08Xh\n")) return false;
    }
    if (effectMask & 4) {
        DWORD axes[1] = {DIJOFS_Y};
        LONG direction[1] = {1};
        parameters.dwFlags = DIEFF_OBJECTOFFSETS | DIEFF_CARTESIAN;
        parameters.dwDuration = 20000;
        parameters.cAxes = 1;
        parameters.rgdwAxes = axes;
        parameters.rglDirection = direction;
        parameters.lpEnvelope = nullptr;
        parameters.cbTypeSpecificParams = sizeof constantForce;
        parameters.lpvTypeSpecificParams = &constantForce;
        if (!CreateOneEffect(Fire, parameters, "CreateEffect(Fire) failed - %08Xh\n")) return false;
    }
    if (effectMask & 2) {
        memset(&effectType, 0, sizeof effectType);
        if (FAILED(joystickDevice->EnumEffects(KeepFirstEffectGuid, &effectType, DIEFT_PERIODIC))) {
            DebugOutput("EnumEffects(Periodic Force) failed\n");
            return false;
        }
    }
    if (effectMask & 4) {
        DWORD axes[1] = {DIJOFS_X};
        LONG direction[1] = {0};
        DIENVELOPE envelope = {sizeof(DIENVELOPE), 0, 0, 0, 1000000};
        DIPERIODIC periodic = {10000, 0, 0, 100000};
        parameters.dwFlags = DIEFF_OBJECTOFFSETS | DIEFF_CARTESIAN;
        parameters.dwDuration = 1000000;
        parameters.cAxes = 1;
        parameters.rgdwAxes = axes;
        parameters.rglDirection = direction;
        parameters.lpEnvelope = &envelope;
        parameters.cbTypeSpecificParams = sizeof periodic;
        parameters.lpvTypeSpecificParams = &periodic;
        if (!CreateOneEffect(Explode, parameters, "CreateEffect(Explode) failed - %08Xh\n")) return false;
    }
    return true;
}

static bool SetAxisProperty(REFGUID property, DWORD axis, bool range, const char* failure)
{
    HRESULT result;
    if (range) {
        DIPROPRANGE value;
        value.diph.dwSize = sizeof(DIPROPRANGE);
        value.diph.dwHeaderSize = sizeof(DIPROPHEADER);
        value.diph.dwObj = axis;
        value.diph.dwHow = DIPH_BYOFFSET;
        value.lMin = -1000;
        value.lMax = 1000;
        result = joystickDevice->SetProperty(property, &value.diph);
    } else {
        DIPROPDWORD value;
        value.diph.dwSize = sizeof(DIPROPDWORD);
        value.diph.dwHeaderSize = sizeof(DIPROPHEADER);
        value.diph.dwObj = axis;
        value.diph.dwHow = DIPH_BYOFFSET;
        value.dwData = 2500;
        result = joystickDevice->SetProperty(property, &value.diph);
    }
    if (FAILED(result)) {
        DebugOutput(failure);
        return false;
    }
    return true;
}

bool PrepareJoystick()
{
    if (!joystickDevice) return false;
    joystickDevice->Unacquire();
    if (!SetAxisProperty(DIPROP_RANGE, DIJOFS_X, true, "SetProperty(RANGE, X-Axis) failed.\n")) return false;
    if (!SetAxisProperty(DIPROP_RANGE, DIJOFS_Y, true, "SetProperty(RANGE, Y-Axis) failed.\n")) return false;
    if (!SetAxisProperty(DIPROP_DEADZONE, DIJOFS_X, false, "SetProperty(DEADZONE, X-Axis) failed.\n")) return false;
    if (!SetAxisProperty(DIPROP_DEADZONE, DIJOFS_Y, false, "SetProperty(DEADZONE, Y-Axis) failed.\n")) return false;
    if (SUCCEEDED(joystickDevice->Acquire())) MakeEffects();
    return true;
}

// The effects of a device that is let go go with it.
static void ReleaseEffects()
{
    for (LPDIRECTINPUTEFFECT* effect : {&Bounce, &Fire, &Explode}) {
        if (*effect) (*effect)->Release();
        *effect = nullptr;
    }
}

// The set-up from the enumeration's GUID on: the same steps at start-up and
// for a pad taken up later (which lets the old device go first). False also
// when no joystick is attached.
static bool ConfigureJoystick()
{
    LPDIRECTINPUTDEVICEA device = nullptr;
    if (FAILED(directInput->CreateDevice(joystickGuid, &device, nullptr)) || !device)
        return false;  // no joystick attached: the ordinary case, no report
    LPDIRECTINPUTDEVICE2A device2 = nullptr;
    HRESULT result = device->QueryInterface(IID_IDirectInputDevice2A, reinterpret_cast<void**>(&device2));
    if (FAILED(result) || !device2) {
        device->Release();
        JoystickBox("QueryInterface(IID_IDirectInputDevice2) failed - %08Xh", result);
        return false;
    }
    if (joystickDevice) {
        ReleaseEffects();
        joystickDevice->Unacquire();
        joystickDevice->Release();
    }
    rumble = RumbleTrack{};
    joystickDevice = device2;
    device->Release();

    result = joystickDevice->SetDataFormat(&c_dfDIJoystick);
    if (FAILED(result)) {
        JoystickBox("SetDataFormat(Joystick) failed - %08Xh", result);
        return false;
    }
    result = joystickDevice->SetCooperativeLevel(mainWindow, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    if (FAILED(result)) {
        JoystickBox("SetCooperativeLevel(Exclusive | Foreground) failed - %08Xh", result);
        return false;
    }
    if (!PrepareJoystick()) {
        if (lateTakeUp) DebugOutput("Device preparation failed\n");
        else ShowMessageBox(JOYSTICK_CAPTION, "Device preparation failed");
        return false;
    }
    DIDEVCAPS capabilities;
    memset(&capabilities, 0, sizeof capabilities);
    capabilities.dwSize = sizeof(DIDEVCAPS);
    result = joystickDevice->GetCapabilities(&capabilities);
    if (FAILED(result)) {
        JoystickBox("GetCapabilities() failed - %08Xh", result);
        return false;
    }
    if (capabilities.dwFlags & DIDC_FORCEFEEDBACK) {
        DebugOutput("ForceFeedback device found.\n");
        if (!MakeEffects()) DebugOutput("ZELKO_FF_Creation_Effets() failed - ForceFeedback disabled\n");
    }
    return true;
}

bool SetUpJoystick()
{
    HRESULT result = directInputCreate(moduleInstance, 0x0500, &directInput, nullptr);
    if (FAILED(result)) {
        directInput = nullptr;
        JoystickBox("DirectInputCreate() failed - %08Xh\n\nDirectX 5 or later required.", result);
        return false;
    }
    memset(&joystickGuid, 0, sizeof joystickGuid);
    result = directInput->EnumDevices(DIDEVTYPE_JOYSTICK, KeepFirstDeviceGuid, &joystickGuid, DIEDFL_ATTACHEDONLY);
    if (FAILED(result)) {
        JoystickBox("EnumDevices() failed - %08Xh", result);
        return false;
    }
    return ConfigureJoystick();
}

void NoteJoystickDevices()
{
    devicesChanged = true;
}

// A device came or went: while the game's joystick is attached nothing
// changes (one that was pulled out and is back is acquired again by the next
// read); otherwise the first attached joystick is set up as at start-up, with
// debug lines for reports. True when one was.
static bool TakeUpArrivedJoystick()
{
    if (!directInput || !mainWindow) return false;
    if (joystickDevice && directInput->GetDeviceStatus(joystickGuid) == DI_OK) return false;
    GUID found = {};
    if (FAILED(directInput->EnumDevices(DIDEVTYPE_JOYSTICK, KeepFirstDeviceGuid, &found, DIEDFL_ATTACHEDONLY)))
        return false;
    const GUID none = {};
    if (IsEqualGUID(found, none)) return false;
    joystickGuid = found;
    lateTakeUp = true;
    const bool ready = ConfigureJoystick();
    lateTakeUp = false;
    return ready;
}

bool JoystickPass()
{
    SendRumble();
    if (!devicesChanged) return false;
    devicesChanged = false;
    return TakeUpArrivedJoystick();
}

// A point of view in hundredths of a degree clockwise from up, as the d-pad's
// -1, 0 or 1 on each axis: the nearest of its eight directions.
static void PointOfViewAsPad(DWORD pov, int32_t& padX, int32_t& padY)
{
    padX = padY = 0;
    if (LOWORD(pov) == 0xFFFF) return;  // centred
    static const int8_t xs[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static const int8_t ys[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    const DWORD octant = (pov % 36000 + 2250) / 4500 % 8;
    padX = xs[octant];
    padY = ys[octant];
}

Direction ReadJoystickDirection()
{
    if (!joystickDevice) return DIR_NONE;
    joystickDevice->Poll();
    DIJOYSTATE state;
    HRESULT result = joystickDevice->GetDeviceState(sizeof state, &state);
    if (FAILED(result)) {
        // Lost input, and a device that is not acquired at all (its Acquire
        // failed while another window was in front): acquire it again.
        if ((result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) && SUCCEEDED(joystickDevice->Acquire()))
            MakeEffects();
        return DIR_NONE;
    }
    int32_t padX, padY;
    PointOfViewAsPad(state.rgdwPOV[0], padX, padY);
    return StickOrPadDirection(state.lX, state.lY, padX, padY);
}
