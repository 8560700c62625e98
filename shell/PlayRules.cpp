// The exit, the time-out, the death sequence with the collapsing cave, the
// extra lives, and the two flashes of the empty cells.
#include "shell/PlayRules.h"

#include <cstdlib>

#include "shell/GameClock.h"
#include "shell/GameState.h"
#include "world/Cave.h"
#include "world/World.h"

int32_t exitFlashStep;
int32_t exitFlashDeadline;
uint8_t exitFlashFrame;
int32_t bonusFlashStep;
int32_t bonusFlashDeadline;
uint8_t bonusFlashFrame;
int32_t exitBlink;

void ResetPlayRules()
{
    exitFlashStep = exitFlashDeadline = 0;
    exitFlashFrame = 0;
    bonusFlashStep = bonusFlashDeadline = 0;
    bonusFlashFrame = 0;
    exitBlink = 0;
}

const uint8_t ExitFlashSequence[8] = {3, 3, 3, 3, 2, 2, 1, 0};
const uint8_t BonusFlashSequence[32] = {3, 3, 2, 2, 3, 3, 2, 2, 1, 2, 3, 3, 2, 2, 1, 2,
                                        2, 3, 2, 2, 3, 2, 1, 0, 1, 2, 2, 3, 3, 2, 3, 3};

namespace {

// After the last threshold nextBonusScore holds a value that is none of the
// thresholds, so no further life is given.
constexpr uint32_t NO_MORE_BONUS = 0xFFFFFFFFu;
struct BonusThreshold {
    uint32_t score;
    uint32_t next;
};
const BonusThreshold BonusThresholds[] = {
    {500, 1000}, {1000, 1500}, {1500, 2000}, {2000, 2500}, {2500, 6000}, {6000, NO_MORE_BONUS},
};

bool StandsOnExit(const PlayerRecord& player)
{
    return MapColumnOf(player) == ExitPosition.column && MapRowOf(player) == ExitPosition.row;
}

void ReplaceCells(CellCode from, CellCode to)
{
    for (CellCode& cell : CaveMap)
        if (cell == from) cell = to;
}

struct Flash {
    int32_t& step;
    int32_t& deadline;
    uint8_t& frame;
    CellCode code;
    int32_t period;
    const uint8_t* sequence;
    int32_t length;
};

void StartFlash(const Flash& flash)
{
    ReplaceCells(CELL_SPACE, flash.code);
    flash.deadline = ClockPlus(GameClock(), flash.period);
}

// The step counter runs on every play pass whether or not a flash shows; the
// flash cells go when it passes its last entry.
void TickFlash(const Flash& flash)
{
    if (!ClockAtOrAfter(GameClock(), flash.deadline)) return;
    flash.step++;
    if (flash.step > flash.length - 1) {
        ReplaceCells(flash.code, CELL_SPACE);
        flash.step = 0;
        flash.frame = flash.sequence[0];
    } else {
        flash.frame = flash.sequence[flash.step];
    }
    flash.deadline = ClockPlus(GameClock(), flash.period);
}

Flash ExitFlash()
{
    return {exitFlashStep, exitFlashDeadline, exitFlashFrame, CELL_EXIT_FLASH, 7, ExitFlashSequence, 8};
}
Flash BonusFlash()
{
    return {bonusFlashStep, bonusFlashDeadline, bonusFlashFrame, CELL_BONUS_FLASH, 12, BonusFlashSequence, 32};
}

}  // namespace

void StartExitFlash() { StartFlash(ExitFlash()); }
void TickExitFlash() { TickFlash(ExitFlash()); }
void StartBonusFlash() { StartFlash(BonusFlash()); }
void TickBonusFlash() { TickFlash(BonusFlash()); }

bool CheckExit()
{
    if (PlayState.diamondsNeeded > 0) return false;
    if (PlayState.diamondsNeeded == 0) {
        StartExitFlash();
        PlayState.diamondsNeeded = -1;
    }
    // The open exit shows steel for 2 passes and space for 4, over and over.
    exitBlink++;
    if (ExitPosition.column < MAP_COLUMNS && ExitPosition.row < MAP_ROWS)
        CaveMap[CellIndex(ExitPosition.column, ExitPosition.row)] = exitBlink < 3 ? CELL_STEEL : CELL_SPACE;
    if (exitBlink >= 6) exitBlink = 0;

    if (StandsOnExit(PlayerState[0]) || (GameSettings.playerCount >= 2 && StandsOnExit(PlayerState[1]))) {
        PlayState.levelComplete = 1;
        return true;
    }
    return false;
}

bool CheckTimeOut()
{
    if (PlayState.timeLeft >= 0) return false;
    PlayerState[0].alive = 0;
    PlayerState[1].alive = 0;
    return true;
}

bool HandleDeath()
{
    const bool acts = GameSettings.playerCount < 2 ? !PlayerState[0].alive
                                                   : (!PlayerState[0].alive && !PlayerState[1].alive);
    if (!acts) return false;

    if (!PlayState.dying) {
        PlayState.deathDeadline = ClockPlus(GameClock(), 4000);
        PlayState.dying = 1;
        ExplodeToDiamonds(MapColumnOf(PlayerState[0]), MapRowOf(PlayerState[0]));
        if (GameSettings.playerCount >= 2) ExplodeToDiamonds(MapColumnOf(PlayerState[1]), MapRowOf(PlayerState[1]));
        return false;
    }
    if (ClockAtOrAfter(GameClock(), PlayState.deathDeadline)) {
        PlayState.deathDeadline = 0;
        PlayState.dying = 0;
        return true;
    }
    // The cave collapses: 3 chances in 300 per interior cell and pass; the border stays.
    for (int row = 1; row <= MAP_ROWS - 2; ++row)
        for (int column = 1; column <= MAP_COLUMNS - 2; ++column)
            if (rand() % 300 < 3) CaveMap[CellIndex(column, row)] = CELL_SPACE;
    return false;
}

void CheckBonusLives()
{
    if (PlayState.score < PlayState.nextBonusScore) return;
    for (const BonusThreshold& threshold : BonusThresholds) {
        if (threshold.score != PlayState.nextBonusScore) continue;
        PlayState.lives += 1;
        PlayState.nextBonusScore = threshold.next;
        StartBonusFlash();
        return;
    }
}
