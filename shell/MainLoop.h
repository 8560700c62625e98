// The main loop: title, level intro and play phases, and the moves between
// levels, lives and games.
#pragma once
#include <cstdint>

extern int32_t stepDeadline;
extern int32_t worldDeadline;
extern int32_t countdownDeadline;

// The phase the loop is in, written on entering each phase; for whoever needs
// to know (tests, diagnostics).
enum : uint8_t { LOOP_PHASE_TITLE, LOOP_PHASE_INTRO, LOOP_PHASE_PLAY };
extern uint8_t mainLoopPhase;

// Puts the loop's deadlines and phase back to their program-start values.
void ResetMainLoop();

// The play phase begins: the player step and the world tick are due one
// period from now.
void EnterPlayPhase();

// The parts of one play pass, in their order; the play phase runs them with
// the message check before, and the frame, the extra lives and Escape after
// the rules. Whatever replays play without a display runs the same parts.
void AdvanceCave();         // creatures, walls, animation, explosions, flashes; the world tick when due
void StepPlayersWhenDue();  // samples the directions, counts held passes, steps both players when due
enum PlayRulesOutcome : uint8_t { RULES_PLAY_ON, RULES_LEVEL_COMPLETE, RULES_LIFE_LOST };
PlayRulesOutcome ApplyExitTimeAndDeath();  // the exit, the time-out, the level's end and the death
void CountTimeDown();       // timeLeft one lower once a second

// Runs until the program is to end.
void RunMainLoop();
