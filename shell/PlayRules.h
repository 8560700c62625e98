// The rules that turn the cave's events into the game's outcome: the exit,
// the time-out, the death sequence, extra lives and their flashes.
#pragma once
#include <cstdint>

extern int32_t exitFlashStep;
extern int32_t exitFlashDeadline;
extern uint8_t exitFlashFrame;
extern int32_t bonusFlashStep;
extern int32_t bonusFlashDeadline;
extern uint8_t bonusFlashFrame;
extern int32_t exitBlink;

// Puts the flashes and the exit's blinking back to their program-start values.
void ResetPlayRules();

extern const uint8_t ExitFlashSequence[8];
extern const uint8_t BonusFlashSequence[32];

bool CheckExit();
bool CheckTimeOut();
bool HandleDeath();
void CheckBonusLives();
void StartExitFlash();
void TickExitFlash();
void StartBonusFlash();
void TickBonusFlash();
