// Direction input: the arrow keys for player 1, keypad 1, 3, 5, 2 for player 2,
// and the joystick for the player who owns it.
#include "platform/Platform.h"
#include "player/Player.h"

Direction pendingDirection[2];
int32_t heldPasses[2];
bool earlyStep;
bool joystickAvailable;

void ResetPlayers()
{
    pendingDirection[0] = pendingDirection[1] = DIR_NONE;
    heldPasses[0] = heldPasses[1] = 0;
    earlyStep = false;
    joystickAvailable = false;
    ResetIdleTimer();
}

namespace {

// Tested in this order: with several keys held, the last one found wins.
const GameKey directionKeys[2][4] = {
    {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN},
    {KEY_PAD1, KEY_PAD3, KEY_PAD5, KEY_PAD2},
};
const Direction keyDirections[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};

// Keys latch: a pass with none of the player's keys held keeps what was pending.
void SampleKeys(int player)
{
    for (int k = 0; k < 4; ++k)
        if (KeyHeld(directionKeys[player][k])) pendingDirection[player] = keyDirections[k];
}

}  // namespace

void SampleDirections()
{
    SampleKeys(0);
    if (GameSettings.playerCount > 1) SampleKeys(1);
    // The stick does not latch: its reading replaces the keys' outright, centred included.
    if (joystickAvailable) {
        if (PlayerState[0].usesJoystick) pendingDirection[0] = ReadJoystickDirection();
        if (PlayerState[1].usesJoystick) pendingDirection[1] = ReadJoystickDirection();
    }
}
