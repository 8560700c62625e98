// Placeholder until the cave simulation lands.
#include "world/World.h"

#include "shell/GameClock.h"

// Holds the cave world's shared counters, tables and wall timers. The tick, movement and explosion
// calls leave the map untouched, while the resets and the amoeba timing setter write state. Each
// reset clears its own group, so they can run in any order.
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
void ResetExplosions()
{
    // Column, row and deadline keep their old values, so they mean nothing until inUse is set
    // again.
    for (ExplosionRecord& record : ExplosionTable) {
        record.inUse = 0;
        record.stage = 3;
    }
}
void MoveFireflies() {}
void MoveButterflies() {}
void KillFireflyAt(uint8_t, uint8_t) {}
void KillButterflyAt(uint8_t, uint8_t) {}
static void ResetCreatures(CreatureList& list)
{
    list.count = 0;
    list.deadline = 0;
    // Clears every slot, not just the first count, so no stale inUse survives.
    for (CreatureRecord& entry : list.entries) {
        entry.inUse = 0;
        entry.heading = DIR_LEFT;
    }
}
void ResetFireflies() { ResetCreatures(FireflyList); }
void ResetButterflies() { ResetCreatures(ButterflyList); }
void SetAmoebaTiming(int32_t seconds, uint8_t fastThreshold)
{
    // With the header's rand() % 256 test, 3 lets 0 to 3 pass, 4 chances in 256.
    AmoebaThreshold = 3;
    // The clock runs in milliseconds: 20 seconds adds 20000.
    amoebaSlowDeadline = GameClock() + seconds * 1000;
    amoebaFastThreshold = fastThreshold;
}
void GrowAmoebaCell(uint8_t, uint8_t) {}
void ConvertAmoeba(uint32_t) {}
void StepMagicWalls() {}
void StepSieveWalls() {}
void ResetMagicWalls()
{
    MagicWallList.count = 0;
    // The old expiry can stay, since it counts only while activated is set.
    magicWallGroup.activated = 0;
    magicWallFrameDeadline = 0;
}
void ResetSieveWalls()
{
    SieveWallList.count = 0;
    sieveWallGroup.activated = 0;
}
void GrowExpandingWall(uint8_t, uint8_t) {}
