// The DirectInput joystick against a fake device: a small COM-style object
// that implements the DirectInput 5 device interface and records what the
// layer asks of it, and a fake XInput for the rumble. The no-joystick path
// runs against Wine's real DirectInput, the no-pad one against its XInput.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/Win32Joystick.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/TestSupport.h"

#include <dbt.h>

namespace {

// Every message the layer reports ends up in these two globals, since the catcher is a plain
// function with no object to write to. They outlive a test, so each user clears them before it
// starts.
std::vector<std::string> boxes;  // "caption|text"
std::string debugLines;

// A null caption marks a debug line rather than a message box. Debug text is joined with no
// separator, so a test that compares the whole of debugLines also checks the newline the layer put
// at the end.
void CatchReport(const char* caption, const char* text)
{
    if (caption) boxes.push_back(std::string(caption) + "|" + text);
    else debugLines += text;
}

// One created effect: what it was made with, and whether it was let go.
struct FakeEffect final : IDirectInputEffect {
    // CreateEffect makes this object with new FakeEffect(), which zeroes the fields that have no
    // initialiser. A one-axis effect therefore reads 0 in its second axis and direction.
    GUID type;
    DWORD flags, duration, gain, axisCount, axes[2];
    LONG directions[2];
    bool envelope;
    DWORD envelopeFadeTime;
    DWORD typeSize;
    LONG magnitude;
    DWORD period;
    // Counts the creator's reference, as COM does, so one Release by the layer brings it to 0.
    int references = 1;
    bool started = false, downloaded = false;

    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++references); }
    // Reaching zero does not delete the object. The tests read the count of a released effect, and
    // the joystick that made the effect frees it in its own destructor.
    STDMETHOD_(ULONG, Release)() override { return static_cast<ULONG>(--references); }
    STDMETHOD(Initialize)(HINSTANCE, DWORD, REFGUID) override { return S_OK; }
    STDMETHOD(GetEffectGuid)(LPGUID) override { return S_OK; }
    STDMETHOD(GetParameters)(LPDIEFFECT, DWORD) override { return S_OK; }
    STDMETHOD(SetParameters)(LPCDIEFFECT, DWORD) override { return S_OK; }
    STDMETHOD(Start)(DWORD, DWORD) override
    {
        started = true;
        return S_OK;
    }
    STDMETHOD(Stop)() override { return S_OK; }
    STDMETHOD(GetEffectStatus)(LPDWORD) override { return S_OK; }
    STDMETHOD(Download)() override
    {
        downloaded = true;
        return S_OK;
    }
    STDMETHOD(Unload)() override { return S_OK; }
    STDMETHOD(Escape)(LPDIEFFESCAPE) override { return S_OK; }
};

// The values are arbitrary; they only have to differ from each other and from the zero GUID, which
// CreateEffect refuses.
const GUID FAKE_CONSTANT = {0x11111111, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
const GUID FAKE_PERIODIC = {0x22222222, 2, 2, {2, 2, 2, 2, 2, 2, 2, 2}};
const GUID FAKE_STICK = {0x33333333, 3, 3, {3, 3, 3, 3, 3, 3, 3, 3}};

// A joystick: the same object answers as the first device interface and as
// IDirectInputDevice2.
struct FakeJoystick : IDirectInputDevice2A {
    // What the test sets up.
    HRESULT queryResult = S_OK, formatResult = S_OK, cooperativeResult = S_OK, capabilitiesResult = S_OK;
    // acquireResult can refuse an acquisition and stateResult can fail a read while the device
    // counts as attached. The unplugged flag models the whole sequence of losing the device and
    // getting it back.
    HRESULT acquireResult = S_OK, stateResult = S_OK;
    HRESULT rangeResult[2] = {S_OK, S_OK}, deadZoneResult[2] = {S_OK, S_OK};
    bool forceFeedback = false, hasConstant = false, hasPeriodic = false;
    bool unplugged = false;  // pulled out: lost input, and no acquisition until it is back
    bool acquired = false;
    LONG x = 0, y = 0;
    DWORD pov = 0xFFFFFFFF;  // the first point of view, centred
    // What the layer did.
    int references = 1, acquires = 0, unacquires = 0, polls = 0, stateReads = 0;
    DWORD stateSize = 0, cooperativeFlags = 0;
    HWND cooperativeWindow = nullptr;
    // Keeps the pointer itself, so a test can check that the very object c_dfDIJoystick was passed
    // and not just an equal layout.
    const DIDATAFORMAT* format = nullptr;
    LONG rangeMin[2] = {}, rangeMax[2] = {};
    DWORD deadZone[2] = {};
    // Slots 0 and 1 hold the size passed with the range of X and Y, slots 2 and 3 the size passed
    // with their dead zones.
    DWORD propertySizes[4] = {};
    std::vector<FakeEffect*> effects;

    // The effects live as long as the stick, whatever their reference counts say. Bounce, Fire and
    // Explode must not be used after this, which is why TearDown clears them while the fixture's
    // stick still exists.
    virtual ~FakeJoystick()
    {
        for (FakeEffect* effect : effects) delete effect;
    }
    STDMETHOD_(HRESULT, QueryInterface)(REFIID id, void** result) override
    {
        // Only the second device interface is answered, and only while queryResult is a success. A
        // set failure code is handed back as it is, so that it turns up in the layer's message.
        if (IsEqualGUID(id, IID_IDirectInputDevice2A) && SUCCEEDED(queryResult)) {
            ++references;
            *result = static_cast<IDirectInputDevice2A*>(this);
            return S_OK;
        }
        *result = nullptr;
        return FAILED(queryResult) ? queryResult : E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++references); }
    // Never deletes: the stick is a fixture member or a local of the test, and the count is there
    // to be compared.
    STDMETHOD_(ULONG, Release)() override { return static_cast<ULONG>(--references); }
    STDMETHOD(GetCapabilities)(LPDIDEVCAPS caps) override
    {
        // 44 bytes is the DirectInput 5 form of DIDEVCAPS, eleven DWORDs. A caller that leaves
        // dwSize unset or passes the shorter, older form is refused, as the real interface
        // requires the size to be filled in first.
        if (caps->dwSize != 44) return E_INVALIDARG;
        caps->dwFlags = DIDC_ATTACHED | (forceFeedback ? DIDC_FORCEFEEDBACK : 0);
        return capabilitiesResult;
    }
    STDMETHOD(EnumObjects)(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override { return S_OK; }
    STDMETHOD(GetProperty)(REFGUID, LPDIPROPHEADER) override { return S_OK; }
    STDMETHOD(SetProperty)(REFGUID property, LPCDIPROPHEADER header) override
    {
        // Anything other than the X offset counts as Y, so index 0 is X and index 1 is Y in each
        // of the recorded arrays.
        const int axis = header->dwObj == DIJOFS_X ? 0 : 1;
        if (header->dwHow != DIPH_BYOFFSET || header->dwHeaderSize != sizeof(DIPROPHEADER)) return E_INVALIDARG;
        // The addresses are compared, not the GUIDs. DirectInput's predefined properties are small
        // integers dressed up as GUID references, so reading through one, as IsEqualGUID does,
        // would touch an invalid address.
        if (&property == &DIPROP_RANGE) {
            auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
            // The values are recorded before the prepared result is returned, so a failing
            // property still shows what was asked for.
            propertySizes[axis] = header->dwSize;
            rangeMin[axis] = range->lMin;
            rangeMax[axis] = range->lMax;
            return rangeResult[axis];
        }
        if (&property == &DIPROP_DEADZONE) {
            propertySizes[2 + axis] = header->dwSize;
            deadZone[axis] = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
            return deadZoneResult[axis];
        }
        return E_INVALIDARG;
    }
    STDMETHOD(Acquire)() override
    {
        // Counted before either refusal, so the tests can tell how often the layer tried and not
        // only how often it succeeded.
        ++acquires;
        // A missing device wins over acquireResult: until unplugged is cleared again, no
        // acquisition succeeds.
        if (unplugged) return DIERR_INPUTLOST;
        if (FAILED(acquireResult)) return acquireResult;
        acquired = true;
        return S_OK;
    }
    STDMETHOD(Unacquire)() override
    {
        ++unacquires;
        acquired = false;
        return S_OK;
    }
    STDMETHOD(GetDeviceState)(DWORD size, LPVOID data) override
    {
        ++stateReads;
        stateSize = size;
        // A forced result leaves the acquired flag alone. A test can therefore simulate lost input
        // for one read, and the next read works as soon as stateResult is S_OK again.
        if (FAILED(stateResult)) return stateResult;
        if (unplugged) {
            // Losing the device also ends the acquisition. After it is plugged back in, reads
            // answer DIERR_NOTACQUIRED until Acquire is called, and the replugging test relies on
            // that.
            acquired = false;
            return DIERR_INPUTLOST;
        }
        if (!acquired) return DIERR_NOTACQUIRED;
        DIJOYSTATE state = {};
        state.lX = x;
        state.lY = y;
        // Starts all four points of view as centred, since a zero here would mean up. Only the
        // first then takes the value the test chose.
        for (DWORD& view : state.rgdwPOV) view = 0xFFFFFFFF;
        state.rgdwPOV[0] = pov;
        // Copies no more than the caller's buffer holds and no more than the state has, so a wrong
        // size shows up in stateSize instead of overrunning memory.
        memcpy(data, &state, sizeof state < size ? sizeof state : size);
        return S_OK;
    }
    STDMETHOD(GetDeviceData)(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) override { return S_OK; }
    STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT dataFormat) override
    {
        format = dataFormat;
        return formatResult;
    }
    STDMETHOD(SetEventNotification)(HANDLE) override { return S_OK; }
    STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override
    {
        cooperativeWindow = window;
        cooperativeFlags = flags;
        return cooperativeResult;
    }
    STDMETHOD(GetObjectInfo)(LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD) override { return S_OK; }
    STDMETHOD(GetDeviceInfo)(LPDIDEVICEINSTANCEA) override { return S_OK; }
    STDMETHOD(RunControlPanel)(HWND, DWORD) override { return S_OK; }
    STDMETHOD(Initialize)(HINSTANCE, DWORD, REFGUID) override { return S_OK; }
    STDMETHOD(CreateEffect)(REFGUID type, LPCDIEFFECT parameters, LPDIRECTINPUTEFFECT* result, LPUNKNOWN) override
    {
        const GUID none = {};
        // A stick without force feedback refuses every effect. A force-feedback stick refuses the
        // zero GUID, which is what the layer passes for an effect kind its enumeration did not
        // find. DIERR_DEVICENOTREG is 80040154h, the code the tests look for in the debug text.
        if (!forceFeedback || IsEqualGUID(type, none)) return DIERR_DEVICENOTREG;
        auto* effect = new FakeEffect();
        effect->type = type;
        effect->flags = parameters->dwFlags;
        effect->duration = parameters->dwDuration;
        effect->gain = parameters->dwGain;
        effect->axisCount = parameters->cAxes;
        // Axes and directions are copied by value because the tests look at them long after the
        // call has returned. The bound of 2 is the size of the arrays, while axisCount keeps the
        // number that was asked for.
        for (DWORD i = 0; i < parameters->cAxes && i < 2; ++i) {
            effect->axes[i] = parameters->rgdwAxes[i];
            effect->directions[i] = parameters->rglDirection[i];
        }
        effect->envelope = parameters->lpEnvelope != nullptr;
        effect->envelopeFadeTime = parameters->lpEnvelope ? parameters->lpEnvelope->dwFadeTime : 0;
        effect->typeSize = parameters->cbTypeSpecificParams;
        // Both structures used here, DICONSTANTFORCE and DIPERIODIC, begin with their magnitude,
        // so the first LONG serves for either. The pointer must not be null.
        effect->magnitude = *static_cast<const LONG*>(parameters->lpvTypeSpecificParams);
        // The size tells the two structures apart: DICONSTANTFORCE is a single LONG and has no
        // period to read, so the period is recorded as 0.
        effect->period = parameters->cbTypeSpecificParams == sizeof(DIPERIODIC)
                             ? static_cast<const DIPERIODIC*>(parameters->lpvTypeSpecificParams)->dwPeriod
                             : 0;
        effects.push_back(effect);
        *result = effect;
        return S_OK;
    }
    STDMETHOD(EnumEffects)(LPDIENUMEFFECTSCALLBACKA callback, LPVOID reference, DWORD kind) override
    {
        DIEFFECTINFOA info = {};
        info.dwSize = sizeof info;
        // The kind has to match exactly, so one call offers at most one effect. A kind the stick
        // lacks gives no callback and still succeeds, which leaves the caller to notice that
        // nothing was found.
        if (kind == DIEFT_CONSTANTFORCE && hasConstant) {
            info.guid = FAKE_CONSTANT;
            if (callback(&info, reference) == DIENUM_STOP) return S_OK;
        }
        if (kind == DIEFT_PERIODIC && hasPeriodic) {
            info.guid = FAKE_PERIODIC;
            callback(&info, reference);
        }
        return S_OK;
    }
    STDMETHOD(GetEffectInfo)(LPDIEFFECTINFOA, REFGUID) override { return S_OK; }
    STDMETHOD(GetForceFeedbackState)(LPDWORD) override { return S_OK; }
    STDMETHOD(SendForceFeedbackCommand)(DWORD) override { return S_OK; }
    STDMETHOD(EnumCreatedEffectObjects)(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, LPVOID, DWORD) override { return S_OK; }
    STDMETHOD(Escape)(LPDIEFFESCAPE) override { return S_OK; }
    STDMETHOD(Poll)() override
    {
        ++polls;
        return S_OK;
    }
    STDMETHOD(SendDeviceData)(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD, DWORD) override { return S_OK; }
};

// DirectInput itself: enumerates the fake stick (when attached) and makes it.
struct FakeDirectInput : IDirectInputA {
    HRESULT enumResult = S_OK;
    bool attached = true;
    FakeJoystick* stick = nullptr;
    DWORD enumType = 0, enumFlags = 0;
    GUID created = {};

    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    // The count is constant because the object belongs to the test, and no test looks at
    // DirectInput's own references.
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(CreateDevice)(REFGUID id, LPDIRECTINPUTDEVICEA* result, LPUNKNOWN) override
    {
        // Noted before the refusal, so a zero GUID here means that no creation was asked for, or
        // that it was asked for with a zero GUID.
        created = id;
        if (!attached || !IsEqualGUID(id, FAKE_STICK)) return DIERR_DEVICENOTREG;
        // The reference handed to the caller. The layer has to release it once it has the second
        // interface, or when asking for that interface fails.
        stick->AddRef();
        *result = reinterpret_cast<LPDIRECTINPUTDEVICEA>(static_cast<IDirectInputDevice2A*>(stick));
        return S_OK;
    }
    STDMETHOD(EnumDevices)(DWORD type, LPDIENUMDEVICESCALLBACKA callback, LPVOID reference, DWORD flags) override
    {
        enumType = type;
        enumFlags = flags;
        // A failing enumeration calls nobody back, so the caller is left with no stick and an
        // error code.
        if (FAILED(enumResult)) return enumResult;
        if (attached) {
            DIDEVICEINSTANCEA device = {};
            device.dwSize = sizeof device;
            device.guidInstance = FAKE_STICK;
            // The callback's answer decides whether the second stick is offered. A layer that went
            // on and kept the last one would then ask CreateDevice for a GUID it refuses.
            if (callback(&device, reference) == DIENUM_STOP) return S_OK;
            device.guidInstance = FAKE_PERIODIC;  // a second stick
            callback(&device, reference);
        }
        return S_OK;
    }
    STDMETHOD(GetDeviceStatus)(REFGUID id) override
    {
        // DI_NOTATTACHED is a success code with the value of S_FALSE, so a caller that only asks
        // whether the call succeeded cannot tell the two answers apart.
        return attached && IsEqualGUID(id, FAKE_STICK) ? DI_OK : DI_NOTATTACHED;
    }
    STDMETHOD(RunControlPanel)(HWND, DWORD) override { return S_OK; }
    STDMETHOD(Initialize)(HINSTANCE, DWORD) override { return S_OK; }
};

// The creation hook is a plain function pointer with no context argument, so the object to hand
// out and the result to give reach it through these globals.
FakeDirectInput* fakeInput;
HRESULT createResult;
DWORD createdVersion;

// XInput: which of the four pads are connected, and what their motors were given.
struct FakeXInput {
    bool connected[XUSER_MAX_COUNT] = {};
    struct Sent {
        DWORD pad;
        WORD left, right;
    };
    // Only calls that reached a connected pad are logged, in order. An empty list therefore means
    // that no motor was driven.
    std::vector<Sent> sent;
} xinput;

DWORD WINAPI FakeXInputGetState(DWORD pad, XINPUT_STATE* state)
{
    // The bound is tested before the index is used, and a slot outside the four answers just like
    // an empty one.
    if (pad >= XUSER_MAX_COUNT || !xinput.connected[pad]) return ERROR_DEVICE_NOT_CONNECTED;
    // A connected pad reports itself at rest; the tests need only the return value, which tells
    // the layer that the slot is taken.
    memset(state, 0, sizeof *state);
    return ERROR_SUCCESS;
}

DWORD WINAPI FakeXInputSetState(DWORD pad, XINPUT_VIBRATION* vibration)
{
    if (pad >= XUSER_MAX_COUNT || !xinput.connected[pad]) return ERROR_DEVICE_NOT_CONNECTED;
    xinput.sent.push_back({pad, vibration->wLeftMotorSpeed, vibration->wRightMotorSpeed});
    return ERROR_SUCCESS;
}

HRESULT WINAPI CreateFakeDirectInput(HINSTANCE, DWORD version, LPDIRECTINPUTA* result, LPUNKNOWN)
{
    // Recorded even when the creation fails. On failure the result pointer is left untouched.
    createdVersion = version;
    if (FAILED(createResult)) return createResult;
    *result = fakeInput;
    return S_OK;
}

class Joystick : public ::testing::Test {
protected:
    FakeJoystick stick;
    FakeDirectInput input;

    // Puts the layer's globals back to their state before any set-up and points its hooks at the
    // fakes. Pointers left by an earlier test are overwritten without a Release, because the fakes
    // own their objects.
    void SetUp() override
    {
        boxes.clear();
        debugLines.clear();
        reportCatcher = CatchReport;
        input.stick = &stick;
        fakeInput = &input;
        createResult = S_OK;
        directInputCreate = CreateFakeDirectInput;
        directInput = nullptr;
        joystickDevice = nullptr;
        Bounce = Fire = Explode = nullptr;
        // Not a real window. The handle is only handed through to the fake device and compared
        // there.
        mainWindow = reinterpret_cast<HWND>(0x1234);
        xinputGetState = nullptr;
        xinputSetState = nullptr;
        // Marks the search for the XInput library as done, so that the null pointers above stay
        // null while the events are drained and no real library is loaded.
        xinputLookedFor = true;
        while (TakePlatformEvent() != PLATFORM_EVENT_NONE) {  // nothing left over from another test
        }
        // The log is emptied and the fake functions go in only after the draining, so a rumble
        // left over from an earlier test cannot count in this one.
        xinput = FakeXInput{};
        xinputGetState = FakeXInputGetState;
        xinputSetState = FakeXInputSetState;
        UseFakeClock();
    }
    void TearDown() override
    {
        // Restores the real entry point and clears every pointer into the fixture before its
        // members are destroyed. Nothing is called through these pointers.
        directInputCreate = DirectInputCreateA;
        reportCatcher = nullptr;
        joystickDevice = nullptr;
        directInput = nullptr;
        Bounce = Fire = Explode = nullptr;
        mainWindow = nullptr;
        xinputGetState = nullptr;
        xinputSetState = nullptr;
        UseRealClock();
    }
    // A case of a table on a device of its own.
    void StartAfresh(FakeJoystick& freshStick, FakeDirectInput& freshInput)
    {
        // TearDown comes first because the globals may still point at the previous case's stick,
        // which is already destroyed; it only overwrites them. SetUp then installs the fixture's
        // own input, so fakeInput has to be redirected last. Both resets also undo whatever a case
        // set up, so its changes belong after this call.
        TearDown();
        freshInput.stick = &freshStick;
        SetUp();
        fakeInput = &freshInput;
    }
    // The system telling the window that a device came or went.
    static void DeviceChange() { MainWindowProc(nullptr, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0); }
    std::string Boxes() const
    {
        std::string all;
        for (const std::string& box : boxes) all += box + "\n";
        return all;
    }
};

TEST_F(Joystick, APlainStickIsSetUpWithItsRangeDeadZoneAndExclusiveForegroundAccess)
{
    EXPECT_TRUE(SetUpJoystick());
    EXPECT_EQ(createdVersion, 0x0500u);
    EXPECT_EQ(input.enumType, static_cast<DWORD>(DIDEVTYPE_JOYSTICK));
    EXPECT_EQ(input.enumFlags, static_cast<DWORD>(DIEDFL_ATTACHEDONLY));
    EXPECT_TRUE(IsEqualGUID(input.created, FAKE_STICK)) << "the first stick enumerated";
    EXPECT_EQ(stick.format, &c_dfDIJoystick);
    EXPECT_EQ(stick.cooperativeWindow, mainWindow);
    EXPECT_EQ(stick.cooperativeFlags, static_cast<DWORD>(DISCL_EXCLUSIVE | DISCL_FOREGROUND));
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(stick.rangeMin[axis], -1000);
        EXPECT_EQ(stick.rangeMax[axis], 1000);
        // DirectInput counts the dead zone in ten-thousandths of the travel, so 2500 is a quarter
        // of the way from the centre.
        EXPECT_EQ(stick.deadZone[axis], 2500u);
        // Each size is the 16-byte header plus its data: two LONGs for the range make 24, one
        // DWORD for the dead zone makes 20.
        EXPECT_EQ(stick.propertySizes[axis], 24u);
        EXPECT_EQ(stick.propertySizes[2 + axis], 20u);
    }
    EXPECT_EQ(stick.unacquires, 1);
    EXPECT_EQ(stick.acquires, 1);
    EXPECT_EQ(stick.references, 2) << "the test's own and the second interface's; the first let go";
    EXPECT_EQ(Boxes(), "");
    // No force feedback: the only trace is the failed creation's line.
    EXPECT_EQ(debugLines.find("ForceFeedback device found."), std::string::npos);
    EXPECT_NE(debugLines.find("CreateEffect(Bounce) failed - "), std::string::npos) << debugLines;
}

TEST_F(Joystick, AForceFeedbackStickGetsItsThreeEffectsTwiceAtStartUpAndNoneIsPlayed)
{
    stick.forceFeedback = stick.hasConstant = stick.hasPeriodic = true;
    ASSERT_TRUE(SetUpJoystick());
    EXPECT_NE(debugLines.find("ForceFeedback device found.\n"), std::string::npos);
    // One set of three comes from the force-feedback branch of the set-up and one from the
    // acquisition that follows it. The globals must hold the second set, and the first must have
    // been released.
    ASSERT_EQ(stick.effects.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stick.effects[i]->references, 0) << "replaced by the second set";
    EXPECT_EQ(Bounce, stick.effects[3]);
    EXPECT_EQ(Fire, stick.effects[4]);
    EXPECT_EQ(Explode, stick.effects[5]);

    auto* bounce = static_cast<FakeEffect*>(Bounce);
    EXPECT_TRUE(IsEqualGUID(bounce->type, FAKE_CONSTANT));
    EXPECT_EQ(bounce->flags, static_cast<DWORD>(DIEFF_OBJECTOFFSETS | DIEFF_POLAR));
    // Durations are in microseconds: 200000 is 0.2 s for Bounce, 20000 is 0.02 s for Fire and
    // 1000000 is 1 s for Explode. The rumble tests use the same times in milliseconds.
    EXPECT_EQ(bounce->duration, 200000u);
    EXPECT_EQ(bounce->axisCount, 2u);
    EXPECT_EQ(bounce->axes[0], static_cast<DWORD>(DIJOFS_X));
    EXPECT_EQ(bounce->axes[1], static_cast<DWORD>(DIJOFS_Y));
    EXPECT_FALSE(bounce->envelope);
    EXPECT_EQ(bounce->magnitude, 10000);

    auto* fire = static_cast<FakeEffect*>(Fire);
    // Fire has a single axis, and DirectInput's polar directions need two, hence the Cartesian
    // flag here while Bounce is polar.
    EXPECT_EQ(fire->flags, static_cast<DWORD>(DIEFF_OBJECTOFFSETS | DIEFF_CARTESIAN));
    EXPECT_EQ(fire->duration, 20000u);
    EXPECT_EQ(fire->axisCount, 1u);
    EXPECT_EQ(fire->axes[0], static_cast<DWORD>(DIJOFS_Y));
    EXPECT_EQ(fire->directions[0], 1);

    auto* explode = static_cast<FakeEffect*>(Explode);
    EXPECT_TRUE(IsEqualGUID(explode->type, FAKE_PERIODIC));
    EXPECT_EQ(explode->duration, 1000000u);
    EXPECT_EQ(explode->axes[0], static_cast<DWORD>(DIJOFS_X));
    EXPECT_TRUE(explode->envelope);
    // The fade lasts as long as the effect itself, so Explode weakens from its first moment to its
    // last. With a period of 0.1 s it goes through ten cycles on the way.
    EXPECT_EQ(explode->envelopeFadeTime, 1000000u);
    EXPECT_EQ(explode->typeSize, sizeof(DIPERIODIC));
    EXPECT_EQ(explode->period, 100000u);

    for (FakeEffect* effect : stick.effects) {
        EXPECT_EQ(effect->gain, 7500u);
        EXPECT_FALSE(effect->started);
        EXPECT_FALSE(effect->downloaded);
    }
}

TEST_F(Joystick, ConstantForceWithoutPeriodicCreatesBounceAndFireAndReportsExplode)
{
    stick.forceFeedback = stick.hasConstant = true;
    ASSERT_TRUE(SetUpJoystick()) << "force feedback never fails the set-up";
    EXPECT_NE(Bounce, nullptr);
    EXPECT_NE(Fire, nullptr);
    EXPECT_EQ(Explode, nullptr);
    // The code comes from the fake's CreateEffect: without a periodic effect to enumerate, the
    // GUID passed for Explode is zero and is refused.
    EXPECT_NE(debugLines.find("CreateEffect(Explode) failed - 80040154h\n"), std::string::npos) << debugLines;
    EXPECT_NE(debugLines.find("ZELKO_FF_Creation_Effets() failed - ForceFeedback disabled\n"), std::string::npos);
}

TEST_F(Joystick, NoStickAttachedEndsTheSetUpWithoutAMessage)
{
    input.attached = false;
    EXPECT_FALSE(SetUpJoystick());
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(debugLines, "");
    const GUID zero = {};
    EXPECT_TRUE(IsEqualGUID(input.created, zero)) << "the GUID stays zero when nothing was enumerated";
}

// Each failing step: its message box, and the set-up fails with nothing released.
TEST_F(Joystick, EachFailingStepShowsItsBoxWithTheResultCode)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything. That is
        // why the failure code sits in a static variable they can reach.
        void (*breakIt)(FakeDirectInput&, FakeJoystick&);
        const char* box;
        // An empty string demands that no debug text was written; a null pointer leaves the text
        // unchecked.
        const char* debugLine;
        int references = 2;  // the test's own and the kept second interface; 1: nothing kept
    };
    const HRESULT code = static_cast<HRESULT>(0x8007000Eu);
    static HRESULT failure;
    failure = code;
    const Case cases[] = {
        {"create", [](FakeDirectInput&, FakeJoystick&) { createResult = failure; },
         "KALDA - Force Feedback|DirectInputCreate() failed - 8007000Eh\n\nDirectX 5 or later required.", "", 1},
        {"enumerate", [](FakeDirectInput& i, FakeJoystick&) { i.enumResult = failure; },
         "KALDA - Force Feedback|EnumDevices() failed - 8007000Eh", "", 1},
        {"query", [](FakeDirectInput&, FakeJoystick& s) { s.queryResult = failure; },
         "KALDA - Force Feedback|QueryInterface(IID_IDirectInputDevice2) failed - 8007000Eh", "", 1},
        {"format", [](FakeDirectInput&, FakeJoystick& s) { s.formatResult = failure; },
         "KALDA - Force Feedback|SetDataFormat(Joystick) failed - 8007000Eh", ""},
        {"cooperative", [](FakeDirectInput&, FakeJoystick& s) { s.cooperativeResult = failure; },
         "KALDA - Force Feedback|SetCooperativeLevel(Exclusive | Foreground) failed - 8007000Eh", ""},
        {"range x", [](FakeDirectInput&, FakeJoystick& s) { s.rangeResult[0] = failure; },
         "KALDA - Force Feedback|Device preparation failed", "SetProperty(RANGE, X-Axis) failed.\n"},
        {"range y", [](FakeDirectInput&, FakeJoystick& s) { s.rangeResult[1] = failure; },
         "KALDA - Force Feedback|Device preparation failed", "SetProperty(RANGE, Y-Axis) failed.\n"},
        {"dead zone x", [](FakeDirectInput&, FakeJoystick& s) { s.deadZoneResult[0] = failure; },
         "KALDA - Force Feedback|Device preparation failed", "SetProperty(DEADZONE, X-Axis) failed.\n"},
        {"dead zone y", [](FakeDirectInput&, FakeJoystick& s) { s.deadZoneResult[1] = failure; },
         "KALDA - Force Feedback|Device preparation failed", "SetProperty(DEADZONE, Y-Axis) failed.\n"},
        {"capabilities", [](FakeDirectInput&, FakeJoystick& s) { s.capabilitiesResult = failure; },
         "KALDA - Force Feedback|GetCapabilities() failed - 8007000Eh", nullptr},
    };
    for (const Case& c : cases) {
        FakeJoystick freshStick;
        FakeDirectInput freshInput;
        StartAfresh(freshStick, freshInput);
        // Has to come after StartAfresh, whose SetUp puts createResult back to S_OK.
        c.breakIt(freshInput, freshStick);
        EXPECT_FALSE(SetUpJoystick()) << c.name;
        // Exactly one box: the set-up stops at the failing step and no later step reports again.
        // The assertion also guards the access to the first element below.
        ASSERT_EQ(boxes.size(), 1u) << c.name << "\n" << Boxes();
        EXPECT_EQ(boxes[0], c.box) << c.name;
        if (c.debugLine) {
            EXPECT_EQ(debugLines, c.debugLine) << c.name;
        }
        EXPECT_EQ(freshStick.references, c.references) << c.name << ": a device not kept is let go";
    }
}

TEST_F(Joystick, AFailedAcquisitionStillSucceedsAndTheStickComesBackWithTheWindow)
{
    // Set up while another window is in front: Acquire refuses, the set-up
    // goes on, and the reads answer that the device is not acquired.
    stick.forceFeedback = stick.hasConstant = stick.hasPeriodic = true;
    stick.acquireResult = DIERR_OTHERAPPHASPRIO;
    // The stick is held to the left throughout, so DIR_NONE can only mean that the device was not
    // read, not that it was centred.
    stick.x = -1000;
    ASSERT_TRUE(SetUpJoystick());
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    // One attempt at set-up and one for each of the two reads, because every read is answered with
    // DIERR_NOTACQUIRED.
    EXPECT_EQ(stick.acquires, 3) << "each read tries again";
    const size_t made = stick.effects.size();  // the force-feedback branch's, at set-up

    // The window is in front again: the next read acquires, makes the
    // effects anew and gives DIR_NONE; the stick steers from the one after.
    stick.acquireResult = S_OK;
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    EXPECT_EQ(stick.effects.size(), made + 3);
    EXPECT_EQ(Explode, stick.effects.back());
    EXPECT_EQ(ReadJoystickDirection(), DIR_LEFT);
}

TEST_F(Joystick, OnlyLostInputAndANotAcquiredDeviceLeadToANewAcquisition)
{
    ASSERT_TRUE(SetUpJoystick());
    struct Case {
        HRESULT code;
        bool acquires;
    };
    const Case cases[] = {
        {DIERR_INPUTLOST, true},
        {DIERR_NOTACQUIRED, true},
        {DIERR_INVALIDPARAM, false},
        {DIERR_NOTINITIALIZED, false},
        {E_PENDING, false},
    };
    for (const Case& c : cases) {
        // The count grows from case to case, so each case compares with the value just before its
        // own read.
        const int before = stick.acquires;
        stick.stateResult = c.code;
        EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
        EXPECT_EQ(stick.acquires - before, c.acquires ? 1 : 0) << std::hex << static_cast<unsigned>(c.code);
    }
}

TEST_F(Joystick, TheHorizontalAxisWinsAndOnlyAnExactlyCentredXLooksAtY)
{
    ASSERT_TRUE(SetUpJoystick());
    struct Case {
        LONG x, y;
        Direction expected;
    };
    // One unit off centre is enough to steer, since the dead zone is left to the device. With
    // 700,900 the answer is right although Y is further out: X is looked at first and Y only when
    // X is exactly 0.
    const Case cases[] = {
        {0, 0, DIR_NONE},        {-1, 0, DIR_LEFT},      {1, 0, DIR_RIGHT}, {0, -1, DIR_UP},
        {0, 1000, DIR_DOWN},     {-800, -800, DIR_LEFT}, {700, 900, DIR_RIGHT},
    };
    for (const Case& c : cases) {
        stick.x = c.x;
        stick.y = c.y;
        EXPECT_EQ(ReadJoystickDirection(), c.expected) << c.x << "," << c.y;
    }
    // The size of DIJOYSTATE: eight LONGs for axes and sliders, four DWORDs for the points of view
    // and 32 button bytes, 32 + 16 + 32 = 80.
    EXPECT_EQ(stick.stateSize, 80u);
    EXPECT_EQ(stick.polls, stick.stateReads);
}

// The d-pad is the first point of view: hundredths of a degree clockwise from
// up, 0xFFFF in the low word when centred.
TEST_F(Joystick, TheDPadSteersWhileTheStickIsCentred)
{
    ASSERT_TRUE(SetUpJoystick());
    struct Case {
        const char* name;
        LONG x, y;
        DWORD pov;
        Direction expected;
    };
    // The expected values follow from the nearest of eight directions, with the diagonals going to
    // their horizontal side. 2300 is 2200 away from up-right at 4500 but 2300 away from up, so it
    // reads right. 35000 is only 1000 short of a full turn of 36000, so it reads up.
    const Case cases[] = {
        {"stick only", 1000, 0, 0xFFFFFFFF, DIR_RIGHT},
        {"stick only, up", 0, -600, 0xFFFFFFFF, DIR_UP},
        {"nothing", 0, 0, 0xFFFFFFFF, DIR_NONE},
        {"centred, other high word", 0, 0, 0x1234FFFF, DIR_NONE},
        {"hat up", 0, 0, 0, DIR_UP},
        {"hat right", 0, 0, 9000, DIR_RIGHT},
        {"hat down", 0, 0, 18000, DIR_DOWN},
        {"hat left", 0, 0, 27000, DIR_LEFT},
        {"hat up-right", 0, 0, 4500, DIR_RIGHT},
        {"hat down-right", 0, 0, 13500, DIR_RIGHT},
        {"hat down-left", 0, 0, 22500, DIR_LEFT},
        {"hat up-left", 0, 0, 31500, DIR_LEFT},
        {"a few degrees off up", 0, 0, 1000, DIR_UP},
        {"nearer up-right than up", 0, 0, 2300, DIR_RIGHT},
        {"just left of up", 0, 0, 35000, DIR_UP},
        {"stick right beats hat left", 1000, 0, 27000, DIR_RIGHT},
        {"stick up beats hat down", 0, -1000, 18000, DIR_UP},
        {"stick down beats hat left", 0, 400, 27000, DIR_DOWN},
    };
    for (const Case& c : cases) {
        stick.x = c.x;
        stick.y = c.y;
        stick.pov = c.pov;
        EXPECT_EQ(ReadJoystickDirection(), c.expected) << c.name;
    }
}

TEST_F(Joystick, LostInputReacquiresRecreatesTheEffectsAndGivesNoneForThatPass)
{
    stick.forceFeedback = stick.hasConstant = stick.hasPeriodic = true;
    ASSERT_TRUE(SetUpJoystick());
    IDirectInputEffect* before[3] = {Bounce, Fire, Explode};
    stick.x = 1000;
    stick.stateResult = DIERR_INPUTLOST;
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    EXPECT_EQ(stick.acquires, 2);
    IDirectInputEffect* after[3] = {Bounce, Fire, Explode};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(after[i], nullptr);
        // Comparing addresses is enough here: the old effects are not freed while the stick lives,
        // so a new one cannot land on an old address.
        EXPECT_NE(after[i], before[i]) << "a new instance";
        EXPECT_EQ(static_cast<FakeEffect*>(before[i])->references, 0) << "the old one let go";
    }
    stick.stateResult = S_OK;
    EXPECT_EQ(ReadJoystickDirection(), DIR_RIGHT);
}

// The usual pad of today: its DirectInput side has no force feedback, its
// XInput side two motors. The three effects' moments are felt as rumble.
constexpr WORD FULL = 65535 * 3 / 4;  // the effects' gain of 7500

struct Motors {
    WORD left, right;
};

// What the pad's motors were last given, after a pass at `elapsed` ms from the moment.
Motors MotorsAfterPass(int32_t start, int32_t elapsed)
{
    // The time is set from the start and not added to the previous pass, so the steps of a table
    // do not accumulate.
    fakeNow = start + elapsed;
    TakePlatformEvent();
    // The marker matches no value the tests expect, so a pass before anything was sent fails the
    // comparison. Otherwise the last entry may stem from an earlier pass, as the motors keep what
    // they were last given.
    if (xinput.sent.empty()) return {0xDEAD, 0xDEAD};
    return {xinput.sent.back().left, xinput.sent.back().right};
}

TEST_F(Joystick, APadThatOnlyRumblesGetsTheEffectsAsRumbleOnItsXInputSide)
{
    xinput.connected[2] = true;  // the first pad connected
    // Taken before the set-up, because the rumble counts its time from there and the fake clock
    // moves only when a test moves it.
    const int32_t start = fakeNow;
    ASSERT_TRUE(SetUpJoystick());
    ASSERT_FALSE(xinput.sent.empty()) << "the rumble starts with the set-up";
    EXPECT_EQ(xinput.sent.front().pad, 2u);
    EXPECT_EQ(xinput.sent.front().left, FULL);
    EXPECT_EQ(xinput.sent.front().right, FULL);

    // Bounce on both motors for 0.2 s, Fire on the small one for 0.02 s,
    // Explode on the large one for 1 s, fading in 100 ms steps.
    struct Step {
        int32_t elapsed;
        WORD left, right;
    };
    // At 150 ms Bounce still holds the large motor at full although Explode has already faded one
    // step. At 200 ms Bounce has ended, which silences the small motor, and two steps have passed,
    // leaving 8/10. At 999 ms nine steps are gone and 1/10 is left; at 1000 ms both motors are
    // stopped.
    const Step steps[] = {
        {19, FULL, FULL},  {150, FULL, FULL}, {200, FULL * 8 / 10, 0}, {450, FULL * 6 / 10, 0},
        {999, FULL / 10, 0}, {1000, 0, 0},
    };
    for (const Step& step : steps) {
        const Motors motors = MotorsAfterPass(start, step.elapsed);
        EXPECT_EQ(motors.left, step.left) << step.elapsed << " ms";
        EXPECT_EQ(motors.right, step.right) << step.elapsed << " ms";
    }
    const size_t sent = xinput.sent.size();
    MotorsAfterPass(start, 5000);
    // The stop is sent once; later passes with nothing to play must not send again.
    EXPECT_EQ(xinput.sent.size(), sent) << "quiet once stopped";

    // Lost input and a new acquisition: the third moment, the same rumble again.
    stick.stateResult = DIERR_INPUTLOST;
    fakeNow = start + 6000;
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    // Three effects starting together make a single call with the combined motor values, not one
    // call each.
    ASSERT_EQ(xinput.sent.size(), sent + 1);
    EXPECT_EQ(xinput.sent.back().left, FULL);
    // The second rumble runs on its own clock: it ends 1000 ms after the new acquisition, whatever
    // became of the first.
    EXPECT_EQ(MotorsAfterPass(start + 6000, 1000).left, 0);
}

TEST_F(Joystick, OnlyTheEffectsTheDeviceCannotTakeAreRumbled)
{
    struct Case {
        const char* name;
        bool forceFeedback, constant, periodic;
        bool rumbles;
        WORD leftAt300;  // Explode alone, after three of its ten steps
    };
    // At 300 ms Bounce and Fire are over, so the large motor shows Explode alone with three steps
    // gone: 49151 * 7 / 10 = 34405.
    const Case cases[] = {
        {"a force-feedback stick", true, true, true, false, 0},
        {"constant force only: Explode rumbles", true, true, false, true, FULL * 7 / 10},
        {"no force feedback at all", false, false, false, true, FULL * 7 / 10},
    };
    for (const Case& c : cases) {
        FakeJoystick freshStick;
        FakeDirectInput freshInput;
        StartAfresh(freshStick, freshInput);
        xinput.connected[0] = true;
        freshStick.forceFeedback = c.forceFeedback;
        freshStick.hasConstant = c.constant;
        freshStick.hasPeriodic = c.periodic;
        const int32_t start = fakeNow;
        ASSERT_TRUE(SetUpJoystick()) << c.name;
        EXPECT_EQ(!xinput.sent.empty(), c.rumbles) << c.name;
        // The log is empty for a stick that plays all its effects itself, so there is no first
        // entry to read.
        if (!c.rumbles) continue;
        const Motors first = {xinput.sent.front().left, xinput.sent.front().right};
        // With constant force the device takes Bounce and Fire, and the small motor stays still
        // from the first call on. Without it both motors start at full.
        EXPECT_EQ(first.right, c.constant ? 0 : FULL) << c.name << ": the small motor is Fire's and Bounce's";
        EXPECT_EQ(MotorsAfterPass(start, 300).left, c.leftAt300) << c.name;
    }
}

TEST_F(Joystick, WithoutXInputOrWithoutAPadThereIsNoRumbleAndTheStickStillSteers)
{
    enum Library { MISSING, FAKE, THIS_MACHINES };
    struct Case {
        const char* name;
        Library library;
    };
    const Case cases[] = {
        {"no XInput on the system", MISSING},
        {"XInput, no pad", FAKE},
        {"Wine's XInput, no pad", THIS_MACHINES},
    };
    for (const Case& c : cases) {
        FakeJoystick freshStick;
        FakeDirectInput freshInput;
        StartAfresh(freshStick, freshInput);
        const char* libraries[3];
        // The list of library names is a global of the layer that SetUp does not restore. It is
        // saved here and put back at the end of each round; the checks in between are all EXPECT,
        // so a failing one cannot skip that.
        memcpy(libraries, xinputLibraries, sizeof libraries);
        if (c.library == MISSING)
            for (const char*& name : xinputLibraries) name = "grottix-no-such-xinput.dll";
        if (c.library != FAKE) {
            xinputGetState = nullptr;
            xinputSetState = nullptr;
            // Makes the layer search for the library again, which the fixture otherwise prevents.
            xinputLookedFor = false;
        }
        freshStick.x = 1000;
        EXPECT_TRUE(SetUpJoystick()) << c.name;
        EXPECT_EQ(ReadJoystickDirection(), DIR_RIGHT) << c.name;
        TakePlatformEvent();
        EXPECT_TRUE(xinput.sent.empty()) << c.name;
        if (c.library != FAKE) {
            // With the fixture's functions in place the pointer says nothing. In the other two
            // cases it is set only if the search found a library.
            EXPECT_EQ(xinputSetState != nullptr, c.library == THIS_MACHINES) << c.name;
        }
        memcpy(xinputLibraries, libraries, sizeof libraries);
    }
}

TEST_F(Joystick, APadPluggedInAfterTheStartIsTakenUpAtTheNextPassWithItsEffects)
{
    stick.forceFeedback = stick.hasConstant = stick.hasPeriodic = true;
    input.attached = false;
    EXPECT_FALSE(SetUpJoystick());
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE) << "nothing happens without a device change";

    // The stick is made available first and the change announced afterwards, as the next pass
    // looks for a device only because of that message.
    input.attached = true;
    stick.pov = 18000;
    DeviceChange();
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_JOYSTICK_ARRIVED);
    EXPECT_EQ(stick.cooperativeWindow, mainWindow);
    EXPECT_EQ(stick.deadZone[0], 2500u);
    // Unlike a device that comes back, a new one is already acquired by its set-up, so the first
    // read steers and no pass is lost.
    EXPECT_EQ(ReadJoystickDirection(), DIR_DOWN) << "read in the same pass";
    EXPECT_NE(debugLines.find("ForceFeedback device found.\n"), std::string::npos);
    EXPECT_EQ(stick.effects.size(), 6u) << "its effects, as at start-up";
    EXPECT_EQ(Explode, stick.effects.back());
    EXPECT_EQ(Boxes(), "");

    // Another change while it is there: nothing new.
    DeviceChange();
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE);
    EXPECT_EQ(stick.effects.size(), 6u);
}

TEST_F(Joystick, ALatePadThatFailsItsSetUpSaysSoInDebugLinesOnly)
{
    input.attached = false;
    EXPECT_FALSE(SetUpJoystick());
    input.attached = true;
    // The same step fails as in the start-up table, where it shows a box. For a late stick the
    // text goes to the debug lines instead, ending in a newline, and no arrival is announced.
    stick.formatResult = static_cast<HRESULT>(0x80070057u);
    DeviceChange();
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE);
    EXPECT_EQ(Boxes(), "") << "no box in the middle of play";
    EXPECT_EQ(debugLines, "SetDataFormat(Joystick) failed - 80070057h\n");
}

TEST_F(Joystick, APadPulledOutReadsNoneAndPluggedBackInSteersAgain)
{
    stick.forceFeedback = stick.hasConstant = stick.hasPeriodic = true;
    stick.x = -1000;
    ASSERT_TRUE(SetUpJoystick());
    ASSERT_EQ(ReadJoystickDirection(), DIR_LEFT);

    // Two switches for one event: unplugged makes the device object fail its reads and
    // acquisitions, attached makes DirectInput stop listing it.
    stick.unplugged = true;
    input.attached = false;
    DeviceChange();
    EXPECT_EQ(TakePlatformEvent(), PLATFORM_EVENT_NONE);
    // Each of these reads tries to acquire the device and is refused, so the repeated passes show
    // that a missing stick stays quiet and does not keep its last direction.
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(ReadJoystickDirection(), DIR_NONE) << "pulled out";

    // Back: the same device object, not acquired; the next read acquires it
    // and makes its effects again, the one after steers.
    stick.unplugged = false;
    input.attached = true;
    DeviceChange();
    TakePlatformEvent();
    // Remembered after the device change has been handled, so the comparison below shows that the
    // read, not the change, made the new effects.
    IDirectInputEffect* before = Explode;
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    EXPECT_NE(Explode, before);
    EXPECT_EQ(static_cast<FakeEffect*>(before)->references, 0);
    EXPECT_EQ(ReadJoystickDirection(), DIR_LEFT);
}

// Wine's DirectInput finds no joystick here: the real no-joystick path.
TEST(JoystickOnThisMachine, NoJoystickMeansNoMessageAndTheKeyboardAlone)
{
    // This test does without the fixture, so it has to set the globals it depends on itself,
    // including the module handle that the real DirectInputCreateA needs.
    boxes.clear();
    debugLines.clear();
    reportCatcher = CatchReport;
    directInputCreate = DirectInputCreateA;
    moduleInstance = GetModuleHandleA(nullptr);
    joystickDevice = nullptr;
    EXPECT_FALSE(SetUpJoystick());
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_NE(directInput, nullptr) << "DirectInput 5 is there, the stick is not";
    reportCatcher = nullptr;
}

}  // namespace
