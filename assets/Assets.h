// The palette and every picture of the game: raw 8-bit palette indices, row
// by row from the top, no header, opaque. A set of n pictures is n pictures
// back to back.
#pragma once
#include <cstdint>

// Names the picture sizes and declares the arrays that hold the palette and the artwork as raw
// bytes. The width and height constants also size the arrays, so a changed dimension changes the
// storage with it. Inside a set there is no index table: picture n starts n * CELL_PICTURE_BYTES
// after the first. The static_assert stops the build when a size it adds up changes without its
// total.
constexpr int CELL_PICTURE_BYTES = 32 * 32;
constexpr int DIGIT_WIDTH = 28;
constexpr int DIGIT_HEIGHT = 14;
// 28 * 14 gives 392 bytes a digit, so the picture of digit 3 starts at byte 1176 of its sheet.
constexpr int DIGIT_BYTES = DIGIT_WIDTH * DIGIT_HEIGHT;
constexpr int TITLE_WIDTH = 320;
constexpr int TITLE_HEIGHT = 208;
constexpr int LEVEL_CAPTION_WIDTH = 64;
constexpr int LEVEL_CAPTION_HEIGHT = 16;
constexpr int TUTOR_CAPTION_WIDTH = 152;
constexpr int TUTOR_CAPTION_HEIGHT = 14;
constexpr int PAUSED_NOTICE_WIDTH = 120;
constexpr int PAUSED_NOTICE_HEIGHT = 40;

// 256 entries of red, green, blue.
extern const uint8_t GamePalette[256 * 3];

extern const uint8_t DirtPicture[CELL_PICTURE_BYTES];
extern const uint8_t DirtAltPicture[CELL_PICTURE_BYTES];
extern const uint8_t SteelPicture[CELL_PICTURE_BYTES];
extern const uint8_t MagicWallPictures[4 * CELL_PICTURE_BYTES];
extern const uint8_t BoulderPicture[CELL_PICTURE_BYTES];
extern const uint8_t DebrisPictures[4 * CELL_PICTURE_BYTES];
extern const uint8_t FireflyPictures[4 * CELL_PICTURE_BYTES];
extern const uint8_t DiamondPictures[4 * CELL_PICTURE_BYTES];
extern const uint8_t AmoebaPictures[4 * CELL_PICTURE_BYTES];
extern const uint8_t SieveWallPictures[4 * CELL_PICTURE_BYTES];
// Picture 0 stands, 1 to 4 are idle poses, 5 to 7 stride one way and 8 to 10 are the same strides
// mirrored.
extern const uint8_t Player1Pictures[11 * CELL_PICTURE_BYTES];
extern const uint8_t Player2Pictures[11 * CELL_PICTURE_BYTES];
extern const uint8_t ButterflyPictures[4 * CELL_PICTURE_BYTES];
extern const uint8_t ExitFlashPictures[4 * CELL_PICTURE_BYTES];
extern const uint8_t BonusFlashPictures[4 * CELL_PICTURE_BYTES];
extern const uint8_t TutorCaption[TUTOR_CAPTION_WIDTH * TUTOR_CAPTION_HEIGHT];
// Pixel (x, y) is at byte 1023 - (y * 64 + x), so a reader has to walk from the end.
extern const uint8_t LevelCaption[LEVEL_CAPTION_WIDTH * LEVEL_CAPTION_HEIGHT];  // stored reversed
extern const uint8_t WhiteDigits[10 * DIGIT_BYTES];
extern const uint8_t YellowDigits[10 * DIGIT_BYTES];
extern const uint8_t DiamondIcon[CELL_PICTURE_BYTES];
extern const uint8_t TitlePicture[TITLE_WIDTH * TITLE_HEIGHT];
extern const uint8_t PausedNotice[PAUSED_NOTICE_WIDTH * PAUSED_NOTICE_HEIGHT];

// All the pictures together: 142064 bytes.
static_assert(sizeof DirtPicture + sizeof DirtAltPicture + sizeof SteelPicture + sizeof MagicWallPictures +
                      sizeof BoulderPicture + sizeof DebrisPictures + sizeof FireflyPictures + sizeof DiamondPictures +
                      sizeof AmoebaPictures + sizeof SieveWallPictures + sizeof Player1Pictures +
                      sizeof Player2Pictures + sizeof ButterflyPictures + sizeof ExitFlashPictures +
                      sizeof BonusFlashPictures + sizeof TutorCaption + sizeof LevelCaption + sizeof WhiteDigits +
                      sizeof YellowDigits + sizeof DiamondIcon + sizeof TitlePicture ==
                  142064,
              "the pictures make 142064 bytes");
