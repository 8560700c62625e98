/*
 * Turns player 2's view position into a map cell by adding the viewport origin: origin 10 plus
 * view column 4 matches column 14.
 */
#include "player/Player.h"

bool IsPlayer2At(uint8_t column, uint8_t row)
{
    return GameSettings.playerCount >= 2 &&
           Viewport.originColumn + PlayerState[1].viewColumn == column &&
           Viewport.originRow + PlayerState[1].viewRow == row;
}
