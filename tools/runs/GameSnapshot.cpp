/*
 * Copies the program-wide values of the game into a GameSnapshot and back, byte for byte. One
 * list, SNAPSHOT_FIELDS, pairs snapshot fields with globals, and SaveGame and RestoreGame each
 * expand it with a macro of their own, so both directions cover the same values. A restore leaves
 * the snapshot as it was, so one save can serve many restores.
 */
#include "tools/runs/GameSnapshot.h"

#include <cstring>

#include "shell/GameClock.h"
#include "shell/MainLoop.h"
#include "shell/PlayRules.h"

// X(field, global) names the member of GameSnapshot, then the global it mirrors. A member added to
// the struct but not here still compiles, yet is neither saved nor restored.
#define SNAPSHOT_FIELDS(X)                                 \
    X(settings, GameSettings)                              \
    X(play, PlayState)                                     \
    X(players, PlayerState)                                \
    X(viewport, Viewport)                                  \
    X(quitCounter, quitCounter)                            \
    X(stepDeadline, stepDeadline)                          \
    X(worldDeadline, worldDeadline)                        \
    X(countdownDeadline, countdownDeadline)                \
    X(mainLoopPhase, mainLoopPhase)                        \
    X(exitFlashStep, exitFlashStep)                        \
    X(exitFlashDeadline, exitFlashDeadline)                \
    X(bonusFlashStep, bonusFlashStep)                      \
    X(bonusFlashDeadline, bonusFlashDeadline)              \
    X(exitBlink, exitBlink)                                \
    X(exitFlashFrame, exitFlashFrame)                      \
    X(bonusFlashFrame, bonusFlashFrame)                    \
    X(amoebaThreshold, AmoebaThreshold)                    \
    X(amoebaFastThreshold, amoebaFastThreshold)            \
    X(amoebaSlowDeadline, amoebaSlowDeadline)              \
    X(amoebaCount, AmoebaCount)                            \
    X(previousAmoebaCount, previousAmoebaCount)            \
    X(amoebaStagnation, amoebaStagnation)                  \
    X(map, CaveMap)                                        \
    X(explosions, ExplosionTable)                          \
    X(magicWalls, MagicWallList)                           \
    X(sieveWalls, SieveWallList)                           \
    X(fireflies, FireflyList)                              \
    X(butterflies, ButterflyList)                          \
    X(exit, ExitPosition)                                  \
    X(magicGroup, magicWallGroup)                          \
    X(sieveGroup, sieveWallGroup)                          \
    X(magicWallFrame, magicWallFrame)                      \
    X(magicWallFrameDeadline, magicWallFrameDeadline)      \
    X(pendingDirection, pendingDirection)                  \
    X(heldPasses, heldPasses)                              \
    X(earlyStep, earlyStep)                                \
    X(joystickAvailable, joystickAvailable)                \
    X(idleDeadline, idleDeadline)                          \
    X(idleArmed, idleArmed)                                \
    X(fireflyFrame, fireflyFrame)                          \
    X(butterflyFrame, butterflyFrame)                      \
    X(amoebaFrame, amoebaFrame)                            \
    X(sieveWallFrame, sieveWallFrame)                      \
    X(diamondFrame, diamondFrame)                          \
    X(animationTickTimer, animationTickTimer)              \
    X(diamondTickTimer, diamondTickTimer)                  \
    X(captionDeadline, captionDeadline)                    \
    X(captionShown, captionShown)                          \
    X(captionDeadlineArmed, captionDeadlineArmed)          \
    X(clock, handClock)

void SaveGame(GameSnapshot& snapshot)
{
// For an array, sizeof takes the whole of it, so the players entry copies both records at once.
// The assertion stops the build when a field and its global differ in size, such as a uint8_t
// field for an int32_t global; different types of equal size pass it. memcpy moves bare bytes, so
// the values must be trivially copyable.
#define SAVE_FIELD(field, global)                                                   \
    static_assert(sizeof snapshot.field == sizeof global, "snapshot field size"); \
    memcpy(&snapshot.field, &global, sizeof global);
    SNAPSHOT_FIELDS(SAVE_FIELD)
#undef SAVE_FIELD
}

void RestoreGame(const GameSnapshot& snapshot)
{
// The copy runs the other way here. The sizes need no second check, because SAVE_FIELD has already
// asserted them for this same list.
#define RESTORE_FIELD(field, global) memcpy(&global, &snapshot.field, sizeof global);
    SNAPSHOT_FIELDS(RESTORE_FIELD)
#undef RESTORE_FIELD
}
