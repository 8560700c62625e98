// The players' steps (digging, collecting, pushing, dying on contact), the
// scrolling view, and the direction input of both players.
#pragma once
#include <cstdint>

#include "shell/GameState.h"

// Puts the direction input and the idle timer back to their program-start
// values (the player records themselves belong to ResetGameState).
void ResetPlayers();

// Player steps.
void StepPlayer(PlayerRecord& player, Direction direction);
void IdlePlayer(PlayerRecord& player, int phase);
// True in a two-player game when player 2 stands on that map cell.
bool IsPlayer2At(uint8_t column, uint8_t row);

// The idle timer, shared by both players, never reset by a level start.
extern int32_t idleDeadline;
extern uint8_t idleArmed;
void ResetIdleTimer();  // ResetPlayers' part for the idle timer

// Direction input. The main loop hands pendingDirection to the player step and
// clears it; the counts bound how long a held direction waits for a step.
extern Direction pendingDirection[2];
extern int32_t heldPasses[2];
extern bool earlyStep;
extern bool joystickAvailable;  // the result of SetUpJoystick; true once a joystick arrives later
void SampleDirections();
