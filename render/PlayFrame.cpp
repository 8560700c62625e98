// The cave view: one 32 x 32 picture per visible cell, below the status bar.
#include "assets/Assets.h"
#include "platform/Platform.h"
#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameState.h"
#include "shell/PlayRules.h"
#include "world/Cave.h"
#include "world/World.h"

// Picture n of a set. The counters are masked to their set's range so that a
// stray value can never read past the end of the set.
static inline const uint8_t* PictureOfFour(const uint8_t* set, unsigned n)
{
    return set + CELL_PICTURE_BYTES * (n & 3u);
}

static inline const uint8_t* PlayerPicture(const uint8_t* set, unsigned frame)
{
    return set + CELL_PICTURE_BYTES * (frame <= 10 ? frame : 0u);
}

// The picture of a cell whose code needs no position; nullptr for black, and
// for debris and players, which the callers resolve by position.
static inline const uint8_t* PictureForCode(CellCode code)
{
    switch (code) {
    case CELL_BONUS_FLASH: return PictureOfFour(BonusFlashPictures, bonusFlashFrame);
    case CELL_EXIT_FLASH: return PictureOfFour(ExitFlashPictures, exitFlashFrame);
    case CELL_DIRT: return DirtPicture;
    case CELL_DIRT_ALT: return DirtAltPicture;
    case CELL_DIAMOND:
    case CELL_DIAMOND_FALLING: return PictureOfFour(DiamondPictures, diamondFrame);
    case CELL_BUTTERFLY: return PictureOfFour(ButterflyPictures, butterflyFrame);
    case CELL_AMOEBA: return PictureOfFour(AmoebaPictures, amoebaFrame);
    case CELL_SIEVE_WALL: return PictureOfFour(SieveWallPictures, sieveWallFrame);
    case CELL_FIREFLY: return PictureOfFour(FireflyPictures, fireflyFrame);
    case CELL_BOULDER:
    case CELL_BOULDER_FALLING: return BoulderPicture;
    case CELL_BRICK:
    case CELL_EXPANDING_WALL: return MagicWallPictures;
    case CELL_MAGIC_WALL: return PictureOfFour(MagicWallPictures, magicWallFrame);
    case CELL_EXIT:
    case CELL_STEEL: return SteelPicture;
    default: return nullptr;
    }
}

static inline const uint8_t* DebrisPicture(int column, int row)
{
    int stage = ExplosionStageAt(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
    return DebrisPictures + CELL_PICTURE_BYTES * (stage >= 1 && stage <= 3 ? stage : 0);
}

static inline const uint8_t* PlayerCellPicture(int column, int row)
{
    if (IsPlayer2At(static_cast<uint8_t>(column), static_cast<uint8_t>(row)))
        return PlayerPicture(Player2Pictures, PlayerState[1].frame);
    return PlayerPicture(Player1Pictures, PlayerState[0].frame);
}

const uint8_t* PictureForCell(int mapColumn, int mapRow)
{
    CellCode code = CellAt(mapColumn, mapRow);
    if (code == CELL_DEBRIS) return DebrisPicture(mapColumn, mapRow);
    if (code == CELL_PLAYER) return PlayerCellPicture(mapColumn, mapRow);
    return PictureForCode(code);
}

void DrawPlayFrame()
{
    if (frameBase == nullptr) return;

    const int columns = viewColumns();
    const int rows = viewRows();
    const int originColumn = Viewport.originColumn;
    const int originRow = Viewport.originRow;
    for (int screenRow = 1; screenRow <= rows; ++screenRow) {
        const int mapRow = originRow + screenRow - 1;
        for (int screenColumn = 0; screenColumn < columns; ++screenColumn) {
            const uint8_t* picture = PictureForCell(originColumn + screenColumn, mapRow);
            if (picture != nullptr) BlitTile(screenColumn, screenRow, picture);
        }
    }

    DrawScore();
    DrawTime();
    DrawDiamondsNeeded();
    DrawDiamondValue();
    DrawDiamondsCollected();
}
