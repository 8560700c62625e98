// Writes the program's desktop icon from the game's own diamond picture:
//   grottix_make_icon OUT.png SIZE
// SIZE is a multiple of 32 (64, 128, ...). Each picture pixel becomes a
// square block, so the picture stays crisp; the black ground around the
// diamond becomes transparent so the icon sits on any menu background.
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "assets/Assets.h"

namespace {

constexpr int PICTURE_SIZE = 32;

bool IsBlack(uint8_t index)
{
    return GamePalette[index * 3] == 0 && GamePalette[index * 3 + 1] == 0 && GamePalette[index * 3 + 2] == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.png SIZE\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < PICTURE_SIZE || size > 1024 || size % PICTURE_SIZE != 0) {
        std::fprintf(stderr, "SIZE must be a multiple of %d up to 1024\n", PICTURE_SIZE);
        return 2;
    }
    const int scale = size / PICTURE_SIZE;
    const uint8_t* picture = DiamondPictures;  // the first frame of the sparkle
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t index = picture[(y / scale) * PICTURE_SIZE + x / scale];
            uint8_t* out = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            for (int k = 0; k < 3; ++k) out[k] = GamePalette[index * 3 + k];
            out[3] = IsBlack(index) ? 0 : 255;
        }
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(argv[1], size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
