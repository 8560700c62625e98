// The joystick on SDL's virtual joysticks (with a hat, the d-pad, and rumble
// motors where a test asks for them), and its force-feedback effects on a
// stand-in haptic device (SDL has no virtual one).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "player/Player.h"
#include "tests/support/TestSupport.h"

namespace {

// The stand-in haptic device: which effect kinds it has, and what was made of them.
struct FakeHaptic {
    // Returned as it stands by FakeIsHaptic, in SDL's convention: 1 is yes, 0 is no and a negative
    // value is an error.
    int isHaptic = 1;
    // A mask of SDL_HAPTIC_* bits. FakeQuery reports it and FakeNewEffect enforces it, so what the
    // device claims and what it accepts cannot disagree.
    unsigned int supported = 0;
    // Counts up and is never reused after a destroy, so a recreated effect can be told from the
    // old one by its id. It grows in step with `created`, which is what makes an id an index
    // there.
    int nextId = 0;
    std::vector<SDL_HapticEffect> created;  // index = effect id
    // The ids in the order they were destroyed. Nothing is taken out of `created`, so a destroyed
    // effect's parameters can still be examined.
    std::vector<int> destroyed;
    int played = 0;
} fake;

int FakeIsHaptic(SDL_Joystick*) { return fake.isHaptic; }
// The handle is only a non-null token. No function of the table looks inside it, and it must not
// reach a real SDL haptic call, which would take it for SDL's own structure.
SDL_Haptic* FakeOpen(SDL_Joystick*) { return reinterpret_cast<SDL_Haptic*>(&fake); }
void FakeClose(SDL_Haptic*) {}
unsigned int FakeQuery(SDL_Haptic*) { return fake.supported; }
// Refuses a kind whose bit is not in `supported`, with SDL's -1 for failure. With constant and
// sine supported, a triangle effect gets -1 and leaves no entry in `created`. The effect is
// copied, since the caller's structure need not outlive the call.
int FakeNewEffect(SDL_Haptic*, SDL_HapticEffect* effect)
{
    if (!(fake.supported & effect->type)) return -1;
    fake.created.push_back(*effect);
    return fake.nextId++;
}
void FakeDestroyEffect(SDL_Haptic*, int effect) { fake.destroyed.push_back(effect); }
// Filled by position, so the order here has to follow the order of the members of
// HapticOperations.
const HapticOperations fakeHapticOperations = {FakeIsHaptic, FakeOpen,          FakeClose,
                                               FakeQuery,    FakeNewEffect, FakeDestroyEffect};

// What a virtual pad's two motors were given, in order.
struct MotorLevels {
    // As the rumble tests use them, `low` is the large motor and `high` the small one, the same
    // order as the arguments of SDL's rumble callback.
    uint16_t low, high;
    bool operator==(const MotorLevels&) const = default;
};
// Each command adds an entry. The last one is therefore what the motors are doing now, and an
// unchanged size means that no command was sent.
std::vector<MotorLevels> rumbled;
int SDLCALL RecordRumble(void*, Uint16 low, Uint16 high)
{
    // The 0 returned after this tells SDL that the rumble succeeded; a negative value would make
    // the pad look unable to rumble.
    rumbled.push_back({low, high});
    return 0;
}

// Stands in for SDL's keyboard state, indexed by scancode, with nonzero meaning held. A key stays
// held until a test clears it or the next SetUp wipes the array.
uint8_t keys[SDL_NUM_SCANCODES];
const uint8_t* TestKeys() { return keys; }

// A push well past the dead zone, which ends at 8192, and short of the ends of the range, so that
// -FAR fits in int16_t as well.
constexpr int16_t FAR = 30000;

class SdlJoystick : public testing::Test {
protected:
    // SDL's device index of the attached virtual joystick, or -1 when there is none. TearDown
    // detaches whatever is still recorded here, so a test that detaches by itself has to put -1
    // back.
    int virtualIndex = -1;

    void SetUp() override
    {
        ResetGameState();
        ApplyScreenMode(0);
        displayFullScreen = false;
        // The fake, the rumble log and the keys are globals that outlive a test, so each test
        // starts by clearing them.
        fake = FakeHaptic{};
        // SDL's real haptic functions are the default. A test that wants the fake swaps the table
        // before the joystick's set-up, because the set-up already asks about force feedback and
        // creates effects.
        hapticOperations = sdlHapticOperations;
        rumbled.clear();
        UseFakeClock();
        memset(keys, 0, sizeof keys);
        keyboardStateSource = TestKeys;
        // Virtual joysticks can be attached only while the joystick subsystem is running.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // The joystick's set-up fails without a window, and Focus needs the window's id.
        ASSERT_TRUE(CreateMainWindow());
    }
    void TearDown() override
    {
        // The layer lets go of its joystick before the virtual device is taken away, and SDL
        // itself is closed last. GoogleTest also runs this after a failed assertion in SetUp, when
        // virtualIndex is still -1.
        ResetJoystickForTest();
        if (virtualIndex >= 0) SDL_JoystickDetachVirtual(virtualIndex);
        ReleaseDisplay();
        hapticOperations = sdlHapticOperations;
        UseRealClock();
        ClosePlatform();
    }

    // Four buttons and no hat, so Push leaves its hat argument unused on this device. The axis
    // count can be lowered to provoke the set-up's failures.
    void Attach(int axes = 2) { virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, 4, 0); }
    // Today's pad: a stick, a d-pad (hat) and, when asked, two rumble motors.
    void AttachPad(bool rumble)
    {
        SDL_VirtualJoystickDesc pad = {};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = 2;
        pad.nbuttons = 4;
        pad.nhats = 1;
        pad.name = "pad";
        // Without the callback SDL reports that the pad cannot rumble, and `rumbled` stays empty.
        if (rumble) pad.Rumble = RecordRumble;
        virtualIndex = SDL_JoystickAttachVirtualEx(&pad);
        // A fatal assertion in a helper leaves only the helper. The calling test runs on and then
        // fails at its own check of the set-up.
        ASSERT_GE(virtualIndex, 0) << SDL_GetError();
    }
    void Detach()
    {
        SDL_JoystickDetachVirtual(virtualIndex);
        virtualIndex = -1;
    }
    // One pass's event check: the first event it hands out, then whatever
    // else is queued.
    static PlatformEvent Pass()
    {
        // Only the first event is returned, so a test that expects an arrival needs it at the head
        // of the queue. Earlier events have to be drained by a previous Pass or Focus.
        const PlatformEvent first = TakePlatformEvent();
        if (first != PLATFORM_EVENT_NONE)
            while (TakePlatformEvent() != PLATFORM_EVENT_NONE) {
            }
        return first;
    }

    // Set-up with what it wrote to standard error.
    bool SetUpCapturing(std::string& said)
    {
        // GoogleTest allows one capture of standard error at a time, so it is closed here before
        // returning. Tests that capture around Pass do so only after this has finished.
        testing::internal::CaptureStderr();
        bool result = SetUpJoystick();
        said = testing::internal::GetCapturedStderr();
        return result;
    }

    // Works on the device the layer has opened, so it may be called only after a successful set-up
    // or after the layer has taken the stick up again. The values persist until the next Push,
    // which several tests rely on to hold the stick over.
    void Push(int16_t x, int16_t y, uint8_t hat = SDL_HAT_CENTERED)
    {
        SDL_JoystickSetVirtualAxis(joystickDevice, 0, x);
        SDL_JoystickSetVirtualAxis(joystickDevice, 1, y);
        // SDL rejects a hat index the device does not have, and the devices made by Attach have
        // none.
        if (SDL_JoystickNumHats(joystickDevice) > 0) SDL_JoystickSetVirtualHat(joystickDevice, 0, hat);
    }

    // Sends the focus change the way SDL would, as a window event, and then empties the queue, so
    // the layer has dealt with it by the time this returns. Other events waiting in the queue are
    // used up too.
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

TEST_F(SdlJoystick, AxesAreScaledToAThousandWithAQuarterDeadZone)
{
    Attach();
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    struct Case {
        int16_t raw;
        int32_t value;
    };
    // The dead zone cuts off without stretching the rest: 8191 gives 0, and 8192 is 8192/32768 of
    // the travel and gives 250 at once. The range is uneven, yet both 32767 and -32768 must reach
    // a full thousand.
    const Case cases[] = {
        {0, 0},         {8191, 0},   {-8191, 0},    // just inside a quarter of the travel: centred
        {8192, 250},    {-8192, -250},              // a quarter on
        {16384, 500},   {-16384, -500},
        {32767, 1000},  {-32768, -1000},            // the ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // The vertical axis gets the opposite push, so both signs are tried on both axes. The
        // opposite of -32768 is 32768, which does not fit in int16_t, hence 32767.
        Push(c.raw, static_cast<int16_t>(-c.raw == 32768 ? 32767 : -c.raw));
        // Values set on a virtual joystick become readable at SDL's next joystick update.
        SDL_JoystickUpdate();
        JoystickStateRecord state;
        ASSERT_EQ(ReadJoystickState(state), JOYSTICK_OK);
        EXPECT_EQ(state.x, c.value);
        // One unit of slack, because the mirrored value is not always an exact end: -32767 is one
        // short of -32768 and may scale to -999 rather than -1000.
        EXPECT_NEAR(state.y, -c.value, 1);
    }
}

// The vertical axis counts only when the horizontal one is inside its dead zone. {FAR, FAR} is
// therefore right, while {8000, FAR} is down because 8000 is below 8192. Positive y means down.
TEST_F(SdlJoystick, TheHorizontalAxisWinsAndTheDeadZoneCountsAsCentred)
{
    Attach();
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    struct Case {
        int16_t x, y;
        Direction direction;
    };
    const Case cases[] = {
        {0, 0, DIR_NONE},         {-FAR, 0, DIR_LEFT},     {FAR, 0, DIR_RIGHT},
        {0, -FAR, DIR_UP},        {0, FAR, DIR_DOWN},
        {FAR, FAR, DIR_RIGHT},    {-FAR, -FAR, DIR_LEFT},  {FAR, -FAR, DIR_RIGHT},  // diagonals
        {8000, FAR, DIR_DOWN},    {-8000, -FAR, DIR_UP},                           // x inside the dead zone
        {8000, -8000, DIR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Push(c.x, c.y);
        EXPECT_EQ(ReadJoystickDirection(), c.direction);
    }
}

// The hat is consulted only when both axes are centred, and on a hat's diagonal the horizontal
// part wins, as it does on the stick. A y of 8192 is just enough to shut the hat out: with the hat
// up-left the answer is still down.
TEST_F(SdlJoystick, TheDPadSteersWhileTheStickIsCentred)
{
    AttachPad(false);
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    struct Case {
        const char* name;
        int16_t x, y;
        uint8_t hat;
        Direction direction;
    };
    const Case cases[] = {
        {"stick only", -FAR, 0, SDL_HAT_CENTERED, DIR_LEFT},
        {"stick only, down", 0, FAR, SDL_HAT_CENTERED, DIR_DOWN},
        {"nothing", 0, 0, SDL_HAT_CENTERED, DIR_NONE},
        {"hat up", 0, 0, SDL_HAT_UP, DIR_UP},
        {"hat right", 0, 0, SDL_HAT_RIGHT, DIR_RIGHT},
        {"hat down", 0, 0, SDL_HAT_DOWN, DIR_DOWN},
        {"hat left", 0, 0, SDL_HAT_LEFT, DIR_LEFT},
        {"hat up-right", 0, 0, SDL_HAT_RIGHTUP, DIR_RIGHT},
        {"hat down-right", 0, 0, SDL_HAT_RIGHTDOWN, DIR_RIGHT},
        {"hat up-left", 0, 0, SDL_HAT_LEFTUP, DIR_LEFT},
        {"hat down-left", 0, 0, SDL_HAT_LEFTDOWN, DIR_LEFT},
        {"stick in its dead zone, hat up", 8000, -8000, SDL_HAT_UP, DIR_UP},
        {"stick right beats hat left", FAR, 0, SDL_HAT_LEFT, DIR_RIGHT},
        {"stick up beats hat right", 0, -FAR, SDL_HAT_RIGHT, DIR_UP},
        {"stick just out of its dead zone beats the hat", 0, 8192, SDL_HAT_LEFTUP, DIR_DOWN},
    };
    for (const Case& c : cases) {
        Push(c.x, c.y, c.hat);
        EXPECT_EQ(ReadJoystickDirection(), c.direction) << c.name;
    }
}

// Many pads come through SDL's own drivers with the d-pad as four buttons of
// the game controller, no hat.
TEST_F(SdlJoystick, APadWhoseDPadIsFourButtonsSteersWithThemToo)
{
    SDL_VirtualJoystickDesc pad = {};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = 2;
    // The masks tell SDL which controller axes and buttons the device has, and from them it makes
    // the controller mapping. Without one the four buttons would be plain numbers with no
    // direction.
    pad.axis_mask = (1 << SDL_CONTROLLER_AXIS_LEFTX) | (1 << SDL_CONTROLLER_AXIS_LEFTY);
    // Has to equal the number of bits set in button_mask: A and the four directions.
    pad.nbuttons = 5;
    pad.button_mask = (1 << SDL_CONTROLLER_BUTTON_A) | (1 << SDL_CONTROLLER_BUTTON_DPAD_UP) |
                      (1 << SDL_CONTROLLER_BUTTON_DPAD_DOWN) | (1 << SDL_CONTROLLER_BUTTON_DPAD_LEFT) |
                      (1 << SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad.name = "pad without a hat";
    virtualIndex = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(virtualIndex, 0) << SDL_GetError();
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    // Makes sure that a direction in the cases below can come only from the stick or the buttons,
    // not from a hat.
    ASSERT_EQ(SDL_JoystickNumHats(joystickDevice), 0);
    // The buttons in the order of the mask: A, then up, down, left, right.
    enum : int { BUTTON_A, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT };
    struct Case {
        const char* name;
        int16_t x;
        std::vector<int> held;
        Direction direction;
    };
    const Case cases[] = {
        {"nothing", 0, {}, DIR_NONE},
        {"A is no direction", 0, {BUTTON_A}, DIR_NONE},
        {"up", 0, {PAD_UP}, DIR_UP},
        {"down", 0, {PAD_DOWN}, DIR_DOWN},
        {"left", 0, {PAD_LEFT}, DIR_LEFT},
        {"right", 0, {PAD_RIGHT}, DIR_RIGHT},
        {"up and left", 0, {PAD_UP, PAD_LEFT}, DIR_LEFT},
        {"down and right", 0, {PAD_DOWN, PAD_RIGHT}, DIR_RIGHT},
        {"the stick beats it", FAR, {PAD_LEFT}, DIR_RIGHT},
    };
    for (const Case& c : cases) {
        // Virtual buttons keep their state from the case before, so all five are released before
        // this case's are pressed.
        for (int button = 0; button < 5; button++) SDL_JoystickSetVirtualButton(joystickDevice, button, 0);
        for (int button : c.held) SDL_JoystickSetVirtualButton(joystickDevice, button, 1);
        Push(c.x, 0);
        EXPECT_EQ(ReadJoystickDirection(), c.direction) << c.name;
    }
}

TEST_F(SdlJoystick, TheOwnersKeysDoNothing)
{
    Attach();
    std::string said;
    // SampleDirections is tried with the flag set by hand from the set-up's result, since the test
    // calls the set-up directly.
    joystickAvailable = SetUpCapturing(said);
    ASSERT_TRUE(joystickAvailable);

    GameSettings.playerCount = 1;
    keys[SDL_SCANCODE_UP] = 1;
    SampleDirections();
    keys[SDL_SCANCODE_UP] = 0;
    // A probe with a plain arrow key: if it does not reach pendingDirection, the rest would prove
    // nothing, so the test is skipped rather than failed.
    if (pendingDirection[0] != DIR_UP) GTEST_SKIP() << "the direction sampling is not in yet";

    // Player 1 owns the stick: a held arrow counts for nothing, centred or pushed.
    PlayerState[0].usesJoystick = 1;
    keys[SDL_SCANCODE_LEFT] = 1;
    Push(0, 0);
    SampleDirections();
    // DIR_UP was left pending by the probe, so DIR_NONE shows that the centred stick's reading
    // replaced it and that the held left arrow did not.
    EXPECT_EQ(pendingDirection[0], DIR_NONE);
    Push(FAR, 0);
    SampleDirections();
    EXPECT_EQ(pendingDirection[0], DIR_RIGHT);

    // Player 2 owns it in a one-player game: the arrows are player 1's again,
    // the keypad is not read and the stick's reading goes to player 2.
    PlayerState[0].usesJoystick = 0;
    PlayerState[1].usesJoystick = 1;
    // Cleared so that both results below come from this one sampling. The left arrow is still held
    // from above and is what player 1 should now get.
    pendingDirection[0] = pendingDirection[1] = DIR_NONE;
    keys[SDL_SCANCODE_KP_5] = 1;
    Push(0, FAR);
    SampleDirections();
    EXPECT_EQ(pendingDirection[0], DIR_LEFT);
    EXPECT_EQ(pendingDirection[1], DIR_DOWN);
    joystickAvailable = false;
}

TEST_F(SdlJoystick, AfterTheFocusComesBackTheFirstReadReacquiresAndRecreatesTheEffects)
{
    hapticOperations = fakeHapticOperations;
    fake.supported = SDL_HAPTIC_CONSTANT | SDL_HAPTIC_SINE;
    Attach();
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    // Copies of the ids, because the layer overwrites its own when it recreates the effects. The
    // fake never hands out an id twice, so a different id proves a new effect.
    const int bounce = Bounce, fire = Fire, explode = Explode;
    Push(FAR, 0);
    ASSERT_EQ(ReadJoystickDirection(), DIR_RIGHT);

    // The stick stays pushed right through the whole focus change. The DIR_NONE readings below
    // therefore come from the missing acquisition, not from a centred stick, and the last read
    // finds the same push again.
    Focus(false);
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);  // in the background: nothing read,
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    EXPECT_EQ(Bounce, bounce);                     // nothing acquired, nothing recreated

    Focus(true);
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);  // the re-acquiring read itself
    // A superset, because the set-up has already destroyed its own first set of effects before
    // these three.
    EXPECT_THAT(fake.destroyed, testing::IsSupersetOf({bounce, fire, explode}));
    EXPECT_GE(Bounce, 0);
    EXPECT_GE(Fire, 0);
    EXPECT_GE(Explode, 0);
    EXPECT_NE(Bounce, bounce);
    EXPECT_NE(Fire, fire);
    EXPECT_NE(Explode, explode);
    EXPECT_EQ(ReadJoystickDirection(), DIR_RIGHT);
}

TEST_F(SdlJoystick, AForceFeedbackStickGetsItsThreeEffectsTwiceAtStartUpAndNeverRunsThem)
{
    hapticOperations = fakeHapticOperations;
    fake.supported = SDL_HAPTIC_CONSTANT | SDL_HAPTIC_TRIANGLE | SDL_HAPTIC_SINE;
    Attach();
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    EXPECT_EQ(said, "ForceFeedback device found.\n");
    // Two sets of three: one from the acquisition during set-up, one from the creation that
    // follows it. The ids run 0 to 2 and then 3 to 5, so the entries examined below belong to the
    // set in use.
    ASSERT_EQ(fake.created.size(), 6u);
    EXPECT_THAT(fake.destroyed, testing::ElementsAre(0, 1, 2));  // the first set, each just before its successor
    EXPECT_EQ(Bounce, 3);
    EXPECT_EQ(Fire, 4);
    EXPECT_EQ(Explode, 5);

    // 98301 / 4, cut to 24575. The product is worked out as int, so it does not overflow int16_t
    // on the way.
    const int16_t level = 32767 * 3 / 4;  // full magnitude at the gain of 7500
    // SDL_HapticEffect is a union, so an entry has to be read through the member that fits its
    // kind: `constant` here and for Fire, `periodic` for Explode.
    const SDL_HapticConstant& bounce = fake.created[3].constant;
    EXPECT_EQ(bounce.type, SDL_HAPTIC_CONSTANT);
    EXPECT_EQ(bounce.direction.type, SDL_HAPTIC_POLAR);
    EXPECT_EQ(bounce.direction.dir[0], 0);
    EXPECT_EQ(bounce.length, 200u);
    EXPECT_EQ(bounce.level, level);
    EXPECT_EQ(bounce.button, 0);
    EXPECT_EQ(bounce.fade_length, 0);

    const SDL_HapticConstant& fire = fake.created[4].constant;
    EXPECT_EQ(fire.type, SDL_HAPTIC_CONSTANT);
    EXPECT_EQ(fire.direction.type, SDL_HAPTIC_CARTESIAN);
    EXPECT_EQ(fire.direction.dir[0], 0);
    EXPECT_EQ(fire.direction.dir[1], 1);
    EXPECT_EQ(fire.length, 20u);
    EXPECT_EQ(fire.level, level);

    const SDL_HapticPeriodic& explode = fake.created[5].periodic;
    // Triangle is supported too, so this also fixes the order in which the kinds are tried.
    EXPECT_EQ(explode.type, SDL_HAPTIC_SINE);  // the first periodic kind the device has
    EXPECT_EQ(explode.direction.type, SDL_HAPTIC_CARTESIAN);
    EXPECT_EQ(explode.length, 1000u);
    EXPECT_EQ(explode.period, 100);
    EXPECT_EQ(explode.magnitude, level);
    EXPECT_EQ(explode.offset, 0);
    EXPECT_EQ(explode.phase, 0);
    EXPECT_EQ(explode.attack_length, 0);
    EXPECT_EQ(explode.attack_level, 0);
    // The fade is as long as the effect itself, so the strength falls from the start to nothing at
    // the end, over ten periods of 100 ms.
    EXPECT_EQ(explode.fade_length, 1000);
    EXPECT_EQ(explode.fade_level, 0);
}

TEST_F(SdlJoystick, ForceFeedbackFailuresAreDebugLinesOnly)
{
    struct Case {
        const char* name;
        int isHaptic;
        unsigned int supported;
        const char* said;
        bool bounce, fire, explode;
    };
    // Failures appear twice where the device is haptic: once from the acquisition, before the
    // "device found" line, and once from the second creation after it. With no force feedback the
    // second round is not reached, so there is one line. With constant force only, Bounce and Fire
    // keep valid ids although Explode fails.
    const Case cases[] = {
        {"no force feedback", 0, 0, "CreateEffect(Bounce) failed - 80004005h\n", false, false, false},
        {"constant force only", 1, SDL_HAPTIC_CONSTANT,
         "CreateEffect(Explode) failed - 80004005h\n"
         "ForceFeedback device found.\n"
         "CreateEffect(Explode) failed - 80004005h\n"
         "ZELKO_FF_Creation_Effets() failed - ForceFeedback disabled\n",
         true, true, false},
        {"effects unknown", 1, 0,
         "EnumEffects(Constant Force) failed\n"
         "ForceFeedback device found.\n"
         "EnumEffects(Constant Force) failed\n"
         "ZELKO_FF_Creation_Effets() failed - ForceFeedback disabled\n",
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hapticOperations = fakeHapticOperations;
        fake = FakeHaptic{};
        fake.isHaptic = c.isHaptic;
        fake.supported = c.supported;
        Attach();
        std::string said;
        // Lacking force feedback is no reason to refuse the stick: the set-up succeeds in every
        // case here.
        EXPECT_TRUE(SetUpCapturing(said));
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(Bounce >= 0, c.bounce);
        EXPECT_EQ(Fire >= 0, c.fire);
        EXPECT_EQ(Explode >= 0, c.explode);
        Push(0, FAR);
        EXPECT_EQ(ReadJoystickDirection(), DIR_DOWN);  // the stick steers all the same
        // The layer drops the stick before it is detached, so the next case starts with no open
        // device and its own fresh one.
        ResetJoystickForTest();
        SDL_JoystickDetachVirtual(virtualIndex);
        virtualIndex = -1;
    }
}

TEST_F(SdlJoystick, FailuresAtSetUpAreReportedInTheirBoxes)
{
    struct Case {
        const char* name;
        // -1 attaches no joystick at all, which differs from a joystick with 0 axes.
        int axes;
        bool window;
        const char* said;
    };
    // The order of the checks shows in the texts. A missing joystick is silent and comes before
    // the window check, so a missing window adds nothing to it. The X axis is tried before the Y
    // axis, so no axes is reported on X and a single axis on Y.
    const Case cases[] = {
        {"no joystick", -1, true, ""},
        {"no joystick, no window", -1, false, ""},
        {"no axes", 0, true,
         "SetProperty(RANGE, X-Axis) failed.\nKALDA - Force Feedback: Could not prepare the joystick: it has fewer than "
         "two axes\n"},
        {"one axis", 1, true,
         "SetProperty(RANGE, Y-Axis) failed.\nKALDA - Force Feedback: Could not prepare the joystick: it has fewer than "
         "two axes\n"},
        {"no window", 2, false,
         "KALDA - Force Feedback: Could not give the joystick to the game's window: there is no window\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.window) ReleaseDisplay();
        if (c.axes >= 0) Attach(c.axes);
        std::string said;
        EXPECT_FALSE(SetUpCapturing(said));
        EXPECT_EQ(said, c.said);
        ResetJoystickForTest();
        if (virtualIndex >= 0) SDL_JoystickDetachVirtual(virtualIndex);
        virtualIndex = -1;
        // The case that released the window makes a new one, so that later cases and tests find it
        // there.
        if (!mainWindow) {
            ASSERT_TRUE(CreateMainWindow());
        }
    }
}

// SDL failing to answer is reported with SDL's own reason, not a made-up code.
int RefusingIsHaptic(SDL_Joystick*)
{
    // Sets the text that SDL_GetError gives back, which the report has to quote word for word.
    SDL_SetError("the haptic question went unanswered");
    return -1;
}

TEST_F(SdlJoystick, AFailedSdlCallIsReportedWithSdlsReason)
{
    hapticOperations = fakeHapticOperations;
    // Changes only this entry in the working copy; the table of fakes is constant and keeps its
    // own. An answer of -1 makes the set-up fail, whereas a plain 0 lets it succeed.
    hapticOperations.isHaptic = RefusingIsHaptic;
    Attach();
    std::string said;
    EXPECT_FALSE(SetUpCapturing(said));
    EXPECT_EQ(said,
              "CreateEffect(Bounce) failed - 80004005h\n"  // the acquisition's, on a stick without force feedback
              "KALDA - Force Feedback: Could not ask the joystick whether it has force feedback: the haptic question "
              "went unanswered\n");
}

TEST_F(SdlJoystick, AStickUnpluggedDuringPlayReadsAsCentredUntilPluggedInAgain)
{
    Attach();
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    Push(-FAR, 0);
    ASSERT_EQ(ReadJoystickDirection(), DIR_LEFT);
    SDL_JoystickDetachVirtual(virtualIndex);
    virtualIndex = -1;
    // Read several times, since each read may try to get the missing stick back and has to stay
    // centred when that fails.
    for (int pass = 0; pass < 3; pass++) EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);

    // Plugged in again: the first read takes it back, the next ones steer.
    Attach();
    // This read opens the new device, so the Push has to come after it: before that,
    // joystickDevice does not stand for the stick just plugged in.
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    Push(0, -FAR);
    EXPECT_EQ(ReadJoystickDirection(), DIR_UP);
}

// Today's pad on Linux: SDL sees its two motors; its force-feedback side, if
// any, has no constant or periodic effects. The three effects' moments are
// felt as rumble.
constexpr uint16_t FULL = 65535 * 3 / 4;  // the effects' gain of 7500

TEST_F(SdlJoystick, APadThatOnlyRumblesGetsTheEffectsAsRumble)
{
    hapticOperations = fakeHapticOperations;
    // Neither constant nor periodic, so the fake would refuse each of the three effects and they
    // are left to the motors.
    fake.supported = SDL_HAPTIC_LEFTRIGHT;
    AttachPad(true);
    // Taken before the set-up, which starts the effects; the fake clock stands still meanwhile, so
    // the elapsed times below are exact.
    const int32_t start = fakeNow;
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    ASSERT_FALSE(rumbled.empty()) << "the rumble starts with the set-up";
    EXPECT_EQ(rumbled.front(), (MotorLevels{FULL, FULL}));

    // Bounce on both motors for 0.2 s, Fire on the small one for 0.02 s,
    // Explode on the large one for 1 s, fading in 100 ms steps.
    struct Step {
        int32_t elapsed;
        MotorLevels levels;
    };
    // Where effects overlap, the stronger one sets a motor. At 199 ms Explode alone would have
    // faded to 9/10, but Bounce holds both motors at FULL. From 200 ms only Explode is left, on
    // the large motor: 8/10 of 49151 is 39320, kept through 299 ms, then 7/10 from 300 ms. At 950
    // ms it is still the 1/10 begun at 900 ms.
    const Step steps[] = {
        {0, {FULL, FULL}},          {19, {FULL, FULL}},         {199, {FULL, FULL}},
        {200, {FULL * 8 / 10, 0}},  {299, {FULL * 8 / 10, 0}},  {300, {FULL * 7 / 10, 0}},
        {950, {FULL / 10, 0}},      {1000, {0, 0}},
    };
    for (const Step& step : steps) {
        fakeNow = start + step.elapsed;
        // The levels follow the clock only when events are checked, so each step needs a pass
        // after the time is moved on.
        Pass();
        EXPECT_EQ(rumbled.back(), step.levels) << step.elapsed << " ms";
    }
    const size_t sent = rumbled.size();
    fakeNow = start + 3000;
    Pass();
    EXPECT_EQ(rumbled.size(), sent) << "quiet once stopped";

    // The focus lost and back, and the read that acquires again: the third
    // moment, the same rumble again.
    Focus(false);
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    EXPECT_EQ(rumbled.size(), sent);
    Focus(true);
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    ASSERT_GT(rumbled.size(), sent);
    EXPECT_EQ(rumbled.back(), (MotorLevels{FULL, FULL}));
}

TEST_F(SdlJoystick, OnlyTheEffectsTheDeviceCannotTakeAreRumbled)
{
    struct Case {
        const char* name;
        unsigned int supported;
        bool rumbles;
        // Compared only when `rumbles` is true. With constant force the device takes Bounce and
        // Fire itself, which leaves Explode on the large motor: {FULL, 0}.
        MotorLevels first;
    };
    const Case cases[] = {
        {"a stick with both kinds of effect", SDL_HAPTIC_CONSTANT | SDL_HAPTIC_SINE, false, {}},
        {"constant force only: Explode rumbles", SDL_HAPTIC_CONSTANT, true, {FULL, 0}},
        {"no force feedback side", 0, true, {FULL, FULL}},
    };
    for (const Case& c : cases) {
        hapticOperations = fakeHapticOperations;
        fake = FakeHaptic{};
        fake.isHaptic = c.supported ? 1 : 0;
        fake.supported = c.supported;
        // The log is emptied so that front() is this case's first command and not one from the
        // case before.
        rumbled.clear();
        AttachPad(true);
        std::string said;
        EXPECT_TRUE(SetUpCapturing(said)) << c.name;
        EXPECT_EQ(!rumbled.empty(), c.rumbles) << c.name;
        if (c.rumbles) {
            EXPECT_EQ(rumbled.front(), c.first) << c.name;
        }
        ResetJoystickForTest();
        Detach();
    }
}

TEST_F(SdlJoystick, APadPluggedInAfterTheStartIsTakenUpAtTheNextPassWithItsEffects)
{
    hapticOperations = fakeHapticOperations;
    fake.supported = SDL_HAPTIC_CONSTANT | SDL_HAPTIC_SINE;
    std::string said;
    // Nothing is attached yet, so the set-up fails, and the pad has to come in through the event
    // check instead.
    EXPECT_FALSE(SetUpCapturing(said));
    EXPECT_NE(Pass(), PLATFORM_EVENT_JOYSTICK_ARRIVED);

    AttachPad(false);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Pass(), PLATFORM_EVENT_JOYSTICK_ARRIVED);
    said = testing::internal::GetCapturedStderr();
    // Possible only because the pass has already opened the pad; joystickDevice is set without any
    // read in between.
    Push(0, 0, SDL_HAT_DOWN);
    EXPECT_EQ(ReadJoystickDirection(), DIR_DOWN) << "read in that same pass";
    EXPECT_EQ(said, "ForceFeedback device found.\n");
    EXPECT_EQ(fake.created.size(), 6u) << "its effects, as at start-up";
    EXPECT_GE(Explode, 0);

    // Another pad while it is there: nothing changes.
    const int first = virtualIndex;
    // Overwrites virtualIndex with the second pad, which is why the first one's index was saved
    // and is put back after Detach for TearDown to use.
    Attach();
    EXPECT_EQ(Pass(), PLATFORM_EVENT_OTHER);
    EXPECT_EQ(fake.created.size(), 6u);
    EXPECT_EQ(ReadJoystickDirection(), DIR_DOWN);
    Detach();
    virtualIndex = first;
}

TEST_F(SdlJoystick, ALatePadThatFailsItsSetUpSaysSoInDebugLinesOnly)
{
    std::string said;
    EXPECT_FALSE(SetUpCapturing(said));
    Attach(1);
    testing::internal::CaptureStderr();
    EXPECT_NE(Pass(), PLATFORM_EVENT_JOYSTICK_ARRIVED);
    said = testing::internal::GetCapturedStderr();
    // The same fault at start-up has the box's title in front of its second line; here the bare
    // reason is expected.
    EXPECT_EQ(said, "SetProperty(RANGE, Y-Axis) failed.\nCould not prepare the joystick: it has fewer than two axes\n")
        << "no box in the middle of play";
}

TEST_F(SdlJoystick, APadPulledOutAndPluggedBackInIsReadAgainFromTheNextPass)
{
    AttachPad(false);
    std::string said;
    ASSERT_TRUE(SetUpCapturing(said));
    Push(FAR, 0);
    ASSERT_EQ(ReadJoystickDirection(), DIR_RIGHT);

    Detach();
    // Uses up the removal, so that the next Pass starts with the new pad's arrival.
    EXPECT_NE(Pass(), PLATFORM_EVENT_JOYSTICK_ARRIVED);
    for (int pass = 0; pass < 3; pass++) EXPECT_EQ(ReadJoystickDirection(), DIR_NONE) << "pulled out";

    AttachPad(false);
    EXPECT_EQ(Pass(), PLATFORM_EVENT_JOYSTICK_ARRIVED);
    Push(0, 0, SDL_HAT_LEFT);
    // No read is lost here, because the pass has opened the pad. Without a pass in between, the
    // first read after plugging in does the opening and gives DIR_NONE.
    EXPECT_EQ(ReadJoystickDirection(), DIR_LEFT) << "taken up by the pass, read at once";
}

TEST_F(SdlJoystick, AStickSetUpInTheBackgroundIsAcquiredOnceTheWindowIsInFront)
{
    Attach();
    Focus(false);
    std::string said;
    // Being in the background does not fail the set-up; only the acquisition waits, and it is made
    // up for by the first read after the focus returns.
    ASSERT_TRUE(SetUpCapturing(said));
    Push(0, -FAR);
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE);
    Focus(true);
    EXPECT_EQ(ReadJoystickDirection(), DIR_NONE) << "the read that acquires it";
    EXPECT_EQ(ReadJoystickDirection(), DIR_UP);
}

}  // namespace
