// Placeholder until the cave simulation lands.
#include "world/World.h"

uint32_t AmoebaCount;
uint32_t previousAmoebaCount;
uint32_t amoebaStagnation;
ExplosionRecord ExplosionTable[EXPLOSION_SLOTS];
uint8_t AmoebaThreshold;
uint8_t amoebaFastThreshold;
int32_t amoebaSlowDeadline;
WallGroupState magicWallGroup;
WallGroupState sieveWallGroup;
uint8_t magicWallFrame;
int32_t magicWallFrameDeadline;

void WorldTick() {}
void DiamondAtRest(uint8_t, uint8_t) {}
void DiamondFalling(uint8_t, uint8_t) {}
void BoulderAtRest(uint8_t, uint8_t) {}
void BoulderFalling(uint8_t, uint8_t) {}
void ExplodeToDiamonds(uint8_t, uint8_t) {}
void ExplodeToDebris(uint8_t, uint8_t) {}
void AddExplosion(uint8_t, uint8_t) {}
void StepExplosions() {}
int8_t ExplosionStageAt(uint8_t, uint8_t) { return 0; }
void ResetExplosions() {}
void MoveFireflies() {}
void MoveButterflies() {}
void KillFireflyAt(uint8_t, uint8_t) {}
void KillButterflyAt(uint8_t, uint8_t) {}
void ResetFireflies() {}
void ResetButterflies() {}
void SetAmoebaTiming(int32_t, uint8_t) {}
void GrowAmoebaCell(uint8_t, uint8_t) {}
void ConvertAmoeba(uint32_t) {}
void StepMagicWalls() {}
void StepSieveWalls() {}
void ResetMagicWalls() {}
void ResetSieveWalls() {}
void GrowExpandingWall(uint8_t, uint8_t) {}
