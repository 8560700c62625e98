// Placeholder until the player steps and input land.
#include "player/Player.h"

int32_t idleDeadline;
uint8_t idleArmed;
Direction pendingDirection[2];
int32_t heldPasses[2];
bool earlyStep;
bool joystickAvailable;

void StepPlayer(PlayerRecord&, Direction) {}
void IdlePlayer(PlayerRecord&, int) {}
void SampleDirections() {}
