// The cave view: which picture each cell gets, where it lands on screen, and
// what stays black.
#include <gtest/gtest.h>

#include "assets/Assets.h"
#include "tests/render/FrameHelpers.h"

namespace {

const uint8_t* Nth(const uint8_t* set, int n) { return set + CELL_PICTURE_BYTES * n; }

TEST(CaveView, EachCodeGetsItsPictureByItsCounter)
{
    ResetForDrawing(4);  // 40 columns: the whole row on screen
    // Every counter on a value of its own, so a swapped counter shows.
    bonusFlashFrame = 1;
    exitFlashFrame = 2;
    diamondFrame = 3;
    butterflyFrame = 2;
    amoebaFrame = 1;
    sieveWallFrame = 3;
    fireflyFrame = 1;
    magicWallFrame = 2;
    PlayerState[0].frame = 9;
    DrawCave({"-+~.,*dDPBa=FoOWXMES12"}, 0, 0, CELL_SPACE);

    struct Case {
        char cell;
        const uint8_t* picture;
    };
    const Case cases[] = {
        {'-', nullptr},
        {'+', Nth(BonusFlashPictures, 1)},
        {'~', Nth(ExitFlashPictures, 2)},
        {'.', DirtPicture},
        {',', DirtAltPicture},
        {'*', Nth(DebrisPictures, 0)},  // no explosion record
        {'d', Nth(DiamondPictures, 3)},
        {'D', Nth(DiamondPictures, 3)},
        {'P', Nth(Player1Pictures, 9)},
        {'B', Nth(ButterflyPictures, 2)},
        {'a', Nth(AmoebaPictures, 1)},
        {'=', Nth(SieveWallPictures, 3)},
        {'F', Nth(FireflyPictures, 1)},
        {'o', BoulderPicture},
        {'O', BoulderPicture},
        {'W', Nth(MagicWallPictures, 0)},
        {'X', Nth(MagicWallPictures, 0)},
        {'M', Nth(MagicWallPictures, 2)},
        {'E', SteelPicture},
        {'S', SteelPicture},
        {'1', nullptr},
        {'2', nullptr},
    };
    // What the frame shows: map row 0 lands on screen row 1, below the status bar.
    DrawPlayFrame();
    int column = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(PictureForCell(column, 0), c.picture) << "cell '" << c.cell << "'";
        if (c.picture)
            EXPECT_TRUE(RectHolds(32 * column, 32, 32, 32, c.picture)) << "cell '" << c.cell << "' on screen";
        else
            EXPECT_TRUE(RectAll(32 * column, 32, 32, 32, UNDRAWN)) << "cell '" << c.cell << "' on screen";
        ++column;
    }
}

TEST(CaveView, DebrisTakesItsExplosionStage)
{
    struct Case {
        const char* what;
        uint8_t inUse;
        int8_t stage;
        int picture;
    };
    const Case cases[] = {
        {"running, stage 3", 1, 3, 3},
        {"running, stage 1", 1, 1, 1},
        {"finished record", 0, 1, 0},
        {"no record", 0, 3, 0},
    };
    for (const Case& c : cases) {
        ResetForDrawing(0);
        DrawCave({"*"}, 6, 4, CELL_SPACE);
        ExplosionTable[17] = ExplosionRecord{c.inUse, 6, 4, c.stage, 0};
        ExplosionTable[18] = ExplosionRecord{1, 4, 6, 2, 0};  // a running record elsewhere, column and row swapped
        EXPECT_EQ(PictureForCell(6, 4), Nth(DebrisPictures, c.picture)) << c.what;
        DrawPlayFrame();
        EXPECT_TRUE(RectHolds(32 * 6, 32 * 5, 32, 32, Nth(DebrisPictures, c.picture))) << c.what;
    }
}

TEST(CaveView, PlayerCellsTakePlayer2OnlyOnPlayer2sCell)
{
    struct Case {
        const char* what;
        uint8_t playerCount;
        int column;  // of the CELL_PLAYER asked about, row 7
        const uint8_t* picture;
    };
    // Player 2 stands at view (4, 5) from origin (3, 2): map (7, 7), sharing it with player 1.
    const Case cases[] = {
        {"both players in one cell", 2, 7, Nth(Player2Pictures, 6)},
        {"another player cell", 2, 9, Nth(Player1Pictures, 8)},
        {"one-player game", 1, 7, Nth(Player1Pictures, 8)},
    };
    for (const Case& c : cases) {
        ResetForDrawing(0);
        GameSettings.playerCount = c.playerCount;
        Viewport = {3, 2};
        PlayerState[0] = PlayerRecord{4, 5, 8, 1, 1, 1, 0};
        PlayerState[1] = PlayerRecord{4, 5, 6, 0, 1, 0, 0};
        DrawCave({"P-P"}, 7, 7, CELL_SPACE);
        EXPECT_EQ(PictureForCell(c.column, 7), c.picture) << c.what;

        DrawPlayFrame();
        EXPECT_TRUE(RectHolds(32 * (c.column - 3), 32 * (7 - 2 + 1), 32, 32, c.picture)) << c.what;
    }
}

// Every screen cell of the view holds the picture of its map cell, or is left
// alone when the cell has none; nothing is drawn below the view.
void ExpectViewMatchesMap()
{
    const int columns = FrameWidth() / 32, rows = FrameHeight() / 32 - 1;
    for (int j = 1; j <= rows; ++j)
        for (int k = 0; k < columns; ++k) {
            const uint8_t* picture = PictureForCell(Viewport.originColumn + k, Viewport.originRow + j - 1);
            if (picture)
                EXPECT_TRUE(RectHolds(32 * k, 32 * j, 32, 32, picture)) << "screen cell " << k << ", " << j;
            else
                EXPECT_TRUE(RectAll(32 * k, 32 * j, 32, 32, UNDRAWN)) << "screen cell " << k << ", " << j;
        }
    const int below = 32 * (rows + 1);
    EXPECT_EQ(WrittenBox(below).w, 0) << "drawn below the view";
}

TEST(CaveView, EmptyCellsAndStartMarkersStayBlack)
{
    ResetForDrawing(1);  // 800 x 600: 24 pixel rows below the view
    DrawCave({"S-S1", ".2.-", "dPo*"}, 0, 0, CELL_DIRT);
    DrawPlayFrame();
    EXPECT_TRUE(RectAll(32, 32, 32, 32, UNDRAWN));  // space
    EXPECT_TRUE(RectAll(96, 32, 32, 32, UNDRAWN));  // player 1 start
    EXPECT_TRUE(RectAll(32, 64, 32, 32, UNDRAWN));  // player 2 start
    ExpectViewMatchesMap();
}

TEST(CaveView, BottomEdgeOfTheCaveIn640x480)
{
    ResetForDrawing(0);
    const char* lastRow = "S--SS-S---SSS-S-S--S";
    DrawCave({lastRow}, 20, 31, CELL_SPACE);
    Viewport = {20, 18};
    DrawPlayFrame();
    for (int k = 0; k < 20; ++k) {
        if (lastRow[k] == 'S')
            EXPECT_TRUE(RectHolds(32 * k, 32 * 14, 32, 32, SteelPicture)) << "column " << k;
        else
            EXPECT_TRUE(RectAll(32 * k, 32 * 14, 32, 32, UNDRAWN)) << "column " << k;
    }
    EXPECT_EQ(WrittenBox(32).y, 32 * 14);  // nothing of the cave above the last row
    ExpectViewMatchesMap();
}

TEST(CaveView, TheCaveNeverDrawsIntoTheStatusBar)
{
    ResetForDrawing(4);
    for (int row : {0, -1, -30}) BlitTile(3, row, SteelPicture);
    EXPECT_EQ(WrittenBox().w, 0);

    // A full cave of steel: in the top cell row only the fields' glyphs and the icon are drawn.
    DrawCave({}, 0, 0, CELL_STEEL);
    DrawPlayFrame();
    ExpectViewMatchesMap();
    uint8_t bar[1280 * 32];
    memcpy(bar, frameBase, sizeof bar);
    FillFrame(UNDRAWN);
    DrawScore();
    DrawTime();
    DrawDiamondsNeeded();
    DrawDiamondValue();
    DrawDiamondsCollected();
    EXPECT_EQ(memcmp(bar, frameBase, sizeof bar), 0);
}

}  // namespace
