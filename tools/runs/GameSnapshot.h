// A copy of everything the game keeps between two passes of the main loop:
// the shell records, the cave world, the players, the timers and the
// animation counters, and the clock the runs hold by hand. Saving and
// restoring one lets a search try moves ahead and come back. A new
// program-wide value of the game belongs here too, or the search's tries
// drift from the real play (the runs it writes are checked by a playback).
#pragma once
#include <cstdint>

#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameState.h"
#include "world/Cave.h"
#include "world/World.h"

struct GameSnapshot {
    GameSettingsRecord settings;
    PlayStateRecord play;
    PlayerRecord players[2];
    ViewportRecord viewport;
    int32_t quitCounter;
    int32_t stepDeadline, worldDeadline, countdownDeadline;
    uint8_t mainLoopPhase;
    int32_t exitFlashStep, exitFlashDeadline, bonusFlashStep, bonusFlashDeadline, exitBlink;
    uint8_t exitFlashFrame, bonusFlashFrame;
    uint8_t amoebaThreshold, amoebaFastThreshold;
    int32_t amoebaSlowDeadline;
    uint32_t amoebaCount, previousAmoebaCount, amoebaStagnation;
    CellCode map[MAP_CELLS];
    ExplosionRecord explosions[EXPLOSION_SLOTS];
    WallList magicWalls, sieveWalls;
    CreatureList fireflies, butterflies;
    ExitPositionRecord exit;
    WallGroupState magicGroup, sieveGroup;
    uint8_t magicWallFrame;
    int32_t magicWallFrameDeadline;
    Direction pendingDirection[2];
    int32_t heldPasses[2];
    bool earlyStep, joystickAvailable;
    int32_t idleDeadline;
    uint8_t idleArmed;
    uint8_t fireflyFrame, butterflyFrame, amoebaFrame, sieveWallFrame, diamondFrame;
    TickTimer animationTickTimer, diamondTickTimer;
    int32_t captionDeadline;
    uint8_t captionShown, captionDeadlineArmed;
    int32_t clock;
};

void SaveGame(GameSnapshot& snapshot);
void RestoreGame(const GameSnapshot& snapshot);
