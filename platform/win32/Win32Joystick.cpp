// The joystick through DirectInput 5: the first attached joystick, X and Y
// from -1000 to 1000 with a quarter of the travel dead, exclusive while the
// window is in front, re-acquired after lost input; and its three
// force-feedback effects, created (again after each acquisition) and never
// played.
#include "platform/win32/Win32Joystick.h"

#include <cstring>

#include "platform/Platform.h"
#include "platform/win32/Win32Platform.h"

DirectInputCreator directInputCreate = DirectInputCreateA;

LPDIRECTINPUTA directInput;           // kept until the process ends
LPDIRECTINPUTDEVICE2A joystickDevice;  // likewise, also after a failed set-up
LPDIRECTINPUTEFFECT Bounce, Fire, Explode;
int32_t forceStrength = 7500;

static GUID joystickGuid;
static GUID effectType;

static const char JOYSTICK_CAPTION[] = "KALDA - Force Feedback";

static void JoystickBox(const char* format, HRESULT result)
{
    char text[160];
    wsprintfA(text, format, static_cast<unsigned>(result));
    ShowMessageBox(JOYSTICK_CAPTION, text);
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
    if (SUCCEEDED(joystickDevice->Acquire())) ZELKO_FF_Creation_Effets(7);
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
    LPDIRECTINPUTDEVICEA device = nullptr;
    if (FAILED(directInput->CreateDevice(joystickGuid, &device, nullptr)) || !device)
        return false;  // no joystick attached: the ordinary case, no report
    LPDIRECTINPUTDEVICE2A device2 = nullptr;
    result = device->QueryInterface(IID_IDirectInputDevice2A, reinterpret_cast<void**>(&device2));
    if (FAILED(result) || !device2) {
        JoystickBox("QueryInterface(IID_IDirectInputDevice2) failed - %08Xh", result);
        return false;
    }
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
        ShowMessageBox(JOYSTICK_CAPTION, "Device preparation failed");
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
        if (!ZELKO_FF_Creation_Effets(7)) DebugOutput("ZELKO_FF_Creation_Effets() failed - ForceFeedback disabled\n");
    }
    return true;
}

Direction ReadJoystickDirection()
{
    if (!joystickDevice) return DIR_NONE;
    joystickDevice->Poll();
    DIJOYSTATE state;
    HRESULT result = joystickDevice->GetDeviceState(sizeof state, &state);
    if (FAILED(result)) {
        if (result == DIERR_INPUTLOST && SUCCEEDED(joystickDevice->Acquire())) ZELKO_FF_Creation_Effets(7);
        return DIR_NONE;
    }
    if (state.lX < 0) return DIR_LEFT;
    if (state.lX > 0) return DIR_RIGHT;
    if (state.lY < 0) return DIR_UP;
    if (state.lY > 0) return DIR_DOWN;
    return DIR_NONE;
}
