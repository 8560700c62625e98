/*
 * Collects the output of the separate painters into one list of blocks, each with its name,
 * picture size and count. Cell sets go through a small helper, while players, captions, digits and
 * the title are pushed directly. The order of the pushes is the order of the list.
 */
#include "Art.h"

#include "ArtCells.h"
#include "ArtFigures.h"
#include "ArtLettering.h"
#include "ArtTitle.h"

std::vector<ArtBlock> PaintAllPictures()
{
    std::vector<ArtBlock> b;
    // Count is written by hand and must equal the number of pictures PaintCellSet appends for the
    // set: 4 goes with 4096 bytes.
    auto cells = [&](const char* name, CellSet set, int count) {
        b.push_back({name, 32, 32, count, false, PaintCellSet(set)});
    };
    cells("DirtPicture", CellSet::Dirt, 1);
    cells("DirtAltPicture", CellSet::DirtAlt, 1);
    cells("SteelPicture", CellSet::Steel, 1);
    cells("MagicWallPictures", CellSet::MagicWall, 4);
    cells("BoulderPicture", CellSet::Boulder, 1);
    cells("DebrisPictures", CellSet::Debris, 4);
    cells("FireflyPictures", CellSet::Firefly, 4);
    cells("DiamondPictures", CellSet::Diamond, 4);
    cells("AmoebaPictures", CellSet::Amoeba, 4);
    cells("SieveWallPictures", CellSet::SieveWall, 4);
    b.push_back({"Player1Pictures", 32, 32, 11, false, PaintPlayer(1)});
    b.push_back({"Player2Pictures", 32, 32, 11, false, PaintPlayer(2)});
    cells("ButterflyPictures", CellSet::Butterfly, 4);
    cells("ExitFlashPictures", CellSet::ExitFlash, 4);
    cells("BonusFlashPictures", CellSet::BonusFlash, 4);
    b.push_back({"TutorCaption", 152, 14, 1, false, PaintTutorCaption().pixels});
    std::vector<uint8_t> level = PaintLevelCaption().pixels;
    // The pixels are held in a named vector because both reverse iterators must come from the same
    // object; two calls to the painter would give two.
    b.push_back({"LevelCaption", 64, 16, 1, true, std::vector<uint8_t>(level.rbegin(), level.rend())});
    b.push_back({"WhiteDigits", 28, 14, 10, false, PaintWhiteDigits()});
    b.push_back({"YellowDigits", 28, 14, 10, false, PaintYellowDigits()});
    cells("DiamondIcon", CellSet::Icon, 1);
    b.push_back({"TitlePicture", 320, 208, 1, false, PaintTitle().pixels});
    b.push_back({"PausedNotice", 120, 40, 1, false, PaintPausedNotice().pixels});
    return b;
}
