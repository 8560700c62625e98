// The joystick in the browser: the Gamepad API's first pad, its stick through
// the dead zone as the desktop reads the axes, and its d-pad while the stick
// is centred. A pad shows itself only after its first button press, so the
// page keeps looking for one every pass until the game has one. The pads are
// read only while the page is in front and has the focus; the first read
// after that takes the pad up again, with its effects. The browser's pads
// have no force-feedback effects, only two rumble motors (vibrationActuator,
// where the browser has it): the three effects are played as rumble at the
// moments they are made, as on a desktop pad that only rumbles.
#include <emscripten/html5.h>

#include "platform/common/Joystick.h"
#include "platform/web/WebPage.h"
#include "shell/GameClock.h"

static bool gamepadApi;     // the browser has the Gamepad API at all
static int padIndex = -1;   // the pad in use, -1 while the game has none
static bool inputLost;      // the page went to the background or the pad away since the last read
static bool pageInFront = true;
static RumbleTrack rumble;

constexpr int32_t FORCE_STRENGTH = 7500;  // the effects' common gain, of 10000
// The standard layout's d-pad buttons.
constexpr int PAD_UP = 12, PAD_DOWN = 13, PAD_LEFT = 14, PAD_RIGHT = 15;

// An axis of -1..1 on the range -1000..1000, 0 inside the 25 % dead zone.
static int32_t AxisValue(double axis)
{
    if (axis > -0.25 && axis < 0.25) return 0;
    if (axis < -1) axis = -1;
    if (axis > 1) axis = 1;
    return static_cast<int32_t>(axis * 1000.0);
}

// The first connected pad, -1 when none.
static int FirstPad()
{
    if (!gamepadApi || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return -1;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; i++) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected) return i;
    }
    return -1;
}

static void SendRumble()
{
    RumbleLevels levels;
    uint32_t remaining;
    if (padIndex >= 0 && StepRumble(rumble, FORCE_STRENGTH, GameClock(), levels, remaining))
        WebRumble(padIndex, levels.low || levels.high ? static_cast<int>(remaining) : 0, levels.low / 65535.0,
                  levels.high / 65535.0);
}

// The pad in front is the game's from now on: its effects are made, as rumble.
static bool TakeUpPad()
{
    if (!pageInFront || PageHidden()) return false;
    const int pad = FirstPad();
    if (pad < 0) return false;
    padIndex = pad;
    inputLost = false;
    StartRumble(rumble, RUMBLE_BOUNCE | RUMBLE_FIRE | RUMBLE_EXPLODE, GameClock());
    SendRumble();
    return true;
}

void JoystickFocusChanged(bool inFront)
{
    pageInFront = inFront;
    if (!inFront && padIndex >= 0) inputLost = true;
}

bool SetUpJoystick()
{
    gamepadApi = WebHasGamepads() != 0;
    padIndex = -1;
    rumble = RumbleTrack{};
    return gamepadApi && TakeUpPad();  // no pad yet: the keyboard alone, until one shows itself
}

bool JoystickPass()
{
    SendRumble();
    if (PageHidden() && padIndex >= 0) inputLost = true;
    return padIndex < 0 && gamepadApi && TakeUpPad();
}

Direction ReadJoystickDirection()
{
    if (padIndex < 0) return DIR_NONE;
    EmscriptenGamepadEvent pad;
    if (!inputLost && (!pageInFront || PageHidden() || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS ||
                       emscripten_get_gamepad_status(padIndex, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected))
        inputLost = true;
    if (inputLost) {
        TakeUpPad();  // the first read back in front takes the pad up again, and gives nothing yet
        return DIR_NONE;
    }
    const int32_t x = pad.numAxes > 0 ? AxisValue(pad.axis[0]) : 0;
    const int32_t y = pad.numAxes > 1 ? AxisValue(pad.axis[1]) : 0;
    int32_t padX = 0, padY = 0;
    if (pad.numButtons > PAD_RIGHT) {
        padX = (pad.digitalButton[PAD_RIGHT] ? 1 : 0) - (pad.digitalButton[PAD_LEFT] ? 1 : 0);
        padY = (pad.digitalButton[PAD_DOWN] ? 1 : 0) - (pad.digitalButton[PAD_UP] ? 1 : 0);
    }
    return StickOrPadDirection(x, y, padX, padY);
}
