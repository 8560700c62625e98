// The timed simulation of everything in the cave that is not a player:
// gravity, explosions, creatures, amoeba and the special walls.
#pragma once
#include <cstdint>

#include "shell/GameClock.h"
#include "world/Cave.h"

// Puts all of the cave world back to its program-start values: the map, the
// object lists and the exit, the explosions, the amoeba and the walls.
void ResetWorld();

// World tick: boulders, diamonds, amoeba growth and expanding walls.
extern uint32_t AmoebaCount;          // amoeba cells visited by the current tick
extern uint32_t previousAmoebaCount;  // AmoebaCount at the end of the previous tick
extern uint32_t amoebaStagnation;     // ticks in a row whose count did not change
void WorldTick();
void DiamondAtRest(uint8_t column, uint8_t row);
void DiamondFalling(uint8_t column, uint8_t row);
void BoulderAtRest(uint8_t column, uint8_t row);
void BoulderFalling(uint8_t column, uint8_t row);

// Explosions.
constexpr int EXPLOSION_SLOTS = 256;
struct ExplosionRecord {
    uint8_t inUse;
    uint8_t column;
    uint8_t row;
    int8_t stage;      // 3, 2 or 1 while in use; a free record holds 3
    int32_t deadline;  // GameClock value after which the stage advances
};
extern ExplosionRecord ExplosionTable[EXPLOSION_SLOTS];
void ExplodeToDiamonds(uint8_t column, uint8_t row);
void ExplodeToDebris(uint8_t column, uint8_t row);
void AddExplosion(uint8_t column, uint8_t row);
void StepExplosions();
int8_t ExplosionStageAt(uint8_t column, uint8_t row);
void ResetExplosions();

// Fireflies and butterflies.
void MoveFireflies();
void MoveButterflies();
void KillFireflyAt(uint8_t column, uint8_t row);
void KillButterflyAt(uint8_t column, uint8_t row);
void ResetFireflies();
void ResetButterflies();

// Amoeba.
extern uint8_t AmoebaThreshold;        // a growth attempt happens when rand() % 256 <= this
extern uint8_t amoebaFastThreshold;    // the threshold after the slow phase
extern int32_t amoebaSlowDeadline;     // GameClock value at which the slow phase ends
void SetAmoebaTiming(int32_t seconds, uint8_t fastThreshold);
void GrowAmoebaCell(uint8_t column, uint8_t row);
void ConvertAmoeba(uint32_t count);

// Magic, sieve and expanding walls.
struct WallGroupState {
    uint8_t activated;  // 1 once the first object has passed
    int32_t expiry;     // GameClock value at which the active period ends
};
extern WallGroupState magicWallGroup;
extern WallGroupState sieveWallGroup;
extern uint8_t magicWallFrame;          // magic-wall picture 0..3
extern int32_t magicWallFrameDeadline;  // next 50 ms frame tick, 0 = not armed
void StepMagicWalls();
void StepSieveWalls();
void ResetMagicWalls();
void ResetSieveWalls();
void GrowExpandingWall(uint8_t column, uint8_t row);
