// The joystick in the browser: the Gamepad API's first pad, its stick through
// the dead zone as the desktop reads the axes, and its d-pad while the stick
// is centred. A pad shows itself only after its first button press, so the
// page keeps looking for one every pass. The page's pads are read only while
// it is in front; a pad read again after that has its effects made anew.
#include <emscripten/html5.h>

#include "platform/web/WebPage.h"

static bool gamepadApi;     // the browser has the Gamepad API at all
static int padIndex = -1;   // the pad in use, -1 while there is none
static bool inputLost;      // the page was hidden or the pad went away since the last read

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

bool SetUpJoystick()
{
    gamepadApi = WebHasGamepads() != 0;
    padIndex = FirstPad();
    inputLost = false;
    return padIndex >= 0;
}

bool JoystickPass()
{
    if (PageHidden()) inputLost = true;
    return false;
}

Direction ReadJoystickDirection()
{
    if (inputLost && !PageHidden()) {
        inputLost = false;
        padIndex = FirstPad();
        return DIR_NONE;  // the first read after the page came back takes the pad up again
    }
    if (padIndex < 0) return DIR_NONE;
    EmscriptenGamepadEvent pad;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS ||
        emscripten_get_gamepad_status(padIndex, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) {
        inputLost = true;
        return DIR_NONE;
    }
    const int32_t x = pad.numAxes > 0 ? AxisValue(pad.axis[0]) : 0;
    const int32_t y = pad.numAxes > 1 ? AxisValue(pad.axis[1]) : 0;
    if (x < 0) return DIR_LEFT;
    if (x > 0) return DIR_RIGHT;
    if (y < 0) return DIR_UP;
    if (y > 0) return DIR_DOWN;
    if (pad.numButtons > PAD_RIGHT) {
        if (pad.digitalButton[PAD_LEFT]) return DIR_LEFT;
        if (pad.digitalButton[PAD_RIGHT]) return DIR_RIGHT;
        if (pad.digitalButton[PAD_UP]) return DIR_UP;
        if (pad.digitalButton[PAD_DOWN]) return DIR_DOWN;
    }
    return DIR_NONE;
}
