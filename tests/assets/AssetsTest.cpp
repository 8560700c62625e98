// What the drawing code relies on in the pictures and the palette.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/Assets.h"
#include "assets/art/GlyphSprites.h"

namespace {

struct Block {
    const char* name;
    const uint8_t* bytes;
    size_t size;
    int pictureBytes;  // bytes of one picture
};

#define BLOCK(name, one) {#name, name, sizeof(name), one}
const Block Blocks[] = {
    BLOCK(DirtPicture, 1024),        BLOCK(DirtAltPicture, 1024),
    BLOCK(SteelPicture, 1024),       BLOCK(MagicWallPictures, 1024),
    BLOCK(BoulderPicture, 1024),     BLOCK(DebrisPictures, 1024),
    BLOCK(FireflyPictures, 1024),    BLOCK(DiamondPictures, 1024),
    BLOCK(AmoebaPictures, 1024),     BLOCK(SieveWallPictures, 1024),
    BLOCK(Player1Pictures, 1024),   BLOCK(Player2Pictures, 1024),
    BLOCK(ButterflyPictures, 1024),  BLOCK(ExitFlashPictures, 1024),
    BLOCK(BonusFlashPictures, 1024), BLOCK(TutorCaption, 2128),
    BLOCK(LevelCaption, 1024),       BLOCK(WhiteDigits, 392),
    BLOCK(YellowDigits, 392),        BLOCK(DiamondIcon, 1024),
    BLOCK(TitlePicture, 66560),      BLOCK(PausedNotice, PAUSED_NOTICE_WIDTH * PAUSED_NOTICE_HEIGHT),
};
#undef BLOCK

int InkCount(const uint8_t* picture, int bytes)
{
    int n = 0;
    for (int i = 0; i < bytes; ++i) n += picture[i] != 0;
    return n;
}

TEST(Assets, PaletteHasTheFixedEntriesAndBlackAbove186)
{
    struct Entry {
        int index;
        uint8_t r, g, b;
    };
    const Entry fixed[] = {{0, 0, 0, 0},          {1, 8, 8, 8},           {57, 82, 82, 82},  {62, 78, 160, 156},
                           {122, 198, 198, 198}, {124, 214, 214, 214}, {127, 255, 255, 255}, {183, 255, 255, 26},
                           {184, 216, 218, 13},  {185, 144, 145, 9},   {186, 137, 142, 8}};
    for (const Entry& e : fixed) {
        EXPECT_EQ(GamePalette[e.index * 3 + 0], e.r) << "entry " << e.index;
        EXPECT_EQ(GamePalette[e.index * 3 + 1], e.g) << "entry " << e.index;
        EXPECT_EQ(GamePalette[e.index * 3 + 2], e.b) << "entry " << e.index;
    }
    for (int i = 187; i < 256; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(GamePalette[i * 3 + k], 0) << "entry " << i;
    // The art's entries are colours, not a run of black.
    int black = 0;
    for (int i = 2; i <= 186; ++i) black += GamePalette[i * 3] + GamePalette[i * 3 + 1] + GamePalette[i * 3 + 2] == 0;
    EXPECT_EQ(black, 0);
}

TEST(Assets, NoPictureUsesAnIndexAbove186)
{
    for (const Block& b : Blocks)
        for (size_t i = 0; i < b.size; ++i) ASSERT_LE(b.bytes[i], 186) << b.name << " byte " << i;
}

// Read back to front, the stored caption is the LEVEL: of its text sprite:
// ink exactly where the sprite has '#'.
TEST(Assets, LevelCaptionIsStoredLastByteFirst)
{
    auto isInk = [](uint8_t v) { return v == 127 || v == 124 || v == 122; };
    EXPECT_TRUE(isInk(LevelCaption[1023])) << "byte 1023 is the top-left pixel, the top of the L";
    EXPECT_EQ(LevelCaption[0], 0) << "byte 0 is the bottom-right pixel, paper";
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 64; ++i) {
            bool source = LevelCaptionSprite[j][i] == '#';
            EXPECT_EQ(isInk(LevelCaption[1023 - (64 * j + i)]), source) << "pixel " << i << "," << j;
        }
}

// The fields overlap glyphs 24..27 pixels apart: strokes must stay left of column 24.
TEST(Assets, DigitStrokesStayInTheLeft24Columns)
{
    for (const uint8_t* font : {WhiteDigits, YellowDigits})
        for (int d = 0; d < 10; ++d) {
            const uint8_t* glyph = font + d * DIGIT_BYTES;
            for (int y = 0; y < DIGIT_HEIGHT; ++y)
                for (int x = 24; x < DIGIT_WIDTH; ++x)
                    EXPECT_EQ(glyph[y * DIGIT_WIDTH + x], 0) << "digit " << d << " at " << x << "," << y;
            EXPECT_GT(InkCount(glyph, DIGIT_BYTES), 40) << "digit " << d;
            for (int e = 0; e < d; ++e)
                EXPECT_NE(std::memcmp(glyph, font + e * DIGIT_BYTES, DIGIT_BYTES), 0) << d << " drawn as " << e;
        }
    // White digits are white, yellow digits yellow, at the top of the 0.
    EXPECT_EQ(WhiteDigits[0 * DIGIT_BYTES + 0 * DIGIT_WIDTH + 5], 127);
    EXPECT_EQ(YellowDigits[0 * DIGIT_BYTES + 0 * DIGIT_WIDTH + 5], 183);
}

// Ink in the right half minus ink in the left half of the head rows: the
// face, nose and lamp lie on the side the figure looks to.
int HeadLean(const uint8_t* picture)
{
    int lean = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            if (picture[y * 32 + x] != 0) lean += x >= 16 ? 1 : -1;
    return lean;
}

TEST(Assets, StridesFaceTheirWay)
{
    struct Case {
        int picture;
        int side;  // +1 right, -1 left, 0 the viewer
    };
    const Case cases[] = {{0, 0}, {5, 1}, {6, 1}, {7, 1}, {8, -1}, {9, -1}, {10, -1}};
    for (const uint8_t* set : {Player1Pictures, Player2Pictures})
        for (const Case& c : cases) {
            int lean = HeadLean(set + c.picture * CELL_PICTURE_BYTES);
            if (c.side > 0) {
                EXPECT_GT(lean, 10) << "picture " << c.picture;
            } else if (c.side < 0) {
                EXPECT_LT(lean, -10) << "picture " << c.picture;
            } else {
                EXPECT_LE(std::abs(lean), 4) << "picture " << c.picture;
            }
        }
    EXPECT_NE(std::memcmp(Player1Pictures, Player2Pictures, sizeof Player1Pictures), 0) << "players look alike";
}

// Cell pictures are copied opaque: textures cover every pixel, figures on
// black show something in every picture, and the pictures of an animation
// differ from one another.
TEST(Assets, CellPicturesFillTheirSquare)
{
    struct Set {
        const char* name;
        const uint8_t* bytes;
        int count;
        bool texture;  // no black pixel at all
    };
    const Set sets[] = {
        {"DirtPicture", DirtPicture, 1, true},
        {"DirtAltPicture", DirtAltPicture, 1, true},
        {"SteelPicture", SteelPicture, 1, true},
        {"MagicWallPictures", MagicWallPictures, 4, true},
        {"AmoebaPictures", AmoebaPictures, 4, true},
        {"SieveWallPictures", SieveWallPictures, 4, true},
        {"DiamondIcon", DiamondIcon, 1, true},
        {"BoulderPicture", BoulderPicture, 1, false},
        {"DebrisPictures", DebrisPictures, 4, false},
        {"FireflyPictures", FireflyPictures, 4, false},
        {"DiamondPictures", DiamondPictures, 4, false},
        {"Player1Pictures", Player1Pictures, 11, false},
        {"Player2Pictures", Player2Pictures, 11, false},
        {"ButterflyPictures", ButterflyPictures, 4, false},
        {"ExitFlashPictures", ExitFlashPictures, 4, false},
        {"BonusFlashPictures", BonusFlashPictures, 4, false},
    };
    for (const Set& s : sets)
        for (int k = 0; k < s.count; ++k) {
            const uint8_t* p = s.bytes + k * CELL_PICTURE_BYTES;
            int ink = InkCount(p, CELL_PICTURE_BYTES);
            if (s.texture) {
                EXPECT_EQ(ink, CELL_PICTURE_BYTES) << s.name << " " << k;
            } else {
                EXPECT_GT(ink, 8) << s.name << " " << k;
            }
            for (int e = 0; e < k; ++e)
                EXPECT_NE(std::memcmp(p, s.bytes + e * CELL_PICTURE_BYTES, CELL_PICTURE_BYTES), 0)
                    << s.name << " " << k << " repeats " << e;
        }
    EXPECT_EQ(DiamondIcon[0], 1);
    EXPECT_EQ(DiamondIcon[CELL_PICTURE_BYTES - 1], 1);
    EXPECT_EQ(DiamondIcon[12 * 32 + 14], 127);  // the lit upper-left facet
}

// Explosion stages run 3, 2, 1 and flashes fade from 3 to 0: picture 0 the
// faintest, each next one denser.
TEST(Assets, DebrisAndFlashesGrowDenserFromPicture0To3)
{
    for (const uint8_t* set : {DebrisPictures, ExitFlashPictures, BonusFlashPictures})
        for (int k = 1; k < 4; ++k)
            EXPECT_GT(InkCount(set + k * CELL_PICTURE_BYTES, CELL_PICTURE_BYTES),
                      InkCount(set + (k - 1) * CELL_PICTURE_BYTES, CELL_PICTURE_BYTES))
                << "picture " << k;
}

// The title artwork uses its teal and fills the 320 x 208 picture.
TEST(Assets, TitlePictureShowsTealAndNoBlackRows)
{
    int teal = 0;
    for (uint8_t v : TitlePicture) teal += v == 62;
    EXPECT_GT(teal, 100);
    for (int y = 0; y < TITLE_HEIGHT; ++y) EXPECT_GT(InkCount(TitlePicture + y * TITLE_WIDTH, TITLE_WIDTH), 0) << y;
}

}  // namespace
