// Placeholder until the art lands: every picture black.
#include "assets/Assets.h"

// Fills the palette and the pictures defined here with zeros: the empty braces zero every element.
// Palette entry 0 is then 0, 0, 0, which makes each pixel black. The include of the header
// matters, because a const array at namespace scope is private to its source file unless an extern
// declaration comes first.
const uint8_t GamePalette[256 * 3] = {};
// The extents repeat those in the header; a different one here is a compile error.
const uint8_t DirtPicture[CELL_PICTURE_BYTES] = {};
const uint8_t DirtAltPicture[CELL_PICTURE_BYTES] = {};
const uint8_t SteelPicture[CELL_PICTURE_BYTES] = {};
const uint8_t MagicWallPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t BoulderPicture[CELL_PICTURE_BYTES] = {};
const uint8_t DebrisPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t FireflyPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t DiamondPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t AmoebaPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t SieveWallPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t Player1Pictures[11 * CELL_PICTURE_BYTES] = {};
const uint8_t Player2Pictures[11 * CELL_PICTURE_BYTES] = {};
const uint8_t ButterflyPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t ExitFlashPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t BonusFlashPictures[4 * CELL_PICTURE_BYTES] = {};
const uint8_t TutorCaption[TUTOR_CAPTION_WIDTH * TUTOR_CAPTION_HEIGHT] = {};
const uint8_t LevelCaption[LEVEL_CAPTION_WIDTH * LEVEL_CAPTION_HEIGHT] = {};
const uint8_t WhiteDigits[10 * DIGIT_BYTES] = {};
const uint8_t YellowDigits[10 * DIGIT_BYTES] = {};
const uint8_t DiamondIcon[CELL_PICTURE_BYTES] = {};
const uint8_t TitlePicture[TITLE_WIDTH * TITLE_HEIGHT] = {};
