// Writes PNG pictures of the game's art for the documentation:
//   grottix_picture_sheet sheet OUT.png          every picture set at 2x with its name,
//                                                the title picture, both fonts, the palette
//   grottix_picture_sheet cave N OUT.png         the whole map of cave N (1..8), 1280 x 1024
//   grottix_picture_sheet map FILE OUT.png       the same for a cave drawn as text (40 x 32)
//   grottix_picture_sheet frame W H OUT.png      the first play frame of level 1 at W x H
//   grottix_picture_sheet title W H OUT.png      the title screen
//   grottix_picture_sheet intro W H OUT.png      the intro of level 1, TUTOR showing
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "assets/Assets.h"
#include "assets/art/Font5x7.h"
#include "platform/Platform.h"
#include "render/Render.h"
#include "shell/GameClock.h"
#include "shell/GameState.h"
#include "world/Cave.h"
#include "world/World.h"

namespace {

// An 8-bit picture of palette indices, written out through GamePalette.
struct Sheet {
    int width;
    int height;
    std::vector<uint8_t> pixels;
};

Sheet MakeSheet(int width, int height) { return Sheet{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)}; }

void Put(Sheet& s, int x, int y, uint8_t v)
{
    if (x >= 0 && y >= 0 && x < s.width && y < s.height) s.pixels[size_t(y) * size_t(s.width) + size_t(x)] = v;
}

// Copies a w x h picture at (x, y), each pixel as a scale x scale square.
void Blit(Sheet& s, const uint8_t* picture, int w, int h, int x, int y, int scale, bool reversed = false)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int at = j * w + i;
            uint8_t v = reversed ? picture[w * h - 1 - at] : picture[at];
            for (int v2 = 0; v2 < scale; ++v2)
                for (int u = 0; u < scale; ++u) Put(s, x + i * scale + u, y + j * scale + v2, v);
        }
}

// Labels in our 5 x 7 letters, white with a grey lower half.
int Label(Sheet& s, int x, int y, const char* text, int scale)
{
    for (const char* p = text; *p; ++p, x += 6 * scale) {
        const FontGlyph* g = FindGlyph(*p);
        if (!g) g = FindGlyph(' ');
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i)
                if (g->rows[j][i] == '#')
                    for (int v = 0; v < scale; ++v)
                        for (int u = 0; u < scale; ++u) Put(s, x + i * scale + u, y + j * scale + v, j < 4 ? 127 : 122);
    }
    return x;
}

bool WritePng(const Sheet& s, const char* path)
{
    std::vector<uint8_t> rgb(s.pixels.size() * 3);
    for (size_t i = 0; i < s.pixels.size(); ++i)
        for (int k = 0; k < 3; ++k) rgb[i * 3 + size_t(k)] = GamePalette[s.pixels[i] * 3 + k];
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(path, s.width, s.height, 3, rgb.data(), s.width * 3)) {
        std::fprintf(stderr, "could not write %s\n", path);
        return false;
    }
    return true;
}

struct SheetEntry {
    const char* name;
    const uint8_t* bytes;
    int width;
    int height;
    int count;
    bool reversed;
};

const SheetEntry Entries[] = {
    {"DirtPicture", DirtPicture, 32, 32, 1, false},
    {"DirtAltPicture", DirtAltPicture, 32, 32, 1, false},
    {"SteelPicture", SteelPicture, 32, 32, 1, false},
    {"BoulderPicture", BoulderPicture, 32, 32, 1, false},
    {"DiamondIcon", DiamondIcon, 32, 32, 1, false},
    {"MagicWallPictures", MagicWallPictures, 32, 32, 4, false},
    {"DebrisPictures", DebrisPictures, 32, 32, 4, false},
    {"FireflyPictures", FireflyPictures, 32, 32, 4, false},
    {"DiamondPictures", DiamondPictures, 32, 32, 4, false},
    {"AmoebaPictures", AmoebaPictures, 32, 32, 4, false},
    {"SieveWallPictures", SieveWallPictures, 32, 32, 4, false},
    {"ButterflyPictures", ButterflyPictures, 32, 32, 4, false},
    {"ExitFlashPictures", ExitFlashPictures, 32, 32, 4, false},
    {"BonusFlashPictures", BonusFlashPictures, 32, 32, 4, false},
    {"Player1Pictures", Player1Pictures, 32, 32, 11, false},
    {"Player2Pictures", Player2Pictures, 32, 32, 11, false},
    {"WhiteDigits", WhiteDigits, 28, 14, 10, false},
    {"YellowDigits", YellowDigits, 28, 14, 10, false},
    {"LevelCaption", LevelCaption, 64, 16, 1, true},
    {"TutorCaption", TutorCaption, 152, 14, 1, false},
    {"TitlePicture", TitlePicture, 320, 208, 1, false},
    {"PausedNotice", PausedNotice, PAUSED_NOTICE_WIDTH, PAUSED_NOTICE_HEIGHT, 1, false},
};

// Every set at 2x, flowing left to right, each under its name; pictures of a
// set 4 pixels apart, sets on a dark grey ground so black edges show.
bool WriteSheet(const char* path)
{
    constexpr int SHEET_WIDTH = 824, MARGIN = 12, GAP = 4, LABEL = 22, SCALE = 2;
    // First pass lays out, second draws.
    Sheet s = MakeSheet(SHEET_WIDTH, 1);
    for (int pass = 0; pass < 2; ++pass) {
        int x = MARGIN, y = MARGIN, rowHeight = 0;
        for (const SheetEntry& e : Entries) {
            int pw = e.width * SCALE, ph = e.height * SCALE;
            int w = e.count * (pw + GAP) - GAP + 8;
            int nameWidth = int(std::strlen(e.name)) * 12;
            if (w < nameWidth) w = nameWidth;
            if (x + w > SHEET_WIDTH - MARGIN) {
                x = MARGIN;
                y += rowHeight + 14;
                rowHeight = 0;
            }
            if (pass == 1) {
                Label(s, x, y, e.name, 2);
                for (int yy = y + LABEL - 4; yy < y + LABEL + ph + 4; ++yy)
                    for (int xx = x; xx < x + e.count * (pw + GAP) - GAP + 8; ++xx) Put(s, xx, yy, 47);
                for (int k = 0; k < e.count; ++k)
                    Blit(s, e.bytes + k * e.width * e.height, e.width, e.height, x + 4 + k * (pw + GAP), y + LABEL, SCALE,
                         e.reversed);
            }
            if (LABEL + ph + 4 > rowHeight) rowHeight = LABEL + ph + 4;
            x += w + 20;
        }
        y += rowHeight + 14;
        // The palette's art colours, 0..186, sixteen to a row.
        if (pass == 1) {
            Label(s, MARGIN, y, "GamePalette 0..186", 2);
            for (int i = 0; i <= 186; ++i)
                for (int v = 0; v < 14; ++v)
                    for (int u = 0; u < 14; ++u)
                        Put(s, MARGIN + (i % 16) * 16 + u, y + LABEL + (i / 16) * 16 + v, uint8_t(i));
        }
        y += LABEL + 12 * 16;
        if (pass == 0) s = MakeSheet(SHEET_WIDTH, y + MARGIN);
    }
    return WritePng(s, path);
}

// The whole map as the cave view draws its cells (the renderer's
// PictureForCell, with the animation counters as they stand); the start
// markers, which the game leaves black, show the figure of their player.
bool WriteMap(const CellCode* map, const char* path)
{
    std::memcpy(CaveMap, map, sizeof CaveMap);
    Sheet s = MakeSheet(MAP_COLUMNS * 32, MAP_ROWS * 32);
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int k = 0; k < MAP_COLUMNS; ++k) {
            const uint8_t* p = PictureForCell(k, r);
            CellCode code = map[CellIndex(k, r)];
            if (code == CELL_PLAYER1_START) p = Player1Pictures;
            if (code == CELL_PLAYER2_START) p = Player2Pictures;
            if (p) Blit(s, p, 32, 32, k * 32, r * 32, 1);
        }
    return WritePng(s, path);
}

bool WriteCave(int number, const char* path)
{
    if (number < 1 || number > LEVEL_COUNT) {
        std::fprintf(stderr, "cave number must be 1..%d\n", LEVEL_COUNT);
        return false;
    }
    return WriteMap(LevelTable + (number - 1) * MAP_CELLS, path);
}

bool WriteTextMap(const char* file, const char* path)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file);
        return false;
    }
    CellCode map[MAP_CELLS];
    std::memset(map, CELL_STEEL, sizeof map);
    std::string line;
    for (int r = 0; r < MAP_ROWS && std::getline(in, line); ++r)
        for (int k = 0; k < MAP_COLUMNS && k < int(line.size()); ++k) {
            CellFromCharResult c = CellFromChar(line[size_t(k)]);
            if (!c.valid) {
                std::fprintf(stderr, "%s:%d: unknown cell '%c'\n", file, r + 1, line[size_t(k)]);
                return false;
            }
            map[CellIndex(k, r)] = c.code;
        }
    return WriteMap(map, path);
}

// Level 1 as the game shows it on its first pass: StartLevel, then one
// DrawPlayFrame into a frame of our own.
bool WriteFrame(int width, int height, const char* path)
{
    int mode = -1;
    for (int i = 0; i < SCREEN_MODE_COUNT; ++i)
        if (ScreenModeTable[i].width == width && ScreenModeTable[i].height == height) mode = i;
    if (mode < 0) {
        std::fprintf(stderr, "%dx%d is not a display mode of the game\n", width, height);
        return false;
    }
    ResetGameState();
    ApplyScreenMode(mode);
    GameSettings.playerCount = 1;
    GameSettings.levelNumber = 0;
    StartLevel();
    Sheet s = MakeSheet(width, height);
    frameBase = s.pixels.data();
    DrawPlayFrame();
    frameBase = nullptr;
    return WritePng(s, path);
}

// The title screen, or the intro of level 1 with its TUTOR caption showing.
bool WriteScreen(bool intro, int width, int height, const char* path)
{
    ResetGameState();
    GameSettings.screenWidth = width;
    GameSettings.screenHeight = height;
    GameSettings.levelNumber = 0;
    Sheet s = MakeSheet(width, height);
    frameBase = s.pixels.data();
    if (intro) {
        std::srand(1);
        captionDeadlineArmed = 1;
        captionDeadline = GameClock() - 1;
        DrawLevelIntro();
    } else {
        DrawTitlePicture();
    }
    frameBase = nullptr;
    return WritePng(s, path);
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: grottix_picture_sheet sheet OUT.png\n"
                 "       grottix_picture_sheet cave N OUT.png\n"
                 "       grottix_picture_sheet map CAVE.txt OUT.png\n"
                 "       grottix_picture_sheet frame WIDTH HEIGHT OUT.png\n"
                 "       grottix_picture_sheet title|intro WIDTH HEIGHT OUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "sheet") == 0) return WriteSheet(argv[2]) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "cave") == 0) return WriteCave(std::atoi(argv[2]), argv[3]) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "map") == 0) return WriteTextMap(argv[2], argv[3]) ? 0 : 1;
    if (argc == 5 && std::strcmp(argv[1], "frame") == 0)
        return WriteFrame(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]) ? 0 : 1;
    if (argc == 5 && (std::strcmp(argv[1], "title") == 0 || std::strcmp(argv[1], "intro") == 0)) {
        int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
        if (width < 640 || height < 480 || width > 1280 || height > 1024) {
            std::fprintf(stderr, "the screens need 640 x 480 up to 1280 x 1024\n");
            return 1;
        }
        return WriteScreen(argv[1][0] == 'i', width, height, argv[4]) ? 0 : 1;
    }
    return Usage();
}
