// Writes the program's desktop icon from the game's own diamond picture:
//   grottix_make_icon OUT.png SIZE        a PNG, SIZE a multiple of 32 (64, 128, 256 ...)
//   grottix_make_icon OUT.svg             the scalable icon
// Each picture pixel becomes a square block, so the picture stays crisp; the
// black ground around the diamond becomes transparent so the icon sits on any
// menu background.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "assets/Assets.h"

namespace {

constexpr int PICTURE_SIZE = 32;
const uint8_t* const Picture = DiamondPictures;  // the first frame of the sparkle

bool IsBlack(uint8_t index)
{
    return GamePalette[index * 3] == 0 && GamePalette[index * 3 + 1] == 0 && GamePalette[index * 3 + 2] == 0;
}

uint8_t PictureAt(int x, int y) { return Picture[y * PICTURE_SIZE + x]; }

// The picture scaled up to SIZE x SIZE, RGBA rows from the top.
std::vector<uint8_t> Paint(int size)
{
    const int scale = size / PICTURE_SIZE;
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t index = PictureAt(x / scale, y / scale);
            uint8_t* out = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            for (int k = 0; k < 3; ++k) out[k] = GamePalette[index * 3 + k];
            out[3] = IsBlack(index) ? 0 : 255;
        }
    return rgba;
}

bool WritePng(const char* path, int size)
{
    const std::vector<uint8_t> rgba = Paint(size);
    stbi_write_png_compression_level = 9;
    return stbi_write_png(path, size, size, 4, rgba.data(), size * 4) != 0;
}

// One rectangle per run of equal colour along a row, on a 32-unit canvas.
bool WriteSvg(const char* path)
{
    FILE* file = std::fopen(path, "w");
    if (!file) return false;
    std::fprintf(file,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\""
                 " shape-rendering=\"crispEdges\">\n",
                 PICTURE_SIZE * 4, PICTURE_SIZE * 4, PICTURE_SIZE, PICTURE_SIZE);
    for (int y = 0; y < PICTURE_SIZE; ++y)
        for (int x = 0; x < PICTURE_SIZE;) {
            const uint8_t index = PictureAt(x, y);
            int end = x + 1;
            while (end < PICTURE_SIZE && PictureAt(end, y) == index) ++end;
            if (!IsBlack(index))
                std::fprintf(file, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n", x, y,
                             end - x, GamePalette[index * 3], GamePalette[index * 3 + 1], GamePalette[index * 3 + 2]);
            x = end;
        }
    std::fprintf(file, "</svg>\n");
    return std::fclose(file) == 0;
}

bool EndsWith(const std::string& text, const char* tail)
{
    const size_t length = std::strlen(tail);
    return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string out = argc >= 2 ? argv[1] : "";
    bool written = false;
    if (argc == 2 && EndsWith(out, ".svg")) {
        written = WriteSvg(argv[1]);
    } else if (argc == 3 && EndsWith(out, ".png")) {
        const int size = std::atoi(argv[2]);
        if (size < PICTURE_SIZE || size > 1024 || size % PICTURE_SIZE != 0) {
            std::fprintf(stderr, "SIZE must be a multiple of %d up to 1024\n", PICTURE_SIZE);
            return 2;
        }
        written = WritePng(argv[1], size);
    } else {
        std::fprintf(stderr, "usage: %s OUT.png SIZE | OUT.svg\n", argv[0]);
        return 2;
    }
    if (!written) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
