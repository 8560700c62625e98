// Placeholder until the play rules and the main loop land.
#include "shell/MainLoop.h"
#include "shell/PlayRules.h"

// Gives storage to the flash, blink and deadline variables, all zero at program start, and to the
// two flash tables, while the checks answer false and the other functions return without touching
// that state.
int32_t exitFlashStep;
int32_t exitFlashDeadline;
uint8_t exitFlashFrame;
int32_t bonusFlashStep;
int32_t bonusFlashDeadline;
uint8_t bonusFlashFrame;
int32_t exitBlink;
// The extern declarations in PlayRules.h give both const tables external linkage.
const uint8_t ExitFlashSequence[8] = {3, 3, 3, 3, 2, 2, 1, 0};
const uint8_t BonusFlashSequence[32] = {3, 3, 2, 2, 3, 3, 2, 2, 1, 2, 3, 3, 2, 2, 1, 2,
                                        2, 3, 2, 2, 3, 2, 1, 0, 1, 2, 2, 3, 3, 2, 3, 3};
int32_t stepDeadline;
int32_t worldDeadline;
int32_t countdownDeadline;

bool CheckExit() { return false; }
bool CheckTimeOut() { return false; }
bool HandleDeath() { return false; }
void CheckBonusLives() {}
void StartExitFlash() {}
void TickExitFlash() {}
void StartBonusFlash() {}
void TickBonusFlash() {}
void RunMainLoop() {}
